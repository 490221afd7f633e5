#include "app/kit/dialog_layer.h"

#include "app/kit/kit_widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

DialogLayer::DialogLayer(QWidget *parent)
    : QWidget(parent)
    , frame_(new BoxPanel(this)) {
    setFocusPolicy(Qt::StrongFocus);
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

void DialogLayer::request_close() {
    emit finished(QString());
}

void DialogLayer::mousePressEvent(QMouseEvent *event) {
    event->accept();
    if (!frame_->geometry().contains(event->position().toPoint()))
        request_close();
}

void DialogLayer::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        request_close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool DialogLayer::eventFilter(QObject *watched, QEvent *event) {
    // The panel takes every press that its content leaves, so none reaches
    // the backdrop.
    if (watched == frame_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick)) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DialogLayer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Style::DIALOG_BACKDROP);
}
