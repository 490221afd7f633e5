#include "artwork/svg_raster.h"

#include <QCache>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace tilvora {

namespace {

// Compiled-in resources never change, so their sizes and renders are kept:
// pages are rebuilt at every visit and draw the same icons again and again.
bool is_resource(const QString &path) {
    return path.startsWith(QLatin1String(":/"));
}

// At most this many pixels of renders are kept; the least used go first.
constexpr qsizetype RENDER_CACHE_PIXELS = 4 * 1024 * 1024;

QImage rendered(const QString &path, QSize pixel_size) {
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

} // namespace

QSize svg_own_size(const QString &path) {
    static QHash<QString, QSize> known;
    if (is_resource(path)) {
        const auto found = known.constFind(path);
        if (found != known.constEnd())
            return *found;
    }
    QSvgRenderer renderer(path);
    const QSize size = renderer.isValid() ? renderer.defaultSize() : QSize();
    if (is_resource(path) && renderer.isValid())
        known.insert(path, size);
    return size;
}

QImage render_svg(const QString &path, QSize pixel_size) {
    if (!is_resource(path))
        return rendered(path, pixel_size);
    static QCache<QString, QImage> renders(RENDER_CACHE_PIXELS);
    const QString key = path + u'@' + QString::number(pixel_size.width()) + u'x' +
                        QString::number(pixel_size.height());
    if (const QImage *found = renders.object(key))
        return *found;
    QImage image = rendered(path, pixel_size);
    const qsizetype cost = qsizetype(image.width()) * image.height();
    if (!image.isNull() && cost <= RENDER_CACHE_PIXELS)
        renders.insert(key, new QImage(image), cost);
    return image;
}

} // namespace tilvora
