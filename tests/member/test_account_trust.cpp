// The extra CA certificate setting: a backend whose certificate comes from a
// private CA is reached through the app's own settings file, with certificate
// and host-name checks still on (no other way in exists); without the CA it stays a transport
// failure and nothing is sent.

#include "account_test_support.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace account_test;

namespace {

const QString TRANSPORT_TEXT = u"Spojenie so serverom sa nepodarilo. Skúste to znova."_s;

// A deployment's settings file for server in dir; ca_file is written as the
// CA setting when not empty.
QString write_settings(const QTemporaryDir &dir, const BackendServer &server,
                       const QString &ca_file, const QString &url = {}) {
    const QString path = dir.filePath(u"tilvora.ini"_s);
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(u"tilvora/accounts/enabled"_s, true);
    settings.setValue(u"tilvora/accounts/url"_s, url.isEmpty() ? server.base_url() : url);
    settings.setValue(u"tilvora/accounts/publishable_key"_s,
                      BackendServer::default_publishable_key());
    if (!ca_file.isEmpty())
        settings.setValue(u"tilvora/accounts/ca_certificate_file"_s, ca_file);
    settings.sync();
    return path;
}

bool copy_ca_into(const QTemporaryDir &dir, const QString &name) {
    return QFile::copy(BackendServer::ca_certificate_file(), dir.filePath(name));
}

} // namespace

class TestAccountTrust : public QObject {
    Q_OBJECT
private slots:
    void ca_setting_trusts_the_backend_data();
    void ca_setting_trusts_the_backend();
    void backend_refused_without_its_ca_data();
    void backend_refused_without_its_ca();
    void cleanupTestCase();
};

void TestAccountTrust::ca_setting_trusts_the_backend_data() {
    QTest::addColumn<QString>("ca_file"); // "{dir}/" is the settings file's folder
    QTest::addColumn<QString>("host");
    QTest::newRow("absolute path") << u"{dir}/private-ca.pem"_s << u"127.0.0.1"_s;
    QTest::newRow("relative to the settings file") << u"private-ca.pem"_s << u"127.0.0.1"_s;
    QTest::newRow("host name") << u"private-ca.pem"_s << u"localhost"_s;
}

void TestAccountTrust::ca_setting_trusts_the_backend() {
    QFETCH(QString, ca_file);
    QFETCH(QString, host);
    QTemporaryDir dir;
    QVERIFY(copy_ca_into(dir, u"private-ca.pem"_s));
    BackendServer server;
    QVERIFY(server.start());
    server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD);

    // No test seam: the service trusts the system's store and the setting.
    QSettings settings(write_settings(dir, server, ca_file.replace(u"{dir}"_s, dir.path()),
                                      u"https://%1:%2"_s.arg(host).arg(server.port())),
                       QSettings::IniFormat);
    AccountService service;
    service.configure_from_settings(settings);
    QVERIFY(service.is_configured());
    QCOMPARE(service.extra_ca_certificates().size(), 1);

    const ServiceResult result = finish(service.sign_in(MEMBER_EMAIL, MEMBER_PASSWORD));
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(service.is_signed_in());
    QCOMPARE(server.requests_to(u"/auth/v1/token"_s).size(), 1);
}

void TestAccountTrust::backend_refused_without_its_ca_data() {
    QTest::addColumn<QString>("ca_file");
    QTest::newRow("no setting") << QString();
    QTest::newRow("missing file") << u"absent.pem"_s;
    QTest::newRow("file without a certificate") << u"garbage.pem"_s;
}

void TestAccountTrust::backend_refused_without_its_ca() {
    QFETCH(QString, ca_file);
    QTemporaryDir dir;
    QFile garbage(dir.filePath(u"garbage.pem"_s));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(
        "-----BEGIN CERTIFICATE-----\nbm90IGEgY2VydGlmaWNhdGU=\n-----END CERTIFICATE-----\n");
    garbage.close();
    BackendServer server;
    QVERIFY(server.start());
    server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD);

    QSettings settings(write_settings(dir, server, ca_file), QSettings::IniFormat);
    AccountService service;
    if (!ca_file.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"CA certificate file .* holds no certificate"_s));
    service.configure_from_settings(settings);
    QVERIFY(service.is_configured());

    const ServiceResult result = finish(service.sign_in(MEMBER_EMAIL, MEMBER_PASSWORD));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, TRANSPORT_TEXT);
    QVERIFY(!result.status.has_value());
    QVERIFY(!service.is_signed_in());
    QCOMPARE(server.request_count(), 0); // the handshake failed before a byte of request
}

void TestAccountTrust::cleanupTestCase() {
    QVERIFY(network_threads_ended());
}

QTEST_GUILESS_MAIN(TestAccountTrust)
#include "test_account_trust.moc"
