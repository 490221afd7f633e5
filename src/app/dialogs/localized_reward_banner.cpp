/*
 * Fills the five text slots of a reward banner from constant tables and passes them to the base
 * class to become labels. One clamped index selects the artwork height, the rectangles and the
 * texts, so the three stay in step. Banner 0 has a wording of its own, while the others share one
 * heading pattern with a different number.
 */
#include "app/dialogs/localized_reward_banner.h"

#include "app/kit/style.h"
#include "app/kit/template_text.h"
#include "locale/localization.h"

#include <algorithm>

namespace {

// An index outside the tables takes the nearest banner: -1 gives 0 and 9 gives 3.
int banner_of(int index) {
    return std::clamp(index, 0, 3);
}

// The five texts of a banner, as shown.
std::array<QString, 5> texts_for(int banner) {
    // The empty fourth text leaves that slot hidden.
    if (banner == 0)
        return {AppLocale::t(QStringLiteral("Vitajte medzi nami")),
                AppLocale::t(QString::fromUtf8(LocalizedRewardBanner::SUBTITLES[0])),
                AppLocale::t(QStringLiteral("Jednorazovo · Brevan, Dunel, Kalmira")), QString(),
                AppLocale::t(QStringLiteral("Podmienky →"))};
    // The number goes in after the translation, so 5, 10 and 25 share one lookup key. Banner 2
    // puts 10 in place of the placeholder.
    return {fill_template(AppLocale::t(QStringLiteral("Každý %d. nákup")),
                          {QString::number(LocalizedRewardBanner::MILESTONES[size_t(banner)])}),
            AppLocale::t(QString::fromUtf8(LocalizedRewardBanner::SUBTITLES[size_t(banner)])),
            AppLocale::t(QStringLiteral("Počítajú sa nákupy nad 20 €.")),
            QStringLiteral("Brevan · Dunel · Kalmira, Bratislava"),
            AppLocale::t(QStringLiteral("Podmienky →"))};
}

} // namespace

const std::array<const char *, 4> LocalizedRewardBanner::SUBTITLES{
    "Uvítací kupón pre nového člena", "Kupón na ďalší nákup", "Viac návštev. Viac radosti.",
    "Naša veľká odmena za vernosť"};

// Neighbouring slots may overlap: in row 0 the second ends at 190 + 54 = 244 while the third
// starts at 230. The 1 by 1 rectangle belongs to the text that banner 0 leaves empty.
const std::array<std::array<QRect, 5>, 4> LocalizedRewardBanner::SLOTS{{
    {QRect(48, 20, 430, 65), QRect(48, 190, 430, 54), QRect(48, 230, 400, 40), QRect(48, 260, 1, 1),
     QRect(71, 266, 151, 51)},
    {QRect(48, 20, 430, 65), QRect(48, 186, 440, 54), QRect(48, 232, 430, 36),
     QRect(48, 261, 430, 36), QRect(71, 292, 151, 51)},
    {QRect(48, 21, 430, 65), QRect(48, 190, 430, 54), QRect(48, 237, 430, 36),
     QRect(48, 263, 430, 36), QRect(71, 293, 151, 50)},
    {QRect(48, 18, 430, 65), QRect(48, 174, 430, 50), QRect(48, 211, 430, 36),
     QRect(48, 237, 430, 36), QRect(71, 264, 151, 50)},
}};

LocalizedRewardBanner::LocalizedRewardBanner(MainApp &owner, int index, const QImage &picture,
                                             std::function<void()> action, QWidget *parent)
    : LocalizedBanner(owner, index, picture, QSize(SOURCE_WIDTH, HEIGHTS[size_t(banner_of(index))]),
                      std::move(action)) {
    setParent(parent);
    setObjectName(QStringLiteral("RewardBanner") + QString::number(index));
    const int banner = banner_of(index);
    const std::array<QString, 5> texts = texts_for(banner);
    QList<Slot> entries;
    for (size_t slot = 0; slot < SIZES.size(); ++slot) {
        Slot entry;
        entry.rect = SLOTS[size_t(banner)][slot];
        entry.size = SIZES[slot];
        // Slots 2 and 3 are the small print, in normal weight and the muted colour.
        entry.bold = slot != 2 && slot != 3;
        entry.colour = (slot == 2 || slot == 3) ? Style::MUTED : Style::INK;
        entry.centred = slot == 4;
        entry.text = texts[slot];
        entries << entry;
    }
    make_labels(QStringLiteral("RewardCopy"), entries);
}
