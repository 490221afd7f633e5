#pragma once

// An independent barcode decoder (zbar), reading an image as a checkout
// scanner would. A test that includes it links zbar (see
// test_member_barcode.cmake).

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <zbar.h>

namespace tilvora::test {

// Decodes every Code 128 barcode that zbar finds in the image; each entry is
// "<type>:<data>".
inline QStringList scan_code128(const QImage &image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray luma;
    luma.reserve(gray.width() * gray.height());
    for (int y = 0; y < gray.height(); ++y)
        luma.append(reinterpret_cast<const char *>(gray.constScanLine(y)), gray.width());

    zbar::zbar_image_scanner_t *scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_CODE128, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t *frame = zbar::zbar_image_create();
    zbar::zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(frame, gray.width(), gray.height());
    zbar::zbar_image_set_data(frame, luma.constData(), luma.size(), nullptr);

    QStringList found;
    if (zbar::zbar_scan_image(scanner, frame) > 0) {
        for (const zbar::zbar_symbol_t *s = zbar::zbar_image_first_symbol(frame); s;
             s = zbar::zbar_symbol_next(s)) {
            found << QString::fromLatin1(
                         zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(s))) +
                         u':' + QString::fromLatin1(zbar::zbar_symbol_get_data(s));
        }
    }
    zbar::zbar_image_destroy(frame);
    zbar::zbar_image_scanner_destroy(scanner);
    return found;
}

} // namespace tilvora::test
