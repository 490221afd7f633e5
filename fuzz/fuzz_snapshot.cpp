// The snapshot's acceptance test and the normalised coupons, on arbitrary
// JSON and on edits of a valid snapshot: a snapshot is taken exactly when it
// passes the rules of acceptance, an accepted one reads back the same after
// re-serialisation, its coupons keep their codes and times as sent, and the
// loyalty model made from it puts every coupon in exactly one list.

#include "fuzz_support.h"

#include "member/backend_values.h"
#include "member/loyalty_rewards.h"
#include "member/member_records.h"

#include <QCborValue>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;
namespace bv = BackendValues;

namespace {

// These are the keys passes_rules demands. valid_snapshot writes all of them, so an edit that
// removes one turns an acceptable record into one that must be refused.
const QStringList REQUIRED = {u"customer_id"_s, u"first_name"_s, u"last_name"_s, u"email"_s,
                              u"phone"_s,       u"birth_date"_s, u"coupons"_s,   u"preferences"_s};
// passes_rules never looks at these keys and valid_snapshot leaves them out, so a wrong value
// under one must not cause a refusal. The checks after parsing say what it reads as instead.
const QStringList OPTIONAL = {u"birth_date_changed_on"_s,
                              u"preferred_language"_s,
                              u"loyalty_rules"_s,
                              u"qualifying_purchases"_s,
                              u"gifts"_s,
                              u"notices"_s,
                              u"stores"_s};
// The first three are the keys passes_rules demands of a coupon. A coupon may lack the others.
const QStringList COUPON_KEYS = {u"code"_s,       u"percent"_s,      u"kind"_s,  u"milestone"_s,
                                 u"used"_s,       u"used_store"_s,   u"id"_s,    u"used_at"_s,
                                 u"expires_at"_s, u"used_receipt"_s, u"title"_s, u"image_path"_s};

// A value where a text is expected: a text as is; a number only when it is
// an integer that the value carries exactly (held as a 64-bit integer, or a
// double at most 2^53 away from 0), as its decimal digits; anything else
// reads as no digits at all.
QString taken_as_text(const QJsonValue &value) {
    if (value.isString())
        return value.toString();
    // The integer form is tried before the double, because a double cannot hold every integer
    // beyond 2^53: 9007199254740993 would come out as 9007199254740992.
    if (const QCborValue held = QCborValue::fromJsonValue(value); held.isInteger())
        return QString::number(held.toInteger());
    const double number = value.toDouble();
    // The range test stands before the casts because converting a double outside the 64-bit range
    // to qint64 is undefined. So 12.5 stops at the trunc test and 1e21 at the range test.
    const bool exact = value.isDouble() && std::trunc(number) == number &&
                       std::abs(number) <= 9007199254740992.0 &&
                       value.toInteger() == qint64(number);
    // The question mark matches neither digit pattern in passes_rules, so a code or customer id
    // that is null, true, 12.5 or a list leads to a refusal.
    return exact ? QString::number(qint64(number)) : u"?"_s;
}

// anchoredPattern ties the expression to the very start and end of the text. A plain "$" would
// also match before a final line feed and let "12\n" through as a code.
bool matches_whole(const QJsonValue &value, const QString &pattern) {
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(taken_as_text(value)).hasMatch();
}

// The rules of acceptance, read straight from their statement.
bool passes_rules(const QJsonValue &data) {
    if (!data.isObject())
        return false;
    const QJsonObject record = data.toObject();
    // Only presence counts here: a null first_name or a number as the phone still passes. The keys
    // with rules on their value are tested separately below.
    for (const QString &key : REQUIRED) {
        if (!record.contains(key))
            return false;
    }
    if (!record.value("preferences"_L1).isObject() || !record.value("coupons"_L1).isArray())
        return false;
    const QJsonValue birth_date = record.value("birth_date"_L1);
    // Exactly two hyphens must fall within the first ten characters, and nothing else about the
    // date is tested. "2026-10-28T00:00:00Z", "--" and "2026-10-28-1" pass; "20261028" has none,
    // and "12345678-1-1" is cut to "12345678-1", which has one.
    if (!birth_date.isString() || birth_date.toString().isEmpty() ||
        birth_date.toString().left(10).count(u'-') != 2)
        return false;
    // One bad coupon refuses the whole snapshot, while an empty list passes.
    for (const QJsonValue &entry : record.value("coupons"_L1).toArray()) {
        if (!entry.isObject())
            return false;
        const QJsonObject coupon = entry.toObject();
        if (!coupon.contains("code"_L1) || !coupon.contains("percent"_L1) ||
            !coupon.contains("kind"_L1))
            return false;
        const QJsonValue percent = coupon.value("percent"_L1);
        const qint64 reading = bv::integer(percent);
        // A percent for which is_none holds is refused whatever number the reading gave. After
        // that the reading must be exactly one of the three rates.
        if (bv::is_none(percent) || (reading != 10 && reading != 15 && reading != 20))
            return false;
        // A code is one or more pairs of digits: "12", "00" and "0000" pass, "123" and the empty
        // text do not. The number 4820000000010001 passes too, as its 16 digits.
        if (!matches_whole(coupon.value("code"_L1), u"(?:[0-9]{2})+"_s))
            return false;
    }
    // Exactly twelve digits, sent as text or as a number. The number -48200000001 also makes
    // twelve characters, but its sign fails the pattern.
    return matches_whole(record.value("customer_id"_L1), u"[0-9]{12}"_s);
}

// Any field the parser reads and CouponRecord compares has to be written here too. One left out
// would be lost on the way round, and the comparison in check could fail for a correct parser.
QJsonObject coupon_json(const CouponRecord &c) {
    return {{"code", c.code},
            {"percent", c.percent},
            {"kind", c.kind},
            {"milestone", c.milestone},
            {"used", c.used},
            {"used_store", c.used_store},
            {"used_receipt", c.used_receipt},
            {"id", c.id},
            {"used_at", c.used_at},
            {"expires_at", c.expires_at},
            {"title", c.title},
            {"terms", c.terms},
            {"image_path", c.image_path}};
}

// The snapshot as a backend would send it again.
QJsonObject snapshot_json(const MemberSnapshot &s) {
    // The lists are rebuilt in the order the snapshot holds them, since the comparison after the
    // second parse is sensitive to order.
    QJsonArray coupons;
    for (const CouponRecord &coupon : s.coupons)
        coupons.append(coupon_json(coupon));
    QJsonArray gifts;
    for (const GiftRecord &g : s.gifts)
        gifts.append(QJsonObject{{"id", g.id},
                                 {"kind", g.kind},
                                 {"title", g.title},
                                 {"description", g.description ? QJsonValue(*g.description)
                                                               : QJsonValue(QJsonValue::Null)},
                                 {"terms", g.terms},
                                 {"expires_at", g.expires_at},
                                 {"used", g.used},
                                 {"image_path", g.image_path}});
    QJsonArray notices;
    for (const NoticeRecord &n : s.notices)
        notices.append(QJsonObject{{"id", n.id},
                                   {"kind", n.kind},
                                   {"title", n.title},
                                   {"body", n.body},
                                   {"target_id", n.target_id},
                                   {"display_popup", n.display_popup},
                                   {"created_at", n.created_at},
                                   {"read_at", n.read_at},
                                   {"presented_at", n.presented_at}});
    // All required keys are written whatever they hold, so the result has the shape passes_rules
    // asks for.
    QJsonObject record{
        {"customer_id", s.customer_id},
        {"first_name", s.first_name},
        {"last_name", s.last_name},
        {"email", s.email},
        {"phone", s.phone},
        {"birth_date", s.birth_date},
        {"coupons", coupons},
        {"preferences", QJsonObject{{"gifts", s.preferences.gifts},
                                    {"coupons", s.preferences.coupons},
                                    {"email", s.preferences.email}}},
        {"preferred_language", s.preferred_language},
        {"qualifying_purchases", s.qualifying_purchases},
        {"gifts", gifts},
        {"notices", notices},
    };
    if (!s.birth_date_changed_on.isEmpty())
        record.insert("birth_date_changed_on"_L1, s.birth_date_changed_on);
    // The rules and the stores are written only when held. An empty object or list in place of a
    // missing one would read back as a value, and the two snapshots would differ.
    if (s.loyalty_rules)
        record.insert("loyalty_rules"_L1, *s.loyalty_rules);
    if (s.stores)
        record.insert("stores"_L1, *s.stores);
    return record;
}

// toArray gives an empty array for a missing key or a value of another type, so the count is then
// 0 and check expects no gifts or notices at all.
qsizetype records_in(const QJsonValue &list) {
    const QJsonArray entries = list.toArray();
    return std::count_if(entries.begin(), entries.end(),
                         [](const QJsonValue &entry) { return entry.isObject(); });
}

void check_model(const MemberSnapshot &snapshot, qint64 now) {
    const LoyaltyRewards model = LoyaltyRewards::for_snapshot(snapshot);
    FUZZ_REQUIRE(model.customer_id() == snapshot.customer_id, "the model is the member's");
    FUZZ_REQUIRE(model.coupons == snapshot.coupons, "the model holds the snapshot's coupons");
    // The defaults are allowed even when the snapshot brings its own rules record, so a candidate
    // that is turned down passes. A mixture of the two does not.
    FUZZ_REQUIRE(
        model.rules_config() == LoyaltyRewards::DEFAULT_RULES ||
            (snapshot.loyalty_rules && model.rules_config().record == *snapshot.loyalty_rules),
        "the rules are the snapshot's own or the defaults");
    const QList<CouponRecord> available = model.available(now);
    const QList<CouponRecord> used = model.used(now);
    FUZZ_REQUIRE(available.size() + used.size() == model.coupons.size(),
                 "every coupon is in exactly one of the two lists");
    // Two cursors walk the lists as in a merge: each coupon must be the next one of either list.
    // With A and C available and B used, the order A, B, C moves a, u, a. As the sizes already add
    // up, reaching the end also means both lists were used up. An available coupon must not be
    // marked used; the used list is not held to the opposite.
    qsizetype a = 0, u = 0;
    for (const CouponRecord &coupon : model.coupons) {
        if (a < available.size() && available[a] == coupon && !coupon.used)
            ++a;
        else if (u < used.size() && used[u] == coupon)
            ++u;
        else
            FUZZ_REQUIRE(false, "both lists keep the coupons' order");
    }
}

void check(const QJsonValue &data, qint64 now) {
    const std::optional<MemberSnapshot> snapshot = parse_member_snapshot(data);
    // Comparing for equality catches both errors: accepting what the rules refuse and refusing
    // what they allow.
    FUZZ_REQUIRE(snapshot.has_value() == passes_rules(data),
                 "a snapshot is accepted exactly when it passes the rules");
    // This covers refusals as well, since two empty optionals compare equal.
    FUZZ_REQUIRE(parse_member_snapshot(data) == snapshot, "reading is repeatable");
    if (!snapshot)
        return;
    // From here on the rules have passed, so data is an object, its coupons are a list and each
    // entry is an object.
    const QJsonObject record = data.toObject();

    const QJsonArray raw_coupons = record.value("coupons"_L1).toArray();
    // The sizes are compared before the loop because it uses one index for both lists.
    FUZZ_REQUIRE(snapshot->coupons.size() == raw_coupons.size(), "every coupon is kept, in order");
    for (qsizetype i = 0; i < raw_coupons.size(); ++i) {
        const QJsonObject raw = raw_coupons[i].toObject();
        const CouponRecord &coupon = snapshot->coupons[i];
        FUZZ_REQUIRE(coupon.code == taken_as_text(raw.value("code"_L1)),
                     "a coupon keeps its code as text");
        // The times are compared as JSON values, not as texts or numbers, so a change of type
        // counts as a difference. An absent key must read as null.
        for (const auto &[key, kept] : {std::pair{"used_at"_L1, coupon.used_at},
                                        std::pair{"expires_at"_L1, coupon.expires_at}}) {
            FUZZ_REQUIRE(raw.contains(key) ? kept == raw.value(key) : kept.isNull(),
                         "coupon times are kept as sent, none when absent");
        }
    }
    FUZZ_REQUIRE(snapshot->customer_id == taken_as_text(record.value("customer_id"_L1)),
                 "the customer id is kept as text");
    // This must hold whatever was sent, even for a missing or non-text language, because
    // passes_rules does not refuse a snapshot over it.
    FUZZ_REQUIRE(MEMBER_LANGUAGE_CODES.contains(snapshot->preferred_language),
                 "the language is one of the seven");
    // An empty list still counts as a value, whereas null, a missing key or any other type leaves
    // the optional empty.
    FUZZ_REQUIRE(snapshot->stores.has_value() == record.value("stores"_L1).isArray(),
                 "only a list replaces the store list");
    FUZZ_REQUIRE(snapshot->loyalty_rules.has_value() == record.value("loyalty_rules"_L1).isObject(),
                 "only a record is a rules candidate");
    FUZZ_REQUIRE(snapshot->gifts.size() == records_in(record.value("gifts"_L1)),
                 "every gift record is read, other entries skipped");
    FUZZ_REQUIRE(snapshot->notices.size() == records_in(record.value("notices"_L1)),
                 "every notice record is read, other entries skipped");

    // The second parse is compared with the first snapshot and not with the raw data, which may
    // hold unknown keys or values the parser changed. What it proves is that parsing its own
    // result changes nothing more.
    const QJsonObject again = snapshot_json(*snapshot);
    FUZZ_REQUIRE(parse_member_snapshot(again) == snapshot,
                 "an accepted snapshot re-serialised is accepted as the same model");
    check_model(*snapshot, now);
}

// Each choice satisfies passes_rules: the codes have an even number of digits and the percents are
// the three allowed. The optional keys are left out, so the absent times in check get exercised.
QJsonObject valid_coupon(FuzzedDataProvider &input) {
    static const QStringList CODES = {u"12"_s, u"4820000000010001"_s, u"00"_s, u"99"_s};
    static const QStringList KINDS = {u"welcome"_s, u"extra"_s, u"reward"_s};
    static constexpr int PERCENTS[] = {10, 15, 20};
    return {{"code", pick_text(input, CODES)},
            {"percent", PERCENTS[input.ConsumeIntegralInRange(0, 2)]},
            {"kind", pick_text(input, KINDS)}};
}

// Before any edit this record must be accepted, so a refusal afterwards comes from an edit. The
// coupon list may be empty, and two coupons may share a code.
QJsonObject valid_snapshot(FuzzedDataProvider &input) {
    QJsonArray coupons;
    const int count = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < count; ++i)
        coupons.append(valid_coupon(input));
    return {{"customer_id", "482000000001"},
            {"first_name", "Jana"},
            {"last_name", "Nováková"},
            {"email", "jana@example.test"},
            {"phone", "+421900123456"},
            {"birth_date", "1990-05-06"},
            {"coupons", coupons},
            {"preferences", QJsonObject{{"gifts", true}, {"coupons", false}, {"email", true}}}};
}

// Values that sit on the edges of the rules for a key.
QJsonValue edge_value(FuzzedDataProvider &input, const QString &key) {
    QStringList texts;
    // Whole numbers are accepted by their digits: 482000000001 has twelve and passes, 48200000001
    // has eleven and fails, and 48200000000.5 is no integer.
    if (key == u"customer_id" && input.ConsumeBool())
        return QJsonValue(
            std::vector<QJsonValue>{482000000001LL, 4.82000000001e11, -48200000001LL, 48200000001LL,
                                    48200000000.5}[input.ConsumeIntegralInRange(0, 4)]);
    // The first two have 16 digits and pass, and the second lies just beyond what a double holds
    // exactly. 1e21 and 12.5 have no exact reading, -12 has a sign and 123 an odd number of
    // digits.
    if (key == u"code" && input.ConsumeBool())
        return QJsonValue(std::vector<QJsonValue>{4820000000010001LL, 9007199254740993LL, 1e21,
                                                  12.5, -12,
                                                  123}[input.ConsumeIntegralInRange(0, 5)]);
    // Each of these ids must be refused: one digit short or over, a letter, a plus sign or line
    // feed making up the twelfth character, and digits outside ASCII.
    if (key == u"customer_id")
        texts = {u"48200000000"_s,  u"4820000000011"_s, u"48200000000a"_s,
                 u"+48200000001"_s, u"48200000000\n"_s, u"４８２０００００００01"_s};
    else if (key == u"birth_date" || key == u"birth_date_changed_on")
        texts = {u"2026-10-28T00:00:00Z"_s, u"20261028"_s, u"--"_s,          u"2026-10"_s,
                 u"2026-10-28-1"_s,         u"a-b-c"_s,    u"12345678-1-1"_s};
    else if (key == u"code")
        texts = {u"123"_s, u"1a"_s, u""_s, u"12\n"_s, u"٠١"_s, u"0000"_s};
    else if (key == u"percent")
        return QJsonValue(std::vector<QJsonValue>{
            12, 15.9, 19.99, -10, QJsonValue::Null, true, u"15"_s, u" 20 "_s, u"10.0"_s,
            QJsonArray{10}}[input.ConsumeIntegralInRange(0, 9)]);
    else if (key == u"preferred_language")
        texts = {u"fr"_s, u"SK"_s, u"de"_s, u"zh"_s, u"de-DE"_s};
    else
        return fuzz_json(input, 2);
    return pick_text(input, texts);
}

// The edits build on each other: a later one may change a coupon an earlier one added, or replace
// a key that was removed.
QJsonObject edited(FuzzedDataProvider &input) {
    QJsonObject record = valid_snapshot(input);
    const int edits = input.ConsumeIntegralInRange(0, 6);
    // The loop stops when the input runs out, since FuzzedDataProvider then returns the lower
    // bound of each range. Every further edit would be 0, 0, 0, which removes customer_id, and
    // short inputs would nearly all end in the same refusal.
    for (int i = 0; i < edits && input.remaining_bytes() > 0; ++i) {
        // 0 edits a required key, 1 an optional one, 2 appends a coupon and 3 changes one already
        // there.
        const int where = input.ConsumeIntegralInRange(0, 3);
        if (where <= 1) {
            const QStringList &keys = where == 0 ? REQUIRED : OPTIONAL;
            const QString key = keys[input.ConsumeIntegralInRange<qsizetype>(0, keys.size() - 1)];
            switch (input.ConsumeIntegralInRange(0, 2)) {
            case 0:
                record.remove(key);
                break;
            case 1:
                record.insert(key, edge_value(input, key));
                break;
            default:
                record.insert(key, fuzz_json(input, 3));
                break;
            }
        } else {
            QJsonArray coupons = record.value("coupons"_L1).toArray();
            // With no coupon to change, 3 appends as well. This also keeps the upper bound of the
            // index below from being -1.
            if (where == 2 || coupons.isEmpty()) {
                coupons.append(input.ConsumeBool() ? QJsonValue(valid_coupon(input))
                                                   : fuzz_json(input, 2));
            } else {
                const qsizetype index =
                    input.ConsumeIntegralInRange<qsizetype>(0, coupons.size() - 1);
                // An entry that is no object reads as an empty one here, so the edit replaces it
                // with an object of at most one key.
                QJsonObject coupon = coupons[index].toObject();
                const QString key =
                    COUPON_KEYS[input.ConsumeIntegralInRange<qsizetype>(0, COUPON_KEYS.size() - 1)];
                if (input.ConsumeBool())
                    coupon.remove(key);
                else
                    coupon.insert(key, edge_value(input, key));
                coupons[index] = coupon;
            }
            // If an earlier edit removed the coupons or gave them another type, that stays.
            // Writing the list back would undo the very case that edit made.
            if (record.value("coupons"_L1).isArray())
                record.insert("coupons"_L1, coupons);
        }
    }
    return record;
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_initialize();
    return 0;
}

// The first byte only picks the mode: 0 reads the rest as JSON text, and any other value spends
// the rest on edits of a valid snapshot.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    // A fixed time in place of the clock makes a saved input give the same result on each run.
    constexpr qint64 NOW = 1'793'000'000; // late 2026
    if (data[0] == 0) {
        // Mode 0: the bytes as a backend answer's JSON.
        const QJsonValue value = parse_json_value(
            QByteArrayView(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
        if (!value.isUndefined())
            check(value, NOW);
        return 0;
    }
    FuzzedDataProvider input(data + 1, size - 1);
    // The shift is in seconds, about three years either way, so expiry times can fall on both
    // sides of now. It is drawn before the edits, and swapping the two would change what saved
    // inputs mean.
    const qint64 now = NOW + input.ConsumeIntegralInRange<qint64>(-100'000'000, 100'000'000);
    check(edited(input), now);
    return 0;
}
