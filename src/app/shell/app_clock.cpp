/*
 * Answers with the clock given to set_source() or, while that is empty, with the system's local
 * time.
 */
#include "app/shell/app_clock.h"

namespace {

std::function<QDateTime()> &clock_source() {
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

QDateTime AppClock::now() {
    const auto &source = clock_source();
    return source ? source() : QDateTime::currentDateTime();
}

void AppClock::set_source(std::function<QDateTime()> source) {
    clock_source() = std::move(source);
}
