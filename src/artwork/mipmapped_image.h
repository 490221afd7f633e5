#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

namespace tilvora {

// A picture with its complete chain of mipmaps: level 0 at full size, each
// next level half as large (at least 1 pixel per side), ending at 1 x 1.
class MipmappedImage {
public:
    explicit MipmappedImage(QImage base);

    QSize size() const { return levels_.isEmpty() ? QSize() : levels_.first().size(); }
    qsizetype level_count() const { return levels_.size(); }
    const QImage &level(qsizetype index) const { return levels_.at(index); }

    // The picture at a pixel size, filtered linearly between the two mipmap
    // levels around it (trilinear filtering, as a GPU would draw it small).
    QImage sample(QSize pixel_size) const;
    // The same, without mipmaps: level 0 scaled smoothly.
    QImage sample_without_mipmaps(QSize pixel_size) const;
    // sample() for a logical size on a screen with the given pixel ratio.
    QPixmap pixmap(QSize logical_size, qreal device_pixel_ratio = 1.0) const;

private:
    QList<QImage> levels_;
};

} // namespace tilvora
