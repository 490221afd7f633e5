#pragma once

// What the start-up benchmark's child programs share: they report on their
// standard output, one line each, when the first frame of their window has
// been painted and how much memory is resident then.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <utility>

namespace start_probe {

// The resident set of this process in KiB (VmRSS), 0 when unknown.
inline long resident_kib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// "<what> <resident KiB>" on the standard output, flushed at once.
inline void report(const char *what) {
    std::printf("%s %ld\n", what, resident_kib());
    std::fflush(stdout);
}

// Calls then() once, after the first paint of any widget of window has ended
// (every widget in the dirty region is painted in the same pass). The whole
// application is watched: a window covered by opaque children is never
// painted itself.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, std::function<void()> then)
        : window_(window)
        , then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint || !then_ || !watched->isWidgetType() ||
            static_cast<QWidget *>(watched)->window() != window_)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, std::exchange(then_, {}), Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *window_;
    std::function<void()> then_;
};

} // namespace start_probe
