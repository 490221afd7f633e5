// The inbox refresh: what it applies, when it builds the page again, the
// coupons tab it keeps, where a failure shows, the marking of notices read
// that it completes, and the late answer it drops after a member's save.

#include "app_harness.h"

#include "app/kit/kit_switch.h"
#include "app/kit/kit_widgets.h"
#include "locale/localization.h"
#include "member/account_service.h"
#include "member/member_inbox.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

using tilvora::test::fixture_coupon;
using tilvora::test::fixture_id;
using tilvora::test::fixture_notice;
using tilvora::test::MemberAccount;
using tilvora::test::ScriptedAnswer;

namespace {

// The tests hold, script and count requests by these paths, so a route renamed in the app has to
// be renamed here too. Otherwise the holds and scripted answers miss their requests.
const QString SNAPSHOT_ROUTE = QStringLiteral("/rest/v1/rpc/account_snapshot");
const QString READ_ROUTE = QStringLiteral("/rest/v1/rpc/mark_member_notices_read");
const QString PROFILE_ROUTE = QStringLiteral("/rest/v1/rpc/update_member_profile");

// Returns the server's own record, not a copy. Editing its snapshot changes what later answers
// carry, while the app keeps its old state until it fetches again.
MemberAccount &account(UiHarness &ui) {
    return *ui.server().account(tilvora::test::FIXTURE_EMAIL);
}

// Waits until nothing is in flight, not just for its own request, so a refresh started earlier has
// ended too when this returns. The flush then lets the page finish rebuilding before the test
// looks at it.
void refresh(UiHarness &ui) {
    ui.app().refresh_member_inbox();
    QVERIFY(ui.wait_until([&] { return ui.app().waits_in_flight() == 0; }));
    ui.flush();
}

// Marks only the notices the app holds now. One that arrives with a later refresh can still open
// its popup.
void quiet_popups(MainApp &app) {
    for (const NoticeRecord &notice : app.member_notices)
        app.reward_popups_shown.insert(notice.id);
}

// Popups are silenced first because an open dialog holds back the rebuild that many of these tests
// watch for.
void show(UiHarness &ui, const QString &screen) {
    quiet_popups(ui.app());
    ui.app().show_screen(screen);
    ui.flush();
}

// Reads the settings file, not the language in use, so a test can tell whether a choice was really
// saved. The result is empty when nothing has been saved yet.
QString saved_language() {
    if (!QFile::exists(AppLocale::saved_language_path()))
        return {};
    QSettings saved(AppLocale::saved_language_path(), QSettings::IniFormat);
    return saved.value(QStringLiteral("app/language")).toString();
}

// A hidden line counts as no message even if it still holds old text. isVisibleTo() asks whether
// the line would show within the app, so the answer does not depend on the window itself being on
// screen.
QString feedback_text(UiHarness &ui) {
    auto *line = ui.find<TextLabel>(QStringLiteral("Feedback"));
    return line && line->isVisibleTo(&ui.app()) ? line->text() : QString();
}

} // namespace

// Each test builds its own harness with a scripted server and signs a member in. It then edits the
// server's snapshot or holds its answer, triggers a refresh, and compares the app's state. A
// change in page_generation() is the sign that the page was built again. Harnesses end with their
// test, so the thread check in cleanupTestCase() runs after the last one is gone.
class InboxRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void rebuilds_only_for_changed_lists_data();
    void rebuilds_only_for_changed_lists();
    void open_dialog_holds_the_rebuild();
    void keeps_the_coupons_tab_data();
    void keeps_the_coupons_tab();
    void failure_shows_only_on_gift_and_notifications_data();
    void failure_shows_only_on_gift_and_notifications();
    void nothing_without_a_session();
    void answer_after_sign_out_changes_nothing();
    void refresh_brings_new_popup();
    void marking_201_takes_two_presses();
    void late_answer_never_replaces_a_save_data();
    void late_answer_never_replaces_a_save();
    void answer_overtaken_twice_is_dropped_for_good();
};

void InboxRefreshTest::rebuilds_only_for_changed_lists_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("change");
    // Whether the page must be built again. The answer depends on both the change and the screen:
    // a changed notice rebuilds home and stores, but not card or coupon detail.
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("nothing, coupons") << "coupons"
                                      << "none" << false;
    QTest::newRow("nothing, notifications") << "notifications"
                                            << "none" << false;
    QTest::newRow("a notice, notifications") << "notifications"
                                             << "notice" << true;
    QTest::newRow("a notice, home") << "home"
                                    << "notice" << true;
    QTest::newRow("a notice, stores") << "stores"
                                      << "notice" << true;
    QTest::newRow("a gift, gift") << "gift"
                                  << "gift" << true;
    QTest::newRow("a store, store contact") << "store_contact"
                                            << "store" << true;
    QTest::newRow("a coupon, coupons") << "coupons"
                                       << "coupon" << true;
    // New rules and purchase counts alone do not rebuild home, although its texts depend on them;
    // they wait for the next build.
    QTest::newRow("rules and purchases only, home") << "home"
                                                    << "rules" << false;
    QTest::newRow("a notice, card") << "card"
                                    << "notice" << false;
    QTest::newRow("a notice, coupon detail") << "coupon_detail"
                                             << "notice" << false;
}

void InboxRefreshTest::rebuilds_only_for_changed_lists() {
    QFETCH(QString, screen);
    QFETCH(QString, change);
    QFETCH(bool, rebuilt);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // Set for each row, though only the store contact and coupon detail pages need a selection. It
    // has to be in place before the page is shown. at(1) relies on the "rich" member having at
    // least two coupons.
    app.contact_store = QStringLiteral("Brevan");
    app.selected_coupon_code = app.rewards.coupons.at(1).code;
    show(ui, screen);
    QJsonObject &snapshot = account(ui).snapshot;
    if (change == QLatin1String("notice")) {
        // toArray() and toObject() return copies, so the edited notice goes back into the array
        // and the array back into the snapshot. Without both steps the server would still send the
        // old title. Only the title changes, which shows that equal ids and an equal count are not
        // enough to call a list unchanged.
        QJsonArray notices = snapshot["notices"].toArray();
        QJsonObject first = notices[0].toObject();
        first["title"] = QStringLiteral("Predajňa je opäť otvorená");
        notices[0] = first;
        snapshot["notices"] = notices;
    } else if (change == QLatin1String("gift")) {
        QJsonArray gifts = snapshot["gifts"].toArray();
        gifts.append(tilvora::test::fixture_gift(fixture_id(12), QStringLiteral("Hrnček")));
        snapshot["gifts"] = gifts;
    } else if (change == QLatin1String("store")) {
        // A shorter list is a change as well, not only a longer one.
        QJsonArray stores = snapshot["stores"].toArray();
        stores.removeLast();
        snapshot["stores"] = stores;
    } else if (change == QLatin1String("coupon")) {
        QJsonArray coupons = snapshot["coupons"].toArray();
        coupons.append(
            fixture_coupon(fixture_id(8), QStringLiteral("7788"), 20, QStringLiteral("extra"), 0));
        snapshot["coupons"] = coupons;
    } else if (change == QLatin1String("rules")) {
        snapshot["qualifying_purchases"] = 18;
        snapshot["loyalty_rules"] =
            QJsonObject{{"version", 2},
                        {"minimum_cents", 1500},
                        {"rewards", QJsonArray{QJsonObject{{"purchases", 5}, {"percent", 10}},
                                               QJsonObject{{"purchases", 10}, {"percent", 15}},
                                               QJsonObject{{"purchases", 25}, {"percent", 20}}}}};
    }
    // A QPointer turns null if a rebuild deletes the old body, so the comparison below never
    // touches a dead widget.
    QPointer<QWidget> body = app.body;
    const quint64 generation = app.page_generation();
    refresh(ui);
    QCOMPARE(app.screen, screen);
    QCOMPARE(app.page_generation() != generation, rebuilt);
    // The page stayed only if the old body is still alive and is still the app's body. The extra
    // test for null keeps two null pointers from passing as the same page.
    QCOMPARE(body.data() == app.body.data() && body, !rebuilt);
    if (change == QLatin1String("rules")) {
        // Applied all the same; the page shows it at its next build.
        QCOMPARE(app.rewards.qualifying_purchases, 18);
        QCOMPARE(app.rewards.rules_config().minimum_cents, 1500);
    }
    if (change == QLatin1String("notice") && screen == QLatin1String("notifications"))
        QVERIFY(ui.find_text(QStringLiteral("Predajňa je opäť otvorená")));
}

void InboxRefreshTest::open_dialog_holds_the_rebuild() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // Signing in opens this popup. The test does not go through show(), because it needs the
    // dialog to stay open during the refresh.
    QVERIFY(app.reward_dialog); // the gift's popup over home
    QJsonArray gifts = account(ui).snapshot["gifts"].toArray();
    gifts.append(tilvora::test::fixture_gift(fixture_id(12), QStringLiteral("Hrnček")));
    account(ui).snapshot["gifts"] = gifts;
    const quint64 generation = app.page_generation();
    refresh(ui);
    // The page under the dialog must not change, yet the new gift is applied to the member state:
    // one gift from the sign-in plus the added one makes two.
    QCOMPARE(app.page_generation(), generation);
    QVERIFY(app.reward_dialog);
    QCOMPARE(app.personal_gifts.size(), 2);
}

void InboxRefreshTest::keeps_the_coupons_tab_data() {
    QTest::addColumn<bool>("while_waiting");
    QTest::newRow("tab chosen before the refresh") << false;
    QTest::newRow("tab chosen while the answer is awaited") << true;
}

void InboxRefreshTest::keeps_the_coupons_tab() {
    QFETCH(bool, while_waiting);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    show(ui, QStringLiteral("coupons"));
    if (!while_waiting)
        QVERIFY(ui.click_text(QStringLiteral("História")));
    QJsonArray coupons = account(ui).snapshot["coupons"].toArray();
    coupons.append(fixture_coupon(fixture_id(8), QStringLiteral("7788"), 20,
                                  QStringLiteral("extra"), 0, true));
    account(ui).snapshot["coupons"] = coupons;
    // Choosing the tab builds the page once by itself. If the page stands at 7, the click makes it
    // 8, and the refresh has to move it past 8. Without the extra 1, the click alone would pass
    // for the refresh's rebuild.
    const quint64 generation = app.page_generation() + (while_waiting ? 1 : 0);
    if (while_waiting) {
        // A periodic refresh is under way when the member picks the tab.
        ui.server().hold(SNAPSHOT_ROUTE);
        app.refresh_member_inbox();
        QVERIFY(ui.server().wait_for_held(1));
        QVERIFY(ui.click_text(QStringLiteral("História")));
        // Confirms that the click caused exactly one build while the answer was still held, so a
        // later change can only come from a refresh.
        QCOMPARE(app.page_generation(), generation);
        ui.server().release_all();
    }
    // The released refresh may still be under way when this starts. The helper waits for zero
    // requests in flight, which covers it as well.
    refresh(ui);
    QVERIFY(app.page_generation() != generation);
    // The rebuilt page must stay on the history the member chose, whether that was before the
    // request or during it.
    QVERIFY(app.used_filter);
    QCOMPARE(app.findChildren<QWidget *>(QStringLiteral("CouponCard")).size(), 2);
    // A new sign-in starts on the available coupons.
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    QVERIFY(!app.used_filter);
}

void InboxRefreshTest::failure_shows_only_on_gift_and_notifications_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("failure");
    // Whether the member sees a message. On the other screens a failed background refresh stays
    // silent.
    QTest::addColumn<bool>("shown");
    QTest::newRow("refused, gift") << "gift"
                                   << "refused" << true;
    QTest::newRow("refused, notifications") << "notifications"
                                            << "refused" << true;
    QTest::newRow("refused, home") << "home"
                                   << "refused" << false;
    QTest::newRow("refused, stores") << "stores"
                                     << "refused" << false;
    QTest::newRow("server error, gift") << "gift"
                                        << "error" << true;
    QTest::newRow("server error, coupons") << "coupons"
                                           << "error" << false;
}

void InboxRefreshTest::failure_shows_only_on_gift_and_notifications() {
    QFETCH(QString, screen);
    QFETCH(QString, failure);
    QFETCH(bool, shown);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    show(ui, screen);
    // A copy from before the failure, to compare with the list afterwards.
    const QList<NoticeRecord> notices = app.member_notices;
    if (failure == QLatin1String("refused"))
        // A success whose snapshot the app does not accept (no customer id).
        ui.server().enqueue(SNAPSHOT_ROUTE,
                            ScriptedAnswer::json(200, QJsonObject{{"first_name", "Zuzana"}}));
    else
        ui.server().enqueue(SNAPSHOT_ROUTE, ScriptedAnswer::gateway_page(502));
    refresh(ui);
    const QString text = feedback_text(ui);
    QCOMPARE(!text.isEmpty(), shown);
    // Only the refused snapshot has its exact wording pinned. For the server error it is enough
    // that some message is shown.
    if (shown && failure == QLatin1String("refused"))
        QCOMPARE(text, QStringLiteral("Údaje sa nepodarilo obnoviť. Skúste znova."));
    // Nothing changes: the member state, the session.
    QCOMPARE(app.member_notices, notices);
    QVERIFY(ui.accounts()->is_signed_in());
    // The flag has to be released on failure too, because while it is set a further refresh does
    // not start.
    QVERIFY(!app.inbox_refreshing);
    // The next refresh succeeds without a change: the page stays and the
    // failure no longer shows.
    const quint64 generation = app.page_generation();
    // The scripted failure was used up by the first request, so the server now answers from the
    // account again. The old message has to go even though the unchanged lists cause no rebuild.
    refresh(ui);
    QCOMPARE(app.page_generation(), generation);
    QCOMPARE(feedback_text(ui), QString());
}

void InboxRefreshTest::nothing_without_a_session() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    ui.accounts()->clear_session();
    // Signing in fetches a snapshot too. Clearing the log keeps that request out of the count.
    ui.server().clear_log();
    refresh(ui);
    QCOMPARE(ui.server().requests_to(SNAPSHOT_ROUTE).size(), 0);
    QVERIFY(!app.inbox_refreshing);
}

void InboxRefreshTest::answer_after_sign_out_changes_nothing() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // The gift page is where a failure would be shown, so the empty feedback checked below means
    // something.
    show(ui, QStringLiteral("gift"));
    ui.server().clear_log();
    ui.server().hold(SNAPSHOT_ROUTE);
    app.refresh_member_inbox();
    QVERIFY(ui.server().wait_for_held(1));
    QVERIFY(ui.click_text(QStringLiteral("Obnoviť darčeky"))); // a second one waits for nothing
    // The session ends while the answer is still held, so the answer arrives for a member who is
    // no longer signed in. It must be dropped without a message, and the flag must still be
    // released.
    ui.accounts()->clear_session();
    ui.server().release_all();
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    QVERIFY(!app.inbox_refreshing);
    QCOMPARE(feedback_text(ui), QString());
    // The button press sent nothing, because a refresh was already waiting; otherwise there would
    // be two requests.
    QCOMPARE(ui.server().requests_to(SNAPSHOT_ROUTE).size(), 1);
}

void InboxRefreshTest::refresh_brings_new_popup() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // Without this check, a dialog left over from signing in could pass for the one the refresh
    // brings.
    QVERIFY(!app.reward_dialog);
    account(ui).snapshot["notices"] = QJsonArray{
        fixture_notice(fixture_id(90), QStringLiteral("message"), QStringLiteral("Nová správa"))};
    refresh(ui);
    QVERIFY(app.reward_dialog);
    QCOMPARE(app.reward_dialog->notice_id, fixture_id(90));
}

void InboxRefreshTest::marking_201_takes_two_presses() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    QJsonArray notices;
    // One more than fits in a single marking request. The ids run from 1000 to 1200, so the one
    // left over can be recognised by its number.
    for (int i = 0; i < 201; ++i)
        notices.append(fixture_notice(fixture_id(1000 + i), QStringLiteral("message"),
                                      QStringLiteral("Správa %1").arg(i), {}, false));
    account(ui).snapshot["notices"] = notices;
    refresh(ui);
    show(ui, QStringLiteral("notifications"));
    QCOMPARE(MemberInbox::unread(app.member_notices), 201);

    QVERIFY(ui.click_text(QStringLiteral("Označiť ako prečítané")));
    // A press sends the marking and then a refresh that brings the new read marks. Both have to
    // end before the counts below are right.
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.inbox_refreshing; }));
    QCOMPARE(ui.server().requests_to(READ_ROUTE).size(), 1);
    QCOMPARE(ui.server().requests_to(READ_ROUTE).last().object().value("p_ids").toArray().size(),
             200);
    // The read marks came with the refresh; one is left, and so is the button.
    QCOMPARE(MemberInbox::unread(app.member_notices), 1);
    QVERIFY(ui.find_text(QStringLiteral("Označiť ako prečítané")));

    QVERIFY(ui.click_text(QStringLiteral("Označiť ako prečítané")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.inbox_refreshing; }));
    QCOMPARE(ui.server().requests_to(READ_ROUTE).size(), 2);
    // The first press took 1000 to 1199 in list order, so the second sends only 1200. This shows
    // that it does not repeat ids already marked.
    QCOMPARE(ui.server().requests_to(READ_ROUTE).last().object().value("p_ids").toArray(),
             QJsonArray{fixture_id(1200)});
    QCOMPARE(MemberInbox::unread(app.member_notices), 0);
    QVERIFY(!ui.find_text(QStringLiteral("Označiť ako prečítané")));
}

void InboxRefreshTest::late_answer_never_replaces_a_save_data() {
    QTest::addColumn<QString>("save");    // the page the member saves on
    QTest::addColumn<QString>("trigger"); // what started the refresh
    QTest::newRow("personal, regained focus") << "personal"
                                              << "focus";
    QTest::newRow("personal, the inbox timer on home") << "personal"
                                                       << "timer";
    QTest::newRow("a preference switch") << "settings"
                                         << "focus";
    QTest::newRow("language") << "language"
                              << "focus";
}

void InboxRefreshTest::late_answer_never_replaces_a_save() {
    QFETCH(QString, save);
    QFETCH(QString, trigger);
    // Saves Slovak to the settings file first. The rows that do not change the language expect to
    // find "sk" there afterwards, whatever an earlier row left behind.
    AppLocale::set_code(QStringLiteral("sk"), true);
    UiHarness ui;
    QVERIFY(ui.sign_in_member()); // Zuzana, in Slovak, e-mail offers off
    MainApp &app = ui.app();
    quiet_popups(app);
    // The snapshot fetched at sign-in must not count towards the two requests expected further
    // down.
    ui.server().clear_log();
    ui.server().hold(SNAPSHOT_ROUTE);
    // The backend reads the refresh's snapshot before the save.
    const QJsonObject before_save = account(ui).snapshot;
    if (trigger == QLatin1String("timer")) {
        // Half a second past the interval, so that the inbox timer is due. This refresh starts on
        // home and the member opens the page afterwards; with the focus trigger the page is
        // already open when the request goes out.
        ui.advance(MainApp::INBOX_INTERVAL_SECONDS + 0.5, 0.5);
        QVERIFY(ui.server().wait_for_held(1));
        show(ui, save);
    } else {
        show(ui, save);
        ui.regain_focus();
        QVERIFY(ui.server().wait_for_held(1));
    }

    if (save == QLatin1String("personal")) {
        ui.replace_text(ui.find<QLineEdit>(QStringLiteral("FirstName")), QStringLiteral("Zuzka"));
        ui.replace_text(ui.find<QLineEdit>(QStringLiteral("PhoneField")),
                        QStringLiteral("+421 901 234 567"));
        QVERIFY(ui.click_text(QStringLiteral("Uložiť")));
    } else if (save == QLatin1String("settings")) {
        ui.click(ui.find<KitSwitch>(QStringLiteral("Switch_email")));
    } else {
        ui.click(ui.find<KitButton>(QStringLiteral("Language_de")));
    }
    // The save must have started with the click. Otherwise the wait below would end at once and
    // the old answer would be released before anything was saved.
    QVERIFY(app.account_busy);
    QVERIFY(ui.wait_until([&] { return !app.account_busy; }));
    ui.flush();
    // Released only after the save has ended, and with the snapshot copied before it. Applying it
    // would bring back the old name, switch position or language, so the app has to recognise that
    // its own state is newer.
    QVERIFY(ui.server().release_one(ScriptedAnswer::json(200, before_save)));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();
    QVERIFY(!app.inbox_refreshing);

    const QString first_name =
        save == QLatin1String("personal") ? QStringLiteral("Zuzka") : QStringLiteral("Zuzana");
    const QString language =
        save == QLatin1String("language") ? QStringLiteral("de") : QStringLiteral("sk");
    QCOMPARE(app.person_name, first_name);
    // E-mail offers start off, so only the row that taps the switch may end with them on.
    QCOMPARE(app.preferences.email, save == QLatin1String("settings"));
    QCOMPARE(AppLocale::current_code(), language);
    // The language in use and the one in the settings file are checked separately, since an old
    // snapshot could undo either of them.
    QCOMPARE(saved_language(), language);
    // Asked for once more after the overtaken answer, and no more than that.
    QCOMPARE(ui.server().requests_to(SNAPSHOT_ROUTE).size(), 2);

    // The page built again shows the saved values.
    show(ui, save);
    if (save == QLatin1String("settings"))
        QVERIFY(ui.find<KitSwitch>(QStringLiteral("Switch_email"))->isChecked());
    if (save == QLatin1String("language"))
        QVERIFY(ui.find<KitButton>(QStringLiteral("Language_de"))->text().endsWith(u"✓"));
    show(ui, QStringLiteral("personal"));
    QCOMPARE(ui.find<QLineEdit>(QStringLiteral("FirstName"))->text(), first_name);

    // The next save of only the phone sends the first name the backend holds.
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("PhoneField")),
                    QStringLiteral("+421 902 345 678"));
    QVERIFY(ui.click_text(QStringLiteral("Uložiť")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    // The personal row has saved once before, so its list holds two requests; the last one belongs
    // to the phone change.
    const QList<tilvora::test::LoggedRequest> saves = ui.server().requests_to(PROFILE_ROUTE);
    QVERIFY(!saves.isEmpty());
    // The form sends the first name along with the phone. Had the old answer put "Zuzana" back
    // into the page, this save would write it over "Zuzka" on the server.
    QCOMPARE(saves.last().object().value("p_first_name").toString(), first_name);
    QCOMPARE(account(ui).snapshot.value("first_name").toString(), first_name);
    // The language is shared by the whole process, so the German row must not leave it set for the
    // tests that follow.
    AppLocale::set_code(QStringLiteral("sk"), false);
}

void InboxRefreshTest::answer_overtaken_twice_is_dropped_for_good() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    quiet_popups(app);
    ui.server().clear_log();
    // Holds two requests: the refresh itself and the one repeat it makes after being overtaken.
    ui.server().hold(SNAPSHOT_ROUTE, 2);
    // The snapshot with the original name. It is sent as the answer both times, so each answer is
    // older than what the app already holds.
    const QJsonObject stale = account(ui).snapshot;
    ui.regain_focus();
    // In the first pass "Zuzka" overtakes the answer, and the app asks again, so one request is
    // held once more. In the second pass "Zuza" overtakes the repeat, and the app gives up.
    for (const QString &name : {QStringLiteral("Zuzka"), QStringLiteral("Zuza")}) {
        QVERIFY(ui.server().wait_for_held(1));
        // A flow applies a newer snapshot while the refresh waits.
        account(ui).snapshot["first_name"] = name;
        QVERIFY(app.apply_account_snapshot(account(ui).snapshot));
        QVERIFY(ui.server().release_one(ScriptedAnswer::json(200, stale)));
        // The two passes end differently: the first with a new held request, the second with
        // nothing in flight. Either one lets the loop go on.
        QVERIFY(ui.wait_until(
            [&] { return ui.server().held_count() == 1 || app.waits_in_flight() == 0; }));
    }
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();
    // Still two: a third request would mean that a member who keeps saving could keep the refresh
    // going without end.
    QCOMPARE(ui.server().requests_to(SNAPSHOT_ROUTE).size(), 2);
    QCOMPARE(app.person_name, QStringLiteral("Zuza"));
    QVERIFY(!app.inbox_refreshing);
    // The flag is free again: the next refresh runs as usual.
    refresh(ui);
    // Two from the overtaken refresh and its repeat, plus this one.
    QCOMPARE(ui.server().requests_to(SNAPSHOT_ROUTE).size(), 3);
}

QTEST_MAIN(InboxRefreshTest)
#include "test_inbox_refresh.moc"
