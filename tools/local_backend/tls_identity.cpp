/*
 * Supplies the local backend with a certificate and key for the loopback address, signed by a CA
 * of its own, and keeps them in a folder between runs. What is stored there is loaded first; if it
 * is missing, unreadable or close to its end, a new set is made with the openssl program and
 * loaded in turn. Generation happens in a temporary folder inside the target, and only the
 * finished files are moved out. Failures travel back as an empty optional or false, with the
 * reason in the caller's error string.
 */
#include "tls_identity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The openssl steps in make() spell these three names out again, so a rename has to be done in
// both places.
const QString CA_FILE = QStringLiteral("ca.pem");
const QString CERTIFICATE_FILE = QStringLiteral("server.pem");
const QString KEY_FILE = QStringLiteral("server.key");
constexpr int VALID_DAYS = 397;
// Must stay well below VALID_DAYS, or load() would refuse a set that make() has just produced.
// With 397 and 7, a set is reused for about 390 days.
constexpr int RENEW_DAYS_BEFORE_END = 7;

// A file that cannot be opened reads as empty, which load() treats like one without a certificate
// or key.
QByteArray read_file(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<TlsIdentity> load(const QString &folder) {
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromData(read_file(QDir(folder).filePath(CERTIFICATE_FILE)), QSsl::Pem);
    // The algorithm has to match the elliptic-curve key that make() requests; a key of another
    // type would come out null.
    const QSslKey key(read_file(QDir(folder).filePath(KEY_FILE)), QSsl::Ec, QSsl::Pem);
    const QString ca_file = QDir(folder).filePath(CA_FILE);
    if (certificates.isEmpty() || key.isNull() ||
        QSslCertificate::fromData(read_file(ca_file), QSsl::Pem).isEmpty())
        return std::nullopt;
    const QSslCertificate &certificate = certificates.first();
    // Only the server certificate's date is read. The CA is made moments earlier with the same
    // lifetime, and the week's margin covers the difference.
    if (certificate.expiryDate() < QDateTime::currentDateTimeUtc().addDays(RENEW_DAYS_BEFORE_END))
        return std::nullopt;
    return TlsIdentity{certificate, key, ca_file};
}

// The arguments name files without a path, so the working directory decides where openssl reads
// and writes them.
bool run_openssl(const QString &folder, const QStringList &arguments, QString *error) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForStarted()) {
        *error = QStringLiteral("the openssl program could not be started (tools/install-deps "
                                "installs it)");
        return false;
    }
    // Gives openssl an end of file on its input, so it cannot sit waiting for an answer.
    openssl.closeWriteChannel();
    // Waits up to a minute. The exit status is tested before the code because the code means
    // nothing after a crash.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        *error =
            QStringLiteral("openssl %1 failed: %2")
                .arg(arguments.first(), QString::fromLocal8Bit(openssl.readAllStandardError()));
        return false;
    }
    return true;
}

// Makes a CA, has it sign a certificate for the loopback names, and keeps
// only the CA's certificate, the server's certificate and the server's key.
bool make(const QString &folder, QString *error) {
    // Lies inside the target folder so that the final renames stay on one file system. It is
    // deleted whenever this function returns, on failure too.
    QTemporaryDir work(QDir(folder).filePath(QStringLiteral("making-XXXXXX")));
    if (!work.isValid()) {
        *error = QStringLiteral("no work folder in %1").arg(folder);
        return false;
    }
    QFile extensions(work.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly) ||
        extensions.write("basicConstraints=critical,CA:FALSE\n"
                         "keyUsage=critical,digitalSignature,keyEncipherment\n"
                         "extendedKeyUsage=serverAuth\n"
                         "subjectAltName=IP:127.0.0.1,DNS:localhost\n") < 0) {
        *error = QStringLiteral("cannot write %1").arg(extensions.fileName());
        return false;
    }
    // Flushes the buffered text to disk before openssl reads the file.
    extensions.close();

    // With -nodes the key is stored without a passphrase, so openssl does not ask for one and
    // load() can read it without one.
    const QStringList new_key = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                 "-nodes"};
    const QString days = QString::number(VALID_DAYS);
    // The order matters: the third step signs the second's request with the CA certificate and key
    // from the first. The time in seconds serves as serial number, so later certificates get
    // different ones.
    const QList<QStringList> steps = {
        QStringList{"req", "-x509"} + new_key +
            QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", days, "-subj",
                        "/CN=TILVORA local backend CA", "-addext",
                        "basicConstraints=critical,CA:TRUE,pathlen:0", "-addext",
                        "keyUsage=critical,keyCertSign,cRLSign"},
        QStringList{"req"} + new_key +
            QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost"},
        QStringList{"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                    "-set_serial", QString::number(QDateTime::currentSecsSinceEpoch()), "-out",
                    "server.pem", "-days", days, "-extfile", "server.ext"},
    };
    for (const QStringList &step : steps) {
        if (!run_openssl(work.path(), step, error))
            return false;
    }
    // The key file is readable by its owner alone; the CA's key is left in
    // the work folder, which goes away with it.
    QFile::setPermissions(work.filePath(KEY_FILE), QFile::ReadOwner | QFile::WriteOwner);
    for (const QString &name : {CA_FILE, CERTIFICATE_FILE, KEY_FILE}) {
        const QString target = QDir(folder).filePath(name);
        // QFile::rename does not overwrite, so an older file has to go first.
        QFile::remove(target);
        if (!QFile::rename(work.filePath(name), target)) {
            *error = QStringLiteral("cannot move %1 into %2").arg(name, folder);
            return false;
        }
    }
    return true;
}

} // namespace

// The error pointer must not be null; it is written only when the result is empty.
std::optional<TlsIdentity> load_or_make_tls_identity(const QString &folder, QString *error) {
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return std::nullopt;
    }
    // Closes the folder to other users before a private key is created in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (auto kept = load(folder))
        return kept;
    if (!make(folder, error))
        return std::nullopt;
    // Reads the new files back through the same checks a later run will apply.
    if (auto made = load(folder))
        return made;
    *error = QStringLiteral("the certificates made in %1 cannot be read").arg(folder);
    return std::nullopt;
}
