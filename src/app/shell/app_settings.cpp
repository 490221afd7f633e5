/*
 * Picks one settings path for the process and opens it as an INI file; path_from() only names a
 * path, and select() makes it take effect for open().
 */
#include "app/shell/app_settings.h"

#include <QByteArray>
#include <QFile>

namespace AppSettings {

namespace {
QString &selected() {
    static QString path = SHIPPED_FILE;
    return path;
}
} // namespace

QString path_from(const QStringList &arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String(OPTION) && i + 1 < arguments.size())
            return arguments.at(i + 1);
        // "--settings=a.ini" yields "a.ini": the option has 10 characters and the equals sign is
        // one more, so mid() starts at 11.
        if (argument.startsWith(QLatin1String(OPTION) + QLatin1Char('=')))
            return argument.mid(qsizetype(qstrlen(OPTION)) + 1);
    }
    const QByteArray from_environment = qgetenv(ENVIRONMENT_VARIABLE);
    if (!from_environment.isEmpty())
        return QString::fromLocal8Bit(from_environment);
    return SHIPPED_FILE;
}

void select(const QString &path) {
    // An empty path selects the shipped file, so open() is not given an empty name.
    selected() = path.isEmpty() ? SHIPPED_FILE : path;
}

QString selected_path() {
    return selected();
}

QString read_error(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

std::unique_ptr<QSettings> open() {
    return std::make_unique<QSettings>(selected(), QSettings::IniFormat);
}

} // namespace AppSettings
