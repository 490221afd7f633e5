#pragma once

// The two pointer rules of the pages.
//
// With the drag rule a drag that starts anywhere on a page scrolls it, while a
// tap still presses what is under the finger: scrolling areas and text fields
// keep their own handling, labels and images let the pointer through, and
// every other widget takes the pointer and hands drags on to the scrolling
// area around it. A press that turns into a drag never clicks.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QEvent;
class QWidget;

class TouchScroll : public QObject {
    Q_OBJECT
public:
    explicit TouchScroll(QObject *parent = nullptr);

    // Applies the drag rule to widget and every widget below it.
    void apply(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reset();

    struct EventKey {
        int type = 0;
        quint64 timestamp = 0;
        QPoint global;
        bool operator==(const EventKey &) const = default;
    };
    EventKey last_event_;
    bool last_result_ = false;
    bool tracking_ = false;
    bool dragging_ = false;
    QPoint origin_;
    QPoint last_;
    QPointer<QWidget> pressed_;
    QPointer<QAbstractScrollArea> area_;
};

// Makes widget and every widget below it transparent to the pointer.
void ignore_pointer_tree(QWidget *widget);
