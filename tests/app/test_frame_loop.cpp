// The frame loop's inbox timer, regained focus, and what the back action and
// the cancel key do while an operation runs or a dialog is open.

#include "app_harness.h"

#include "app/kit/busy_overlay.h"
#include "member/account_service.h"

#include <QSignalSpy>
#include <QTest>

using tilvora::test::fixture_id;

namespace {

// The test server holds and counts requests by these paths, the first for loading the inbox and
// the second for reporting notices as presented.
const QString SNAPSHOT_ROUTE = QStringLiteral("/rest/v1/rpc/account_snapshot");
const QString PRESENTED_ROUTE = QStringLiteral("/rest/v1/rpc/mark_member_notices_presented");

// Puts up a bare popup without going through the app's own popup check, so reward_dialog has to be
// set by hand for the back action to find it. The tests never delete the dialog; freeing it is
// left to the app, and some of them check that with a QPointer.
DialogLayer *open_popup(MainApp &app, const QString &notice_id) {
    auto *dialog = new DialogLayer;
    dialog->notice_id = notice_id;
    app.add_dialog(dialog);
    app.reward_dialog = dialog;
    return dialog;
}

// The welcome counterpart has no notice id, so there is nothing to report to the backend when it
// closes.
DialogLayer *open_welcome(MainApp &app) {
    auto *dialog = new DialogLayer;
    app.add_dialog(dialog);
    app.welcome_dialog = dialog;
    return dialog;
}

} // namespace

// Time moves only as the tests call advance(), with a total and a step in seconds, so minutes pass
// without waiting. Refreshes are counted with a spy on inbox_refresh_started, created after the
// setup so that earlier refreshes are not counted, and inbox_elapsed shows where the timer stands.
class FrameLoopTest : public QObject {
    Q_OBJECT
private slots:
    // Every connection's thread is gone before the process ends.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void inbox_timer_data();
    void inbox_timer();
    void timer_counts_elsewhere_and_fires_on_return();
    void held_refresh_follows_when_the_hold_ends_data();
    void held_refresh_follows_when_the_hold_ends();
    void running_refresh_holds_the_timer();
    void timer_stands_still_without_session();
    void regained_focus_data();
    void regained_focus();
    void back_while_busy_is_dropped();
    void back_closes_popup_then_goes_back();
    void back_dismisses_welcome_dialog();
    void cancel_key_goes_to_open_dialog_first();
    void busy_overlay_takes_pointer_and_keyboard();
    void switch_frees_open_popup_unrecorded();
};

void FrameLoopTest::inbox_timer_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("refreshes");
    // The rows come from the app's own list, so a screen added there is tested without a change
    // here. The interval is inclusive: 59 s gives no refresh, exactly 60 s gives one.
    for (const QString &screen : MainApp::REFRESH_SCREENS) {
        QTest::newRow(qPrintable(screen + QStringLiteral(" 59 s"))) << screen << 59.0 << 0;
        QTest::newRow(qPrintable(screen + QStringLiteral(" 60 s"))) << screen << 60.0 << 1;
        QTest::newRow(qPrintable(screen + QStringLiteral(" 61 s"))) << screen << 61.0 << 1;
    }
    // Three full intervals on screens outside that list must not start a single refresh.
    for (const char *screen : {"card", "profile", "news", "coupon_detail", "support", "checkout"})
        QTest::newRow(qPrintable(QString::fromLatin1(screen) + QStringLiteral(" 3 min")))
            << QString::fromLatin1(screen) << 180.0 << 0;
}

void FrameLoopTest::inbox_timer() {
    QFETCH(QString, screen);
    QFETCH(double, seconds);
    QFETCH(int, refreshes);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(screen);
    ui.flush();
    QSignalSpy started(&app, &MainApp::inbox_refresh_started);
    // Steps of half a second add up without rounding error, so 59 s is 118 steps and the exact
    // comparison of inbox_elapsed below is sound. After 61 s one refresh has started and the count
    // has begun anew, which is why only the upper limit is checked in that case.
    ui.advance(seconds, 0.5);
    QCOMPARE(started.size(), refreshes);
    if (refreshes == 0)
        QCOMPARE(app.inbox_elapsed, seconds);
    else
        QVERIFY(app.inbox_elapsed < MainApp::INBOX_INTERVAL_SECONDS);
}

// The timer goes on counting on a screen that does not refresh. The 180 s collected there lead to
// one refresh on the first frame back on home, not three, and the count falls to 0 instead of
// keeping the remainder.
void FrameLoopTest::timer_counts_elsewhere_and_fires_on_return() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("card"));
    QSignalSpy started(&app, &MainApp::inbox_refresh_started);
    ui.advance(180.0, 1.0);
    QCOMPARE(started.size(), 0);
    QCOMPARE(app.inbox_elapsed, 180.0);
    app.show_screen(QStringLiteral("home"));
    ui.advance(1.0 / 60.0);
    QCOMPARE(started.size(), 1);
    QCOMPARE(app.inbox_elapsed, 0.0);
}

void FrameLoopTest::held_refresh_follows_when_the_hold_ends_data() {
    QTest::addColumn<QString>("hold");
    QTest::addColumn<bool>("holds");
    // The overlay and the welcome dialog hold the refresh back, a reward popup does not.
    QTest::newRow("busy overlay") << "busy" << true;
    QTest::newRow("welcome dialog") << "welcome" << true;
    QTest::newRow("reward popup") << "popup" << false;
}

void FrameLoopTest::held_refresh_follows_when_the_hold_ends() {
    QFETCH(QString, hold);
    QFETCH(bool, holds);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("coupons"));
    if (hold == QLatin1String("busy"))
        app.set_account_busy(true);
    else if (hold == QLatin1String("welcome"))
        open_welcome(app);
    else
        open_popup(app, fixture_id(99));
    QSignalSpy started(&app, &MainApp::inbox_refresh_started);
    ui.advance(75.0, 1.0);
    QCOMPARE(started.size(), holds ? 0 : 1);
    if (!holds)
        return;
    // Only the refresh was held, not the count: it has gone past 60 to 75, so the first frame
    // after the hold ends starts the refresh at once.
    QCOMPARE(app.inbox_elapsed, 75.0);
    if (hold == QLatin1String("busy"))
        app.set_account_busy(false);
    else
        app.dismiss_welcome();
    ui.advance(1.0 / 60.0);
    QCOMPARE(started.size(), 1);
    QCOMPARE(app.inbox_elapsed, 0.0);
}

void FrameLoopTest::running_refresh_holds_the_timer() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("notifications"));
    QSignalSpy started(&app, &MainApp::inbox_refresh_started);
    // Keeps the server's answer back, so that the refresh started next stays in flight for as long
    // as the test needs.
    ui.server().hold(SNAPSHOT_ROUTE);
    app.refresh_member_inbox(); // as the page's own refresh button does
    QVERIFY(ui.server().wait_for_held(1));
    QVERIFY(app.inbox_refreshing);
    ui.advance(70.0, 1.0);
    // The one signal is from the refresh started by hand. More than a full interval has passed
    // since, but no second refresh may start while the first is running.
    QCOMPARE(started.size(), 1);
    ui.server().release_all();
    QVERIFY(ui.wait_until([&] { return !app.inbox_refreshing; }));
    // The interval ran out during the hold, so a single frame after the answer is enough for the
    // timer's own refresh, the second one counted.
    ui.advance(1.0 / 60.0);
    QCOMPARE(started.size(), 2);
}

void FrameLoopTest::timer_stands_still_without_session() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    ui.accounts()->clear_session(); // a failed token refresh does this
    QSignalSpy started(&app, &MainApp::inbox_refresh_started);
    ui.advance(90.0, 1.0);
    // Without a session the count itself stops, unlike on a signed-in screen that merely does not
    // refresh. Nothing is saved up to fire at the next sign-in.
    QCOMPARE(app.inbox_elapsed, 0.0);
    app.application_focus_changed(false);
    app.application_focus_changed(true);
    ui.flush();
    // The refresh is queued, and ends at once without a session.
    QCOMPARE(started.size(), 0);
    QVERIFY(!app.inbox_refreshing);
}

// Coming back to the app refreshes on any of these screens and even under the busy overlay, where
// the timer would hold back. Only the signed-out row gets none.
void FrameLoopTest::regained_focus_data() {
    QTest::addColumn<bool>("verified");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("verified on card") << true << "card" << false << 1;
    QTest::newRow("verified while busy") << true << "personal" << true << 1;
    QTest::newRow("verified on checkout") << true << "checkout" << false << 1;
    QTest::newRow("signed out") << false << "welcome" << false << 0;
}

void FrameLoopTest::regained_focus() {
    QFETCH(bool, verified);
    QFETCH(QString, screen);
    QFETCH(bool, busy);
    QFETCH(int, refreshes);
    UiHarness ui;
    if (verified)
        QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(screen);
    if (busy)
        app.set_account_busy(true);
    // Long enough to see whether the count is reset later, and short of 60 s so that the timer
    // cannot start a refresh of its own.
    ui.advance(20.0, 1.0);
    QSignalSpy started(&app, &MainApp::inbox_refresh_started);
    // As the platform reports it: the app goes to the background and back.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    ui.flush();
    // Losing focus alone must not start anything; the refresh belongs to the return.
    QCOMPARE(started.size(), 0);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    ui.flush();
    QCOMPARE(started.size(), refreshes);
    // The timer is not reset by it.
    QCOMPARE(app.inbox_elapsed, verified ? 20.0 : 0.0);
}

void FrameLoopTest::back_while_busy_is_dropped() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("personal"));
    // With a popup open there are two things a back request could do, close it or leave the
    // screen. Neither may happen while the operation runs.
    open_popup(app, fixture_id(98));
    app.set_account_busy(true);
    ui.press_back();
    ui.press_cancel();
    QCOMPARE(app.screen, QStringLiteral("personal"));
    QVERIFY(app.reward_dialog);
    app.set_account_busy(false);
    ui.flush();
    // Not deferred: the operation's end answers no earlier request.
    QCOMPARE(app.screen, QStringLiteral("personal"));
    QVERIFY(app.reward_dialog);
}

void FrameLoopTest::back_closes_popup_then_goes_back() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // Only the gift's popup is pending; it opens over "gift" by itself.
    app.reward_popups_shown.insert(fixture_id(22));
    app.show_screen(QStringLiteral("gift"));
    ui.flush();
    const QString notice = fixture_id(23);
    // The QPointer turns null when the dialog is destroyed, so the checks below can tell a freed
    // popup from one the app has only forgotten.
    QPointer<DialogLayer> popup = app.reward_dialog;
    QVERIFY(popup);
    QCOMPARE(popup->notice_id, notice);
    QSignalSpy checks(&app, &MainApp::popup_check_ran);
    ui.press_back();
    QVERIFY(!app.reward_dialog);
    QVERIFY(!popup);
    QCOMPARE(app.screen, QStringLiteral("gift"));
    QVERIFY(app.reward_popups_shown.contains(notice));
    // Closing a popup runs the popup check again, which is how another pending notice would get
    // its turn.
    QCOMPARE(checks.size(), 1);
    // The backend hears of it without anyone waiting, and the app's copy of
    // the notice counts as presented once it has.
    QVERIFY(ui.server().wait_for_requests_to(PRESENTED_ROUTE, 1));
    const auto request = ui.server().requests_to(PRESENTED_ROUTE).first();
    QCOMPARE(request.object().value("p_ids").toArray(), QJsonArray{notice});
    QVERIFY(ui.wait_until([&] {
        // An id that is not in the list also counts as not yet presented, so the wait goes on
        // until the record is there and marked.
        for (const NoticeRecord &record : app.member_notices)
            if (record.id == notice)
                return record.is_presented();
        return false;
    }));
    // The first back was used up by the popup; only the second leaves the screen.
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("home"));
}

void FrameLoopTest::back_dismisses_welcome_dialog() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    QPointer<DialogLayer> welcome = open_welcome(app);
    QSignalSpy checks(&app, &MainApp::popup_check_ran);
    ui.press_back();
    QVERIFY(!welcome);
    QVERIFY(!app.welcome_dialog);
    QCOMPARE(app.screen, QStringLiteral("home"));
    QCOMPARE(checks.size(), 1);
    // Unlike a reward popup, this dialog stands for no notice, so closing it must send no report.
    QCOMPARE(ui.server().requests_to(PRESENTED_ROUTE).size(), 0);
}

void FrameLoopTest::cancel_key_goes_to_open_dialog_first() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("settings"));
    DialogLayer *dialog = open_welcome(app);
    QSignalSpy finished(dialog, &DialogLayer::finished);
    ui.press_cancel();
    QCOMPARE(finished.size(), 1);
    // Cancelling finishes the dialog with an empty result, so a listener can tell it from a
    // choice.
    QCOMPARE(finished.first().first().toString(), QString());
    QCOMPARE(app.screen, QStringLiteral("settings"));
    // Without a dialog the unclaimed cancel key is a back request.
    app.dismiss_welcome();
    ui.flush();
    ui.press_cancel();
    QCOMPARE(app.screen, QStringLiteral("profile"));
}

void FrameLoopTest::busy_overlay_takes_pointer_and_keyboard() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    ui.flush();
    auto *back = ui.find<KitButton>(QStringLiteral("BackButton"));
    // The button has the focus before the overlay appears. If the overlay did not take the
    // keyboard, Space or Return below would press it.
    back->setFocus(Qt::TabFocusReason);
    app.set_account_busy(true);
    ui.flush();
    QWidget *overlay = app.busy_overlay();
    QVERIFY(overlay);
    QCOMPARE(static_cast<BusyOverlay *>(overlay)->message(),
             QStringLiteral("Pripájam sa k vášmu účtu…"));
    QCOMPARE(overlay->geometry(), app.rect());
    QSignalSpy clicked(back, &QAbstractButton::clicked);
    ui.click(back);
    // The keys go to whichever widget has the focus now, as real key presses would, and not to the
    // button directly.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui.flush();
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(app.screen, QStringLiteral("login"));
    app.set_account_busy(false);
    ui.flush();
    QVERIFY(!app.busy_overlay());
    // The same button works again once the overlay is gone, which shows that it was the overlay
    // that stopped the earlier click.
    ui.click(back);
    QCOMPARE(app.screen, QStringLiteral("welcome"));
}

void FrameLoopTest::switch_frees_open_popup_unrecorded() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    QPointer<DialogLayer> popup = open_popup(app, fixture_id(97));
    app.set_account_busy(true);
    app.show_screen(QStringLiteral("coupons"));
    // The app's pointer is cleared by the switch itself, while the dialog is checked only after
    // the flush, which lets a deferred deletion run.
    QVERIFY(!app.reward_dialog);
    QVERIFY(!app.busy_overlay());
    QVERIFY(app.account_busy); // a switch leaves the flag alone
    ui.flush();
    QVERIFY(!popup);
    // A popup removed by a screen switch was not closed by the member, so its notice is neither
    // remembered as shown nor reported, and it remains free to appear again.
    QVERIFY(app.reward_popups_shown.isEmpty());
    QCOMPARE(ui.server().requests_to(PRESENTED_ROUTE).size(), 0);
}

QTEST_MAIN(FrameLoopTest)
#include "test_frame_loop.moc"
