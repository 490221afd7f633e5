// The reward popups over the pages: which notice pops up when and where,
// one at a time, how every way of closing one records and acknowledges it,
// and where opening its reward leads; the notices opened from the list.

#include "app_harness.h"

#include "app/dialogs/reward_dialog.h"
#include "app/shell/app_clock.h"
#include "member/account_service.h"

#include <QSignalSpy>
#include <QTest>

using tilvora::test::fixture_coupon;
using tilvora::test::fixture_id;
using tilvora::test::fixture_notice;
using tilvora::test::MemberAccount;

namespace {

// Used both to read which notices were acknowledged and to hold the acknowledgement back while a
// member signs out.
const QString PRESENTED_ROUTE = QStringLiteral("/rest/v1/rpc/mark_member_notices_presented");

// Gives null when no dialog is open and also when the open one is of another type, so
// QVERIFY(popup(app)) checks both at once.
RewardDialog *popup(MainApp &app) {
    return qobject_cast<RewardDialog *>(app.reward_dialog.data());
}

// Counts the dialogs attached to the app itself instead of trusting app.reward_dialog, which can
// point to just one and would hide a second popup opened on top of it.
int open_popups(MainApp &app) {
    return int(app.findChildren<RewardDialog *>(Qt::FindDirectChildrenOnly).size());
}

// Flattens the id lists of all requests in the order they were received and keeps repeats, so
// callers can check the order as well as a double acknowledgement. Requests for 23 and then 22
// give the list 23, 22. An id sent as a JSON number would come out as an empty string here.
QStringList acknowledged(UiHarness &ui) {
    QStringList ids;
    for (const auto &request : ui.server().requests_to(PRESENTED_ROUTE))
        for (const QJsonValue &id : request.object().value("p_ids").toArray())
            ids << id.toString();
    return ids;
}

// The pointer leads into app.member_notices and holds only until that list changes, so the tests
// look the notice up again each time instead of keeping it. Null means that no notice has the id.
const NoticeRecord *notice_of(const MainApp &app, const QString &id) {
    for (const NoticeRecord &notice : app.member_notices)
        if (notice.id == id)
            return &notice;
    return nullptr;
}

void close_with_button(UiHarness &ui) {
    ui.click(ui.find<QWidget>(QStringLiteral("ClosePersonalReward")));
}

} // namespace

// Signing in the "rich" member is enough to open a popup: first the gift notice 23, then the
// coupon notice 22 once the first is closed. Tests that need neither put both ids into
// app.reward_popups_shown, and show_screen() then runs the check again.
class RewardPopupTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void popups_follow_one_another();
    void every_close_records_and_acknowledges_data();
    void every_close_records_and_acknowledges();
    void popups_wait_for_their_pages_data();
    void popups_wait_for_their_pages();
    void acknowledgement_after_sign_out_changes_nothing();
    void local_stamp_keeps_popup_away();
    void notice_ids_are_texts_data();
    void notice_ids_are_texts();
    void no_popup_for_a_notice_without_target_data();
    void no_popup_for_a_notice_without_target();
    void open_notice_from_list_data();
    void open_notice_from_list();
    void message_from_list_is_recorded_when_closed();
};

// Follows the whole queue: the gift opens on sign-in, closing it opens the coupon, and closing
// that leaves nothing. The page stays the same throughout.
void RewardPopupTest::popups_follow_one_another() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // The qualifying notice that stands last in the list comes first.
    QVERIFY(popup(app));
    QCOMPARE(open_popups(app), 1);
    QCOMPARE(app.reward_dialog->notice_id, fixture_id(23));
    QCOMPARE(popup(app)->reward_kind(), QStringLiteral("gift"));
    // Another check while one is open opens nothing more.
    app.maybe_show_reward_popup();
    // Gives an opening that was merely queued the chance to happen before the popups are counted.
    ui.flush();
    QCOMPARE(open_popups(app), 1);

    close_with_button(ui);
    // The next popup must already be there after the close, without a page change to trigger it.
    QVERIFY(popup(app));
    QCOMPARE(open_popups(app), 1);
    QCOMPARE(app.reward_dialog->notice_id, fixture_id(22));
    QCOMPARE(popup(app)->reward_kind(), QStringLiteral("coupon"));
    close_with_button(ui);
    QVERIFY(!app.reward_dialog);
    QCOMPARE(open_popups(app), 0);
    // The acknowledgements travel over the network, so they are awaited. The comparison after it
    // then also checks that they went out in the order of closing.
    QVERIFY(ui.wait_until([&] { return acknowledged(ui).size() == 2; }));
    QCOMPARE(acknowledged(ui), (QStringList{fixture_id(23), fixture_id(22)}));
    QCOMPARE(app.screen, QStringLiteral("home"));
}

// The coupon column chooses the notice to close: false takes the gift that opens first, true the
// coupon behind it. The screen column is the page expected afterwards, which differs from home
// only when the reward is opened.
void RewardPopupTest::every_close_records_and_acknowledges_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("coupon");
    QTest::addColumn<QString>("screen");
    QTest::newRow("close button") << "close" << false << "home";
    QTest::newRow("backdrop") << "backdrop" << false << "home";
    QTest::newRow("cancel key") << "cancel" << false << "home";
    QTest::newRow("back action") << "back" << true << "home";
    QTest::newRow("open a coupon") << "open" << true << "coupon_detail";
    QTest::newRow("open a gift") << "open" << false << "gift";
}

// Whichever way a popup is closed, the same three things must follow: the dialog is deleted, its
// notice is recorded for this run, and the server is told once.
void RewardPopupTest::every_close_records_and_acknowledges() {
    QFETCH(QString, way);
    QFETCH(bool, coupon);
    QFETCH(QString, screen);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    if (coupon) {
        // Recording the gift as shown does not close its open popup. Showing home again drops that
        // popup, and the new check passes over 23 and opens the coupon notice 22.
        app.reward_popups_shown.insert(fixture_id(23));
        app.show_screen(QStringLiteral("home"));
        ui.flush();
    }
    const QString notice = coupon ? fixture_id(22) : fixture_id(23);
    // Becomes null on deletion, which is what the first check after the close looks for.
    QPointer<RewardDialog> dialog = popup(app);
    QVERIFY(dialog);
    QCOMPARE(dialog->notice_id, notice);
    // Connected before the close, so that the report itself is counted.
    QSignalSpy finished(dialog.data(), &DialogLayer::finished);

    if (way == QLatin1String("close")) {
        close_with_button(ui);
    } else if (way == QLatin1String("backdrop")) {
        // The point lies near the window's corner, away from the panel. Sending the click to the
        // window and not to a widget lets the normal hit test decide that the backdrop receives
        // it.
        QTest::mouseClick(app.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        ui.flush();
    } else if (way == QLatin1String("cancel")) {
        ui.press_cancel();
    } else if (way == QLatin1String("back")) {
        ui.press_back();
    } else {
        ui.click(ui.find<QWidget>(QStringLiteral("OpenPersonalReward")));
    }

    QVERIFY(!dialog);
    // The local record is expected at once, while the server's acknowledgement is awaited below;
    // the record is what keeps the popup from returning in the meantime.
    QVERIFY(app.reward_popups_shown.contains(notice));
    QVERIFY(ui.wait_until([&] { return acknowledged(ui).contains(notice); }));
    // contains() above would also accept a repeated id, so the count is checked separately.
    QCOMPARE(acknowledged(ui).count(notice), 1);
    QCOMPARE(app.screen, screen);
    // The back action closes without a report; every other way reports once.
    QCOMPARE(finished.size(), way == QLatin1String("back") ? 0 : 1);
    // Notice 22 points to the second coupon in the fixture, so opening it must select that one and
    // not simply the first.
    if (screen == QLatin1String("coupon_detail"))
        QCOMPARE(app.selected_coupon_code, app.rewards.coupons.at(1).code);
}

void RewardPopupTest::popups_wait_for_their_pages_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("card") << "card";
    QTest::newRow("profile") << "profile";
    QTest::newRow("stores") << "stores";
    QTest::newRow("coupon detail") << "coupon_detail";
    QTest::newRow("reward rules") << "reward_rules";
}

// The popup opened on sign-in must vanish on a page that does not allow popups, and come back on
// one that does. It is the same notice 23 again, because leaving the page counts neither as shown
// nor as acknowledged.
void RewardPopupTest::popups_wait_for_their_pages() {
    QFETCH(QString, page);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.show_screen(page);
    ui.flush();
    QVERIFY(!app.reward_dialog);
    QCOMPARE(open_popups(app), 0);
    // A switch dropped the popup unrecorded, so it opens on the next page
    // that allows it.
    QVERIFY(app.reward_popups_shown.isEmpty());
    QCOMPARE(acknowledged(ui), QStringList());
    // The coupons page allows popups, which shows that home is not the only one.
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    QVERIFY(popup(app));
    QCOMPARE(app.reward_dialog->notice_id, fixture_id(23));
}

// The counterpart to local_stamp_keeps_popup_away(): there the reply stamps the notice as
// presented, here it arrives after the session has ended and must leave the notice as it was.
void RewardPopupTest::acknowledgement_after_sign_out_changes_nothing() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // Set before the popup is closed, since closing is what sends the request.
    ui.server().hold(PRESENTED_ROUTE);
    close_with_button(ui);
    // The request must have reached the server before the session is cleared, or there would be no
    // reply to arrive late.
    QVERIFY(ui.server().wait_for_held(1));
    ui.accounts()->clear_session();
    ui.server().release_all();
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    // The notice must still be in the list after signing out; this also guards the pointer used in
    // the next check.
    QVERIFY(notice_of(app, fixture_id(23)));
    QVERIFY(!notice_of(app, fixture_id(23))->is_presented());
}

// Two things keep a popup from returning: the record of this run and the presented stamp on the
// notice. The test removes the first to show that the second is enough.
void RewardPopupTest::local_stamp_keeps_popup_away() {
    UiHarness ui;
    // The clock is set before sign-in and in UTC, so the stamp can be compared as exact text,
    // "2026-12-31T10:20:30Z", whatever the time zone of the machine.
    ui.set_now(QDateTime(QDate(2026, 12, 31), QTime(10, 20, 30), Qt::UTC));
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    close_with_button(ui);
    QVERIFY(ui.wait_until([&] { return notice_of(app, fixture_id(23))->is_presented(); }));
    QCOMPARE(notice_of(app, fixture_id(23))->presented_at.toString(),
             QStringLiteral("2026-12-31T10:20:30Z"));
    close_with_button(ui); // the coupon's popup
    QVERIFY(ui.wait_until([&] { return notice_of(app, fixture_id(22))->is_presented(); }));
    // Even with the run's record gone, the stamped notices stay away.
    app.reward_popups_shown.clear();
    app.show_screen(QStringLiteral("home"));
    ui.flush();
    QVERIFY(!app.reward_dialog);
}

// An empty shown_as means that no popup may open. The number 42 must become the text "42", while
// null, missing and empty ids all count as no id.
void RewardPopupTest::notice_ids_are_texts_data() {
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<QString>("shown_as");
    QTest::newRow("text") << QJsonValue(QStringLiteral("n-7")) << "n-7";
    QTest::newRow("number") << QJsonValue(42) << "42";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    QTest::newRow("empty") << QJsonValue(QString()) << "";
}

// The notice is parsed from JSON, since that is where an id can have different types. The whole
// path is then followed: the popup carries the id as text and the acknowledgement sends it back as
// text.
void RewardPopupTest::notice_ids_are_texts() {
    QFETCH(QJsonValue, id);
    QFETCH(QString, shown_as);
    UiHarness ui;
    MemberAccount &member = tilvora::test::add_fixture_member(ui.server(), QStringLiteral("new"));
    QJsonObject notice = fixture_notice(fixture_id(50), QStringLiteral("message"),
                                        QStringLiteral("Otvárame v nedeľu"));
    // Undefined stands for a missing key in the table, so the key is removed instead of being
    // given a value.
    if (id.isUndefined())
        notice.remove("id");
    else
        notice["id"] = id;
    QJsonArray notices{notice};
    member.snapshot["notices"] = notices;
    // sign_in_member adds the fixture again: put the notice back afterwards.
    QVERIFY(ui.sign_in_member(QStringLiteral("new")));
    MainApp &app = ui.app();
    // The account is looked up by its address again, because the earlier reference was taken
    // before sign-in added the fixture anew. The app's own list is set as well, as it was filled
    // during sign-in.
    ui.server().account(tilvora::test::FIXTURE_EMAIL)->snapshot["notices"] = notices;
    app.member_notices = parse_notices(notices);
    app.show_screen(QStringLiteral("home"));
    ui.flush();
    if (shown_as.isEmpty()) {
        QVERIFY(!app.reward_dialog);
        return;
    }
    QVERIFY(popup(app));
    QCOMPARE(app.reward_dialog->notice_id, shown_as);
    close_with_button(ui);
    QVERIFY(ui.wait_until([&] { return !acknowledged(ui).isEmpty(); }));
    // This also fails if the id was sent as a number, because acknowledged() would then read it as
    // an empty string.
    QCOMPARE(acknowledged(ui), QStringList{shown_as});
}

void RewardPopupTest::no_popup_for_a_notice_without_target_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("pops_up");
    QTest::newRow("coupon without target") << "coupon" << QString() << false;
    QTest::newRow("gift without target") << "gift" << QString() << false;
    QTest::newRow("coupon with its target") << "coupon" << fixture_id(2) << true;
    QTest::newRow("gift with its target") << "gift" << fixture_id(11) << true;
}

// An empty target equals an empty id, so a plain comparison would match a notice without a target
// to a reward without an id. The test puts such rewards in front and expects no popup for those
// notices.
void RewardPopupTest::no_popup_for_a_notice_without_target() {
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(bool, pops_up);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // Rules out both fixture notices, so a popup can come only from the notice added below.
    app.reward_popups_shown = {fixture_id(22), fixture_id(23)};
    // Available rewards without an id, listed before the ones with an id.
    CouponRecord coupon = app.rewards.coupons.at(1);
    coupon.id.clear();
    coupon.code = QStringLiteral("4444");
    app.rewards.coupons.prepend(coupon);
    GiftRecord gift = app.personal_gifts.first();
    gift.id.clear();
    app.personal_gifts.prepend(gift);
    app.member_notices.append(
        parse_notice(fixture_notice(fixture_id(61), kind, QStringLiteral("Pre vás"), target)));
    // Showing the page again runs the popup check over the changed lists.
    app.show_screen(QStringLiteral("home"));
    ui.flush();
    QCOMPARE(popup(app) != nullptr, pops_up);
    if (!pops_up)
        return;
    QCOMPARE(app.reward_dialog->notice_id, fixture_id(61));
    ui.click(ui.find<QWidget>(QStringLiteral("OpenPersonalReward")));
    QCOMPARE(app.screen, kind == QLatin1String("coupon") ? QStringLiteral("coupon_detail")
                                                         : QStringLiteral("gift"));
    // The coupon added in front moved the target from index 1 to index 2. Selecting index 0 would
    // mean that the one without an id was taken.
    if (kind == QLatin1String("coupon"))
        QCOMPARE(app.selected_coupon_code, app.rewards.coupons.at(2).code);
}

// Only an available coupon leads to its detail page; a used, unknown or missing one falls back to
// the coupon list. An unrecognised kind goes to the gift page even though its target is the id of
// a coupon.
void RewardPopupTest::open_notice_from_list_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("screen");
    QTest::newRow("available coupon") << "coupon" << fixture_id(2) << "coupon_detail";
    QTest::newRow("used coupon") << "coupon" << fixture_id(3) << "coupons";
    QTest::newRow("unknown coupon") << "coupon" << fixture_id(99) << "coupons";
    QTest::newRow("coupon without target") << "coupon" << QString() << "coupons";
    QTest::newRow("gift") << "gift" << fixture_id(11) << "gift";
    QTest::newRow("unrecognised kind") << "voucher" << fixture_id(2) << "gift";
}

// Opening a reward notice from the list goes straight to a page, with no popup in between. The
// notice is handed over directly and is not part of app.member_notices.
void RewardPopupTest::open_notice_from_list() {
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, screen);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.reward_popups_shown = {fixture_id(22), fixture_id(23)};
    // A coupon without an id must not be taken for a notice without a target.
    app.rewards.coupons.append(app.rewards.coupons.first());
    app.rewards.coupons.last().id.clear();
    app.rewards.coupons.last().code = QStringLiteral("4444");
    // Starting on the notifications page makes the change of screen visible, since none of the
    // rows expects to stay there.
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    app.open_member_notice(
        parse_notice(fixture_notice(fixture_id(60), kind, QStringLiteral("Pre vás"), target)));
    ui.flush();
    QCOMPARE(app.screen, screen);
    // The extra coupon was added at the end, so the target keeps index 1 here, unlike in
    // no_popup_for_a_notice_without_target().
    if (screen == QLatin1String("coupon_detail"))
        QCOMPARE(app.selected_coupon_code, app.rewards.coupons.at(1).code);
    QVERIFY(!app.reward_dialog);
}

// A message has no page of its own, so opening it from the list shows the dialog, and closing that
// must record and acknowledge it just like a popup that opened by itself.
void RewardPopupTest::message_from_list_is_recorded_when_closed() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.reward_popups_shown = {fixture_id(22), fixture_id(23)};
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    // A read message without the popup flag opens all the same.
    const NoticeRecord message = app.member_notices.first();
    QVERIFY(message.is_read());
    app.open_member_notice(message);
    ui.flush();
    QVERIFY(popup(app));
    QCOMPARE(popup(app)->reward_kind(), QStringLiteral("message"));
    QCOMPARE(app.reward_dialog->notice_id, message.id);
    // While it is open another message does not open.
    QPointer<DialogLayer> first = app.reward_dialog;
    app.open_member_notice(message);
    // Comparing the pointers shows that the first dialog was kept and not replaced by a new one
    // for the same message.
    QCOMPARE(app.reward_dialog, first);
    // Its main button only closes, on the page it was opened from.
    ui.click(ui.find<QWidget>(QStringLiteral("OpenPersonalReward")));
    QVERIFY(!app.reward_dialog);
    QCOMPARE(app.screen, QStringLiteral("notifications"));
    QVERIFY(app.reward_popups_shown.contains(message.id));
    // Compares the whole list, so an acknowledgement of another notice or a repeated one would
    // make the wait fail.
    QVERIFY(ui.wait_until([&] { return acknowledged(ui) == QStringList{message.id}; }));
}

QTEST_MAIN(RewardPopupTest)
#include "test_reward_popups.moc"
