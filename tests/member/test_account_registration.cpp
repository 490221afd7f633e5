// Registration, code confirmation, resending, the e-mail readiness latch and
// password recovery of the account service against the local test backend.

#include "account_test_support.h"

#include <QJsonArray>

#include <functional>

using namespace account_test;
using tilvora::test::MemberAccount;
using tilvora::test::OldBehaviour;

using Operation = std::function<QCoro::Task<ServiceResult>(AccountService &)>;
using Setup = std::function<void(BackendServer &)>;
// The three declarations let these types fill QTest::addColumn and QFETCH cells, which are stored
// by metatype. Q_DECLARE_METATYPE has to stand at global scope, so it cannot move into the unnamed
// namespace below.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(tilvora::test::ScriptedAnswer)

namespace {

// These constants serve twice: as the route given to enqueue, hold and set_route_handler, and as
// the target expected in the log. They carry no HTTP method, so post() or a "PUT " prefix supplies
// it where h.targets() is compared.
const QString SIGNUP = u"/auth/v1/signup"_s;
const QString VERIFY = u"/auth/v1/verify"_s;
const QString RESEND = u"/auth/v1/resend"_s;
const QString RECOVER = u"/auth/v1/recover"_s;
const QString USER = u"/auth/v1/user"_s;
// The query string is part of the expected target, so a logout sent with any other scope would
// fail the target comparisons in the recovery tests.
const QString LOGOUT = u"/auth/v1/logout?scope=local"_s;
const QString READINESS = u"/rest/v1/rpc/registration_email_status"_s;
const QString SNAPSHOT = u"/rest/v1/rpc/account_snapshot"_s;

// The texts from here on are compared as whole strings with what the service returns. A change of
// wording there has to be repeated here.
const QString CODE_INVALID = u"Kód nie je platný alebo už vypršal."_s;
const QString RESET_UNAVAILABLE = u"Obnovu hesla sprístupníme po pripojení e-mailovej služby."_s;
const QString ACTIVATION_UNAVAILABLE =
    u"Aktivácia e-mailom ešte nie je dostupná. Prihlásenie bude možné po jej dokončení."_s;
// The text makes no statement about whether the address has an account. request_password_reset()
// expects the same message after a 400 or a 404 as after a 200.
const QString RESET_REQUESTED = u"Ak účet existuje, dostanete pokyny na obnovu hesla."_s;
const QString RECOVERY_CODE = u"424242"_s;
const QString ACCOUNT_EXISTS =
    u"Účet sa nepodarilo vytvoriť. Skúste prihlásenie alebo obnovu hesla."_s;
const QString TOO_MANY = u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s;

// Builds the "METHOD target" form in which h.targets() lists the logged requests.
QString post(const QString &target) {
    return u"POST "_s + target;
}

// The same values stand as literals in the body that sign_up() expects, so a change here needs the
// same change there.
SignUpMetadata metadata() {
    SignUpMetadata data;
    data.first_name = u"Jana"_s;
    data.last_name = u"Nováková"_s;
    data.phone = u"+421900123456"_s;
    data.birth_date = u"1990-05-01"_s;
    data.terms_version = u"2026-10-28-accounts-pilot-1"_s;
    data.marketing_email = true;
    data.preferred_language = u"hu"_s;
    return data;
}

} // namespace

// Every test builds its own Harness, so accounts, mail counts, clock and request log start afresh
// and the order of the tests does not matter. A slot with a matching _data slot runs once per row.
// The class is declared in a source file, which is why the generated .moc file is included at the
// end.
class TestAccountRegistration : public QObject {
    Q_OBJECT
private slots:
    void sign_up_data();
    void sign_up();
    void sign_up_again_before_confirming();
    void mails_wait_a_minute_per_address_data();
    void mails_wait_a_minute_per_address();
    void confirm_registration_data();
    void confirm_registration();
    void held_operation_cancelled_by_clearing_data();
    void held_operation_cancelled_by_clearing();
    void readiness_answers_that_are_not_ready_data();
    void readiness_answers_that_are_not_ready();
    void readiness_latches_once_ready();
    void request_password_reset_data();
    void request_password_reset();
    void complete_password_reset();
    void failed_recovery_verification_sends_no_password_data();
    void failed_recovery_verification_sends_no_password();
    void refused_new_password_still_signs_out();
    void new_password_with_a_dead_recovery_token_data();
    void new_password_with_a_dead_recovery_token();
    void cleanupTestCase();
};

// Each row prepares the backend through setup and names the full outcome, including the exact
// order of requests. An empty error means that the service must leave the text empty, not that the
// row skips the check.
void TestAccountRegistration::sign_up_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("signed_in");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("error_code");
    QTest::addColumn<QStringList>("targets");

    // A sign-up answered with a session signs the member in at once, and the service then loads
    // the account snapshot. Hence two requests and no pending confirmation.
    QTest::newRow("answer with a session")
        << Setup([](BackendServer &s) { s.set_signup_autoconfirm(true); }) << true << false << true
        << QString() << QString() << QStringList{post(SIGNUP), post(SNAPSHOT)};
    // Waiting for the code counts as success: ok and pending are both true while the member is
    // still signed out, and no snapshot is requested.
    QTest::newRow("awaiting the mailed code")
        << Setup([](BackendServer &) {}) << true << true << false << QString() << QString()
        << QStringList{post(SIGNUP)};
    // The backend hides existing addresses: a user without identities, no mail.
    QTest::newRow("address already registered")
        << Setup([](BackendServer &s) { s.add_account(MEMBER_EMAIL, u"Ine123"_s); }) << false
        << false << false << ACCOUNT_EXISTS << u"user_already_exists"_s
        << QStringList{post(SIGNUP)};
    // Here the backend reports the existing address as an error instead of hiding it. Both forms
    // must end in the same text and the same error code, so callers need to handle one case only.
    QTest::newRow("address already registered, refused outright") << Setup([](BackendServer &s) {
        s.set_old_behaviour(OldBehaviour::existing_address_refused);
        s.add_account(MEMBER_EMAIL, u"Ine123"_s);
    }) << false << false << false << ACCOUNT_EXISTS << u"user_already_exists"_s
                                                                  << QStringList{post(SIGNUP)};
    // The scripted answer replaces the backend's own reply to this one request, so the row tests
    // how the service translates the refusal and not the password rule itself.
    QTest::newRow("weak password")
        << Setup([](BackendServer &s) { s.enqueue(SIGNUP, ScriptedAnswer::weak_password()); })
        << false << false << false
        << u"Skontrolujte údaje. Heslo potrebuje aspoň 8 znakov, veľké písmeno a číslo."_s
        << u"weak_password"_s << QStringList{post(SIGNUP)};
}

void TestAccountRegistration::sign_up() {
    QFETCH(Setup, setup);
    QFETCH(bool, ok);
    QFETCH(bool, pending);
    QFETCH(bool, signed_in);
    QFETCH(QString, error);
    QFETCH(QString, error_code);
    QFETCH(QStringList, targets);

    Harness h;
    QVERIFY(h.start(/*email_flows=*/false)); // a sign-up never waits for the mail service
    setup(h.server);
    // The address is passed with spaces around it and must arrive trimmed. The password begins
    // with a space that must arrive unchanged, because a trimmed password would differ from the
    // one the member typed.
    const ServiceResult result =
        finish(h.service.sign_up(u"  "_s + MEMBER_EMAIL + u" "_s, u" Heslo123"_s, metadata()));

    QCOMPARE(result.ok, ok);
    QCOMPARE(result.pending_confirmation, pending);
    QCOMPARE(result.error, error);
    QCOMPARE(result.error_code, error_code);
    QCOMPARE(h.service.is_signed_in(), signed_in);
    QCOMPARE(h.targets(), targets);
    // A mail goes out in the pending row alone. Immediate confirmation, an existing address and a
    // weak password all leave the count at 0.
    QCOMPARE(h.server.mails_sent(MEMBER_EMAIL), pending ? 1 : 0);
    if (pending) { // exactly ok and pending_confirmation, nothing else
        QVERIFY(!result.status.has_value());
        QVERIFY(result.data.isUndefined());
        QVERIFY(result.message.isEmpty());
        QVERIFY(result.error_code.isEmpty());
    }
    if (signed_in)
        QVERIFY(result.data.toObject().contains("customer_id"_L1));

    // The sign-up is the first request in every row, whether or not a snapshot follows, so index 0
    // always holds its body.
    const QJsonObject sent = h.server.requests().at(0).object();
    QCOMPARE(sent.value("email"_L1).toString(), MEMBER_EMAIL);
    QCOMPARE(sent.value("password"_L1).toString(), u" Heslo123"_s);
    // metadata() does not set terms_accepted, yet the request has to carry it as true next to the
    // terms version.
    QCOMPARE(sent.value("data"_L1).toObject(),
             (QJsonObject{{u"first_name"_s, u"Jana"_s},
                          {u"last_name"_s, u"Nováková"_s},
                          {u"phone"_s, u"+421900123456"_s},
                          {u"birth_date"_s, u"1990-05-01"_s},
                          {u"terms_accepted"_s, true},
                          {u"terms_version"_s, u"2026-10-28-accounts-pilot-1"_s},
                          {u"marketing_email"_s, true},
                          {u"preferred_language"_s, u"hu"_s}}));
    // The three fields are email, password and data. Any further top-level field in the request
    // fails here.
    QCOMPARE(sent.size(), 3);
}

// A repeated sign-up for an unconfirmed address sends a new code but must leave the first
// registration as it was: same user id, password and metadata.
void TestAccountRegistration::sign_up_again_before_confirming() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(
        finish(h.service.sign_up(MEMBER_EMAIL, MEMBER_PASSWORD, metadata())).pending_confirmation);
    // This is a copy, not a pointer, so it keeps the state from before the second sign-up. A
    // pointer would show later changes on both sides of the comparisons.
    const MemberAccount first = *h.server.account(MEMBER_EMAIL);
    // Moving the test clock by a whole interval lets the second mail go out without real waiting.
    // Without this step the second sign-up would be refused for coming too soon.
    h.now += BackendServer::MAIL_INTERVAL_SECONDS;
    SignUpMetadata changed = metadata();
    changed.first_name = u"Janka"_s;
    // The password and the first name both differ from the first attempt, so the comparisons below
    // would reveal it if either one had been taken over.
    const ServiceResult again = finish(h.service.sign_up(MEMBER_EMAIL, u"Ine12345"_s, changed));

    QVERIFY(again.ok);
    QVERIFY(again.pending_confirmation); // the member waits for the new code
    const MemberAccount *member = h.server.account(MEMBER_EMAIL);
    QCOMPARE(member->user_id, first.user_id);
    QCOMPARE(member->password, MEMBER_PASSWORD);
    QCOMPARE(member->metadata, first.metadata);
    QCOMPARE(h.server.mails_sent(MEMBER_EMAIL), 2);
    // The new code confirms the first registration.
    QVERIFY(finish(h.service.confirm_registration(MEMBER_EMAIL, member->confirmation_code)).ok);
    // Signing in with the first password shows that the one sent with the second sign-up never
    // took effect.
    QVERIFY(finish(h.service.sign_in(MEMBER_EMAIL, MEMBER_PASSWORD)).ok);
}

// In each row the first operation uses up the mail allowance of the address and the second asks
// for another mail too early.
void TestAccountRegistration::mails_wait_a_minute_per_address_data() {
    QTest::addColumn<Operation>("first");
    QTest::addColumn<Operation>("second");

    // The lambdas only make the service call and hand back its task. The test body waits for it
    // with finish(), so one operation can be run several times.
    const Operation sign_up = [](AccountService &s) {
        return s.sign_up(MEMBER_EMAIL, MEMBER_PASSWORD, metadata());
    };
    const Operation resend = [](AccountService &s) { return s.resend_registration(MEMBER_EMAIL); };
    const Operation reset = [](AccountService &s) {
        return s.request_password_reset(MEMBER_EMAIL);
    };
    QTest::newRow("resend right after the sign-up") << sign_up << resend;
    QTest::newRow("second sign-up") << sign_up << sign_up;
    QTest::newRow("second recovery request") << reset << reset;
}

void TestAccountRegistration::mails_wait_a_minute_per_address() {
    QFETCH(Operation, first);
    QFETCH(Operation, second);

    Harness h;
    QVERIFY(h.start());
    // A recovery mail needs an existing account. The other rows must start without one, because
    // their first step is the sign-up, which fails for an address that is already registered.
    if (QTest::currentDataTag() == "second recovery request"_L1)
        h.server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD);
    QVERIFY(finish(first(h.service)).ok);
    // At 18 seconds the interval is still running. The later step adds MAIL_INTERVAL_SECONDS - 18,
    // so the last attempt falls exactly on the end of the interval and the test fixes that this
    // moment is already allowed.
    h.now += 18;
    const ServiceResult quick = finish(second(h.service));

    QVERIFY(!quick.ok);
    QCOMPARE(quick.error, TOO_MANY); // what the member reads
    QCOMPARE(quick.error_code, u"over_email_send_rate_limit"_s);
    QVERIFY(!quick.pending_confirmation);
    QVERIFY(quick.message.isEmpty());
    // The refused call must not have sent anything, so the count stays at the one mail of the
    // first operation.
    QCOMPARE(h.server.mails_sent(MEMBER_EMAIL), 1);

    // A minute after the first mail the next one goes out.
    h.now += BackendServer::MAIL_INTERVAL_SECONDS - 18;
    // Success at this moment also shows that the refused attempt did not restart the wait, which
    // still counts from the first mail.
    QVERIFY(finish(second(h.service)).ok);
    QCOMPARE(h.server.mails_sent(MEMBER_EMAIL), 2);
}

// typed is what the member enters and sent is the token expected in the request. The two differ
// only where the service trims the input.
void TestAccountRegistration::confirm_registration_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<ScriptedAnswer>("answer"); // status 0: the backend's own answer
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("sent");

    // 0 is no HTTP status, so it can mark the rows without a scripted answer. The test body then
    // enqueues nothing and the backend checks the code itself.
    const ScriptedAnswer own{.status = 0};
    QTest::newRow("code with white space around")
        << u" \t123456\n"_s << own << true << QString() << u"123456"_s;
    // Only the ends are trimmed. "123 456" goes out with its space, does not match the stored
    // 123456, and the member reads the general failure text.
    QTest::newRow("inner space is kept and refused")
        << u"123 456"_s << own << false << u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s
        << u"123 456"_s;
    // A status of 200 is not enough. Without a session in the answer the service cannot sign the
    // member in, so it reports the code as invalid.
    QTest::newRow("success without a session")
        << u"123456"_s << ScriptedAnswer::json(200, QJsonObject{{u"user"_s, QJsonObject()}})
        << false << CODE_INVALID << u"123456"_s;
    // The same holds for a body that is not JSON: the result is a failed confirmation with the
    // usual text.
    QTest::newRow("success that is no record")
        << u"123456"_s << ScriptedAnswer::raw(200, "ok", "text/plain") << false << CODE_INVALID
        << u"123456"_s;
    QTest::newRow("too many attempts")
        << u"123456"_s << ScriptedAnswer::auth_error(429, u"over_request_rate_limit"_s, u"x"_s)
        << false << u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s << u"123456"_s;
}

void TestAccountRegistration::confirm_registration() {
    QFETCH(QString, typed);
    QFETCH(ScriptedAnswer, answer);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(QString, sent);

    Harness h;
    QVERIFY(h.start());
    // The account is added in its unconfirmed form, and the returned reference is used to plant a
    // known code that the rows can match or miss.
    h.server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD, false).confirmation_code = u"123456"_s;
    if (answer.status != 0)
        h.server.enqueue(VERIFY, answer);
    const ServiceResult result =
        finish(h.service.confirm_registration(u" "_s + MEMBER_EMAIL, typed));

    QCOMPARE(result.ok, ok);
    QCOMPARE(result.error, error);
    // Being signed in has to follow ok in both directions: a confirmed code opens a session and a
    // failed one leaves none behind.
    QCOMPARE(h.service.is_signed_in(), ok);
    const QJsonObject body = h.server.requests().at(0).object();
    // The whole body is compared, so the address must have lost its leading space and no extra
    // field may be sent.
    QCOMPARE(body, (QJsonObject{
                       {u"type"_s, u"signup"_s}, {u"email"_s, MEMBER_EMAIL}, {u"token"_s, sent}}));
    // The snapshot is loaded only after a successful verification. Every failing row has to stop
    // after the first request.
    QCOMPARE(h.targets(),
             ok ? (QStringList{post(VERIFY), post(SNAPSHOT)}) : (QStringList{post(VERIFY)}));
    if (ok)
        QVERIFY(result.data.toObject().contains("customer_id"_L1));
}

// Each row names an operation, the route on which its first request is held, and the text for its
// cancellation, which differs from one operation to the next.
void TestAccountRegistration::held_operation_cancelled_by_clearing_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("held_route");
    QTest::addColumn<QString>("error");

    QTest::newRow("sign-up") << Operation([](AccountService &s) {
        return s.sign_up(MEMBER_EMAIL, MEMBER_PASSWORD, metadata());
    }) << SIGNUP << u"Registrácia bola zrušená."_s;
    QTest::newRow("code confirmation") << Operation([](AccountService &s) {
        return s.confirm_registration(MEMBER_EMAIL, u"123456"_s);
    }) << VERIFY << u"Prihlásenie bolo zrušené."_s;
    QTest::newRow("password-reset completion") << Operation([](AccountService &s) {
        return s.complete_password_reset(MEMBER_EMAIL, RECOVERY_CODE, u"NoveHeslo9"_s);
    }) << VERIFY << u"Obnova bola zrušená."_s;
}

// Clears the session while an answer is still outstanding and then lets the answer through. The
// late answer must neither sign the member in nor lead to a further request.
void TestAccountRegistration::held_operation_cancelled_by_clearing() {
    QFETCH(Operation, operation);
    QFETCH(QString, held_route);
    QFETCH(QString, error);

    Harness h;
    QVERIFY(h.start());
    h.server.set_signup_autoconfirm(true);
    // With both codes planted, the confirmation and the recovery would succeed if left alone, so a
    // failed result can come only from the clearing.
    MemberAccount &member = h.server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD, false);
    member.confirmation_code = u"123456"_s;
    member.recovery_code = RECOVERY_CODE;
    // The address already exists at this point, so the sign-up row gets a scripted answer with
    // both tokens. Without the clearing, that is the kind of answer which opens a session.
    if (held_route == SIGNUP)
        h.server.enqueue(SIGNUP,
                         ScriptedAnswer::json(200, QJsonObject{{u"access_token"_s, u"a"_s},
                                                               {u"refresh_token"_s, u"r"_s}}));
    h.server.hold(held_route);

    // Pending starts the call without waiting for its end. Waiting for the held request makes sure
    // that the service has really sent it before the session is cleared.
    Pending<ServiceResult> call(operation(h.service));
    QVERIFY(h.server.wait_for_held(1));
    h.service.clear_session();
    h.server.release_all();
    const ServiceResult result = call.wait();

    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
    // A cancelled operation is reported without an HTTP status, although the backend did answer
    // after the release.
    QVERIFY(!result.status.has_value());
    QVERIFY(!h.service.is_signed_in());
    QCOMPARE(h.targets(), (QStringList{post(held_route)})); // no snapshot, no new password
}

// Only a record whose ready field is the boolean true counts as ready. The text "true" and the
// array [true] are close to it and must still be refused, just like errors and a dropped
// connection.
void TestAccountRegistration::readiness_answers_that_are_not_ready_data() {
    QTest::addColumn<ScriptedAnswer>("answer");

    QTest::newRow("ready false") << ScriptedAnswer::json(200, QJsonObject{{u"ready"_s, false}});
    QTest::newRow("without ready") << ScriptedAnswer::json(200, QJsonObject());
    QTest::newRow("not a record") << ScriptedAnswer::json(200, QJsonArray{true});
    QTest::newRow("ready as text")
        << ScriptedAnswer::json(200, QJsonObject{{u"ready"_s, u"true"_s}});
    QTest::newRow("refused") << ScriptedAnswer::rpc_error(500, u"XX000"_s, u"x"_s);
    QTest::newRow("no answer") << ScriptedAnswer::close_without_answer();
}

void TestAccountRegistration::readiness_answers_that_are_not_ready() {
    QFETCH(ScriptedAnswer, answer);

    Harness h;
    QVERIFY(h.start(/*email_flows=*/false));
    // A route handler answers every readiness request alike. A single queued answer would cover
    // only the first of the three calls below.
    h.server.set_route_handler(READINESS, [answer](const LoggedRequest &) { return answer; });
    const ServiceResult resend = finish(h.service.resend_registration(MEMBER_EMAIL));
    QCOMPARE(resend.error, ACTIVATION_UNAVAILABLE);
    const ServiceResult reset = finish(h.service.request_password_reset(MEMBER_EMAIL));
    QCOMPARE(reset.error, RESET_UNAVAILABLE);
    // Completing a reset normally gives up the current session. An unchanged epoch shows that the
    // service stopped at the readiness check, before it reached that step.
    const qint64 epoch = h.service.session_epoch();
    const ServiceResult complete =
        finish(h.service.complete_password_reset(MEMBER_EMAIL, RECOVERY_CODE, u"NoveHeslo9"_s));
    QCOMPARE(complete.error, RESET_UNAVAILABLE);
    QCOMPARE(h.service.session_epoch(), epoch); // the session is not touched

    QVERIFY(!h.service.email_flows_enabled());
    for (const LoggedRequest &request : h.server.requests())
        QCOMPARE(request.path(), READINESS); // asked each time, nothing else sent
    // Each of the three calls has to ask at least once, which shows that a negative answer is not
    // remembered.
    QVERIFY(h.server.requests_to(READINESS).size() >= 3);
}

// A positive readiness answer is kept for the life of the service, while a negative one is asked
// again. The expected targets show it: two readiness requests, then three mail requests with no
// question in between.
void TestAccountRegistration::readiness_latches_once_ready() {
    Harness h;
    QVERIFY(h.start(/*email_flows=*/false));
    // Being signed in gives the header check below its meaning, since an access token exists and
    // could have been attached.
    QVERIFY(h.sign_in());
    h.server.set_email_delivery_ready(false);
    QCOMPARE(finish(h.service.resend_registration(MEMBER_EMAIL)).error, ACTIVATION_UNAVAILABLE);

    h.server.set_email_delivery_ready(true);
    QVERIFY(finish(h.service.resend_registration(u" "_s + MEMBER_EMAIL)).ok);
    QVERIFY(h.service.email_flows_enabled());
    QVERIFY(finish(h.service.resend_registration(MEMBER_EMAIL)).ok);
    QCOMPARE(finish(h.service.request_password_reset(MEMBER_EMAIL)).message, RESET_REQUESTED);

    QCOMPARE(h.targets(), (QStringList{post(READINESS), post(READINESS), post(RESEND), post(RESEND),
                                       post(RECOVER)}));
    for (const LoggedRequest &request : h.server.requests())
        QVERIFY(!request.has_header("Authorization")); // not even while signed in
    // Index 2 is the first resend, after the two readiness requests. Its address was passed with a
    // leading space and must arrive without it.
    QCOMPARE(h.server.requests().at(2).object(),
             (QJsonObject{{u"type"_s, u"signup"_s}, {u"email"_s, MEMBER_EMAIL}}));
    QVERIFY(h.service.is_signed_in()); // resend and reset requests leave the session alone
}

// A 400 and a 404 are reported as success, so the outcome does not tell whether the address is
// known. Rate limiting, server errors and a lost connection do reach the member as errors.
void TestAccountRegistration::request_password_reset_data() {
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");

    const QString unchanged = u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;
    QTest::newRow("200") << ScriptedAnswer::json(200, QJsonObject()) << true << QString();
    QTest::newRow("400") << ScriptedAnswer::auth_error(400, u"validation_failed"_s, u"x"_s) << true
                         << QString();
    QTest::newRow("404") << ScriptedAnswer::json(404, QJsonObject{{u"msg"_s, u"x"_s}}) << true
                         << QString();
    QTest::newRow("429") << ScriptedAnswer::auth_error(429, u"over_email_send_rate_limit"_s, u"x"_s)
                         << false << u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s;
    QTest::newRow("500") << ScriptedAnswer::gateway_page(500) << false << unchanged;
    QTest::newRow("no answer") << ScriptedAnswer::close_without_answer() << false
                               << u"Spojenie so serverom sa nepodarilo. Skúste to znova."_s;
}

void TestAccountRegistration::request_password_reset() {
    QFETCH(ScriptedAnswer, answer);
    QFETCH(bool, ok);
    QFETCH(QString, error);

    Harness h;
    QVERIFY(h.start());
    h.server.set_route_handler(RECOVER, [answer](const LoggedRequest &) { return answer; });
    const ServiceResult result = finish(h.service.request_password_reset(u"\t"_s + MEMBER_EMAIL));
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.error, error);
    // The message accompanies success only. A failed request carries its text in error and leaves
    // message empty.
    QCOMPARE(result.message, ok ? RESET_REQUESTED : QString());
    QCOMPARE(h.server.requests().at(0).object(), (QJsonObject{{u"email"_s, MEMBER_EMAIL}}));
    // The epoch of a fresh service is 0, and asking for a reset mail must not change it.
    QCOMPARE(h.service.session_epoch(), 0);
}

// Follows a whole recovery: the code is exchanged for a token, the token authorises the new
// password, and the same token is then signed out. The member ends signed out and has to sign in
// with the new password.
void TestAccountRegistration::complete_password_reset() {
    Harness h;
    QVERIFY(h.start());
    h.server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD).recovery_code = RECOVERY_CODE;
    // The code is trimmed but the password is not, as in the sign-up. Its leading space must reach
    // both the request and the stored account.
    const ServiceResult result = finish(
        h.service.complete_password_reset(MEMBER_EMAIL, u" "_s + RECOVERY_CODE, u" NoveHeslo9"_s));

    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(!h.service.is_signed_in());
    QCOMPARE(h.targets(), (QStringList{post(VERIFY), u"PUT "_s + USER, post(LOGOUT)}));
    const QList<LoggedRequest> &log = h.server.requests();
    QCOMPARE(log.at(0).object(), (QJsonObject{{u"type"_s, u"recovery"_s},
                                              {u"email"_s, MEMBER_EMAIL},
                                              {u"token"_s, RECOVERY_CODE}}));
    QCOMPARE(log.at(1).object(), (QJsonObject{{u"password"_s, u" NoveHeslo9"_s}}));
    // Checked first, because two empty tokens would also pass the comparison that follows.
    QVERIFY(!log.at(1).bearer().isEmpty());
    QCOMPARE(log.at(2).bearer(), log.at(1).bearer());
    QCOMPARE(h.server.account(MEMBER_EMAIL)->password, u" NoveHeslo9"_s);
}

// Every row ends in the invalid-code text, even the 429 and the dropped connection.
// confirm_registration() differs here, as it shows a 429 with a text of its own.
void TestAccountRegistration::failed_recovery_verification_sends_no_password_data() {
    QTest::addColumn<ScriptedAnswer>("answer");

    QTest::newRow("too many attempts")
        << ScriptedAnswer::auth_error(429, u"over_request_rate_limit"_s, u"x"_s);
    QTest::newRow("expired code") << ScriptedAnswer::auth_error(403, u"otp_expired"_s, u"x"_s);
    QTest::newRow("no answer") << ScriptedAnswer::close_without_answer();
    QTest::newRow("success without a session") << ScriptedAnswer::json(200, QJsonObject());
}

void TestAccountRegistration::failed_recovery_verification_sends_no_password() {
    QFETCH(ScriptedAnswer, answer);

    Harness h;
    QVERIFY(h.start());
    // The member starts with a session, so the later check shows that a recovery attempt ends it
    // even when the code is not accepted.
    QVERIFY(h.sign_in());
    h.server.set_route_handler(VERIFY, [answer](const LoggedRequest &) { return answer; });
    const ServiceResult result =
        finish(h.service.complete_password_reset(MEMBER_EMAIL, RECOVERY_CODE, u"NoveHeslo9"_s));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, CODE_INVALID);
    QVERIFY(!result.status.has_value());
    QVERIFY(!h.service.is_signed_in());
    // Without a recovery token there is nothing to authorise a new password and nothing to sign
    // out, so neither request may appear.
    QVERIFY(h.server.requests_to(u"PUT "_s + USER).isEmpty());
    QVERIFY(h.server.requests_to(LOGOUT).isEmpty());
}

// The code is accepted but the backend refuses "abc" as a password. The session opened by the code
// must still be closed.
void TestAccountRegistration::refused_new_password_still_signs_out() {
    Harness h;
    QVERIFY(h.start());
    h.server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD).recovery_code = RECOVERY_CODE;
    const ServiceResult result =
        finish(h.service.complete_password_reset(MEMBER_EMAIL, RECOVERY_CODE, u"abc"_s));

    QVERIFY(!result.ok);
    QCOMPARE(result.error,
             u"Skontrolujte údaje. Heslo potrebuje aspoň 8 znakov, veľké písmeno a číslo."_s);
    // The status comes from the refused password change. The logout that follows must not
    // overwrite it.
    QCOMPARE(result.status, std::optional<int>(422));
    QVERIFY(!h.service.is_signed_in());
    QCOMPARE(h.targets(), (QStringList{post(VERIFY), u"PUT "_s + USER, post(LOGOUT)}));
    QCOMPARE(h.server.requests().at(2).bearer(), h.server.requests().at(1).bearer());
    QVERIFY(!h.server.requests().at(2).bearer().isEmpty());
}

// Both rows end the recovery token between the two steps, one by expiry and one by ending its
// session. The status is 403 in both, so the error code tells them apart.
void TestAccountRegistration::new_password_with_a_dead_recovery_token_data() {
    QTest::addColumn<bool>("signed_out_elsewhere");
    QTest::addColumn<QString>("error_code");

    QTest::newRow("expired token") << false << u"bad_jwt"_s;
    QTest::newRow("session signed out") << true << u"session_not_found"_s;
}

void TestAccountRegistration::new_password_with_a_dead_recovery_token() {
    QFETCH(bool, signed_out_elsewhere);
    QFETCH(QString, error_code);

    Harness h;
    QVERIFY(h.start());
    h.server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD).recovery_code = RECOVERY_CODE;
    // Holding only the password request lets the verification finish. The service is then stopped
    // at the point where it already uses a token that the test can make invalid.
    h.server.hold(u"PUT "_s + USER);
    Pending<ServiceResult> call(
        h.service.complete_password_reset(MEMBER_EMAIL, RECOVERY_CODE, u"NoveHeslo9"_s));
    QVERIFY(h.server.wait_for_held(1));
    const QString token = h.server.held_requests().first().bearer();
    if (signed_out_elsewhere) {
        // Sends a logout with the recovery token while the password request waits. LOGOUT is not
        // held, so this call can finish before the release.
        QVERIFY(finish(h.service._http(LOGOUT, "POST", QJsonObject(), token)).ok);
    } else {
        h.server.expire_access_token(token);
    }
    h.server.release_all();
    const ServiceResult result = call.wait();

    QVERIFY(!result.ok);
    QCOMPARE(result.status, std::optional<int>(403));
    QCOMPARE(result.error_code, error_code);
    QCOMPARE(result.error, u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s);
    QVERIFY(!h.service.is_signed_in());
    // The refused change must leave the old password in place.
    QCOMPARE(h.server.account(MEMBER_EMAIL)->password, MEMBER_PASSWORD);
}

// The last network manager's thread must be gone before the process exits.
void TestAccountRegistration::cleanupTestCase() {
    QVERIFY(network_threads_ended());
}

// The guiless main creates a QCoreApplication, which gives the event loop that networking needs
// without requiring a display.
QTEST_GUILESS_MAIN(TestAccountRegistration)
#include "test_account_registration.moc"
