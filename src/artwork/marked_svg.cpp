/*
 * Draws an SVG card picture whole and its ground alone, and measures each mark in the picture's
 * pixels. render_marked_svg() looks in its table first and calls rendered() on a miss. rendered()
 * takes the whole picture from render_svg(), then opens the file with its own renderer to reach
 * single elements. Both images share one size, so the ground and the boxes line up with the
 * picture.
 */
#include "artwork/marked_svg.h"

#include "artwork/svg_raster.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

namespace tilvora {

namespace {

// The strokes of a mark reach past the box its outline gives.
constexpr qreal STROKE_REACH = 2.0;

MarkedPicture rendered(const QString &path) {
    MarkedPicture result;
    result.picture = render_svg(path);
    QSvgRenderer renderer(path);
    if (result.picture.isNull() || !renderer.isValid() ||
        !renderer.elementExists(QStringLiteral("ground")))
        return result;
    const QRectF view = renderer.viewBoxF();
    // Qt applies chained transforms to a point last call first: the view box origin is subtracted,
    // then the scale applies. With a view box starting at x = 10, 200 wide, and a picture 400
    // wide, x = 60 becomes (60 - 10) * 2 = 100.
    const QTransform to_pixels = QTransform::fromScale(result.picture.width() / view.width(),
                                                       result.picture.height() / view.height())
                                     .translate(-view.left(), -view.top());
    // boundsOnElement() leaves out the transforms of parent elements, so transformForElement() is
    // applied before the step to pixels.
    const auto pixel_box = [&](const QString &id) {
        return to_pixels.mapRect(
            renderer.transformForElement(id).mapRect(renderer.boundsOnElement(id)));
    };

    result.ground = QImage(result.picture.size(), QImage::Format_ARGB32_Premultiplied);
    result.ground.fill(Qt::transparent);
    QPainter painter(&result.ground);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // render() stretches an element to fill the box it is given; the element's own pixel box keeps
    // it in its place.
    renderer.render(&painter, QStringLiteral("ground"), pixel_box(QStringLiteral("ground")));
    painter.end();

    // The first missing number ends the search: mark-0, mark-1 and mark-3 give two boxes.
    for (int n = 0;; ++n) {
        const QString id = QStringLiteral("mark-%1").arg(n);
        if (!renderer.elementExists(id))
            break;
        // The reach is in view box units: at a scale of 2 each box grows by 4 pixels on every
        // side.
        const qreal reach = STROKE_REACH * to_pixels.m11();
        result.marks.append(pixel_box(id).adjusted(-reach, -reach, reach, reach));
    }
    return result;
}

} // namespace

MarkedPicture render_marked_svg(const QString &path) {
    // Compiled-in pictures never change: each is read once.
    static QHash<QString, MarkedPicture> known;
    if (!path.startsWith(QLatin1String(":/")))
        return rendered(path);
    const auto found = known.constFind(path);
    if (found != known.constEnd())
        return *found;
    MarkedPicture picture = rendered(path);
    // A failed render is not stored, so the next call for that path tries again.
    if (!picture.picture.isNull())
        known.insert(path, picture);
    return picture;
}

} // namespace tilvora
