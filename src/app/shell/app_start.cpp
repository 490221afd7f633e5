#include "app/shell/app_start.h"

#include "app/shell/app_settings.h"
#include "app/shell/main_app.h"

#include <QApplication>

namespace AppStart {

void prepare() {
    QApplication::setApplicationName(QStringLiteral("tilvora"));
    QApplication::setOrganizationName(QStringLiteral("tilvora"));
    AppSettings::select(AppSettings::path_from(QApplication::arguments()));
}

void show(MainApp &app) {
    app.setWindowTitle(QStringLiteral("TILVORA"));
    app.show();
    app.start();
}

} // namespace AppStart
