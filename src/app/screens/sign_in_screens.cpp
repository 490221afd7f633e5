// Sign-in, the request for a password reset and the new password set with
// the code from the recovery e-mail.

#include "app/screens/journey_style.h"
#include "app/shell/main_app.h"
#include "member/account_service.h"
#include "member/text_trim.h"

#include <QLineEdit>

// Builds the sign-in page, the page that asks for a reset code and the page that sets a new
// password, and carries out that last change. Each form checks its input when the button is
// pressed and shows a note for what it refuses; otherwise it passes the typed values to
// login_online(), reset_online() or save_new_password(). The e-mail fields of all three start from
// `person_email`. A successful password change leads back to sign-in, where the new password has
// to be entered.
void MainApp::login() {
    // The null test comes first, so is_configured() is called only on an existing service. Without
    // a usable one the page offers just the way back and no form.
    if (!accounts || !accounts->is_configured()) {
        title(QStringLiteral("Prihlásiť sa"));
        text(body, QStringLiteral("Server účtov ešte nie je pripojený."), Style::TEXT_SIZE,
             Style::MUTED);
        button(
            body, QStringLiteral("Späť"), [this] { show_screen(QStringLiteral("welcome")); },
            false);
        return;
    }
    brand(body);
    title(QStringLiteral("Vitajte späť!"));
    text(body, QStringLiteral("Prihláste sa k svojim výhodám."), JourneyStyle::LEAD_TEXT_SIZE);
    text(body, QStringLiteral("Prihlásenie overí váš účet na serveri."),
         JourneyStyle::MUTED_TEXT_SIZE, Style::MUTED);
    // The button's lambda holds QPointer copies, which turn null once the fields are deleted; the
    // press handler tests them before it reads any text.
    QPointer<QLineEdit> email = field(QStringLiteral("E-mail"), person_email);
    email->setObjectName(QStringLiteral("LoginEmail"));
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    QPointer<QLineEdit> password = field(QStringLiteral("Heslo"), QString(), true);
    password->setObjectName(QStringLiteral("LoginPassword"));
    button(body, QStringLiteral("Prihlásiť sa"), [this, email, password] {
        if (!email || !password)
            return;
        // The password is sent as typed: blanks are characters too.
        if (!valid_email(email->text()) || password->text().isEmpty()) {
            note(QStringLiteral("Vyplňte platný e-mail a heslo."));
            return;
        }
        login_online(email->text(), password->text());
    });
    button(
        body, QStringLiteral("Zabudli ste heslo?"),
        [this] { show_screen(QStringLiteral("reset")); }, false);
    button(
        body, QStringLiteral("Vytvoriť účet"), [this] { show_screen(QStringLiteral("register")); },
        false);
    legal_links();
}

// Asks for the code by e-mail. The second button goes straight to the recovery page, for a member
// who already has a code and needs no new one.
void MainApp::reset_password() {
    brand(body, true);
    title(QStringLiteral("Zabudnuté heslo"));
    text(body, QStringLiteral("Zadajte e-mail svojho účtu."));
    QPointer<QLineEdit> email = field(QStringLiteral("E-mail"), person_email);
    email->setObjectName(QStringLiteral("ResetEmail"));
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    button(body, QStringLiteral("Poslať overovací kód"), [this, email] {
        if (!email)
            return;
        if (!valid_email(email->text())) {
            note(QStringLiteral("Skontrolujte e-mailovú adresu."));
            return;
        }
        reset_online(email->text());
    });
    button(
        body, QStringLiteral("Mám overovací kód"),
        [this] { show_screen(QStringLiteral("password_recovery")); }, false);
    privacy_link(body);
}

// Sets a new password from three typed values: e-mail, code and password. They are checked in that
// order, so a bad e-mail or a blank code is reported before any password problem.
void MainApp::password_recovery() {
    title(QStringLiteral("Nové heslo"));
    QPointer<QLineEdit> email = field(QStringLiteral("E-mail"), person_email);
    email->setObjectName(QStringLiteral("RecoveryEmail"));
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    QPointer<QLineEdit> code = field(QStringLiteral("Overovací kód z e-mailu"));
    code->setObjectName(QStringLiteral("RecoveryCode"));
    QPointer<QLineEdit> password = field(QStringLiteral("Nové heslo"), QString(), true);
    password->setObjectName(QStringLiteral("RecoveryPassword"));
    text(body, QStringLiteral("Aspoň 8 znakov, jedno veľké písmeno a jedno číslo."),
         JourneyStyle::SMALL_TEXT_SIZE, Style::MUTED);
    button(body, QStringLiteral("Uložiť nové heslo"), [this, email, code, password] {
        if (!email || !code || !password)
            return;
        // Trimming serves only the emptiness test: a code of blanks alone is refused, while any
        // other code is passed on as typed.
        if (!valid_email(email->text()) || trim_text(code->text()).isEmpty()) {
            note(QStringLiteral("Vyplňte e-mail a overovací kód."));
            return;
        }
        // An empty text from password_error() means the password is accepted; anything else is the
        // message to show.
        if (const QString problem = password_error(password->text()); !problem.isEmpty()) {
            note(problem);
            return;
        }
        save_new_password(email->text(), code->text(), password->text());
    });
}

// The texts are taken by value because the coroutine outlives the call: its frame keeps its own
// copies while the button handler has long returned and the fields may be gone.
QCoro::Task<> MainApp::save_new_password(QString email, QString code, QString password) {
    if (!accounts)
        co_return;
    // No value means there is no answer to act on, so the coroutine ends before it touches the
    // page or shows a note.
    const std::optional<ServiceResult> answer =
        co_await behind_overlay(accounts->complete_password_reset(email, code, password));
    if (!answer)
        co_return;
    const ServiceResult &result = *answer;
    // The service has signed out after the change: the member signs in anew.
    if (result.ok) {
        // The page changes first and the note follows, so the message is raised with the sign-in
        // page already in place.
        show_screen(QStringLiteral("login"));
        note(QStringLiteral("Heslo je zmenené. Prihláste sa novým heslom."));
        co_return;
    }
    // A refused change leaves the member on the recovery page, so the entries can be corrected and
    // sent again.
    note(result.error);
}
