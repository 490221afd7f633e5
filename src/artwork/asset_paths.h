#pragma once

#include <QString>

namespace tilvora {

// Every image the screens load by name is compiled into the program as a Qt
// resource under ":/assets/". asset_path("flags/sk.svg") gives
// ":/assets/flags/sk.svg".
inline QString asset_path(const QString &name) {
    return QStringLiteral(":/assets/") + name;
}

} // namespace tilvora
