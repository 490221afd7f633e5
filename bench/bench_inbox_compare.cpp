// An inbox refresh compares the four lists (coupons, gifts, notices, stores)
// before and after it applies the snapshot, to build the page again only
// when they changed. This measures that comparison for a member with 200
// notices and 100 coupons, unchanged and changed in its last notice, beside
// a plain JSON parse of the same snapshot.

#include "app/screens/inbox_lists.h"
#include "member/member_records.h"
#include "member/store_directory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// Builds one synthetic member snapshot as JSON and times == on two InboxLists read from it. The
// record builders feed large_snapshot, snapshot_bytes serializes the result once, and read_lists
// parses it into the lists. All of that runs before the timed loops, so these count only the
// comparison or, in the last benchmark, only the JSON parse. The generated fields depend on the
// index alone, so two readings compare equal.
QString id_of(int number) {
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0'));
}

// The index spreads the values: percent cycles through 10, 15 and 20, and every fourth coupon is
// used, with a store and a time where the others hold null. Coupon 4 has percent 10 + 5 * 1 = 15
// and milestone 25, and is used.
QJsonObject coupon(int i) {
    return QJsonObject{{"id", id_of(i)},
                       {"code", QStringLiteral("5105%1").arg(i, 10, 10, QLatin1Char('0'))},
                       {"percent", 10 + 5 * (i % 3)},
                       {"kind", "purchase"},
                       {"milestone", 5 * (i + 1)},
                       {"used", i % 4 == 0},
                       {"used_store", i % 4 == 0 ? QJsonValue("Brevan") : QJsonValue()},
                       {"used_receipt", QJsonValue()},
                       {"used_at", i % 4 == 0 ? QJsonValue("2026-11-02T10:15:00Z") : QJsonValue()},
                       {"expires_at", "2099-12-31T22:59:59+00:00"},
                       {"title", QJsonValue()},
                       {"terms", "Platí na jeden nákup."},
                       {"image_path", QJsonValue()}};
}

// Notice ids start at 1000 and gift ids at 2000, so 100 coupons and 200 notices never share an id.
// target_id wraps at 100 to stay on a coupon that exists: notice 150 points at coupon 50.
QJsonObject notice(int i) {
    return QJsonObject{{"id", id_of(1000 + i)},
                       {"kind", i % 2 ? "coupon" : "message"},
                       {"title", QStringLiteral("Oznam číslo %1").arg(i)},
                       {"body", "Pozrite sa do aplikácie."},
                       {"target_id", id_of(i % 100)},
                       {"display_popup", i % 3 == 0},
                       {"created_at", "2026-12-01T09:00:00Z"},
                       {"read_at", i % 5 == 0 ? QJsonValue("2026-12-02T09:00:00Z") : QJsonValue()},
                       {"presented_at", QJsonValue()}};
}

QJsonObject store(const QString &name, int order) {
    QJsonArray hours;
    for (int day = 0; day < 7; ++day)
        hours.append(QJsonObject{{"closed", false}, {"open", "09:00"}, {"close", "21:00"}});
    return QJsonObject{
        {"store_key", name},
        {"is_active", true},
        {"revision", 1},
        {"details", QJsonObject{{"name", name},
                                {"city", "Bratislava"},
                                {"address", "Hlavná 1"},
                                {"destination", QString(name + QStringLiteral(" Bratislava"))},
                                {"hours", hours},
                                {"palette", "mint"},
                                {"sort_order", order}}}};
}

QJsonObject large_snapshot() {
    QJsonArray coupons;
    for (int i = 0; i < 100; ++i)
        coupons.append(coupon(i));
    QJsonArray notices;
    for (int i = 0; i < 200; ++i)
        notices.append(notice(i));
    QJsonArray gifts;
    for (int i = 0; i < 10; ++i)
        gifts.append(QJsonObject{{"id", id_of(2000 + i)},
                                 {"title", QStringLiteral("Darček %1").arg(i)},
                                 {"expires_at", "2099-06-30T21:59:59Z"},
                                 {"used", false}});
    return QJsonObject{
        {"customer_id", "100000000042"},
        {"first_name", "Zuzana"},
        {"last_name", "Kováčová"},
        {"email", "zuzana@example.com"},
        {"phone", "+421901234567"},
        {"birth_date", "1992-04-18"},
        {"preferences", QJsonObject{{"gifts", true}, {"coupons", true}, {"email", false}}},
        {"coupons", coupons},
        {"notices", notices},
        {"gifts", gifts},
        {"stores", QJsonArray{store("Brevan", 1), store("Kalmira", 2), store("Dunel", 3)}}};
}

// The lists as the app holds them after applying the snapshot, read anew
// from the bytes so that nothing is shared with another reading.
InboxLists read_lists(const QByteArray &bytes) {
    const std::optional<MemberSnapshot> snapshot =
        parse_member_snapshot(QJsonDocument::fromJson(bytes).object());
    return InboxLists{snapshot->coupons, snapshot->gifts, snapshot->notices,
                      StoreDirectory::active_records(*snapshot->stores)};
}

const QByteArray &snapshot_bytes() {
    // Built on the first call and kept until exit, so the benchmarks read the same bytes and may
    // hold a reference to them.
    static const QByteArray bytes = QJsonDocument(large_snapshot()).toJson(QJsonDocument::Compact);
    return bytes;
}

void BM_compare_unchanged(benchmark::State &state) {
    // Two separate parses are needed. If one were a copy of the other, Qt's implicitly shared
    // lists would point at the same data and could compare equal without looking at a single
    // record.
    const InboxLists before = read_lists(snapshot_bytes());
    const InboxLists after = read_lists(snapshot_bytes());
    for (auto _ : state) {
        bool same = before == after;
        benchmark::DoNotOptimize(same);
    }
    state.SetLabel("200 notices, 100 coupons");
}
BENCHMARK(BM_compare_unchanged)->Unit(benchmark::kMicrosecond);

void BM_compare_last_notice_changed(benchmark::State &state) {
    const InboxLists before = read_lists(snapshot_bytes());
    InboxLists after = read_lists(snapshot_bytes());
    // The last notice is changed so that the 199 equal ones before it are compared first; a change
    // in the first would let the list comparison stop at once. The copy in before has its own data
    // and keeps the old title.
    after.notices.last().title += QStringLiteral(" (upravené)");
    for (auto _ : state) {
        bool same = before == after;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_compare_last_notice_changed)->Unit(benchmark::kMicrosecond);

void BM_plain_json_parse(benchmark::State &state) {
    const QByteArray &bytes = snapshot_bytes();
    for (auto _ : state) {
        // Stops at the generic document, without turning it into member records, so this is a
        // floor for reading a snapshot, not the cost of read_lists.
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    }
    // Set after the loop, outside the timing; the byte count lets the time be read as a parsing
    // speed.
    state.SetLabel(QStringLiteral("%1 bytes").arg(bytes.size()).toStdString());
}
BENCHMARK(BM_plain_json_parse)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
