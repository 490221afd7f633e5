// Start-up and memory of the app as a whole process, offscreen, beside a bare
// Qt Widgets window measured the same way in the same run:
//   - start-up: from starting the process until its first page is painted;
//   - memory: the resident set after that first page, and the app's after it
//     has signed in the local backend's demo member and shown every page.
// Goals: start-up within 1.5 times the bare window's, memory within 2 times.
// Each figure is the median of its repetitions; the summary at the end sets
// them side by side.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs each program as a child process, reads the reports it prints and gathers the figures by
// name in samples(). run_once takes one child from start to exit, and the benchmarks pass its
// figures on as manual times and counters. After the last benchmark, print_summary turns the
// samples into medians and ratios. The names used when recording must match those given to
// print_ratio, which leaves out a row whose name it does not find.
constexpr int REPETITIONS = 15;
constexpr int TIMEOUT_MS = 60000;

const QString APP_PROBE = QStringLiteral(TILVORA_APP_PROBE);
const QString BARE_PROBE = QStringLiteral(TILVORA_BARE_PROBE);
const QString LOCAL_BACKEND = QStringLiteral(TILVORA_LOCAL_BACKEND_PROGRAM);

std::map<std::string, std::vector<double>> &samples() {
    static std::map<std::string, std::vector<double>> all;
    return all;
}

// Takes a copy because sorting reorders it. An odd count gives the middle value, an even one the
// mean of the middle two: 4, 1, 2, 3 gives 2.5.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A HOME of its own, shared by every run, so no run finds another's files.
const QTemporaryDir &home() {
    static QTemporaryDir dir;
    return dir;
}

QProcessEnvironment child_environment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home().path());
    // Keeps a value set in the caller's shell from reaching the child programs.
    environment.remove(QStringLiteral("TILVORA_SETTINGS"));
    return environment;
}

// Waits for the line "<what> <KiB>" from process; nullopt on a time-out.
std::optional<long> wait_for_report(QProcess &process, QByteArray &seen, const QByteArray &what) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < TIMEOUT_MS) {
        QList<QByteArray> lines = seen.split('\n');
        // The piece after the last newline may be cut short: "painted 81" could still become
        // "painted 812". It stays in seen, which the caller passes to the next wait too, so a
        // report that arrived early is not lost.
        lines.removeLast(); // not ended yet
        for (const QByteArray &line : lines) {
            if (line.startsWith(QByteArray(what + ' ')))
                return line.mid(what.size() + 1).toLong();
        }
        // Grants only the time left, so output that trickles in does not restart the limit. It
        // also fails when the process ends, so a crashed child is not waited for.
        if (!process.waitForReadyRead(TIMEOUT_MS - int(waited.elapsed())))
            break;
        seen += process.readAllStandardOutput();
    }
    return std::nullopt;
}

struct Run {
    double startup_ms = 0;
    long painted_kib = 0;
    long visited_kib = 0;
};

std::optional<Run> run_once(const QString &program, const QStringList &arguments, bool visit_all) {
    QProcess process;
    process.setProcessEnvironment(child_environment());
    // The child's errors go to the console and stay out of the output that is parsed.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    // Started before the process, so that creating it counts as start-up.
    clock.start();
    process.start(program, arguments);
    QByteArray seen;
    Run run;
    const std::optional<long> painted = wait_for_report(process, seen, "painted");
    // Read before the wait for the visit, or the start-up time would include signing in and
    // showing the pages.
    run.startup_ms = double(clock.nsecsElapsed()) / 1e6;
    if (painted)
        run.painted_kib = *painted;
    std::optional<long> visited;
    // The second wait happens only after a first paint and when a visit was asked for; otherwise
    // visited stays empty, which counts as a failure only with visit_all.
    if (painted && visit_all && (visited = wait_for_report(process, seen, "visited")))
        run.visited_kib = *visited;
    // A child that does not exit by itself in time is killed, and the second wait collects it.
    if (!process.waitForFinished(TIMEOUT_MS))
        process.kill();
    process.waitForFinished();
    if (!painted || (visit_all && !visited))
        return std::nullopt;
    return run;
}

void record(benchmark::State &state, const std::string &name, double value, const char *unit) {
    samples()[name].push_back(value);
    state.counters[unit] = value;
}

void measure_startup(benchmark::State &state, const QString &program, const std::string &name) {
    for (auto _ : state) {
        const std::optional<Run> run = run_once(program, {}, false);
        if (!run) {
            state.SkipWithError("the program reported no first paint");
            return;
        }
        // The library expects seconds: 250 ms is passed as 0.25. With UseManualTime this replaces
        // the loop's own time, which would include the child's exit.
        state.SetIterationTime(run->startup_ms / 1000);
        // Stored directly rather than through record, since the time is already reported as the
        // iteration time and needs no counter.
        samples()[name + " start-up ms"].push_back(run->startup_ms);
        record(state, name + " first page KiB", double(run->painted_kib), "resident_KiB");
    }
}

void BM_start_bare_window(benchmark::State &state) {
    measure_startup(state, BARE_PROBE, "bare window");
}

void BM_start_app(benchmark::State &state) {
    measure_startup(state, APP_PROBE, "app");
}

// The local backend program with its demo member, for the whole run.
class LocalBackend {
public:
    LocalBackend() {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(LOCAL_BACKEND, {QStringLiteral("--data-dir"), dir_.filePath("data"),
                                       QStringLiteral("--settings-out"), settings_file()});
        QByteArray seen;
        QElapsedTimer waited;
        waited.start();
        // Blocks until the member line appears, the program ends or the time runs out. In the last
        // two cases the match below captures nothing, email_ stays empty and ready() returns
        // false.
        while (!seen.contains("Demo member:") && waited.elapsed() < TIMEOUT_MS &&
               process_.waitForReadyRead(TIMEOUT_MS))
            seen += process_.readAllStandardOutput();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Demo member: (\\S+)  password: (\\S+)"))
                .match(QString::fromUtf8(seen));
        email_ = match.captured(1);
        password_ = match.captured(2);
        // Its request lines are not needed; drop them as they come.
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_,
                         [this] { process_.readAllStandardOutput(); });
    }
    ~LocalBackend() {
        process_.terminate();
        process_.waitForFinished(10000);
    }
    bool ready() const { return !email_.isEmpty() && QFile::exists(settings_file()); }
    QString settings_file() const { return dir_.filePath(QStringLiteral("tilvora.ini")); }
    QStringList visit_arguments() const {
        return {QStringLiteral("--settings"), settings_file(), QStringLiteral("--visit-all"),
                email_, password_};
    }

private:
    // Declared before process_ and so destroyed after it: the directory is removed only once the
    // backend using it is gone.
    QTemporaryDir dir_;
    QProcess process_;
    QString email_;
    QString password_;
};

void BM_app_visiting_every_page(benchmark::State &state) {
    // Started by the first repetition and shared by the rest, outside the measured time.
    static LocalBackend backend;
    if (!backend.ready()) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    for (auto _ : state) {
        const std::optional<Run> run = run_once(APP_PROBE, backend.visit_arguments(), true);
        if (!run) {
            state.SkipWithError("the app did not report its visit of every page");
            return;
        }
        // This start-up time is not added to samples(), so the app's start-up median comes from
        // the plain runs alone.
        state.SetIterationTime(run->startup_ms / 1000);
        record(state, "app after every page KiB", double(run->visited_kib), "resident_KiB");
    }
}

void configure(benchmark::internal::Benchmark *benchmark) {
    // One iteration per repetition, so each successful repetition adds one sample per figure.
    benchmark->Iterations(1)
        ->Repetitions(REPETITIONS)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_start_bare_window)->Apply(configure);
BENCHMARK(BM_start_app)->Apply(configure);
BENCHMARK(BM_app_visiting_every_page)->Apply(configure);

void print_ratio(const char *what, const std::string &measured, const std::string &floor,
                 double goal) {
    const auto &all = samples();
    // A benchmark that was filtered out or failed every time leaves no samples, and its row is
    // skipped.
    if (!all.count(measured) || !all.count(floor))
        return;
    const double value = median(all.at(measured));
    const double base = median(all.at(floor));
    const double ratio = base > 0 ? value / base : 0;
    std::printf("%-28s %10.1f vs %10.1f  = %.2fx (goal <= %.1fx) %s\n", what, value, base, ratio,
                goal, ratio <= goal ? "met" : "MISSED");
}

void print_summary() {
    std::printf("\nMedians (%d runs each):\n", REPETITIONS);
    for (const auto &[name, values] : samples())
        std::printf("  %-32s %10.1f\n", name.c_str(), median(values));
    std::printf("\n");
    print_ratio("start-up ms, app / bare", "app start-up ms", "bare window start-up ms", 1.5);
    print_ratio("first page KiB, app / bare", "app first page KiB", "bare window first page KiB",
                2.0);
    // The bare window has no pages to visit, so its first-page figure is the base here too.
    print_ratio("every page KiB, app / bare", "app after every page KiB",
                "bare window first page KiB", 2.0);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    // One unmeasured start of each warms the file caches alike.
    run_once(BARE_PROBE, {}, false);
    // run_once records nothing itself, so these two starts stay out of the medians.
    run_once(APP_PROBE, {}, false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_summary();
    return 0;
}
