// The reward-image check and decode path on arbitrary bytes: only bytes with
// the RIFF/WEBP signature decode, only as WebP (never as another format Qt
// could read), and never into a picture over 1200 by 800, whatever size the
// header announces.

#include "fuzz_support.h"

#include "member/reward_image_decoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace {

QByteArray encoded(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

struct Samples {
    QByteArray webp;
    QByteArray png;
};

const Samples &samples() {
    static const Samples made = [] {
        QImage image(5, 3, QImage::Format_ARGB32);
        image.fill(qRgba(200, 30, 90, 255));
        return Samples{encoded(image, "webp"), encoded(image, "png")};
    }();
    return made;
}

bool has_signature(const QByteArray &bytes) {
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}

void check(const QByteArray &bytes) {
    const QImage image = decode_reward_image(bytes);
    if (!has_signature(bytes)) {
        FUZZ_REQUIRE(image.isNull(), "bytes without the RIFF/WEBP signature never decode");
        return;
    }
    if (image.isNull())
        return;
    FUZZ_REQUIRE(image.width() >= 1 && image.width() <= REWARD_IMAGE_MAX_WIDTH,
                 "a decoded picture is at most 1200 wide");
    FUZZ_REQUIRE(image.height() >= 1 && image.height() <= REWARD_IMAGE_MAX_HEIGHT,
                 "a decoded picture is at most 800 high");
    FUZZ_REQUIRE(decode_reward_image(bytes) == image, "decoding is repeatable");
}

// A RIFF container with a VP8X header announcing any canvas, followed by
// fuzzer bytes or the chunks of a real picture.
QByteArray announced(FuzzedDataProvider &input) {
    const quint32 width = input.ConsumeIntegralInRange<quint32>(1, 1 << 24);
    const quint32 height = input.ConsumeIntegralInRange<quint32>(1, 1 << 24);
    QByteArray chunk("VP8X");
    chunk.append("\x0a\0\0\0", 4);
    chunk.append(char(input.ConsumeIntegral<quint8>()));
    chunk.append(3, '\0');
    for (quint32 value : {width - 1, height - 1}) {
        for (int shift = 0; shift < 24; shift += 8)
            chunk.append(char((value >> shift) & 0xff));
    }
    const QByteArray &webp = samples().webp;
    chunk += input.ConsumeBool() ? webp.mid(12)
                                 : QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    QByteArray bytes("RIFF");
    const quint32 size = quint32(chunk.size() + 4);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((size >> shift) & 0xff));
    bytes += "WEBP" + chunk;
    FUZZ_REQUIRE(width <= REWARD_IMAGE_MAX_WIDTH && height <= REWARD_IMAGE_MAX_HEIGHT ||
                     decode_reward_image(bytes).isNull(),
                 "a canvas announced over 1200 by 800 is refused");
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_initialize();
    // Without the WebP plugin every input would be refused and the target
    // would check nothing.
    FUZZ_REQUIRE(QImageReader::supportedImageFormats().contains("webp"), "the WebP plugin loads");
    FUZZ_REQUIRE(decode_reward_image(samples().webp).size() == QSize(5, 3),
                 "a small WebP picture decodes");
    FUZZ_REQUIRE(!samples().png.isEmpty(), "a PNG sample exists");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        // The bytes as downloaded.
        check(rest);
        break;
    case 1: {
        // A picture in a format Qt reads, dressed in a WebP signature: the
        // decoder is WebP alone, so it must not come out as that picture.
        QByteArray dressed = "RIFF" + rest.left(4).leftJustified(4, '\0') + "WEBP" + samples().png;
        FUZZ_REQUIRE(decode_reward_image(dressed).isNull(), "only WebP is decoded");
        FUZZ_REQUIRE(decode_reward_image(samples().png).isNull(), "a PNG is refused");
        break;
    }
    default: {
        FuzzedDataProvider input(data + 1, size - 1);
        check(announced(input));
        break;
    }
    }
    return 0;
}
