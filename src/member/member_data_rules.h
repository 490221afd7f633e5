#pragma once

// The checks a form makes on the member's data before anything is sent: the
// birth date typed as three texts, the password, the phone number and the
// e-mail address, with the display form of the customer id. Every rule
// returns Slovak source texts; the app translates them where it shows them.

#include "member/birth_date_rules.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace MemberDataRules {

// The first failed step of the birth-date check, or an empty text: each of
// day, month and year in turn must be present and made of ASCII digits only
// (nothing is trimmed); then the year must have four characters and be at
// least 1900 and the month lie in 1 to 12; the day must exist in that month;
// the date must not lie after `today`.
QString birth_date_error(QStringView day, QStringView month, QStringView year, CalendarDate today);

inline constexpr QStringView BIRTH_DATE_MISSING = u"Vyplňte deň, mesiac aj rok narodenia.";
inline constexpr QStringView BIRTH_DATE_NOT_DIGITS = u"Dátum narodenia zadajte číslicami.";
inline constexpr QStringView BIRTH_DATE_BAD_YEAR_OR_MONTH =
    u"Zadajte platný dátum narodenia, rok od 1900.";
inline constexpr QStringView BIRTH_DATE_NO_SUCH_DAY =
    u"Tento deň v zadanom mesiaci neexistuje. Skontrolujte dátum.";
inline constexpr QStringView BIRTH_DATE_IN_FUTURE = u"Dátum narodenia nemôže byť v budúcnosti.";

// What a password lacks, in the fixed order length, upper-case letter,
// digit; empty when it passes. Characters are counted as code points.
QStringList missing_password_items(QStringView password);

inline constexpr QStringView PASSWORD_TOO_SHORT = u"aspoň 8 znakov";
inline constexpr QStringView PASSWORD_NO_CAPITAL = u"jedno veľké písmeno";
inline constexpr QStringView PASSWORD_NO_DIGIT = u"jedno číslo";
inline constexpr QStringView PASSWORD_MISSING_PREFIX = u"Heslu chýba: ";
inline constexpr int PASSWORD_MIN_LENGTH = 8;

// Trimmed, then without any blank, "-", "(" and ")".
QString normalize_phone(QStringView phone);
// The normalised number without one leading "+" holds 7 to 15 ASCII digits.
bool valid_phone(QStringView phone);

// Exactly one "@" in the trimmed text, something before it, a "." after it
// but not at the end, and no blank anywhere in the text as typed.
bool valid_email(QStringView email);

// The first twelve characters in three groups of four, joined by blanks.
QString formatted_customer_id(QStringView customer_id);

} // namespace MemberDataRules
