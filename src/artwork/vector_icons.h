#pragma once

#include "artwork/mipmapped_image.h"

#include <QString>
#include <QStringList>

namespace tilvora {

// Five SVG icons, each rasterised once at its own size with its complete
// chain of mipmaps and kept for the whole run, one texture per key.
class VectorIcons {
public:
    // The keys and the asset behind each, in table order.
    static QStringList keys();
    static QString asset_for(const QString &key);

    // The icon of one of the five keys; the same object on every call for
    // that key. Any other key gives nullptr and caches nothing.
    static const MipmappedImage *get_icon(const QString &key);
    // How many icons have been rasterised so far.
    static int raster_count();
};

} // namespace tilvora
