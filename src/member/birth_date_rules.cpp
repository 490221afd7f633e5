/*
 * Decides when a member may next change a birth date and converts dates between backend text, a
 * plain record and the sentence shown to the member. Both the permission check and that sentence
 * take their day from next_change_date, so they cannot disagree. No state is kept, and the caller
 * supplies today's date.
 */
#include "member/birth_date_rules.h"

#include <QStringList>

#include <algorithm>

namespace {

// Floor division, so that a month below 1 still lands on a month of 1 to 12.
qint64 floor_div(qint64 a, qint64 b) {
    // Built-in division cuts toward zero, so a remainder with differing signs takes one off: -1 by
    // 12 gives -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The piece's ASCII digits in order up to its first "."; other characters are
// skipped. The pieces come from at most ten characters, so they hold at most
// eight digits.
int read_piece(const QString &piece) {
    int value = 0;
    for (QChar c : piece) {
        if (c == u'.')
            break;
        if (c >= u'0' && c <= u'9')
            value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

bool BirthDateRules::is_leap_year(qint64 year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int BirthDateRules::month_length(qint64 year, int month) {
    static constexpr int LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year))
        return 29;
    // The index is unchecked; next_change_date passes a remainder of 0 to 11 plus one.
    return LENGTHS[month - 1];
}

CalendarDate CalendarDate::from_qdate(QDate date) {
    if (!date.isValid())
        return {};
    return {date.year(), date.month(), date.day()};
}

CalendarDate BirthDateRules::next_change_date(CalendarDate last_change) {
    if (last_change.is_empty())
        return {};
    // Months are counted from zero so that dividing by 12 splits them cleanly: 31 August 2025
    // gives 24313, which is year 2026, month 2, and the day drops to 28.
    const qint64 total =
        qint64(last_change.year) * 12 + (last_change.month - 1) + MONTHS_BETWEEN_CHANGES;
    const qint64 year = floor_div(total, 12);
    const int month = int(total - year * 12) + 1;
    const int day = std::min(last_change.day, month_length(year, month));
    return {int(year), month, day};
}

qint64 BirthDateRules::date_number(CalendarDate date) {
    if (date.is_empty())
        return 0;
    return qint64(date.year) * 10000 + qint64(date.month) * 100 + date.day;
}

bool BirthDateRules::can_change(CalendarDate last_change, CalendarDate today) {
    if (last_change.is_empty())
        return true;
    return date_number(today) >= date_number(next_change_date(last_change));
}

QString BirthDateRules::change_error(CalendarDate last_change) {
    if (last_change.is_empty())
        return {};
    const CalendarDate next = next_change_date(last_change);
    // Each arg call fills the lowest marker left, so day, month, year must stay in this order.
    return QString(RULE_NOTE + u" Ďalšia zmena bude možná od %1. %2. %3.")
        .arg(next.day)
        .arg(next.month)
        .arg(next.year);
}

CalendarDate BirthDateRules::parse_date(const QJsonValue &value) {
    if (!value.isString())
        return {};
    return parse_date(value.toString());
}

CalendarDate BirthDateRules::parse_date(const QString &text) {
    if (text.isEmpty())
        return {};
    // Ten characters drop a time part after the date; a leading minus makes a fourth piece and so
    // an empty record.
    const QStringList pieces = text.left(10).split(u'-');
    if (pieces.size() != 3)
        return {};
    // Pieces without digits still make a present record: "a-b-c" gives 0, 0, 0, which is not
    // empty.
    return {read_piece(pieces[0]), read_piece(pieces[1]), read_piece(pieces[2])};
}

QString BirthDateRules::iso_birth_date(CalendarDate date) {
    if (date.is_empty())
        return {};
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day);
}
