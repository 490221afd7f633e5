// The profile family: the menu rows and switch cards its pages are made of.

#include "app_harness.h"

#include "app/kit/kit_switch.h"
#include "locale/localization.h"

#include <QTest>

namespace {

// The widget of a row that shows the given text (label or caption).
TextLabel *label_in(QWidget *row, const QString &shown) {
    for (TextLabel *label : row->findChildren<TextLabel *>())
        if (label->text() == shown)
            return label;
    return nullptr;
}

} // namespace

class ProfileScreensTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void menu_row_is_one_tappable_button_data();
    void menu_row_is_one_tappable_button();
    void menu_row_grows_with_a_wrapped_caption();
    void toggle_row_starts_in_the_stored_state_data();
    void toggle_row_starts_in_the_stored_state();
};

void ProfileScreensTest::menu_row_is_one_tappable_button_data() {
    QTest::addColumn<QString>("part"); // where the tap lands
    QTest::newRow("caption") << "caption";
    QTest::newRow("icon") << "icon";
    QTest::newRow("arrow") << "arrow";
}

void ProfileScreensTest::menu_row_is_one_tappable_button() {
    QFETCH(QString, part);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    AppLocale::set_code(QStringLiteral("en"), false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("notifications"));
    int taps = 0;
    KitButton *entry = app.menu_row(app.body, QStringLiteral("Osobné údaje"),
                                    QStringLiteral("profile"), [&taps] { ++taps; });
    ui.flush();

    QCOMPARE(entry->toolTip(), QStringLiteral("Osobné údaje")); // Slovak, untranslated
    QVERIFY(entry->text().isEmpty());
    QVERIFY(entry->height() >= 44);
    QVERIFY(entry->idle_box.fill.alpha() == 0);
    TextLabel *caption = label_in(entry, AppLocale::t(QStringLiteral("Osobné údaje")));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Personal details"));
    QCOMPARE(caption->font().weight(), QFont::Weight(Style::MEDIUM_WEIGHT));
    const QList<ImageView *> images = entry->findChildren<ImageView *>();
    QCOMPARE(images.size(), 2);
    QVERIFY(images.first()->has_picture());
    QVERIFY(images.last()->has_picture());

    QWidget *target = part == QLatin1String("caption") ? static_cast<QWidget *>(caption)
                      : part == QLatin1String("icon")  ? images.first()
                                                       : images.last();
    ui.click(target);
    QCOMPARE(taps, 1);
}

void ProfileScreensTest::menu_row_grows_with_a_wrapped_caption() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("notifications"));
    const QString long_caption =
        QStringLiteral("Veľmi dlhý názov položky ponuky, ktorý sa na jeden riadok nezmestí "
                       "ani na širokom displeji telefónu");
    KitButton *entry = app.menu_row(app.body, long_caption, QStringLiteral("help"), {});
    ui.flush();
    TextLabel *caption = label_in(entry, long_caption);
    QVERIFY(caption);
    QVERIFY(caption->height() > QFontMetrics(caption->font()).height() * 2);
    // The caption lies wholly inside its button.
    QVERIFY(entry->rect().contains(
        caption->geometry().translated(caption->parentWidget()->mapTo(entry, QPoint(0, 0)))));
}

void ProfileScreensTest::toggle_row_starts_in_the_stored_state_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("stored");
    // The "rich" member has gifts and coupons on and e-mail off.
    QTest::newRow("gifts on") << "gifts" << true;
    QTest::newRow("coupons on") << "coupons" << true;
    QTest::newRow("email off") << "email" << false;
}

void ProfileScreensTest::toggle_row_starts_in_the_stored_state() {
    QFETCH(QString, key);
    QFETCH(bool, stored);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    AppLocale::set_code(QStringLiteral("de"), false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("notifications"));
    app.toggle_row(QStringLiteral("Darčeky a odmeny"),
                   QStringLiteral("Keď na vás čaká prekvapenie."), key);
    ui.flush();
    auto *toggle = ui.find<KitSwitch>(QStringLiteral("Switch_") + key);
    QVERIFY(toggle);
    QCOMPARE(toggle->isChecked(), stored);
    QCOMPARE(toggle->toolTip(), QStringLiteral("Darčeky a odmeny"));
    QVERIFY(toggle->width() >= 52 && toggle->height() >= 48);
    QVERIFY(ui.find_text(QStringLiteral("Darčeky a odmeny")));
    QVERIFY(ui.find_text(QStringLiteral("Keď na vás čaká prekvapenie.")));
}

QTEST_MAIN(ProfileScreensTest)
#include "test_profile_screens.moc"
