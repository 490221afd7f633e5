// The account service's answer handling below the network: any status and
// any body bytes become a ServiceResult by the transport's rules, and the
// member's error text is always one of the service's own or a validation
// message of the backend, never other body text.

#include "fuzz_support.h"

#include "member/account_service.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

const QString TOO_MANY = u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."_s;
const QString EXPIRED = u"Prihlásenie vypršalo. Prihláste sa znova."_s;
const QString GENERIC = u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."_s;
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_initialize();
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
