#pragma once

#include <QString>

#include <array>

// Request ids for the member's support messages and the labels of thread states.
class SupportClient {
public:
    using IdBytes = std::array<quint8, 16>;

    // A fresh random (version 4) UUID in lower-case 8-4-4-4-12 form, from the system's
    // cryptographically secure random source.
    static QString request_id();

    // The id that the given 16 bytes make once the version and variant bits are set.
    static QString request_id_from(IdBytes bytes);

    // "Nová požiadavka", "Odpovedané", "Vyriešené" for "open", "answered", "closed" (exact
    // case); any other value comes back unchanged.
    static QString status_label(const QString &value);
};
