#pragma once

// The local backend's own throwaway CA and server certificate, kept in a
// folder of the user's data. They are made with the openssl program at the
// first start (and again once the certificate is near its end); the CA's key
// is deleted as soon as it has signed, so nothing can sign a second
// certificate with it.

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <optional>

struct TlsIdentity {
    QSslCertificate certificate; // for 127.0.0.1 and localhost
    QSslKey key;
    QString ca_file; // the CA's certificate (PEM), for the app to trust
};

// The identity kept in folder, made first when it is missing or expiring.
// Nullopt (with the reason in error) when it could not be made.
std::optional<TlsIdentity> load_or_make_tls_identity(const QString &folder, QString *error);
