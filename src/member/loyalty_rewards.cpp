/*
 * Turns a backend reward record into typed rules, then answers questions from those rules, the
 * purchase count and the coupon list. configure() passes the record through acceptable_rules(),
 * which yields a complete LoyaltyRules or nothing, so a refused record cannot leave half-changed
 * rules. reward_for() reads the rules in force and next_reward() searches with it. Use and expiry
 * of coupons are left to MemberInbox. The count and the coupons are public fields that callers may
 * replace, so results are worked out anew on each call.
 */
#include "member/loyalty_rewards.h"

#include "member/backend_values.h"
#include "member/member_inbox.h"

#include <QJsonArray>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace bv = BackendValues;

namespace {

constexpr qint64 MAXIMUM_MINIMUM_CENTS = 10'000'000;
// This limit also bounds the search in next_reward(); raising it lengthens that loop.
constexpr qint64 MAXIMUM_PURCHASES = 1000;

LoyaltyRules make_default_rules() {
    LoyaltyRules rules;
    rules.version = 1;
    rules.minimum_cents = 2000;
    rules.rewards = {RewardRule{5, 10, {}}, RewardRule{10, 15, {}}, RewardRule{25, 20, {}}};
    QJsonArray rewards;
    // The record is built from the typed rules so that both forms hold the same numbers.
    for (const RewardRule &rule : rules.rewards)
        rewards.append(QJsonObject{
            {"purchases", rule.purchases}, {"percent", rule.percent}, {"image_path", ""}});
    rules.record = QJsonObject{
        {"version", rules.version}, {"minimum_cents", rules.minimum_cents}, {"rewards", rewards}};
    return rules;
}

// The integer reading of a number a rule must carry. Null and absent values
// have none, and neither do flags, lists and records.
std::optional<qint64> rule_number(const QJsonValue &value) {
    // Text is let through as well as numbers; the range checks in the callers then apply to the
    // integer it yields.
    if (!value.isDouble() && !value.isString())
        return std::nullopt;
    return bv::integer(value);
}

std::optional<RewardRule> acceptable_rule(const QJsonValue &entry) {
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject record = entry.toObject();
    const auto purchases = rule_number(record.value("purchases"_L1));
    if (!purchases || *purchases < 1 || *purchases > MAXIMUM_PURCHASES)
        return std::nullopt;
    const auto percent = rule_number(record.value("percent"_L1));
    if (!percent || (*percent != 10 && *percent != 15 && *percent != 20))
        return std::nullopt;
    return RewardRule{*purchases, *percent, bv::text(record, "image_path"_L1)};
}

std::optional<LoyaltyRules> acceptable_rules(const QJsonObject &candidate) {
    const QJsonValue rewards = candidate.value("rewards"_L1);
    // The target array has exactly three slots, so this check also keeps the indexing in the loop
    // below within bounds.
    if (!rewards.isArray() || rewards.toArray().size() != 3)
        return std::nullopt;
    const auto minimum = rule_number(candidate.value("minimum_cents"_L1));
    if (!minimum || *minimum < 0 || *minimum > MAXIMUM_MINIMUM_CENTS)
        return std::nullopt;

    LoyaltyRules rules;
    const QJsonArray entries = rewards.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto rule = acceptable_rule(entries.at(i));
        if (!rule)
            return std::nullopt;
        // Compares only with the slots already filled, as the later ones still hold a count of 0.
        // Counts of 5, 10 and 5 are refused at the third entry.
        const auto earlier = rules.rewards.begin() + i;
        if (std::any_of(rules.rewards.begin(), earlier, [&](const RewardRule &other) {
                return other.purchases == rule->purchases;
            }))
            return std::nullopt;
        rules.rewards[i] = *rule;
    }
    // Unlike the other values the version is not checked here, so it never causes a refusal.
    rules.version = bv::integer(candidate, "version"_L1);
    rules.minimum_cents = *minimum;
    rules.record = candidate;
    return rules;
}

CouponRecord welcome_coupon(const QString &customer_id) {
    CouponRecord coupon;
    coupon.code = customer_id + u"0001"_s;
    coupon.percent = 15;
    coupon.kind = u"welcome"_s;
    // A null expiry is no text, so MemberInbox::timestamp() reads it as 0 and the coupon never
    // expires.
    coupon.used_at = QJsonValue::Null;
    coupon.expires_at = QJsonValue::Null;
    return coupon;
}

} // namespace

const LoyaltyRules LoyaltyRewards::DEFAULT_RULES = make_default_rules();

// Members are initialised in the order the class declares them: coupons comes before customer_id_,
// so the welcome coupon is built before the id is moved away. Declaring customer_id_ first would
// hand welcome_coupon() a moved-from string.
LoyaltyRewards::LoyaltyRewards(QString customer_id)
    : coupons{welcome_coupon(customer_id)}
    , customer_id_(std::move(customer_id))
    , rules_config_(DEFAULT_RULES) {}

LoyaltyRewards LoyaltyRewards::for_snapshot(const MemberSnapshot &snapshot) {
    LoyaltyRewards model(snapshot.customer_id);
    if (snapshot.loyalty_rules)
        model.configure(*snapshot.loyalty_rules);
    model.qualifying_purchases = snapshot.qualifying_purchases;
    // An empty list replaces the welcome coupon too; it survives only if the snapshot carries it.
    model.coupons = snapshot.coupons;
    return model;
}

void LoyaltyRewards::configure(const QJsonObject &candidate) {
    if (auto rules = acceptable_rules(candidate))
        rules_config_ = std::move(*rules);
}

bool LoyaltyRewards::uses_default_banners() const {
    // Version and record take no part, so a backend record that spells out the default values
    // still counts as default.
    if (rules_config_.minimum_cents != DEFAULT_RULES.minimum_cents)
        return false;
    for (std::size_t i = 0; i < rules_config_.rewards.size(); ++i) {
        const RewardRule &rule = rules_config_.rewards[i];
        const RewardRule &standard = DEFAULT_RULES.rewards[i];
        if (rule.purchases != standard.purchases || rule.percent != standard.percent ||
            !rule.image_path.isEmpty())
            return false;
    }
    return true;
}

qint64 LoyaltyRewards::reward_for(qint64 purchase) const {
    // Zero is a multiple of every count, so without this guard purchase 0 would earn the highest
    // reward.
    if (purchase <= 0)
        return 0;
    qint64 best = 0;
    for (const RewardRule &rule : rules_config_.rewards) {
        // Matching rules do not add up; the highest percent wins. Under the defaults purchase 50
        // is a multiple of 5, 10 and 25 and earns 20, not 45.
        if (purchase % rule.purchases == 0)
            best = std::max(best, rule.percent);
    }
    return best;
}

// Searches strictly after the counted purchases. Under the defaults a count of 7 tries 8 and 9 and
// returns target 10, remaining 3, percent 15; a count of 10 returns 15, 5 and 10. The loop ends
// because accepted percents are never 0.
NextReward LoyaltyRewards::next_reward() const {
    // Every rule has a purchase count of 1 to 1000, so a rule applies within
    // at most 1000 steps.
    qint64 target = std::max<qint64>(qualifying_purchases + 1, 1);
    while (reward_for(target) == 0)
        ++target;
    return NextReward{target, target - qualifying_purchases, reward_for(target)};
}

int LoyaltyRewards::tier_for(qint64 purchases) {
    // Goes from the top down so that the first threshold reached is the highest, which needs
    // TIER_THRESHOLDS in ascending order. A count of 44 fails 50 and 45, meets 30 and gives tier
    // 2.
    for (int tier = int(TIER_THRESHOLDS.size()) - 1; tier >= 0; --tier) {
        if (TIER_THRESHOLDS[tier] <= purchases)
            return tier;
    }
    return 0;
}

int LoyaltyRewards::card_discount_percent() const {
    // Tier 3 starts at 45 purchases, so 44 gives 0 and 45 gives 5.
    return tier_for(qualifying_purchases) >= 3 ? 5 : 0;
}

QList<CouponRecord> LoyaltyRewards::available(qint64 now) const {
    QList<CouponRecord> result;
    std::copy_if(coupons.cbegin(), coupons.cend(), std::back_inserter(result),
                 [now](const CouponRecord &coupon) { return MemberInbox::available(coupon, now); });
    return result;
}

QList<CouponRecord> LoyaltyRewards::available() const {
    return available(MemberInbox::now());
}

QList<CouponRecord> LoyaltyRewards::used(qint64 now) const {
    QList<CouponRecord> result;
    std::copy_if(
        coupons.cbegin(), coupons.cend(), std::back_inserter(result),
        [now](const CouponRecord &coupon) { return !MemberInbox::available(coupon, now); });
    return result;
}

// Reads the clock separately from available(). Callers that need the two lists to complement each
// other must pass one `now` to both, or a coupon expiring between the calls may land in both or
// neither.
QList<CouponRecord> LoyaltyRewards::used() const {
    return used(MemberInbox::now());
}

CouponRecord LoyaltyRewards::find_coupon(const QString &code) const {
    const auto match =
        std::find_if(coupons.cbegin(), coupons.cend(),
                     [&](const CouponRecord &coupon) { return coupon.code == code; });
    return match == coupons.cend() ? CouponRecord{} : *match;
}
