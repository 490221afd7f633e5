// The home page: which campaign banners it shows for the member's purchases
// and welcome coupon, the level line, the unread badge on the bell and the
// name-day line with its timer.

#include "member_page_fixture.h"
#include "pattern_check.h"

#include "app/kit/kit_widgets.h"
#include "artwork/asset_paths.h"
#include "locale/localization.h"
#include "member/name_days.h"

#include <QTest>
#include <QTimer>

namespace {

// The table functions pass this through an int column, and the test casts it back, so the order of
// the values does not matter as long as both sides use the enum.
enum class Welcome { none, available, used, expired };

// The percent also seeds the id, so coupons used together need different percents: here 10 for the
// purchase coupon and 15 for the welcome one. The code is the same for each of them. The default
// expiry lies far beyond the clock that init() sets, so a coupon is valid unless the caller passes
// an earlier date.
CouponRecord coupon(const QString &kind, int percent, bool used = false,
                    const QString &expires = QStringLiteral("2099-12-31T22:59:59Z")) {
    CouponRecord record;
    record.code = QStringLiteral("20100000000001");
    record.kind = kind;
    record.percent = percent;
    record.used = used;
    record.expires_at = expires;
    record.id = tilvora::test::fixture_id(percent);
    return record;
}

// read_at is a raw JSON value, so a case can pass null, undefined or a string, which the unread
// count has to tell apart. The offset of 100 keeps these ids away from those of coupon(), which
// are seeded with small percents.
NoticeRecord notice(int number, const QJsonValue &read_at) {
    NoticeRecord record;
    record.id = tilvora::test::fixture_id(100 + number);
    record.kind = QStringLiteral("message");
    record.title = QStringLiteral("Správa");
    record.read_at = read_at;
    record.presented_at = QStringLiteral("2026-12-02T09:00:00Z"); // no popup over the page
    return record;
}

// Counts running timers only. When the page is left, its timer is stopped at once but stays a
// child of the app until the deferred deletion runs, so a plain search by name could also return a
// dead one.
QList<QTimer *> live_nameday_timers(MainApp &app) {
    QList<QTimer *> timers;
    for (QTimer *timer : app.findChildren<QTimer *>(QStringLiteral("NamedayTimer")))
        if (timer->isActive())
            timers << timer;
    return timers;
}

} // namespace

// Each case, and each row of a data table, gets its own signed-in harness from init(). A test
// first sets the member state, language or width it needs, then calls show_home() to build the
// page from that state, and then looks widgets up by object name or text.
class HomeScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiHarness> ui;

    // The flush lets the previous page's deferred deletions finish. Without it, lookups by name
    // could still find widgets or timers of the page just left.
    void show_home() {
        ui->app().show_screen(QStringLiteral("home"));
        ui->flush();
    }

private slots:
    // Runs before every row. If no harness comes back, the check ends init() before the pointer is
    // used, and Qt Test skips the case. The fixed clock decides which coupons count as expired:
    // one ending on 2026-12-01 is past, one ending in 2099 is not.
    void init() {
        ui = tilvora::test::signed_in_harness();
        QVERIFY(ui);
        ui->set_now(QDateTime(QDate(2026, 12, 30), QTime(12, 0)));
    }
    void cleanup() { tilvora::test::end_member_page_case(ui); }
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }

    // The marks of the member card's picture stay out from under its
    // texts, whatever their length: at both phone widths, in long
    // languages and with a long name.
    void member_card_marks_keep_clear_of_texts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("purchases");
        // The picture expected for the purchase count in the same row. The rows pin 0 to the rose
        // pattern, 15 and 17 to Silver, 30 to Gold, 45 to Platina and 50 to Diamond. A new
        // threshold in the app means changing the count and the picture together.
        QTest::addColumn<QString>("picture");
        const QString usual = QStringLiteral("Kováčová");
        const QString long_name = QStringLiteral("Kováčová-Šimončičová");
        QTest::newRow("sk, Základná") << "sk" << 390 << usual << 0 << "pattern-rose.svg";
        QTest::newRow("sk, Silver, 360") << "sk" << 360 << usual << 15 << "tier-silver.svg";
        QTest::newRow("de, Silver, long name")
            << "de" << 390 << long_name << 17 << "tier-silver.svg";
        QTest::newRow("hu, Gold, 360") << "hu" << 360 << long_name << 30 << "tier-gold.svg";
        QTest::newRow("zh, Platina") << "zh" << 390 << long_name << 45 << "tier-platina.svg";
        QTest::newRow("sk, Diamond, 360") << "sk" << 360 << long_name << 50 << "tier-diamond.svg";
    }

    void member_card_marks_keep_clear_of_texts() {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QString, surname);
        QFETCH(int, purchases);
        QFETCH(QString, picture);
        // Language, width, surname and purchases are all in place before the page is built, so the
        // card is laid out with the final text lengths.
        AppLocale::set_code(language, false);
        MainApp &app = ui->app();
        app.resize(width, app.height());
        app.person_surname = surname;
        app.rewards.qualifying_purchases = purchases;
        show_home();
        auto *card = ui->find<QWidget>(QStringLiteral("HomeCard"));
        QVERIFY(card);
        // Rendered at the card's own size, so that its marks line up with the text positions
        // compared below. A null image means the picture could not be drawn, and the failure
        // message then names the file.
        const QImage fill = tilvora::test::svg_ground(tilvora::asset_path(picture), card->size());
        QVERIFY2(!fill.isNull(), qPrintable(picture));
        // A guard against an empty success: with no texts found on the card, the overlap check
        // below would have nothing to report and would pass.
        QVERIFY(tilvora::test::texts_on(card).size() >= 3); // heading, name and id
        // The result is a description of what lies under a text; an empty string means that
        // nothing does, so a failure prints the offending place.
        const QString shown = tilvora::test::pattern_under_texts(card, fill);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    }

    void banners_and_level_line_data() {
        QTest::addColumn<int>("purchases");
        QTest::addColumn<int>("welcome");
        QTest::addColumn<int>("hero");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("level_line");
        // Purchases, number of the next reward's banner, level line. The line counts down to the
        // next card: 15 − 9 = 6 for Silver, 30 − 24 = 6 for Gold, 45 − 44 = 1 for Platina. From 45
        // on it names the card's discount instead. The banner number does not simply grow with
        // purchases: 24 gives 3, but 29 gives 2.
        const QList<std::tuple<int, int, QString>> counts{
            {0, 1, "Do karty Silver vám zostáva 15 nákupov nad 20 €."},
            {9, 2, "Do karty Silver vám zostáva 6 nákupov nad 20 €."},
            {24, 3, "Do karty Gold vám zostáva 6 nákupov nad 20 €."},
            {29, 2, "Do karty Gold vám zostáva 1 nákupov nad 20 €."},
            {44, 1, "Do karty Platina vám zostáva 1 nákupov nad 20 €."},
            {45, 3, "S vašou kartou máte −5 % aj na zlacnený tovar."},
        };
        const QList<std::pair<Welcome, const char *>> welcomes{
            {Welcome::none, "no welcome"},
            {Welcome::available, "welcome"},
            {Welcome::used, "used welcome"},
            {Welcome::expired, "expired welcome"}};
        // Crosses six counts with four welcome states, 24 rows in all. Only an available welcome
        // coupon puts banner 0 on top; otherwise the next reward's banner takes that place. With 9
        // purchases, the available row expects hero 0 and next 2, while the used row expects 2 for
        // both.
        for (const auto &[purchases, next, line] : counts)
            for (const auto &[welcome, name] : welcomes)
                QTest::addRow("%d purchases, %s", purchases, name)
                    << purchases << int(welcome) << (welcome == Welcome::available ? 0 : next)
                    << next << line;
    }
    void banners_and_level_line() {
        QFETCH(int, purchases);
        QFETCH(int, welcome);
        QFETCH(int, hero);
        QFETCH(int, next);
        QFETCH(QString, level_line);
        MainApp &app = ui->app();
        app.rewards.qualifying_purchases = purchases;
        // This unused purchase coupon is present in each row, so the coupon button never counts
        // fewer than one here. The welcome coupon, if there is one, goes in front of it.
        app.rewards.coupons = {coupon(QStringLiteral("purchase"), 10)};
        if (Welcome(welcome) != Welcome::none)
            app.rewards.coupons.prepend(coupon(
                QStringLiteral("welcome"), 15, Welcome(welcome) == Welcome::used,
                Welcome(welcome) == Welcome::expired ? QStringLiteral("2026-12-01T00:00:00Z")
                                                     : QStringLiteral("2099-12-31T22:59:59Z")));
        show_home();

        QWidget *hero_banner =
            app.findChild<QWidget *>(QStringLiteral("RewardBanner") + QString::number(hero));
        QVERIFY(hero_banner);
        QVERIFY(hero_banner->property("hero").toBool());
        // With the welcome banner on top, the next reward moves below it under its own heading and
        // explanation. Otherwise the next reward is the hero itself, and those two texts must be
        // missing.
        const bool extra = hero == 0;
        QCOMPARE(ui->find_text(QStringLiteral("Ďalšia odmena? Za vaše nákupy.")) != nullptr, extra);
        QCOMPARE(ui->find_text(QStringLiteral(
                     "Počítajú sa nákupy nad 20 €. Kupón využijete na ďalší nákup.")) != nullptr,
                 extra);
        // Without an available welcome coupon this finds the hero banner again, because hero and
        // next are then the same number. The count that follows tells the two layouts apart.
        QCOMPARE(app.findChild<QWidget *>(QStringLiteral("RewardBanner") + QString::number(next)) !=
                     nullptr,
                 true);
        // The pattern is anchored at both ends and takes a single digit, so child widgets with
        // longer names are not counted as banners.
        QCOMPARE(
            app.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^RewardBanner\\d$")))
                .size(),
            extra ? 2 : 1);
        QCOMPARE(
            ui->find_text(
                extra
                    ? QStringLiteral("Jeden uvítací kupón pre nového člena. Pozrite si podmienky.")
                    : QStringLiteral("Nákupy nad 20 €. Jednorazový kupón na ďalší nákup.")) !=
                nullptr,
            true);
        QCOMPARE(ui->find<TextLabel>(QStringLiteral("HomeLevelLine"))->text(), level_line);
        // Used and expired welcome coupons stay in the list but are not counted: only an available
        // one raises the number from 1 to 2.
        const int available = Welcome(welcome) == Welcome::available ? 2 : 1;
        QCOMPARE(ui->find<KitButton>(QStringLiteral("HomeCoupons"))->text(),
                 QStringLiteral("Vaše kupóny · %1 dostupných").arg(available));
    }

    void page_items_and_taps() {
        MainApp &app = ui->app();
        // With the list empty, the coupon button must still be there and show 0, not disappear.
        app.rewards.coupons.clear();
        show_home();
        QVERIFY(ui->find_text(QStringLiteral("Vitaj, Zuzana!")));
        QVERIFY(ui->find_text(QStringLiteral("Zuzana Kováčová")));
        QVERIFY(ui->find_text(QStringLiteral("ID: ") + app.formatted_customer_id()));
        QCOMPARE(ui->find<KitButton>(QStringLiteral("HomeCoupons"))->text(),
                 QStringLiteral("Vaše kupóny · 0 dostupných"));
        QVERIFY(app.findChild<QWidget *>(QStringLiteral("NewsBanner0")));
        QVERIFY(app.findChild<QWidget *>(QStringLiteral("NewsBanner1")));
        QVERIFY(ui->click_text(QStringLiteral("Zobraziť kartu →")));
        QCOMPARE(app.screen, QStringLiteral("card"));
        // Each tap leaves home, so the page has to be built again before the next one.
        show_home();
        QVERIFY(ui->click_text(QStringLiteral("Darčeky pre vás")));
        QCOMPARE(app.screen, QStringLiteral("gift"));
        show_home();
        QVERIFY(ui->click_text(QStringLiteral("Všetky novinky")));
        QCOMPARE(app.screen, QStringLiteral("news"));
        show_home();
        ui->click(app.findChild<QWidget *>(QStringLiteral("RewardBanner1"))
                      ->findChild<QAbstractButton *>());
        QCOMPARE(app.screen, QStringLiteral("reward_rules"));
        // The rules page depends on more than the screen name: the tap must also record which
        // banner was chosen and that the member came from home.
        QCOMPARE(app.selected_reward_banner, 1);
        QCOMPARE(app.reward_banner_origin, QStringLiteral("home"));
        show_home();
        ui->click(ui->find<KitButton>(QStringLiteral("NotificationBell")));
        QCOMPARE(app.screen, QStringLiteral("notifications"));
    }

    void unread_badge_data() {
        QTest::addColumn<QList<NoticeRecord>>("notices");
        QTest::addColumn<QString>("badge"); // "" for none
        QTest::newRow("no notices") << QList<NoticeRecord>{} << "";
        // A notice counts as read once read_at holds a string, even an empty one, as in the second
        // notice here.
        QTest::newRow("all read") << QList<NoticeRecord>{notice(1, "2026-12-02T09:00:00Z"),
                                                         notice(2, QString())}
                                  << "";
        // Null and undefined both mean unread, so three of these four count and the read one does
        // not.
        QList<NoticeRecord> three{notice(1, QJsonValue()), notice(2, QJsonValue::Undefined),
                                  notice(3, QJsonValue()), notice(4, "2026-12-02T09:00:00Z")};
        QTest::newRow("three unread") << three << "3";
        QList<NoticeRecord> twelve;
        for (int i = 0; i < 12; ++i)
            twelve << notice(i, QJsonValue());
        QTest::newRow("twelve unread") << twelve << "12";
        // Large numbers are shown in full, without a cap such as "99+".
        QList<NoticeRecord> many;
        for (int i = 0; i < 123; ++i)
            many << notice(i, QJsonValue());
        QTest::newRow("123 unread") << many << "123";
    }
    void unread_badge() {
        QFETCH(QList<NoticeRecord>, notices);
        QFETCH(QString, badge);
        ui->app().member_notices = notices;
        show_home();
        auto *count = ui->find<TextLabel>(QStringLiteral("UnreadCount"));
        // The widget must be missing when there is nothing unread, not merely empty. The rows
        // without a badge end just below, before the pointer is used.
        QCOMPARE(count != nullptr, !badge.isEmpty());
        if (!count)
            return;
        QCOMPARE(count->text(), badge);
        auto *bell = ui->find<KitButton>(QStringLiteral("NotificationBell"));
        QCOMPARE(bell->toolTip(), QStringLiteral("Upozornenia"));
        // The badge sits on the bell's top-right corner and passes taps on.
        QWidget *pill = count->parentWidget();
        // QRect's right edge is left + width − 1, so the bell's last pixel column is width − 1,
        // not width.
        QCOMPARE(pill->geometry().topRight(), QPoint(bell->width() - 1, 0));
        // The whole number on one line: the badge grows in width only.
        QCOMPARE(pill->height(), 18);
        QVERIFY(pill->width() >= 18);
        QVERIFY(QFontMetrics(count->font()).horizontalAdvance(badge) <= count->width());
        QVERIFY(count->heightForWidth(count->width()) <= pill->height());
        // The click goes to the window at the badge's centre, not straight to the bell, so Qt
        // decides which widget receives it. A badge that kept the click for itself would leave the
        // screen on home.
        QTest::mouseClick(bell->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          pill->mapTo(bell->window(), pill->rect().center()));
        ui->flush();
        QCOMPARE(ui->app().screen, QStringLiteral("notifications"));
    }

    void member_card_barcode_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("390") << 390;
        QTest::newRow("360") << 360;
    }
    // Drawn 46 high at the barcode's own aspect, never squeezed by the row.
    void member_card_barcode() {
        QFETCH(int, width);
        ui->app().window()->resize(width, ui->app().window()->height());
        show_home();
        auto *barcode = ui->find<ImageView>(QStringLiteral("HomeBarcode"));
        QVERIFY(barcode);
        // Uses the size without the device pixel ratio, so the expected shape is the same on
        // screens of any density.
        const QSizeF own = ui->app().member_barcode.deviceIndependentSize();
        QVERIFY(!own.isEmpty());
        const QRectF drawn = barcode->picture_rect();
        QCOMPARE(drawn.height(), 46.0);
        // The width follows from the fixed height: a barcode of 200 × 100 would have to be drawn
        // 46 × 200 / 100 = 92 wide. One pixel is allowed for rounding.
        QVERIFY(std::abs(drawn.width() - 46.0 * own.width() / own.height()) <= 1.0);
        QVERIFY(drawn.width() >= 80);
        // The picture must fit inside its widget, or its outer bars would be cut off.
        QVERIFY(QRectF(barcode->rect()).contains(drawn));
    }

    void name_day_across_midnight() {
        // Ten seconds before midnight, so the page is built with the old day's text and the change
        // of date falls before the timer's next tick.
        ui->set_now(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50)));
        show_home();
        auto *line = ui->find<TextLabel>(QStringLiteral("NamedayLine"));
        QCOMPARE(line->text(), AppLocale::t(NameDays::message(CalendarDate(2026, 12, 31))));
        QVERIFY(line->text().contains(QLatin1String("Silvester")));
        const QList<QTimer *> timers = live_nameday_timers(ui->app());
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.first()->interval(), 30 * 1000);

        ui->set_now(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 15)));
        // Emits the timer's signal directly instead of waiting 30 real seconds. The same label is
        // read afterwards, so the tick has to update the line in place, without building the page
        // again.
        QMetaObject::invokeMethod(timers.first(), "timeout");
        QCOMPARE(line->text(), NameDays::NO_NAMES_SENTENCE.toString());
    }

    void one_timer_after_leaving_and_coming_back() {
        MainApp &app = ui->app();
        show_home();
        // value(0) gives null for an empty list instead of failing. The QPointer turns null when
        // the timer is deleted, which lets the test tell a stopped timer from a deleted one.
        QPointer<QTimer> first = live_nameday_timers(app).value(0);
        QVERIFY(first);
        app.show_screen(QStringLiteral("card"));
        // The line and its timer stop at once; nothing writes to it any more.
        QVERIFY(first && !first->isActive());
        QVERIFY(!app.nameday_label);
        QVERIFY(live_nameday_timers(app).isEmpty());
        // Called with no label on the page: the update has to cope with that, because a late call
        // may arrive after home is left.
        app.update_home_nameday();
        ui->flush();
        QVERIFY(!first);
        show_home();
        QPointer<QTimer> second = live_nameday_timers(app).value(0);
        app.show_screen(QStringLiteral("home")); // a rebuild of home itself
        QVERIFY(second && !second->isActive());
        ui->flush();
        QCOMPARE(live_nameday_timers(app).size(), 1);
        // The line above counts running timers, this one also stopped ones. Together they show
        // that the old timer is deleted, not just stopped, and that rebuilding home does not pile
        // timers up.
        QCOMPARE(app.findChildren<QTimer *>(QStringLiteral("NamedayTimer")).size(), 1);
    }

    void english_texts_and_level_names() {
        AppLocale::set_code(QStringLiteral("en"), false);
        // 20 purchases lie between Silver at 15 and Gold at 30, so the line names the next card
        // with 30 − 20 = 10 to go, while the badge names the card already held.
        ui->app().rewards.qualifying_purchases = 20;
        show_home();
        QCOMPARE(ui->find<TextLabel>(QStringLiteral("HomeLevelLine"))->text(),
                 QStringLiteral("Purchases over €20 still needed to reach Gold: 10."));
        QVERIFY(ui->find_text(QStringLiteral("Hi, Zuzana!")));
        QCOMPARE(ui->find<QWidget>(QStringLiteral("LevelBadge"))->findChild<TextLabel *>()->text(),
                 QStringLiteral("Silver"));
    }
};

QTEST_MAIN(HomeScreenTest)
#include "test_home_screen.moc"
