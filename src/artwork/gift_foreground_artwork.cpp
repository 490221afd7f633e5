/*
 * Forwards both calls to the one process-wide slot of GiftArtwork, so the picture and its count
 * come from the same object.
 */
#include "artwork/gift_foreground_artwork.h"

#include "artwork/embedded_texture.h"

namespace tilvora {

QImage GiftArtwork::texture() {
    return embedded_slot<GiftArtwork>().texture();
}

int GiftArtwork::decode_count() {
    return embedded_slot<GiftArtwork>().decode_count();
}

} // namespace tilvora
