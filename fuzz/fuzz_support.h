#pragma once

// Shared pieces of the fuzz targets: property checks that stop the run with
// the property's name (never the input), and readers that turn the fuzzer's
// bytes into JSON values and texts.

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Stops the run: libFuzzer keeps the input as a crash file. Only the name of
// the broken property is printed.
[[noreturn]] void property_failed(const char *file, int line, const char *property);

#define FUZZ_REQUIRE(condition, property)                                                          \
    do {                                                                                           \
        if (!(condition))                                                                          \
            property_failed(__FILE__, __LINE__, property);                                         \
    } while (false)

// Call from LLVMFuzzerInitialize: a fixed hash seed makes every run of an
// input take the same path.
void fuzz_initialize();

// The JSON value that the bytes spell (top-level scalars included), or an
// undefined value when they are no JSON.
QJsonValue parse_json_value(QByteArrayView bytes);

// Serialises any value, scalars included, as compact JSON text.
QByteArray json_text(const QJsonValue &value);

// A text of at most `max_units` UTF-16 units, any units at all (lone
// surrogates included), drawn from the fuzzer's bytes.
QString fuzz_text(FuzzedDataProvider &input, std::size_t max_units);

// A text made of the given alphabet, so that the fuzzer reaches shapes such as
// dates and digit runs quickly.
QString fuzz_text_from(FuzzedDataProvider &input, QStringView alphabet, std::size_t max_units);

// One of the given texts, or (now and then) a fuzz text.
QString pick_text(FuzzedDataProvider &input, const QStringList &choices);

// A JSON value of any kind, nested at most `depth` levels, with numbers and
// texts biased toward the values the member backend's readers care about.
QJsonValue fuzz_json(FuzzedDataProvider &input, int depth);
