// Starts the member app: one window, phone-sized on a desktop.
//
//   tilvora [--settings FILE]
//
// FILE (or the environment variable TILVORA_SETTINGS) replaces the settings
// file that ships with the app. A FILE that cannot be read ends the program
// with status 1 before a window opens.

#include "app/shell/app_start.h"
#include "app/shell/main_app.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (!AppStart::prepare())
        return 1;
    MainApp app;
    AppStart::show(app);
    return QApplication::exec();
}
