// The app as its program starts it, for the start-up benchmark: it reports
// once its first page is painted, then (with --visit-all EMAIL PASSWORD)
// signs in against the backend of its settings file, shows every page once
// and reports again.
//
//   tilvora_start_probe_app [--settings FILE] [--visit-all EMAIL PASSWORD]

#include "start_probe.h"

#include "app/shell/app_start.h"
#include "app/shell/main_app.h"

#include <QApplication>
#include <QCoro/QCoroTask>

namespace {

// Runs the posted work, the deferred deletions and the paints of one frame.
void settle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (!AppStart::prepare())
        return 1;
    MainApp app;
    const QStringList arguments = QApplication::arguments();
    const qsizetype visit = arguments.indexOf(QStringLiteral("--visit-all"));
    start_probe::FirstPaint probe(&app, [&] {
        start_probe::report("painted");
        if (visit < 0 || visit + 2 >= arguments.size()) {
            QCoreApplication::exit(0);
            return;
        }
        // The app's own sign-in flow, which ends on "home".
        QCoro::waitFor(app.login_online(arguments.at(visit + 1), arguments.at(visit + 2)));
        if (!app.verified) {
            start_probe::report("sign-in-failed");
            QCoreApplication::exit(1);
            return;
        }
        for (const QString &destination : MainApp::DESTINATIONS) {
            app.show_screen(destination);
            settle();
        }
        start_probe::report("visited");
        QCoreApplication::exit(0);
    });
    AppStart::show(app);
    return QApplication::exec();
}
