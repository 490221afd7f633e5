// Starts the member app: one window, phone-sized on a desktop.
//
//   tilvora [--settings FILE]
//
// FILE (or the environment variable TILVORA_SETTINGS) replaces the settings
// file that ships with the app.

#include "app/shell/app_settings.h"
#include "app/shell/main_app.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tilvora"));
    QApplication::setOrganizationName(QStringLiteral("tilvora"));
    AppSettings::select(AppSettings::path_from(QApplication::arguments()));

    MainApp app;
    app.setWindowTitle(QStringLiteral("TILVORA"));
    app.show();
    app.start();
    return QApplication::exec();
}
