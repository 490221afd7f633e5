// Transport, scripting and the request log of the test backend. The built-in
// answers of the member backend live in backend_routes.cpp.

#include "backend/backend_server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <zlib.h>

namespace tilvora::test {

namespace {

// A head that is still incomplete past this size, or a body announced as larger than the next
// limit, makes read_from abort the connection without an answer.
constexpr qsizetype MAX_HEAD_BYTES = 64 * 1024;
constexpr qsizetype MAX_REQUEST_BODY = 16 * 1024 * 1024;
constexpr qsizetype CHUNK_BYTES = 32 * 1024;

// A missing file ends the whole test process through qFatal, so callers can use the result without
// checking it.
QByteArray read_tls_file(const char *name) {
    QFile file(QStringLiteral(TILVORA_TEST_TLS_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("test TLS material is missing; reconfigure the build");
    return file.readAll();
}

// Covers the codes the tests commonly use. Any other code, such as the 411 sent by read_from, gets
// the placeholder phrase, which is harmless because HTTP clients go by the number.
QByteArray reason_phrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

bool has_header(const HeaderList &headers, const QByteArray &name) {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Each piece is preceded by its size in hex, and a zero-size piece ends the body. A body of 70000
// bytes goes out as pieces of 32768, 32768 and 4464 bytes, announced as 8000, 8000 and 1170. An
// empty body yields just the terminator.
QByteArray chunked_frame(const QByteArray &body) {
    QByteArray framed;
    for (qsizetype at = 0; at < body.size(); at += CHUNK_BYTES) {
        const QByteArray piece = body.mid(at, CHUNK_BYTES);
        framed += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return framed + "0\r\n\r\n";
}

// A route is an optional method, a space and a pattern. "GET /a" matches only GET, while "/a"
// matches any method. A lone "*" matches every target, and a trailing "*" compares the prefix
// against the whole target, query included. A pattern with "?" must equal the whole target;
// without one only the path counts, so "/a" also matches "/a?x=1".
bool route_matches(const QString &route, const LoggedRequest &request) {
    QString pattern = route;
    const qsizetype space = route.indexOf(QLatin1Char(' '));
    if (space > 0) {
        if (route.left(space).toLatin1() != request.method)
            return false;
        pattern = route.mid(space + 1);
    }
    if (pattern == QLatin1String("*"))
        return true;
    const QString target = QString::fromUtf8(request.target);
    if (pattern.endsWith(QLatin1Char('*')))
        return target.startsWith(pattern.chopped(1));
    return pattern.contains(QLatin1Char('?')) ? target == pattern : request.path() == pattern;
}

// The body in the zlib stream ("deflate") or gzip format, as zlib writes it.
QByteArray compressed(const QByteArray &body, Compression encoding) {
    z_stream stream{};
    // In zlib, 15 is the largest window size, and adding 16 asks for a gzip header and trailer
    // instead of the zlib ones.
    const int window = encoding == Compression::gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        qFatal("zlib could not start");
    // deflateBound gives the worst-case size, so the single deflate call with Z_FINISH below has
    // room to complete. The array is cut to the real length afterwards.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(body.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        qFatal("zlib could not compress an answer");
    return out;
}

QByteArray encoding_name(Compression encoding) {
    return encoding == Compression::gzip ? "gzip" : "deflate";
}

// Whether Accept-Encoding names the coding with a q-value above zero.
bool accepts(const LoggedRequest &request, const QByteArray &coding) {
    // Without the header there is one empty item, which equals no coding, so the answer is no.
    // With "gzip;q=0, deflate" gzip is refused and deflate accepted. A "*" item is not treated as
    // naming a coding.
    for (const QByteArray &item : request.header("Accept-Encoding").split(',')) {
        const QList<QByteArray> parts = item.split(';');
        if (parts.first().trimmed().compare(coding, Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts[i].trimmed();
            if (parameter.startsWith("q=") && parameter.mid(2).toDouble() <= 0)
                return false;
        }
        return true;
    }
    return false;
}

// Undefined stands for an empty or unparsable body, which keeps it apart from a body that is the
// JSON word null.
QJsonValue parse_json(const QByteArray &body) {
    if (body.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    // Wrapping lets top-level scalars through QJsonDocument, which takes only
    // records and lists.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]", &error);
    // The count check rejects text that is valid only because of the added brackets: "1,2" would
    // parse as a list of two items.
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return doc.array().first();
}

} // namespace

// --- ScriptedAnswer ---

ScriptedAnswer ScriptedAnswer::json(int status, const QJsonValue &value) {
    // QJsonDocument can't hold a bare scalar at the top, so the value is put in a list and the
    // brackets are cut off again: 5 becomes "[5]" and then "5". Compact output guarantees that the
    // first and last bytes are those brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return raw(status, wrapped.mid(1, wrapped.size() - 2));
}

ScriptedAnswer ScriptedAnswer::raw(int status, QByteArray body, QByteArray content_type) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.headers.append({"Content-Type", std::move(content_type)});
    answer.body = std::move(body);
    return answer;
}

ScriptedAnswer ScriptedAnswer::empty(int status) {
    ScriptedAnswer answer;
    answer.status = status;
    return answer;
}

// The HTTP status is repeated as a number in the body's "code" field, while the textual code goes
// in "error_code". In rpc_error, by contrast, "code" is text.
ScriptedAnswer ScriptedAnswer::auth_error(int status, const QString &error_code,
                                          const QString &msg) {
    return json(status, QJsonObject{{"code", status}, {"error_code", error_code}, {"msg", msg}});
}

ScriptedAnswer ScriptedAnswer::legacy_auth_error(int status, const QString &error,
                                                 const QString &description) {
    return json(status, QJsonObject{{"error", error}, {"error_description", description}});
}

ScriptedAnswer ScriptedAnswer::rpc_error(int status, const QString &code, const QString &message) {
    return json(status, QJsonObject{{"code", code},
                                    {"details", QJsonValue::Null},
                                    {"hint", QJsonValue::Null},
                                    {"message", message}});
}

ScriptedAnswer ScriptedAnswer::mail_rate_limit(int seconds_left) {
    return auth_error(429, QStringLiteral("over_email_send_rate_limit"),
                      QStringLiteral("For security purposes, you can only request this after %1 "
                                     "seconds.")
                          .arg(seconds_left));
}

// Builds on auth_error and adds the reasons to its parsed body. The message text stays the same
// whatever reasons are passed.
ScriptedAnswer ScriptedAnswer::weak_password(const QStringList &reasons) {
    ScriptedAnswer answer = auth_error(422, QStringLiteral("weak_password"),
                                       QStringLiteral("Password should be at least 6 characters."));
    QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    body.insert("weak_password", QJsonObject{{"reasons", QJsonArray::fromStringList(reasons)}});
    answer.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return answer;
}

// The two statuses are independent: the first goes in the HTTP status line, the second in the body
// as a string, so a test can make them differ.
ScriptedAnswer ScriptedAnswer::storage_error(int status, int storage_status, const QString &error,
                                             const QString &code, const QString &message) {
    return json(status, QJsonObject{{"statusCode", QString::number(storage_status)},
                                    {"code", code},
                                    {"error", error},
                                    {"message", message}});
}

// The expiry is reported twice, in the JSON body and in the WWW-Authenticate header, so a client
// can be tested on either signal.
ScriptedAnswer ScriptedAnswer::jwt_expired(const QString &code) {
    ScriptedAnswer answer = rpc_error(401, code, QStringLiteral("JWT expired"));
    answer.headers.append(std::pair<QByteArray, QByteArray>(
        "WWW-Authenticate", R"(Bearer error="invalid_token", error_description="JWT expired")"));
    return answer;
}

ScriptedAnswer ScriptedAnswer::redirect(int status, const QString &location) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.headers.append({"Location", location.toUtf8()});
    return answer;
}

// An HTML body in place of JSON, for testing how a client copes with an error that did not come
// from the backend itself.
ScriptedAnswer ScriptedAnswer::gateway_page(int status) {
    return raw(status,
               "<html>\r\n<head><title>" + QByteArray::number(status) + " " +
                   reason_phrase(status) + "</title></head>\r\n<body>\r\n<center><h1>" +
                   QByteArray::number(status) + " " + reason_phrase(status) +
                   "</h1></center>\r\n<hr><center>cloudflare</center>\r\n</body>\r\n</html>\r\n",
               "text/html");
}

ScriptedAnswer ScriptedAnswer::sized_json(int status, qint64 size, bool chunked) {
    const QByteArray head = R"({"pad":")";
    const QByteArray tail = R"("})";
    // The frame around the padding takes 8 + 2 bytes, so a size of 100 gives 90 fill characters.
    // Sizes below 10 still produce the 10-byte frame, since the fill can't go below zero.
    const qint64 fill = std::max<qint64>(0, size - head.size() - tail.size());
    ScriptedAnswer answer = raw(status, head + QByteArray(fill, 'x') + tail);
    answer.chunked = chunked;
    return answer;
}

// write_answer closes the connection for this kind before any status line is written. Status,
// headers and body are ignored.
ScriptedAnswer ScriptedAnswer::close_without_answer() {
    ScriptedAnswer answer;
    answer.kind = Kind::close_at_once;
    return answer;
}

// The connection stays open and stays marked busy, so further requests sent on it wait unread in
// its buffer until the client gives up and closes.
ScriptedAnswer ScriptedAnswer::silence() {
    ScriptedAnswer answer;
    answer.kind = Kind::never_answer;
    return answer;
}

// --- LoggedRequest ---

QString LoggedRequest::path() const {
    const qsizetype mark = target.indexOf('?');
    return QString::fromUtf8(mark < 0 ? target : target.left(mark));
}

// A missing key and a key with an empty value both give an empty string. Percent escapes are
// decoded, but QUrlQuery leaves "+" as it is.
QString LoggedRequest::query_item(const QString &key) const {
    const qsizetype mark = target.indexOf('?');
    if (mark < 0)
        return {};
    return QUrlQuery(QString::fromUtf8(target.mid(mark + 1)))
        .queryItemValue(key, QUrl::FullyDecoded);
}

// Names compare without regard to case, and the first of several equal headers wins. A missing
// header gives a null array, which read_from relies on to tell an absent Content-Length from a
// malformed one.
QByteArray LoggedRequest::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool LoggedRequest::has_header(const QByteArray &name) const {
    // The full qualification is needed: inside this member the plain name would find the member
    // itself and not the free function.
    return tilvora::test::has_header(headers, name);
}

QList<QByteArray> LoggedRequest::header_names() const {
    QList<QByteArray> names;
    for (const auto &[key, value] : headers)
        names.append(key);
    return names;
}

// The scheme is matched with exact case and one space. Any other scheme, or no Authorization
// header, gives an empty string.
QString LoggedRequest::bearer() const {
    const QByteArray value = header("Authorization");
    if (!value.startsWith("Bearer "))
        return {};
    return QString::fromUtf8(value.mid(7));
}

// --- BackendServer: transport ---

struct BackendServer::Connection {
    int id = 0;
    // Bytes received but not yet consumed. It may hold part of a request or several requests in a
    // row.
    QByteArray buffer;
    bool busy = false; // one request at a time; later bytes wait in the buffer
};

QString BackendServer::default_publishable_key() {
    return QStringLiteral("sb_publishable_tilvora_local_test_key");
}

BackendServer::BackendServer(QObject *parent)
    : QObject(parent)
    , publishable_key_(default_publishable_key())
    , clock_([] { return QDateTime::currentSecsSinceEpoch(); }) {
    // Every server gets its own random secret. The 32 bytes are filled as eight 32-bit words, so a
    // changed length must stay a multiple of 4 or the last bytes would not be filled.
    jwt_secret_.resize(32);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(jwt_secret_.data()),
                                          jwt_secret_.size() / 4);
    install_default_functions();
}

BackendServer::~BackendServer() {
    if (server_) {
        // keys() returns a copy, which matters because abort() emits disconnected and the handler
        // set in accept_connections then removes the socket from open_ during the loop.
        for (QSslSocket *socket : open_.keys())
            socket->abort();
        server_->close();
    }
}

// Must be called before start, the only place here where the identity is read.
void BackendServer::set_tls_identity(const QSslCertificate &certificate, const QSslKey &key) {
    tls_identity_.emplace(certificate, key);
}

// Port 0 lets the system choose a free port, which port() then reports. A second call changes
// neither port nor certificate and just tells whether the server is listening. Without an identity
// set beforehand, the certificate and its EC key come from the test TLS directory.
bool BackendServer::start(quint16 port) {
    if (server_)
        return server_->isListening();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (tls_identity_) {
        tls.setLocalCertificate(tls_identity_->first);
        tls.setPrivateKey(tls_identity_->second);
    } else {
        tls.setLocalCertificate(QSslCertificate(read_tls_file("server.pem"), QSsl::Pem));
        tls.setPrivateKey(QSslKey(read_tls_file("server.key"), QSsl::Ec, QSsl::Pem));
    }
    // The server asks for no client certificate; checking is left to the client side, see
    // client_tls_configuration.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    server_ = std::make_unique<QSslServer>();
    server_->setSslConfiguration(tls);
    // This signal comes when a socket has actually entered the pending queue. newConnection can
    // come earlier, while the TLS handshake is still running, when nextPendingConnection would
    // have nothing to return.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this,
            &BackendServer::accept_connections);
    return server_->listen(QHostAddress::LocalHost, port);
}

quint16 BackendServer::port() const {
    return server_ ? server_->serverPort() : 0;
}

// Usable only after a successful start, since port() is 0 until then.
QString BackendServer::base_url() const {
    return QStringLiteral("https://127.0.0.1:") + QString::number(port());
}

QString BackendServer::ca_certificate_file() {
    return QStringLiteral(TILVORA_TEST_TLS_DIR "/ca.pem");
}

// setCaCertificates replaces the system's list, so a client with this configuration accepts only
// servers whose certificate chains to the test CA. The CA file is read once per process.
QSslConfiguration BackendServer::client_tls_configuration() {
    static const QList<QSslCertificate> ca =
        QSslCertificate::fromData(read_tls_file("ca.pem"), QSsl::Pem);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(ca);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}

void BackendServer::accept_connections() {
    while (server_->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(server_->nextPendingConnection());
        if (!socket)
            continue;
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto connection = std::make_shared<Connection>();
        // The number is copied into each LoggedRequest, which lets a test see whether two requests
        // shared one connection.
        connection->id = ++connections_;
        open_.insert(socket, connection);
        connect(socket, &QIODevice::readyRead, this, [this, socket] { read_from(socket); });
        connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
            open_.remove(socket);
            socket->deleteLater();
        });
        // Data may have arrived before readyRead was connected. No further signal is due for those
        // bytes, so without this check a request that came in full at that point would wait
        // forever.
        if (socket->bytesAvailable() > 0)
            read_from(socket);
    }
}

// Parses as many complete requests as the buffer holds, one at a time. It runs on new data and
// again from finish_answer when bytes are left over.
void BackendServer::read_from(QSslSocket *socket) {
    // The shared pointer is copied on purpose: abort() can run the disconnected handler, which
    // drops the entry in open_, while this function still uses the connection and a reference to
    // its buffer.
    const auto connection = open_.value(socket);
    if (!connection)
        return;
    // Bytes are collected even while a request is being answered; only parsing waits for busy to
    // clear.
    connection->buffer += socket->readAll();
    while (!connection->busy) {
        QByteArray &buffer = connection->buffer;
        const qsizetype head_end = buffer.indexOf("\r\n\r\n");
        if (head_end < 0) {
            if (buffer.size() > MAX_HEAD_BYTES)
                socket->abort();
            return;
        }
        // Splitting at "\n" leaves a "\r" on each line, which trimmed() removes.
        const QList<QByteArray> lines = buffer.left(head_end).split('\n');
        const QList<QByteArray> request_line = lines.first().trimmed().split(' ');
        if (request_line.size() != 3 || !request_line[2].startsWith("HTTP/1.")) {
            socket->abort();
            return;
        }
        LoggedRequest request;
        request.connection = connection->id;
        request.method = request_line[0];
        request.target = request_line[1];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            // Only the first colon separates, so a value such as "host:8080" stays whole. A line
            // with no colon or an empty name aborts the connection.
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                socket->abort();
                return;
            }
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        if (request.has_header("Transfer-Encoding")) {
            // Our clients always announce a Content-Length.
            write_answer(socket, ScriptedAnswer::empty(411));
            socket->disconnectFromHost();
            return;
        }
        bool length_ok = true;
        const QByteArray length_text = request.header("Content-Length");
        const qint64 length = length_text.isNull() ? 0 : length_text.toLongLong(&length_ok);
        if (!length_ok || length < 0 || length > MAX_REQUEST_BODY) {
            socket->abort();
            return;
        }
        const qsizetype body_start = head_end + 4;
        // The buffer is left untouched until the whole body is there, so the next readyRead parses
        // the same head again from the start.
        if (buffer.size() - body_start < length)
            return;
        request.body = buffer.mid(body_start, length);
        request.json = parse_json(request.body);
        buffer.remove(0, body_start + length);
        // The request is removed from the buffer and busy is set before the request is handed on.
        // take_request may write the full answer at once, and finish_answer then clears busy and
        // checks the buffer for a following request. Setting the flag afterwards would leave the
        // connection stuck.
        connection->busy = true;
        take_request(socket, std::move(request));
    }
}

void BackendServer::take_request(QSslSocket *socket, LoggedRequest request) {
    log_.append(request);
    // The request is already logged but neither held nor answered yet, so a directly connected
    // slot can still enqueue an answer or add a hold for this very request.
    emit request_arrived(request);
    // Each hold catches as many requests as its count says. Spent entries stay in the list with
    // count 0 and are passed over. A held request keeps its connection busy until it is released.
    for (auto &[route, count] : holds_) {
        if (count > 0 && route_matches(route, request)) {
            --count;
            held_.append({socket, std::move(request)});
            return;
        }
    }
    respond(socket, request);
}

void BackendServer::respond(QPointer<QSslSocket> socket, const LoggedRequest &request) {
    ScriptedAnswer answer = pick_answer(request);
    // The answer is logged as scripted, before compression and before any delay, so answers_to
    // returns readable bodies and also lists answers that have not reached the client.
    answer_log_.append({request, answer});
    write_answer(socket, encoded_for(request, std::move(answer)));
}

ScriptedAnswer BackendServer::encoded_for(const LoggedRequest &request,
                                          ScriptedAnswer answer) const {
    if (answer.kind != ScriptedAnswer::Kind::respond || answer.body.isEmpty())
        return answer;
    std::optional<Compression> encoding;
    if (answer.encoding)
        encoding = *answer.encoding == "gzip"      ? std::optional(Compression::gzip)
                   : *answer.encoding == "deflate" ? std::optional(Compression::deflate)
                                                   : std::nullopt;
    // An encoding set on the answer itself takes precedence over the routes. Among the routes the
    // first match wins, because later ones are skipped once an encoding is set.
    for (const auto &[route, route_encoding] : compressed_routes_)
        if (!encoding && route_matches(route, request))
            encoding = route_encoding;
    // As with a real server, a client that did not offer the coding gets the plain body.
    if (!encoding || !accepts(request, encoding_name(*encoding)))
        return answer;
    answer.body = compressed(answer.body, *encoding);
    answer.headers.append(
        std::pair<QByteArray, QByteArray>("Content-Encoding", encoding_name(*encoding)));
    answer.headers.append(std::pair<QByteArray, QByteArray>("Vary", "Accept-Encoding"));
    return answer;
}

// Three sources are tried in order: queued answers, which are used up one per request, then route
// handlers, which stay in place, then the built-in answers. The oldest queued entry whose route
// matches is taken, so an entry for another route ahead of it does not block it.
ScriptedAnswer BackendServer::pick_answer(const LoggedRequest &request) {
    for (qsizetype i = 0; i < queue_.size(); ++i) {
        if (route_matches(queue_[i].first, request))
            return queue_.takeAt(i).second;
    }
    for (const auto &[route, handler] : route_handlers_) {
        if (route_matches(route, request))
            return handler(request);
    }
    return built_in(request);
}

// The socket is a QPointer because a delayed or held answer can outlive its connection; the
// pointer then turns null and the answer is dropped.
void BackendServer::write_answer(QPointer<QSslSocket> socket, ScriptedAnswer answer) {
    if (!socket)
        return;
    if (answer.delay_ms > 0) {
        // The delay is set to 0 before the answer is captured, so the second call from the timer
        // goes on to write and does not wait again.
        const int delay = std::exchange(answer.delay_ms, 0);
        QTimer::singleShot(delay, this, [this, socket, answer = std::move(answer)]() mutable {
            write_answer(socket, std::move(answer));
        });
        return;
    }
    if (answer.kind == ScriptedAnswer::Kind::close_at_once) {
        socket->disconnectFromHost();
        return;
    }
    if (answer.kind == ScriptedAnswer::Kind::never_answer)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " +
                      reason_phrase(answer.status) + "\r\n";
    for (const auto &[key, value] : answer.headers)
        head += key + ": " + value + "\r\n";
    // Chunked framing takes the place of a length. Otherwise the length is added unless the script
    // supplied its own, which lets a test announce a length that differs from the body. 204 and
    // 304 carry none.
    if (answer.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!has_header(answer.headers, "Content-Length") && answer.status != 204 &&
             answer.status != 304)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    if (answer.close_after)
        head += "Connection: close\r\n";
    head += "\r\n";
    const QByteArray body = answer.chunked ? chunked_frame(answer.body) : answer.body;

    if (answer.drip_bytes <= 0) {
        socket->write(head + body);
        finish_answer(socket, answer.close_after);
        return;
    }
    // The head goes out at once and the body follows in steps. With 10 bytes and a step of 4,
    // three ticks send 4, 4 and 2 bytes, the first one interval after the head. For chunked
    // answers the steps count framed bytes, so they can cut through a chunk.
    socket->write(head);
    auto *drip = new QTimer(this);
    drip->setInterval(answer.drip_interval_ms);
    // The lambda is not mutable and can't change its own captures, so the progress lives behind a
    // shared pointer.
    auto sent = std::make_shared<qsizetype>(0);
    const int step = answer.drip_bytes;
    const bool close = answer.close_after;
    connect(drip, &QTimer::timeout, this, [this, drip, socket, body, sent, step, close] {
        if (!socket) {
            drip->deleteLater();
            drip->stop();
            return;
        }
        socket->write(body.mid(*sent, step));
        *sent += step;
        if (*sent >= body.size()) {
            drip->stop();
            drip->deleteLater();
            finish_answer(socket, close);
        }
    });
    drip->start();
}

// Ends one answer and lets the connection take the next request. When closing, busy stays set, so
// bytes still in the buffer are not parsed as a new request.
void BackendServer::finish_answer(QSslSocket *socket, bool close) {
    if (close) {
        socket->disconnectFromHost();
        return;
    }
    const auto connection = open_.value(socket);
    if (!connection)
        return;
    connection->busy = false;
    // Going through the event loop avoids nesting read_from inside itself when the answer was
    // written from there. With the socket as context, the call is dropped if the socket is
    // destroyed first.
    if (!connection->buffer.isEmpty())
        QTimer::singleShot(0, socket, [this, socket] { read_from(socket); });
}

// --- scripting ---

void BackendServer::enqueue(const QString &route, ScriptedAnswer answer, int times) {
    for (int i = 0; i < times; ++i)
        queue_.append({route, answer});
}

// Compares the route text exactly and does no matching, so answers queued for "GET /a" are not
// counted under "/a".
int BackendServer::queued(const QString &route) const {
    int count = 0;
    for (const auto &entry : queue_)
        count += entry.first == route ? 1 : 0;
    return count;
}

// Affects only requests that arrive after this call. Counts of several holds on the same route add
// up, since each entry is used up in turn.
void BackendServer::hold(const QString &route, int count) {
    holds_.append({route, count});
}

int BackendServer::held_count() const {
    return int(held_.size());
}

QList<LoggedRequest> BackendServer::held_requests() const {
    QList<LoggedRequest> requests;
    for (const HeldRequest &held : held_)
        requests.append(held.request);
    return requests;
}

// Answers the oldest held request with the given answer, bypassing queue, handlers and built-in
// answers. Returns false if nothing is held; true does not mean the client was still connected.
bool BackendServer::release_one(ScriptedAnswer answer) {
    if (held_.isEmpty())
        return false;
    const HeldRequest held = held_.takeFirst();
    answer_log_.append({held.request, answer});
    write_answer(held.socket, encoded_for(held.request, std::move(answer)));
    return true;
}

// The answer is picked now and not on arrival, so anything enqueued while the request was held
// still applies to it.
bool BackendServer::release_one() {
    if (held_.isEmpty())
        return false;
    const HeldRequest held = held_.takeFirst();
    respond(held.socket, held.request);
    return true;
}

void BackendServer::release_all() {
    while (release_one()) {
    }
}

// The first matching handler wins in pick_answer, so registering the same route again does not
// replace the earlier handler.
void BackendServer::set_route_handler(const QString &route, RouteHandler handler) {
    route_handlers_.append({route, std::move(handler)});
}

void BackendServer::compress(const QString &route, Compression encoding) {
    compressed_routes_.append({route, encoding});
}

// The function must return seconds since the epoch, the unit of the default clock.
void BackendServer::set_clock(std::function<qint64()> clock) {
    clock_ = std::move(clock);
}

void BackendServer::set_old_behaviour(OldBehaviour behaviour, bool on) {
    if (on)
        old_.insert(behaviour);
    else
        old_.remove(behaviour);
}

void BackendServer::set_rpc_handler(const QString &name, RpcHandler handler, bool requires_member) {
    functions_.insert(name, RpcEntry{std::move(handler), requires_member});
}

// --- log ---

QList<LoggedRequest> BackendServer::requests_to(const QString &route) const {
    QList<LoggedRequest> matching;
    for (const LoggedRequest &request : log_)
        if (route_matches(route, request))
            matching.append(request);
    return matching;
}

// The order is that in which answers were picked, which can differ from the order of arrival when
// requests were held.
QList<ScriptedAnswer> BackendServer::answers_to(const QString &route) const {
    QList<ScriptedAnswer> matching;
    for (const auto &[request, answer] : answer_log_)
        if (route_matches(route, request))
            matching.append(answer);
    return matching;
}

// Runs an event loop instead of blocking, because the server works on events and could not make
// progress in a blocked thread. The condition is checked about every millisecond, so it should be
// cheap and free of side effects.
bool BackendServer::spin_until(const std::function<bool()> &done, int timeout_ms) {
    if (done())
        return true;
    const QDeadlineTimer deadline(timeout_ms);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
    // Asked once more, so a condition that came true right at the deadline still counts as
    // success.
    return done();
}

// The count is a total over the log, not the number of new requests since the call.
bool BackendServer::wait_for_requests(int count, int timeout_ms) {
    return spin_until([&] { return log_.size() >= count; }, timeout_ms);
}

bool BackendServer::wait_for_requests_to(const QString &route, int count, int timeout_ms) {
    return spin_until([&] { return requests_to(route).size() >= count; }, timeout_ms);
}

bool BackendServer::wait_for_held(int count, int timeout_ms) {
    return spin_until([&] { return held_.size() >= count; }, timeout_ms);
}

// Returns true once no thread of this process has the access manager's name, or false at the
// timeout. Events keep being processed while waiting, so pending deferred deletions can run.
bool network_threads_ended(int timeout_ms) {
    // Linux names a thread after its first 15 bytes: "QNetworkAccessManager thread".
    const auto any_running = [] {
        QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (tasks.hasNext()) {
            QFile name(tasks.next() + QStringLiteral("/comm"));
            // A thread can end between being listed and being opened; the failed open then simply
            // counts as not running.
            if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccessM"))
                return true;
        }
        return false;
    };
    return QTest::qWaitFor([&] { return !any_running(); }, timeout_ms);
}

} // namespace tilvora::test
