// The coupons page (progress card, tabs, the look of each coupon card) and
// the coupon detail (banner or picture, offer card, validity, barcode).

#include "app_harness.h"
#include "member/barcode_scanner.h"
#include "mascot_check.h"
#include "webp_picture.h"

#include "app/dialogs/panda_pattern.h"
#include "app/kit/kit_widgets.h"
#include "app/kit/template_text.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

using tilvora::test::fixture_coupon;
using tilvora::test::fixture_id;

namespace {

// A fixed clock for the tests that depend on the time. The expired coupons built below end on 30
// December at 10:00 UTC, exactly 24 hours before this moment, so they are past their end on every
// run, whatever the machine's own date.
const QDateTime NOW(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);

// The member's coupons on the backend, brought in by an inbox refresh.
void set_coupons(UiHarness &ui, const QJsonArray &coupons) {
    // The account's whole list is replaced, not extended, so coupons from the sign-in fixture
    // cannot mix with the ones under test. The member has to be signed in before this is called,
    // since a refresh without a session ends at once.
    ui.server().account(tilvora::test::FIXTURE_EMAIL)->snapshot["coupons"] = coupons;
    ui.app().refresh_member_inbox();
    QVERIFY(ui.wait_until([&] { return ui.app().waits_in_flight() == 0; }));
    // Proves that the refresh really reached the app's state. Without this check a test could go
    // on with the coupons it had from signing in.
    QCOMPARE(ui.app().rewards.coupons.size(), coupons.size());
}

// Builds one backend record on top of the shared fixture. The id and the code are the same on
// every call, so a test can select the coupon by its code, but two records from here in one list
// would be duplicates.
QJsonObject coupon(const QString &kind, int percent, bool used = false, bool expired = false,
                   const QString &title = {}) {
    QJsonObject record =
        fixture_coupon(fixture_id(70), QStringLiteral("55001122334455"), percent, kind, 10, used);
    // Only the expired variant gets its own end time. The others keep the fixture's, and the tests
    // that expect an available coupon rely on that one not having passed at NOW.
    if (expired)
        record["expires_at"] = QStringLiteral("2026-12-30T10:00:00Z");
    // Without a title the record keeps what the fixture gave it, and the card shows the standard
    // heading for its kind.
    if (!title.isEmpty())
        record["title"] = title;
    return record;
}

// Searches the whole widget tree, so hidden cards are found too and have to be filtered out.
// Visibility is asked relative to the app, which does not depend on the window itself being shown.
// The cards come in child order, and tabs_and_order reads the page's order from that.
QList<BoxPanel *> coupon_cards(MainApp &app) {
    QList<BoxPanel *> cards;
    for (BoxPanel *panel : app.findChildren<BoxPanel *>(QStringLiteral("CouponCard")))
        if (panel->isVisibleTo(&app))
            cards << panel;
    return cards;
}

// A missing parent, a missing label and an empty label all give an empty text. Callers use this to
// test for absence, but cannot tell the three apart.
QString label_text(QWidget *parent, const QString &name) {
    auto *label = parent ? parent->findChild<TextLabel *>(name) : nullptr;
    return label ? label->text() : QString();
}

} // namespace

// Each screen test builds its own harness, signs in, puts coupons or state into the app, opens the
// page with show_screen and flushes before it looks at any widget. State such as the tab, the
// selected code or the language is set before show_screen, so that the page is built from it. A
// function ending in _data supplies the rows for the test of the same name. Expected texts are
// Slovak unless the row names another language.
class CouponScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once, after the last test function. The harnesses are locals of the tests
    // and are gone by then, so a network thread still running here has outlived its owner.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void card_look_data();
    void card_look();
    void used_line_in_the_member_language_data();
    void used_line_in_the_member_language();
    void progress_card_data();
    void progress_card();
    void mascots_at_a_tenth_on_the_progress_card_data();
    void mascots_at_a_tenth_on_the_progress_card();
    void empty_tabs();
    void tabs_and_order();
    void detail_banner_or_picture_data();
    void detail_banner_or_picture();
    void detail_validity_line_data();
    void detail_validity_line();
    void detail_refuses_missing_or_spent_coupon_data();
    void detail_refuses_missing_or_spent_coupon();
    void detail_barcode_scans_back();
    void rules_open_from_the_detail_and_return();
};

// The rows pin the order in which a card's look is chosen. A used coupon is gray whatever else it
// is; otherwise welcome is rose; otherwise 20 % is lavender and the lower percentages here are
// ice. Expiry changes the label and the foot but not the pattern.
void CouponScreensTest::card_look_data() {
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("history");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("foot"); // "use", "button" or "none"
    QTest::newRow("used") << coupon("purchase", 10, true) << true << "gray"
                          << "VYUŽITÝ · NEPLATNÝ"
                          << "Za váš 10. nákup"
                          << "use";
    // Never used, yet it belongs to the history because its time has run out. It has neither a
    // button nor a line about its use. The heading names the 10th purchase here at 15 % just as in
    // the row above at 10 %, so it does not follow the percentage.
    QTest::newRow("expired") << coupon("purchase", 15, false, true) << true << "ice"
                             << "PLATNOSŤ SKONČILA"
                             << "Za váš 10. nákup"
                             << "none";
    // Both states at once: being used wins over being expired. The card is gray instead of rose,
    // carries the used label and still tells where the coupon was spent.
    QTest::newRow("used and expired welcome") << coupon("welcome", 15, true, true) << true << "gray"
                                              << "VYUŽITÝ · NEPLATNÝ"
                                              << "Vitajte v TILVORA"
                                              << "use";
    QTest::newRow("expired welcome") << coupon("welcome", 15, false, true) << true << "rose"
                                     << "PLATNOSŤ SKONČILA"
                                     << "Vitajte v TILVORA"
                                     << "none";
    QTest::newRow("welcome") << coupon("welcome", 15) << false << "rose"
                             << "UVÍTACÍ BONUS"
                             << "Vitajte v TILVORA"
                             << "button";
    // The kind is looked at before the percentage: 20 % would make another coupon lavender, but a
    // welcome coupon stays rose.
    QTest::newRow("welcome of 20 %") << coupon("welcome", 20) << false << "rose"
                                     << "UVÍTACÍ BONUS"
                                     << "Vitajte v TILVORA"
                                     << "button";
    QTest::newRow("extra") << coupon("extra", 10) << false << "ice"
                           << "EXTRA KUPÓN PRE VÁS"
                           << "Malá výhoda navyše"
                           << "button";
    // Differs from the row above only in the percentage, 20 instead of 10, which alone moves the
    // pattern from ice to lavender.
    QTest::newRow("extra of 20 %") << coupon("extra", 20) << false << "lavender"
                                   << "EXTRA KUPÓN PRE VÁS"
                                   << "Malá výhoda navyše"
                                   << "button";
    // The record's own title replaces the heading, while the label above it still comes from the
    // kind.
    QTest::newRow("20 % with a title")
        << coupon("purchase", 20, false, false, QStringLiteral("Jarná odmena")) << false
        << "lavender"
        << "ODMENA ZA NÁKUPY"
        << "Jarná odmena"
        << "button";
}

void CouponScreensTest::card_look() {
    QFETCH(QJsonObject, record);
    QFETCH(bool, history);
    QFETCH(QString, pattern);
    QFETCH(QString, label);
    QFETCH(QString, heading);
    QFETCH(QString, foot);
    UiHarness ui;
    ui.set_now(NOW);
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    set_coupons(ui, QJsonArray{record});
    // True selects the history tab, false the available one. A coupon filed under the wrong tab
    // leaves the page without a card, and the size check below fails before first() could be
    // called on an empty list.
    app.used_filter = history;
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    const QList<BoxPanel *> cards = coupon_cards(app);
    QCOMPARE(cards.size(), 1);
    BoxPanel *panel = cards.first();
    QCOMPARE(panel->property("pattern").toString(), pattern);
    QVERIFY(!panel->box().texture.isNull()); // the variant's pattern image
    QCOMPARE(label_text(panel, QStringLiteral("CouponLabel")), label);
    QCOMPARE(label_text(panel, QStringLiteral("CouponHeading")), heading);
    // The minus is the typographic sign, not the ASCII hyphen, so 10 has to appear as "−10 %". The
    // second percent sign has no digit after it and is left as it is by arg().
    const QString percent = QStringLiteral("−%1 %").arg(record.value("percent").toInt());
    QVERIFY(!ui.find_all_text(percent).isEmpty());
    const QString use = label_text(panel, QStringLiteral("CouponUse"));
    // Together with the button check below this tests the foot both ways: "use" needs the line and
    // forbids the button, "button" the reverse, and "none" needs both to be absent.
    QCOMPARE(!use.isEmpty(), foot == QLatin1String("use"));
    if (!use.isEmpty())
        QCOMPARE(use, QStringLiteral("Uplatnené: Brevan · 02. 11. 2026 o 10:15 UTC. Tento kupón "
                                     "už nemožno použiť."));
    QCOMPARE(panel->findChild<KitButton *>(QStringLiteral("OpenCoupon")) != nullptr,
             foot == QLatin1String("button"));
    // The store line, as the store list gives it, untranslated.
    QVERIFY(!ui.find_all_text(app.store_summary()).isEmpty());
}

void CouponScreensTest::used_line_in_the_member_language_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::newRow("de") << "de"
                        << "Eingelöst: Brevan · 02.11.2026 um 10:15 UTC. Dieser Coupon kann "
                           "nicht mehr eingelöst werden.";
    QTest::newRow("zh") << "zh"
                        << "已使用：Brevan · 02/11/2026（日/月/年）10:15 UTC。此优惠券已无法使用。";
}

void CouponScreensTest::used_line_in_the_member_language() {
    QFETCH(QString, language);
    QFETCH(QString, line);
    UiHarness ui;
    ui.set_now(NOW);
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    set_coupons(ui, QJsonArray{coupon("purchase", 10, true)});
    // The language changes after the coupons have arrived and before the page is built. A line
    // worded while loading would still be in the former language and fail the comparison, so the
    // date format and the sentence have to be chosen when the card is made.
    AppLocale::set_code(language, false);
    // A used coupon is listed only in the history, so without this there would be no card to read.
    app.used_filter = true;
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    const QList<BoxPanel *> cards = coupon_cards(app);
    QCOMPARE(cards.size(), 1);
    QCOMPARE(label_text(cards.first(), QStringLiteral("CouponUse")), line);
}

// The counts sit at the start or one purchase before a reward. With 0 purchases 5 are missing, so
// the next reward is at the 5th; 9 + 1 gives the 10th and 24 + 1 the 25th. The rules banner goes
// with the percentage: 10 % has banner 1, 15 % banner 2 and 20 % banner 3.
void CouponScreensTest::progress_card_data() {
    QTest::addColumn<int>("purchases");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("rules_banner");
    QTest::newRow("none yet") << 0 << "Ďalšia odmena −10 %. Zostávajúce nákupy nad 20 €: 5."
                              << "RewardBanner1";
    QTest::newRow("before the 10th") << 9 << "Ďalšia odmena −15 %. Zostávajúce nákupy nad 20 €: 1."
                                     << "RewardBanner2";
    QTest::newRow("before the 25th") << 24 << "Ďalšia odmena −20 %. Zostávajúce nákupy nad 20 €: 1."
                                     << "RewardBanner3";
}

void CouponScreensTest::progress_card() {
    QFETCH(int, purchases);
    QFETCH(QString, next);
    QFETCH(QString, rules_banner);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // Written straight into the app's state, after sign-in and before the page is built, so the
    // row's number needs no matching purchases on the backend.
    app.rewards.qualifying_purchases = purchases;
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    QCOMPARE(UiHarness::text_of(ui.find<QWidget>(QStringLiteral("PurchaseCount"))),
             QStringLiteral("Vaše nákupy: %1").arg(purchases));
    QVERIFY(ui.find_text(next));
    // The mascot pattern lies on the progress card's panel, under its content.
    QWidget *panel = ui.find<QWidget>(QStringLiteral("ProgressCard"));
    QWidget *pattern = ui.find<QWidget>(QStringLiteral("PandaPattern"));
    QVERIFY(panel && pattern);
    QCOMPARE(pattern->parentWidget(), panel);
    QCOMPARE(pattern->geometry(), panel->rect());
    // Qt paints sibling widgets in child order, so index 0 puts the pattern beneath the count and
    // the button. The list also holds objects that are not widgets, such as a layout, so the
    // pattern has to be added before those too.
    QCOMPARE(panel->children().indexOf(pattern), 0);

    // The rules page has to open with the banner of the next reward, not with a fixed one, and
    // going back has to return to the coupons.
    QVERIFY(ui.click_text(QStringLiteral("Ako fungujú zľavy")));
    QCOMPARE(app.screen, QStringLiteral("reward_rules"));
    QVERIFY(ui.find<QWidget>(rules_banner));
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("coupons"));
}

void CouponScreensTest::mascots_at_a_tenth_on_the_progress_card_data() {
    QTest::addColumn<QString>("language");
    for (const char *code : {"sk", "de", "hu", "zh"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// Every tile of the grid is the mascot at 0.1, the ones under the purchase
// count and under the button as much as the others.
void CouponScreensTest::mascots_at_a_tenth_on_the_progress_card() {
    QFETCH(QString, language);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    AppLocale::set_code(language, false);
    ui.app().show_screen(QStringLiteral("coupons"));
    ui.flush();
    QWidget *panel = ui.find<QWidget>(QStringLiteral("ProgressCard"));
    auto *pattern = ui.find<PandaPattern>(QStringLiteral("PandaPattern"));
    QVERIFY(panel && pattern);
    auto *count = panel->findChild<TextLabel *>(QStringLiteral("PurchaseCount"));
    auto *button = panel->findChild<QAbstractButton *>();
    QVERIFY(count && button);
    // The text is copied while the chosen language is active, and so is the expected one below.
    // The checks come only after the language has been switched back.
    const QString count_text = count->text();
    const QString count_expected =
        fill_template(AppLocale::t(QStringLiteral("Vaše nákupy: %d")),
                      {QString::number(ui.app().rewards.qualifying_purchases)});
    // text_box() is in the label's coordinates and the tiles are in the panel's, so the corner is
    // mapped and the size kept. Using the text's own box rather than the whole label keeps a tile
    // beside the words from counting as one beneath them.
    const QRect count_box(count->mapTo(panel, count->text_box().topLeft()),
                          count->text_box().size());
    const QRect button_box(button->mapTo(panel, QPoint()), button->size());
    // The same colour is used as the backdrop of the picture and in the tile check, because a
    // mascot at 0.1 can only be judged against what lies behind it. A black pixel, for example,
    // would take the red value from 251 to about 226.
    const QColor fill(0xfb, 0xe9, 0xed);
    const QImage shot = tilvora::test::pattern_alone(pattern, fill);
    // Put back only after the texts, boxes and picture were taken in the chosen language, and
    // before the checks, since a failing check returns from the function at once.
    AppLocale::set_code(QStringLiteral("sk"), false);
    QCOMPARE(count_text, count_expected);
    // The expected text comes from the same translation table as the label, so a missing
    // translation could make both sides Slovak and still equal. This rules that out for the other
    // languages.
    QVERIFY(language == QLatin1String("sk") || !count_text.startsWith(u"Vaše"));

    const QList<QRect> tiles = PandaPattern::tiles(panel->size());
    QVERIFY(!tiles.isEmpty());
    // The check of the tiles says nothing about a region that has none. So the count and the
    // button must each be crossed by at least one tile before the result below means anything for
    // them.
    const auto meets = [&](const QRect &box) {
        return std::any_of(tiles.begin(), tiles.end(),
                           [&](const QRect &tile) { return tile.intersects(box); });
    };
    QVERIFY2(meets(count_box), "no tile under the purchase count");
    QVERIFY2(meets(button_box), "no tile under the button");
    // Gives an empty text when no tile is off. Otherwise the text describes the problem and
    // becomes the failure message.
    const QString off = tilvora::test::tile_not_at_a_tenth(shot, tiles, fill);
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

void CouponScreensTest::empty_tabs() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // The signed-in member starts with at least a welcome coupon, so the list has to be emptied
    // before the tabs can be.
    set_coupons(ui, QJsonArray{});
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    QVERIFY(ui.find_text(QStringLiteral("Všetky kupóny ste už využili")));
    QVERIFY(ui.find_text(QStringLiteral("Ďalší získate za svoje nákupy nad 20 €.")));
    // The tab is switched by a click on the open page, without another show_screen, so this also
    // checks that the click sets the filter and changes the content.
    QVERIFY(ui.click_text(QStringLiteral("História")));
    QVERIFY(app.used_filter);
    QVERIFY(ui.find_text(QStringLiteral("Zatiaľ žiadne využité kupóny")));
    QVERIFY(ui.find_text(QStringLiteral("Použité kódy už nie sú platné.")));
    QVERIFY(coupon_cards(app).isEmpty());
}

void CouponScreensTest::tabs_and_order() {
    UiHarness ui;
    ui.set_now(NOW);
    QVERIFY(ui.sign_in_member(QStringLiteral("rewards")));
    MainApp &app = ui.app();
    // These notices count as already shown, so that no reward popup opens over the page while the
    // tabs are clicked.
    app.reward_popups_shown = {fixture_id(22), fixture_id(23), fixture_id(24)};
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    // Reads the visible cards afresh on each call, because switching the tab changes which ones
    // there are.
    const auto headings = [&] {
        QStringList found;
        for (BoxPanel *panel : coupon_cards(app))
            found << label_text(panel, QStringLiteral("CouponHeading"));
        return found;
    };
    // The snapshot's order, nothing sorted; the selected tab has the primary look.
    QCOMPARE(headings(), (QStringList{"Vitajte v TILVORA", "Za váš 5. nákup", "Malá výhoda navyše",
                                      "Veľká odmena za vernosť"}));
    auto *available = qobject_cast<KitButton *>(ui.find_text(QStringLiteral("Dostupné")));
    QVERIFY(available);
    QCOMPARE(available->idle_box.fill, Style::AQUA);
    QVERIFY(ui.click_text(QStringLiteral("História")));
    QCOMPARE(headings(),
             (QStringList{"Za váš 10. nákup", "Vitajte v TILVORA", "Za váš 15. nákup"}));
    auto *history = qobject_cast<KitButton *>(ui.find_text(QStringLiteral("História")));
    QCOMPARE(history->idle_box.fill, Style::AQUA);
    // Looked up again rather than reusing the earlier pointer, which may belong to a button that
    // the switch has replaced.
    available = qobject_cast<KitButton *>(ui.find_text(QStringLiteral("Dostupné")));
    QCOMPARE(available->idle_box.fill, Style::WHITE);
}

// A picture goes before any banner. Without one, a welcome coupon has banner 0 and a purchase
// reward the banner of its percentage, 15 % giving 2 and 20 % giving 3. Changed rules take the
// banner away from purchase rewards but not from the welcome coupon, and an extra coupon has none
// at all.
void CouponScreensTest::detail_banner_or_picture_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("own_rules");
    QTest::addColumn<QString>("shown"); // object name, or "" for neither
    QTest::newRow("welcome") << "welcome" << 15 << false << false << "RewardBanner0";
    QTest::newRow("welcome, own rules") << "welcome" << 15 << false << true << "RewardBanner0";
    QTest::newRow("welcome with a picture") << "welcome" << 15 << true << false << "RewardImage";
    QTest::newRow("reward of 15 %") << "purchase" << 15 << false << false << "RewardBanner2";
    QTest::newRow("reward of 20 %") << "purchase" << 20 << false << false << "RewardBanner3";
    QTest::newRow("reward, own rules") << "purchase" << 15 << false << true << "";
    QTest::newRow("reward with a picture") << "purchase" << 10 << true << false << "RewardImage";
    QTest::newRow("extra") << "extra" << 20 << false << false << "";
    QTest::newRow("extra with a picture") << "extra" << 20 << true << false << "RewardImage";
}

void CouponScreensTest::detail_banner_or_picture() {
    QFETCH(QString, kind);
    QFETCH(int, percent);
    QFETCH(bool, picture);
    QFETCH(bool, own_rules);
    QFETCH(QString, shown);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    QJsonObject record = coupon(kind, percent);
    if (picture) {
        const QString path = QStringLiteral("coupon/") + fixture_id(70) + QStringLiteral(".webp");
        // The picture is on the server before the coupon that names it is loaded, so the app can
        // fetch it as soon as it learns the path.
        ui.server().put_object(path, webp_picture(QSize(24, 9), Qt::darkCyan));
        record["image_path"] = path;
    }
    set_coupons(ui, QJsonArray{record});
    if (own_rules) {
        // Starts from the rules in force and changes a single value, to 15 € instead of the 20 €
        // named in the coupon texts. One difference is enough for the app to stop using its
        // default banners, and the check below confirms that before the page is opened.
        QJsonObject rules = app.rewards.rules_config().record;
        rules["minimum_cents"] = 1500;
        app.rewards.configure(rules);
        QVERIFY(!app.rewards.uses_default_banners());
    }
    app.selected_coupon_code = record.value("code").toString();
    app.show_screen(QStringLiteral("coupon_detail"));
    ui.flush();
    const QStringList candidates{"RewardBanner0", "RewardBanner1", "RewardBanner2",
                                 "RewardBanner3", "RewardImage",   "ConfiguredRewardBanner2"};
    // Every candidate is checked, the ones that must be absent too, so two banners at once would
    // fail. The name stands on both sides only to make the failure message tell which widget it
    // was. No row expects ConfiguredRewardBanner2, so it must never appear here.
    for (const QString &name : candidates) {
        QWidget *found = ui.find<QWidget>(name);
        QCOMPARE(name + (found != nullptr ? " shown" : " absent"),
                 name + (name == shown ? " shown" : " absent"));
    }
    if (picture) {
        // The frame is there before its picture, which still has to come from the server. The
        // frame is looked up on each try, in case the page replaces it meanwhile.
        QVERIFY(ui.wait_until([&] {
            auto *frame = ui.find<AspectFrame>(QStringLiteral("RewardImage"));
            return frame && !frame->view()->image().isNull();
        }));
    }
    // On this page only the kind decides: a 20 % reward or extra coupon has ice here, although its
    // card in the list is lavender.
    const QString offer_pattern = kind == QLatin1String("welcome") ? "rose" : "ice";
    QCOMPARE(ui.find<QWidget>(QStringLiteral("OfferCard"))->property("pattern").toString(),
             offer_pattern);
}

void CouponScreensTest::detail_validity_line_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QJsonValue>("expires_at");
    QTest::addColumn<QString>("line");
    // Given with an offset of one hour, so 12:30 has to be shown as 11:30 UTC. A page that ignored
    // the offset would print 12:30.
    const QJsonValue time(QStringLiteral("2027-01-15T12:30:00+01:00"));
    // Null and an empty text are different cases: null leaves the line blank, while an empty text
    // is shown as a time that was not recorded.
    QTest::newRow("null") << "sk" << QJsonValue(QJsonValue::Null) << "";
    QTest::newRow("empty text") << "sk" << QJsonValue(QString())
                                << "Platí do: Čas nie je evidovaný";
    QTest::newRow("a time") << "sk" << time << "Platí do: 15. 01. 2027 o 11:30 UTC";
    QTest::newRow("empty text in German")
        << "de" << QJsonValue(QString()) << "Gültig bis: Keine Zeitangabe";
    QTest::newRow("a time in German") << "de" << time << "Gültig bis: 15.01.2027 um 11:30 UTC";
    QTest::newRow("a time in Hungarian") << "hu" << time << "Érvényes eddig: 15.01.2027, 11:30 UTC";
    QTest::newRow("a time in Chinese")
        << "zh" << time << "有效期至：15/01/2027（日/月/年）11:30 UTC";
}

void CouponScreensTest::detail_validity_line() {
    QFETCH(QString, language);
    QFETCH(QJsonValue, expires_at);
    QFETCH(QString, line);
    UiHarness ui;
    ui.set_now(NOW);
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    QJsonObject record = coupon("purchase", 10);
    record["expires_at"] = expires_at;
    set_coupons(ui, QJsonArray{record});
    AppLocale::set_code(language, false);
    app.selected_coupon_code = record.value("code").toString();
    app.show_screen(QStringLiteral("coupon_detail"));
    ui.flush();
    QCOMPARE(UiHarness::text_of(ui.find<QWidget>(QStringLiteral("ValidUntil"))), line);
}

// In the first two rows the coupon itself is valid and only the selected code fails to match it.
// In the last two the code matches and the coupon's state is the reason for the refusal.
void CouponScreensTest::detail_refuses_missing_or_spent_coupon_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("used");
    QTest::addColumn<bool>("expired");
    QTest::newRow("unknown code") << "99887766" << false << false;
    QTest::newRow("no code chosen") << "" << false << false;
    QTest::newRow("used") << "55001122334455" << true << false;
    QTest::newRow("expired") << "55001122334455" << false << true;
}

void CouponScreensTest::detail_refuses_missing_or_spent_coupon() {
    QFETCH(QString, code);
    QFETCH(bool, used);
    QFETCH(bool, expired);
    UiHarness ui;
    ui.set_now(NOW);
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    set_coupons(ui, QJsonArray{coupon("purchase", 10, used, expired)});
    app.selected_coupon_code = code;
    app.show_screen(QStringLiteral("coupon_detail"));
    ui.flush();
    QVERIFY(ui.find_text(QStringLiteral("Kupón už nie je platný")));
    QVERIFY(ui.find_text(QStringLiteral("Použitý kupón nemožno znovu uplatniť.")));
    // The message alone is not enough: without a barcode there is nothing on the page left to
    // scan.
    QVERIFY(!ui.find<QWidget>(QStringLiteral("CouponBarcode")));
    QVERIFY(!ui.find_text(QStringLiteral("Pravidlá zliav")));
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("coupons"));
}

void CouponScreensTest::detail_barcode_scans_back() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rewards")));
    MainApp &app = ui.app();
    app.reward_popups_shown = {fixture_id(22), fixture_id(23), fixture_id(24)};
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    // Through the list, as a member would.
    QList<KitButton *> open = app.findChildren<KitButton *>(QStringLiteral("OpenCoupon"));
    QVERIFY(open.size() >= 2);
    // The second button is taken on purpose, since a list that opened its first coupon for every
    // button would pass with the first. It matches coupons.at(1) because the list keeps the
    // snapshot's order and its first two coupons are available ones.
    ui.click(open.at(1));
    QCOMPARE(app.screen, QStringLiteral("coupon_detail"));
    const QString code = app.rewards.coupons.at(1).code;
    QCOMPARE(app.selected_coupon_code, code);
    QWidget *barcode = ui.find<QWidget>(QStringLiteral("CouponBarcode"));
    QVERIFY(barcode);
    ui.scroll_into_view(barcode);
    QCOMPARE(barcode->height(), 110);
    // Decodes the barcode from the drawn pixels, so the bars themselves are tested and not just
    // the text handed to the widget. Comparing the whole list also requires that exactly one
    // symbol is found.
    QCOMPARE(tilvora::test::scan_code128(barcode->grab().toImage()),
             QStringList{QStringLiteral("CODE-128:") + code});
    QCOMPARE(UiHarness::text_of(ui.find<QWidget>(QStringLiteral("CouponCode"))), code);
}

void CouponScreensTest::rules_open_from_the_detail_and_return() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.selected_coupon_code = app.rewards.coupons.first().code; // the welcome coupon
    app.show_screen(QStringLiteral("coupon_detail"));
    ui.flush();
    QVERIFY(ui.find_text(QStringLiteral("Uvítací bonus")));
    QVERIFY(ui.click_text(QStringLiteral("Pravidlá zliav")));
    QCOMPARE(app.screen, QStringLiteral("reward_rules"));
    // The rules page learns from this index which banner to show, and the welcome coupon's is 0.
    QCOMPARE(app.selected_reward_banner, 0);
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("coupon_detail"));
    // The second way to the same rules, through the banner's own button. It has to come back to
    // the detail as well, not to the list.
    ui.click(ui.find<QWidget>(QStringLiteral("RewardBanner0"))
                 ->findChild<QWidget *>(QStringLiteral("OpenBanner")));
    QCOMPARE(app.screen, QStringLiteral("reward_rules"));
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("coupon_detail"));
}

// Supplies main() with a QApplication and runs the class's private slots. The moc include after it
// is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CouponScreensTest)
#include "test_coupon_screens.moc"
