#pragma once

#include <QList>
#include <QString>

// One frequently asked question of the help screen. `section` is "app" (the app and the loyalty
// card) or "store" (the shops and shopping). Question and answer are Slovak catalog keys.
struct FaqEntry {
    QString section;
    QString question;
    QString answer;
    bool operator==(const FaqEntry &) const = default;
};

class HelpContent {
public:
    // Fifteen entries in display order: the ten of "app", then the five of "store".
    static const QList<FaqEntry> FAQ;
};
