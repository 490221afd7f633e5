// The floor of the start-up benchmark: a bare Qt Widgets window of the app's
// size, started and reported on the same way as the app.

#include "start_probe.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(390, 844); // the app's phone size
    start_probe::FirstPaint probe(&window, [] {
        start_probe::report("painted");
        QCoreApplication::exit(0);
    });
    window.show();
    return QApplication::exec();
}
