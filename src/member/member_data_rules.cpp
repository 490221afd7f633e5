/*
 * Checks and reshapes typed form data without keeping any state; an empty text or list means that
 * no error was found. Digit checks come before digits_value(), which assumes ASCII digits, and
 * valid_phone() judges the same normalised text that normalize_phone() returns to callers.
 */
#include "member/member_data_rules.h"

#include "member/text_trim.h"

namespace {

bool is_ascii_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool is_ascii_digits(QStringView text) {
    for (QChar c : text) {
        if (!is_ascii_digit(c.unicode()))
            return false;
    }
    return true;
}

// Digits only, so the value is exact up to the clamp; longer texts stay above
// every limit the rules compare with.
qint64 digits_value(QStringView digits) {
    qint64 value = 0;
    // Clamping at each step keeps the product at 10'000'000'009 or less, so no length of input can
    // overflow.
    for (QChar c : digits)
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), 1'000'000'000);
    return value;
}

bool is_upper_case_letter(char32_t c) {
    // The second test excludes characters without case: "7" equals its own upper-case form but
    // also its lower-case form.
    return QChar::toUpper(c) == c && QChar::toLower(c) != c;
}

} // namespace

namespace MemberDataRules {

QString birth_date_error(QStringView day, QStringView month, QStringView year, CalendarDate today) {
    // Each piece is checked fully before the next, so a day of "x" with an empty month reports the
    // digits error, not the missing one.
    for (QStringView piece : {day, month, year}) {
        if (piece.isEmpty())
            return BIRTH_DATE_MISSING.toString();
        if (!is_ascii_digits(piece))
            return BIRTH_DATE_NOT_DIGITS.toString();
    }
    const qint64 day_value = digits_value(day);
    const qint64 month_value = digits_value(month);
    const qint64 year_value = digits_value(year);
    // The length is tested on the text because "01990" also has the value 1990. The month must be
    // known to lie in 1 to 12 before month_length() is asked about it.
    if (year.size() != 4 || year_value < 1900 || month_value < 1 || month_value > 12)
        return BIRTH_DATE_BAD_YEAR_OR_MONTH.toString();
    if (day_value < 1 || day_value > BirthDateRules::month_length(year_value, int(month_value)))
        return BIRTH_DATE_NO_SUCH_DAY.toString();
    const CalendarDate date{int(year_value), int(month_value), int(day_value)};
    // A birth date equal to today passes.
    if (BirthDateRules::date_number(date) > BirthDateRules::date_number(today))
        return BIRTH_DATE_IN_FUTURE.toString();
    return {};
}

QStringList missing_password_items(QStringView password) {
    // Code points: an emoji is one character, not two UTF-16 units.
    const QList<uint> characters = password.toUcs4();
    bool capital = false;
    bool digit = false;
    for (const uint c : characters) {
        capital = capital || is_upper_case_letter(c);
        digit = digit || is_ascii_digit(c);
    }
    QStringList missing;
    if (characters.size() < PASSWORD_MIN_LENGTH)
        missing << PASSWORD_TOO_SHORT.toString();
    if (!capital)
        missing << PASSWORD_NO_CAPITAL.toString();
    if (!digit)
        missing << PASSWORD_NO_DIGIT.toString();
    return missing;
}

QString normalize_phone(QStringView phone) {
    QString normalised = trim_text(phone);
    // "+421 (900) 123-456" becomes "+421900123456". Only these four characters are removed, so a
    // tab inside the number stays and fails valid_phone().
    normalised.removeIf([](QChar c) { return c == u' ' || c == u'-' || c == u'(' || c == u')'; });
    return normalised;
}

bool valid_phone(QStringView phone) {
    const QString normalised = normalize_phone(phone);
    QStringView digits = normalised;
    if (digits.startsWith(u'+'))
        digits = digits.sliced(1);
    return digits.size() >= 7 && digits.size() <= 15 && is_ascii_digits(digits);
}

bool valid_email(QStringView email) {
    // Tested before trimming, which would hide a blank at either end.
    if (email.contains(u' '))
        return false;
    const QString trimmed = trim_text(email);
    // The pieces are views into `trimmed`, which must outlive them. Empty pieces are kept, so
    // "a@@b.c" gives three and is refused.
    const QList<QStringView> pieces = QStringView(trimmed).split(u'@');
    if (pieces.size() != 2 || pieces[0].isEmpty())
        return false;
    const QStringView domain = pieces[1];
    return domain.contains(u'.') && !domain.endsWith(u'.');
}

QString formatted_customer_id(QStringView customer_id) {
    const QStringView shown = customer_id.left(12);
    QStringList groups;
    // The last group may be shorter: "1234567" becomes "1234 567".
    for (qsizetype at = 0; at < shown.size(); at += 4)
        groups << shown.mid(at, 4).toString();
    return groups.join(u' ');
}

} // namespace MemberDataRules
