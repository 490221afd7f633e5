/*
 * Turns Base64 text into a picture in two steps, text to bytes and bytes to pixels; a failure in
 * either gives a null image. texture() keeps the result in cached_, where null means that no
 * decode has succeeded yet.
 */
#include "artwork/embedded_texture.h"

#include <QBuffer>
#include <QImageReader>

namespace tilvora {

QImage decode_base64_webp(QByteArrayView base64_webp) {
    // fromRawData() wraps the text without copying it. One character outside the Base64 alphabet,
    // even a line feed, aborts the decode.
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(base64_webp.data(), base64_webp.size()),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {};
    QByteArray bytes = decoded.decoded;
    // The buffer reads from bytes by pointer, so bytes must outlive both buffer and reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "webp");
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image;
}

QImage EmbeddedTexture::texture() {
    if (!cached_.isNull())
        return cached_;
    ++decode_count_;
    cached_ = decode_base64_webp(data_);
    return cached_;
}

} // namespace tilvora
