// The member-data rules as the forms use them, and the two inputs every
// form shares: the birth date as three texts and the phone number.

#include "app/kit/text_input.h"
#include "app/screens/journey_style.h"
#include "app/shell/app_clock.h"
#include "app/shell/main_app.h"
#include "locale/localization.h"
#include "member/member_data_rules.h"

#include <QBoxLayout>
#include <QLineEdit>

// Answers the forms' questions about birth date, password, phone, e-mail and customer ID by
// handing them to MemberDataRules and BirthDateRules. What is added here is what belongs to the
// app: today's date from AppClock when the caller passes an empty one, and the translated wording
// of a password error. The second half builds the shared inputs and returns their line edits, so
// the calling form reads the texts itself and passes them to the checks. An empty error text means
// the value was accepted.
QString MainApp::birth_date_error(const QString &day, const QString &month, const QString &year,
                                  CalendarDate today) {
    if (today.is_empty())
        today = CalendarDate::from_qdate(AppClock::today());
    return MemberDataRules::birth_date_error(day, month, year, today);
}

QString MainApp::password_error(const QString &password) {
    // The rules name the missing items by their catalog text, so each is translated by itself
    // before joining. With two items missing, the result is the translated prefix followed by
    // "first, second."; with none, it is an empty string.
    const QStringList missing = MemberDataRules::missing_password_items(password);
    if (missing.isEmpty())
        return {};
    QStringList shown;
    for (const QString &item : missing)
        shown << AppLocale::t(item);
    // The separator and the full stop are the same in every language.
    return AppLocale::t(MemberDataRules::PASSWORD_MISSING_PREFIX.toString()) +
           shown.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString MainApp::normalize_phone(const QString &phone) {
    return MemberDataRules::normalize_phone(phone);
}

bool MainApp::valid_phone(const QString &phone) {
    return MemberDataRules::valid_phone(phone);
}

bool MainApp::valid_email(const QString &email) {
    return MemberDataRules::valid_email(email);
}

QString MainApp::formatted_customer_id() const {
    return MemberDataRules::formatted_customer_id(customer_id);
}

QString MainApp::iso_birth_date(CalendarDate date) {
    return BirthDateRules::iso_birth_date(date);
}

CalendarDate MainApp::parse_date(const QJsonValue &value) {
    return BirthDateRules::parse_date(value);
}

BirthDateInputs MainApp::birth_date_fields(QWidget *parent, CalendarDate initial,
                                           bool remember_registration) {
    struct Piece {
        const char *caption;
        const char *name;
        const char *placeholder;
        int max_length;
        int value;
        std::optional<QString> RegistrationDraft::*draft_key;
    };
    // This order is also the order of the inputs array, and so of the day, month and year handed
    // back. A reordered table would swap the returned fields.
    const Piece pieces[] = {
        {"Deň", "day", "DD", 2, initial.day, &RegistrationDraft::birth_day},
        {"Mesiac", "month", "MM", 2, initial.month, &RegistrationDraft::birth_month},
        {"Rok", "year", "RRRR", 4, initial.year, &RegistrationDraft::birth_year},
    };
    QWidget *line = row(parent, JourneyStyle::BIRTH_DATE_SPACING);
    line->setObjectName(QStringLiteral("BirthDate"));
    auto *line_layout = static_cast<QBoxLayout *>(line->layout());
    QLineEdit *inputs[3] = {};
    int at = 0;
    for (const Piece &piece : pieces) {
        QWidget *cell = column(line, 4);
        line_layout->setStretch(at, 1);
        text(cell, QString::fromUtf8(piece.caption), JourneyStyle::BIRTH_DATE_CAPTION_SIZE,
             Style::MUTED);
        QLineEdit *input = make_text_input(regular_font, cell);
        input->setObjectName(QStringLiteral("Birth_") + QLatin1String(piece.name));
        input->setPlaceholderText(QString::fromLatin1(piece.placeholder));
        input->setMaxLength(piece.max_length);
        // A hint steers the on-screen keyboard but does not filter pasted or hardware input, so
        // birth_date_error still has to judge the text.
        input->setInputMethodHints(Qt::ImhDigitsOnly);
        // The three share the row's width whatever they hold.
        input->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // With the Ignored policy the line edit's own width hint no longer counts, so the width of
        // one digit is set as the floor.
        input->setMinimumWidth(input->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        // An empty date leaves the placeholders showing. Numbers are written without padding: day
        // 5 appears as "5", not "05".
        if (!initial.is_empty())
            input->setText(QString::number(piece.value));
        append(cell, input);
        if (remember_registration) {
            const auto key = piece.draft_key;
            // textEdited reports the user's typing and not setText, so a prefilled value does not
            // reach the draft. The member pointer is copied into the lambda because pieces ends
            // with this call.
            connect(input, &QLineEdit::textEdited, this,
                    [this, key](const QString &value) { registration_draft.*key = value; });
        }
        inputs[at++] = input;
    }
    return BirthDateInputs{inputs[0], inputs[1], inputs[2]};
}

// Returns just the line edit; the note under it is added to body here, so a form gets both from
// one call.
QLineEdit *MainApp::phone_field() {
    QLineEdit *input = field(QStringLiteral("Telefónne číslo (povinné)"), person_phone);
    input->setObjectName(QStringLiteral("PhoneField"));
    input->setPlaceholderText(QStringLiteral("+421 912 345 678"));
    input->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    input->setMaxLength(JourneyStyle::PHONE_MAX_LENGTH);
    // One text of two sentences: the catalog translates only each sentence
    // alone, so the note reads in Slovak in every language.
    TextLabel *note_label = text(
        body,
        QStringLiteral("Na ochranu a priradenie účtu, nie na reklamu. ") +
            QStringLiteral("Číslo overujeme iba formátom, vlastníctvo zatiaľ nie je potvrdené."),
        JourneyStyle::SMALL_TEXT_SIZE, Style::MUTED);
    note_label->setObjectName(QStringLiteral("PhoneNote"));
    return input;
}
