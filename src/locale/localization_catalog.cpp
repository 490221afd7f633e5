/*
 * Builds the translation catalog from JSON files: rows.json fixes the keys, their order and their
 * groups, and one file per further language supplies the texts. CATALOG::load reads the bytes and
 * passes them to CATALOG::parse, which must run read_groups before read_translations, since the
 * second fills the rows that the first creates. Problems are collected in the report instead of
 * stopping the program, and a text that could not be taken falls back to its key. The shipped
 * catalog is loaded on first use and then shared by the three accessors at the end.
 */
#include "locale/localization_catalog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

namespace {

const QString ROWS_FILE = QStringLiteral("rows.json");

QString file_name(QStringView code) {
    return code.toString() + QStringLiteral(".json");
}

QString quoted(const QString &text) {
    return u'"' + text + u'"';
}

// Trimming serves the test alone; texts are stored untrimmed, so a key such as "Platí do: " keeps
// the final space that the prefix lookup in AppLocale relies on.
bool is_blank(const QString &text) {
    return text.trimmed().isEmpty();
}

// Reads a JSON document that must be an object; reports and returns nothing otherwise.
std::optional<QJsonObject> read_object(const QByteArray &bytes, const QString &name,
                                       CatalogLoadReport &report) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        report.problems << QStringLiteral("%1: not valid JSON (%2 at offset %3)")
                               .arg(name, error.errorString())
                               .arg(error.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        report.problems << name + QStringLiteral(": the top level is not a JSON object");
        return std::nullopt;
    }
    return document.object();
}

void read_groups(const QJsonObject &root, CatalogData &data) {
    CatalogLoadReport &report = data.report;
    const QJsonValue groups = root.value(QStringLiteral("groups"));
    if (!groups.isArray()) {
        report.problems << ROWS_FILE + QStringLiteral(": \"groups\" is missing or not a list");
        return;
    }
    // Shared by all groups: a key repeated in a later group is reported and skipped too, and the
    // first occurrence keeps its place.
    QSet<QString> seen;
    const QJsonArray list = groups.toArray();
    for (qsizetype g = 0; g < list.size(); ++g) {
        const QString where = QStringLiteral("%1: group %2").arg(ROWS_FILE).arg(g);
        // toObject gives an empty object for any other JSON type, so the fields can be read before
        // the check below rejects the entry.
        const QJsonObject group = list.at(g).toObject();
        const QString name = group.value(QStringLiteral("name")).toString();
        const QJsonValue keys = group.value(QStringLiteral("keys"));
        if (!list.at(g).isObject() || is_blank(name) || !keys.isArray()) {
            report.problems << where + QStringLiteral(" needs a \"name\" and a list of \"keys\"");
            continue;
        }
        // The group is a start position and a count of accepted rows. With 10 rows present and
        // four keys of which one is a duplicate, it becomes 10 and 3, and the next group starts at
        // 13.
        CatalogGroup entry{name, data.rows.size(), 0};
        for (const QJsonValue &value : keys.toArray()) {
            const QString key = value.toString();
            if (!value.isString() || is_blank(key)) {
                report.problems << where + QStringLiteral(" holds a blank or non-text key");
                continue;
            }
            if (seen.contains(key)) {
                report.problems << QStringLiteral("%1: duplicate key %2").arg(where, quoted(key));
                continue;
            }
            seen.insert(key);
            CatalogRow row;
            // Each column starts out as the key, so a missing or rejected translation shows the
            // source text, not an empty one.
            row.texts.fill(key);
            data.rows.append(row);
            ++entry.count;
        }
        data.groups.append(entry);
    }
}

void read_translations(qsizetype column, const QByteArray *bytes, CatalogData &data) {
    const QString name = file_name(CATALOG_COLUMNS[size_t(column)]);
    CatalogLoadReport &report = data.report;
    // A null pointer means that the file could not be supplied. One problem is reported for the
    // whole file instead of one per key, and the column keeps the keys.
    if (!bytes) {
        report.problems << name + QStringLiteral(": missing");
        return;
    }
    const std::optional<QJsonObject> object = read_object(*bytes, name, report);
    if (!object)
        return;

    QSet<QString> keys;
    for (CatalogRow &row : data.rows) {
        keys.insert(row.key());
        const QJsonValue value = object->value(row.key());
        // An absent key reads as undefined, while an explicit JSON null is a value and is reported
        // by the next branch.
        if (value.isUndefined()) {
            report.problems
                << QStringLiteral("%1: no translation for %2").arg(name, quoted(row.key()));
        } else if (!value.isString() || is_blank(value.toString())) {
            report.problems << QStringLiteral("%1: the translation of %2 is blank or not a text")
                                   .arg(name, quoted(row.key()));
        } else {
            row.texts[size_t(column)] = value.toString();
        }
    }
    // The reverse check finds translations whose key is not in the rows. The three texts go in
    // through one arg call, so a place marker inside a key is not filled by a later argument.
    for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
        if (!keys.contains(it.key()))
            report.problems
                << QStringLiteral("%1: %2 is no key of %3").arg(name, quoted(it.key()), ROWS_FILE);
    }
}

// Nothing is returned only when the file does not open; an empty file yields empty bytes, which
// read_object later reports as invalid JSON.
std::optional<QByteArray> read_file(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Initialized once, on the first call, and constant afterwards, so the row pointers that AppLocale
// keeps in its index stay valid while the program runs.
const CatalogData &shipped() {
    static const CatalogData data = CATALOG::load(CATALOG::CATALOG_RESOURCE_FOLDER.toString());
    return data;
}

} // namespace

CatalogData CATALOG::parse(const QByteArray &rows_json,
                           const QHash<QString, QByteArray> &translations) {
    CatalogData data;
    const std::optional<QJsonObject> root = read_object(rows_json, ROWS_FILE, data.report);
    if (!root)
        return data;
    read_groups(*root, data);
    // Column 0 is the key itself and has no file, so translations start at 1.
    for (qsizetype column = 1; column < LANGUAGE_COUNT; ++column) {
        const auto it = translations.constFind(CATALOG_COLUMNS[size_t(column)].toString());
        read_translations(column, it == translations.constEnd() ? nullptr : &it.value(), data);
    }
    return data;
}

CatalogData CATALOG::load(const QString &folder) {
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    const std::optional<QByteArray> rows = read_file(prefix + ROWS_FILE);
    if (!rows) {
        CatalogData data;
        data.report.problems << ROWS_FILE + QStringLiteral(": missing");
        return data;
    }
    QHash<QString, QByteArray> translations;
    for (qsizetype column = 1; column < LANGUAGE_COUNT; ++column) {
        const QStringView code = CATALOG_COLUMNS[size_t(column)];
        // A file that cannot be read is left out of the hash, which makes parse report it as
        // missing; the other languages still load.
        if (const std::optional<QByteArray> bytes = read_file(prefix + file_name(code)))
            translations.insert(code.toString(), *bytes);
    }
    return parse(*rows, translations);
}

const QList<CatalogRow> &CATALOG::ROWS() {
    return shipped().rows;
}

const QList<CatalogGroup> &CATALOG::GROUPS() {
    return shipped().groups;
}

const CatalogLoadReport &CATALOG::load_report() {
    return shipped().report;
}
