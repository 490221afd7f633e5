#pragma once

// Where the app's read-only settings come from. The app ships one settings
// file; a deployment or a test points to another with the command-line
// option --settings FILE or the environment variable TILVORA_SETTINGS.

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

namespace AppSettings {

inline constexpr auto ENVIRONMENT_VARIABLE = "TILVORA_SETTINGS";
inline constexpr auto OPTION = "--settings";
// The file that ships with the app, compiled into the program.
inline const QString SHIPPED_FILE = QStringLiteral(":/settings/tilvora.ini");

// The file named by the arguments, else by the environment, else the
// shipped one. The option as the last argument, with nothing after it, is
// ignored; an empty value ("--settings=") names no file, and no file cannot
// be read.
QString path_from(const QStringList &arguments);

// The settings file for the process, chosen once; defaults to the shipped
// file until select() is called.
void select(const QString &path);
QString selected_path();

// Why the file at path cannot be read (the system's reason), or empty when it
// can.
QString read_error(const QString &path);

// A read-only view of the selected file.
std::unique_ptr<QSettings> open();

} // namespace AppSettings
