// The nine-part drawing and tinting that the widget kit's boxes use.
#include "artwork/nine_patch.h"
#include "artwork/tint.h"

#include <QPainter>
#include <QtTest>

using namespace tilvora;

namespace {

// A source of 18-pixel borders around a 12 x 12 middle whose every pixel
// tells where it came from: red = part (0..8), green = x, blue = y within it.
constexpr int B = 18, M = 12, S = 2 * B + M;

int part_of(int x, int y) {
    const int col = x < B ? 0 : (x < B + M ? 1 : 2);
    const int row = y < B ? 0 : (y < B + M ? 1 : 2);
    return row * 3 + col;
}

int offset(int v) {
    return v < B ? v : (v < B + M ? v - B : v - B - M);
}

QImage labelled_source() {
    QImage image(S, S, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            image.setPixel(x, y, qRgb(part_of(x, y) * 20, offset(x) * 10, offset(y) * 10));
    return image;
}

} // namespace

class DrawingHelpers : public QObject {
    Q_OBJECT

private slots:
    void nine_parts_tile_data();
    void nine_parts_tile();
    void small_boxes_shrink_their_corners();
    void unusable_sources_paint_nothing_data();
    void unusable_sources_paint_nothing();
    void tint_keeps_the_alpha_data();
    void tint_keeps_the_alpha();
};

void DrawingHelpers::nine_parts_tile_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("source size") << QSize(S, S);
    QTest::newRow("whole repeats") << QSize(2 * B + 3 * M, 2 * B + 2 * M);
    QTest::newRow("partial repeats") << QSize(2 * B + 2 * M + 5, 2 * B + M + 7);
    QTest::newRow("card") << QSize(343, 170);
}

void DrawingHelpers::nine_parts_tile() {
    // Corners unscaled, edges repeated along their side at their own
    // thickness, the middle repeated across and down: no pixel is stretched.
    QFETCH(QSize, size);
    const NinePatch patch(labelled_source(), B);
    QVERIFY(!patch.is_null());
    const QImage out = patch.rendered(size);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int col = x < B ? 0 : (x < w - B ? 1 : 2);
            const int row = y < B ? 0 : (y < h - B ? 1 : 2);
            const int ox = col == 0 ? x : (col == 1 ? (x - B) % M : x - (w - B));
            const int oy = row == 0 ? y : (row == 1 ? (y - B) % M : y - (h - B));
            const QRgb expected = qRgb((row * 3 + col) * 20, ox * 10, oy * 10);
            if (out.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

void DrawingHelpers::small_boxes_shrink_their_corners() {
    // A box lower than both borders together: its corners meet in the
    // middle and nothing is drawn outside the box.
    const NinePatch patch(labelled_source(), B);
    QImage out(80, 40, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    patch.paint(painter, QRectF(10, 10, 60, 20));
    painter.end();
    QCOMPARE(qAlpha(out.pixel(5, 5)), 0);
    QCOMPARE(qAlpha(out.pixel(75, 35)), 0);
    QCOMPARE(qRed(out.pixel(12, 12)), 0);      // top left corner part
    QCOMPARE(qRed(out.pixel(67, 27)), 8 * 20); // bottom right corner part
    QCOMPARE(qRed(out.pixel(40, 12)), 1 * 20); // top edge between them
}

void DrawingHelpers::unusable_sources_paint_nothing_data() {
    QTest::addColumn<QImage>("source");
    QTest::addColumn<int>("border");
    QTest::newRow("null image") << QImage() << B;
    QTest::newRow("no middle") << QImage(2 * B, 2 * B, QImage::Format_ARGB32) << B;
    QTest::newRow("no border") << labelled_source() << 0;
}

void DrawingHelpers::unusable_sources_paint_nothing() {
    QFETCH(QImage, source);
    QFETCH(int, border);
    const NinePatch patch(source, border);
    QVERIFY(patch.is_null());
    const QImage out = patch.rendered(QSize(60, 60));
    QCOMPARE(qAlpha(out.pixel(30, 30)), 0);
    QCOMPARE(qAlpha(out.pixel(1, 1)), 0);
}

void DrawingHelpers::tint_keeps_the_alpha_data() {
    QTest::addColumn<QColor>("colour");
    QTest::newRow("ink") << QColor(0x17, 0x1a, 0x24);
    QTest::newRow("aqua at half") << QColor(0x2d, 0xe8, 0xde, 128);
}

void DrawingHelpers::tint_keeps_the_alpha() {
    QFETCH(QColor, colour);
    QImage white(4, 1, QImage::Format_ARGB32);
    const int alphas[] = {0, 64, 200, 255};
    for (int x = 0; x < 4; ++x)
        white.setPixel(x, 0, qRgba(255, 255, 255, alphas[x]));
    const QImage ink = tinted(white, colour).convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x) {
        const QRgb p = ink.pixel(x, 0);
        const int alpha = alphas[x] * colour.alpha() / 255;
        QVERIFY(std::abs(qAlpha(p) - alpha) <= 1);
        if (alpha > 100) {
            QVERIFY(std::abs(qRed(p) - colour.red()) <= 2);
            QVERIFY(std::abs(qGreen(p) - colour.green()) <= 2);
            QVERIFY(std::abs(qBlue(p) - colour.blue()) <= 2);
        }
    }
    QVERIFY(tinted(QImage(), colour).isNull());
}

QTEST_MAIN(DrawingHelpers)
#include "test_drawing_helpers.moc"
