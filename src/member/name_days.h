#pragma once

#include "member/birth_date_rules.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The Slovak civil name-day calendar and the home screen's sentence about today's name days.
// The names are never translated; the caller translates the sentence around them.
class NameDays {
public:
    // "MM-DD" for every day of a leap year, in calendar order, to that day's names in the
    // calendar's own order (not alphabetical). Four days list no name.
    static const QMap<QString, QStringList> &DAYS();

    // The names of a month and day; empty when the two form no day of the calendar.
    static QStringList names_for(int month, int day);

    // The Slovak sentence for the date's month and day; the year is not read.
    static QString message(CalendarDate date);

    static constexpr QStringView NO_NAMES_SENTENCE =
        u"Dnes v slovenskom kalendári nie sú uvedené meniny.";
};
