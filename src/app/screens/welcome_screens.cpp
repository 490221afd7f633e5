// Welcome, registration and the pending registration, with the
// registration welcome dialog that a completed registration opens.

#include "app/dialogs/welcome_dialog.h"
#include "app/screens/intro_emblem.h"
#include "app/screens/journey_style.h"
#include "app/shell/app_clock.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "artwork/asset_paths.h"
#include "locale/account_legal_content.h"
#include "locale/localization.h"
#include "member/account_service.h"
#include "member/member_inbox.h"
#include "member/text_trim.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace {

const QString NOT_CONNECTED = QStringLiteral("Server účtov ešte nie je pripojený.");
// password_error() does the judging; this text only puts the rule into words, so the two have to
// change together.
const QString PASSWORD_HINT = QStringLiteral("Aspoň 8 znakov, jedno veľké písmeno a jedno číslo.");
const QString BIRTH_DATE_HINT = QStringLiteral("Deň, mesiac a rok vášho narodenia.");
// The operator's mail domain; the catalog names the same address in every language.
const QString REGISTRATION_SENDER = QStringLiteral("registracia@tilvora.sk");

// An empty problem means that the input passed. Text and colour hang on the same test, so the
// passed text can't appear in the colour of a failure.
void show_hint(TextLabel *hint, const QString &problem, const QString &passed) {
    hint->setText(problem.isEmpty() ? AppLocale::t(passed) : AppLocale::t(problem));
    hint->set_color(problem.isEmpty() ? JourneyStyle::HINT_VALID : JourneyStyle::HINT_INVALID);
}

} // namespace

// --- "welcome" ---

void MainApp::welcome() {
    auto *emblem = new IntroEmblem(tilvora::asset_path(QStringLiteral("smile.svg")),
                                   JourneyStyle::EMBLEM_SIZE, body);
    append(body, emblem);
    // setAlignment() finds the emblem only among the layout's items, so append() has to come
    // first. The cast holds because build_frame() gives body a QVBoxLayout.
    static_cast<QBoxLayout *>(body->layout())->setAlignment(emblem, Qt::AlignHCenter);
    ImageView *wordmark =
        illustration(body, QStringLiteral("assets/wordmark.svg"), JourneyStyle::WORDMARK_HEIGHT);
    wordmark->setObjectName(QStringLiteral("WelcomeWordmark"));
    wordmark->setFixedHeight(JourneyStyle::WORDMARK_HEIGHT);
    ImageView *hero =
        illustration(body, QStringLiteral("assets/welcome-hero.png"), JourneyStyle::HERO_HEIGHT);
    hero->setObjectName(QStringLiteral("WelcomeHero"));
    hero->setFixedHeight(JourneyStyle::HERO_HEIGHT);

    // The motto's two sentences stand on two lines.
    QString motto = MOTTO;
    // Only a full stop followed by a space is replaced: "radosťou. Zbierajte" breaks there, while
    // the stop that ends the motto has no space after it and stays as it is.
    motto.replace(QStringLiteral(". "), QStringLiteral(".\n"));
    TextLabel *heading = text(body, motto, Style::TITLE_SIZE);
    heading->setObjectName(QStringLiteral("WelcomeTitle"));
    heading->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    TextLabel *lead =
        text(body, QStringLiteral("Vaša zákaznícka karta, kupóny a darčeky na jednom mieste."),
             JourneyStyle::WELCOME_SUBTITLE_SIZE, Style::MUTED);
    lead->set_alignment(Qt::AlignHCenter | Qt::AlignTop);

    button(body, QStringLiteral("Vytvoriť účet"),
           [this] { show_screen(QStringLiteral("register")); });
    button(
        body, QStringLiteral("Prihlásiť sa"), [this] { show_screen(QStringLiteral("login")); },
        false);

    QWidget *inset = column(body, 0);
    inset->layout()->setContentsMargins(JourneyStyle::WELCOME_CAPTION_INSET,
                                        JourneyStyle::WELCOME_CAPTION_TOP,
                                        JourneyStyle::WELCOME_CAPTION_INSET, 0);
    TextLabel *caption =
        text(inset, QStringLiteral("Vaša karta, kupóny a rôzne darčeky na jednom mieste."),
             JourneyStyle::WELCOME_CAPTION_SIZE, Style::MUTED);
    caption->setObjectName(QStringLiteral("WelcomeCaption"));
    caption->setFont(AppFonts::sized(medium_font, JourneyStyle::WELCOME_CAPTION_SIZE));
    caption->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->set_line_spacing(JourneyStyle::WELCOME_CAPTION_LINE_SPACING);

    animate_intro_logo(emblem);
}

// The builder runs before build_frame() layers the page, so the emblem is not visible yet at this
// point. The queued call runs once the page is up, and the QPointer is null if the emblem was
// freed by then. A widget that is no IntroEmblem makes the cast null, and nothing plays.
void MainApp::animate_intro_logo(QWidget *emblem) {
    QPointer<IntroEmblem> target = qobject_cast<IntroEmblem *>(emblem);
    defer([target] {
        // A switch within the frame took the emblem with its page.
        if (target && target->isVisible())
            target->play_intro();
    });
}

// --- "register" ---

void MainApp::registration() {
    // Without a configured service the form could not be sent, so the page ends with a message and
    // a way back to welcome, and no input is made.
    if (!accounts || !accounts->is_configured()) {
        title(QStringLiteral("Vytvoriť účet"));
        text(body, NOT_CONNECTED, Style::TEXT_SIZE, Style::MUTED);
        button(
            body, QStringLiteral("Späť"), [this] { show_screen(QStringLiteral("welcome")); },
            false);
        return;
    }
    static_cast<QBoxLayout *>(body->layout())->setSpacing(JourneyStyle::FORM_SPACING);
    brand(body);
    title(QStringLiteral("Vytvoriť účet"));
    text(body,
         QStringLiteral("Povinné: meno, priezvisko, e-mail, telefón, dátum narodenia a heslo."),
         JourneyStyle::SMALL_TEXT_SIZE, Style::MUTED);

    // The draft lives in MainApp and not in the widgets, so it outlasts clear_page() when the
    // member opens another page and returns.
    const RegistrationDraft &draft = registration_draft;
    // Each input writes its key at every change the member makes, never here.
    const auto remember = [this](QLineEdit *input, std::optional<QString> RegistrationDraft::*key) {
        // textEdited fires for typing but not for setText(), so filling an input from code doesn't
        // count as a change.
        connect(input, &QLineEdit::textEdited, this,
                [this, key](const QString &value) { registration_draft.*key = value; });
    };
    // An empty optional means that the member has not edited the field, and person_name is shown.
    // A name typed and then erased is an optional that holds an empty string: value_or() returns
    // that string, and the erased name doesn't come back. Surname and e-mail follow the same rule.
    QPointer<QLineEdit> first =
        field(QStringLiteral("Meno"), draft.first_name.value_or(person_name));
    first->setObjectName(QStringLiteral("RegisterFirstName"));
    remember(first, &RegistrationDraft::first_name);
    QPointer<QLineEdit> last =
        field(QStringLiteral("Priezvisko"), draft.last_name.value_or(person_surname));
    last->setObjectName(QStringLiteral("RegisterSurname"));
    remember(last, &RegistrationDraft::last_name);
    QPointer<QLineEdit> email = field(QStringLiteral("E-mail"), draft.email.value_or(person_email));
    email->setObjectName(QStringLiteral("RegisterEmail"));
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    remember(email, &RegistrationDraft::email);
    QPointer<QLineEdit> phone = phone_field();
    if (draft.phone)
        phone->setText(*draft.phone);
    remember(phone, &RegistrationDraft::phone);
    QPointer<QLineEdit> password =
        field(QStringLiteral("Heslo"), draft.password.value_or(QString()), true);
    password->setObjectName(QStringLiteral("RegisterPassword"));
    remember(password, &RegistrationDraft::password);
    QPointer<TextLabel> password_hint =
        text(body, PASSWORD_HINT, JourneyStyle::SMALL_TEXT_SIZE, Style::MUTED);
    password_hint->setObjectName(QStringLiteral("PasswordHint"));

    text(body, QStringLiteral("Dátum narodenia (povinné)"), Style::FIELD_LABEL_SIZE);
    const BirthDateInputs birth = birth_date_fields(body, {}, true);
    // Day, month and year are remembered apart, so a half-filled date comes back with just the
    // parts that were entered. In the loop, **value reaches first the optional and then its text.
    const std::pair<QLineEdit *, const std::optional<QString> *> remembered[] = {
        {birth.day, &draft.birth_day},
        {birth.month, &draft.birth_month},
        {birth.year, &draft.birth_year}};
    for (const auto &[input, value] : remembered) {
        if (*value)
            input->setText(**value);
    }
    QPointer<QLineEdit> day = birth.day;
    QPointer<QLineEdit> month = birth.month;
    QPointer<QLineEdit> year = birth.year;
    QPointer<TextLabel> birth_hint =
        text(body, BIRTH_DATE_HINT, JourneyStyle::SMALL_TEXT_SIZE, Style::MUTED);
    birth_hint->setObjectName(QStringLiteral("BirthDateHint"));

    // The hints judge only what the member changes, not what was remembered.
    connect(password, &QLineEdit::textEdited, this, [password_hint](const QString &value) {
        if (password_hint)
            show_hint(password_hint, password_error(value),
                      QStringLiteral("Heslo spĺňa požiadavky."));
    });
    // Each part judges the whole date again, because a change in one can make another wrong: day
    // 30 fits March but not February.
    for (QLineEdit *input : {birth.day, birth.month, birth.year}) {
        connect(input, &QLineEdit::textEdited, this, [day, month, year, birth_hint] {
            if (birth_hint && day && month && year)
                show_hint(birth_hint, birth_date_error(day->text(), month->text(), year->text()),
                          QStringLiteral("Dátum narodenia je platný."));
        });
    }

    // With no draft the box starts unticked. clicked reports the member's own tick and not a
    // setChecked() from code, so the draft holds only choices that were made.
    QPointer<KitCheckBox> terms =
        checkbox(QStringLiteral("Prijímam podmienky členstva"), draft.terms.value_or(false));
    terms->setObjectName(QStringLiteral("RegisterTerms"));
    connect(terms, &QAbstractButton::clicked, this,
            [this](bool ticked) { registration_draft.terms = ticked; });
    text(body,
         QStringLiteral("Údaje používame na poskytnutie účtu a karty. Podrobnosti vrátane práv a "
                        "doby uchovávania nájdete nižšie. Informovanie o súkromí nie je súhlas s "
                        "reklamou."),
         JourneyStyle::SMALL_TEXT_SIZE, Style::MUTED);
    legal_links();
    // With no choice in the draft this box starts from preferences.email, unlike the one for the
    // terms.
    QPointer<KitCheckBox> marketing =
        checkbox(QStringLiteral("Ponuky e-mailom (dobrovoľný súhlas)"),
                 draft.marketing.value_or(preferences.email));
    marketing->setObjectName(QStringLiteral("RegisterMarketing"));
    connect(marketing, &QAbstractButton::clicked, this,
            [this](bool ticked) { registration_draft.marketing = ticked; });
    text(body,
         QStringLiteral("Dobrovoľný súhlas udeľujete Tilvora SK s. r. o. na e-mailové ponuky. Nie "
                        "je podmienkou účtu a môžete ho odvolať v Profile → Upozornenia. V ukážke "
                        "sa správy neposielajú."),
         JourneyStyle::SMALL_TEXT_SIZE, Style::MUTED);

    // The checks stop at the first problem, so the member sees one message at a time. The values
    // come from the inputs and not from the draft, because prefilled text never reaches the draft.
    button(body, QStringLiteral("Vytvoriť účet"),
           [this, first, last, email, phone, password, day, month, year, terms, marketing] {
               // The QPointers turn null once the page is freed; a press handled after that has no
               // form to read.
               if (!first || !last || !email || !phone || !password || !day || !month || !year ||
                   !terms || !marketing)
                   return;
               if (trim_text(first->text()).isEmpty() || trim_text(last->text()).isEmpty()) {
                   note(QStringLiteral("Vyplňte meno a priezvisko."));
                   return;
               }
               if (!valid_email(email->text())) {
                   note(QStringLiteral("Skontrolujte e-mailovú adresu."));
                   return;
               }
               if (!valid_phone(phone->text())) {
                   note(QStringLiteral("Vyplňte platné telefónne číslo, napr. +421 912 345 678."));
                   return;
               }
               // The check behind the live hint has to run here too, since an untouched or
               // remembered password never triggered textEdited.
               if (const QString problem = password_error(password->text()); !problem.isEmpty()) {
                   note(problem);
                   return;
               }
               if (const QString problem =
                       birth_date_error(day->text(), month->text(), year->text());
                   !problem.isEmpty()) {
                   note(problem);
                   return;
               }
               // An unticked box ends the attempt here, which is why the metadata below can set
               // terms_accepted to true outright.
               if (!terms->isChecked()) {
                   note(QStringLiteral("Na pokračovanie prijmite podmienky členstva."));
                   return;
               }
               SignUpMetadata metadata;
               metadata.first_name = trim_text(first->text());
               metadata.last_name = trim_text(last->text());
               metadata.phone = normalize_phone(phone->text());
               // birth_date_error() has passed these three texts above. Without that check toInt()
               // would turn a text that is no number into 0, and the date would be built from it.
               metadata.birth_date = iso_birth_date(
                   CalendarDate(year->text().toInt(), month->text().toInt(), day->text().toInt()));
               metadata.terms_accepted = true;
               metadata.terms_version = AccountLegalContent::VERSION;
               metadata.marketing_email = marketing->isChecked();
               register_online(email->text(), password->text(), std::move(metadata));
           });
}

// --- "account_pending" ---

void MainApp::account_pending() {
    title(QStringLiteral("Dokončenie registrácie"));
    TextLabel *address = text(body, QString());
    address->setObjectName(QStringLiteral("PendingEmail"));
    address->setText(person_email);
    text(body,
         QStringLiteral("Registračný e-mail odosielame z adresy ") + REGISTRATION_SENDER +
             QLatin1Char('.'),
         JourneyStyle::SMALL_TEXT_SIZE, Style::MUTED);
    // A missing service counts like one with its e-mail flows turned off: the page then offers no
    // code input, only the way to login.
    const bool flows = accounts && accounts->email_flows_enabled();
    TextLabel *status = text(
        body, flows ? QStringLiteral("Účet čaká na potvrdenie e-mailu.")
                    : QStringLiteral("Aktivácia e-mailom ešte nie je dostupná. Prihlásenie bude "
                                     "možné po jej dokončení."));
    status->setObjectName(QStringLiteral("PendingStatus"));
    if (flows) {
        QPointer<QLineEdit> code = field(QStringLiteral("Overovací kód z e-mailu"));
        code->setObjectName(QStringLiteral("PendingCode"));
        code->setMaxLength(JourneyStyle::CODE_MAX_LENGTH);
        // Digits are only suggested to the on-screen keyboard; a physical one can still enter
        // letters, and the text goes to confirm_registration_online() as it is.
        code->setInputMethodHints(Qt::ImhDigitsOnly);
        button(body, QStringLiteral("Overiť e-mail"), [this, code] {
            if (code)
                confirm_registration_online(code->text());
        });
        button(
            body, QStringLiteral("Poslať nový kód"), [this] { resend_registration_code(); }, false);
    } else {
        // Queued, so the refresh starts after build_frame() has finished the page and set
        // feedback.
        defer([this] { refresh_registration_email(); });
    }
    button(body, QStringLiteral("Prejsť na prihlásenie"),
           [this] { show_screen(QStringLiteral("login")); });
}

// The window may be destroyed during the wait, so self has to be tested before screen, which is a
// member of the window. Without a service the call ends silently. A member who left and came back
// meanwhile passes the test too, since only the page's name is compared.
QCoro::Task<> MainApp::resend_registration_code() {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (!service)
        co_return;
    const ServiceResult result = co_await service->resend_registration(person_email);
    // The only test after the wait: the member still stands on the page.
    if (!self || screen != QLatin1String("account_pending"))
        co_return;
    note(result.ok ? QStringLiteral("Ak účet čaká na overenie, dostanete nový kód.")
                   : result.error);
}

// --- the registration welcome dialog ---

void MainApp::show_registration_welcome() {
    // show_screen() clears welcome_dialog at each change of page, so that pointer alone could not
    // stop the dialog from opening a second time; welcome_shown does.
    if (welcome_dialog || welcome_shown || !registered || !verified)
        return;
    welcome_shown = true;
    auto *dialog = new WelcomeDialog(*this);
    // The signal is connected and welcome_dialog set before add_dialog(), because that call
    // already runs enter_screen() and gives the dialog the focus.
    connect(dialog, &DialogLayer::finished, this, &MainApp::welcome_dialog_finished);
    welcome_dialog = dialog;
    add_dialog(dialog);
}

// The destination is the dialog's own word and not always a page name: "coupon" leads to the
// detail of the first available welcome coupon, or to the list when there is none. On both page
// routes show_screen() removes the dialog, so only the remaining case needs dismiss_welcome().
void MainApp::welcome_dialog_finished(const QString &destination) {
    if (destination == QLatin1String("coupon")) {
        const qint64 now = AppClock::now().toSecsSinceEpoch();
        for (const CouponRecord &coupon : rewards.available(now)) {
            if (coupon.kind == QLatin1String("welcome")) {
                // Set before show_screen(), which builds the page at once, so the code is in place
                // while coupon_detail() runs.
                selected_coupon_code = coupon.code;
                show_screen(QStringLiteral("coupon_detail"));
                return;
            }
        }
        show_screen(QStringLiteral("coupons"));
        return;
    }
    if (destination == QLatin1String("card")) {
        show_screen(QStringLiteral("card"));
        return;
    }
    dismiss_welcome();
}
