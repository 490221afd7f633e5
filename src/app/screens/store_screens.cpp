// Stores with their opening hours and directions, and one store's contact.

#include "app/shell/app_fonts.h"
#include "app/shell/link_opener.h"
#include "app/shell/main_app.h"
#include "locale/localization.h"
#include "member/store_directory.h"

#include <QBoxLayout>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Shows the stores as cards with grouped opening hours and a directions button, and a contact page
// for one chosen store. Both pages and the one-line summary read current_store_records(), so they
// agree on which stores exist. A card hands its store over by writing the key to `contact_store`
// before it switches the page, and the contact page looks that key up again. Backend texts go
// through raw_text() or setText(), while phone numbers, e-mails and destinations are checked or
// encoded before they become links.
const char *const WEEKDAYS[] = {"Pondelok", "Utorok", "Streda", "Štvrtok",
                                "Piatok",   "Sobota", "Nedeľa"};

// Ends at "destination=", so the encoded place is simply appended.
constexpr QStringView MAP_DIRECTIONS = u"https://www.google.com/maps/dir/?api=1&destination=";
constexpr int STORE_BUTTON_MIN_HEIGHT = 44;

// Index 0 is Monday and 6 is Sunday; values outside are pulled to the nearer end, so 9 gives
// Sunday. The name comes back untranslated and the caller passes it through AppLocale::t().
QString weekday(int index) {
    return QString::fromUtf8(WEEKDAYS[std::clamp(index, 0, 6)]);
}

// UTF-8 bytes, unreserved characters kept, every other byte as %XX.
QString percent_encoded(const QString &text) {
    // "Košice 1" becomes "Ko%C5%A1ice%201". The result is pure ASCII, so reading it as Latin-1
    // loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Expects a link that is already percent-encoded: its parts must go through percent_encoded() or
// dialable() first. Strict parsing does not repair a malformed link as Qt's tolerant mode would.
bool open_link(const QString &encoded) {
    return LinkOpener::open(QUrl::fromEncoded(encoded.toLatin1(), QUrl::StrictMode));
}

// A dialler link needs an optional "+" and digits once the usual separators
// are gone; anything else from the backend is not dialled.
QString dialable(const QString &phone) {
    // Both patterns are static, so they are built on the first call only. Blanks, brackets and
    // hyphens are dropped: "(02) 12-34" becomes "021234" and passes, while "12/34" keeps its slash
    // and yields an empty text.
    static const QRegularExpression separators(QStringLiteral("[\\s()\\-]"));
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9]+$"));
    QString digits = phone;
    digits.remove(separators);
    return number.match(digits).hasMatch() ? digits : QString();
}

QString store_heading(const StoreRecord &store) {
    return store.details.city + QStringLiteral(" · ") + store.details.name;
}

// A label whose text comes from the backend and is shown as sent.
TextLabel *raw_text(MainApp &app, QWidget *parent, const QString &value, int size,
                    const QColor &colour = Style::INK) {
    // The label is created empty and filled afterwards, so the backend value never passes through
    // app.text().
    TextLabel *label = app.text(parent, QString(), size, colour);
    label->setText(value);
    return label;
}

KitButton *secondary(MainApp &app, QWidget *parent, const QString &caption,
                     std::function<void()> action) {
    KitButton *button = app.button(parent, caption, std::move(action), false);
    button->setMinimumHeight(STORE_BUTTON_MIN_HEIGHT);
    return button;
}

} // namespace

// Once `stores_loaded` is set the loaded list counts even when it is empty; until then the active
// records of the built-in directory stand in. The list is returned by value, so callers must keep
// it for as long as they use references into it.
QList<StoreRecord> MainApp::current_store_records() const {
    if (stores_loaded)
        return member_stores;
    return StoreDirectory::active_records(StoreDirectory::DEFAULTS());
}

QString MainApp::store_summary() const {
    QStringList names;
    for (const StoreRecord &store : current_store_records())
        names << store.details.name;
    return names.join(QStringLiteral(" · "));
}

// The destination is encoded, so an "&" or "#" in an address stays part of it and cannot end the
// parameter early.
QString MainApp::store_navigation_url(const QString &destination) {
    return MAP_DIRECTIONS.toString() + percent_encoded(destination);
}

void MainApp::store_hours_row(QWidget *parent, const QString &days, const QString &hours,
                              const QColor &colour) {
    QWidget *line = row(parent, 8);
    line->setObjectName(QStringLiteral("StoreHoursRow"));
    TextLabel *day_label = text(line, days, 14, colour);
    day_label->setFont(AppFonts::sized(medium_font, 14));
    day_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TextLabel *hours_label = text(line, hours, 14, colour);
    // The font has to be set before the width is measured below, because natural_width() works
    // with the label's current font.
    hours_label->setFont(AppFonts::sized(medium_font, 14));
    hours_label->set_alignment(Qt::AlignRight | Qt::AlignTop);
    // Hours never wrap: the label asks for its whole one-line width.
    hours_label->setMinimumWidth(
        WrappedText::natural_width(hours_label->text(), hours_label->font()));
    hours_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Item 0 is the day label: it takes the spare width and pushes the hours to the right edge.
    // The cast relies on row() giving its widget a box layout.
    static_cast<QBoxLayout *>(line->layout())->setStretch(0, 1);
}

void MainApp::stores() {
    title(QStringLiteral("Moje obchody"));
    text(body, QStringLiteral("Tešíme sa na vás v našich predajniach."), 16, Style::MUTED);
    for (const StoreRecord &store : current_store_records()) {
        const StoreDetails &details = store.details;
        QWidget *content = card();
        content->parentWidget()->setObjectName(QStringLiteral("StoreCard"));
        patterned_card(content, details.palette);
        raw_text(*this, content, store_heading(store), 23);
        raw_text(*this, content, details.address, 14, Style::MUTED);
        TextLabel *hours_heading = text(content, QStringLiteral("OTVÁRACIE HODINY"), 12);
        hours_heading->setFont(AppFonts::sized(medium_font, 12));
        // Each group is a run of weekdays sharing the same hours. A run from 0 to 4 shows Monday
        // and Friday joined by the separator; a run of one day shows that day alone.
        for (const HoursGroup &group : StoreDirectory::grouped_hours(details.hours)) {
            QString days = AppLocale::t(weekday(group.first));
            if (group.last != group.first)
                days += StoreDirectory::HOURS_SEPARATOR + AppLocale::t(weekday(group.last));
            store_hours_row(content, days, group.value);
        }
        if (!details.holiday_note.isEmpty()) {
            // The default note is the app's own wording and goes through text() like other
            // captions; a note that differs from it is shown exactly as sent.
            if (details.holiday_note == StoreDirectory::DEFAULT_HOLIDAY_NOTE)
                text(content, details.holiday_note, 13, Style::MUTED);
            else
                raw_text(*this, content, details.holiday_note, 13, Style::MUTED);
        }
        // The button's action runs long after this loop and its temporary list are gone, so it
        // captures a copy and not a reference to the record.
        const QString destination = details.destination;
        KitButton *directions = secondary(
            *this, content, QStringLiteral("Navigovať do predajne ↗"), [this, destination] {
                if (!open_link(store_navigation_url(destination)))
                    note(QStringLiteral("Mapy sa nepodarilo otvoriť. Skúste navigáciu priamo v "
                                        "mapovej aplikácii."));
            });
        directions->setObjectName(QStringLiteral("StoreDirections"));
        directions->idle_box = style(Style::PALE);
        directions->refresh_look();
        // A store without a key could not be found again on its contact page.
        if (store.store_key.isEmpty())
            continue;
        const QString key = store.store_key;
        KitButton *contact = secondary(*this, content, QStringLiteral("Kontaktovať"), [this, key] {
            // The key is stored before the page changes, because store_contact() reads it while
            // building.
            contact_store = key;
            show_screen(QStringLiteral("store_contact"));
        });
        contact->setObjectName(QStringLiteral("StoreContact"));
    }
}

void MainApp::store_contact() {
    title(QStringLiteral("Kontaktovať predajňu"));
    // The list is kept in a local because `found` and `details` point into it.
    const QList<StoreRecord> records = current_store_records();
    // An empty key never matches, so with no store chosen nothing is found. The same happens when
    // the store has left the list: the page then shows only its title and the way back.
    const auto found = std::find_if(records.begin(), records.end(), [this](const StoreRecord &s) {
        return !s.store_key.isEmpty() && s.store_key == contact_store;
    });
    if (found != records.end()) {
        const StoreDetails &details = found->details;
        raw_text(*this, body, store_heading(*found), 23);
        raw_text(*this, body, details.address, 16, Style::MUTED);
        text(body, QStringLiteral("Radi vám poradíme priamo v predajni."), 20);
        if (!details.phone.isEmpty()) {
            // The caption shows the number as sent, even when dialable() returns an empty text; a
            // press then does nothing.
            const QString number = dialable(details.phone);
            KitButton *phone = secondary(*this, body, QString(), [number] {
                if (!number.isEmpty())
                    open_link(QStringLiteral("tel:") + number);
            });
            phone->setText(details.phone);
            phone->setObjectName(QStringLiteral("StorePhone"));
        }
        if (!details.email.isEmpty()) {
            const QString address = details.email;
            KitButton *mail = secondary(*this, body, QString(), [address] {
                // The address is encoded as a whole, so its "@" travels as %40 and characters such
                // as "?" cannot start a header field in the mail link.
                open_link(QStringLiteral("mailto:") + percent_encoded(address));
            });
            mail->setText(details.email);
            mail->setObjectName(QStringLiteral("StoreEmail"));
        }
        if (details.phone.isEmpty() && details.email.isEmpty())
            text(body, QStringLiteral("Priamy telefón a e-mail predajne sem doplníme čoskoro."), 15,
                 Style::MUTED);
    }
    secondary(*this, body, QStringLiteral("Späť na predajne"),
              [this] { show_screen(QStringLiteral("stores")); });
}
