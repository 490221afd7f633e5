#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// Number of languages, and so of texts in every catalog row.
inline constexpr qsizetype LANGUAGE_COUNT = 7;

// The language codes in column order: the Slovak key first, then the six translations.
inline constexpr std::array<QStringView, LANGUAGE_COUNT> CATALOG_COLUMNS = {
    u"sk", u"en", u"hu", u"de", u"uk", u"ru", u"zh"};

// One catalog row: the Slovak key and its six translations, in column order.
struct CatalogRow {
    std::array<QString, LANGUAGE_COUNT> texts;

    const QString &key() const { return texts[0]; }
    const QString &text(qsizetype column) const { return texts[size_t(column)]; }
    bool operator==(const CatalogRow &) const = default;
};

// A run of consecutive rows that serve one screen or one source.
struct CatalogGroup {
    QString name;
    qsizetype first = 0;
    qsizetype count = 0;
    bool operator==(const CatalogGroup &) const = default;
};

// What the loader found wrong with the catalog files. Empty when they are sound.
struct CatalogLoadReport {
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};

struct CatalogData {
    QList<CatalogRow> rows;
    QList<CatalogGroup> groups;
    CatalogLoadReport report;
};

// The translation catalog that ships with the app: `rows.json` (the ordered Slovak keys in
// their groups) and one `<code>.json` per translated language (key -> translation), compiled
// in as resources under CATALOG_RESOURCE_FOLDER.
//
// The loader never fails: a damaged rows.json gives no rows; a translation that is missing,
// blank or not a text leaves the Slovak key in its cell; a duplicate or blank key is dropped.
// Every such fault is listed in the report, and a test requires an empty report for what ships.
class CATALOG {
public:
    static constexpr QStringView CATALOG_RESOURCE_FOLDER = u":/locale/catalog";

    // The shipped rows, loaded from the resources on the first call and kept for the run.
    static const QList<CatalogRow> &ROWS();
    // The shipped groups, in order; together they cover ROWS exactly.
    static const QList<CatalogGroup> &GROUPS();
    // The problems found while loading the shipped files.
    static const CatalogLoadReport &load_report();

    // Loads `rows.json` and the six `<code>.json` files of a folder (a resource folder too).
    static CatalogData load(const QString &folder);
    // Builds the catalog from file contents; a code missing from `translations` counts as a
    // missing file.
    static CatalogData parse(const QByteArray &rows_json,
                             const QHash<QString, QByteArray> &translations);
};
