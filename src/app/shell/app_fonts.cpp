/*
 * Builds QFont values from the names, weights and files in Style. register_main_family() has to
 * run before the main family can be found by name, while the legal links rely on an installed
 * system family.
 */
#include "app/shell/app_fonts.h"

#include "app/kit/style.h"

#include <QFontDatabase>

namespace AppFonts {

bool register_main_family() {
    // The static keeps the first result, a failure included, so later calls load nothing.
    static const bool loaded = [] {
        bool all = true;
        // The call stands to the left of &&, so a failed face doesn't keep the later ones from
        // loading.
        for (const QString &file : Style::MAIN_FONT_FILES)
            all = QFontDatabase::addApplicationFont(file) >= 0 && all;
        return all;
    }();
    return loaded;
}

QStringList main_families() {
    QStringList families{Style::MAIN_FAMILY};
    families += Style::FALLBACK_FAMILIES;
    return families;
}

QFont main_font(int weight) {
    QFont font;
    font.setFamilies(main_families());
    font.setWeight(QFont::Weight(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont legal_link_font(int pixel_size) {
    const QStringList known = QFontDatabase::families();
    QString family = Style::LEGAL_LINK_FAMILIES.back();
    for (const QString &candidate : Style::LEGAL_LINK_FAMILIES) {
        if (known.contains(candidate, Qt::CaseInsensitive)) {
            family = candidate;
            break;
        }
    }
    QFont font(family);
    font.setWeight(QFont::Weight(Style::LEGAL_LINK_WEIGHT));
    font.setPixelSize(pixel_size);
    return font;
}

QFont sized(QFont font, int pixel_size) {
    font.setPixelSize(pixel_size);
    return font;
}

} // namespace AppFonts
