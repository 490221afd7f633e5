/*
 * Supplies the built-in stores, turns raw store entries into sorted records and gathers a week's
 * opening hours into groups. The built-in stores have the JSON form that active_records takes, so
 * the same path can read them. On that path an entry is first tested for being active and
 * complete, then read, and the list is sorted at the end. The reading step tests nothing itself
 * and relies on the test before it.
 */
#include "member/store_directory.h"

#include "member/backend_values.h"

#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace bv = BackendValues;

namespace {

QJsonObject opening_day(const QString &open, const QString &close) {
    return {{"closed"_L1, false}, {"open"_L1, open}, {"close"_L1, close}};
}

QJsonObject default_store(const QString &key, const QString &address, const QString &destination,
                          const QString &weekend_open, const QString &palette, int sort_order) {
    QJsonArray hours;
    // Five weekdays here and two weekend days below make the seven entries that is_complete_store
    // demands.
    for (int day = 0; day < 5; ++day)
        hours.append(opening_day(u"10:00"_s, u"21:00"_s));
    for (int day = 5; day < 7; ++day)
        hours.append(opening_day(weekend_open, u"21:00"_s));
    const QJsonObject details{
        {"name"_L1, key},
        {"city"_L1, u"Bratislava"_s},
        {"address"_L1, address},
        {"phone"_L1, u""_s},
        {"email"_L1, u""_s},
        {"destination"_L1, destination},
        {"hours"_L1, hours},
        {"holiday_note"_L1, StoreDirectory::DEFAULT_HOLIDAY_NOTE.toString()},
        {"palette"_L1, palette},
        {"sort_order"_L1, sort_order},
        {"provider_id"_L1, u""_s},
    };
    // is_active has to be true, or active_records would drop the built-in store.
    return {
        {"store_key"_L1, key}, {"is_active"_L1, true}, {"revision"_L1, 1}, {"details"_L1, details}};
}

bool has_keys(const QJsonObject &record, std::initializer_list<QLatin1StringView> keys) {
    return std::all_of(keys.begin(), keys.end(),
                       [&](QLatin1StringView key) { return bv::has_key(record, key); });
}

// Also refuses a complete store that is not active, so one switched off never becomes a record.
bool is_complete_store(const QJsonValue &entry) {
    if (!entry.isObject())
        return false;
    const QJsonObject store = entry.toObject();
    if (!bv::flag(store, "is_active"_L1))
        return false;
    const QJsonValue details = store.value("details"_L1);
    if (!details.isObject())
        return false;
    const QJsonObject fields = details.toObject();
    // Only these keys are required. A store without a phone, email, holiday_note, sort_order or
    // provider_id still passes.
    if (!has_keys(fields,
                  {"name"_L1, "city"_L1, "address"_L1, "destination"_L1, "palette"_L1, "hours"_L1}))
        return false;
    const QJsonValue hours = fields.value("hours"_L1);
    // read_store fills an array of exactly seven days, so a list of six would leave one day with
    // nothing to read.
    if (!hours.isArray() || hours.toArray().size() != 7)
        return false;
    const QJsonArray days = hours.toArray();
    return std::all_of(days.begin(), days.end(), [](const QJsonValue &day) {
        // A closed day needs its open and close keys as well.
        return day.isObject() && has_keys(day.toObject(), {"closed"_L1, "open"_L1, "close"_L1});
    });
}

QString known_palette(const QString &palette) {
    // The match is exact; any other text, an empty one included, becomes mint, so a record holds
    // one of three palettes.
    if (palette == u"lavender" || palette == u"peach")
        return palette;
    return u"mint"_s;
}

// Call this only for an entry that passed is_complete_store: here a `details` of the wrong kind
// would quietly read as an empty object.
StoreRecord read_store(const QJsonObject &store) {
    const QJsonObject fields = store.value("details"_L1).toObject();
    StoreRecord record;
    record.store_key = bv::text(store, "store_key"_L1);
    record.is_active = bv::flag(store, "is_active"_L1);
    record.revision = bv::integer(store, "revision"_L1);
    StoreDetails &details = record.details;
    details.name = bv::text(fields, "name"_L1);
    details.city = bv::text(fields, "city"_L1);
    details.address = bv::text(fields, "address"_L1);
    details.phone = bv::text(fields, "phone"_L1);
    details.email = bv::text(fields, "email"_L1);
    details.destination = bv::text(fields, "destination"_L1);
    const QJsonArray days = fields.value("hours"_L1).toArray();
    for (qsizetype i = 0; i < qsizetype(details.hours.size()); ++i) {
        const QJsonObject day = days.at(i).toObject();
        details.hours[size_t(i)] = {bv::flag(day, "closed"_L1), bv::text(day, "open"_L1),
                                    bv::text(day, "close"_L1)};
    }
    details.holiday_note = bv::text(fields, "holiday_note"_L1);
    details.palette = known_palette(bv::text(fields, "palette"_L1));
    details.sort_order = bv::integer(fields, "sort_order"_L1);
    details.provider_id = bv::text(fields, "provider_id"_L1);
    return record;
}

} // namespace

const QJsonArray &StoreDirectory::DEFAULTS() {
    static const QJsonArray defaults{
        default_store(u"Brevan"_s, u"Obchodná 12, Bratislava"_s,
                      u"Brevan Shopping Park Bratislava"_s, u"09:00"_s, u"mint"_s, 1),
        default_store(u"Kalmira"_s, u"Mlynská 5, Bratislava"_s, u"Kalmira Bratislava"_s, u"10:00"_s,
                      u"lavender"_s, 2),
        default_store(u"Dunel"_s, u"Nábrežná 8, Bratislava"_s, u"Dunel centrum Bratislava"_s,
                      u"09:00"_s, u"peach"_s, 3),
    };
    return defaults;
}

QList<StoreRecord> StoreDirectory::active_records(const QJsonValue &raw) {
    QList<StoreRecord> records;
    // A value that is not a list counts as an empty one and gives no records.
    for (const QJsonValue &entry : raw.toArray()) {
        if (is_complete_store(entry))
            records.append(read_store(entry.toObject()));
    }
    // The sort is stable, so stores with the same sort_order keep the order they were sent in:
    // orders 2, 1, 2 put the second store first, then the first, then the third.
    std::stable_sort(records.begin(), records.end(),
                     [](const StoreRecord &a, const StoreRecord &b) {
                         return a.details.sort_order < b.details.sort_order;
                     });
    return records;
}

QList<HoursGroup> StoreDirectory::grouped_hours(std::span<const OpeningDay> hours) {
    QList<HoursGroup> groups;
    for (size_t index = 0; index < hours.size(); ++index) {
        const OpeningDay &day = hours[index];
        // A closed day's times are ignored, so two closed days give the same value even when their
        // times differ.
        const QString value =
            day.closed ? CLOSED_TEXT.toString() : day.open + HOURS_SEPARATOR + day.close;
        // Only the group just before is compared, so groups hold neighbouring days. Five days of
        // 10:00 to 21:00 and two of 09:00 to 21:00 give the groups 0 to 4 and 5 to 6. If only days
        // 0 and 6 are closed, they stay two groups.
        if (!groups.isEmpty() && groups.last().value == value)
            groups.last().last = int(index);
        else
            groups.append({int(index), int(index), value});
    }
    return groups;
}
