// The member model's rules on arbitrary backend records: loyalty rules
// (configure, reward_for, next_reward, tier_for), the inbox (timestamp,
// display_time, unread, popup_candidates), the store directory
// (active_records, grouped_hours) and the support readers. Mode 0 feeds one
// JSON value to every reader; the other modes build records for one of them.

#include "fuzz_support.h"

#include "member/backend_values.h"
#include "member/loyalty_rewards.h"
#include "member/member_inbox.h"
#include "member/member_records.h"
#include "member/store_directory.h"
#include "member/support_client.h"

#include <QDateTime>
#include <QSet>

using namespace Qt::StringLiterals;
namespace bv = BackendValues;

namespace {

// The clock in seconds since the epoch, fixed so that an input gives the same result on each
// replay.
constexpr qint64 NOW = 1'793'000'000;

// ---------------------------------------------------------------- loyalty

std::optional<qint64> rule_reading(const QJsonValue &value) {
    if (!value.isDouble() && !value.isString())
        return std::nullopt;
    return bv::integer(value);
}

// Predicts whether configure accepts a candidate, and check_rules holds the model to the answer.
// Percents may repeat among the three rules, but purchase counts may not; they are compared after
// reading, so a number and a text that read alike clash.
bool acceptable_rules(const QJsonObject &candidate) {
    const QJsonValue rewards = candidate.value("rewards"_L1);
    if (!rewards.isArray() || rewards.toArray().size() != 3)
        return false;
    const auto minimum = rule_reading(candidate.value("minimum_cents"_L1));
    if (!minimum || *minimum < 0 || *minimum > 10'000'000)
        return false;
    QSet<qint64> seen;
    for (const QJsonValue &entry : rewards.toArray()) {
        if (!entry.isObject())
            return false;
        const auto purchases = rule_reading(entry.toObject().value("purchases"_L1));
        const auto percent = rule_reading(entry.toObject().value("percent"_L1));
        if (!purchases || *purchases < 1 || *purchases > 1000 || seen.contains(*purchases))
            return false;
        if (!percent || (*percent != 10 && *percent != 15 && *percent != 20))
            return false;
        seen.insert(*purchases);
    }
    return true;
}

// Checks one model against one purchase count, which may be negative or very large. The rules come
// from the model itself, so this works the same for accepted rules and for the defaults.
void check_rewards(const LoyaltyRewards &model, qint64 count) {
    const auto &rules = model.rules_config().rewards;
    // Recomputes the reward by trying each rule. With 10 percent every 5 purchases and 15 percent
    // every 10, purchase 10 is divided by both and earns 15, while purchase 5 earns 10.
    auto percent_for = [&](qint64 purchase) {
        const qint64 percent = model.reward_for(purchase);
        FUZZ_REQUIRE(percent == 0 || percent == 10 || percent == 15 || percent == 20,
                     "a reward is 0, 10, 15 or 20 percent");
        qint64 best = 0;
        // The test for purchase > 0 is needed because 0 and negative multiples also leave no
        // remainder, yet earn nothing.
        for (const RewardRule &rule : rules) {
            if (purchase > 0 && purchase % rule.purchases == 0)
                best = std::max(best, rule.percent);
        }
        FUZZ_REQUIRE(percent == best, "a purchase earns the best percent of the rules dividing it");
        return percent;
    };
    percent_for(count);

    // next_reward takes the count from the model, so it is set on a copy and the caller's model
    // stays as configured.
    LoyaltyRewards counted = model;
    counted.qualifying_purchases = count;
    const NextReward next = counted.next_reward();
    // A negative count is treated as 0 when looking for the target, but not when computing what
    // remains: at count -60 with a first reward at 5, the target is 5 and remaining is 65.
    const qint64 floor = std::max<qint64>(count, 0);
    FUZZ_REQUIRE(next.target > floor, "the next reward lies above the count and 0");
    // Purchase counts go up to 1000, and any 1000 purchases in a row contain a multiple of each.
    // The bound also keeps the loop below short, even for counts near the integer limit.
    FUZZ_REQUIRE(next.target - floor <= 1000, "the next reward is at most 1000 purchases away");
    FUZZ_REQUIRE(next.remaining == next.target - count, "remaining is target minus the count");
    FUZZ_REQUIRE(next.percent != 0 && next.percent == percent_for(next.target),
                 "the next reward's percent is what its purchase earns");
    // Together with the target's nonzero percent this proves the target is the first one that
    // earns. With rules at 5, 10 and 25 and a count of 7, purchases 8 and 9 must give 0 before the
    // target 10.
    for (qint64 purchase = floor + 1; purchase < next.target; ++purchase)
        FUZZ_REQUIRE(model.reward_for(purchase) == 0, "no reward is skipped");

    const int tier = LoyaltyRewards::tier_for(count);
    const auto &levels = LoyaltyRewards::TIER_THRESHOLDS;
    // This range check has to come before the lookups below, which use the level as an index.
    FUZZ_REQUIRE(tier >= 0 && tier <= 4, "a card level is 0 to 4");
    // A negative count lies under the thresholds, so it is only required to be level 0.
    FUZZ_REQUIRE(count < 0 ? tier == 0 : levels[size_t(tier)] <= count,
                 "a level's threshold is reached");
    // Level 4 is the top one; testing for it first keeps the lookup from going past its threshold.
    FUZZ_REQUIRE(tier == 4 || levels[size_t(tier) + 1] > count, "the next level is not reached");
    FUZZ_REQUIRE(counted.card_discount_percent() == (count >= 45 ? 5 : 0),
                 "the card discount starts at 45 purchases");
}

// Configures a fresh model and compares the outcome with acceptable_rules. Whichever rules are
// then in force, the candidate's or the defaults, go on to the banner and reward checks.
void check_rules(const QJsonObject &candidate, qint64 count) {
    // The model starts with the default rules, which is why a refusal can be recognised by finding
    // DEFAULT_RULES still in place.
    LoyaltyRewards model(u"482000000001"_s);
    model.configure(candidate);
    const bool acceptable = acceptable_rules(candidate);
    if (!acceptable) {
        FUZZ_REQUIRE(model.rules_config() == LoyaltyRewards::DEFAULT_RULES,
                     "refused rules leave the rules in force");
    } else {
        const LoyaltyRules &rules = model.rules_config();
        FUZZ_REQUIRE(rules.record == candidate, "accepted rules are kept whole");
        FUZZ_REQUIRE(rules.minimum_cents == bv::integer(candidate, "minimum_cents"_L1),
                     "the minimum is the candidate's");
        const QJsonArray rewards = candidate.value("rewards"_L1).toArray();
        for (qsizetype i = 0; i < 3; ++i) {
            const QJsonObject entry = rewards[i].toObject();
            // Position matters here: entry i must become rule i. The reward checks would not
            // notice swapped rules, since the best percent is the same in any order.
            FUZZ_REQUIRE(rules.rewards[size_t(i)].purchases == bv::integer(entry, "purchases"_L1) &&
                             rules.rewards[size_t(i)].percent == bv::integer(entry, "percent"_L1),
                         "the rules keep their order and readings");
        }
        // A refusal after an acceptance keeps what was accepted.
        LoyaltyRewards again = model;
        // Null is neither a number nor a text, so the minimum has no reading and the copy must be
        // refused, although its rewards are still acceptable.
        QJsonObject broken = candidate;
        broken.insert("minimum_cents"_L1, QJsonValue::Null);
        again.configure(broken);
        FUZZ_REQUIRE(again.rules_config() == model.rules_config(),
                     "a refused candidate changes no state");
    }
    // Checked in one direction only: default banners imply the default rules, but a model that
    // does not use them may have any rules. A candidate that repeats the defaults can get here as
    // well.
    if (model.uses_default_banners()) {
        const LoyaltyRules &rules = model.rules_config();
        FUZZ_REQUIRE(rules.minimum_cents == 2000, "default banners need the default minimum");
        for (std::size_t i = 0; i < 3; ++i) {
            FUZZ_REQUIRE(
                rules.rewards[i].purchases == LoyaltyRewards::DEFAULT_RULES.rewards[i].purchases &&
                    rules.rewards[i].percent == LoyaltyRewards::DEFAULT_RULES.rewards[i].percent &&
                    rules.rewards[i].image_path.isEmpty(),
                "default banners need the default rules, in order, without pictures");
        }
    }
    check_rewards(model, count);
}

// ---------------------------------------------------------------- inbox

// The instant of a date-time text read by Qt's own parser, for texts whose
// head is a plain "YYYY-MM-DD[T ]HH:MM:SS" or "YYYY-MM-DD"; nullopt when the
// text has another shape.
std::optional<qint64> qt_reading(const QString &text) {
    // The first 19 characters hold date and time; a fraction or an offset comes after them and is
    // left out of this parse.
    const QString head = text.left(19);
    QDateTime moment;
    const QDate date = QDate::fromString(head.left(10), u"yyyy-MM-dd"_s);
    const QTime time = QTime::fromString(head.mid(11), u"HH:mm:ss"_s);
    // The length test comes first because head[10] does not exist in a date-only text. For such a
    // text mid(11) is empty and `time` is invalid, so the next branch takes it as midnight UTC.
    if (head.size() == 19 && (head[10] == u'T' || head[10] == u' ') && time.isValid())
        moment = QDateTime(date, time, Qt::UTC);
    else if (head.size() == 10)
        moment = QDateTime(date, QTime(0, 0), Qt::UTC);
    // An impossible date such as 30 February ends here. The nullopt means that check_time makes no
    // claim about the instant, not that the text must read as 0.
    if (!date.isValid() || !moment.isValid())
        return std::nullopt;
    // Limits the comparison to ASCII digits and the four separators, whatever else the parser may
    // have let through.
    for (QChar c : head) {
        if (!(c >= u'0' && c <= u'9') && !QStringView(u"-: T").contains(c))
            return std::nullopt;
    }
    qint64 seconds = moment.toSecsSinceEpoch();
    // 25 is 19 characters plus six for an offset like "+01:30". Shorter endings such as "Z" or
    // ".250Z" leave the time as UTC, and the fraction does not change the second.
    if (text.size() >= 25) {
        const QString tail = text.right(6);
        const bool sign = tail[0] == u'+' || tail[0] == u'-';
        // isDigit also accepts digits of other scripts, so the limit of 0x80 is needed to keep to
        // ASCII.
        auto two_digits = [](QStringView s) {
            return s.size() == 2 && s[0].isDigit() && s[1].isDigit() && s[0] < u'\x80' &&
                   s[1] < u'\x80';
        };
        if (sign && tail[3] == u':') {
            if (!two_digits(QStringView(tail).mid(1, 2)) ||
                !two_digits(QStringView(tail).mid(4, 2)))
                return std::nullopt; // an offset of another form: left to the implementer
            // The text shows local time, so the offset is taken off to reach UTC: 12:00:00+01:30
            // has an offset of 3600 + 30 * 60 = 5400 seconds and means 10:30:00, while -01:30
            // means 13:30:00.
            const qint64 offset = tail.mid(1, 2).toInt() * 3600 + tail.mid(4, 2).toInt() * 60;
            seconds += tail[0] == u'+' ? -offset : offset;
        }
    }
    return seconds;
}

// Holds timestamp, display_time and expired against each other for one value. Where qt_reading has
// no answer the instant itself goes unchecked, but the other two must still agree with whatever
// timestamp returned.
void check_time(const QJsonValue &value, qint64 now) {
    const qint64 seconds = MemberInbox::timestamp(value);
    if (!value.isString() || value.toString().isEmpty()) {
        FUZZ_REQUIRE(seconds == 0, "a value that is no text, or an empty text, is no time");
    } else if (const auto expected = qt_reading(value.toString())) {
        FUZZ_REQUIRE(seconds == *expected, "a date-time reads as its UTC instant");
    }
    const QString shown = MemberInbox::display_time(value);
    // 0 doubles as "no time", so an instant at or before the epoch is also shown as not recorded.
    if (seconds <= 0) {
        FUZZ_REQUIRE(shown == u"Čas nie je evidovaný"_s, "no time is written as such");
    } else {
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        const QDate d = moment.date();
        const QTime t = moment.time();
        // Second 90000 is one day and one hour after the epoch and is shown as "02. 01. 1970 o
        // 01:00 UTC"; the seconds are cut off, not rounded.
        FUZZ_REQUIRE(shown == QString::asprintf("%02d. %02d. %04d o %02d:%02d UTC", d.day(),
                                                d.month(), d.year(), t.hour(), t.minute()),
                     "a time is written DD. MM. YYYY o HH:MM UTC");
    }
    // The boundary is inclusive: a value naming exactly `now` has expired, and a value without a
    // time never does.
    FUZZ_REQUIRE(MemberInbox::expired(value, now) == (seconds > 0 && seconds <= now),
                 "expired once the named second has come");
}

// A missing key gives an undefined value, so absent and null are covered by the same test.
bool is_none_field(const QJsonObject &record, QLatin1StringView key) {
    return bv::is_none(record.value(key));
}

// Takes the raw JSON rather than parsed records, so that the parsers are tested too: what they
// produce is compared with counts made directly from the JSON. Any of the lists may be of another
// type or missing, in which case toArray gives an empty array.
void check_inbox(const QJsonValue &notices_json, const QJsonValue &coupons_json,
                 const QJsonValue &gifts_json, const QSet<QString> &shown, qint64 now) {
    const QList<NoticeRecord> notices = parse_notices(notices_json);
    QList<CouponRecord> coupons;
    // Coupons are parsed one by one and refused entries are left out, so the order of the rest is
    // kept. The search for the first available coupon below depends on that order.
    for (const QJsonValue &entry : coupons_json.toArray()) {
        if (auto coupon = parse_coupon(entry))
            coupons.append(*coupon);
    }
    const QList<GiftRecord> gifts = parse_gifts(gifts_json);
    for (const CouponRecord &coupon : coupons) {
        check_time(coupon.expires_at, now);
        const qint64 end = MemberInbox::timestamp(coupon.expires_at);
        // Spells out the expiry rule from the timestamp instead of calling expired, so the two
        // cannot be wrong together unnoticed.
        FUZZ_REQUIRE(MemberInbox::available(coupon, now) ==
                         (!coupon.used && !(end > 0 && end <= now)),
                     "a coupon is available while neither used nor expired");
    }

    // Counted from the JSON, where entries that are not objects are passed over; parse_notices
    // must not turn them into unread notices.
    int unread = 0;
    for (const QJsonValue &entry : notices_json.toArray()) {
        if (entry.isObject() && is_none_field(entry.toObject(), "read_at"_L1))
            ++unread;
        if (entry.isObject()) {
            // Keys the record lacks are checked as well: they arrive as undefined and must read as
            // no time.
            for (const auto key : {"created_at"_L1, "read_at"_L1, "presented_at"_L1})
                check_time(entry.toObject().value(key), now);
        }
    }
    FUZZ_REQUIRE(MemberInbox::unread(notices) == unread,
                 "unread counts the records whose read_at is absent or null");

    const QList<PopupCandidate> candidates =
        MemberInbox::popup_candidates(notices, coupons, gifts, shown, now);
    // Starts one past the end, so that the last notice can be the first candidate.
    qsizetype last_position = notices.size();
    QSet<QString> offered;
    for (const PopupCandidate &candidate : candidates) {
        const NoticeRecord &notice = candidate.notice;
        // Later notices come first: each candidate's notice lies before the previous one's.
        qsizetype position = last_position - 1;
        // Searches strictly below the previous match, which proves both the reversed order and
        // that no notice is used twice. With candidates from notices 2 and 0, the first search
        // stops at 2 and the second starts at 1 and stops at 0. Of equal notices the latest is
        // taken, which leaves the most room for the candidates that follow.
        while (position >= 0 && !(notices[position] == notice))
            --position;
        FUZZ_REQUIRE(position >= 0, "candidates come from the notices, the last one first");
        last_position = position;
        FUZZ_REQUIRE(!notice.is_read() && !notice.is_presented(),
                     "a candidate is neither read nor presented");
        FUZZ_REQUIRE(!notice.id.isEmpty() && !shown.contains(notice.id),
                     "a candidate has an id not yet shown");
        FUZZ_REQUIRE(candidate.kind == notice.kind, "a candidate has its notice's kind");
        // The kind decides which type the reward must hold. std::get throws if the variant holds
        // another one, so a mismatch between kind and reward does not pass.
        if (notice.kind == u"message") {
            FUZZ_REQUIRE(notice.display_popup, "a message pops up only when asked to");
            FUZZ_REQUIRE(std::get<MessageReward>(candidate.reward) ==
                             (MessageReward{notice.id, notice.title, notice.body}),
                         "a message's reward is the message itself");
        } else if (notice.kind == u"coupon") {
            FUZZ_REQUIRE(!notice.target_id.isEmpty(), "a notice without target_id offers nothing");
            const auto &coupon = std::get<CouponRecord>(candidate.reward);
            // Ids can repeat, so a used or expired coupon is passed over in favour of a later one
            // with the same id. The welcome test applies to the coupon found: if the first
            // available one is a welcome coupon, the notice offers nothing, even if another
            // follows.
            const auto first = std::find_if(coupons.cbegin(), coupons.cend(), [&](const auto &c) {
                return c.id == notice.target_id && MemberInbox::available(c, now);
            });
            FUZZ_REQUIRE(first != coupons.cend() && *first == coupon && coupon.kind != u"welcome",
                         "a coupon notice offers the first available coupon it names");
        } else {
            FUZZ_REQUIRE(notice.kind == u"gift", "only messages, coupons and gifts pop up");
            FUZZ_REQUIRE(!notice.target_id.isEmpty(), "a notice without target_id offers nothing");
            const auto &gift = std::get<GiftRecord>(candidate.reward);
            // The same rule as for coupons, with the gift overload of available deciding which
            // gifts are skipped.
            const auto first = std::find_if(gifts.cbegin(), gifts.cend(), [&](const auto &g) {
                return g.id == notice.target_id && MemberInbox::available(g, now);
            });
            FUZZ_REQUIRE(first != gifts.cend() && *first == gift && gift.kind != u"welcome",
                         "a gift notice offers the first available gift it names");
        }
        offered.insert(notice.id);
    }
    // Once shown, a notice is not offered again.
    if (!candidates.isEmpty()) {
        // Repeats the call with the first candidate's id marked as shown. Notices that share this
        // id must vanish too, since shown notices are recognised by id alone.
        QSet<QString> after = shown;
        after.insert(candidates.first().notice.id);
        for (const PopupCandidate &candidate :
             MemberInbox::popup_candidates(notices, coupons, gifts, after, now))
            FUZZ_REQUIRE(candidate.notice.id != candidates.first().notice.id,
                         "a shown notice does not pop up again");
    }
}

// ---------------------------------------------------------------- stores

QString day_text(const OpeningDay &day) {
    // Days are compared by the text shown. Two closed days are therefore equal even if their open
    // and close fields differ.
    return day.closed ? u"Zatvorené"_s : day.open + u" – "_s + day.close;
}

// `next` is the first day not yet covered. If days 0 to 4 are alike, day 5 differs and day 6 is
// closed, the groups are 0-4, 5-5 and 6-6, and `next` goes 0, 5, 6, 7.
void check_hours(std::span<const OpeningDay> days) {
    const QList<HoursGroup> groups = StoreDirectory::grouped_hours(days);
    int next = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const HoursGroup &group = groups[i];
        FUZZ_REQUIRE(group.first == next && group.first <= group.last,
                     "groups cover the days in order without gaps");
        for (int day = group.first; day <= group.last; ++day)
            FUZZ_REQUIRE(day_text(days[size_t(day)]) == group.value,
                         "a group shows its days' text");
        // Without this, one group per day would pass the other checks. Together they leave exactly
        // one correct grouping.
        if (i > 0)
            FUZZ_REQUIRE(groups[i - 1].value != group.value, "neighbouring equal days join");
        next = group.last + 1;
    }
    // Catches days missing at the end, which the check inside the loop cannot see. For no days at
    // all, `next` stays 0 and there must be no groups.
    FUZZ_REQUIRE(next == int(days.size()), "every day is in a group");
}

// Predicts which entries active_records lists. The conversions at the top are harmless on wrong
// types, since toObject and toArray then give empty results; the type tests follow before anything
// is accepted.
bool complete_store(const QJsonValue &entry) {
    const QJsonObject store = entry.toObject();
    const QJsonObject details = store.value("details"_L1).toObject();
    const QJsonArray hours = details.value("hours"_L1).toArray();
    if (!entry.isObject() || !bv::flag(store, "is_active"_L1) ||
        !store.value("details"_L1).isObject())
        return false;
    // Only the presence of a key counts, so a null name is still complete. Phone, email,
    // holiday_note, sort_order and provider_id may be missing.
    for (const auto key :
         {"name"_L1, "city"_L1, "address"_L1, "destination"_L1, "palette"_L1, "hours"_L1}) {
        if (!details.contains(key))
            return false;
    }
    if (!details.value("hours"_L1).isArray() || hours.size() != 7)
        return false;
    return std::all_of(hours.begin(), hours.end(), [](const QJsonValue &day) {
        const QJsonObject record = day.toObject();
        return day.isObject() && record.contains("closed"_L1) && record.contains("open"_L1) &&
               record.contains("close"_L1);
    });
}

// Writes a record back in the form active_records reads, for the round trip in check_stores. A
// field that takes part in comparing records must also be written here, or its value is lost on
// the way.
QJsonObject store_json(const StoreRecord &record) {
    QJsonArray hours;
    for (const OpeningDay &day : record.details.hours)
        hours.append(QJsonObject{{"closed", day.closed}, {"open", day.open}, {"close", day.close}});
    const StoreDetails &d = record.details;
    return {{"store_key", record.store_key},
            {"is_active", record.is_active},
            {"revision", record.revision},
            {"details", QJsonObject{{"name", d.name},
                                    {"city", d.city},
                                    {"address", d.address},
                                    {"phone", d.phone},
                                    {"email", d.email},
                                    {"destination", d.destination},
                                    {"hours", hours},
                                    {"holiday_note", d.holiday_note},
                                    {"palette", d.palette},
                                    {"sort_order", d.sort_order},
                                    {"provider_id", d.provider_id}}}};
}

void check_stores(const QJsonValue &raw) {
    const QList<StoreRecord> records = StoreDirectory::active_records(raw);
    const QJsonArray entries = raw.toArray();
    // An equal count means no complete store may be dropped for odd values, such as an unknown
    // palette. As complete_store only asks for the key, such a palette has to be replaced by one
    // of the three allowed below.
    FUZZ_REQUIRE(records.size() == std::count_if(entries.begin(), entries.end(), complete_store),
                 "exactly the complete, active stores are listed");
    QJsonArray again;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const StoreRecord &record = records[i];
        // Equal sort orders are allowed next to each other; testing i == 0 first keeps the index
        // from going below zero.
        FUZZ_REQUIRE(i == 0 || records[i - 1].details.sort_order <= record.details.sort_order,
                     "stores are listed by sort order");
        FUZZ_REQUIRE(
            QStringList({u"mint"_s, u"lavender"_s, u"peach"_s}).contains(record.details.palette),
            "a palette is mint, lavender or peach");
        check_hours(record.details.hours);
        again.append(store_json(record));
    }
    FUZZ_REQUIRE(StoreDirectory::active_records(raw) == records, "listing is repeatable");
    // Because the whole lists are compared, stores with equal sort orders must keep their places
    // when the list is read a second time.
    FUZZ_REQUIRE(StoreDirectory::active_records(again) == records,
                 "a listed store list sent again lists the same");
}

// ---------------------------------------------------------------- support

void check_support(const QJsonValue &data) {
    // Offers one value to the three support readers in turn. Each must tell "nothing there" apart
    // from an empty result through its optional.
    const auto threads = parse_support_threads(data);
    const QJsonValue list = data.toObject().value("threads"_L1);
    // The test for an object is needed by itself: a value that is no object also yields an
    // undefined `threads`, which would otherwise look like a record that merely lacks the list.
    FUZZ_REQUIRE(threads.has_value() == (data.isObject() && (bv::is_none(list) || list.isArray())),
                 "threads are read from a record whose threads is absent or a list");
    if (threads) {
        // This cursor only moves forward and steps past each match, so the threads must be a
        // subsequence of the entries, and two threads with the same values need two entries.
        qsizetype from = 0;
        const QJsonArray entries = list.toArray();
        FUZZ_REQUIRE(threads->size() ==
                         std::count_if(entries.begin(), entries.end(),
                                       [](const auto &v) {
                                           return v.isObject() &&
                                                  !bv::id_text(v.toObject(), "id"_L1).isEmpty();
                                       }),
                     "every thread with an id is listed");
        for (const SupportThread &thread : *threads) {
            FUZZ_REQUIRE(!thread.id.isEmpty(), "a listed thread has an id");
            // The entry it came from: a record with this id and these values,
            // a missing subject or status read as empty.
            auto is_source = [&](const QJsonValue &value) {
                const QJsonObject entry = value.toObject();
                return value.isObject() && bv::id_text(entry, "id"_L1) == thread.id &&
                       bv::text(entry, "subject"_L1) == thread.subject &&
                       bv::text(entry, "status"_L1) == thread.status;
            };
            while (from < entries.size() && !is_source(entries[from]))
                ++from;
            FUZZ_REQUIRE(from < entries.size(), "threads are the entries with an id, in order");
            ++from;
            // Only unknown statuses are pinned down. For the three known ones no particular label
            // is required here.
            const QString label = SupportClient::status_label(thread.status);
            FUZZ_REQUIRE(
                QStringList({u"open"_s, u"answered"_s, u"closed"_s}).contains(thread.status) ||
                    label == thread.status,
                "an unknown status is shown as it comes");
        }
    }
    const auto detail = parse_support_detail(data);
    const QJsonValue thread = data.toObject().value("thread"_L1);
    FUZZ_REQUIRE(detail.has_value() == thread.isObject(), "a detail needs a thread record");
    if (detail) {
        FUZZ_REQUIRE(detail->subject == bv::text(thread.toObject(), "subject"_L1),
                     "the subject is the thread's, empty when missing");
        const QJsonArray messages = data.toObject().value("messages"_L1).toArray();
        // Counts messages by the presence of author_kind, whatever its value; a null author still
        // makes a message.
        const qsizetype with_author =
            std::count_if(messages.begin(), messages.end(), [](const auto &m) {
                return m.isObject() && m.toObject().contains("author_kind"_L1);
            });
        FUZZ_REQUIRE(detail->messages.size() == with_author,
                     "every message with an author_kind is read");
    }
    const auto sent = parse_sent_thread_id(data);
    // A value that is no object becomes an empty one here, so it must give no thread id.
    FUZZ_REQUIRE(sent.has_value() == !bv::id_text(data.toObject(), "thread_id"_L1).isEmpty(),
                 "a sent message names its thread, else nothing");
}

// ---------------------------------------------------------------- builders

QJsonValue fuzz_count(FuzzedDataProvider &input) {
    // The texts lie on and just past the limits for purchases, with padded and fractional forms
    // added. They test how texts are read, where plain numbers would not.
    static const QStringList TEXTS = {u"5"_s,    u"10"_s, u"25"_s,  u"1000"_s,
                                      u"1001"_s, u"0"_s,  u" 7 "_s, u"5.5"_s};
    // Draws 2 and 3 both end in the default case, so half the draws are numbers. Their range goes
    // past both ends of the accepted 1 to 1000.
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return pick_text(input, TEXTS);
    case 1:
        return fuzz_json(input, 0);
    default:
        return double(input.ConsumeIntegralInRange(-2, 1002));
    }
}

QJsonObject fuzz_rules(FuzzedDataProvider &input) {
    QJsonArray rewards;
    // Rules are refused unless there are exactly three, so another size is tried in only one of
    // eleven draws; otherwise few inputs would reach the later conditions.
    const int size =
        input.ConsumeIntegralInRange(0, 10) == 0 ? input.ConsumeIntegralInRange(0, 4) : 3;
    for (int i = 0; i < size; ++i) {
        QJsonObject rule;
        if (input.ConsumeIntegralInRange(0, 9))
            rule.insert("purchases"_L1, fuzz_count(input));
        // Three of the eight choices are valid percents as numbers. The list is built in full
        // before one is picked, so fuzz_json uses up input even when another entry is chosen.
        if (input.ConsumeIntegralInRange(0, 9))
            rule.insert("percent"_L1,
                        QJsonValue(std::vector<QJsonValue>{
                            10, 15, 20, 25, u"15"_s, 15.9, QJsonValue::Null,
                            fuzz_json(input, 0)}[input.ConsumeIntegralInRange(0, 7)]));
        if (input.ConsumeBool())
            rule.insert("image_path"_L1, fuzz_json(input, 0));
        // Now and then the finished rule is replaced by an arbitrary value, to reach the refusal
        // of entries that are not objects.
        rewards.append(input.ConsumeIntegralInRange(0, 20) == 0 ? fuzz_json(input, 1) : rule);
    }
    QJsonObject rules{{"version", fuzz_json(input, 0)}, {"rewards", rewards}};
    // The numeric range goes one past each accepted bound, -1 and 10'000'001. One draw in ten
    // leaves the minimum out, which must also lead to a refusal.
    if (input.ConsumeIntegralInRange(0, 9)) {
        rules.insert("minimum_cents"_L1,
                     input.ConsumeBool()
                         ? QJsonValue(double(input.ConsumeIntegralInRange(-1, 10'000'001)))
                         : fuzz_json(input, 0));
    }
    return rules;
}

// Each field can step just outside its range: month 0 or 13, day 0 or 32, hour 24, minute and
// second 60. Padding to two digits keeps the head at 19 characters, so qt_reading still recognises
// its shape.
QString fuzz_time_text(FuzzedDataProvider &input) {
    static constexpr QStringView DATE_ALPHABET = u"0123456789-:T +Z.";
    QString text =
        u"20%1-%2-%3T%4:%5:%6"_s.arg(input.ConsumeIntegralInRange(0, 99), 2, 10, QLatin1Char('0'))
            .arg(input.ConsumeIntegralInRange(0, 13), 2, 10, QLatin1Char('0'))
            .arg(input.ConsumeIntegralInRange(0, 32), 2, 10, QLatin1Char('0'))
            .arg(input.ConsumeIntegralInRange(0, 24), 2, 10, QLatin1Char('0'))
            .arg(input.ConsumeIntegralInRange(0, 60), 2, 10, QLatin1Char('0'))
            .arg(input.ConsumeIntegralInRange(0, 60), 2, 10, QLatin1Char('0'));
    // Up to 12 further characters can form fractions and offsets, proper or broken.
    if (input.ConsumeBool())
        text += fuzz_text_from(input, DATE_ALPHABET, 12);
    // One draw in four throws the shaped text away for a free mix of the same characters.
    if (input.ConsumeIntegralInRange(0, 3) == 0)
        text = fuzz_text_from(input, DATE_ALPHABET, 30);
    return text;
}

// A time on either side of `now`, or any time text, or any value.
QJsonValue fuzz_time(FuzzedDataProvider &input, qint64 now) {
    // Of six draws one gives any value, two give a time around `now`, and three give a date-like
    // text.
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return fuzz_json(input, 0);
    case 1:
    case 2: {
        // The clock time is moved by the same offset that is then written behind it, so the
        // instant stays within one second of `now`. With 90 minutes the clock is 5400 seconds
        // ahead and "+01:30" takes them off again. This hits the expiry boundary from both sides
        // through different spellings.
        const int offset_minutes = input.ConsumeIntegralInRange(-2, 2) * 90;
        const qint64 moment = now + input.ConsumeIntegralInRange(-1, 1) + offset_minutes * 60;
        QString text =
            QDateTime::fromSecsSinceEpoch(moment, Qt::UTC).toString(u"yyyy-MM-ddTHH:mm:ss"_s);
        // std::abs is needed because -90 / 60 and -90 % 60 are both negative; the sign is written
        // separately.
        if (offset_minutes != 0)
            text += QString::asprintf("%c%02d:%02d", offset_minutes > 0 ? '+' : '-',
                                      std::abs(offset_minutes) / 60, std::abs(offset_minutes) % 60);
        else if (input.ConsumeBool())
            text += u".250Z"_s;
        return text;
    }
    default:
        return fuzz_time_text(input);
    }
}

// So few ids make it likely that a target_id names an existing record and that ids repeat. The
// empty one reaches the rules for notices without an id or a target.
QString fuzz_id(FuzzedDataProvider &input) {
    return pick_text(input, {u"a"_s, u"b"_s, u"7"_s, u""_s});
}

// Builds lists of related records for check_inbox. Kind, id, use and expiry vary, as these decide
// what may pop up, while a coupon's code and percent stay fixed.
void fuzz_inbox(FuzzedDataProvider &input, qint64 now) {
    QJsonArray coupons, gifts, notices;
    const int coupon_count = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < coupon_count; ++i)
        coupons.append(QJsonObject{{"code", "12"},
                                   {"percent", 10},
                                   {"kind", pick_text(input, {u"welcome"_s, u"reward"_s})},
                                   {"id", fuzz_id(input)},
                                   {"used", fuzz_json(input, 0)},
                                   {"expires_at", fuzz_time(input, now)}});
    const int gift_count = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < gift_count; ++i)
        gifts.append(QJsonObject{{"kind", pick_text(input, {u"welcome"_s, u"birthday"_s})},
                                 {"id", fuzz_id(input)},
                                 {"used", fuzz_json(input, 0)},
                                 {"expires_at", fuzz_time(input, now)}});
    const int notice_count = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < notice_count; ++i) {
        QJsonObject notice{{"id", fuzz_id(input)},
                           {"kind", pick_text(input, {u"message"_s, u"coupon"_s, u"gift"_s})},
                           {"target_id", fuzz_id(input)},
                           {"display_popup", fuzz_json(input, 0)}};
        // Each of the times may be absent, null or set. Absent and null both leave a notice
        // unread, so candidates for a popup stay common.
        for (const auto key : {"read_at"_L1, "presented_at"_L1, "created_at"_L1}) {
            if (input.ConsumeBool())
                notice.insert(key, input.ConsumeBool() ? QJsonValue(QJsonValue::Null)
                                                       : fuzz_time(input, now));
        }
        notices.append(input.ConsumeIntegralInRange(0, 15) == 0 ? fuzz_json(input, 0) : notice);
    }
    // At most one id counts as shown already, and it comes from the same small set, so it often
    // matches a notice.
    QSet<QString> shown;
    if (input.ConsumeBool())
        shown.insert(fuzz_id(input));
    check_inbox(notices, coupons, gifts, shown, now);
    check_time(fuzz_time(input, now), now);
}

QJsonValue fuzz_store_list(FuzzedDataProvider &input) {
    QJsonArray list;
    const int count = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < count; ++i) {
        QJsonArray hours;
        // Only stores with seven days are listed, so other lengths are drawn rarely.
        const int days =
            input.ConsumeIntegralInRange(0, 8) == 0 ? input.ConsumeIntegralInRange(0, 8) : 7;
        for (int day = 0; day < days; ++day) {
            // With so few opening times, neighbouring days are often equal and have to be joined
            // by grouped_hours.
            QJsonObject record{{"closed", fuzz_json(input, 0)},
                               {"open", pick_text(input, {u"09:00"_s, u"10:00"_s, u"9:00"_s})},
                               {"close", pick_text(input, {u"21:00"_s})}};
            if (input.ConsumeIntegralInRange(0, 20) == 0)
                record.remove(pick_text(input, {u"closed"_s, u"open"_s, u"close"_s}));
            hours.append(record);
        }
        QJsonObject details{{"name", "A"},
                            {"city", "B"},
                            {"address", "C"},
                            {"destination", "D"},
                            {"palette", pick_text(input, {u"mint"_s, u"peach"_s, u"lavender"_s})},
                            {"hours", hours},
                            {"sort_order", fuzz_count(input)}};
        // Losing the name, palette or hours makes a store incomplete, but losing sort_order does
        // not, so both outcomes of complete_store are reached.
        if (input.ConsumeIntegralInRange(0, 10) == 0)
            details.remove(
                pick_text(input, {u"name"_s, u"palette"_s, u"hours"_s, u"sort_order"_s}));
        // Three draws in four are active, or hardly any store would be listed. The optional
        // details such as phone and email are left out, so their missing form is what gets tested.
        list.append(
            QJsonObject{{"store_key", fuzz_id(input)},
                        {"is_active", input.ConsumeIntegralInRange(0, 3) ? QJsonValue(true)
                                                                         : fuzz_json(input, 0)},
                        {"details", details}});
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    // Only the byte 0 itself selects this mode; 4, 8 and other multiples of four go to the default
    // case below.
    if (data[0] == 0) {
        // Mode 0: one JSON value offered to every reader.
        const QJsonValue value = parse_json_value(
            QByteArrayView(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
        if (value.isUndefined())
            return 0;
        // The count comes from the same record as the rules. A value that is no object becomes an
        // empty candidate, which is refused, so the default rules are checked.
        check_rules(value.toObject(), bv::integer(value.toObject().value("count"_L1)));
        const QJsonObject record = value.toObject();
        // A bare array serves as the list of notices, and below as the list of stores; coupons and
        // gifts are then empty.
        check_inbox(value.isArray() ? value : record.value("notices"_L1),
                    record.value("coupons"_L1), record.value("gifts"_L1), {}, NOW);
        check_stores(value.isArray() ? value : record.value("stores"_L1));
        check_support(value);
        return 0;
    }
    FuzzedDataProvider input(data + 1, size - 1);
    switch (data[0] % 4) {
    case 1: {
        // One half of the draws stays near the card levels and reward limits, the other covers the
        // whole range of safe integers.
        const qint64 count = input.ConsumeBool()
                                 ? input.ConsumeIntegralInRange<qint64>(-60, 1100)
                                 : input.ConsumeIntegralInRange<qint64>(-bv::SAFE_INTEGER_LIMIT,
                                                                        bv::SAFE_INTEGER_LIMIT);
        check_rules(fuzz_rules(input), count);
        break;
    }
    case 2:
        // The clock can land between -207'000'000 and 1'993'000'000. With a negative `now` nothing
        // can have expired, as only times above 0 count.
        fuzz_inbox(input, NOW + input.ConsumeIntegralInRange<qint64>(-2'000'000'000, 200'000'000));
        break;
    default:
        // Both checks draw on the same input: the store list is built first, and the support value
        // gets the bytes that remain.
        check_stores(fuzz_store_list(input));
        check_support(fuzz_json(input, 4));
        break;
    }
    return 0;
}
