// Session, sign-in, token refresh, database-function calls and sign-out of
// the account service against the local test backend.

#include "account_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

using namespace account_test;

using Setup = std::function<void(BackendServer &)>;
// The macro specialises a Qt template, so it stands at global scope and ahead of the first
// addColumn or QFETCH that names the type. It lets a data row carry a function, which the test
// body runs against its own fresh server.
Q_DECLARE_METATYPE(Setup)
using HarnessSetup = std::function<void(Harness &)>;
// This variant takes the whole harness rather than just the server, because some refusals also
// have to move the clock or send a request through the service.
Q_DECLARE_METATYPE(HarnessSetup)
using tilvora::test::OldBehaviour;

namespace {

// The bare paths name routes when an answer is queued or held. The POST_ forms below add the
// method, which is how h.targets() lists a request. They are built from these strings at start-up,
// so they must stay below them in the file.
const QString PASSWORD_GRANT = u"/auth/v1/token?grant_type=password"_s;
const QString REFRESH_GRANT = u"/auth/v1/token?grant_type=refresh_token"_s;
const QString SNAPSHOT = u"/rest/v1/rpc/account_snapshot"_s;
const QString CANCELLED = u"Prihlásenie bolo zrušené."_s;
const QString EXPIRED = u"Prihlásenie vypršalo. Prihláste sa znova."_s;

const QString POST_PASSWORD = u"POST "_s + PASSWORD_GRANT;
const QString POST_REFRESH = u"POST "_s + REFRESH_GRANT;
const QString POST_SNAPSHOT = u"POST "_s + SNAPSHOT;

// Builds a successful grant answer by hand, for rows where the backend itself would not give such
// tokens. It carries no expires_in.
ScriptedAnswer token_answer(const QString &access, const QString &refresh) {
    return ScriptedAnswer::json(200, QJsonObject{{u"access_token"_s, access},
                                                 {u"refresh_token"_s, refresh},
                                                 {u"token_type"_s, u"bearer"_s}});
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each slot the rows of
// the slot with the same name plus _data. Each test makes its own Harness, so no session, clock or
// request log passes from one to the next.
class TestAccountSession : public QObject {
    Q_OBJECT
private slots:
    void sign_in_trims_the_email_only();
    void sign_in_failures_data();
    void sign_in_failures();
    void token_lifetime_data();
    void token_lifetime();
    void refresh_margin_data();
    void refresh_margin();
    void expired_token_is_refreshed_and_repeated_once_data();
    void expired_token_is_refreshed_and_repeated_once();
    void refused_refresh_data();
    void refused_refresh();
    void replaced_refresh_token_reused_at_once();
    void clearing_during_a_held_request_data();
    void clearing_during_a_held_request();
    void concurrent_callers_share_one_refresh();
    void call_rpc_while_signed_out_sends_nothing();
    void profile_and_preference_send_their_arguments();
    void sign_out();
    void cleanupTestCase();
};

// The address is typed with a space and a tab before it and a space and a newline after it. The
// account has the bare address but a password with real outer spaces, so the sign-in works only if
// the first is trimmed and the second is left alone.
void TestAccountSession::sign_in_trims_the_email_only() {
    Harness h;
    QVERIFY(h.start());
    h.server.add_account(u"Jana.Novakova@Example.sk"_s, u" heslo s medzerou "_s);
    const ServiceResult result =
        finish(h.service.sign_in(u" \tJana.Novakova@Example.sk \n"_s, u" heslo s medzerou "_s));

    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(h.service.is_signed_in());
    // A sign-in is two requests: the password grant, then the account snapshot, whose record
    // becomes the result's data. The grant goes out without a bearer token and the snapshot with
    // the one just issued.
    QCOMPARE(h.targets(), (QStringList{POST_PASSWORD, POST_SNAPSHOT}));
    const QJsonObject sent = h.server.requests().at(0).object();
    QCOMPARE(sent.value("email"_L1).toString(), u"Jana.Novakova@Example.sk"_s);
    QCOMPARE(sent.value("password"_L1).toString(), u" heslo s medzerou "_s);
    QVERIFY(!h.server.requests().at(0).has_header("Authorization"));
    QCOMPARE(h.server.requests().at(1).bearer(), h.server.last_access_token());
    QVERIFY(result.data.toObject().contains("customer_id"_L1));
    // A new service starts at epoch 0, and one complete sign-in moves it to 1.
    QCOMPARE(h.service.session_epoch(), 1);
}

// The epoch column tells how far a failed sign-in got. It is 1 when the grant gives no usable
// session, and 2 when a session was taken up and then dropped again.
void TestAccountSession::sign_in_failures_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("error_code");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<int>("epoch");

    QTest::newRow("wrong password")
        << Setup([](BackendServer &s) { s.add_account(MEMBER_EMAIL, u"Ine123"_s); })
        << u"E-mail alebo heslo nie je správne."_s << u"invalid_credentials"_s
        << QStringList{POST_PASSWORD} << 1;
    QTest::newRow("unconfirmed address")
        << Setup([](BackendServer &s) { s.add_account(MEMBER_EMAIL, MEMBER_PASSWORD, false); })
        << u"Pred prihlásením potvrďte svoju e-mailovú adresu."_s << u"email_not_confirmed"_s
        << QStringList{POST_PASSWORD} << 1;
    // The status is 200 and the access token is filled, yet a session that could not be renewed is
    // refused. The error code stays empty because the server reported no error, and no snapshot is
    // requested.
    QTest::newRow("empty refresh token")
        << Setup([](BackendServer &s) { s.enqueue(PASSWORD_GRANT, token_answer(u"a"_s, u""_s)); })
        << u"Server nevrátil platné prihlásenie."_s << QString() << QStringList{POST_PASSWORD} << 1;
    // Valid JSON of the wrong shape, an array in place of an object, ends the same way as unusable
    // tokens.
    QTest::newRow("answer is no record") << Setup([](BackendServer &s) {
        s.enqueue(PASSWORD_GRANT, ScriptedAnswer::json(200, QJsonArray{u"a"_s}));
    }) << u"Server nevrátil platné prihlásenie."_s
                                         << QString() << QStringList{POST_PASSWORD} << 1;
    QTest::newRow("snapshot fails after the session")
        << Setup([](BackendServer &s) {
               // The real account lets the password grant succeed, so the queued 500 meets the
               // request after it. The user sees the general text and not the server's "boom",
               // while the code XX000 is passed on.
               s.add_account(MEMBER_EMAIL, MEMBER_PASSWORD);
               s.enqueue(SNAPSHOT, ScriptedAnswer::rpc_error(500, u"XX000"_s, u"boom"_s));
           })
        << u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s << u"XX000"_s
        << QStringList{POST_PASSWORD, POST_SNAPSHOT} << 2;
}

// The row's setup runs once the server is up and before the sign-in, so the scripted answer is
// waiting when the request comes.
void TestAccountSession::sign_in_failures() {
    QFETCH(Setup, setup);
    QFETCH(QString, error);
    QFETCH(QString, error_code);
    QFETCH(QStringList, targets);
    QFETCH(int, epoch);

    Harness h;
    QVERIFY(h.start());
    setup(h.server);
    const ServiceResult result = finish(h.service.sign_in(MEMBER_EMAIL, MEMBER_PASSWORD));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
    QCOMPARE(result.error_code, error_code);
    // This matters most for the snapshot row: tokens had already been issued there, and a sign-in
    // reported as failed must not leave the service half signed in.
    QVERIFY(!h.service.is_signed_in());
    QCOMPARE(h.targets(), targets);
    QCOMPARE(h.service.session_epoch(), epoch);
}

// The lifetime column is what expires_at must lie beyond START_TIME at the end, so after a refresh
// it describes the second token and not the first.
void TestAccountSession::token_lifetime_data() {
    QTest::addColumn<int>("expires_in"); // -1: the answer lacks it
    // The lifetime the backend gives from the refresh on: a token that
    // expires at once is refused as soon as it is used.
    QTest::addColumn<int>("refreshed_expires_in");
    QTest::addColumn<qint64>("lifetime");
    QTest::addColumn<QStringList>("targets");

    // Without expires_in the service assumes 3600 seconds, which is far from the refresh margin,
    // so the snapshot goes straight out.
    QTest::newRow("absent means an hour")
        << -1 << -1 << qint64(3600) << QStringList{POST_PASSWORD, POST_SNAPSHOT};
    // The snapshot follows the grant with the clock standing still, so the time left equals
    // expires_in. 31 seconds is just outside the margin of 30, and the next row is just inside it.
    QTest::newRow("31 s: no refresh")
        << 31 << 31 << qint64(31) << QStringList{POST_PASSWORD, POST_SNAPSHOT};
    // The refreshed token also lives only 30 seconds, so it is inside the margin again. The
    // snapshot is still sent after one refresh, which shows that the check is not repeated until a
    // longer token turns up.
    QTest::newRow("30 s: the snapshot refreshes first")
        << 30 << 30 << qint64(30) << QStringList{POST_PASSWORD, POST_REFRESH, POST_SNAPSHOT};
    QTest::newRow("already expired")
        << 0 << 3600 << qint64(3600) << QStringList{POST_PASSWORD, POST_REFRESH, POST_SNAPSHOT};
}

void TestAccountSession::token_lifetime() {
    QFETCH(int, expires_in);
    QFETCH(int, refreshed_expires_in);
    QFETCH(qint64, lifetime);
    QFETCH(QStringList, targets);

    Harness h;
    QVERIFY(h.start());
    // Turns the table's -1 into an empty optional, which makes the server leave expires_in out.
    // Zero stays a real value and means a token that expires at once.
    const auto lifetime_of = [](int seconds) {
        return seconds < 0 ? std::nullopt : std::optional<int>(seconds);
    };
    h.server.set_token_expires_in(lifetime_of(expires_in));
    h.server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD);
    // The hold is set before the sign-in starts and stops a refresh on the server. That gives the
    // test a moment between the two grants in which to change the lifetime. Rows without a refresh
    // never reach the held route.
    h.server.hold(REFRESH_GRANT);
    Pending<ServiceResult> signing_in(h.service.sign_in(MEMBER_EMAIL, MEMBER_PASSWORD));
    if (targets.contains(POST_REFRESH)) {
        // Once the refresh is held, the password grant has been answered with the first lifetime.
        // Changing the setting before this wait could alter that first answer instead.
        QVERIFY(h.server.wait_for_held(1));
        h.server.set_token_expires_in(lifetime_of(refreshed_expires_in));
        h.server.release_all();
    }
    const ServiceResult result = signing_in.wait();
    QVERIFY2(result.ok, qPrintable(result.error));
    // The clock does not move in this test, so both grants count from START_TIME. In the last row
    // the first token ends at START_TIME + 0 and the refreshed one at START_TIME + 3600.
    QCOMPARE(h.service.expires_at(), START_TIME + lifetime);
    QCOMPARE(h.targets(), targets);
    QCOMPARE(h.server.requests().last().bearer(), h.server.last_access_token());
}

// Rows on both sides of the 30 second margin: 31 seconds left sends the call directly, 30 or fewer
// refreshes first. The negative row puts the clock 5 seconds after expiry.
void TestAccountSession::refresh_margin_data() {
    QTest::addColumn<int>("seconds_left");
    QTest::addColumn<bool>("refreshes");

    QTest::newRow("31 s before expiry") << 31 << false;
    QTest::newRow("30 s before expiry") << 30 << true;
    QTest::newRow("29 s before expiry") << 29 << true;
    QTest::newRow("past expiry") << -5 << true;
}

void TestAccountSession::refresh_margin() {
    QFETCH(int, seconds_left);
    QFETCH(bool, refreshes);

    Harness h;
    QVERIFY(h.start());
    // The targets expected below do not list the sign-in's own requests, so index 0 in the log is
    // the first request made after this line.
    QVERIFY(h.sign_in());
    h.now = h.service.expires_at() - seconds_left;
    const QString old_token = h.server.last_access_token();
    const ServiceResult result = finish(h.service.snapshot());
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(h.targets(),
             refreshes ? (QStringList{POST_REFRESH, POST_SNAPSHOT}) : (QStringList{POST_SNAPSHOT}));
    // The comparison is true exactly when a new token was used, so one line covers both
    // directions: a refresh must change the bearer, and no refresh must keep it.
    QCOMPARE(h.server.requests().last().bearer() != old_token, refreshes);
    if (refreshes) {
        QCOMPARE(h.server.requests().at(0).object().value("refresh_token"_L1).toString().isEmpty(),
                 false);
        // The new lifetime counts from the moved clock, not from the time of the sign-in.
        QCOMPARE(h.service.expires_at(), h.now + 3600);
    }
}

// Both codes for an expired token must start the refresh. The last row checks that the repeat
// happens once and not in a loop.
void TestAccountSession::expired_token_is_refreshed_and_repeated_once_data() {
    QTest::addColumn<bool>("repeat_fails");
    QTest::addColumn<QString>("code");
    QTest::newRow("repeat succeeds") << false << u"PGRST303"_s;
    QTest::newRow("repeat succeeds, older server") << false << u"PGRST301"_s;
    QTest::newRow("second 401 is returned") << true << u"PGRST303"_s;
}

void TestAccountSession::expired_token_is_refreshed_and_repeated_once() {
    QFETCH(bool, repeat_fails);
    QFETCH(QString, code);

    Harness h;
    QVERIFY(h.start());
    h.server.set_expired_jwt_code(code);
    QVERIFY(h.sign_in());
    const QString first_token = h.server.last_access_token();
    // Only the server regards the token as expired. By the service's own clock it still has its
    // full lifetime, so the call is sent without a refresh and learns of the expiry from the 401.
    h.server.expire_access_token(first_token);
    // Two answers are queued because the first call uses up one of them. With a single one the
    // repeat would reach the normal route and succeed.
    if (repeat_fails) {
        h.server.enqueue(SNAPSHOT, ScriptedAnswer::jwt_expired());
        h.server.enqueue(SNAPSHOT, ScriptedAnswer::jwt_expired());
    }
    // The arguments give the request a body worth comparing: the repeat must send the same bytes
    // as the first attempt.
    const QJsonObject arguments{{u"p_ids"_s, QJsonArray{u"n1"_s}}};
    const ServiceResult result = finish(h.service.call_rpc(u"account_snapshot"_s, arguments));

    // The list ends with the repeat. After a second 401 there is no further refresh and no third
    // attempt.
    QCOMPARE(h.targets(), (QStringList{POST_SNAPSHOT, POST_REFRESH, POST_SNAPSHOT}));
    const LoggedRequest &first = h.server.requests().at(0);
    const LoggedRequest &repeat = h.server.requests().at(2);
    QCOMPARE(first.bearer(), first_token);
    QCOMPARE(repeat.bearer(), h.server.last_access_token());
    QVERIFY(repeat.bearer() != first_token);
    QCOMPARE(repeat.body, first.body);
    QVERIFY(h.service.is_signed_in()); // the refreshed tokens are kept either way
    if (repeat_fails) {
        QVERIFY(!result.ok);
        // Here the server's answer to the call itself is returned, so the status is present. When
        // the refresh is refused, as in refused_refresh, the result has no status.
        QCOMPARE(result.status, std::optional<int>(401));
        QCOMPARE(result.error, EXPIRED);
    } else {
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(result.data.toObject().contains("customer_id"_L1));
    }
}

// Spends the service's refresh token behind its back, as a second device
// holding the same token would.
void spend_refresh_token_elsewhere(Harness &h) {
    const QString token = h.server.last_refresh_token();
    // The request goes through _http directly, which leaves the tokens held by the service as they
    // were. The answer's new tokens are dropped here, so the service goes on with a refresh token
    // that has been replaced.
    QVERIFY(finish(h.service._http(REFRESH_GRANT, "POST", {{u"refresh_token"_s, token}})).ok);
    // Emptying the log keeps this extra refresh out of the targets and counts that the tests check
    // later.
    h.server.clear_log();
}

// near_expiry picks the way into the refresh: true refreshes ahead of the call, false lets the
// call fail with a 401 first. answered_code is what the server must have given as its reason, and
// an empty one stands for the older error shape.
void TestAccountSession::refused_refresh_data() {
    QTest::addColumn<HarnessSetup>("refusal");
    QTest::addColumn<bool>("near_expiry");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QString>("answered_code");

    const HarnessSetup revoked = [](Harness &h) {
        h.server.revoke_refresh_token(h.server.last_refresh_token());
    };
    const HarnessSetup revoked_old_shape = [](Harness &h) {
        h.server.set_old_behaviour(OldBehaviour::legacy_refresh_errors);
        h.server.revoke_refresh_token(h.server.last_refresh_token());
    };
    // One second beyond the reuse interval is the first moment at which the replaced token is
    // refused. replaced_refresh_token_reused_at_once stops exactly on the interval and succeeds.
    const HarnessSetup reused_late = [](Harness &h) {
        spend_refresh_token_elsewhere(h);
        h.now += BackendServer::REFRESH_REUSE_SECONDS + 1;
    };
    // The text depends on where the refusal falls: ahead of the call the session has expired,
    // after a 401 the call is reported as cancelled.
    QTest::newRow("before the call")
        << revoked << true << EXPIRED << QStringList{POST_REFRESH} << u"refresh_token_not_found"_s;
    QTest::newRow("after a 401") << revoked << false << CANCELLED
                                 << QStringList{POST_SNAPSHOT, POST_REFRESH}
                                 << u"refresh_token_not_found"_s;
    QTest::newRow("older error shape")
        << revoked_old_shape << true << EXPIRED << QStringList{POST_REFRESH} << QString();
    QTest::newRow("replaced token reused late")
        << reused_late << false << CANCELLED << QStringList{POST_SNAPSHOT, POST_REFRESH}
        << u"refresh_token_already_used"_s;
}

void TestAccountSession::refused_refresh() {
    QFETCH(HarnessSetup, refusal);
    QFETCH(bool, near_expiry);
    QFETCH(QString, error);
    QFETCH(QStringList, targets);
    QFETCH(QString, answered_code);

    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    // Read before the refusal runs, because spending the refresh token elsewhere issues a newer
    // access token. The one to expire is the one the service holds.
    const QString access = h.server.last_access_token();
    refusal(h);
    // Ten seconds left is well inside the 30 second margin. Otherwise the clock leaves the token
    // fresh and the server has to reject it.
    if (near_expiry)
        h.now = h.service.expires_at() - 10;
    else
        h.server.expire_access_token(access);
    const qint64 epoch = h.service.session_epoch();

    const ServiceResult result = finish(h.service.snapshot());
    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
    // The refresh was answered with a 400, but that status belongs to the refresh and is not
    // passed off as the status of the snapshot.
    QVERIFY(!result.status.has_value());
    QCOMPARE(h.targets(), targets);
    QVERIFY(!h.service.is_signed_in());
    // One step means that the session was cleared once, even where both a 401 and a refused
    // refresh led to it.
    QCOMPARE(h.service.session_epoch(), epoch + 1);
    // Checks the cause as well as the effect: the server must have refused for the reason the row
    // meant, or the test could pass on some other failure.
    const QList<ScriptedAnswer> refusals = h.server.answers_to(REFRESH_GRANT);
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(refusals.first().status, 400);
    const QJsonObject refusal_body = QJsonDocument::fromJson(refusals.first().body).object();
    if (answered_code.isEmpty())
        QCOMPARE(refusal_body.value("error"_L1).toString(), u"invalid_grant"_s);
    else
        QCOMPARE(refusal_body.value("error_code"_L1).toString(), answered_code);
}

void TestAccountSession::replaced_refresh_token_reused_at_once() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    // As in refused_refresh, this is read before the other device's refresh, so that it is the
    // service's token and not the newer one.
    const QString access = h.server.last_access_token();
    spend_refresh_token_elsewhere(h);
    const QString current_refresh = h.server.last_refresh_token();
    h.now += BackendServer::REFRESH_REUSE_SECONDS;
    h.server.expire_access_token(access);

    // Within the reuse interval the old token still gives the current session.
    const ServiceResult result = finish(h.service.snapshot());
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(h.targets(), (QStringList{POST_SNAPSHOT, POST_REFRESH, POST_SNAPSHOT}));
    // The old refresh token led to the session already running. It did not start another one, so
    // the server's newest refresh token is still the one from before the call.
    QCOMPARE(h.server.last_refresh_token(), current_refresh);
    QVERIFY(h.service.is_signed_in());
    // The service now holds the live token: the next refresh works too.
    h.server.expire_access_token(h.server.last_access_token());
    // The first refresh token was spent a whole reuse interval ago, and 60 more seconds put it
    // past that interval. Had the service kept it, the coming refresh would be refused.
    h.now += 60;
    QVERIFY(finish(h.service.snapshot()).ok);
    QCOMPARE(h.server.requests_to(REFRESH_GRANT).size(), 2);
}

// The three rows clear the session at each point where a snapshot can be waiting: on its own
// answer, on a refresh ahead of it, and on a refresh caused by a 401.
void TestAccountSession::clearing_during_a_held_request_data() {
    QTest::addColumn<QString>("held_route");
    QTest::addColumn<bool>("near_expiry");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("targets");

    QTest::newRow("the call itself")
        << SNAPSHOT << false << CANCELLED << QStringList{POST_SNAPSHOT};
    QTest::newRow("the refresh before it")
        << REFRESH_GRANT << true << EXPIRED << QStringList{POST_REFRESH};
    QTest::newRow("the refresh after a 401")
        << REFRESH_GRANT << false << CANCELLED << QStringList{POST_SNAPSHOT, POST_REFRESH};
}

void TestAccountSession::clearing_during_a_held_request() {
    QFETCH(QString, held_route);
    QFETCH(bool, near_expiry);
    QFETCH(QString, error);
    QFETCH(QStringList, targets);

    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    // The first branch makes the refresh come first, the second makes the server reject the token
    // so that the refresh follows a 401. With neither, the snapshot itself is what the server
    // holds.
    if (near_expiry)
        h.now = h.service.expires_at() - 10;
    else if (held_route == REFRESH_GRANT)
        h.server.expire_access_token(h.server.last_access_token());
    // Set after the sign-in, since signing in asks for a snapshot too and would be caught by the
    // hold.
    h.server.hold(held_route);

    Pending<ServiceResult> call(h.service.snapshot());
    QVERIFY(h.server.wait_for_held(1));
    // The order is what is tested: the session goes while the request is on the server, and only
    // then does the server send its answer.
    h.service.clear_session();
    h.server.release_all();
    const ServiceResult result = call.wait();

    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
    QVERIFY(!result.status.has_value());
    // The late answer is dropped as a whole, so the caller gets no account data that belongs to
    // the cleared session.
    QVERIFY(result.data.isUndefined());
    QVERIFY(!h.service.is_signed_in()); // a late success restores nothing
    QCOMPARE(h.targets(), targets);
}

void TestAccountSession::concurrent_callers_share_one_refresh() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    // With 5 seconds left, both calls find the token inside the margin, and each would refresh if
    // it acted alone.
    h.now = h.service.expires_at() - 5;
    h.server.hold(REFRESH_GRANT);

    Pending<ServiceResult> first(h.service.snapshot());
    Pending<ServiceResult> second(h.service.call_rpc(u"member_support_threads"_s));
    QVERIFY(h.server.wait_for_held(1));
    QTest::qWait(50); // a second refresh, if one were sent, would arrive now
    // Checked while the first refresh is still held, and again once both calls are done, so a
    // second refresh sent after the release is caught too.
    QCOMPARE(h.server.requests_to(REFRESH_GRANT).size(), 1);
    h.server.release_all();

    const ServiceResult a = first.wait();
    const ServiceResult b = second.wait();
    QVERIFY2(a.ok, qPrintable(a.error));
    QVERIFY2(b.ok, qPrintable(b.error));
    QVERIFY(h.service.is_signed_in());
    QCOMPARE(h.server.requests_to(REFRESH_GRANT).size(), 1);
    // Both calls must go out with the token from the shared refresh. A caller that had taken the
    // old token before waiting would show up here.
    for (const LoggedRequest &request : h.server.requests_to(u"/rest/v1/rpc/*"_s))
        QCOMPARE(request.bearer(), h.server.last_access_token());
}

// The call is refused before anything is sent, with a text of its own that differs from the one
// for an expired session. The epoch stays at 0 because there was no session to clear.
void TestAccountSession::call_rpc_while_signed_out_sends_nothing() {
    Harness h;
    QVERIFY(h.start());
    const ServiceResult result = finish(h.service.call_rpc(u"account_snapshot"_s));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, u"Prihláste sa znova."_s);
    QCOMPARE(h.server.request_count(), 0);
    QCOMPARE(h.service.session_epoch(), 0);
}

void TestAccountSession::profile_and_preference_send_their_arguments() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    // The spaces around the first name are deliberate: unlike the address at sign-in, profile
    // values are passed on as given.
    QVERIFY(finish(h.service.update_profile(u" Jana "_s, u"Nováková"_s, u"+421900123456"_s,
                                            u"1990-05-01"_s))
                .ok);
    QVERIFY(
        finish(h.service.set_preference(u"email"_s, true, u"2026-10-28-accounts-pilot-1"_s)).ok);

    QCOMPARE(h.targets(), (QStringList{u"POST /rest/v1/rpc/update_member_profile"_s,
                                       u"POST /rest/v1/rpc/set_member_preference"_s}));
    // Whole objects are compared, so an extra argument fails the test as much as a wrong or absent
    // one.
    QCOMPARE(h.server.requests().at(0).object(),
             (QJsonObject{{u"p_first_name"_s, u" Jana "_s},
                          {u"p_last_name"_s, u"Nováková"_s},
                          {u"p_phone"_s, u"+421900123456"_s},
                          {u"p_birth_date"_s, u"1990-05-01"_s}}));
    QCOMPARE(h.server.requests().at(1).object(),
             (QJsonObject{{u"p_channel"_s, u"email"_s},
                          {u"p_granted"_s, true},
                          {u"p_version"_s, u"2026-10-28-accounts-pilot-1"_s}}));
}

void TestAccountSession::sign_out() {
    Harness h;
    QVERIFY(h.start());

    // Signing out without a session succeeds without a request, which is why there is no status.
    // The epoch still moves from 0 to 1.
    const ServiceResult signed_out = finish(h.service.sign_out());
    QVERIFY(signed_out.ok);
    QVERIFY(!signed_out.status.has_value());
    QCOMPARE(h.server.request_count(), 0);
    QCOMPARE(h.service.session_epoch(), 1);

    QVERIFY(h.sign_in());
    // Kept now because the service forgets its token at once, while the logout request must still
    // carry it.
    const QString token = h.server.last_access_token();
    const qint64 epoch = h.service.session_epoch();
    Pending<ServiceResult> logout(h.service.sign_out());
    // Cleared before the first wait: a caller that does not wait sees it.
    QVERIFY(!h.service.is_signed_in());
    QCOMPARE(h.service.session_epoch(), epoch + 1);
    QVERIFY(logout.wait().ok);
    QCOMPARE(h.targets(), (QStringList{u"POST /auth/v1/logout?scope=local"_s}));
    QCOMPARE(h.server.requests().at(0).bearer(), token);
    QCOMPARE(h.server.requests().at(0).body, QByteArray("{}"));
}

// The last network manager's thread must be gone before the process exits.
void TestAccountSession::cleanupTestCase() {
    QVERIFY(network_threads_ended());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAccountSession)
#include "test_account_session.moc"
