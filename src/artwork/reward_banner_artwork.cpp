#include "artwork/reward_banner_artwork.h"

#include "artwork/embedded_texture.h"

namespace tilvora {

namespace {
EmbeddedTexture &slot()
{
    static EmbeddedTexture texture{static_cast<const char *>(RewardBannerArtwork::DATA)};
    return texture;
}
} // namespace

QImage RewardBannerArtwork::texture() { return slot().texture(); }

int RewardBannerArtwork::decode_count() { return slot().decode_count(); }

} // namespace tilvora
