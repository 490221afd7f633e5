// The icon cache: five SVG icons rasterised once at their own size with
// their mipmaps.
#include "artwork/svg_raster.h"
#include "artwork/vector_icons.h"

#include <QtTest>

#include <cmath>

using namespace tilvora;

class VectorIconsTest : public QObject {
    Q_OBJECT

private slots:
    void unknown_keys_give_nothing_data();
    void unknown_keys_give_nothing();
    void keys_data();
    void keys();
    void every_key_is_rasterised_once();
    void mipmap_levels_average_their_parent();
    void sampling_keeps_colour_and_alpha();
};

void VectorIconsTest::unknown_keys_give_nothing_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << QString();
    QTest::newRow("asset name") << QStringLiteral("bell-hd");
    QTest::newRow("case") << QStringLiteral("Bell");
    QTest::newRow("menu icon") << QStringLiteral("coupons");
}

void VectorIconsTest::unknown_keys_give_nothing() {
    // Runs first: an unknown key must not rasterise or cache anything.
    QFETCH(QString, key);
    QCOMPARE(VectorIcons::get_icon(key), nullptr);
    QCOMPARE(VectorIcons::get_icon(key), nullptr);
    QCOMPARE(VectorIcons::raster_count(), 0);
}

void VectorIconsTest::keys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<int>("min_height");
    QTest::newRow("bag") << "bag"
                         << ":/assets/shopping-bag.svg" << 48;
    QTest::newRow("gift") << "gift"
                          << ":/assets/benefit-gift.svg" << 52;
    QTest::newRow("welcome-coins") << "welcome-coins"
                                   << ":/assets/benefit-coins.svg" << 52;
    QTest::newRow("welcome-phone") << "welcome-phone"
                                   << ":/assets/benefit-phone.svg" << 52;
    // Also the 168-pixel picture of a message popup, drawn from level 0.
    QTest::newRow("bell") << "bell"
                          << ":/assets/bell-hd.svg" << 168;
}

void VectorIconsTest::keys() {
    QFETCH(QString, key);
    QFETCH(QString, asset);
    QFETCH(int, min_height);
    QCOMPARE(VectorIcons::asset_for(key), asset);
    const MipmappedImage *icon = VectorIcons::get_icon(key);
    QVERIFY(icon);
    QCOMPARE(icon->size(), svg_own_size(asset));
    QVERIFY(icon->size().height() >= min_height);
    QCOMPARE(VectorIcons::get_icon(key), icon);

    // The complete chain, each level half the one before, down to 1 x 1.
    const int largest = std::max(icon->size().width(), icon->size().height());
    QCOMPARE(icon->level_count(), qsizetype(std::floor(std::log2(largest))) + 1);
    for (qsizetype i = 1; i < icon->level_count(); ++i) {
        const QSize parent = icon->level(i - 1).size();
        QCOMPARE(icon->level(i).size(),
                 QSize(std::max(1, parent.width() / 2), std::max(1, parent.height() / 2)));
    }
    QCOMPARE(icon->level(icon->level_count() - 1).size(), QSize(1, 1));
    QVERIFY(!icon->sample(QSize(26, 26)).isNull());
}

void VectorIconsTest::every_key_is_rasterised_once() {
    const int before = VectorIcons::raster_count();
    for (int round = 0; round < 3; ++round)
        for (const QString &key : VectorIcons::keys())
            QVERIFY(VectorIcons::get_icon(key));
    QCOMPARE(VectorIcons::raster_count(), before);
    QCOMPARE(VectorIcons::raster_count(), 5);
}

void VectorIconsTest::mipmap_levels_average_their_parent() {
    // Fine black and white stripes: a level that skips pixels instead of
    // averaging them turns black or white, a filtered one grey.
    QImage stripes(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const MipmappedImage image(stripes);
    QCOMPARE(image.level_count(), 7);
    for (qsizetype level = 1; level < image.level_count(); ++level) {
        const QImage &l = image.level(level);
        for (const QPoint p : {QPoint(0, 0), QPoint(l.width() - 1, l.height() - 1)}) {
            const int grey = qRed(l.pixel(p));
            QVERIFY2(std::abs(grey - 128) <= 2, qPrintable(QString::number(grey)));
        }
    }
    // Small on screen, the stripes read as grey too.
    QVERIFY(std::abs(qRed(image.sample(QSize(5, 5)).pixel(2, 2)) - 128) <= 2);
}

void VectorIconsTest::sampling_keeps_colour_and_alpha() {
    // At its own size a sample is level 0 itself; between two levels the
    // mix of premultiplied pixels keeps a translucent picture's colour and
    // alpha (a mix of unpremultiplied pixels would darken its edges).
    QImage stripes(32, 32, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgba(64, 64, 64, 128) : qRgba(0, 0, 0, 0));
    const MipmappedImage image(stripes);
    QCOMPARE(image.sample(QSize(32, 32)), stripes);
    const QImage small = image.sample(QSize(11, 11));
    QCOMPARE(small.size(), QSize(11, 11));
    QVERIFY(std::abs(qAlpha(small.pixel(5, 5)) - 64) <= 2);
    QVERIFY(std::abs(qRed(small.pixel(5, 5)) - 32) <= 2);
    QCOMPARE(image.sample(QSize()), QImage());
}

QTEST_MAIN(VectorIconsTest)
#include "test_vector_icons.moc"
