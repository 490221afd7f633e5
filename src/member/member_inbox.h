#pragma once

// Rules on the time-bound records of the member's inbox: which instant a
// date-time text names, whether a coupon or gift is still available, how a
// time is written, how many notices are unread and which notices are due to
// pop up. Stateless; every rule that reads the clock also takes `now`
// (Unix seconds) so that callers and tests can fix the moment.

#include "member/member_records.h"

#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

#include <variant>

// The reward of a message popup: the notice's own id, title and body.
struct MessageReward {
    QString id;
    QString title;
    QString description;

    bool operator==(const MessageReward &) const = default;
};

struct PopupCandidate {
    NoticeRecord notice;
    // The announced coupon or gift, or the message itself.
    std::variant<CouponRecord, GiftRecord, MessageReward> reward;
    QString kind; // "message", "coupon" or "gift"

    bool operator==(const PopupCandidate &) const = default;
};

class MemberInbox {
public:
    MemberInbox() = delete;

    // The current Unix time in whole seconds.
    static qint64 now();

    // Unix seconds of a date-time text, 0 for no time: a value that is not a
    // text, an empty text, or one whose first 19 characters are not a UTC
    // date ("YYYY-MM-DD") optionally followed by "T" or a blank and
    // "HH:MM:SS". A trailing "+HH:MM" / "-HH:MM" is applied only to texts of
    // 25 characters or more.
    static qint64 timestamp(const QJsonValue &value);

    // Expired once the moment named by `expires_at` has come, that very
    // second included; no time means never.
    static bool expired(const QJsonValue &expires_at, qint64 now);
    static bool expired(const CouponRecord &coupon, qint64 now) {
        return expired(coupon.expires_at, now);
    }
    static bool expired(const GiftRecord &gift, qint64 now) {
        return expired(gift.expires_at, now);
    }
    static bool expired(const CouponRecord &coupon) { return expired(coupon, now()); }
    static bool expired(const GiftRecord &gift) { return expired(gift, now()); }

    static bool available(const CouponRecord &coupon, qint64 now);
    static bool available(const GiftRecord &gift, qint64 now);
    static bool available(const CouponRecord &coupon) { return available(coupon, now()); }
    static bool available(const GiftRecord &gift) { return available(gift, now()); }

    // "DD. MM. YYYY o HH:MM UTC", or "Čas nie je evidovaný" for no time.
    // Slovak source text; the caller translates it.
    static QString display_time(const QJsonValue &value);

    static int unread(const QList<NoticeRecord> &notices);

    // Whether the coupon or gift with this id is the one the notice names. A
    // notice without target_id names none, not even a record without id.
    static bool announces(const NoticeRecord &notice, const QString &record_id) {
        return !notice.target_id.isEmpty() && record_id == notice.target_id;
    }

    // The notices due to pop up, the last qualifying one in the backend's
    // order first. `shown` holds the ids already shown during this run.
    static QList<PopupCandidate> popup_candidates(const QList<NoticeRecord> &notices,
                                                  const QList<CouponRecord> &coupons,
                                                  const QList<GiftRecord> &gifts,
                                                  const QSet<QString> &shown, qint64 now);
    static QList<PopupCandidate> popup_candidates(const QList<NoticeRecord> &notices,
                                                  const QList<CouponRecord> &coupons,
                                                  const QList<GiftRecord> &gifts,
                                                  const QSet<QString> &shown) {
        return popup_candidates(notices, coupons, gifts, shown, now());
    }
};
