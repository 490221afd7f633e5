// The frame that the router lays around every destination, where back leads
// from each, the origins that back follows, and the bottom navigation.

#include "app_harness.h"

#include "app/kit/kit_widgets.h"
#include "locale/localization.h"

#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

// The table's rows fill these fields by position, so a new or moved field means changing every
// row. Three neighbouring booleans would swap without a compiler error.
struct Expected {
    // Whether the caption line with "TILVORA" stands at the top of the frame.
    bool caption;
    bool back_button;
    // False means that the body lies directly in the frame without a scrolling area, and then the
    // page has no feedback line either.
    bool scrolls;
    // Where back leads when the page was opened directly, with no origin recorded. A page may name
    // itself: welcome stays on welcome when signed out.
    QString back_signed_out;
    QString back_verified;
    // Name of the lit navigation entry without its "Nav_" prefix. Empty means that no entry is
    // lit, or on checkout that there is no navigation bar.
    QString active_entry; // for a verified member
};

// The router's table as a member sees it.
const QList<std::pair<QString, Expected>> DESTINATION_TABLE = {
    {"welcome", {false, false, true, "welcome", "home", ""}},
    {"register", {true, true, true, "welcome", "welcome", ""}},
    {"account_pending", {true, true, true, "welcome", "welcome", ""}},
    {"password_recovery", {true, true, true, "login", "login", ""}},
    {"login", {true, true, true, "welcome", "welcome", ""}},
    {"reset", {true, true, true, "login", "login", ""}},
    {"support", {true, true, true, "help", "help", ""}},
    {"home", {true, false, true, "welcome", "home", "home"}},
    {"news", {true, true, true, "welcome", "home", "home"}},
    {"news_detail", {true, true, true, "home", "home", "home"}},
    {"card", {true, false, true, "welcome", "home", "card"}},
    {"levels", {true, true, true, "card", "card", "card"}},
    {"checkout", {false, false, false, "card", "card", ""}},
    {"coupons", {true, false, true, "welcome", "home", "coupons"}},
    {"coupon_detail", {true, true, true, "coupons", "coupons", "coupons"}},
    {"reward_rules", {true, true, true, "coupons", "coupons", "coupons"}},
    {"gift", {true, true, true, "welcome", "home", "home"}},
    {"profile", {true, false, true, "welcome", "home", "profile"}},
    {"notifications", {true, true, true, "welcome", "home", "home"}},
    {"settings", {true, true, true, "profile", "profile", "profile"}},
    {"language", {true, true, true, "profile", "profile", "profile"}},
    {"personal", {true, true, true, "profile", "profile", "profile"}},
    {"stores", {true, true, true, "profile", "profile", "profile"}},
    {"store_contact", {true, true, true, "stores", "stores", ""}},
    {"delete", {true, true, true, "profile", "profile", "profile"}},
    {"terms", {true, true, true, "home", "home", "profile"}},
    {"privacy", {true, true, true, "home", "home", "profile"}},
    {"help", {true, true, true, "profile", "profile", "profile"}},
};

// Without the background widget an invalid colour comes back, which equals no page colour, so the
// comparison fails instead of the lookup crashing.
QColor background_of(MainApp &app) {
    auto *background = app.findChild<QWidget *>(QStringLiteral("PageBackground"));
    return background ? background->palette().color(QPalette::Window) : QColor();
}

// Object names of a container's items, in their order.
QStringList items_of(const QWidget *container) {
    // A missing container or one without a layout gives an empty list. An item that is no widget,
    // such as a spacer, gives an empty name, so it still takes its place and shows up in an exact
    // comparison.
    QStringList names;
    const QLayout *layout = container ? container->layout() : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i) {
        const QWidget *item = layout->itemAt(i)->widget();
        names << (item ? item->objectName() : QString());
    }
    return names;
}

// Names are joined, not returned at the first hit, so two lit entries would give something like
// "homecard" and match no expected value. An entry marked active but lacking the active fill adds
// nothing, so state and look must agree.
QString active_entry(MainApp &app) {
    QString active;
    for (auto *entry : app.findChildren<KitButton *>()) {
        if (entry->objectName().startsWith(QLatin1String("Nav_")) &&
            entry->property("active").toBool()) {
            // The active pill is the only entry with a visible fill.
            if (entry->idle_box.fill == Style::NAV_ACTIVE)
                active += entry->objectName().mid(4);
        }
    }
    return active;
}

} // namespace

// Each test starts its own UiHarness, so the current screen and the recorded origins don't pass
// from one test to the next.
class PageFrameTest : public QObject {
    Q_OBJECT
private slots:
    // Every connection's thread is gone before the process ends.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void every_destination_data();
    void every_destination();
    void destination_table_is_complete();
    void unknown_destination_falls_back_data();
    void unknown_destination_falls_back();
    void origins_lead_back_data();
    void origins_lead_back();
    void navigation_entries_show_their_pages();
    void back_button_runs_go_back();
    void welcome_footer_opens_texts_and_back_returns_data();
    void welcome_footer_opens_texts_and_back_returns();
    void feedback_line_keeps_the_last_note();
    void note_without_feedback_line_does_nothing();
    void note_brings_the_feedback_line_into_view_data();
    void note_brings_the_feedback_line_into_view();
};

// Each table row becomes two runs, one signed out and one verified, so a new destination is
// covered in both states as soon as it has its row.
void PageFrameTest::every_destination_data() {
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("verified");
    for (const auto &[name, expected] : DESTINATION_TABLE) {
        // A structured binding has to name both halves of the pair, and this keeps the unused one
        // from raising a warning.
        Q_UNUSED(expected);
        QTest::newRow(qPrintable(name + QStringLiteral(" signed out"))) << name << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" verified"))) << name << true;
    }
}

// Checks one page in three steps: the order of widgets right after the build, then what the page
// shows once the harness has flushed, and last where back leads. The back step comes last because
// it replaces the page.
void PageFrameTest::every_destination() {
    QFETCH(QString, destination);
    QFETCH(bool, verified);
    const auto found = std::find_if(DESTINATION_TABLE.begin(), DESTINATION_TABLE.end(),
                                    [&](const auto &row) { return row.first == destination; });
    // Has to come before the iterator is read, as a name without a row would leave it at the end.
    QVERIFY(found != DESTINATION_TABLE.end());
    const Expected &expected = found->second;

    UiHarness ui;
    if (verified)
        QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // Opened directly and not through a link, so no origin is recorded here and back follows the
    // table. Member pages are built signed out as well.
    app.show_screen(destination);
    // The bar depends on both sign-in and page: a verified member has it everywhere but on
    // checkout, and a signed-out visitor has it nowhere.
    const bool bar = verified && destination != QLatin1String("checkout");

    // The frame's order, as the builder leaves it: the caption line, the
    // home header, the scrolling area (the body alone on checkout), the
    // welcome footer and the navigation under its line; in the body the
    // back button first and the feedback line last.
    QStringList shell_items;
    // The expected list grows in the frame's own order from top to bottom, so these conditions
    // must keep their sequence.
    if (expected.caption)
        shell_items << QStringLiteral("CaptionLine");
    if (destination == QLatin1String("home"))
        shell_items << QStringLiteral("HomeHeader");
    shell_items << (expected.scrolls ? QStringLiteral("PageScroll") : QStringLiteral("Body"));
    if (destination == QLatin1String("welcome"))
        shell_items << QStringLiteral("WelcomeLegalFooter");
    if (bar)
        shell_items << QStringLiteral("NavigationLine") << QStringLiteral("Navigation");
    // Compares the complete list, so an extra item in the frame fails as surely as a missing or
    // misplaced one.
    QCOMPARE(items_of(app.shell), shell_items);
    const QStringList body_items = items_of(app.body);
    if (expected.back_button)
        QCOMPARE(body_items.first(), QStringLiteral("BackButton"));
    // Left out for checkout, whose body ends without a feedback line.
    if (expected.scrolls)
        QCOMPARE(body_items.last(), QStringLiteral("Feedback"));
    if (bar)
        QCOMPARE(items_of(ui.find<QWidget>(QStringLiteral("Navigation"))),
                 (QStringList{"Nav_home", "Nav_card", "Nav_coupons", "Nav_profile"}));
    // The checks from here on look widgets up by name in the settled page, no longer by their
    // place in the layout.
    ui.flush();

    QCOMPARE(app.screen, destination);
    QCOMPARE(ui.find<TextLabel>(QStringLiteral("CaptionLine")) != nullptr, expected.caption);
    if (expected.caption)
        QCOMPARE(ui.find<TextLabel>(QStringLiteral("CaptionLine"))->text(),
                 QStringLiteral("TILVORA"));
    auto *back = ui.find<KitButton>(QStringLiteral("BackButton"));
    QCOMPARE(back != nullptr, expected.back_button);
    if (back)
        QCOMPARE(back->text(), AppLocale::t(QStringLiteral("Späť")));
    QCOMPARE(ui.find<QScrollArea>(QStringLiteral("PageScroll")) != nullptr, expected.scrolls);
    // Every scrolling page ends in its hidden feedback line; checkout has none.
    auto *feedback = ui.find<TextLabel>(QStringLiteral("Feedback"));
    QCOMPARE(feedback != nullptr, expected.scrolls);
    // The line is in the layout from the start but stays hidden until a note is written.
    if (feedback)
        QVERIFY(!feedback->isVisible());
    QCOMPARE(background_of(app),
             destination == QLatin1String("card") ? Style::CARD_PAGE_BACKGROUND : Style::WHITE);
    QCOMPARE(ui.find<QWidget>(QStringLiteral("Navigation")) != nullptr, bar);
    // Asked only where a bar exists. For support and store_contact the expected name is empty, so
    // the bar is there with no entry lit.
    if (bar)
        QCOMPARE(active_entry(app), expected.active_entry);
    QCOMPARE(ui.find<QWidget>(QStringLiteral("HomeHeader")) != nullptr,
             destination == QLatin1String("home"));
    QCOMPARE(ui.find<QWidget>(QStringLiteral("WelcomeLegalFooter")) != nullptr,
             destination == QLatin1String("welcome"));

    // Sign-in alone can change the parent: from news, back leads to welcome when signed out and to
    // home for a member.
    const QString parent = verified ? expected.back_verified : expected.back_signed_out;
    // The announced target is compared first and the real step after it, so both the calculation
    // and the move are covered.
    QCOMPARE(app.back_target(), parent);
    ui.press_back();
    QCOMPARE(app.screen, parent);
}

void PageFrameTest::destination_table_is_complete() {
    QStringList names;
    for (const auto &row : DESTINATION_TABLE)
        names << row.first;
    // List equality includes order, so a new destination needs its row here at the same place as
    // in MainApp::DESTINATIONS.
    QCOMPARE(MainApp::DESTINATIONS, names);
}

void PageFrameTest::unknown_destination_falls_back_data() {
    QTest::addColumn<bool>("verified");
    QTest::addColumn<QString>("fallback");
    QTest::newRow("signed out") << false << QStringLiteral("welcome");
    QTest::newRow("verified") << true << QStringLiteral("home");
}

void PageFrameTest::unknown_destination_falls_back() {
    QFETCH(bool, verified);
    QFETCH(QString, fallback);
    UiHarness ui;
    if (verified)
        QVERIFY(ui.sign_in_member());
    // Starting from card makes the result telling: had the unknown name simply been ignored, the
    // screen would still be card and match neither fallback.
    ui.app().show_screen(QStringLiteral("card"));
    ui.app().show_screen(QStringLiteral("no_such_page"));
    ui.flush();
    QCOMPARE(ui.app().screen, fallback);
    // The fallback must have been built as a page, not just entered as the screen's name.
    QVERIFY(ui.find<QWidget>(QStringLiteral("Body")));
}

// The opener column picks the branch in the test: "information" and "news" have their own, and any
// other value takes the reward one.
void PageFrameTest::origins_lead_back_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opener"); // how the page is opened
    // Opened directly, terms leads back to home by the table, so landing on register proves that
    // the origin was followed.
    QTest::newRow("terms from register") << "register"
                                         << "terms"
                                         << "information";
    QTest::newRow("privacy from help") << "help"
                                       << "privacy"
                                       << "information";
    QTest::newRow("privacy from welcome") << "welcome"
                                          << "privacy"
                                          << "information";
    QTest::newRow("news detail from news") << "news"
                                           << "news_detail"
                                           << "news";
    // Here the origin equals the table's own parent, home; the row before it, from news, is the
    // one that tells the two apart.
    QTest::newRow("news detail from home") << "home"
                                           << "news_detail"
                                           << "news";
    QTest::newRow("reward rules from help") << "help"
                                            << "reward_rules"
                                            << "reward";
    QTest::newRow("reward rules from coupons") << "coupons"
                                               << "reward_rules"
                                               << "reward";
}

void PageFrameTest::origins_lead_back() {
    QFETCH(QString, from);
    QFETCH(QString, page);
    QFETCH(QString, opener);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(from);
    // open_information is given only the page, as it records where it was called from by itself.
    // For the other two openers the test has to set the origin.
    if (opener == QLatin1String("information")) {
        app.open_information(page);
    } else if (opener == QLatin1String("news")) {
        // The origin is read before show_screen, which changes app.screen. Set afterwards, it
        // would name the opened page itself.
        app.news_origin = app.screen;
        app.show_screen(page);
    } else {
        app.reward_banner_origin = app.screen;
        app.show_screen(page);
    }
    ui.flush();
    // Taps the button on the page rather than the system back, so the button's wiring is tested
    // along with the origin.
    ui.click(ui.find<KitButton>(QStringLiteral("BackButton")));
    QCOMPARE(app.screen, from);
}

void PageFrameTest::navigation_entries_show_their_pages() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // Home comes last, so each tap moves to a different page and the loop ends on home, which the
    // repeated tap below needs.
    const QList<std::pair<QString, QString>> entries = {
        {"Karta", "card"}, {"Kupóny", "coupons"}, {"Profil", "profile"}, {"Domov", "home"}};
    for (const auto &[caption, destination] : entries) {
        // The caption lies over the entry and lets the tap through to it.
        QVERIFY2(ui.click_text(caption), qPrintable(caption));
        QCOMPARE(app.screen, destination);
        QCOMPARE(active_entry(app), destination);
    }
    // The active entry builds its page again.
    const quint64 generation = app.page_generation();
    QVERIFY(ui.click_text(QStringLiteral("Domov")));
    QCOMPARE(app.screen, QStringLiteral("home"));
    // Exactly one more: the tap rebuilds the page once, neither ignored nor doubled.
    QCOMPARE(app.page_generation(), generation + 1);
    auto *entry = ui.find<KitButton>(QStringLiteral("Nav_card"));
    QCOMPARE(entry->toolTip(), QStringLiteral("Karta"));
}

void PageFrameTest::back_button_runs_go_back() {
    // Stays signed out, where the table leads from password_recovery to login and from there to
    // welcome, so two taps cover the chain.
    UiHarness ui;
    ui.app().show_screen(QStringLiteral("login"));
    ui.app().show_screen(QStringLiteral("password_recovery"));
    ui.flush();
    ui.click_text(QStringLiteral("Späť"));
    QCOMPARE(ui.app().screen, QStringLiteral("login"));
    ui.click_text(QStringLiteral("Späť"));
    QCOMPARE(ui.app().screen, QStringLiteral("welcome"));
    // Nothing of the pages before stays under the root.
    QCOMPARE(ui.app().findChildren<QWidget *>(QStringLiteral("Page")).size(), 1);
}

void PageFrameTest::welcome_footer_opens_texts_and_back_returns_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("page");
    QTest::newRow("privacy") << QStringLiteral("Ochrana osobných údajov") << "privacy";
    QTest::newRow("terms") << QStringLiteral("Podmienky členstva") << "terms";
}

// Needs no show_screen first, as a signed-out app already stands on welcome.
void PageFrameTest::welcome_footer_opens_texts_and_back_returns() {
    QFETCH(QString, link);
    QFETCH(QString, page);
    UiHarness ui;
    MainApp &app = ui.app();
    auto *footer = ui.find<QWidget>(QStringLiteral("WelcomeLegalFooter"));
    QVERIFY(footer);
    // The footer stays below the scrolling body.
    auto *scroll = ui.find<QScrollArea>(QStringLiteral("PageScroll"));
    // The two widgets have coordinates of their own, so both are mapped to the app before
    // comparing. The footer's top may touch the scrolling area's lower edge but not lie above it.
    QVERIFY(footer->mapTo(&app, QPoint(0, 0)).y() >=
            scroll->mapTo(&app, QPoint(0, 0)).y() + scroll->height());
    QVERIFY(ui.click_text(link));
    QCOMPARE(app.screen, page);
    // This recorded origin is what brings back to welcome; terms and privacy opened directly would
    // lead to home.
    QCOMPARE(app.previous, QStringLiteral("welcome"));
    ui.click_text(QStringLiteral("Späť"));
    QCOMPARE(app.screen, QStringLiteral("welcome"));
}

void PageFrameTest::feedback_line_keeps_the_last_note() {
    UiHarness ui;
    ui.app().show_screen(QStringLiteral("login"));
    ui.app().note(QStringLiteral("Prvá správa."));
    // A second note replaces the first text in the same line and is not added to it.
    ui.app().note(QStringLiteral("Druhá správa."));
    auto *feedback = ui.find<TextLabel>(QStringLiteral("Feedback"));
    QVERIFY(feedback->isVisible());
    QCOMPARE(feedback->text(), QStringLiteral("Druhá správa."));
    // Time alone must not hide a note; it stays until the page is built again.
    ui.advance(30.0, 1.0);
    QVERIFY(feedback->isVisible());
    // Showing the same screen again builds a new page with a fresh hidden line. The old pointer
    // must not be used after this, so the line is looked up anew.
    ui.app().show_screen(QStringLiteral("login"));
    QVERIFY(!ui.find<TextLabel>(QStringLiteral("Feedback"))->isVisible());
}

void PageFrameTest::note_without_feedback_line_does_nothing() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("card"));
    // A flow still waiting when its page is replaced by the checkout card
    // ends with a note there.
    app.show_screen(QStringLiteral("checkout"));
    ui.flush();
    app.note(QStringLiteral("Údaje sa nepodarilo uložiť."));
    ui.flush();
    // The text is searched in the whole app, so the note may not turn up in some other place
    // either.
    QVERIFY(ui.find_all_text(QStringLiteral("Údaje sa nepodarilo uložiť.")).isEmpty());
    QCOMPARE(app.screen, QStringLiteral("checkout"));
}

// Each row names a page and the message that its failed press must give. The page also decides in
// the test how the form is filled and which button is pressed, so a new row needs a branch there.
void PageFrameTest::note_brings_the_feedback_line_into_view_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    QTest::newRow("register, terms not accepted")
        << "register" << QStringLiteral("Na pokračovanie prijmite podmienky členstva.");
    QTest::newRow("personal, a changed e-mail")
        << "personal"
        << QStringLiteral("Zmenu e-mailu sprístupníme po pripojení overovania e-mailov. Ostatné "
                          "údaje môžete uložiť s pôvodným e-mailom.");
    QTest::newRow("support, an empty message")
        << "support" << QStringLiteral("Vyplňte predmet a správu (najviac 3000 znakov).");
}

// Proves a scroll in both directions of the argument: first that the line's place lies outside the
// visible area, then that after the press the whole line lies inside it.
void PageFrameTest::note_brings_the_feedback_line_into_view() {
    QFETCH(QString, page);
    QFETCH(QString, message);
    UiHarness ui;
    MainApp &app = ui.app();
    // Registering is for a visitor without an account, while personal and support are opened as a
    // signed-in member.
    if (page != QLatin1String("register"))
        QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    app.show_screen(page);
    // Lets running loads finish before any widget is looked up, so that late data can't change the
    // page while it is measured.
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();

    QWidget *press = nullptr;
    if (page == QLatin1String("register")) {
        // Everything valid but the terms.
        const std::pair<const char *, const char *> inputs[] = {{"RegisterFirstName", "Eva"},
                                                                {"RegisterSurname", "Malá"},
                                                                {"RegisterEmail", "eva@example.sk"},
                                                                {"PhoneField", "0912345678"},
                                                                {"RegisterPassword", "Heslo123"},
                                                                {"Birth_day", "1"},
                                                                {"Birth_month", "2"},
                                                                {"Birth_year", "1990"}};
        // The values go through fromUtf8 because of letters such as the "á" in "Malá"; the object
        // names are plain ASCII, so fromLatin1 is enough.
        for (const auto &[name, value] : inputs)
            ui.replace_text(ui.find<QLineEdit>(QString::fromLatin1(name)),
                            QString::fromUtf8(value));
        // The last widget with this text is the one pressed, so the choice depends on the button
        // coming after any other place that shows the same words.
        press = ui.find_all_text(QStringLiteral("Vytvoriť účet")).last();
    } else if (page == QLatin1String("personal")) {
        // Only the address is changed, as that alone has to bring the message about changed
        // e-mails.
        ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Email")),
                        QStringLiteral("nova.adresa@example.sk"));
        press = ui.find_text(QStringLiteral("Uložiť"));
    } else {
        // Subject and message are left untouched, so the press meets an empty form.
        press = ui.find<KitButton>(QStringLiteral("SendSupportMessage"));
    }
    QVERIFY(press);

    auto *area = ui.find<QScrollArea>(QStringLiteral("PageScroll"));
    QWidget *viewport = area->viewport();
    // A QPointer turns null when its label is deleted, so the check after the press fails cleanly
    // if the page was rebuilt instead of noted on.
    QPointer<TextLabel> line = app.feedback;
    // isHidden is true only for a widget hidden itself, not for one that is invisible because its
    // parent is.
    QVERIFY(line && line->isHidden());
    // With the button on screen, the hidden line's place (just below the
    // item before it) is out of view.
    ui.scroll_into_view(press);
    QLayout *column = line->parentWidget()->layout();
    const int at = column->indexOf(line);
    // The line's place is worked out from the item above it, so it can't be the first in the
    // column.
    QVERIFY(at > 0);
    QWidget *above = column->itemAt(at - 1)->widget();
    // A hidden widget gets no room in the layout, so its own position says nothing. Its future top
    // is the lower edge of the item above plus the spacing: an edge at 700 and a spacing of 8 give
    // 708, which lies out of view in a viewport 640 high.
    const int line_top = above->mapTo(viewport, QPoint(0, above->height())).y() + column->spacing();
    // If the place were already in view, the final check would pass without any scrolling. The
    // failure text gives the computed position.
    QVERIFY2(line_top >= viewport->height(), qPrintable(QString::number(line_top)));

    ui.click(press);
    ui.flush();
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->text(), message);
    // The note must be brought into view by scrolling, not by moving the line to another place in
    // the column.
    QCOMPARE(column->indexOf(line), at); // still where the frame put it
    // Measured in the viewport's coordinates, where 0 is the upper edge of what the member sees,
    // whatever the scroll position.
    const QRect shown(line->mapTo(viewport, QPoint(0, 0)), line->size());
    // A line without width or height would show nothing, so that case is ruled out before its
    // position is judged.
    QVERIFY(!shown.isEmpty());
    // The whole rectangle has to fit, so a long message with only its first part in view fails.
    // The text printed on failure gives position, size and viewport height.
    QVERIFY2(viewport->rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5")
                                                              .arg(shown.x())
                                                              .arg(shown.y())
                                                              .arg(shown.width())
                                                              .arg(shown.height())
                                                              .arg(viewport->height())));
}

QTEST_MAIN(PageFrameTest)
#include "test_page_frame.moc"
