#pragma once

// A second, plain reading of the translation rules, written straight from
// their description: placeholders found by one regular expression, every
// pattern row compiled with its own escaping, the rows tried in order on
// every call. The fuzz targets compare AppLocale against it.

#include "locale/localization_catalog.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

class TranslationOracle {
public:
    explicit TranslationOracle(QList<CatalogRow> rows);

    // What AppLocale::t gives for `source` in language `column` with the
    // minimum `minimum_cents`.
    QString t(const QString &source, qsizetype column, qint64 minimum_cents) const;

    // Placeholders of a template, in order, as their letters ('s', 'd', 'f').
    static QList<QChar> placeholders(const QString &text);
    // The template with "%%" made "%" and the n-th placeholder replaced by
    // values[n] (by nothing past the end of `values`).
    static QString fill(const QString &text, const QStringList &values);
    // The amount as the texts state it, for a language column.
    static QString amount(qint64 cents, qsizetype column);
    static QString rewrite_amount(QString text, qint64 cents, qsizetype column);

    // The match of the first pattern row that matches the whole of `source`.
    struct PatternMatch {
        qsizetype row = -1;
        QRegularExpressionMatch match;
    };
    std::optional<PatternMatch> first_pattern(const QString &source) const;
    // Row of an exact source, or -1.
    qsizetype exact_row(const QString &source) const;
    const QList<CatalogRow> &rows() const { return rows_; }

private:
    QList<CatalogRow> rows_;
    QList<std::pair<qsizetype, QRegularExpression>> patterns_;
};
