// Coupons and coupon detail.
// Until its content is built, each page shows its title in the page frame.

#include "app/shell/main_app.h"

void MainApp::coupons() {
    title(QStringLiteral("Vaše kupóny"));
}

void MainApp::coupon_detail() {}
