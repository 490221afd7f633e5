// The widget kit: fonts and their fallbacks, the translation rule of the
// builders, the legal line, the looks of buttons and cards, the secret field
// and the loader of backend pictures.

#include "app_harness.h"

#include "app/shell/app_fonts.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>

using tilvora::test::fixture_id;

namespace {

// Builds a catalog row of seven texts, Slovak first and English second. The other five repeat the
// Slovak text, so English is the one language in which a caption changes.
CatalogRow row(const QString &sk, const QString &en) {
    CatalogRow catalog_row;
    catalog_row.texts = {sk, en, sk, sk, sk, sk, sk};
    return catalog_row;
}

// A small catalog in which every caption of these tests has an English row.
QList<CatalogRow> test_catalog() {
    // The order matters: legal_text_escapes_its_pieces() replaces the row at index 6, "Prečítajte
    // si", by its position.
    return {row(QStringLiteral("Späť"), QStringLiteral("Back")),
            row(QStringLiteral("Uložiť"), QStringLiteral("Save")),
            row(QStringLiteral("Heslo"), QStringLiteral("Password")),
            row(QStringLiteral("Súhlasím"), QStringLiteral("I agree")),
            row(QStringLiteral("Moja karta"), QStringLiteral("My card")),
            row(QStringLiteral("Údaje sa uložili."), QStringLiteral("Saved.")),
            row(QStringLiteral("Prečítajte si"), QStringLiteral("Please read")),
            row(QStringLiteral("Ochranu osobných údajov"), QStringLiteral("Privacy notice")),
            row(QStringLiteral("Podmienky členstva"), QStringLiteral("Membership terms")),
            row(QStringLiteral("Zlý <b>text</b>"), QStringLiteral("Bad <img src=x> & text"))};
}

// Lays the text out on one line and returns the family of each glyph run. Qt starts a new run
// where the face changes, so a fallback shows up as a further entry; the same family can appear
// more than once.
QStringList families_used(const QFont &font, const QString &text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families << run.rawFont().familyName();
    return families;
}

// Renders the widget afresh on each call, so the colour is that of its state at this moment. The
// point is in the widget's own coordinates.
QColor pixel(QWidget *widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}

// Encodes a one-colour picture of the given size in memory, for the test server to hand out.
// Writing it needs Qt's WebP image plugin; without it the result would stay empty.
QByteArray webp_picture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x2d, 0xe8, 0xde));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "WEBP");
    return bytes;
}

// Gives a path of the form coupon/<id>.webp, which the picture loader accepts, unlike the
// "../secret.webp" of the refused row.
QString storage_path(int number) {
    return QStringLiteral("coupon/") + fixture_id(number) + QStringLiteral(".webp");
}

} // namespace

// Most builders under test add to app.body, so a test first shows a screen and then builds on that
// page. Sizes and positions are read after flush(), once the layout has run.
class WidgetKitTest : public QObject {
    Q_OBJECT
private slots:
    // Every connection's thread is gone before the process ends.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void weights_are_three_faces_data();
    void weights_are_three_faces();
    void fallbacks_cover_every_script_data();
    void fallbacks_cover_every_script();
    void text_weight_follows_size_data();
    void text_weight_follows_size();
    void builders_translate_and_later_text_does_not_data();
    void builders_translate_and_later_text_does_not();
    void long_word_breaks_across_lines();
    void legal_text_in_english();
    void legal_text_opens_only_its_two_pages_data();
    void legal_text_opens_only_its_two_pages();
    void legal_text_escapes_its_pieces();
    void button_looks_data();
    void button_looks();
    void buttons_share_a_row();
    void card_borders_data();
    void card_borders();
    void eye_button_switches_masking();
    void illustration_keeps_aspect_and_own_size();
    void patterned_card_data();
    void patterned_card();
    void tier_style_stretches_the_level_image();
    void brand_row_and_emblem();
    void reward_image_frames_data();
    void reward_image_frames();
    void reward_image_answer_after_a_change_data();
    void reward_image_answer_after_a_change();
};

void WidgetKitTest::weights_are_three_faces_data() {
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("style");
    // The style names are those of the font files and sit one step off the member names:
    // regular_font is the Medium face and medium_font the Bold one.
    QTest::newRow("regular 500") << 500 << QStringLiteral("Medium");
    QTest::newRow("medium 700") << 700 << QStringLiteral("Bold");
    QTest::newRow("bold 850") << 850 << QStringLiteral("Heavy");
}

void WidgetKitTest::weights_are_three_faces() {
    QFETCH(int, weight);
    QFETCH(QString, style);
    UiHarness ui;
    MainApp &app = ui.app();
    const QFont font = weight == 500   ? app.regular_font
                       : weight == 700 ? app.medium_font
                                       : app.bold_font;
    // A QFont only states what is wanted, and Qt may quietly substitute another face. The raw font
    // is the face that was really loaded, so family and style are read from it.
    const QRawFont raw = QRawFont::fromFont(AppFonts::sized(font, 16));
    QCOMPARE(raw.familyName(), QStringLiteral("Nunito"));
    QCOMPARE(raw.styleName(), style);
    // All three weights carry the same family list, so each of them has the same fallbacks.
    QCOMPARE(font.families(), AppFonts::main_families());
}

void WidgetKitTest::fallbacks_cover_every_script_data() {
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("family");
    QTest::newRow("Slovak") << QStringLiteral("Ďakujeme, ľúbime ťa") << QStringLiteral("Nunito");
    QTest::newRow("Ukrainian") << QStringLiteral("Українська їжа") << QStringLiteral("Nunito");
    QTest::newRow("Russian") << QStringLiteral("Русский язык") << QStringLiteral("Nunito");
    // The main font has no Greek: the Latin fallback takes it (without that
    // fallback the Chinese face would).
    QTest::newRow("Greek") << QStringLiteral("Ελληνικά") << QStringLiteral("Noto Sans");
    // The last fallback: a face with Chinese glyphs, which the families before it lack.
    QTest::newRow("Chinese") << QStringLiteral("中文会员卡") << QStringLiteral("Noto Sans CJK SC");
}

void WidgetKitTest::fallbacks_cover_every_script() {
    QFETCH(QString, sample);
    QFETCH(QString, family);
    UiHarness ui;
    // The fallback list belongs to each font, so the lightest and the heaviest are both checked.
    for (const QFont &font : {ui.app().regular_font, ui.app().bold_font}) {
        const QFont sized = AppFonts::sized(font, 16);
        const QStringList families = families_used(sized, sample);
        // first() must not be called on an empty list, so an empty layout fails here first.
        QVERIFY(!families.isEmpty());
        // Every glyph comes from one face; none is missing.
        QCOMPARE(families.first(), family);
        QTextLayout layout(sample, sized);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Glyph index 0 is the font's placeholder for a missing character. It has to be looked for
        // separately, because a run in the right family can still contain it.
        for (const QGlyphRun &run : layout.glyphRuns())
            for (quint32 glyph : run.glyphIndexes())
                QVERIFY(glyph != 0);
    }
}

void WidgetKitTest::text_weight_follows_size_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("weight");
    // 21 and 22 are the two sides of the rule's boundary: text turns bold from size 22 on.
    QTest::newRow("21") << 21 << 500;
    QTest::newRow("22") << 22 << 850;
    QTest::newRow("16 default") << 16 << 500;
}

void WidgetKitTest::text_weight_follows_size() {
    QFETCH(int, size);
    QFETCH(int, weight);
    UiHarness ui;
    MainApp &app = ui.app();
    // The label needs a page to stand on; the body belongs to the screen being shown.
    app.show_screen(QStringLiteral("login"));
    TextLabel *label = app.text(app.body, QStringLiteral("Text"), size);
    QCOMPARE(label->font().weight(), QFont::Weight(weight));
    QCOMPARE(label->font().pixelSize(), size);
    app.title(QStringLiteral("Nadpis"));
    ui.flush();
    // The title is looked up by its text after the layout has run, and not taken from the builder.
    auto *title = static_cast<TextLabel *>(ui.find_text(QStringLiteral("Nadpis")));
    // The title follows the same size rule: 30 is above 22, so it is bold.
    QCOMPARE(title->font().weight(), QFont::Weight(850));
    QCOMPARE(title->font().pixelSize(), 30);
}

void WidgetKitTest::builders_translate_and_later_text_does_not_data() {
    // The builder column picks the branch in the test. A name that matches no branch is treated as
    // "note".
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    QTest::newRow("text") << "text"
                          << "Moja karta"
                          << "My card";
    QTest::newRow("title") << "title"
                           << "Moja karta"
                           << "My card";
    QTest::newRow("button") << "button"
                            << "Uložiť"
                            << "Save";
    QTest::newRow("checkbox") << "checkbox"
                              << "Súhlasím"
                              << "I agree";
    QTest::newRow("field caption") << "field"
                                   << "Heslo"
                                   << "Password";
    QTest::newRow("note") << "note"
                          << "Údaje sa uložili."
                          << "Saved.";
}

void WidgetKitTest::builders_translate_and_later_text_does_not() {
    QFETCH(QString, builder);
    QFETCH(QString, source);
    QFETCH(QString, english);
    UiHarness ui;
    // The catalog and the language are replaced after the harness is up and before anything is
    // built, because the builders translate at the moment they create a widget.
    AppLocale::reset_for_tests(test_catalog());
    AppLocale::set_code(QStringLiteral("en"), false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));

    QWidget *built = nullptr;
    if (builder == QLatin1String("text")) {
        built = app.text(app.body, source);
    } else if (builder == QLatin1String("title")) {
        app.title(source);
        ui.flush();
        // The search is made with the Slovak source, although the label it returns already reads
        // in English.
        built = ui.find_text(source);
    } else if (builder == QLatin1String("button")) {
        built = app.button(app.body, source, {});
    } else if (builder == QLatin1String("checkbox")) {
        built = app.checkbox(source);
    } else if (builder == QLatin1String("field")) {
        // The same word serves as caption and as value. The caption must come out as "Password"
        // while the value stays "Heslo", so a builder that translated both would be caught.
        QLineEdit *edit = app.field(source, source);
        QCOMPARE(edit->text(), source); // the value goes in untranslated
        ui.flush();
        built = ui.find_text(source);
    } else {
        app.note(source);
        // The note is fetched by its object name, since the builder's result is not used here.
        built = ui.find<TextLabel>(QStringLiteral("Feedback"));
    }
    QVERIFY(built);
    // Reads the shown text of either kind of widget, label or button, so one comparison serves all
    // six rows.
    QCOMPARE(UiHarness::text_of(built), english);

    // A text set on the widget afterwards is shown as set.
    if (auto *label = qobject_cast<TextLabel *>(built))
        label->setText(source);
    else
        static_cast<QAbstractButton *>(built)->setText(source);
    // "Moja karta" has an English row, so a setter that translated would turn it back into "My
    // card" here.
    QCOMPARE(UiHarness::text_of(built), source);
    // And a language chosen later reaches only widgets built after it.
    AppLocale::set_code(QStringLiteral("sk"), false);
    // Slovak is the source language, so a label built now shows its source text unchanged.
    QCOMPARE(app.text(app.body, source)->text(), source);
}

void WidgetKitTest::long_word_breaks_across_lines() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    // Sixty letters without a space give ordinary word wrapping no place to break, so the label
    // has to break inside the word.
    const QString word(60, QLatin1Char('m'));
    TextLabel *label = app.text(app.body, word);
    const int line = QFontMetrics(label->font()).height();
    QVERIFY(label->heightForWidth(120) >= 3 * line);
    // A minimum width below 120 matters as much as the height: a label that insisted on the whole
    // word would push the page wider.
    QVERIFY(label->minimumSizeHint().width() < 120);
    KitButton *button = app.button(app.body, word, {});
    // The button's minimum height is a floor, not a fixed height, and a wrapped caption must grow
    // past it.
    QVERIFY(button->heightForWidth(200) > Style::BUTTON_MIN_HEIGHT);
    QVERIFY(button->minimumSizeHint().width() < 120);
    // On the page each gets the lines it needs, and nothing is cut off.
    KitCheckBox *box = app.checkbox(QStringLiteral("Súhlasím s podmienkami členstva a so "
                                                   "spracovaním osobných údajov na účely "
                                                   "vernostného programu."));
    ui.flush();
    // The bound drops from three lines to two because the label now has the body's width instead
    // of 120.
    QVERIFY(label->height() >= 2 * line);
    // Compares the height each widget was given with the height it asks for at its real width. A
    // layout that ignored heightForWidth() would cut lines off or leave a gap.
    for (QWidget *widget : {static_cast<QWidget *>(label), static_cast<QWidget *>(button),
                            static_cast<QWidget *>(box)})
        QCOMPARE(widget->height(), widget->heightForWidth(widget->width()));
    // Shows that the caption was long enough to wrap; otherwise the comparison above would prove
    // little for the checkbox.
    QVERIFY(box->height() > Style::CHECKBOX_MIN_HEIGHT);
}

void WidgetKitTest::legal_text_in_english() {
    UiHarness ui;
    AppLocale::reset_for_tests(test_catalog());
    AppLocale::set_code(QStringLiteral("en"), false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("register"));
    // With true the line names both pages, privacy and terms; privacy_link() gives the same
    // opening words with the privacy page alone.
    LegalTextLabel *both = app.legal_text(app.body, true);
    LegalTextLabel *privacy = app.privacy_link(app.body);
    QCOMPARE(both->objectName(), QStringLiteral("LegalText"));
    // The label holds HTML. Passing it through a QTextDocument gives the text a reader sees, so
    // the test does not depend on how the links are marked up. setHtml() replaces the old content,
    // so one document serves both.
    QTextDocument document;
    document.setHtml(both->text());
    QCOMPARE(document.toPlainText(),
             QStringLiteral("Please read Privacy notice · Membership terms."));
    document.setHtml(privacy->text());
    QCOMPARE(document.toPlainText(), QStringLiteral("Please read Privacy notice."));
    QCOMPARE(both->font().pixelSize(), 11);
    // Qt must not open the links by itself: each one comes back through linkActivated, where the
    // app decides which page it may lead to.
    QVERIFY(!both->openExternalLinks());
    QVERIFY(!(both->textInteractionFlags() & Qt::TextSelectableByMouse));
}

void WidgetKitTest::legal_text_opens_only_its_two_pages_data() {
    // The two page names lead to their screens. Each of the other links, whatever its form, must
    // leave the app on the login screen.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");
    QTest::newRow("privacy") << "privacy"
                             << "privacy";
    QTest::newRow("terms") << "terms"
                           << "terms";
    QTest::newRow("outside address") << "https://127.0.0.1/"
                                     << "login";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "login";
    QTest::newRow("other page") << "home"
                                << "login";
}

void WidgetKitTest::legal_text_opens_only_its_two_pages() {
    QFETCH(QString, link);
    QFETCH(QString, expected);
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    app.legal_links();
    auto *legal = ui.find<LegalTextLabel>(QStringLiteral("LegalText"));
    QVERIFY(legal);
    // Emits the signal a click would cause. This way the test can send links that the legal line
    // itself does not contain.
    emit legal->linkActivated(link);
    ui.flush();
    QCOMPARE(app.screen, expected);
    if (expected != QLatin1String("login")) {
        // The page remembers where it was opened from, and the back action relies on that to
        // return to the login screen.
        QCOMPARE(app.previous, QStringLiteral("login"));
        ui.press_back();
        QCOMPARE(app.screen, QStringLiteral("login"));
    }
}

void WidgetKitTest::legal_text_escapes_its_pieces() {
    UiHarness ui;
    QList<CatalogRow> rows = test_catalog();
    // The translation itself carries markup, including a bare ampersand and a trailing space.
    // Index 6 is the "Prečítajte si" row of test_catalog().
    rows[6] = row(QStringLiteral("Prečítajte si"), QStringLiteral("Read <img src=x> & "));
    AppLocale::reset_for_tests(rows);
    AppLocale::set_code(QStringLiteral("en"), false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    LegalTextLabel *legal = app.privacy_link(app.body);
    // The two checks belong together. This one shows that no live tag got into the HTML; the one
    // below shows that the characters are still there to read. Text with the tag simply stripped
    // would pass the first and fail the second.
    QVERIFY(!legal->text().contains(QLatin1String("<img")));
    QTextDocument document;
    document.setHtml(legal->text());
    QVERIFY(document.toPlainText().startsWith(QLatin1String("Read <img src=x> & ")));
}

void WidgetKitTest::button_looks_data() {
    QTest::addColumn<bool>("primary");
    QTest::addColumn<QString>("state");
    // Fill is the colour inside the button and edge that of its outermost column. Where both are
    // equal, as for the idle primary button, no border is visible.
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("edge");
    QTest::newRow("primary idle") << true << "idle" << Style::AQUA << Style::AQUA;
    QTest::newRow("secondary idle") << false << "idle" << Style::WHITE << Style::LINE;
    QTest::newRow("primary hovered") << true << "hovered" << Style::PALE << Style::AQUA;
    QTest::newRow("secondary hovered") << false << "hovered" << Style::PALE << Style::AQUA;
    // While pressed, both kinds of button look the same, inside and at the edge.
    QTest::newRow("primary pressed")
        << true << "pressed" << Style::pressed_aqua() << Style::pressed_aqua();
    QTest::newRow("secondary pressed")
        << false << "pressed" << Style::pressed_aqua() << Style::pressed_aqua();
    // Focus shares its fill with the hovered look; the INK edge is what tells them apart.
    QTest::newRow("focused") << false << "focused" << Style::PALE << Style::INK;
}

void WidgetKitTest::button_looks() {
    QFETCH(bool, primary);
    QFETCH(QString, state);
    QFETCH(QColor, fill);
    QFETCH(QColor, edge);
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    // The empty action keeps the press and release below from leading anywhere.
    KitButton *button = app.button(app.body, QStringLiteral("Ďalej"), {}, primary);
    ui.flush();
    QWindow *window = app.windowHandle();
    // The events go to the window, so the button's centre is converted to the app's coordinates.
    const QPoint centre = button->mapTo(&app, button->rect().center());
    if (state == QLatin1String("hovered")) {
        // The pointer goes to the corner first, so the second move really enters the button
        // wherever the pointer stood before.
        QTest::mouseMove(window, QPoint(1, 1));
        QTest::mouseMove(window, centre);
        ui.flush();
        // Without this check a hover that did not arrive would show up as a puzzling colour
        // difference further down.
        QVERIFY(button->underMouse());
    } else if (state == QLatin1String("pressed")) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
        ui.flush();
    } else if (state == QLatin1String("focused")) {
        // The focus arrives as it would from the keyboard, without a press that would change the
        // look.
        button->setFocus(Qt::TabFocusReason);
    }
    const int middle = button->height() / 2;
    // Both samples are taken at half height, away from the corners: x = 8 is inside the edge and
    // left of the centred caption, x = 0 is the edge itself.
    QCOMPARE(pixel(button, QPoint(8, middle)), fill);
    QCOMPARE(pixel(button, QPoint(0, middle)), edge);
    QCOMPARE(button->text_color(), Style::INK);
    QVERIFY(button->height() >= 52);
    // The release waits until the colours have been read, because it ends the pressed look. It
    // also keeps the mouse button from staying down for the next row.
    if (state == QLatin1String("pressed"))
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre);
}

void WidgetKitTest::buttons_share_a_row() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    QWidget *line = app.row(app.body, 8);
    KitButton *first = app.button(line, QStringLiteral("Áno"), {});
    // A button without a caption stands for an icon button. Its fixed width takes it out of the
    // sharing.
    KitButton *icon_only = app.button(line, QString(), {}, false);
    icon_only->setFixedWidth(48);
    KitButton *second = app.button(line, QStringLiteral("Nie, ďakujem pekne"), {}, false);
    ui.flush();
    QCOMPARE(icon_only->width(), 48);
    // The captions differ a lot in length, so equal widths show that the space is divided evenly
    // and not by content.
    QCOMPARE(first->width(), second->width());
    // Three buttons have two gaps of 8 pixels, hence the 16. The sum shows that the row is filled
    // to its end.
    QCOMPARE(first->width() + second->width() + 48 + 16, line->width());
}

void WidgetKitTest::card_borders_data() {
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("border");
    // An invalid colour stands for calling card() without an argument, which must give the PALE
    // fill.
    QTest::newRow("default") << QColor() << false;
    // White is the fill that would vanish on the white page, and the one row here with a border.
    QTest::newRow("white") << Style::WHITE << true;
    QTest::newRow("tinted") << QColor(0xf1, 0xeb, 0xfa) << false;
}

void WidgetKitTest::card_borders() {
    QFETCH(QColor, fill);
    QFETCH(bool, border);
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    QWidget *column = fill.isValid() ? app.card(fill) : app.card();
    // card() returns the inner column that takes the content. The panel that draws fill and border
    // is that column's parent.
    auto *panel = qobject_cast<BoxPanel *>(column->parentWidget());
    QVERIFY(panel);
    QCOMPARE(panel->box().fill, fill.isValid() ? fill : Style::PALE);
    QCOMPARE(panel->box().has_border(), border);
    if (border)
        QCOMPARE(panel->box().border, Style::LINE);
    QCOMPARE(static_cast<QBoxLayout *>(column->layout())->spacing(), 12);
    // Gives the column some content, so that the geometry below is that of a card in use.
    app.text(column, QStringLiteral("Obsah"));
    ui.flush();
    // The content sits inside the box's inner margins, once.
    QCOMPARE(column->geometry(), panel->rect().marginsRemoved(QMargins(16, 14, 16, 14)));
}

void WidgetKitTest::eye_button_switches_masking() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    // Only the fields the test adds stand on the page.
    for (QWidget *built : app.body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        built->hide();
    // The second field shows that the caption finds the right one: each lookup below must return
    // its own edit.
    app.field(QStringLiteral("E-mail"), QStringLiteral("zuzana@example.com"));
    // The third argument makes the field a secret one, with masking and an eye button.
    QLineEdit *secret = app.field(QStringLiteral("Heslo"), QString(), true);
    ui.flush();
    QCOMPARE(ui.field(QStringLiteral("Heslo")), secret);
    QCOMPARE(ui.field(QStringLiteral("E-mail"))->text(), QStringLiteral("zuzana@example.com"));
    ui.type(secret, QStringLiteral("Tajne123"));
    // The button is searched for in the edit's own parent, so an eye button elsewhere on the page
    // could not be taken for it.
    auto *eye = secret->parentWidget()->findChild<KitButton *>(QStringLiteral("EyeButton"));
    QVERIFY(eye);
    QCOMPARE(eye->toolTip(), QStringLiteral("Zobraziť alebo skryť heslo"));
    QCOMPARE(eye->size(), QSize(48, 48));
    QCOMPARE(secret->echoMode(), QLineEdit::Password);
    ui.click(eye);
    QCOMPARE(secret->echoMode(), QLineEdit::Normal);
    ui.click(eye);
    QCOMPARE(secret->echoMode(), QLineEdit::Password);
    // Switching the echo mode twice must leave the typed text as it was.
    QCOMPARE(secret->text(), QStringLiteral("Tajne123"));
}

void WidgetKitTest::illustration_keeps_aspect_and_own_size() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    // A picture ten times as wide as it is high, and far wider than the page. The two numbers the
    // test relies on are this ratio and the 2000 pixels.
    QImage wide(2000, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ImageView *view = app.illustration(app.body, wide, 100);
    ui.flush();
    // The texture's 2000 pixels do not widen the page, and the box is as
    // wide as the body offers.
    QCOMPARE(view->width(), app.body->width());
    QVERIFY(app.body->width() < 400);
    QCOMPARE(view->height(), 100);
    const QRectF drawn = view->picture_rect();
    // The picture is fitted into the box without distortion, and here the width is the limit. In a
    // body 360 pixels wide it would be drawn 360 x 36 inside the box 100 high.
    QCOMPARE(qRound(drawn.width() / drawn.height()), 10);
    QCOMPARE(qRound(drawn.width()), view->width());
    // QRect::center() rounds down: for a height of 100 it gives 49 where the true middle is 50.
    // The added half makes qRound() arrive at 50.
    QCOMPARE(qRound(drawn.center().y()), qRound(view->rect().center().y() + 0.5));
}

void WidgetKitTest::patterned_card_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("textured");
    for (const char *variant : {"gray", "rose", "lavender", "ice", "mint", "peach"})
        QTest::newRow(variant) << QString::fromLatin1(variant) << true;
    // An unknown name must not fail: the card keeps the same box settings and margins, just
    // without a picture.
    QTest::newRow("unknown palette") << QStringLiteral("no-such-palette") << false;
}

void WidgetKitTest::patterned_card() {
    QFETCH(QString, variant);
    QFETCH(bool, textured);
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("coupons"));
    QWidget *column = app.card();
    TextLabel *inside = app.text(column, QStringLiteral("15 %"));
    // The pattern is applied to a card that already has content. It takes the column and restyles
    // the panel around it.
    app.patterned_card(column, variant);
    ui.flush();
    auto *panel = static_cast<BoxPanel *>(column->parentWidget());
    QCOMPARE(panel->box().texture_mode, StyleBox::Texture::nine_part);
    // In a nine-part box the 18 pixels at each side keep their size and the middle is stretched,
    // so the pattern's corners are not distorted at any card size.
    QCOMPARE(panel->box().texture_border, 18);
    QCOMPARE(!panel->box().texture.isNull(), textured);
    // The same inner margins as a plain card, so adding a pattern does not move the content.
    QCOMPARE(panel->contentsMargins(), QMargins(16, 14, 16, 14));
    QVERIFY(inside->isVisible());
    if (textured) {
        // The pattern covers the panel: its middle is not the page's white.
        const QImage drawn = panel->grab().toImage();
        QVERIFY(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2) != Style::WHITE);
    }
}

void WidgetKitTest::tier_style_stretches_the_level_image() {
    UiHarness ui;
    MainApp &app = ui.app();
    // Starts out null, so level 0 is compared with an empty image and each later level with the
    // one before it. Two neighbouring levels that shared a picture would be caught.
    QImage previous;
    for (int level = 0; level < 5; ++level) {
        const StyleBox box = app.tier_style(level);
        QCOMPARE(box.texture_mode, StyleBox::Texture::stretched);
        // The level is added to the message because the failing line is the same for all five.
        QVERIFY2(!box.texture.isNull(), qPrintable(QString::number(level)));
        QVERIFY(box.texture != previous);
        QCOMPARE(box.margins, QMargins(16, 14, 16, 14));
        previous = box.texture;
    }
}

void WidgetKitTest::brand_row_and_emblem() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    app.brand(app.body);
    // The second argument asks for the emblem instead of the row. It is looked for at the end by
    // its height of 90.
    app.brand(app.body, true);
    ui.flush();
    auto *line = ui.find<QWidget>(QStringLiteral("Brand"));
    QVERIFY(line);
    const QList<ImageView *> parts = line->findChildren<ImageView *>();
    // The row has two pictures: the mark, 32 pixels high, and the wordmark, 24 pixels high.
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0]->height(), 32);
    QCOMPARE(parts[1]->height(), 24);
    QVERIFY(parts[1]->width() >= 194);
    QVERIFY(line->height() >= 34);
    QVERIFY(line->width() < app.body->width()); // only as wide as its content
    QCOMPARE(line->x(), 0);
    // The white wordmark shows in ink.
    const QImage wordmark = parts[1]->grab().toImage();
    // Looks for one pixel of exactly the INK colour. Smoothed letter edges are blends, so most
    // positions prove nothing, and the search stops at the first hit.
    bool ink = false;
    for (int x = 0; x < wordmark.width() && !ink; ++x)
        for (int y = 0; y < wordmark.height() && !ink; ++y)
            ink = wordmark.pixelColor(x, y).rgb() == Style::INK.rgb();
    QVERIFY(ink);
    // Searches the whole body, the row included. The row's two pictures are 32 and 24 high, so
    // neither of them can pass for the emblem.
    const QList<ImageView *> views = app.body->findChildren<ImageView *>();
    QVERIFY(std::any_of(views.begin(), views.end(),
                        [](ImageView *view) { return view->height() == 90; }));
}

void WidgetKitTest::reward_image_frames_data() {
    QTest::addColumn<QString>("case_name");
    // The columns describe two moments: "while building" is right after reward_image() returns,
    // before the event loop runs, and "at end" is after the answer. A frame can therefore be there
    // at first and go away later.
    QTest::addColumn<bool>("frame_while_building");
    QTest::addColumn<bool>("picture_while_building");
    QTest::addColumn<bool>("frame_at_end");
    QTest::newRow("empty path") << "empty" << false << false << false;
    QTest::newRow("refused path") << "refused" << true << false << false;
    QTest::newRow("signed out") << "signed out" << true << false << false;
    QTest::newRow("downloaded") << "download" << true << false << true;
    // The one row with a picture at once: it comes from the cache, without waiting for the
    // backend.
    QTest::newRow("cached") << "cached" << true << true << true;
    QTest::newRow("missing on the backend") << "missing" << true << false << false;
}

void WidgetKitTest::reward_image_frames() {
    QFETCH(QString, case_name);
    QFETCH(bool, frame_while_building);
    QFETCH(bool, picture_while_building);
    QFETCH(bool, frame_at_end);
    UiHarness ui;
    MainApp &app = ui.app();
    if (case_name != QLatin1String("signed out"))
        QVERIFY(ui.sign_in_member());
    const QString path = storage_path(41);
    // In the "missing" row nothing is stored, so the backend has no object to answer with.
    if (case_name != QLatin1String("missing"))
        ui.server().put_object(path, webp_picture(QSize(1200, 450)));
    // Fills the cache by a first, complete download of the same path. Waiting for the cache size
    // makes sure that the second call below finds it there.
    if (case_name == QLatin1String("cached")) {
        app.show_screen(QStringLiteral("coupons"));
        app.reward_image(app.body, path, MainApp::BANNER_RATIO);
        QVERIFY(ui.wait_until([&] { return ui.accounts()->media_cache_size() == 1; }));
    }
    // The refused path tries to climb out of its folder. All rows but this one and the empty one
    // ask for the proper path.
    const QString given = case_name == QLatin1String("empty")     ? QString()
                          : case_name == QLatin1String("refused") ? QStringLiteral("../secret.webp")
                                                                  : path;
    app.show_screen(QStringLiteral("coupons"));
    ui.flush();
    QWidget *column = app.card(Style::WHITE);
    app.reward_image(column, given, MainApp::BANNER_RATIO);
    app.text(column, QStringLiteral("Pod obrázkom"));
    // No event has run since reward_image() returned, so this is the state the builder itself left
    // behind.
    auto *frame = column->findChild<AspectFrame *>();
    QCOMPARE(frame != nullptr, frame_while_building);
    if (frame)
        QCOMPARE(frame->view()->has_picture(), picture_while_building);
    // The frame may be deleted during the wait below. The guarded pointer then turns null, where
    // the plain one would be left dangling.
    QPointer<AspectFrame> watched = frame;
    // A download is awaited until its picture shows. The other rows have no such sign, so the
    // condition that stays false lets 300 ms pass: time for an unwanted frame to go, or for a
    // cached one to prove that it stays.
    if (frame_at_end && !picture_while_building)
        QVERIFY(ui.wait_until([&] { return watched && watched->view()->has_picture(); }));
    else
        ui.wait_until([] { return false; }, 300);
    ui.flush();
    QCOMPARE(!watched.isNull(), frame_at_end);
    if (watched) {
        // The frame's ratio is 450 / 1200 = 0.375, the same as the test picture's.
        QCOMPARE(watched->heightForWidth(1200), 450);
        // As wide as its column, and as high as that width asks.
        QCOMPARE(watched->width(), column->width());
        // A column 328 pixels wide, for example, gives a frame 328 * 0.375 = 123 high.
        QCOMPARE(watched->height(), qRound(watched->width() * MainApp::BANNER_RATIO));
        // The view keeps the picture at its full size and scales it when drawing.
        QCOMPARE(watched->view()->image().size(), QSize(1200, 450));
    }
}

void WidgetKitTest::reward_image_answer_after_a_change_data() {
    QTest::addColumn<bool>("page_left");
    QTest::newRow("page left before the answer") << true;
    QTest::newRow("session cleared before the answer") << false;
}

void WidgetKitTest::reward_image_answer_after_a_change() {
    QFETCH(bool, page_left);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    const QString path = storage_path(42);
    ui.server().put_object(path, webp_picture(QSize(400, 400)));
    // Set before the picture is asked for, so its answer cannot arrive ahead of the change this
    // test is about.
    ui.server().hold(QStringLiteral("/storage/v1/*"));
    app.show_screen(QStringLiteral("gift"));
    app.reward_image(app.body, path, MainApp::SQUARE_RATIO);
    QPointer<AspectFrame> frame = app.body->findChild<AspectFrame *>();
    QVERIFY(frame);
    // The request must have reached the server before the page or the session changes. Otherwise
    // the test might change things before there was an answer to wait for.
    QVERIFY(ui.server().wait_for_held(1));
    if (page_left) {
        app.show_screen(QStringLiteral("home")); // the frame goes with its page
        ui.flush();
    } else {
        ui.accounts()->clear_session(); // sign-out or a failed token refresh
    }
    // Taken after the change and before the answer, so the comparison at the end shows the effect
    // of the late answer alone.
    const quint64 generation = app.page_generation();
    ui.server().release_all();
    // The loader has had its answer and is done.
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    // Leaving the page does not waste the download: the picture is cached for the next time. For
    // the cleared session nothing is asked of the cache.
    if (page_left)
        QCOMPARE(ui.accounts()->media_cache_size(), 1); // the picture itself came
    ui.flush();
    // The frame is gone in both rows, but by different ways: with its page in the first, removed
    // from a page that stays in the second.
    QVERIFY(frame.isNull());
    QCOMPARE(app.findChildren<AspectFrame *>().size(), 0);
    // The page in view stays as it is; only the frame went.
    QCOMPARE(app.screen, page_left ? QStringLiteral("home") : QStringLiteral("gift"));
    // An unchanged generation means the late answer did not rebuild the page, even into the same
    // screen, which the name alone would not reveal.
    QCOMPARE(app.page_generation(), generation);
}

QTEST_MAIN(WidgetKitTest)
#include "test_widget_kit.moc"
