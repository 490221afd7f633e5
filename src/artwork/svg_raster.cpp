#include "artwork/svg_raster.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tilvora {

QSize svg_own_size(const QString &path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    return renderer.defaultSize();
}

QImage render_svg(const QString &path, QSize pixel_size) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize size = pixel_size.isEmpty() ? renderer.defaultSize() : pixel_size;
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

} // namespace tilvora
