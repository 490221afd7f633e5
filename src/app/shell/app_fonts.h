#pragma once

// The app's fonts: the three static faces of the main family (compiled into
// the program) with their fallbacks, and the system font of the legal links.

#include <QFont>
#include <QStringList>

namespace AppFonts {

// Registers the main family's faces with the font database once per process.
// False when a face could not be loaded (the text then falls back to the
// fallback families).
bool register_main_family();

// The main family with its fallbacks, at the given weight (500, 700 or 850).
QFont main_font(int weight);

// The families of main_font() in the order in which glyphs are looked up.
QStringList main_families();

// The system font of the legal links: the first of the looked-up families
// that the font database has, else the last name for the platform to resolve.
QFont legal_link_font(int pixel_size);

// A copy of font at the given pixel size.
QFont sized(QFont font, int pixel_size);

} // namespace AppFonts
