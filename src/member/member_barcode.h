#pragma once

#include <QImage>
#include <QList>
#include <QStringView>

#include <array>
#include <string_view>

// Code 128 barcodes in code set C (two digits per symbol) for the member card and coupons.
// The digits themselves are never drawn; the screens print them as a separate label.
class MemberBarcode {
public:
    // Element widths in modules, bar first, indexed by symbol value. 0-105 have six elements
    // (11 modules); 106 is the stop pattern with its closing bar (13 modules).
    static constexpr std::array<std::string_view, 107> PATTERNS = {
        "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212",
        "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221",
        "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122",  "321221",
        "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",  "131321",
        "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",  "132131",
        "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311",  "213131",
        "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411",  "431111",
        "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412",  "122114",
        "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  "111242",
        "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211",  "212141",
        "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113",  "411311",
        "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
    };

    static constexpr int START_C = 105;
    static constexpr int STOP = 106;
    static constexpr int QUIET_ZONE_MODULES = 12;
    static constexpr int HEIGHT_MODULES = 36;
    static constexpr int PIXELS_PER_MODULE = 4;
    // Longer texts (far beyond any card or coupon code) get no image rather than a huge one.
    static constexpr int MAX_TEXTURE_DIGITS = 1000;

    // One bar of the drawing, left edge and width in modules.
    struct Bar {
        int x = 0;
        int width = 0;
        friend bool operator==(const Bar &, const Bar &) = default;
    };

    // A non-empty text of an even number of ASCII digits; nothing else can be encoded.
    static bool is_encodable(QStringView digits);

    // Start C, one value per digit pair, the check value, stop. Empty when not encodable.
    static QList<int> symbols(QStringView digits);

    // The bars left to right, after the left quiet zone. Empty when not encodable.
    static QList<Bar> bars(QStringView digits);

    // Width of the whole drawing in modules, quiet zones included; 0 when not encodable.
    static int width_modules(QStringView digits);

    // Opaque RGBA image, 4 px per module, 144 px high, black bars on white.
    // A null image when the text is not encodable or longer than MAX_TEXTURE_DIGITS.
    static QImage texture(QStringView digits);
};
