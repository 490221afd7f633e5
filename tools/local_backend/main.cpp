// tilvora_local_backend: the member backend on this machine, for trying the
// whole app (tools/dev run starts it). HTTPS on 127.0.0.1 with its own CA,
// member state for the length of the run, one demo member, access tokens that
// expire after an hour on the system clock. It writes the app's settings file
// for itself and prints on its terminal what a person needs: the demo
// member's sign-in, every code it would have mailed, and each request it
// answers.

#include "demo_member.h"
#include "tls_identity.h"

#include "backend/backend_server.h"
#include "backend/member_fixtures.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

using namespace tilvora::test;

namespace {

QTextStream &out() {
    static QTextStream stream(stdout);
    return stream;
}

void say(const QString &line) {
    out() << line << Qt::endl; // flushed: the terminal or a pipe sees it at once
}

// The app's settings for this backend, written whole under another name and
// then moved into place, so a reader never sees half a file.
bool write_app_settings(const QString &path, const BackendServer &server, const QString &ca_file) {
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        QSettings settings(part, QSettings::IniFormat);
        settings.setValue(QStringLiteral("tilvora/accounts/enabled"), true);
        settings.setValue(QStringLiteral("tilvora/accounts/url"), server.base_url());
        settings.setValue(QStringLiteral("tilvora/accounts/publishable_key"),
                          BackendServer::default_publishable_key());
        settings.setValue(QStringLiteral("tilvora/accounts/email_flows_enabled"), true);
        settings.setValue(QStringLiteral("tilvora/accounts/ca_certificate_file"),
                          QFileInfo(ca_file).absoluteFilePath());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile::remove(path);
    return QFile::rename(part, path);
}

QString mail_line(const QString &kind, const QString &email, const QString &code) {
    const QString what = kind == QLatin1String("recovery") ? QStringLiteral("password recovery")
                                                           : QStringLiteral("registration");
    return QStringLiteral("Mail to %1: %2 code %3").arg(email, what, code);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tilvora-local-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The TILVORA member backend on this machine, with one demo member."));
    parser.addHelpOption();
    const QCommandLineOption port_option(QStringLiteral("port"),
                                         QStringLiteral("Listen on this port (default: any free)."),
                                         QStringLiteral("PORT"), QStringLiteral("0"));
    const QCommandLineOption data_option(
        QStringLiteral("data-dir"),
        QStringLiteral("Keep the CA and certificate here (default: the user's data folder)."),
        QStringLiteral("DIR"));
    const QCommandLineOption settings_option(
        QStringLiteral("settings-out"),
        QStringLiteral("Write the app's settings file here (default: in the data folder)."),
        QStringLiteral("FILE"));
    parser.addOptions({port_option, data_option, settings_option});
    parser.process(app);

    bool port_ok = false;
    const uint port = parser.value(port_option).toUInt(&port_ok);
    if (!port_ok || port > 65535) {
        std::fprintf(stderr, "tilvora_local_backend: --port takes 0 to 65535\n");
        return 2;
    }
    const QString data_dir =
        parser.isSet(data_option)
            ? parser.value(data_option)
            : QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString settings_file = parser.isSet(settings_option)
                                      ? parser.value(settings_option)
                                      : QDir(data_dir).filePath(QStringLiteral("tilvora.ini"));

    QString error;
    const std::optional<TlsIdentity> identity =
        load_or_make_tls_identity(QDir(data_dir).filePath(QStringLiteral("tls")), &error);
    if (!identity) {
        std::fprintf(stderr, "tilvora_local_backend: %s\n", qUtf8Printable(error));
        return 1;
    }

    BackendServer server;
    server.set_tls_identity(identity->certificate, identity->key);
    // The real backend's hour, whatever the tests' default: the app's refresh
    // before expiry runs in a long session.
    server.set_token_expires_in(BackendServer::TOKEN_LIFETIME_SECONDS);
    if (!server.start(quint16(port))) {
        std::fprintf(stderr, "tilvora_local_backend: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    add_demo_member(server);
    QObject::connect(&server, &BackendServer::code_mailed, &server,
                     [](const QString &kind, const QString &email, const QString &code) {
                         say(mail_line(kind, email, code));
                     });
    // The path alone: queries may carry signed-link tokens.
    QObject::connect(
        &server, &BackendServer::request_arrived, &server, [](const LoggedRequest &request) {
            say(QStringLiteral("> %1 %2").arg(QString::fromLatin1(request.method), request.path()));
        });

    if (!write_app_settings(settings_file, server, identity->ca_file)) {
        std::fprintf(stderr, "tilvora_local_backend: cannot write %s\n",
                     qUtf8Printable(settings_file));
        return 1;
    }
    say(QStringLiteral("Local member backend: %1").arg(server.base_url()));
    say(QStringLiteral("App settings: %1").arg(QFileInfo(settings_file).absoluteFilePath()));
    say(QStringLiteral("Demo member: %1  password: %2").arg(FIXTURE_EMAIL, FIXTURE_PASSWORD));
    return app.exec();
}
