#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

namespace tilvora {

// The picture in one colour: every pixel takes the colour, keeping the
// picture's own alpha (times the colour's alpha). The white wordmark shows
// in ink this way.
QImage tinted(const QImage &source, const QColor &colour);
QPixmap tinted(const QPixmap &source, const QColor &colour);

} // namespace tilvora
