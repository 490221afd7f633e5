/*
 * Builds version 4 UUID text from system random bytes and turns thread states into Slovak labels;
 * request_id() draws the bytes and leaves the formatting to request_id_from(), which sets the
 * fixed bits itself.
 */
#include "member/support_client.h"

#include <QRandomGenerator>

QString SupportClient::request_id() {
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    IdBytes bytes;
    // Each word supplies four bytes, lowest first: words[1] fills bytes 4 to 7.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = quint8(words[i / 4] >> (8 * (i % 4)));
    return request_id_from(bytes);
}

QString SupportClient::request_id_from(IdBytes bytes) {
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    QString id;
    id.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += u'-';
        id += QLatin1Char(HEX[bytes[i] >> 4]);
        id += QLatin1Char(HEX[bytes[i] & 0x0F]);
    }
    return id;
}

QString SupportClient::status_label(const QString &value) {
    if (value == u"open")
        return QStringLiteral("Nová požiadavka");
    if (value == u"answered")
        return QStringLiteral("Odpovedané");
    if (value == u"closed")
        return QStringLiteral("Vyriešené");
    return value;
}
