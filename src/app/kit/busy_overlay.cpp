#include "app/kit/busy_overlay.h"

#include "app/kit/kit_widgets.h"
#include "app/kit/style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

BusyOverlay::BusyOverlay(QString message, QFont font, QWidget *parent)
    : QWidget(parent)
    , message_(std::move(message)) {
    setObjectName(QStringLiteral("AccountBusy"));
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
}

void BusyOverlay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Style::BUSY_VEIL);
    const QRect text_area = rect().marginsRemoved(Style::PAGE_MARGINS);
    WrappedText::draw(painter, text_area, message_, font(), Style::INK, Qt::AlignCenter);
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

bool BusyOverlay::focusNextPrevChild(bool) {
    return true;
}
