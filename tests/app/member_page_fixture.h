#pragma once

// The fixture of the page tests for a signed-in member: each case starts a
// harness in Slovak with the member signed in, and ends with the language
// and the minimum purchase amount back at their defaults.

#include "app_harness.h"

#include "locale/localization.h"

#include <memory>

namespace tilvora::test {

inline std::unique_ptr<UiHarness>
signed_in_harness(const QString &fixture = QStringLiteral("new")) {
    AppLocale::set_code(QStringLiteral("sk"), false);
    auto ui = std::make_unique<UiHarness>();
    if (!ui->sign_in_member(fixture))
        return nullptr;
    return ui;
}

inline void end_member_page_case(std::unique_ptr<UiHarness> &ui) {
    ui.reset();
    AppLocale::set_code(QStringLiteral("sk"), false);
    AppLocale::set_minimum_cents(AppLocale::DEFAULT_MINIMUM_CENTS);
}

} // namespace tilvora::test
