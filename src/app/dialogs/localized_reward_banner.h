#pragma once

// A reward banner of the text-free sheet (0 the welcome coupon, 1 to 3 the
// purchase rewards of the default rules) with its five copy slots: heading,
// subtitle, condition, store line and call to action. The welcome banner has
// no store line; its slot stays hidden.

#include "app/dialogs/localized_banner.h"

#include <array>

class LocalizedRewardBanner : public LocalizedBanner {
    Q_OBJECT
public:
    static constexpr int SOURCE_WIDTH = 968;
    static constexpr std::array<int, 4> HEIGHTS{352, 365, 365, 335};
    static constexpr std::array<int, 5> SIZES{44, 29, 20, 20, 24};
    // The purchase counts that the default rules' banners name.
    static constexpr std::array<int, 4> MILESTONES{0, 5, 10, 25};
    static const std::array<const char *, 4> SUBTITLES;
    static const std::array<std::array<QRect, 5>, 4> SLOTS;

    LocalizedRewardBanner(MainApp &app, int index, const QImage &picture,
                          std::function<void()> action, QWidget *parent = nullptr);
};
