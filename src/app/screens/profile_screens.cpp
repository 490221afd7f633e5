// Profile, notification settings, personal data and language.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::profile() {
    title(QStringLiteral("Môj profil"));
}

void MainApp::settings() {
    title(QStringLiteral("Nastavenia upozornení"));
}

void MainApp::language_screen() {
    title(QStringLiteral("Jazyk"));
}

void MainApp::personal() {
    title(QStringLiteral("Osobné údaje"));
}
