#pragma once

// The rule that decides whether the member backend is configured, and, for
// settings that turn the backend on but fail the rule, a line that names the
// setting at fault and what it must look like.

#include <QString>
#include <QVariantMap>

namespace AccountConfiguration {

inline constexpr auto URL_SCHEME = "https://";
inline constexpr auto URL_SAMPLE = "YOUR_PROJECT";
inline constexpr auto PUBLISHABLE_KEY_PREFIX = "sb_publishable_";
inline constexpr auto KEY_SAMPLE = "REPLACE_ME";

enum class Fault {
    None,     // configured
    Disabled, // turned off on purpose
    Url,      // turned on, but the URL fails the rule
    Key,      // turned on with a good URL, but the key fails the rule
};

// The URL as the service keeps it: without one trailing "/".
QString base_url(const QString &url);

// What keeps the backend off, for the record AccountService::configure takes.
Fault fault_of(const QVariantMap &settings);

// For Url and Key, one line naming the setting and what it must look like;
// empty otherwise.
QString warning(Fault fault);

} // namespace AccountConfiguration
