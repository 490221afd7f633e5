#pragma once

// How the mascot grid is drawn: the pattern painted alone over a panel's
// fill, and how far one of its tiles lies from the mascot picture stretched
// into the tile at a given opacity.

#include "app/dialogs/panda_pattern.h"
#include "artwork/asset_paths.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>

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
        static const QImage mascot(tilvora::asset_path(QStringLiteral("panda-shopping-2d.png")));
        painter.drawImage(expected.rect(), mascot);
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

// The first of `tiles` that is not the mascot picture at 0.1 over `fill`
// (left blank, or drawn at another opacity), or an empty text.
inline QString tile_not_at_a_tenth(const QImage &shot, const QList<QRect> &tiles,
                                   const QColor &fill) {
    for (const QRect &tile : tiles) {
        const int blank = tile_difference(shot, tile, fill, 0.0);
        const int off = tile_difference(shot, tile, fill, 0.1);
        if (blank <= 4 || off > 2)
            return QStringLiteral("tile at %1,%2: %3 off the picture at 0.1, %4 off the fill")
                .arg(tile.x())
                .arg(tile.y())
                .arg(off)
                .arg(blank);
    }
    return {};
}

} // namespace tilvora::test
