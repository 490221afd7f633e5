// Member barcode on arbitrary texts: only non-empty even runs of ASCII digits
// are encoded, the symbols follow the Code 128 set C rules, and the texture,
// read back bar by bar like a scanner would, gives the digits again.

#include "fuzz_support.h"

#include "member/member_barcode.h"

#include <QImage>

#include <cstring>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// An independent statement of what may be encoded, held against is_encodable below. It compares
// code units because QChar::isDigit also accepts digits of other scripts, which set C has no
// symbols for.
bool is_even_digit_run(const QString &text) {
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

// Needs an even digit run. "1234" has two pairs, so five symbols: start C, 12, 34, check value,
// stop. With start C worth 105 the sum is 105 + 12 * 1 + 34 * 2 = 185, and the check value is 185
// % 103 = 82.
void check_symbols(const QString &digits, const QList<int> &symbols) {
    const qsizetype pairs = digits.size() / 2;
    FUZZ_REQUIRE(symbols.size() == pairs + 3, "n digits give n/2 + 3 symbols");
    FUZZ_REQUIRE(symbols.first() == MemberBarcode::START_C, "the first symbol is start C");
    FUZZ_REQUIRE(symbols.last() == MemberBarcode::STOP, "the last symbol is stop");
    qint64 sum = MemberBarcode::START_C;
    for (qsizetype i = 0; i < pairs; ++i) {
        const int pair = digits.mid(2 * i, 2).toInt();
        FUZZ_REQUIRE(symbols[i + 1] == pair, "each digit pair is one symbol of its value");
        sum += qint64(pair) * (i + 1);
    }
    FUZZ_REQUIRE(symbols[pairs + 1] == int(sum % 103), "check value is the weighted sum mod 103");
}

// The run lengths of one pixel row, in pixels, starting with the colour of
// the first pixel (white for a barcode).
QList<int> runs_of(const QImage &image, int y) {
    // Needs a row of at least one pixel. The first pixel equals `current` by construction, so each
    // run is at least 1 long and together they add up to the width.
    QList<int> runs;
    QRgb current = image.pixel(0, y);
    int length = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (pixel != current) {
            runs.append(length);
            current = pixel;
            length = 0;
        }
        ++length;
    }
    // No colour change closes the last run, so it is added here; without it the right quiet zone
    // would be lost.
    runs.append(length);
    return runs;
}

// Turns `count` element widths into a table index: widths 2, 1, 1, 2, 3, 2 become "211232", the
// pattern of start C. Comparing whole strings keeps six elements from matching the seven of stop.
std::optional<int> symbol_of(const QList<int> &modules, qsizetype from, qsizetype count) {
    if (from + count > modules.size())
        return std::nullopt;
    std::string pattern;
    for (qsizetype i = from; i < from + count; ++i) {
        if (modules[i] < 1 || modules[i] > 4)
            return std::nullopt;
        pattern += char('0' + modules[i]);
    }
    for (std::size_t value = 0; value < MemberBarcode::PATTERNS.size(); ++value) {
        if (MemberBarcode::PATTERNS[value] == pattern)
            return int(value);
    }
    return std::nullopt;
}

// Reads the symbols back from the pixels: quiet zone, six elements per
// symbol, seven for the stop pattern, quiet zone.
QList<int> scan(const QImage &image) {
    // Row 0 can stand for the whole image because check_texture has compared the other rows with
    // it before calling this.
    const QList<int> runs = runs_of(image, 0);
    QList<int> modules;
    for (int run : runs) {
        FUZZ_REQUIRE(run % MemberBarcode::PIXELS_PER_MODULE == 0, "every edge lies on a module");
        modules.append(run / MemberBarcode::PIXELS_PER_MODULE);
    }
    FUZZ_REQUIRE(modules.size() >= 3, "the drawing has bars");
    FUZZ_REQUIRE(modules.first() == MemberBarcode::QUIET_ZONE_MODULES, "left quiet zone of 12");
    FUZZ_REQUIRE(modules.last() == MemberBarcode::QUIET_ZONE_MODULES, "right quiet zone of 12");
    QList<int> symbols;
    // Elements 0 and `end` are the quiet zones, so reading starts at 1 and must finish on `end`.
    qsizetype at = 1;
    const qsizetype end = modules.size() - 1;
    while (at < end) {
        // Ordinary symbols take six elements, so exactly seven are left only in front of the stop
        // pattern. Two digits give 3 * 6 + 7 = 25 elements: `at` goes 1, 7, 13, 19 with `end` at
        // 26, and 26 - 19 is 7.
        const bool is_stop = end - at == 7;
        const auto symbol = symbol_of(modules, at, is_stop ? 7 : 6);
        FUZZ_REQUIRE(symbol.has_value(), "every symbol is a pattern of the table");
        symbols.append(*symbol);
        at += is_stop ? 7 : 6;
    }
    FUZZ_REQUIRE(at == end, "the symbols fill the drawing exactly");
    return symbols;
}

void check_texture(const QString &digits, const QList<int> &symbols) {
    const QImage image = MemberBarcode::texture(digits);
    // Overlong digit runs still have symbols, which check_symbols has tested by now; only the
    // drawing is refused.
    if (digits.size() > MemberBarcode::MAX_TEXTURE_DIGITS) {
        FUZZ_REQUIRE(image.isNull(), "texts over the length limit get no image");
        return;
    }
    FUZZ_REQUIRE(!image.isNull(), "an encodable text gives an image");
    const qsizetype n = digits.size();
    // Two quiet zones of 12, n/2 + 2 symbols of 11 modules and a stop of 13 add up to this. Two
    // digits give (22 + 118) / 2 = 70 modules, 280 pixels; an even n keeps the division exact.
    const qsizetype width_modules = (11 * n + 118) / 2; // 5.5 n + 59
    FUZZ_REQUIRE(MemberBarcode::width_modules(digits) == width_modules, "W = 5.5 n + 59");
    FUZZ_REQUIRE(image.width() == 4 * width_modules, "the image is 4 x W wide");
    FUZZ_REQUIRE(image.height() == 144, "the image is 144 high");
    FUZZ_REQUIRE(image.format() == QImage::Format_RGBA8888, "the image is 8-bit RGBA");

    const QRgb white = qRgba(255, 255, 255, 255);
    const QRgb black = qRgba(0, 0, 0, 255);
    for (int x = 0; x < image.width(); ++x) {
        const QRgb top = image.pixel(x, 0);
        FUZZ_REQUIRE(top == white || top == black, "every pixel is opaque black or white");
        // 48 columns are the 12 quiet modules at 4 pixels each.
        if (x < 48 || x >= image.width() - 48)
            FUZZ_REQUIRE(top == white, "the 48 outer columns on each side are white");
    }
    for (int y = 1; y < image.height(); ++y) {
        FUZZ_REQUIRE(std::memcmp(image.constScanLine(y), image.constScanLine(0),
                                 size_t(image.bytesPerLine())) == 0,
                     "every column is uniform");
    }
    FUZZ_REQUIRE(scan(image) == symbols, "the scanned symbols are the encoded ones");
    // Each of the n/2 + 2 ordinary symbols has three bars and stop has four, so two digits give
    // 13.
    FUZZ_REQUIRE(MemberBarcode::bars(digits).size() == (3 * n) / 2 + 10,
                 "the drawing holds 1.5 n + 10 bars");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Without a first byte there is no mode to read, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    // Mode 0: the rest is the text as UTF-8. Otherwise mostly digit texts,
    // where the encoder does its work, and now and then any text at all.
    FuzzedDataProvider input(data + 1, size - 1);
    QString digits;
    if (data[0] == 0)
        digits = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    else if (data[0] % 4 == 1)
        digits = fuzz_text(input, 64);
    else
        digits = fuzz_text_from(input, u"0123456789", 1100);

    const QList<int> symbols = MemberBarcode::symbols(digits);
    if (!is_even_digit_run(digits)) {
        FUZZ_REQUIRE(!MemberBarcode::is_encodable(digits), "only even ASCII digit runs encode");
        FUZZ_REQUIRE(symbols.isEmpty(), "an unencodable text has no symbols");
        FUZZ_REQUIRE(MemberBarcode::bars(digits).isEmpty(), "an unencodable text has no bars");
        FUZZ_REQUIRE(MemberBarcode::width_modules(digits) == 0, "an unencodable text has no width");
        FUZZ_REQUIRE(MemberBarcode::texture(digits).isNull(), "an unencodable text has no image");
        return 0;
    }
    FUZZ_REQUIRE(MemberBarcode::is_encodable(digits), "every even ASCII digit run encodes");
    check_symbols(digits, symbols);
    check_texture(digits, symbols);
    return 0;
}
