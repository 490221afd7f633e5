#pragma once

// How the mascot grid is drawn: the pattern painted alone over a panel's
// fill, and how far one of its tiles lies from the mascot picture stretched
// into the tile at a given opacity.

#include "app/dialogs/panda_pattern.h"
#include "artwork/asset_paths.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace tilvora::test {

// The pattern painted over a flat `fill` of its panel's size, without the
// panel's own content.
inline QImage pattern_alone(PandaPattern *pattern, const QColor &fill) {
    QImage image(pattern->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    pattern->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The largest difference in any channel between the tile `tile` of `shot`
// and the mascot picture stretched into it at `opacity` over `fill`.
inline int tile_difference(const QImage &shot, const QRect &tile, const QColor &fill,
                           qreal opacity) {
    QImage expected(tile.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(fill);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(opacity);
        painter.drawImage(expected.rect(),
                          QImage(tilvora::asset_path(QStringLiteral("panda-shopping-2d.png"))));
    }
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) {
            const QRgb a = shot.pixel(tile.x() + x, tile.y() + y), b = expected.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    return largest;
}

// Whether the mascot picture shows in the tile at all: it differs from the
// plain fill there.
inline bool tile_shows(const QImage &shot, const QRect &tile, const QColor &fill) {
    return tile_difference(shot, tile, fill, 0.0) > 4;
}

} // namespace tilvora::test
