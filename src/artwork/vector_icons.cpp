/*
 * Finds icons by key in a fixed table, draws each from its SVG resource when it is first asked for
 * and keeps it for later calls. get_icon() tries the shared cache, then goes through asset_for()
 * and render_svg() and wraps the raster in a MipmappedImage.
 */
#include "artwork/vector_icons.h"

#include "artwork/asset_paths.h"
#include "artwork/svg_raster.h"

#include <map>
#include <memory>

namespace tilvora {

namespace {

struct IconEntry {
    const char *key;
    const char *asset;
};

// keys(), asset_for() and get_icon() all work from this table, so a new row reaches all three; the
// asset is a name below the resource folder that asset_path() adds.
constexpr IconEntry ICONS[] = {
    {"bag", "shopping-bag.svg"},
    {"gift", "benefit-gift.svg"},
    {"welcome-coins", "benefit-coins.svg"},
    {"welcome-phone", "benefit-phone.svg"},
    {"bell", "bell-hd.svg"},
};

struct IconCache {
    // Owns the icons. Entries are not removed or replaced, so the pointers get_icon() hands out
    // stay valid for the whole run.
    std::map<QString, std::unique_ptr<const MipmappedImage>> textures;
    int rasterised = 0;
};

IconCache &cache() {
    static IconCache icons;
    return icons;
}

} // namespace

QStringList VectorIcons::keys() {
    QStringList result;
    for (const auto &entry : ICONS)
        result.append(QString::fromLatin1(entry.key));
    return result;
}

QString VectorIcons::asset_for(const QString &key) {
    for (const auto &entry : ICONS) {
        if (key == QLatin1String(entry.key))
            return asset_path(QString::fromLatin1(entry.asset));
    }
    // The empty path marks an unknown key, and get_icon() stops on it before it draws anything.
    return {};
}

const MipmappedImage *VectorIcons::get_icon(const QString &key) {
    auto &icons = cache();
    if (const auto found = icons.textures.find(key); found != icons.textures.end())
        return found->second.get();
    const QString asset = asset_for(key);
    if (asset.isEmpty())
        return nullptr;
    ++icons.rasterised;
    QImage raster = render_svg(asset);
    // Nothing is stored for a failed render, so the next call for that key draws again.
    if (raster.isNull())
        return nullptr;
    auto texture = std::make_unique<const MipmappedImage>(std::move(raster));
    // Taken before the move below, which leaves texture empty.
    const MipmappedImage *result = texture.get();
    icons.textures.emplace(key, std::move(texture));
    return result;
}

int VectorIcons::raster_count() {
    return cache().rasterised;
}

} // namespace tilvora
