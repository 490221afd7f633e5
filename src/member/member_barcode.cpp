/*
 * Turns a digit text into symbol values, then bar positions, then an image. symbols() is the gate:
 * it gives an empty list for text it cannot encode, which becomes no bars, width 0 and a null
 * image further on. bars() and width_modules() must agree on patterns and quiet zone, because
 * texture() sizes the image from one and draws the other without bounds checks.
 */
#include "member/member_barcode.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int CHECK_MODULUS = 103;

int pattern_modules(std::string_view pattern) {
    int sum = 0;
    for (char c : pattern)
        sum += c - '0';
    return sum;
}

} // namespace

bool MemberBarcode::is_encodable(QStringView digits) {
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return false;
    // QChar::isDigit() would also accept digits of other scripts, which the subtraction in
    // symbols() would turn into wrong values.
    return std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QList<int> MemberBarcode::symbols(QStringView digits) {
    if (!is_encodable(digits))
        return {};
    const qsizetype pairs = digits.size() / 2;
    QList<int> result;
    result.reserve(pairs + 3);
    result.append(START_C);
    int sum = START_C;
    for (qsizetype i = 0; i < pairs; ++i) {
        // For "1234" the values are 12 and 34, the sum is 105 + 12 * 1 + 34 * 2 = 185, and 185 %
        // 103 gives the check value 82.
        const int value =
            (digits[2 * i].unicode() - u'0') * 10 + (digits[2 * i + 1].unicode() - u'0');
        result.append(value);
        // Reduce as we go so that very long texts cannot overflow the sum.
        sum = (sum + value * int((i + 1) % CHECK_MODULUS)) % CHECK_MODULUS;
    }
    result.append(sum % CHECK_MODULUS);
    result.append(STOP);
    return result;
}

QList<MemberBarcode::Bar> MemberBarcode::bars(QStringView digits) {
    QList<Bar> result;
    int x = QUIET_ZONE_MODULES;
    for (int symbol : symbols(digits)) {
        // Each symbol starts with a bar; the six-element patterns end in a space, so neighbouring
        // symbols never merge.
        bool is_bar = true;
        for (char c : PATTERNS[symbol]) {
            const int width = c - '0';
            if (is_bar)
                result.append({x, width});
            x += width;
            is_bar = !is_bar;
        }
    }
    return result;
}

int MemberBarcode::width_modules(QStringView digits) {
    const QList<int> list = symbols(digits);
    if (list.isEmpty())
        return 0;
    // Four digits make five symbols: 24 + 4 * 11 + 13 = 81 modules, or 324 pixels.
    int width = 2 * QUIET_ZONE_MODULES;
    for (int symbol : list)
        width += pattern_modules(PATTERNS[symbol]);
    return width;
}

QImage MemberBarcode::texture(QStringView digits) {
    // Tested before width_modules() so that an overlong text does not even get a symbol list.
    if (digits.size() > MAX_TEXTURE_DIGITS)
        return {};
    const int width = width_modules(digits);
    if (width == 0)
        return {};
    QImage image(width * PIXELS_PER_MODULE, HEIGHT_MODULES * PIXELS_PER_MODULE,
                 QImage::Format_RGBA8888);
    // QImage is null when its memory cannot be allocated, and then has no rows to write to.
    if (image.isNull())
        return {};

    // Every column is all black or all white: draw one row, then copy it down.
    constexpr uchar WHITE[4] = {255, 255, 255, 255};
    constexpr uchar BLACK[4] = {0, 0, 0, 255};
    uchar *first_row = image.scanLine(0);
    for (int px = 0; px < image.width(); ++px)
        std::memcpy(first_row + 4 * px, WHITE, 4);
    for (const Bar &bar : bars(digits)) {
        const int from = bar.x * PIXELS_PER_MODULE;
        const int to = (bar.x + bar.width) * PIXELS_PER_MODULE;
        for (int px = from; px < to; ++px)
            std::memcpy(first_row + 4 * px, BLACK, 4);
    }
    const size_t row_bytes = size_t(image.width()) * 4;
    for (int y = 1; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), first_row, row_bytes);
    return image;
}
