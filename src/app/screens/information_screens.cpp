// Membership terms, privacy, help and the account-deletion notice.

#include "app/shell/main_app.h"

#include "app/shell/app_fonts.h"
#include "app/shell/link_opener.h"
#include "locale/account_legal_content.h"
#include "locale/help_content.h"
#include "locale/legal_content.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QBoxLayout>
#include <QPointer>
#include <QUrl>

namespace {

// The operator's support mailbox; the catalog's help sentences name it too.
const QString CONTACT_EMAIL = QStringLiteral("podpora@tilvora.sk");
// Used for the address shown as a link on the help page; the other texts here take their colours
// from Style.
const QColor MAIL_LINK_COLOUR{0x08, 0x7e, 0x82};

// Text sizes, apart from ACCORDION_SPACING and MAIL_LINK_MIN_HEIGHT, which are lengths in the
// layout. Where a text is set in the medium font, the same constant goes to AppFonts::sized,
// because setFont replaces the size the label was made with.
constexpr int NOTE_SIZE = 14;
constexpr int VERSION_SIZE = 13;
constexpr int SECTION_HEADING_SIZE = 21;
constexpr int SECTION_BODY_SIZE = 15;
constexpr int ACCORDION_SPACING = 8;
constexpr int ACCORDION_BODY_SIZE = 15;
constexpr int FAQ_TITLE_SIZE = 23;
constexpr int FAQ_GROUP_SIZE = 18;
constexpr int COMPANY_SIZE = 15;
constexpr int SUPPORT_HEADING_SIZE = 18;
constexpr int MAIL_LINK_SIZE = 16;
constexpr int MAIL_LINK_MIN_HEIGHT = 44;
constexpr int MAIL_NOTE_SIZE = 14;
constexpr int SENDER_NOTE_SIZE = 13;
constexpr int DELETE_TEXT_SIZE = 16;

// The note goes through the normal text path, so it can itself appear in the member's language
// while it says that the documents do not.
const QString SLOVAK_ORIGINAL =
    QStringLiteral("Právne dokumenty sú zatiaľ dostupné v slovenskom origináli.");

// The privacy topics the screen adds after either set of sections.
const QList<LegalSection> &fixed_privacy_topics() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The last topic joins CONTACT_EMAIL into its body, so a new address shows up here
    // without editing the text.
    static const QList<LegalSection> topics = {
        {QStringLiteral("Vaše práva"),
         QStringLiteral(
             "Podľa GDPR máte právo na prístup k svojim osobným údajom, na ich opravu a "
             "vymazanie, na obmedzenie ich spracúvania a na ich prenosnosť. Proti spracúvaniu na"
             " účely priameho marketingu môžete kedykoľvek namietať a udelený súhlas môžete "
             "kedykoľvek odvolať. Žiadosti posielajte prevádzkovateľovi na adresu sídla uvedenú "
             "v časti „Pomoc a kontakt“. Odpovieme spravidla do jedného mesiaca; v odôvodnených "
             "zložitých prípadoch zákon umožňuje túto lehotu predĺžiť, o čom vás budeme "
             "informovať.")},
        {QStringLiteral("Uchovávanie a zrušenie účtu"),
         QStringLiteral(
             "Zatvorením aplikácie ani odhlásením sa účet na serveri nevymaže. O vymazanie účtu "
             "môžete požiadať prevádzkovateľa; samoobslužné zrušenie účtu v aplikácii "
             "pripravujeme. Zákonné povinnosti uchovávať niektoré obchodné alebo účtovné záznamy"
             " posudzujeme samostatne. Konkrétne doby uchovávania a nevyhnutnosť všetkých "
             "povinných údajov určíme pred verejným spustením služby.")},
        {QStringLiteral("Sťažnosť a kontakt"),
         QStringLiteral(
             "Prevádzkovateľom je Tilvora SK s. r. o., so sídlom Tilvorská 12, 811 01 Bratislava"
             " – Staré Mesto, IČO: 12 345 678, e-mail ") +
             CONTACT_EMAIL +
             QStringLiteral(
                 ". Otázky k ochrane osobných údajov označte „Ochrana osobných údajov – "
                 "TILVORA“. Ak sa domnievate, že spracúvanie vašich údajov porušuje predpisy, "
                 "môžete podať sťažnosť Úradu na ochranu osobných údajov Slovenskej republiky.")},
    };
    return topics;
}

// Decides which set of legal texts both the terms and the privacy page use. An app with no account
// service, or with one that is not configured, gets the LegalContent set; the null check has to
// come first.
bool account_texts(const MainApp &app) {
    return app.accounts && app.accounts->is_configured();
}

// Adds nothing when the current language is Slovak, so callers can call it unconditionally at the
// top of a document.
void slovak_original_note(MainApp &app) {
    if (AppLocale::current_code() != QLatin1String("sk"))
        app.text(app.body, SLOVAK_ORIGINAL, NOTE_SIZE, Style::MUTED);
}

// Terms: every section open, heading over body.
void legal_sections(MainApp &app, const QList<LegalSection> &sections) {
    slovak_original_note(app);
    app.text(app.body, QStringLiteral("Testovacia verzia · aktualizované 28. 10. 2026"),
             VERSION_SIZE, Style::MUTED);
    for (const LegalSection &section : sections) {
        TextLabel *heading = app.text(app.body, section.heading, SECTION_HEADING_SIZE);
        // Replaces the whole font that app.text chose, so the size has to be given again along
        // with the medium face.
        heading->setFont(AppFonts::sized(app.medium_font, SECTION_HEADING_SIZE));
        app.text(app.body, section.body, SECTION_BODY_SIZE);
    }
}

// A heading that shows and hides its description below it; closed at first.
void information_accordion(MainApp &app, const QString &heading, const QString &description,
                           bool literal = false) {
    // The panel holds one column with two children, the heading button and the description label.
    // Only the label is hidden and shown, so the heading stays in place and the layout closes up
    // below it.
    auto *panel = new BoxPanel(app.body);
    panel->setObjectName(QStringLiteral("Accordion"));
    panel->set_box(app.style(Style::WHITE, Style::LINE));
    auto *panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; adding it to the panel's layout gives it one, so it is freed together
    // with the panel.
    QWidget *content = app.column(nullptr, ACCORDION_SPACING);
    panel_layout->addWidget(content);
    MainApp::append(app.body, panel);

    // The button gets no action here, because the label it has to toggle does not exist yet; the
    // click is connected at the end.
    KitButton *toggle = app.button(content, heading, {}, false);
    toggle->setObjectName(QStringLiteral("AccordionHeading"));
    toggle->set_content_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    // idle_box is a plain field, so assigning it changes nothing on the screen until refresh_look
    // applies it.
    toggle->idle_box = app.style(Style::TRANSPARENT);
    toggle->refresh_look();

    // A literal description must not pass through the translation, which app.text applies to what
    // it is given. The label is therefore made empty and filled with setText; other descriptions
    // go through app.text directly.
    TextLabel *body =
        app.text(content, literal ? QString() : description, ACCORDION_BODY_SIZE, Style::MUTED);
    body->setObjectName(QStringLiteral("AccordionBody"));
    if (literal)
        body->setText(description);
    body->hide();
    // The label is also the context object of the connection, so the connection ends when the
    // label is destroyed. The guarded pointer reads as null from then on instead of dangling.
    QPointer<TextLabel> shown = body;
    QObject::connect(toggle, &QAbstractButton::clicked, body, [shown] {
        if (shown)
            shown->setVisible(!shown->isVisible());
    });
}

// The list has two parts: the set chosen by account_texts, then the fixed topics, which follow
// whichever set was chosen. All of them are literal, so they appear in Slovak in any language,
// which is what the note at the top announces.
void privacy_topics(MainApp &app) {
    slovak_original_note(app);
    const QList<LegalSection> &sections =
        account_texts(app) ? AccountLegalContent::PRIVACY : LegalContent::PRIVACY;
    for (const LegalSection &section : sections)
        information_accordion(app, section.heading, section.body, true);
    for (const LegalSection &topic : fixed_privacy_topics())
        information_accordion(app, topic.heading, topic.body, true);
}

// Each group pairs the key stored in FaqEntry::section with the caption shown above it. The whole
// FAQ is walked once per group, so entries keep their catalog order inside a group, and an entry
// with any key other than "app" or "store" is not shown.
void faq_sections(MainApp &app) {
    app.text(app.body, QStringLiteral("Najčastejšie otázky"), FAQ_TITLE_SIZE);
    const std::pair<const char *, const char *> groups[] = {{"app", "Aplikácia a vernostná karta"},
                                                            {"store", "Predajne a nakupovanie"}};
    for (const auto &[section, caption] : groups) {
        app.text(app.body, QString::fromUtf8(caption), FAQ_GROUP_SIZE, Style::MUTED);
        for (const FaqEntry &entry : HelpContent::FAQ)
            if (entry.section == QLatin1String(section))
                information_accordion(app, entry.question, entry.answer);
    }
    // The banner is read when the button is pressed, not when the page is built, so it opens the
    // one selected at that moment.
    app.button(
        app.body, QStringLiteral("Ako fungujú zľavy"),
        [&app] { app.open_reward_banner(app.selected_reward_banner); }, false);
    app.button(
        app.body, QStringLiteral("Naše predajne"),
        [&app] { app.show_screen(QStringLiteral("stores")); }, false);
}

// The button is created with an empty text and filled afterwards, so the address is shown exactly
// as it is and never looked up as a translation.
void mail_link(MainApp &app) {
    KitButton *link = app.button(
        app.body, QString(),
        [] { LinkOpener::open(QUrl(QStringLiteral("mailto:") + CONTACT_EMAIL)); }, false);
    link->setObjectName(QStringLiteral("SupportMailLink"));
    link->setText(CONTACT_EMAIL);
    link->setFont(AppFonts::sized(app.medium_font, MAIL_LINK_SIZE));
    link->set_text_color(MAIL_LINK_COLOUR);
    link->set_content_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    link->setCursor(Qt::PointingHandCursor);
    // The same inset goes into all four boxes, so the address does not shift when the link is
    // hovered, pressed or focused.
    const QMargins inset(0, 4, 0, 4);
    for (StyleBox *box : {&link->idle_box, &link->hover_box, &link->pressed_box}) {
        *box = app.style(Style::TRANSPARENT);
        box->margins = inset;
    }
    // Focus is the one state with a visible box, which lets a keyboard user see where they are on
    // an otherwise plain text link.
    link->focus_box = app.style(Style::TRANSPARENT, Style::INK);
    link->focus_box.margins = inset;
    // The text alone would make a low target; the minimum height keeps the link easy to tap.
    link->setMinimumHeight(MAIL_LINK_MIN_HEIGHT);
    link->refresh_look();
}

} // namespace

// Unlike the privacy topics, the sections are all laid out open, one below the other.
void MainApp::information_terms() {
    title(QStringLiteral("Podmienky členstva"));
    legal_sections(*this, account_texts(*this) ? AccountLegalContent::TERMS : LegalContent::TERMS);
}

void MainApp::information_privacy() {
    title(QStringLiteral("Ochrana osobných údajov"));
    privacy_topics(*this);
}

void MainApp::information_help() {
    title(QStringLiteral("Pomoc a kontakt"));
    button(body, QStringLiteral("Napísať podpore"),
           [this] { show_screen(QStringLiteral("support")); });
    faq_sections(*this);
    text(body, LegalContent::COMPANY, COMPANY_SIZE);
    text(body, QStringLiteral("Zákaznícka podpora"), SUPPORT_HEADING_SIZE);
    mail_link(*this);
    // The address is joined in before the text reaches the label, so the translation looks up the
    // whole sentence. The catalog entry has to contain the same address; if only CONTACT_EMAIL
    // changes, the sentence no longer matches its entry. The same holds for the sender note below.
    text(body,
         QStringLiteral("Otázky k aplikácii nám pošlite cez formulár podpory alebo na adresu ") +
             CONTACT_EMAIL + u'.',
         MAIL_NOTE_SIZE, Style::MUTED);
    text(body,
         QStringLiteral("Potvrdenie registrácie a uvítací e-mail posielame z adresy "
                        "registracia@tilvora.sk. S otázkami sa obráťte na ") +
             CONTACT_EMAIL + u'.',
         SENDER_NOTE_SIZE, Style::MUTED);
    legal_links();
}

// Purely informative: nothing is sent to the backend and the member stays signed in. The one
// button leads to the help page, where the contact is.
void MainApp::delete_account() {
    title(QStringLiteral("Zrušenie účtu"));
    text(body,
         QStringLiteral("Samoobslužné zrušenie účtu ešte pripravujeme. Zatvorením aplikácie sa "
                        "účet nevymaže."),
         DELETE_TEXT_SIZE);
    button(
        body, QStringLiteral("Pomoc a kontakt"), [this] { show_screen(QStringLiteral("help")); },
        false);
}
