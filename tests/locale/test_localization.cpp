/*
 * Checks how Slovak texts are turned into the other languages, how the minimum purchase amount is
 * put into them, and how the chosen language is saved and loaded. A text is tried as an exact
 * catalog row, then against rows with placeholders in catalog order, then by its prefix; the
 * amount is rewritten only in words that come from the catalog. AppLocale keeps the language, the
 * minimum and the catalog between calls, so init() resets it and empties the data folder before
 * each test and data row. The tests then set a language and a minimum, translate, and compare,
 * while the saving tests also look at the bytes and files left on disk.
 */
#include "locale/localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

namespace {

// A fixture row from the Slovak key and three translations; Hungarian, Ukrainian and Russian
// carry the English text behind a marker, which keeps placeholders and amounts in place.
CatalogRow row(const QString &sk, const QString &en, const QString &de, const QString &zh) {
    // The order is Slovak, English, Hungarian, German, Ukrainian, Russian, Chinese, although the
    // parameters name German before Chinese only. The outer braces make the row, the inner ones
    // its list of texts.
    return {{sk, en, "HU " + en, de, "UK " + en, "RU " + en, zh}};
}

// This text and the next differ only in their placeholders. A date such as "5. 11. 2026" fits
// both, because %s takes any words, so their order in the fixture decides which translation is
// used.
const QString BIRTH_DATE_NUMBERS = "Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia "
                                   "zmena bude možná od %d. %d. %d.";
const QString BIRTH_DATE_TEXT = "Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia "
                                "zmena bude možná od %s.";

// The positions of the rows are part of the tests: only_rows_with_placeholders_become_patterns()
// lists them by number, and the two birth date rows must keep their order. Add new rows at the
// end, and add their position to that list if they hold a placeholder.
QList<CatalogRow> fixture() {
    QList<CatalogRow> rows = {
        row("Jazyk", "Language", "Sprache", "语言"),
        {{"Profil", "Profile", "Profil", "Profil", "Профіль", "Профиль", "个人资料"}},
        row("Uvítací kupón −15 %", "Welcome coupon −15 %", "Willkommens-Coupon −15 %",
            "欢迎优惠券 −15 %"),
        row("Vitaj, %s!", "Welcome, %s!", "Hallo, %s!", "欢迎，%s！"),
        row("Vaše nákupy: %d", "Your purchases: %d", "Ihre Einkäufe: %d", "您的购物次数：%d"),
        row("Ďalšia odmena −%d %%. Zostávajúce nákupy nad 20 €: %d.",
            "Next reward −%d %%. Purchases over €20 still needed: %d.",
            "Nächste Belohnung −%d %%. Noch nötige Einkäufe über 20 €: %d.",
            "下一个奖励 −%d %%。还需超过 20 欧元的购物：%d 次。"),
        row("Zákaznícke ID: %s", "Customer ID: %s", "Kundennummer: %s", "客户编号：%s"),
        row("Platí do: ", "Valid until: ", "Gültig bis: ", "有效期至："),
        row("Uplatnené: ", "Used: ", "Eingelöst: ", "已使用："),
        row("Počítajú sa nákupy nad 20 €.", "Purchases over €20 count.",
            "Einkäufe über 20 € zählen.", "仅计入超过 20 欧元的购物。"),
        row("Nákup za presne 20 € sa nepočíta, musí byť nad 20 €.",
            "A purchase of exactly €20 does not count; it must be over €20.",
            "Ein Einkauf von genau 20 € zählt nicht, er muss über 20 € liegen.",
            "恰好 20 欧元的购物不计入，必须超过 20 欧元。"),
        row("Od %d nákupov nad 20 €", "From %d purchases over €20", "Ab %d Einkäufen über 20 €",
            "超过 20 欧元的购物满 %d 次起"),
        row("Limit 20€ a 20欧元", "Limit 20€ and 20欧元", "Grenze 20€ und 20欧元",
            "限额 20€ 和 20欧元"),
        row(BIRTH_DATE_NUMBERS,
            "You can change the birth date once in 6 months, next on %d. %d. %d.",
            "Das Geburtsdatum ist nur alle 6 Monate änderbar, wieder ab dem %d.%d.%d.",
            "出生日期每 6 个月只能更改一次，下次可在 %d / %d / %d（日/月/年）之后更改。"),
        row(BIRTH_DATE_TEXT, "You can change the birth date once in 6 months, next from %s.",
            "Das Geburtsdatum ist nur alle 6 Monate änderbar, wieder ab %s.",
            "出生日期每 6 个月只能更改一次，下次可在 %s 之后更改。"),
        // Rows that exercise the placeholder grammar.
        row("Zľava %%d", "Discount %%d", "Rabatt %%d", "折扣 %%d"),
        row("Podiel %%%d", "Share %%%d", "Anteil %%%d", "份额 %%%d"),
        row("Rast %d %", "Growth %d %", "Wachstum %d %", "增长 %d %"),
        row("Kód %5x: %s", "Code %5x: %s", "Kennung %5x: %s", "代码 %5x：%s"),
        row("Poradie %02d", "Rank %02d", "Rang %02d", "排名 %02d"),
        row("Suma %.2f", "Amount %.2f", "Betrag %.2f", "金额 %.2f"),
        row("Spolu %s a %s", "Together %s and %s", "Zusammen %s und %s", "合计 %s 和 %s"),
        row("Krok %d. z %d (max)", "Step %d of %d (max)", "Schritt %d von %d (max)",
            "第 %d 步，共 %d 步（最多）"),
    };
    return rows;
}

// Asks for the path on each call, so that it is read after initTestCase() has switched to the test
// locations.
QString data_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Writes a file as another program would. Each gets a later modification time than the one
// before: QSettings keeps files it read in a cache checked by size and time, and two fixtures
// of one size written within a millisecond would otherwise read as the first.
void write_file(const QString &path, const QByteArray &bytes) {
    // Static, so the time keeps rising by a second with each call across all tests, even when they
    // run within the same millisecond.
    static QDateTime stamp = QDateTime::currentDateTimeUtc();
    stamp = stamp.addSecs(1);
    // init() has removed the data folder, so it must be made again before the file can be opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The bytes must be on their way to the file before the time is set; a write at closing would
    // replace the time with the present one.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
}

// The saved file's bytes, or a null array when there is none.
QByteArray saved_bytes() {
    QFile file(AppLocale::saved_language_path());
    // A null array equals an empty one in a comparison, so a data row can state "no file" with a
    // default QByteArray.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls initTestCase() once and init() before each test function and each data row, so no
// row sees the language, the minimum or the files of the one before.
class TestLocalization : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void translates_by_row_pattern_and_prefix_data();
    void translates_by_row_pattern_and_prefix();
    void only_rows_with_placeholders_become_patterns();
    void pattern_literals_match_only_themselves_data();
    void pattern_literals_match_only_themselves();
    void substitute_fills_placeholders_in_order_data();
    void substitute_fills_placeholders_in_order();
    void rewrites_minimum_amount_data();
    void rewrites_minimum_amount();
    void amount_inside_captured_value_is_kept();
    void translating_twice_changes_nothing_data();
    void translating_twice_changes_nothing();
    void slovak_at_default_minimum_reads_no_catalog();
    void empty_catalog_leaves_every_text();

    void set_code_saves_the_one_key_data();
    void set_code_saves_the_one_key();
    void load_saved_applies_without_writing_data();
    void load_saved_applies_without_writing();
    void unusable_location_keeps_the_new_language();
};

void TestLocalization::initTestCase() {
    // Must run before any path is asked for: it moves the standard locations to test folders, and
    // init() deletes the data folder with all it holds.
    QStandardPaths::setTestModeEnabled(true);
}

void TestLocalization::init() {
    // After this the language is Slovak and the minimum 20 euros, which the tests that set neither
    // of them rely on.
    AppLocale::reset_for_tests(fixture());
    const QString folder = data_folder();
    QFile::remove(folder); // a test may leave a plain file in the folder's place
    // Rows that expect no saved file depend on this, as does the check that saving creates the
    // folder.
    QDir(folder).removeRecursively();
}

void TestLocalization::translates_by_row_pattern_and_prefix_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // For texts that must come back as they went in: the source is also the expected value.
    auto unchanged = [](const char *name, const char *code, const QString &source) {
        QTest::newRow(name) << QString(code) << source << source;
    };

    QTest::newRow("exact row") << "de"
                               << "Jazyk"
                               << "Sprache";
    QTest::newRow("exact row, Chinese") << "zh"
                                        << "Jazyk"
                                        << "语言";
    QTest::newRow("translation spelled like its key") << "de"
                                                      << "Profil"
                                                      << "Profil";
    unchanged("Slovak row", "sk", "Jazyk");
    unchanged("Slovak finished text", "sk", "Vaše nákupy: 7");
    unchanged("empty text", "de", "");
    unchanged("unknown text", "de", "Brevan");
    unchanged("language name", "de", "Slovenčina");

    // Placeholder grammar.
    QTest::newRow("literal percent row") << "de"
                                         << "Uvítací kupón −15 %"
                                         << "Willkommens-Coupon −15 %";
    // The key has the minus sign U+2212, so the same words with a hyphen are an unknown text.
    unchanged("hyphen for the minus sign", "de", "Uvítací kupón -15 %");
    // The doubled percent stands for one literal percent and the d after it is a plain letter. The
    // row is therefore found by its exact text only, and its translation comes back with both
    // signs.
    QTest::newRow("%%d is a template, not a pattern") << "de"
                                                      << "Zľava %%d"
                                                      << "Rabatt %%d";
    unchanged("%%d matches no number", "de", "Zľava 5");
    unchanged("%%d matches no percent text", "de", "Zľava %d");
    // Read from the left, %% is a literal percent and %d the number. "Podiel %7" captures 7, and
    // "Anteil %%%d" is filled to "Anteil %7".
    QTest::newRow("%%%d: percent then number") << "de"
                                               << "Podiel %7"
                                               << "Anteil %7";
    unchanged("%%%d needs the percent", "de", "Podiel 7");
    // The last percent sign has no letter after it, so it stands for itself without being doubled.
    QTest::newRow("trailing percent is ordinary") << "de"
                                                  << "Rast 5 %"
                                                  << "Wachstum 5 %";
    QTest::newRow("%5x is ordinary") << "de"
                                     << "Kód %5x: AB12"
                                     << "Kennung %5x: AB12";
    unchanged("%5x does not match digits", "de", "Kód 5x: AB12");
    QTest::newRow("%02d matches any width") << "de"
                                            << "Poradie 7"
                                            << "Rang 7";
    // The captured characters are put back as they were. Turning them into a number and formatting
    // it again would lose or add zeros.
    QTest::newRow("%02d keeps captured digits") << "de"
                                                << "Poradie 07"
                                                << "Rang 07";
    QTest::newRow("%d takes a hyphen-minus") << "de"
                                             << "Vaše nákupy: -7"
                                             << "Ihre Einkäufe: -7";
    // Only the ASCII hyphen counts as a sign of the number. In the reward row the U+2212 belongs
    // to the key's own words, before the placeholder.
    unchanged("%d refuses U+2212", "de", "Vaše nákupy: −7");
    QTest::newRow("%.2f with decimals") << "de"
                                        << "Suma 3.50"
                                        << "Betrag 3.50";
    QTest::newRow("%.2f without decimals") << "de"
                                           << "Suma 3"
                                           << "Betrag 3";
    unchanged("%.2f refuses a decimal comma", "de", "Suma 3,50");
    unchanged("%.2f refuses a bare point", "de", "Suma 3.");
    // The first %s stops at the first " a ", giving "Anna" and "Ben a Cyril". A greedy match would
    // give "Anna a Ben" and "Cyril" and put the German "und" in the other place.
    QTest::newRow("%s takes the shortest") << "de"
                                           << "Spolu Anna a Ben a Cyril"
                                           << "Zusammen Anna und Ben a Cyril";
    // The point and the brackets have a meaning in regular expressions, so they match here only if
    // the key's words are escaped.
    QTest::newRow("key characters are literal") << "de"
                                                << "Krok 1. z 3 (max)"
                                                << "Schritt 1 von 3 (max)";
    unchanged("a point in a key is no wildcard", "de", "Krok 1x z 3 (max)");

    // Whole texts only.
    unchanged("trailing line feed", "de", "Vaše nákupy: 7\n");
    unchanged("extra words", "de", "Vaše nákupy: 7 dnes");
    unchanged("leading words", "de", "Dnes Vaše nákupy: 7");
    unchanged("other letter case", "de", "vaše nákupy: 7");
    unchanged("%s takes no line feed", "de", "Vitaj, Anna\nBen!");
    unchanged("key with a trailing space", "de", "Jazyk ");

    // Exact rows before pattern rows, pattern rows in catalog order, then prefixes.
    QTest::newRow("template comes back as stored") << "de"
                                                   << "Vaše nákupy: %d"
                                                   << "Ihre Einkäufe: %d";
    QTest::newRow("finished text through its pattern") << "de"
                                                       << "Vaše nákupy: 7"
                                                       << "Ihre Einkäufe: 7";
    // The later %s pattern would match this template, capturing "%d. %d. %d", and give "wieder ab
    // %d. %d. %d." The exact row is tried first and gives its own German form instead.
    QTest::newRow("template that a later pattern matches")
        << "de" << BIRTH_DATE_NUMBERS
        << "Das Geburtsdatum ist nur alle 6 Monate änderbar, wieder ab dem %d.%d.%d.";
    // Both birth date patterns match here. The earlier one gives "ab dem 5.11.2026."; the later
    // one would give "ab 5. 11. 2026." with the spaces kept.
    QTest::newRow("earlier of two matching patterns")
        << "de" << QString(BIRTH_DATE_NUMBERS).replace("%d. %d. %d", "5. 11. 2026")
        << "Das Geburtsdatum ist nur alle 6 Monate änderbar, wieder ab dem 5.11.2026.";
    QTest::newRow("earlier of two, Chinese")
        << "zh" << QString(BIRTH_DATE_NUMBERS).replace("%d. %d. %d", "5. 11. 2026")
        << "出生日期每 6 个月只能更改一次，下次可在 5 / 11 / 2026（日/月/年）之后更改。";
    // The hyphens do not fit the "%d. %d. %d" of the first row, so the search goes on to the
    // second.
    QTest::newRow("only the later pattern matches")
        << "de" << QString(BIRTH_DATE_TEXT).replace("%s", "2026-11-05")
        << "Das Geburtsdatum ist nur alle 6 Monate änderbar, wieder ab 2026-11-05.";
    // "Jazyk" has a row of its own, yet a name that happens to equal a key must stay as the member
    // typed it.
    QTest::newRow("captured value is not translated") << "de"
                                                      << "Vitaj, Jazyk!"
                                                      << "Hallo, Jazyk!";
    QTest::newRow("pattern before prefix") << "en"
                                           << "Zákaznícke ID: 5208 4417 3960"
                                           << "Customer ID: 5208 4417 3960";
    // The %s needs at least one character, and the catalog has no row for the bare words, so
    // nothing applies.
    unchanged("prefix without a row", "en", "Zákaznícke ID: ");
    QTest::newRow("prefix row alone") << "de"
                                      << "Platí do: "
                                      << "Gültig bis: ";
    // The row has no placeholder. Its translation replaces the prefix and the rest is appended
    // unchanged, so the Slovak "o" before the time stays.
    QTest::newRow("prefix with a row") << "de"
                                       << "Platí do: 05. 11. 2026 o 10:00 UTC"
                                       << "Gültig bis: 05. 11. 2026 o 10:00 UTC";
    QTest::newRow("prefix, Chinese") << "zh"
                                     << "Platí do: 05. 11. 2026 o 10:00 UTC"
                                     << "有效期至：05. 11. 2026 o 10:00 UTC";
    QTest::newRow("second prefix") << "en"
                                   << "Uplatnené: Brevan · 05. 11. 2026"
                                   << "Used: Brevan · 05. 11. 2026";
    QTest::newRow("rest after a prefix is not translated") << "de"
                                                           << "Platí do: Jazyk"
                                                           << "Gültig bis: Jazyk";
}

void TestLocalization::translates_by_row_pattern_and_prefix() {
    QFETCH(QString, code);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    // The second argument keeps the choice off the disk; these rows are about the text alone.
    AppLocale::set_code(code, false);
    // At the default minimum no amount has to be rewritten, so the public call and the inner
    // translation step must agree.
    QCOMPARE(AppLocale::t(source), expected);
    QCOMPARE(AppLocale::_translate(source), expected);
}

void TestLocalization::only_rows_with_placeholders_become_patterns() {
    // Not "Uvítací kupón −15 %" (2) nor "Zľava %%d" (15): a literal percent makes no group.
    const QList<qsizetype> expected = {3, 4, 5, 6, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22};
    QCOMPARE(AppLocale::_pattern_positions(), expected);
}

void TestLocalization::pattern_literals_match_only_themselves_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("matches");

    // A NUL before a digit is a trap for escaping: written as \0 and followed by 1, it would be
    // read as one octal escape and match another character.
    const QString nul(QChar(0));
    QTest::newRow("NUL before a digit") << nul + "1 %d" << nul + "1 7" << true;
    QTest::newRow("NUL before a digit, other digit") << nul + "1 %d" << nul + "2 7" << false;
    QTest::newRow("NUL after a digit") << "1" + nul + " %d"
                                       << "1" + nul + " 7" << true;
    // Holds the characters that have a meaning in regular expressions, all of which must match
    // only themselves.
    QTest::newRow("expression characters") << "a.b|c (x) [y] {z} ^$ \\ ?*+ %d"
                                           << "a.b|c (x) [y] {z} ^$ \\ ?*+ 7" << true;
    QTest::newRow("point is no wildcard") << "a.b %d"
                                          << "axb 7" << false;
    // The line break belongs to the key here and so must match, unlike one inside a captured %s.
    QTest::newRow("line break in the key") << "a\nb %d"
                                           << "a\nb 7" << true;
}

void TestLocalization::pattern_literals_match_only_themselves() {
    QFETCH(QString, key);
    QFETCH(QString, source);
    QFETCH(bool, matches);
    // Replaces the catalog that init() set with this single row, so no other pattern can match the
    // source.
    AppLocale::reset_for_tests(QList<CatalogRow>{row(key, "EN %d", "DE %d", "ZH %d")});
    AppLocale::set_code("en", false);
    // The number 7 must be captured and filled into "EN %d"; without a match the source comes back
    // whole.
    QCOMPARE(AppLocale::t(source), matches ? "EN 7" : source);
}

void TestLocalization::substitute_fills_placeholders_in_order_data() {
    QTest::addColumn<QString>("pattern_text");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("expected");

    QTest::newRow("groups in order") << "%s und %s"
                                     << "(.+?) a (.+)"
                                     << "Anna a Ben"
                                     << "Anna und Ben";
    QTest::newRow("double percent") << "100 %% · %d"
                                    << "(\\d+)"
                                    << "7"
                                    << "100 % · 7";
    QTest::newRow("stray percent kept") << "%5x %d %"
                                        << "(\\d+)"
                                        << "7"
                                        << "%5x 7 %";
    // Width, precision and type letter have no effect on filling: %02d gives "7", not "07", and
    // %.2f takes even "abc". Each placeholder is replaced by the text of its group.
    QTest::newRow("width and letter ignored") << "%02d|%.2f"
                                              << "(\\S+) (\\S+)"
                                              << "7 abc"
                                              << "7|abc";
    // The second placeholder has no group to draw on and becomes empty, rather than staying
    // visible as %s.
    QTest::newRow("placeholder without a group") << "%s / %s"
                                                 << "(.+)"
                                                 << "Anna"
                                                 << "Anna / ";
}

void TestLocalization::substitute_fills_placeholders_in_order() {
    QFETCH(QString, pattern_text);
    QFETCH(QString, expression);
    QFETCH(QString, subject);
    QFETCH(QString, expected);
    // The anchoring makes the expression cover the whole subject, so the groups hold all of the
    // text between the fixed parts.
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(subject);
    QVERIFY(match.hasMatch());
    QCOMPARE(AppLocale::_substitute(pattern_text, match), expected);
}

void TestLocalization::rewrites_minimum_amount_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const QString counts = "Počítajú sa nákupy nad 20 €.";
    // The columns run Slovak, German, English, Chinese, which is not the catalog's order; keep to
    // it when adding an amount.
    struct Amount {
        qint64 cents;
        const char *sk, *de, *en, *zh;
    };
    // The cases cover the ways to write an amount. 1550 cents is "15,50 €" in Slovak and German,
    // "€15.50" in English and "15.50 欧元" in Chinese. Whole euros drop the decimals, 5 cents is
    // padded to 0,05, large amounts get no thousands separator, and 2000 must give the text
    // unchanged.
    const Amount amounts[] = {
        {1550, "Počítajú sa nákupy nad 15,50 €.", "Einkäufe über 15,50 € zählen.",
         "Purchases over €15.50 count.", "仅计入超过 15.50 欧元的购物。"},
        {1500, "Počítajú sa nákupy nad 15 €.", "Einkäufe über 15 € zählen.",
         "Purchases over €15 count.", "仅计入超过 15 欧元的购物。"},
        {0, "Počítajú sa nákupy nad 0 €.", "Einkäufe über 0 € zählen.", "Purchases over €0 count.",
         "仅计入超过 0 欧元的购物。"},
        {5, "Počítajú sa nákupy nad 0,05 €.", "Einkäufe über 0,05 € zählen.",
         "Purchases over €0.05 count.", "仅计入超过 0.05 欧元的购物。"},
        {10'000'000, "Počítajú sa nákupy nad 100000 €.", "Einkäufe über 100000 € zählen.",
         "Purchases over €100000 count.", "仅计入超过 100000 欧元的购物。"},
        {2000, "Počítajú sa nákupy nad 20 €.", "Einkäufe über 20 € zählen.",
         "Purchases over €20 count.", "仅计入超过 20 欧元的购物。"},
    };
    for (const Amount &a : amounts) {
        const QByteArray tag = QByteArray::number(a.cents);
        QTest::addRow("%s sk", tag.constData()) << "sk" << a.cents << counts << QString(a.sk);
        QTest::addRow("%s de", tag.constData()) << "de" << a.cents << counts << QString(a.de);
        QTest::addRow("%s en", tag.constData()) << "en" << a.cents << counts << QString(a.en);
        QTest::addRow("%s zh", tag.constData()) << "zh" << a.cents << counts << QString(a.zh);
    }

    // Both amounts in one sentence have to change, not only the first.
    const QString twice = "Nákup za presne 20 € sa nepočíta, musí byť nad 20 €.";
    QTest::newRow("amount twice, sk")
        << "sk" << qint64(1550) << twice
        << "Nákup za presne 15,50 € sa nepočíta, musí byť nad 15,50 €.";
    QTest::newRow("amount twice, en")
        << "en" << qint64(1550) << twice
        << "A purchase of exactly €15.50 does not count; it must be over €15.50.";
    // The amount is also found with no space before the sign, and in the Chinese spelling inside a
    // German text.
    QTest::newRow("compact forms") << "de" << qint64(1500) << "Limit 20€ a 20欧元"
                                   << "Grenze 15€ und 15欧元";
    // The exact row of a template is rewritten too, while its %d is left for the caller to fill.
    QTest::newRow("template keeps its placeholder")
        << "en" << qint64(1550) << "Od %d nákupov nad 20 €"
        << "From %d purchases over €15.50";
    // Slovak needs no translation, yet the words of the matched row hold the amount. The captured
    // 10 and 3 are put back untouched.
    QTest::newRow("finished pattern text, sk")
        << "sk" << qint64(1550) << "Ďalšia odmena −10 %. Zostávajúce nákupy nad 20 €: 3."
        << "Ďalšia odmena −10 %. Zostávajúce nákupy nad 15,50 €: 3.";
    QTest::newRow("finished pattern text, de")
        << "de" << qint64(1550) << "Ďalšia odmena −10 %. Zostávajúce nákupy nad 20 €: 3."
        << "Nächste Belohnung −10 %. Noch nötige Einkäufe über 15,50 €: 3.";
    // The text matches no row or pattern, so its 20 € is somebody's payment and not the minimum.
    QTest::newRow("unknown text, sk") << "sk" << qint64(1500) << "Platba 20 € prijatá."
                                      << "Platba 20 € prijatá.";
    QTest::newRow("unknown text, de") << "de" << qint64(1500) << "Platba 20 € prijatá."
                                      << "Platba 20 € prijatá.";
    // Only the prefix comes from the catalog. The amount stands in the rest, which is kept as it
    // came.
    QTest::newRow("prefix-only text") << "de" << qint64(1500) << "Platí do: 20 € zľava"
                                      << "Gültig bis: 20 € zľava";
    QTest::newRow("empty text") << "de" << qint64(1500) << ""
                                << "";
}

void TestLocalization::rewrites_minimum_amount() {
    QFETCH(QString, code);
    QFETCH(qint64, minimum);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    AppLocale::set_code(code, false);
    // Given in cents, so 1550 means 15.50 euros.
    AppLocale::set_minimum_cents(minimum);
    QCOMPARE(AppLocale::t(source), expected);
}

void TestLocalization::amount_inside_captured_value_is_kept() {
    // A first name that reads "20 €" is the member's data, not the minimum amount.
    AppLocale::set_minimum_cents(1500);
    // Slovak is still set from init(). The words of "Vitaj, %s!" hold no amount, so there is
    // nothing to rewrite, although the finished text contains "20 €".
    QCOMPARE(AppLocale::t("Vitaj, 20 €!"), "Vitaj, 20 €!");
    AppLocale::set_code("de", false);
    QCOMPARE(AppLocale::t("Vitaj, 20 €!"), "Hallo, 20 €!");
    // The counterpart in the same state: here the 20 € is in the row's own words and becomes 15 €,
    // while the captured values stay.
    QCOMPARE(AppLocale::t("Ďalšia odmena −10 %. Zostávajúce nákupy nad 20 €: 3."),
             "Nächste Belohnung −10 %. Noch nötige Einkäufe über 15 €: 3.");
}

// Combines each language code with the default minimum, one with cents and another in whole euros,
// since both the translation and the amount could change on a second pass.
void TestLocalization::translating_twice_changes_nothing_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("minimum");
    for (const QStringView code : AppLocale::CODES)
        for (const qint64 minimum : {qint64(2000), qint64(1550), qint64(2500)})
            QTest::addRow("%s at %lld", qPrintable(code.toString()), qlonglong(minimum))
                << code.toString() << minimum;
}

void TestLocalization::translating_twice_changes_nothing() {
    QFETCH(QString, code);
    QFETCH(qint64, minimum);
    AppLocale::set_code(code, false);
    AppLocale::set_minimum_cents(minimum);

    // Takes the keys as they are, raw templates included, and adds finished texts that reach the
    // catalog through a pattern or a prefix.
    QStringList sources;
    for (const CatalogRow &row : fixture())
        sources << row.key();
    sources << "Vitaj, Anna!"
            << "Vaše nákupy: 7"
            << "Zákaznícke ID: 5208 4417 3960"
            << "Ďalšia odmena −10 %. Zostávajúce nákupy nad 20 €: 3."
            << "Od 15 nákupov nad 20 €"
            << "Platí do: 05. 11. 2026 o 10:00 UTC"
            << "Uplatnené: Brevan · 05. 11. 2026"
            << QString(BIRTH_DATE_NUMBERS).replace("%d. %d. %d", "5. 11. 2026")
            << QString(BIRTH_DATE_TEXT).replace("%s", "2026-11-05") << "Spolu Anna a Ben";
    for (const QString &source : sources) {
        const QString once = AppLocale::t(source);
        // The result must not be caught by another row. In Slovak at 15.50 euros, "nad 20 €."
        // becomes "nad 15,50 €.", which is no longer a key and so stays.
        QVERIFY2(AppLocale::t(once) == once, qPrintable(source));
    }
}

void TestLocalization::slovak_at_default_minimum_reads_no_catalog() {
    QCOMPARE(AppLocale::t("Vaše nákupy: 7"), "Vaše nákupy: 7");
    // Zero shows that the catalog was not indexed: Slovak at the default minimum returns the text
    // directly.
    QCOMPARE(AppLocale::_indexed_rows(), 0);
    AppLocale::set_code("de", false);
    QCOMPARE(AppLocale::t(""), "");
    // An empty text is answered before the index is built, even in a language that needs the
    // catalog.
    QCOMPARE(AppLocale::_indexed_rows(), 0);

    AppLocale::set_code("sk", false);
    AppLocale::set_minimum_cents(1500);
    QCOMPARE(AppLocale::t("Počítajú sa nákupy nad 20 €."), "Počítajú sa nákupy nad 15 €.");
    // Another minimum makes Slovak use the catalog too, since the amount is rewritten only in
    // known rows. The index then counts all rows, with or without placeholders.
    QCOMPARE(AppLocale::_indexed_rows(), fixture().size());
}

void TestLocalization::empty_catalog_leaves_every_text() {
    AppLocale::reset_for_tests(QList<CatalogRow>{});
    // One text for each way of finding a translation, plus the empty one. The prefix text stays
    // whole because a prefix without its row has no translation.
    const QStringList sources = {"Jazyk", "Vaše nákupy: 7", "Platí do: 05. 11. 2026",
                                 "Počítajú sa nákupy nad 20 €.", ""};
    for (const QStringView code : AppLocale::CODES) {
        for (const qint64 minimum : {qint64(2000), qint64(1550)}) {
            AppLocale::set_code(code.toString(), false);
            AppLocale::set_minimum_cents(minimum);
            for (const QString &source : sources)
                QCOMPARE(AppLocale::t(source), source);
        }
    }
    QCOMPARE(AppLocale::_indexed_rows(), 0);
}

void TestLocalization::set_code_saves_the_one_key_data() {
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("persist");
    QTest::addColumn<QString>("expected_code");

    QTest::newRow("valid code, no folder yet") << QByteArray() << "de" << true << "de";
    QTest::newRow("other case") << QByteArray() << "SK" << true << "sk";
    // A regional form is not cut down to its language: "de-DE" ends at Slovak, not at German.
    QTest::newRow("regional form") << QByteArray() << "de-DE" << true << "sk";
    QTest::newRow("unknown code") << QByteArray() << "fr" << true << "sk";
    // An unusable code does not leave the old choice on disk: the saved "de" is replaced by "sk".
    QTest::newRow("empty code") << QByteArray("[app]\nlanguage=de\n") << "" << true << "sk";
    // The file is written again even when its language already matches, and the theme key and the
    // other section disappear with that.
    QTest::newRow("same code again, extra keys dropped")
        << QByteArray("[app]\nlanguage=de\ntheme=dark\n[other]\nx=1\n") << "de" << true << "de";
    // The old contents must not stop the saving, nor survive in the new file.
    QTest::newRow("damaged file replaced")
        << QByteArray("\xff\xfe[[[app\n=\n") << "en" << true << "en";
    QTest::newRow("not persisted, no file") << QByteArray() << "de" << false << "de";
    QTest::newRow("not persisted, file kept")
        << QByteArray("[app]\nlanguage=hu\n") << "de" << false << "de";
}

void TestLocalization::set_code_saves_the_one_key() {
    QFETCH(QByteArray, before);
    QFETCH(QString, code);
    QFETCH(bool, persist);
    QFETCH(QString, expected_code);
    if (!before.isEmpty())
        write_file(AppLocale::saved_language_path(), before);

    AppLocale::set_code(code, persist);
    QCOMPARE(AppLocale::current_code(), expected_code);

    if (!persist) {
        // Without persist the file keeps its exact bytes, even though it now names another
        // language than the one in use, and no file appears where there was none.
        QCOMPARE(saved_bytes(), before);
        return;
    }
    QSettings saved(AppLocale::saved_language_path(), QSettings::IniFormat);
    QCOMPARE(saved.status(), QSettings::NoError);
    // Reads the file back through QSettings, so the check is on the keys it holds and not on
    // spacing or line ends.
    QCOMPARE(saved.allKeys(), QStringList{"app/language"});
    QCOMPARE(saved.value("app/language").toString(), expected_code);
    // The saved file must be the only plain file in the folder, with no temporary one left beside
    // it.
    QCOMPARE(QDir(data_folder()).entryList(QDir::Files), QStringList{"language.cfg"});

    // What was saved is what the next start applies.
    AppLocale::set_code(expected_code == "hu" ? "en" : "hu", false);
    AppLocale::load_saved();
    QCOMPARE(AppLocale::current_code(), expected_code);
}

void TestLocalization::load_saved_applies_without_writing_data() {
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("expected");

    // Without a file the current language stays. The rows with a file but no usable code go to
    // Slovak instead, and start from another language so that the change shows.
    QTest::newRow("missing file") << QByteArray() << "de"
                                  << "de";
    QTest::newRow("valid code") << QByteArray("[app]\nlanguage=hu\n") << "sk"
                                << "hu";
    QTest::newRow("unknown code") << QByteArray("[app]\nlanguage=fr\n") << "de"
                                  << "sk";
    QTest::newRow("other case") << QByteArray("[app]\nlanguage=SK\n") << "de"
                                << "sk";
    QTest::newRow("regional form") << QByteArray("[app]\nlanguage=de-DE\n") << "en"
                                   << "sk";
    QTest::newRow("no section") << QByteArray("[other]\nlanguage=de\n") << "en"
                                << "sk";
    QTest::newRow("no key") << QByteArray("[app]\nlang=de\n") << "en"
                            << "sk";
    // QSettings reads an unquoted comma as a list, so this value is two texts and not one code;
    // its first part is not used.
    QTest::newRow("a list value") << QByteArray("[app]\nlanguage=de, en\n") << "en"
                                  << "sk";
}

void TestLocalization::load_saved_applies_without_writing() {
    QFETCH(QByteArray, file);
    QFETCH(QString, before);
    QFETCH(QString, expected);
    if (!file.isEmpty())
        write_file(AppLocale::saved_language_path(), file);
    // Not persisted, so the file written just above is still there with its own bytes when it is
    // loaded.
    AppLocale::set_code(before, false);

    AppLocale::load_saved();
    QCOMPARE(AppLocale::current_code(), expected);
    // Loading must not repair the file: an unknown code stays on disk as it was, although Slovak
    // is now in use.
    QCOMPARE(saved_bytes(), file);
    // Hidden files are included so that a leftover lock or temporary file shows up. A missing
    // folder gives an empty list, as expected when there was no file.
    const QStringList left = QDir(data_folder()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, file.isEmpty() ? QStringList() : QStringList{"language.cfg"});
}

void TestLocalization::unusable_location_keeps_the_new_language() {
    // The data folder's place is taken by a plain file: the folder cannot be made.
    write_file(data_folder(), "not a folder");
    AppLocale::set_code("de");
    QCOMPARE(AppLocale::current_code(), "de");
    // There is no saved file to read under a plain file, so the language stays, as it does when
    // the file is missing.
    AppLocale::load_saved();
    QCOMPARE(AppLocale::current_code(), "de");

    // The saved file's place is taken by a folder: it can be neither read nor replaced.
    QFile::remove(data_folder());
    // Creates the data folder and, inside it, a folder with the name of the saved file. The plain
    // file had to be removed first, or the path could not be made.
    QVERIFY(QDir().mkpath(AppLocale::saved_language_path()));
    AppLocale::set_code("ru");
    QCOMPARE(AppLocale::current_code(), "ru");
    // What cannot be read counts as no saved choice, and so does not reset the language to Slovak.
    AppLocale::load_saved();
    QCOMPARE(AppLocale::current_code(), "ru");
    // The failed saving must leave the folder in place and not remove it to make room for the
    // file.
    QVERIFY(QFileInfo(AppLocale::saved_language_path()).isDir());
}

// Provides a main() with QCoreApplication, which is enough as no window is used. The moc include
// after it supplies the meta-object code for the class declared in this source file.
QTEST_GUILESS_MAIN(TestLocalization)
#include "test_localization.moc"
