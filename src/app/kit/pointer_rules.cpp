/*
 * Lets a finger or left-button drag scroll the surrounding area even when it starts on a button or
 * panel. Applying the rules walks a widget tree once, making labels and pictures transparent to
 * the mouse and putting one shared event filter on the widgets that hand events on. The filter
 * then follows a single press at a time: press records the start, moves past the drag distance
 * scroll, release clears the state. Widgets added after the walk are not covered until it runs
 * over them.
 */
#include "app/kit/pointer_rules.h"

#include "app/kit/kit_widgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

namespace {

enum class Rule { own_handling, transparent, hand_on };

Rule rule_for(QWidget *widget) {
    if (qobject_cast<QAbstractScrollArea *>(widget) || qobject_cast<QLineEdit *>(widget))
        return Rule::own_handling;
    // Must come before the QLabel test, since this class is a QLabel and would otherwise turn
    // transparent.
    if (qobject_cast<LegalTextLabel *>(widget))
        return Rule::own_handling; // its links must stay tappable
    if (qobject_cast<QLabel *>(widget) || qobject_cast<TextLabel *>(widget) ||
        qobject_cast<ImageView *>(widget))
        return Rule::transparent;
    return Rule::hand_on;
}

QAbstractScrollArea *scroll_area_around(QWidget *widget) {
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            return area;
    }
    return nullptr;
}

} // namespace

TouchScroll::TouchScroll(QObject *parent)
    : QObject(parent) {}

void TouchScroll::apply(QWidget *widget) {
    if (!widget)
        return;
    switch (rule_for(widget)) {
    case Rule::own_handling:
        // A scrolling area keeps its handling, but what it shows is still
        // part of the page and follows the rule.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget)) {
            // Only the viewport's children are visited; the area, its viewport and its scroll bars
            // get neither filter nor attribute.
            if (area->viewport()) {
                for (QObject *child : area->viewport()->children())
                    if (child->isWidgetType())
                        apply(static_cast<QWidget *>(child));
            }
        }
        return;
    case Rule::transparent:
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
    case Rule::hand_on:
        // Removing first keeps a repeated walk over the same tree from stacking filters.
        widget->removeEventFilter(this);
        widget->installEventFilter(this);
        break;
    }
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            apply(static_cast<QWidget *>(child));
    }
}

void TouchScroll::reset() {
    tracking_ = false;
    dragging_ = false;
    pressed_.clear();
    area_.clear();
}

bool TouchScroll::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = static_cast<QWidget *>(watched);
    const QPoint global = mouse->globalPosition().toPoint();

    // An event that a child ignored reaches the filters of its ancestors
    // too; handle it once.
    const EventKey key{type, mouse->timestamp(), global};
    if (key == last_event_)
        return last_result_;
    last_event_ = key;
    // Every early return below passes the event on, so false is the right answer to repeat for an
    // ancestor; only a drag move changes it.
    last_result_ = false;

    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        reset();
        tracking_ = true;
        origin_ = last_ = global;
        pressed_ = widget;
        area_ = scroll_area_around(widget);
        return false;
    }
    if (!tracking_)
        return false;

    if (type == QEvent::MouseMove) {
        // A move without the left button means the release never arrived here, so the stale press
        // is dropped.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            reset();
            return false;
        }
        // Until the drag starts, last_ stays at the press point, so the first step catches up:
        // with a distance of 10, a press at y 300 moved to 285 adds 15 to the scroll value.
        if (!dragging_ &&
            (global - origin_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            // The press becomes a scroll: whatever was pressed lets go.
            for (QWidget *w = pressed_; w; w = w->parentWidget()) {
                if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                    button->setDown(false);
                    break;
                }
            }
        }
        if (dragging_) {
            if (area_)
                area_->verticalScrollBar()->setValue(area_->verticalScrollBar()->value() -
                                                     (global.y() - last_.y()));
            last_ = global;
            // Consuming the move keeps the button from going down again under the pointer.
            last_result_ = true;
        }
        return last_result_;
    }

    // Release: the button let go when the drag began, so the release that
    // ends a drag reaches it without clicking.
    reset();
    return false;
}

// Unlike TouchScroll::apply, this makes no exceptions: scrolling areas, links and buttons in the
// tree stop receiving the mouse too.
void ignore_pointer_tree(QWidget *widget) {
    if (!widget)
        return;
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            ignore_pointer_tree(static_cast<QWidget *>(child));
    }
}
