#pragma once

#include <QImage>

namespace tilvora {

// The foreground picture of a gift popup: 420 x 374, with alpha.
// The WebP file travels inside the program as Base64 text and is decoded
// once, at the first call that succeeds.
class GiftArtwork {
public:
    // Base64 of the WebP file, on one line (generated in the build).
    static const char DATA[];

    // The decoded picture, the same image on every call after the first
    // success; a null image while the data does not decode.
    static QImage texture();
    // How many decodes have run so far.
    static int decode_count();
};

} // namespace tilvora
