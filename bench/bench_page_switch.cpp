// A page switch frees the page before and builds the next one from scratch;
// this measures one switch, with the freeing at the end of the frame, against
// building the same frame's widgets without the router.

#include "app/shell/main_app.h"

#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

MainApp &app() {
    static MainApp *instance = [] {
        auto *made = new MainApp;
        made->set_frame_timer_enabled(false);
        made->show();
        made->start();
        return made;
    }();
    return *instance;
}

void end_frame() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_show_screen(benchmark::State &state) {
    const QString destination = MainApp::DESTINATIONS.at(state.range(0));
    state.SetLabel(destination.toStdString());
    MainApp &main = app();
    for (auto _ : state) {
        main.show_screen(destination);
        end_frame();
    }
}
BENCHMARK(BM_show_screen)->DenseRange(0, 27, 9);

// The floor: a scroll-less column with one title, made and freed.
void BM_bare_column(benchmark::State &state) {
    MainApp &main = app();
    for (auto _ : state) {
        auto *column = new QWidget(&main);
        new QVBoxLayout(column);
        main.text(column, QStringLiteral("Moja karta"), 30);
        column->show();
        column->deleteLater();
        end_frame();
    }
}
BENCHMARK(BM_bare_column);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
