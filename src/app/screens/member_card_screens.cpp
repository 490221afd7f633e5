// Member card, card levels and the checkout card.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::membership() {
    title(QStringLiteral("Moja karta"));
}

void MainApp::membership_levels() {
    title(QStringLiteral("Úrovne vašej karty"));
}

void MainApp::checkout_card() {}
