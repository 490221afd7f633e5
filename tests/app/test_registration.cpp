// The welcome page, the registration form and the pending registration,
// through the UI against the member backend test server.

#include "app_harness.h"

#include "app/kit/kit_widgets.h"
#include "app/screens/intro_emblem.h"
#include "locale/account_legal_content.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTest>

using tilvora::test::ScriptedAnswer;

namespace {

// Shared with the checks on requests, so that the route whose answers are scripted and the route
// whose requests are counted stay the same.
const QString SIGNUP_ROUTE = QStringLiteral("/auth/v1/signup");
const QString NEW_EMAIL = QStringLiteral("eva.mala@example.sk");

// A missing label and a hidden one both read as an empty string, so comparing the result with
// QString() means that no message is on show.
QString feedback_text(UiHarness &ui) {
    auto *line = ui.app().feedback.data();
    return line && line->isVisible() ? line->text() : QString();
}

// The pointers belong to the page that was on show when form_of ran. Once a page has been built
// anew they must be fetched again, as the draft test does after coming back from the legal page.
struct Form {
    QLineEdit *first, *last, *email, *phone, *password, *day, *month, *year;
    KitCheckBox *terms, *marketing;
};

// The inputs are looked up by object name and the braces fill Form in declaration order, so a new
// field must go in the same place in both. The register page has to be built first.
Form form_of(UiHarness &ui) {
    return Form{ui.find<QLineEdit>(QStringLiteral("RegisterFirstName")),
                ui.find<QLineEdit>(QStringLiteral("RegisterSurname")),
                ui.find<QLineEdit>(QStringLiteral("RegisterEmail")),
                ui.find<QLineEdit>(QStringLiteral("PhoneField")),
                ui.find<QLineEdit>(QStringLiteral("RegisterPassword")),
                ui.find<QLineEdit>(QStringLiteral("Birth_day")),
                ui.find<QLineEdit>(QStringLiteral("Birth_month")),
                ui.find<QLineEdit>(QStringLiteral("Birth_year")),
                ui.find<KitCheckBox>(QStringLiteral("RegisterTerms")),
                ui.find<KitCheckBox>(QStringLiteral("RegisterMarketing"))};
}

// Fills every input with a valid value as a member types it.
void fill_valid(UiHarness &ui, const Form &form) {
    // The blanks and the tab around the names are deliberate: the request must carry "Eva" and
    // "Nováková", while after a failed sign-up the input must still hold "  Eva " as typed.
    ui.replace_text(form.first, QStringLiteral("  Eva "));
    ui.replace_text(form.last, QStringLiteral("Nováková\t"));
    ui.replace_text(form.email, NEW_EMAIL);
    // Spaces, brackets and the hyphen must be gone in the request, which expects +421912345678.
    ui.replace_text(form.phone, QStringLiteral(" +421 (912) 345-678"));
    ui.replace_text(form.password, QStringLiteral("Mačka2026"));
    // Day "07", month "3" and year "1900" must be sent as 1900-03-07. The month gains its zero,
    // and 1900 is the earliest year that the form's own message allows.
    ui.replace_text(form.day, QStringLiteral("07"));
    ui.replace_text(form.month, QStringLiteral("3"));
    ui.replace_text(form.year, QStringLiteral("1900"));
    // A click toggles the box, so it is made only when the box is clear; otherwise a form that
    // already had the terms accepted would lose them.
    if (!form.terms->isChecked())
        ui.click(form.terms);
}

void submit(UiHarness &ui) {
    // The same words can stand in a heading as well as on the button, so the last match is
    // clicked. The list must not be empty, which means that the register page has to be open.
    ui.click(ui.find_all_text(QStringLiteral("Vytvoriť účet")).last());
    // Both conditions count: no request may be waiting and the account work must be finished. The
    // outcome is not returned, so each caller checks the screen, the message or the requests
    // itself.
    ui.wait_until([&] { return ui.app().waits_in_flight() == 0 && !ui.app().account_busy; });
}

} // namespace

// Qt Test runs the private slots as test functions and takes the rows for a function from the slot
// of the same name ending in _data. Each test builds its own UiHarness, so no app or server state
// is handed from one to the next through it.
class RegistrationTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot once after the last test function, when the harnesses of all tests
    // have gone out of scope.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void welcome_page_leads_on();
    void intro_animation_overshoots_and_settles();
    void unconfigured_pages_data();
    void unconfigured_pages();
    void form_starts_from_the_member_state();
    void registration_to_home_with_the_welcome_dialog();
    void draft_survives_the_legal_pages();
    void failed_sign_up_keeps_every_field();
    void sign_up_with_a_session_at_once();
    void submit_checks_in_order_data();
    void submit_checks_in_order();
    void live_hints_only_after_an_edit();
    void pending_without_email_flows_data();
    void pending_without_email_flows();
    void resend_message_only_on_the_pending_page();
};

void RegistrationTest::welcome_page_leads_on() {
    UiHarness ui;
    MainApp &app = ui.app();
    QCOMPARE(app.screen, QStringLiteral("welcome"));
    // Welcome is the starting page, so there is nothing to go back to.
    QVERIFY(!ui.find<KitButton>(QStringLiteral("BackButton")));
    QVERIFY(ui.find_text(QStringLiteral("Nakupujte s radosťou.\nZbierajte odmeny.")));
    QVERIFY(ui.find<QWidget>(QStringLiteral("WelcomeLegalFooter")));
    QVERIFY(ui.click_text(QStringLiteral("Vytvoriť účet")));
    QCOMPARE(app.screen, QStringLiteral("register"));
    app.show_screen(QStringLiteral("welcome"));
    ui.flush();
    QVERIFY(ui.click_text(QStringLiteral("Prihlásiť sa")));
    QCOMPARE(app.screen, QStringLiteral("login"));
    app.show_screen(QStringLiteral("welcome"));
    ui.flush();
    // The terms page must return to the page it was opened from: to welcome here, and to the form
    // in the draft test, which does the same with the privacy page.
    QVERIFY(ui.click_text(QStringLiteral("Podmienky členstva")));
    QCOMPARE(app.screen, QStringLiteral("terms"));
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("welcome"));
}

void RegistrationTest::intro_animation_overshoots_and_settles() {
    UiHarness ui;
    auto *emblem = ui.find<IntroEmblem>(QStringLiteral("IntroEmblem"));
    QVERIFY(emblem);
    QCOMPARE(emblem->size(), QSize(54, 54));
    QParallelAnimationGroup *intro = emblem->intro();
    QVERIFY(intro); // started at the end of the frame in which the page was built
    QCOMPARE(intro->duration(), 750);
    // Paused so that the animation's own clock cannot move the time between setCurrentTime and the
    // check that follows it.
    intro->pause();
    intro->setCurrentTime(0);
    QCOMPARE(emblem->scale(), 0.82);
    QCOMPARE(emblem->opacity(), 0.0);
    intro->setCurrentTime(250);
    // 250 ms is half of the 500 ms fade, hence 0.5; the tolerance covers floating-point rounding.
    QVERIFY(qAbs(emblem->opacity() - 0.5) < 1e-6); // an even rate over 0.5 s
    double highest = 0.0;
    // The scale passes its final value only somewhere on the way, so the peak is found by sampling
    // every 10 ms. It must lie between 1.005 and 1.05: a visible overshoot, but a small one.
    for (int ms = 0; ms <= 750; ms += 10) {
        intro->setCurrentTime(ms);
        highest = std::max(highest, emblem->scale());
    }
    QVERIFY2(highest > 1.005, qPrintable(QString::number(highest)));
    QVERIFY(highest < 1.05);
    intro->setCurrentTime(750);
    QCOMPARE(emblem->scale(), 1.0);
    QCOMPARE(emblem->opacity(), 1.0);
    // A switch ends the animation with the emblem.
    QPointer<QParallelAnimationGroup> running = intro;
    ui.app().show_screen(QStringLiteral("login"));
    ui.flush();
    // QPointer turns null only when its object is destroyed, so this proves that the group is gone
    // and not merely stopped. The plain pointer intro must not be used from here on.
    QVERIFY(!running);
}

void RegistrationTest::unconfigured_pages_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("heading");
    QTest::newRow("register") << "Vytvoriť účet"
                              << "Vytvoriť účet";
    QTest::newRow("login") << "Prihlásiť sa"
                           << "Prihlásiť sa";
}

void RegistrationTest::unconfigured_pages() {
    QFETCH(QString, button);
    QFETCH(QString, heading);
    UiHarness::Options options;
    // Without a configured server both account pages must show a notice in place of their inputs.
    options.configured = false;
    UiHarness ui(options);
    MainApp &app = ui.app();
    // Two rounds, because the page offers two ways back: the first round uses the upper button,
    // the second the lower one, and both must end on welcome.
    for (const bool lower_button : {false, true}) {
        QVERIFY(ui.click_text(button));
        QVERIFY(ui.find_text(heading));
        QVERIFY(ui.find_text(QStringLiteral("Server účtov ešte nie je pripojený.")));
        QVERIFY(!ui.find<QLineEdit>(QString()));
        const QList<QWidget *> backs = ui.find_all_text(QStringLiteral("Späť"));
        QCOMPARE(backs.size(), 2); // the frame's back button and the page's own
        ui.click(lower_button ? backs.last() : backs.first());
        QCOMPARE(app.screen, QStringLiteral("welcome"));
    }
}

void RegistrationTest::form_starts_from_the_member_state() {
    UiHarness ui;
    MainApp &app = ui.app();
    // The second round starts after a sign-in and a logout, so it fails if anything of the
    // signed-in member remains in the form.
    for (int round = 0; round < 2; ++round) {
        app.show_screen(QStringLiteral("register"));
        ui.flush();
        const Form form = form_of(ui);
        QCOMPARE(form.first->text(), MainApp::PLACEHOLDER_FIRST_NAME);
        QCOMPARE(form.last->text(), MainApp::PLACEHOLDER_SURNAME);
        QCOMPARE(form.email->text(), MainApp::PLACEHOLDER_EMAIL);
        for (QLineEdit *empty : {form.phone, form.password, form.day, form.month, form.year})
            QCOMPARE(empty->text(), QString());
        QVERIFY(!form.terms->isChecked());
        QVERIFY(!form.marketing->isChecked());
        // Building the page wrote nothing.
        QCOMPARE(app.registration_draft, RegistrationDraft{});
        // After a member's sign-out the form opens the same way.
        QVERIFY(ui.sign_in_member());
        app.logout();
    }
}

void RegistrationTest::registration_to_home_with_the_welcome_dialog() {
    UiHarness::Options options;
    // The account pages are still looked up by their Slovak texts, while the saved German must
    // reach the server as preferred_language and be the current language at the end.
    options.saved_language = QStringLiteral("de");
    UiHarness ui(options);
    MainApp &app = ui.app();
    QString mailed;
    // Connected before the form is submitted, because the code is mailed during the sign-up. The
    // test later types the caught code into the pending page.
    connect(&ui.server(), &tilvora::test::BackendServer::code_mailed,
            [&mailed](const QString &, const QString &, const QString &code) { mailed = code; });
    app.show_screen(QStringLiteral("register"));
    ui.flush();
    const Form form = form_of(ui);
    fill_valid(ui, form);
    // The marketing box starts clear, so this one click accounts for marketing_email being true in
    // the request.
    ui.click(form.marketing);
    submit(ui);

    const QList<tilvora::test::LoggedRequest> sent = ui.server().requests_to(SIGNUP_ROUTE);
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = sent.first().object();
    QCOMPARE(body.value("email").toString(), NEW_EMAIL);
    QCOMPARE(body.value("password").toString(), QStringLiteral("Mačka2026"));
    // The whole object is compared, so a key that is missing or added in the sign-up data fails
    // the test just as a wrong value does.
    const QJsonObject expected{
        {"first_name", "Eva"},      {"last_name", "Nováková"},
        {"phone", "+421912345678"}, {"birth_date", "1900-03-07"},
        {"terms_accepted", true},   {"terms_version", "2026-10-28-accounts-pilot-1"},
        {"marketing_email", true},  {"preferred_language", "de"}};
    QCOMPARE(body.value("data").toObject(), expected);
    // Ties the literal above to the constant in use. When the legal text gets a new version, both
    // literals have to be changed with it.
    QCOMPARE(AccountLegalContent::VERSION, QStringLiteral("2026-10-28-accounts-pilot-1"));

    QCOMPARE(app.screen, QStringLiteral("account_pending"));
    QCOMPARE(app.person_email, NEW_EMAIL);
    // A successful sign-up empties the draft, the password included; a failed one keeps it, as
    // failed_sign_up_keeps_every_field checks.
    QCOMPARE(app.registration_draft, RegistrationDraft{});
    QVERIFY(ui.find_text(NEW_EMAIL));
    QVERIFY(ui.find_text(QStringLiteral("Účet čaká na potvrdenie e-mailu.")));
    QVERIFY(!mailed.isEmpty());

    ui.replace_text(ui.field(QStringLiteral("Overovací kód z e-mailu")), mailed);
    QVERIFY(ui.click_text(QStringLiteral("Overiť e-mail")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.account_busy; }));
    QCOMPARE(app.screen, QStringLiteral("home"));
    QVERIFY(app.verified);
    QVERIFY(app.welcome_dialog);
    QCOMPARE(app.welcome_dialog->objectName(), QStringLiteral("RegistrationWelcome"));
    // Qt keeps child widgets in stacking order, so being the last child means that the dialog lies
    // above the rest of the app.
    QCOMPARE(app.children().last(), app.welcome_dialog.data());
    QVERIFY(app.welcome_shown);
    // Only the first name is used, without the blanks that were typed around it.
    QCOMPARE(app.person_name, QStringLiteral("Eva"));
    QCOMPARE(AppLocale::current_code(), QStringLiteral("de"));
}

void RegistrationTest::draft_survives_the_legal_pages() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("register"));
    ui.flush();
    Form form = form_of(ui);
    // One name, the password, one part of the birth date and the terms box are changed; the
    // surname is left alone to show that an untouched input returns with its placeholder.
    ui.replace_text(form.first, QStringLiteral("Ľudmila"));
    ui.replace_text(form.password, QStringLiteral("Tajne123"));
    ui.replace_text(form.month, QStringLiteral("12"));
    ui.click(form.terms);
    auto *legal = ui.find<LegalTextLabel>(QStringLiteral("LegalText"));
    QVERIFY(legal);
    // The label's signal is emitted directly, which spares the test from finding the link's
    // position inside the text.
    emit legal->target_opened(QStringLiteral("privacy"));
    ui.flush();
    QCOMPARE(app.screen, QStringLiteral("privacy"));
    ui.press_back();
    QCOMPARE(app.screen, QStringLiteral("register"));
    // The form was built again on the way back, so the old pointers are replaced before anything
    // is read.
    form = form_of(ui);
    QCOMPARE(form.first->text(), QStringLiteral("Ľudmila"));
    QCOMPARE(form.password->text(), QStringLiteral("Tajne123"));
    QCOMPARE(form.month->text(), QStringLiteral("12"));
    QVERIFY(form.terms->isChecked());
    QCOMPARE(form.last->text(), MainApp::PLACEHOLDER_SURNAME);
    // A remembered value is shown, not judged: the hint is the starting one.
    QCOMPARE(ui.find<TextLabel>(QStringLiteral("PasswordHint"))->text(),
             QStringLiteral("Aspoň 8 znakov, jedno veľké písmeno a jedno číslo."));
    // A name emptied by the member stays empty.
    ui.replace_text(form.first, QString());
    // Showing the same screen again builds the form from the draft. An emptied name must differ
    // there from one never edited, or the placeholder would come back.
    app.show_screen(QStringLiteral("register"));
    ui.flush();
    QCOMPARE(form_of(ui).first->text(), QString());
}

void RegistrationTest::failed_sign_up_keeps_every_field() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("register"));
    ui.flush();
    const Form form = form_of(ui);
    fill_valid(ui, form);
    // The queued answer must be in place before submit, so that the sign-up meets the 429 in place
    // of the server's usual reply.
    ui.server().enqueue(SIGNUP_ROUTE,
                        ScriptedAnswer::auth_error(429, QStringLiteral("over_request_rate_limit"),
                                                   QStringLiteral("Too many")));
    // An unchanged generation after the submit means that the page was not rebuilt. This is also
    // why the pointers in form can still be read below.
    const quint64 generation = app.page_generation();
    submit(ui);
    QCOMPARE(app.screen, QStringLiteral("register"));
    QCOMPARE(app.page_generation(), generation);
    QCOMPARE(feedback_text(ui),
             QStringLiteral("Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."));
    // The input keeps the blanks as typed; trimming applies to the values that are sent, not to
    // the text on show.
    QCOMPARE(form.first->text(), QStringLiteral("  Eva "));
    QCOMPARE(form.password->text(), QStringLiteral("Mačka2026"));
    QCOMPARE(form.day->text(), QStringLiteral("07"));
    QVERIFY(form.terms->isChecked());
    // The draft holds the password as an optional, so a value typed by the member can be told from
    // one never entered.
    QCOMPARE(app.registration_draft.password, std::optional<QString>(QStringLiteral("Mačka2026")));
    QVERIFY(!app.verified);
}

void RegistrationTest::sign_up_with_a_session_at_once() {
    UiHarness ui;
    MainApp &app = ui.app();
    // With automatic confirmation the sign-up leads straight to home, without the pending page or
    // a code.
    ui.server().set_signup_autoconfirm(true);
    app.show_screen(QStringLiteral("register"));
    ui.flush();
    fill_valid(ui, form_of(ui));
    submit(ui);
    QCOMPARE(app.screen, QStringLiteral("home"));
    QVERIFY(app.welcome_dialog);

    // A second registration in the same run after a sign-out greets again.
    app.logout();
    app.show_screen(QStringLiteral("register"));
    ui.flush();
    fill_valid(ui, form_of(ui));
    // fill_valid has typed the address already registered above, so it is replaced with a new one
    // before the second sign-up.
    ui.replace_text(form_of(ui).email, QStringLiteral("druha@example.sk"));
    submit(ui);
    QCOMPARE(app.screen, QStringLiteral("home"));
    QVERIFY(app.welcome_dialog);
}

void RegistrationTest::submit_checks_in_order_data() {
    QTest::addColumn<QStringList>("values"); // first, last, email, phone, password, d, m, y
    QTest::addColumn<bool>("terms");
    QTest::addColumn<QString>("message");
    const QStringList valid{"Eva", "Malá", "eva@example.sk", "0912345678", "Heslo123", "1",
                            "2",   "1990"};
    // Gives a copy of the valid row with a single value changed: with(6, "13") keeps everything
    // but sets the month to 13. Each such row can therefore fail for one reason only.
    const auto with = [&valid](int at, const QString &value) {
        QStringList changed = valid;
        changed[at] = value;
        return changed;
    };
    // Both the first name and the e-mail are wrong here. Getting the message about the names
    // proves that they are checked first.
    QStringList two_wrong = with(0, " \t");
    two_wrong[2] = QStringLiteral("bez zavináča");
    QTest::newRow("names before e-mail")
        << two_wrong << true << QStringLiteral("Vyplňte meno a priezvisko.");
    QTest::newRow("surname of blanks")
        << with(1, "   ") << true << QStringLiteral("Vyplňte meno a priezvisko.");
    QTest::newRow("e-mail") << with(2, "eva@example") << true
                            << QStringLiteral("Skontrolujte e-mailovú adresu.");
    QTest::newRow("phone") << with(3, "12345") << true
                           << QStringLiteral(
                                  "Vyplňte platné telefónne číslo, napr. +421 912 345 678.");
    // "heslo123" has its 8 characters and its digits, so the capital letter is the only thing the
    // message may list.
    QTest::newRow("password") << with(4, "heslo123") << true
                              << QStringLiteral("Heslu chýba: jedno veľké písmeno.");
    QTest::newRow("birth date") << with(6, "13") << true
                                << QStringLiteral("Zadajte platný dátum narodenia, rok od 1900.");
    // All values are valid here, so the form gets past every other check and stops at the terms.
    QTest::newRow("terms") << valid << false
                           << QStringLiteral("Na pokračovanie prijmite podmienky členstva.");
}

void RegistrationTest::submit_checks_in_order() {
    QFETCH(QStringList, values);
    QFETCH(bool, terms);
    QFETCH(QString, message);
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("register"));
    ui.flush();
    const Form form = form_of(ui);
    // The order must match the values column, since the loop pairs the two lists by index.
    QLineEdit *inputs[] = {form.first,    form.last, form.email, form.phone,
                           form.password, form.day,  form.month, form.year};
    for (int i = 0; i < 8; ++i)
        ui.replace_text(inputs[i], values[i]);
    // The box is clear on a fresh form, so one click ticks it.
    if (terms)
        ui.click(form.terms);
    submit(ui);
    QCOMPARE(feedback_text(ui), message);
    // The form itself refuses the input, so no sign-up request may reach the server.
    QCOMPARE(ui.server().requests_to(SIGNUP_ROUTE).size(), 0);
}

void RegistrationTest::live_hints_only_after_an_edit() {
    UiHarness ui;
    MainApp &app = ui.app();
    // The clock is fixed before the page is opened, because the birth date checks below depend on
    // which day is today.
    ui.set_now(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    app.show_screen(QStringLiteral("register"));
    ui.flush();
    const Form form = form_of(ui);
    auto *password_hint = ui.find<TextLabel>(QStringLiteral("PasswordHint"));
    auto *birth_hint = ui.find<TextLabel>(QStringLiteral("BirthDateHint"));
    QCOMPARE(birth_hint->text(), QStringLiteral("Deň, mesiac a rok vášho narodenia."));
    // "abc" breaks all three password rules at once, so the hint must list them all, in this
    // order.
    ui.type(form.password, QStringLiteral("abc"));
    QCOMPARE(password_hint->text(),
             QStringLiteral("Heslu chýba: aspoň 8 znakov, jedno veľké písmeno, jedno číslo."));
    QCOMPARE(password_hint->color(), QColor(0xa1, 0x36, 0x36));
    // Exactly 8 characters with one capital and one digit: the shortest password that passes. The
    // hint changes its colour together with its text.
    ui.replace_text(form.password, QStringLiteral("Abcdefg1"));
    QCOMPARE(password_hint->text(), QStringLiteral("Heslo spĺňa požiadavky."));
    QCOMPARE(password_hint->color(), QColor(0x08, 0x7f, 0x83));

    // With only the day entered, the hint asks for the missing parts and does not yet judge the
    // date.
    ui.type(form.day, QStringLiteral("2"));
    QCOMPARE(birth_hint->text(), QStringLiteral("Vyplňte deň, mesiac aj rok narodenia."));
    ui.type(form.month, QStringLiteral("6"));
    ui.type(form.year, QStringLiteral("2026"));
    // Today is set to 1 June 2026, so 2 June is one day in the future and is refused.
    QCOMPARE(birth_hint->text(), QStringLiteral("Dátum narodenia nemôže byť v budúcnosti."));
    // 1 June 2026 is today itself, which still counts as valid; the limit shuts out later days
    // only.
    ui.replace_text(form.day, QStringLiteral("1"));
    QCOMPARE(birth_hint->text(), QStringLiteral("Dátum narodenia je platný."));
    QCOMPARE(birth_hint->color(), QColor(0x08, 0x7f, 0x83));
}

// before_answer names what happens while the server's reply is held back; an empty value means
// that the member simply waits. code_form tells whether the reply may bring up the code input,
// which takes a yes that arrives while the page and the session still stand.
void RegistrationTest::pending_without_email_flows_data() {
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("before_answer");
    QTest::addColumn<bool>("code_form");
    QTest::newRow("ready") << true << QString() << true;
    QTest::newRow("not ready") << false << QString() << false;
    QTest::newRow("ready after the member left") << true << QStringLiteral("leave") << false;
    QTest::newRow("ready after the session ended")
        << true << QStringLiteral("clear_session") << false;
}

void RegistrationTest::pending_without_email_flows() {
    QFETCH(bool, ready);
    QFETCH(QString, before_answer);
    QFETCH(bool, code_form);
    UiHarness::Options options;
    options.email_flows = false;
    UiHarness ui(options);
    MainApp &app = ui.app();
    ui.server().set_email_delivery_ready(ready);
    const QString route = QStringLiteral("/rest/v1/rpc/registration_email_status");
    // Held before the page is opened, because opening it sends the status request. The test can
    // then act while the answer is outstanding.
    ui.server().hold(route);
    app.show_screen(QStringLiteral("account_pending"));
    ui.flush();
    QVERIFY(ui.find_text(QStringLiteral(
        "Aktivácia e-mailom ešte nie je dostupná. Prihlásenie bude možné po jej dokončení.")));
    QVERIFY(!ui.field(QStringLiteral("Overovací kód z e-mailu")));
    QVERIFY(ui.server().wait_for_held());
    const bool leave = before_answer == QLatin1String("leave");
    if (leave)
        QVERIFY(ui.click_text(QStringLiteral("Prejsť na prihlásenie")));
    else if (before_answer == QLatin1String("clear_session"))
        ui.accounts()->clear_session();
    // Read after the member has left or the session was cleared, so that a switch to login is not
    // mistaken for a rebuild caused by the answer.
    const quint64 generation = app.page_generation();
    ui.server().release_all();
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    // Only an accepted yes rebuilds the page, this time with the code input. A no and a dropped
    // yes must leave the current page as it is.
    QCOMPARE(app.page_generation() > generation, code_form);
    QCOMPARE(ui.field(QStringLiteral("Overovací kód z e-mailu")) != nullptr, code_form);
    QCOMPARE(app.screen, leave ? QStringLiteral("login") : QStringLiteral("account_pending"));
    // The rebuilt page must not ask again, so one request is the total in every row.
    QCOMPARE(ui.server().requests_to(route).size(), 1);
    // A dropped yes leaves e-mail sending off for the run.
    QCOMPARE(ui.accounts()->email_flows_enabled(), code_form);
}

void RegistrationTest::resend_message_only_on_the_pending_page() {
    UiHarness ui;
    MainApp &app = ui.app();
    ui.server().add_account(NEW_EMAIL, QStringLiteral("Heslo1234"), false);
    // No sign-up ran in this test, so the address for the new code is set by hand before the page
    // is built.
    app.person_email = NEW_EMAIL;
    app.show_screen(QStringLiteral("account_pending"));
    ui.flush();
    QVERIFY(ui.click_text(QStringLiteral("Poslať nový kód")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    QCOMPARE(feedback_text(ui), QStringLiteral("Ak účet čaká na overenie, dostanete nový kód."));
    QVERIFY(!app.account_busy);

    const QString route = QStringLiteral("/auth/v1/resend");
    // Held only for the second round; the first had to be answered normally to show the message on
    // the pending page.
    ui.server().hold(route);
    QVERIFY(ui.click_text(QStringLiteral("Poslať nový kód")));
    QVERIFY(ui.server().wait_for_held());
    // The member leaves while the answer is still held. When it is released, the wait must still
    // end, but its message must not appear on the login page.
    QVERIFY(ui.click_text(QStringLiteral("Prejsť na prihlásenie")));
    ui.server().release_all();
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    QCOMPARE(app.screen, QStringLiteral("login"));
    QCOMPARE(feedback_text(ui), QString());
}

// RegistrationTest is declared with Q_OBJECT in a .cpp file, so the moc output has to be included
// here, after the class.
QTEST_MAIN(RegistrationTest)
#include "test_registration.moc"
