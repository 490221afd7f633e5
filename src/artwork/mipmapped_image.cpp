/*
 * Builds a chain of ever smaller copies of a picture once, then answers each size request from the
 * levels nearest to it. sample() picks two neighbouring levels, scales both to the requested size
 * and mixes them by how far the request lies between them. pixmap() only turns a logical size into
 * pixels and passes it to sample(). A null base leaves the chain empty, and sampling then gives a
 * null image.
 */
#include "artwork/mipmapped_image.h"

#include <algorithm>
#include <cmath>

namespace tilvora {

namespace {
QImage scaled_smooth(const QImage &image, QSize size) {
    if (image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

MipmappedImage::MipmappedImage(QImage base) {
    if (base.isNull())
        return;
    levels_.append(base.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Odd sides round down and a side that has reached 1 stays there: 420 x 374 goes through 210 x
    // 187, 105 x 93, 52 x 46, 26 x 23, 13 x 11, 6 x 5 and 3 x 2 to 1 x 1, nine levels in all.
    while (levels_.last().width() > 1 || levels_.last().height() > 1) {
        // append() may move the list's elements and end this reference; the new level is fully
        // computed before that happens.
        const QImage &previous = levels_.last();
        const QSize half(std::max(1, previous.width() / 2), std::max(1, previous.height() / 2));
        levels_.append(scaled_smooth(previous, half));
    }
}

QImage MipmappedImage::sample_without_mipmaps(QSize pixel_size) const {
    if (levels_.isEmpty() || pixel_size.isEmpty())
        return {};
    return scaled_smooth(levels_.first(), pixel_size);
}

QImage MipmappedImage::sample(QSize pixel_size) const {
    if (levels_.isEmpty() || pixel_size.isEmpty())
        return {};
    // Level of detail: how many halvings the larger side needs.
    const qreal ratio = std::max(qreal(size().width()) / pixel_size.width(),
                                 qreal(size().height()) / pixel_size.height());
    // A 400 x 400 picture asked for at 150 x 150 has ratio 2.67 and level of detail 1.42, so
    // levels 1 and 2 are mixed with 42 % of level 2. Enlarging gives a ratio below 1, which is
    // raised to 1 and so uses level 0 alone.
    const qreal lod =
        std::clamp(std::log2(std::max(ratio, qreal(1))), qreal(0), qreal(levels_.size() - 1));
    const auto lower = qsizetype(std::floor(lod));
    const qsizetype upper = std::min(lower + 1, levels_.size() - 1);
    const qreal blend = lod - qreal(lower);

    QImage result = scaled_smooth(levels_.at(lower), pixel_size);
    // On the last level there is no coarser one to mix in. A blend below 1/256 would move an 8-bit
    // channel by less than one step.
    if (upper == lower || blend < 1.0 / 256)
        return result;
    // Mixed channel by channel: both levels are premultiplied, so a linear
    // mix of the four channels is the linear filter between the levels.
    const QImage coarser = scaled_smooth(levels_.at(upper), pixel_size)
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The loop below reads pixels as QRgb, so both images must be in a 32-bit format with the same
    // channel layout.
    result = result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        // When the lower level already has the requested size, result still shares its pixels; the
        // non-const scanLine() detaches it first, so the stored level stays unchanged.
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        const auto *far = reinterpret_cast<const QRgb *>(coarser.constScanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const auto mix = [blend](int a, int b) {
                return int(std::lround(a + (b - a) * blend));
            };
            out[x] = qRgba(mix(qRed(out[x]), qRed(far[x])), mix(qGreen(out[x]), qGreen(far[x])),
                           mix(qBlue(out[x]), qBlue(far[x])), mix(qAlpha(out[x]), qAlpha(far[x])));
        }
    }
    return result;
}

QPixmap MipmappedImage::pixmap(QSize logical_size, qreal device_pixel_ratio) const {
    // Rounding up keeps the picture from falling short of its logical box: 33 units at ratio 1.5
    // are 49.5 pixels and become 50.
    const QSize pixels(int(std::ceil(logical_size.width() * device_pixel_ratio)),
                       int(std::ceil(logical_size.height() * device_pixel_ratio)));
    QPixmap pixmap = QPixmap::fromImage(sample(pixels));
    pixmap.setDevicePixelRatio(device_pixel_ratio);
    return pixmap;
}

} // namespace tilvora
