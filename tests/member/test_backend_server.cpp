// Guards the local member backend that the account tests run against: each
// kind of answer it can be told to give, holds, the request log and the
// built-in account flows, driven by a plain QNetworkAccessManager.

#include "backend/backend_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <memory>

using tilvora::test::BackendServer;
using tilvora::test::LoggedRequest;
using tilvora::test::network_threads_ended;
using tilvora::test::OldBehaviour;
using tilvora::test::ScriptedAnswer;

// The answer type travels through test data columns, which need it known to the meta-type system.
// The macro has to stand at global scope, outside the unnamed namespace below, and ahead of the
// first column that uses the type.
Q_DECLARE_METATYPE(ScriptedAnswer)

namespace {

// put_object takes this path as it is, while the signing route wants "tilvora-media/" in front of
// it, so callers add that part themselves.
const QString STORED_PATH = QStringLiteral("gift/0123456789abcdef0123456789abcdef0123.webp");

// A copy of what the tests look at in a reply, so results stay readable after finish() has given
// the reply up for deletion. An HTTP refusal fills both fields: a 401 sets status to 401 and error
// to something other than NoError, which is why tests of refusals compare the status.
struct Exchange {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0; // 0: no status line arrived
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // Matches names without regard to case and returns the first hit. A missing header gives a
    // null array, not just an empty one; the checks that call isNull() on the result depend on
    // that difference.
    QByteArray header(const QByteArray &name) const {
        for (const auto &[key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
    // A body that is no JSON object, such as "[1,2]" or an HTML page, gives an empty object. A
    // later value() is then undefined and the comparison fails with a message instead of crashing.
    QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
};

} // namespace

// Each test function, and each row of a data-driven one, runs between init() and cleanup() with
// its own client and server. Queued answers, accounts, clock settings and the request log
// therefore never reach the next test, and the order of the slots does not matter.
class BackendServerTest : public QObject {
    Q_OBJECT

private:
    // Left to the destructors, the server would go first, being declared last. cleanup() resets
    // both by hand to get the opposite order.
    std::unique_ptr<QNetworkAccessManager> nam;
    std::unique_ptr<BackendServer> server;

    // Builds the request that the helpers and most tests start from; a test that needs something
    // else overrides a single attribute or header on the result. The target is a path with an
    // optional query. With an empty bearer no Authorization header is sent at all, which is how
    // the tests act as a signed-out client.
    QNetworkRequest request_for(const QString &target, const QString &bearer = {}) {
        QNetworkRequest request(server->url(target));
        // Without this configuration the handshake fails before any request is sent, as
        // refuses_an_untrusted_client shows.
        request.setSslConfiguration(BackendServer::client_tls_configuration());
        // Qt 6 follows redirects by default. Under the manual policy a 3xx answer comes back as it
        // was sent, so a test that wants it followed has to choose a policy itself.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // The order of these three headers counts: logs_requests_as_received expects Content-Type
        // before apikey and apikey before Authorization.
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("apikey", BackendServer::default_publishable_key().toUtf8());
        if (!bearer.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
        return request;
    }

    // Starts the request and returns at once, for tests that look at the server while the request
    // is still open. The reply has to be passed to finish(), which also disposes of it. A call
    // without a body argument sends "{}".
    QNetworkReply *post(const QString &target, const QJsonObject &body = {},
                        const QString &bearer = {}) {
        return nam->post(request_for(target, bearer),
                         QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    // Waits for the reply, copies out its result and schedules its deletion, so the caller must
    // not use the pointer afterwards. A reply that has already ended, such as one the test
    // aborted, meets the wait condition from the start.
    static Exchange finish(QNetworkReply *reply, int timeout_ms = 10000) {
        Exchange exchange;
        // On a timeout the abort would leave OperationCanceledError on the reply. Recording
        // TimeoutError instead keeps a server that never answered apart from a cancel made by the
        // test itself.
        if (!BackendServer::spin_until([reply] { return reply->isFinished(); }, timeout_ms)) {
            reply->abort();
            exchange.error = QNetworkReply::TimeoutError;
        } else {
            exchange.error = reply->error();
        }
        // When no status line arrived the attribute is an invalid variant, and toInt() turns that
        // into 0.
        exchange.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An aborted reply is closed, and reading a closed device only yields a warning, so the
        // body stays empty in that case.
        if (reply->isOpen())
            exchange.body = reply->readAll();
        exchange.headers = reply->rawHeaderPairs();
        reply->deleteLater();
        return exchange;
    }

    // The blocking form of post(), for tests that need nothing but the final result.
    Exchange call(const QString &target, const QJsonObject &body = {}, const QString &bearer = {}) {
        return finish(post(target, body, bearer));
    }

    // One request with the token at one of the places that check it: the
    // authentication's "user", a database function ("rpc") or signing a
    // storage link ("storage").
    Exchange with_token_at(const QString &surface, const QString &token) {
        // This endpoint is read with GET, while the other two places are called with POST.
        if (surface == QLatin1String("user"))
            return finish(nam->get(request_for("/auth/v1/user", token)));
        if (surface == QLatin1String("rpc"))
            return call("/rest/v1/rpc/account_snapshot", {}, token);
        // The object is stored before every signing attempt, also the ones meant to fail, so that
        // a refusal here comes from the token and not from a missing object.
        server->put_object(STORED_PATH, QByteArray("RIFF....WEBP"));
        return call("/storage/v1/object/sign/tilvora-media/" + STORED_PATH, {{"expiresIn", 120}},
                    token);
    }

    // Signs up and confirms a member, returning the session answer.
    QJsonObject signed_in_member(const QString &email) {
        // The account is put straight into the server, without the sign-up route or a mail, so
        // only the sign-in shows up in the request log. If the sign-in fails, the returned object
        // is the error answer and its "access_token" reads as an empty string.
        server->add_account(email, QStringLiteral("Heslo1234"));
        return call("/auth/v1/token?grant_type=password",
                    {{"email", email}, {"password", "Heslo1234"}})
            .object();
    }

private slots:
    // Runs before each test function and each data row. A failed check here makes Qt Test skip the
    // test body, so the tests can take a listening server for granted.
    void init() {
        nam = std::make_unique<QNetworkAccessManager>();
        server = std::make_unique<BackendServer>();
        QVERIFY(server->start());
        QVERIFY(server->port() != 0);
        QCOMPARE(server->base_url(), QStringLiteral("https://127.0.0.1:%1").arg(server->port()));
    }

    void cleanup() {
        // The client goes first, so its connections close while the server still exists. Replies
        // belong to their manager, so one left open by a test that failed half-way is deleted here
        // too.
        nam.reset();
        server.reset();
    }

    // The last network manager's thread must be gone before the process exits.
    void cleanupTestCase() { QVERIFY(network_threads_ended()); }

    // The bodies are compared byte for byte. QJsonObject writes its keys in sorted order, so the
    // expected texts list them alphabetically, for example "code" before "error_code" before
    // "msg". An empty header column means that the row checks no header.
    void serves_scripted_answers_data() {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("header_value");

        QTest::newRow("record") << ScriptedAnswer::json(200, QJsonObject{{"a", 1}}) << 200
                                << QByteArray(R"({"a":1})") << QByteArray("Content-Type")
                                << QByteArray("application/json");
        // This row and the next three check that a bare value is sent as a whole JSON document,
        // without an object or array around it. The text scalar must keep its quotes.
        QTest::newRow("number scalar") << ScriptedAnswer::json(200, 42) << 200 << QByteArray("42")
                                       << QByteArray() << QByteArray();
        QTest::newRow("text scalar") << ScriptedAnswer::json(200, QStringLiteral("x")) << 200
                                     << QByteArray(R"("x")") << QByteArray() << QByteArray();
        QTest::newRow("bool scalar") << ScriptedAnswer::json(200, true) << 200 << QByteArray("true")
                                     << QByteArray() << QByteArray();
        QTest::newRow("null scalar") << ScriptedAnswer::json(200, QJsonValue::Null) << 200
                                     << QByteArray("null") << QByteArray() << QByteArray();
        // A 204 has no body, so the expected body is empty and not "{}" or "null".
        QTest::newRow("void function")
            << ScriptedAnswer::empty() << 204 << QByteArray() << QByteArray() << QByteArray();
        // The expected body is taken from the same helper, so this row checks that the page
        // arrives unchanged and is labelled as HTML, not what it says.
        QTest::newRow("gateway page")
            << ScriptedAnswer::gateway_page() << 502 << ScriptedAnswer::gateway_page().body
            << QByteArray("Content-Type") << QByteArray("text/html");
        // The status passed in appears twice in the answer: as the HTTP status and as the number
        // under "code".
        QTest::newRow("auth error")
            << ScriptedAnswer::auth_error(400, "invalid_credentials", "Invalid login credentials")
            << 400
            << QByteArray(
                   R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})")
            << QByteArray() << QByteArray();
        // The older form names the error under "error" and has no numeric code, so a client that
        // looks only for "error_code" finds nothing in it.
        QTest::newRow("older auth error")
            << ScriptedAnswer::legacy_auth_error(400, "invalid_grant", "Invalid Refresh Token")
            << 400
            << QByteArray(
                   R"({"error":"invalid_grant","error_description":"Invalid Refresh Token"})")
            << QByteArray() << QByteArray();
        QTest::newRow("database function error")
            << ScriptedAnswer::rpc_error(400, "P0001",
                                         QStringLiteral("Dátum narodenia nie je platný."))
            << 400
            << QStringLiteral(
                   R"({"code":"P0001","details":null,"hint":null,"message":"Dátum narodenia nie je platný."})")
                   .toUtf8()
            << QByteArray() << QByteArray();
        // With no argument the helper uses the code PGRST303; the next row passes PGRST301 and
        // expects all else, the challenge header included, to stay the same.
        QTest::newRow("expired token")
            << ScriptedAnswer::jwt_expired() << 401
            << QByteArray(
                   R"({"code":"PGRST303","details":null,"hint":null,"message":"JWT expired"})")
            << QByteArray("WWW-Authenticate")
            << QByteArray(R"(Bearer error="invalid_token", error_description="JWT expired")");
        QTest::newRow("expired token, older server")
            << ScriptedAnswer::jwt_expired("PGRST301") << 401
            << QByteArray(
                   R"({"code":"PGRST301","details":null,"hint":null,"message":"JWT expired"})")
            << QByteArray("WWW-Authenticate")
            << QByteArray(R"(Bearer error="invalid_token", error_description="JWT expired")");
        // The two numbers go to different places: 400 is the HTTP status, while 403 appears only
        // in the body, as the string "403" under "statusCode".
        QTest::newRow("storage error")
            << ScriptedAnswer::storage_error(400, 403, "Unauthorized", "InvalidJWT", "jwt expired")
            << 400
            << QByteArray(
                   R"({"code":"InvalidJWT","error":"Unauthorized","message":"jwt expired","statusCode":"403"})")
            << QByteArray() << QByteArray();
        // The argument is the number of seconds named in the message, so 42 has to show up as
        // "after 42 seconds." inside the text.
        QTest::newRow("mail rate limit")
            << ScriptedAnswer::mail_rate_limit(42) << 429
            << QByteArray(R"({"code":429,"error_code":"over_email_send_rate_limit","msg":"For )"
                          R"(security purposes, you can only request this after 42 seconds."})")
            << QByteArray() << QByteArray();
        // The reasons must arrive as an array in the order given, nested under "weak_password"
        // beside the usual three keys.
        QTest::newRow("weak password")
            << ScriptedAnswer::weak_password({"length", "characters"}) << 422
            << QByteArray(
                   R"({"code":422,"error_code":"weak_password","msg":"Password should be at least )"
                   R"(6 characters.","weak_password":{"reasons":["length","characters"]}})")
            << QByteArray() << QByteArray();
        // The body {"slow":"drip"} is 15 bytes long, so at 3 bytes a time it leaves in five pieces
        // with 2 ms between them. The client must still put together the same text.
        ScriptedAnswer dripped = ScriptedAnswer::json(200, QJsonObject{{"slow", "drip"}});
        dripped.drip_bytes = 3;
        dripped.drip_interval_ms = 2;
        QTest::newRow("dripped") << dripped << 200 << QByteArray(R"({"slow":"drip"})")
                                 << QByteArray() << QByteArray();
        // Qt removes the chunk framing before the test sees the body, so the row expects plain
        // "[1,2]". The header that marks the framing is checked in serves_bodies_of_exact_size.
        ScriptedAnswer chunked = ScriptedAnswer::json(200, QJsonArray{1, 2});
        chunked.chunked = true;
        QTest::newRow("chunked") << chunked << 200 << QByteArray("[1,2]") << QByteArray()
                                 << QByteArray();
    }

    // The call sends no bearer on purpose. The built-in answer for this function is then 401, so a
    // row that gets its scripted status proves that the queue comes before the built-in checks,
    // and the second call shows that one entry serves one request.
    void serves_scripted_answers() {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, header_value);

        server->enqueue("/rest/v1/rpc/account_snapshot", answer);
        const Exchange exchange = call("/rest/v1/rpc/account_snapshot");
        QCOMPARE(exchange.status, status);
        QCOMPARE(exchange.body, body);
        // Rows without a header of interest leave the name empty and skip this check.
        if (!header.isEmpty())
            QCOMPARE(exchange.header(header), header_value);
        // The queue is used up: the next call gets the built-in answer (no bearer).
        QCOMPARE(call("/rest/v1/rpc/account_snapshot").status, 401);
    }

    // 2097152 is 2 x 1024 x 1024. The row names call it a limit, but this server has to deliver
    // the extra byte of 2097153 just as completely, in both framings, so that a client's own limit
    // can be tested from either side.
    void serves_bodies_of_exact_size_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("chunked");
        QTest::newRow("limit, length") << qint64(2097152) << false;
        QTest::newRow("limit, chunked") << qint64(2097152) << true;
        QTest::newRow("over limit, length") << qint64(2097153) << false;
        QTest::newRow("over limit, chunked") << qint64(2097153) << true;
    }

    void serves_bodies_of_exact_size() {
        QFETCH(qint64, size);
        QFETCH(bool, chunked);
        // The "*" pattern matches whatever path is requested next.
        server->enqueue("*", ScriptedAnswer::sized_json(200, size, chunked));
        const Exchange exchange = call("/rest/v1/rpc/account_snapshot");
        QCOMPARE(exchange.error, QNetworkReply::NoError);
        QCOMPARE(exchange.body.size(), size);
        // Reaching the exact size must not break the JSON, or a client would fail on parsing and
        // not on length.
        QVERIFY(QJsonDocument::fromJson(exchange.body).isObject());
        // Exactly one kind of framing may be present. For a chunked answer Content-Length is
        // missing and reads as null; otherwise it is there and the next check finds no chunked
        // marker.
        QCOMPARE(exchange.header("Content-Length").isNull(), chunked);
        QCOMPARE(exchange.header("Transfer-Encoding") == "chunked", chunked);
    }

    // 400 bytes in pieces of 100 make four pieces, and the three gaps of 50 ms between them take
    // 150 ms in all. The test accepts 140, which leaves 10 ms for the clock starting slightly
    // late.
    void drips_the_body_in_pieces() {
        ScriptedAnswer answer = ScriptedAnswer::sized_json(200, 400);
        answer.drip_bytes = 100;
        answer.drip_interval_ms = 50;
        server->enqueue("*", answer);
        QNetworkReply *reply = post("/rest/v1/rpc/account_snapshot");
        // The spy is attached before the event loop gets to run again, so no readyRead of this
        // reply can be missed.
        QSignalSpy pieces(reply, &QIODevice::readyRead);
        // Waiting until the request is logged keeps the connection set-up and the TLS handshake
        // out of the measured time.
        QVERIFY(server->wait_for_requests(1));
        QElapsedTimer clock;
        clock.start();
        const Exchange exchange = finish(reply);
        QCOMPARE(exchange.body, answer.body);
        // Four pieces, the last one three intervals after the first.
        QVERIFY(clock.elapsed() >= 3 * 50 - 10);
        // Two signals are enough and not four, because the client may gather several pieces before
        // it reports them.
        QVERIFY2(pieces.count() >= 2, "the body arrived in one piece");
    }

    // Compression is chosen from two sides: the server is told an encoding for a route, and the
    // request's Accept-Encoding decides whether it may be used. The cases cover an encoding that
    // is accepted, refused, left to Qt, and named by the answer itself.
    void compresses_when_the_request_allows() {
        server->compress("/rest/v1/rpc/account_snapshot", tilvora::test::Compression::deflate);
        const ScriptedAnswer plain = ScriptedAnswer::sized_json(200, 4000);
        // Queues the same 4000-byte answer for each call, so the accepted encodings are all that
        // differs between the results.
        const auto fetch = [&](const QByteArray &accepted) {
            server->enqueue("*", plain);
            QNetworkRequest request = request_for("/rest/v1/rpc/account_snapshot");
            // Null and empty are told apart here. A null argument leaves the header to Qt, which
            // then decodes the body itself; a header set by hand turns that decoding off.
            if (!accepted.isNull()) // set by hand, Qt leaves the body as it came
                request.setRawHeader("Accept-Encoding", accepted);
            return finish(nam->post(request, QByteArray("{}")));
        };
        // An encoding listed without a q value counts as 1, so deflate is preferred over gzip at
        // 0.5 as well as being the one set for the route.
        const Exchange deflated = fetch("gzip;q=0.5, deflate");
        QCOMPARE(deflated.header("Content-Encoding"), "deflate");
        QVERIFY(deflated.body.size() < 200);
        // qUncompress expects the plain length as four big-endian bytes before the zlib data, and
        // an HTTP deflate body does not carry them. For 4000 bytes the prefix is 00 00 0F A0.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(plain.body.size()), sized.data());
        QCOMPARE(qUncompress(sized + deflated.body), plain.body);

        // q=0 means "not acceptable", so merely finding the word deflate in the header must not
        // switch compression on.
        const Exchange refused = fetch("deflate;q=0, identity");
        QVERIFY(refused.header("Content-Encoding").isNull());
        QCOMPARE(refused.body, plain.body);

        // Qt's own request asks for compression and decodes the answer.
        const Exchange decoded = fetch(QByteArray());
        QCOMPARE(decoded.body, plain.body);

        // An answer may ask for its own encoding on any route.
        ScriptedAnswer gzip = ScriptedAnswer::json(200, QJsonObject{{"a", 1}});
        // No compress() call was made for set_member_language, so the encoding can come only from
        // the answer itself.
        gzip.encoding = "gzip";
        server->enqueue("*", gzip);
        QNetworkRequest request = request_for("/rest/v1/rpc/set_member_language");
        request.setRawHeader("Accept-Encoding", "gzip");
        const Exchange zipped = finish(nam->post(request, QByteArray("{}")));
        QCOMPARE(zipped.header("Content-Encoding"), "gzip");
        // 1f 8b are the two bytes that open every gzip stream, which shows that the body arrived
        // still packed.
        QVERIFY(zipped.body.startsWith("\x1f\x8b"));
    }

    // The clock starts once the request has reached the server, so only the delay is measured. 140
    // ms is accepted for a delay of 150, as the clock may start a little after the arrival.
    void delays_the_answer() {
        ScriptedAnswer answer = ScriptedAnswer::empty();
        answer.delay_ms = 150;
        server->enqueue("*", answer);
        QElapsedTimer clock;
        QNetworkReply *reply = post("/rest/v1/rpc/account_snapshot");
        QVERIFY(server->wait_for_requests(1));
        clock.start();
        QCOMPARE(finish(reply).status, 204);
        QVERIFY(clock.elapsed() >= 140);
    }

    // A held request must not block others, and its answer is chosen on release and not on
    // arrival. The account tests can thus decide what a waiting request gets after something else
    // has happened.
    void holds_a_request_until_released() {
        server->add_account("held@example.sk", "Heslo1234");
        server->hold("/auth/v1/token?grant_type=password");
        QNetworkReply *reply = post("/auth/v1/token?grant_type=password",
                                    {{"email", "held@example.sk"}, {"password", "Heslo1234"}});
        // The second sign-in may start only when the first is known to be held. Otherwise the
        // one-time hold could catch the wrong request.
        QVERIFY(server->wait_for_held(1));
        // Others pass while one is held, and the hold was for one request only.
        const Exchange other = call("/auth/v1/token?grant_type=password",
                                    {{"email", "held@example.sk"}, {"password", "Heslo1234"}});
        QCOMPARE(other.status, 200);
        QVERIFY(!reply->isFinished());
        QCOMPARE(server->held_count(), 1);
        // The request can be read while it waits, including its parsed body.
        QCOMPARE(server->held_requests().first().object().value("email"),
                 QJsonValue("held@example.sk"));
        // A scripted answer queued while the request waits is the one it gets.
        server->enqueue("/auth/v1/token", ScriptedAnswer::json(200, QJsonObject{{"late", true}}));
        // The late answer was queued under the path without a query and still fits the held
        // request, whose target ends in "?grant_type=password".
        QVERIFY(server->release_one());
        const Exchange released = finish(reply);
        QCOMPARE(released.status, 200);
        QCOMPARE(released.object().value("late"), QJsonValue(true));
        // With nothing left to release the call returns false, so the release above took the only
        // held request.
        QVERIFY(!server->release_one());
    }

    // Two ways to get no answer: an open connection on which nothing arrives, and one closed
    // without a status line. The client sees the first as a reply that never finishes and the
    // second as an error with status 0.
    void closes_or_stays_silent() {
        server->enqueue("/rest/v1/rpc/account_snapshot", ScriptedAnswer::silence());
        // The client sends a request again once when its connection closed
        // without an answer, so the close is queued for both attempts.
        server->enqueue("/rest/v1/rpc/set_member_language", ScriptedAnswer::close_without_answer(),
                        2);
        QNetworkReply *silent = post("/rest/v1/rpc/account_snapshot");
        // The silent request must have arrived before the next calls are made, so that it is known
        // to be open while they run.
        QVERIFY(server->wait_for_requests(1));

        const Exchange closed = call("/rest/v1/rpc/set_member_language");
        QCOMPARE(closed.status, 0);
        QCOMPARE(closed.error, QNetworkReply::RemoteHostClosedError);
        // Both attempts of the client are in the log, so a test that counts requests after a
        // closed connection has to expect two.
        QCOMPARE(server->requests_to("/rest/v1/rpc/set_member_language").size(), 2);

        // The server goes on answering while the silent request is still open.
        QCOMPARE(call("/rest/v1/rpc/registration_email_status").status, 200);
        QVERIFY(!silent->isFinished());
        // abort() ends the reply at once, so finish() has nothing to wait for and reports the
        // cancel, not a timeout.
        silent->abort();
        QCOMPARE(finish(silent).error, QNetworkReply::OperationCanceledError);
    }

    // Two servers on different ports are two origins, which makes it possible to test a redirect
    // that stays on one server and one that leaves it.
    void redirects_within_and_across_servers() {
        BackendServer second;
        QVERIFY(second.start());
        QVERIFY(second.port() != server->port());
        // A 307 makes the client repeat the POST with its method and body, so the target function
        // is called as if it had been addressed directly. The relative target keeps the request on
        // this server.
        server->enqueue("/rest/v1/rpc/a",
                        ScriptedAnswer::redirect(307, "/rest/v1/rpc/registration_email_status"));
        server->enqueue("/rest/v1/rpc/b",
                        ScriptedAnswer::redirect(302, second.base_url() + "/landing"));
        second.enqueue("/landing", ScriptedAnswer::json(200, QJsonObject{{"second", true}}));

        QNetworkRequest same = request_for("/rest/v1/rpc/a");
        // This policy follows a redirect only when scheme, host and port stay the same, which the
        // relative target ensures.
        same.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::SameOriginRedirectPolicy);
        const Exchange followed = finish(nam->post(same, QByteArray("{}")));
        QCOMPARE(followed.status, 200);
        QCOMPARE(followed.object().value("ready"), QJsonValue(true));
        QCOMPARE(server->requests().last().path(), "/rest/v1/rpc/registration_email_status");

        QNetworkRequest across = request_for("/rest/v1/rpc/b");
        // The other port is another origin, which the same-origin policy would refuse. This one
        // permits it because the target is https as well.
        across.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::NoLessSafeRedirectPolicy);
        const Exchange landed = finish(nam->post(across, QByteArray("{}")));
        QCOMPARE(landed.object().value("second"), QJsonValue(true));
        // The log of the second server holds just the redirected request, so each server keeps its
        // own count.
        QCOMPARE(second.request_count(), 1);
        QCOMPARE(second.requests().first().path(), "/landing");
    }

    // The log has to keep what was sent, not a tidied form: spacing of the body, spelling and
    // order of the header names, and the query. Tests that check what the app puts on the wire
    // depend on it.
    void logs_requests_as_received() {
        QSignalSpy arrived(server.get(), &BackendServer::request_arrived);
        QNetworkRequest request = request_for("/auth/v1/logout?scope=local", "tok");
        request.setRawHeader("X-Zeta", "1");
        request.setRawHeader("x-alpha", "2");
        // The double space and the accented letter would not survive parsing and writing the JSON
        // again, at least not the space, so an equal body shows that the raw bytes were kept.
        const QByteArray body = R"({"z":1,  "a":"ľ"})";
        finish(nam->post(request, body));
        finish(nam->sendCustomRequest(request_for("/auth/v1/user"), "PUT", QByteArray("not json")));

        QCOMPARE(arrived.count(), 2);
        QCOMPARE(server->request_count(), 2);
        const LoggedRequest first = server->requests().first();
        QCOMPARE(first.method, "POST");
        // target keeps the query, while path() drops it and query_item() reads from it.
        QCOMPARE(first.target, "/auth/v1/logout?scope=local");
        QCOMPARE(first.path(), "/auth/v1/logout");
        QCOMPARE(first.query_item("scope"), "local");
        QCOMPARE(first.body, body);
        QCOMPARE(first.object().value("a"), QJsonValue(QStringLiteral("ľ")));
        QCOMPARE(first.bearer(), "tok");
        // Lookup by name ignores case, although header_names() returns the names as the client
        // spelled them.
        QCOMPARE(first.header("X-ZETA"), "1");
        const QList<QByteArray> names = first.header_names();
        // indexOf gives -1 for a missing name, which would pass the order check on the next line,
        // so the presence of X-Zeta is checked first.
        QVERIFY(names.indexOf("X-Zeta") >= 0);
        QVERIFY(names.indexOf("X-Zeta") < names.indexOf("x-alpha"));
        QVERIFY(names.indexOf("Content-Type") < names.indexOf("apikey"));
        QVERIFY(names.indexOf("apikey") < names.indexOf("Authorization"));

        const LoggedRequest second = server->requests().last();
        QCOMPARE(second.method, "PUT");
        // A body that is not JSON is logged all the same, and its parsed form is undefined instead
        // of an empty object.
        QVERIFY(second.json.isUndefined());
        // A pattern may start with a method and end in a wildcard. The POST to /auth/v1/logout
        // fits the path but not the method, so the count is 1.
        QCOMPARE(server->requests_to("PUT /auth/*").size(), 1);
        QCOMPARE(server->requests_to("GET /auth/*").size(), 0);
        // One kept-alive connection carried both.
        QCOMPARE(second.connection, first.connection);
    }

    // The default TLS configuration does not know the test CA. The handshake fails, and since a
    // request is sent only after the handshake, the log has to stay empty.
    void refuses_an_untrusted_client() {
        QNetworkRequest request = request_for("/rest/v1/rpc/registration_email_status");
        request.setSslConfiguration(QSslConfiguration::defaultConfiguration());
        const Exchange refused = finish(nam->post(request, QByteArray("{}")));
        QCOMPARE(refused.error, QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(server->request_count(), 0);
    }

    // One member goes through the whole chain: sign-up, confirmation, profile, refresh, expiry.
    // Each step uses a code or token from the step before, so the order is fixed.
    void runs_the_account_flows() {
        // Sign-up awaits the mailed code; the code opens a session.
        const Exchange signup =
            call("/auth/v1/signup", {{"email", "nova@example.sk"},
                                     {"password", "Heslo1234"},
                                     {"data", QJsonObject{{"first_name", "Eva"}}}});
        QCOMPARE(signup.status, 200);
        QVERIFY(!signup.object().contains("access_token"));
        // The password is right here, so the error must name the missing confirmation and not
        // wrong credentials.
        QCOMPARE(call("/auth/v1/token?grant_type=password",
                      {{"email", "nova@example.sk"}, {"password", "Heslo1234"}})
                     .object()
                     .value("error_code"),
                 QJsonValue("email_not_confirmed"));
        // The lookup uses capitals on purpose: addresses are matched without regard to case.
        const QString code = server->account("NOVA@example.sk")->confirmation_code;
        QCOMPARE(code.size(), 6);
        const Exchange verified = call(
            "/auth/v1/verify", {{"type", "signup"}, {"email", "nova@example.sk"}, {"token", code}});
        const QString access = verified.object().value("access_token").toString();
        const QString refresh = verified.object().value("refresh_token").toString();
        QVERIFY(!access.isEmpty() && !refresh.isEmpty());
        QCOMPARE(verified.object().value("expires_in"), QJsonValue(3600));

        const Exchange snapshot = call("/rest/v1/rpc/account_snapshot", {}, access);
        QCOMPARE(snapshot.status, 200);
        // The name was given only in the "data" part of the sign-up, so this shows that it reaches
        // the member's snapshot.
        QCOMPARE(snapshot.object().value("first_name"), QJsonValue("Eva"));
        QCOMPARE(snapshot.object().value("customer_id").toString().size(), 12);

        const Exchange refreshed =
            call("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", refresh}});
        const QString fresh = refreshed.object().value("access_token").toString();
        // Both tokens may be issued within the same second, and they must differ even then.
        QVERIFY(!fresh.isEmpty() && fresh != access);

        // An expired access token is refused the way the REST layer does it.
        server->expire_access_token(fresh);
        const Exchange expired = call("/rest/v1/rpc/account_snapshot", {}, fresh);
        QCOMPARE(expired.status, 401);
        QCOMPARE(expired.object().value("code"), QJsonValue("PGRST303"));
        QVERIFY(expired.header("WWW-Authenticate").startsWith("Bearer"));
        // The changed code applies to later refusals of a token that had already expired, so no
        // new token is needed.
        server->set_expired_jwt_code("PGRST301");
        QCOMPARE(call("/rest/v1/rpc/account_snapshot", {}, fresh).object().value("code"),
                 QJsonValue("PGRST301"));
    }

    // With the clock fixed the expiry is an exact number: 1800000000 + 3600 = 1800003600.
    void issues_tokens_shaped_as_the_backend_does() {
        server->set_clock([] { return qint64(1'800'000'000); });
        const QString access = signed_in_member("m@example.sk").value("access_token").toString();
        const QStringList parts = access.split('.');
        QCOMPARE(parts.size(), 3);
        QVERIFY2(access.size() > 300 && access.size() < 2000, qPrintable(access));
        // JWT parts use the URL-safe alphabet without "=" padding, so "+", "/" or "=" in any part
        // would fail here.
        static const QRegularExpression base64url("^[A-Za-z0-9_-]+$");
        for (const QString &part : parts)
            QVERIFY(base64url.match(part).hasMatch());
        // The claims are the middle of the three parts, index 1, and can be read without checking
        // the signature.
        const QJsonObject claims =
            QJsonDocument::fromJson(
                QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding))
                .object();
        QCOMPARE(claims.value("exp").toInteger(), 1'800'000'000 + 3600);
        QCOMPARE(claims.value("email").toString(), "m@example.sk");
        QCOMPARE(claims.value("sub").toString(), server->account("m@example.sk")->user_id);
    }

    // Three places that check a token, times two ways for it to expire, make six rows. Each place
    // has its own form of refusal, but the way of expiring must make no difference to it.
    void refuses_expired_tokens_data() {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("by_clock"); // false: expired at once by the test
        QTest::addColumn<ScriptedAnswer>("refusal");

        const ScriptedAnswer bad_jwt = ScriptedAnswer::auth_error(
            403, "bad_jwt",
            "invalid JWT: unable to parse or verify signature, token has invalid claims: token "
            "is expired");
        const ScriptedAnswer storage =
            ScriptedAnswer::storage_error(400, 403, "Unauthorized", "InvalidJWT", "jwt expired");
        for (const bool by_clock : {true, false}) {
            const char *how = by_clock ? "by the clock" : "at once";
            QTest::addRow("user endpoint, %s", how) << "user" << by_clock << bad_jwt;
            QTest::addRow("database function, %s", how)
                << "rpc" << by_clock << ScriptedAnswer::jwt_expired();
            QTest::addRow("storage, %s", how) << "storage" << by_clock << storage;
        }
    }

    void refuses_expired_tokens() {
        QFETCH(QString, surface);
        QFETCH(bool, by_clock);
        QFETCH(ScriptedAnswer, refusal);

        qint64 now = 1'800'000'000;
        // The server reads the time through a reference to the local variable, so changing now
        // moves its clock. The lambda is usable only while this function runs.
        server->set_clock([&now] { return now; });
        const QJsonObject session = signed_in_member("m@example.sk");
        const QString access = session.value("access_token").toString();
        QCOMPARE(session.value("expires_at").toInteger(), now + 3600);
        if (by_clock) {
            // One second remains of the 3600, so the token is still taken. One second later the
            // time equals its expiry, 1800003600, and that already counts as expired.
            now += 3599; // the last second of its lifetime
            QCOMPARE(with_token_at(surface, access).status, 200);
            now += 1;
        } else {
            server->expire_access_token(access);
        }
        const Exchange refused = with_token_at(surface, access);
        QCOMPARE(refused.status, refusal.status);
        // Comparing parsed objects leaves the order of the keys out of it.
        QCOMPARE(refused.object(), QJsonDocument::fromJson(refusal.body).object());
        // It stays empty when the expected refusal names no challenge, so the comparison below
        // also fails if the server adds one where none belongs.
        QByteArray challenge; // the WWW-Authenticate the refusal names, if any
        for (const auto &[name, value] : refusal.headers)
            if (name == "WWW-Authenticate")
                challenge = value;
        QCOMPARE(refused.header("WWW-Authenticate"), challenge);
        QVERIFY(!server->access_token_valid(access));

        // The refresh token still gives a session whose token is taken.
        const Exchange refreshed = call("/auth/v1/token?grant_type=refresh_token",
                                        {{"refresh_token", session.value("refresh_token")}});
        QCOMPARE(refreshed.status, 200);
        // On the clock rows now stands at 1800003600, so the new session ends at 1800007200: the
        // hour counts from the refresh, not from the first sign-in.
        QCOMPARE(refreshed.object().value("expires_at").toInteger(), now + 3600);
        QCOMPARE(with_token_at(surface, refreshed.object().value("access_token").toString()).status,
                 200);
    }

    // After sign-out only the user endpoint looks for the session. The other two go by the token
    // alone and still answer 200, unless the older behaviour is switched on. Rows with an empty
    // key compare just the status.
    void sign_out_leaves_access_tokens_to_their_expiry_data() {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("refused_everywhere"); // the older, stricter answer
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        QTest::newRow("user endpoint") << "user" << false << 403 << "error_code"
                                       << "session_not_found";
        QTest::newRow("database function") << "rpc" << false << 200 << ""
                                           << "";
        QTest::newRow("storage") << "storage" << false << 200 << ""
                                 << "";
        QTest::newRow("user endpoint, refused everywhere") << "user" << true << 403 << "error_code"
                                                           << "session_not_found";
        QTest::newRow("database function, refused everywhere") << "rpc" << true << 401 << "code"
                                                               << "PGRST303";
        QTest::newRow("storage, refused everywhere") << "storage" << true << 400 << "code"
                                                     << "InvalidJWT";
    }

    // Checks three things in turn: what the signed-out token still opens, that the refresh token
    // is gone at once, and that the access token stops at its normal expiry.
    void sign_out_leaves_access_tokens_to_their_expiry() {
        QFETCH(QString, surface);
        QFETCH(bool, refused_everywhere);
        QFETCH(int, status);
        QFETCH(QString, key);
        QFETCH(QString, value);

        qint64 now = 1'800'000'000;
        server->set_clock([&now] { return now; });
        server->set_old_behaviour(OldBehaviour::ended_session_refused_everywhere,
                                  refused_everywhere);
        const QJsonObject session = signed_in_member("m@example.sk");
        const QString access = session.value("access_token").toString();
        QCOMPARE(call("/auth/v1/logout?scope=local", {}, access).status, 204);
        // This helper takes the session into account, so it says false even on the rows where the
        // surface below still answers 200.
        QVERIFY(!server->access_token_valid(access));

        const Exchange after = with_token_at(surface, access);
        QCOMPARE(after.status, status);
        if (!key.isEmpty())
            QCOMPARE(after.object().value(key).toVariant().toString(), value);
        // The session's refresh token ends with it.
        const Exchange refresh = call("/auth/v1/token?grant_type=refresh_token",
                                      {{"refresh_token", session.value("refresh_token")}});
        QCOMPARE(refresh.object().value("error_code"), QJsonValue("refresh_token_not_found"));
        // A token left working still expires.
        now += 3600;
        // At 3600 seconds after sign-in the token has expired everywhere, and each place refuses
        // with its own status, also the ones that took the token a moment ago.
        const int expired_status = surface == QLatin1String("user")  ? 403
                                   : surface == QLatin1String("rpc") ? 401
                                                                     : 400;
        QCOMPARE(with_token_at(surface, access).status, expired_status);
    }

    // Follows one refresh token from its replacement through the time in which it may be used
    // again and past it. The order counts, because the last reuse destroys the session that the
    // earlier steps need.
    void rotates_refresh_tokens_with_a_reuse_interval() {
        qint64 now = 1'800'000'000;
        server->set_clock([&now] { return now; });
        const QJsonObject session = signed_in_member("m@example.sk");
        const QString first = session.value("refresh_token").toString();
        const auto refresh = [&](const QString &token) {
            return call("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", token}});
        };
        const Exchange rotated = refresh(first);
        QCOMPARE(rotated.status, 200);
        const QString second = rotated.object().value("refresh_token").toString();
        QVERIFY(second != first);

        // The token just replaced gives the current session for ten seconds.
        now += BackendServer::REFRESH_REUSE_SECONDS;
        // Exactly REFRESH_REUSE_SECONDS after the replacement still counts as inside the interval;
        // one second more is outside.
        const Exchange again = refresh(first);
        QCOMPARE(again.status, 200);
        // The old token leads to the replacement already issued, not to a third one, so a client
        // that lost the first answer ends up with the same token.
        QCOMPARE(again.object().value("refresh_token").toString(), second);
        QVERIFY(server->access_token_valid(again.object().value("access_token").toString()));

        // Later, its reuse ends the whole session.
        now += 1;
        const Exchange reused = refresh(first);
        QCOMPARE(reused.status, 400);
        QCOMPARE(reused.object().value("error_code"), QJsonValue("refresh_token_already_used"));
        QCOMPARE(reused.object().value("msg"), QJsonValue("Invalid Refresh Token: Already Used"));
        // The reuse also ends the access token that was handed out inside the interval.
        QVERIFY(!server->access_token_valid(again.object().value("access_token").toString()));
        // The second token was never used itself; it is unknown now because its session is gone.
        const Exchange gone = refresh(second);
        QCOMPARE(gone.object().value("error_code"), QJsonValue("refresh_token_not_found"));
        QCOMPARE(gone.object().value("code"), QJsonValue(400));

        // The same failure keeps its status 400 but moves to the older keys, with "error" in place
        // of "error_code".
        server->set_old_behaviour(tilvora::test::OldBehaviour::legacy_refresh_errors);
        const Exchange legacy = refresh(second);
        QCOMPARE(legacy.status, 400);
        QCOMPARE(legacy.object().value("error"), QJsonValue("invalid_grant"));
    }

    void refuses_dead_tokens_at_the_user_endpoint() {
        const QString access = signed_in_member("m@example.sk").value("access_token").toString();
        // Tries to change the password, so every refusal below can also be judged by whether the
        // stored password stayed the same.
        const auto change = [&](const QString &token) {
            return finish(nam->sendCustomRequest(request_for("/auth/v1/user", token), "PUT",
                                                 QByteArray(R"({"password":"Nove12345"})")));
        };
        const Exchange forged = change("not-a-token");
        QCOMPARE(forged.status, 403);
        QCOMPARE(forged.object().value("error_code"), QJsonValue("bad_jwt"));
        // An empty token means no Authorization header at all, which gives 401 and not the 403 of
        // a token that cannot be read.
        QCOMPARE(change({}).status, 401);

        QCOMPARE(call("/auth/v1/logout?scope=local", {}, access).status, 204);
        const Exchange ended = change(access);
        QCOMPARE(ended.status, 403);
        QCOMPARE(ended.object().value("error_code"), QJsonValue("session_not_found"));
        // Signing out a second time is refused for the same reason as any other use of the ended
        // session.
        QCOMPARE(call("/auth/v1/logout?scope=local", {}, access).object().value("error_code"),
                 QJsonValue("session_not_found"));

        const QString other = signed_in_member("n@example.sk").value("access_token").toString();
        server->expire_access_token(other);
        // An expired token gets the same code as a forged one, so a client cannot tell the two
        // apart by "error_code".
        QCOMPARE(change(other).object().value("error_code"), QJsonValue("bad_jwt"));
        server->set_old_behaviour(tilvora::test::OldBehaviour::user_errors_unauthorized);
        QCOMPARE(change(other).status, 401);
        // None of the refused attempts touched the stored password.
        QCOMPARE(server->account("n@example.sk")->password, "Heslo1234");
    }

    // Signing up must not reveal whether an address is taken, and its mails are rationed. The
    // clock is moved by hand, since the waits are counted from the last mail of each kind.
    void signs_up_as_the_backend_does() {
        qint64 now = 1'800'000'000;
        server->set_clock([&now] { return now; });
        server->add_account("m@example.sk", "Heslo1234");
        const auto sign_up = [&](const char *email, const char *password) {
            return call("/auth/v1/signup", {{"email", email},
                                            {"password", password},
                                            {"data", QJsonObject{{"first_name", "Eva"}}}});
        };
        // A confirmed address: a made-up user without identities, no mail.
        const Exchange existing = sign_up("M@example.sk", "Ine123456");
        QCOMPARE(existing.status, 200);
        QCOMPARE(existing.object().value("identities"), QJsonValue(QJsonArray()));
        QVERIFY(!existing.object().contains("access_token"));
        // The id is made up, so it must not match the real account's, although status and form
        // look like a success.
        QVERIFY(existing.object().value("id") != server->account("m@example.sk")->user_id);
        QCOMPARE(server->mails_sent("m@example.sk"), 0);

        // A new address: one identity and a mailed code.
        const Exchange fresh = sign_up("nova@example.sk", "Heslo1234");
        QCOMPARE(fresh.object().value("identities").toArray().size(), 1);
        QCOMPARE(server->mails_sent("nova@example.sk"), 1);
        // Once more at once: the mail must wait, with the seconds left named.
        now += 18;
        // 18 seconds have passed since the first mail and 42 remain, so the wait is 60 seconds in
        // all.
        const Exchange quick = sign_up("nova@example.sk", "Jine12345");
        QCOMPARE(quick.status, 429);
        QCOMPARE(quick.object().value("error_code"), QJsonValue("over_email_send_rate_limit"));
        QCOMPARE(quick.object().value("msg"),
                 QJsonValue("For security purposes, you can only request this after 42 seconds."));
        // Resending shares the wait of the sign-up mail, as both send the confirmation code.
        const Exchange resend =
            call("/auth/v1/resend", {{"type", "signup"}, {"email", "nova@example.sk"}});
        QCOMPARE(resend.status, 429);
        // Recovery mails have a wait of their own.
        QCOMPARE(call("/auth/v1/recover", {{"email", "nova@example.sk"}}).status, 200);
        QCOMPARE(call("/auth/v1/recover", {{"email", "nova@example.sk"}}).status, 429);

        // After the wait: the same user with the first password, a new code.
        const QString first_code = server->account("nova@example.sk")->confirmation_code;
        // 18 + 42 = 60, so the sign-up mail is allowed again at exactly the end of the wait.
        now += 42;
        const Exchange again = sign_up("nova@example.sk", "Jine12345");
        QCOMPARE(again.status, 200);
        QCOMPARE(again.object().value("id"), fresh.object().value("id"));
        // A repeated sign-up does not replace the password, even though another one was sent and
        // the answer was 200.
        QCOMPARE(server->account("nova@example.sk")->password, "Heslo1234");
        QVERIFY(server->account("nova@example.sk")->confirmation_code != first_code);
        QCOMPARE(server->mails_sent("nova@example.sk"), 3); // two codes, one recovery

        server->set_old_behaviour(tilvora::test::OldBehaviour::no_mail_rate_limit);
        // This comes right after the previous mail, so only the switched-off limit lets it
        // through.
        QCOMPARE(sign_up("nova@example.sk", "Jine12345").status, 200);
        server->set_old_behaviour(tilvora::test::OldBehaviour::existing_address_refused);
        const Exchange refused = sign_up("m@example.sk", "Ine123456");
        QCOMPARE(refused.status, 422);
        QCOMPARE(refused.object().value("error_code"), QJsonValue("user_already_exists"));
    }

    void answers_built_in_errors_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("with_bearer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        // The password differs from the right one only in the case of its first letter.
        QTest::newRow("wrong password")
            << "/auth/v1/token?grant_type=password"
            << QJsonObject{{"email", "m@example.sk"}, {"password", "heslo1234"}} << false << 400
            << "error_code"
            << "invalid_credentials";
        QTest::newRow("weak password")
            << "/auth/v1/signup" << QJsonObject{{"email", "w@example.sk"}, {"password", "abc"}}
            << false << 422 << "error_code"
            << "weak_password";
        QTest::newRow("wrong code")
            << "/auth/v1/verify"
            << QJsonObject{{"type", "recovery"}, {"email", "m@example.sk"}, {"token", "000000"}}
            << false << 403 << "error_code"
            << "otp_expired";
        QTest::newRow("function without bearer")
            << "/rest/v1/rpc/account_snapshot" << QJsonObject{} << false << 401 << "code"
            << "42501";
        QTest::newRow("unknown function")
            << "/rest/v1/rpc/no_such" << QJsonObject{} << true << 404 << "code"
            << "PGRST202";
        // 1990-02-30 has the right form but is no date in the calendar, so a check of the format
        // alone would let it pass.
        QTest::newRow("invalid birth date")
            << "/rest/v1/rpc/update_member_profile"
            << QJsonObject{{"p_first_name", "Eva"},
                           {"p_last_name", "Nová"},
                           {"p_phone", "+421900000000"},
                           {"p_birth_date", "1990-02-30"}}
            << true << 400 << "message" << QStringLiteral("Dátum narodenia nie je platný.");
        QTest::newRow("unknown channel")
            << "/rest/v1/rpc/set_member_preference"
            << QJsonObject{{"p_channel", "sms"}, {"p_granted", true}, {"p_version", "v"}} << true
            << 400 << "code"
            << "P0001";
        QTest::newRow("signing a missing object")
            << "/storage/v1/object/sign/tilvora-media/gift/none.webp"
            << QJsonObject{{"expiresIn", 120}} << true << 400 << "error"
            << "not_found";
        QTest::newRow("signing a missing object: code")
            << "/storage/v1/object/sign/tilvora-media/gift/none.webp"
            << QJsonObject{{"expiresIn", 120}} << true << 400 << "code"
            << "NoSuchKey";
        // The object is missing here too, yet the answer is about the token, so the token is
        // checked first. The HTTP status is 400 while the body says "403".
        QTest::newRow("signing without a valid token")
            << "/storage/v1/object/sign/tilvora-media/gift/none.webp"
            << QJsonObject{{"expiresIn", 120}} << false << 400 << "statusCode"
            << "403";
    }

    void answers_built_in_errors() {
        QFETCH(QString, target);
        QFETCH(QJsonObject, body);
        QFETCH(bool, with_bearer);
        QFETCH(int, status);
        QFETCH(QString, key);
        QFETCH(QString, value);

        // Signs in on every row, also those without a bearer, because the wrong-password row needs
        // the account to exist.
        const QJsonObject session = signed_in_member("m@example.sk");
        const Exchange exchange =
            call(target, body, with_bearer ? session.value("access_token").toString() : QString());
        QCOMPARE(exchange.status, status);
        // Going through a variant lets numbers and strings both be compared as text, so the column
        // can stay a plain string.
        QCOMPARE(exchange.object().value(key).toVariant().toString(), value);
    }

    void checks_the_publishable_key() {
        QNetworkRequest request = request_for("/rest/v1/rpc/registration_email_status");
        // setRawHeader replaces the key that request_for has already set, so only the wrong one is
        // sent.
        request.setRawHeader("apikey", "sb_publishable_other");
        QCOMPARE(finish(nam->post(request, QByteArray("{}"))).status, 401);
        const Exchange accepted = call("/rest/v1/rpc/registration_email_status");
        // This function answers without a bearer, which leaves the key as the one thing that
        // differs between the two calls.
        QCOMPARE(accepted.status, 200);
        QCOMPARE(accepted.object().value("ready"), QJsonValue(true));
    }

    void changes_member_state() {
        const QString access = signed_in_member("m@example.sk").value("access_token").toString();
        // value() and toObject() give copies, so the notices are added to a copy and the whole
        // snapshot is written back.
        QJsonObject snapshot = server->account("m@example.sk")->snapshot;
        snapshot.insert("notices", QJsonArray{QJsonObject{{"id", "n1"}, {"kind", "message"}},
                                              QJsonObject{{"id", "n2"}, {"kind", "message"}}});
        server->account("m@example.sk")->snapshot = snapshot;

        QCOMPARE(
            call("/rest/v1/rpc/mark_member_notices_read", {{"p_ids", QJsonArray{"n2"}}}, access)
                .status,
            204);
        const QJsonArray notices =
            server->account("m@example.sk")->snapshot.value("notices").toArray();
        // Only n2 was named in the call. The entry before it must stay without "read_at", and the
        // order of the notices must not change.
        QVERIFY(!notices[0].toObject().contains("read_at"));
        QVERIFY(!notices[1].toObject().value("read_at").toString().isEmpty());

        // The birth date changes once in 6 months, counted from the last change.
        server->set_today(QDate(2026, 8, 31));
        // Sends the same profile each time except for the birth date, so the date alone decides
        // between the answers.
        const auto profile = [&](const char *birth_date) {
            return call("/rest/v1/rpc/update_member_profile",
                        {{"p_first_name", "Eva"},
                         {"p_last_name", "Nová"},
                         {"p_phone", "+421900111222"},
                         {"p_birth_date", birth_date}},
                        access);
        };
        const Exchange changed = profile("1991-03-04");
        QCOMPARE(changed.object().value("birth_date"), QJsonValue("1991-03-04"));
        QCOMPARE(changed.object().value("birth_date_changed_on"), QJsonValue("2026-08-31"));
        // Sending the current date again is accepted inside the six months and does not count as a
        // change.
        QCOMPARE(profile("1991-03-04").status, 200); // same date: no change
        // Six months after 31 August 2026 would be 31 February, which falls back to the last day
        // of that month, 28 February 2027. The 27th is therefore one day too early.
        server->set_today(QDate(2027, 2, 27));
        const Exchange refused = profile("1991-03-05");
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.object().value("message").toString(),
                 QStringLiteral("Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia "
                                "zmena bude možná od 28. 2. 2027."));
        server->set_today(QDate(2027, 2, 28));
        QCOMPARE(profile("1991-03-05").status, 200);

        // A retried support message lands once.
        const QJsonObject message{{"p_request_id", "r1"},
                                  {"p_thread_id", QJsonValue::Null},
                                  {"p_subject", "Karta"},
                                  {"p_body", "Nejde mi karta."}};
        const QString thread = call("/rest/v1/rpc/send_support_message", message, access)
                                   .object()
                                   .value("thread_id")
                                   .toString();
        // The same request id gives back the thread of the first call, so a client may repeat a
        // message after a lost answer.
        QCOMPARE(call("/rest/v1/rpc/send_support_message", message, access)
                     .object()
                     .value("thread_id")
                     .toString(),
                 thread);
        const Exchange detail =
            call("/rest/v1/rpc/member_support_detail", {{"p_id", thread}}, access);
        QCOMPARE(detail.object().value("messages").toArray().size(), 1);
        QCOMPARE(detail.object().value("thread").toObject().value("subject"), QJsonValue("Karta"));

        // Signing out ends the session.
        QCOMPARE(call("/auth/v1/logout?scope=local", {}, access).status, 204);
        QVERIFY(!server->access_token_valid(access));
    }

    // A signed link carries its permission in its own query, so the download has to work without a
    // key or bearer, and a changed token has to be refused.
    void signs_storage_links() {
        const QString path = STORED_PATH;
        server->put_object(path, QByteArray("RIFF....WEBP"));
        const QString access = signed_in_member("m@example.sk").value("access_token").toString();
        const Exchange signed_link =
            call("/storage/v1/object/sign/tilvora-media/" + path, {{"expiresIn", 120}}, access);
        // The link starts at "/object" and leaves out the "/storage/v1" prefix, which the caller
        // has to put in front, as the next request does.
        const QString link = signed_link.object().value("signedURL").toString();
        QVERIFY2(link.startsWith("/object/sign/tilvora-media/" + path + "?token="), "signed form");

        // Built without request_for() so that neither apikey nor Authorization is sent; only the
        // TLS configuration is still needed.
        QNetworkRequest plain(QUrl(server->base_url() + "/storage/v1" + link));
        plain.setSslConfiguration(BackendServer::client_tls_configuration());
        const Exchange image = finish(nam->get(plain));
        QCOMPARE(image.status, 200);
        QCOMPARE(image.body, QByteArray("RIFF....WEBP"));
        QCOMPARE(image.header("Content-Type"), "image/webp");
        QVERIFY(!server->requests().last().has_header("apikey"));

        // The path is the same and the object exists, so the refusal can come only from the token.
        QNetworkRequest forged(QUrl(server->base_url() + "/storage/v1/object/sign/tilvora-media/" +
                                    path + "?token=forged"));
        forged.setSslConfiguration(BackendServer::client_tls_configuration());
        QCOMPARE(finish(nam->get(forged)).status, 400);
    }
};

// Runs the tests with a QCoreApplication, whose event loop the network classes need, and without a
// display.
QTEST_GUILESS_MAIN(BackendServerTest)
#include "test_backend_server.moc"
