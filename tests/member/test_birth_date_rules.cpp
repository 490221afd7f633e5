/*
 * Checks the rule that a birth date may change once in six months, and how BirthDateRules reads,
 * writes and orders dates. The key step is next_change_date, which moves a date six months on and
 * shortens the day to fit the month; the rows for can_change and change_error expect the same
 * boundary. Other tables cover parse_date and iso_birth_date, which must undo each other for dates
 * that are not empty. An empty CalendarDate and one of three zeros are different values
 * throughout.
 */
#include "member/birth_date_rules.h"

#include <QTest>

// Lets Qt's meta-type system carry a CalendarDate, which the table columns and QFETCH need.
Q_DECLARE_METATYPE(CalendarDate)

namespace QTest {
// Qt Test calls this to print both sides of a failed comparison and frees the result with
// delete[], so the text must come from qstrdup. Empty dates get their own wording, so they cannot
// be mistaken for 0-0-0.
template <> char *toString(const CalendarDate &date) {
    if (date.is_empty())
        return qstrdup("(empty)");
    return qstrdup(
        qPrintable(QStringLiteral("%1-%2-%3").arg(date.year).arg(date.month).arg(date.day)));
}
} // namespace QTest

class TestBirthDateRules : public QObject {
    Q_OBJECT

private slots:
    void next_change_date_data() {
        QTest::addColumn<CalendarDate>("last_change");
        QTest::addColumn<CalendarDate>("expected");
        QTest::newRow("empty") << CalendarDate{} << CalendarDate{};
        QTest::newRow("mid-month, same year")
            << CalendarDate{2025, 3, 15} << CalendarDate{2025, 9, 15};
        QTest::newRow("july into next year")
            << CalendarDate{2025, 7, 1} << CalendarDate{2026, 1, 1};
        // Month 12 + 6 is June of the next year, which has 30 days, so day 31 becomes 30.
        QTest::newRow("december gives june")
            << CalendarDate{2025, 12, 31} << CalendarDate{2026, 6, 30};
        QTest::newRow("31 march") << CalendarDate{2025, 3, 31} << CalendarDate{2025, 9, 30};
        QTest::newRow("31 may") << CalendarDate{2025, 5, 31} << CalendarDate{2025, 11, 30};
        QTest::newRow("31 october") << CalendarDate{2025, 10, 31} << CalendarDate{2026, 4, 30};
        QTest::newRow("31 january keeps 31")
            << CalendarDate{2025, 1, 31} << CalendarDate{2025, 7, 31};
        QTest::newRow("leap day forward") << CalendarDate{2024, 2, 29} << CalendarDate{2024, 8, 29};
        // August + 6 is February of the next year. 2024 is a leap year, so 31 is cut to 29; in the
        // 2026 row below it is cut to 28.
        QTest::newRow("into leap february")
            << CalendarDate{2023, 8, 31} << CalendarDate{2024, 2, 29};
        QTest::newRow("into common february")
            << CalendarDate{2025, 8, 31} << CalendarDate{2026, 2, 28};
        QTest::newRow("29 august, common")
            << CalendarDate{2025, 8, 29} << CalendarDate{2026, 2, 28};
        QTest::newRow("30 august, leap") << CalendarDate{2023, 8, 30} << CalendarDate{2024, 2, 29};
        // 2100 divides by 100 but not by 400, so its February has 28 days. 2000 in the next row
        // divides by 400 and has 29.
        QTest::newRow("century not leap") << CalendarDate{2099, 8, 31} << CalendarDate{2100, 2, 28};
        QTest::newRow("400th year leap") << CalendarDate{1999, 8, 31} << CalendarDate{2000, 2, 29};
        // Months out of range are carried into the year: 13 + 6 = 19, which is month 7 of 2026.
        QTest::newRow("month 13 is next january")
            << CalendarDate{2025, 13, 10} << CalendarDate{2026, 7, 10};
        // The day is only ever cut from above; 0 is not raised to 1.
        QTest::newRow("day 0 stays") << CalendarDate{2025, 4, 0} << CalendarDate{2025, 10, 0};
        QTest::newRow("three zeros") << CalendarDate{0, 0, 0} << CalendarDate{0, 6, 0};
        // Counted from zero, the month is -20 - 1 + 6 = -15, which is two years back and 9 months
        // on: October 2023. C++ division rounds toward zero and would leave a remainder of -3, so
        // the carry has to round down.
        QTest::newRow("negative month stays in range")
            << CalendarDate{2025, -20, 5} << CalendarDate{2023, 10, 5};
    }

    void next_change_date() {
        QFETCH(CalendarDate, last_change);
        QFETCH(CalendarDate, expected);
        QCOMPARE(BirthDateRules::next_change_date(last_change), expected);
    }

    void can_change_data() {
        QTest::addColumn<CalendarDate>("last_change");
        QTest::addColumn<CalendarDate>("today");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("nothing recorded") << CalendarDate{} << CalendarDate{2025, 1, 1} << true;
        // With no earlier change the answer is yes, even if today is unknown too.
        QTest::newRow("nothing recorded, no today") << CalendarDate{} << CalendarDate{} << true;
        QTest::newRow("day before")
            << CalendarDate{2025, 3, 15} << CalendarDate{2025, 9, 14} << false;
        // The boundary day itself is allowed.
        QTest::newRow("boundary day")
            << CalendarDate{2025, 3, 15} << CalendarDate{2025, 9, 15} << true;
        // Day 1 is smaller than day 15, but October is past September: the dates must be compared
        // as a whole and not part by part.
        QTest::newRow("later month, smaller day")
            << CalendarDate{2025, 3, 15} << CalendarDate{2025, 10, 1} << true;
        QTest::newRow("later year")
            << CalendarDate{2025, 3, 15} << CalendarDate{2030, 1, 1} << true;
        QTest::newRow("same day as change")
            << CalendarDate{2025, 3, 15} << CalendarDate{2025, 3, 15} << false;
        QTest::newRow("before clamped boundary")
            << CalendarDate{2026, 8, 31} << CalendarDate{2027, 2, 27} << false;
        // 31 August + 6 months is cut to 28 February 2027, and that day already counts.
        QTest::newRow("clamped boundary")
            << CalendarDate{2026, 8, 31} << CalendarDate{2027, 2, 28} << true;
        QTest::newRow("day after clamped boundary")
            << CalendarDate{2026, 8, 31} << CalendarDate{2027, 3, 1} << true;
        // Three zeros are not empty, but their next change is {0, 6, 0}, long before 2025.
        QTest::newRow("three zeros") << CalendarDate{0, 0, 0} << CalendarDate{2025, 1, 1} << true;
    }

    void can_change() {
        QFETCH(CalendarDate, last_change);
        QFETCH(CalendarDate, today);
        QFETCH(bool, allowed);
        QCOMPARE(BirthDateRules::can_change(last_change, today), allowed);
    }

    void date_number_orders_dates() {
        // 2025 * 10000 + 9 * 100 + 15 = 20250915, so comparing the numbers compares year, then
        // month, then day.
        QCOMPARE(BirthDateRules::date_number({2025, 9, 15}), qint64(20250915));
        QVERIFY(BirthDateRules::date_number({2025, 12, 31}) <
                BirthDateRules::date_number({2026, 1, 1}));
        QVERIFY(BirthDateRules::date_number({2025, 1, 31}) <
                BirthDateRules::date_number({2025, 2, 1}));
        // Wide years must not wrap around.
        QCOMPARE(BirthDateRules::date_number({99999999, 12, 31}), qint64(999999991231));
    }

    void change_error_data() {
        QTest::addColumn<CalendarDate>("last_change");
        QTest::addColumn<QString>("sentence");
        // The whole sentence is compared, so any new wording in the rules must be repeated here.
        const QString prefix =
            QStringLiteral("Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. "
                           "Ďalšia zmena bude možná od ");
        // The date shown is the cut one, 30 June, written as day, month and year without leading
        // zeros.
        QTest::newRow("no leading zeros") << CalendarDate{2025, 12, 31} << prefix + u"30. 6. 2026.";
        QTest::newRow("single digits") << CalendarDate{2025, 7, 1} << prefix + u"1. 1. 2026.";
        QTest::newRow("leap february") << CalendarDate{2023, 8, 31} << prefix + u"29. 2. 2024.";
        QTest::newRow("empty gives nothing") << CalendarDate{} << QString();
    }

    void change_error() {
        QFETCH(CalendarDate, last_change);
        QFETCH(QString, sentence);
        QCOMPARE(BirthDateRules::change_error(last_change), sentence);
    }

    void parse_date_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<CalendarDate>("expected");
        QTest::newRow("iso date") << QJsonValue(u"1990-04-07"_qs) << CalendarDate{1990, 4, 7};
        QTest::newRow("one-digit month and day")
            << QJsonValue(u"1990-4-7"_qs) << CalendarDate{1990, 4, 7};
        // The first ten characters are taken as they stand, with no shift of time zone. In UTC
        // this moment already falls on 1 April, yet the result stays 31 March.
        QTest::newRow("date-time keeps its own date")
            << QJsonValue(u"2025-03-31T23:30:00-05:00"_qs) << CalendarDate{2025, 3, 31};
        // Three pieces make a date even without digits, so this is three zeros and not the empty
        // date.
        QTest::newRow("no digits in pieces") << QJsonValue(u"a-b-c"_qs) << CalendarDate{0, 0, 0};
        // Month 13 and day 0 pass through; range checks are left to the caller.
        QTest::newRow("no range test") << QJsonValue(u"2025-13-00"_qs) << CalendarDate{2025, 13, 0};
        QTest::newRow("dots") << QJsonValue(u"07.04.1990"_qs) << CalendarDate{};
        QTest::newRow("slashes") << QJsonValue(u"1990/04/07"_qs) << CalendarDate{};
        QTest::newRow("two pieces") << QJsonValue(u"1990-04"_qs) << CalendarDate{};
        // The text is shorter than ten characters, so the fourth piece is seen and the text
        // refused. In the next row the cut at ten removes it.
        QTest::newRow("four pieces") << QJsonValue(u"1-2-3-4"_qs) << CalendarDate{};
        QTest::newRow("tail past ten characters ignored")
            << QJsonValue(u"1990-04-07-1"_qs) << CalendarDate{1990, 4, 7};
        QTest::newRow("empty text") << QJsonValue(u""_qs) << CalendarDate{};
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << CalendarDate{};
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << CalendarDate{};
        QTest::newRow("number") << QJsonValue(19900407) << CalendarDate{};
        // Cut to ten characters this is "2026-1.5-2": the middle piece stops at its dot and gives
        // 1, and the day has lost its 8.
        QTest::newRow("digits up to the first dot")
            << QJsonValue(u"2026-1.5-28"_qs) << CalendarDate{2026, 1, 2};
        QTest::newRow("dot first reads zero")
            << QJsonValue(u".5-03-07"_qs) << CalendarDate{0, 3, 7};
        // Other characters are skipped and the digits joined: "2a0b" gives 20 and "0x3" gives 03,
        // which is 3.
        QTest::newRow("digits around other characters")
            << QJsonValue(u"2a0b-0x3-7y"_qs) << CalendarDate{20, 3, 7};
        QTest::newRow("zone offset")
            << QJsonValue(u"1990-04-07T23:00:00+02:00"_qs) << CalendarDate{1990, 4, 7};
        QTest::newRow("empty pieces") << QJsonValue(u"--"_qs) << CalendarDate{0, 0, 0};
    }

    void parse_date() {
        QFETCH(QJsonValue, value);
        QFETCH(CalendarDate, expected);
        QCOMPARE(BirthDateRules::parse_date(value), expected);
    }

    void iso_birth_date_data() {
        QTest::addColumn<CalendarDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << CalendarDate{1990, 4, 7} << u"1990-04-07"_qs;
        QTest::newRow("short year padded") << CalendarDate{987, 12, 31} << u"0987-12-31"_qs;
        QTest::newRow("empty") << CalendarDate{} << QString();
    }

    void iso_birth_date() {
        QFETCH(CalendarDate, date);
        QFETCH(QString, text);
        QCOMPARE(BirthDateRules::iso_birth_date(date), text);
        // A date that is not empty must survive the way back: 987 is written as 0987 and read as
        // 987 again.
        if (!date.is_empty())
            QCOMPARE(BirthDateRules::parse_date(text), date);
    }

    void from_qdate() {
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(CalendarDate::from_qdate(QDate(2024, 2, 29)), (CalendarDate{2024, 2, 29}));
        QVERIFY(CalendarDate::from_qdate(QDate()).is_empty());
    }
};

QTEST_GUILESS_MAIN(TestBirthDateRules)
#include "test_birth_date_rules.moc"
