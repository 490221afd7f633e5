// Support messages.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::support_screen() {
    title(QStringLiteral("Pomoc a kontakt"));
}
