/*
 * Checks how the inbox reads times, decides whether coupons and gifts can still be used, counts
 * unread notices and picks those to show as popups. Fixtures are JSON literals sent through the
 * record parsers, so the tests also depend on how those treat odd input. Times are whole seconds
 * since 1970 in UTC, and zero stands for no time. Most tests hand in a fixed current time, so
 * expiry can be checked to the second; the forms that read the clock have a test of their own.
 */
#include "member/member_inbox.h"

#include "json_fixture.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// 2026-10-28T10:00:00Z and its neighbours.
constexpr qint64 MIDNIGHT = 1793145600;
// Ten hours after MIDNIGHT: 1793145600 + 36000. The fixture texts are written around this instant,
// so moving it means changing them too.
constexpr qint64 NOW = 1793181600;

// Parses each entry with parse_coupon() and stops the whole run on a bad one. Skipping it instead
// would leave rows that expect no popup passing for the wrong reason.
QList<CouponRecord> coupons_from(const QByteArray &literal) {
    QList<CouponRecord> coupons;
    for (const QJsonValue &entry : json(literal).toArray()) {
        const auto coupon = parse_coupon(entry);
        if (!coupon)
            qFatal("invalid coupon fixture");
        coupons.append(*coupon);
    }
    return coupons;
}

// Keeps the order of the candidates, so comparing with the expected list checks the sequence as
// well as the selection.
QStringList notice_ids(const QList<PopupCandidate> &candidates) {
    QStringList ids;
    for (const PopupCandidate &candidate : candidates)
        ids.append(candidate.notice.id);
    return ids;
}

// The member's coupons and gifts that the popup scenarios point at.
const QByteArray COUPONS = R"([
    {"id": "c1", "code": "11", "percent": 10, "kind": "reward"},
    {"id": "c2", "code": "22", "percent": 15, "kind": "reward"},
    {"id": "used", "code": "33", "percent": 10, "kind": "reward", "used": true},
    {"id": "gone", "code": "44", "percent": 10, "kind": "reward",
     "expires_at": "2026-10-27T10:00:00Z"},
    {"id": "ends_now", "code": "55", "percent": 10, "kind": "reward",
     "expires_at": "2026-10-28T12:00:00+02:00"},
    {"id": "welcome", "code": "66", "percent": 15, "kind": "welcome"},
    {"id": "twice", "code": "77", "percent": 10, "kind": "reward", "used": 1},
    {"id": "twice", "code": "78", "percent": 20, "kind": "reward"},
    {"id": "welcome_first", "code": "88", "percent": 15, "kind": "welcome"},
    {"id": "welcome_first", "code": "89", "percent": 20, "kind": "extra"},
    {"id": 17, "code": "99", "percent": 10, "kind": "extra"},
    {"code": "1010", "percent": 10, "kind": "reward"}])";

// The entry "g1" has to stay first, because popup_candidate_rewards() compares with gifts[0]. The
// last entry has no id on purpose, for the notices without a target.
const QByteArray GIFTS = R"([
    {"id": "g1", "kind": "birthday", "title": "Darček"},
    {"id": "gw", "kind": "welcome"},
    {"id": "g_used", "kind": "birthday", "used": "yes"},
    {"kind": "birthday", "title": "Bez id"}])";

} // namespace

// The rows are grouped by rule. The time rows come first because expiry, availability and popup
// selection all build on the same reading of a timestamp.
class TestMemberInbox : public QObject {
    Q_OBJECT

private slots:
    void local_zone_of_this_run();
    void timestamp_data();
    void timestamp();
    void expiry_data();
    void expiry();
    void availability_data();
    void availability();
    void clock_forms_read_the_current_time();
    void display_time_data();
    void display_time();
    void unread();
    void popup_candidates_data();
    void popup_candidates();
    void popup_candidate_rewards();
};

void TestMemberInbox::local_zone_of_this_run() {
    // The suite runs under several TZ settings; a run that asks for a zone
    // must really get one, or it proves nothing about local-time leaks.
    if (!qEnvironmentVariableIsSet("TZ"))
        QSKIP("no TZ given for this run");
    // The offset is taken at NOW, so the zone must differ from UTC in late October. TZ=UTC fails
    // here, and so does Europe/London, which is back on UTC by then.
    QVERIFY(QDateTime::fromSecsSinceEpoch(NOW).offsetFromUtc() != 0);
}

void TestMemberInbox::timestamp_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<qint64>("expected");

    // The explicit QByteArray is needed: Qt Test stores a plain string literal as QString, which
    // would not fit the column. A date without a time means midnight in UTC, not in the local
    // zone.
    QTest::newRow("date alone is midnight UTC") << QByteArray("\"2026-10-28\"") << MIDNIGHT;
    QTest::newRow("Z designator") << QByteArray("\"2026-10-28T10:00:00Z\"") << NOW;
    QTest::newRow("no designator is UTC") << QByteArray("\"2026-10-28T10:00:00\"") << NOW;
    QTest::newRow("blank instead of T") << QByteArray("\"2026-10-28 10:00:00\"") << NOW;
    // The fraction is cut, not rounded, as times are kept in whole seconds.
    QTest::newRow("fraction and Z") << QByteArray("\"2026-10-28T10:00:00.250Z\"") << NOW;
    // Local time minus the offset gives UTC: 10:00 at +02:00 is 08:00, two hours before NOW.
    QTest::newRow("positive offset, 25 characters")
        << QByteArray("\"2026-10-28T10:00:00+02:00\"") << NOW - 2 * 3600;
    // A negative offset is added, minutes included: 10:00 at -05:30 is 15:30 UTC, 19800 seconds
    // after NOW.
    QTest::newRow("negative offset with minutes after a fraction")
        << QByteArray("\"2026-10-28T10:00:00.250000-05:30\"") << NOW + 5 * 3600 + 30 * 60;
    QTest::newRow("zero offset after a fraction")
        << QByteArray("\"2026-10-28T10:00:00.000000+00:00\"") << NOW;
    // 01:00 at +02:00 is 23:00 UTC on the day before, so the date has to move along with the hour.
    QTest::newRow("offset moves across midnight")
        << QByteArray("\"2026-10-28T01:00:00+02:00\"") << MIDNIGHT - 3600;
    // Only the form with hours, colon and minutes is read as an offset. Other endings are ignored
    // and the clock time counts as UTC, so the result is 10:00 and not 08:00.
    QTest::newRow("hours-only offset is not read")
        << QByteArray("\"2026-10-28T10:00:00+02\"") << NOW;
    QTest::newRow("offset without colon is not read")
        << QByteArray("\"2026-10-28T10:00:00+0200\"") << NOW;
    // With its fraction this text is longer than the 25 characters of a full time with offset, so
    // length alone must not decide whether an offset is present.
    QTest::newRow("long text without colon offset is not read")
        << QByteArray("\"2026-10-28T10:00:00.25+0200\"") << NOW;
    QTest::newRow("leap day") << QByteArray("\"2024-02-29T12:34:56Z\"") << qint64(1709210096);
    // From here on the input cannot be read as a time, and the result is 0 instead of an error.
    // Callers therefore treat 0 as no time at all.
    QTest::newRow("null") << QByteArray("null") << qint64(0);
    QTest::newRow("absent") << QByteArray("absent") << qint64(0);
    QTest::newRow("empty text") << QByteArray("\"\"") << qint64(0);
    // The number equals NOW, but only text is read as a time.
    QTest::newRow("number") << QByteArray("1793181600") << qint64(0);
    QTest::newRow("true") << QByteArray("true") << qint64(0);
    QTest::newRow("minutes only") << QByteArray("\"2026-10-28T10:00\"") << qint64(0);
    QTest::newRow("month 13") << QByteArray("\"2026-13-01\"") << qint64(0);
    // The day has to exist in the calendar; it is not carried over into March.
    QTest::newRow("30 February") << QByteArray("\"2026-02-30T00:00:00Z\"") << qint64(0);
    QTest::newRow("hour 25") << QByteArray("\"2026-10-28T25:00:00Z\"") << qint64(0);
    QTest::newRow("day first") << QByteArray("\"28.10.2026\"") << qint64(0);
    QTest::newRow("other separator") << QByteArray("\"2026-10-28X10:00:00Z\"") << qint64(0);
    // The valid offset at the end does not help when the part before it is no date.
    QTest::newRow("words") << QByteArray("\"tomorrow at noon, +02:00\"") << qint64(0);
}

void TestMemberInbox::timestamp() {
    QFETCH(QByteArray, literal);
    QFETCH(qint64, expected);
    QCOMPARE(MemberInbox::timestamp(json(literal)), expected);
}

void TestMemberInbox::expiry_data() {
    QTest::addColumn<QByteArray>("expires_at");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("expired");

    // The moment of expiry already counts as expired: the test is "now is at or after", not
    // "after".
    QTest::newRow("expires in this very second")
        << QByteArray("\"2026-10-28T10:00:00Z\"") << NOW << true;
    QTest::newRow("one second before")
        << QByteArray("\"2026-10-28T10:00:00Z\"") << NOW - 1 << false;
    // The fraction is lost in reading, so a coupon that ends at 10:00:00.999 is expired from
    // 10:00:00 on.
    QTest::newRow("fraction of the current second")
        << QByteArray("\"2026-10-28T10:00:00.999Z\"") << NOW << true;
    QTest::newRow("same instant in another zone")
        << QByteArray("\"2026-10-28T12:00:00+02:00\"") << NOW << true;
    // 10:00 at -00:01 is 10:01 UTC, one minute after NOW. Comparing the clock times without the
    // offset would call it expired.
    QTest::newRow("later instant in another zone")
        << QByteArray("\"2026-10-28T10:00:00-00:01\"") << NOW << false;
    QTest::newRow("no expiry") << QByteArray("null") << NOW << false;
    // Text that cannot be read acts like no expiry, so the coupon or gift stays usable.
    QTest::newRow("unreadable expiry") << QByteArray("\"soon\"") << NOW << false;
    // One second before the epoch is not a positive time, so it counts as no expiry and not as one
    // long past.
    QTest::newRow("before 1970 is no time")
        << QByteArray("\"1969-12-31T23:59:59Z\"") << NOW << false;
}

void TestMemberInbox::expiry() {
    QFETCH(QByteArray, expires_at);
    QFETCH(qint64, now);
    QFETCH(bool, expired);

    CouponRecord coupon;
    coupon.expires_at = json(expires_at);
    GiftRecord gift;
    gift.expires_at = json(expires_at);
    QCOMPARE(MemberInbox::expired(coupon, now), expired);
    QCOMPARE(MemberInbox::expired(gift, now), expired);
    // Availability is the plain opposite of expiry here because a new record is not marked as
    // used. The mix of both conditions is covered by availability().
    QCOMPARE(MemberInbox::available(coupon, now), !expired);
    QCOMPARE(MemberInbox::available(gift, now), !expired);
}

// A record is available when it is neither used nor expired, and either one is enough to rule it
// out. The bare dates mean midnight UTC, 14 hours after NOW for the 29th and 34 hours before it
// for the 27th.
void TestMemberInbox::availability_data() {
    QTest::addColumn<bool>("used");
    QTest::addColumn<QByteArray>("expires_at");
    QTest::addColumn<bool>("available");

    QTest::newRow("fresh") << false << QByteArray("\"2026-10-29\"") << true;
    QTest::newRow("never expires") << false << QByteArray("null") << true;
    QTest::newRow("used") << true << QByteArray("\"2026-10-29\"") << false;
    QTest::newRow("used, never expires") << true << QByteArray("null") << false;
    QTest::newRow("expired") << false << QByteArray("\"2026-10-27\"") << false;
    QTest::newRow("used and expired") << true << QByteArray("\"2026-10-27\"") << false;
}

void TestMemberInbox::availability() {
    QFETCH(bool, used);
    QFETCH(QByteArray, expires_at);
    QFETCH(bool, available);

    CouponRecord coupon;
    coupon.used = used;
    coupon.expires_at = json(expires_at);
    GiftRecord gift;
    gift.used = used;
    gift.expires_at = json(expires_at);
    QCOMPARE(MemberInbox::available(coupon, NOW), available);
    QCOMPARE(MemberInbox::available(gift, NOW), available);
}

void TestMemberInbox::clock_forms_read_the_current_time() {
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 now = MemberInbox::now();
    // The clock is read before and after the call, so a second that ticks over in between does not
    // fail the test.
    QVERIFY(now >= before && now <= QDateTime::currentSecsSinceEpoch());

    // These calls leave out the time and so compare with the real clock. The two dates lie far
    // from the present on either side, so the result does not depend on the day of the run.
    CouponRecord past;
    past.expires_at = u"2000-01-01T00:00:00Z"_s;
    CouponRecord future;
    future.expires_at = u"2999-01-01T00:00:00Z"_s;
    QVERIFY(MemberInbox::expired(past));
    QVERIFY(!MemberInbox::available(past));
    QVERIFY(!MemberInbox::expired(future));
    QVERIFY(MemberInbox::available(future));
}

void TestMemberInbox::display_time_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("expected");

    // The seconds are cut, so 14:07:59 shows as 14:07 and is not rounded up to 14:08.
    QTest::newRow("UTC time without seconds")
        << QByteArray("\"2026-03-05T14:07:59Z\"") << u"05. 03. 2026 o 14:07 UTC"_s;
    QTest::newRow("offset converted to UTC")
        << QByteArray("\"2026-03-05T16:07:59+02:00\"") << u"05. 03. 2026 o 14:07 UTC"_s;
    QTest::newRow("date alone") << QByteArray("\"2026-12-24\"") << u"24. 12. 2026 o 00:00 UTC"_s;
    QTest::newRow("null") << QByteArray("null") << u"Čas nie je evidovaný"_s;
    QTest::newRow("empty text") << QByteArray("\"\"") << u"Čas nie je evidovaný"_s;
    QTest::newRow("unreadable") << QByteArray("\"včera\"") << u"Čas nie je evidovaný"_s;
    // The text is a valid time, but its value is 0 and cannot be told apart from no time.
    QTest::newRow("epoch itself is no time")
        << QByteArray("\"1970-01-01T00:00:00Z\"") << u"Čas nie je evidovaný"_s;
}

void TestMemberInbox::display_time() {
    QFETCH(QByteArray, literal);
    QFETCH(QString, expected);
    QCOMPARE(MemberInbox::display_time(json(literal)), expected);
}

void TestMemberInbox::unread() {
    const QList<NoticeRecord> notices = parse_notices(json(R"([
        "text entry", {"id": "a", "read_at": null}, {"id": "b"},
        {"id": "c", "read_at": ""}, {"id": "d", "read_at": "2026-10-28T10:00:00Z"}])"));
    // Only "a" and "b" count, with read_at null or absent. An empty text in "c" already marks it
    // as read, and the entry that is no object adds nothing.
    QCOMPARE(MemberInbox::unread(notices), 2);
    QCOMPARE(MemberInbox::unread({}), 0);
}

void TestMemberInbox::popup_candidates_data() {
    QTest::addColumn<QByteArray>("notices");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("expected");

    // Turns the literal into a QByteArray, because streaming a const char * into a row would store
    // a QString and not fit the column. It also lets the rows write their lists as plain braces.
    auto row = [](const char *name, const char *notices, QStringList shown, QStringList expected) {
        QTest::newRow(name) << QByteArray(notices) << shown << expected;
    };

    // Candidates come in reverse order of the notices, so the last one in the list is the first to
    // pop up.
    row("last qualifying notice comes first",
        R"([{"id": "A", "kind": "coupon", "target_id": "c1"},
            {"id": "B", "kind": "coupon", "target_id": "c2"}])",
        {}, {"B", "A"});
    row("kinds mixed, order reversed",
        R"([{"id": "m", "kind": "message", "display_popup": true},
            {"id": "A", "kind": "coupon", "target_id": "c1"},
            {"id": "skip", "kind": "news"},
            {"id": "G", "kind": "gift", "target_id": "g1"}])",
        {}, {"G", "A", "m"});
    // The list of shown entries holds ids of notices, not of the coupons they point at.
    row("already shown this run", R"([{"id": "A", "kind": "coupon", "target_id": "c1"},
                                      {"id": "B", "kind": "coupon", "target_id": "c2"}])",
        {"A"}, {"B"});
    row("presented", R"([{"id": "A", "kind": "coupon", "target_id": "c1",
                          "presented_at": "2026-10-28T09:00:00Z"}])",
        {}, {});
    // An empty text still counts as presented; only null or a missing field leaves the notice
    // open, as the next row shows.
    row("presented with an empty text",
        R"([{"id": "A", "kind": "coupon", "target_id": "c1", "presented_at": ""}])", {}, {});
    row("presented null", R"([{"id": "A", "kind": "coupon", "target_id": "c1",
                               "presented_at": null, "read_at": null}])",
        {}, {"A"});
    row("read", R"([{"id": "A", "kind": "coupon", "target_id": "c1", "read_at": "x"}])", {}, {});
    // A notice without an id is left out even when everything else qualifies, whether the id is
    // empty or missing.
    row("empty id", R"([{"id": "", "kind": "coupon", "target_id": "c1"},
                        {"kind": "message", "display_popup": true}])",
        {}, {});
    // A message has no target to check and depends on display_popup instead. The flag is read
    // loosely: 1 counts as true.
    row("message with display_popup", R"([{"id": "m", "kind": "message", "display_popup": 1}])", {},
        {"m"});
    row("message without display_popup", R"([{"id": "m", "kind": "message"},
                                             {"id": "n", "kind": "message", "display_popup": false}])",
        {}, {});
    row("read message with display_popup",
        R"([{"id": "m", "kind": "message", "display_popup": true, "read_at": "x"}])", {}, {});
    row("other kind", R"([{"id": "A", "kind": "news", "target_id": "c1"}])", {}, {});
    row("target used", R"([{"id": "A", "kind": "coupon", "target_id": "used"}])", {}, {});
    row("target expired", R"([{"id": "A", "kind": "coupon", "target_id": "gone"}])", {}, {});
    // The coupon ends at 12:00 at +02:00, which is exactly NOW, so it is already expired.
    row("target expires this second", R"([{"id": "A", "kind": "coupon", "target_id": "ends_now"}])",
        {}, {});
    row("target missing", R"([{"id": "A", "kind": "coupon", "target_id": "nope"}])", {}, {});
    // The coupon is available, but rewards of kind "welcome" never lead to a popup; the same holds
    // for gifts in the row below.
    row("target a welcome coupon", R"([{"id": "A", "kind": "coupon", "target_id": "welcome"}])", {},
        {});
    row("target a welcome gift", R"([{"id": "A", "kind": "gift", "target_id": "gw"}])", {}, {});
    row("target gift used", R"([{"id": "A", "kind": "gift", "target_id": "g_used"}])", {}, {});
    // The first coupon with this id is used, so the search goes on and finds the second one.
    // Stopping at the first equal id would lose the popup.
    row("used match then an available one with the same id",
        R"([{"id": "A", "kind": "coupon", "target_id": "twice"}])", {}, {"A"});
    // Here the first match is available but of kind "welcome", and that ends the search with no
    // popup, although the second coupon with the same id would qualify. The kind is tested after
    // the match, not as part of it.
    row("available welcome match ends the search",
        R"([{"id": "A", "kind": "coupon", "target_id": "welcome_first"}])", {}, {});
    // The notice id 5 and the coupon id 17 are JSON numbers. Both are turned into text, so "17"
    // finds the coupon and the candidate reports "5".
    row("numeric ids compared as text", R"([{"id": 5, "kind": "coupon", "target_id": "17"}])", {},
        {"5"});
    // A notice without target_id never matches a reward without id.
    row("coupon notice without target", R"([{"id": "A", "kind": "coupon"},
                                            {"id": "B", "kind": "coupon", "target_id": null},
                                            {"id": "C", "kind": "coupon", "target_id": ""}])",
        {}, {});
    row("gift notice without target", R"([{"id": "A", "kind": "gift"},
                                          {"id": "B", "kind": "gift", "target_id": null},
                                          {"id": "C", "kind": "gift", "target_id": ""}])",
        {}, {});
    // The id exists, but among the gifts. The kind of the notice decides which of the two lists is
    // searched.
    row("coupon notice does not look at gifts",
        R"([{"id": "A", "kind": "coupon", "target_id": "g1"}])", {}, {});
    row("gift notice does not look at coupons",
        R"([{"id": "A", "kind": "gift", "target_id": "c1"}])", {}, {});
}

void TestMemberInbox::popup_candidates() {
    QFETCH(QByteArray, notices);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, expected);

    // The text of the notices and both reward lists pass through the parsers first, and the time
    // is fixed at NOW, so used and expired targets are judged the same way in each run.
    const auto candidates = MemberInbox::popup_candidates(
        parse_notices(json(notices)), coupons_from(COUPONS), parse_gifts(json(GIFTS)),
        QSet<QString>(shown.cbegin(), shown.cend()), NOW);
    QCOMPARE(notice_ids(candidates), expected);
}

void TestMemberInbox::popup_candidate_rewards() {
    const QList<NoticeRecord> notices = parse_notices(json(R"([
        {"id": "m", "kind": "message", "title": "Novinka", "body": "Text", "display_popup": true},
        {"id": "A", "kind": "coupon", "target_id": "twice"},
        {"id": "G", "kind": "gift", "target_id": "g1"},
        {"id": "bare", "kind": "message", "display_popup": true}])"));
    const QList<CouponRecord> coupons = coupons_from(COUPONS);
    const QList<GiftRecord> gifts = parse_gifts(json(GIFTS));

    const auto candidates = MemberInbox::popup_candidates(notices, coupons, gifts, {}, NOW);
    // Checked before the indexing below, since a failed QCOMPARE leaves the function. The
    // candidates are in reverse order: "bare", "G", "A", "m".
    QCOMPARE(candidates.size(), 4);

    QCOMPARE(candidates[0].kind, u"message"_s);
    // Wrapping the expected value in the type of the reward compares the whole variant, so holding
    // another alternative fails too. Title and body stay empty because the notice has none.
    QCOMPARE(candidates[0].reward, (decltype(candidates[0].reward){MessageReward{u"bare"_s}}));

    QCOMPARE(candidates[1].kind, u"gift"_s);
    // The candidate carries the complete notice, not just its id; "G" is the third entry of the
    // input.
    QCOMPARE(candidates[1].notice, notices[2]);
    // std::get throws when the variant holds another type, so this line also checks that a gift
    // notice carries a gift.
    QCOMPARE(std::get<GiftRecord>(candidates[1].reward), gifts[0]);

    // The available one of the two coupons with the same id.
    QCOMPARE(candidates[2].kind, u"coupon"_s);
    // The id alone would not show which coupon was taken; the code does, as 77 belongs to the used
    // one.
    QCOMPARE(std::get<CouponRecord>(candidates[2].reward).code, u"78"_s);

    QCOMPARE(candidates[3].kind, u"message"_s);
    // A message has no separate reward record, so its id, title and body are taken from the notice
    // itself.
    QCOMPARE(std::get<MessageReward>(candidates[3].reward),
             (MessageReward{u"m"_s, u"Novinka"_s, u"Text"_s}));
}

// Nothing here needs a window, so the tests run with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestMemberInbox)
#include "test_member_inbox.moc"
