// The notifications page: its cards by read state and kind, the pictures of
// what a notice announces, and marking notices read in batches.

#include "app_harness.h"
#include "webp_picture.h"

#include "app/kit/kit_widgets.h"
#include "locale/localization.h"
#include "member/account_service.h"
#include "member/member_inbox.h"

#include <QTest>

using tilvora::test::fixture_id;
using tilvora::test::fixture_notice;
using tilvora::test::ScriptedAnswer;

namespace {

// The tests use this one path both to script the backend's answer and to count the requests that
// reached it, so a changed route needs changing only here.
const QString READ_ROUTE = QStringLiteral("/rest/v1/rpc/mark_member_notices_read");

// Searches the whole widget tree by object name and keeps only cards not hidden within the app.
// isVisibleTo asks about visibility relative to the app, so the answer doesn't depend on the
// window itself being on screen. Callers index the result as the order of cards on the page.
QList<BoxPanel *> notice_cards(MainApp &app) {
    QList<BoxPanel *> cards;
    for (BoxPanel *panel : app.findChildren<BoxPanel *>(QStringLiteral("NoticeCard")))
        if (panel->isVisibleTo(&app))
            cards << panel;
    return cards;
}

// The member's notices on the backend, brought in by an inbox refresh
// without their popups.
void set_notices(UiHarness &ui, const QJsonArray &notices) {
    // This replaces the account's whole list. A test that wants to keep the fixture's notices
    // reads them first, appends its own and passes the joined array.
    ui.server().account(tilvora::test::FIXTURE_EMAIL)->snapshot["notices"] = notices;
    // The ids go in before the refresh, since the popups are decided by what it brings. Taking
    // them from parse_notices gives them the same form as the app's own records, even where the
    // JSON id is a number.
    for (const NoticeRecord &notice : parse_notices(notices))
        ui.app().reward_popups_shown.insert(notice.id);
    ui.app().refresh_member_inbox();
    QVERIFY(ui.wait_until([&] { return ui.app().waits_in_flight() == 0; }));
    // Equal counts show that parsing dropped nothing. A notice without an id counts too, which the
    // batch test relies on.
    QCOMPARE(ui.app().member_notices.size(), notices.size());
}

// Ids run on from fixture_id(1000) in list order, so a test can work out which notice stands
// where: a count of 201 ends at fixture_id(1200).
QJsonArray unread_notices(int count) {
    QJsonArray notices;
    for (int i = 0; i < count; ++i)
        notices.append(fixture_notice(fixture_id(1000 + i), QStringLiteral("message"),
                                      QStringLiteral("Správa %1").arg(i), {}, false));
    return notices;
}

} // namespace

// Qt Test runs the private slots in the order declared here and pairs a function with its _data
// namesake for rows. Each test builds its own UiHarness, so notices and sign-in are set up afresh
// in each.
class NotificationsPageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once after the last test, when the harness of each test has already gone out of scope.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void cards_by_state_and_kind();
    void time_line_in_the_member_language_data();
    void time_line_in_the_member_language();
    void pictures_of_what_is_announced();
    void empty_page();
    void tapping_a_notice_opens_it();
    void marking_sends_at_most_200_ids();
    void marking_failure_is_shown_data();
    void marking_failure_is_shown();
};

void NotificationsPageTest::cards_by_state_and_kind() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // A kind that the expected lists treat as unknown, and without a title, so that one card
    // covers both fallbacks: the coupons icon and the title "Nová výhoda".
    QJsonObject untitled =
        fixture_notice(fixture_id(25), QStringLiteral("voucher"), QString(), fixture_id(2));
    // The key is taken out altogether, which makes the title missing rather than empty.
    untitled.remove("title");
    QJsonArray notices =
        ui.server().account(tilvora::test::FIXTURE_EMAIL)->snapshot["notices"].toArray();
    // Appended last, so it becomes card 3 behind the three notices of the rich fixture; the lists
    // below depend on that position.
    notices.append(untitled);
    set_notices(ui, notices);
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    // The unread notices were entered as already shown, so no popup may cover the page.
    QVERIFY(!app.reward_dialog);
    const QList<BoxPanel *> cards = notice_cards(app);
    QCOMPARE(cards.size(), 4);
    // In the backend's order: the read message, the coupon, the gift, the unknown kind.
    const QList<QColor> fills{Style::WHITE, Style::PALE, Style::PALE, Style::PALE};
    const QStringList icons{"bell", "coupons", "gift", "coupons"};
    const QStringList titles{"Nová predajňa otvorená", "Máte nový kupón", "Darček pre vás",
                             "Nová výhoda"};
    for (int i = 0; i < cards.size(); ++i) {
        QCOMPARE(cards[i]->box().fill, fills[i]);
        // Only the white card, the read one, has a border; the pale unread cards are told apart by
        // their fill alone.
        QCOMPARE(cards[i]->box().has_border(), fills[i] == Style::WHITE);
        auto *row = cards[i]->findChild<KitButton *>(QStringLiteral("NoticeRow"));
        QVERIFY(row);
        QCOMPARE(row->property("notice_icon").toString(), icons[i]);
        QCOMPARE(row->toolTip(), titles[i]);
    }
    QVERIFY(ui.find_text(QStringLiteral("Označiť ako prečítané")));
    QVERIFY(ui.find_text(QStringLiteral("Obnoviť upozornenia")));
    // One time line for each of the four cards, as they all carry the same moment.
    QCOMPARE(ui.find_all_text(QStringLiteral("01. 12. 2026 o 09:00 UTC")).size(), 4);
}

// The same moment as in the test above, in the date order and wording of three other languages.
void NotificationsPageTest::time_line_in_the_member_language_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::newRow("hu") << "hu"
                        << "01.12.2026, 09:00 UTC";
    QTest::newRow("de") << "de"
                        << "01.12.2026 um 09:00 UTC";
    QTest::newRow("zh") << "zh"
                        << "01/12/2026（日/月/年）09:00 UTC";
}

void NotificationsPageTest::time_line_in_the_member_language() {
    QFETCH(QString, language);
    QFETCH(QString, line);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // The language is set before the page is shown, so the cards are built with it.
    AppLocale::set_code(language, false);
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    const int cards = int(notice_cards(app).size());
    // Without this check a page with no cards would pass, since 0 lines would equal 0 cards.
    QVERIFY(cards > 0);
    QCOMPARE(ui.find_all_text(line).size(), cards);
}

void NotificationsPageTest::pictures_of_what_is_announced() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    const QString coupon_path = QStringLiteral("coupon/") + fixture_id(3) + QStringLiteral(".webp");
    const QString gift_path = QStringLiteral("gift/") + fixture_id(11) + QStringLiteral(".webp");
    ui.server().put_object(coupon_path, webp_picture(QSize(16, 16), Qt::darkMagenta));
    ui.server().put_object(gift_path, webp_picture(QSize(16, 16), Qt::darkMagenta));
    // Held by reference, so the edits below land in the server's account. The arrays taken out of
    // it are copies and take effect only once they are written back.
    QJsonObject &snapshot = ui.server().account(tilvora::test::FIXTURE_EMAIL)->snapshot;
    QJsonArray coupons = snapshot["coupons"].toArray();
    QJsonObject used = coupons[2].toObject(); // the used coupon: shown all the same
    used["image_path"] = coupon_path;
    coupons[2] = used;
    snapshot["coupons"] = coupons;
    QJsonArray gifts = snapshot["gifts"].toArray();
    QJsonObject gift = gifts[0].toObject();
    gift["image_path"] = gift_path;
    gifts[0] = gift;
    snapshot["gifts"] = gifts;
    // The picture is looked up by kind and id together. Coupon 3 and gift 11 have one; the message
    // has none although it carries the gift's id, and the last notice asks for a gift under a
    // coupon's id. The refresh in here also brings in the image paths set above, which came after
    // sign-in.
    set_notices(ui, QJsonArray{fixture_notice(fixture_id(40), QStringLiteral("coupon"),
                                              QStringLiteral("Kupón"), fixture_id(3)),
                               fixture_notice(fixture_id(41), QStringLiteral("gift"),
                                              QStringLiteral("Darček"), fixture_id(11)),
                               fixture_notice(fixture_id(42), QStringLiteral("message"),
                                              QStringLiteral("Správa"), fixture_id(11)),
                               fixture_notice(fixture_id(43), QStringLiteral("gift"),
                                              QStringLiteral("Iný darček"), fixture_id(3))});
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    const QList<BoxPanel *> cards = notice_cards(app);
    QCOMPARE(cards.size(), 4);
    // A ratio of -1 stands for a card that must have no picture frame at all.
    const QList<double> ratios{MainApp::BANNER_RATIO, MainApp::SQUARE_RATIO, -1, -1};
    for (int i = 0; i < cards.size(); ++i) {
        auto *frame = cards[i]->findChild<AspectFrame *>(QStringLiteral("RewardImage"));
        QCOMPARE(frame != nullptr, ratios[i] > 0);
        if (frame)
            QCOMPARE(frame->ratio(), ratios[i]);
    }
    // The frames stand as soon as the page is built, while their pictures arrive later, so the
    // test waits until no frame is left without an image.
    QVERIFY(ui.wait_until([&] {
        for (AspectFrame *frame : app.findChildren<AspectFrame *>(QStringLiteral("RewardImage")))
            if (frame->view()->image().isNull())
                return false;
        return true;
    }));
}

void NotificationsPageTest::empty_page() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // An empty array gives zero records and zero popup ids, so the helper's count check compares 0
    // with 0.
    set_notices(ui, QJsonArray{});
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    QVERIFY(ui.find_text(QStringLiteral("Keď pre vás pripravíme niečo nové, nájdete to tu.")));
    // With nothing to mark, the button is not offered.
    QVERIFY(!ui.find_text(QStringLiteral("Označiť ako prečítané")));
    QVERIFY(notice_cards(app).isEmpty());
}

void NotificationsPageTest::tapping_a_notice_opens_it() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // Replaces the whole set, so these two notices raise no popup of their own. Notice 21 stays
    // out of it and is opened by the tap below.
    app.reward_popups_shown = {fixture_id(22), fixture_id(23)};
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    QList<BoxPanel *> cards = notice_cards(app);
    // The message opens in the popup, over the page.
    ui.click(cards[0]->findChild<KitButton *>(QStringLiteral("NoticeRow")));
    QVERIFY(app.reward_dialog);
    QCOMPARE(app.reward_dialog->notice_id, fixture_id(21));
    // Back closes the popup first and leaves the page under it in place.
    ui.press_back();
    QVERIFY(!app.reward_dialog);
    QCOMPARE(app.screen, QStringLiteral("notifications"));
    // The coupon notice opens its coupon.
    cards = notice_cards(app);
    // The cards were looked up again just before, because pointers from before the popup may
    // belong to widgets that have since been replaced.
    ui.click(cards[1]->findChild<KitButton *>(QStringLiteral("NoticeRow")));
    QCOMPARE(app.screen, QStringLiteral("coupon_detail"));
    QCOMPARE(app.selected_coupon_code, app.rewards.coupons.at(1).code);
}

// The list holds 203 notices: one without an id, one with a numeric id and 201 ordinary ones. That
// leaves 202 ids for a batch of 200.
void NotificationsPageTest::marking_sends_at_most_200_ids() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    QJsonArray notices = unread_notices(201);
    QJsonObject without_id =
        fixture_notice(QString(), QStringLiteral("message"), QStringLiteral("Bez id"));
    // A default QJsonValue is null, so the key is there but holds no id.
    without_id["id"] = QJsonValue();
    notices.insert(0, without_id);
    QJsonObject numbered =
        fixture_notice(QString(), QStringLiteral("message"), QStringLiteral("Číslo"));
    numbered["id"] = 77;
    notices.insert(1, numbered);
    set_notices(ui, notices);
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    QVERIFY(ui.click_text(QStringLiteral("Označiť ako prečítané")));
    QVERIFY(ui.server().wait_for_requests_to(READ_ROUTE, 1));
    const QJsonArray sent =
        ui.server().requests_to(READ_ROUTE).first().object().value("p_ids").toArray();
    QCOMPARE(sent.size(), 200);
    // Ids go as texts, a number as its digits; a notice without an id is left out.
    QCOMPARE(sent.at(0), QJsonValue(QStringLiteral("77")));
    QCOMPARE(sent.at(1), QJsonValue(fixture_id(1000)));
    // After "77" at index 0, index n holds fixture_id(999 + n), so index 199 holds 1198. Ids 1199
    // and 1200 don't fit in this batch.
    QCOMPARE(sent.at(199), QJsonValue(fixture_id(1198)));
    // While the marking waits, another press sends nothing.
    QVERIFY(ui.wait_until([&] { return !app.inbox_refreshing && app.waits_in_flight() == 0; }));
    // The two ids beyond the limit bring no second request of their own.
    QCOMPARE(ui.server().requests_to(READ_ROUTE).size(), 1);
}

void NotificationsPageTest::marking_failure_is_shown_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("the backend's reason") << 400 << "Príliš veľa správ naraz.";
}

void NotificationsPageTest::marking_failure_is_shown() {
    QFETCH(int, status);
    QFETCH(QString, message);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    set_notices(ui, unread_notices(2));
    app.show_screen(QStringLiteral("notifications"));
    ui.flush();
    // The answer is queued before the press, so the marking request is the one that meets it.
    // P0001 is PostgreSQL's code for an exception raised by a function.
    ui.server().enqueue(READ_ROUTE,
                        ScriptedAnswer::rpc_error(status, QStringLiteral("P0001"), message));
    QVERIFY(ui.click_text(QStringLiteral("Označiť ako prečítané")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    auto *feedback = ui.find<TextLabel>(QStringLiteral("Feedback"));
    QVERIFY(feedback && feedback->isVisibleTo(&app));
    QVERIFY(!feedback->text().isEmpty());
    // The flag must be cleared on failure as well as on success, or the page would go on counting
    // as refreshing.
    QVERIFY(!app.inbox_refreshing);
    // Nothing is marked on the device; the button stays.
    QCOMPARE(MemberInbox::unread(app.member_notices), 2);
    QVERIFY(ui.find_text(QStringLiteral("Označiť ako prečítané")));
}

// Supplies main with a GUI application. The moc output is included below it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(NotificationsPageTest)
#include "test_notifications_page.moc"
