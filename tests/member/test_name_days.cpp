/*
 * Checks a table of Slovak name days keyed by month and day as "MM-dd" text. The first four tests
 * walk the whole table through NameDays::DAYS() and check its shape: the keys, the spelling of the
 * names, the empty days and the totals. The two data-driven pairs then look up single dates,
 * names_for() by month and day for a list of names, message() by CalendarDate for a finished
 * sentence. A date outside the calendar is ordinary input to both and must give an empty list or
 * the sentence for a day with no names.
 */
#include "member/name_days.h"

#include <QDate>
#include <QSet>
#include <QTest>

// Lets message_data() use CalendarDate as a column type, since QTest holds its row values by meta
// type.
Q_DECLARE_METATYPE(CalendarDate)

namespace {

// The length test runs first, so name[0] is not read on an empty string. Lengths from 3 to 10
// pass, so "Eva" and "Víťazoslav" are the two extremes. A space, hyphen or second capital fails in
// the loop, which keeps two names from being entered as one.
bool is_one_capitalised_word(const QString &name) {
    if (name.size() < 3 || name.size() > 10 || !name[0].isUpper())
        return false;
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (!name[i].isLetter() || !name[i].isLower())
            return false;
    }
    // QString compares code units, so a name must be in composed form, with á as one unit, to
    // equal the same name typed elsewhere.
    return name.normalized(QString::NormalizationForm_C) == name;
}

// Expected both for the four days with no names and for dates that do not exist; message() makes
// no difference between them.
const QString NO_NAMES = u"Dnes v slovenskom kalendári nie sú uvedené meniny."_qs;

} // namespace

class TestNameDays : public QObject {
    Q_OBJECT

private slots:
    // A leap year is used so that 02-29 is among the expected keys. Zero-padded keys sort as text
    // in date order, so the two lists must agree in order as well as in content.
    void every_day_of_a_leap_year_has_exactly_one_key() {
        QStringList expected;
        for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
            expected << d.toString(u"MM-dd");
        // Checks the expected list itself before it is used to judge the table.
        QCOMPARE(expected.size(), 366);
        QCOMPARE(NameDays::DAYS().keys(), expected);
    }

    void names_are_distinct_single_words() {
        // Filled across the whole year, so a name may not come back on another day either.
        QSet<QString> seen;
        int total = 0;
        // Comparing with cend() needs DAYS() to return the same container on each call.
        for (auto it = NameDays::DAYS().cbegin(); it != NameDays::DAYS().cend(); ++it) {
            // counts_of_the_entered_edition() relies on this limit, because its tally has slots
            // for 0 to 3 names.
            QVERIFY2(it.value().size() <= 3, qPrintable(it.key()));
            for (const QString &name : it.value()) {
                QVERIFY2(is_one_capitalised_word(name), qPrintable(it.key() + u' ' + name));
                QVERIFY2(!seen.contains(name), qPrintable(u"twice: "_qs + name));
                seen.insert(name);
                ++total;
            }
        }
        QCOMPARE(seen.size(), total);
    }

    void only_the_four_holidays_are_empty() {
        QStringList empty;
        for (auto it = NameDays::DAYS().cbegin(); it != NameDays::DAYS().cend(); ++it) {
            if (it.value().isEmpty())
                empty << it.key();
        }
        // The whole list is compared, so a fifth empty day fails just as a filled holiday does.
        // The order is that of the keys.
        QCOMPARE(empty, (QStringList{u"01-01"_qs, u"05-01"_qs, u"11-02"_qs, u"12-25"_qs}));
    }

    // Guards the entered table against lost or doubled rows.
    void counts_of_the_entered_edition() {
        QList<int> per_month(12, 0);
        QList<int> days_by_count(4, 0);
        for (auto it = NameDays::DAYS().cbegin(); it != NameDays::DAYS().cend(); ++it) {
            // The month is the first two characters of the key and the slot is one less: "07-20"
            // gives 7 and adds its three names to slot 6.
            per_month[it.key().left(2).toInt() - 1] += it.value().size();
            // The number of names on a day is itself the index, so slot 0 counts the empty days.
            ++days_by_count[it.value().size()];
        }
        QCOMPARE(per_month, (QList<int>{47, 41, 39, 35, 37, 40, 41, 40, 41, 38, 36, 40}));
        // The two tallies check each other: 4 + 274 + 63 + 25 is 366 days, and 274 + 2 * 63 + 3 *
        // 25 is 475 names, the total below.
        QCOMPARE(days_by_count, (QList<int>{4, 274, 63, 25}));
        int total = 0;
        for (int n : per_month)
            total += n;
        QCOMPARE(total, 475);
    }

    // Each row must stream its values in the order of the columns and with their exact types,
    // which is why the names are built as a QStringList.
    void names_for_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("calendar order, not alphabetical")
            << 1 << 2 << QStringList{u"Alexandra"_qs, u"Sandra"_qs, u"Karina"_qs};
        QTest::newRow("variants share a day")
            << 10 << 30 << QStringList{u"Šimon"_qs, u"Simon"_qs, u"Simona"_qs};
        QTest::newRow("leap day") << 2 << 29 << QStringList{u"Radomír"_qs};
        QTest::newRow("eve of the leap day") << 2 << 28 << QStringList{u"Zlatica"_qs};
        QTest::newRow("after the leap day") << 3 << 1 << QStringList{u"Albín"_qs};
        QTest::newRow("three names in summer")
            << 6 << 29 << QStringList{u"Peter"_qs, u"Pavol"_qs, u"Petra"_qs};
        QTest::newRow("two saints") << 7 << 5 << QStringList{u"Cyril"_qs, u"Metod"_qs};
        QTest::newRow("soft consonants kept")
            << 7 << 20 << QStringList{u"Eliáš"_qs, u"Iľja"_qs, u"Eliána"_qs};
        QTest::newRow("ten letters") << 3 << 20 << QStringList{u"Víťazoslav"_qs};
        QTest::newRow("three forms of one name")
            << 11 << 30 << QStringList{u"Andrej"_qs, u"Ondrej"_qs, u"Andreas"_qs};
        // Days the current official edition changed, two names moving between
        // days among them, and a day it kept.
        QTest::newRow("01-19, Drahomíra moved away")
            << 1 << 19 << QStringList{u"Mário"_qs, u"Sára"_qs, u"Zara"_qs};
        QTest::newRow("07-16, Drahomíra moved here")
            << 7 << 16 << QStringList{u"Drahomír"_qs, u"Drahomíra"_qs};
        QTest::newRow("07-26") << 7 << 26 << QStringList{u"Anna"_qs, u"Hana"_qs, u"Aneta"_qs};
        QTest::newRow("08-20, Liliana moved away")
            << 8 << 20 << QStringList{u"Anabela"_qs, u"Bela"_qs};
        QTest::newRow("08-21") << 8 << 21 << QStringList{u"Jana"_qs, u"Johana"_qs, u"Noema"_qs};
        QTest::newRow("11-19, Liliana moved here")
            << 11 << 19 << QStringList{u"Alžbeta"_qs, u"Liliana"_qs};
        QTest::newRow("07-25, unchanged") << 7 << 25 << QStringList{u"Jakub"_qs, u"Timur"_qs};
        QTest::newRow("day after the holiday") << 12 << 26 << QStringList{u"Štefan"_qs};
        QTest::newRow("last day") << 12 << 31 << QStringList{u"Silvester"_qs};
        // From here on the dates do not exist, and the answer must be an empty list.
        QTest::newRow("month 0") << 0 << 1 << QStringList{};
        QTest::newRow("month 13") << 13 << 1 << QStringList{};
        QTest::newRow("day 0") << 1 << 0 << QStringList{};
        QTest::newRow("30 february") << 2 << 30 << QStringList{};
        QTest::newRow("31 april") << 4 << 31 << QStringList{};
        QTest::newRow("negative") << -1 << -5 << QStringList{};
        // Guards against numbers cut to two digits, which could turn this into a real key such as
        // 10-10.
        QTest::newRow("three digits") << 100 << 101 << QStringList{};
    }

    void names_for() {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QStringList, names);
        QCOMPARE(NameDays::names_for(month, day), names);
    }

    // The verb depends on the count: "má" for one name, "majú" for two or three, with the names
    // joined by a comma and a space.
    void message_data() {
        QTest::addColumn<CalendarDate>("date");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("new year") << CalendarDate{2025, 1, 1} << NO_NAMES;
        QTest::newRow("labour day") << CalendarDate{2025, 5, 1} << NO_NAMES;
        QTest::newRow("all souls") << CalendarDate{2025, 11, 2} << NO_NAMES;
        QTest::newRow("christmas") << CalendarDate{2025, 12, 25} << NO_NAMES;
        QTest::newRow("one name") << CalendarDate{2025, 1, 3}
                                  << u"Vieš, že dnes má meniny Daniela?"_qs;
        QTest::newRow("two names")
            << CalendarDate{2025, 12, 24} << u"Vieš, že dnes majú meniny Adam, Eva?"_qs;
        QTest::newRow("three names") << CalendarDate{2025, 1, 2}
                                     << u"Vieš, že dnes majú meniny Alexandra, Sandra, Karina?"_qs;
        QTest::newRow("leap day in a leap year")
            << CalendarDate{2024, 2, 29} << u"Vieš, že dnes má meniny Radomír?"_qs;
        // 2025 has no 29 February, yet the names are found, because the lookup goes by month and
        // day. A validity check on the full date would break this row.
        QTest::newRow("leap day, year not read")
            << CalendarDate{2025, 2, 29} << u"Vieš, že dnes má meniny Radomír?"_qs;
        QTest::newRow("other year, same sentence")
            << CalendarDate{1990, 1, 3} << u"Vieš, že dnes má meniny Daniela?"_qs;
        QTest::newRow("month 0") << CalendarDate{2025, 0, 10} << NO_NAMES;
        QTest::newRow("month 13") << CalendarDate{2025, 13, 10} << NO_NAMES;
        QTest::newRow("day 0") << CalendarDate{2025, 3, 0} << NO_NAMES;
        QTest::newRow("30 february") << CalendarDate{2024, 2, 30} << NO_NAMES;
        QTest::newRow("31 april") << CalendarDate{2025, 4, 31} << NO_NAMES;
    }

    void message() {
        QFETCH(CalendarDate, date);
        QFETCH(QString, sentence);
        QCOMPARE(NameDays::message(date), sentence);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestNameDays)
#include "test_name_days.moc"
