/*
 * Paints whichever of two pictures matches the checked state, while QAbstractButton does the
 * toggling; the pictures don't affect the size hints, so changing them needs only a repaint.
 */
#include "app/kit/kit_switch.h"

#include "app/kit/style.h"

#include <QPainter>
#include <QPen>

KitSwitch::KitSwitch(QWidget *parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    // Reached by the keyboard only, so a tap leaves no focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KitSwitch::set_pictures(const QImage &on, const QImage &off) {
    on_ = on;
    off_ = off;
    update();
}

QSize KitSwitch::sizeHint() const {
    return minimumSizeHint();
}

QSize KitSwitch::minimumSizeHint() const {
    return QSize(Style::SWITCH_MIN_WIDTH, Style::SWITCH_MIN_HEIGHT);
}

void KitSwitch::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage &picture = isChecked() ? on_ : off_;
    QRectF target = rect();
    if (!picture.isNull()) {
        // Fits the picture into the widget: a 100x50 picture in a 60x40 widget becomes 60x30 and
        // starts at y = 5.
        const QSizeF fitted = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
        painter.drawImage(target, picture);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Style::INK, 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the one-pixel ring inside the picture's area. Without a
        // picture it follows the whole widget.
        painter.drawRoundedRect(target.adjusted(0.5, 0.5, -0.5, -0.5), target.height() / 2,
                                target.height() / 2);
    }
}
