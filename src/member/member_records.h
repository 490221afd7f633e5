#pragma once

// Typed forms of the records the member backend sends: the whole account
// state (MemberSnapshot) with its coupons, gifts, notices and preferences,
// the raw store entries, and the support threads and their messages.
//
// Every record is read here once; the readers never fail on an odd value but
// fall back to the defaults, except for the snapshot's acceptance test,
// which refuses a snapshot as a whole.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The seven language codes in their fixed order; "sk" is the default.
inline const QStringList MEMBER_LANGUAGE_CODES = {
    QStringLiteral("sk"), QStringLiteral("en"), QStringLiteral("hu"), QStringLiteral("de"),
    QStringLiteral("uk"), QStringLiteral("ru"), QStringLiteral("zh")};

struct MemberPreferences {
    bool gifts = false;
    bool coupons = false;
    bool email = false;

    bool operator==(const MemberPreferences &) const = default;
};

// The normalised coupon held by the loyalty model. Date-time fields are kept
// as sent (null when the backend sent none) and read by MemberInbox.
struct CouponRecord {
    QString code;
    qint64 percent = 0;
    QString kind;
    qint64 milestone = 0;
    bool used = false;
    QString used_store;
    QString used_receipt;
    QString id;
    QJsonValue used_at;
    QJsonValue expires_at;
    QString title;
    QString terms;
    QString image_path;

    // The empty record that stands for "no coupon".
    bool is_empty() const { return code.isEmpty(); }
    bool operator==(const CouponRecord &) const = default;
};

struct GiftRecord {
    QString id;
    QString kind;
    QString title;
    // Unset when the backend sent no description (absent or null); an empty
    // description is still one, and the popup shows it in place of the terms.
    std::optional<QString> description;
    QString terms;
    QJsonValue expires_at;
    bool used = false;
    QString image_path;

    bool operator==(const GiftRecord &) const = default;
};

// A notice of the member's inbox. read_at and presented_at are kept as sent:
// only an absent or null value means unread / not yet shown; any other
// value, an empty text included, counts as set.
struct NoticeRecord {
    QString id;
    QString kind;
    QString title;
    QString body;
    QString target_id;
    bool display_popup = false;
    QJsonValue created_at;
    QJsonValue read_at;
    QJsonValue presented_at;

    bool is_read() const { return !read_at.isNull() && !read_at.isUndefined(); }
    bool is_presented() const { return !presented_at.isNull() && !presented_at.isUndefined(); }
    bool operator==(const NoticeRecord &) const = default;
};

// Records this notice as shown in the app's own copy, stamped with the UTC
// time `now_seconds` as YYYY-MM-DDTHH:MM:SSZ.
void mark_presented(NoticeRecord &notice, qint64 now_seconds);

// A store as the directory lists it. StoreDirectory builds these from the
// raw entries of the snapshot's `stores` (kept raw in MemberSnapshot, since
// only the directory decides which entries are complete).
struct OpeningDay {
    bool closed = false;
    QString open;
    QString close;

    bool operator==(const OpeningDay &) const = default;
};

struct StoreDetails {
    QString name;
    QString city;
    QString address;
    QString phone;
    QString email;
    QString destination;
    std::array<OpeningDay, 7> hours; // Monday first
    QString holiday_note;
    QString palette;
    qint64 sort_order = 0;
    QString provider_id;

    bool operator==(const StoreDetails &) const = default;
};

struct StoreRecord {
    QString store_key;
    bool is_active = false;
    qint64 revision = 0;
    StoreDetails details;

    bool operator==(const StoreRecord &) const = default;
};

// The member's whole account state, accepted whole or not at all.
struct MemberSnapshot {
    QString customer_id;
    QString first_name;
    QString last_name;
    QString email;
    QString phone;
    QString birth_date; // as sent; its first ten characters hold year-month-day
    QList<CouponRecord> coupons;
    MemberPreferences preferences;
    QString birth_date_changed_on; // as sent; empty when no change is recorded
    QString preferred_language = QStringLiteral("sk");
    std::optional<QJsonObject> loyalty_rules; // the candidate for LoyaltyRewards::configure
    qint64 qualifying_purchases = 0;
    QList<GiftRecord> gifts;
    QList<NoticeRecord> notices;
    std::optional<QJsonArray> stores; // only a list replaces the app's store list

    bool operator==(const MemberSnapshot &) const = default;
};

// Runs the acceptance test on a snapshot as sent and, when it passes, reads
// it whole. nullopt means the snapshot must not change any member state.
std::optional<MemberSnapshot> parse_member_snapshot(const QJsonValue &data);

// True when `text` is not empty and its first ten characters (all of it when
// shorter) split at the hyphens into exactly three pieces, the shape that
// BirthDateRules::parse_date reads.
bool has_date_shape(const QString &text);

// Readers of single entries, used by the snapshot and usable on their own.
std::optional<CouponRecord> parse_coupon(const QJsonValue &entry); // nullopt: fails the test
GiftRecord parse_gift(const QJsonObject &entry);
NoticeRecord parse_notice(const QJsonObject &entry);
MemberPreferences parse_preferences(const QJsonObject &record);
// Entries that are not records are skipped; a value that is not a list is empty.
QList<GiftRecord> parse_gifts(const QJsonValue &list);
QList<NoticeRecord> parse_notices(const QJsonValue &list);

// Support threads and messages, listed in the order sent.
struct SupportThread {
    QString id;
    QString subject;
    QString status;

    bool operator==(const SupportThread &) const = default;
};

struct SupportThreadMessage {
    QString author_kind;
    QString body;

    bool is_staff() const { return author_kind == QStringLiteral("staff"); }
    bool operator==(const SupportThreadMessage &) const = default;
};

struct SupportThreadDetail {
    QString subject;
    QList<SupportThreadMessage> messages;
};

// The answer of member_support_threads. nullopt when the answer is not a
// record or its `threads` is neither absent nor a list; entries that are not
// records or have no id (absent, empty or not a text or number) are left
// out. A missing subject or status reads as empty.
std::optional<QList<SupportThread>> parse_support_threads(const QJsonValue &data);

// The answer of member_support_detail. nullopt unless `thread` is a record;
// a missing subject reads as empty. Messages without `author_kind` are left
// out; a missing body reads as empty.
std::optional<SupportThreadDetail> parse_support_detail(const QJsonValue &data);

// The `thread_id` of the answer of send_support_message; nullopt when it is
// missing or empty.
std::optional<QString> parse_sent_thread_id(const QJsonValue &data);
