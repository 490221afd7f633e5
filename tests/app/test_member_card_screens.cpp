// The card, its five levels and the checkout card for members at and around
// every level threshold; the checkout barcode read back by a scanner.

#include "member_page_fixture.h"
#include "pattern_check.h"

#include "app/kit/kit_widgets.h"
#include "artwork/asset_paths.h"
#include "locale/localization.h"
#include "member/member_barcode.h"

#include <QScrollArea>
#include <QTest>

#include "member/barcode_scanner.h"

namespace {

// The background picture of each level's card, in level order.
const QStringList LEVEL_PICTURES{QStringLiteral("pattern-rose.svg"),
                                 QStringLiteral("tier-silver.svg"), QStringLiteral("tier-gold.svg"),
                                 QStringLiteral("tier-platina.svg"),
                                 QStringLiteral("tier-diamond.svg")};

// What one level card shows on screen, read as plain values so that the checks need no widgets.
struct LevelCard {
    QString name;
    QString status;
    bool lock;
    QString remaining; // "" for none
};

// The cards are found by their names, LevelCard0 to LevelCard4. At the first missing one the list
// is returned short, so the size check in levels() fails instead of a null pointer being used.
QList<LevelCard> level_cards(MainApp &app) {
    QList<LevelCard> cards;
    for (int index = 0; index < 5; ++index) {
        auto *card = app.findChild<QWidget *>(QStringLiteral("LevelCard") + QString::number(index));
        if (!card)
            return cards;
        auto *remaining = card->findChild<TextLabel *>(QStringLiteral("LevelRemaining"));
        // The name label has no object name and is taken as the second TextLabel of the card. A
        // label added ahead of it would move the name to another index. The status label must
        // exist, while the lock and the remaining line may be absent.
        cards << LevelCard{card->findChildren<TextLabel *>().at(1)->text(),
                           card->findChild<TextLabel *>(QStringLiteral("LevelStatus"))->text(),
                           card->findChild<QWidget *>(QStringLiteral("LevelLock")) != nullptr,
                           remaining ? remaining->text() : QString()};
    }
    return cards;
}

} // namespace

// All cases share the ui member, but QTest calls init() before and cleanup() after each test and
// each data row, so every row starts with a newly signed-in harness.
class MemberCardScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiHarness> ui;

    // The flush lets pending events and layout finish, so that positions, sizes and texts can be
    // read straight away.
    void show(const QString &destination) {
        ui->app().show_screen(destination);
        ui->flush();
    }

private slots:
    void init() {
        ui = tilvora::test::signed_in_harness();
        QVERIFY(ui);
    }
    void cleanup() { tilvora::test::end_member_page_case(ui); }
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }

    // The row for 0 purchases shows the thresholds themselves: 15, 30, 45 and 50. Each number is
    // the threshold less the purchases, so 14 leaves 15 − 14 = 1, then 16, 31 and 36. The rows sit
    // just below and exactly on thresholds, where an off-by-one would show, and 70 checks that
    // nothing lies above the top level.
    void levels_data() {
        QTest::addColumn<int>("purchases");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("remaining"); // per card; "" for an unlocked one
        QTest::newRow("0") << 0 << 0 << QStringList{"", "15", "30", "45", "50"};
        QTest::newRow("14") << 14 << 0 << QStringList{"", "1", "16", "31", "36"};
        QTest::newRow("15") << 15 << 1 << QStringList{"", "", "15", "30", "35"};
        QTest::newRow("44") << 44 << 2 << QStringList{"", "", "", "1", "6"};
        QTest::newRow("45") << 45 << 3 << QStringList{"", "", "", "", "5"};
        QTest::newRow("50") << 50 << 4 << QStringList{"", "", "", "", ""};
        QTest::newRow("70") << 70 << 4 << QStringList{"", "", "", "", ""};
    }
    void levels() {
        QFETCH(int, purchases);
        QFETCH(int, level);
        QFETCH(QStringList, remaining);
        MainApp &app = ui->app();
        // The count is written straight into the app's state before the page opens, so no real
        // purchases are needed.
        app.rewards.qualifying_purchases = purchases;
        // Levels count from 0 in the code and from 1 on the screen, hence level + 1 in the texts
        // below.
        const QString name = MainApp::CARD_LEVELS[size_t(level)].name;

        show(QStringLiteral("card"));
        QCOMPARE(ui->find<KitButton>(QStringLiteral("LevelLine"))->text(),
                 QStringLiteral("%1 · %2. z 5 úrovní  ›").arg(name).arg(level + 1));
        // The line must be there from index 3 on, so from 45 purchases, and must be absent below
        // that. The comparison of two booleans checks both directions at once.
        QCOMPARE(ui->find_text(QStringLiteral("Vaša výhoda: −5 % aj na zlacnený tovar.")) !=
                     nullptr,
                 level >= 3);

        ui->click(ui->find<KitButton>(QStringLiteral("LevelLine")));
        QCOMPARE(app.screen, QStringLiteral("levels"));
        QVERIFY(
            ui->find_text(QStringLiteral("Vaša úroveň: %1 · %2. z 5").arg(name).arg(level + 1)));
        const QList<LevelCard> cards = level_cards(app);
        QCOMPARE(cards.size(), 5);
        for (int index = 0; index < 5; ++index) {
            const LevelCard &card = cards.at(index);
            QCOMPARE(card.name, MainApp::CARD_LEVELS[size_t(index)].name);
            // With 15 purchases the level is 1: card 0 is unlocked, card 1 is the current one, and
            // cards 2 to 4 are locked. Only the locked ones carry the lock and a remaining line.
            const QString status = index == level  ? QStringLiteral("Vaša aktuálna úroveň")
                                   : index < level ? QStringLiteral("Odomknutá")
                                                   : QStringLiteral("Zamknutá");
            QCOMPARE(card.status, status);
            QCOMPARE(card.lock, index > level);
            const QString left = remaining.at(index);
            QCOMPARE(card.remaining, left.isEmpty() ? QString()
                                                    : QStringLiteral("Do tejto úrovne zostáva %1 "
                                                                     "nákupov.")
                                                          .arg(left));
        }
        QVERIFY(ui->find_text(QStringLiteral("Po založení účtu")));
        QVERIFY(ui->find_text(QStringLiteral("Od 15 nákupov nad 20 €")));
        QVERIFY(ui->find_text(QStringLiteral("Od 50 nákupov nad 20 €")));
        // The benefit belongs to two levels, so its line appears twice on this page whatever the
        // member's own level is.
        QCOMPARE(ui->find_all_text(QStringLiteral("Automaticky −5 % aj na zlacnený tovar.")).size(),
                 2);
        ui->press_back();
        QCOMPARE(app.screen, QStringLiteral("card"));
    }

    // The card line and the levels title put the Slovak name into a translated template, while the
    // level card shows the name in English. The same level thus reads "Základná" in one place and
    // "Basic" in the other.
    void english_templates_keep_the_slovak_level_name() {
        AppLocale::set_code(QStringLiteral("en"), false);
        show(QStringLiteral("card"));
        QCOMPARE(ui->find<KitButton>(QStringLiteral("LevelLine"))->text(),
                 QStringLiteral("Základná · Tier 1 of 5  ›"));
        show(QStringLiteral("levels"));
        QVERIFY(ui->find_text(QStringLiteral("Your tier: Základná · 1 of 5")));
        QCOMPARE(level_cards(ui->app()).first().name, QStringLiteral("Basic"));
        show(QStringLiteral("checkout"));
        QVERIFY(ui->find_all_text(QStringLiteral("Done")).size() == 1);
        // The last button in child order is the Done button, and the check before it makes sure
        // there is only one.
        QCOMPARE(ui->app().findChildren<KitButton *>().last()->text(), QStringLiteral("Done"));
    }

    // The amount in the threshold lines comes from the setting: 2500 cents are shown as 25 €,
    // where the other tests see 20 €. It is set before the page opens.
    void minimum_amount_in_threshold_lines() {
        AppLocale::set_minimum_cents(2500);
        show(QStringLiteral("levels"));
        QVERIFY(ui->find_text(QStringLiteral("Od 15 nákupov nad 25 €")));
    }

    void card_header_and_moves() {
        MainApp &app = ui->app();
        show(QStringLiteral("card"));
        QVERIFY(ui->find_text(QStringLiteral("ID: ") + app.formatted_customer_id()));
        // Twelve digits in three groups of four, with two spaces between them, make 14 characters.
        QCOMPARE(app.formatted_customer_id().size(), 14);
        auto *home = ui->find<KitButton>(QStringLiteral("CardHomeButton"));
        QCOMPARE(home->toolTip(), QStringLiteral("Späť na domov"));
        ui->click(home);
        QCOMPARE(app.screen, QStringLiteral("home"));
        show(QStringLiteral("card"));
        ui->press_back();
        QCOMPARE(app.screen, QStringLiteral("home"));
        show(QStringLiteral("card"));
        QVERIFY(ui->click_text(QStringLiteral("Zobraziť pri pokladni")));
        QCOMPARE(app.screen, QStringLiteral("checkout"));
    }

    // The checkout page goes without the caption, navigation and scroll area. It has no feedback
    // widget either, so app.feedback is null here and code that runs on this page must check it.
    void checkout_page() {
        MainApp &app = ui->app();
        show(QStringLiteral("checkout"));
        QVERIFY(!ui->find<QWidget>(QStringLiteral("CaptionLine")));
        QVERIFY(!app.feedback);
        QVERIFY(!ui->find<QWidget>(QStringLiteral("Navigation")));
        QVERIFY(!app.findChild<QScrollArea *>());
        // The middle block stays centred between the back button and the footer.
        for (int height : {844, 640, 1100}) {
            // The flush after the resize is needed before the positions are read, or they would
            // still be those of the previous height.
            app.resize(390, height);
            ui->flush();
            auto *back = ui->find<QWidget>(QStringLiteral("CheckoutBack"));
            QWidget *footer =
                ui->find_text(QStringLiteral("UKÁŽKOVÝ KÓD · PRI POKLADNI ZATIAĽ NEPLATÍ"));
            QWidget *top = ui->find_text(QStringLiteral("Ukážte kód pri pokladni"));
            QWidget *bottom = ui->find_text(QStringLiteral("Zákaznícka karta TILVORA"));
            // above is the gap from the back button's lower edge to the title, below the gap from
            // the card's caption to the footer. An odd number of spare pixels cannot be halved:
            // 101 splits into 50 and 51, so a difference of 1 is allowed.
            const int above = top->y() - (back->y() + back->height());
            const int below = footer->y() - (bottom->y() + bottom->height());
            QVERIFY2(std::abs(above - below) <= 1,
                     qPrintable(QStringLiteral("%1 %2").arg(above).arg(below)));
        }
        app.resize(Style::PHONE_SIZE);
        ui->flush();
        // Two entries are button texts, while "back" is a marker for the back press. Each round
        // opens the checkout again, because the one before it has left for the card.
        for (const QString &leave :
             {QStringLiteral("Späť na kartu"), QStringLiteral("Hotovo"), QStringLiteral("back")}) {
            show(QStringLiteral("checkout"));
            if (leave == QLatin1String("back"))
                ui->press_back();
            else
                QVERIFY(ui->click_text(leave));
            QCOMPARE(app.screen, QStringLiteral("card"));
        }
    }

    // The purchases change what the cards show. 17 lies between 15 and 30 and gives level index 1,
    // 0 leaves four cards locked with remaining lines, and 50 unlocks them all.
    void level_marks_keep_clear_of_texts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("purchases");
        QTest::newRow("sk") << "sk" << 17;
        QTest::newRow("de") << "de" << 17;
        QTest::newRow("hu, a new member") << "hu" << 0;
        QTest::newRow("zh, at the top") << "zh" << 50;
    }

    void level_marks_keep_clear_of_texts() {
        QFETCH(QString, language);
        QFETCH(int, purchases);
        AppLocale::set_code(language, false);
        ui->app().rewards.qualifying_purchases = purchases;
        show(QStringLiteral("levels"));
        // Problems are collected instead of stopping at the first, so one failed run names every
        // card whose pattern runs under a text.
        QStringList shown;
        for (int index = 0; index < 5; ++index) {
            auto *card = ui->find<QWidget>(QStringLiteral("LevelCard") + QString::number(index));
            QVERIFY(card);
            // The picture is drawn at the card's present size, so the page must be laid out by
            // then; show() has flushed it. A null image fails with the name of the picture.
            const QImage fill =
                tilvora::test::svg_ground(tilvora::asset_path(LEVEL_PICTURES[index]), card->size());
            QVERIFY2(!fill.isNull(), qPrintable(LEVEL_PICTURES[index]));
            const QString place = tilvora::test::pattern_under_texts(card, fill);
            if (!place.isEmpty())
                shown << LEVEL_PICTURES[index] + u' ' + place;
        }
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QStringLiteral("; "))));
    }

    void checkout_barcode_scans_at_its_shown_size() {
        MainApp &app = ui->app();
        app.customer_id = QStringLiteral("482019375564");
        // The barcode picture is stored apart from the number, so it is made again after the
        // number changes. Otherwise the page would show the new number beside the barcode of the
        // old one.
        app.member_barcode = MemberBarcode::texture(app.customer_id);
        show(QStringLiteral("checkout"));
        auto *barcode = ui->find<ImageView>(QStringLiteral("CheckoutBarcode"));
        QVERIFY(barcode);
        QCOMPARE(barcode->height(), 145);
        // A picture wider than its widget would be cut at the sides, and the scan would lose bars.
        QVERIFY(barcode->picture_rect().width() <= barcode->width());
        // grab() gives the widget as it is drawn, scaling included, so the scanner reads what
        // stands on the screen and not the source picture.
        const QImage shown = barcode->grab().toImage();
        // The list must hold exactly one result, with the kind of code in front of the number. A
        // second code read from the picture would fail too.
        QCOMPARE(tilvora::test::scan_code128(shown),
                 QStringList{QStringLiteral("CODE-128:") + app.customer_id});
        QVERIFY(ui->find_text(QStringLiteral("ID: 4820 1937 5564")));
    }
};

QTEST_MAIN(MemberCardScreensTest)
#include "test_member_card_screens.moc"
