#pragma once

#include <QImage>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tilvora {

// A picture drawn in nine parts: the four corners at their own size, the
// four edges repeated (tiled) along their side and the middle repeated
// across and down, so the picture covers a box of any size without
// stretching. The texture boxes of the cards and patterns are drawn this way.
class NinePatch {
public:
    NinePatch() = default;
    // border: the width of every side's border in logical pixels; the source
    // holds border * devicePixelRatio() pixels per side.
    NinePatch(const QImage &source, int border);

    bool is_null() const { return middle_.isNull(); }
    int border() const { return border_; }

    // Paints the nine parts into target. A box smaller than both borders
    // together gets its corners shrunk to half its width or height.
    void paint(QPainter &painter, const QRectF &target) const;

    // The picture painted into a new transparent image of that size.
    QImage rendered(QSize size) const;

private:
    enum Part { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };
    QPixmap parts_[8];
    QPixmap middle_;
    int border_ = 0;
};

} // namespace tilvora
