// The rules a form applies before it sends member data: the birth date in its
// check order, the password counted in characters, the phone and the e-mail.

#include "member/member_data_rules.h"
#include "member/member_records.h"

#include <QJsonObject>
#include <QTest>

using namespace MemberDataRules;

namespace {
// A fixed day handed to the birth date rule, so the rows around "today" do not depend on when the
// suite runs.
const CalendarDate TODAY{2026, 5, 20};
}

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. Expected
// messages come from the rule constants themselves, so new wording leaves the rows intact, while a
// changed order of checks breaks them.
class TestMemberDataRules : public QObject {
    Q_OBJECT

private slots:
    // An input with several mistakes gets one message, and the rows fix which. Day, month and year
    // are first checked in turn for being empty or holding something other than digits, then come
    // the range of year and month, the day within the month, and last the future. An empty message
    // means the date is accepted.
    void birth_date_error_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        const QString missing = BIRTH_DATE_MISSING.toString();
        const QString digits = BIRTH_DATE_NOT_DIGITS.toString();
        const QString range = BIRTH_DATE_BAD_YEAR_OR_MONTH.toString();
        const QString no_day = BIRTH_DATE_NO_SUCH_DAY.toString();
        const QString future = BIRTH_DATE_IN_FUTURE.toString();
        QTest::newRow("valid") << "7"
                               << "3"
                               << "1990" << QString();
        // Leading zeros are allowed, and 1900 is the first accepted year; 1899 below is refused.
        QTest::newRow("leading zeros") << "07"
                                       << "03"
                                       << "1900" << QString();
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << missing;
        QTest::newRow("empty day beats a letter in the month") << ""
                                                               << "x"
                                                               << "1990" << missing;
        // The counterpart of the row above: the day is checked completely before the month is
        // looked at, so the letter wins over the empty field. Testing the three fields for
        // emptiness first would return the other message.
        QTest::newRow("letter in the day beats an empty month") << "1a"
                                                                << ""
                                                                << "1990" << digits;
        QTest::newRow("empty year after valid day and month") << "1"
                                                              << "2"
                                                              << "" << missing;
        // The fields are not trimmed, so a blank counts as a character that is no digit.
        QTest::newRow("blank before a digit") << " 1"
                                              << "2"
                                              << "1990" << digits;
        QTest::newRow("blank after a digit") << "1"
                                             << "2 "
                                             << "1990" << digits;
        // QChar::isDigit() accepts these characters, so the rule has to compare with the ASCII
        // digits.
        QTest::newRow("arabic-indic digits") << u"\u0661\u0662"_qs << "2"
                                             << "1990" << digits;
        QTest::newRow("fullwidth digits") << "1"
                                          << "2" << u"\uff11\uff19\uff19\uff10"_qs << digits;
        QTest::newRow("sign") << "+1"
                              << "2"
                              << "1990" << digits;
        QTest::newRow("three-digit year") << "1"
                                          << "2"
                                          << "990" << range;
        QTest::newRow("year 0999") << "1"
                                   << "2"
                                   << "0999" << range;
        QTest::newRow("year 1899") << "1"
                                   << "2"
                                   << "1899" << range;
        // The year also lies after TODAY, yet the range message is expected, so the range check
        // has to come before the comparison with today.
        QTest::newRow("five-digit year") << "1"
                                         << "2"
                                         << "19900" << range;
        QTest::newRow("month 0") << "1"
                                 << "0"
                                 << "1990" << range;
        QTest::newRow("month 13") << "1"
                                  << "13"
                                  << "1990" << range;
        // The day is judged only once the month is known to be good, because the length of the
        // month depends on it.
        QTest::newRow("bad month beats bad day") << "45"
                                                 << "13"
                                                 << "1990" << range;
        QTest::newRow("day 0") << "0"
                               << "5"
                               << "1990" << no_day;
        QTest::newRow("31 april") << "31"
                                  << "4"
                                  << "1990" << no_day;
        // A leap year although it ends in 00, because 2000 is divisible by 400. The year 1900
        // below is not, so its February stops at 28.
        QTest::newRow("29 february 2000") << "29"
                                          << "2"
                                          << "2000" << QString();
        QTest::newRow("29 february 2024") << "29"
                                          << "2"
                                          << "2024" << QString();
        QTest::newRow("29 february 1900") << "29"
                                          << "2"
                                          << "1900" << no_day;
        QTest::newRow("29 february 2023") << "29"
                                          << "2"
                                          << "2023" << no_day;
        // The current day itself is still accepted; the future starts with the next day.
        QTest::newRow("today") << "20"
                               << "5"
                               << "2026" << QString();
        QTest::newRow("tomorrow") << "21"
                                  << "5"
                                  << "2026" << future;
        // The year 2027 passes the range check and fails only against TODAY, so the upper bound of
        // the range does not follow the current year.
        QTest::newRow("next year") << "1"
                                   << "1"
                                   << "2027" << future;
        // The number counts, not the length of the text: the zeros reduce to 31, which January
        // has. A limit on the number of characters would break this row.
        QTest::newRow("very long day of zeros") << "000000000000000000031"
                                                << "1"
                                                << "1990" << QString();
    }

    void birth_date_error() {
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, message);
        QCOMPARE(MemberDataRules::birth_date_error(day, month, year, TODAY), message);
    }

    // Unlike the birth date, a password gets the full list of what it lacks. The lists are
    // compared with their order, so the items must come as length, capital, digit.
    void password_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("missing");
        const QString length = PASSWORD_TOO_SHORT.toString();
        const QString capital = PASSWORD_NO_CAPITAL.toString();
        const QString digit = PASSWORD_NO_DIGIT.toString();
        QTest::newRow("empty") << "" << QStringList{length, capital, digit};
        QTest::newRow("capital, six small, digit") << "Abcdefg1" << QStringList{};
        // Capitals are recognised by Unicode category, so letters outside A to Z count as well.
        QTest::newRow("accented capital") << u"Čabcdef1"_qs << QStringList{};
        QTest::newRow("cyrillic capital") << u"Жабвгде1"_qs << QStringList{};
        QTest::newRow("seven small and a digit") << "abcdefg1" << QStringList{capital};
        QTest::newRow("eight capitals") << "ABCDEFGH" << QStringList{digit};
        QTest::newRow("too short") << "Abc1" << QStringList{length};
        QTest::newRow("eight small") << "abcdefgh" << QStringList{capital, digit};
        // One letter, one digit and six blanks make eight characters: blanks count towards the
        // length and are not trimmed.
        QTest::newRow("blanks count") << "A 1     " << QStringList{};
        // Seven characters, one of them outside the basic plane (two UTF-16 units).
        QTest::newRow("emoji is one character") << u"Abcde1\U0001F600"_qs << QStringList{length};
        // One letter more than the row above: seven plain characters and the emoji make eight,
        // although the string holds nine UTF-16 units.
        QTest::newRow("eight with an emoji") << u"Abcdef1\U0001F600"_qs << QStringList{};
        // Capital and length are fine, so the digit is the only item left: an Arabic-Indic digit
        // does not satisfy the rule.
        QTest::newRow("other-script digit is no digit")
            << u"Abcdefg\u0663"_qs << QStringList{digit};
        QTest::newRow("caseless letters are no capital")
            << u"中文中文中文中1"_qs << QStringList{capital};
        // U+01C5 is a titlecase letter, a category of its own beside upper case. The escape takes
        // exactly four hex digits, so the "b" after it is a separate letter and the text has eight
        // characters.
        QTest::newRow("titlecase is no capital") << u"\u01c5bcdefg1"_qs << QStringList{capital};
    }

    void password() {
        QFETCH(QString, password);
        QFETCH(QStringList, missing);
        QCOMPARE(missing_password_items(password), missing);
    }

    // Normalising drops blanks, round brackets and dashes, and trims whitespace at the ends. What
    // remains is valid when it is an optional single plus followed by 7 to 15 digits. Other
    // characters stay in the text and make it invalid instead of being removed silently.
    void phone_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<bool>("valid");
        QTest::newRow("placeholder") << "+421 912 345 678"
                                     << "+421912345678" << true;
        QTest::newRow("brackets and dash") << "+421 (912) 345-678"
                                           << "+421912345678" << true;
        QTest::newRow("7 digits") << "1234567"
                                  << "1234567" << true;
        // The plus is not counted: 15 digits behind it are the longest accepted number.
        QTest::newRow("15 digits with plus") << "+123456789012345"
                                             << "+123456789012345" << true;
        QTest::newRow("6 digits") << "123456"
                                  << "123456" << false;
        QTest::newRow("16 digits") << "1234567890123456"
                                   << "1234567890123456" << false;
        QTest::newRow("two leading plus") << "++421912345678"
                                          << "++421912345678" << false;
        QTest::newRow("plus after first digit") << "4+21912345678"
                                                << "4+21912345678" << false;
        QTest::newRow("dots") << "0912.345.678"
                              << "0912.345.678" << false;
        QTest::newRow("tab and newline at the ends") << "\t0912345678\n"
                                                     << "0912345678" << true;
        // A tab goes only at the ends. Inside the number it is kept, unlike a blank, and so the
        // number is refused.
        QTest::newRow("inner tab stays") << "0912\t345678"
                                         << "0912\t345678" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("letters stay") << "0912abc678"
                                      << "0912abc678" << false;
    }

    void phone() {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QFETCH(bool, valid);
        QCOMPARE(normalize_phone(typed), normalised);
        // Gets the text as typed, not the normalised one, so valid_phone() has to ignore the
        // separators by itself.
        QCOMPARE(valid_phone(typed), valid);
    }

    void email_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "jana@example.sk" << true;
        // Tabs and newlines at the ends do no harm, but an ordinary blank there is refused, so
        // trimming all whitespace first would break the blank rows below.
        QTest::newRow("tab at the end") << "jana@example.sk\t" << true;
        QTest::newRow("newline at the start") << "\njana@example.sk" << true;
        QTest::newRow("blank at the end") << "jana@example.sk " << false;
        QTest::newRow("blank at the start") << " jana@example.sk" << false;
        QTest::newRow("blank inside") << "ja na@example.sk" << false;
        QTest::newRow("two at signs") << "jana@x@example.sk" << false;
        QTest::newRow("no at sign") << "jana.example.sk" << false;
        QTest::newRow("empty local part") << "@example.sk" << false;
        // The domain needs a dot that is not its last character. A dot at its start or two in a
        // row are accepted, as the rows below show.
        QTest::newRow("domain without a dot") << "jana@localhost" << false;
        QTest::newRow("trailing dot") << "jana@example.sk." << false;
        QTest::newRow("domain starting with a dot") << "jana@.example" << true;
        QTest::newRow("two dots in a row") << "jana@example..sk" << true;
        // Refusing whatever QChar::isSpace() accepts would break this row, because that includes
        // U+00A0.
        QTest::newRow("non-breaking space is kept and passes")
            << u"jana@example.sk\u00a0"_qs << true;
    }

    void email() {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(valid_email(email), valid);
    }

    // The id is text, so leading zeros survive. The first twelve characters are shown in groups of
    // four and anything after them is cut, so sixteen digits give the same shape as twelve.
    void customer_id_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        QTest::newRow("twelve digits") << "004512345678"
                                       << "0045 1234 5678";
        QTest::newRow("characters after the twelfth dropped") << "1234567890123456"
                                                              << "1234 5678 9012";
    }

    void customer_id() {
        QFETCH(QString, id);
        QFETCH(QString, shown);
        QCOMPARE(formatted_customer_id(id), shown);
    }

    // A missing or non-boolean choice is no consent.
    void preferences_read_only_booleans() {
        // Only a real JSON true counts as consent, so 1 and "yes" read as false. Reading them as
        // truthy would turn a malformed record into permission.
        const QJsonObject record{{"gifts", true}, {"coupons", 1}, {"email", "yes"}};
        QCOMPARE(parse_preferences(record), (MemberPreferences{true, false, false}));
        QCOMPARE(parse_preferences(QJsonObject{}), (MemberPreferences{}));
    }
};

// The rules are tested without any form or window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestMemberDataRules)
#include "test_member_data_rules.moc"
