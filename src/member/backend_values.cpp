#include "member/backend_values.h"

#include <QCborValue>
#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace BackendValues {
namespace {

qint64 clamp_safe(qint64 value) {
    return std::clamp(value, -SAFE_INTEGER_LIMIT, SAFE_INTEGER_LIMIT);
}

// The exact integer a number holds, when it holds one that fits in 64 bits.
// QJsonValue::toInteger returns its default for any other number, so two
// different defaults agree only when the value is such an integer.
std::optional<qint64> exact_integer(const QJsonValue &value) {
    const qint64 first = value.toInteger(0);
    const qint64 second = value.toInteger(1);
    if (first != second)
        return std::nullopt;
    return first;
}

qint64 integer_from_number(const QJsonValue &value) {
    if (const auto exact = exact_integer(value))
        return clamp_safe(*exact);
    const double cut = std::trunc(value.toDouble());
    if (!std::isfinite(cut))
        return 0;
    if (cut >= double(SAFE_INTEGER_LIMIT))
        return SAFE_INTEGER_LIMIT;
    if (cut <= -double(SAFE_INTEGER_LIMIT))
        return -SAFE_INTEGER_LIMIT;
    return qint64(cut);
}

qint64 integer_from_text(const QString &raw) {
    const QString text = raw.trimmed();
    qsizetype position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }
    if (position == text.size())
        return 0;
    qint64 magnitude = 0;
    for (; position < text.size(); ++position) {
        const QChar c = text[position];
        if (c < u'0' || c > u'9')
            return 0;
        // Saturate instead of overflowing; the result is clamped anyway.
        if (magnitude <= SAFE_INTEGER_LIMIT)
            magnitude = magnitude * 10 + (c.unicode() - u'0');
    }
    return clamp_safe(negative ? -magnitude : magnitude);
}

} // namespace

qint64 integer(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Double:
        return integer_from_number(value);
    case QJsonValue::String:
        return integer_from_text(value.toString());
    default:
        return 0;
    }
}

qint64 integer(const QJsonObject &record, QLatin1StringView key) {
    return integer(record.value(key));
}

bool integer_is_one_of(const QJsonValue &value, std::initializer_list<qint64> allowed) {
    if (is_none(value))
        return false;
    const qint64 reading = integer(value);
    return std::find(allowed.begin(), allowed.end(), reading) != allowed.end();
}

QString text(const QJsonValue &value) {
    return value.isString() ? value.toString() : QString();
}

QString text(const QJsonObject &record, QLatin1StringView key) {
    return text(record.value(key));
}

QString as_text(const QJsonValue &value) {
    if (!value.isDouble())
        return text(value);
    // The JSON reader holds every whole number that fits 64 bits as an
    // integer: a bigint column's values keep every digit. A number held as a
    // double (one made in code) shows its digits only within the exact
    // range, tested at both ends: the lowest 64-bit integer has no positive
    // twin.
    if (const QCborValue held = QCborValue::fromJsonValue(value); held.isInteger())
        return QString::number(held.toInteger());
    if (const auto exact = exact_integer(value);
        exact && *exact >= -SAFE_INTEGER_LIMIT && *exact <= SAFE_INTEGER_LIMIT)
        return QString::number(*exact);
    const double number = value.toDouble();
    const char format = std::trunc(number) == number ? 'e' : 'g';
    return QString::number(number, format, QLocale::FloatingPointShortest);
}

QString as_text(const QJsonObject &record, QLatin1StringView key) {
    return as_text(record.value(key));
}

bool flag(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0.0;
    case QJsonValue::String:
        return !value.toString().isEmpty();
    case QJsonValue::Array:
        return !value.toArray().isEmpty();
    case QJsonValue::Object:
        return !value.toObject().isEmpty();
    default:
        return false;
    }
}

bool flag(const QJsonObject &record, QLatin1StringView key) {
    return flag(record.value(key));
}

bool has_key(const QJsonObject &record, QLatin1StringView key) {
    return record.contains(key);
}

bool is_none(const QJsonValue &value) {
    return value.isNull() || value.isUndefined();
}

QString id_text(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        if (const auto exact = exact_integer(value))
            return QString::number(*exact);
        if (const double d = value.toDouble(); std::trunc(d) == d)
            return QString::number(d, 'f', 0);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return QString();
    }
}

QString id_text(const QJsonObject &record, QLatin1StringView key) {
    return id_text(record.value(key));
}

bool is_digit_text(const QString &text) {
    if (text.isEmpty())
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace BackendValues
