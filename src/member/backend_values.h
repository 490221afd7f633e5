#pragma once

// Readers for the loosely typed values that the member backend sends.
//
// The backend is not strict about kinds: an integer may arrive as 15.9 or as
// "15", a flag as 1 or "", an id as a number or a text. Every record is read
// through these functions once, at the edge, so the rest of the app deals in
// plain typed values.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>

namespace BackendValues {

// Integers are clamped to the range a JSON number can carry exactly.
inline constexpr qint64 SAFE_INTEGER_LIMIT = qint64(1) << 53;

// A number cut toward zero (15.9 -> 15, -0.5 -> 0); a text as the integer it
// spells (optional sign and ASCII digits, blanks around allowed), else 0;
// every other kind 0. The result lies within +/-SAFE_INTEGER_LIMIT.
qint64 integer(const QJsonValue &value);
qint64 integer(const QJsonObject &record, QLatin1StringView key);

// True when the value reads as one of the given integers; false for null and
// absent values, which have no reading to compare.
bool integer_is_one_of(const QJsonValue &value, std::initializer_list<qint64> allowed);

// A text as sent; absent, null and every other kind give the empty text.
QString text(const QJsonValue &value);
QString text(const QJsonObject &record, QLatin1StringView key);

// A value where the record holds a text, as the text it stands for: a text
// as sent; a number held as a 64-bit integer, or a double that holds an
// integer within +/-SAFE_INTEGER_LIMIT, as its decimal digits
// (482000000001 -> "482000000001"); any other number in a form with a point
// or an exponent ("1.5", "1e+21"), so that no digit test accepts it; every
// other kind "".
QString as_text(const QJsonValue &value);
QString as_text(const QJsonObject &record, QLatin1StringView key);

// Unset when absent, null, false, zero, an empty text, an empty list or an
// empty record; set for every other value.
bool flag(const QJsonValue &value);
bool flag(const QJsonObject &record, QLatin1StringView key);

// Presence only: a key whose value is null is present.
bool has_key(const QJsonObject &record, QLatin1StringView key);

// Absent (undefined) or null.
bool is_none(const QJsonValue &value);

// An id as the text it is compared and sent back as: a text as is, an
// integral number as its decimal digits (exact for every 64-bit integer),
// another number in its shortest round-trip form, every other kind "".
QString id_text(const QJsonValue &value);
QString id_text(const QJsonObject &record, QLatin1StringView key);

// True for a non-empty text made of ASCII digits only.
bool is_digit_text(const QString &text);

} // namespace BackendValues
