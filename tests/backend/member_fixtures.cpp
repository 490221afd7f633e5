/*
 * Fills accounts on the test backend with ready-made member data, so that a test can count on the
 * same coupons, gifts, notices, stores and support thread. add_fixture_member creates the account,
 * then lets one of two fill functions edit its snapshot; the fuller one runs the other first and
 * appends to its lists. Both take complete records from the fixture_ builders and overwrite single
 * keys where a record should differ. Ids and dates are constants, while coupon codes are built
 * from the customer id already in the snapshot.
 */
#include "backend/member_fixtures.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tilvora::test {

namespace {

// Days 0 to 4 take the weekday opening time, days 5 and 6 the weekend one, so the week starts on
// Monday. Each day closes at 21:00.
QJsonArray opening_hours(const QString &weekday_open, const QString &weekend_open) {
    QJsonArray days;
    for (int day = 0; day < 7; ++day)
        days.append(QJsonObject{{"closed", false},
                                {"open", day < 5 ? weekday_open : weekend_open},
                                {"close", QStringLiteral("21:00")}});
    return days;
}

// Expects a snapshot that already holds customer_id, because the coupon codes are built from it.
// The lists set here replace what the snapshot had; they are not merged with it.
void make_rich(MemberAccount &member) {
    QJsonObject snapshot = member.snapshot;
    const QString customer_id = snapshot.value("customer_id").toString();
    snapshot["first_name"] = QStringLiteral("Zuzana");
    snapshot["last_name"] = QStringLiteral("Kováčová");
    snapshot["phone"] = QStringLiteral("+421 901 234 567");
    snapshot["birth_date"] = QStringLiteral("1992-04-18");
    snapshot["qualifying_purchases"] = 17;
    snapshot["preferences"] = QJsonObject{{"gifts", true}, {"coupons", true}, {"email", false}};
    // In the purchase codes the last two digits of the prefix repeat the milestone: 5105 goes with
    // 5, 5110 with 10. Only the first ten characters of the customer id follow that prefix,
    // whereas the welcome code carries the whole id.
    snapshot["coupons"] = QJsonArray{
        fixture_coupon(fixture_id(1), QStringLiteral("20") + customer_id, 15,
                       QStringLiteral("welcome"), 0),
        fixture_coupon(fixture_id(2), QStringLiteral("5105") + customer_id.left(10), 10,
                       QStringLiteral("purchase"), 5),
        fixture_coupon(fixture_id(3), QStringLiteral("5110") + customer_id.left(10), 15,
                       QStringLiteral("purchase"), 10, true),
    };
    snapshot["gifts"] = QJsonArray{fixture_gift(fixture_id(11), QStringLiteral("Plyšová panda"))};
    // The coupon and gift notices point at records made above, fixture_id(2) and fixture_id(11).
    // Renumbering either record means changing its notice too, or the notice leads nowhere.
    snapshot["notices"] = QJsonArray{
        fixture_notice(fixture_id(21), QStringLiteral("message"),
                       QStringLiteral("Nová predajňa otvorená"), {}, false, true),
        fixture_notice(fixture_id(22), QStringLiteral("coupon"), QStringLiteral("Máte nový kupón"),
                       fixture_id(2)),
        fixture_notice(fixture_id(23), QStringLiteral("gift"), QStringLiteral("Darček pre vás"),
                       fixture_id(11)),
    };
    snapshot["stores"] = QJsonArray{
        fixture_store(QStringLiteral("Brevan"), QStringLiteral("Brevan"), QStringLiteral("mint"),
                      1),
        fixture_store(QStringLiteral("Kalmira"), QStringLiteral("Kalmira"),
                      QStringLiteral("lavender"), 2),
        fixture_store(QStringLiteral("Dunel"), QStringLiteral("Dunel"), QStringLiteral("peach"), 3),
    };
    // The edits so far went to a copy, so they reach the account only through this assignment.
    member.snapshot = snapshot;

    SupportThreadState thread;
    thread.id = fixture_id(31);
    thread.subject = QStringLiteral("Kupón sa nenačítal");
    thread.status = QStringLiteral("answered");
    thread.messages = {
        {QStringLiteral("member"), QStringLiteral("Pri pokladni sa mi kupón nenačítal.")},
        {QStringLiteral("staff"), QStringLiteral("Ďakujeme, kupón sme vám obnovili.")},
    };
    member.support_threads = {thread};
}

// "rich" with a coupon of every look: an extra coupon of 20 % without a
// title, a titled reward of 20 % with terms and no expiry, an expired welcome
// coupon, a used and expired reward; a gift without expiry, and a pending
// message popup.
void make_rewards(MemberAccount &member) {
    // Must come first: the lists extended below are the ones this call writes, and the snapshot
    // has to be copied after it.
    make_rich(member);
    QJsonObject snapshot = member.snapshot;
    const QString customer_id = snapshot.value("customer_id").toString();
    // toArray() gives a copy, so the extended list has to be stored back under its key once the
    // last coupon is appended. Gifts and notices below follow the same pattern.
    QJsonArray coupons = snapshot.value("coupons").toArray();
    coupons.append(fixture_coupon(fixture_id(4), QStringLiteral("7720") + customer_id.left(10), 20,
                                  QStringLiteral("extra"), 0));
    QJsonObject titled =
        fixture_coupon(fixture_id(5), QStringLiteral("5125") + customer_id.left(10), 20,
                       QStringLiteral("purchase"), 25);
    titled["title"] = QStringLiteral("Veľká odmena za vernosť");
    titled["terms"] = QStringLiteral("Platí na jeden nákup v predajni.");
    // A default QJsonValue is null, so the key stays in the record with a null value instead of
    // being absent.
    titled["expires_at"] = QJsonValue();
    coupons.append(titled);
    // The prefix 21 keeps this code apart from the other welcome coupon, which has 20 before the
    // same customer id.
    QJsonObject expired = fixture_coupon(fixture_id(6), QStringLiteral("21") + customer_id, 15,
                                         QStringLiteral("welcome"), 0);
    expired["expires_at"] = QStringLiteral("2026-01-31T22:59:59Z");
    coupons.append(expired);
    QJsonObject used_expired =
        fixture_coupon(fixture_id(7), QStringLiteral("5115") + customer_id.left(10), 15,
                       QStringLiteral("purchase"), 15, true);
    used_expired["expires_at"] = QStringLiteral("2026-01-31T22:59:59Z");
    coupons.append(used_expired);
    snapshot["coupons"] = coupons;

    QJsonArray gifts = snapshot.value("gifts").toArray();
    QJsonObject lasting = fixture_gift(fixture_id(12), QStringLiteral("Kávový hrnček TILVORA"));
    lasting["expires_at"] = QJsonValue();
    gifts.append(lasting);
    snapshot["gifts"] = gifts;

    QJsonArray notices = snapshot.value("notices").toArray();
    QJsonObject message = fixture_notice(fixture_id(24), QStringLiteral("message"),
                                         QStringLiteral("Otvárame novú predajňu"));
    message["body"] = QStringLiteral("V sobotu vás čaká malé prekvapenie pri pokladni.");
    notices.append(message);
    snapshot["notices"] = notices;
    member.snapshot = snapshot;
}

} // namespace

// A new fixture needs its name here and a branch in add_fixture_member. "new" has no branch there,
// as it is the plain account with a name filled in.
QStringList member_fixture_names() {
    return {QStringLiteral("new"), QStringLiteral("rich"), QStringLiteral("rewards")};
}

bool is_member_fixture(const QString &name) {
    return member_fixture_names().contains(name);
}

// The number is written in hexadecimal, padded with zeros to 32 digits and cut after digits 8, 12,
// 16 and 20. So 11 gives 00000000-0000-0000-0000-00000000000b. The fill functions use 1 to 7 for
// coupons, 11 and 12 for gifts, 21 to 24 for notices and 31 for the thread; two members with the
// same fixture therefore share these ids.
QString fixture_id(int number) {
    // 8-4-4-4-12 lower-case hexadecimal digits.
    const QString digits = QStringLiteral("%1").arg(number, 32, 16, QLatin1Char('0'));
    return digits.left(8) + '-' + digits.mid(8, 4) + '-' + digits.mid(12, 4) + '-' +
           digits.mid(16, 4) + '-' + digits.mid(20);
}

// The used flag sets store, receipt and time together, so a coupon never has only some of them; an
// unused one has null in all three. The expiry lies in 2099 to keep the coupon valid unless the
// caller overwrites it.
QJsonObject fixture_coupon(const QString &id, const QString &code, int percent, const QString &kind,
                           int milestone, bool used) {
    return QJsonObject{
        {"id", id},
        {"code", code},
        {"percent", percent},
        {"kind", kind},
        {"milestone", milestone},
        {"used", used},
        {"used_store", used ? QJsonValue(QStringLiteral("Brevan")) : QJsonValue()},
        {"used_receipt", used ? QJsonValue(QStringLiteral("R-1024")) : QJsonValue()},
        {"used_at", used ? QJsonValue(QStringLiteral("2026-11-02T10:15:00Z")) : QJsonValue()},
        {"expires_at", QStringLiteral("2099-12-31T22:59:59+00:00")},
        {"title", QJsonValue()},
        {"terms", QJsonValue()},
        {"image_path", QJsonValue()}};
}

QJsonObject fixture_gift(const QString &id, const QString &title) {
    return QJsonObject{
        {"id", id},
        {"kind", QStringLiteral("personal")},
        {"title", title},
        {"description", QStringLiteral("Vyzdvihnite si ho v ktorejkoľvek predajni.")},
        {"terms", QStringLiteral("Platí pri nákupe nad 20 €.")},
        {"expires_at", QStringLiteral("2099-06-30T21:59:59Z")},
        {"used", false},
        {"image_path", QJsonValue()}};
}

// An empty target_id becomes null, not an empty string. A read notice gets the same moment as
// read_at and presented_at; an unread one has null in both.
QJsonObject fixture_notice(const QString &id, const QString &kind, const QString &title,
                           const QString &target_id, bool popup, bool read) {
    return QJsonObject{
        {"id", id},
        {"kind", kind},
        {"title", title},
        {"body", QStringLiteral("Pozrite sa do aplikácie.")},
        {"target_id", target_id.isEmpty() ? QJsonValue() : QJsonValue(target_id)},
        {"display_popup", popup},
        {"created_at", QStringLiteral("2026-12-01T09:00:00Z")},
        {"read_at", read ? QJsonValue(QStringLiteral("2026-12-02T09:00:00Z")) : QJsonValue()},
        {"presented_at", read ? QJsonValue(QStringLiteral("2026-12-02T09:00:00Z")) : QJsonValue()},
    };
}

QJsonObject fixture_store(const QString &key, const QString &name, const QString &palette,
                          int sort_order) {
    // The key, not the display name, decides the hours: Kalmira opens at 10:00 all week, any other
    // store at 09:00 on weekends. This gives the store list two different timetables.
    const bool long_weekend = key != QLatin1String("Kalmira");
    // The sort order also varies the contact data: store 2 gets house number 14 and a phone number
    // ending in 0102. A single digit keeps the phone number at its usual length.
    QJsonObject details{
        {"name", name},
        {"city", QStringLiteral("Bratislava")},
        {"address", QStringLiteral("Hlavná %1, Bratislava").arg(sort_order * 7)},
        {"phone", QStringLiteral("+421 2 5555 010%1").arg(sort_order)},
        {"email", QString(key.toLower() + QStringLiteral("@example.com"))},
        {"destination", QString(name + QStringLiteral(" Bratislava"))},
        {"hours", opening_hours(QStringLiteral("10:00"),
                                long_weekend ? QStringLiteral("09:00") : QStringLiteral("10:00"))},
        {"holiday_note", QStringLiteral("Počas štátnych sviatkov sa otváracie hodiny môžu líšiť.")},
        {"palette", palette},
        {"sort_order", sort_order},
        {"provider_id", QJsonValue()}};
    return QJsonObject{
        {"store_key", key}, {"is_active", true}, {"revision", 1}, {"details", details}};
}

// The account is created as confirmed. An unknown fixture name is not reported: it yields the same
// member as "new", so check doubtful names with is_member_fixture first.
MemberAccount &add_fixture_member(BackendServer &server, const QString &fixture,
                                  const QString &email, const QString &password) {
    MemberAccount &member = server.add_account(email, password, true);
    member.snapshot["first_name"] = QStringLiteral("Zuzana");
    member.snapshot["last_name"] = QStringLiteral("Kováčová");
    if (fixture == QLatin1String("rich"))
        make_rich(member);
    else if (fixture == QLatin1String("rewards"))
        make_rewards(member);
    return member;
}

} // namespace tilvora::test
