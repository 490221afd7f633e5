// The translation engine with the shipped catalog, in every language and
// with any minimum purchase: every text translates as the rules say (checked
// against a plain second reading of them), a filled template is found again
// by its pattern row, and a translated text translated again is unchanged.

#include "fuzz_support.h"
#include "translation_oracle.h"

#include "locale/localization.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const TranslationOracle &oracle() {
    static const TranslationOracle shipped(CATALOG::ROWS());
    return shipped;
}

qint64 fuzz_minimum(FuzzedDataProvider &input) {
    static constexpr qint64 MINIMA[] = {2000, 2000, 1550, 1500, 0, 5, 10'000'000, 1999, 2001};
    if (input.ConsumeBool())
        return MINIMA[input.ConsumeIntegralInRange<std::size_t>(0, std::size(MINIMA) - 1)];
    return input.ConsumeIntegralInRange<qint64>(0, 10'000'000);
}

// A valid UTF-16 text without line feeds: what a "%s" value may be.
QString fuzz_value_text(FuzzedDataProvider &input) {
    QString text;
    const int length = input.ConsumeIntegralInRange(1, 12);
    for (int i = 0; i < length; ++i) {
        char32_t code = input.ConsumeIntegralInRange<char32_t>(1, 0x10FFFF);
        if ((code >= 0xD800 && code <= 0xDFFF) || code == u'\n')
            code = u'x';
        // Appended as its code units: QString::fromUcs4 would read a leading
        // U+FEFF as a byte-order mark and leave the value empty.
        text += QStringView(QChar::fromUcs4(code));
    }
    return text;
}

QString fuzz_number_text(FuzzedDataProvider &input, bool fraction) {
    QString text = QString::number(input.ConsumeIntegral<qint32>());
    if (fraction && input.ConsumeBool())
        text += u'.' + QString::number(input.ConsumeIntegralInRange(0, 999999));
    return text;
}

QStringList values_for(const QString &template_text, FuzzedDataProvider &input) {
    QStringList values;
    for (QChar letter : TranslationOracle::placeholders(template_text)) {
        if (letter == u's')
            values.append(fuzz_value_text(input));
        else
            values.append(fuzz_number_text(input, letter == u'f'));
    }
    return values;
}

QString translate(const QString &source, qsizetype column, qint64 minimum) {
    AppLocale::set_code(AppLocale::CODES[size_t(column)].toString(), false);
    AppLocale::set_minimum_cents(minimum);
    return AppLocale::t(source);
}

void check_against_rules(const QString &source, qsizetype column, qint64 minimum) {
    const QString result = translate(source, column, minimum);
    FUZZ_REQUIRE(result == oracle().t(source, column, minimum),
                 "t gives what the translation rules give");
    FUZZ_REQUIRE(translate(source, column, minimum) == result, "t is a pure function");
    if (source.isEmpty())
        FUZZ_REQUIRE(result.isEmpty(), "the empty text stays empty");
    if (column == 0 && minimum == 2000)
        FUZZ_REQUIRE(result == source, "Slovak with the default minimum changes nothing");
}

// Texts made from the catalog: a row's text in any language, raw or filled.
void check_catalog_text(FuzzedDataProvider &input, qsizetype column, qint64 minimum) {
    const QList<CatalogRow> &rows = CATALOG::ROWS();
    if (rows.isEmpty())
        return;
    const CatalogRow &row = rows[input.ConsumeIntegralInRange<qsizetype>(0, rows.size() - 1)];
    const bool filled = input.ConsumeBool();
    const QString source =
        filled ? TranslationOracle::fill(row.key(), values_for(row.key(), input)) : row.key();
    check_against_rules(source, column, minimum);

    if (filled && !TranslationOracle::placeholders(row.key()).isEmpty()) {
        FUZZ_REQUIRE(oracle().exact_row(source) >= 0 || oracle().first_pattern(source),
                     "a filled template is found again by a pattern row");
    }

    // Translating once more, in the language the text is now in, is harmless.
    const QString once = translate(source, column, minimum);
    FUZZ_REQUIRE(translate(once, column, minimum) == once, "t(t(x)) == t(x)");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_initialize();
    oracle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    if (mode % 2 == 0) {
        // Raw text: the bytes after the mode byte as UTF-8, in every language.
        const QString source =
            QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
        const qint64 minimum = (mode / 2) % 3 == 0 ? 2000 : (mode / 2) % 3 == 1 ? 1550 : 0;
        for (qsizetype column = 0; column < LANGUAGE_COUNT; ++column)
            check_against_rules(source, column, minimum);
        return 0;
    }
    FuzzedDataProvider input(data + 1, size - 1);
    const qsizetype column = input.ConsumeIntegralInRange<qsizetype>(0, LANGUAGE_COUNT - 1);
    const qint64 minimum = fuzz_minimum(input);
    check_catalog_text(input, column, minimum);
    return 0;
}
