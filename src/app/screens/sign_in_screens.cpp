// Sign-in and password recovery.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::login() {
    title(QStringLiteral("Prihlásiť sa"));
}

void MainApp::password_recovery() {
    title(QStringLiteral("Zabudnuté heslo"));
}

void MainApp::reset_password() {
    title(QStringLiteral("Nové heslo"));
}
