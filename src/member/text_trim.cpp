/*
 * Narrows a pair of indexes from both ends and copies what is left; empty or all-blank text gives
 * an empty string.
 */
#include "member/text_trim.h"

namespace {

bool is_trimmed_character(QChar c) {
    return c.unicode() <= 0x20;
}

} // namespace

QString trim_text(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && is_trimmed_character(text[first]))
        ++first;
    while (last > first && is_trimmed_character(text[last - 1]))
        --last;
    return text.sliced(first, last - first).toString();
}
