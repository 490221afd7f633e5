#pragma once

#include "member/member_records.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <span>

// A run of neighbouring days (0 = Monday ... 6 = Sunday) that show the same hours text.
struct HoursGroup {
    int first = 0;
    int last = 0;
    QString value;

    bool operator==(const HoursGroup &) const = default;
};

// The shop's stores: the built-in list, the listing of a store list from the backend, and the
// grouping of a week's opening hours.
class StoreDirectory {
public:
    // The three built-in stores, in the form the backend sends a store list.
    static const QJsonArray &DEFAULTS();

    // The entries of `raw` that are complete, active stores, read into records and sorted by
    // `sort_order` (missing counts as 0; ties keep their input order). An entry is dropped at
    // the first failing check: a record; `is_active` set; `details` a record holding the keys
    // name, city, address, destination, palette and hours (presence only); hours a list of
    // exactly 7 records each holding closed, open and close. A value that is no list gives an
    // empty result. A palette other than "mint", "lavender" or "peach" reads as "mint".
    static QList<StoreRecord> active_records(const QJsonValue &raw);

    // Neighbouring days with identical text join; Sunday never joins Monday. A day reads
    // "Zatvorené" when closed, else open + " – " + close as sent.
    static QList<HoursGroup> grouped_hours(std::span<const OpeningDay> hours);

    static constexpr QStringView CLOSED_TEXT = u"Zatvorené";
    static constexpr QStringView HOURS_SEPARATOR = u" \u2013 ";
    static constexpr QStringView DEFAULT_HOLIDAY_NOTE =
        u"Počas štátnych sviatkov sa otváracie hodiny môžu líšiť.";
};
