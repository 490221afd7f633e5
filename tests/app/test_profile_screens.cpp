// The profile family: the menu rows and switch cards its pages are made of.

#include "app_harness.h"

#include "app/kit/kit_switch.h"
#include "locale/account_legal_content.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

using tilvora::test::FIXTURE_EMAIL;
using tilvora::test::ScriptedAnswer;

namespace {

// The widget of a row that shows the given text (label or caption).
TextLabel *label_in(QWidget *row, const QString &shown) {
    // Searches at any depth and compares the whole text. Callers therefore pass what is shown in
    // the current language, not the Slovak original.
    for (TextLabel *label : row->findChildren<TextLabel *>())
        if (label->text() == shown)
            return label;
    // Null when no label matches; callers check this before using the result.
    return nullptr;
}

// The paths under which the test server logs, holds and answers calls. They must match what the
// app requests, or requests_to finds nothing.
const QString PROFILE_RPC = QStringLiteral("/rest/v1/rpc/update_member_profile");
const QString PREFERENCE_RPC = QStringLiteral("/rest/v1/rpc/set_member_preference");
const QString LANGUAGE_RPC = QStringLiteral("/rest/v1/rpc/set_member_language");
// QString::trimmed removes this character, but the form keeps it. Several rows of
// personal_check_order depend on that difference.
const QString NBSP = QStringLiteral("\u00a0");

// Waits until no request is in flight, then lets the interface catch up. A failing QVERIFY leaves
// this helper only: the test is marked as failed, but the caller goes on with its next line.
void settle(UiHarness &ui) {
    QVERIFY(ui.wait_until([&] { return ui.app().waits_in_flight() == 0; }));
    ui.flush();
}

// Reads the settings file itself, not the running app, to show what the next start would find.
// Empty when there is no file or no entry.
QString saved_language() {
    if (!QFile::exists(AppLocale::saved_language_path()))
        return {};
    QSettings saved(AppLocale::saved_language_path(), QSettings::IniFormat);
    return saved.value(QStringLiteral("app/language")).toString();
}

// Returns a reference into the server's account, so an insert changes what the backend knows about
// the member. Code that wants a variation for one answer must copy it first.
QJsonObject &backend_snapshot(UiHarness &ui) {
    return ui.server().account(FIXTURE_EMAIL)->snapshot;
}

} // namespace

// Each test builds its own harness, signs a member in, opens a page and works it through its
// widgets. Tests that send something then call settle, and compare the screen, the app state and
// the logged requests. Widgets are looked up by object name, so those names are part of what these
// tests fix.
class ProfileScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, after the harness of the last test is gone.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void menu_row_is_one_tappable_button_data();
    void menu_row_is_one_tappable_button();
    void menu_row_grows_with_a_wrapped_caption();
    void toggle_row_starts_in_the_stored_state_data();
    void toggle_row_starts_in_the_stored_state();
    void initials_are_whole_characters_data();
    void initials_are_whole_characters();
    void profile_lines_and_ways_on();
    void profile_menu_opens_its_pages_data();
    void profile_menu_opens_its_pages();
    void sign_out_clears_the_member();
    void personal_check_order_data();
    void personal_check_order();
    void personal_save_sends_what_was_typed();
    void personal_backend_refusal_keeps_the_form();
    void birth_date_hint_data();
    void birth_date_hint();
    void failed_switch_reverts_only_itself();
    void switch_saved_rebuilds_settings();
    void language_follows_the_answer_data();
    void language_follows_the_answer();
    void language_failure_changes_nothing();
};

void ProfileScreensTest::menu_row_is_one_tappable_button_data() {
    QTest::addColumn<QString>("part"); // where the tap lands
    QTest::newRow("caption") << "caption";
    QTest::newRow("icon") << "icon";
    QTest::newRow("arrow") << "arrow";
}

// The row is a button whose caption and pictures are separate child widgets. A tap on any of them
// has to reach the button, and exactly once.
void ProfileScreensTest::menu_row_is_one_tappable_button() {
    QFETCH(QString, part);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    // Set after the sign-in and before the row is built, so that the row is built in English.
    AppLocale::set_code(QStringLiteral("en"), false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("notifications"));
    int taps = 0;
    KitButton *entry = app.menu_row(app.body, QStringLiteral("Osobné údaje"),
                                    QStringLiteral("profile"), [&taps] { ++taps; });
    ui.flush();

    // The tool tip keeps the Slovak key in every language, which is what lets
    // profile_menu_opens_its_pages find a row by it.
    QCOMPARE(entry->toolTip(), QStringLiteral("Osobné údaje")); // Slovak, untranslated
    // The button has no text of its own, since the child label draws the caption.
    QVERIFY(entry->text().isEmpty());
    // 44 px is the least height accepted for a row to tap.
    QVERIFY(entry->height() >= 44);
    // Fully transparent while idle, so the page behind shows through.
    QVERIFY(entry->idle_box.fill.alpha() == 0);
    TextLabel *caption = label_in(entry, AppLocale::t(QStringLiteral("Osobné údaje")));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Personal details"));
    QCOMPARE(caption->font().weight(), QFont::Weight(Style::MEDIUM_WEIGHT));
    // Found in the order of the children: the icon first, the arrow last. The choice of target
    // below relies on it.
    const QList<ImageView *> images = entry->findChildren<ImageView *>();
    QCOMPARE(images.size(), 2);
    QVERIFY(images.first()->has_picture());
    QVERIFY(images.last()->has_picture());

    // The cast gives the branches a common type; a TextLabel and an ImageView pointer have none by
    // themselves.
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
    // The empty callback is enough here, as the row is measured and not tapped.
    KitButton *entry = app.menu_row(app.body, long_caption, QStringLiteral("help"), {});
    ui.flush();
    TextLabel *caption = label_in(entry, long_caption);
    QVERIFY(caption);
    // More than two line heights proves that the caption wrapped and was given the room for it.
    QVERIFY(caption->height() > QFontMetrics(caption->font()).height() * 2);
    // The caption lies wholly inside its button.
    QVERIFY(entry->rect().contains(
        caption->geometry().translated(caption->parentWidget()->mapTo(entry, QPoint(0, 0)))));
}

// The expected values repeat the fixture's stored preferences, so a change to that member has to
// be made here too.
void ProfileScreensTest::toggle_row_starts_in_the_stored_state_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("stored");
    // The "rich" member has gifts and coupons on and e-mail off.
    QTest::newRow("gifts on") << "gifts" << true;
    QTest::newRow("coupons on") << "coupons" << true;
    QTest::newRow("email off") << "email" << false;
}

// The row is added to a page by hand, and its switch must take its state from the member's stored
// preference for the key.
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
    // toggle_row names its switch after the key, for example Switch_gifts.
    auto *toggle = ui.find<KitSwitch>(QStringLiteral("Switch_") + key);
    QVERIFY(toggle);
    QCOMPARE(toggle->isChecked(), stored);
    // As with menu rows, the tool tip stays Slovak while the app runs in German.
    QCOMPARE(toggle->toolTip(), QStringLiteral("Darčeky a odmeny"));
    // The least size accepted for the switch as a touch target.
    QVERIFY(toggle->width() >= 52 && toggle->height() >= 48);
    QVERIFY(ui.find_text(QStringLiteral("Darčeky a odmeny")));
    QVERIFY(ui.find_text(QStringLiteral("Keď na vás čaká prekvapenie.")));
}

void ProfileScreensTest::initials_are_whole_characters_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("initials");
    QTest::newRow("composed accents") << "Čestmír"
                                      << "Ďurica"
                                      << "ČĎ";
    // Each initial is a letter plus a combining caron, two code units. Taking one unit would lose
    // the accent, and the expected text also shows that the pair is not composed into one
    // character.
    QTest::newRow("decomposed accents")
        << QStringLiteral("C\u030cestmir") << QStringLiteral("S\u030ctefan")
        << QStringLiteral("C\u030cS\u030c");
    // These characters take two UTF-16 units each, so cutting after the first unit would leave
    // half a character.
    QTest::newRow("outside the BMP")
        << QStringLiteral("\U0001d4d0lica") << QStringLiteral("\U0001f600")
        << QStringLiteral("\U0001d4d0\U0001f600");
    // A missing surname leaves one initial, without a filler in its place.
    QTest::newRow("no surname") << "Zuzana"
                                << ""
                                << "Z";
    QTest::newRow("neither") << ""
                             << ""
                             << "";
}

void ProfileScreensTest::initials_are_whole_characters() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, initials);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    // The names are written into the app state before the page is shown, because the page takes
    // them from there when it is built.
    ui.app().person_name = first;
    ui.app().person_surname = last;
    ui.app().show_screen(QStringLiteral("profile"));
    auto *label = ui.find<TextLabel>(QStringLiteral("ProfileInitials"));
    QVERIFY(label);
    QCOMPARE(label->text(), initials);
}

void ProfileScreensTest::profile_lines_and_ways_on() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    AppLocale::set_code(QStringLiteral("en"), false);
    MainApp &app = ui.app();
    // Twelve digits, shown in groups of four: 0123 4567 8901.
    app.customer_id = QStringLiteral("012345678901");
    app.show_screen(QStringLiteral("profile"));
    // The page offers a close button in place of a back button; the close button and the back key
    // both lead home.
    QVERIFY(!app.findChild<KitButton *>(QStringLiteral("BackButton")));
    QVERIFY(ui.find_text(QStringLiteral("Customer ID: 0123 4567 8901")));
    QVERIFY(ui.find_text(QStringLiteral("Zuzana Kováčová")));
    QVERIFY(ui.find_text(AppLocale::t(QStringLiteral("Dátum narodenia: 18. 4. 1992"))));
    // Makes sure the translated line still carries the date. The line above compares with the same
    // translation and would not notice a lost year.
    QVERIFY(AppLocale::t(QStringLiteral("Dátum narodenia: 18. 4. 1992")).contains(u"1992"));
    auto *close = ui.find<KitButton>(QStringLiteral("ProfileClose"));
    QCOMPARE(close->toolTip(), QStringLiteral("Close"));
    ui.click(close);
    QCOMPARE(app.screen, QStringLiteral("home"));
    app.show_screen(QStringLiteral("profile"));
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("home"));
    // Pages reached from the profile go back to it, not to home.
    for (const QString page : {"settings", "personal", "language"}) {
        app.show_screen(page);
        ui.press_back();
        QCOMPARE(app.screen, QStringLiteral("profile"));
    }
}

void ProfileScreensTest::profile_menu_opens_its_pages_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("destination");
    QTest::newRow("personal") << "Osobné údaje"
                              << "personal";
    QTest::newRow("language") << "Jazyk"
                              << "language";
    QTest::newRow("stores") << "Moje obchody"
                            << "stores";
    QTest::newRow("settings") << "Upozornenia"
                              << "settings";
    QTest::newRow("help") << "Pomoc a kontakt"
                          << "help";
    QTest::newRow("terms") << "Podmienky členstva"
                           << "terms";
    QTest::newRow("privacy") << "Ochrana osobných údajov"
                             << "privacy";
    QTest::newRow("deletion") << "Zrušenie účtu"
                              << "delete";
}

// Runs each menu entry from the tap to the page it opens, including what the app remembers as the
// way back.
void ProfileScreensTest::profile_menu_opens_its_pages() {
    QFETCH(QString, caption);
    QFETCH(QString, destination);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    // A value the menu would not write itself, so the check below can tell whether opening the
    // entry changed it.
    app.previous = QStringLiteral("welcome");
    app.show_screen(QStringLiteral("profile"));
    QWidget *target = nullptr;
    // Rows carry the caption as tool tip and plain buttons as text, so both are compared. The loop
    // does not stop at a match; the last one is taken.
    for (KitButton *entry : app.findChildren<KitButton *>())
        if (entry->toolTip() == caption || entry->text() == caption)
            target = entry;
    QVERIFY(target);
    ui.click(target);
    QCOMPARE(app.screen, destination);
    // The menu notes where it was opened; the deletion notice leaves that alone.
    QCOMPARE(app.previous, destination == QLatin1String("delete") ? QStringLiteral("welcome")
                                                                  : QStringLiteral("profile"));
    // The legal texts can be opened from several places, so here the way back has to follow the
    // noted page.
    if (destination == QLatin1String("terms") || destination == QLatin1String("privacy")) {
        ui.press_back();
        QCOMPARE(app.screen, QStringLiteral("profile"));
    }
}

// There is no settle after the tap: the screen and the member's data must already have changed
// when the click returns.
void ProfileScreensTest::sign_out_clears_the_member() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("profile"));
    ui.click(ui.find<KitButton>(QStringLiteral("SignOut")));
    QCOMPARE(app.screen, QStringLiteral("welcome"));
    QVERIFY(!app.verified);
    QVERIFY(!ui.accounts()->is_signed_in());
    // The placeholder is back, so the rich member's name no longer stands in the app state.
    QCOMPARE(app.person_name, MainApp::PLACEHOLDER_FIRST_NAME);
}

// Most rows break more than one rule or sit on the edge of one, and the expected text shows which
// check comes first. The order is names, e-mail form, phone, birth date and last the changed
// e-mail. Reordering the checks in the form changes the refusals expected here.
void ProfileScreensTest::personal_check_order_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("birth"); // day, month, year
    QTest::addColumn<QString>("refusal");   // "" when it is sent

    const QString first = QStringLiteral("Zuzana");
    const QString last = QStringLiteral("Kováčová");
    const QString phone = QStringLiteral("+421 901 234 567");
    const QString email = tilvora::test::FIXTURE_EMAIL;
    const QStringList birth{"18", "4", "1992"};
    const QString names = QStringLiteral("Vyplňte meno aj priezvisko.");
    const QString bad_email = QStringLiteral("Skontrolujte e-mailovú adresu.");
    const QString bad_phone =
        QStringLiteral("Vyplňte platné telefónne číslo, napr. +421 912 345 678.");
    const QString changed = QStringLiteral(
        "Zmenu e-mailu sprístupníme po pripojení overovania e-mailov. Ostatné údaje môžete "
        "uložiť s pôvodným e-mailom.");

    // The names are judged before the e-mail.
    QTest::newRow("first name empty, e-mail bad too")
        << "" << last << phone << "nie-je-email" << birth << names;
    // Blanks and tabs are stripped before the test for emptiness, so this surname counts as
    // missing.
    QTest::newRow("surname of blanks and a tab")
        << first << " \t " << phone << email << birth << names;
    // A non-breaking space is not stripped, so the name counts as filled in and is sent as it is.
    QTest::newRow("first name a non-breaking space passes")
        << NBSP << last << phone << email << birth << "";
    // Three things are wrong: the e-mail's form, the phone and the change of address. The form of
    // the e-mail is reported.
    QTest::newRow("e-mail invalid, also changed") << first << last << "12"
                                                  << "zuzana@example" << birth << bad_email;
    // The phone is judged before the birth date.
    QTest::newRow("phone invalid, birth date too")
        << first << last << "+421 90" << email << QStringList{"", "", ""} << bad_phone;
    QTest::newRow("birth date emptied")
        << first << last << phone << email << QStringList{"", "", ""}
        << "Vyplňte deň, mesiac aj rok narodenia.";
    // 2031 lies after the clock fixed at the end of 2026, and the birth date is judged before the
    // change of e-mail.
    QTest::newRow("birth date in the future, e-mail changed")
        << first << last << phone << "nova@example.com" << QStringList{"1", "1", "2031"}
        << "Dátum narodenia nemôže byť v budúcnosti.";
    // Letter case counts: the same address in other case is treated as a change.
    QTest::newRow("e-mail in other letter case")
        << first << last << phone << "Zuzana.Kovacova@example.com" << birth << changed;
    // Again the non-breaking space is kept, so the address differs from the stored one.
    QTest::newRow("e-mail with a non-breaking space")
        << first << last << phone << email + NBSP << birth << changed;
    // The tab is stripped before the comparison, so nothing has changed and the form is sent.
    QTest::newRow("e-mail with a trailing tab is the same")
        << first << last << phone << email + "\t" << birth << "";
    // Shows the clean-up on a form that passes: "  Zuzka " is sent as "Zuzka", and day 5 with
    // month 04 as 1992-04-05.
    QTest::newRow("everything in order")
        << "  Zuzka " << last << phone << email << QStringList{"5", "04", "1992"} << "";
}

void ProfileScreensTest::personal_check_order() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(QStringList, birth);
    QFETCH(QString, refusal);
    UiHarness ui;
    // Fixes what counts as the future, so the row with 2031 does not depend on the day of the run.
    ui.set_now(QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("personal"));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("FirstName")), first);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("LastName")), last);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("PhoneField")), phone);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Email")), email);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_day")), birth.at(0));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_month")), birth.at(1));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_year")), birth.at(2));
    // Drops the requests of the sign-in, leaving those caused by the save.
    ui.server().clear_log();
    QVERIFY(ui.click_text(QStringLiteral("Uložiť")));
    settle(ui);

    const auto sent = ui.server().requests_to(PROFILE_RPC);
    // A refusal is decided in the app: no request leaves it, the page stays and the input is kept
    // for correction.
    if (!refusal.isEmpty()) {
        QCOMPARE(sent.size(), 0);
        QCOMPARE(app.screen, QStringLiteral("personal"));
        QCOMPARE(app.feedback->text(), refusal);
        QCOMPARE(ui.find<QLineEdit>(QStringLiteral("Email"))->text(), email); // as typed
        return;
    }
    QCOMPARE(sent.size(), 1);
    const QJsonObject arguments = sent.first().object();
    // QString::trimmed would turn the non-breaking space into an empty string, so that row needs
    // its own expected value.
    QCOMPARE(arguments.value("p_first_name").toString(), first == NBSP ? NBSP : first.trimmed());
    // Builds the ISO date from the typed parts, padding day and month to two digits. "5", "04",
    // "1992" gives 1992-04-05, since "04" is read as the number 4 first.
    QCOMPARE(arguments.value("p_birth_date").toString(),
             QStringLiteral("%1-%2-%3")
                 .arg(birth.at(2))
                 .arg(birth.at(1).toInt(), 2, 10, QLatin1Char('0'))
                 .arg(birth.at(0).toInt(), 2, 10, QLatin1Char('0')));
    // The e-mail is left out even when it was accepted as unchanged.
    QVERIFY(!arguments.contains("p_email"));
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and also rules out
    // additional arguments.
    QCOMPARE(arguments.keys(),
             (QStringList{"p_birth_date", "p_first_name", "p_last_name", "p_phone"}));
}

void ProfileScreensTest::personal_save_sends_what_was_typed() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("personal"));
    // Blanks, brackets and a hyphen around a valid number: the form accepts it and leaves the
    // cleaning to the backend.
    const QString typed = QStringLiteral(" +421 (901) 234-567 ");
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("PhoneField")), typed);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("LastName")), QStringLiteral("Nová "));
    QVERIFY(ui.click_text(QStringLiteral("Uložiť")));
    settle(ui);
    const QJsonObject arguments = ui.server().requests_to(PROFILE_RPC).first().object();
    // The phone goes out exactly as typed, outer blanks included, while the surname below is
    // trimmed.
    QCOMPARE(arguments.value("p_phone").toString(), typed); // not normalised
    QCOMPARE(arguments.value("p_last_name").toString(), QStringLiteral("Nová"));
    QCOMPARE(arguments.value("p_birth_date").toString(),
             QStringLiteral("1992-04-18")); // unchanged, still sent
    // The answer's snapshot is the new member state, shown on the profile.
    QCOMPARE(app.screen, QStringLiteral("profile"));
    // Read from the app state, which shows that the answer was taken over and not just the text in
    // the form.
    QCOMPARE(app.person_surname, QStringLiteral("Nová"));
    QVERIFY(ui.find_text(QStringLiteral("Zuzana Nová")));
    // A successful save shows no message; the return to the profile is the sign of it.
    QVERIFY(app.feedback->isHidden());
}

// Covers two failures after sending: a refusal by the backend and a success answer that cannot be
// used. The form must survive the first with its input, so that the second save can start from it.
void ProfileScreensTest::personal_backend_refusal_keeps_the_form() {
    UiHarness ui;
    ui.set_now(QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // The backend records a change two months ago and judges the 6 months.
    backend_snapshot(ui).insert("birth_date_changed_on", QStringLiteral("2026-10-31"));
    // The server keeps its own date. It is set to the app's day so that both count the waiting
    // time alike.
    ui.server().set_today(QDate(2026, 12, 31));
    app.show_screen(QStringLiteral("personal"));
    // The stored day is 18, so this is a real change of the birth date and the waiting time
    // applies.
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_day")), QStringLiteral("19"));
    QVERIFY(ui.click_text(QStringLiteral("Uložiť")));
    settle(ui);
    QCOMPARE(app.screen, QStringLiteral("personal"));
    // Six months after 31 October would be 31 April, which does not exist, so the date falls back
    // to 30 April 2027.
    QCOMPARE(app.feedback->text(),
             QStringLiteral("Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia zmena "
                            "bude možná od 30. 4. 2027."));
    // The field keeps the typed 19 while the app state below still holds the 18th: input and
    // member data stay apart until a save succeeds.
    QCOMPARE(ui.find<QLineEdit>(QStringLiteral("Birth_day"))->text(), QStringLiteral("19"));
    QCOMPARE(app.person_birth_date, CalendarDate(1992, 4, 18));

    // A success without a usable snapshot.
    ui.server().enqueue(PROFILE_RPC, ScriptedAnswer::json(200, QJsonObject{{"ok", true}}));
    // The form still holds the 19th, so it can be sent again; this time the scripted answer takes
    // the place of the server's own judgement.
    QVERIFY(ui.click_text(QStringLiteral("Uložiť")));
    settle(ui);
    // The request itself succeeded, but without member data there is nothing to take over, so it
    // is reported as not saved.
    QCOMPARE(app.feedback->text(), QStringLiteral("Údaje sa nepodarilo uložiť."));
}

void ProfileScreensTest::birth_date_hint_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("hint");
    const QString rule = QStringLiteral("Dátum narodenia môžete zmeniť iba raz za 6 mesiacov.");
    // The last change was on 31 August 2026. Six months later would be 31 February, which becomes
    // 28 February 2027, so on the 27th the hint still names the date.
    QTest::newRow("the day before")
        << QDate(2027, 2, 27) << rule + QStringLiteral(" Ďalšia zmena bude možná od 28. 2. 2027.");
    // On the day itself a change is already possible, and the hint shrinks to the plain rule.
    QTest::newRow("the day it is allowed") << QDate(2027, 2, 28) << rule;
    // The invalid date is the mark for leaving the clock and the recorded change untouched.
    QTest::newRow("no change recorded") << QDate() << rule;
}

void ProfileScreensTest::birth_date_hint() {
    QFETCH(QDate, today);
    QFETCH(QString, hint);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    AppLocale::set_code(QStringLiteral("hu"), false);
    MainApp &app = ui.app();
    if (today.isValid()) {
        // One minute before midnight: the day alone decides, so even the end of the 27th is still
        // too early.
        ui.set_now(QDateTime(today, QTime(23, 59)));
        // Set before the page is shown, since the hint is worked out when the page is built.
        app.birth_date_last_changed = CalendarDate(2026, 8, 31);
    }
    app.show_screen(QStringLiteral("personal"));
    auto *label = ui.find<TextLabel>(QStringLiteral("BirthDateHint"));
    QCOMPARE(label->text(), AppLocale::t(hint));
    // Guards against a translation that fell back to Slovak or lost the date; the comparison above
    // would accept both.
    if (today == QDate(2027, 2, 27))
        QVERIFY(label->text().contains(QStringLiteral("2027")) && label->text() != hint);
    // The inputs stay open either way.
    QVERIFY(ui.find<QLineEdit>(QStringLiteral("Birth_day"))->isEnabled());
    QCOMPARE(ui.find<QLineEdit>(QStringLiteral("Birth_day"))->text(), QStringLiteral("18"));
}

// Follows one switch through a failed save: it changes at once, the app is busy while the answer
// is out, and the refusal brings back this switch without touching the other two.
void ProfileScreensTest::failed_switch_reverts_only_itself() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich"))); // gifts and coupons on, e-mail off
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("settings"));
    ui.server().clear_log();
    // Holding the answer keeps the request open, so the state in between can be looked at.
    ui.server().hold(PREFERENCE_RPC);
    auto *coupons = ui.find<KitSwitch>(QStringLiteral("Switch_coupons"));
    QCOMPARE(coupons->toolTip(), QStringLiteral("Kupóny a ponuky"));
    ui.click(coupons);
    QVERIFY(ui.server().wait_for_held(1));
    QVERIFY(!coupons->isChecked()); // the new state at once
    // The overlay covers the page until the answer arrives.
    QVERIFY(app.busy_overlay());
    // The backend's own message is not what the member sees: further down the general text is
    // expected.
    ui.server().release_one(ScriptedAnswer::rpc_error(400, QStringLiteral("P0001"),
                                                      QStringLiteral("Súhlas sa neuložil.")));
    settle(ui);

    QVERIFY(!app.busy_overlay());
    QCOMPARE(app.screen, QStringLiteral("settings"));
    // The switches are looked up again instead of using the earlier pointer, which would dangle if
    // the page had been rebuilt.
    QVERIFY(ui.find<KitSwitch>(QStringLiteral("Switch_coupons"))->isChecked());
    QVERIFY(ui.find<KitSwitch>(QStringLiteral("Switch_gifts"))->isChecked());
    QVERIFY(!ui.find<KitSwitch>(QStringLiteral("Switch_email"))->isChecked());
    QCOMPARE(app.feedback->text(),
             QStringLiteral("Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."));
    // The stored preferences are back to the fixture's values, matching what the switches show.
    QCOMPARE(app.preferences, (MemberPreferences{true, true, false}));
    const auto sent = ui.server().requests_to(PREFERENCE_RPC);
    // Exactly one request: putting the switch back must not itself send a change.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().object().value("p_channel").toString(), QStringLiteral("coupons"));
    QCOMPARE(sent.first().object().value("p_granted").toBool(), false);
    // The consent goes out with the version of the legal text in force.
    QCOMPARE(sent.first().object().value("p_version").toString(), AccountLegalContent::VERSION);
}

void ProfileScreensTest::switch_saved_rebuilds_settings() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("settings"));
    // The fixture has e-mail off, so this tap switches it on.
    ui.click(ui.find<KitSwitch>(QStringLiteral("Switch_email")));
    settle(ui);
    QVERIFY(app.preferences.email);
    // Found anew after the save, so it is the switch now on the page that is checked.
    QVERIFY(ui.find<KitSwitch>(QStringLiteral("Switch_email"))->isChecked());
    const auto sent = ui.server().requests_to(PREFERENCE_RPC);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().object().value("p_granted").toBool(), true);
    QCOMPARE(sent.first().object().value("p_version").toString(), AccountLegalContent::VERSION);
    // Its privacy link returns to the settings.
    auto *legal = app.findChild<LegalTextLabel *>();
    // Emitting the signal stands in for a tap on the link, whose position within the text is then
    // not needed.
    emit legal->target_opened(QStringLiteral("privacy"));
    ui.flush();
    QCOMPARE(app.screen, QStringLiteral("privacy"));
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("settings"));
}

// Start, tapped and answered language differ where it matters, so the result shows which of them
// was used.
void ProfileScreensTest::language_follows_the_answer_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QString>("answered"); // "-" for an answer without the key
    QTest::addColumn<QString>("result");
    QTest::newRow("as asked") << "sk"
                              << "de"
                              << "de"
                              << "de";
    // The member taps German, but the backend answers Hungarian and the app follows the answer.
    QTest::newRow("the answer's language wins") << "sk"
                                                << "de"
                                                << "hu"
                                                << "hu";
    // Neither the old language en nor the tapped zh is kept: without a language in the answer the
    // app falls back to Slovak.
    QTest::newRow("no language in the answer") << "en"
                                               << "zh"
                                               << "-"
                                               << "sk";
    // A code the app does not know is treated like a missing one.
    QTest::newRow("an unknown code in the answer") << "en"
                                                   << "zh"
                                                   << "fr"
                                                   << "sk";
    // A tap on the language in use is still sent and confirmed.
    QTest::newRow("the current one again") << "hu"
                                           << "hu"
                                           << "hu"
                                           << "hu";
}

void ProfileScreensTest::language_follows_the_answer() {
    QFETCH(QString, start);
    QFETCH(QString, tapped);
    QFETCH(QString, answered);
    QFETCH(QString, result);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    AppLocale::set_code(start, false);
    MainApp &app = ui.app();
    // A copy, so the changes below go into the scripted answer and leave the server's own record
    // alone.
    QJsonObject answer = backend_snapshot(ui);
    if (answered == QLatin1String("-"))
        answer.remove("preferred_language");
    else
        answer.insert("preferred_language", answered);
    // Queued before the tap, so that this answer is the one the request gets.
    ui.server().enqueue(LANGUAGE_RPC, ScriptedAnswer::json(200, answer));
    app.show_screen(QStringLiteral("language"));
    ui.server().clear_log();
    ui.click(ui.find<KitButton>(QStringLiteral("Language_") + tapped));
    settle(ui);

    const auto sent = ui.server().requests_to(LANGUAGE_RPC);
    QCOMPARE(sent.size(), 1);
    // The whole object is compared, which also rules out further arguments.
    QCOMPARE(sent.first().object(), (QJsonObject{{"p_language", tapped}}));
    QCOMPARE(AppLocale::current_code(), result);
    // The setting on disk follows the answer too, so the next start uses the same language.
    QCOMPARE(saved_language(), result);
    QCOMPARE(app.screen, QStringLiteral("language"));
    QVERIFY(app.feedback->isVisible());
    QCOMPARE(app.feedback->text(), AppLocale::t(QStringLiteral("Jazyk bol uložený.")));
    // Shows that the message is really translated. The line above would also hold if the
    // translation returned the Slovak text unchanged.
    if (result != QLatin1String("sk"))
        QVERIFY(app.feedback->text() != QStringLiteral("Jazyk bol uložený."));
    // The check mark and the primary look move to the language in use.
    for (std::size_t i = 0; i < AppLocale::CODES.size(); ++i) {
        // CODES and NAMES are read with the same index, so both lists must keep the same order.
        const QString code = AppLocale::CODES[i].toString();
        auto *choice = ui.find<KitButton>(QStringLiteral("Language_") + code);
        // Compared in both directions: the language in use must carry the mark and the others must
        // not.
        QCOMPARE(choice->text().endsWith(QStringLiteral("  ✓")), code == result);
        QCOMPARE(choice->idle_box.fill == Style::AQUA, code == result);
        QVERIFY(choice->text().startsWith(AppLocale::NAMES[i].toString()));
        QVERIFY(!choice->image().isNull());
    }
}

void ProfileScreensTest::language_failure_changes_nothing() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    // Saved to disk this time, so the checks below can tell an untouched setting from an empty
    // one.
    AppLocale::set_code(QStringLiteral("en"), true);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("language"));
    ui.server().enqueue(LANGUAGE_RPC,
                        ScriptedAnswer::rpc_error(400, QStringLiteral("P0001"),
                                                  QStringLiteral("Nepodporovaný jazyk.")));
    // The queued refusal answers this tap.
    ui.click(ui.find<KitButton>(QStringLiteral("Language_de")));
    settle(ui);
    QCOMPARE(AppLocale::current_code(), QStringLiteral("en"));
    QCOMPARE(saved_language(), QStringLiteral("en"));
    // The failure is told in the language still in use, with the general text and not the
    // backend's Slovak message.
    QCOMPARE(app.feedback->text(),
             QStringLiteral("Couldn't complete the request. Please try again later."));
    // The mark stays on English, although German was tapped.
    QVERIFY(ui.find<KitButton>(QStringLiteral("Language_en"))->text().endsWith(u"✓"));

    // Status 200, but a plain string where the member data should be. It counts as not saved and
    // gives a different message from the refusal above.
    ui.server().enqueue(LANGUAGE_RPC, ScriptedAnswer::json(200, QJsonValue(QStringLiteral("ok"))));
    ui.click(ui.find<KitButton>(QStringLiteral("Language_de")));
    settle(ui);
    // Nothing of the unusable answer is taken over, not even the tapped language.
    QCOMPARE(AppLocale::current_code(), QStringLiteral("en"));
    QCOMPARE(app.feedback->text(), AppLocale::t(QStringLiteral("Údaje sa nepodarilo uložiť.")));
}

QTEST_MAIN(ProfileScreensTest)
#include "test_profile_screens.moc"
