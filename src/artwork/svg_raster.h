#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tilvora {

// The size an SVG file declares for itself (its width and height, else its
// view box); an empty size when the file is missing or not valid SVG.
QSize svg_own_size(const QString &path);

// Renders an SVG file into a transparent ARGB32 premultiplied image of the
// given pixel size; an empty size means the file's own size. A null image
// when the file is missing or not valid SVG.
QImage render_svg(const QString &path, QSize pixel_size = {});

} // namespace tilvora
