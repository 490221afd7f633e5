// A page switch frees the page before and builds the next one from scratch;
// this measures one switch, with the freeing at the end of the frame, against
// building the same frame's widgets without the router.

#include "app/dialogs/localized_news_banner.h"
#include "app/dialogs/localized_reward_banner.h"
#include "app/shell/main_app.h"
#include "app_harness.h"
#include "locale/localization.h"

#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// The richest member fixture, signed in against the local test backend; its
// popups count as shown, so a switch measures the page alone.
MainApp &app() {
    static UiHarness *harness = [] {
        auto *made = new UiHarness;
        made->app().set_frame_timer_enabled(false);
        made->app().show();
        made->sign_in_member(QStringLiteral("rich"));
        for (const NoticeRecord &notice : made->app().member_notices)
            made->app().reward_popups_shown.insert(notice.id);
        return made;
    }();
    return harness->app();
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
BENCHMARK(BM_show_screen)->DenseRange(0, 27, 1)->Unit(benchmark::kMillisecond);

// "home" with the registration welcome dialog opened over it.
void BM_welcome_dialog(benchmark::State &state) {
    MainApp &main = app();
    for (auto _ : state) {
        main.show_screen(QStringLiteral("home"));
        main.welcome_shown = false;
        main.show_registration_welcome();
        end_frame();
    }
}
BENCHMARK(BM_welcome_dialog)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_bare_column)->Unit(benchmark::kMillisecond);

// A localized banner laid out again after its width changed, in English.
template <typename Banner> void BM_banner_layout(benchmark::State &state) {
    MainApp &main = app();
    AppLocale::set_code(QStringLiteral("en"), false);
    QWidget host(&main);
    Banner banner(main, int(state.range(0)), QImage(), nullptr, &host);
    host.resize(1000, 600);
    host.show();
    int width = 350;
    for (auto _ : state) {
        width = width == 350 ? 351 : 350;
        banner.resize(width, 200);
        banner.layout_copy();
    }
    AppLocale::set_code(QStringLiteral("sk"), false);
}
BENCHMARK_TEMPLATE(BM_banner_layout, LocalizedNewsBanner)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_banner_layout, LocalizedRewardBanner)->Arg(1)->Unit(benchmark::kMicrosecond);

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
