// Configuration, answer handling and error texts of the account service:
// everything that needs no network.

#include "member/account_service.h"
#include "member/text_trim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Both constants pass every configuration check, so a row that changes one of them shows the
// effect of that single change.
const QString VALID_URL = u"https://abc.supabase.co"_s;
const QString VALID_KEY = u"sb_publishable_abc123"_s;

// Only for record literals: object() turns a list, a scalar or malformed text into an empty record
// without an error. The tables therefore build lists and scalars as QJsonValue directly.
QJsonValue json(const char *text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// Checks the account service's static helpers and its configuration on plain values, without a
// server. Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot
// without that ending runs once per row, fetching the columns by name. The answer tests build on
// one another: parse_answer_body() turns bytes into JSON, friendly_error() picks the member's text
// from status and JSON, and answer_result() is checked for the complete result.
class TestAccountAnswers : public QObject {
    Q_OBJECT
private slots:
    void configure_data();
    void configure();
    void configure_keeps_session_and_reads_missing_keys_as_defaults();
    void settings_are_read_with_defaults();

    void parse_answer_body_data();
    void parse_answer_body();
    void answer_result_data();
    void answer_result();
    void friendly_error_data();
    void friendly_error();

    void trim_text_data();
    void trim_text();
};

// base_url is an expected value of its own because configure() keeps the URL even when it refuses
// the configuration: the plain http row expects configured false and still reads its URL back.
void TestAccountAnswers::configure_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("base_url");

    QTest::newRow("complete") << true << VALID_URL << VALID_KEY << true << VALID_URL;
    QTest::newRow("one trailing slash dropped")
        << true << VALID_URL + u"/" << VALID_KEY << true << VALID_URL;
    QTest::newRow("two trailing slashes keep one")
        << true << VALID_URL + u"//" << VALID_KEY << true << VALID_URL + u"/";
    QTest::newRow("disabled") << false << VALID_URL << VALID_KEY << false << VALID_URL;
    QTest::newRow("plain http") << true << u"http://abc.supabase.co"_s << VALID_KEY << false
                                << u"http://abc.supabase.co"_s;
    // The scheme is compared case-sensitively, and the refused URL is stored as given, not
    // lowered.
    QTest::newRow("scheme in capitals") << true << u"HTTPS://abc.supabase.co"_s << VALID_KEY
                                        << false << u"HTTPS://abc.supabase.co"_s;
    QTest::newRow("placeholder url") << true << u"https://YOUR_PROJECT.supabase.co"_s << VALID_KEY
                                     << false << u"https://YOUR_PROJECT.supabase.co"_s;
    QTest::newRow("placeholder key")
        << true << VALID_URL << u"sb_publishable_REPLACE_ME"_s << false << VALID_URL;
    // Three keys without the exact prefix sb_publishable_ follow: another form, the prefix in
    // capitals and a secret key. Each must leave the service unconfigured although the URL is
    // valid and enabled is true.
    QTest::newRow("key of another form")
        << true << VALID_URL << u"eyJhbGciOiJIUzI1NiJ9"_s << false << VALID_URL;
    QTest::newRow("key prefix in capitals")
        << true << VALID_URL << u"SB_PUBLISHABLE_abc"_s << false << VALID_URL;
    QTest::newRow("secret key") << true << VALID_URL << u"sb_secret_abc"_s << false << VALID_URL;
    // Being enabled is not enough: without a URL and a key the service stays unconfigured.
    QTest::newRow("empty") << true << QString() << QString() << false << QString();
}

void TestAccountAnswers::configure() {
    QFETCH(bool, enabled);
    QFETCH(QString, url);
    QFETCH(QString, key);
    QFETCH(bool, configured);
    QFETCH(QString, base_url);

    // A new service for each row, so that nothing accepted in one row can carry over to the next.
    AccountService service;
    service.configure({{u"enabled"_s, enabled},
                       {u"supabase_url"_s, url},
                       {u"publishable_key"_s, key},
                       {u"email_flows_enabled"_s, true}});
    QCOMPARE(service.is_configured(), configured);
    QCOMPARE(service.base_url(), base_url);
    // Holds for the refused rows too: the flag is read on its own and does not depend on
    // is_configured().
    QVERIFY(service.email_flows_enabled());
    QCOMPARE(service.objectName(), u"TilvoraAccounts"_s);
}

void TestAccountAnswers::configure_keeps_session_and_reads_missing_keys_as_defaults() {
    AccountService service;
    // Done before configure() so that the epoch check below has something to detect: configure()
    // must neither reset the count to its start nor advance it as another cleared session would.
    service.clear_session();
    service.configure({{u"supabase_url"_s, VALID_URL}, {u"publishable_key"_s, VALID_KEY}});
    QVERIFY(!service.is_configured()); // enabled defaults to false
    QVERIFY(!service.email_flows_enabled());
    QCOMPARE(service.session_epoch(), 1);
    // The deadline is not among the configured keys, so it must still have its default of 20
    // seconds.
    QCOMPARE(service.exchange_deadline(), std::chrono::milliseconds(20000));
}

void TestAccountAnswers::settings_are_read_with_defaults() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // The file does not exist yet, so every value read from it has to come from the defaults.
        QSettings empty(dir.filePath(u"empty.ini"_s), QSettings::IniFormat);
        const QVariantMap values = AccountService::read_account_settings(empty);
        // A key left out of the map would give an invalid QVariant, which is not equal to
        // QVariant(false) or to an empty string. These checks therefore prove that all four keys
        // are present with the right type.
        QCOMPARE(values.value(u"enabled"_s), QVariant(false));
        QCOMPARE(values.value(u"supabase_url"_s), QVariant(QString()));
        QCOMPARE(values.value(u"publishable_key"_s), QVariant(QString()));
        QCOMPARE(values.value(u"email_flows_enabled"_s), QVariant(false));
    }
    const QString path = dir.filePath(u"app.ini"_s);
    {
        // The inner scope matters: the QSettings destructor writes pending changes to app.ini
        // before the file is opened again below. The stored key is "url", while the map handed to
        // configure() calls it "supabase_url".
        QSettings written(path, QSettings::IniFormat);
        written.setValue(u"tilvora/accounts/enabled"_s, true);
        written.setValue(u"tilvora/accounts/url"_s, QString(VALID_URL + u"/"));
        written.setValue(u"tilvora/accounts/publishable_key"_s, VALID_KEY);
        written.setValue(u"tilvora/accounts/email_flows_enabled"_s, true);
    }
    QSettings settings(path, QSettings::IniFormat);
    QObject root;
    // Created with new and never deleted here: attach_to() makes root its parent, and root deletes
    // its children when the test returns.
    auto *service = new AccountService;
    service->configure_from_settings(settings);
    QVERIFY(service->is_configured());
    // The URL was stored with a trailing slash, so this also shows that values from the settings
    // go through the same clean-up as those given to configure().
    QCOMPARE(service->base_url(), VALID_URL);
    QVERIFY(service->email_flows_enabled());

    // Attached under the app's root, the service reads the same store afresh.
    settings.setValue(u"tilvora/accounts/url"_s, u"https://other.supabase.co"_s);
    // Writes the new URL to app.ini, so that a reader opening the file anew sees it as well.
    settings.sync();
    service->attach_to(&root);
    QCOMPARE(service->parent(), &root);
    QCOMPARE(service->base_url(), u"https://other.supabase.co"_s);
    QVERIFY(service->is_configured());
}

void TestAccountAnswers::parse_answer_body_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("expected");

    // A body of zero length counts as an empty record, not as null, so a 204 answer still yields a
    // record to its caller.
    QTest::newRow("empty body is an empty record") << QByteArray() << QJsonValue(QJsonObject());
    QTest::newRow("record") << QByteArray(R"({"a":1})") << json(R"({"a":1})");
    QTest::newRow("list") << QByteArray("[1,2]") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("number") << QByteArray("42") << QJsonValue(42);
    QTest::newRow("text") << QByteArray(R"("x")") << QJsonValue(u"x"_s);
    QTest::newRow("bool") << QByteArray("true") << QJsonValue(true);
    QTest::newRow("null") << QByteArray("null") << QJsonValue(QJsonValue::Null);
    QTest::newRow("utf-8 text") << QByteArray(R"("Dátum")") << QJsonValue(u"Dátum"_s);
    // Text that is not JSON gives null and no error, which makes it indistinguishable from a body
    // that is the literal null.
    QTest::newRow("gateway page") << QByteArray("<html><body>502</body></html>")
                                  << QJsonValue(QJsonValue::Null);
    // Guards the handling of scalars. If a body were just put between brackets and its first
    // element taken, "1,2" would become the list [1,2] and pass as 1. It must give null.
    QTest::newRow("two scalars") << QByteArray("1,2") << QJsonValue(QJsonValue::Null);
    // Between brackets this body would read "[1],[2]", closing the wrapper early; it is not one
    // JSON value and must give null.
    QTest::newRow("wrapper escape") << QByteArray("1],[2") << QJsonValue(QJsonValue::Null);
    // Blank is not the same as empty: two spaces give null, while zero bytes give an empty record.
    QTest::newRow("blank") << QByteArray("  ") << QJsonValue(QJsonValue::Null);
    QTest::newRow("truncated record") << QByteArray(R"({"a":)") << QJsonValue(QJsonValue::Null);
}

void TestAccountAnswers::parse_answer_body() {
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, expected);
    QCOMPARE(AccountService::parse_answer_body(body), expected);
}

void TestAccountAnswers::answer_result_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QString>("error_code");
    QTest::addColumn<QString>("error");

    // Undefined marks a failed answer without data. It differs from null, which a successful
    // answer with an unreadable body carries, and QJsonValue's comparison keeps the two apart.
    const QJsonValue none(QJsonValue::Undefined);
    QTest::newRow("200 record") << 200 << QByteArray(R"({"ready":true})") << true
                                << json(R"({"ready":true})") << QString() << QString();
    QTest::newRow("204 empty") << 204 << QByteArray() << true << QJsonValue(QJsonObject())
                               << QString() << QString();
    // The status alone decides ok. An unreadable body does not turn a 200 into a failure; its data
    // is just null.
    QTest::newRow("200 not json") << 200 << QByteArray("OK") << true << QJsonValue(QJsonValue::Null)
                                  << QString() << QString();
    QTest::newRow("200 scalar") << 200 << QByteArray("7") << true << QJsonValue(7) << QString()
                                << QString();
    // The record holds both a numeric code and an error_code; error_code is the one reported.
    QTest::newRow("auth error")
        << 400 << QByteArray(R"({"code":400,"error_code":"invalid_credentials","msg":"x"})")
        << false << none << u"invalid_credentials"_s << u"E-mail alebo heslo nie je správne."_s;
    // The two lookups differ: the reported error_code stays empty because a code under "error" is
    // not copied there, yet the text is still chosen by it.
    QTest::newRow("older auth error names its code only under error")
        << 400 << QByteArray(R"({"error":"invalid_grant","error_description":"x"})") << false
        << none << QString() << u"E-mail alebo heslo nie je správne."_s;
    QTest::newRow("unconfirmed")
        << 400 << QByteArray(R"({"code":400,"error_code":"email_not_confirmed","msg":"x"})")
        << false << none << u"email_not_confirmed"_s
        << u"Pred prihlásením potvrďte svoju e-mailovú adresu."_s;
    // P0001 is PostgreSQL's code for an exception raised in a database function. The message is
    // shown to the member word for word, unlike the "x" texts in the rows above.
    QTest::newRow("database function message")
        << 400
        << QByteArray(R"({"code":"P0001","message":"Toto telefónne číslo už patrí inému účtu."})")
        << false << none << u"P0001"_s << u"Toto telefónne číslo už patrí inému účtu."_s;
    // No text belongs to PGRST301, so the 401 status chooses it, while the code itself is still
    // reported.
    QTest::newRow("expired token")
        << 401 << QByteArray(R"({"code":"PGRST301","message":"JWT expired"})") << false << none
        << u"PGRST301"_s << u"Prihlásenie vypršalo. Prihláste sa znova."_s;
    QTest::newRow("gateway page 502")
        << 502 << QByteArray("<html>Bad gateway</html>") << false << none << QString()
        << u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;
    QTest::newRow("gateway page 429")
        << 429 << QByteArray("<html>slow down</html>") << false << none << QString()
        << u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s;
    QTest::newRow("gateway page 401") << 401 << QByteArray("<html/>") << false << none << QString()
                                      << u"Prihlásenie vypršalo. Prihláste sa znova."_s;
    // Fields are read only from a record at the top level. The weak_password inside the list
    // affects neither the code nor the text.
    QTest::newRow("error list") << 400 << QByteArray(R"([{"error_code":"weak_password"}])") << false
                                << none << QString()
                                << u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;
    // A key that is present ends the search even when its value is null, so P0001 is not used and
    // the code is empty.
    QTest::newRow("held null error_code wins over code")
        << 400 << QByteArray(R"({"error_code":null,"code":"P0001"})") << false << none << QString()
        << u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;
    // The empty body would parse to an empty record, but a failed answer must still carry
    // Undefined as its data.
    QTest::newRow("3xx not followed is an error answer")
        << 302 << QByteArray() << false << none << QString()
        << u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;
}

void TestAccountAnswers::answer_result() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QJsonValue, data);
    QFETCH(QString, error_code);
    QFETCH(QString, error);

    const ServiceResult result = AccountService::answer_result(status, body);
    QCOMPARE(result.ok, ok);
    // The status is optional in the result, and QCOMPARE needs both sides to have the same type,
    // hence the wrapping.
    QCOMPARE(result.status, std::optional<int>(status));
    QCOMPARE(result.data, data);
    QCOMPARE(result.error_code, error_code);
    QCOMPARE(result.error, error);
    // answer_result() must leave these two at their defaults in every row, success or failure.
    QVERIFY(!result.pending_confirmation);
    QVERIFY(result.message.isEmpty());
}

// Many rows satisfy two rules at once and so fix their order: 429 beats a known code, validation
// codes beat the server's message, the message beats the existing-user text, and a known code
// beats the general 401 text. What no rule matches gets the general text. Reordering the rules in
// friendly_error() breaks these rows.
void TestAccountAnswers::friendly_error_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    const QString too_many = u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s;
    const QString wrong_password = u"E-mail alebo heslo nie je správne."_s;
    const QString check_data =
        u"Skontrolujte údaje. Heslo potrebuje aspoň 8 znakov, veľké písmeno a číslo."_s;
    const QString exists = u"Účet sa nepodarilo vytvoriť. Skúste prihlásenie alebo obnovu hesla."_s;
    const QString expired = u"Prihlásenie vypršalo. Prihláste sa znova."_s;
    const QString other = u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;

    QTest::newRow("429 before the code")
        << 429 << QByteArray(R"({"error_code":"invalid_credentials"})") << too_many;
    QTest::newRow("invalid_grant under code")
        << 400 << QByteArray(R"({"code":"invalid_grant"})") << wrong_password;
    // The message starts with "Zadajte", which would be shown as it is under another code; the
    // weak password code takes precedence.
    QTest::newRow("weak password")
        << 422 << QByteArray(R"({"error_code":"weak_password","msg":"Zadajte x"})") << check_data;
    QTest::newRow("validation beats the message")
        << 400 << QByteArray(R"({"error_code":"validation_failed","msg":"Zadajte platný e-mail."})")
        << check_data;
    QTest::newRow("message rows")
        << 400 << QByteArray(R"({"code":"P0001","message":"Dátum narodenia nie je platný."})")
        << u"Dátum narodenia nie je platný."_s;
    QTest::newRow("message Vyplňte")
        << 400 << QByteArray(R"({"msg":"Vyplňte meno."})") << u"Vyplňte meno."_s;
    QTest::newRow("message beats existing user")
        << 400 << QByteArray(R"({"error_code":"user_already_exists","msg":"Zadajte iný e-mail."})")
        << u"Zadajte iný e-mail."_s;
    // The message would qualify for display, but msg is present with null and is taken first, so
    // "message" is never looked at.
    QTest::newRow("message chain: held msg hides message")
        << 400 << QByteArray(R"({"msg":null,"message":"Zadajte x"})") << other;
    // Differs from a displayable message only in its small first letter, and so falls through to
    // the general text.
    QTest::newRow("message compared case-sensitively")
        << 400 << QByteArray(R"({"message":"zadajte x"})") << other;
    QTest::newRow("user_already_exists")
        << 422 << QByteArray(R"({"error_code":"user_already_exists"})") << exists;
    QTest::newRow("email_exists under error")
        << 422 << QByteArray(R"({"error":"email_exists"})") << exists;
    // An empty string holds its place just as null does: invalid_grant under "error" is ignored
    // and the general text results.
    QTest::newRow("code chain: held error_code hides error")
        << 400 << QByteArray(R"({"error_code":"","error":"invalid_grant"})") << other;
    QTest::newRow("code compared exactly")
        << 400 << QByteArray(R"({"error_code":"Invalid_credentials"})") << other;
    QTest::newRow("401 without a known code")
        << 401 << QByteArray(R"({"code":"PGRST301"})") << expired;
    // Together with the row above: 401 gives the expired text only when no known code explains the
    // failure better.
    QTest::newRow("401 with a known code")
        << 401 << QByteArray(R"({"error":"invalid_grant"})") << wrong_password;
    QTest::newRow("500 list") << 500 << QByteArray("[]") << other;
}

void TestAccountAnswers::friendly_error() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    // friendly_error() takes parsed JSON, so the body goes through parse_answer_body() first; a
    // fault there shows up in this test too.
    QCOMPARE(AccountService::friendly_error(status, AccountService::parse_answer_body(body)), text);
}

void TestAccountAnswers::trim_text_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("spaces and tabs") << u" \t jana@example.sk \r\n"_s << u"jana@example.sk"_s;
    QTest::newRow("inner space kept") << u" 12 34 "_s << u"12 34"_s;
    QTest::newRow("letter case kept") << u"  Jana@Example.SK"_s << u"Jana@Example.SK"_s;
    // The literal is split because a hex escape takes in every hex digit that follows: "\x1fab"
    // would be read as a single character. The _s suffix passes the length along, so the closing
    // NUL is part of the string and has to be trimmed.
    QTest::newRow("controls") << QString(u"\x01\x1f"
                                         "ab"
                                         "\x00"_s)
                              << u"ab"_s;
    // This is where trim_text() differs from QString::trimmed(), which would remove the
    // non-breaking and the ideographic space. Replacing one with the other breaks this row and the
    // next.
    QTest::newRow("non-breaking space kept") << u"\u00a0ab\u00a0"_s << u"\u00a0ab\u00a0"_s;
    QTest::newRow("ideographic space kept") << u"\u3000ab"_s << u"\u3000ab"_s;
    // QString's comparison treats null and empty strings as equal, so the row accepts either as
    // the result.
    QTest::newRow("only blanks") << u"   "_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestAccountAnswers::trim_text() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // The leading :: is needed because inside the class the plain name finds this test slot, which
    // hides the free function.
    QCOMPARE(::trim_text(input), expected);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAccountAnswers)
#include "test_account_answers.moc"
