// Starts the member app: one window, phone-sized on a desktop.
//
//   tilvora [--settings FILE]
//
// FILE (or the environment variable TILVORA_SETTINGS) replaces the settings
// file that ships with the app.

#include "app/shell/app_start.h"
#include "app/shell/main_app.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    AppStart::prepare();
    MainApp app;
    AppStart::show(app);
    return QApplication::exec();
}
