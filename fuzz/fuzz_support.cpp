/*
 * Turns the fuzzer's bytes into JSON values and texts, converts between JSON text and single
 * values, and aborts the process when a checked property fails. The generator is recursive: it
 * draws a kind, then builds a scalar through the number and text helpers, or calls itself with one
 * level less for a list or record. The FuzzedDataProvider is the state they share. Draws use up
 * its bytes, so changing the order or range of a draw changes what a stored input means.
 */
#include "fuzz_support.h"

#include <QHashFunctions>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace Qt::StringLiterals;

void property_failed(const char *file, int line, const char *property) {
    // Goes to stderr, which is unbuffered, because abort does not promise to flush open streams.
    std::fprintf(stderr, "\n==fuzz== property broken at %s:%d: %s\n", file, line, property);
    std::abort();
}

void fuzz_initialize() {
    QHashSeed::setDeterministicGlobalSeed();
}

QJsonValue parse_json_value(QByteArrayView bytes) {
    // QJsonDocument reads only a record or a list at the top. As the first
    // of a list of two, any one value fits; bytes that are not exactly one
    // value cannot leave the list with two entries and the marker last.
    QJsonParseError error;
    // The bytes 5 become [5,"end"] and give 5. Empty bytes leave a comma with no value before it,
    // and 1],[2 closes the list early; both are parse errors.
    const QByteArray wrapped = '[' + bytes.toByteArray() + "\n,\"end\"]";
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return QJsonValue(QJsonValue::Undefined);
    const QJsonArray list = document.array();
    // Catches bytes that parse but hold several values: 1,2 makes a list of three.
    if (list.size() != 2 || list.last() != QJsonValue(u"end"_s))
        return QJsonValue(QJsonValue::Undefined);
    return list.first();
}

QByteArray json_text(const QJsonValue &value) {
    // Compact matters here: the indented format adds line breaks, and then cutting one character
    // from each end would not leave the bare value. With it, 5 is written as [5] and cut to 5.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.sliced(1, text.size() - 2);
}

QString fuzz_text(FuzzedDataProvider &input, std::size_t max_units) {
    const std::size_t units = input.ConsumeIntegralInRange<std::size_t>(0, max_units);
    QString text;
    text.reserve(qsizetype(units));
    // An exhausted provider returns zeros, so without the second test the text would be padded
    // with U+0000. With 4 bytes left, a drawn length of 24 gives 2 units.
    for (std::size_t i = 0; i < units && input.remaining_bytes() > 0; ++i)
        text.append(QChar(input.ConsumeIntegral<char16_t>()));
    return text;
}

// The alphabet must not be empty, as the index is drawn from 0 to its size minus 1. Once the bytes
// run out the text ends early, rather than repeating the alphabet's first character.
QString fuzz_text_from(FuzzedDataProvider &input, QStringView alphabet, std::size_t max_units) {
    const std::size_t units = input.ConsumeIntegralInRange<std::size_t>(0, max_units);
    QString text;
    for (std::size_t i = 0; i < units && input.remaining_bytes() > 0; ++i)
        text.append(alphabet[input.ConsumeIntegralInRange<qsizetype>(0, alphabet.size() - 1)]);
    return text;
}

QString pick_text(FuzzedDataProvider &input, const QStringList &choices) {
    // The range goes one past the last index, and that extra value stands for a free text. With
    // the ten KEYS, 0 to 9 pick a key and 10 a free text; an empty list always gives a free text.
    const qsizetype choice = input.ConsumeIntegralInRange<qsizetype>(0, choices.size());
    if (choice == choices.size())
        return fuzz_text(input, 24);
    return choices[choice];
}

namespace {

double fuzz_number(FuzzedDataProvider &input) {
    // Mostly edges: negative zero, fractions, neighbours of round numbers, 2^53, where doubles
    // stop holding every integer, and 1e19, which is beyond a signed 64-bit integer.
    static constexpr double NUMBERS[] = {0.0,
                                         -0.0,
                                         -0.5,
                                         1.0,
                                         10.0,
                                         15.0,
                                         15.9,
                                         20.0,
                                         20.5,
                                         -1.0,
                                         1000.0,
                                         1001.0,
                                         2000.0,
                                         10'000'000.0,
                                         10'000'001.0,
                                         9007199254740992.0,
                                         9007199254740993.0,
                                         -9007199254740992.0,
                                         1e19,
                                         -1e19,
                                         1e308,
                                         std::numeric_limits<double>::denorm_min()};
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return NUMBERS[input.ConsumeIntegralInRange<std::size_t>(0, std::size(NUMBERS) - 1)];
    case 1:
        return double(input.ConsumeIntegralInRange<int>(-50, 1100));
    default: {
        const double value = input.ConsumeFloatingPoint<double>();
        // JSON has no spelling for NaN or infinity, so such a value would not survive being
        // written as text.
        return std::isfinite(value) ? value : 0.0;
    }
    }
}

QString fuzz_json_text(FuzzedDataProvider &input) {
    static const QStringList TEXTS = {
        u""_s,
        u"0"_s,
        u"10"_s,
        u"15"_s,
        u" 20 "_s,
        u"-5"_s,
        u"+7"_s,
        u"12"_s,
        u"482000000001"_s,
        u"welcome"_s,
        u"message"_s,
        u"coupon"_s,
        u"gift"_s,
        u"staff"_s,
        u"mint"_s,
        u"lavender"_s,
        u"peach"_s,
        u"sk"_s,
        u"de"_s,
        u"2026-10-28"_s,
        u"2026-10-28T10:00:00+02:00"_s,
        u"2026-10-28T10:00:00Z"_s,
        u"1970-01-01T00:00:00Z"_s,
        u"9999-12-31T23:59:59-23:59"_s,
        u"09:00"_s,
        u"21:00"_s,
        u"a"_s,
    };
    return pick_text(input, TEXTS);
}

} // namespace

QJsonValue fuzz_json(FuzzedDataProvider &input, int depth) {
    // At depth 0 or below the draw ends at 4, which puts lists (5) and records (6) out of reach
    // and so ends the recursion. Texts own both 3 and 4, which doubles their share.
    const int kinds = depth > 0 ? 6 : 4;
    switch (input.ConsumeIntegralInRange(0, kinds)) {
    case 0:
        return QJsonValue(QJsonValue::Null);
    case 1:
        return input.ConsumeBool();
    case 2:
        return fuzz_number(input);
    case 3:
    case 4:
        return fuzz_json_text(input);
    case 5: {
        QJsonArray list;
        const int size = input.ConsumeIntegralInRange(0, 8);
        for (int i = 0; i < size && input.remaining_bytes() > 0; ++i)
            list.append(fuzz_json(input, depth - 1));
        return list;
    }
    default: {
        static const QStringList KEYS = {
            u"id"_s,         u"kind"_s,    u"code"_s,      u"percent"_s, u"used"_s,
            u"expires_at"_s, u"read_at"_s, u"purchases"_s, u"details"_s, u"hours"_s};
        QJsonObject record;
        const int size = input.ConsumeIntegralInRange(0, 6);
        // Inserting a key that is already there replaces its value, so the record may end up with
        // fewer entries than drawn.
        for (int i = 0; i < size && input.remaining_bytes() > 0; ++i)
            record.insert(pick_text(input, KEYS), fuzz_json(input, depth - 1));
        return record;
    }
    }
}
