#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace tilvora {

// A card picture drawn as a ground with marks over it: the ground in an
// element "ground", each mark in an element "mark-N" (N from 0, unbroken).
struct MarkedPicture {
    QImage picture;      // the whole picture at its own size
    QImage ground;       // the ground alone, same size; null without a ground
    QList<QRectF> marks; // each mark's box in the picture's pixels
};

// Renders an SVG card picture at its own size and finds its ground and marks;
// a picture without them has a null ground and no marks. Null picture when
// the file is missing or not valid SVG.
MarkedPicture render_marked_svg(const QString &path);

} // namespace tilvora
