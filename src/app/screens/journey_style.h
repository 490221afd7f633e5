#pragma once

// Sizes and colours of the first-run pages (welcome, registration, the
// pending registration, sign-in and recovery) and of the member-data inputs.

#include <QColor>

namespace JourneyStyle {

inline constexpr int SMALL_TEXT_SIZE = 13;
inline constexpr int LEAD_TEXT_SIZE = 18;
inline constexpr int MUTED_TEXT_SIZE = 14;
inline constexpr int WELCOME_SUBTITLE_SIZE = 19;
// The registration form's rows stand closer than other pages' do.
inline constexpr int FORM_SPACING = 8;

// Live hints of the registration form.
inline const QColor HINT_VALID{0x08, 0x7f, 0x83};
inline const QColor HINT_INVALID{0xa1, 0x36, 0x36};

// Birth-date inputs.
inline constexpr int BIRTH_DATE_SPACING = 10;
inline constexpr int BIRTH_DATE_CAPTION_SIZE = 13;
inline constexpr int PHONE_MAX_LENGTH = 40;
inline constexpr int CODE_MAX_LENGTH = 10;

// Welcome page.
inline constexpr int EMBLEM_SIZE = 54;
inline constexpr int WORDMARK_HEIGHT = 29;
inline constexpr int HERO_HEIGHT = 255;
inline constexpr int WELCOME_CAPTION_SIZE = 14;
inline constexpr int WELCOME_CAPTION_LINE_SPACING = 4;
inline constexpr int WELCOME_CAPTION_INSET = 14;
inline constexpr int WELCOME_CAPTION_TOP = 6;

// Intro animation of the emblem.
inline constexpr double INTRO_START_SCALE = 0.82;
inline constexpr int INTRO_FADE_MS = 500;
inline constexpr int INTRO_SCALE_MS = 750;

} // namespace JourneyStyle
