/*
 * Checks how raw JSON store entries become typed StoreRecord values and how a week of opening
 * hours folds into groups of equal days. Most tests take one default entry as a sound base, change
 * a single thing in it through the edit helpers and pass it to active_records(), which drops
 * entries it cannot use and sorts the rest. The grouping tests feed grouped_hours() with the
 * default weeks and with weeks built by hand. Days are numbered from Monday as 0 to Sunday as 6.
 */
#include "member/store_directory.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using Week = std::array<OpeningDay, 7>;
// The alias is needed here: the comma in std::array<OpeningDay, 7> would split the macro's
// argument in two.
Q_DECLARE_METATYPE(Week)
Q_DECLARE_METATYPE(QList<HoursGroup>)
Q_DECLARE_METATYPE(std::function<void(QJsonObject &)>)

namespace {

using Edit = std::function<void(QJsonObject &)>;

// Returns a copy, so a test may change it freely without touching the defaults. The tests that
// expect a record to be kept depend on this entry being active and complete.
QJsonObject valid_store() {
    return StoreDirectory::DEFAULTS().at(1).toObject();
}

// Applies `change` to the `details` record of `store`.
void edit_details(QJsonObject &store, const std::function<void(QJsonObject &)> &change) {
    // value() gives a copy of the nested record, so the changed copy has to be inserted again or
    // the edit is lost. If `details` is missing, toObject() gives an empty record and the insert
    // creates the key.
    QJsonObject details = store.value("details"_L1).toObject();
    change(details);
    store.insert("details"_L1, details);
}

// Goes one level deeper than edit_details(): the day is copied out, changed and put back into the
// list, and the list back into `details`. The index must be that of an existing day, 0 to 6 in a
// sound store.
void edit_day(QJsonObject &store, int index, const std::function<void(QJsonObject &)> &change) {
    edit_details(store, [&](QJsonObject &details) {
        QJsonArray hours = details.value("hours"_L1).toArray();
        QJsonObject day = hours.at(index).toObject();
        change(day);
        hours.replace(index, day);
        details.insert("hours"_L1, hours);
    });
}

// An undefined `sort_order` stands for a missing key, while null is stored as a real null, so
// sorts_by_sort_order() can test the two cases apart.
QJsonObject store_with_order(const QString &key, const QJsonValue &sort_order) {
    QJsonObject store = valid_store();
    store.insert("store_key"_L1, key);
    edit_details(store, [&](QJsonObject &details) {
        if (sort_order.isUndefined())
            details.remove("sort_order"_L1);
        else
            details.insert("sort_order"_L1, sort_order);
    });
    return store;
}

// Expects seven days: std::copy writes as many as it is given into the fixed array, without a
// check.
Week week(std::initializer_list<OpeningDay> days) {
    Week result;
    std::copy(days.begin(), days.end(), result.begin());
    return result;
}

const OpeningDay TEN{false, u"10:00"_s, u"21:00"_s};
const OpeningDay NINE{false, u"09:00"_s, u"21:00"_s};
// Carries the same times as TEN, so a grouping that looked at the times before the closed flag
// would join the two.
const OpeningDay CLOSED{true, u"10:00"_s, u"21:00"_s};

} // namespace

namespace QTest {
// QCOMPARE finds this specialisation and uses it to print both lists when they differ, as in "0-4
// 10:00 – 21:00; 5-6 09:00 – 21:00".
template <> char *toString(const QList<HoursGroup> &groups) {
    QStringList parts;
    for (const HoursGroup &g : groups)
        parts << QStringLiteral("%1-%2 %3").arg(g.first).arg(g.last).arg(g.value);
    // The buffer behind qPrintable() dies with this statement, so the text is copied. QTest takes
    // the copy over and frees it.
    return qstrdup(qPrintable(parts.join(u"; ")));
}
} // namespace QTest

class TestStoreDirectory : public QObject {
    Q_OBJECT

private slots:
    void defaults_list_the_three_stores() {
        // The checks below go by position, so they also fix the order of the stores, which matches
        // a sort_order of 1, 2 and 3.
        const QList<StoreRecord> stores =
            StoreDirectory::active_records(StoreDirectory::DEFAULTS());
        QCOMPARE(stores.size(), 3);
        const QStringList keys{u"Brevan"_s, u"Kalmira"_s, u"Dunel"_s};
        const QStringList destinations{u"Brevan Shopping Park Bratislava"_s,
                                       u"Kalmira Bratislava"_s, u"Dunel centrum Bratislava"_s};
        const QStringList palettes{u"mint"_s, u"lavender"_s, u"peach"_s};
        // Asks for text that does not start with a space, then a space, a number and the city,
        // without fixing the address itself.
        static const QRegularExpression address(u"^\\S.* \\d+, Bratislava$"_s);
        for (int i = 0; i < 3; ++i) {
            const StoreRecord &store = stores[i];
            QCOMPARE(store.store_key, keys[i]);
            QVERIFY(store.is_active);
            QCOMPARE(store.revision, 1);
            QCOMPARE(store.details.name, keys[i]);
            QCOMPARE(store.details.city, u"Bratislava"_s);
            QVERIFY2(address.match(store.details.address).hasMatch(),
                     qPrintable(store.details.address));
            // An empty and a null QString compare equal, so this accepts either.
            QCOMPARE(store.details.phone, QString());
            QCOMPARE(store.details.email, QString());
            QCOMPARE(store.details.destination, destinations[i]);
            QCOMPARE(store.details.holiday_note,
                     u"Počas štátnych sviatkov sa otváracie hodiny môžu líšiť."_s);
            QCOMPARE(store.details.palette, palettes[i]);
            QCOMPARE(store.details.sort_order, i + 1);
            QCOMPARE(store.details.provider_id, QString());
            // Only the closing time is common to the three stores; the opening times are checked
            // through the groups in grouped_hours_data().
            for (const OpeningDay &day : store.details.hours) {
                QVERIFY(!day.closed);
                QCOMPARE(day.close, u"21:00"_s);
            }
        }
    }

    // The records handed out must be copies. The text and one day inside the week are both
    // changed, then the defaults are compared as serialised JSON, where a change at any depth
    // would show.
    void listing_leaves_its_input_alone() {
        const QByteArray before = QJsonDocument(StoreDirectory::DEFAULTS()).toJson();
        QList<StoreRecord> stores = StoreDirectory::active_records(StoreDirectory::DEFAULTS());
        stores[0].details.name = u"changed"_s;
        stores[0].details.hours[0].open = u"00:00"_s;
        QCOMPARE(QJsonDocument(StoreDirectory::DEFAULTS()).toJson(), before);
        QCOMPARE(StoreDirectory::active_records(StoreDirectory::DEFAULTS()).first().details.name,
                 u"Brevan"_s);
    }

    // Each row carries a function that spoils or alters one thing in a valid store, and whether
    // the record should survive it. The functions run later, in keeps_or_drops(), so the lambdas
    // capture by value.
    void keeps_or_drops_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("kept");
        auto set_active = [](QJsonValue v) {
            return Edit([v](QJsonObject &s) { s.insert("is_active"_L1, v); });
        };
        auto drop_detail = [](QLatin1StringView key) {
            return Edit([key](QJsonObject &s) {
                edit_details(s, [key](QJsonObject &d) { d.remove(key); });
            });
        };
        auto null_detail = [](QLatin1StringView key) {
            return Edit([key](QJsonObject &s) {
                edit_details(s, [key](QJsonObject &d) { d.insert(key, QJsonValue::Null); });
            });
        };
        // Builds a list of sound days of the given length, so that the length alone decides.
        auto days = [](int count) {
            return Edit([count](QJsonObject &s) {
                edit_details(s, [count](QJsonObject &d) {
                    QJsonArray hours;
                    for (int i = 0; i < count; ++i)
                        hours.append(QJsonObject{{"closed"_L1, false},
                                                 {"open"_L1, u"10:00"_s},
                                                 {"close"_L1, u"21:00"_s}});
                    d.insert("hours"_L1, hours);
                });
            });
        };

        // The unchanged store must pass, otherwise the rows that expect a drop would prove
        // nothing.
        QTest::newRow("valid") << Edit([](QJsonObject &) {}) << true;
        // `is_active` is judged by whether the value is empty or zero, not by its type: false, 0,
        // null, "" and an empty list all drop the store.
        QTest::newRow("is_active false") << set_active(false) << false;
        QTest::newRow("is_active 0") << set_active(0) << false;
        QTest::newRow("is_active null") << set_active(QJsonValue::Null) << false;
        QTest::newRow("is_active empty text") << set_active(u""_s) << false;
        QTest::newRow("is_active empty list") << set_active(QJsonArray()) << false;
        QTest::newRow("is_active missing")
            << Edit([](QJsonObject &s) { s.remove("is_active"_L1); }) << false;
        QTest::newRow("is_active 1") << set_active(1) << true;
        // Any text that is not empty counts as true, even one that reads as a refusal.
        QTest::newRow("is_active text") << set_active(u"no"_s) << true;
        QTest::newRow("details missing")
            << Edit([](QJsonObject &s) { s.remove("details"_L1); }) << false;
        QTest::newRow("details a text")
            << Edit([](QJsonObject &s) { s.insert("details"_L1, u"x"_s); }) << false;
        QTest::newRow("no palette") << drop_detail("palette"_L1) << false;
        QTest::newRow("no name") << drop_detail("name"_L1) << false;
        QTest::newRow("no hours") << drop_detail("hours"_L1) << false;
        // The week must have exactly seven days; a longer list is dropped, not cut.
        QTest::newRow("6 days") << days(6) << false;
        QTest::newRow("8 days") << days(8) << false;
        QTest::newRow("hours a record") << Edit([](QJsonObject &s) {
            edit_details(s, [](QJsonObject &d) { d.insert("hours"_L1, QJsonObject()); });
        }) << false;
        QTest::newRow("day without close") << Edit([](QJsonObject &s) {
            edit_day(s, 3, [](QJsonObject &d) { d.remove("close"_L1); });
        }) << false;
        // Spoils the last day, so the check has to reach the end of the week.
        QTest::newRow("day not a record") << Edit([](QJsonObject &s) {
            edit_details(s, [](QJsonObject &d) {
                QJsonArray hours = d.value("hours"_L1).toArray();
                hours.replace(6, u"10:00"_s);
                d.insert("hours"_L1, hours);
            });
        }) << false;
        // These five keys may be absent. The rows above show that the palette, the name and the
        // hours may not.
        QTest::newRow("no optional keys") << Edit([](QJsonObject &s) {
            edit_details(s, [](QJsonObject &d) {
                for (auto key :
                     {"phone"_L1, "email"_L1, "holiday_note"_L1, "sort_order"_L1, "provider_id"_L1})
                    d.remove(key);
            });
        }) << true;
        // A key that holds null counts as present, unlike a missing one. reads_kept_values() shows
        // that such an address is read as empty text.
        QTest::newRow("null address") << null_detail("address"_L1) << true;
        QTest::newRow("null day value") << Edit([](QJsonObject &s) {
            edit_day(s, 0, [](QJsonObject &d) { d.insert("open"_L1, QJsonValue::Null); });
        }) << true;
    }

    void keeps_or_drops() {
        QFETCH(Edit, edit);
        QFETCH(bool, kept);
        QJsonObject store = valid_store();
        edit(store);
        QCOMPARE(StoreDirectory::active_records(QJsonArray{store}).size(), kept ? 1 : 0);
    }

    void drops_entries_that_are_no_records() {
        // The valid store inside a nested list must not be found; the one directly in the list is
        // the single record expected.
        const QJsonArray raw{u"Brevan"_s, 3, QJsonValue::Null, QJsonArray{valid_store()},
                             valid_store()};
        QCOMPARE(StoreDirectory::active_records(raw).size(), 1);
        QVERIFY(StoreDirectory::active_records(QJsonArray()).isEmpty());
        // A lone record is not taken as a list of one. Input of any type but a list gives an empty
        // result.
        QVERIFY(StoreDirectory::active_records(valid_store()).isEmpty());
        QVERIFY(StoreDirectory::active_records(QJsonValue::Null).isEmpty());
    }

    void reads_kept_values() {
        QJsonObject store = valid_store();
        // A key the reader does not know must not cause the entry to be dropped.
        store.insert("extra"_L1, u"kept aside"_s);
        edit_details(store, [](QJsonObject &d) {
            d.insert("palette"_L1, u"teal"_s);
            d.insert("address"_L1, QJsonValue::Null);
        });
        edit_day(store, 2, [](QJsonObject &d) { d.insert("closed"_L1, u"yes"_s); });
        const StoreRecord record = StoreDirectory::active_records(QJsonArray{store}).first();
        // "teal" is not an accepted palette, so the record falls back to "mint". A wrong palette
        // is repaired, whereas a missing one drops the store.
        QCOMPARE(record.details.palette, u"mint"_s);
        QCOMPARE(record.details.address, QString());
        // The text "yes" is read as true, by the same rule as `is_active`. The day before it was
        // left alone and must stay open.
        QVERIFY(record.details.hours[2].closed);
        QVERIFY(!record.details.hours[1].closed);
    }

    // A missing or null order sorts as 0, between -1 and 1. 2.5 counts as 2 and so ties with
    // "two". Ties keep their input order: "two and a half" is listed before "two" in the input,
    // and "none" before "null". The sort must therefore be stable.
    void sorts_by_sort_order() {
        const QJsonArray raw{
            store_with_order(u"three"_s, 3),  store_with_order(u"none"_s, QJsonValue::Undefined),
            store_with_order(u"one"_s, 1),    store_with_order(u"two and a half"_s, 2.5),
            store_with_order(u"two"_s, 2),    store_with_order(u"null"_s, QJsonValue::Null),
            store_with_order(u"minus"_s, -1),
        };
        QStringList order;
        for (const StoreRecord &store : StoreDirectory::active_records(raw))
            order << store.store_key;
        QCOMPARE(order, (QStringList{u"minus"_s, u"none"_s, u"null"_s, u"one"_s,
                                     u"two and a half"_s, u"two"_s, u"three"_s}));
        QCOMPARE(StoreDirectory::active_records(raw), StoreDirectory::active_records(raw));
    }

    // A group is the first day, the last day, both inclusive, and the text to show. {0, 4, ten}
    // means Monday to Friday with the hours of TEN.
    void grouped_hours_data() {
        QTest::addColumn<Week>("hours");
        QTest::addColumn<QList<HoursGroup>>("groups");
        const QList<StoreRecord> defaults =
            StoreDirectory::active_records(StoreDirectory::DEFAULTS());
        // The times are joined by an en dash with a space on each side; a plain hyphen would not
        // match.
        const QString ten = u"10:00 \u2013 21:00"_s;
        const QString nine = u"09:00 \u2013 21:00"_s;
        const QString closed = u"Zatvorené"_s;

        QTest::newRow("Brevan") << defaults[0].details.hours
                                << QList<HoursGroup>{{0, 4, ten}, {5, 6, nine}};
        QTest::newRow("Kalmira") << defaults[1].details.hours << QList<HoursGroup>{{0, 6, ten}};
        QTest::newRow("Dunel") << defaults[2].details.hours
                               << QList<HoursGroup>{{0, 4, ten}, {5, 6, nine}};
        // Just neighbouring days are joined: Monday and Tuesday have the same hours as Thursday to
        // Sunday, yet stay a group of their own.
        QTest::newRow("closed wednesday")
            << week({TEN, TEN, CLOSED, TEN, TEN, TEN, TEN})
            << QList<HoursGroup>{{0, 1, ten}, {2, 2, closed}, {3, 6, ten}};
        QTest::newRow("closed sunday")
            << week({TEN, TEN, TEN, TEN, TEN, NINE, CLOSED})
            << QList<HoursGroup>{{0, 4, ten}, {5, 5, nine}, {6, 6, closed}};
        // Once a day is closed its times are ignored, even when they are no times at all.
        QTest::newRow("closed days join whatever their times")
            << week({TEN, TEN, TEN, TEN, TEN, CLOSED, OpeningDay{true, u"x"_s, u""_s}})
            << QList<HoursGroup>{{0, 4, ten}, {5, 6, closed}};
        // Times are compared as text and shown as written, so the odd Tuesday splits the week into
        // three groups.
        QTest::newRow("9:00 is not 09:00")
            << week({NINE, OpeningDay{false, u"9:00"_s, u"21:00"_s}, NINE, NINE, NINE, NINE, NINE})
            << QList<HoursGroup>{{0, 0, nine}, {1, 1, u"9:00 \u2013 21:00"_s}, {2, 6, nine}};
        // The week does not wrap around: Monday and Sunday share their hours but remain two
        // groups, 0 to 0 and 6 to 6.
        QTest::newRow("sunday never joins monday")
            << week({NINE, TEN, TEN, TEN, TEN, TEN, NINE})
            << QList<HoursGroup>{{0, 0, nine}, {1, 5, ten}, {6, 6, nine}};
    }

    void grouped_hours() {
        QFETCH(Week, hours);
        QFETCH(QList<HoursGroup>, groups);
        QCOMPARE(StoreDirectory::grouped_hours(hours), groups);
    }

    void grouped_hours_of_no_days() { QVERIFY(StoreDirectory::grouped_hours({}).isEmpty()); }
};

QTEST_GUILESS_MAIN(TestStoreDirectory)
#include "test_store_directory.moc"
