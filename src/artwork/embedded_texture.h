#pragma once

#include <QByteArrayView>
#include <QImage>

namespace tilvora {

// One picture that travels inside the program as Base64 text of a WebP file.
// The first successful decode is kept for the whole run; a failed decode
// keeps nothing, so the next call tries again.
class EmbeddedTexture {
public:
    explicit EmbeddedTexture(const char *base64_webp)
        : data_(base64_webp) {}

    // The decoded picture at its full size, or a null image when the data
    // does not decode. After the first success every call returns the same
    // image (equal cacheKey()).
    QImage texture();

    // How many times the data has been decoded so far.
    int decode_count() const { return decode_count_; }

private:
    QByteArrayView data_;
    QImage cached_;
    int decode_count_ = 0;
};

// Decodes Base64 text of a WebP file; a null image when either step fails.
QImage decode_base64_webp(QByteArrayView base64_webp);

// The one process-wide slot of a picture module, a class whose DATA holds
// its Base64 text.
template <class Module> EmbeddedTexture &embedded_slot() {
    static EmbeddedTexture slot{static_cast<const char *>(Module::DATA)};
    return slot;
}

} // namespace tilvora
