// The information pages: membership terms and privacy in both sets of texts,
// the accordions, the help page with its questions, contacts and links, and
// the account-deletion notice.

#include "app_harness.h"

#include "locale/account_legal_content.h"
#include "locale/help_content.h"
#include "locale/legal_content.h"
#include "locale/localization.h"

#include <QLayout>
#include <QTest>

namespace {

// The Slovak text is also the catalog key: AppLocale::t takes it and gives back the text of the
// current language, so a changed word here loses its translation.
const QString SLOVAK_ORIGINAL =
    QStringLiteral("Právne dokumenty sú zatiaľ dostupné v slovenskom origináli.");
const QString VERSION_LINE = QStringLiteral("Testovacia verzia · aktualizované 28. 10. 2026");

// The body's items in order, skipping the ones the layout hides.
QList<QWidget *> body_items(MainApp &app) {
    // With no body or no layout the loop never runs and the list is empty. An item without a
    // widget, such as a stretch or a nested layout, is skipped too. isHidden() is true only for a
    // widget that was itself hidden, so a hidden parent does not empty the list.
    QList<QWidget *> items;
    QLayout *layout = app.body ? app.body->layout() : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i)
        if (QWidget *item = layout->itemAt(i)->widget(); item && !item->isHidden())
            items << item;
    return items;
}

// Takes only the direct items of the body, in page order. An accordion nested deeper inside
// another widget would not be found.
QList<QWidget *> accordions(MainApp &app) {
    QList<QWidget *> found;
    for (QWidget *item : body_items(app))
        if (item->objectName() == QLatin1String("Accordion"))
            found << item;
    return found;
}

// findChild gives null when the accordion has no such child, and the callers use the result
// without a check, so the object names of heading and body must stay as they are.
KitButton *heading_of(QWidget *accordion) {
    return accordion->findChild<KitButton *>(QStringLiteral("AccordionHeading"));
}

TextLabel *body_of(QWidget *accordion) {
    return accordion->findChild<TextLabel *>(QStringLiteral("AccordionBody"));
}

QStringList texts_of(const QList<QWidget *> &items) {
    QStringList texts;
    for (QWidget *item : items)
        texts << UiHarness::text_of(item);
    return texts;
}

// The accordions that follow a caption, up to the next item that is not one.
int accordions_after(MainApp &app, const QString &caption) {
    // The caption is passed in Slovak and compared in the current language. For a page of caption,
    // accordion, accordion, link the result is 2. A caption that is not on the page gives 0, the
    // same as a caption with nothing under it.
    const QList<QWidget *> items = body_items(app);
    int count = 0;
    bool counting = false;
    for (QWidget *item : items) {
        // This case comes first so that the caption itself is neither counted nor taken for the
        // end of the run. Counting starts with the item after it.
        if (counting) {
            if (item->objectName() != QLatin1String("Accordion"))
                break;
            ++count;
        } else if (UiHarness::text_of(item) == AppLocale::t(caption)) {
            counting = true;
        }
    }
    return count;
}

} // namespace

// Each test builds its own UiHarness, so the screen and sign-in of one do not reach the next.
// QTest runs a slot once per row of the matching _data slot, and cleanupTestCase once at the very
// end.
class InformationScreensTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void terms_show_the_set_in_use_data();
    void terms_show_the_set_in_use();
    void privacy_accordions_of_the_set_in_use_data();
    void privacy_accordions_of_the_set_in_use();
    void accordions_open_and_close_on_their_own();
    void help_lists_the_questions_and_contacts();
    void help_round_trips_data();
    void help_round_trips();
    void delete_leads_to_help_and_keeps_previous();
};

// Each set of texts is read in two languages. The Slovak row is the only one that expects no
// notice about the Slovak original.
void InformationScreensTest::terms_show_the_set_in_use_data() {
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("language");
    QTest::newRow("accounts, Slovak") << true << "sk";
    QTest::newRow("accounts, English") << true << "en";
    QTest::newRow("no accounts, Hungarian") << false << "hu";
    QTest::newRow("no accounts, Chinese") << false << "zh";
}

void InformationScreensTest::terms_show_the_set_in_use() {
    QFETCH(bool, configured);
    QFETCH(QString, language);
    UiHarness ui(UiHarness::Options{.configured = configured});
    // The language is set before the page opens, and the expected texts below are translated under
    // the same setting.
    AppLocale::set_code(language, false);
    ui.app().show_screen(QStringLiteral("terms"));

    const QList<LegalSection> &sections =
        configured ? AccountLegalContent::TERMS : LegalContent::TERMS;
    // The expected list is the whole page from top to bottom: back button, title, the notice
    // outside Slovak, the version line, then a heading and a body for each section. Two sections
    // in English would make 4 + 2 × 2 = 8 entries. Comparing the full list also catches an extra,
    // missing or moved item.
    QStringList expected{AppLocale::t(QStringLiteral("Späť")),
                         AppLocale::t(QStringLiteral("Podmienky členstva"))};
    if (language != QLatin1String("sk"))
        expected << AppLocale::t(SLOVAK_ORIGINAL);
    expected << AppLocale::t(VERSION_LINE);
    for (const LegalSection &section : sections)
        expected << section.heading << section.body; // no catalog rows: Slovak everywhere
    QCOMPARE(texts_of(body_items(ui.app())), expected);
    // Both sides of the comparison above go through AppLocale::t, so a missing translation would
    // pass there unnoticed. This line fails if the notice has no text of its own in the language.
    if (language != QLatin1String("sk"))
        QVERIFY(AppLocale::t(SLOVAK_ORIGINAL) != SLOVAK_ORIGINAL);
}

// The count covers the sections of the set and the fixed topics after them: without accounts that
// is 9 + 3 = 12. The heading list stays empty in that row because its headings are checked against
// LegalContent instead.
void InformationScreensTest::privacy_accordions_of_the_set_in_use_data() {
    QTest::addColumn<bool>("configured");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("english_headings");
    QTest::newRow("accounts") << true << 8
                              << QStringList{
                                     "Test accounts and operator",     "Account data",
                                     "Where data is stored",           "Choices and corrections",
                                     "Before public launch",           "Your rights",
                                     "Retention and account deletion", "Complaints and contact"};
    QTest::newRow("no accounts") << false << 12 << QStringList();
}

void InformationScreensTest::privacy_accordions_of_the_set_in_use() {
    QFETCH(bool, configured);
    QFETCH(int, count);
    UiHarness ui(UiHarness::Options{.configured = configured});
    AppLocale::set_code(QStringLiteral("en"), false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("privacy"));

    // set_size is the number of sections in the set, without the fixed topics. It bounds the loops
    // below, since topics has no entry for the panels that come after.
    QList<LegalSection> topics = configured ? AccountLegalContent::PRIVACY : LegalContent::PRIVACY;
    const int set_size = int(topics.size());
    const QList<QWidget *> items = body_items(app);
    // Counting from 0, item 2 is the third visible item of the page. The English is written out
    // here, so a lost translation cannot pass.
    QCOMPARE(
        UiHarness::text_of(items.at(2)),
        QStringLiteral("Legal documents are currently available only in the original Slovak."));
    QVERIFY(!ui.find_text(VERSION_LINE)); // the privacy page has no version line

    const QList<QWidget *> panels = accordions(app);
    // The count is checked before the panels are read by index, so the at() calls below stay in
    // range.
    QCOMPARE(panels.size(), count);
    QStringList headings;
    for (QWidget *panel : panels) {
        headings << heading_of(panel)->text();
        QVERIFY(body_of(panel)->isHidden());
    }
    if (configured) {
        QFETCH(QStringList, english_headings);
        QCOMPARE(headings, english_headings);
    } else {
        // Of the nine section headings only "Vaše práva" has a row; it is
        // the seventh and, again, the first of the three fixed topics.
        for (int i = 0; i < set_size; ++i)
            QCOMPARE(headings.at(i),
                     i == 6 ? QStringLiteral("Your rights") : LegalContent::PRIVACY.at(i).heading);
        // With nine sections, mid(9) leaves panels 9, 10 and 11. "Your rights" therefore stands on
        // the page twice, at 6 and at 9.
        QCOMPARE(headings.mid(set_size),
                 (QStringList{"Your rights", "Retention and account deletion",
                              "Complaints and contact"}));
    }
    // Bodies are shown as written, in Slovak.
    for (int i = 0; i < set_size; ++i)
        QCOMPARE(body_of(panels.at(i))->text(), topics.at(i).body);
    // The last panel is a fixed topic that lies past set_size, so the loop above does not reach
    // it. Its contact address and the office for complaints are looked up here for both sets.
    QVERIFY(body_of(panels.last())->text().contains(QStringLiteral("podpora@tilvora.sk")));
    QVERIFY(body_of(panels.last())->text().contains(QStringLiteral("Úradu na ochranu")));
}

void InformationScreensTest::accordions_open_and_close_on_their_own() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("privacy"));
    const QList<QWidget *> panels = accordions(app);
    // Two panels are the least that can show that opening one leaves the other alone.
    QVERIFY(panels.size() >= 2);
    TextLabel *first = body_of(panels.at(0));
    TextLabel *second = body_of(panels.at(1));

    // Each heading is the kit's secondary button: its height and margins in
    // every look.
    for (QWidget *panel : panels) {
        KitButton *heading = heading_of(panel);
        QCOMPARE(heading->minimumHeight(), Style::BUTTON_MIN_HEIGHT);
        QVERIFY(heading->height() >= Style::BUTTON_MIN_HEIGHT);
        // The margins must agree in all four boxes. If one differed, the heading's text would
        // shift when the pointer or the focus reaches it.
        for (const StyleBox *box :
             {&heading->idle_box, &heading->hover_box, &heading->pressed_box, &heading->focus_box})
            QCOMPARE(box->margins, Style::BOX_MARGINS);
    }

    // The three clicks take the pair (first, second) from closed, closed to open, closed, then
    // open, open, then closed, open. The last step shows that a second click closes a panel and
    // that its neighbour keeps its state.
    ui.click(heading_of(panels.at(0)));
    QVERIFY(first->isVisible());
    QVERIFY(second->isHidden());
    ui.click(heading_of(panels.at(1)));
    QVERIFY(first->isVisible());
    QVERIFY(second->isVisible());
    ui.click(heading_of(panels.at(0)));
    QVERIFY(first->isHidden());
    QVERIFY(second->isVisible());
    // The page starts closed again at its next visit.
    app.show_screen(QStringLiteral("privacy"));
    // The panels are fetched anew, because the pointers above belong to the previous visit of the
    // page.
    for (QWidget *panel : accordions(app))
        QVERIFY(body_of(panel)->isHidden());
}

void InformationScreensTest::help_lists_the_questions_and_contacts() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    // The language changes after the sign-in and before the page opens, so the help page is built
    // in German.
    AppLocale::set_code(QStringLiteral("de"), false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("help"));

    QCOMPARE(accordions_after(app, QStringLiteral("Aplikácia a vernostná karta")), 10);
    QCOMPARE(accordions_after(app, QStringLiteral("Predajne a nakupovanie")), 5);
    // Questions and answers in the current language.
    const QList<QWidget *> panels = accordions(app);
    // There is one accordion per FAQ entry and both follow the same order, so index i means the
    // same question in both lists. The size check keeps that index in range.
    QCOMPARE(panels.size(), int(HelpContent::FAQ.size()));
    for (int i = 0; i < panels.size(); ++i) {
        QCOMPARE(heading_of(panels.at(i))->text(), AppLocale::t(HelpContent::FAQ.at(i).question));
        // The comparison before it would also hold for an untranslated question. This one requires
        // a German text that differs from the Slovak.
        QVERIFY(heading_of(panels.at(i))->text() != HelpContent::FAQ.at(i).question);
        QCOMPARE(body_of(panels.at(i))->text(), AppLocale::t(HelpContent::FAQ.at(i).answer));
    }
    QVERIFY(ui.find_text(LegalContent::COMPANY));
    QVERIFY(ui.find_text(QStringLiteral("Unsere Filialen")));
    // Makes sure that the text looked up next has a German form different from the Slovak one.
    QVERIFY(AppLocale::t(QStringLiteral("Ako fungujú zľavy")) !=
            QStringLiteral("Ako fungujú zľavy"));
    QVERIFY(ui.find_text(QStringLiteral("Ako fungujú zľavy")));
    QVERIFY(ui.find_text(QStringLiteral("Otázky k aplikácii nám pošlite cez formulár podpory alebo "
                                        "na adresu podpora@tilvora.sk.")));
    QVERIFY(app.findChild<LegalTextLabel *>());

    // The mail link opens the mail app; a failure is not reported.
    ui.fail_links(true);
    auto *mail = ui.find<KitButton>(QStringLiteral("SupportMailLink"));
    QVERIFY(mail);
    QCOMPARE(mail->text(), QStringLiteral("podpora@tilvora.sk"));
    ui.click(mail);
    // The link is recorded although opening is set to fail, so the list proves that the tap tried
    // exactly one address.
    QCOMPARE(ui.opened_links(), QList<QUrl>{QUrl(QStringLiteral("mailto:podpora@tilvora.sk"))});
    // feedback is used without a null check: this page has the feedback widget, while the checkout
    // page has none.
    QVERIFY(!app.feedback->isVisible());
}

// tap holds one of two things: the link target for the two legal rows, and the Slovak button text
// for the others. opens is the screen name expected after it.
void InformationScreensTest::help_round_trips_data() {
    QTest::addColumn<QString>("tap");
    QTest::addColumn<QString>("opens");
    QTest::newRow("terms from the legal line") << "terms"
                                               << "terms";
    QTest::newRow("privacy from the legal line") << "privacy"
                                                 << "privacy";
    QTest::newRow("how discounts work") << "Ako fungujú zľavy"
                                        << "reward_rules";
    QTest::newRow("write to support") << "Napísať podpore"
                                      << "support";
    QTest::newRow("our stores") << "Naše predajne"
                                << "stores";
}

void InformationScreensTest::help_round_trips() {
    QFETCH(QString, tap);
    QFETCH(QString, opens);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // No row ends on "home", so a back press that followed this starting value would fail.
    app.previous = QStringLiteral("home");
    app.show_screen(QStringLiteral("help"));
    if (tap == QLatin1String("terms") || tap == QLatin1String("privacy")) {
        auto *legal = app.findChild<LegalTextLabel *>();
        QVERIFY(legal);
        // The links sit inside one text label and have no button to click. The test sends the
        // label's signal itself, which covers the app's reaction but not the hit area of the link.
        emit legal->target_opened(tap);
        ui.flush();
    } else {
        QVERIFY(ui.click_text(tap));
    }
    QCOMPARE(app.screen, opens);
    // Back from the stores page leads to the profile even when the stores were opened from help.
    // The other four pages return to help.
    const QString back =
        opens == QLatin1String("stores") ? QStringLiteral("profile") : QStringLiteral("help");
    ui.press_back();
    QCOMPARE(app.screen, back);
}

void InformationScreensTest::delete_leads_to_help_and_keeps_previous() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // "settings" is neither the page being left nor the one being opened, so any write to previous
    // on the way would show.
    app.previous = QStringLiteral("settings");
    app.show_screen(QStringLiteral("delete"));
    QVERIFY(ui.find_text(QStringLiteral(
        "Samoobslužné zrušenie účtu ešte pripravujeme. Zatvorením aplikácie sa účet nevymaže.")));
    // The title reads "Zrušenie účtu"; "Pomoc a kontakt" is the one button.
    QVERIFY(ui.click_text(QStringLiteral("Pomoc a kontakt")));
    QCOMPARE(app.screen, QStringLiteral("help"));
    QCOMPARE(app.previous, QStringLiteral("settings"));
    ui.press_back();
    // Back from help goes to the profile although previous still says "settings", so help does not
    // use previous for its way back.
    QCOMPARE(app.screen, QStringLiteral("profile"));
}

// Q_OBJECT stands in a .cpp file here, so the generated .moc file has to be included after the
// class. Without it the meta-object code would be missing and the program would not link.
QTEST_MAIN(InformationScreensTest)
#include "test_information_screens.moc"
