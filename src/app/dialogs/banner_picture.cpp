#include "app/dialogs/banner_picture.h"

#include <QPainter>
#include <QResizeEvent>

BannerPicture::BannerPicture(const QImage &picture, QWidget *parent)
    : QAbstractButton(parent)
    , picture_(picture) {
    setMinimumHeight(INITIAL_MIN_HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

int BannerPicture::fitted_height(int width, QSize source) {
    if (width <= 0 || source.width() <= 0)
        return 0;
    const qint64 product = qint64(width) * source.height();
    return int((product + source.width() - 1) / source.width());
}

QSize BannerPicture::sizeHint() const {
    return {0, minimumHeight()};
}

void BannerPicture::resizeEvent(QResizeEvent *event) {
    QAbstractButton::resizeEvent(event);
    scaled_ = QPixmap();
    if (width() > 0)
        setMinimumHeight(fitted_height(width(), source_size()));
}

void BannerPicture::paintEvent(QPaintEvent *) {
    if (picture_.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize target = picture_.size().scaled(size() * ratio, Qt::KeepAspectRatio);
    if (scaled_.isNull() || scaled_.size() != target) {
        scaled_ = QPixmap::fromImage(
            picture_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(ratio);
    }
    const QSizeF shown = QSizeF(target) / ratio;
    const QPointF origin((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
    QPainter painter(this);
    painter.drawPixmap(origin, scaled_);
}
