#include "member/account_service.h"

#include "member/account_configuration.h"
#include "member/backend_values.h"
#include "member/reward_image_decoder.h"
#include "member/text_trim.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroSignal>

#include <coroutine>
#include <utility>

namespace {

using namespace Qt::StringLiterals;

const QString TEXT_NOT_CONFIGURED = u"Server účtov ešte nie je pripojený."_s;
const QString TEXT_CANNOT_START = u"Nepodarilo sa pripojiť. Skontrolujte internet."_s;
const QString TEXT_TRANSPORT_FAILED = u"Spojenie so serverom sa nepodarilo. Skúste to znova."_s;
const QString TEXT_SIGN_IN_CANCELLED = u"Prihlásenie bolo zrušené."_s;
const QString TEXT_SIGN_UP_CANCELLED = u"Registrácia bola zrušená."_s;
const QString TEXT_RESET_CANCELLED = u"Obnova bola zrušená."_s;
const QString TEXT_SIGN_IN_AGAIN = u"Prihláste sa znova."_s;
const QString TEXT_SESSION_EXPIRED = u"Prihlásenie vypršalo. Prihláste sa znova."_s;
const QString TEXT_NO_VALID_SESSION = u"Server nevrátil platné prihlásenie."_s;
const QString TEXT_CODE_INVALID = u"Kód nie je platný alebo už vypršal."_s;
const QString TEXT_ACTIVATION_UNAVAILABLE =
    u"Aktivácia e-mailom ešte nie je dostupná. Prihlásenie bude možné po jej dokončení."_s;
const QString TEXT_RESET_UNAVAILABLE =
    u"Obnovu hesla sprístupníme po pripojení e-mailovej služby."_s;
const QString TEXT_RESET_REQUESTED = u"Ak účet existuje, dostanete pokyny na obnovu hesla."_s;
const QString TEXT_ACCOUNT_EXISTS =
    u"Účet sa nepodarilo vytvoriť. Skúste prihlásenie alebo obnovu hesla."_s;

const QString MEDIA_SIGN_PATH = u"/storage/v1/object/sign/tilvora-media/"_s;
constexpr int SIGNED_LINK_SECONDS = 120;
constexpr qint64 DEFAULT_EXPIRES_IN = 3600;

// The first of keys that the record holds (whatever its value), as text.
QString first_held_text(const QJsonObject &record, std::initializer_list<QLatin1StringView> keys) {
    for (const auto key : keys) {
        if (BackendValues::has_key(record, key))
            return BackendValues::text(record, key);
    }
    return {};
}

bool begins_with_any(const QString &text, std::initializer_list<QStringView> prefixes) {
    for (const auto prefix : prefixes) {
        if (text.startsWith(prefix))
            return true;
    }
    return false;
}

// The body of a code verification (sign-up or recovery).
QJsonObject verification(const QString &type, const QString &email, const QString &code) {
    QJsonObject body;
    body.insert(u"type"_s, type);
    body.insert(u"email"_s, trim_text(email));
    body.insert(u"token"_s, trim_text(code));
    return body;
}

// Whether Qt gave up decoding the reply's compressed body: the body was
// corrupt, or it expanded past the decompression safety threshold. Either way
// the bytes read are not the answer. Qt reports it as a content error, which
// for a success status has no other cause; for an error status it tells it
// apart from the status's own error only by its text (Qt's, never translated
// here).
bool body_not_decoded(const QNetworkReply &reply) {
    if (reply.error() == QNetworkReply::NoError || !reply.hasRawHeader("Content-Encoding"))
        return false;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 400)
        return true;
    const QString text = reply.errorString();
    return text.startsWith("Decompression failed"_L1) ||
           text.startsWith("Failed to initialize decompression"_L1) ||
           text.startsWith("The decompressed output exceeds"_L1);
}

ServiceResult cancelled(const QString &text) {
    return ServiceResult::failure(text);
}

// A sign-up of an address that already has a confirmed account is answered
// like a new one, but with a user that has no identities and no mail sent.
bool names_existing_account(const QJsonValue &answer) {
    QJsonObject user = answer.toObject();
    if (!user.contains("identities"_L1) && user.value("user"_L1).isObject())
        user = user.value("user"_L1).toObject();
    const QJsonValue identities = user.value("identities"_L1);
    return identities.isArray() && identities.toArray().isEmpty();
}

// The certificates of a PEM file; none (with a warning) when the file cannot
// be read or holds none, so the backend is then checked against the system's
// trust store alone.
QList<QSslCertificate> read_ca_certificates(const QString &path) {
    if (path.isEmpty())
        return {};
    QFile file(path);
    QList<QSslCertificate> certificates;
    if (file.open(QIODevice::ReadOnly))
        certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty())
        qWarning("The member backend's CA certificate file %s holds no certificate; it is ignored.",
                 qUtf8Printable(path));
    return certificates;
}

// A path from the settings file, relative ones taken from that file's folder.
QString settings_relative_path(const QSettings &settings, const QString &path) {
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QFileInfo(settings.fileName()).dir().filePath(path);
}

} // namespace

// Announces the end of each token refresh. Callers that need a refresh while
// one is in flight wait for its outcome instead of spending the same
// (rotating) refresh token a second time.
class AccountRefreshGate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void settled(quint64 flight, bool accepted);
};

// The end of one exchange, awaited once by its coroutine: its reply finished,
// or it was given up. The reply's own signals end it through the event loop,
// so that the coroutine never resumes inside one of them; a service going
// away ends it at once. Until then it is listed among the open exchanges.
class AccountExchangeEnd : public QObject {
public:
    explicit AccountExchangeEnd(QList<AccountExchangeEnd *> &open)
        : open_(open) {
        open_.append(this);
    }
    ~AccountExchangeEnd() override { open_.removeOne(this); }

    void end_soon() {
        QMetaObject::invokeMethod(this, &AccountExchangeEnd::end_now, Qt::QueuedConnection);
    }
    void end_now() {
        open_.removeOne(this);
        if (std::exchange(ended_, true))
            return;
        if (const std::coroutine_handle<> waiting = std::exchange(waiting_, {}))
            waiting.resume();
    }

    // co_await end.ended()
    struct Wait {
        AccountExchangeEnd &end;
        bool await_ready() const noexcept { return end.ended_; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { end.waiting_ = waiting; }
        void await_resume() const noexcept {}
    };
    Wait ended() { return Wait{*this}; }

private:
    QList<AccountExchangeEnd *> &open_;
    std::coroutine_handle<> waiting_;
    bool ended_ = false;
};

struct AccountService::Exchange {
    enum class Outcome { not_started, failed, answered };
    Outcome outcome = Outcome::failed;
    int status = 0;
    QByteArray body;
};

QJsonObject SignUpMetadata::to_json() const {
    return QJsonObject{
        {u"first_name"_s, first_name},
        {u"last_name"_s, last_name},
        {u"phone"_s, phone},
        {u"birth_date"_s, birth_date},
        {u"terms_accepted"_s, terms_accepted},
        {u"terms_version"_s, terms_version},
        {u"marketing_email"_s, marketing_email},
        {u"preferred_language"_s, preferred_language},
    };
}

AccountService::AccountService(QObject *parent)
    : QObject(parent)
    , network_(new QNetworkAccessManager(this))
    , base_tls_(QSslConfiguration::defaultConfiguration())
    , tls_(base_tls_)
    , clock_([] { return QDateTime::currentSecsSinceEpoch(); })
    , refresh_gate_(new AccountRefreshGate(this)) {
    setObjectName(QString::fromLatin1(OBJECT_NAME));
    // Sessions are carried by tokens alone: no cookie is kept or replayed.
    network_->setCookieJar(nullptr);
}

AccountService::~AccountService() {
    // A coroutine still waiting on a reply would never resume once the network
    // manager and its replies are gone, and its frames would stay behind. Each
    // open exchange is ended here instead, while every member is still alive:
    // its callers run to completion with a failure, and start nothing new.
    closing_ = true;
    while (!open_exchanges_.isEmpty())
        open_exchanges_.constFirst()->end_now();
    // Callers that joined a token refresh resume through events posted to
    // the gate when the refresh settled.
    QCoreApplication::sendPostedEvents(refresh_gate_, QEvent::MetaCall);
}

// ---------------------------------------------------------------------------
// configuration

void AccountService::configure(const QVariantMap &settings) {
    base_url_ = AccountConfiguration::base_url(settings.value(u"supabase_url"_s).toString());
    publishable_key_ = settings.value(u"publishable_key"_s).toString();
    email_flows_enabled_ = settings.value(u"email_flows_enabled"_s, false).toBool();
    enabled_ = AccountConfiguration::fault_of(settings) == AccountConfiguration::Fault::None;
    extra_ca_ = read_ca_certificates(settings.value(u"ca_certificate_file"_s).toString());
    update_tls();
}

QVariantMap AccountService::read_account_settings(QSettings &settings) {
    return QVariantMap{
        {u"enabled"_s, settings.value(u"tilvora/accounts/enabled"_s, false).toBool()},
        {u"supabase_url"_s, settings.value(u"tilvora/accounts/url"_s, QString()).toString()},
        {u"publishable_key"_s,
         settings.value(u"tilvora/accounts/publishable_key"_s, QString()).toString()},
        {u"email_flows_enabled"_s,
         settings.value(u"tilvora/accounts/email_flows_enabled"_s, false).toBool()},
        {u"ca_certificate_file"_s,
         settings_relative_path(
             settings,
             settings.value(u"tilvora/accounts/ca_certificate_file"_s, QString()).toString())},
    };
}

void AccountService::configure_from_settings(QSettings &settings) {
    settings_file_ = settings.fileName();
    settings_format_ = int(settings.format());
    configure(read_account_settings(settings));
}

void AccountService::attach_to(QObject *root) {
    setParent(root);
    if (!settings_file_.isEmpty()) {
        QSettings settings(settings_file_, QSettings::Format(settings_format_));
        configure(read_account_settings(settings));
    }
}

void AccountService::set_clock(std::function<qint64()> clock) {
    clock_ = std::move(clock);
}

void AccountService::set_tls_configuration(const QSslConfiguration &configuration) {
    base_tls_ = configuration;
    update_tls();
}

void AccountService::update_tls() {
    tls_ = base_tls_;
    if (extra_ca_.isEmpty())
        return;
    // A configuration without a CA list of its own loads the system's on
    // demand; setting one ends that, so the system's list is taken in.
    QList<QSslCertificate> trusted = base_tls_.caCertificates();
    if (trusted.isEmpty())
        trusted = QSslConfiguration::systemCaCertificates();
    tls_.setCaCertificates(trusted + extra_ca_);
}

// ---------------------------------------------------------------------------
// transport

QNetworkRequest AccountService::request_for(const QUrl &url) const {
    QNetworkRequest request(url);
    request.setSslConfiguration(tls_);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

QCoro::Task<AccountService::Exchange> AccountService::exchange(QNetworkRequest request,
                                                               QByteArray method, QByteArray body,
                                                               bool follow_redirects) {
    const QUrl url = request.url();
    if (closing_ || !url.isValid() || url.scheme() != u"https"_s || url.host().isEmpty())
        co_return Exchange{Exchange::Outcome::not_started};

    // Redirects stay on the backend's own origin: a foreign host must never
    // see the key, the token or a password in a re-sent body.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         follow_redirects ? QNetworkRequest::SameOriginRedirectPolicy
                                          : QNetworkRequest::ManualRedirectPolicy);
    request.setMaximumRedirectsAllowed(follow_redirects ? MAX_REDIRECTS : 0);

    // Qt asks for compressed answers and decodes them itself, so the limit
    // below counts decoded bytes. Its own check ends a decoding that grows
    // far beyond what arrived once the output passes the limit, before the
    // decoded bytes pile up in memory.
    request.setDecompressedSafetyCheckThreshold(MAX_ANSWER_BYTES);
    QNetworkReply *reply = method == "GET" ? network_->get(request)
                                           : network_->sendCustomRequest(request, method, body);
    if (!reply)
        co_return Exchange{Exchange::Outcome::not_started};

    struct Progress {
        QByteArray body;
        bool oversize = false;
        bool timed_out = false;
        bool undecodable = false;
    } progress;

    // The exchange ends when the reply finishes, or when it is given up (too
    // big, too late, not decodable, or the service going away). A given-up
    // reply is never aborted: Qt may already have queued the reply's own
    // error from its network thread, and an abort before it arrives would end
    // the reply twice. Deleting the reply drops whatever is still queued for
    // it and stops its request.
    AccountExchangeEnd end(open_exchanges_);
    auto refuse_oversize = [&progress, &end] {
        if (!progress.oversize) {
            progress.oversize = true;
            progress.body.clear();
            end.end_soon();
        }
    };

    QObject scope; // every connection below ends with this frame
    QObject::connect(reply, &QNetworkReply::finished, &end, &AccountExchangeEnd::end_soon);
    // A body Qt fails to decode is reported as an error before the reply
    // finishes; with an error status Qt then reports the status as a second
    // error, which must never reach the reply. What is already queued for it
    // is dropped now; what comes later is queued after the end of the
    // exchange, which deletes the reply.
    QObject::connect(reply, &QNetworkReply::errorOccurred, &scope, [&, reply] {
        if (progress.undecodable || !body_not_decoded(*reply))
            return;
        progress.undecodable = true;
        progress.body.clear();
        end.end_soon();
        QCoreApplication::removePostedEvents(reply, QEvent::MetaCall);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &scope, [&, reply] {
        bool known = false;
        const qint64 announced =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > MAX_ANSWER_BYTES)
            refuse_oversize();
    });
    QObject::connect(reply, &QIODevice::readyRead, &scope, [&, reply] {
        if (progress.oversize || progress.timed_out || progress.undecodable) {
            reply->skip(reply->bytesAvailable());
            return;
        }
        if (progress.body.size() + reply->bytesAvailable() > MAX_ANSWER_BYTES) {
            refuse_oversize();
            return;
        }
        progress.body += reply->readAll();
    });
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, &scope, [&progress, &end] {
        progress.timed_out = true;
        end.end_soon();
    });
    deadline->start(deadline_);

    if (!reply->isFinished())
        co_await end.ended();
    deadline->stop();
    if (!reply->isFinished()) { // given up; never inside one of its signals
        delete reply;
        co_return Exchange{Exchange::Outcome::failed};
    }

    if (!progress.oversize && !progress.timed_out) {
        if (progress.body.size() + reply->bytesAvailable() > MAX_ANSWER_BYTES)
            progress.oversize = true;
        else
            progress.body += reply->readAll();
    }
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool undecodable = body_not_decoded(*reply);
    reply->deleteLater();

    // Connection, TLS, redirect and framing errors end the exchange whatever
    // status may have arrived. Qt maps HTTP error statuses onto other codes
    // (400 becomes ProtocolInvalidOperationError, 407 a proxy error): those
    // are ordinary answers, told apart by their status.
    const bool network_error = (error >= QNetworkReply::ConnectionRefusedError &&
                                error <= QNetworkReply::UnknownNetworkError) ||
                               error == QNetworkReply::ProtocolUnknownError ||
                               error == QNetworkReply::ProtocolFailure;
    if (progress.oversize || progress.timed_out || network_error || undecodable ||
        !status.isValid())
        co_return Exchange{Exchange::Outcome::failed};
    co_return Exchange{Exchange::Outcome::answered, status.toInt(), std::move(progress.body)};
}

QCoro::Task<ServiceResult> AccountService::_http(QString path, QByteArray method,
                                                 QJsonObject payload, QString bearer) {
    if (!enabled_)
        co_return ServiceResult::failure(TEXT_NOT_CONFIGURED);

    QNetworkRequest request = request_for(QUrl(base_url_ + path, QUrl::StrictMode));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("apikey", publishable_key_.toUtf8());
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    const QByteArray body =
        method == "GET" ? QByteArray() : QJsonDocument(payload).toJson(QJsonDocument::Compact);

    const Exchange answer =
        co_await exchange(std::move(request), std::move(method), body, /*follow_redirects=*/true);
    switch (answer.outcome) {
    case Exchange::Outcome::not_started:
        co_return ServiceResult::failure(TEXT_CANNOT_START);
    case Exchange::Outcome::failed:
        co_return ServiceResult::failure(TEXT_TRANSPORT_FAILED);
    case Exchange::Outcome::answered:
        break;
    }
    co_return answer_result(answer.status, answer.body);
}

QJsonValue AccountService::parse_answer_body(const QByteArray &body) {
    if (body.isEmpty())
        return QJsonObject();
    // QJsonDocument takes only a record or a list at the top; wrapping the
    // body in a list lets it read a bare scalar as well.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return QJsonValue(QJsonValue::Null);
    const QJsonArray wrapper = document.array();
    if (wrapper.size() != 1)
        return QJsonValue(QJsonValue::Null);
    return wrapper.first();
}

ServiceResult AccountService::answer_result(int status, const QByteArray &body) {
    ServiceResult result;
    result.status = status;
    const QJsonValue data = parse_answer_body(body);
    if (status >= 200 && status <= 299) {
        result.ok = true;
        result.data = data;
        return result;
    }
    if (data.isObject())
        result.error_code = first_held_text(data.toObject(), {"error_code"_L1, "code"_L1});
    result.error = friendly_error(status, data);
    return result;
}

QString AccountService::friendly_error(int status, const QJsonValue &data) {
    QString code;
    QString message;
    if (data.isObject()) {
        const QJsonObject record = data.toObject();
        code = first_held_text(record, {"error_code"_L1, "error"_L1, "code"_L1});
        message = first_held_text(record, {"msg"_L1, "message"_L1, "error_description"_L1});
    }
    if (status == 429)
        return u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s;
    if (code == u"invalid_credentials"_s || code == u"invalid_grant"_s)
        return u"E-mail alebo heslo nie je správne."_s;
    if (code == u"email_not_confirmed"_s)
        return u"Pred prihlásením potvrďte svoju e-mailovú adresu."_s;
    if (code == u"weak_password"_s || code == u"validation_failed"_s)
        return u"Skontrolujte údaje. Heslo potrebuje aspoň 8 znakov, veľké písmeno a číslo."_s;
    if (begins_with_any(message, {u"Dátum narodenia", u"Toto telefónne", u"Vyplňte", u"Zadajte"}))
        return message;
    if (code == u"user_already_exists"_s || code == u"email_exists"_s)
        return TEXT_ACCOUNT_EXISTS;
    if (status == 401)
        return TEXT_SESSION_EXPIRED;
    return u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;
}

// ---------------------------------------------------------------------------
// session

void AccountService::clear_session() {
    media_cache_.clear();
    access_token_.clear();
    refresh_token_.clear();
    expires_at_ = 0;
    ++session_epoch_;
}

bool AccountService::_accept_session(const QJsonObject &answer) {
    const QString access = BackendValues::text(answer, "access_token"_L1);
    const QString refresh = BackendValues::text(answer, "refresh_token"_L1);
    if (access.isEmpty() || refresh.isEmpty())
        return false;
    const qint64 lifetime = BackendValues::is_none(answer.value("expires_in"_L1))
                                ? DEFAULT_EXPIRES_IN
                                : BackendValues::integer(answer, "expires_in"_L1);
    access_token_ = access;
    refresh_token_ = refresh;
    expires_at_ = now() + lifetime; // both within +/-2^53: no overflow
    return true;
}

QCoro::Task<ServiceResult> AccountService::load_snapshot_for_new_session() {
    ServiceResult result = co_await snapshot();
    if (!result.ok)
        clear_session();
    co_return result;
}

QCoro::Task<ServiceResult> AccountService::sign_in(QString email, QString password) {
    clear_session();
    const qint64 epoch = session_epoch_;
    QJsonObject credentials;
    credentials.insert(u"email"_s, trim_text(email));
    credentials.insert(u"password"_s, password);
    ServiceResult answer =
        co_await _http(u"/auth/v1/token?grant_type=password"_s, "POST", std::move(credentials));
    if (session_epoch_ != epoch)
        co_return cancelled(TEXT_SIGN_IN_CANCELLED);
    if (answer.ok && answer.data.isObject() && _accept_session(answer.data.toObject()))
        co_return co_await load_snapshot_for_new_session();
    if (!answer.ok)
        co_return answer;
    co_return ServiceResult::failure(TEXT_NO_VALID_SESSION);
}

QCoro::Task<bool> AccountService::_refresh() {
    if (refresh_token_.isEmpty())
        co_return false;
    const qint64 epoch = session_epoch_;
    if (refresh_in_flight_ && refresh_in_flight_->epoch == epoch) {
        const quint64 joined = refresh_in_flight_->id;
        for (;;) {
            const auto [flight, accepted] =
                co_await qCoro(refresh_gate_, &AccountRefreshGate::settled);
            if (flight == joined)
                co_return accepted &&session_epoch_ == epoch;
        }
    }
    const quint64 flight = ++refresh_flights_;
    refresh_in_flight_ = RefreshInFlight{flight, epoch};
    const bool accepted = co_await run_refresh(epoch);
    if (refresh_in_flight_ && refresh_in_flight_->id == flight)
        refresh_in_flight_.reset();
    emit refresh_gate_->settled(flight, accepted);
    co_return accepted;
}

QCoro::Task<bool> AccountService::run_refresh(qint64 epoch) {
    QJsonObject grant;
    grant.insert(u"refresh_token"_s, refresh_token_);
    const ServiceResult answer =
        co_await _http(u"/auth/v1/token?grant_type=refresh_token"_s, "POST", std::move(grant));
    if (session_epoch_ != epoch)
        co_return false;
    if (answer.ok && answer.data.isObject() && _accept_session(answer.data.toObject()))
        co_return true;
    clear_session();
    co_return false;
}

QCoro::Task<ServiceResult> AccountService::call_rpc(QString name, QJsonObject arguments) {
    if (!is_signed_in())
        co_return ServiceResult::failure(TEXT_SIGN_IN_AGAIN);
    if (now() >= expires_at_ - REFRESH_MARGIN_SECONDS) {
        if (!co_await _refresh())
            co_return ServiceResult::failure(TEXT_SESSION_EXPIRED);
    }
    const qint64 epoch = session_epoch_;
    const QString path = u"/rest/v1/rpc/"_s + name;
    ServiceResult result = co_await _http(path, "POST", arguments, access_token_);
    if (session_epoch_ != epoch)
        co_return cancelled(TEXT_SIGN_IN_CANCELLED);
    if (!result.ok && result.status == 401) {
        if (co_await _refresh())
            result = co_await _http(path, "POST", arguments, access_token_);
    }
    if (session_epoch_ != epoch)
        co_return cancelled(TEXT_SIGN_IN_CANCELLED);
    co_return result;
}

QCoro::Task<ServiceResult> AccountService::snapshot() {
    co_return co_await call_rpc(u"account_snapshot"_s);
}

QCoro::Task<ServiceResult> AccountService::update_profile(QString first, QString last,
                                                          QString phone, QString birth_date) {
    QJsonObject arguments;
    arguments.insert(u"p_first_name"_s, first);
    arguments.insert(u"p_last_name"_s, last);
    arguments.insert(u"p_phone"_s, phone);
    arguments.insert(u"p_birth_date"_s, birth_date);
    co_return co_await call_rpc(u"update_member_profile"_s, std::move(arguments));
}

QCoro::Task<ServiceResult> AccountService::set_preference(QString channel, bool granted,
                                                          QString version) {
    QJsonObject arguments;
    arguments.insert(u"p_channel"_s, channel);
    arguments.insert(u"p_granted"_s, granted);
    arguments.insert(u"p_version"_s, version);
    co_return co_await call_rpc(u"set_member_preference"_s, std::move(arguments));
}

QCoro::Task<ServiceResult> AccountService::sign_out() {
    const QString token = access_token_;
    clear_session();
    if (token.isEmpty())
        co_return ServiceResult::success();
    co_return co_await _http(u"/auth/v1/logout?scope=local"_s, "POST", QJsonObject(), token);
}

// ---------------------------------------------------------------------------
// registration and recovery

QCoro::Task<ServiceResult> AccountService::sign_up(QString email, QString password,
                                                   SignUpMetadata metadata) {
    clear_session();
    const qint64 epoch = session_epoch_;
    QJsonObject registration;
    registration.insert(u"email"_s, trim_text(email));
    registration.insert(u"password"_s, password);
    registration.insert(u"data"_s, metadata.to_json());
    ServiceResult answer = co_await _http(u"/auth/v1/signup"_s, "POST", std::move(registration));
    if (session_epoch_ != epoch)
        co_return cancelled(TEXT_SIGN_UP_CANCELLED);
    if (!answer.ok)
        co_return answer;
    if (answer.data.isObject() && _accept_session(answer.data.toObject()))
        co_return co_await load_snapshot_for_new_session();
    if (names_existing_account(answer.data)) {
        // Told like a refusal of an existing address, so the member is not
        // sent to wait for a code that never comes.
        ServiceResult existing = ServiceResult::failure(TEXT_ACCOUNT_EXISTS);
        existing.error_code = u"user_already_exists"_s;
        co_return existing;
    }
    ServiceResult pending = ServiceResult::success();
    pending.pending_confirmation = true;
    co_return pending;
}

QCoro::Task<ServiceResult> AccountService::confirm_registration(QString email, QString code) {
    clear_session();
    const qint64 epoch = session_epoch_;
    ServiceResult answer =
        co_await _http(u"/auth/v1/verify"_s, "POST", verification(u"signup"_s, email, code));
    if (session_epoch_ != epoch)
        co_return cancelled(TEXT_SIGN_IN_CANCELLED);
    if (!answer.ok)
        co_return answer;
    if (!answer.data.isObject() || !_accept_session(answer.data.toObject()))
        co_return ServiceResult::failure(TEXT_CODE_INVALID);
    co_return co_await load_snapshot_for_new_session();
}

QCoro::Task<ServiceResult> AccountService::registration_delivery_status() {
    co_return co_await _http(u"/rest/v1/rpc/registration_email_status"_s, "POST", QJsonObject());
}

QCoro::Task<bool> AccountService::_email_delivery_ready(std::function<bool()> still_wanted) {
    if (!email_flows_enabled_) {
        const ServiceResult status = co_await registration_delivery_status();
        const bool ready = status.ok && status.data.isObject() &&
                           status.data.toObject().value("ready"_L1) == QJsonValue(true);
        if (ready && (!still_wanted || still_wanted()))
            email_flows_enabled_ = true;
    }
    co_return email_flows_enabled_;
}

QCoro::Task<ServiceResult> AccountService::resend_registration(QString email) {
    if (!co_await _email_delivery_ready())
        co_return ServiceResult::failure(TEXT_ACTIVATION_UNAVAILABLE);
    QJsonObject resend;
    resend.insert(u"type"_s, u"signup"_s);
    resend.insert(u"email"_s, trim_text(email));
    co_return co_await _http(u"/auth/v1/resend"_s, "POST", std::move(resend));
}

QCoro::Task<ServiceResult> AccountService::request_password_reset(QString email) {
    if (!co_await _email_delivery_ready())
        co_return ServiceResult::failure(TEXT_RESET_UNAVAILABLE);
    QJsonObject recovery;
    recovery.insert(u"email"_s, trim_text(email));
    ServiceResult answer = co_await _http(u"/auth/v1/recover"_s, "POST", std::move(recovery));
    if (!answer.ok && answer.status != 400 && answer.status != 404)
        co_return answer;
    ServiceResult done = ServiceResult::success();
    done.message = TEXT_RESET_REQUESTED;
    co_return done;
}

QCoro::Task<ServiceResult> AccountService::complete_password_reset(QString email, QString code,
                                                                   QString new_password) {
    if (!co_await _email_delivery_ready())
        co_return ServiceResult::failure(TEXT_RESET_UNAVAILABLE);
    clear_session();
    const qint64 epoch = session_epoch_;
    const ServiceResult verified =
        co_await _http(u"/auth/v1/verify"_s, "POST", verification(u"recovery"_s, email, code));
    if (session_epoch_ != epoch)
        co_return cancelled(TEXT_RESET_CANCELLED);
    if (!verified.ok || !verified.data.isObject() || !_accept_session(verified.data.toObject()))
        co_return ServiceResult::failure(TEXT_CODE_INVALID);
    QJsonObject change;
    change.insert(u"password"_s, new_password);
    ServiceResult changed =
        co_await _http(u"/auth/v1/user"_s, "PUT", std::move(change), access_token_);
    co_await sign_out();
    co_return changed;
}

// ---------------------------------------------------------------------------
// reward images

bool AccountService::is_storage_path(const QString &path) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(u"(coupon|gift|banner)/[0-9a-f-]{36}\\.webp"_s));
    return form.match(path).hasMatch();
}

QString AccountService::signed_link(const QJsonValue &answer) const {
    QString link = BackendValues::text(answer.toObject(), "signedURL"_L1);
    if (link.startsWith(u"/object/"_s))
        link = base_url_ + u"/storage/v1"_s + link;
    else if (link.startsWith(u"/storage/v1/"_s))
        link = base_url_ + link;
    return link;
}

bool AccountService::is_bucket_link(const QString &link) const {
    if (!link.startsWith(base_url_ + MEDIA_SIGN_PATH))
        return false;
    // The path as the backend will read it: percent-decoded, where a "." or
    // ".." segment (or a backslash that some servers take for a slash) would
    // lead out of the bucket.
    QString path = link.mid(base_url_.size());
    static const QRegularExpression query_or_fragment(u"[?#]"_s);
    if (const qsizetype end = path.indexOf(query_or_fragment); end >= 0)
        path.truncate(end);
    const QString decoded = QUrl::fromPercentEncoding(path.toUtf8());
    if (!decoded.startsWith(MEDIA_SIGN_PATH))
        return false;
    static const QRegularExpression separators(u"[/\\\\]"_s);
    const QStringList segments = decoded.mid(MEDIA_SIGN_PATH.size()).split(separators);
    return std::none_of(segments.cbegin(), segments.cend(), [](const QString &segment) {
        return segment == u"."_s || segment == u".."_s;
    });
}

void AccountService::cache_image(const QString &path, const QImage &image) {
    for (auto &entry : media_cache_) {
        if (entry.first == path) {
            entry.second = image;
            return;
        }
    }
    while (media_cache_.size() >= MEDIA_CACHE_LIMIT)
        media_cache_.removeFirst();
    media_cache_.append({path, image});
}

QCoro::Task<QImage> AccountService::reward_image(QString path) {
    if (!is_storage_path(path) || !is_signed_in())
        co_return QImage();
    for (const auto &entry : media_cache_) {
        if (entry.first == path)
            co_return entry.second;
    }
    const qint64 epoch = session_epoch_;
    QJsonObject lifetime;
    lifetime.insert(u"expiresIn"_s, SIGNED_LINK_SECONDS);
    const ServiceResult signing =
        co_await _http(MEDIA_SIGN_PATH + path, "POST", std::move(lifetime), access_token_);
    if (session_epoch_ != epoch || !signing.ok || !signing.data.isObject())
        co_return QImage();
    const QString link = signed_link(signing.data);
    if (!is_bucket_link(link))
        co_return QImage();

    // The signed link is the only credential: the download carries none of
    // the app's headers and follows no redirect.
    const Exchange download = co_await exchange(request_for(QUrl(link, QUrl::StrictMode)), "GET",
                                                {}, /*follow_redirects=*/false);
    if (session_epoch_ != epoch || download.outcome != Exchange::Outcome::answered ||
        download.status != 200)
        co_return QImage();
    const QImage image = decode_reward_image(download.body);
    if (image.isNull())
        co_return QImage();
    cache_image(path, image);
    co_return image;
}

#include "account_service.moc"
