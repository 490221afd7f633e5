// Membership terms, privacy, help and the account-deletion notice.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::information_terms() {
    title(QStringLiteral("Podmienky členstva"));
}

void MainApp::information_privacy() {
    title(QStringLiteral("Ochrana osobných údajov"));
}

void MainApp::information_help() {
    title(QStringLiteral("Pomoc a kontakt"));
}

void MainApp::delete_account() {
    title(QStringLiteral("Zrušenie účtu"));
}
