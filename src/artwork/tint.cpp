/*
 * Recolours a picture by filling a copy of it with one colour, weighted by the alpha already
 * there. The pixmap overload goes through the image overload and sets the pixel ratio again, so
 * the logical size stays the same.
 */
#include "artwork/tint.h"

#include <QPainter>

namespace tilvora {

QImage tinted(const QImage &source, const QColor &colour) {
    if (source.isNull())
        return {};
    QImage result = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    // SourceIn multiplies the two alphas: 128 in the picture and 128 in the colour give about 64.
    // A source without alpha counts as opaque and becomes a plain filled rectangle.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), colour);
    painter.end();
    return result;
}

QPixmap tinted(const QPixmap &source, const QColor &colour) {
    if (source.isNull())
        return {};
    QPixmap result = QPixmap::fromImage(tinted(source.toImage(), colour));
    result.setDevicePixelRatio(source.devicePixelRatio());
    return result;
}

} // namespace tilvora
