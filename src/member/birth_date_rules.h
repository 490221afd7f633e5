#pragma once

#include <QDate>
#include <QJsonValue>
#include <QString>

// A plain calendar date as the member data holds it. A default-made record is empty: no date
// (no birth date yet, or no change of it recorded). Values are not range-checked: a record read
// from a malformed text may hold a month 13 or a day 0, and every rule still gives a result.
struct CalendarDate {
    constexpr CalendarDate() = default;
    constexpr CalendarDate(int year_value, int month_value, int day_value)
        : year(year_value)
        , month(month_value)
        , day(day_value)
        , present(true) {}

    // The date of a QDate; an invalid QDate gives the empty record.
    static CalendarDate from_qdate(QDate date);

    constexpr bool is_empty() const { return !present; }
    friend bool operator==(const CalendarDate &, const CalendarDate &) = default;

    int year = 0;
    int month = 0;
    int day = 0;

private:
    bool present = false;
};

// A member may change the birth date by self-service once in 6 calendar months.
class BirthDateRules {
public:
    // Gregorian: every 4th year, but not every 100th unless every 400th.
    static bool is_leap_year(qint64 year);
    // Days of a month 1 to 12 of the year.
    static int month_length(qint64 year, int month);

    // Six calendar months after the last change, the day lowered to the target month's length
    // (never spilling into the month after). Empty for an empty argument.
    static CalendarDate next_change_date(CalendarDate last_change);

    // year * 10000 + month * 100 + day, ordered like the dates within the calendar's ranges.
    // 0 for the empty record.
    static qint64 date_number(CalendarDate date);

    // True when nothing is recorded, or today is on or after the next allowed date.
    static bool can_change(CalendarDate last_change, CalendarDate today);

    // The sentence naming the next allowed day, such as "... možná od 30. 6. 2026.".
    // Empty for the empty record.
    static QString change_error(CalendarDate last_change);

    // Reads the date part of a backend text or a form: the first ten characters split at "-"
    // into exactly three pieces, each read from its digits up to its first "." (a piece
    // without digits reads as 0), so "2026-1.5-28" reads 2026, 1, 2. Null, an
    // empty text, any other kind of value or another number of pieces give the empty record.
    static CalendarDate parse_date(const QJsonValue &value);
    static CalendarDate parse_date(const QString &text);

    // "%04d-%02d-%02d" of year, month and day, the form sent to the backend; empty for the
    // empty record.
    static QString iso_birth_date(CalendarDate date);

    static constexpr int MONTHS_BETWEEN_CHANGES = 6;

    // The note shown under the birth-date fields while a change is allowed; change_error
    // begins with it.
    static constexpr QStringView RULE_NOTE =
        u"Dátum narodenia môžete zmeniť iba raz za 6 mesiacov.";
};
