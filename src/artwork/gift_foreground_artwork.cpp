#include "artwork/gift_foreground_artwork.h"

#include "artwork/embedded_texture.h"

namespace tilvora {

namespace {
EmbeddedTexture &slot()
{
    static EmbeddedTexture texture{static_cast<const char *>(GiftArtwork::DATA)};
    return texture;
}
} // namespace

QImage GiftArtwork::texture() { return slot().texture(); }

int GiftArtwork::decode_count() { return slot().decode_count(); }

} // namespace tilvora
