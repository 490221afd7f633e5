#pragma once

// A local HTTPS server that plays the member backend (authentication, database
// functions over REST, signed storage links) for tests. It listens on
// 127.0.0.1 with an ephemeral port and a throwaway certificate; a client trusts
// it only through client_tls_configuration().
//
// Every request is logged, then answered by, in this order of precedence:
//   1. a hold (the request waits until the test releases it),
//   2. the next scripted answer queued for its route,
//   3. a handler installed by the test for the route or database function,
//   4. the built-in handler, which works on the member state below.
// The answer is then compressed when its route (or the answer itself) asks
// for it and the request's Accept-Encoding allows it.
//
// The built-in handler answers as the real backend does, the less kind parts
// included: a sign-up of a confirmed address gets a user without identities,
// mails to one address wait a minute, refresh tokens rotate with a short
// reuse interval, access tokens expire by the server's clock. Its access
// tokens also outlive a sign-out at the database functions and storage.
// OldBehaviour names older answers (most of them kinder) that a test may turn
// back on.
//
// Routes are written "[METHOD ]pattern": the method is optional; a pattern
// ending in "*" matches every target that begins with the rest; a pattern
// holding "?" is matched against the path with its query, otherwise against
// the path alone. Examples: "/rest/v1/rpc/account_snapshot",
// "/auth/v1/token?grant_type=refresh_token", "GET /storage/v1/*", "*".

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class QSslServer;
class QSslSocket;
class QTimer;

namespace tilvora::test {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// One answer the server gives, or one way of not giving it.
struct ScriptedAnswer {
    enum class Kind {
        respond,       // write the status, headers and body
        close_at_once, // close the connection without a byte of answer
        never_answer,  // keep the connection open and say nothing
    };

    Kind kind = Kind::respond;
    int status = 200;
    // Written in this order after the status line. A Content-Length given
    // here replaces the one the server would write (to announce more than is
    // sent, say, together with close_after).
    HeaderList headers;
    QByteArray body;
    bool chunked = false; // Transfer-Encoding: chunked instead of Content-Length
    int delay_ms = 0;     // wait this long before the first byte
    int drip_bytes = 0;   // > 0: trickle the body this many bytes at a time
    int drip_interval_ms = 0;
    bool close_after = false; // close the connection once everything is written
    // Sent with this Content-Encoding when the request accepts it (as a
    // route's compression does, see BackendServer::compress).
    std::optional<QByteArray> encoding;

    // Content-Type application/json with the compact JSON of value. A scalar
    // (number, text, bool, null) is written as a top-level JSON scalar.
    static ScriptedAnswer json(int status, const QJsonValue &value);
    // A body given byte for byte with the given content type.
    static ScriptedAnswer raw(int status, QByteArray body,
                              QByteArray content_type = "application/json");
    // No body at all (204 by default, as a void database function answers).
    static ScriptedAnswer empty(int status = 204);
    // Authentication error, current shape: {"code":..,"error_code":..,"msg":..}.
    static ScriptedAnswer auth_error(int status, const QString &error_code, const QString &msg);
    // 429 over_email_send_rate_limit with the wait the real backend names.
    static ScriptedAnswer mail_rate_limit(int seconds_left);
    // 422 weak_password with the reasons ("length", "characters", "pwned").
    static ScriptedAnswer weak_password(const QStringList &reasons = {QStringLiteral("length")});
    // Authentication error, older shape: {"error":..,"error_description":..}.
    static ScriptedAnswer legacy_auth_error(int status, const QString &error,
                                            const QString &description);
    // Database-function error: {"code":..,"details":null,"hint":null,"message":..}.
    static ScriptedAnswer rpc_error(int status, const QString &code, const QString &message);
    // 401 for an expired token with a WWW-Authenticate header: code PGRST303
    // as newer REST servers say it, PGRST301 as older ones do.
    static ScriptedAnswer jwt_expired(const QString &code = QStringLiteral("PGRST303"));
    // Storage error: {"statusCode":"<storage_status>","error":..,"code":..,"message":..}
    // (storage answers most errors with HTTP 400 and names the real status inside).
    static ScriptedAnswer storage_error(int status, int storage_status, const QString &error,
                                        const QString &code, const QString &message);
    // A redirect to location (absolute URL, or a path on the same server).
    static ScriptedAnswer redirect(int status, const QString &location);
    // A proxy's HTML error page (502 by default).
    static ScriptedAnswer gateway_page(int status = 502);
    // A valid JSON record of exactly size bytes ({"pad":"xxx…"}; size >= 11).
    static ScriptedAnswer sized_json(int status, qint64 size, bool chunked = false);
    static ScriptedAnswer close_without_answer();
    static ScriptedAnswer silence();
};

// A request as it arrived.
struct LoggedRequest {
    int connection = 0; // connections are numbered from 1 in order of arrival
    QByteArray method;
    QByteArray target;  // path with its query, as sent
    HeaderList headers; // in the order and letter case received
    QByteArray body;    // raw
    QJsonValue json;    // parsed body; undefined when empty or not JSON

    QString path() const; // target without the query
    QString query_item(const QString &key) const;
    // First header of that name (case-insensitive), or a null array.
    QByteArray header(const QByteArray &name) const;
    bool has_header(const QByteArray &name) const;
    // Names in the order received, in the letter case received.
    QList<QByteArray> header_names() const;
    QJsonObject object() const { return json.toObject(); }
    // The bearer token, empty when there is no "Authorization: Bearer ".
    QString bearer() const;
};

struct SupportMessage {
    QString author_kind; // "staff" or "member"
    QString body;
};

struct SupportThreadState {
    QString id;
    QString subject;
    QString status = QStringLiteral("open");
    QList<SupportMessage> messages;
};

// One member account on the backend. Tests read and change it freely.
struct MemberAccount {
    QString user_id;
    QString email; // as registered
    QString password;
    bool confirmed = true;
    QJsonObject metadata;      // the sign-up "data"
    QString confirmation_code; // the last mailed sign-up code, empty when none
    QString recovery_code;     // the last mailed recovery code, empty when none
    QJsonObject snapshot;      // what account_snapshot answers (a MemberSnapshot)
    QList<SupportThreadState> support_threads;
    QHash<QString, QString> support_requests; // p_request_id -> thread id

    // Appends a record to a list of the snapshot ("coupons", "gifts",
    // "notices", "stores"), making the list when it is missing.
    void append_to(const QString &list_key, const QJsonObject &record);
};

// Qt ends the HTTP thread of a network manager without joining it:
// QThread::wait() returns before the thread has run its exit handlers, and
// OpenSSL frees that thread's own state (error queue, random generators) in
// one of them. A test process that exits within that gap runs OpenSSL's
// clean-up at exit first, loses that state and fails the leak check. Called
// from cleanupTestCase() once every network manager is gone, this waits (with
// the event loop running) until no such thread is left; false when one still
// runs after timeout_ms, which means a network manager was never destroyed.
bool network_threads_ended(int timeout_ms = 10000);

// Older answers than the real backend gives today, most of them kinder. Each
// is off by default; a test that exercises something else may turn one on
// by name.
enum class OldBehaviour {
    // A sign-up of a confirmed address is refused with 422
    // user_already_exists (the real backend answers a user without
    // identities, so that nobody learns which addresses exist).
    existing_address_refused,
    // Mails to one address go out without the 60-second wait.
    no_mail_rate_limit,
    // A refused refresh answers {"error":"invalid_grant",...}.
    legacy_refresh_errors,
    // /auth/v1/user and logout refuse a bad token with 401, not 403.
    user_errors_unauthorized,
    // Ending a session (a sign-out, a stolen refresh token) refuses its
    // access tokens at the database functions and storage too. The real
    // backend ends only the session and its refresh tokens: only the
    // authentication endpoints look the session up, so elsewhere its access
    // tokens work until they expire.
    ended_session_refused_everywhere,
};

// Content-Encoding of a compressed answer.
enum class Compression { gzip, deflate };

class BackendServer : public QObject {
    Q_OBJECT
public:
    // How long a refresh token that was just replaced may still be used.
    static constexpr int REFRESH_REUSE_SECONDS = 10;
    // How long one address waits between two mails.
    static constexpr int MAIL_INTERVAL_SECONDS = 60;
    // How long an access token works, unless set_token_expires_in() says
    // otherwise.
    static constexpr int TOKEN_LIFETIME_SECONDS = 3600;

    // The publishable key the server expects in "apikey" unless changed.
    static QString default_publishable_key();

    explicit BackendServer(QObject *parent = nullptr);
    ~BackendServer() override;

    // Listen on 127.0.0.1, on an ephemeral port unless one is given. False
    // when that failed.
    bool start(quint16 port = 0);
    quint16 port() const;
    // "https://127.0.0.1:<port>", without a trailing "/".
    QString base_url() const;
    QUrl url(const QString &target) const { return QUrl(base_url() + target); }

    // A client configuration that trusts exactly the test CA.
    static QSslConfiguration client_tls_configuration();
    // The test CA's certificate file (PEM).
    static QString ca_certificate_file();
    // Serve this certificate and key instead of the test ones; before start().
    void set_tls_identity(const QSslCertificate &certificate, const QSslKey &key);

    // --- configuration of the built-in handlers ---
    void set_publishable_key(const QString &key) { publishable_key_ = key; }
    // The lifetime of the access tokens issued from now on, answered as
    // expires_in and expires_at; nullopt leaves those keys out of the answer
    // (the tokens then last TOKEN_LIFETIME_SECONDS).
    void set_token_expires_in(std::optional<int> seconds) { expires_in_ = seconds; }
    // Sign-ups answer a session at once instead of awaiting the mailed code.
    void set_signup_autoconfirm(bool on) { autoconfirm_ = on; }
    // The answer of registration_email_status ("ready").
    void set_email_delivery_ready(bool ready) { email_ready_ = ready; }
    // The day the database functions take as today; a null date is the
    // real local date.
    void set_today(QDate date) { today_ = date; }
    QDate today() const;
    // Unix seconds for token expiry (an access token is refused from its
    // "exp" on), the refresh reuse interval and the mail rate limit; the
    // system clock by default.
    void set_clock(std::function<qint64()> clock);
    qint64 now() const { return clock_(); }
    void set_old_behaviour(OldBehaviour behaviour, bool on = true);
    bool old_behaviour(OldBehaviour behaviour) const { return old_.contains(behaviour); }
    // The code of the 401 for an expired access token at the database
    // functions: "PGRST303" (newer servers, the default) or "PGRST301".
    void set_expired_jwt_code(const QString &code) { expired_jwt_code_ = code; }
    // Every answer to route (scripted, handled or built in) is compressed
    // with encoding when the request's Accept-Encoding allows it.
    void compress(const QString &route, Compression encoding);

    // --- scripting ---
    // Queue an answer for the next times requests of route. Note that Qt's
    // HTTP client sends a request once more on a new connection when its
    // connection closed without any answer: a close_without_answer() meant
    // to reach the client must be queued for two requests.
    void enqueue(const QString &route, ScriptedAnswer answer, int times = 1);
    int queued(const QString &route) const;
    // The next count requests matching route are held until released.
    void hold(const QString &route, int count = 1);
    int held_count() const;
    QList<LoggedRequest> held_requests() const;
    // Release the oldest held request (false when none is held). It is then
    // answered as if it had just arrived (queue, handlers, built-in), or with
    // the given answer.
    bool release_one();
    bool release_one(ScriptedAnswer answer);
    void release_all();
    // A handler that answers a route in place of the built-in one.
    using RouteHandler = std::function<ScriptedAnswer(const LoggedRequest &)>;
    void set_route_handler(const QString &route, RouteHandler handler);
    // A database function under /rest/v1/rpc/<name>. member is the account of
    // the bearer token (never null when requires_member is true).
    using RpcHandler =
        std::function<ScriptedAnswer(MemberAccount *member, const QJsonObject &args)>;
    void set_rpc_handler(const QString &name, RpcHandler handler, bool requires_member = true);

    // --- request log ---
    const QList<LoggedRequest> &requests() const { return log_; }
    QList<LoggedRequest> requests_to(const QString &route) const;
    int request_count() const { return int(log_.size()); }
    // The answers given so far (before compression) to requests of route,
    // in order; a held request shows once it is released.
    QList<ScriptedAnswer> answers_to(const QString &route) const;
    void clear_log() {
        log_.clear();
        answer_log_.clear();
    }
    // Spin the event loop until at least count requests have arrived in all
    // (or matching route), at most timeout_ms. True when they did.
    bool wait_for_requests(int count, int timeout_ms = 5000);
    bool wait_for_requests_to(const QString &route, int count, int timeout_ms = 5000);
    // Spin the event loop until at least count requests are held.
    bool wait_for_held(int count = 1, int timeout_ms = 5000);
    int connection_count() const { return connections_; }
    // Run the event loop until done() holds or timeout_ms passed; true when
    // it holds. Unlike QTest::qWaitFor it does not sleep between rounds, so a
    // round trip to this server costs no more than the work it does.
    static bool spin_until(const std::function<bool()> &done, int timeout_ms = 5000);

    // --- member state ---
    // Adds (or replaces) an account with a fresh default snapshot.
    MemberAccount &add_account(const QString &email, const QString &password,
                               bool confirmed = true);
    // Looked up case-insensitively; null when there is none.
    MemberAccount *account(const QString &email);
    // The account an access token belongs to, when the database functions
    // and storage take it: issued here and not expired. Its session may have
    // ended (see OldBehaviour::ended_session_refused_everywhere).
    MemberAccount *account_for_token(const QString &access_token);
    // A valid snapshot for a new member with the given customer id.
    static QJsonObject default_snapshot(const QString &customer_id, const QString &email,
                                        const QJsonObject &metadata = {});

    // Tokens: the last issued pair, and ways to make them stop working.
    QString last_access_token() const { return last_access_; }
    QString last_refresh_token() const { return last_refresh_; }
    int sessions_issued() const { return sessions_issued_; }
    // Whether the token is taken everywhere, the authentication endpoints
    // included: not expired, and its session not ended.
    bool access_token_valid(const QString &token) const;
    // The token expires now, whatever the clock says.
    void expire_access_token(const QString &token);
    void expire_all_access_tokens();
    void revoke_refresh_token(const QString &token);
    // Mails sent so far (sign-up codes, resends, recovery codes), by address.
    int mails_sent(const QString &email) const;

    // Storage objects of the bucket tilvora-media, by path ("gift/<id>.webp").
    void put_object(const QString &path, QByteArray bytes);
    QByteArray object(const QString &path) const { return objects_.value(path); }

signals:
    // Emitted for every request as soon as it has been read whole.
    void request_arrived(const tilvora::test::LoggedRequest &request);
    // A code the real backend would have mailed to email; kind is "signup"
    // or "recovery".
    void code_mailed(const QString &kind, const QString &email, const QString &code);

private:
    struct Connection;
    struct HeldRequest {
        QPointer<QSslSocket> socket;
        LoggedRequest request;
    };
    struct TokenState {
        QString email;
        int session = 0;
    };
    struct AccessTokenState {
        QString email;
        int session = 0;
        qint64 expires_at = 0; // its "exp" claim
        bool expired = false;  // expired by a test, whatever the clock says
    };
    // Where an access token stands, in the order the backend checks it.
    enum class TokenStanding {
        unknown,       // not issued here (its signature would not verify)
        expired,       // past its "exp"
        session_ended, // within its "exp", but its session has ended
        live,
    };
    struct SpentRefresh { // a refresh token that was replaced
        QString email;
        int session = 0;
        QString successor; // the refresh token that replaced it
        qint64 spent_at = 0;
    };
    struct RpcEntry {
        RpcHandler handler;
        bool requires_member = true;
    };

    void accept_connections();
    void read_from(QSslSocket *socket);
    void take_request(QSslSocket *socket, LoggedRequest request);
    void respond(QPointer<QSslSocket> socket, const LoggedRequest &request);
    ScriptedAnswer pick_answer(const LoggedRequest &request);
    void write_answer(QPointer<QSslSocket> socket, ScriptedAnswer answer);
    void finish_answer(QSslSocket *socket, bool close);
    ScriptedAnswer built_in(const LoggedRequest &request);

    ScriptedAnswer auth_signup(const LoggedRequest &request);
    ScriptedAnswer auth_token(const LoggedRequest &request);
    ScriptedAnswer auth_verify(const LoggedRequest &request);
    ScriptedAnswer auth_resend(const LoggedRequest &request);
    ScriptedAnswer auth_recover(const LoggedRequest &request);
    ScriptedAnswer auth_user(const LoggedRequest &request);
    ScriptedAnswer auth_logout(const LoggedRequest &request);
    ScriptedAnswer rpc(const LoggedRequest &request);
    ScriptedAnswer storage_sign(const LoggedRequest &request);
    ScriptedAnswer storage_get(const LoggedRequest &request);
    ScriptedAnswer session_answer(MemberAccount &member, int session = 0,
                                  const QString &refresh_token = {});
    QJsonObject user_record(const MemberAccount &member) const;
    QString access_token_for(const MemberAccount &member, int session, qint64 issued,
                             qint64 expires_at) const;
    TokenStanding standing(const QString &access_token) const;
    // The database functions and storage do not look the session up.
    bool taken_by_data_api(TokenStanding standing) const;
    ScriptedAnswer refresh(const QString &token);
    ScriptedAnswer refresh_refused(const QString &code, const QString &msg) const;
    ScriptedAnswer user_token_refused(const LoggedRequest &request) const;
    void end_session(int session);
    // Notes a mail of the kind and address in key ("kind:address"), unless
    // one went out less than the interval ago: then the 429 to answer.
    std::optional<ScriptedAnswer> send_mail(const QString &key);
    ScriptedAnswer encoded_for(const LoggedRequest &request, ScriptedAnswer answer) const;
    void install_default_functions();

    std::unique_ptr<QSslServer> server_;
    std::optional<std::pair<QSslCertificate, QSslKey>> tls_identity_;
    QString publishable_key_;
    std::optional<int> expires_in_ = TOKEN_LIFETIME_SECONDS;
    bool autoconfirm_ = false;
    bool email_ready_ = true;
    QDate today_;
    std::function<qint64()> clock_;
    QSet<OldBehaviour> old_;
    QString expired_jwt_code_ = QStringLiteral("PGRST303");
    QList<std::pair<QString, Compression>> compressed_routes_;
    QByteArray jwt_secret_;

    QList<std::pair<QString, ScriptedAnswer>> queue_;
    QList<std::pair<QString, int>> holds_;
    QList<HeldRequest> held_;
    QList<std::pair<QString, RouteHandler>> route_handlers_;
    QHash<QString, RpcEntry> functions_;

    QList<LoggedRequest> log_;
    QList<std::pair<LoggedRequest, ScriptedAnswer>> answer_log_;
    int connections_ = 0;
    QHash<QSslSocket *, std::shared_ptr<Connection>> open_;

    std::map<QString, MemberAccount> accounts_; // by lower-case e-mail
    QHash<QString, AccessTokenState> access_tokens_;
    QHash<QString, TokenState> refresh_tokens_; // live refresh tokens only
    QHash<QString, SpentRefresh> spent_refresh_tokens_;
    QSet<int> ended_sessions_;
    QHash<QString, qint64> last_mail_at_; // by lower-case e-mail
    QHash<QString, int> mails_sent_;
    QHash<QString, QString> signed_links_; // link token -> object path
    QHash<QString, QByteArray> objects_;
    QString last_access_;
    QString last_refresh_;
    int sessions_issued_ = 0;
    int next_customer_ = 1;
    int next_session_ = 1;
};

} // namespace tilvora::test
