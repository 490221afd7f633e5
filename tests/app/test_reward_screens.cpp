// The reward rules page around its chosen banner, and the gifts page.

#include "app_harness.h"

#include "app/kit/kit_widgets.h"
#include "locale/localization.h"

#include <QTest>

using tilvora::test::fixture_gift;
using tilvora::test::fixture_id;

namespace {

// Drives the reward rules page and the gifts page through a UiHarness and checks what the page
// shows after each step. The rules tests open their page by open_reward_banner or by a click on
// the coupons page, then press choice buttons and look for the banner or paragraph that belongs to
// them. The gifts tests put parsed records straight into personal_gifts and then show the gift
// page, so the list has to be set before show_screen. They also set the clock to NOW, the instant
// that decides which gifts have expired.
const QDateTime NOW(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);

// Works on the notices present at the moment of the call, so it has to follow the sign-in. With
// their ids in reward_popups_shown the app counts them as already shown, and the test can go on by
// clicks on the page itself.
void quiet_popups(MainApp &app) {
    for (const NoticeRecord &notice : app.member_notices)
        app.reward_popups_shown.insert(notice.id);
}

// The index is the same number that open_reward_banner takes: index 2 looks for "RewardChoice2",
// the button of banner 2.
KitButton *choice(UiHarness &ui, int index) {
    return ui.find<KitButton>(QStringLiteral("RewardChoice") + QString::number(index));
}

// Takes the title by position, as the second TextLabel in the card, so a label placed before it in
// the card would change the result. A card with fewer than two labels adds nothing, which can make
// the list shorter than the number of cards.
QStringList gift_titles(MainApp &app) {
    QStringList titles;
    for (QWidget *card : app.findChildren<QWidget *>(QStringLiteral("GiftCard"))) {
        const QList<TextLabel *> labels = card->findChildren<TextLabel *>();
        if (labels.size() > 1)
            titles << labels.at(1)->text();
    }
    return titles;
}

} // namespace

class RewardScreensTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once after the last test. Each harness is a local of its test function, so
    // it has been destroyed by then and its threads should be gone.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void rules_buttons_and_paragraphs_data();
    void rules_buttons_and_paragraphs();
    void rules_banner_press_only_notes();
    void rules_return_to_their_origin();
    void rules_under_own_rules();
    void gifts_list_available_records();
    void gifts_empty_state_data();
    void gifts_empty_state();
};

void RewardScreensTest::rules_buttons_and_paragraphs_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("banner");
    QTest::newRow("welcome banner") << "sk" << 0;
    QTest::newRow("second reward") << "sk" << 2;
    // In this row the captions are compared only with configured_reward_label, because the fixed
    // list in the test is Slovak.
    QTest::newRow("welcome banner in German") << "de" << 0;
}

void RewardScreensTest::rules_buttons_and_paragraphs() {
    QFETCH(QString, language);
    QFETCH(int, banner);
    UiHarness::Options options;
    // The language goes into the options because the harness starts the app while it is being
    // constructed.
    options.saved_language = language;
    UiHarness ui(options);
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    app.open_reward_banner(banner);
    ui.flush();
    QCOMPARE(app.screen, QStringLiteral("reward_rules"));
    // Captions of the rules in force, the shown banner's button primary.
    const QStringList slovak{
        QStringLiteral("Uvítací kupón −15 %"), QStringLiteral("Každý 5. nákup · −10 %"),
        QStringLiteral("Každý 10. nákup · −15 %"), QStringLiteral("Každý 25. nákup · −20 %")};
    for (int index = 0; index < 4; ++index) {
        KitButton *button = choice(ui, index);
        QVERIFY(button);
        QCOMPARE(button->text(), app.configured_reward_label(index));
        if (language == QLatin1String("sk"))
            QCOMPARE(button->text(), slovak.at(index));
        // With banner 2 open, the button at index 2 must be AQUA and those at 0, 1 and 3 WHITE.
        QCOMPARE(button->idle_box.fill, index == banner ? Style::AQUA : Style::WHITE);
        QVERIFY(button->minimumHeight() >= 40);
    }
    // Comparing the two truth values checks both directions: the paragraph must be there for
    // banner 0 and must be absent for banner 2.
    QCOMPARE(ui.find<QWidget>(QStringLiteral("WelcomeParagraph")) != nullptr, banner == 0);
    QVERIFY(ui.find_text(QStringLiteral(
        "Platí v našich predajniach na Slovensku uvedených v časti Moje obchody. Každý kupón je "
        "jednorazový; použitý kód už neplatí.")));
}

// The rules page is already open, so a press on its banner has nowhere to lead: the screen stays
// and a note appears in the feedback line.
void RewardScreensTest::rules_banner_press_only_notes() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.open_reward_banner(1);
    ui.flush();
    QWidget *banner = ui.find<QWidget>(QStringLiteral("RewardBanner1"));
    QVERIFY(banner);
    // The search starts at the banner, so only a child of RewardBanner1 can be clicked.
    ui.click(banner->findChild<QWidget *>(QStringLiteral("OpenBanner")));
    QCOMPARE(app.screen, QStringLiteral("reward_rules"));
    QCOMPARE(UiHarness::text_of(ui.find<QWidget>(QStringLiteral("Feedback"))),
             QStringLiteral("Podrobné podmienky sú uvedené pod bannerom."));
}

// Goes from coupons to the rules, through two choices there and back. Changing the banner inside
// the page must not count as a new origin, so one press on the back button still leads to coupons.
void RewardScreensTest::rules_return_to_their_origin() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    quiet_popups(app);
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    QVERIFY(ui.click_text(QStringLiteral("Ako fungujú zľavy")));
    ui.click(choice(ui, 3));
    QCOMPARE(app.selected_reward_banner, 3);
    QVERIFY(ui.find<QWidget>(QStringLiteral("RewardBanner3")));
    ui.click(choice(ui, 0));
    QVERIFY(ui.find<QWidget>(QStringLiteral("WelcomeParagraph")));
    ui.click(ui.find<QWidget>(QStringLiteral("BackButton")));
    QCOMPARE(app.screen, QStringLiteral("coupons"));
}

void RewardScreensTest::rules_under_own_rules() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // Starts from the record in force and changes one entry, so the other rules stay as they were.
    QJsonObject rules = app.rewards.rules_config().record;
    rules["minimum_cents"] = 1500;
    app.rewards.configure(rules);
    // The rules and the texts are told the amount separately, and both before the page is built.
    // The 1500 cents appear in the paragraph as 15 €.
    AppLocale::set_minimum_cents(1500);
    app.open_reward_banner(0);
    ui.flush();
    // The welcome banner keeps its artwork; the others are configured panels.
    QVERIFY(ui.find<QWidget>(QStringLiteral("RewardBanner0")));
    ui.click(choice(ui, 2));
    QVERIFY(ui.find<QWidget>(QStringLiteral("ConfiguredRewardBanner2")));
    QVERIFY(!ui.find<QWidget>(QStringLiteral("WelcomeParagraph")));
    // The minimum amount is written into both places of the paragraph.
    const QString counted = UiHarness::text_of(ui.find_text(QStringLiteral(
        "Počítajú sa nákupy s konečnou zaplatenou sumou vyššou ako 20 €; presne 20 € sa "
        "nezapočíta. Nový kupón získaný nákupom použijete pri ďalšom nákupe. Na jeden nákup "
        "možno uplatniť jeden z týchto kupónov.")));
    // The paragraph was looked up by its wording with 20 €, yet the label found reads 15 €. Both
    // mentions must have been replaced, hence the count of 2.
    QCOMPARE(counted.count(QStringLiteral("15 €")), 2);
    // The amount is static and outlives this harness, so it goes back to 2000 cents, the 20 € of
    // the source wording.
    AppLocale::set_minimum_cents(2000);
}

// Six entries go in and two cards come out: the number and the bare string are not records, one
// gift is used and one has expired. The panda and the gift without a title remain.
void RewardScreensTest::gifts_list_available_records() {
    UiHarness ui;
    ui.set_now(NOW);
    QVERIFY(ui.sign_in_member(QStringLiteral("rewards")));
    MainApp &app = ui.app();
    quiet_popups(app);
    QJsonObject used = fixture_gift(fixture_id(13), QStringLiteral("Použitý darček"));
    used["used"] = true;
    QJsonObject expired = fixture_gift(fixture_id(14), QStringLiteral("Starý darček"));
    expired["expires_at"] = QStringLiteral("2026-12-01T00:00:00Z");
    QJsonObject untitled = fixture_gift(fixture_id(15), QString());
    // The key is removed altogether, so the card has to fall back to the general title "Darček pre
    // vás".
    untitled.remove("title");
    // Entries that are not records are passed over by the snapshot reader.
    const QJsonArray gifts{fixture_gift(fixture_id(11), QStringLiteral("Plyšová panda")),
                           QJsonValue(7),
                           used,
                           QStringLiteral("darček"),
                           expired,
                           untitled};
    app.personal_gifts = parse_gifts(gifts);
    app.show_screen(QStringLiteral("gift"));
    ui.flush();
    QCOMPARE(gift_titles(app), (QStringList{"Plyšová panda", "Darček pre vás"}));
    QVERIFY(!ui.find<QWidget>(QStringLiteral("NoGiftPicture")));
    // Both carry an expiry; a gift without one has no line (see the empty-state test).
    QCOMPARE(ui.find_all_text(QStringLiteral("Platí do: 30. 06. 2099 o 21:59 UTC")).size(), 2);
    AppLocale::set_code(QStringLiteral("hu"), false);
    // The page is shown again so that its texts are built in the new language. The date changes
    // its form as well: "30. 06. 2099 o 21:59 UTC" becomes "30.06.2099, 21:59 UTC".
    app.show_screen(QStringLiteral("gift"));
    ui.flush();
    QCOMPARE(ui.find_all_text(QStringLiteral("Érvényes eddig: 30.06.2099, 21:59 UTC")).size(), 2);
    AppLocale::set_code(QStringLiteral("sk"), false);

    QJsonObject lasting = fixture_gift(fixture_id(16), QStringLiteral("Hrnček"));
    // An empty QJsonValue is a JSON null, so the key stays in the record without a date. Such a
    // gift is listed and does not expire.
    lasting["expires_at"] = QJsonValue();
    app.personal_gifts = parse_gifts(QJsonArray{lasting});
    app.show_screen(QStringLiteral("gift"));
    ui.flush();
    QCOMPARE(gift_titles(app), QStringList{"Hrnček"});
    QVERIFY(!ui.find<QWidget>(QStringLiteral("ValidUntil")));
}

void RewardScreensTest::gifts_empty_state_data() {
    QTest::addColumn<bool>("none_at_all");
    QTest::newRow("no gifts") << true;
    QTest::newRow("all used or expired") << false;
}

// An empty list and a list whose records are all filtered out must look the same to the member: no
// card, but the picture and the text.
void RewardScreensTest::gifts_empty_state() {
    QFETCH(bool, none_at_all);
    UiHarness ui;
    ui.set_now(NOW);
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    QJsonObject used = fixture_gift(fixture_id(13), QStringLiteral("Použitý darček"));
    used["used"] = true;
    QJsonObject expired = fixture_gift(fixture_id(14), QStringLiteral("Starý darček"));
    // Equal to NOW, so this row pins the boundary: a gift is available only while its expiry lies
    // later than the clock, and the instant of expiry already counts as expired.
    expired["expires_at"] = QStringLiteral("2026-12-31T10:00:00Z"); // that very second
    app.personal_gifts = none_at_all ? QList<GiftRecord>{} : parse_gifts(QJsonArray{used, expired});
    app.show_screen(QStringLiteral("gift"));
    ui.flush();
    QVERIFY(gift_titles(app).isEmpty());
    auto *picture = ui.find<ImageView>(QStringLiteral("NoGiftPicture"));
    // A view can exist without a picture, so the image itself is checked too.
    QVERIFY(picture && !picture->image().isNull());
    QVERIFY(ui.find_text(QStringLiteral("Zatiaľ pre vás nemáme žiadny darček. Keď niečo "
                                        "pripravíme, nájdete to práve tu.")));
}

// The moc file is included at the end because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(RewardScreensTest)
#include "test_reward_screens.moc"
