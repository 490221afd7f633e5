// The registration welcome dialog: its layout rule at two window sizes, the
// compact layout, one report however often it is closed, presses inside and
// outside its frame, the focus order and where its actions lead.

#include "app_harness.h"

#include "app/dialogs/welcome_dialog.h"
#include "app/kit/kit_widgets.h"
#include "locale/localization.h"

#include <QJsonArray>
#include <QLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// Opens the dialog for a signed-in harness and returns it. A sign-in marks the welcome as shown,
// so the flag is cleared first; without that the call would open nothing. The result is null when
// no dialog came up.
WelcomeDialog *open_dialog(UiHarness &ui) {
    MainApp &app = ui.app();
    app.welcome_shown = false;
    app.show_registration_welcome();
    ui.flush();
    return qobject_cast<WelcomeDialog *>(app.welcome_dialog.data());
}

// Sends the click to the window instead of a widget, so Qt's own hit testing decides what receives
// it. The point is therefore in window coordinates; in_window() converts from a widget's own.
void press_at(UiHarness &ui, QPoint at) {
    QTest::mouseClick(ui.app().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    ui.flush();
}

QPoint in_window(QWidget *widget, QPoint local) {
    return widget->mapTo(widget->window(), local);
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data. Each test builds its own UiHarness, so no sign-in or open dialog carries over to the
// next.
class WelcomeDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, after the last test, when the harnesses of all tests are already destroyed.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void layout_rule_data();
    void layout_rule();
    void texts_and_sizes_by_language_data();
    void texts_and_sizes_by_language();
    void double_close_reports_once();
    void touch_with_its_synthesized_press_reports_once();
    void presses_inside_the_frame_keep_it_open_data();
    void presses_inside_the_frame_keep_it_open();
    void focus_order();
    void destinations_data();
    void destinations();
    void cancel_key_and_back_action();
    void opens_only_once_for_a_verified_registered_member();
};

void WelcomeDialogTest::layout_rule_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("frame");
    // The frame is centred at its full size: (400 - 366) / 2 = 17 and (900 - 620) / 2 = 140.
    QTest::newRow("400 x 900") << QSize(400, 900) << QRect(17, 140, 366, 620);
    // Here the full size does not fit, so the frame keeps 16 pixels free on each side: 360 - 32 =
    // 328 and 640 - 32 = 608.
    QTest::newRow("360 x 640") << QSize(360, 640) << QRect(16, 16, 328, 608);
}

void WelcomeDialogTest::layout_rule() {
    QFETCH(QSize, window);
    QFETCH(QRect, frame);
    UiHarness::Options options;
    options.window_size = window;
    UiHarness ui(options);
    QVERIFY(ui.sign_in_member());
    WelcomeDialog *dialog = open_dialog(ui);
    QVERIFY(dialog);
    // The dialog itself covers the whole app, dimmed area included; the frame is the part that
    // follows the size rule.
    QCOMPARE(dialog->geometry(), ui.app().rect());
    QCOMPARE(dialog->frame()->geometry(), frame);
    const int w = frame.width();
    const int h = frame.height();
    // The panel leaves the top 100 pixels of the frame to the mascot and the bubble. In the 366 x
    // 620 frame it is 366 x 520.
    QCOMPARE(dialog->panel()->geometry(), QRect(0, 100, w, h - 100));
    // The mascot starts 8 pixels above its parent's top and ends at 142, so it overlaps the panel
    // by 42 pixels. Its place does not depend on the window.
    QCOMPARE(dialog->mascot()->geometry(), QRect(34, -8, 190, 150));
    const QRectF bubble = WelcomeDialog::placement_for(window).bubble;
    // The two shares add up to the full width, so the bubble ends at the frame's right edge. For a
    // width of 366 it starts at 172.02 and is 193.98 wide, which the widget rounds to 172 and 194.
    QCOMPARE(bubble.x(), 0.47 * w);
    QCOMPARE(bubble.width(), 0.53 * w);
    QCOMPARE(dialog->bubble()->geometry(), bubble.toRect());
    // The button ends 6 pixels short of the right edge (w - 50 + 44) and starts 4 pixels below the
    // panel's top.
    QCOMPARE(dialog->close_button()->geometry(), QRect(w - 50, 104, 44, 44));
    // A new window size lays the dialog out again.
    ui.app().resize(window + QSize(40, 40));
    ui.flush();
    QCOMPARE(dialog->frame()->geometry(),
             WelcomeDialog::placement_for(window + QSize(40, 40)).frame);
    // The comparison above would also pass if the rule gave the same frame for both sizes; this
    // makes sure the frame really changed.
    QVERIFY(dialog->frame()->geometry() != frame);
}

void WelcomeDialogTest::texts_and_sizes_by_language_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("compact");
    // The bubble size is a column of its own because it does not follow the compact flag: English
    // uses the normal metrics but has the same 19 pixels as Hungarian.
    QTest::addColumn<int>("bubble_size");
    QTest::newRow("Slovak") << "sk" << false << 25;
    QTest::newRow("English") << "en" << false << 19;
    QTest::newRow("Hungarian") << "hu" << true << 19;
}

void WelcomeDialogTest::texts_and_sizes_by_language() {
    QFETCH(QString, language);
    QFETCH(bool, compact);
    QFETCH(int, bubble_size);
    UiHarness::Options options;
    // The language goes in before the harness exists, since a language chosen later does not reach
    // widgets that are already built.
    options.saved_language = language;
    UiHarness ui(options);
    QVERIFY(ui.sign_in_member());
    WelcomeDialog *dialog = open_dialog(ui);
    QVERIFY(dialog);
    QCOMPARE(dialog->compact_layout(), compact);
    const WelcomeDialog::Metrics &m = compact ? WelcomeDialog::COMPACT : WelcomeDialog::NORMAL;
    auto *speech = dialog->findChild<TextLabel *>(QStringLiteral("WelcomeSpeech"));
    // The expected text comes from the same lookup the app uses, so this checks which source text
    // the dialog shows in the chosen language, not the wording of the translation.
    QCOMPARE(speech->text(), AppLocale::t(QStringLiteral("Tak,\na ste naši.")));
    QCOMPARE(speech->font().pixelSize(), bubble_size);
    // Bold from size 22: bold in Slovak, regular elsewhere.
    QCOMPARE(speech->font().weight() > QFont::Weight(700), language == QLatin1String("sk"));
    auto *heading = dialog->findChild<TextLabel *>(QStringLiteral("WelcomeHeading"));
    QCOMPARE(heading->text(), AppLocale::t(QStringLiteral("VITAJTE V TILVORA")));
    QCOMPARE(heading->font().pixelSize(), m.heading_size);
    QCOMPARE(dialog->primary()->font().pixelSize(), m.primary_text_size);
    QCOMPARE(dialog->primary()->text(), AppLocale::t(QStringLiteral("Pozrieť môj kupón →")));
    auto *content = dialog->findChild<QWidget *>(QStringLiteral("WelcomeBenefitsContent"));
    QCOMPARE(content->layout()->spacing(), m.content_spacing);
    QCOMPARE(dialog->findChildren<QWidget *>(QStringLiteral("WelcomeBenefit")).size(), 3);
    // Tooltips stay Slovak in every language.
    QCOMPARE(dialog->secondary()->toolTip(), QStringLiteral("Najprv si pozriem kartu"));
    QCOMPARE(dialog->close_button()->toolTip(), QStringLiteral("Zavrieť privítanie"));
    auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("WelcomeBenefits"));
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void WelcomeDialogTest::double_close_reports_once() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    WelcomeDialog *dialog = open_dialog(ui);
    QSignalSpy finished(dialog, &DialogLayer::finished);
    // Two presses of the close button within one frame, then the cancel key.
    emit dialog->close_button()->clicked();
    emit dialog->close_button()->clicked();
    dialog->request_close();
    // Delivers whatever the three closes have queued, so that a report made through a posted event
    // is counted as well.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(finished.size(), 1);
    // An empty string is the report for closing without a destination, which is why the app stays
    // on the home screen below.
    QCOMPARE(finished.first().first().toString(), QString());
    ui.flush();
    QVERIFY(!ui.app().welcome_dialog);
    QCOMPARE(ui.app().screen, QStringLiteral("home"));
}

void WelcomeDialogTest::touch_with_its_synthesized_press_reports_once() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    // A guarded pointer, because the dialog's lifetime is what the next step changes.
    QPointer<WelcomeDialog> dialog = open_dialog(ui);
    // Keep the dialog on screen after its report, to see every later one.
    disconnect(dialog, &DialogLayer::finished, &ui.app(), nullptr);
    QSignalSpy finished(dialog.data(), &DialogLayer::finished);
    QPointingDevice *screen = QTest::createTouchDevice();
    // In both windows of the layout rule the frame starts at least 16 pixels in, so this point is
    // on the dimmed area.
    const QPoint outside(5, 5);
    // The temporary touch sequence sends its event when it is destroyed at the end of the
    // statement, so press and release arrive as two separate events.
    QTest::touchEvent(ui.app().windowHandle(), screen).press(0, outside);
    QTest::touchEvent(ui.app().windowHandle(), screen).release(0, outside);
    // Plays the mouse press that a platform may derive from a touch. It hits a dialog that is
    // already dismissing and must not report again.
    press_at(ui, outside);
    QCOMPARE(finished.size(), 1);
    QVERIFY(dialog->dismissing());
}

void WelcomeDialogTest::presses_inside_the_frame_keep_it_open_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("panel") << "panel";
    QTest::newRow("bubble") << "bubble";
    QTest::newRow("mascot") << "mascot";
    QTest::newRow("strip above the panel") << "strip";
    QTest::newRow("benefit text") << "benefit";
}

void WelcomeDialogTest::presses_inside_the_frame_keep_it_open() {
    QFETCH(QString, where);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    WelcomeDialog *dialog = open_dialog(ui);
    QSignalSpy finished(dialog, &DialogLayer::finished);
    QPoint at;
    // Each point is given in the widget's own coordinates. The strip is the special one: row 97
    // lies 3 pixels above the panel's top, where a press is still inside the frame. Any other name
    // falls through to the benefit text.
    if (where == QLatin1String("panel"))
        at = in_window(dialog->panel(), QPoint(10, dialog->panel()->height() - 4));
    else if (where == QLatin1String("bubble"))
        at = in_window(dialog->bubble(), dialog->bubble()->rect().center());
    else if (where == QLatin1String("mascot"))
        at = in_window(dialog->mascot(), QPoint(95, 60));
    else if (where == QLatin1String("strip"))
        at = in_window(dialog->frame(), QPoint(dialog->frame()->width() - 4, 97));
    else
        at = in_window(dialog->findChild<QWidget *>(QStringLiteral("WelcomeBenefit")),
                       QPoint(120, 20));
    press_at(ui, at);
    QCOMPARE(finished.size(), 0);
    QVERIFY(ui.app().welcome_dialog);
    // A press on the dimmed area outside the frame closes it with "".
    press_at(ui, QPoint(dialog->frame()->x() / 2 + 1, ui.app().height() - 3));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), QString());
    QVERIFY(!ui.app().welcome_dialog);
}

void WelcomeDialogTest::focus_order() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    WelcomeDialog *dialog = open_dialog(ui);
    QCOMPARE(QApplication::focusWidget(), dialog->primary());
    // The focus the dialog gives shows at once, not only after Tab: the
    // primary action is drawn with its 1-pixel INK border.
    QVERIFY(dialog->primary()->shows_focus());
    const QImage look = dialog->primary()->grab().toImage();
    // Both samples are the middle of an edge, left and bottom, away from the corners. The
    // comparison uses rgb() to compare 8-bit values, not QColor's finer ones.
    QCOMPARE(look.pixelColor(0, look.height() / 2).rgb(), Style::INK.rgb());
    QCOMPARE(look.pixelColor(look.width() / 2, look.height() - 1).rgb(), Style::INK.rgb());
    // Keys go to whichever widget has the focus, so each step depends on the one before. The order
    // must wrap within the dialog and not reach the page behind it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog->secondary());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog->close_button());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog->primary());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), dialog->close_button());
}

void WelcomeDialogTest::destinations_data() {
    // The object name of the button to click.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("coupon"); // "", "available", "used" or "expired"
    QTest::addColumn<QString>("screen");
    QTest::newRow("coupon available") << "WelcomeCoupon"
                                      << "available"
                                      << "coupon_detail";
    QTest::newRow("coupon used") << "WelcomeCoupon"
                                 << "used"
                                 << "coupons";
    QTest::newRow("coupon expired") << "WelcomeCoupon"
                                    << "expired"
                                    << "coupons";
    QTest::newRow("no welcome coupon") << "WelcomeCoupon"
                                       << ""
                                       << "coupons";
    QTest::newRow("card") << "WelcomeCard"
                          << "available"
                          << "card";
    QTest::newRow("close") << "CloseWelcome"
                           << "available"
                           << "home";
}

void WelcomeDialogTest::destinations() {
    QFETCH(QString, action);
    QFETCH(QString, coupon);
    QFETCH(QString, screen);
    UiHarness ui;
    // The clock is fixed before the sign-in. Noon is one second after the expiry given to the
    // expired coupon below, so that row tests the boundary.
    ui.set_now(QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc()));
    tilvora::test::MemberAccount &account =
        tilvora::test::add_fixture_member(ui.server(), QStringLiteral("new"));
    QJsonObject snapshot = account.snapshot;
    // The extra coupon stands first in the list. An action that simply took the first coupon would
    // select 7788, and the code check at the end would fail.
    QJsonArray coupons{tilvora::test::fixture_coupon(
        tilvora::test::fixture_id(3), QStringLiteral("7788"), 10, QStringLiteral("extra"), 0)};
    if (!coupon.isEmpty()) {
        QJsonObject welcome = tilvora::test::fixture_coupon(
            tilvora::test::fixture_id(4), QStringLiteral("1122334455"), 15,
            QStringLiteral("welcome"), 0, coupon == QLatin1String("used"));
        if (coupon == QLatin1String("expired"))
            welcome.insert("expires_at", "2026-06-01T11:59:59Z");
        coupons.append(welcome);
    }
    snapshot.insert("coupons", coupons);
    QVERIFY(ui.sign_in_with_snapshot(snapshot));
    WelcomeDialog *dialog = open_dialog(ui);
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &DialogLayer::finished);
    ui.click(ui.find<QWidget>(action));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(ui.app().screen, screen);
    QVERIFY(!ui.app().welcome_dialog);
    if (screen == QLatin1String("coupon_detail"))
        QCOMPARE(ui.app().selected_coupon_code, QStringLiteral("1122334455"));
}

void WelcomeDialogTest::cancel_key_and_back_action() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    WelcomeDialog *dialog = open_dialog(ui);
    QSignalSpy finished(dialog, &DialogLayer::finished);
    // Closing by the cancel key lets the app look for its next popup. Other events may run that
    // check too, so the test asks for at least one.
    QSignalSpy checks(&app, &MainApp::popup_check_ran);
    ui.press_cancel();
    QCOMPARE(finished.size(), 1);
    QVERIFY(!app.welcome_dialog);
    QCOMPARE(app.screen, QStringLiteral("home"));
    QVERIFY(checks.size() >= 1);

    dialog = open_dialog(ui);
    // The first spy watches the dialog that is already gone, so the second one needs its own.
    QSignalSpy silent(dialog, &DialogLayer::finished);
    ui.press_back();
    QCOMPARE(silent.size(), 0); // the back action removes it without a report
    QVERIFY(!app.welcome_dialog);
    QCOMPARE(app.screen, QStringLiteral("home"));
}

void WelcomeDialogTest::opens_only_once_for_a_verified_registered_member() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_registration_welcome();
    QVERIFY(!app.welcome_dialog); // nobody is signed in
    QVERIFY(ui.sign_in_member());
    app.show_registration_welcome();
    QVERIFY(!app.welcome_dialog); // a sign-in marks the welcome as shown
    WelcomeDialog *dialog = open_dialog(ui);
    QVERIFY(dialog);
    app.show_registration_welcome();
    // Counts the app's children instead of reading welcome_dialog, which could point to just one
    // of two stacked dialogs.
    QCOMPARE(app.findChildren<WelcomeDialog *>().size(), 1);
}

// The macro supplies main() with a QApplication. The Q_OBJECT class is defined in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(WelcomeDialogTest)
#include "test_welcome_dialog.moc"
