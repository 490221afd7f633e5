/*
 * Sends a link to the handler given to set_handler() or, while that is empty, to the system
 * through QDesktopServices, and passes on the result.
 */
#include "app/shell/link_opener.h"

#include <QDesktopServices>

namespace {

std::function<bool(const QUrl &)> &link_handler() {
    static std::function<bool(const QUrl &)> handler;
    return handler;
}

} // namespace

bool LinkOpener::open(const QUrl &url) {
    const auto &handler = link_handler();
    return handler ? handler(url) : QDesktopServices::openUrl(url);
}

void LinkOpener::set_handler(std::function<bool(const QUrl &)> handler) {
    link_handler() = std::move(handler);
}
