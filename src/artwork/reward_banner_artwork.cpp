/*
 * Reads both the picture and its decode count from the slot that embedded_slot() shares across the
 * process for RewardBannerArtwork.
 */
#include "artwork/reward_banner_artwork.h"

#include "artwork/embedded_texture.h"

namespace tilvora {

QImage RewardBannerArtwork::texture() {
    return embedded_slot<RewardBannerArtwork>().texture();
}

int RewardBannerArtwork::decode_count() {
    return embedded_slot<RewardBannerArtwork>().decode_count();
}

} // namespace tilvora
