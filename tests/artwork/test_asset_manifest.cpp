// Every image the screens load by name: it exists, decodes and meets what
// its place on screen asks of it.
#include "artwork/asset_paths.h"
#include "artwork/gift_foreground_artwork.h"
#include "artwork/marked_svg.h"
#include "artwork/news_banner_artwork.h"
#include "artwork/reward_banner_artwork.h"
#include "artwork/svg_raster.h"

#include <QFile>
#include <QImageReader>
#include <QtTest>

#include <array>
#include <cmath>

using namespace tilvora;

namespace {

const QColor INK(0x17, 0x1a, 0x24);

double channel(double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage load(const QString &name) {
    if (name.endsWith(QLatin1String(".svg")))
        return render_svg(asset_path(name)).convertToFormat(QImage::Format_ARGB32);
    return QImage(asset_path(name)).convertToFormat(QImage::Format_ARGB32);
}

QColor mean_colour(const QImage &image, const QRect &rect) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
        }
    return QColor(int(r / n), int(g / n), int(b / n));
}

QColor darkest(const QImage &image, const QRect &rect) {
    QColor result = Qt::white;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (luminance(c) < luminance(result))
                result = c;
        }
    return result;
}

bool has_alpha_below(const QImage &image, int limit) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) < limit)
                return true;
    return false;
}

int max_channel_difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The copy slots of the banners, in sheet pixels (banner origin added).
QList<QRect> news_slots() {
    const QPoint origins[] = {{16, 70}, {16, 639}};
    const QList<QList<QRect>> table = {{{48, 48, 550, 44},
                                        {44, 94, 560, 180},
                                        {48, 275, 490, 56},
                                        {48, 341, 495, 48},
                                        {88, 401, 336, 74},
                                        {48, 488, 550, 48}},
                                       {{48, 48, 550, 44},
                                        {44, 88, 525, 176},
                                        {48, 264, 490, 54},
                                        {48, 318, 485, 48},
                                        {88, 379, 359, 74},
                                        {48, 471, 550, 48}}};
    QList<QRect> result;
    for (int i = 0; i < 2; ++i)
        for (const QRect &r : table[i])
            result.append(r.translated(origins[i]));
    return result;
}

QList<QRect> reward_slots() {
    const QPoint origins[] = {{28, 40}, {28, 403}, {28, 780}, {28, 1153}};
    const QList<QList<QRect>> table = {
        {{48, 20, 430, 65}, {48, 190, 430, 54}, {48, 230, 400, 40}, {71, 266, 151, 51}},
        {{48, 20, 430, 65},
         {48, 186, 440, 54},
         {48, 232, 430, 36},
         {48, 261, 430, 36},
         {71, 292, 151, 51}},
        {{48, 21, 430, 65},
         {48, 190, 430, 54},
         {48, 237, 430, 36},
         {48, 263, 430, 36},
         {71, 293, 151, 50}},
        {{48, 18, 430, 65},
         {48, 174, 430, 50},
         {48, 211, 430, 36},
         {48, 237, 430, 36},
         {71, 264, 151, 50}}};
    QList<QRect> result;
    for (int i = 0; i < 4; ++i)
        for (const QRect &r : table[i])
            result.append(r.translated(origins[i]));
    return result;
}

QImage opaque_rgb(const QImage &image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// CIE L*a*b* (D65) of an sRGB colour, for distances as the eye sees them.
std::array<double, 3> lab(const QColor &c) {
    const double r = channel(c.red()), g = channel(c.green()), b = channel(c.blue());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double colour_distance(const QColor &a, const QColor &b) {
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

QColor lightest(const QImage &image, const QRect &rect) {
    QColor result = Qt::black;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (luminance(c) > luminance(result))
                result = c;
        }
    return result;
}

// The level backgrounds in level order (the first level shares the rose
// coupon pattern).
const QStringList LEVEL_BACKGROUNDS{
    QStringLiteral("pattern-rose.svg"), QStringLiteral("tier-silver.svg"),
    QStringLiteral("tier-gold.svg"), QStringLiteral("tier-platina.svg"),
    QStringLiteral("tier-diamond.svg")};

// A banner sheet with its lettering and its text-free twin, and the copy
// slots of each banner in sheet pixels.
struct BannerSheet {
    QImage slovak;
    QImage text_free;
    QList<QList<QRect>> banners;
};

BannerSheet banner_sheet(const QString &kind) {
    const bool news = kind == QLatin1String("news");
    const QList<QRect> all = news ? news_slots() : reward_slots();
    const QList<int> counts = news ? QList<int>{6, 6} : QList<int>{4, 5, 5, 5};
    BannerSheet sheet;
    sheet.slovak = opaque_rgb(QImage(asset_path(news ? QStringLiteral("news-banners.png")
                                                     : QStringLiteral("rewards-banners.png"))));
    sheet.text_free =
        opaque_rgb(news ? NewsBannerArtwork::texture() : RewardBannerArtwork::texture());
    qsizetype next = 0;
    for (int count : counts) {
        sheet.banners.append(all.mid(next, count));
        next += count;
    }
    return sheet;
}

// The copy's ink: where the lettered sheet is much darker or lighter than
// its twin (brightness only, see slovak_copy_lies_only_in_the_slots).
bool is_ink(const BannerSheet &sheet, int x, int y) {
    return std::abs(qGray(sheet.slovak.pixel(x, y)) - qGray(sheet.text_free.pixel(x, y))) > 60;
}

// The bounding box of the ink of one slot, taken where no other slot of the
// banner overlaps it, so that every ink pixel counts for one slot only.
QRect ink_box(const BannerSheet &sheet, const QList<QRect> &places, qsizetype index) {
    QRect box;
    const QRect &slot = places[index];
    for (int y = slot.top(); y <= slot.bottom(); ++y)
        for (int x = slot.left(); x <= slot.right(); ++x) {
            bool shared = false;
            for (qsizetype j = 0; j < places.size() && !shared; ++j)
                shared = j != index && places[j].contains(x, y);
            if (!shared && is_ink(sheet, x, y))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class AssetManifest : public QObject {
    Q_OBJECT

private slots:
    void every_svg_asset_decodes_data();
    void every_svg_asset_decodes();
    void raster_assets_data();
    void raster_assets();
    void emblem_and_flags_shape_data();
    void emblem_and_flags_shape();
    void white_wordmark_is_white_with_alpha();
    void back_arrow_points_left();
    void bell_carries_no_dot_data();
    void bell_carries_no_dot();
    void paired_states_share_a_size_data();
    void paired_states_share_a_size();
    void nine_part_patterns_tile_data();
    void nine_part_patterns_tile();
    void card_backgrounds_keep_ink_readable_data();
    void card_backgrounds_keep_ink_readable();
    void banner_sheets_have_their_sizes_data();
    void banner_sheets_have_their_sizes();
    void text_free_slots_are_light_enough_for_ink_data();
    void text_free_slots_are_light_enough_for_ink();
    void slovak_copy_lies_only_in_the_slots_data();
    void slovak_copy_lies_only_in_the_slots();
    void gift_foreground_keeps_its_transparency();
    void level_backgrounds_are_told_apart();
    void level_backgrounds_split_into_ground_and_marks_data();
    void level_backgrounds_split_into_ground_and_marks();
    void member_card_face_keeps_its_lettering_readable();
    void flags_stay_inside_their_rounded_rectangle_data();
    void flags_stay_inside_their_rounded_rectangle();
    void pictures_stand_clear_of_their_edges_data();
    void pictures_stand_clear_of_their_edges();
    void banner_copy_keeps_to_its_own_slot_data();
    void banner_copy_keeps_to_its_own_slot();
};

// name, minimum own width, minimum own height
void AssetManifest::every_svg_asset_decodes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("min_side");
    // Shown at 16 to 24 pixels: drawn for twice that.
    for (const char *name : {"arrow.svg",
                             "eye.svg",
                             "checkbox-checked.svg",
                             "checkbox-unchecked.svg",
                             "close.svg",
                             "logout.svg",
                             "lock.svg",
                             "home.svg",
                             "card.svg",
                             "coupons.svg",
                             "profile.svg",
                             "language.svg",
                             "location.svg",
                             "bell.svg",
                             "help.svg",
                             "document.svg",
                             "shield.svg",
                             "gift.svg",
                             "switch-on.svg",
                             "switch-off.svg"})
        QTest::newRow(name) << QString::fromLatin1(name) << 48;
    // Rasterised once at their own size for 24 to 26 pixels, mipmapped down.
    for (const char *name :
         {"shopping-bag.svg", "benefit-gift.svg", "benefit-coins.svg", "benefit-phone.svg"})
        QTest::newRow(name) << QString::fromLatin1(name) << 52;
    // The message popup shows the bell 168 high from its own raster.
    QTest::newRow("bell-hd.svg") << QStringLiteral("bell-hd.svg") << 168;
    QTest::newRow("smile.svg") << QStringLiteral("smile.svg") << 180;
    QTest::newRow("wordmark.svg") << QStringLiteral("wordmark.svg") << 48;
    QTest::newRow("wordmark-white.svg") << QStringLiteral("wordmark-white.svg") << 48;
    QTest::newRow("member-card-background.svg")
        << QStringLiteral("member-card-background.svg") << 250;
    for (const char *variant : {"gray", "rose", "lavender", "ice", "mint", "peach"}) {
        const QString name = QStringLiteral("pattern-%1.svg").arg(QLatin1String(variant));
        QTest::newRow(qPrintable(name)) << name << 2 * 18 + 36;
    }
    for (const char *tier : {"silver", "gold", "platina", "diamond"}) {
        const QString name = QStringLiteral("tier-%1.svg").arg(QLatin1String(tier));
        QTest::newRow(qPrintable(name)) << name << 200;
    }
    for (const char *code : {"sk", "en", "hu", "de", "uk", "ru", "zh"}) {
        const QString name = QStringLiteral("flags/%1.svg").arg(QLatin1String(code));
        QTest::newRow(qPrintable(name)) << name << 40;
    }
}

void AssetManifest::every_svg_asset_decodes() {
    QFETCH(QString, name);
    QFETCH(int, min_side);
    QVERIFY2(QFile::exists(asset_path(name)), "missing from the resources");
    const QSize own = svg_own_size(asset_path(name));
    QVERIFY2(!own.isEmpty(), "not valid SVG");
    QVERIFY2(std::min(own.width(), own.height()) >= min_side, "own size too small to stay sharp");
    const QImage image = load(name);
    QVERIFY(!image.isNull());
    bool painted = false;
    for (int y = 0; y < image.height() && !painted; ++y)
        for (int x = 0; x < image.width() && !painted; ++x)
            painted = qAlpha(image.pixel(x, y)) > 200;
    QVERIFY2(painted, "nothing opaque in the picture");
}

// name, minimum width, minimum height, expected aspect (0: any), alpha allowed
void AssetManifest::raster_assets_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("min_width");
    QTest::addColumn<int>("min_height");
    QTest::addColumn<double>("aspect");
    // Twice the largest size on screen, so a 2x phone shows them sharp.
    QTest::newRow("welcome-hero") << "welcome-hero.png" << 600 << 510 << 0.0;
    QTest::newRow("welcome-mascot") << "welcome-mascot.png" << 380 << 300 << 190.0 / 150.0;
    QTest::newRow("gift") << "gift.png" << 300 << 340 << 0.0;
    // Tiled at 86 x 58: drawn at four times that for the densest screens.
    QTest::newRow("panda-shopping-2d") << "panda-shopping-2d.png" << 344 << 232 << 86.0 / 58.0;
    // The news pictures are cut from it at (52, 154, 922, 456) and (52, 928, 922, 400).
    QTest::newRow("news-natural") << "news-natural.png" << 974 << 1328 << 0.0;
}

void AssetManifest::raster_assets() {
    QFETCH(QString, name);
    QFETCH(int, min_width);
    QFETCH(int, min_height);
    QFETCH(double, aspect);
    QImageReader reader(asset_path(name));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY(image.width() >= min_width);
    QVERIFY(image.height() >= min_height);
    if (aspect > 0)
        QVERIFY(std::abs(double(image.width()) / image.height() - aspect) < 0.02);
}

void AssetManifest::emblem_and_flags_shape_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("aspect");
    QTest::newRow("smile") << "smile.svg" << 1.0;
    // The wordmarks' boxes hug their letters: no blank of their own beside them.
    QTest::newRow("wordmark") << "wordmark.svg" << 577.0 / 88;
    QTest::newRow("wordmark-white") << "wordmark-white.svg" << 577.0 / 88;
    for (const char *icon : {"arrow",         "eye",
                             "close",         "logout",
                             "lock",          "home",
                             "card",          "coupons",
                             "profile",       "language",
                             "location",      "bell",
                             "help",          "document",
                             "shield",        "gift",
                             "shopping-bag",  "benefit-gift",
                             "benefit-coins", "benefit-phone",
                             "bell-hd",       "checkbox-checked"})
        QTest::newRow(icon) << QStringLiteral("%1.svg").arg(QLatin1String(icon)) << 1.0;
    for (const char *code : {"sk", "en", "hu", "de", "uk", "ru", "zh"})
        QTest::newRow(code) << QStringLiteral("flags/%1.svg").arg(QLatin1String(code)) << 1.5;
}

void AssetManifest::emblem_and_flags_shape() {
    QFETCH(QString, name);
    QFETCH(double, aspect);
    const QSize own = svg_own_size(asset_path(name));
    QVERIFY(!own.isEmpty());
    QVERIFY2(std::abs(double(own.width()) / own.height() - aspect) < 0.02,
             qPrintable(QStringLiteral("%1 x %2").arg(own.width()).arg(own.height())));
}

void AssetManifest::white_wordmark_is_white_with_alpha() {
    // The kit tints it ink: only its alpha may carry the drawing.
    const QImage image = load(QStringLiteral("wordmark-white.svg"));
    int opaque = 0, clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0) {
                ++clear;
                continue;
            }
            if (qAlpha(p) > 250)
                ++opaque;
            if (qAlpha(p) > 16)
                QVERIFY2(qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245,
                         qPrintable(QStringLiteral("pixel %1,%2 is not white").arg(x).arg(y)));
        }
    QVERIFY(opaque > image.width() * image.height() / 20);
    QVERIFY(clear > image.width() * image.height() / 3);
}

void AssetManifest::back_arrow_points_left() {
    // Its tip is the leftmost ink and lies at mid-height; mirrored, it is
    // the forward chevron of the menu rows.
    const QImage image = load(QStringLiteral("arrow.svg"));
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY(right > left);
    QList<int> rows_at_left, rows_at_right;
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(left, y)) > 128)
            rows_at_left.append(y);
        if (qAlpha(image.pixel(right, y)) > 128)
            rows_at_right.append(y);
    }
    const int middle = image.height() / 2;
    QVERIFY(!rows_at_left.isEmpty());
    QVERIFY(std::abs(rows_at_left.first() - middle) < image.height() / 8);
    QVERIFY(std::abs(rows_at_left.last() - middle) < image.height() / 8);
    QVERIFY(rows_at_right.first() < middle - image.height() / 6);
    QVERIFY(rows_at_right.last() > middle + image.height() / 6);
}

// The unread state is the home header's count badge alone: the bell itself
// carries nothing beside its body, where a badge's dot would sit. Name and
// the corner beside the bell's top, in fractions of the view.
void AssetManifest::bell_carries_no_dot_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("corner");
    QTest::newRow("bell") << QStringLiteral("bell.svg") << QRectF(0.69, 0.06, 0.25, 0.14);
    QTest::newRow("bell-hd") << QStringLiteral("bell-hd.svg") << QRectF(0.75, 0.06, 0.2, 0.19);
}

void AssetManifest::bell_carries_no_dot() {
    QFETCH(QString, name);
    QFETCH(QRectF, corner);
    const QImage image = load(name);
    QVERIFY(!image.isNull());
    const QRect area(
        QPoint(int(corner.left() * image.width()), int(corner.top() * image.height())),
        QPoint(int(corner.right() * image.width()), int(corner.bottom() * image.height())));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            QVERIFY2(qAlpha(image.pixel(x, y)) == 0,
                     qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
}

void AssetManifest::paired_states_share_a_size_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("switch") << "switch-on.svg"
                            << "switch-off.svg";
    QTest::newRow("checkbox") << "checkbox-checked.svg"
                              << "checkbox-unchecked.svg";
    QTest::newRow("wordmarks") << "wordmark.svg"
                               << "wordmark-white.svg";
}

void AssetManifest::paired_states_share_a_size() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(svg_own_size(asset_path(first)), svg_own_size(asset_path(second)));
}

void AssetManifest::nine_part_patterns_tile_data() {
    QTest::addColumn<QString>("name");
    for (const char *variant : {"gray", "rose", "lavender", "ice", "mint", "peach"})
        QTest::newRow(variant) << QStringLiteral("pattern-%1.svg").arg(QLatin1String(variant));
}

void AssetManifest::nine_part_patterns_tile() {
    // Drawn in nine parts with 18-pixel borders, edges and middle repeated:
    // each repeated part must join itself without a seam, so the pixels on
    // both sides of a seam match those beside the part in the artwork.
    QFETCH(QString, name);
    const QImage image = load(name);
    const int b = 18, w = image.width(), h = image.height();
    QVERIFY(w > 2 * b && h > 2 * b);
    const int tolerance = 6;
    for (int y = 0; y < h; ++y) {
        QVERIFY2(max_channel_difference(image.pixel(b, y), image.pixel(w - b, y)) <= tolerance,
                 qPrintable(QStringLiteral("horizontal seam at row %1").arg(y)));
        QVERIFY2(max_channel_difference(image.pixel(b - 1, y), image.pixel(w - b - 1, y)) <=
                     tolerance,
                 qPrintable(QStringLiteral("horizontal seam at row %1").arg(y)));
    }
    for (int x = 0; x < w; ++x) {
        QVERIFY2(max_channel_difference(image.pixel(x, b), image.pixel(x, h - b)) <= tolerance,
                 qPrintable(QStringLiteral("vertical seam at column %1").arg(x)));
        QVERIFY2(max_channel_difference(image.pixel(x, b - 1), image.pixel(x, h - b - 1)) <=
                     tolerance,
                 qPrintable(QStringLiteral("vertical seam at column %1").arg(x)));
    }
    // The middle is opaque: the card's content sits on it.
    QVERIFY(!has_alpha_below(image.copy(b, b, w - 2 * b, h - 2 * b), 255));
}

void AssetManifest::card_backgrounds_keep_ink_readable_data() {
    QTest::addColumn<QString>("name");
    for (const char *variant : {"gray", "rose", "lavender", "ice", "mint", "peach"})
        QTest::newRow(variant) << QStringLiteral("pattern-%1.svg").arg(QLatin1String(variant));
    for (const char *tier : {"silver", "gold", "platina", "diamond"})
        QTest::newRow(tier) << QStringLiteral("tier-%1.svg").arg(QLatin1String(tier));
}

void AssetManifest::card_backgrounds_keep_ink_readable() {
    // Ink text lies anywhere on these cards, stretched or tiled.
    QFETCH(QString, name);
    const QImage image = load(name);
    const QRect inner = image.rect().adjusted(18, 18, -18, -18);
    QVERIFY(contrast(INK, mean_colour(image, inner)) >= 12.0);
    QVERIFY(contrast(INK, darkest(image, inner)) >= 7.0);
}

void AssetManifest::banner_sheets_have_their_sizes_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("news-banners.png")
        << QImage(asset_path(QStringLiteral("news-banners.png"))) << QSize(1254, 1254) << true;
    QTest::newRow("rewards-banners.png")
        << QImage(asset_path(QStringLiteral("rewards-banners.png"))) << QSize(1024, 1536) << true;
    QTest::newRow("text-free news") << NewsBannerArtwork::texture() << QSize(1254, 1254) << true;
    QTest::newRow("text-free rewards")
        << RewardBannerArtwork::texture() << QSize(1024, 1536) << true;
    QTest::newRow("gift foreground") << GiftArtwork::texture() << QSize(420, 374) << false;
}

void AssetManifest::banner_sheets_have_their_sizes() {
    QFETCH(QImage, image);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.hasAlphaChannel(), !opaque);
}

void AssetManifest::text_free_slots_are_light_enough_for_ink_data() {
    QTest::addColumn<QImage>("sheet");
    QTest::addColumn<QRect>("slot");
    const QImage news = opaque_rgb(NewsBannerArtwork::texture());
    const QImage rewards = opaque_rgb(RewardBannerArtwork::texture());
    int i = 0;
    for (const QRect &slot : news_slots())
        QTest::newRow(qPrintable(QStringLiteral("news slot %1").arg(i++))) << news << slot;
    i = 0;
    for (const QRect &slot : reward_slots())
        QTest::newRow(qPrintable(QStringLiteral("reward slot %1").arg(i++))) << rewards << slot;
}

void AssetManifest::text_free_slots_are_light_enough_for_ink() {
    QFETCH(QImage, sheet);
    QFETCH(QRect, slot);
    QVERIFY(sheet.rect().contains(slot));
    const double mean = contrast(INK, mean_colour(sheet, slot));
    QVERIFY2(mean >= 7.0, qPrintable(QString::number(mean)));
}

void AssetManifest::slovak_copy_lies_only_in_the_slots_data() {
    QTest::addColumn<QImage>("slovak");
    QTest::addColumn<QImage>("text_free");
    QTest::addColumn<QList<QRect>>("places");
    QTest::newRow("news") << opaque_rgb(QImage(asset_path(QStringLiteral("news-banners.png"))))
                          << opaque_rgb(NewsBannerArtwork::texture()) << news_slots();
    QTest::newRow("rewards") << opaque_rgb(
                                    QImage(asset_path(QStringLiteral("rewards-banners.png"))))
                             << opaque_rgb(RewardBannerArtwork::texture()) << reward_slots();
}

void AssetManifest::slovak_copy_lies_only_in_the_slots() {
    // The text-free twin is the Slovak sheet without its lettering: the two
    // differ inside every copy slot and nowhere else (beyond WebP noise).
    QFETCH(QImage, slovak);
    QFETCH(QImage, text_free);
    QFETCH(QList<QRect>, places);
    QCOMPARE(slovak.size(), text_free.size());
    // Compared by brightness: WebP keeps it at full resolution, while its
    // halved colour planes smear hues along every sharp edge.
    const auto differs = [&](int x, int y) {
        return std::abs(qGray(slovak.pixel(x, y)) - qGray(text_free.pixel(x, y))) > 60;
    };
    for (const QRect &slot : places) {
        int changed = 0;
        for (int y = slot.top(); y <= slot.bottom(); ++y)
            for (int x = slot.left(); x <= slot.right(); ++x)
                changed += differs(x, y);
        QVERIFY2(
            changed > slot.width() * slot.height() / 100,
            qPrintable(QStringLiteral("no copy in slot at %1,%2").arg(slot.x()).arg(slot.y())));
    }
    int outside = 0, total = 0;
    for (int y = 0; y < slovak.height(); ++y)
        for (int x = 0; x < slovak.width(); ++x) {
            bool in_slot = false;
            for (const QRect &slot : places)
                in_slot = in_slot || slot.adjusted(-4, -4, 4, 4).contains(x, y);
            if (in_slot)
                continue;
            ++total;
            outside += differs(x, y);
        }
    QVERIFY2(outside < total / 2000, qPrintable(QString::number(outside)));
}

void AssetManifest::gift_foreground_keeps_its_transparency() {
    const QImage gift = GiftArtwork::texture().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!gift.isNull());
    // Transparent around the gift, so the popup's photo shows there; solid
    // in the middle.
    for (const QPoint corner : {QPoint(2, 2), QPoint(gift.width() - 3, 2)})
        QCOMPARE(qAlpha(gift.pixel(corner)), 0);
    QCOMPARE(qAlpha(gift.pixel(gift.width() / 2, gift.height() * 2 / 3)), 255);
}

void AssetManifest::level_backgrounds_are_told_apart() {
    // Side by side on the levels page, each level must read as its own
    // colour at a glance, not only by its name.
    QList<QColor> means;
    for (const QString &name : LEVEL_BACKGROUNDS) {
        const QImage image = load(name);
        means.append(mean_colour(image, image.rect().adjusted(18, 18, -18, -18)));
    }
    for (qsizetype i = 0; i < means.size(); ++i)
        for (qsizetype j = i + 1; j < means.size(); ++j) {
            const double distance = colour_distance(means[i], means[j]);
            QVERIFY2(distance >= 10.0, qPrintable(QStringLiteral("%1 (%2) and %3 (%4): %5")
                                                      .arg(LEVEL_BACKGROUNDS[i], means[i].name(),
                                                           LEVEL_BACKGROUNDS[j], means[j].name())
                                                      .arg(distance, 0, 'f', 1)));
        }
}

// A level card draws its ground alone where a mark would meet its texts:
// the ground must be the picture without its marks, and each mark must lie
// inside its box.
void AssetManifest::level_backgrounds_split_into_ground_and_marks_data() {
    QTest::addColumn<QString>("name");
    for (const QString &name : LEVEL_BACKGROUNDS)
        QTest::newRow(qPrintable(name)) << name;
}

void AssetManifest::level_backgrounds_split_into_ground_and_marks() {
    QFETCH(QString, name);
    const MarkedPicture split = render_marked_svg(asset_path(name));
    QVERIFY(!split.ground.isNull());
    QVERIFY(split.marks.size() >= 12);
    const QImage picture = load(name);
    const QImage ground = split.ground.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(ground.size(), picture.size());
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (max_channel_difference(picture.pixel(x, y), ground.pixel(x, y)) <= 2)
                continue;
            const QPointF centre(x + 0.5, y + 0.5);
            QVERIFY2(std::any_of(split.marks.begin(), split.marks.end(),
                                 [&](const QRectF &box) { return box.contains(centre); }),
                     qPrintable(QStringLiteral("%1,%2 differs outside every mark").arg(x).arg(y)));
            ++marked;
        }
    QVERIFY(marked > 0);
}

void AssetManifest::member_card_face_keeps_its_lettering_readable() {
    // The card face, stretched over its panel, carries the white emblem tile
    // and the white wordmark in its upper part (down to about 45 % of its
    // height) and the member's name, id and caption in ink in its lower part
    // (from about 55 %), all inside margins of 24 of a face about 340 wide.
    const QImage image = load(QStringLiteral("member-card-background.svg"));
    const int inset = image.width() * 24 / 340;
    const int h = image.height();
    const QRect white_part(inset, inset, image.width() - 2 * inset, h * 44 / 100 - inset);
    const QRect ink_part(inset, h * 54 / 100, image.width() - 2 * inset, h * 46 / 100 - inset);
    const double white_mean = contrast(Qt::white, mean_colour(image, white_part));
    const double white_worst = contrast(Qt::white, lightest(image, white_part));
    QVERIFY2(white_mean >= 5.5, qPrintable(QString::number(white_mean)));
    QVERIFY2(white_worst >= 4.5, qPrintable(QString::number(white_worst)));
    const double ink_mean = contrast(INK, mean_colour(image, ink_part));
    const double ink_worst = contrast(INK, darkest(image, ink_part));
    QVERIFY2(ink_mean >= 12.0, qPrintable(QString::number(ink_mean)));
    QVERIFY2(ink_worst >= 7.0, qPrintable(QString::number(ink_worst)));
}

void AssetManifest::flags_stay_inside_their_rounded_rectangle_data() {
    QTest::addColumn<QString>("name");
    for (const char *code : {"sk", "en", "hu", "de", "uk", "ru", "zh"})
        QTest::newRow(code) << QStringLiteral("flags/%1.svg").arg(QLatin1String(code));
}

void AssetManifest::flags_stay_inside_their_rounded_rectangle() {
    // Every flag is a 3:2 rectangle with corners rounded by a twentieth of
    // its width; nothing may be drawn beyond it, least of all in the corners.
    QFETCH(QString, name);
    const QSize size(600, 400);
    const QImage image = render_svg(asset_path(name), size).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    const double radius = size.width() / 20.0;
    const auto outside = [&](double x, double y) {
        const double cx = std::clamp(x, radius, size.width() - radius);
        const double cy = std::clamp(y, radius, size.height() - radius);
        return std::hypot(x - cx, y - cy) - radius;
    };
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // One pixel of slack for the smoothing of the edge.
            if (outside(x + 0.5, y + 0.5) > 1.0)
                QVERIFY2(qAlpha(image.pixel(x, y)) < 12,
                         qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
        }
    // And it fills its rectangle: the middle of each edge is opaque.
    for (const QPoint p :
         {QPoint(size.width() / 2, 1), QPoint(1, size.height() / 2),
          QPoint(size.width() - 2, size.height() / 2), QPoint(size.width() / 2, size.height() - 2)})
        QVERIFY(qAlpha(image.pixel(p)) > 240);
}

void AssetManifest::pictures_stand_clear_of_their_edges_data() {
    QTest::addColumn<QString>("name");
    // Shown whole with their aspect kept, over a panel or a page: a figure
    // that reached the edge would look cut off.
    for (const char *name :
         {"welcome-mascot.png", "welcome-hero.png", "gift.png", "panda-shopping-2d.png"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void AssetManifest::pictures_stand_clear_of_their_edges() {
    QFETCH(QString, name);
    const QImage image = load(name);
    QVERIFY(!image.isNull());
    const int band = std::max(4, image.height() / 50);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge =
                x < band || y < band || x >= image.width() - band || y >= image.height() - band;
            if (edge)
                QVERIFY2(qAlpha(image.pixel(x, y)) == 0,
                         qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
        }
}

void AssetManifest::banner_copy_keeps_to_its_own_slot_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("news") << QStringLiteral("news");
    QTest::newRow("rewards") << QStringLiteral("rewards");
}

void AssetManifest::banner_copy_keeps_to_its_own_slot() {
    // The copy of one slot never runs into the copy of another, and every
    // copy stands on plain ground with some air around it: no pill edge,
    // sparkle or picture under a line, no label touching the end of its pill.
    QFETCH(QString, kind);
    const BannerSheet sheet = banner_sheet(kind);
    QVERIFY(!sheet.slovak.isNull() && !sheet.text_free.isNull());
    const int air = 5;
    for (qsizetype b = 0; b < sheet.banners.size(); ++b) {
        const QList<QRect> &places = sheet.banners[b];
        QList<QRect> boxes;
        for (qsizetype i = 0; i < places.size(); ++i) {
            const QRect box = ink_box(sheet, places, i);
            QVERIFY2(!box.isNull(),
                     qPrintable(QStringLiteral("banner %1 slot %2 has no copy").arg(b).arg(i)));
            boxes.append(box);
        }
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const QString where = QStringLiteral("banner %1 slot %2").arg(b).arg(i);
            for (qsizetype j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!boxes[i].adjusted(-air, -air, air, air).intersects(boxes[j]),
                         qPrintable(where + QStringLiteral(" touches slot %1").arg(j)));
            const QRect ground = boxes[i].adjusted(-air, -air, air, air);
            const QColor plain = mean_colour(sheet.text_free, ground);
            for (int y = ground.top(); y <= ground.bottom(); ++y)
                for (int x = ground.left(); x <= ground.right(); ++x)
                    QVERIFY2(
                        max_channel_difference(sheet.text_free.pixel(x, y), plain.rgb()) <= 24,
                        qPrintable(where +
                                   QStringLiteral(": ground not plain at %1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(AssetManifest)
#include "test_asset_manifest.moc"
