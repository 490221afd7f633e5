/*
 * Chooses and checks the settings file, then brings up the window. A failed prepare() leaves the
 * earlier selection untouched, because select() runs only after the file could be read.
 */
#include "app/shell/app_start.h"

#include "app/shell/app_settings.h"
#include "app/shell/main_app.h"
#include "member/account_configuration.h"
#include "member/account_service.h"

#include <QApplication>

#include <cstdio>

namespace AppStart {

namespace {
void print_line(const QString &line) {
    std::fprintf(stderr, "tilvora: %s\n", qPrintable(line));
}
} // namespace

bool prepare() {
    QApplication::setApplicationName(QStringLiteral("tilvora"));
    QApplication::setOrganizationName(QStringLiteral("tilvora"));
    const QString path = AppSettings::path_from(QApplication::arguments());
    if (const QString error = AppSettings::read_error(path); !error.isEmpty()) {
        print_line(QStringLiteral("cannot read the settings file %1: %2").arg(path, error));
        return false;
    }
    AppSettings::select(path);
    const auto settings = AppSettings::open();
    // A warning is printed but start-up goes on; only an unreadable file makes prepare() return
    // false.
    const QString warning = AccountConfiguration::warning(
        AccountConfiguration::fault_of(AccountService::read_account_settings(*settings)));
    if (!warning.isEmpty())
        print_line(warning);
    return true;
}

void show(MainApp &app) {
    app.setWindowTitle(QStringLiteral("TILVORA"));
    // Shown before start(), since show_screen() sets the focus only in a visible window.
    app.show();
    app.start();
}

} // namespace AppStart
