// Reward rules and gifts.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::reward_rules() {
    title(QStringLiteral("Ako fungujú zľavy"));
}

void MainApp::gift() {
    title(QStringLiteral("Darčeky pre vás"));
}
