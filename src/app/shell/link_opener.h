#pragma once

// Opens outside links (maps, tel:, mailto:, web pages) with the system's
// handler. A test replaces the handler to record the links and to make an
// opening fail.

#include <QUrl>

#include <functional>

class LinkOpener {
public:
    // True when the system took the link.
    static bool open(const QUrl &url);

    // Replaces the system handler; an empty function restores it.
    static void set_handler(std::function<bool(const QUrl &)> handler);
};
