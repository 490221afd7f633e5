// The drag rule: a drag that begins on a button, a card or a text scrolls the
// page and presses nothing; a tap presses; a drag on a text field leaves the
// page where it is. And a dialog's panel stops the taps that would reach the
// backdrop behind it.

#include "app_harness.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct LongPage {
    KitButton *button = nullptr;
    QWidget *card = nullptr;
    TextLabel *label = nullptr;
    QLineEdit *field = nullptr;
    KitCheckBox *checkbox = nullptr;
    int clicks = 0;
};

// A page long enough to scroll, with one of each kind near its top.
void build_long_page(UiHarness &ui, LongPage &page) {
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    // Only what the test adds stands on the page.
    for (QWidget *built : app.body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        built->hide();
    page.button = app.button(app.body, QStringLiteral("Pokračovať"), [&page] { ++page.clicks; });
    QWidget *column = app.card();
    page.card = column->parentWidget();
    app.text(column, QStringLiteral("Karta s textom"));
    page.label = app.text(app.body, QStringLiteral("Dlhý text na stránke, ktorý sa dá posúvať."));
    page.field = app.field(QStringLiteral("E-mail"));
    page.checkbox = app.checkbox(QStringLiteral("Ponuky e-mailom (dobrovoľný súhlas)"));
    for (int i = 0; i < 30; ++i)
        app.text(app.body, QStringLiteral("Riadok %1").arg(i));
    app.allow_touch_scroll(app.body);
    ui.flush();
}

int scroll_position(UiHarness &ui) {
    return ui.find<QScrollArea>(QStringLiteral("PageScroll"))->verticalScrollBar()->value();
}

} // namespace

class PointerRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Every connection's thread is gone before the process ends.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void drag_scrolls_data();
    void drag_scrolls();
    void tap_presses_the_button();
    void labels_let_the_pointer_through();
    void dialog_panel_stops_presses();
};

void PointerRulesTest::drag_scrolls_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("button") << "button" << true;
    QTest::newRow("card") << "card" << true;
    QTest::newRow("label") << "label" << true;
    QTest::newRow("check box") << "checkbox" << true;
    QTest::newRow("text field") << "field" << false;
}

void PointerRulesTest::drag_scrolls() {
    QFETCH(QString, target);
    QFETCH(bool, scrolls);
    UiHarness ui;
    LongPage page;
    build_long_page(ui, page);
    const QHash<QString, QWidget *> targets{{QStringLiteral("button"), page.button},
                                            {QStringLiteral("card"), page.card},
                                            {QStringLiteral("label"), page.label},
                                            {QStringLiteral("checkbox"), page.checkbox},
                                            {QStringLiteral("field"), page.field}};
    QWidget *widget = targets.value(target);
    QVERIFY(widget);
    QCOMPARE(scroll_position(ui), 0);
    ui.drag(widget, QPoint(0, -120));
    if (scrolls)
        QVERIFY2(scroll_position(ui) >= 100, qPrintable(QString::number(scroll_position(ui))));
    else
        QCOMPARE(scroll_position(ui), 0);
    QCOMPARE(page.clicks, 0);
    QVERIFY(!page.button->isDown());
    QVERIFY(!page.checkbox->isChecked()); // a drag never ticks
}

void PointerRulesTest::tap_presses_the_button() {
    UiHarness ui;
    LongPage page;
    build_long_page(ui, page);
    ui.click(page.button);
    QCOMPARE(page.clicks, 1);
    QCOMPARE(scroll_position(ui), 0);
    // A small wobble under the drag distance is still a tap.
    QWindow *window = ui.app().windowHandle();
    const QPoint centre = page.button->mapTo(&ui.app(), page.button->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(window, centre + QPoint(0, 2));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre + QPoint(0, 2));
    ui.flush();
    QCOMPARE(page.clicks, 2);
    ui.click(page.checkbox);
    QVERIFY(page.checkbox->isChecked());
}

void PointerRulesTest::labels_let_the_pointer_through() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    int clicks = 0;
    KitButton *button = app.button(app.body, QString(), [&clicks] { ++clicks; });
    button->setMinimumHeight(80);
    auto *layout = new QVBoxLayout(button);
    TextLabel *over = app.text(nullptr, QStringLiteral("Nápis na tlačidle"));
    layout->addWidget(over);
    app.ignore_pointer(over);
    ui.flush();
    ui.click(over);
    QCOMPARE(clicks, 1);
}

void PointerRulesTest::dialog_panel_stops_presses() {
    UiHarness ui;
    MainApp &app = ui.app();
    auto *dialog = new DialogLayer;
    dialog->frame()->setMinimumHeight(200);
    app.add_dialog(dialog);
    ui.flush();
    QSignalSpy finished(dialog, &DialogLayer::finished);
    ui.click(dialog->frame());
    QCOMPARE(finished.size(), 0);
    // The backdrop above the panel closes it.
    const QPoint above(dialog->width() / 2, dialog->frame()->geometry().top() / 2);
    QTest::mouseClick(app.windowHandle(), Qt::LeftButton, Qt::NoModifier, above);
    ui.flush();
    QCOMPARE(finished.size(), 1);
}

QTEST_MAIN(PointerRulesTest)
#include "test_pointer_rules.moc"
