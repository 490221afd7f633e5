/*
 * Pins down how BackendValues reads loosely typed JSON as integers, texts, flags and ids. A slot
 * ending in _data fills a table of inputs and expected readings, and Qt Test then runs the slot of
 * the same name without the suffix once per row. Most inputs are JSON literals that go through
 * json() from the fixture header, where the bare word absent stands in the rows for a value that
 * is not there. The column names must match the QFETCH variables, and the two slot names of a pair
 * must change together, because Qt Test joins them by text alone.
 */
#include "member/backend_values.h"

#include "json_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Integers past this bound come back as the bound itself, in either direction: 9007199254740993
// reads as LIMIT and -1e300 as -LIMIT.
constexpr qint64 LIMIT = BackendValues::SAFE_INTEGER_LIMIT;

} // namespace

class TestBackendValues : public QObject {
    Q_OBJECT

private slots:
    void integer_reading_data();
    void integer_reading();
    void integer_of_record_key();
    void integer_is_one_of_data();
    void integer_is_one_of();
    void text_reading_data();
    void text_reading();
    void flag_reading_data();
    void flag_reading();
    void key_presence();
    void as_text_data();
    void as_text();
    void as_text_of_doubles_data();
    void as_text_of_doubles();
    void id_text_data();
    void id_text();
    void digit_text_data();
    void digit_text();
};

void TestBackendValues::integer_reading_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("whole number") << QByteArray("7") << qint64(7);
    QTest::newRow("fraction cut toward zero") << QByteArray("15.9") << qint64(15);
    QTest::newRow("negative fraction cut toward zero") << QByteArray("-15.9") << qint64(-15);
    // Rounding down would give -1 here; cutting toward zero gives 0.
    QTest::newRow("small negative fraction is zero") << QByteArray("-0.5") << qint64(0);
    // What counts is the value, not the spelling: 2.5e1 is 25, a whole number.
    QTest::newRow("exponent form") << QByteArray("2.5e1") << qint64(25);
    QTest::newRow("text digits") << QByteArray("\"15\"") << qint64(15);
    QTest::newRow("text with sign") << QByteArray("\"-3\"") << qint64(-3);
    QTest::newRow("text with plus sign") << QByteArray("\"+3\"") << qint64(3);
    // Blanks around the digits are tolerated here, while text() hands them on untouched.
    QTest::newRow("text with blanks") << QByteArray("\" 42 \"") << qint64(42);
    // A number 15.9 is cut to 15, but a text must spell a whole integer, so "15.9" reads as 0 and
    // not as 15.
    QTest::newRow("text with fraction spells no integer") << QByteArray("\"15.9\"") << qint64(0);
    QTest::newRow("text of letters") << QByteArray("\"abc\"") << qint64(0);
    QTest::newRow("text of a sign alone") << QByteArray("\"-\"") << qint64(0);
    QTest::newRow("empty text") << QByteArray("\"\"") << qint64(0);
    QTest::newRow("null") << QByteArray("null") << qint64(0);
    QTest::newRow("absent") << QByteArray("absent") << qint64(0);
    // A flag does not count as 1, and the list and record below are not searched for the 5 inside
    // them.
    QTest::newRow("true") << QByteArray("true") << qint64(0);
    QTest::newRow("list") << QByteArray("[5]") << qint64(0);
    QTest::newRow("record") << QByteArray("{\"a\":5}") << qint64(0);
    // 2^53 + 1 is the first whole number a double cannot hold. The reading stops at the limit
    // instead of passing on a number that a double would change.
    QTest::newRow("just above the safe limit") << QByteArray("9007199254740993") << LIMIT;
    // This fits qint64 and is still cut to the limit, so the bound concerns exact doubles and not
    // the width of the type.
    QTest::newRow("largest 64-bit integer") << QByteArray("9223372036854775807") << LIMIT;
    QTest::newRow("huge number") << QByteArray("1e300") << LIMIT;
    QTest::newRow("huge negative number") << QByteArray("-1e300") << -LIMIT;
    // Digits too many for 64 bits still spell an integer, so the result is the limit with the
    // right sign, not the 0 that "abc" gives.
    QTest::newRow("huge text") << QByteArray("\"99999999999999999999999\"") << LIMIT;
    QTest::newRow("huge negative text") << QByteArray("\"-99999999999999999999\"") << -LIMIT;
}

void TestBackendValues::integer_reading() {
    QFETCH(QByteArray, literal);
    QFETCH(qint64, expected);
    QCOMPARE(BackendValues::integer(json(literal)), expected);
}

// The overload that takes a record and a key cuts 12.7 to 12 like the plain reading. A null entry
// and a missing key both give 0, so a caller who must tell them apart has to ask has_key.
void TestBackendValues::integer_of_record_key() {
    const QJsonObject record{{"count", 12.7}, {"none", QJsonValue::Null}};
    QCOMPARE(BackendValues::integer(record, "count"_L1), qint64(12));
    QCOMPARE(BackendValues::integer(record, "none"_L1), qint64(0));
    QCOMPARE(BackendValues::integer(record, "missing"_L1), qint64(0));
}

void TestBackendValues::integer_is_one_of_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<bool>("expected");

    QTest::newRow("listed integer") << QByteArray("15") << true;
    // The value is read as an integer before it is compared, so 15.9 becomes 15 and matches.
    QTest::newRow("fraction of a listed integer") << QByteArray("15.9") << true;
    QTest::newRow("text of a listed integer") << QByteArray("\"20\"") << true;
    QTest::newRow("unlisted integer") << QByteArray("12") << false;
    QTest::newRow("null has no reading") << QByteArray("null") << false;
    QTest::newRow("absent has no reading") << QByteArray("absent") << false;
}

void TestBackendValues::integer_is_one_of() {
    QFETCH(QByteArray, literal);
    QFETCH(bool, expected);
    // The rows depend on this list: 15 and 20 are in it, 12 is not.
    QCOMPARE(BackendValues::integer_is_one_of(json(literal), {10, 15, 20}), expected);
}

void TestBackendValues::text_reading_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("expected");

    // Nothing is trimmed, and letters outside ASCII survive.
    QTest::newRow("text as sent") << QByteArray("\" Zľava 10 % \"") << u" Zľava 10 % "_s;
    // QCOMPARE treats a null QString and an empty one as equal, so these rows ask only for a text
    // without characters.
    QTest::newRow("empty text") << QByteArray("\"\"") << QString();
    QTest::newRow("null") << QByteArray("null") << QString();
    QTest::newRow("absent") << QByteArray("absent") << QString();
    // text() does not convert: a number gives an empty text here, while as_text() would write its
    // digits.
    QTest::newRow("number") << QByteArray("5") << QString();
    QTest::newRow("true") << QByteArray("true") << QString();
    QTest::newRow("record") << QByteArray("{}") << QString();
}

void TestBackendValues::text_reading() {
    QFETCH(QByteArray, literal);
    QFETCH(QString, expected);
    QCOMPARE(BackendValues::text(json(literal)), expected);
}

void TestBackendValues::flag_reading_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<bool>("expected");

    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("null") << QByteArray("null") << false;
    QTest::newRow("absent") << QByteArray("absent") << false;
    QTest::newRow("zero") << QByteArray("0") << false;
    QTest::newRow("zero fraction") << QByteArray("0.0") << false;
    QTest::newRow("empty text") << QByteArray("\"\"") << false;
    QTest::newRow("empty list") << QByteArray("[]") << false;
    QTest::newRow("empty record") << QByteArray("{}") << false;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("one") << QByteArray("1") << true;
    QTest::newRow("negative") << QByteArray("-1") << true;
    QTest::newRow("fraction") << QByteArray("0.5") << true;
    // A text counts by having characters and not by what it spells, so "0" and "false" are both
    // true.
    QTest::newRow("text zero") << QByteArray("\"0\"") << true;
    QTest::newRow("text false") << QByteArray("\"false\"") << true;
    // Lists and records count by size: [0] has one element and is true, though that element alone
    // would be false.
    QTest::newRow("list of zero") << QByteArray("[0]") << true;
    QTest::newRow("record with a null") << QByteArray("{\"a\":null}") << true;
}

void TestBackendValues::flag_reading() {
    QFETCH(QByteArray, literal);
    QFETCH(bool, expected);
    QCOMPARE(BackendValues::flag(json(literal)), expected);
}

// has_key asks only whether the key exists, so a null first_name is present. is_none looks at the
// value and holds for null as well as for the Undefined that QJsonObject::value returns for a
// missing key. false is a real value and not none.
void TestBackendValues::key_presence() {
    const QJsonObject record{{"first_name", QJsonValue::Null}, {"used", false}};
    QVERIFY(BackendValues::has_key(record, "first_name"_L1));
    QVERIFY(BackendValues::has_key(record, "used"_L1));
    QVERIFY(!BackendValues::has_key(record, "last_name"_L1));
    QVERIFY(BackendValues::is_none(record.value("first_name"_L1)));
    QVERIFY(BackendValues::is_none(record.value("last_name"_L1)));
    QVERIFY(!BackendValues::is_none(record.value("used"_L1)));
}

void TestBackendValues::as_text_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text as sent") << QByteArray("\"007\"") << u"007"_s;
    QTest::newRow("integer") << QByteArray("482000000001") << u"482000000001"_s;
    // A whole number is written digit by digit even if it was sent with an exponent.
    QTest::newRow("integer in exponent form") << QByteArray("4.82e11") << u"482000000000"_s;
    QTest::newRow("negative integer") << QByteArray("-17") << u"-17"_s;
    // 2^53, the end of the range in which a double holds every whole number.
    QTest::newRow("largest exact integer")
        << QByteArray("9007199254740992") << u"9007199254740992"_s;
    // The reader keeps a 64-bit integer whole, past a double's exact range too.
    QTest::newRow("64-bit integer past a double's exact range")
        << QByteArray("9007199254740993") << u"9007199254740993"_s;
    QTest::newRow("largest 64-bit integer")
        << QByteArray("9223372036854775807") << u"9223372036854775807"_s;
    // Beyond 64 bits the number is a double whose digits are not the ones
    // sent: a form no digit test takes.
    QTest::newRow("integer beyond 64 bits")
        << QByteArray("12345678901234567890") << u"1.2345678901234567e+19"_s;
    QTest::newRow("exponent beyond 64 bits") << QByteArray("1e21") << u"1e+21"_s;
    QTest::newRow("fraction") << QByteArray("1.5") << u"1.5"_s;
    // Null, flags and lists have no text form here and give an empty text.
    QTest::newRow("null") << QByteArray("null") << QString();
    QTest::newRow("true") << QByteArray("true") << QString();
    QTest::newRow("list") << QByteArray("[1]") << QString();
}

void TestBackendValues::as_text() {
    QFETCH(QByteArray, literal);
    QFETCH(QString, expected);
    QCOMPARE(BackendValues::as_text(json(literal)), expected);
}

// Values made in code as doubles (the reader holds every whole number that
// fits 64 bits as an integer; a fixture or a fuzz target may not).
void TestBackendValues::as_text_of_doubles_data() {
    // The column holds a double, so the rows skip the JSON reader and reach as_text() as
    // QJsonValue(double).
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole number") << 482000000001.0 << u"482000000001"_s;
    // -2^53 still belongs to the exact range and gets plain digits.
    QTest::newRow("lowest exact integer") << -9007199254740992.0 << u"-9007199254740992"_s;
    // This is whole and would fit 64 bits, but it lies past 2^53, so it takes the exponent form.
    QTest::newRow("past the exact range") << 4.82e17 << u"4.82e+17"_s;
    // Exactly -2^63. The digits are the shortest that lead back to the same double, not the full
    // integer.
    QTest::newRow("lowest 64-bit integer") << -9223372036854775808.0 << u"-9.223372036854776e+18"_s;
}

void TestBackendValues::as_text_of_doubles() {
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(BackendValues::as_text(QJsonValue(number)), expected);
}

void TestBackendValues::id_text_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text as is") << QByteArray("\"c-17\"") << u"c-17"_s;
    QTest::newRow("text keeps leading zeros") << QByteArray("\"007\"") << u"007"_s;
    QTest::newRow("small integer") << QByteArray("42") << u"42"_s;
    QTest::newRow("negative integer") << QByteArray("-5") << u"-5"_s;
    // The number is far past 2^53, so a detour through a double would change its last digits and
    // name another id.
    QTest::newRow("64-bit integer keeps every digit")
        << QByteArray("1234567890123456789") << u"1234567890123456789"_s;
    // Here id_text() parts from as_text(): a whole number held as a double is written out in full,
    // where as_text() turns 1e21 into 1e+21.
    QTest::newRow("integral number beyond 64 bits")
        << QByteArray("1e20") << u"100000000000000000000"_s;
    QTest::newRow("fraction") << QByteArray("1.5") << u"1.5"_s;
    QTest::newRow("null") << QByteArray("null") << QString();
    QTest::newRow("absent") << QByteArray("absent") << QString();
    QTest::newRow("true") << QByteArray("true") << QString();
    QTest::newRow("list") << QByteArray("[1]") << QString();
}

void TestBackendValues::id_text() {
    QFETCH(QByteArray, literal);
    QFETCH(QString, expected);
    QCOMPARE(BackendValues::id_text(json(literal)), expected);
}

void TestBackendValues::digit_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("digits") << u"0123456789"_s << true;
    // An empty text fails, so a caller needs no separate test for emptiness.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("letter inside") << u"12a4"_s << false;
    QTest::newRow("leading plus") << u"+123"_s << false;
    // U+2212 is the typographic minus sign, not the ASCII hyphen; neither is a digit.
    QTest::newRow("leading minus sign") << u"\u2212123"_s << false;
    QTest::newRow("blank") << u"12 34"_s << false;
    // QChar::isDigit accepts these and the Arabic-Indic digits below, so a check built on it would
    // fail both rows. Just 0 to 9 in ASCII pass.
    QTest::newRow("full-width digits") << u"\uff11\uff12"_s << false;
    QTest::newRow("Arabic-Indic digits") << u"\u0661\u0662"_s << false;
}

void TestBackendValues::digit_text() {
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(BackendValues::is_digit_text(text), expected);
}

QTEST_GUILESS_MAIN(TestBackendValues)
#include "test_backend_values.moc"
