#pragma once

#include "locale/localization_catalog.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Turns the app's Slovak source texts into the current language through the catalog, rewrites
// the 20-euro minimum purchase of catalog texts into the member's own minimum, and keeps the
// chosen language across restarts in "language.cfg" of the app's data folder.
//
// All state is process-wide and used from the UI thread only.
class AppLocale {
public:
    static constexpr std::array<QStringView, LANGUAGE_COUNT> CODES = CATALOG_COLUMNS;
    static constexpr std::array<QStringView, LANGUAGE_COUNT> NAMES = {
        u"Slovenčina", u"English", u"Magyar", u"Deutsch", u"Українська", u"Русский", u"中文"};
    static constexpr qint64 DEFAULT_MINIMUM_CENTS = 2000;

    // The language in use, always one of CODES; "sk" at start.
    static QString current_code();
    // The minimum qualifying purchase that the amount texts state, in euro cents.
    static qint64 minimum_cents();
    static void set_minimum_cents(qint64 cents);

    // Applies the saved language without saving it again; a missing or unreadable file
    // changes nothing.
    static void load_saved();
    // Switches the language; a code that is not exactly one of CODES becomes "sk". With
    // `persist`, "language.cfg" is written anew; a failed write is ignored.
    static void set_code(const QString &code, bool persist = true);

    // The source in the current language, with the minimum amount rewritten.
    static QString t(const QString &source);

    // The translation alone, without the amount rewrite.
    static QString _translate(const QString &source);
    // Fills a translation's placeholders, in order, with the groups of a pattern-row match.
    static QString _substitute(const QString &pattern_text, const QRegularExpressionMatch &match);
    // Indexes the catalog and compiles its pattern rows, once.
    static void _prepare();

    // Where the saved language lives.
    static QString saved_language_path();

    // Test seam: puts the engine back into its start state (Slovak, minimum 2000, nothing
    // indexed) reading `rows` instead of the shipped catalog, or the shipped catalog again.
    static void reset_for_tests(std::optional<QList<CatalogRow>> rows = std::nullopt);
    // Rows indexed so far; 0 until the catalog has been read.
    static qsizetype _indexed_rows();
    // Catalog positions of the rows matched as patterns, in the order they are tried.
    static QList<qsizetype> _pattern_positions();
};
