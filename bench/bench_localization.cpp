// Cost of AppLocale::t on the shipped catalog in German, for each way a text is found, with
// and without the minimum-amount rewrite, against a bare hash lookup of the same key.
#include "locale/localization.h"

#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

// Times AppLocale::t for five Slovak texts, each at a minimum of 2000 and of 1550 cents. The
// language and the minimum are set through static calls and outlast a run, so translate sets both
// before its loop and does not depend on the order of the benchmarks.
const QString EXACT = QStringLiteral("Jazyk");
const QString AMOUNT = QStringLiteral("Počítajú sa nákupy nad 20 €.");
const QString PATTERN = QStringLiteral("Vaše nákupy: 7");
const QString PREFIX = QStringLiteral("Platí do: 05. 11. 2026 o 10:00 UTC");
const QString UNKNOWN = QStringLiteral("Brevan, Dunel a Kalmira");

void translate(benchmark::State &state, const QString &source, qint64 minimum_cents,
               bool must_translate) {
    AppLocale::set_code(QStringLiteral("de"), false);
    AppLocale::set_minimum_cents(minimum_cents);
    // A text that comes back unchanged was not translated, and the loop would time a miss under
    // the name of a hit. UNKNOWN is meant to miss, so it passes false.
    if (must_translate && AppLocale::t(source) == source) {
        state.SkipWithError("the shipped catalog has no row for this text");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(AppLocale::t(source));
}

void bare_hash_lookup(benchmark::State &state) {
    QHash<QString, int> index;
    for (qsizetype i = 0; i < CATALOG::ROWS().size(); ++i)
        index.insert(CATALOG::ROWS()[i].key(), int(i));
    // Makes the lookup a hit whether or not the catalog holds this key; insert replaces the value
    // of an existing one.
    index.insert(EXACT, -1);
    for (auto _ : state)
        benchmark::DoNotOptimize(index.value(EXACT));
}

} // namespace

BENCHMARK_CAPTURE(translate, exact_row, EXACT, 2000, true);
BENCHMARK_CAPTURE(translate, exact_row_amount, EXACT, 1550, true);
BENCHMARK_CAPTURE(translate, amount_row, AMOUNT, 2000, true);
BENCHMARK_CAPTURE(translate, amount_row_amount, AMOUNT, 1550, true);
BENCHMARK_CAPTURE(translate, pattern_row, PATTERN, 2000, true);
BENCHMARK_CAPTURE(translate, pattern_row_amount, PATTERN, 1550, true);
BENCHMARK_CAPTURE(translate, prefix, PREFIX, 2000, true);
BENCHMARK_CAPTURE(translate, prefix_amount, PREFIX, 1550, true);
BENCHMARK_CAPTURE(translate, unknown, UNKNOWN, 2000, false);
BENCHMARK_CAPTURE(translate, unknown_amount, UNKNOWN, 1550, false);
BENCHMARK(bare_hash_lookup);

BENCHMARK_MAIN();
