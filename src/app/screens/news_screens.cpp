// News list and news detail.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::news() {
    title(QStringLiteral("Novinky"));
}

void MainApp::news_detail() {}
