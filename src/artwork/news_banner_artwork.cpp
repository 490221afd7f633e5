/*
 * Takes the picture and its decode count from the single slot that embedded_slot() holds for
 * NewsBannerArtwork.
 */
#include "artwork/news_banner_artwork.h"

#include "artwork/embedded_texture.h"

namespace tilvora {

QImage NewsBannerArtwork::texture() {
    return embedded_slot<NewsBannerArtwork>().texture();
}

int NewsBannerArtwork::decode_count() {
    return embedded_slot<NewsBannerArtwork>().decode_count();
}

} // namespace tilvora
