#pragma once

// The look of the whole app in one place: palette, sizes, radii, margins and
// the font files. The widget kit reads these; screens use the kit and the
// palette rather than literals of their own.

#include <QColor>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace Style {

// Palette.
inline const QColor AQUA{0x2d, 0xe8, 0xde};
inline const QColor PALE{0xe4, 0xfb, 0xf9};
inline const QColor INK{0x17, 0x1a, 0x24};
inline const QColor MUTED{0x60, 0x65, 0x73};
inline const QColor LINE{0xe3, 0xe7, 0xec};
inline const QColor WHITE{0xff, 0xff, 0xff};
inline const QColor TRANSPARENT{0, 0, 0, 0};
inline const QColor FIELD_IDLE{0xf8, 0xfa, 0xfc};
inline const QColor FEEDBACK{0x8c, 0x29, 0x46};
inline const QColor CARD_PAGE_BACKGROUND{0xf8, 0xf9, 0xfb};
inline const QColor NAV_ACTIVE{0xa1, 0xf3, 0xee};
inline const QColor BUSY_VEIL{0xff, 0xff, 0xff, 240}; // white at 94 %
inline const QColor DIALOG_BACKDROP{0, 0, 0, 122};    // black at 48 %

// AQUA with every channel times 0.88: a pressed button.
QColor pressed_aqua();

// Boxes.
inline constexpr int RADIUS = 18;
inline const QMargins BOX_MARGINS{16, 14, 16, 14};
inline constexpr int NINE_PART_BORDER = 18;
inline constexpr int NAV_PILL_RADIUS = 30;

// Text sizes (pixels).
inline constexpr int TEXT_SIZE = 16;
inline constexpr int BOLD_FROM_SIZE = 22;
inline constexpr int TITLE_SIZE = 30;
inline constexpr int CAPTION_LINE_SIZE = 10;
inline constexpr int BUTTON_TEXT_SIZE = 16;
inline constexpr int FIELD_LABEL_SIZE = 14;
inline constexpr int FIELD_TEXT_SIZE = 17;
inline constexpr int CHECKBOX_TEXT_SIZE = 14;
inline constexpr int LEGAL_SIZE = 11;
inline constexpr int FEEDBACK_SIZE = 14;
inline constexpr int NAV_CAPTION_SIZE = 12;
inline constexpr int BUSY_TEXT_SIZE = 18;

// Control sizes.
inline constexpr int BUTTON_MIN_HEIGHT = 52;
inline constexpr int BACK_BUTTON_MIN_HEIGHT = 38;
inline constexpr int FIELD_MIN_HEIGHT = 48;
inline constexpr int CHECKBOX_MIN_HEIGHT = 48;
inline constexpr int CHECK_MARK_SIZE = 24;
inline constexpr int EYE_BUTTON_SIZE = 48;
inline constexpr int EYE_ICON_SIZE = 22;
inline constexpr int BUTTON_ICON_SIZE = 20;
// Between a button's or check box's image and its caption.
inline constexpr int IMAGE_GAP = 8;
inline constexpr int BRAND_ROW_MIN_HEIGHT = 34;
inline constexpr int BRAND_EMBLEM_HEIGHT = 32;
inline constexpr int BRAND_WORDMARK_HEIGHT = 24;
inline constexpr int BRAND_WORDMARK_MIN_WIDTH = 194;
inline constexpr int EMBLEM_ONLY_HEIGHT = 90;
inline constexpr int NAV_ENTRY_MIN_WIDTH = 60;
inline constexpr int NAV_ENTRY_MIN_HEIGHT = 64;
inline constexpr int NAV_ICON_HEIGHT = 22;
inline constexpr int NAV_CONTENT_TOP = 8;
// The two-state switch and the menu rows.
inline constexpr int SWITCH_MIN_WIDTH = 52;
inline constexpr int SWITCH_MIN_HEIGHT = 48;
inline constexpr int MENU_ROW_MIN_HEIGHT = 44;
inline constexpr int MENU_ROW_INSET = 12;
inline constexpr int MENU_ICON_HEIGHT = 22;
inline constexpr int MENU_ARROW_HEIGHT = 16;

// Spacing.
inline const QMargins PAGE_MARGINS{20, 20, 20, 18};
inline constexpr int SHELL_SPACING = 10;
inline constexpr int BODY_SPACING = 14;
inline constexpr int CHECKOUT_SPACING = 16;
inline constexpr int CARD_SPACING = 12;
inline constexpr int SECRET_ROW_SPACING = 8;
inline constexpr int BRAND_SPACING = 12;
inline constexpr int NAV_SPACING = 5;
inline constexpr int NAV_CONTENT_SPACING = 4;
inline constexpr int FOOTER_SPACING = 20;
inline constexpr int FOOTER_MIN_HEIGHT = 34;
inline const QMargins LINK_MARGINS{4, 4, 4, 4};

// The window on a desktop: a phone held upright.
inline constexpr QSize PHONE_SIZE{390, 844};

// Fonts. The main family ships as three static faces of one variable font.
inline const QString MAIN_FAMILY = QStringLiteral("Nunito");
inline constexpr int REGULAR_WEIGHT = 500;
inline constexpr int MEDIUM_WEIGHT = 700;
inline constexpr int BOLD_WEIGHT = 850;
inline const std::array<QString, 3> MAIN_FONT_FILES{
    QStringLiteral(":/fonts/Nunito-500.ttf"),
    QStringLiteral(":/fonts/Nunito-700.ttf"),
    QStringLiteral(":/fonts/Nunito-850.ttf"),
};
// Fallbacks in order: Latin, Greek and Cyrillic first, then Chinese.
inline const QStringList FALLBACK_FAMILIES{QStringLiteral("Noto Sans"),
                                           QStringLiteral("Noto Sans CJK SC")};
// The system font of the legal links, looked up in this order.
inline const QStringList LEGAL_LINK_FAMILIES{QStringLiteral("Arial Black"), QStringLiteral("Arial"),
                                             QStringLiteral("Helvetica"),
                                             QStringLiteral("sans-serif")};
inline constexpr int LEGAL_LINK_WEIGHT = 900;

} // namespace Style
