// Profile, notification settings, personal data and language, with the menu
// rows and switch cards they are made of.

#include "app/shell/main_app.h"

#include "app/screens/literal_text.h"

#include "app/kit/kit_switch.h"
#include "app/shell/app_clock.h"
#include "app/shell/app_fonts.h"
#include "locale/localization.h"
#include "member/account_service.h"
#include "member/text_trim.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <span>

namespace {

// Builds the profile, notification settings, personal data and language pages into body and
// carries the member's choices to the account. The pages are filled from what MainApp holds, such
// as the person_ fields, the preferences and the current language. Changes leave by three ways: a
// switch goes through record_marketing_choice, the personal data form through profile_online after
// its own checks, and a language through choose_language, which applies the returned snapshot
// before showing the page again. Code that runs after the page was built holds its widgets or the
// app through QPointer, as they may be gone by then.
constexpr int PROFILE_SPACING = 8;
constexpr int CLOSE_SIZE = 44;
constexpr int CLOSE_ICON_SIZE = 22;
constexpr int AVATAR_SIZE = 72;
constexpr int INITIALS_SIZE = 29;
const QColor INITIALS_COLOUR{0x08, 0x7f, 0x83};
constexpr int NAME_SIZE = 25;
constexpr int EMAIL_SIZE = 15;
constexpr int ID_SIZE = 14;
constexpr int ACCOUNT_LINE_SIZE = 13;
constexpr int DELETE_MIN_HEIGHT = 42;
constexpr int DELETE_TEXT_SIZE = 13;
constexpr int TOGGLE_CAPTION_SIZE = 18;
constexpr int TOGGLE_DESCRIPTION_SIZE = 14;
constexpr int HEADING_SIZE = 22;
constexpr int LEAD_SIZE = 16;
constexpr int PERMISSION_TITLE_SIZE = 19;
constexpr int PERMISSION_TEXT_SIZE = 14;
constexpr int SMALL_SIZE = 13;
constexpr int BIRTH_CAPTION_SIZE = 14;
constexpr int LANGUAGE_LEAD_SIZE = 17;
constexpr int FLAG_MAX_WIDTH = 30;

const QString DATA_NOT_SAVED = QStringLiteral("Údaje sa nepodarilo uložiť.");

// The caption is read as UTF-8 because of its accents. The destination is the name given to
// open_information, and the icon is a bare file name to which menu_row adds the folder and ".svg".
struct MenuEntry {
    const char *caption;
    const char *destination;
    const char *icon;
};

constexpr MenuEntry ACCOUNT_MENU[] = {
    {"Osobné údaje", "personal", "profile"},
    {"Jazyk", "language", "language"},
    {"Moje obchody", "stores", "location"},
    {"Upozornenia", "settings", "bell"},
};
constexpr MenuEntry HELP_MENU[] = {
    {"Pomoc a kontakt", "help", "help"},
    {"Podmienky členstva", "terms", "document"},
    {"Ochrana osobných údajov", "privacy", "shield"},
};

// The first character as a reader sees it: a whole grapheme, so a letter
// outside the Basic Multilingual Plane or one with a combining accent stays
// whole.
QString first_grapheme(const QString &text) {
    // With a missing surname this gives an empty text, so the avatar shows a single initial.
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // Counts in UTF-16 units: a Z followed by a combining caron ends at 2, so both units are kept,
    // where left(1) would lose the caron. If no boundary is found the result is -1, and the whole
    // text is used.
    const qsizetype end = graphemes.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

// Returns the label it was given, so it can be wrapped around the call that creates one.
TextLabel *centred(TextLabel *label) {
    label->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// The keys are those settings() passes to toggle_row. A key not listed here reads as off, so a new
// switch needs a branch here to show its saved state.
bool preference_value(const MemberPreferences &preferences, const QString &key) {
    if (key == QLatin1String("gifts"))
        return preferences.gifts;
    if (key == QLatin1String("coupons"))
        return preferences.coupons;
    if (key == QLatin1String("email"))
        return preferences.email;
    return false;
}

} // namespace

// Makes a button without a caption of its own and lays a row of icon, label and arrow over it. The
// button keeps the click handling and the hover look, while the row supplies what is seen.
KitButton *MainApp::menu_row(QWidget *parent, const QString &caption, const QString &icon,
                             std::function<void()> action) {
    KitButton *entry = button(parent, QString(), std::move(action), false);
    entry->setToolTip(caption);
    entry->setMinimumHeight(Style::MENU_ROW_MIN_HEIGHT);
    // Assigning the box only changes the data; refresh_look afterwards brings the button's
    // appearance in line with it.
    entry->idle_box = style(Style::TRANSPARENT);
    entry->refresh_look();

    auto *over = new QHBoxLayout(entry);
    over->setContentsMargins(Style::MENU_ROW_INSET, 0, Style::MENU_ROW_INSET, 0);
    over->setSpacing(Style::MENU_ROW_INSET);
    // Created without a parent; adding it to the layout installed on entry makes entry its parent,
    // and so its owner.
    QWidget *line = row(nullptr, Style::MENU_ROW_INSET);
    over->addWidget(line);
    auto *line_layout = static_cast<QBoxLayout *>(line->layout());

    ImageView *image = illustration(line, QStringLiteral("assets/") + icon + QStringLiteral(".svg"),
                                    Style::MENU_ICON_HEIGHT);
    image->setFixedHeight(Style::MENU_ICON_HEIGHT);
    image->setMinimumWidth(Style::MENU_ICON_HEIGHT);
    // The icon and the arrow keep a fixed size, so the surplus width goes to the label between
    // them and the arrow ends up at the right edge.
    image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line_layout->setAlignment(image, Qt::AlignVCenter);

    TextLabel *label = text(line, caption, Style::TEXT_SIZE);
    label->setFont(AppFonts::sized(medium_font, Style::TEXT_SIZE));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line_layout->setStretch(line_layout->indexOf(label), 1);
    line_layout->setAlignment(label, Qt::AlignVCenter);

    // The router's back arrow, turned to point onwards.
    const QSize arrow_size(Style::MENU_ARROW_HEIGHT, Style::MENU_ARROW_HEIGHT);
    // Drawn at twice the shown size to stay sharp on dense screens, then mirrored left to right
    // but not top to bottom.
    const QImage arrow =
        asset_image(QStringLiteral("assets/arrow.svg"), arrow_size * 2).mirrored(true, false);
    ImageView *next = illustration(line, arrow, Style::MENU_ARROW_HEIGHT);
    next->setFixedHeight(Style::MENU_ARROW_HEIGHT);
    next->setMinimumWidth(Style::MENU_ARROW_HEIGHT);
    next->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line_layout->setAlignment(next, Qt::AlignVCenter);

    // The row covers the button, so the pointer has to pass through it for presses and hovering to
    // reach entry.
    ignore_pointer(line);
    return entry;
}

// One key ties the card together: it names the switch, selects the saved preference and is sent as
// the channel when the switch is used.
void MainApp::toggle_row(const QString &caption, const QString &description, const QString &key) {
    QWidget *content = card(Style::WHITE);
    QWidget *line = row(content, Style::MENU_ROW_INSET);
    auto *line_layout = static_cast<QBoxLayout *>(line->layout());

    QWidget *words = column(line, 2);
    TextLabel *heading = text(words, caption, TOGGLE_CAPTION_SIZE);
    heading->setFont(AppFonts::sized(medium_font, TOGGLE_CAPTION_SIZE));
    text(words, description, TOGGLE_DESCRIPTION_SIZE, Style::MUTED);
    // The words take the spare width, which keeps the switch at the right edge however short the
    // description is.
    line_layout->setStretch(line_layout->indexOf(words), 1);

    auto *toggle = new KitSwitch(line);
    toggle->setObjectName(QStringLiteral("Switch_") + key);
    toggle->setToolTip(caption);
    const QSize picture(Style::SWITCH_MIN_WIDTH * 2, Style::SWITCH_MIN_HEIGHT * 2);
    toggle->set_pictures(asset_image(QStringLiteral("assets/switch-on.svg"), picture),
                         asset_image(QStringLiteral("assets/switch-off.svg"), picture));
    // Set from the saved preferences before the connection is made. setChecked does not emit
    // clicked either, so opening the page sends no request.
    toggle->setChecked(preference_value(preferences, key));
    line_layout->addWidget(toggle, 0, Qt::AlignVCenter);
    // The switch shows the new state at once; a failed save sets it back
    // without a signal, so no second request goes out.
    connect(toggle, &QAbstractButton::clicked, this,
            [this, key](bool on) { record_marketing_choice(key, on); });
}

// The channel is taken by value because the coroutine needs it after the caller's string may be
// gone. The switch's handler drops the returned task; a QCoro task starts at once and runs on
// without it.
QCoro::Task<> MainApp::record_marketing_choice(QString channel, bool granted) {
    co_await preference_online(channel, granted);
}

// --- profile ---

void MainApp::profile() {
    // This is the spacing of the page's own column, so it sets the gap between all the blocks
    // added below. The cast relies on body having a box layout.
    static_cast<QBoxLayout *>(body->layout())->setSpacing(PROFILE_SPACING);

    QWidget *header = row(body, Style::MENU_ROW_INSET);
    TextLabel *heading = text(header, QStringLiteral("Môj profil"), Style::TITLE_SIZE);
    auto *header_layout = static_cast<QBoxLayout *>(header->layout());
    // The stretch on the heading pushes the close button to the right edge.
    header_layout->setStretch(header_layout->indexOf(heading), 1);
    KitButton *close = button(
        header, QString(), [this] { show_screen(QStringLiteral("home")); }, false);
    close->setObjectName(QStringLiteral("ProfileClose"));
    close->setToolTip(AppLocale::t(QStringLiteral("Zavrieť")));
    close->setFixedSize(CLOSE_SIZE, CLOSE_SIZE);
    const QSize icon(CLOSE_ICON_SIZE, CLOSE_ICON_SIZE);
    close->set_image(asset_image(QStringLiteral("assets/close.svg"), icon * 2), icon);
    // The margins go to zero in all four states, so the 22-pixel icon has the whole 44-pixel
    // square, with 11 pixels to spare on each side, and does not shift when the state changes.
    for (StyleBox *box :
         {&close->idle_box, &close->hover_box, &close->pressed_box, &close->focus_box})
        box->margins = QMargins(0, 0, 0, 0);
    // Only the idle state becomes invisible; hover, press and focus keep their fill and border as
    // feedback.
    close->idle_box.fill = Style::TRANSPARENT;
    close->idle_box.border = Style::TRANSPARENT;
    close->refresh_look();
    header_layout->setAlignment(close, Qt::AlignVCenter);

    auto *avatar = new BoxPanel(body);
    avatar->setObjectName(QStringLiteral("Avatar"));
    StyleBox circle = style(Style::PALE);
    // Half of the fixed side, 36 of 72, turns the square panel into a circle. Changing the size
    // through AVATAR_SIZE keeps it round.
    circle.set_radius(AVATAR_SIZE / 2);
    circle.margins = QMargins(0, 0, 0, 0);
    avatar->set_box(circle);
    avatar->setFixedSize(AVATAR_SIZE, AVATAR_SIZE);
    auto *avatar_layout = new QVBoxLayout(avatar);
    avatar_layout->setContentsMargins(0, 0, 0, 0);
    auto *initials = new TextLabel(avatar);
    initials->setObjectName(QStringLiteral("ProfileInitials"));
    initials->setFont(AppFonts::sized(bold_font, INITIALS_SIZE));
    initials->set_color(INITIALS_COLOUR);
    initials->set_alignment(Qt::AlignCenter);
    initials->setText(first_grapheme(person_name) + first_grapheme(person_surname));
    avatar_layout->addWidget(initials, 1, Qt::AlignCenter);
    append(body, avatar);
    static_cast<QBoxLayout *>(body->layout())->setAlignment(avatar, Qt::AlignHCenter);

    // The name and the e-mail are the member's own data, so they go through literal_text and not
    // through text(), which looks captions up for translation.
    centred(literal_text(*this, body, person_name + u' ' + person_surname, NAME_SIZE));
    centred(literal_text(*this, body, person_email, EMAIL_SIZE, Style::MUTED));
    centred(text(body, QStringLiteral("Zákaznícke ID: ") + formatted_customer_id(), ID_SIZE,
                 Style::MUTED));
    // Without a known date the line is left out. The numbers are not padded, so day 5 of month 3
    // in 1990 reads "5. 3. 1990".
    if (!person_birth_date.is_empty())
        centred(text(body,
                     QStringLiteral("Dátum narodenia: %1. %2. %3")
                         .arg(person_birth_date.day)
                         .arg(person_birth_date.month)
                         .arg(person_birth_date.year),
                     ID_SIZE, Style::MUTED));
    centred(text(body, QStringLiteral("Váš zákaznícky účet"), ACCOUNT_LINE_SIZE, Style::MUTED));

    // The two tables differ in length, four entries and three, so spans let one loop build both
    // cards.
    for (const auto &entries :
         {std::span<const MenuEntry>(ACCOUNT_MENU), std::span<const MenuEntry>(HELP_MENU)}) {
        QWidget *menu = card(Style::WHITE);
        // card() hands back the inner content widget, so the object name goes to its parent, the
        // box around it.
        menu->parentWidget()->setObjectName(QStringLiteral("ProfileMenu"));
        static_cast<QBoxLayout *>(menu->layout())->setSpacing(0);
        for (const MenuEntry &entry : entries) {
            // The lambda keeps its own copy of the name, as entry is just a reference that lasts
            // for one turn of the loop.
            const QString destination = QString::fromLatin1(entry.destination);
            menu_row(menu, QString::fromUtf8(entry.caption), QString::fromLatin1(entry.icon),
                     [this, destination] { open_information(destination); });
        }
    }

    KitButton *sign_out = button(
        body, QStringLiteral("Odhlásiť sa"), [this] { logout(); }, false);
    sign_out->setObjectName(QStringLiteral("SignOut"));
    const QSize logout_icon(Style::BUTTON_ICON_SIZE, Style::BUTTON_ICON_SIZE);
    sign_out->set_image(asset_image(QStringLiteral("assets/logout.svg"), logout_icon * 2),
                        logout_icon);

    KitButton *deletion = button(
        body, QStringLiteral("Zrušenie účtu"), [this] { show_screen(QStringLiteral("delete")); },
        false);
    deletion->setObjectName(QStringLiteral("AccountDeletion"));
    deletion->setMinimumHeight(DELETE_MIN_HEIGHT);
    deletion->setFont(AppFonts::sized(medium_font, DELETE_TEXT_SIZE));
    // Replaces the idle look and leaves the other states as button() made them; the refresh has to
    // follow the change.
    deletion->idle_box = style(Style::WHITE);
    deletion->refresh_look();
}

// --- notification settings ---

void MainApp::settings() {
    title(QStringLiteral("Nastavenia upozornení"));
    text(body, QStringLiteral("Vyberte si, o čom chcete vedieť."), LEAD_SIZE, Style::MUTED);
    text(body, QStringLiteral("Push upozornenia"), HEADING_SIZE);
    // The last argument has to be a key that preference_value knows, otherwise the switch would
    // open as off whatever was saved.
    toggle_row(QStringLiteral("Darčeky a odmeny"), QStringLiteral("Keď na vás čaká prekvapenie."),
               QStringLiteral("gifts"));
    toggle_row(QStringLiteral("Kupóny a ponuky"), QStringLiteral("Nové výhody pre vaše nákupy."),
               QStringLiteral("coupons"));
    QWidget *permission = card();
    text(permission, QStringLiteral("Povolenie v telefóne"), PERMISSION_TITLE_SIZE);
    text(permission,
         QStringLiteral("Pri spustení služby bude potrebné povoliť upozornenia aj v telefóne."),
         PERMISSION_TEXT_SIZE, Style::MUTED);
    text(body, QStringLiteral("E-mailové ponuky"), HEADING_SIZE);
    toggle_row(QStringLiteral("Novinky do e-mailu"),
               QStringLiteral("Akcie a ponuky vo vašej schránke."), QStringLiteral("email"));
    text(body,
         QStringLiteral("Nastavenia môžete kedykoľvek zmeniť. V ukážke sa správy neodosielajú."),
         SMALL_SIZE, Style::MUTED);
    text(body,
         QStringLiteral("Marketingové voľby sú dobrovoľné. Vypnutím odvoláte príslušný súhlas; "
                        "členstvo tým nezaniká. Systémové povolenie upozornení je samostatné."),
         SMALL_SIZE, Style::MUTED);
    privacy_link(body);
}

// --- personal data ---

void MainApp::personal() {
    title(QStringLiteral("Osobné údaje"));
    // A QPointer becomes null when its widget is deleted, so the save handler below can tell
    // whether the form still exists.
    QPointer<QLineEdit> first = field(QStringLiteral("Meno"), person_name);
    first->setObjectName(QStringLiteral("FirstName"));
    QPointer<QLineEdit> last = field(QStringLiteral("Priezvisko"), person_surname);
    last->setObjectName(QStringLiteral("LastName"));
    QPointer<QLineEdit> phone = phone_field();
    QPointer<QLineEdit> email = field(QStringLiteral("E-mail"), person_email);
    email->setObjectName(QStringLiteral("Email"));
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    text(body, QStringLiteral("Zmenu e-mailu zapojíme spolu s jeho overovaním."), SMALL_SIZE,
         Style::MUTED);
    text(body, QStringLiteral("Dátum narodenia"), BIRTH_CAPTION_SIZE);
    const BirthDateInputs birth = birth_date_fields(body, person_birth_date);

    // The 6-month rule only words the hint; the backend judges a change.
    const CalendarDate today = CalendarDate::from_qdate(AppClock::today());
    // The hint has no say in saving: the button below stays usable while the change is still
    // barred, and the entered date is sent on.
    TextLabel *hint = text(body,
                           BirthDateRules::can_change(birth_date_last_changed, today)
                               ? BirthDateRules::RULE_NOTE.toString()
                               : BirthDateRules::change_error(birth_date_last_changed),
                           SMALL_SIZE, Style::MUTED);
    hint->setObjectName(QStringLiteral("BirthDateHint"));

    // The struct's pointers are wrapped as well, so that the lambda captures guarded copies of all
    // seven inputs.
    QPointer<QLineEdit> day = birth.day;
    QPointer<QLineEdit> month = birth.month;
    QPointer<QLineEdit> year = birth.year;
    button(body, QStringLiteral("Uložiť"), [=, this] {
        // One missing input means the page has been taken down, so there is nothing left to save.
        if (!first || !last || !phone || !email || !day || !month || !year)
            return;
        // Trimmed once, for both the check and the request: a name made of spaces counts as empty,
        // and the trimmed form is what gets sent.
        const QString first_name = trim_text(first->text());
        const QString last_name = trim_text(last->text());
        const bool supplied =
            !day->text().isEmpty() || !month->text().isEmpty() || !year->text().isEmpty();
        // Always tested: a save never sends an empty birth date.
        const QString birth_error = birth_date_error(day->text(), month->text(), year->text());
        // The first failing check supplies the message, so the member sees one at a time. The
        // changed e-mail comes last: a malformed address gets the message about its format, and
        // the advice to keep the original address appears once the other fields have passed.
        QString refusal;
        if (first_name.isEmpty() || last_name.isEmpty())
            refusal = QStringLiteral("Vyplňte meno aj priezvisko.");
        else if (!valid_email(email->text()))
            refusal = QStringLiteral("Skontrolujte e-mailovú adresu.");
        else if (!valid_phone(phone->text()))
            refusal = QStringLiteral("Vyplňte platné telefónne číslo, napr. +421 912 345 678.");
        else if (!birth_error.isEmpty())
            refusal = birth_error;
        else if (trim_text(email->text()) != person_email)
            refusal = QStringLiteral("Zmenu e-mailu sprístupníme po pripojení overovania "
                                     "e-mailov. Ostatné údaje môžete uložiť s pôvodným e-mailom.");
        if (!refusal.isEmpty()) {
            note(refusal);
            return;
        }
        // CalendarDate takes the year first while the inputs run from the day: 5, 3 and 1990
        // become CalendarDate(1990, 3, 5). toInt gives 0 for text that is not a number, so this
        // must stay behind the birth date check.
        const CalendarDate proposed =
            supplied
                ? CalendarDate(year->text().toInt(), month->text().toInt(), day->text().toInt())
                : CalendarDate();
        // The phone number goes on as typed; only the names were trimmed here.
        profile_online(first_name, last_name, phone->text(), proposed);
    });
}

// --- language ---

void MainApp::language_screen() {
    title(QStringLiteral("Jazyk"));
    text(body, QStringLiteral("Vyberte si jazyk aplikácie."), LANGUAGE_LEAD_SIZE);
    text(body, QStringLiteral("Slovenčina je predvolený jazyk."), SMALL_SIZE, Style::MUTED);
    const QString current = AppLocale::current_code();
    // CODES and NAMES are read with the same index, so their entries have to stay in the same
    // order.
    for (std::size_t i = 0; i < AppLocale::CODES.size(); ++i) {
        const QString code = AppLocale::CODES[i].toString();
        // The current language is marked twice: by the tick after its name and by the button's
        // last argument, which is false for the others.
        const bool chosen = code == current;
        const QString caption =
            AppLocale::NAMES[i].toString() + (chosen ? QStringLiteral("  ✓") : QString());
        KitButton *choice = button(
            body, caption, [this, code] { choose_language(code); }, chosen);
        choice->setObjectName(QStringLiteral("Language_") + code);
        choice->set_content_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The flag fits the button's height but is never wider than 30.
        const QImage flag =
            asset_image(QStringLiteral("assets/flags/") + code + QStringLiteral(".svg"));
        // This first load serves to learn the flag's proportions. A language without a flag file
        // gives a null image and keeps a button with text alone.
        if (!flag.isNull()) {
            // Scales to fit both limits and keeps the proportions: a flag of 60 by 40 is shown as
            // 30 by 20, as long as the button is at least 20 high. It is then loaded again at
            // twice that size for sharpness.
            const QSize shown = flag.size().scaled(QSize(FLAG_MAX_WIDTH, Style::BUTTON_MIN_HEIGHT),
                                                   Qt::KeepAspectRatio);
            choice->set_image(
                asset_image(QStringLiteral("assets/flags/") + code + QStringLiteral(".svg"),
                            shown * 2),
                shown);
        }
    }
}

// Sends the code to the server and changes the app's language only through the snapshot that comes
// back, so a failed request leaves the present language in place. The code is taken by value to
// outlive the wait.
QCoro::Task<> MainApp::choose_language(QString code) {
    // A code outside the supported list ends here, before a request is made or the busy state is
    // set.
    if (std::find(AppLocale::CODES.begin(), AppLocale::CODES.end(), code) == AppLocale::CODES.end())
        co_return;
    QPointer<MainApp> self = this;
    // A local of the coroutine, so it lasts across the wait and ends at whichever co_return is
    // reached.
    const InFlight in_flight(this);
    // Checked before the busy state is set, since this early return does not clear it.
    QPointer<AccountService> service = accounts;
    if (!service)
        co_return;
    set_account_busy(true);
    QJsonObject arguments;
    arguments.insert(QStringLiteral("p_language"), code);
    const ServiceResult result =
        co_await service->call_rpc(QStringLiteral("set_member_language"), arguments);
    // The app may have been destroyed during the wait. This test has to come before any member is
    // touched, the busy flag included.
    if (!self)
        co_return;
    // Cleared ahead of the success test, so a refused request frees the account controls just as a
    // successful one does.
    set_account_busy(false);
    // The snapshot's language wins (Slovak when it names none); applying it
    // also writes the saved choice.
    if (result.ok && result.data.isObject() && apply_account_snapshot(result.data)) {
        // Showing the screen again moves the tick to the new language and redraws the captions;
        // the confirmation follows once the new page is up.
        show_screen(QStringLiteral("language"));
        note(QStringLiteral("Jazyk bol uložený."));
        co_return;
    }
    // Covers three outcomes: a failure with a message shows that message, while a failure without
    // one, or a reply whose snapshot could not be applied, shows the general text.
    note(!result.ok && !result.error.isEmpty() ? result.error : DATA_NOT_SAVED);
}
