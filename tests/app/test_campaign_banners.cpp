// Which banner a reward gets, how each kind of banner is drawn in which
// language and under which rules, the copy layout of the localized banners,
// and the origins that the news and reward openers remember.

#include "member_page_fixture.h"

#include "app/dialogs/banner_picture.h"
#include "app/dialogs/localized_news_banner.h"
#include "app/dialogs/localized_reward_banner.h"
#include "app/kit/kit_widgets.h"
#include "locale/localization.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {

// The image path goes on the first reward alone: list.isEmpty() is read before the append, so it
// is true for one pass, and every other reward gets a JSON null. With the default arguments no
// reward has an image and the minimum is 2000 cents.
QJsonObject rules(const QList<std::pair<int, int>> &rewards, int minimum_cents = 2000,
                  const QString &image_on_first = {}) {
    QJsonArray list;
    for (const auto &[purchases, percent] : rewards)
        list.append(QJsonObject{{"purchases", purchases},
                                {"percent", percent},
                                {"image_path", list.isEmpty() && !image_on_first.isEmpty()
                                                   ? QJsonValue(image_on_first)
                                                   : QJsonValue()}});
    return {{"version", 2}, {"minimum_cents", minimum_cents}, {"rewards", list}};
}

// Purchases and percent pairs. The "minimum 1500" and "image path" rows below both pass this same
// list, so they differ from each other in the minimum and the image, never in the rewards.
const QList<std::pair<int, int>> DEFAULT_REWARDS{{5, 10}, {10, 15}, {25, 20}};

// The font sizes in slot order, copied by value so that a layout can be compared with a later one
// after the labels have changed.
QList<int> label_sizes(const LocalizedBanner &banner) {
    QList<int> sizes;
    for (const QLabel *label : banner.labels())
        sizes << label->font().pixelSize();
    return sizes;
}

} // namespace

// Every case talks to a signed-in app through the harness. QtTest runs the private slots; a slot
// named like another with _data added fills the rows that the other fetches, and the column names
// must match the QFETCH names and types exactly.
class CampaignBannersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiHarness> ui;

private slots:
    // Runs before every data row as well as every plain test, so a row may replace the rules, the
    // artwork or the selected item in its own app without restoring them.
    void init() {
        ui = tilvora::test::signed_in_harness();
        QVERIFY(ui);
    }
    void cleanup() { tilvora::test::end_member_page_case(ui); }
    // Runs once after the last case, when every harness has been through cleanup().
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }

    void banner_for_percent_data() {
        QTest::addColumn<QJsonObject>("candidate"); // empty: the defaults
        QTest::addColumn<int>("purchases");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("banner");
        // With the default rewards each percent occurs once, so the purchase count must not
        // matter. The counts include 9 and 24, where the next purchase would be the 10th or the
        // 25th.
        for (int purchases : {0, 9, 24, 30}) {
            for (const auto &[percent, banner] : {std::pair{10, 1}, {15, 2}, {20, 3}})
                QTest::addRow("default %d %% at %d", percent, purchases)
                    << QJsonObject() << purchases << percent << banner;
        }
        // A percent that no rule has falls back to banner 1, here and in the configured row below.
        QTest::newRow("default, unknown percent") << QJsonObject() << 0 << 12 << 1;
        // The target is the next purchase. After 5 purchases it is the 6th, which both 3 and 6
        // divide, so for 10 % the earlier rule wins and gives banner 1. The rule for 20 % needs
        // 12, which does not divide 6, but it is the sole rule with that percent and still gives
        // banner 3.
        const QJsonObject same_percent = rules({{3, 10}, {6, 10}, {12, 20}});
        QTest::newRow("earlier rule of two dividing the target") << same_percent << 5 << 10 << 1;
        QTest::newRow("no rule with the percent") << same_percent << 5 << 15 << 1;
        QTest::newRow("only rule with the percent") << same_percent << 5 << 20 << 3;
        // After 2 purchases the target is the 3rd. The first 10 % rule needs 4, which does not
        // divide 3, and the second needs 3, which does, so the banner is 2 although rule 1 has the
        // same percent. For 15 % the 7 does not divide 3 either, yet banner 3 is the one match.
        const QJsonObject later_divides = rules({{4, 10}, {3, 10}, {7, 15}});
        QTest::newRow("dividing rule before the first of that percent")
            << later_divides << 2 << 10 << 2;
        QTest::newRow("percent of a rule not dividing the target") << later_divides << 2 << 15 << 3;
    }
    void banner_for_percent() {
        QFETCH(QJsonObject, candidate);
        QFETCH(int, purchases);
        QFETCH(int, percent);
        QFETCH(int, banner);
        MainApp &app = ui->app();
        // An empty object stands for the built-in rules and is not passed to configure(). For the
        // other rows the check makes sure that the candidate was taken up; otherwise the row would
        // quietly test the defaults.
        if (!candidate.isEmpty()) {
            app.rewards.configure(candidate);
            QVERIFY(!app.rewards.uses_default_banners());
        }
        app.rewards.qualifying_purchases = purchases;
        QCOMPARE(app.banner_for_percent(percent), banner);
    }

    // The kind of every reward banner by language, rules and text-free sheet.
    void campaign_banner_kind_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("rules_kind");
        QTest::addColumn<bool>("clean_sheet");
        for (const char *language : {"sk", "en"})
            for (const char *kind : {"default", "minimum 1500", "image path"})
                for (bool sheet : {true, false})
                    QTest::addRow("%s, %s, %s", language, kind, sheet ? "sheet" : "no sheet")
                        << language << kind << sheet;
    }
    // The rules decide before the language does: a configured panel replaces reward banners 1 to 3
    // in either language, with or without the sheet. The sheet matters just for banners that are
    // not configured and not Slovak.
    void campaign_banner_kind() {
        QFETCH(QString, language);
        QFETCH(QString, rules_kind);
        QFETCH(bool, clean_sheet);
        MainApp &app = ui->app();
        AppLocale::set_code(language, false);
        // The rules and the amount written in the texts are set separately. Without the AppLocale
        // call this row would not prove that the panel names the new minimum.
        if (rules_kind == QLatin1String("minimum 1500")) {
            app.rewards.configure(rules(DEFAULT_REWARDS, 1500));
            AppLocale::set_minimum_cents(1500);
        } else if (rules_kind == QLatin1String("image path")) {
            // The path on the first reward is enough to turn all three reward banners into
            // configured panels, and they must still show their texts although the picture is
            // named as missing.
            app.rewards.configure(rules(DEFAULT_REWARDS, 2000, "banner/missing.webp"));
        }
        const bool defaults = rules_kind == QLatin1String("default");
        QCOMPARE(app.rewards.uses_default_banners(), defaults);
        // A null image stands for an absent sheet. It has to be set before the banners are built
        // below, since the choice of kind is checked on freshly made ones.
        if (!clean_sheet)
            app.REWARD_BANNERS_CLEAN = QImage();
        app.show_screen(QStringLiteral("news")); // any page with a body
        ui->flush();

        // Index 0 is the welcome banner, which has no rule and so is never configured. In English
        // with a minimum of 1500 and the sheet, index 0 is localized and 1 to 3 are panels;
        // without the sheet, index 0 becomes a plain picture with a heading.
        for (int index = 0; index < 4; ++index) {
            QWidget *banner = app.campaign_banner(app.body, index, {});
            QVERIFY(banner);
            const bool configured = index > 0 && !defaults;
            const bool localized = !configured && language != QLatin1String("sk") && clean_sheet;
            if (configured) {
                QCOMPARE(banner->objectName(),
                         QStringLiteral("ConfiguredRewardBanner") + QString::number(index));
                QVERIFY(qobject_cast<BoxPanel *>(banner));
                // The key is the Slovak source text with 20 € in it. The translation carries the
                // minimum now in force, so with 1500 cents the same key must give a text with 15.
                const QString amount = AppLocale::t(QStringLiteral("Počítajú sa nákupy nad 20 €."));
                QStringList texts;
                for (TextLabel *label : banner->findChildren<TextLabel *>())
                    texts << label->text();
                QVERIFY(texts.contains(amount));
                if (rules_kind == QLatin1String("minimum 1500"))
                    QVERIFY2(amount.contains(QLatin1String("15")), qPrintable(amount));
                continue;
            }
            QCOMPARE(banner->objectName(), QStringLiteral("RewardBanner") + QString::number(index));
            if (localized) {
                QVERIFY(qobject_cast<LocalizedRewardBanner *>(banner));
                continue;
            }
            // The remaining kind is a picture cut from the artwork, the size of its region. Slovak
            // gets it without a heading; English, which lands here for want of the sheet, gets the
            // banner's label as a translated heading.
            QVERIFY(!qobject_cast<LocalizedBanner *>(banner));
            auto *face = banner->findChild<BannerPicture *>(QStringLiteral("OpenBanner"));
            QVERIFY(face);
            QCOMPARE(face->picture().size(), MainApp::REWARD_BANNER_REGIONS[size_t(index)].size());
            auto *heading = banner->findChild<TextLabel *>(QStringLiteral("BannerHeading"));
            QCOMPARE(heading != nullptr, language != QLatin1String("sk"));
            if (heading)
                QCOMPARE(heading->text(), AppLocale::t(MainApp::REWARD_BANNER_LABELS.at(index)));
        }
    }

    // Banner 2 shows the second rule, {8, 15}. The whole list is compared, so an extra label or
    // another order fails too. The Slovak texts are expected without setting a language, so the
    // case depends on the fixture starting in Slovak.
    void configured_panel_shows_the_rule() {
        MainApp &app = ui->app();
        app.rewards.configure(rules({{4, 10}, {8, 15}, {20, 20}}));
        app.show_screen(QStringLiteral("news"));
        ui->flush();
        QWidget *panel = app.campaign_banner(app.body, 2, {});
        QStringList texts;
        for (TextLabel *label : panel->findChildren<TextLabel *>())
            texts << label->text();
        QCOMPARE(texts, (QStringList{"Každý 8. nákup", "−15 %", "Počítajú sa nákupy nad 20 €.",
                                     "Brevan · Kalmira · Dunel"}));
        QCOMPARE(app.configured_reward_label(0), QStringLiteral("Uvítací kupón −15 %"));
        QCOMPARE(app.configured_reward_label(2), QStringLiteral("Každý 8. nákup · −15 %"));
        // The label is composed in the language of the moment of the call, so no page has to be
        // rebuilt. Index 3 reads the third rule, {20, 20}.
        AppLocale::set_code(QStringLiteral("en"), false);
        QCOMPARE(app.configured_reward_label(3), QStringLiteral("Every 20 purchases · −20 %"));
    }

    void news_banner_kind_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("clean_sheet");
        QTest::addColumn<bool>("localized");
        QTest::newRow("sk") << "sk" << true << false;
        QTest::newRow("en") << "en" << true << true;
        QTest::newRow("en without sheet") << "en" << false << false;
    }
    // The news page builds these banners itself, so language and sheet must be set before
    // show_screen(). Unlike the reward banners, they have no configured kind.
    void news_banner_kind() {
        QFETCH(QString, language);
        QFETCH(bool, clean_sheet);
        QFETCH(bool, localized);
        MainApp &app = ui->app();
        AppLocale::set_code(language, false);
        if (!clean_sheet)
            app.NEWS_BANNERS_CLEAN = QImage();
        app.show_screen(QStringLiteral("news"));
        ui->flush();
        for (int index = 0; index < 2; ++index) {
            auto *banner =
                app.findChild<QWidget *>(QStringLiteral("NewsBanner") + QString::number(index));
            QVERIFY(banner);
            QCOMPARE(qobject_cast<LocalizedNewsBanner *>(banner) != nullptr, localized);
            if (!localized)
                QCOMPARE(banner->findChild<BannerPicture *>()->picture().size(),
                         MainApp::NEWS_BANNER_REGIONS[size_t(index)].size());
        }
    }

    // Minimum heights and starting font sizes at the widths of the artwork's
    // reference layouts and of the phone's pages, in German (long words) and
    // in scripts whose lines are taller.
    void copy_layout_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("news");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("min_height");
        QTest::addColumn<QList<int>>("starting");
        // Sizes scale with the width, drop the fraction and never go below 6. From 612 to 350 the
        // headline goes 36 × 350 / 612 = 20.6, so 20; at 100 it would be 5.9, so 6.
        QTest::newRow("news 0 at 612")
            << "de" << true << 0 << 612 << 274 << QList<int>{14, 36, 22, 14, 18, 13};
        QTest::newRow("news 1 at 612")
            << "de" << true << 1 << 612 << 269 << QList<int>{14, 36, 22, 14, 18, 13};
        QTest::newRow("news 0 at 350")
            << "de" << true << 0 << 350 << 157 << QList<int>{8, 20, 12, 8, 10, 7};
        QTest::newRow("news 1 at 100")
            << "de" << true << 1 << 100 << 44 << QList<int>{6, 6, 6, 6, 6, 6};
        // The 0 in the fourth place marks a slot without text, which the welcome banner alone has.
        QTest::newRow("reward 0 at 484")
            << "de" << false << 0 << 484 << 176 << QList<int>{22, 14, 10, 0, 12};
        QTest::newRow("reward 1 at 484")
            << "de" << false << 1 << 484 << 183 << QList<int>{22, 14, 10, 10, 12};
        QTest::newRow("reward 2 at 484")
            << "de" << false << 2 << 484 << 183 << QList<int>{22, 14, 10, 10, 12};
        QTest::newRow("reward 3 at 484")
            << "de" << false << 3 << 484 << 168 << QList<int>{22, 14, 10, 10, 12};
        QTest::newRow("reward 1 at 350")
            << "de" << false << 1 << 350 << 132 << QList<int>{15, 10, 7, 7, 8};
        QTest::newRow("reward 2 at 100")
            << "de" << false << 2 << 100 << 38 << QList<int>{6, 6, 6, 6, 6};
        // An expected height cannot be worked out from another row, because those are already
        // rounded: 176 × 350 / 484 is about 127.3, while the height here is 128.
        QTest::newRow("reward 0 hu at 350")
            << "hu" << false << 0 << 350 << 128 << QList<int>{15, 10, 7, 0, 8};
        QTest::newRow("reward 2 zh at 350")
            << "zh" << false << 2 << 350 << 132 << QList<int>{15, 10, 7, 7, 8};
        QTest::newRow("reward 3 zh at 320")
            << "zh" << false << 3 << 320 << 111 << QList<int>{14, 9, 6, 6, 7};
        QTest::newRow("reward 1 zh at 100")
            << "zh" << false << 1 << 100 << 38 << QList<int>{6, 6, 6, 6, 6};
    }
    void copy_layout() {
        QFETCH(QString, language);
        QFETCH(bool, news);
        QFETCH(int, index);
        QFETCH(int, width);
        QFETCH(int, min_height);
        QFETCH(QList<int>, starting);
        AppLocale::set_code(language, false);
        MainApp &app = ui->app();
        QWidget host;
        // Declared after the host so that it is destroyed first and takes itself out of the host's
        // children. The other way round, the host would delete its child and the pointer would
        // delete it again.
        std::unique_ptr<LocalizedBanner> banner;
        if (news)
            banner = std::make_unique<LocalizedNewsBanner>(app, index, QImage(), nullptr, &host);
        else
            banner = std::make_unique<LocalizedRewardBanner>(app, index, QImage(), nullptr, &host);
        // The banner already exists here, so it is shown together with the host; a child created
        // after show() would stay hidden. From then on each resize() delivers its event at once,
        // and the results can be read on the next line.
        host.resize(1300, 700);
        host.show(); // a hidden widget gets its size events only once shown

        // Nothing is laid out before the first real size.
        banner->resize(0, 50);
        banner->layout_copy();
        QCOMPARE(banner->minimumHeight(), BannerPicture::INITIAL_MIN_HEIGHT);
        QVERIFY(banner->starting_sizes().isEmpty());

        banner->resize(width, min_height);
        QCOMPARE(banner->minimumHeight(), min_height);
        QCOMPARE(banner->starting_sizes(), starting);
        // Slots are given in the coordinates of the artwork; this factor turns them into widget
        // pixels.
        const qreal scale = qreal(width) / banner->source_size().width();
        const QList<QRectF> &drawn = banner->copy_rects();
        // Compares a rectangle with the drawn texts of the other slots, not with the slots
        // themselves. Rectangles that merely share an edge do not intersect, so texts may stand
        // edge to edge.
        const auto touches_another = [&](qsizetype slot, const QRectF &text) {
            for (qsizetype other = 0; other < drawn.size(); ++other) {
                if (other != slot && text.intersects(drawn.at(other)))
                    return true;
            }
            return false;
        };
        for (qsizetype slot = 0; slot < banner->labels().size(); ++slot) {
            const QLabel *label = banner->labels().at(slot);
            // An empty slot must leave neither a visible label nor an area behind.
            if (starting.at(slot) == 0) {
                QVERIFY(label->isHidden());
                QVERIFY(label->geometry().isEmpty());
                continue;
            }
            // Lines break where the text has a line break and nowhere else, which is why measuring
            // with QFontMetrics::size() and no flags gives the size as drawn.
            QVERIFY(label->wordWrap() == false);
            // Lets a tap on the text reach the banner underneath; the tap on the headline tested
            // below depends on it.
            QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
            const int size = label->font().pixelSize();
            QVERIFY(size <= starting.at(slot) && size >= LocalizedBanner::SMALLEST_SIZE);
            const QRectF box = banner->slot_rects().at(slot);
            QCOMPARE(box.x(), (news ? LocalizedNewsBanner::SLOTS[size_t(index)][size_t(slot)]
                                    : LocalizedRewardBanner::SLOTS[size_t(index)][size_t(slot)])
                                      .x() *
                                  scale);
            // Every text is centred vertically in its slot, where the label
            // draws it; one too big even at the smallest size runs over the
            // slot rather than being cut off.
            QFont font = label->font();
            const QSize needed = QFontMetrics(font).size(0, label->text());
            QVERIFY(label->alignment() & Qt::AlignVCenter);
            QCOMPARE(drawn.at(slot).size(), QSizeF(needed));
            QCOMPARE(drawn.at(slot).center().y(), box.center().y());
            // Label geometry is in whole pixels while the drawn rectangles are fractional, hence
            // the half pixel of tolerance on each side here and at the centre below.
            QVERIFY2(
                QRectF(label->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn.at(slot)),
                qPrintable(label->text()));
            QVERIFY(std::abs(QRectF(label->geometry()).center().y() - box.center().y()) <= 0.5);
            // Lowered only as far as needed: fits its slot clear of the other
            // texts, or stands at the smallest size.
            const bool fits = needed.width() <= box.width() && needed.height() <= box.height();
            QVERIFY2(fits || size == LocalizedBanner::SMALLEST_SIZE, qPrintable(label->text()));
            QVERIFY2(!touches_another(slot, drawn.at(slot)) ||
                         size == LocalizedBanner::SMALLEST_SIZE,
                     qPrintable(label->text()));
            // One pixel more must fail for a reason. If a text started at 15 and ended at 13, then
            // at 14 it has to be too wide, too tall or in touch with another text; otherwise it
            // was lowered too far.
            if (size < starting.at(slot)) {
                font.setPixelSize(size + 1);
                const QSize bigger = QFontMetrics(font).size(0, label->text());
                // The trial rectangle grows the way the label would: to both sides when centred,
                // otherwise to the right from the slot's left edge. A wrong anchor would report
                // the wrong neighbours.
                const qreal left = (label->alignment() & Qt::AlignHCenter)
                                       ? box.center().x() - bigger.width() / 2.0
                                       : box.left();
                const QRectF at_bigger(QPointF(left, box.center().y() - bigger.height() / 2.0),
                                       QSizeF(bigger));
                QVERIFY2(bigger.width() > box.width() || bigger.height() > box.height() ||
                             touches_another(slot, at_bigger),
                         qPrintable(label->text()));
            }
        }

        // The same width gives the same layout after another size.
        const QList<int> sizes = label_sizes(*banner);
        // At 350 this goes to 176 and back. A layout that lowered the sizes from where they stood,
        // instead of beginning again from the starting sizes, would keep the small fonts of the
        // narrow pass.
        banner->resize(width / 2 + 1, 40);
        banner->resize(width, min_height);
        QCOMPARE(label_sizes(*banner), sizes);
        QCOMPARE(banner->minimumHeight(), min_height);
    }

    // The banner is resized before show(), which then delivers the pending size event and lays out
    // the copy. Visibility is asked relative to the banner, so it tells which labels are hidden in
    // their own right.
    void welcome_banner_shows_four_texts() {
        AppLocale::set_code(QStringLiteral("en"), false);
        LocalizedRewardBanner banner(ui->app(), 0, QImage(), nullptr);
        banner.resize(350, 128);
        banner.show();
        int shown = 0;
        for (const QLabel *label : banner.labels())
            shown += label->isVisibleTo(&banner) ? 1 : 0;
        QCOMPARE(shown, 4);
        QVERIFY(banner.labels().at(3)->isHidden());
        QCOMPARE(banner.labels().at(0)->text(), AppLocale::t(QStringLiteral("Vitajte medzi nami")));
    }

    // The texts and names are there from construction, without a size or show(). The index at the
    // end of the object name is what the other cases use to find a banner.
    void news_banner_copy_and_tooltip() {
        AppLocale::set_code(QStringLiteral("en"), false);
        LocalizedNewsBanner banner(ui->app(), 1, QImage(), nullptr);
        QCOMPARE(banner.objectName(), QStringLiteral("NewsBanner1"));
        QCOMPARE(banner.labels().size(), 6);
        QCOMPARE(banner.labels().at(5)->text(),
                 QStringLiteral("Brevan · Dunel · Kalmira, Bratislava"));
        QCOMPARE(banner.labels().at(5)->objectName(), QStringLiteral("BannerCopy5"));
        const QString headline = AppLocale::t(QStringLiteral("Trochu lesku\ndo každého dňa."));
        // Makes sure that the translation really has a line break; without one the tooltip check
        // would pass even if nothing were replaced.
        QVERIFY(headline.contains(u'\n'));
        QCOMPARE(banner.toolTip(), QString(headline).replace(u'\n', u' '));
    }

    void a_tap_on_the_copy_opens_the_news() {
        AppLocale::set_code(QStringLiteral("en"), false);
        MainApp &app = ui->app();
        app.show_screen(QStringLiteral("news"));
        ui->flush();
        auto *banner = app.findChild<LocalizedNewsBanner *>(QStringLiteral("NewsBanner1"));
        QVERIFY(banner);
        // The banner may lie below the visible part of the page, so it is brought into view before
        // the click. The width check then shows that the headline has been laid out and is a real
        // place to tap.
        ui->scroll_into_view(banner);
        ui->flush();
        QLabel *headline = banner->labels().at(1);
        QVERIFY(headline->width() > 0);
        ui->click(headline);
        QCOMPARE(app.screen, QStringLiteral("news_detail"));
        QCOMPARE(app.selected_news, 1);
        QCOMPARE(app.news_origin, QStringLiteral("news"));
    }

    void news_origins() {
        MainApp &app = ui->app();
        app.show_screen(QStringLiteral("news"));
        ui->flush();
        // In Slovak the news banner is a picture inside a wrapper, so the tap goes to the picture,
        // not to the widget that carries the name.
        ui->click(
            app.findChild<QWidget *>(QStringLiteral("NewsBanner1"))->findChild<BannerPicture *>());
        QCOMPARE(app.screen, QStringLiteral("news_detail"));
        QCOMPARE(app.news_origin, QStringLiteral("news"));
        ui->press_back();
        QCOMPARE(app.screen, QStringLiteral("news"));

        // The same opener called from another page has to remember that page: back leads home here
        // and to the news list above.
        app.show_screen(QStringLiteral("home"));
        ui->flush();
        app.open_news(0);
        ui->flush();
        QCOMPARE(app.selected_news, 0);
        ui->press_back();
        QCOMPARE(app.screen, QStringLiteral("home"));
    }

    void reward_banner_origins() {
        MainApp &app = ui->app();
        app.show_screen(QStringLiteral("home"));
        ui->flush();
        app.open_reward_banner(1);
        ui->flush();
        QCOMPARE(app.screen, QStringLiteral("reward_rules"));
        QCOMPARE(app.reward_banner_origin, QStringLiteral("home"));
        // Opened while the rules page is already showing. The origin must stay "home" and not
        // become "reward_rules", so that a single step back leaves the rules instead of returning
        // to them.
        app.open_reward_banner(2);
        ui->flush();
        QCOMPARE(app.selected_reward_banner, 2);
        QCOMPARE(app.reward_banner_origin, QStringLiteral("home"));
        ui->press_back();
        QCOMPARE(app.screen, QStringLiteral("home"));
    }

    void news_detail_paragraphs() {
        AppLocale::set_code(QStringLiteral("en"), false);
        MainApp &app = ui->app();
        for (int item = 0; item < 2; ++item) {
            // The page reads the selection while it is built, so it is set before show_screen().
            app.selected_news = item;
            app.show_screen(QStringLiteral("news_detail"));
            ui->flush();
            // A blank line in the translated body separates paragraphs, and each becomes a label
            // of its own. The fixed counts catch a translation that loses a separator, which the
            // comparison alone would miss because both sides would shrink together.
            const QStringList expected =
                AppLocale::t(MainApp::NEWS_ITEMS[size_t(item)].body).split(QStringLiteral("\n\n"));
            QCOMPARE(expected.size(), item == 0 ? 2 : 3);
            QStringList shown;
            // Searches the whole app, so the second round also proves that the labels of the first
            // item are gone.
            for (TextLabel *label : app.findChildren<TextLabel *>(QStringLiteral("NewsParagraph")))
                shown << label->text();
            QCOMPARE(shown, expected);
            QVERIFY(!shown.first().contains(u'ä')); // English, not the Slovak source
            auto *picture = app.findChild<ImageView *>(QStringLiteral("NewsPicture"));
            QCOMPARE(picture->image().size(), MainApp::NEWS_ITEMS[size_t(item)].region.size());
        }
        // The helper is given the Slovak source text although the page is in English. Back from
        // the stores leads to the profile, not to the news item the button was on.
        QVERIFY(ui->click_text(QStringLiteral("Nájsť predajňu")));
        QCOMPARE(app.screen, QStringLiteral("stores"));
        ui->press_back();
        QCOMPARE(app.screen, QStringLiteral("profile"));
    }
};

// Supplies main() with the application object that widgets need. The class has Q_OBJECT inside a
// .cpp file, so the generated .moc must be included after it or the build fails at link time.
QTEST_MAIN(CampaignBannersTest)
#include "test_campaign_banners.moc"
