#pragma once

#include <QString>
#include <QStringView>

// Removes the characters U+0000 to U+0020 (controls and the plain space) at
// both ends and nothing else: inner spaces stay, and so does a non-breaking
// space, which QString::trimmed() would also strip. E-mails, codes and names
// typed by the member are all trimmed by this one rule.
QString trim_text(QStringView text);
