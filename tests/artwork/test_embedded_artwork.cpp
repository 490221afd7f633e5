// The pictures carried inside the program as Base64 of WebP.
#include "artwork/embedded_texture.h"
#include "artwork/gift_foreground_artwork.h"
#include "artwork/news_banner_artwork.h"
#include "artwork/reward_banner_artwork.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

using namespace tilvora;

namespace {

// Checks the embedded pictures in two ways: through the three real modules, which data rows pick
// by name, and through EmbeddedTexture objects built on texts the tests supply. The module()
// lookup turns a row's name into the texture call, the decode counter and the raw text. The
// modules' counters outlive a single row, so modules() has to be the first to ask for each
// picture.
struct Module {
    QImage (*texture)();
    int (*decode_count)();
    const char *data;
};

// Every name other than news and reward yields the gift module, so a new picture needs its own
// branch here before a row can name it.
Module module(const QByteArray &name) {
    if (name == "news")
        return {&NewsBannerArtwork::texture, &NewsBannerArtwork::decode_count,
                NewsBannerArtwork::DATA};
    if (name == "reward")
        return {&RewardBannerArtwork::texture, &RewardBannerArtwork::decode_count,
                RewardBannerArtwork::DATA};
    return {&GiftArtwork::texture, &GiftArtwork::decode_count, GiftArtwork::DATA};
}

// Returns an empty array when the writer fails, which the caller detects after the Base64 step
// because empty input encodes to empty text.
QByteArray webp_of(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(80);
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

// Qt Test runs the private slots in declaration order and feeds each test the rows from the slot
// of the same name ending in _data.
class EmbeddedArtwork : public QObject {
    Q_OBJECT

private slots:
    void webp_plugin_is_present();
    void modules_data();
    void modules();
    void data_is_one_line_of_base64_webp_data();
    void data_is_one_line_of_base64_webp();
    void damaged_data_is_never_cached_data();
    void damaged_data_is_never_cached();
    void decodes_a_valid_text_once();
};

void EmbeddedArtwork::webp_plugin_is_present() {
    // This covers reading only; webp_of() also needs the plugin to write.
    QVERIFY(QImageReader::supportedImageFormats().contains("webp"));
}

// One row per picture: a second row for the same name would find its counter already at 1.
void EmbeddedArtwork::modules_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("news sheet") << QByteArray("news") << QSize(1254, 1254) << false;
    QTest::newRow("reward sheet") << QByteArray("reward") << QSize(1024, 1536) << false;
    QTest::newRow("gift picture") << QByteArray("gift") << QSize(420, 374) << true;
}

void EmbeddedArtwork::modules() {
    // Full size, no scaling; the banner regions are cut from the sheets at a
    // factor of exactly 1. Decoded once, the same image on every call.
    QFETCH(QByteArray, name);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    const Module m = module(name);
    QCOMPARE(m.decode_count(), 0);
    const QImage first = m.texture();
    QCOMPARE(first.size(), size);
    QCOMPARE(first.hasAlphaChannel(), alpha);
    const QImage second = m.texture();
    // Copies of one QImage share a cache key, while a fresh decode gets a new key even if its
    // pixels are equal.
    QCOMPARE(second.cacheKey(), first.cacheKey());
    m.texture();
    QCOMPARE(m.decode_count(), 1);
}

void EmbeddedArtwork::data_is_one_line_of_base64_webp_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("chunk");
    // Lossy VP8 for the opaque sheets; the gift is the extended format
    // with an alpha chunk before its lossy picture.
    QTest::newRow("news sheet") << QByteArray("news") << QByteArray("VP8 ");
    QTest::newRow("reward sheet") << QByteArray("reward") << QByteArray("VP8 ");
    QTest::newRow("gift picture") << QByteArray("gift") << QByteArray("VP8X");
}

void EmbeddedArtwork::data_is_one_line_of_base64_webp() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, chunk);
    const QByteArray data(module(name).data);
    QVERIFY(!data.contains('\n'));
    // By default Qt skips characters outside the Base64 alphabet; the abort option turns them into
    // a failure.
    const auto decoded =
        QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(decoded);
    const QByteArray file = decoded.decoded;
    QVERIFY(file.startsWith("RIFF"));
    // Bytes 0 to 3 hold RIFF, 4 to 7 a length, 8 to 11 WEBP and 12 to 15 the first chunk's name.
    QCOMPARE(file.mid(8, 4), QByteArray("WEBP"));
    QCOMPARE(file.mid(12, 4), chunk);
    if (chunk == "VP8X") {
        QVERIFY(file.contains("ALPH"));
        QVERIFY(file.contains("VP8 "));
    }
}

void EmbeddedArtwork::damaged_data_is_never_cached_data() {
    QTest::addColumn<QByteArray>("data");
    const QByteArray good(NewsBannerArtwork::DATA);
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not base64") << QByteArray("RIFF****WEBP!!");
    QTest::newRow("base64 of text") << QByteArray("aGVsbG8gd29ybGQ=");
    QTest::newRow("cut in half") << good.left(good.size() / 2);
    QByteArray flipped = good;
    // Each character changes yet stays valid Base64, so decoding the text succeeds and the picture
    // must fail. Forty characters cover the first 30 bytes.
    for (qsizetype i = 0; i < 40; ++i)
        flipped[i] = flipped[i] == 'A' ? 'B' : 'A';
    QTest::newRow("header overwritten") << flipped;
}

void EmbeddedArtwork::damaged_data_is_never_cached() {
    QFETCH(QByteArray, data);
    EmbeddedTexture texture(data.constData());
    for (int call = 1; call <= 3; ++call) {
        QVERIFY(texture.texture().isNull());
        // The count rises 1, 2, 3 because a failed decode is tried again on each call.
        QCOMPARE(texture.decode_count(), call);
    }
}

void EmbeddedArtwork::decodes_a_valid_text_once() {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(QColor(0x2d, 0xe8, 0xde));
    // Kept in a named variable so that the pointer passed below outlives the texture's use of it.
    const QByteArray text = webp_of(image).toBase64();
    QVERIFY(!text.isEmpty());
    EmbeddedTexture texture(text.constData());
    const QImage first = texture.texture();
    QCOMPARE(first.size(), QSize(12, 8));
    QCOMPARE(texture.texture().cacheKey(), first.cacheKey());
    QCOMPARE(texture.decode_count(), 1);
}

QTEST_MAIN(EmbeddedArtwork)
#include "test_embedded_artwork.moc"
