/*
 * Cuts a picture into nine pieces at construction and later lays them out over a box of another
 * size. The constructor measures in the source's pixels while paint() works in logical units; the
 * pixel ratio given to each piece joins the two. A source that cannot be cut leaves middle_ null,
 * which makes is_null() true and paint() draw nothing. rendered() runs the same paint() on a fresh
 * transparent image.
 */
#include "artwork/nine_patch.h"

#include <QPainter>

#include <algorithm>

namespace tilvora {

namespace {
QPixmap cut(const QImage &source, const QRect &rect) {
    QPixmap part = QPixmap::fromImage(source.copy(rect));
    part.setDevicePixelRatio(source.devicePixelRatio());
    return part;
}
} // namespace

NinePatch::NinePatch(const QImage &source, int border)
    : border_(border) {
    const qreal ratio = source.devicePixelRatio();
    // A border of 12 at ratio 2 is 24 pixels, so the source must be more than 48 pixels wide and
    // high to leave at least one pixel for the middle.
    const int b = qRound(border * ratio);
    if (source.isNull() || border <= 0 || source.width() <= 2 * b || source.height() <= 2 * b)
        return;
    const int w = source.width();
    const int h = source.height();
    const int mw = w - 2 * b;
    const int mh = h - 2 * b;
    parts_[TopLeft] = cut(source, {0, 0, b, b});
    parts_[Top] = cut(source, {b, 0, mw, b});
    parts_[TopRight] = cut(source, {w - b, 0, b, b});
    parts_[Left] = cut(source, {0, b, b, mh});
    parts_[Right] = cut(source, {w - b, b, b, mh});
    parts_[BottomLeft] = cut(source, {0, h - b, b, b});
    parts_[Bottom] = cut(source, {b, h - b, mw, b});
    parts_[BottomRight] = cut(source, {w - b, h - b, b, b});
    middle_ = cut(source, {b, b, mw, mh});
}

void NinePatch::paint(QPainter &painter, const QRectF &target) const {
    if (is_null() || target.isEmpty())
        return;
    // With a border of 20 and a box 30 wide, bx is 15: the corners meet, mw is 0 and the top,
    // bottom and middle areas are empty.
    const qreal bx = std::min<qreal>(border_, target.width() / 2);
    const qreal by = std::min<qreal>(border_, target.height() / 2);
    const qreal left = target.left();
    const qreal top = target.top();
    // right and bottom are where the far pieces begin, one border inside the box's edge.
    const qreal right = target.right() - bx;
    const qreal bottom = target.bottom() - by;
    const qreal mw = target.width() - 2 * bx;
    const qreal mh = target.height() - 2 * by;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(left, top, bx, by), parts_[TopLeft], parts_[TopLeft].rect());
    painter.drawPixmap(QRectF(right, top, bx, by), parts_[TopRight], parts_[TopRight].rect());
    painter.drawPixmap(QRectF(left, bottom, bx, by), parts_[BottomLeft], parts_[BottomLeft].rect());
    painter.drawPixmap(QRectF(right, bottom, bx, by), parts_[BottomRight],
                       parts_[BottomRight].rect());
    // Edges keep their own thickness only while the box is large enough;
    // a squeezed border scales its edge pieces across that axis.
    const auto tiled = [&painter](const QRectF &area, const QPixmap &part, qreal sx, qreal sy) {
        if (area.isEmpty())
            return;
        painter.save();
        // The area is divided by the scale because the painter multiplies it back. A top edge
        // squeezed from 20 to 15 has sy = 0.75, so it is tiled over a height of 15 / 0.75 = 20,
        // one whole tile, and not cut off.
        painter.translate(area.topLeft());
        painter.scale(sx, sy);
        painter.drawTiledPixmap(QRectF(0, 0, area.width() / sx, area.height() / sy), part);
        painter.restore();
    };
    // border_ is above 0 here, since the constructor cuts pieces only for a positive border and
    // is_null() has stopped the other cases.
    const qreal sx = bx / border_;
    const qreal sy = by / border_;
    tiled(QRectF(left + bx, top, mw, by), parts_[Top], 1, sy);
    tiled(QRectF(left + bx, bottom, mw, by), parts_[Bottom], 1, sy);
    tiled(QRectF(left, top + by, bx, mh), parts_[Left], sx, 1);
    tiled(QRectF(right, top + by, bx, mh), parts_[Right], sx, 1);
    // The middle keeps scale 1 in both directions, so its texture has the same grain in a box of
    // any size.
    tiled(QRectF(left + bx, top + by, mw, mh), middle_, 1, 1);
    painter.restore();
}

QImage NinePatch::rendered(QSize size) const {
    // The new image has pixel ratio 1, so one logical unit of the border covers one pixel here,
    // whatever the source's ratio.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

} // namespace tilvora
