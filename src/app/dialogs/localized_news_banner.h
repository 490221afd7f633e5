#pragma once

// A news banner of the text-free sheet with its six copy slots: kicker,
// two-line headline, product name, sub-line, call to action and store line.

#include "app/dialogs/localized_banner.h"

#include <array>

class LocalizedNewsBanner : public LocalizedBanner {
    Q_OBJECT
public:
    static constexpr int SOURCE_WIDTH = 1224;
    static constexpr std::array<int, 2> SOURCE_HEIGHTS{548, 537};
    static constexpr std::array<int, 6> SIZES{28, 72, 44, 28, 36, 26};
    // Slot texts per item, Slovak; the product name of item 0 and the store
    // line read the same in every language.
    static const std::array<std::array<const char *, 6>, 2> COPY;
    static const std::array<std::array<QRect, 6>, 2> SLOTS;

    LocalizedNewsBanner(MainApp &app, int index, const QImage &picture,
                        std::function<void()> action, QWidget *parent = nullptr);
};
