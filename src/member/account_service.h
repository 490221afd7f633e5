#pragma once

// The app's one client of the member backend: configuration, the request
// routine every backend call passes through, the session with its token
// refresh and cancellation counter, sign-in and registration, password
// recovery, database-function calls and signed reward images.

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkRequest;
class QSettings;
class AccountRefreshGate;
class AccountExchangeEnd;

// What every account operation returns. `error` is a Slovak source text for
// the member (shown through the translation); `status` is set only when an
// HTTP answer came; `data` is undefined when the operation carries none.
struct ServiceResult {
    bool ok = false;
    QString error;
    std::optional<int> status;
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
    QString error_code;
    bool pending_confirmation = false;
    QString message;

    static ServiceResult success() { return ServiceResult{.ok = true}; }
    static ServiceResult failure(QString text) { return ServiceResult{.error = std::move(text)}; }
};

// The member data sent with a sign-up. The app fills it from the form after
// its own checks; the service passes it on unchanged.
struct SignUpMetadata {
    QString first_name;
    QString last_name;
    QString phone;
    QString birth_date; // ISO 8601 calendar date
    bool terms_accepted = true;
    QString terms_version;
    bool marketing_email = false;
    QString preferred_language;

    QJsonObject to_json() const;
};

class AccountService : public QObject {
    Q_OBJECT
public:
    static constexpr auto OBJECT_NAME = "TilvoraAccounts";
    static constexpr qint64 MAX_ANSWER_BYTES = 2 * 1024 * 1024;
    static constexpr std::chrono::milliseconds DEFAULT_EXCHANGE_DEADLINE{20000};
    static constexpr int MAX_REDIRECTS = 5;
    static constexpr int MEDIA_CACHE_LIMIT = 20;
    static constexpr int REFRESH_MARGIN_SECONDS = 30;

    explicit AccountService(QObject *parent = nullptr);
    ~AccountService() override;

    // --- configuration ---
    // Keys: enabled, supabase_url, publishable_key, email_flows_enabled,
    // ca_certificate_file; a missing key takes its default. Session, epoch
    // and cache stay untouched.
    void configure(const QVariantMap &settings);
    // The tilvora/accounts/* settings as the record configure() takes. A
    // relative CA certificate file is taken from the settings file's folder.
    static QVariantMap read_account_settings(QSettings &settings);
    // Configures from the settings store and remembers it for attach_to().
    void configure_from_settings(QSettings &settings);
    // Places the service under the app's root; it then configures itself
    // again from the remembered settings store, read afresh.
    void attach_to(QObject *root);
    bool is_configured() const { return enabled_; }
    QString base_url() const { return base_url_; }

    // Registration and recovery mails can be sent. Latches: once true it stays.
    bool email_flows_enabled() const { return email_flows_enabled_; }

    // --- test seams ---
    // Unix seconds; the system clock by default.
    void set_clock(std::function<qint64()> clock);
    // The time a whole exchange may take before it is abandoned.
    void set_exchange_deadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }
    std::chrono::milliseconds exchange_deadline() const { return deadline_; }
    // TLS settings of every request (the system's trust store by default),
    // with the CA certificates of ca_certificate_file added. Every request
    // goes to the backend's own origin, so that is the only host the extra
    // CA can vouch for.
    void set_tls_configuration(const QSslConfiguration &configuration);
    // The certificates read from ca_certificate_file (empty when none).
    QList<QSslCertificate> extra_ca_certificates() const { return extra_ca_; }

    // --- transport ---
    // One request to base_url + path; never throws, never logs.
    QCoro::Task<ServiceResult> _http(QString path, QByteArray method, QJsonObject payload,
                                     QString bearer = {});
    // The result for an answer that arrived: status and body bytes. Needs no
    // network; _http uses it for every answer.
    static ServiceResult answer_result(int status, const QByteArray &body);
    // Empty body: an empty record; otherwise the JSON value (top-level
    // scalars included), or null when the body is not JSON.
    static QJsonValue parse_answer_body(const QByteArray &body);
    // The member's text for an error answer.
    static QString friendly_error(int status, const QJsonValue &data);

    // --- session ---
    bool is_signed_in() const { return !access_token_.isEmpty(); }
    void clear_session();
    qint64 session_epoch() const { return session_epoch_; }
    qint64 expires_at() const { return expires_at_; }

    QCoro::Task<ServiceResult> sign_in(QString email, QString password);
    QCoro::Task<ServiceResult> call_rpc(QString name, QJsonObject arguments = {});
    QCoro::Task<ServiceResult> snapshot();
    QCoro::Task<ServiceResult> update_profile(QString first, QString last, QString phone,
                                              QString birth_date);
    QCoro::Task<ServiceResult> set_preference(QString channel, bool granted, QString version);
    // Clears the session before its first suspension.
    QCoro::Task<ServiceResult> sign_out();

    // --- registration and recovery ---
    QCoro::Task<ServiceResult> sign_up(QString email, QString password, SignUpMetadata metadata);
    QCoro::Task<ServiceResult> confirm_registration(QString email, QString code);
    QCoro::Task<ServiceResult> resend_registration(QString email);
    QCoro::Task<ServiceResult> registration_delivery_status();
    // Asks the backend while the flag is false and latches a yes, but only
    // while `still_wanted` (when given) holds once the answer is in: a caller
    // whose page or session ended meanwhile leaves the flag as it was.
    QCoro::Task<bool> _email_delivery_ready(std::function<bool()> still_wanted = {});
    QCoro::Task<ServiceResult> request_password_reset(QString email);
    QCoro::Task<ServiceResult> complete_password_reset(QString email, QString code,
                                                       QString new_password);

    // --- reward images ---
    // A null image stands for "no image"; failures are silent.
    QCoro::Task<QImage> reward_image(QString path);
    static bool is_storage_path(const QString &path);
    int media_cache_size() const { return int(media_cache_.size()); }

private:
    struct Exchange;

    QCoro::Task<Exchange> exchange(QNetworkRequest request, QByteArray method, QByteArray body,
                                   bool follow_redirects);
    QNetworkRequest request_for(const QUrl &url) const;
    void update_tls();
    bool _accept_session(const QJsonObject &answer);
    QCoro::Task<bool> _refresh();
    QCoro::Task<bool> run_refresh(qint64 epoch);
    QCoro::Task<ServiceResult> load_snapshot_for_new_session();
    QString signed_link(const QJsonValue &answer) const;
    // A signed link on the configured backend whose path stays inside the
    // media bucket's signing path.
    bool is_bucket_link(const QString &link) const;
    void cache_image(const QString &path, const QImage &image);
    qint64 now() const { return clock_(); }

    QNetworkAccessManager *network_ = nullptr;
    QSslConfiguration base_tls_;      // as set by set_tls_configuration
    QList<QSslCertificate> extra_ca_; // from ca_certificate_file
    QSslConfiguration tls_;           // base_tls_ with extra_ca_ added
    std::function<qint64()> clock_;
    std::chrono::milliseconds deadline_ = DEFAULT_EXCHANGE_DEADLINE;

    QList<AccountExchangeEnd *> open_exchanges_; // awaiting their end
    bool closing_ = false;                       // the service is going away

    QString settings_file_; // the store of configure_from_settings, if any
    int settings_format_ = 0;

    QString base_url_;
    QString publishable_key_;
    bool enabled_ = false;
    bool email_flows_enabled_ = false;

    QString access_token_;
    QString refresh_token_;
    qint64 expires_at_ = 0;
    qint64 session_epoch_ = 0;

    struct RefreshInFlight {
        quint64 id = 0;
        qint64 epoch = 0; // refreshes are shared only within one session
    };
    AccountRefreshGate *refresh_gate_ = nullptr;
    std::optional<RefreshInFlight> refresh_in_flight_;
    quint64 refresh_flights_ = 0;

    QList<std::pair<QString, QImage>> media_cache_; // in order of insertion
};
