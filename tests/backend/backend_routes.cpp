// The built-in answers of the test backend: authentication, the database
// functions and signed storage links, working on the member state that tests
// set up and read.

#include "backend/backend_server.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSet>
#include <QUuid>

namespace tilvora::test {

namespace {

// Signing (POST) and download (GET) share this prefix. Both cut it off by its length, so the
// closing slash must stay: what is left, such as `news/a.webp`, has to equal a key of objects_
// exactly.
const QString SIGN_PREFIX = QStringLiteral("/storage/v1/object/sign/tilvora-media/");
const QString RPC_PREFIX = QStringLiteral("/rest/v1/rpc/");
// Accepted language codes. default_snapshot() replaces any other value with "sk", while
// set_member_language refuses it.
const QStringList LANGUAGES = {"sk", "en", "hu", "de", "uk", "ru", "zh"};
// The channels a member may switch. They match the keys of "preferences" in default_snapshot(); a
// name added to one list needs adding to the other.
const QStringList CHANNELS = {"gifts", "coupons", "email"};

// Fills the buffer in whole 32-bit words, so bytes must be a multiple of 4; with 6, the last two
// bytes would stay uninitialised. The text has two digits per byte: 8 bytes give 16 characters.
QString random_hex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

QString six_digit_code() {
    // The upper bound is exclusive, so codes run from 100000 to 999999 and have six digits without
    // any padding.
    return QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
}

QString new_id() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString utc_now_text() {
    // Whole seconds only. The format string holds no zone, so the UTC offset is appended as text.
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("+00:00");
}

QString lower_email(const QString &email) {
    return email.toLower();
}

// Mails of one kind share one wait; sign-up codes and resends are one kind,
// recovery codes another.
QString mail_key(const char *kind, const QString &email) {
    // Gives keys such as "recovery:" followed by the address. send_mail() takes everything after
    // the first colon as the address, so kind must not contain a colon.
    return QLatin1String(kind) + QLatin1Char(':') + lower_email(email);
}

// The segments of a JWT use the URL alphabet and carry no "=" padding.
QByteArray base64url(const QByteArray &bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray compact(const QJsonObject &record) {
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

ScriptedAnswer validation_failed(const QString &msg) {
    return ScriptedAnswer::auth_error(400, QStringLiteral("validation_failed"), msg);
}

// P0001 is PostgreSQL's code for an exception raised inside a function; the message is the text
// that the function's author wrote for the member.
ScriptedAnswer raise(const QString &message) {
    return ScriptedAnswer::rpc_error(400, QStringLiteral("P0001"), message);
}

QJsonObject default_loyalty_rules() {
    QJsonArray rewards;
    // Only the first entry names std::pair; the bare braces after it take their type from it, so
    // one entry must stay spelled out. Each pair is purchases and percent: the fifth purchase
    // earns 10 percent, the tenth 15.
    for (const auto &[purchases, percent] : {std::pair{5, 10}, {10, 15}, {25, 20}})
        rewards.append(QJsonObject{
            {"purchases", purchases}, {"percent", percent}, {"image_path", QJsonValue::Null}});
    return QJsonObject{{"version", 1}, {"minimum_cents", 2000}, {"rewards", rewards}};
}

// Marks the notices named in ids by setting field, when it is still unset.
ScriptedAnswer mark_notices(MemberAccount *member, const QJsonObject &args, const char *field) {
    // Both checks on the list come before any notice is touched, so a refused call changes
    // nothing.
    const QJsonValue ids_value = args.value("p_ids");
    if (!ids_value.isArray())
        return raise(QStringLiteral("Chýba zoznam správ."));
    const QJsonArray ids = ids_value.toArray();
    // A list of exactly 200 still passes. The count is taken before duplicates collapse in the set
    // below.
    if (ids.size() > 200)
        return raise(QStringLiteral("Príliš veľa správ naraz."));
    // Ids may arrive as numbers or strings. Both become decimal text, so 42 and "42" mark the same
    // notice; going through qint64 keeps a large number from being written with an exponent.
    QSet<QString> wanted;
    for (const QJsonValue &id : ids)
        wanted.insert(id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString());
    QJsonArray notices = member->snapshot.value("notices").toArray();
    for (qsizetype i = 0; i < notices.size(); ++i) {
        QJsonObject notice = notices[i].toObject();
        const QString field_name = QLatin1String(field);
        // The notice's own id is turned into text the same way. A field that already has a time is
        // left alone, so a repeated call keeps the first time; null and absent both count as
        // unset.
        if (wanted.contains(notice.value("id").toVariant().toString()) &&
            (notice.value(field_name).isNull() || notice.value(field_name).isUndefined())) {
            notice.insert(field_name, utc_now_text());
            // The object taken from the array is a copy, so it has to be put back, just as the
            // whole array is put back into the snapshot after the loop.
            notices[i] = notice;
        }
    }
    member->snapshot.insert("notices", notices);
    // Ids that match no notice are passed over silently; the answer is 204 even when nothing was
    // marked.
    return ScriptedAnswer::empty(204);
}

// The short form shared by the thread list and the detail answer. Messages are left out, and the
// detail adds them beside it.
QJsonObject thread_record(const SupportThreadState &thread) {
    return QJsonObject{{"id", thread.id}, {"subject", thread.subject}, {"status", thread.status}};
}

} // namespace

// --- member state ---

QJsonObject BackendServer::default_snapshot(const QString &customer_id, const QString &email,
                                            const QJsonObject &metadata) {
    // The one coupon that a new member starts with. Its code is "20" followed by the customer id,
    // so customer 100000000001 gets 20100000000001; changing the id later means rebuilding the
    // coupon too.
    const QJsonObject welcome{{"id", new_id()},
                              {"code", QString(QStringLiteral("20") + customer_id)},
                              {"percent", 10},
                              {"kind", "welcome"},
                              {"milestone", QJsonValue::Null},
                              {"used", false},
                              {"expires_at", QJsonValue::Null},
                              {"title", QJsonValue::Null},
                              {"terms", QJsonValue::Null},
                              {"image_path", QJsonValue::Null}};
    // Sign-up data is optional here: missing names and phone become empty text, a missing birth
    // date becomes 1990-01-01, and an unknown or missing language becomes "sk". Of the three
    // channels, only "email" can start switched on.
    const QString language = metadata.value("preferred_language").toString();
    return QJsonObject{
        {"customer_id", customer_id},
        {"first_name", metadata.value("first_name").toString()},
        {"last_name", metadata.value("last_name").toString()},
        {"email", email},
        {"phone", metadata.value("phone").toString()},
        {"birth_date", metadata.value("birth_date").toString(QStringLiteral("1990-01-01"))},
        {"birth_date_changed_on", QJsonValue::Null},
        {"preferred_language", LANGUAGES.contains(language) ? language : QStringLiteral("sk")},
        {"coupons", QJsonArray{welcome}},
        {"preferences", QJsonObject{{"gifts", false},
                                    {"coupons", false},
                                    {"email", metadata.value("marketing_email").toBool()}}},
        {"loyalty_rules", default_loyalty_rules()},
        {"qualifying_purchases", 0},
        {"gifts", QJsonArray{}},
        {"notices", QJsonArray{}},
    };
}

// Stores a fresh account under the lower-case address and replaces any account already there, user
// id included. The reference returned is to the stored account, so what a caller changes through
// it lasts.
MemberAccount &BackendServer::add_account(const QString &email, const QString &password,
                                          bool confirmed) {
    MemberAccount member;
    member.user_id = new_id();
    member.email = email;
    member.password = password;
    member.confirmed = confirmed;
    // The counter is added to a twelve-digit base, which gives ids of equal length and a different
    // one for each account added.
    const QString customer_id = QString::number(100000000000LL + next_customer_++);
    member.snapshot = default_snapshot(customer_id, email);
    auto &slot = accounts_[lower_email(email)];
    slot = std::move(member);
    return slot;
}

// The lookup ignores case and gives nullptr for an address that has no account.
MemberAccount *BackendServer::account(const QString &email) {
    const auto found = accounts_.find(lower_email(email));
    return found == accounts_.end() ? nullptr : &found->second;
}

// Applies the rule of the data API, which is looser than access_token_valid(): a token whose
// session has ended may still find its member here. Gives nullptr when the token is refused or its
// account is not there.
MemberAccount *BackendServer::account_for_token(const QString &access_token) {
    if (!taken_by_data_api(standing(access_token)))
        return nullptr;
    return account(access_tokens_.value(access_token).email);
}

bool BackendServer::access_token_valid(const QString &token) const {
    return standing(token) == TokenStanding::live;
}

// Judges a token by the server's own table, not by the claims inside it. Expiry is tested before
// the session, so an expired token of an ended session counts as expired.
BackendServer::TokenStanding BackendServer::standing(const QString &access_token) const {
    const auto found = access_tokens_.constFind(access_token);
    if (found == access_tokens_.constEnd())
        return TokenStanding::unknown;
    // The second named by expires_at is already too late: a token issued at 1000 for 60 seconds
    // works up to 1059. The flag lets a test expire a token without moving the clock.
    if (found->expired || now() >= found->expires_at)
        return TokenStanding::expired;
    if (ended_sessions_.contains(found->session))
        return TokenStanding::session_ended;
    return TokenStanding::live;
}

// The data API does not look the session up, so after a logout an access token goes on working
// there until it expires. The old behaviour refuses such a token here as well.
bool BackendServer::taken_by_data_api(TokenStanding standing) const {
    return standing == TokenStanding::live ||
           (standing == TokenStanding::session_ended &&
            !old_behaviour(OldBehaviour::ended_session_refused_everywhere));
}

// The entry stays in the table, so the token then counts as expired rather than unknown, and the
// two get different errors. A token that was never issued is ignored.
void BackendServer::expire_access_token(const QString &token) {
    const auto found = access_tokens_.find(token);
    if (found != access_tokens_.end())
        found->expired = true;
}

void BackendServer::expire_all_access_tokens() {
    for (AccessTokenState &state : access_tokens_)
        state.expired = true;
}

// Taken out of both tables, so the next use is answered as "not found". Left among the spent ones,
// it could count as a reuse and end the session.
void BackendServer::revoke_refresh_token(const QString &token) {
    refresh_tokens_.remove(token);
    spent_refresh_tokens_.remove(token);
}

// The path is given without the bucket prefix, in the form left after SIGN_PREFIX is cut off.
// Storing under an existing path replaces its bytes.
void BackendServer::put_object(const QString &path, QByteArray bytes) {
    objects_.insert(path, std::move(bytes));
}

void MemberAccount::append_to(const QString &list_key, const QJsonObject &record) {
    // JSON values are copies, so the list is read, extended and written back. A key that is
    // missing or holds no array starts as an empty list.
    QJsonArray list = snapshot.value(list_key).toArray();
    list.append(record);
    snapshot.insert(list_key, list);
}

// A date set by the test wins; without one the machine's local date is used.
QDate BackendServer::today() const {
    return today_.isValid() ? today_ : QDate::currentDate();
}

QJsonObject BackendServer::user_record(const MemberAccount &member) const {
    // The identity carries the address in lower case, while the user record below keeps the
    // spelling of the account.
    const QJsonObject identity{
        {"identity_id", member.user_id},
        {"id", member.user_id},
        {"user_id", member.user_id},
        {"identity_data", QJsonObject{{"email", member.email},
                                      {"email_verified", member.confirmed},
                                      {"sub", member.user_id}}},
        {"provider", "email"},
        {"email", lower_email(member.email)},
    };
    // The confirmation time is the moment of this answer, since the account keeps only a yes or
    // no; it is null while unconfirmed. Two answers for one member can therefore differ in that
    // field.
    return QJsonObject{
        {"id", member.user_id},
        {"aud", "authenticated"},
        {"role", "authenticated"},
        {"email", member.email},
        {"phone", ""},
        {"email_confirmed_at", member.confirmed ? QJsonValue(utc_now_text()) : QJsonValue()},
        {"app_metadata", QJsonObject{{"provider", "email"}, {"providers", QJsonArray{"email"}}}},
        {"user_metadata", member.metadata},
        {"identities", QJsonArray{identity}},
        {"is_anonymous", false},
    };
}

// Shaped like the backend's own: a signed JWT of a few hundred bytes whose
// claims carry the expiry. Nothing in the app reads inside it.
QString BackendServer::access_token_for(const MemberAccount &member, int session, qint64 issued,
                                        qint64 expires_at) const {
    const QJsonObject header{{"alg", "HS256"}, {"typ", "JWT"}, {"kid", "tilvora-test"}};
    QJsonObject claims;
    claims.insert("iss", QString(base_url() + QStringLiteral("/auth/v1")));
    claims.insert("sub", member.user_id);
    claims.insert("aud", "authenticated");
    // The same value goes into the table entry that standing() checks, so the claim and the server
    // agree unless a test expires the token by hand.
    claims.insert("exp", expires_at);
    claims.insert("iat", issued);
    claims.insert("email", member.email);
    claims.insert("phone", "");
    claims.insert("app_metadata",
                  QJsonObject{{"provider", "email"}, {"providers", QJsonArray{"email"}}});
    claims.insert("user_metadata", QJsonObject{{"email_verified", member.confirmed}});
    claims.insert("role", "authenticated");
    claims.insert("aal", "aal1");
    claims.insert("amr", QJsonArray{QJsonObject{{"method", "password"}, {"timestamp", issued}}});
    // A name-based UUID: the same session number gives the same id each time, so tokens issued by
    // a refresh keep the session_id of the sign-in.
    claims.insert(
        "session_id",
        QUuid::createUuidV5(QUuid(), QString::number(session)).toString(QUuid::WithoutBraces));
    claims.insert("jti", new_id()); // two tokens of one session within a second still differ
    claims.insert("is_anonymous", false);
    // The signature covers the two encoded segments with the dot between them, exactly as they are
    // sent. Encoding the claims a second time for the answer could break the match.
    const QByteArray signing_input = base64url(compact(header)) + '.' + base64url(compact(claims));
    const QByteArray signature =
        QMessageAuthenticationCode::hash(signing_input, jwt_secret_, QCryptographicHash::Sha256);
    return QString::fromLatin1(signing_input + '.' + base64url(signature));
}

ScriptedAnswer BackendServer::session_answer(MemberAccount &member, int session,
                                             const QString &refresh_token) {
    // A positive number continues that session, as a refresh does; otherwise a new session begins
    // and takes the next number.
    const int id = session > 0 ? session : next_session_++;
    const qint64 issued = now();
    // Without a lifetime set by the test the default applies, but the answer then leaves out
    // expires_in and expires_at, so a client has to cope without them.
    const qint64 expires_at = issued + expires_in_.value_or(TOKEN_LIFETIME_SECONDS);
    last_access_ = access_token_for(member, id, issued, expires_at);
    access_tokens_.insert(last_access_,
                          AccessTokenState{lower_email(member.email), id, expires_at, false});
    // An empty argument means a new refresh token: 16 random hex digits cut to 12. A given one is
    // handed out again and is not inserted, because it is already live.
    if (refresh_token.isEmpty()) {
        last_refresh_ = random_hex(8).left(12);
        refresh_tokens_.insert(last_refresh_, TokenState{lower_email(member.email), id});
    } else {
        // Either way last_refresh_ names the token in this answer; refresh() reads it right
        // afterwards to record the successor.
        last_refresh_ = refresh_token;
    }
    ++sessions_issued_;
    QJsonObject answer{{"access_token", last_access_},
                       {"token_type", "bearer"},
                       {"refresh_token", last_refresh_},
                       {"user", user_record(member)}};
    if (expires_in_) {
        answer.insert("expires_in", *expires_in_);
        answer.insert("expires_at", expires_at);
    }
    return ScriptedAnswer::json(200, answer);
}

// The session and its refresh tokens end; its access tokens are refused from
// now on wherever the session is looked up (see standing()).
void BackendServer::end_session(int session) {
    // The session's access tokens stay in their table on purpose: that is how standing() can
    // report an ended session instead of an unknown token.
    ended_sessions_.insert(session);
    // erase() returns the iterator after the removed entry, so the loop steps forward by hand only
    // when it keeps one.
    for (auto it = refresh_tokens_.begin(); it != refresh_tokens_.end();)
        it = it->session == session ? refresh_tokens_.erase(it) : std::next(it);
    for (auto it = spent_refresh_tokens_.begin(); it != spent_refresh_tokens_.end();)
        it = it->session == session ? spent_refresh_tokens_.erase(it) : std::next(it);
}

// Decides whether a mail may go out and counts it; it sends nothing itself. An empty result means
// yes, and the caller then makes the code and emits code_mailed. A caller must ask before it
// changes the account.
std::optional<ScriptedAnswer> BackendServer::send_mail(const QString &key) {
    const qint64 at = now();
    const auto last = last_mail_at_.constFind(key);
    // With an interval of 60 and the last mail at 1000, a request at 1020 is refused with 40
    // seconds to wait, and one at 1060 passes. A refusal returns before the time is stored, so
    // asking again does not lengthen the wait.
    if (!old_behaviour(OldBehaviour::no_mail_rate_limit) && last != last_mail_at_.constEnd() &&
        at - *last < MAIL_INTERVAL_SECONDS)
        return ScriptedAnswer::mail_rate_limit(int(MAIL_INTERVAL_SECONDS - (at - *last)));
    last_mail_at_.insert(key, at);
    // Counts by address alone: sign-up and recovery mails add up in one number, although each kind
    // has its own wait.
    ++mails_sent_[key.mid(key.indexOf(QLatin1Char(':')) + 1)];
    return std::nullopt;
}

int BackendServer::mails_sent(const QString &email) const {
    return mails_sent_.value(lower_email(email));
}

// --- routing ---

ScriptedAnswer BackendServer::built_in(const LoggedRequest &request) {
    const QString path = request.path();
    const QByteArray &method = request.method;
    if (method == "GET" && path.startsWith(SIGN_PREFIX))
        return storage_get(request); // a signed link carries its own token, no key

    // A missing key and a wrong key get different messages. Both are refused before any route is
    // looked at, so even an unknown path answers 401 without a valid key.
    const QByteArray key = request.header("apikey");
    if (key.isNull())
        return ScriptedAnswer::json(
            401, QJsonObject{{"message", "No API key found in request"},
                             {"hint", "No `apikey` request header or url param was found."}});
    if (QString::fromUtf8(key) != publishable_key_)
        return ScriptedAnswer::json(
            401,
            QJsonObject{{"message", "Invalid API key"},
                        {"hint", "Double check your Supabase `anon` or `service_role` API key."}});

    // Fixed paths must match exactly. Function calls and signing compare only the prefix, because
    // the rest of the path carries the function's name or the object's path.
    if (method == "POST" && path == QLatin1String("/auth/v1/signup"))
        return auth_signup(request);
    if (method == "POST" && path == QLatin1String("/auth/v1/token"))
        return auth_token(request);
    if (method == "POST" && path == QLatin1String("/auth/v1/verify"))
        return auth_verify(request);
    if (method == "POST" && path == QLatin1String("/auth/v1/resend"))
        return auth_resend(request);
    if (method == "POST" && path == QLatin1String("/auth/v1/recover"))
        return auth_recover(request);
    if ((method == "PUT" || method == "GET") && path == QLatin1String("/auth/v1/user"))
        return auth_user(request);
    if (method == "POST" && path == QLatin1String("/auth/v1/logout"))
        return auth_logout(request);
    if (method == "POST" && path.startsWith(RPC_PREFIX))
        return rpc(request);
    if (method == "POST" && path.startsWith(SIGN_PREFIX))
        return storage_sign(request);
    // Also reached by a known path with the wrong method, such as a GET on the sign-up route.
    return ScriptedAnswer::json(404,
                                QJsonObject{{"message", "no Route matched with those values"}});
}

// --- authentication ---

ScriptedAnswer BackendServer::auth_signup(const LoggedRequest &request) {
    const QJsonObject body = request.object();
    const QString email = body.value("email").toString();
    const QString password = body.value("password").toString();
    // Spaces around the address are refused rather than trimmed, so they cannot become part of an
    // account's key.
    if (!email.contains(QLatin1Char('@')) || email.trimmed() != email)
        return validation_failed(
            QStringLiteral("Unable to validate email address: invalid format"));
    if (password.size() < 6)
        return ScriptedAnswer::weak_password();
    MemberAccount *existing = account(email);
    if (existing && existing->confirmed) {
        // With automatic confirmation a sign-up answers with a session, which cannot be given for
        // someone else's account, so the address has to be refused openly.
        if (autoconfirm_ || old_behaviour(OldBehaviour::existing_address_refused))
            return ScriptedAnswer::auth_error(422, QStringLiteral("user_already_exists"),
                                              QStringLiteral("User already registered"));
        // A made-up user without identities; no mail goes out. The answer
        // looks like any other, so it tells nobody that the address exists.
        const QString now_text = utc_now_text();
        return ScriptedAnswer::json(
            200, QJsonObject{{"id", new_id()},
                             {"aud", "authenticated"},
                             {"role", "authenticated"},
                             {"email", email},
                             {"phone", ""},
                             {"confirmation_sent_at", now_text},
                             {"app_metadata", QJsonObject{{"provider", "email"},
                                                          {"providers", QJsonArray{"email"}}}},
                             {"user_metadata", QJsonObject{}},
                             {"identities", QJsonArray{}},
                             {"created_at", now_text},
                             {"updated_at", now_text},
                             {"is_anonymous", false}});
    }
    if (existing) {
        // Not yet confirmed: the first password, data and user id stay; only
        // a new code is mailed.
        if (auto refused = send_mail(mail_key("confirmation", email)))
            return *refused;
        // The new code replaces the earlier one, so only the code from the latest mail works.
        existing->confirmation_code = six_digit_code();
        emit code_mailed(QStringLiteral("signup"), existing->email, existing->confirmation_code);
        QJsonObject user = user_record(*existing);
        user.insert("confirmation_sent_at", utc_now_text());
        return ScriptedAnswer::json(200, user);
    }
    // Asked before the account is added: a sign-up refused for its mail rate leaves no account
    // behind. With automatic confirmation no mail goes out, so no wait applies.
    if (!autoconfirm_) {
        if (auto refused = send_mail(mail_key("confirmation", email)))
            return *refused;
    }
    MemberAccount &member = add_account(email, password, autoconfirm_);
    member.metadata = body.value("data").toObject();
    // add_account() built its snapshot without the sign-up data. It is built again with that data
    // but the same customer id, which is read from the old snapshot before it is overwritten.
    member.snapshot =
        default_snapshot(member.snapshot.value("customer_id").toString(), email, member.metadata);
    if (autoconfirm_)
        return session_answer(member);
    member.confirmation_code = six_digit_code();
    emit code_mailed(QStringLiteral("signup"), member.email, member.confirmation_code);
    QJsonObject user = user_record(member);
    user.insert("confirmation_sent_at", utc_now_text());
    return ScriptedAnswer::json(200, user);
}

ScriptedAnswer BackendServer::auth_token(const LoggedRequest &request) {
    const QJsonObject body = request.object();
    const QString grant = request.query_item(QStringLiteral("grant_type"));
    if (grant == QLatin1String("password")) {
        MemberAccount *member = account(body.value("email").toString());
        // An unknown address and a wrong password give the same answer, so neither shows whether
        // an account exists.
        if (!member || member->password != body.value("password").toString())
            return ScriptedAnswer::auth_error(400, QStringLiteral("invalid_credentials"),
                                              QStringLiteral("Invalid login credentials"));
        // Checked only after the password, so just someone who knows it learns that the address is
        // unconfirmed.
        if (!member->confirmed)
            return ScriptedAnswer::auth_error(400, QStringLiteral("email_not_confirmed"),
                                              QStringLiteral("Email not confirmed"));
        return session_answer(*member);
    }
    if (grant == QLatin1String("refresh_token"))
        return refresh(body.value("refresh_token").toString());
    return validation_failed(QStringLiteral("unsupported_grant_type"));
}

ScriptedAnswer BackendServer::refresh_refused(const QString &code, const QString &msg) const {
    // The legacy form gives each refusal the one code invalid_grant, so a client can tell them
    // apart by the message alone.
    if (old_behaviour(OldBehaviour::legacy_refresh_errors))
        return ScriptedAnswer::legacy_auth_error(400, QStringLiteral("invalid_grant"), msg);
    return ScriptedAnswer::auth_error(400, code, msg);
}

// Refresh tokens rotate: each works once. The one just replaced still gives
// the current session for a few seconds (two tabs refreshing at once); any
// later reuse of a replaced token is taken as theft and ends the session.
ScriptedAnswer BackendServer::refresh(const QString &token) {
    const auto live = refresh_tokens_.constFind(token);
    if (live != refresh_tokens_.constEnd()) {
        // Copied out because the erase below invalidates the iterator, and the address and session
        // are still needed. The token is used up even when its account turns out to be missing.
        const TokenState state = *live;
        refresh_tokens_.erase(live);
        MemberAccount *member = account(state.email);
        if (!member)
            return refresh_refused(QStringLiteral("user_not_found"),
                                   QStringLiteral("User not found"));
        ScriptedAnswer answer = session_answer(*member, state.session);
        // Must follow session_answer(), which has just put the new token into last_refresh_.
        // Before that call the field still holds an earlier token, and the wrong successor would
        // be recorded.
        spent_refresh_tokens_.insert(
            token, SpentRefresh{state.email, state.session, last_refresh_, now()});
        return answer;
    }
    const auto spent = spent_refresh_tokens_.constFind(token);
    if (spent == spent_refresh_tokens_.constEnd())
        return refresh_refused(QStringLiteral("refresh_token_not_found"),
                               QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    // Copied because end_session() below removes this very entry from the table.
    const SpentRefresh reuse = *spent;
    MemberAccount *member = account(reuse.email);
    // The grace holds only while the successor is itself unused. After A was replaced by B and B
    // by C, using A again ends the session even within the allowed seconds. Otherwise the answer
    // has a new access token but the same refresh token B.
    if (member && refresh_tokens_.contains(reuse.successor) &&
        now() - reuse.spent_at <= REFRESH_REUSE_SECONDS)
        return session_answer(*member, reuse.session, reuse.successor);
    end_session(reuse.session);
    return refresh_refused(QStringLiteral("refresh_token_already_used"),
                           QStringLiteral("Invalid Refresh Token: Already Used"));
}

ScriptedAnswer BackendServer::auth_verify(const LoggedRequest &request) {
    const QJsonObject body = request.object();
    const QString type = body.value("type").toString();
    if (type != QLatin1String("signup") && type != QLatin1String("recovery"))
        return validation_failed(QStringLiteral("Verify requires a verification type"));
    MemberAccount *member = account(body.value("email").toString());
    const QString token = body.value("token").toString();
    QString *expected = nullptr;
    // Points at the stored code of the kind asked for, so one comparison serves both kinds and the
    // matching code can be cleared through the same pointer.
    if (member)
        expected =
            type == QLatin1String("signup") ? &member->confirmation_code : &member->recovery_code;
    // The test for an empty code matters: with no code pending, an empty token in the request
    // would otherwise equal it and sign the caller in.
    if (!expected || expected->isEmpty() || *expected != token)
        return ScriptedAnswer::auth_error(403, QStringLiteral("otp_expired"),
                                          QStringLiteral("Token has expired or is invalid"));
    // A code works once. Using a recovery code also confirms the address, since it proves that the
    // mail arrived; an unconfirmed member can get in that way.
    expected->clear();
    member->confirmed = true;
    return session_answer(*member);
}

ScriptedAnswer BackendServer::auth_resend(const LoggedRequest &request) {
    const QJsonObject body = request.object();
    if (body.value("type").toString() != QLatin1String("signup"))
        return validation_failed(
            QStringLiteral("Missing one of these types: signup, email_change"));
    const QString email = body.value("email").toString();
    MemberAccount *member = account(email);
    // An unknown or already confirmed address gets the same empty answer as a successful resend,
    // but no code is made and nothing is mailed.
    if (member && !member->confirmed) {
        if (auto refused = send_mail(mail_key("confirmation", email)))
            return *refused;
        member->confirmation_code = six_digit_code();
        emit code_mailed(QStringLiteral("signup"), member->email, member->confirmation_code);
    }
    return ScriptedAnswer::json(200, QJsonObject{});
}

ScriptedAnswer BackendServer::auth_recover(const LoggedRequest &request) {
    const QString email = request.object().value("email").toString();
    if (!email.contains(QLatin1Char('@')))
        return validation_failed(
            QStringLiteral("Unable to validate email address: invalid format"));
    if (MemberAccount *member = account(email)) {
        // Recovery has its own key, so a sign-up code mailed a moment ago does not hold it back.
        // Unconfirmed accounts may ask too.
        if (auto refused = send_mail(mail_key("recovery", email)))
            return *refused;
        member->recovery_code = six_digit_code();
        emit code_mailed(QStringLiteral("recovery"), member->email, member->recovery_code);
    }
    return ScriptedAnswer::json(200, QJsonObject{}); // same answer for unknown addresses
}

// The refusal of /auth/v1/user and logout for the request's token, when it
// has one to give. The token is checked before its session is looked up.
ScriptedAnswer BackendServer::user_token_refused(const LoggedRequest &request) const {
    // This status covers tokens that were sent but refused. A request with no token at all gets
    // 401 under either behaviour.
    const int status = old_behaviour(OldBehaviour::user_errors_unauthorized) ? 401 : 403;
    const QString bearer = request.bearer();
    if (bearer.isEmpty())
        return ScriptedAnswer::auth_error(401, QStringLiteral("no_authorization"),
                                          QStringLiteral("This endpoint requires a Bearer token"));
    switch (standing(bearer)) {
    case TokenStanding::session_ended:
        return ScriptedAnswer::auth_error(
            status, QStringLiteral("session_not_found"),
            QStringLiteral("Session from session_id claim in JWT does not exist"));
    case TokenStanding::unknown:
        return ScriptedAnswer::auth_error(status, QStringLiteral("bad_jwt"),
                                          QStringLiteral("invalid JWT: unable to parse or verify "
                                                         "signature, token signature is invalid"));
    default:
        return ScriptedAnswer::auth_error(status, QStringLiteral("bad_jwt"),
                                          QStringLiteral("invalid JWT: unable to parse or verify "
                                                         "signature, token has invalid claims: "
                                                         "token is expired"));
    }
}

ScriptedAnswer BackendServer::auth_user(const LoggedRequest &request) {
    // Stricter than the data API: the token must be fully live. account_for_token() alone would
    // still let in one whose session has ended.
    MemberAccount *member =
        access_token_valid(request.bearer()) ? account_for_token(request.bearer()) : nullptr;
    if (!member)
        return user_token_refused(request);
    if (request.method == "PUT") {
        const QJsonValue password = request.object().value("password");
        // A PUT without a password changes nothing and returns the user as a GET does. A password
        // that is not a string reads as empty text and is refused as too short.
        if (!password.isUndefined()) {
            if (password.toString().size() < 6)
                return ScriptedAnswer::weak_password();
            if (password.toString() == member->password)
                return ScriptedAnswer::auth_error(
                    422, QStringLiteral("same_password"),
                    QStringLiteral("New password should be different from the old password."));
            // Open sessions and their tokens stay as they are; only the next password sign-in
            // needs the new one.
            member->password = password.toString();
        }
    }
    return ScriptedAnswer::json(200, user_record(*member));
}

ScriptedAnswer BackendServer::auth_logout(const LoggedRequest &request) {
    if (!access_token_valid(request.bearer()))
        return user_token_refused(request);
    // Ends just the session of this token; the member's other sessions go on. A second logout with
    // the same token finds the session ended and is refused above.
    end_session(access_tokens_.value(request.bearer()).session);
    return ScriptedAnswer::empty(204);
}

// --- database functions ---

ScriptedAnswer BackendServer::rpc(const LoggedRequest &request) {
    const QString name = request.path().mid(RPC_PREFIX.size());
    const QString bearer = request.bearer();
    MemberAccount *member = nullptr;
    // A bearer token that is sent must be good, even for a function open to everyone. With none
    // sent, the call goes on with no member.
    if (!bearer.isEmpty()) {
        const TokenStanding token = standing(bearer);
        if (token == TokenStanding::unknown) {
            // Starts from the "expired" answer and rewrites its text in the body and in the last
            // header, so the header that carries the message has to stay last in jwt_expired().
            ScriptedAnswer answer = ScriptedAnswer::jwt_expired(QStringLiteral("PGRST301"));
            answer.body.replace("JWT expired", "JWT invalid");
            answer.headers.last().second.replace("JWT expired", "JWT invalid");
            return answer;
        }
        if (!taken_by_data_api(token))
            return ScriptedAnswer::jwt_expired(expired_jwt_code_);
        member = account_for_token(bearer);
    }
    const auto function = functions_.constFind(name);
    if (function == functions_.constEnd())
        return ScriptedAnswer::rpc_error(404, QStringLiteral("PGRST202"),
                                         QStringLiteral("Could not find the function public.") +
                                             name + QStringLiteral(" in the schema cache"));
    // Handlers that require a member use the pointer without testing it; this check is what
    // guarantees it is not null.
    if (function->requires_member && !member)
        return ScriptedAnswer::rpc_error(401, QStringLiteral("42501"),
                                         QStringLiteral("permission denied for function ") + name);
    // Functions without arguments also need a JSON object as the body, if only an empty one.
    if (!request.json.isObject())
        return ScriptedAnswer::rpc_error(400, QStringLiteral("PGRST102"),
                                         QStringLiteral("Empty or invalid json"));
    return function->handler(member, request.object());
}

void BackendServer::install_default_functions() {
    set_rpc_handler(QStringLiteral("account_snapshot"),
                    [](MemberAccount *member, const QJsonObject &) {
                        return ScriptedAnswer::json(200, member->snapshot);
                    });

    set_rpc_handler(QStringLiteral("update_member_profile"), [this](MemberAccount *member,
                                                                    const QJsonObject &args) {
        const QString first = args.value("p_first_name").toString().trimmed();
        const QString last = args.value("p_last_name").toString().trimmed();
        const QString phone = args.value("p_phone").toString().trimmed();
        const QString birth_text = args.value("p_birth_date").toString();
        if (first.isEmpty() || last.isEmpty())
            return raise(QStringLiteral("Vyplňte meno a priezvisko."));
        // The local variable hides the method of the same name, hence the explicit this.
        const QDate today = this->today();
        const QDate birth = QDate::fromString(birth_text, Qt::ISODate);
        // Today and any day from 1900 on are accepted; a date in the future is not.
        if (!birth.isValid() || birth.year() < 1900 || birth > today)
            return raise(QStringLiteral("Dátum narodenia nie je platný."));
        // Compares with each account but the member's own, so saving an unchanged phone works. An
        // empty phone is skipped, because several members may have none.
        for (const auto &[key, other] : accounts_)
            if (&other != member && !phone.isEmpty() &&
                other.snapshot.value("phone").toString() == phone)
                return raise(QStringLiteral("Toto telefónne číslo už patrí inému účtu."));
        QJsonObject &snapshot = member->snapshot;
        // Only a real change counts against the limit, so a profile saved with the same birth date
        // does not start the six months again.
        if (snapshot.value("birth_date").toString() != birth_text) {
            // Self-service changes of the birth date: once in 6 calendar months.
            const QDate last_change = QDate::fromString(
                snapshot.value("birth_date_changed_on").toString().left(10), Qt::ISODate);
            // A change on 15 January allows the next one from 15 July on; 14 July is still
            // refused. If no change was recorded, the date is invalid and the first change passes.
            const QDate next_change = last_change.addMonths(6);
            if (last_change.isValid() && today < next_change)
                return raise(QStringLiteral("Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. "
                                            "Ďalšia zmena bude možná od %1. %2. %3.")
                                 .arg(next_change.day())
                                 .arg(next_change.month())
                                 .arg(next_change.year()));
            // The last refusal is behind us here. The writes start only now, so a refused update
            // leaves the snapshot as it was.
            snapshot.insert("birth_date_changed_on", today.toString(Qt::ISODate));
        }
        snapshot.insert("first_name", first);
        snapshot.insert("last_name", last);
        snapshot.insert("phone", phone);
        snapshot.insert("birth_date", birth_text);
        return ScriptedAnswer::json(200, snapshot);
    });

    set_rpc_handler(QStringLiteral("set_member_preference"), [](MemberAccount *member,
                                                                const QJsonObject &args) {
        const QString channel = args.value("p_channel").toString();
        if (!CHANNELS.contains(channel))
            return raise(QStringLiteral("Neznámy kanál upozornení."));
        // The consent must be a real JSON boolean; the text "true" is refused. The version has to
        // be given but is not kept in the snapshot.
        if (!args.value("p_granted").isBool() || args.value("p_version").toString().isEmpty())
            return raise(QStringLiteral("Chýba súhlas alebo jeho verzia."));
        QJsonObject preferences = member->snapshot.value("preferences").toObject();
        preferences.insert(channel, args.value("p_granted").toBool());
        member->snapshot.insert("preferences", preferences);
        return ScriptedAnswer::json(200, member->snapshot);
    });

    set_rpc_handler(QStringLiteral("set_member_language"),
                    [](MemberAccount *member, const QJsonObject &args) {
                        // An unknown code is an error here and leaves the current language in
                        // place.
                        const QString language = args.value("p_language").toString();
                        if (!LANGUAGES.contains(language))
                            return raise(QStringLiteral("Nepodporovaný jazyk."));
                        member->snapshot.insert("preferred_language", language);
                        return ScriptedAnswer::json(200, member->snapshot);
                    });

    set_rpc_handler(QStringLiteral("mark_member_notices_read"),
                    [](MemberAccount *member, const QJsonObject &args) {
                        // Reading and presenting are recorded in separate fields, so marking a
                        // notice as read does not mark it as presented.
                        return mark_notices(member, args, "read_at");
                    });
    set_rpc_handler(QStringLiteral("mark_member_notices_presented"),
                    [](MemberAccount *member, const QJsonObject &args) {
                        return mark_notices(member, args, "presented_at");
                    });

    set_rpc_handler(QStringLiteral("member_support_threads"),
                    [](MemberAccount *member, const QJsonObject &) {
                        QJsonArray threads;
                        // Threads come in the order they were started, because new ones are added
                        // at the end of the member's list.
                        for (const SupportThreadState &thread : member->support_threads)
                            threads.append(thread_record(thread));
                        return ScriptedAnswer::json(200, QJsonObject{{"threads", threads}});
                    });

    set_rpc_handler(QStringLiteral("member_support_detail"), [](MemberAccount *member,
                                                                const QJsonObject &args) {
        const QString id = args.value("p_id").toString();
        // Searches the member's own threads only, so the id of someone else's thread gives the
        // same error as one that does not exist.
        for (const SupportThreadState &thread : member->support_threads) {
            if (thread.id != id)
                continue;
            QJsonArray messages;
            for (const SupportMessage &message : thread.messages)
                messages.append(
                    QJsonObject{{"author_kind", message.author_kind}, {"body", message.body}});
            return ScriptedAnswer::json(
                200, QJsonObject{{"thread", thread_record(thread)}, {"messages", messages}});
        }
        return raise(QStringLiteral("Konverzácia neexistuje."));
    });

    set_rpc_handler(
        QStringLiteral("send_support_message"), [](MemberAccount *member, const QJsonObject &args) {
            const QString request_id = args.value("p_request_id").toString();
            const QJsonValue thread_id = args.value("p_thread_id");
            const QString subject = args.value("p_subject").toString().trimmed();
            const QString body = args.value("p_body").toString().trimmed();
            if (request_id.isEmpty())
                return raise(QStringLiteral("Chýba identifikátor požiadavky."));
            // Stands before the checks on the text, so a retry gets its thread id back whatever
            // else it carries, and no second message is stored.
            if (member->support_requests.contains(request_id)) // a retry of a message already taken
                return ScriptedAnswer::json(
                    200, QJsonObject{{"thread_id", member->support_requests.value(request_id)}});
            if (body.isEmpty())
                return raise(QStringLiteral("Vyplňte text správy."));
            SupportThreadState *thread = nullptr;
            // No thread id, or null, opens a new thread and needs a subject. For an existing
            // thread the subject is ignored.
            if (thread_id.isNull() || thread_id.isUndefined()) {
                if (subject.isEmpty())
                    return raise(QStringLiteral("Vyplňte predmet správy."));
                member->support_threads.append(SupportThreadState{new_id(), subject, "open", {}});
                // The pointer into the list holds only until the list grows again; nothing below
                // adds another thread.
                thread = &member->support_threads.last();
            } else {
                for (SupportThreadState &candidate : member->support_threads)
                    if (candidate.id == thread_id.toString())
                        thread = &candidate;
                if (!thread)
                    return raise(QStringLiteral("Konverzácia neexistuje."));
            }
            thread->messages.append(SupportMessage{QStringLiteral("member"), body});
            // A message from the member opens the thread again, whatever its status was.
            thread->status = QStringLiteral("open");
            // Recorded only once the message is stored, so a request refused above can be
            // corrected and sent again with the same id.
            member->support_requests.insert(request_id, thread->id);
            return ScriptedAnswer::json(200, QJsonObject{{"thread_id", thread->id}});
        });

    set_rpc_handler(
        QStringLiteral("registration_email_status"),
        [this](MemberAccount *, const QJsonObject &) {
            // Callable without signing in, so the member may be null here; the handler leaves that
            // parameter unnamed and does not use it.
            return ScriptedAnswer::json(200, QJsonObject{{"ready", email_ready_}});
        },
        false);
}

// --- storage ---

ScriptedAnswer BackendServer::storage_sign(const LoggedRequest &request) {
    // Follows the rule of the data API, so a token whose session has ended can still sign links
    // until it expires, unless the old behaviour is set.
    if (!account_for_token(request.bearer()))
        return ScriptedAnswer::storage_error(400, 403, QStringLiteral("Unauthorized"),
                                             QStringLiteral("InvalidJWT"),
                                             QStringLiteral("jwt expired"));
    const QString path = request.path().mid(SIGN_PREFIX.size());
    if (!objects_.contains(path))
        return ScriptedAnswer::storage_error(400, 404, QStringLiteral("not_found"),
                                             QStringLiteral("NoSuchKey"),
                                             QStringLiteral("Object not found"));
    // The token is 32 hex digits and is tied to this one path. Signing the same object again gives
    // another token, and earlier links go on working.
    const QString token = random_hex(16);
    signed_links_.insert(token, path);
    // The link is relative and lacks "/storage/v1"; the client has to put that in front to reach
    // the route of storage_get().
    return ScriptedAnswer::json(
        200, QJsonObject{{"signedURL", QString(QStringLiteral("/object/sign/tilvora-media/") +
                                               path + QStringLiteral("?token=") + token)}});
}

ScriptedAnswer BackendServer::storage_get(const LoggedRequest &request) {
    const QString path = request.path().mid(SIGN_PREFIX.size());
    const QString token = request.query_item(QStringLiteral("token"));
    // An unknown token looks up as empty text and so does not match a real path. A token for one
    // object does not open another, and the object must still be stored. Links are not used up by
    // a download.
    if (signed_links_.value(token) != path || !objects_.contains(path))
        return ScriptedAnswer::storage_error(400, 400, QStringLiteral("InvalidJWT"),
                                             QStringLiteral("InvalidSignature"),
                                             QStringLiteral("invalid signature"));
    return ScriptedAnswer::raw(200, objects_.value(path), "image/webp");
}

} // namespace tilvora::test
