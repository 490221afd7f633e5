#include "artwork/news_banner_artwork.h"

#include "artwork/embedded_texture.h"

namespace tilvora {

namespace {
EmbeddedTexture &slot()
{
    static EmbeddedTexture texture{static_cast<const char *>(NewsBannerArtwork::DATA)};
    return texture;
}
} // namespace

QImage NewsBannerArtwork::texture() { return slot().texture(); }

int NewsBannerArtwork::decode_count() { return slot().decode_count(); }

} // namespace tilvora
