/*
 * Checks the backend settings in a fixed order (switch, URL, key), stops at the first fault, and
 * words a URL or key fault as one line.
 */
#include "member/account_configuration.h"

namespace AccountConfiguration {

using namespace Qt::StringLiterals;

QString base_url(const QString &url) {
    // Only one slash goes: "x//" becomes "x/", and an empty text stays empty.
    return url.endsWith(u'/') ? url.chopped(1) : url;
}

Fault fault_of(const QVariantMap &settings) {
    // A missing switch counts as off, so the URL and key are then never judged.
    if (!settings.value(u"enabled"_s, false).toBool())
        return Fault::Disabled;
    const QString url = base_url(settings.value(u"supabase_url"_s).toString());
    if (!url.startsWith(QLatin1StringView(URL_SCHEME)) ||
        url.contains(QLatin1StringView(URL_SAMPLE)))
        return Fault::Url;
    const QString key = settings.value(u"publishable_key"_s).toString();
    // An empty key lacks the prefix, so it also ends as Key.
    if (!key.startsWith(QLatin1StringView(PUBLISHABLE_KEY_PREFIX)) ||
        key.contains(QLatin1StringView(KEY_SAMPLE)))
        return Fault::Key;
    return Fault::None;
}

QString warning(Fault fault) {
    const QString off = u"; the member backend stays off"_s;
    switch (fault) {
    case Fault::Url:
        return u"tilvora/accounts/url must start with %1 and must not contain %2"_s.arg(
                   QLatin1StringView(URL_SCHEME), QLatin1StringView(URL_SAMPLE)) +
               off;
    case Fault::Key:
        return u"tilvora/accounts/publishable_key must start with %1 and must not contain %2"_s.arg(
                   QLatin1StringView(PUBLISHABLE_KEY_PREFIX), QLatin1StringView(KEY_SAMPLE)) +
               off;
    case Fault::None:
    case Fault::Disabled:
        break;
    }
    return QString();
}

} // namespace AccountConfiguration
