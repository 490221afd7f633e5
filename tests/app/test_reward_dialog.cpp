// The reward dialog by kind: its texts, pictures, actions and footer, the
// bubble's weight, what it reports, and the reward's photo arriving late.

#include "app_harness.h"
#include "webp_picture.h"

#include "app/dialogs/reward_dialog.h"
#include "app/kit/kit_widgets.h"
#include "artwork/gift_foreground_artwork.h"
#include "artwork/vector_icons.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

using tilvora::test::fixture_id;

namespace {

// The wildcard covers whatever object path follows, so late_photo_changes_nothing() can hold the
// photo's download without spelling out the full address.
const QString STORAGE_ROUTE = QStringLiteral("/storage/v1/*");

// With the default arguments the coupon has neither title nor picture, which makes the dialog fall
// back to its stock title and picture; content_by_kind() relies on that. A test that wants a
// downloaded photo passes only image_path and leaves the title as {}.
CouponRecord coupon_reward(const QString &title = {}, const QString &image_path = {}) {
    CouponRecord coupon;
    coupon.code = QStringLiteral("55001122334455");
    // Shown in the dialog as "−20 %": the stored number is positive and the sign is added for
    // display.
    coupon.percent = 20;
    coupon.kind = QStringLiteral("purchase");
    coupon.title = title;
    coupon.terms = QStringLiteral("Platí na jeden nákup.");
    coupon.image_path = image_path;
    return coupon;
}

// The description is set here, so the dialog shows it as the copy. The choice between description
// and terms is tested apart from this helper, in gift_copy().
GiftRecord gift_reward(const QString &image_path = {}) {
    GiftRecord gift;
    gift.id = fixture_id(11);
    gift.title = QStringLiteral("Plyšová panda");
    gift.description = QStringLiteral("Vyzdvihnite si ho v predajni.");
    gift.image_path = image_path;
    return gift;
}

// Builds the dialog directly instead of waiting for a notice to pop up, so a test can pair any
// reward with any kind. It does not set app.reward_dialog; a test that closes through the app has
// to do that itself.
RewardDialog *open(MainApp &app, RewardDialog::Reward reward, const QString &kind) {
    auto *dialog = new RewardDialog(app, std::move(reward), kind, fixture_id(80));
    app.add_dialog(dialog);
    return dialog;
}

QString text_named(RewardDialog *dialog, const QString &name) {
    auto *label = dialog->findChild<TextLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// The same string goes into the reward record and into the fake server's put_object(), so the two
// must be built with the same number. Coupon photos use the "gift/" folder here too.
QString photo_path(int number) {
    return QStringLiteral("gift/") + fixture_id(number) + QStringLiteral(".webp");
}

} // namespace

// Each test function takes its rows from the function of the same name ending in _data. Every row
// builds its own UiHarness and signs in again, so no dialog, language or held request carries over
// from one row to the next.
class RewardDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once after the last test function. The harnesses are local variables and
    // are gone by then, so a network thread still running would be a leftover.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void content_by_kind_data();
    void content_by_kind();
    void gift_copy_data();
    void gift_copy();
    void main_action_reports_once_data();
    void main_action_reports_once();
    void bubble_keeps_the_base_weight_data();
    void bubble_keeps_the_base_weight();
    void photo_takes_its_place_data();
    void photo_takes_its_place();
    void late_photo_changes_nothing_data();
    void late_photo_changes_nothing();
};

void RewardDialogTest::content_by_kind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("footer");
    QTest::newRow("coupon") << "coupon"
                            << "Malá radosť pre vás"
                            << "−20 %"
                            << "Odmena za nákupy"
                            << "Platí na jeden nákup."
                            << "Zobraziť kupón"
                            << "Podmienky nájdete v detaile odmeny.";
    QTest::newRow("gift") << "gift"
                          << "Malá radosť pre vás"
                          << "<none>"
                          << "Plyšová panda"
                          << "Vyzdvihnite si ho v predajni."
                          << "Pozrieť darček"
                          << "Podmienky nájdete v detaile odmeny.";
    // The empty title must fall back to the same text as the untitled coupon, although the
    // heading, copy and button differ.
    QTest::newRow("message without a title") << "message"
                                             << "Upozornenia"
                                             << "<none>"
                                             << "Odmena za nákupy"
                                             << "Otvorené aj v nedeľu."
                                             << "Zavrieť"
                                             << "";
}

// Checks what a freshly opened dialog shows when the reward has no photo of its own, so the
// pictures compared below are the stock ones for each kind.
void RewardDialogTest::content_by_kind() {
    QFETCH(QString, kind);
    QFETCH(QString, heading);
    QFETCH(QString, percent);
    QFETCH(QString, title);
    QFETCH(QString, copy);
    QFETCH(QString, primary);
    QFETCH(QString, footer);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // The coupon is the starting value and the branches replace it for the other kinds, so the
    // record type always agrees with the kind string given to open().
    RewardDialog::Reward reward = coupon_reward();
    if (kind == QLatin1String("gift"))
        reward = gift_reward();
    else if (kind == QLatin1String("message"))
        reward = MessageReward{fixture_id(80), QString(), QStringLiteral("Otvorené aj v nedeľu.")};
    RewardDialog *dialog = open(app, reward, kind);
    ui.flush();
    QCOMPARE(dialog->objectName(), QStringLiteral("PersonalRewardPopup"));
    // The popup's own heading and the speech bubble carry the same text, so both labels are
    // compared with one column.
    QCOMPARE(text_named(dialog, QStringLiteral("RewardPopupHeading")), heading);
    QCOMPARE(text_named(dialog, QStringLiteral("WelcomeSpeech")), heading);
    QCOMPARE(text_named(dialog, QStringLiteral("RewardPopupPercent")), percent);
    QCOMPARE(text_named(dialog, QStringLiteral("RewardPopupTitle")), title);
    QCOMPARE(text_named(dialog, QStringLiteral("RewardPopupCopy")), copy);
    QCOMPARE(text_named(dialog, QStringLiteral("WelcomeFooter")), footer);
    auto *action = dialog->findChild<KitButton *>(QStringLiteral("OpenPersonalReward"));
    QVERIFY(action);
    QCOMPARE(action->text(), primary);
    // The second button still exists but must be hidden and must refuse focus; otherwise it could
    // become a third stop in the Tab order checked at the end.
    QVERIFY(!dialog->secondary()->isVisible());
    QCOMPARE(dialog->secondary()->focusPolicy(), Qt::NoFocus);
    auto *close = dialog->findChild<KitButton *>(QStringLiteral("ClosePersonalReward"));
    QVERIFY(close);
    QCOMPARE(close->toolTip(), QStringLiteral("Zavrieť"));
    // The welcome content is gone.
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("WelcomeBenefit")));
    // The negation binds before the comparison, so this reads "the texture is missing exactly when
    // the kind is not gift". For a coupon both sides are true, for a gift both are false. The gift
    // here has no photo, so the texture must exist even without one.
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("RewardPopupTexture")) ==
            (kind != QLatin1String("gift")));

    auto *picture = dialog->findChild<ImageView *>(QStringLiteral("RewardPopupPhoto"));
    QVERIFY(picture);
    QVERIFY(picture->minimumHeight() >= 168);
    QImage expected;
    if (kind == QLatin1String("coupon"))
        expected = MainApp::asset_image(QStringLiteral("assets/gift.png"));
    else if (kind == QLatin1String("gift"))
        expected = tilvora::GiftArtwork::texture();
    else
        expected = tilvora::VectorIcons::get_icon(QStringLiteral("bell"))->level(0);
    // Two null images compare equal, so without this check a picture that failed to load on both
    // sides would pass the comparison below.
    QVERIFY(!expected.isNull());
    QCOMPARE(picture->image(), expected);
    // Focus moves between the main action and the close button only.
    action->setFocus();
    // Two presses are needed to prove the cycle: the first must go from the main action to the
    // close button, the second must come back. A further focusable widget would break one of the
    // two steps.
    QTest::keyClick(action, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), action);
}

// The rule behind the rows: a description that is present wins even when it is empty, and the
// terms step in only when it is missing or null. An empty description with terms therefore gives
// no copy label at all, not the terms.
void RewardDialogTest::gift_copy_data() {
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QString>("copy");
    const QString terms = QStringLiteral("Platí do konca mesiaca.");
    QTest::newRow("description and terms")
        << QJsonObject{{"description", "Sviečka"}, {"terms", terms}} << "Sviečka";
    QTest::newRow("empty description and terms")
        << QJsonObject{{"description", ""}, {"terms", terms}} << "<none>";
    QTest::newRow("no description, terms") << QJsonObject{{"terms", terms}} << terms;
    QTest::newRow("null description, terms")
        << QJsonObject{{"description", QJsonValue::Null}, {"terms", terms}} << terms;
    QTest::newRow("neither") << QJsonObject{} << "<none>";
}

// Goes through parse_gift() because the difference between a missing, a null and an empty
// description exists in the JSON. Setting the fields of a GiftRecord by hand would skip the step
// that has to keep them apart.
void RewardDialogTest::gift_copy() {
    QFETCH(QJsonObject, fields);
    QFETCH(QString, copy);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    QJsonObject record = fields;
    // The fields shared by all rows are added here, so that the table holds nothing but what
    // differs.
    record.insert("id", fixture_id(11));
    record.insert("title", "Plyšová panda");
    RewardDialog *dialog = open(ui.app(), parse_gift(record), QStringLiteral("gift"));
    ui.flush();
    QCOMPARE(text_named(dialog, QStringLiteral("RewardPopupCopy")), copy);
}

void RewardDialogTest::main_action_reports_once_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reported");
    QTest::newRow("coupon") << "coupon"
                            << "open";
    QTest::newRow("gift") << "gift"
                          << "open";
    QTest::newRow("message") << "message"
                             << "";
}

// Tries to finish the same dialog three times, with two clicks and a close request, and expects a
// single report carrying the value of the first. For a coupon that is "open"; a later close must
// neither replace it nor add an empty one.
void RewardDialogTest::main_action_reports_once() {
    QFETCH(QString, kind);
    QFETCH(QString, reported);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    RewardDialog::Reward reward = coupon_reward();
    if (kind == QLatin1String("gift"))
        reward = gift_reward();
    else if (kind == QLatin1String("message"))
        reward = MessageReward{fixture_id(80), QStringLiteral("Oznam"), QString()};
    RewardDialog *dialog = open(app, reward, kind);
    ui.flush();
    // The spy has to be connected before the first click, or the one report would be missed.
    QSignalSpy finished(dialog, &DialogLayer::finished);
    auto *action = dialog->findChild<KitButton *>(QStringLiteral("OpenPersonalReward"));
    action->click();
    // The button is used again through a plain pointer right after the first click, so finishing
    // must not delete the dialog before control returns to the event loop.
    action->click();
    dialog->request_close();
    ui.flush();
    QCOMPARE(finished.size(), 1);
    // The outer first() picks the emission, the inner one its first argument, which is the
    // reported action.
    QCOMPARE(finished.first().first().toString(), reported);
}

void RewardDialogTest::bubble_keeps_the_base_weight_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Slovak") << "sk" << true;
    QTest::newRow("English") << "en" << false;
    QTest::newRow("Hungarian") << "hu" << false;
}

// Compares the bubble's weight with the app's own fonts rather than with a fixed number, so a
// change of font there does not break the test. The pixel size is pinned separately to 18.
void RewardDialogTest::bubble_keeps_the_base_weight() {
    QFETCH(QString, language);
    QFETCH(bool, bold);
    UiHarness::Options options;
    // The language must be in the options before the harness is built, since they are handed to
    // its constructor.
    options.saved_language = language;
    UiHarness ui(options);
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    RewardDialog *dialog = open(app, coupon_reward(), QStringLiteral("coupon"));
    ui.flush();
    auto *speech = dialog->findChild<TextLabel *>(QStringLiteral("WelcomeSpeech"));
    QVERIFY(speech);
    QCOMPARE(speech->font().pixelSize(), 18);
    QCOMPARE(speech->font().weight(), (bold ? app.bold_font : app.regular_font).weight());
    // The content column keeps 10 apart in every language; Hungarian keeps
    // only the panel's top margin and the main action's size of its own.
    auto *content = dialog->findChild<QWidget *>(QStringLiteral("WelcomeBenefitsContent"));
    QCOMPARE(content->layout()->spacing(), 10);
    // Hungarian is expected to have a top margin of 44 instead of 48 and button text of 14 pixels
    // instead of 16.
    const bool compact = language == QLatin1String("hu");
    QCOMPARE(dialog->panel()->box().margins.top(), compact ? 44 : 48);
    QCOMPARE(dialog->primary()->font().pixelSize(), compact ? 14 : 16);
}

void RewardDialogTest::photo_takes_its_place_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("coupon") << "coupon";
    QTest::newRow("gift") << "gift";
}

// A coupon and a gift treat the same downloaded photo differently: for the coupon it replaces the
// picture, for the gift it goes into a separate layer behind the content.
void RewardDialogTest::photo_takes_its_place() {
    QFETCH(QString, kind);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    const QString path = photo_path(81);
    // The object is stored before the dialog opens, so the download finds it whenever it starts.
    // The size of 40 by 30 also serves as the mark by which the coupon branch recognises the
    // photo.
    ui.server().put_object(path, webp_picture(QSize(40, 30), Qt::darkGreen));
    const bool gift = kind == QLatin1String("gift");
    RewardDialog *dialog =
        gift ? open(app, gift_reward(path), kind) : open(app, coupon_reward({}, path), kind);
    auto *picture = dialog->findChild<ImageView *>(QStringLiteral("RewardPopupPhoto"));
    // Taken before wait_until() runs, so this is the picture from before the photo was awaited.
    const QImage first = picture->image();
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    if (gift) {
        // The gift picture stays in front; the photo lies faintly behind the panel.
        QCOMPARE(picture->image(), first);
        auto *background = dialog->findChild<QWidget *>(QStringLiteral("RewardPopupTexture"));
        QVERIFY(background);
        QCOMPARE(background->parentWidget(), dialog->panel());
        QCOMPARE(background->geometry(), dialog->panel()->rect());
        // Qt paints sibling widgets in the order of the child list, so index 0 puts the photo
        // beneath everything else in the panel.
        QCOMPARE(dialog->panel()->children().indexOf(background), 0);
        // The layer covers the whole panel, so it must let mouse events through.
        QVERIFY(background->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!dialog->findChildren<BoxPanel *>(QStringLiteral("RewardPopupBacking")).isEmpty());
        // The photo is faint, so its exact colour is not compared. Any tint at the centre is
        // enough to show that something was painted; a blank layer would give pure white.
        const QImage shown = background->grab().toImage();
        QVERIFY(shown.pixelColor(shown.rect().center()) != QColor(Qt::white));
    } else {
        QCOMPARE(picture->image().size(), QSize(40, 30));
    }
}

void RewardDialogTest::late_photo_changes_nothing_data() {
    QTest::addColumn<bool>("sign_out");
    QTest::newRow("closed meanwhile") << false;
    QTest::newRow("signed out meanwhile") << true;
}

// The photo's reply is kept back until the dialog is closed or the member signed out, then let
// through. Handling it must neither touch a deleted dialog nor change the picture of one that is
// still open.
void RewardDialogTest::late_photo_changes_nothing() {
    QFETCH(bool, sign_out);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    const QString path = photo_path(82);
    ui.server().put_object(path, webp_picture(QSize(40, 30), Qt::darkGreen));
    // Must come before open(), otherwise the reply could arrive before the state has changed and
    // the test would no longer cover a late photo.
    ui.server().hold(STORAGE_ROUTE);
    // QPointer turns null when the dialog is deleted, which is how the closed case is recognised
    // at the end.
    QPointer<RewardDialog> dialog = open(app, coupon_reward({}, path), QStringLiteral("coupon"));
    // close_reward_popup() takes no dialog, so the app has to know which one is its reward popup;
    // open() does not tell it.
    app.reward_dialog = dialog.data();
    // Confirms that the request is under way before anything is closed. Without it the close could
    // come first and no late reply would exist.
    QVERIFY(ui.server().wait_for_held(1));
    QPointer<ImageView> picture =
        dialog->findChild<ImageView *>(QStringLiteral("RewardPopupPhoto"));
    const QImage first = picture->image();
    if (sign_out)
        ui.accounts()->clear_session();
    else
        app.close_reward_popup(false);
    ui.server().release_all();
    // Waiting until nothing is in flight makes sure the late reply has been dealt with, so the
    // checks below do not pass merely because it is still on its way.
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    // Signing out leaves this dialog open with its first picture, whereas closing deletes it.
    if (sign_out) {
        QVERIFY(dialog && picture);
        QCOMPARE(picture->image(), first);
    } else {
        QVERIFY(!dialog);
    }
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(RewardDialogTest)
#include "test_reward_dialog.moc"
