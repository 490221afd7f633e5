// The home page and its fixed header.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::home() {}

void MainApp::home_header() {
    // Stays above the scrolling body; the emblem and the bell go here.
    auto *header = new QWidget(shell);
    header->setObjectName(QStringLiteral("HomeHeader"));
    append(shell, header);
}
