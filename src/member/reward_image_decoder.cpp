/*
 * Turns downloaded bytes into a picture, or a null image when the signature, the announced size,
 * the decoding or the decoded size fails.
 */
#include "member/reward_image_decoder.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool has_webp_signature(const QByteArray &bytes) {
    // The length test must come first, since sliced(8, 4) needs twelve bytes.
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.sliced(8, 4) == "WEBP";
}

bool fits(const QSize &size) {
    return size.isValid() && !size.isEmpty() && size.width() <= REWARD_IMAGE_MAX_WIDTH &&
           size.height() <= REWARD_IMAGE_MAX_HEIGHT;
}

} // namespace

QImage decode_reward_image(const QByteArray &bytes) {
    if (!has_webp_signature(bytes))
        return {};
    QByteArray data = bytes; // QBuffer wants a mutable array; this is a shallow copy
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, "webp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead() || !fits(reader.size()))
        return {};
    QImage image = reader.read();
    // Tested again, because the earlier size was only what the header announced.
    if (image.isNull() || !fits(image.size()))
        return {};
    return image;
}
