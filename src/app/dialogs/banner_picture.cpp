/*
 * Draws a picture centred in a button and ties the button's minimum height to its width. A resize
 * drops the widget's scaled copy and sets the new height; the next paint takes a copy from a cache
 * shared by all banners. That cache has no lock, so painting belongs to the GUI thread.
 */
#include "app/dialogs/banner_picture.h"

#include <QCache>
#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>

namespace {

// Every page build makes new banners of the same few pictures at the same
// widths; their smooth scalings are shared, the least used dropped first.
QPixmap scaled_picture(const QImage &picture, QSize target, qreal ratio) {
    static QCache<QString, QPixmap> scalings(4 * 1024 * 1024); // pixels
    // Pixmaps go before the application does, never at static destruction.
    static const bool registered = [] {
        qAddPostRoutine([] { scalings.clear(); });
        return true;
    }();
    Q_UNUSED(registered);
    const QString key =
        QStringLiteral("%1@%2x%3").arg(picture.cacheKey()).arg(target.width()).arg(target.height());
    if (const QPixmap *found = scalings.object(key)) {
        // The ratio is set on a copy, so the cached pixmap can serve other ratios.
        QPixmap shared = *found;
        shared.setDevicePixelRatio(ratio);
        return shared;
    }
    QPixmap made =
        QPixmap::fromImage(picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    made.setDevicePixelRatio(ratio);
    // The cache owns the new pixmap and deletes it at once if its cost exceeds the limit, so the
    // caller gets its own copy.
    scalings.insert(key, new QPixmap(made), qsizetype(target.width()) * target.height());
    return made;
}

} // namespace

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
    // 64 bits keep the product from overflowing. Width 400 for a 1000x333 source gives 133200,
    // rounded up to 134.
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
    // The target is in device pixels, so a changed screen ratio is noticed here even without a
    // resize.
    if (scaled_.isNull() || scaled_.size() != target)
        scaled_ = scaled_picture(picture_, target, ratio);
    const QSizeF shown = QSizeF(target) / ratio;
    const QPointF origin((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
    QPainter painter(this);
    painter.drawPixmap(origin, scaled_);
}
