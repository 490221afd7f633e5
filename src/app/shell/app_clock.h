#pragma once

// The one place the app reads the time. Name days, expiry lines, birth-date
// hints and shown times all ask here, so a test can set the clock.

#include <QDate>
#include <QDateTime>

#include <functional>

class AppClock {
public:
    // The local date and time now.
    static QDateTime now();
    static QDate today() { return now().date(); }

    // Replaces the system clock; an empty function restores it.
    static void set_source(std::function<QDateTime()> source);
};
