/*
 * Turns the date-time texts of records into Unix seconds and derives expiry, availability, display
 * text and the popup queue from them. timestamp() is the base: a text it cannot read gives 0,
 * which expired() takes as no limit and display_time() as an unknown time. The popup queue joins
 * notices with the coupons or gifts they announce and drops those no longer available. Nothing is
 * remembered between calls, so the caller supplies the ids already shown.
 */
#include "member/member_inbox.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 UNIX_EPOCH_JULIAN_DAY = 2440588;

// The value of `count` ASCII digits at `position`, or nullopt.
std::optional<int> digits_at(QStringView text, qsizetype position, qsizetype count) {
    // Checked before the loop, so a short text gives nullopt instead of an index past its end.
    if (position + count > text.size())
        return std::nullopt;
    int value = 0;
    for (qsizetype i = position; i < position + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Reads "YYYY-MM-DD" or "YYYY-MM-DD[T ]HH:MM:SS" as UTC. The date and time are
// put together by hand: QDateTime parsing without a zone would use the
// device's local time.
std::optional<qint64> read_utc(QStringView head) {
    // With only these two lengths admitted, every fixed index below lies inside the text. Lengths
    // 11 to 18, such as a time without seconds, are refused.
    if (head.size() != 10 && head.size() != 19)
        return std::nullopt;
    const auto year = digits_at(head, 0, 4);
    const auto month = digits_at(head, 5, 2);
    const auto day = digits_at(head, 8, 2);
    if (!year || !month || !day || head[4] != u'-' || head[7] != u'-')
        return std::nullopt;
    // The digits alone do not make a date: QDate finds 2023-02-29 invalid.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;

    int seconds_of_day = 0;
    if (head.size() == 19) {
        const auto hour = digits_at(head, 11, 2);
        const auto minute = digits_at(head, 14, 2);
        const auto second = digits_at(head, 17, 2);
        // The separators are checked along with the digits. A second of 60 is refused, so a leap
        // second cannot be read.
        if ((head[10] != u'T' && head[10] != u' ') || head[13] != u':' || head[16] != u':' ||
            !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
            return std::nullopt;
        seconds_of_day = *hour * 3600 + *minute * 60 + *second;
    }
    // Whole days since 1970-01-01 plus the time of day: "1970-01-02 00:01:00" gives 1 * 86400 + 60
    // = 86460.
    return (date.toJulianDay() - UNIX_EPOCH_JULIAN_DAY) * 86400 + seconds_of_day;
}

// The zone offset in seconds of a text's last six characters, "+HH:MM" or
// "-HH:MM", to be added to the local reading to reach UTC.
qint64 offset_correction(QStringView text) {
    // 25 is the 19 characters of date and time plus the 6 of the offset. It keeps the tail of a
    // shorter text, where "-" may belong to the date, from being read as a zone.
    if (text.size() < 25)
        return 0;
    const QStringView tail = text.right(6);
    if ((tail[0] != u'+' && tail[0] != u'-') || tail[3] != u':')
        return 0;
    const int hours = digits_at(tail, 1, 2).value_or(0);
    const int minutes = digits_at(tail, 4, 2).value_or(0);
    const qint64 offset = hours * 3600 + minutes * 60;
    // A zone ahead of UTC shows a later clock, so its offset is taken away: "12:00:00+02:00" gets
    // -7200 and becomes 10:00 UTC.
    return tail[0] == u'+' ? -offset : offset;
}

bool neither_used_nor_expired(bool used, const QJsonValue &expires_at, qint64 now) {
    return !used && !MemberInbox::expired(expires_at, now);
}

// The first record the notice announces that is still available, or
// nullptr. A used or expired record with that id does not end the search.
template <typename Record>
const Record *find_available(const QList<Record> &records, const NoticeRecord &notice, qint64 now) {
    const auto match = std::find_if(records.cbegin(), records.cend(), [&](const Record &record) {
        return MemberInbox::announces(notice, record.id) && MemberInbox::available(record, now);
    });
    // The pointer refers into the caller's list and holds only while that list is unchanged.
    return match == records.cend() ? nullptr : &*match;
}

template <typename Record>
void add_reward_candidate(QList<PopupCandidate> &candidates, const NoticeRecord &notice,
                          const QList<Record> &records, qint64 now) {
    const Record *target = find_available(records, notice, now);
    // An available welcome reward ends the search but never pops up.
    if (target && target->kind != u"welcome"_s)
        candidates.append(PopupCandidate{notice, *target, notice.kind});
}

} // namespace

qint64 MemberInbox::now() {
    return QDateTime::currentSecsSinceEpoch();
}

qint64 MemberInbox::timestamp(const QJsonValue &value) {
    if (!value.isString())
        return 0;
    const QString text = value.toString();
    // Only the first 19 characters are read as date and time, so a fraction of a second before the
    // offset is ignored. The offset is looked for in the whole text.
    const auto utc = read_utc(QStringView(text).left(19));
    if (!utc)
        return 0;
    return *utc + offset_correction(text);
}

bool MemberInbox::expired(const QJsonValue &expires_at, qint64 now) {
    const qint64 time = timestamp(expires_at);
    // The first test keeps the 0 of a missing or unreadable time from counting as long past. At
    // `time` equal to `now` the record has already expired.
    return time > 0 && time <= now;
}

bool MemberInbox::available(const CouponRecord &coupon, qint64 now) {
    return neither_used_nor_expired(coupon.used, coupon.expires_at, now);
}

bool MemberInbox::available(const GiftRecord &gift, qint64 now) {
    return neither_used_nor_expired(gift.used, gift.expires_at, now);
}

QString MemberInbox::display_time(const QJsonValue &value) {
    const qint64 time = timestamp(value);
    if (time <= 0)
        return u"Čas nie je evidovaný"_s;
    // Fixed to UTC so that the device's zone cannot shift the figures away from the "UTC" label
    // printed after them.
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
    const QDate date = moment.date();
    const QTime clock = moment.time();
    return QString::asprintf("%02d. %02d. %04d o %02d:%02d UTC", date.day(), date.month(),
                             date.year(), clock.hour(), clock.minute());
}

int MemberInbox::unread(const QList<NoticeRecord> &notices) {
    // Only is_read() counts here; a notice that was presented but not read is still unread.
    return int(std::count_if(notices.cbegin(), notices.cend(),
                             [](const NoticeRecord &notice) { return !notice.is_read(); }));
}

QList<PopupCandidate> MemberInbox::popup_candidates(const QList<NoticeRecord> &notices,
                                                    const QList<CouponRecord> &coupons,
                                                    const QList<GiftRecord> &gifts,
                                                    const QSet<QString> &shown, qint64 now) {
    QList<PopupCandidate> candidates;
    for (const NoticeRecord &notice : notices) {
        if (notice.is_presented() || notice.is_read())
            continue;
        // A notice without an id could not be recognised in `shown` later, so it never pops up.
        if (notice.id.isEmpty() || shown.contains(notice.id))
            continue;
        // Only messages need the display_popup flag; coupon and gift notices depend on an
        // available record instead. Notices of other kinds match no branch and are dropped.
        if (notice.kind == u"message"_s && notice.display_popup) {
            candidates.append(PopupCandidate{
                notice, MessageReward{notice.id, notice.title, notice.body}, notice.kind});
        } else if (notice.kind == u"coupon"_s) {
            add_reward_candidate(candidates, notice, coupons, now);
        } else if (notice.kind == u"gift"_s) {
            add_reward_candidate(candidates, notice, gifts, now);
        }
    }
    // Candidates were appended in the backend's order, so if the first and third of three notices
    // qualify, the third now comes first.
    std::reverse(candidates.begin(), candidates.end());
    return candidates;
}
