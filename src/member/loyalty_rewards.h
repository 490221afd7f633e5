#pragma once

// The member's loyalty model: the reward rules in force, the purchases the
// backend has counted and the member's coupons. It only reads what the
// backend reported; it records no purchase and redeems no coupon.

#include "member/member_records.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>

struct RewardRule {
    qint64 purchases = 0; // every purchase whose number is a multiple of this earns a coupon
    qint64 percent = 0;
    QString image_path; // storage path of the rule's banner picture; empty: none

    bool operator==(const RewardRule &) const = default;
};

struct LoyaltyRules {
    qint64 version = 0;
    qint64 minimum_cents = 0; // a purchase must exceed this paid amount to count
    std::array<RewardRule, 3> rewards;
    // The whole record as accepted, keys this app does not read included.
    QJsonObject record;

    bool operator==(const LoyaltyRules &) const = default;
};

struct NextReward {
    qint64 target = 0;
    qint64 remaining = 0;
    qint64 percent = 0;

    bool operator==(const NextReward &) const = default;
};

class LoyaltyRewards {
public:
    // Qualifying purchases needed for the card levels 0 to 4.
    static constexpr std::array<qint64, 5> TIER_THRESHOLDS{0, 15, 30, 45, 50};
    static const LoyaltyRules DEFAULT_RULES;

    // A new model holds the default rules, no purchases and the welcome
    // coupon of the customer id.
    explicit LoyaltyRewards(QString customer_id);

    // The model of an accepted snapshot: its customer id, its rules when the
    // backend sent acceptable ones (else the defaults), its purchase count
    // and its coupons in place of the welcome coupon.
    static LoyaltyRewards for_snapshot(const MemberSnapshot &snapshot);

    const QString &customer_id() const { return customer_id_; }
    const LoyaltyRules &rules_config() const { return rules_config_; }

    // Replaces the rules in force by `candidate` when it is acceptable; a
    // refusal is silent and keeps the rules as they were.
    void configure(const QJsonObject &candidate);

    // True while the rules are exactly the defaults, in their order and
    // without pictures, so the built-in reward artwork still tells the truth.
    bool uses_default_banners() const;

    // The percent that purchase number `purchase` earns, 0 for none.
    qint64 reward_for(qint64 purchase) const;
    NextReward next_reward() const;

    // The card level index 0 to 4 for a purchase count.
    static int tier_for(qint64 purchases);
    int card_discount_percent() const;

    // Coupons neither used nor expired, and the rest, both in list order;
    // every coupon is in exactly one of the two lists for a given `now`.
    QList<CouponRecord> available(qint64 now) const;
    QList<CouponRecord> available() const;
    QList<CouponRecord> used(qint64 now) const;
    QList<CouponRecord> used() const;

    // The first coupon with this code, or an empty record.
    CouponRecord find_coupon(const QString &code) const;

    // Set by the app from each applied snapshot.
    qint64 qualifying_purchases = 0;
    QList<CouponRecord> coupons;

private:
    QString customer_id_;
    LoyaltyRules rules_config_;
};
