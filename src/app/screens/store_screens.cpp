// Stores and store contact.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::stores() {
    title(QStringLiteral("Moje obchody"));
}

void MainApp::store_contact() {
    title(QStringLiteral("Kontaktovať predajňu"));
}
