// The placeholder reader and the pattern rows on arbitrary templates: a small
// catalog made by the fuzzer, whose keys and translations are any mix of
// "%", widths, letters, regular-expression characters and line breaks. The
// engine must compile, match and fill them as a plain second reading of the
// rules does, and _substitute must fill any template as the rules say.

#include "fuzz_support.h"
#include "translation_oracle.h"

#include "locale/localization.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView TEMPLATE_ALPHABET = u"%%%%%sdf.09 aZ€\\.^$|?*+()[]{}\n-欧元2";

QString fuzz_template(FuzzedDataProvider &input) {
    QString text = fuzz_text_from(input, TEMPLATE_ALPHABET, 16);
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        text += u"20 €"_s;
    return text;
}

QList<CatalogRow> fuzz_rows(FuzzedDataProvider &input) {
    QList<CatalogRow> rows;
    QSet<QString> keys;
    const int count = input.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < count; ++i) {
        CatalogRow row;
        row.texts[0] = input.ConsumeIntegralInRange(0, 5) == 0
                           ? QStringList{u"Platí do: "_s, u"Uplatnené: "_s,
                                         u"Zákaznícke ID: "_s}[input.ConsumeIntegralInRange(0, 2)]
                           : fuzz_template(input);
        for (qsizetype column = 1; column < LANGUAGE_COUNT; ++column)
            row.texts[size_t(column)] = fuzz_template(input);
        if (row.key().isEmpty() || keys.contains(row.key()))
            continue;
        keys.insert(row.key());
        rows.append(row);
    }
    return rows;
}

// A text that fills a template's placeholders with values of their kind.
QString filled(const QString &key, FuzzedDataProvider &input) {
    QStringList values;
    for (QChar letter : TranslationOracle::placeholders(key)) {
        if (letter == u's') {
            QString value = fuzz_text_from(input, u"ab %.9-\u2028\r", 4);
            values.append(value.isEmpty() ? u"v"_s : value);
        } else {
            QString value = QString::number(input.ConsumeIntegralInRange(-99, 99));
            if (letter == u'f' && input.ConsumeBool())
                value += u".5"_s;
            values.append(value);
        }
    }
    return TranslationOracle::fill(key, values);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    FuzzedDataProvider input(data + 1, size - 1);
    QList<CatalogRow> rows;
    if (data[0] == 0) {
        // Mode 0: a catalog key as UTF-8 (a seed from the catalog), its
        // translations made by the fuzzer from the rest.
        CatalogRow row;
        row.texts[0] =
            QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
        for (qsizetype column = 1; column < LANGUAGE_COUNT; ++column)
            row.texts[size_t(column)] = row.key() + u" ·"_s;
        if (!row.key().isEmpty())
            rows.append(row);
    } else {
        rows = fuzz_rows(input);
    }
    if (rows.isEmpty())
        return 0;
    const TranslationOracle oracle(rows);
    AppLocale::reset_for_tests(rows);

    const CatalogRow &row = rows[input.ConsumeIntegralInRange<qsizetype>(0, rows.size() - 1)];
    QString source;
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
        source = row.key();
        break;
    case 1:
        source = fuzz_template(input);
        break;
    case 2:
        // A filled text with something after it, most often a line break:
        // only whole texts match, and "%s" never takes a line feed.
        source = filled(row.key(), input) + (input.ConsumeBool() ? u"\n"_s : fuzz_template(input));
        break;
    default:
        source = filled(row.key(), input);
        if (!TranslationOracle::placeholders(row.key()).isEmpty())
            FUZZ_REQUIRE(oracle.exact_row(source) >= 0 || oracle.first_pattern(source),
                         "a filled template is found again by a pattern row");
        break;
    }
    const qsizetype column = input.ConsumeIntegralInRange<qsizetype>(0, LANGUAGE_COUNT - 1);
    const qint64 minimum =
        input.ConsumeBool() ? 2000 : input.ConsumeIntegralInRange<qint64>(0, 99999);
    AppLocale::set_code(AppLocale::CODES[size_t(column)].toString(), false);
    AppLocale::set_minimum_cents(minimum);
    FUZZ_REQUIRE(AppLocale::t(source) == oracle.t(source, column, minimum),
                 "t gives what the translation rules give");

    // _substitute on any template, with the match of whatever pattern row
    // matches the text.
    if (const auto found = oracle.first_pattern(source)) {
        const QString any_template = fuzz_template(input);
        QStringList values;
        for (int group = 1; group <= found->match.lastCapturedIndex(); ++group)
            values.append(found->match.captured(group));
        FUZZ_REQUIRE(AppLocale::_substitute(any_template, found->match) ==
                         TranslationOracle::fill(any_template, values),
                     "_substitute fills placeholders in order and reads %% as %");
    }
    return 0;
}
