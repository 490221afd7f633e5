// Welcome, registration and the pending registration.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::welcome() {
    // The motto's two sentences stand on two lines.
    QString motto = MOTTO;
    motto.replace(QStringLiteral(". "), QStringLiteral(".\n"));
    title(motto);
}

void MainApp::registration() {
    title(QStringLiteral("Vytvoriť účet"));
}

void MainApp::account_pending() {
    title(QStringLiteral("Dokončenie registrácie"));
}
