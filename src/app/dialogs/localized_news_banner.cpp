/*
 * Fills the six text slots of a news banner from constant tables and hands them to the base class,
 * which turns them into labels. The index picks one of two table rows, and that row supplies the
 * artwork height, the slot rectangles and the texts together. Translation happens once, during
 * construction.
 */
#include "app/dialogs/localized_news_banner.h"

#include "app/kit/style.h"
#include "locale/localization.h"

#include <QLabel>

#include <algorithm>

namespace {

const QColor KICKER{0x00, 0xc6, 0xc7};

// Keeps the table lookups in range: -1 reads item 0 and 7 reads item 1.
int item_of(int index) {
    return std::clamp(index, 0, 1);
}

} // namespace

const std::array<std::array<const char *, 6>, 2> LocalizedNewsBanner::COPY{{
    {"NOVINKY TILVORA", "Malý dumpling.\nVeľká radosť.", "Squishy Dumpling",
     "Mäkký na dotyk. Roztomilý na pohľad.", "Objavte v predajni →",
     "Brevan · Dunel · Kalmira, Bratislava"},
    {"V CENTRE POZORNOSTI", "Trochu lesku\ndo každého dňa.", "Trblietavé squishy kocky",
     "Farby, trblietky a hravý dotyk.", "Vyberte si svoju farbu →",
     "Brevan · Dunel · Kalmira, Bratislava"},
}};

// Rows and columns run parallel to COPY and SIZES, so a slot moved here must move there too.
const std::array<std::array<QRect, 6>, 2> LocalizedNewsBanner::SLOTS{{
    {QRect(48, 48, 550, 44), QRect(44, 94, 560, 180), QRect(48, 275, 490, 56),
     QRect(48, 341, 495, 48), QRect(88, 401, 336, 74), QRect(48, 488, 550, 48)},
    {QRect(48, 48, 550, 44), QRect(44, 88, 525, 176), QRect(48, 264, 490, 54),
     QRect(48, 318, 485, 48), QRect(88, 379, 359, 74), QRect(48, 471, 550, 48)},
}};

LocalizedNewsBanner::LocalizedNewsBanner(MainApp &owner, int index, const QImage &picture,
                                         std::function<void()> action, QWidget *parent)
    : LocalizedBanner(owner, index, picture,
                      QSize(SOURCE_WIDTH, SOURCE_HEIGHTS[size_t(item_of(index))]),
                      std::move(action)) {
    setParent(parent);
    // The name carries the index as given, not the clamped one.
    setObjectName(QStringLiteral("NewsBanner") + QString::number(index));
    const size_t item = size_t(item_of(index));
    QList<Slot> entries;
    for (size_t slot = 0; slot < SIZES.size(); ++slot) {
        Slot entry;
        entry.rect = SLOTS[item][slot];
        entry.size = SIZES[slot];
        entry.bold = slot != 3 && slot != 5;
        entry.colour = slot == 0 ? KICKER : Style::INK;
        entry.centred = slot == 4;
        entry.text = AppLocale::t(QString::fromUtf8(COPY[item][slot]));
        entries << entry;
    }
    // The headline may hold a line break, which becomes a space so that the tooltip stays on one
    // line.
    setToolTip(QString(entries.at(1).text).replace(u'\n', u' '));
    make_labels(QStringLiteral("BannerCopy"), entries);
}
