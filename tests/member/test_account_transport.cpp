// The request routine of the account service against the local test backend:
// every class of answer, the size limit, the whole-exchange deadline,
// redirects, and the exact form of what is sent.

#include "account_test_support.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace account_test;

// Lets a data row hold a complete scripted answer. The macro must stay outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(tilvora::test::ScriptedAnswer)

namespace {

// The tests script what this route answers, so the outcome depends on the request routine and not
// on any account logic.
const QString PROBE = u"/rest/v1/rpc/probe"_s;
const QString TRANSPORT_TEXT = u"Spojenie so serverom sa nepodarilo. Skúste to znova."_s;
// Taken from the service itself, so the rows at and just over the limit move along if the limit is
// changed.
constexpr qint64 LIMIT = AccountService::MAX_ANSWER_BYTES;

// The answer is taken by value, so the delay is set on a copy and the caller's answer stays as it
// was.
ScriptedAnswer delayed(ScriptedAnswer answer, int delay_ms) {
    answer.delay_ms = delay_ms;
    return answer;
}

} // namespace

// Most tests call _http directly, without a session, and read the result's ok, status, data,
// error_code and error. Each one builds its own server and service, so deadlines and queued
// answers do not carry over.
class TestAccountTransport : public QObject {
    Q_OBJECT
private slots:
    void answer_classes_data();
    void answer_classes();
    void whole_exchange_deadline_data();
    void whole_exchange_deadline();
    void failures_before_any_answer();
    void unconfigured_service_sends_nothing();
    void same_origin_redirect_is_followed();
    void foreign_redirect_is_refused_without_leaking();
    void redirect_loop_is_a_transport_failure();
    void headers_in_order_and_exact_body();
    void compressed_answers_data();
    void compressed_answers();
    void held_then_cancelled_calls_end_each_reply_once();
    void calls_still_waiting_end_with_the_service_data();
    void calls_still_waiting_end_with_the_service();
    void cleanupTestCase();
};

// Each row pairs one answer with the full result expected from it. An undefined data value on a
// failed row means that there is no data. On a successful row it marks a body too large to write
// out, which answer_classes checks in another way.
void TestAccountTransport::answer_classes_data() {
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status"); // -1: no status
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QString>("error_code");
    QTest::addColumn<QString>("error");

    // The two are kept apart on purpose: undefined goes with a failure, null with a success whose
    // body is JSON null or no JSON at all.
    const QJsonValue none(QJsonValue::Undefined);
    const QJsonValue null(QJsonValue::Null);
    const QString other = u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;

    QTest::newRow("record") << ScriptedAnswer::json(200, QJsonObject{{u"a"_s, 1}}) << true << 200
                            << QJsonValue(QJsonObject{{u"a"_s, 1}}) << QString() << QString();
    // An answer without a body gives an empty object and not null, so a caller can treat it like
    // any other record.
    QTest::newRow("void function") << ScriptedAnswer::empty(204) << true << 204
                                   << QJsonValue(QJsonObject()) << QString() << QString();
    // The status decides about success. A body that cannot be parsed costs the data but does not
    // turn a 200 into an error.
    QTest::newRow("success not json") << ScriptedAnswer::raw(200, "OK", "text/plain") << true << 200
                                      << null << QString() << QString();
    // Values that are not objects or arrays come through with their own type, also at the top
    // level.
    QTest::newRow("top-level number")
        << ScriptedAnswer::json(200, 42) << true << 200 << QJsonValue(42) << QString() << QString();
    QTest::newRow("top-level text") << ScriptedAnswer::json(200, u"x"_s) << true << 200
                                    << QJsonValue(u"x"_s) << QString() << QString();
    QTest::newRow("top-level bool") << ScriptedAnswer::json(200, true) << true << 200
                                    << QJsonValue(true) << QString() << QString();
    QTest::newRow("top-level null") << ScriptedAnswer::json(200, QJsonValue::Null) << true << 200
                                    << null << QString() << QString();
    // The text is chosen by the error code. The server's English message does not reach the user.
    QTest::newRow("auth error") << ScriptedAnswer::auth_error(400, u"invalid_credentials"_s,
                                                              u"Invalid login"_s)
                                << false << 400 << none << u"invalid_credentials"_s
                                << u"E-mail alebo heslo nie je správne."_s;
    // The older shape yields no error code, yet the user reads the same text as for
    // invalid_credentials.
    QTest::newRow("older auth error")
        << ScriptedAnswer::legacy_auth_error(400, u"invalid_grant"_s, u"bad"_s) << false << 400
        << none << QString() << u"E-mail alebo heslo nie je správne."_s;
    // P0001 is PostgreSQL's code for an exception raised by a function. Its message is written for
    // the user and is shown unchanged, unlike the messages of other errors in this table.
    QTest::newRow("database function message")
        << ScriptedAnswer::rpc_error(400, u"P0001"_s, u"Dátum narodenia nie je platný."_s) << false
        << 400 << none << u"P0001"_s << u"Dátum narodenia nie je platný."_s;
    QTest::newRow("expired token")
        << ScriptedAnswer::jwt_expired() << false << 401 << none << u"PGRST303"_s
        << u"Prihlásenie vypršalo. Prihláste sa znova."_s;
    QTest::newRow("expired token, older server")
        << ScriptedAnswer::jwt_expired(u"PGRST301"_s) << false << 401 << none << u"PGRST301"_s
        << u"Prihlásenie vypršalo. Prihláste sa znova."_s;
    // The answer holds two numbers, and the result reports the 400 of the HTTP exchange, not the
    // 404. The code passed on is NoSuchKey.
    QTest::newRow("storage error")
        << ScriptedAnswer::storage_error(400, 404, u"not_found"_s, u"NoSuchKey"_s,
                                         u"Object not found"_s)
        << false << 400 << none << u"NoSuchKey"_s << other;
    // A page in place of a JSON error leaves the code empty, so the general text is used and the
    // status is all that is known.
    QTest::newRow("gateway page") << ScriptedAnswer::gateway_page(502) << false << 502 << none
                                  << QString() << other;
    // The same kind of page, but here the status alone is enough to choose a more helpful text.
    QTest::newRow("429 page") << ScriptedAnswer::gateway_page(429) << false << 429 << none
                              << QString()
                              << u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s;
    QTest::newRow("closed without answer") << ScriptedAnswer::close_without_answer() << false << -1
                                           << none << QString() << TRANSPORT_TEXT;
    QTest::newRow("answer within the deadline")
        << delayed(ScriptedAnswer::json(200, QJsonObject()), 200) << true << 200
        << QJsonValue(QJsonObject()) << QString() << QString();

    // The limit is inclusive: a body of exactly LIMIT bytes is accepted, and LIMIT + 1 is a
    // transport failure without a status, although the server did send 200.
    QTest::newRow("exactly the limit")
        << ScriptedAnswer::sized_json(200, LIMIT) << true << 200 << none << QString() << QString();
    QTest::newRow("one byte over the limit") << ScriptedAnswer::sized_json(200, LIMIT + 1) << false
                                             << -1 << none << QString() << TRANSPORT_TEXT;
    // A chunked answer does not announce its length, so the limit can only be enforced by counting
    // bytes as they arrive.
    QTest::newRow("chunked, exactly the limit") << ScriptedAnswer::sized_json(200, LIMIT, true)
                                                << true << 200 << none << QString() << QString();
    QTest::newRow("chunked, one byte over") << ScriptedAnswer::sized_json(200, LIMIT + 1, true)
                                            << false << -1 << none << QString() << TRANSPORT_TEXT;
    // The limit applies whatever the status is. The 500 is not reported, because the answer was
    // not read to its end.
    QTest::newRow("error answer over the limit")
        << ScriptedAnswer::sized_json(500, LIMIT + 1) << false << -1 << none << QString()
        << TRANSPORT_TEXT;
}

void TestAccountTransport::answer_classes() {
    QFETCH(ScriptedAnswer, answer);
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(QJsonValue, data);
    QFETCH(QString, error_code);
    QFETCH(QString, error);

    Harness h;
    QVERIFY(h.start());
    // Qt sends a request once more when a connection closes without a byte
    // of answer, so that answer is given every time.
    const bool every_time = answer.kind == ScriptedAnswer::Kind::close_at_once;
    // The handler keeps a copy of the answer and gives it to each request, while a queued answer
    // is used up by the first one. A retry by Qt would then meet a different answer.
    if (every_time)
        h.server.set_route_handler(PROBE, [answer](const LoggedRequest &) { return answer; });
    else
        h.server.enqueue(PROBE, answer);
    const ServiceResult result = finish(h.service._http(PROBE, "POST", QJsonObject()));

    QCOMPARE(result.ok, ok);
    QCOMPARE(result.status, status < 0 ? std::nullopt : std::optional<int>(status));
    // For the sized answers it is enough that the body was parsed and its padding is a string. For
    // all other rows the data must match exactly.
    if (data.isUndefined() && ok) // the sized answers: a record of the whole size
        QVERIFY(result.data.toObject().value("pad"_L1).isString());
    else
        QCOMPARE(result.data, data);
    QCOMPARE(result.error_code, error_code);
    QCOMPARE(result.error, error);
    // Everywhere else one call is one request: the routine does not try again after an error. The
    // closed connection is left out because Qt's own retry adds a request.
    if (!every_time)
        QCOMPARE(h.server.request_count(), 1);
}

void TestAccountTransport::whole_exchange_deadline_data() {
    QTest::addColumn<ScriptedAnswer>("answer");

    QTest::newRow("never answers") << ScriptedAnswer::silence();
    // The delay of 3000 ms is far beyond the 400 ms deadline that the test sets, so the answer
    // cannot arrive in time.
    QTest::newRow("answers too late") << delayed(ScriptedAnswer::json(200, QJsonObject()), 3000);
    // Each piece arrives well within the deadline, so only a timer for the
    // whole exchange (not an inactivity timer) ends this one.
    ScriptedAnswer drip = ScriptedAnswer::json(200, QJsonObject{{u"pad"_s, QString(300, u'x')}});
    // At 10 bytes every 60 ms, the 300 characters of padding alone need about 1.8 seconds, more
    // than four times the deadline, while the connection is never quiet for long.
    drip.drip_bytes = 10;
    drip.drip_interval_ms = 60;
    QTest::newRow("slow drip") << drip;
}

void TestAccountTransport::whole_exchange_deadline() {
    QFETCH(ScriptedAnswer, answer);

    Harness h;
    QVERIFY(h.start());
    // Shortened so that the test runs quickly. It has to be set before the call that it is meant
    // to limit.
    h.service.set_exchange_deadline(std::chrono::milliseconds(400));
    h.server.enqueue(PROBE, answer);
    QElapsedTimer clock;
    clock.start();
    const ServiceResult result = finish(h.service._http(PROBE, "POST", QJsonObject()));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, TRANSPORT_TEXT);
    QVERIFY(!result.status.has_value());
    // 1800 ms leaves a slow machine plenty of room above the 400 ms deadline and is still well
    // below the 3000 ms of the late answer.
    QVERIFY2(clock.elapsed() < 1800, "the deadline must end the exchange, not the answer");
}

void TestAccountTransport::failures_before_any_answer() {
    // Nothing listens on a port that a stopped server just gave up.
    quint16 closed_port = 0;
    {
        // The inner block ends the server's life before the request is made. The port has to be
        // read while the server is still running.
        BackendServer gone;
        QVERIFY(gone.start());
        closed_port = gone.port();
    }
    AccountService refused;
    // The test CA is accepted here, so a refused connection is the only thing that can go wrong.
    refused.set_tls_configuration(BackendServer::client_tls_configuration());
    refused.configure({{u"enabled"_s, true},
                       {u"supabase_url"_s, u"https://127.0.0.1:%1"_s.arg(closed_port)},
                       {u"publishable_key"_s, BackendServer::default_publishable_key()}});
    ServiceResult result = finish(refused._http(PROBE, "POST", QJsonObject()));
    QCOMPARE(result.error, TRANSPORT_TEXT);
    QVERIFY(!result.status.has_value());

    // The system trust store does not know the test CA: the handshake fails.
    Harness untrusted;
    QVERIFY(untrusted.start());
    // Replaces the configuration that the harness had set, so the same running server is now met
    // without trust in its certificate.
    untrusted.service.set_tls_configuration(QSslConfiguration::defaultConfiguration());
    result = finish(untrusted.service._http(PROBE, "POST", QJsonObject()));
    QCOMPARE(result.error, TRANSPORT_TEXT);
    // The failure comes before HTTP begins, so neither the key nor the body was sent to a server
    // that could not prove its identity.
    QCOMPARE(untrusted.server.request_count(), 0);

    // A configured address that is no valid URL cannot even start.
    AccountService broken;
    broken.configure({{u"enabled"_s, true},
                      {u"supabase_url"_s, u"https://bad host"_s},
                      {u"publishable_key"_s, BackendServer::default_publishable_key()}});
    // Being configured does not depend on the address being usable, so the fault shows only when a
    // request is built. It then gets a text different from the one for a failed connection.
    QVERIFY(broken.is_configured());
    result = finish(broken._http(PROBE, "POST", QJsonObject()));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, u"Nepodarilo sa pripojiť. Skontrolujte internet."_s);
    QVERIFY(!result.status.has_value());
}

void TestAccountTransport::unconfigured_service_sends_nothing() {
    Harness h;
    QVERIFY(h.start());
    // Address and key are both good here, so the enabled flag alone must stop the calls.
    h.service.configure({{u"enabled"_s, false},
                         {u"supabase_url"_s, h.server.base_url()},
                         {u"publishable_key"_s, BackendServer::default_publishable_key()}});
    const QString text = u"Server účtov ešte nie je pripojený."_s;
    // Three ways in are tried: the request routine, the sign-in and the delivery status. All of
    // them end with the same text.
    QCOMPARE(finish(h.service._http(PROBE, "POST", QJsonObject())).error, text);
    const ServiceResult sign_in = finish(h.service.sign_in(MEMBER_EMAIL, MEMBER_PASSWORD));
    QCOMPARE(sign_in.error, text);
    QVERIFY(!sign_in.status.has_value());
    QCOMPARE(finish(h.service.registration_delivery_status()).error, text);
    QCOMPARE(h.server.request_count(), 0);
    // Stricter than the request count: not even a connection may be opened, which a count of
    // requests would not reveal.
    QCOMPARE(h.server.connection_count(), 0);
}

void TestAccountTransport::same_origin_redirect_is_followed() {
    Harness h;
    QVERIFY(h.start());
    // A 307 requires the client to repeat the method and the body, so the second request must be
    // as complete as the first.
    h.server.enqueue(PROBE, ScriptedAnswer::redirect(307, u"/rest/v1/rpc/moved"_s));
    h.server.enqueue(u"/rest/v1/rpc/moved"_s,
                     ScriptedAnswer::json(200, QJsonObject{{u"done"_s, true}}));
    const ServiceResult result =
        finish(h.service._http(PROBE, "POST", QJsonObject{{u"p"_s, 1}}, u"token-1"_s));
    QVERIFY(result.ok);
    QCOMPARE(result.data.toObject().value("done"_L1), QJsonValue(true));
    QCOMPARE(h.server.request_count(), 2);
    // The target has the same origin, so the key, the bearer token and the body may all travel on
    // to it.
    const LoggedRequest &moved = h.server.requests().at(1);
    QCOMPARE(moved.path(), u"/rest/v1/rpc/moved"_s);
    QCOMPARE(moved.header("apikey"), BackendServer::default_publishable_key().toUtf8());
    QCOMPARE(moved.bearer(), u"token-1"_s);
    QCOMPARE(moved.body, QByteArray(R"({"p":1})"));
}

void TestAccountTransport::foreign_redirect_is_refused_without_leaking() {
    Harness h;
    QVERIFY(h.start());
    // The second server runs on the same machine but on a port of its own. A different port is
    // already a different origin.
    BackendServer foreign;
    QVERIFY(foreign.start());
    h.server.enqueue(PROBE, ScriptedAnswer::redirect(307, foreign.base_url() + u"/collect"));
    // Both a password in the body and a token in the header are at stake, since following a 307
    // would send the body again.
    const ServiceResult result = finish(
        h.service._http(PROBE, "POST", QJsonObject{{u"password"_s, u"secret"_s}}, u"token-1"_s));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, TRANSPORT_TEXT);
    QVERIFY(!result.status.has_value());
    QTest::qWait(50); // give a wrongly followed redirect the chance to arrive
    // Placed ahead of the count so that, if a request did arrive, the test names what it carried.
    // When all is well the list is empty and the count below does the checking.
    for (const LoggedRequest &request : foreign.requests()) {
        QVERIFY(!request.has_header("apikey"));
        QVERIFY(!request.has_header("Authorization"));
        QVERIFY(!request.body.contains("secret"));
    }
    QCOMPARE(foreign.request_count(), 0);
}

void TestAccountTransport::redirect_loop_is_a_transport_failure() {
    Harness h;
    QVERIFY(h.start());
    // A handler is used because a queued answer would be gone after the first hop and the loop
    // would end by itself.
    h.server.set_route_handler(
        PROBE, [](const LoggedRequest &) { return ScriptedAnswer::redirect(307, PROBE); });
    const ServiceResult result = finish(h.service._http(PROBE, "POST", QJsonObject()));
    QCOMPARE(result.error, TRANSPORT_TEXT);
    QVERIFY(!result.status.has_value());
    // The first request plus one for each redirect that may be followed. The answer to the last of
    // them is one redirect too many and ends the call.
    QCOMPARE(h.server.request_count(), AccountService::MAX_REDIRECTS + 1);
}

void TestAccountTransport::headers_in_order_and_exact_body() {
    Harness h;
    QVERIFY(h.start());
    // One answer for each of the two calls below: the first has a token and a payload, the second
    // has neither.
    h.server.enqueue(PROBE, ScriptedAnswer::empty(204));
    h.server.enqueue(PROBE, ScriptedAnswer::empty(204));
    QJsonObject payload{
        {u"p_text"_s, u"Dátum"_s}, {u"p_flag"_s, true}, {u"p_ids"_s, QJsonArray{u"7"_s}}};
    QVERIFY(finish(h.service._http(PROBE, "POST", payload, u"token-1"_s)).ok);
    QVERIFY(finish(h.service._http(PROBE, "PUT", QJsonObject())).ok);

    const LoggedRequest &with_bearer = h.server.requests().at(0);
    QCOMPARE(with_bearer.method, QByteArray("POST"));
    // Qt adds headers of its own, so only the three that the service sets are picked out. Their
    // order of arrival is kept, and the names are lowered because HTTP ignores their case.
    QList<QByteArray> ours;
    for (const QByteArray &name : with_bearer.header_names()) {
        const QByteArray lower = name.toLower();
        if (lower == "content-type" || lower == "apikey" || lower == "authorization")
            ours << lower;
    }
    QCOMPARE(ours, (QList<QByteArray>{"content-type", "apikey", "authorization"}));
    QCOMPARE(with_bearer.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(with_bearer.header("apikey"), BackendServer::default_publishable_key().toUtf8());
    QCOMPARE(with_bearer.header("Authorization"), QByteArray("Bearer token-1"));
    QVERIFY(!with_bearer.has_header("Cookie"));
    // QJsonObject keeps its keys sorted, so p_flag comes first although p_text was inserted first.
    // The body is compact, and the accented letter is sent as UTF-8 and not as an escape.
    QCOMPARE(with_bearer.body, QByteArray(R"({"p_flag":true,"p_ids":["7"],"p_text":"Dátum"})"));

    const LoggedRequest &without = h.server.requests().at(1);
    QCOMPARE(without.method, QByteArray("PUT"));
    // Without a token the header is left out entirely and not sent empty. An empty payload is
    // still a JSON object of two bytes.
    QVERIFY(!without.has_header("Authorization"));
    QCOMPARE(without.body, QByteArray("{}"));
}

void TestAccountTransport::compressed_answers_data() {
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status"); // -1: no status

    using tilvora::test::Compression;
    // Asks the test server to compress the body when it sends it. answer.body stays plain, so the
    // test can later parse it to get the expected data.
    const auto encoded = [](ScriptedAnswer answer, const QByteArray &encoding) {
        answer.encoding = encoding;
        return answer;
    };
    // Sends the given bytes unchanged under a Content-Encoding header. The encoding member stays
    // unset, which tells the test that there is no plain body to compare with.
    const auto claimed = [](int status, const QByteArray &encoding, const QByteArray &body) {
        ScriptedAnswer answer = ScriptedAnswer::raw(status, body);
        answer.headers.append({"Content-Encoding", encoding});
        return answer;
    };
    // A gzip header, then a block of a type that does not exist.
    const QByteArray broken_gzip =
        QByteArray("\x1f\x8b\x08\x00\0\0\0\0\0\x03", 10) + "\xff\xff\xff";
    QTest::newRow("gzip") << encoded(ScriptedAnswer::sized_json(200, 5000), "gzip") << true << 200;
    QTest::newRow("deflate") << encoded(ScriptedAnswer::sized_json(200, 5000), "deflate") << true
                             << 200;
    QTest::newRow("gzip, chunked")
        << encoded(ScriptedAnswer::sized_json(200, 70000, true), "gzip") << true << 200;
    // Error bodies have to be decoded too, or the code weak_password could not be read from them.
    QTest::newRow("gzip error answer")
        << encoded(ScriptedAnswer::auth_error(422, u"weak_password"_s, u"x"_s), "gzip") << false
        << 422;
    // The limit counts bytes after decoding. The padding shrinks to a small fraction of its size,
    // so on the bytes received the rows one over the limit would pass as well.
    QTest::newRow("gzip, exactly the limit")
        << encoded(ScriptedAnswer::sized_json(200, LIMIT), "gzip") << true << 200;
    QTest::newRow("gzip, one byte over")
        << encoded(ScriptedAnswer::sized_json(200, LIMIT + 1), "gzip") << false << -1;
    QTest::newRow("deflate, one byte over")
        << encoded(ScriptedAnswer::sized_json(200, LIMIT + 1), "deflate") << false << -1;
    // A small download that would unpack to 64 times the limit. It must end as a transport failure
    // and not as a huge record in memory.
    QTest::newRow("gzip, 64 times the limit")
        << encoded(ScriptedAnswer::sized_json(200, 64 * LIMIT), "gzip") << false << -1;
    // With an error status Qt reports the failed decoding, and later the
    // status as a second error unless the reply is gone by then.
    QTest::newRow("gzip error answer, 64 times the limit")
        << encoded(ScriptedAnswer::sized_json(422, 64 * LIMIT), "gzip") << false << -1;
    // A stream that cannot be decoded is no answer at all, so even the status 200 is withheld. The
    // next row expects the same with a 500.
    QTest::newRow("broken gzip stream") << claimed(200, "gzip", broken_gzip) << false << -1;
    QTest::newRow("broken gzip stream, error status")
        << claimed(500, "gzip", broken_gzip) << false << -1;
    // Qt reads a body that is no zlib stream as raw deflate; what comes out
    // is not JSON, like any other body that is not.
    QTest::newRow("said to be compressed, but is not")
        << claimed(200, "deflate", R"({"not":"compressed"})") << true << 200;
}

void TestAccountTransport::compressed_answers() {
    QFETCH(ScriptedAnswer, answer);
    QFETCH(bool, ok);
    QFETCH(int, status);
    // The pattern matches any text, so a single warning during a row fails it. This shows whether
    // a reply that is cut short is also ended cleanly.
    QTest::failOnWarning(QRegularExpression(u".*"_s));

    Harness h;
    QVERIFY(h.start());
    h.server.enqueue(PROBE, answer);
    const ServiceResult result = finish(h.service._http(PROBE, "POST", QJsonObject()));

    // Qt asked for compression itself, so the body came compressed.
    const QByteArray accepted = h.server.requests().first().header("Accept-Encoding");
    QVERIFY2(accepted.contains("gzip") && accepted.contains("deflate"), accepted.constData());
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.status, status < 0 ? std::nullopt : std::optional<int>(status));
    // The expected value comes from the service's own parser applied to the plain body, so
    // compressed and plain answers must give the same data. For a body only claimed to be
    // compressed, a success is expected to give null.
    const QJsonValue plain = answer.encoding ? AccountService::parse_answer_body(answer.body)
                                             : QJsonValue(QJsonValue::Null);
    // Three outcomes: parsed data, a readable error from the server, or a transport failure. The
    // weak_password row is the only one that fails with a status.
    if (ok)
        QCOMPARE(result.data, plain);
    else if (status > 0)
        QCOMPARE(result.error_code, u"weak_password"_s);
    else
        QCOMPARE(result.error, TRANSPORT_TEXT);
}

// A reply that ends by itself (an answer, a closed connection) just as its
// deadline aborts it must be ended once; Qt warns when it is ended twice.
void TestAccountTransport::held_then_cancelled_calls_end_each_reply_once() {
    QTest::failOnWarning(QRegularExpression(u"must only be called once"_s));
    Harness h;
    QVERIFY(h.start());
    constexpr int CALLS = 6; // Qt opens at most six connections to one server
    constexpr int DEADLINE_MS = 60;
    h.service.set_exchange_deadline(std::chrono::milliseconds(DEADLINE_MS));
    // The server has no scripted answer for this route, so the call fails. It is made before the
    // rounds so that the first of them does not also pay for starting up the connection.
    QVERIFY(finish(h.service._http(PROBE, "POST", QJsonObject())).ok == false); // warm up
    // The race depends on a millisecond or so, so it is run many times and each release offset
    // gets several tries.
    for (int round = 0; round < 60; ++round) {
        h.server.hold(PROBE, CALLS);
        QElapsedTimer clock;
        clock.start();
        QList<Pending<ServiceResult>> calls;
        for (int i = 0; i < CALLS; ++i)
            calls.append(Pending<ServiceResult>(h.service._http(PROBE, "POST", QJsonObject())));
        // The wait is limited to the deadline, because after that the calls have ended on their
        // own.
        if (!h.server.wait_for_held(CALLS, DEADLINE_MS))
            continue; // the deadline came first: nothing to race
        // Release just around the deadline, a little earlier or later each round.
        const int release_at = DEADLINE_MS - 4 + round % 8;
        BackendServer::spin_until([&] { return clock.elapsed() >= release_at; }, DEADLINE_MS);
        // With six calls each kind of ending occurs twice per round: an error answer for 0 and 3,
        // a body over the limit for 1 and 4, a closed connection for 2 and 5.
        for (int i = 0; i < CALLS; ++i) {
            if (i % 3 == 0)
                h.server.release_one(ScriptedAnswer::auth_error(422, u"x"_s, u"y"_s));
            else if (i % 3 == 1)
                h.server.release_one(ScriptedAnswer::sized_json(200, LIMIT + 1));
            else
                h.server.release_one(ScriptedAnswer::close_without_answer());
        }
        // Each of the three answers is a failure, and so is the deadline. The check therefore
        // holds whichever side wins, and the warning filter above does the real testing.
        for (Pending<ServiceResult> &call : calls)
            QVERIFY(!call.wait().ok);
        // Lets go of anything still held before the next round sets up its own hold.
        h.server.release_all();
    }
}

void TestAccountTransport::calls_still_waiting_end_with_the_service_data() {
    QTest::addColumn<bool>("shared_refresh"); // else plain requests
    QTest::addColumn<QString>("error");
    // Plain requests end as a failed connection. Calls waiting on a refresh end as an expired
    // session, since the refresh they needed did not succeed.
    QTest::newRow("requests") << false << TRANSPORT_TEXT;
    QTest::newRow("database functions waiting on one token refresh")
        << true << u"Prihlásenie vypršalo. Prihláste sa znova."_s;
}

// A service that goes away while calls wait on the backend ends each of them
// as it goes, with a failure: no coroutine is left suspended (its frames and
// reply would leak), and none resumes later into the gone service.
void TestAccountTransport::calls_still_waiting_end_with_the_service() {
    QFETCH(bool, shared_refresh);
    QFETCH(QString, error);
    constexpr int CALLS = 3;

    // The clock lambdas below hold a reference to this variable, so it is declared first and
    // outlives both the server and the service.
    qint64 now = START_TIME;
    BackendServer server;
    server.set_clock([&now] { return now; });
    QVERIFY(server.start());
    // Held by pointer so that the test can destroy the service while its calls and the server live
    // on. The Harness keeps its service as a member, which would not allow that.
    auto service = std::make_unique<AccountService>();
    service->set_clock([&now] { return now; });
    QVERIFY(connect_to(*service, server));

    QList<Pending<ServiceResult>> calls;
    if (shared_refresh) {
        server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD);
        QVERIFY(finish(service->sign_in(MEMBER_EMAIL, MEMBER_PASSWORD)).ok);
        // With no time left on the token, each of the three calls needs a refresh before it can be
        // sent.
        now = service->expires_at();
        server.hold(u"/auth/v1/token"_s);
        for (int i = 0; i < CALLS; ++i)
            calls.append(Pending<ServiceResult>(service->call_rpc(u"probe"_s)));
        // One held request stands for all three calls, because they wait on the same refresh. The
        // plain requests in the other branch are held one by one, so there the test waits for
        // three.
        QVERIFY(server.wait_for_held(1));
    } else {
        server.hold(PROBE, CALLS);
        for (int i = 0; i < CALLS; ++i)
            calls.append(Pending<ServiceResult>(service->_http(PROBE, "POST", QJsonObject())));
        QVERIFY(server.wait_for_held(CALLS));
    }

    // Destroyed while the server is still holding its answers, so nothing from the network can be
    // what ends the calls.
    service.reset();
    for (Pending<ServiceResult> &call : calls) {
        // Checked without giving the event loop a turn after the reset: the calls must have ended
        // during the destruction itself and not in some later callback.
        QVERIFY(call.done());
        QCOMPARE(call.wait().error, error);
    }
}

// The last network manager's thread must be gone before the process exits.
void TestAccountTransport::cleanupTestCase() {
    QVERIFY(network_threads_ended());
}

QTEST_GUILESS_MAIN(TestAccountTransport)
#include "test_account_transport.moc"
