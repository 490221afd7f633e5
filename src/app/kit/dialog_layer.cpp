/*
 * Builds a modal layer from two stacked children, a backdrop and a frame, and brings the ways of
 * closing it together in request_close. The backdrop calls it on a press or touch, and the layer's
 * own key handler calls it on Escape. The event filter on the frame stops presses there, so they
 * don't count as a press beside the dialog. Both constructors create the backdrop first, because
 * later siblings lie on top and resizeEvent uses the backdrop without a null check.
 */
#include "app/kit/dialog_layer.h"

#include "app/kit/kit_widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The dimmed area: a left press or a touch on it asks its layer to close.
// One touch may arrive both as a touch and as the press synthesized from
// it; the layer reports only once.
class ModalBackdrop : public QWidget {
public:
    ModalBackdrop(DialogLayer *layer)
        : QWidget(layer)
        , layer_(layer) {
        setObjectName(QStringLiteral("ModalBackdrop"));
        setAttribute(Qt::WA_AcceptTouchEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Style::DIALOG_BACKDROP);
    }
    void mousePressEvent(QMouseEvent *event) override {
        event->accept();
        // Other buttons are swallowed without closing.
        if (event->button() == Qt::LeftButton)
            layer_->request_close();
    }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    bool event(QEvent *event) override {
        switch (event->type()) {
        case QEvent::TouchBegin:
            // Accepting the begin makes Qt deliver the rest of this touch here too, where the
            // later events are only swallowed.
            event->accept();
            layer_->request_close();
            return true;
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }

private:
    DialogLayer *layer_;
};

} // namespace

DialogLayer::DialogLayer(QWidget *parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    make_backdrop();
    frame_ = new BoxPanel(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(Style::PAGE_MARGINS);
    outer->addStretch(1);
    outer->addWidget(frame_);
    outer->addStretch(1);
    auto *inner = new QVBoxLayout(frame_);
    inner->setSpacing(Style::CARD_SPACING);
    frame_->installEventFilter(this);
    if (parent)
        setGeometry(parent->rect());
}

// Leaves the frame without a layout and with zero margins, so the derived dialog must set the
// frame's geometry itself.
DialogLayer::DialogLayer(ManualFrame, QWidget *parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    make_backdrop();
    frame_ = new BoxPanel(this);
    frame_->setObjectName(QStringLiteral("DialogFrame"));
    StyleBox clear;
    clear.fill = Style::TRANSPARENT;
    clear.margins = QMargins();
    frame_->set_box(clear);
    frame_->installEventFilter(this);
    if (parent)
        setGeometry(parent->rect());
}

void DialogLayer::make_backdrop() {
    backdrop_ = new ModalBackdrop(this);
    backdrop_->setGeometry(rect());
}

void DialogLayer::request_close() {
    if (dismissing_)
        return;
    // Set before the signal goes out, so a slot that calls request_close again returns at the
    // check above and doesn't report twice.
    dismissing_ = true;
    emit finished(QString());
}

void DialogLayer::mousePressEvent(QMouseEvent *event) {
    // Presses that reach the layer itself came through the frame's gaps.
    event->accept();
}

void DialogLayer::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        request_close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialogLayer::resizeEvent(QResizeEvent *event) {
    // No layout manages the backdrop, so it has to follow the layer's size here.
    backdrop_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

bool DialogLayer::eventFilter(QObject *watched, QEvent *event) {
    // The frame takes every press that its content leaves, so none reaches
    // the backdrop.
    if (watched == frame_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            event->accept();
            // True ends the delivery: the frame never handles the event, and Qt doesn't offer it
            // to the layer. Other events go on to the frame as usual.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
