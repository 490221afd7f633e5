/*
 * Covers its parent with a veil and a centred message, and accepts the mouse and key events that
 * reach it, so they don't travel on to the parent widget. It only sets a focus policy, so whoever
 * shows it must also give it the focus.
 */
#include "app/kit/busy_overlay.h"

#include "app/kit/kit_widgets.h"
#include "app/kit/style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

BusyOverlay::BusyOverlay(QString message, QFont font, QWidget *parent)
    : QWidget(parent)
    , label_(new TextLabel(this)) {
    setObjectName(QStringLiteral("AccountBusy"));
    setFocusPolicy(Qt::StrongFocus);
    // A label of its own, so that a screen reader reads the message.
    label_->setObjectName(QStringLiteral("AccountBusyText"));
    label_->setFont(font);
    label_->set_color(Style::INK);
    label_->set_alignment(Qt::AlignCenter);
    label_->setText(message);
    label_->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Style::PAGE_MARGINS);
    layout->addStretch(1);
    layout->addWidget(label_);
    layout->addStretch(1);
}

QString BusyOverlay::message() const {
    return label_->text();
}

void BusyOverlay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Style::BUSY_VEIL);
}

void BusyOverlay::mousePressEvent(QMouseEvent *event) {
    event->accept();
}

void BusyOverlay::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
}

void BusyOverlay::keyPressEvent(QKeyEvent *event) {
    event->accept();
}

void BusyOverlay::keyReleaseEvent(QKeyEvent *event) {
    event->accept();
}

// Returning true tells Qt that Tab and Backtab are dealt with, so the focus stays here and doesn't
// move to a widget behind the veil.
bool BusyOverlay::focusNextPrevChild(bool) {
    return true;
}
