// The local backend program as tools/dev run starts it: a process of its own
// whose settings file, with its CA, lets the app's account service sign in
// and register; without the CA setting the same service refuses it.

#include "member/account_test_support.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using account_test::finish;
using namespace Qt::StringLiterals;

namespace {

// The error shown when no answer came from the server, as opposed to an answer that refuses the
// request.
const QString TRANSPORT_TEXT = u"Spojenie so serverom sa nepodarilo. Skúste to znova."_s;
// Compared as a whole line when the sign-ins are counted, so it must stay equal to what the
// backend prints, which leaves out the query part of the path.
const QString SIGN_IN_LINE = u"> POST /auth/v1/token"_s;

// One run of the program with its data folder under folder.
class LocalBackend {
public:
    explicit LocalBackend(const QString &folder)
        : folder_(folder) {
        // Errors of the backend go straight to the test's own error output, while standard output
        // stays readable here, where the tests look for printed lines.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~LocalBackend() { stop(); }

    // Returns once the demo member's line has been printed, not merely when the process exists.
    // The tests need that line for the email and password, and initTestCase() expects the settings
    // file to be there by then.
    bool start() {
        process_.start(QStringLiteral(TILVORA_LOCAL_BACKEND_PROGRAM),
                       {u"--data-dir"_s, data_dir(), u"--settings-out"_s, settings_file()});
        return process_.waitForStarted() && wait_for_line(u"Demo member: "_s);
    }
    void stop() {
        // Makes a second call harmless, as when the destructor runs after a test has already
        // stopped the backend.
        if (process_.state() == QProcess::NotRunning)
            return;
        // Asks the program to end and waits up to ten seconds, so that a second run can use the
        // same folder after this returns.
        process_.terminate();
        process_.waitForFinished(10000);
    }

    // Both paths depend on the folder alone, so another LocalBackend on the same folder works with
    // the data the first one left.
    QString data_dir() const { return folder_ + u"/data"_s; }
    QString settings_file() const { return folder_ + u"/tilvora.ini"_s; }

    // Everything printed so far, read as it arrives.
    QString output() {
        // Reading takes the text out of the process, so it is collected in output_. Anything that
        // needs the output has to go through here, or later searches would miss that part.
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return output_;
    }
    // The lines printed from offset from on (an offset taken from output()).
    QStringList lines_since(qsizetype from) { return output().mid(from).split(u'\n'); }
    // True as soon as a line from the offset on begins with the given text, false after 15
    // seconds. With the default offset a line printed long ago matches at once, so a test waiting
    // for a new line must pass an offset.
    bool wait_for_line(const QString &start, qsizetype from = 0) {
        // qWaitFor() keeps the event loop running between tries, which lets the process deliver
        // its output.
        return QTest::qWaitFor(
            [&] {
                const QStringList lines = lines_since(from);
                return std::any_of(lines.begin(), lines.end(),
                                   [&](const QString &line) { return line.startsWith(start); });
            },
            15000);
    }
    // The first capture of pattern in the output.
    QString captured(const QString &pattern) {
        // With the multiline option ^ matches at the start of each line, not just at the start of
        // the output. Without a match the result is an empty string.
        return QRegularExpression(pattern, QRegularExpression::MultilineOption)
            .match(output())
            .captured(1);
    }

private:
    QString folder_;
    QProcess process_;
    QString output_;
};

// Gives the settings the backend wrote, with or without the CA entry, so that two services can
// differ in that one value.
QVariantMap settings_of(const QString &file, bool with_ca) {
    QSettings settings(file, QSettings::IniFormat);
    QVariantMap values = AccountService::read_account_settings(settings);
    if (!with_ca)
        values.remove(u"ca_certificate_file"_s);
    return values;
}

} // namespace

// The tests share one backend, started in initTestCase(), and run in the order declared.
// second_run_keeps_its_ca_and_no_ca_key() has to stay last, because it stops that backend.
class TestLocalBackend : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void demo_member_signs_in_with_the_ca_setting();
    void refused_without_the_ca_setting();
    void registration_with_the_printed_code();
    void tokens_last_an_hour();
    void second_run_keeps_its_ca_and_no_ca_key();
    void cleanupTestCase();

private:
    // Declared before backend_ and so destroyed after it: the folder outlives the process that
    // uses it.
    QTemporaryDir folder_;
    std::unique_ptr<LocalBackend> backend_;
};

void TestLocalBackend::initTestCase() {
    QVERIFY(folder_.isValid());
    backend_ = std::make_unique<LocalBackend>(folder_.path());
    QVERIFY2(backend_->start(), qPrintable(backend_->output()));
    QVERIFY(QFile::exists(backend_->settings_file()));
}

void TestLocalBackend::demo_member_signs_in_with_the_ca_setting() {
    const QString email = backend_->captured(u"^Demo member: (\\S+)"_s);
    // Email and password stand on the same printed line, so each is captured with its own pattern.
    const QString password = backend_->captured(u"^Demo member: .* password: (\\S+)"_s);
    QVERIFY(!email.isEmpty() && !password.isEmpty());

    QSettings settings(backend_->settings_file(), QSettings::IniFormat);
    const QString ca_file = settings.value(u"tilvora/accounts/ca_certificate_file"_s).toString();
    // The CA must come from this run's data folder.
    QVERIFY2(ca_file.startsWith(backend_->data_dir()), qPrintable(ca_file));
    AccountService service;
    service.configure_from_settings(settings);
    QVERIFY(service.is_configured());
    QVERIFY(service.email_flows_enabled());

    const ServiceResult result = finish(service.sign_in(email, password));
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(service.is_signed_in());
    const QJsonObject snapshot = result.data.toObject();
    QCOMPARE(snapshot.value("email"_L1).toString(), email);
    // A set, because the kinds must all occur while the number of coupons of each kind is left
    // open.
    QSet<QString> kinds;
    for (const QJsonValue &coupon : snapshot.value("coupons"_L1).toArray())
        kinds.insert(coupon.toObject().value("kind"_L1).toString());
    QCOMPARE(kinds, (QSet<QString>{u"welcome"_s, u"extra"_s, u"purchase"_s}));
    QVERIFY(!snapshot.value("gifts"_L1).toArray().isEmpty());
    QVERIFY(!snapshot.value("stores"_L1).toArray().isEmpty());
    // One notice marked as a popup is enough.
    bool popup = false;
    for (const QJsonValue &notice : snapshot.value("notices"_L1).toArray())
        popup = popup || notice.toObject().value("display_popup"_L1).toBool();
    QVERIFY(popup);
    QVERIFY(backend_->wait_for_line(SIGN_IN_LINE));
}

void TestLocalBackend::refused_without_the_ca_setting() {
    const QString email = backend_->captured(u"^Demo member: (\\S+)"_s);
    const QString password = backend_->captured(u"^Demo member: .* password: (\\S+)"_s);
    AccountService refused;
    refused.configure(settings_of(backend_->settings_file(), false));
    QVERIFY(refused.is_configured());
    // Taken before the refused attempt, so sign-in lines of earlier tests are left out while a
    // line caused by the refused one would still be counted.
    const qsizetype before = backend_->output().size();
    const ServiceResult result = finish(refused.sign_in(email, password));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, TRANSPORT_TEXT);
    // No HTTP status together with the transport text shows that the attempt failed before any
    // answer arrived.
    QVERIFY(!result.status.has_value());
    QVERIFY(!refused.is_signed_in());

    // A trusted sign-in afterwards is the only one the backend prints.
    AccountService trusted;
    trusted.configure(settings_of(backend_->settings_file(), true));
    QVERIFY(finish(trusted.sign_in(email, password)).ok);
    // The output arrives with a delay, so the line is awaited before the lines are counted.
    QVERIFY(backend_->wait_for_line(SIGN_IN_LINE, before));
    QCOMPARE(backend_->lines_since(before).count(SIGN_IN_LINE), 1);
}

void TestLocalBackend::registration_with_the_printed_code() {
    AccountService service;
    service.configure(settings_of(backend_->settings_file(), true));
    const QString email = u"novy.clen@example.sk"_s;
    SignUpMetadata metadata{.first_name = u"Nový"_s,
                            .last_name = u"Člen"_s,
                            .phone = u"+421 900 111 222"_s,
                            .birth_date = u"1990-05-01"_s,
                            .terms_version = u"2026-01"_s,
                            .preferred_language = u"sk"_s};
    const ServiceResult signed_up = finish(service.sign_up(email, u"Heslo1234"_s, metadata));
    QVERIFY2(signed_up.ok, qPrintable(signed_up.error));
    // Signing up alone is not enough; the printed code has to be confirmed before the service
    // counts as signed in.
    QVERIFY(signed_up.pending_confirmation);

    const QString mail = u"Mail to "_s + email + u": registration code "_s;
    QVERIFY(backend_->wait_for_line(mail));
    // The text is escaped because the dots in the email would otherwise match any character.
    const QString code = backend_->captured(u"^"_s + QRegularExpression::escape(mail) + u"(\\d+)");
    QCOMPARE(code.size(), 6);
    const ServiceResult confirmed = finish(service.confirm_registration(email, code));
    QVERIFY2(confirmed.ok, qPrintable(confirmed.error));
    QVERIFY(service.is_signed_in());
    QCOMPARE(confirmed.data.toObject().value("first_name"_L1).toString(), u"Nový"_s);
}

void TestLocalBackend::tokens_last_an_hour() {
    AccountService service;
    service.configure(settings_of(backend_->settings_file(), true));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // Calls the token endpoint directly to see the raw session; sign_in() returns the member's
    // data instead.
    const ServiceResult answer = finish(service._http(
        u"/auth/v1/token?grant_type=password"_s, "POST",
        {{u"email"_s, backend_->captured(u"^Demo member: (\\S+)"_s)},
         {u"password"_s, backend_->captured(u"^Demo member: .* password: (\\S+)"_s)}}));
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(answer.ok, qPrintable(answer.error));
    const QJsonObject session = answer.data.toObject();
    QCOMPARE(session.value("expires_in"_L1).toInteger(), 3600);
    const qint64 expires_at = session.value("expires_at"_L1).toInteger();
    // The server sets the expiry at some moment between the two clock readings. With readings of
    // 1000 and 1002 seconds, anything from 4600 to 4602 passes.
    QVERIFY(expires_at >= before + 3600 && expires_at <= after + 3600);

    // The token is a JWT: header, claims and signature, joined by dots. The claims are the middle
    // part, in the URL form of Base64. If they cannot be decoded, the object is empty and the
    // comparisons below fail.
    const QStringList parts = session.value("access_token"_L1).toString().split(u'.');
    QCOMPARE(parts.size(), 3);
    const QJsonObject claims =
        QJsonDocument::fromJson(
            QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding))
            .object();
    QCOMPARE(claims.value("exp"_L1).toInteger(), expires_at);
    QCOMPARE(claims.value("exp"_L1).toInteger() - claims.value("iat"_L1).toInteger(), 3600);
}

void TestLocalBackend::second_run_keeps_its_ca_and_no_ca_key() {
    QFile ca(QSettings(backend_->settings_file(), QSettings::IniFormat)
                 .value(u"tilvora/accounts/ca_certificate_file"_s)
                 .toString());
    QVERIFY(ca.open(QIODevice::ReadOnly));
    const QByteArray first_ca = ca.readAll();
    // Closed so that the same path can be opened again and read afresh after the second run has
    // started.
    ca.close();
    // The first backend must be gone before another starts on the same data folder.
    backend_->stop();

    LocalBackend again(folder_.path());
    QVERIFY(again.start());
    QVERIFY(ca.open(QIODevice::ReadOnly));
    // Equal bytes mean that the second run reused the CA and did not make a new one.
    QCOMPARE(ca.readAll(), first_ca);

    // The CA signed once and its key is gone: no private key but the
    // server's own is kept, and that one for its owner alone.
    QStringList keys;
    QDirIterator files(again.data_dir(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The words are part of the header line of a PEM private key, so keys are found by
        // content, whatever the file is called.
        if (file.readAll().contains("PRIVATE KEY")) {
            keys << path;
            // The masked value must be empty: neither the group nor others may read the key.
            QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther),
                     QFileDevice::Permissions());
        }
    }
    QCOMPARE(keys.size(), 1);
    QVERIFY(keys.first().endsWith(u"/server.key"_s));
}

void TestLocalBackend::cleanupTestCase() {
    // Stops the backend, if it still runs, before the check on network threads and while the
    // folder still exists.
    backend_.reset();
    QVERIFY(tilvora::test::network_threads_ended());
}

QTEST_GUILESS_MAIN(TestLocalBackend)
#include "test_local_backend.moc"
