/*
 * Turns the backend's JSON answers into typed records. A snapshot passes one acceptance test
 * before its fields are copied: the required keys, the kinds of a few values, the coupons and the
 * customer id. One failure there gives nullopt, so a half-read snapshot is never returned. Past
 * that test, optional parts are read leniently and an odd value costs only itself. The support
 * readers make the same split between an answer refused as a whole and an entry left out. Nothing
 * is remembered between calls.
 */
#include "member/member_records.h"

#include "member/backend_values.h"
#include "member/birth_date_rules.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;
namespace bv = BackendValues;

namespace {

// The date-time fields are kept as sent; an absent key is held as null so
// that "no time" has one form.
QJsonValue as_sent_time(const QJsonObject &record, QLatin1StringView key) {
    // QJsonObject::value gives Undefined for an absent key and Null for a null that was sent. The
    // two compare as different, so without this step equal records could test as unequal.
    const QJsonValue value = record.value(key);
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

// Codes and the customer id are taken as text: a number counts as its
// decimal digits, which then pass the same tests as a text would.
bool is_valid_code(const QJsonValue &value) {
    // The count of digits must be even: "1234" passes and "123" does not. A JSON number cannot
    // carry leading zeros, so a code that begins with 0 must be sent as text to keep its length.
    const QString code = bv::as_text(value);
    return bv::is_digit_text(code) && code.size() % 2 == 0;
}

bool is_valid_customer_id(const QJsonValue &value) {
    const QString id = bv::as_text(value);
    return id.size() == 12 && bv::is_digit_text(id);
}

// Looks only for the keys. The kinds of preferences, coupons and birth_date and the form of
// customer_id are tested afterwards by parse_member_snapshot. Keys not listed here, such as gifts
// or stores, may be missing without the snapshot being refused.
bool has_required_snapshot_keys(const QJsonObject &record) {
    for (const auto key : {"customer_id"_L1, "first_name"_L1, "last_name"_L1, "email"_L1,
                           "phone"_L1, "birth_date"_L1, "coupons"_L1, "preferences"_L1}) {
        if (!bv::has_key(record, key))
            return false;
    }
    return true;
}

// One bad coupon refuses the whole list: if the second of three has a percent of 12, the loop
// stops there and parse_member_snapshot refuses the snapshot. An empty list is accepted. Order and
// duplicates are kept.
std::optional<QList<CouponRecord>> parse_coupons(const QJsonArray &list) {
    QList<CouponRecord> coupons;
    coupons.reserve(list.size());
    for (const QJsonValue &entry : list) {
        auto coupon = parse_coupon(entry);
        if (!coupon)
            return std::nullopt;
        coupons.append(std::move(*coupon));
    }
    return coupons;
}

// The match is case-sensitive, so the code "EN" gives "sk".
QString language_or_default(const QJsonValue &value) {
    const QString code = bv::text(value);
    return MEMBER_LANGUAGE_CODES.contains(code) ? code : u"sk"_s;
}

} // namespace

void mark_presented(NoticeRecord &notice, qint64 now_seconds) {
    // The Z in the format is quoted, plain text, so the time must be built in UTC for it to be
    // true: 0 gives 1970-01-01T00:00:00Z.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(now_seconds, Qt::UTC);
    notice.presented_at = when.toString(u"yyyy-MM-ddTHH:mm:ss'Z'"_s);
}

bool has_date_shape(const QString &text) {
    // Lets the parser itself judge the shape and uses only whether it found anything, so this test
    // cannot drift away from what the parser reads.
    return !BirthDateRules::parse_date(text).is_empty();
}

std::optional<CouponRecord> parse_coupon(const QJsonValue &entry) {
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject record = entry.toObject();
    if (!bv::has_key(record, "code"_L1) || !bv::has_key(record, "percent"_L1) ||
        !bv::has_key(record, "kind"_L1))
        return std::nullopt;
    // Tested on the raw value, before bv::integer reads it below. A percent of 12 refuses the
    // coupon.
    if (!bv::integer_is_one_of(record.value("percent"_L1), {10, 15, 20}))
        return std::nullopt;
    if (!is_valid_code(record.value("code"_L1)))
        return std::nullopt;

    CouponRecord coupon;
    // Read with the same conversion is_valid_code used, so the text stored is the text that
    // passed: the number 1234 becomes "1234".
    coupon.code = bv::as_text(record, "code"_L1);
    coupon.percent = bv::integer(record, "percent"_L1);
    coupon.kind = bv::as_text(record, "kind"_L1);
    // The keys from here on are not tested above, so a coupon without them is still accepted.
    coupon.milestone = bv::integer(record, "milestone"_L1);
    coupon.used = bv::flag(record, "used"_L1);
    coupon.used_store = bv::as_text(record, "used_store"_L1);
    coupon.used_receipt = bv::as_text(record, "used_receipt"_L1);
    coupon.id = bv::id_text(record, "id"_L1);
    coupon.used_at = as_sent_time(record, "used_at"_L1);
    coupon.expires_at = as_sent_time(record, "expires_at"_L1);
    coupon.title = bv::as_text(record, "title"_L1);
    coupon.terms = bv::as_text(record, "terms"_L1);
    coupon.image_path = bv::as_text(record, "image_path"_L1);
    return coupon;
}

// Unlike parse_coupon, this refuses nothing: a gift without an id or a kind still reaches the
// list.
GiftRecord parse_gift(const QJsonObject &entry) {
    GiftRecord gift;
    gift.id = bv::id_text(entry, "id"_L1);
    gift.kind = bv::text(entry, "kind"_L1);
    gift.title = bv::text(entry, "title"_L1);
    // Assigning the result of bv::text unconditionally would set the optional for an absent key
    // too, and "no description" would turn into an empty one.
    if (!bv::is_none(entry.value("description"_L1)))
        gift.description = bv::text(entry, "description"_L1);
    gift.terms = bv::text(entry, "terms"_L1);
    gift.expires_at = as_sent_time(entry, "expires_at"_L1);
    gift.used = bv::flag(entry, "used"_L1);
    gift.image_path = bv::text(entry, "image_path"_L1);
    return gift;
}

NoticeRecord parse_notice(const QJsonObject &entry) {
    NoticeRecord notice;
    notice.id = bv::id_text(entry, "id"_L1);
    notice.kind = bv::text(entry, "kind"_L1);
    notice.title = bv::text(entry, "title"_L1);
    notice.body = bv::text(entry, "body"_L1);
    notice.target_id = bv::id_text(entry, "target_id"_L1);
    notice.display_popup = bv::flag(entry, "display_popup"_L1);
    notice.created_at = as_sent_time(entry, "created_at"_L1);
    notice.read_at = as_sent_time(entry, "read_at"_L1);
    notice.presented_at = as_sent_time(entry, "presented_at"_L1);
    return notice;
}

MemberPreferences parse_preferences(const QJsonObject &record) {
    // A choice counts only when the backend sent a true boolean: a missing
    // key or another kind of value is no consent.
    const auto granted = [&record](QLatin1StringView key) {
        const QJsonValue value = record.value(key);
        return value.isBool() && value.toBool();
    };
    // The values are matched by position to gifts, coupons and email. All three are bool, so a
    // swapped pair would still compile and record consent for the wrong thing.
    return MemberPreferences{granted("gifts"_L1), granted("coupons"_L1), granted("email"_L1)};
}

QList<GiftRecord> parse_gifts(const QJsonValue &list) {
    QList<GiftRecord> gifts;
    // toArray() gives an empty array for a value of another kind, so a missing list needs no test
    // of its own.
    for (const QJsonValue &entry : list.toArray()) {
        if (entry.isObject())
            gifts.append(parse_gift(entry.toObject()));
    }
    return gifts;
}

QList<NoticeRecord> parse_notices(const QJsonValue &list) {
    QList<NoticeRecord> notices;
    for (const QJsonValue &entry : list.toArray()) {
        if (entry.isObject())
            notices.append(parse_notice(entry.toObject()));
    }
    return notices;
}

std::optional<MemberSnapshot> parse_member_snapshot(const QJsonValue &data) {
    if (!data.isObject())
        return std::nullopt;
    const QJsonObject record = data.toObject();
    if (!has_required_snapshot_keys(record))
        return std::nullopt;
    const QJsonValue preferences = record.value("preferences"_L1);
    const QJsonValue coupons = record.value("coupons"_L1);
    const QJsonValue birth_date = record.value("birth_date"_L1);
    // toObject() and toArray() make an empty value out of a wrong kind. Without this test, coupons
    // sent as a text would read as a member who has none.
    if (!preferences.isObject() || !coupons.isArray())
        return std::nullopt;
    if (!birth_date.isString() || !has_date_shape(birth_date.toString()))
        return std::nullopt;
    auto normalised_coupons = parse_coupons(coupons.toArray());
    if (!normalised_coupons)
        return std::nullopt;
    if (!is_valid_customer_id(record.value("customer_id"_L1)))
        return std::nullopt;

    // Nothing from here on refuses the snapshot.
    MemberSnapshot snapshot;
    snapshot.customer_id = bv::as_text(record, "customer_id"_L1);
    snapshot.first_name = bv::as_text(record, "first_name"_L1);
    snapshot.last_name = bv::as_text(record, "last_name"_L1);
    snapshot.email = bv::as_text(record, "email"_L1);
    snapshot.phone = bv::as_text(record, "phone"_L1);
    snapshot.birth_date = birth_date.toString();
    snapshot.coupons = std::move(*normalised_coupons);
    snapshot.preferences = parse_preferences(preferences.toObject());

    // A change date without the right shape leaves the field empty, while a birth_date without it
    // refused the snapshot above.
    const QString changed_on = bv::text(record, "birth_date_changed_on"_L1);
    if (has_date_shape(changed_on))
        snapshot.birth_date_changed_on = changed_on;
    snapshot.preferred_language = language_or_default(record.value("preferred_language"_L1));
    if (const QJsonValue rules = record.value("loyalty_rules"_L1); rules.isObject())
        snapshot.loyalty_rules = rules.toObject();
    snapshot.qualifying_purchases = bv::integer(record, "qualifying_purchases"_L1);
    snapshot.gifts = parse_gifts(record.value("gifts"_L1));
    snapshot.notices = parse_notices(record.value("notices"_L1));
    // An empty list sets `stores`, whereas null or an absent key leaves it unset, so the two can
    // be told apart.
    if (const QJsonValue stores = record.value("stores"_L1); stores.isArray())
        snapshot.stores = stores.toArray();
    return snapshot;
}

std::optional<QList<SupportThread>> parse_support_threads(const QJsonValue &data) {
    if (!data.isObject())
        return std::nullopt;
    const QJsonValue threads = data.toObject().value("threads"_L1);
    if (bv::is_none(threads))
        return QList<SupportThread>();
    if (!threads.isArray())
        return std::nullopt;

    // Only the id is needed to open a thread: a missing subject or status
    // reads as empty, and the thread stays in the list with its answers.
    QList<SupportThread> result;
    for (const QJsonValue &entry : threads.toArray()) {
        // An entry that is not a record becomes an empty object here, so the id test below drops
        // it along with threads that have no id.
        const QJsonObject thread = entry.toObject();
        const QString id = bv::id_text(thread, "id"_L1);
        if (id.isEmpty())
            continue;
        result.append(
            SupportThread{id, bv::text(thread, "subject"_L1), bv::text(thread, "status"_L1)});
    }
    return result;
}

std::optional<SupportThreadDetail> parse_support_detail(const QJsonValue &data) {
    if (!data.isObject())
        return std::nullopt;
    const QJsonObject record = data.toObject();
    const QJsonValue thread = record.value("thread"_L1);
    if (!thread.isObject())
        return std::nullopt;

    SupportThreadDetail detail;
    detail.subject = bv::text(thread.toObject(), "subject"_L1);
    // Missing messages give a detail with an empty list; only a missing thread refuses the answer.
    for (const QJsonValue &entry : record.value("messages"_L1).toArray()) {
        const QJsonObject message = entry.toObject();
        if (!bv::has_key(message, "author_kind"_L1))
            continue;
        detail.messages.append(SupportThreadMessage{bv::text(message, "author_kind"_L1),
                                                    bv::text(message, "body"_L1)});
    }
    return detail;
}

std::optional<QString> parse_sent_thread_id(const QJsonValue &data) {
    // No test of the kind is needed: a value that is not a record gives an empty object and so no
    // id.
    const QString id = bv::id_text(data.toObject(), "thread_id"_L1);
    if (id.isEmpty())
        return std::nullopt;
    return id;
}
