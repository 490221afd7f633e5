/*
 * Checks how the translation catalog is loaded, from the shipped resources down to broken input
 * made in memory. The first two tests want a clean report and exactly the expected files in the
 * shipped folder. The data-driven test gives CATALOG::parse a rows file and six translation files,
 * one of them possibly replaced or removed, and compares the problems, the surviving keys and the
 * text of each cell. The last test sends the sound rows through CATALOG::load and a temporary
 * folder to cover missing files.
 */
#include "locale/localization_catalog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray SOUND_ROWS =
    R"({"groups": [{"name": "a", "keys": ["Jedna", "Dva"]}, {"name": "b", "keys": ["Tri"]}]})";
// The keys of SOUND_ROWS flattened in group order. Both constants must change together, since the
// loaded rows are compared with this list in order.
const QStringList SOUND_KEYS = {"Jedna", "Dva", "Tri"};

// Six translation files that translate each key as "<code> <key>".
QHash<QString, QByteArray> translations_for(const QStringList &keys) {
    // Column 0 is the Slovak text that rows.json supplies, so files are made for columns 1 to 6.
    // Each value carries its code, as in "de Dva", so a text landing in the wrong column shows up.
    QHash<QString, QByteArray> files;
    for (qsizetype column = 1; column < LANGUAGE_COUNT; ++column) {
        const QString code = CATALOG_COLUMNS[size_t(column)].toString();
        QJsonObject object;
        for (const QString &key : keys)
            object.insert(key, QString(code + u' ' + key));
        files.insert(code, QJsonDocument(object).toJson());
    }
    return files;
}

bool is_blank(const QString &text) {
    return text.trimmed().isEmpty();
}

} // namespace

// Qt Test feeds loader_reports_structural_faults from the slot of the same name ending in _data,
// so the two names must change together.
class TestCatalogLoading : public QObject {
    Q_OBJECT

private slots:
    void shipped_catalog_loads_without_problems();
    void shipped_folder_holds_exactly_the_catalog_files();
    void loader_reports_structural_faults_data();
    void loader_reports_structural_faults();
    void loader_reads_a_folder();
};

void TestCatalogLoading::shipped_catalog_loads_without_problems() {
    const CatalogLoadReport &report = CATALOG::load_report();
    QVERIFY2(report.ok(), qPrintable(report.problems.join(u'\n')));

    const QList<CatalogRow> &rows = CATALOG::ROWS();
    QVERIFY(!rows.isEmpty());
    for (const CatalogRow &row : rows)
        for (const QString &text : row.texts)
            QVERIFY2(!is_blank(text), qPrintable(row.key()));

    // The groups follow one another and cover every row once.
    qsizetype next = 0;
    // With SOUND_ROWS, groups a and b would start at 0 and 2 and the sum would end at 3. A gap or
    // overlap breaks the comparison with first, and rows after the last group break the final one.
    for (const CatalogGroup &group : CATALOG::GROUPS()) {
        QVERIFY(!is_blank(group.name));
        QCOMPARE(group.first, next);
        QVERIFY2(group.count > 0, qPrintable(group.name));
        next += group.count;
    }
    QCOMPARE(next, rows.size());
}

void TestCatalogLoading::shipped_folder_holds_exactly_the_catalog_files() {
    // A misnamed or stray translation file would be ignored silently by the loader.
    QStringList expected = {"rows.json"};
    for (qsizetype column = 1; column < LANGUAGE_COUNT; ++column)
        expected << CATALOG_COLUMNS[size_t(column)].toString() + ".json";
    QStringList found = QDir(CATALOG::CATALOG_RESOURCE_FOLDER.toString()).entryList(QDir::Files);
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
}

void TestCatalogLoading::loader_reports_structural_faults_data() {
    QTest::addColumn<QByteArray>("rows_json");
    QTest::addColumn<QStringList>("translated_keys");
    QTest::addColumn<QString>("tampered_code");    // empty: all six files as made
    QTest::addColumn<QByteArray>("tampered_file"); // null: that file is missing
    QTest::addColumn<QStringList>("expected_keys");
    QTest::addColumn<QStringList>("expected_problems"); // substrings, in report order

    // Each call starts again from the sound German file, so a data row carries one change:
    // Undefined drops the key, another value replaces it or adds a new one.
    const QByteArray sound_de = translations_for(SOUND_KEYS).value("de");
    auto de_with = [&](const char *key, const QJsonValue &value) {
        QJsonObject object = QJsonDocument::fromJson(sound_de).object();
        if (value.isUndefined())
            object.remove(key);
        else
            object.insert(key, value);
        return QJsonDocument(object).toJson();
    };

    QTest::newRow("sound files") << SOUND_ROWS << SOUND_KEYS << QString() << QByteArray()
                                 << SOUND_KEYS << QStringList();

    // Unreadable rows give one problem and no rows. The six files still hold three keys each, yet
    // none of these is expected to be reported as unknown.
    const QStringList no_rows;
    QTest::newRow("rows.json malformed")
        << QByteArray(R"({"groups": [)") << SOUND_KEYS << QString() << QByteArray() << no_rows
        << QStringList{"rows.json: not valid JSON"};
    QTest::newRow("rows.json a list") << QByteArray("[]") << SOUND_KEYS << QString() << QByteArray()
                                      << no_rows << QStringList{"rows.json: the top level is not"};
    QTest::newRow("groups missing")
        << QByteArray(R"({"rows": []})") << QStringList() << QString() << QByteArray() << no_rows
        << QStringList{R"(rows.json: "groups" is missing)"};
    // The nameless group is dropped whole, so "Jedna" gets no row and is left out of the
    // translations too; the next group still loads.
    QTest::newRow("group without name")
        << QByteArray(R"({"groups": [{"keys": ["Jedna"]}, {"name": "b", "keys": ["Tri"]}]})")
        << QStringList{"Tri"} << QString() << QByteArray() << QStringList{"Tri"}
        << QStringList{"rows.json: group 0 needs"};
    QTest::newRow("keys not a list")
        << QByteArray(R"({"groups": [{"name": "a", "keys": "Jedna"}]})") << QStringList()
        << QString() << QByteArray() << no_rows << QStringList{"rows.json: group 0 needs"};
    QTest::newRow("blank and non-text keys")
        << QByteArray(R"({"groups": [{"name": "a", "keys": ["Jedna", " ", 7]}]})")
        << QStringList{"Jedna"} << QString() << QByteArray() << QStringList{"Jedna"}
        << QStringList{"group 0 holds a blank", "group 0 holds a blank"};
    // The first place of a key wins: "Jedna" keeps its row in group a, and the repeat in group 1,
    // counted from 0, is reported.
    QTest::newRow("duplicate key across groups")
        << QByteArray(R"({"groups": [{"name": "a", "keys": ["Jedna", "Dva"]},
                                     {"name": "b", "keys": ["Jedna"]}]})")
        << QStringList{"Jedna", "Dva"} << QString() << QByteArray() << QStringList{"Jedna", "Dva"}
        << QStringList{R"(group 1: duplicate key "Jedna")"};

    QTest::newRow("translation file missing") << SOUND_ROWS << SOUND_KEYS << "de" << QByteArray()
                                              << SOUND_KEYS << QStringList{"de.json: missing"};
    QTest::newRow("translation file malformed")
        << SOUND_ROWS << SOUND_KEYS << "de" << QByteArray(R"({"Jedna": "x",)") << SOUND_KEYS
        << QStringList{"de.json: not valid JSON"};
    QTest::newRow("translation file not an object")
        << SOUND_ROWS << SOUND_KEYS << "zh" << QByteArray(R"(["Jedna"])") << SOUND_KEYS
        << QStringList{"zh.json: the top level is not"};
    QTest::newRow("missing translation")
        << SOUND_ROWS << SOUND_KEYS << "de" << de_with("Dva", QJsonValue::Undefined) << SOUND_KEYS
        << QStringList{R"(de.json: no translation for "Dva")"};
    QTest::newRow("extra translation")
        << SOUND_ROWS << SOUND_KEYS << "de" << de_with("Štyri", "Vier") << SOUND_KEYS
        << QStringList{R"(de.json: "Štyri" is no key)"};
    // Keys match character by character, so the trailing space costs two problems: "Dva" is
    // reported as missing first, then "Dva " as unknown.
    QTest::newRow("key differing in one character")
        << SOUND_ROWS << SOUND_KEYS << "de"
        << QJsonDocument(QJsonObject{{"Jedna", "Eins"}, {"Dva ", "Zwei"}, {"Tri", "Drei"}}).toJson()
        << SOUND_KEYS
        << QStringList{R"(de.json: no translation for "Dva")", R"(de.json: "Dva " is no key)"};
    QTest::newRow("blank translation")
        << SOUND_ROWS << SOUND_KEYS << "de" << de_with("Dva", " \n") << SOUND_KEYS
        << QStringList{R"(de.json: the translation of "Dva" is blank)"};
    QTest::newRow("translation not a text")
        << SOUND_ROWS << SOUND_KEYS << "de" << de_with("Tri", 3) << SOUND_KEYS
        << QStringList{R"(de.json: the translation of "Tri" is blank or not a text)"};
}

void TestCatalogLoading::loader_reports_structural_faults() {
    QFETCH(QByteArray, rows_json);
    QFETCH(QStringList, translated_keys);
    QFETCH(QString, tampered_code);
    QFETCH(QByteArray, tampered_file);
    QFETCH(QStringList, expected_keys);
    QFETCH(QStringList, expected_problems);

    QHash<QString, QByteArray> files = translations_for(translated_keys);
    if (!tampered_code.isEmpty()) {
        // A null array stands for a file that is not there, unlike an empty one, which would reach
        // the loader as a file without content.
        if (tampered_file.isNull())
            files.remove(tampered_code);
        else
            files.insert(tampered_code, tampered_file);
    }
    const CatalogData data = CATALOG::parse(rows_json, files);

    const QStringList &problems = data.report.problems;
    // The sizes are compared first because a failed QCOMPARE leaves the test, which keeps the
    // index into expected_problems within range.
    QCOMPARE(problems.size(), expected_problems.size());
    for (qsizetype i = 0; i < problems.size(); ++i)
        QVERIFY2(problems[i].contains(expected_problems[i]), qPrintable(problems[i]));

    QStringList keys;
    for (const CatalogRow &row : data.rows)
        keys << row.key();
    QCOMPARE(keys, expected_keys);

    // Whatever is wrong, every cell holds a text: the file's translation when it is a usable
    // text, else the Slovak key.
    const QJsonObject tampered = QJsonDocument::fromJson(tampered_file).object();
    // For "missing translation", row "Dva" expects "Dva" in the de column and "en Dva" in the en
    // column. A malformed, missing or non-object file gives an empty object here, so its whole
    // column expects the keys.
    for (const CatalogRow &row : data.rows) {
        for (qsizetype column = 1; column < LANGUAGE_COUNT; ++column) {
            const QString code = CATALOG_COLUMNS[size_t(column)].toString();
            QString expected = code + u' ' + row.key();
            if (code == tampered_code) {
                const QString value = tampered.value(row.key()).toString();
                expected = is_blank(value) ? row.key() : value;
            }
            QCOMPARE(row.text(column), expected);
        }
    }
}

void TestCatalogLoading::loader_reads_a_folder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Without rows.json the six absent translation files are not reported as well.
    QCOMPARE(CATALOG::load(dir.path()).report.problems, QStringList{"rows.json: missing"});

    // The QFile closes when the lambda ends, so the bytes are written out before the folder is
    // loaded.
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("rows.json", SOUND_ROWS);
    const QHash<QString, QByteArray> files = translations_for(SOUND_KEYS);
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it.key() != "hu")
            write(it.key() + ".json", it.value());

    const CatalogData data = CATALOG::load(dir.path());
    QCOMPARE(data.report.problems, QStringList{"hu.json: missing"});
    QCOMPARE(data.rows.size(), 3);
    QCOMPARE(data.rows[2].text(3), "de Tri");
    QCOMPARE(data.rows[2].text(2), "Tri"); // the missing Hungarian falls back to the key
    // The numbers are first row and row count: b starts at 2 because a holds two rows.
    QCOMPARE(data.groups, (QList<CatalogGroup>{{"a", 0, 2}, {"b", 2, 1}}));
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestCatalogLoading)
#include "test_catalog_loading.moc"
