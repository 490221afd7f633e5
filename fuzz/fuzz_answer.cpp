// The account service's answer handling: any status and any body bytes
// become a ServiceResult by the transport's rules, and the member's error
// text is always one of the service's own or a validation message of the
// backend, never other body text. One mode sends the answer over the wire
// from the local test backend, compressed, so that Qt's decoding and the
// answer limit on decoded bytes are part of the run.

#include "fuzz_support.h"

#include "backend/backend_server.h"
#include "member/account_service.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString TOO_MANY = u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s;
const QString EXPIRED = u"Prihlásenie vypršalo. Prihláste sa znova."_s;
const QString GENERIC = u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;
const QString TRANSPORT = u"Spojenie so serverom sa nepodarilo. Skúste to znova."_s;
const QStringList SERVICE_TEXTS = {
    TOO_MANY,
    u"E-mail alebo heslo nie je správne."_s,
    u"Pred prihlásením potvrďte svoju e-mailovú adresu."_s,
    u"Skontrolujte údaje. Heslo potrebuje aspoň 8 znakov, veľké písmeno a číslo."_s,
    u"Účet sa nepodarilo vytvoriť. Skúste prihlásenie alebo obnovu hesla."_s,
    EXPIRED,
    GENERIC,
};
const QStringList VALIDATION_HEADS = {u"Dátum narodenia"_s, u"Toto telefónne"_s, u"Vyplňte"_s,
                                      u"Zadajte"_s};

// The first of the keys that the record holds, as text.
QString first_held(const QJsonObject &record, const QStringList &keys) {
    for (const QString &key : keys) {
        if (record.contains(key))
            return record.value(key).toString();
    }
    return {};
}

void check_body(const QByteArray &body) {
    const QJsonValue data = AccountService::parse_answer_body(body);
    if (body.isEmpty()) {
        FUZZ_REQUIRE(data == QJsonValue(QJsonObject()), "an empty body reads as an empty record");
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError) {
        const QJsonValue whole =
            document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        FUZZ_REQUIRE(data == whole, "a record or list body reads as itself");
    }
    const QJsonValue reading = parse_json_value(body);
    if (data.isNull()) {
        FUZZ_REQUIRE(reading.isUndefined() || reading.isNull(),
                     "only a body that is no JSON, or is null, reads as null");
    } else {
        FUZZ_REQUIRE(data == reading, "a JSON body reads as its value");
    }
}

void check_result(int status, const QByteArray &body) {
    const ServiceResult result = AccountService::answer_result(status, body);
    const QJsonValue data = AccountService::parse_answer_body(body);
    FUZZ_REQUIRE(result.status == status, "an answer's result carries its status");
    FUZZ_REQUIRE(!result.pending_confirmation && result.message.isEmpty(),
                 "the transport sets neither confirmation nor message");
    if (status >= 200 && status <= 299) {
        FUZZ_REQUIRE(result.ok, "a 2xx answer succeeds");
        FUZZ_REQUIRE(result.data == data, "a success carries the parsed body");
        FUZZ_REQUIRE(result.error.isEmpty() && result.error_code.isEmpty(),
                     "a success carries no error");
        return;
    }
    FUZZ_REQUIRE(!result.ok, "an answer outside 2xx fails");
    FUZZ_REQUIRE(result.data.isUndefined(), "a failure carries no data");
    FUZZ_REQUIRE(result.error == AccountService::friendly_error(status, data),
                 "a failure's text is friendly_error of its answer");
    const QString code =
        data.isObject() ? first_held(data.toObject(), {u"error_code"_s, u"code"_s}) : QString();
    FUZZ_REQUIRE(result.error_code == code, "error_code comes from error_code, else code");
}

void check_friendly_error(int status, const QJsonValue &data) {
    const QString text = AccountService::friendly_error(status, data);
    if (status == 429) {
        FUZZ_REQUIRE(text == TOO_MANY, "429 always asks to wait");
        return;
    }
    if (!data.isObject()) {
        FUZZ_REQUIRE(text == (status == 401 ? EXPIRED : GENERIC),
                     "an answer that is no record is told by its status alone");
        return;
    }
    if (SERVICE_TEXTS.contains(text))
        return;
    // Otherwise it must be the backend's own validation message, unchanged.
    const QString message =
        first_held(data.toObject(), {u"msg"_s, u"message"_s, u"error_description"_s});
    FUZZ_REQUIRE(text == message, "only the answer's message passes through");
    FUZZ_REQUIRE(std::any_of(VALIDATION_HEADS.cbegin(), VALIDATION_HEADS.cend(),
                             [&](const QString &head) { return text.startsWith(head); }),
                 "a message passes through only when it is a validation message");
}

// An error answer as a backend might send it: the code and message keys in
// any mix, with the values that pick each row of the text table.
QJsonObject fuzz_error_record(FuzzedDataProvider &input) {
    static const QStringList KEYS = {u"error_code"_s, u"error"_s,   u"code"_s,
                                     u"msg"_s,        u"message"_s, u"error_description"_s};
    static const QStringList VALUES = {u"invalid_credentials"_s,
                                       u"invalid_grant"_s,
                                       u"email_not_confirmed"_s,
                                       u"weak_password"_s,
                                       u"validation_failed"_s,
                                       u"user_already_exists"_s,
                                       u"email_exists"_s,
                                       u"Dátum narodenia môžete zmeniť iba raz."_s,
                                       u"Toto telefónne číslo už patrí inému účtu."_s,
                                       u"Vyplňte meno."_s,
                                       u"Zadajte"_s,
                                       u"zadajte e-mail"_s,
                                       u"Invalid_credentials"_s,
                                       u""_s};
    QJsonObject record;
    const int count = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < count; ++i) {
        const QString key = KEYS[input.ConsumeIntegralInRange<qsizetype>(0, KEYS.size() - 1)];
        if (input.ConsumeIntegralInRange(0, 4) == 0)
            record.insert(key, fuzz_json(input, 1));
        else
            record.insert(key, pick_text(input, VALUES));
    }
    return record;
}

int fuzz_status(FuzzedDataProvider &input) {
    static constexpr int STATUSES[] = {200, 201, 204, 299, 300, 199, 400, 401,
                                       403, 404, 409, 422, 429, 500, 502, 0};
    if (input.ConsumeBool())
        return STATUSES[input.ConsumeIntegralInRange<std::size_t>(0, std::size(STATUSES) - 1)];
    return input.ConsumeIntegralInRange(-1, 1000);
}

// --- over the wire ---

using tilvora::test::BackendServer;
using tilvora::test::ScriptedAnswer;

const QString PROBE = u"/rest/v1/rpc/probe"_s;

// The local backend and a service configured for it, made once and kept for
// the whole run.
struct Wire {
    BackendServer server;
    AccountService service;
    ScriptedAnswer answer; // what the next request is answered with
};

Wire &wire() {
    static Wire *const made = [] {
        auto *w = new Wire;
        if (!w->server.start())
            qFatal("the local backend could not start");
        w->server.set_route_handler(
            PROBE, [w](const tilvora::test::LoggedRequest &) { return w->answer; });
        w->service.set_tls_configuration(BackendServer::client_tls_configuration());
        w->service.configure({{u"enabled"_s, true},
                              {u"supabase_url"_s, w->server.base_url()},
                              {u"publishable_key"_s, BackendServer::default_publishable_key()}});
        return w;
    }();
    return *made;
}

QCoro::Task<void> deliver(QCoro::Task<ServiceResult> task,
                          std::shared_ptr<std::optional<ServiceResult>> out) {
    *out = co_await task;
}

ServiceResult send(const ScriptedAnswer &answer) {
    Wire &w = wire();
    w.answer = answer;
    w.server.clear_log();
    auto out = std::make_shared<std::optional<ServiceResult>>();
    deliver(w.service._http(PROBE, "POST", QJsonObject()), out);
    if (!BackendServer::spin_until([&] { return out->has_value(); }, 30000))
        FUZZ_REQUIRE(false, "an exchange ends");
    return **out;
}

// Statuses whose answers carry a body and that Qt hands on as they came.
int wire_status(int value) {
    if (value % 2 == 0)
        return 200 + (value / 2) % 4;
    const int status = 400 + (value / 2) % 200;
    return status == 407 ? 400 : status; // a proxy's challenge is no backend answer
}

// Mode 1: byte 1 picks the encoding (gzip, deflate, or raw bytes that only
// claim to be gzip or deflate), bytes 2 and 3 the status, byte 4 the length
// (the rest as it is, repeated, or repeated to within a few bytes of the
// answer limit), and the rest is the body.
void check_over_the_wire(const uint8_t *data, size_t size) {
    if (size < 6)
        return;
    static const QByteArray ENCODINGS[] = {"gzip", "deflate"};
    const QByteArray encoding = ENCODINGS[data[1] % 2];
    const bool honest = data[1] % 4 < 2;
    const int status = wire_status((data[2] << 8) | data[3]);
    const QByteArray piece(reinterpret_cast<const char *>(data + 5), qsizetype(size - 5));
    const qint64 limit = AccountService::MAX_ANSWER_BYTES;
    QByteArray body;
    if (data[4] >= 248) {
        const qint64 length = limit - 4 + (data[4] - 248);
        body = piece.repeated((length + piece.size() - 1) / piece.size()).left(length);
    } else {
        body = piece.repeated(1 + data[4] % 4);
    }

    ScriptedAnswer answer = ScriptedAnswer::raw(status, body);
    if (honest)
        answer.encoding = encoding;
    else
        answer.headers.append({"Content-Encoding", encoding});
    const ServiceResult result = send(answer);

    if (!result.status) {
        FUZZ_REQUIRE(!result.ok && result.error == TRANSPORT,
                     "a failed exchange reads as a transport failure");
        FUZZ_REQUIRE(!honest || body.size() > limit,
                     "an answer within the limit, compressed, arrives");
        return;
    }
    FUZZ_REQUIRE(*result.status == status, "an answer's result carries its status");
    FUZZ_REQUIRE(result.ok == (status <= 299), "only a 2xx answer succeeds");
    if (!honest)
        return; // Qt reads what it can of such a body; what comes out is no promise
    FUZZ_REQUIRE(body.size() <= limit, "a compressed answer over the limit is refused");
    const ServiceResult direct = AccountService::answer_result(status, body);
    FUZZ_REQUIRE(result.data == direct.data && result.error == direct.error &&
                     result.error_code == direct.error_code,
                 "a compressed answer reads as the same answer sent plainly");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz_initialize();
    static QCoreApplication *const application = new QCoreApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 3)
        return 0;
    if (data[0] == 0) {
        // Mode 0: two bytes of status (big-endian), then the body as sent.
        const int status = (data[1] << 8) | data[2];
        const QByteArray body(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
        check_body(body);
        check_result(status, body);
        check_friendly_error(status, AccountService::parse_answer_body(body));
        return 0;
    }
    if (data[0] == 1) {
        check_over_the_wire(data, size);
        return 0;
    }
    FuzzedDataProvider input(data + 1, size - 1);
    const int status = fuzz_status(input);
    const QJsonValue answer =
        input.ConsumeIntegralInRange(0, 5) == 0 ? fuzz_json(input, 3) : fuzz_error_record(input);
    const QByteArray body = json_text(answer);
    check_body(body);
    check_result(status, body);
    check_friendly_error(status, answer);
    return 0;
}
