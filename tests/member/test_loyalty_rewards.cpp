/*
 * Tests the customer's reward model from its rules to its coupons. A LoyaltyRewards starts with
 * default rules and one welcome coupon, and configure() replaces the rules only if the whole
 * candidate record is acceptable. Those rules decide reward_for and next_reward, while the public
 * qualifying_purchases feeds next_reward and the card discount. The public coupons list is split
 * by available and used at a given moment. The helpers below build models and coupons, and most
 * tables send their rules as JSON text, so the integer reading is tested along with them.
 */
#include "member/loyalty_rewards.h"

#include "json_fixture.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Rules that differ from the defaults in every number, to tell the two apart.
const QByteArray OTHER_RULES = R"({"version": 3, "minimum_cents": 1500, "rewards": [
    {"purchases": 4, "percent": 15}, {"purchases": 8, "percent": 20},
    {"purchases": 12, "percent": 10, "image_path": "banner/b.webp"}]})";

// A refusal is not reported here: if configure() turns the rules down, the model comes back with
// the defaults. The tables of refused candidates rely on that.
LoyaltyRewards configured(const QByteArray &rules) {
    LoyaltyRewards model(u"482000000001"_s);
    model.configure(json_record(rules));
    return model;
}

// Seconds since 1970. Passing this fixed moment to available and used keeps their results
// independent of the day of the run.
constexpr qint64 NOW = 1793181600; // 2026-10-28T10:00:00Z

// A null expires_at becomes JSON null, which the model takes as a coupon that does not expire. The
// percent and kind are the same for each coupon, so tests tell them apart by code, flag and date.
CouponRecord coupon(const char *code, bool used, const char *expires_at) {
    CouponRecord coupon;
    coupon.code = QString::fromLatin1(code);
    coupon.percent = 10;
    coupon.kind = u"reward"_s;
    coupon.used = used;
    coupon.expires_at =
        expires_at ? QJsonValue(QString::fromLatin1(expires_at)) : QJsonValue(QJsonValue::Null);
    return coupon;
}

} // namespace

class TestLoyaltyRewards : public QObject {
    Q_OBJECT

private slots:
    void new_model();
    void model_of_a_snapshot();
    void configure_data();
    void configure();
    void refusal_keeps_the_rules_in_force();
    void accepted_rules_are_read_by_integer_reading();
    void uses_default_banners_data();
    void uses_default_banners();
    void reward_for_data();
    void reward_for();
    void reward_for_ignores_rule_order();
    void next_reward_data();
    void next_reward();
    void tier_and_card_discount_data();
    void tier_and_card_discount();
    void available_and_used_partition_the_coupons();
    void find_coupon();
};

void TestLoyaltyRewards::new_model() {
    const LoyaltyRewards model(u"482000000001"_s);
    QCOMPARE(model.customer_id(), u"482000000001"_s);
    QCOMPARE(model.rules_config(), LoyaltyRewards::DEFAULT_RULES);
    QCOMPARE(model.rules_config().minimum_cents, qint64(2000));
    QCOMPARE(model.rules_config().version, qint64(1));
    // The array compares position by position, so the order of the rules is part of the
    // expectation.
    QCOMPARE(model.rules_config().rewards,
             (std::array<RewardRule, 3>{RewardRule{5, 10, {}}, {10, 15, {}}, {25, 20, {}}}));
    QCOMPARE(model.qualifying_purchases, qint64(0));
    QVERIFY(model.uses_default_banners());

    QCOMPARE(model.coupons.size(), 1);
    const CouponRecord &welcome = model.coupons.first();
    // The welcome code is the customer id followed by 0001.
    QCOMPARE(welcome.code, u"4820000000010001"_s);
    QCOMPARE(welcome.percent, qint64(15));
    QCOMPARE(welcome.kind, u"welcome"_s);
    QCOMPARE(welcome.milestone, qint64(0));
    QVERIFY(!welcome.used);
    QVERIFY(welcome.used_store.isEmpty());
    QVERIFY(welcome.used_receipt.isEmpty());
    // The welcome coupon is unused and not expired at NOW, so the available list equals the whole
    // list.
    QCOMPARE(model.available(NOW), model.coupons);
}

void TestLoyaltyRewards::model_of_a_snapshot() {
    QJsonObject data =
        json_record(R"({"customer_id": "482000000009", "first_name": "", "last_name": "",
        "email": "", "phone": "", "birth_date": "1990-01-01", "preferences": {},
        "qualifying_purchases": 46,
        "coupons": [{"code": "1111", "percent": 20, "kind": "reward"}]})");
    // The rules are inserted under their own key so that the second half of the test can swap them
    // and leave the rest of the data as it is.
    data.insert(u"loyalty_rules"_s, json_record(OTHER_RULES));
    const auto snapshot = parse_member_snapshot(data);
    QVERIFY(snapshot);

    const LoyaltyRewards model = LoyaltyRewards::for_snapshot(*snapshot);
    QCOMPARE(model.customer_id(), u"482000000009"_s);
    // The rules keep the record they were read from, so it can be compared with the JSON sent.
    QCOMPARE(model.rules_config().record, json_record(OTHER_RULES));
    QCOMPARE(model.qualifying_purchases, qint64(46));
    // 46 purchases are past the 45 at which the card discount of 5 percent begins.
    QCOMPARE(model.card_discount_percent(), 5);
    QCOMPARE(model.coupons, snapshot->coupons); // the welcome coupon is gone

    // Refused rules leave the defaults, whatever an earlier model held.
    data.insert(u"loyalty_rules"_s, json_record(R"({"minimum_cents": 5, "rewards": [1, 2]})"));
    // The snapshot itself must still parse although its rules are bad; refusing them costs the
    // customer only those rules, not the whole record.
    const auto with_refused_rules = parse_member_snapshot(data);
    QVERIFY(with_refused_rules);
    QCOMPARE(LoyaltyRewards::for_snapshot(*with_refused_rules).rules_config(),
             LoyaltyRewards::DEFAULT_RULES);
}

void TestLoyaltyRewards::configure_data() {
    QTest::addColumn<QByteArray>("candidate");
    QTest::addColumn<bool>("accepted");

    auto row = [](const char *name, const QByteArray &candidate, bool accepted) {
        QTest::newRow(name) << candidate << accepted;
    };
    // Three acceptable rules with the given other keys.
    auto with_rewards = [](const QByteArray &rest) -> QByteArray {
        // The comma is added only when more keys follow, since a trailing comma would make the
        // JSON invalid and the row would fail for the wrong reason.
        return R"({"rewards": [{"purchases": 4, "percent": 10}, {"purchases": 8, "percent": 15},
                               {"purchases": 12, "percent": 20}])" +
               (rest.isEmpty() ? QByteArray() : ", " + rest) + "}";
    };

    row("three rules", with_rewards(R"("minimum_cents": 1500)"), true);
    // Both ends of the range, 0 and 10,000,000, are accepted; the rows with -1 and 10,000,001 are
    // the first values outside.
    row("minimum 0", with_rewards(R"("minimum_cents": 0)"), true);
    row("minimum 10,000,000", with_rewards(R"("minimum_cents": 10000000)"), true);
    row("minimum as text", with_rewards(R"("minimum_cents": "2500")"), true);
    // Read as an integer, an absent minimum would be 0, which is in range. It is refused all the
    // same, as are null and a flag, so the kind of value has to be checked before its size.
    row("minimum absent", with_rewards(""), false);
    row("minimum null", with_rewards(R"("minimum_cents": null)"), false);
    row("minimum -1", with_rewards(R"("minimum_cents": -1)"), false);
    row("minimum 10,000,001", with_rewards(R"("minimum_cents": 10000001)"), false);
    row("minimum a flag", with_rewards(R"("minimum_cents": true)"), false);
    row("two rewards", R"({"minimum_cents": 0, "rewards": [{"purchases": 1, "percent": 10},
                                                           {"purchases": 2, "percent": 10}]})",
        false);
    row("four rewards", R"({"minimum_cents": 0, "rewards": [
        {"purchases": 1, "percent": 10}, {"purchases": 2, "percent": 10},
        {"purchases": 3, "percent": 10}, {"purchases": 4, "percent": 10}]})",
        false);
    row("rewards absent", R"({"minimum_cents": 0})", false);
    row("rewards a record", R"({"minimum_cents": 0, "rewards": {}})", false);
    // Both ends of the range for purchases are allowed, and the rules need not be sorted: 1, 1000,
    // 500 is accepted as it stands.
    row("purchases 1 and 1000", R"({"minimum_cents": 0, "rewards": [
        {"purchases": 1, "percent": 10}, {"purchases": 1000, "percent": 20},
        {"purchases": 500, "percent": 15}]})",
        true);
    // The rule under test first, then two acceptable ones.
    auto with_first_entry = [](const QByteArray &entry) -> QByteArray {
        // One bad entry is enough to refuse the candidate, because the other two rules here are
        // acceptable. The row "acceptable first entry" proves that the frame itself does not cause
        // the refusals.
        return R"({"minimum_cents": 0, "rewards": [)" + entry +
               R"(, {"purchases": 2, "percent": 15}, {"purchases": 3, "percent": 20}]})";
    };
    // 0 is refused because a reward falls on multiples of this number, and a remainder by 0 is
    // undefined in C++.
    row("purchases 0", with_first_entry(R"({"purchases": 0, "percent": 10})"), false);
    row("purchases 1001", with_first_entry(R"({"purchases": 1001, "percent": 10})"), false);
    row("purchases absent", with_first_entry(R"({"percent": 10})"), false);
    row("purchases null", with_first_entry(R"({"purchases": null, "percent": 10})"), false);
    // 25 is not among 10, 15 and 20, the percents used by the accepted rows.
    row("percent 25", with_first_entry(R"({"purchases": 1, "percent": 25})"), false);
    row("percent null", with_first_entry(R"({"purchases": 1, "percent": null})"), false);
    row("percent absent", with_first_entry(R"({"purchases": 1})"), false);
    row("entry not a record", with_first_entry("5"), false);
    row("acceptable first entry", with_first_entry(R"({"purchases": 1, "percent": 10})"), true);
    // Rules may share a percent, but not a number of purchases, as the next rows show.
    row("shared percent", R"({"minimum_cents": 0, "rewards": [
        {"purchases": 1, "percent": 10}, {"purchases": 2, "percent": 10},
        {"purchases": 3, "percent": 10}]})",
        true);
    // The two equal numbers stand first and last, so comparing neighbours alone would miss them.
    row("duplicate purchases", R"({"minimum_cents": 0, "rewards": [
        {"purchases": 5, "percent": 10}, {"purchases": 10, "percent": 15},
        {"purchases": 5, "percent": 20}]})",
        false);
    // Duplicates are looked for after the integer reading: the text "5" and the number 5 are the
    // same.
    row("duplicate purchases by integer reading", R"({"minimum_cents": 0, "rewards": [
        {"purchases": 5, "percent": 10}, {"purchases": 10, "percent": 15},
        {"purchases": "5", "percent": 20}]})",
        false);
}

void TestLoyaltyRewards::configure() {
    QFETCH(QByteArray, candidate);
    QFETCH(bool, accepted);

    const LoyaltyRewards model = configured(candidate);
    if (accepted) {
        QCOMPARE(model.rules_config().record, json_record(candidate));
        // An accepted candidate must differ from the defaults, so a new accepted row should not
        // repeat the default numbers.
        QVERIFY(model.rules_config() != LoyaltyRewards::DEFAULT_RULES);
    } else {
        // A refusal leaves nothing behind: a valid minimum is not kept when the rewards are bad.
        QCOMPARE(model.rules_config(), LoyaltyRewards::DEFAULT_RULES);
    }
}

void TestLoyaltyRewards::refusal_keeps_the_rules_in_force() {
    LoyaltyRewards model = configured(OTHER_RULES);
    // This must be a copy. A reference into the model would follow any change made by the next
    // configure(), and the comparison could not fail.
    const LoyaltyRules accepted = model.rules_config();
    QCOMPARE(accepted.minimum_cents, qint64(1500));

    model.configure(json_record(R"({"minimum_cents": -1, "rewards": []})"));
    // A refused update falls back to the rules last accepted, minimum 1500, and not to the
    // defaults.
    QCOMPARE(model.rules_config(), accepted);
    // Another model still starts from the defaults.
    QCOMPARE(LoyaltyRewards(u"482000000002"_s).rules_config(), LoyaltyRewards::DEFAULT_RULES);
}

// Fractions are cut and texts are read in every number: 1999.9 gives 1999, 5.5 gives 5, 10.2 gives
// 10 and "3" gives 3. A null image path reads as none.
void TestLoyaltyRewards::accepted_rules_are_read_by_integer_reading() {
    const LoyaltyRewards model = configured(R"({"version": "7", "minimum_cents": 1999.9,
        "campaign": {"name": "jeseň"}, "rewards": [
        {"purchases": 5.5, "percent": 10.2, "note": "x"}, {"purchases": "3", "percent": 15},
        {"purchases": 7, "percent": 20, "image_path": null}]})");
    const LoyaltyRules &rules = model.rules_config();
    QCOMPARE(rules.version, qint64(7));
    QCOMPARE(rules.minimum_cents, qint64(1999));
    // The order 5, 3, 7 is the one sent; accepting rules does not sort them.
    QCOMPARE(rules.rewards,
             (std::array<RewardRule, 3>{RewardRule{5, 10, {}}, {3, 15, {}}, {7, 20, {}}}));
    // Keys the app does not read stay with the rules.
    QCOMPARE(rules.record.value("campaign"_L1).toObject().value("name"_L1).toString(), u"jeseň"_s);
    // 10 divides by 5, but not by 3 or 7, so the first rule applies with its 10 percent.
    QCOMPARE(model.reward_for(10), qint64(10));
}

void TestLoyaltyRewards::uses_default_banners_data() {
    QTest::addColumn<QByteArray>("candidate");
    QTest::addColumn<bool>("expected");

    // Version and unknown keys do not matter, and an empty or null image path counts as no path.
    QTest::newRow("defaults sent by the backend") << QByteArray(R"({"minimum_cents": 2000,
        "version": 9, "extra": 1, "rewards": [{"purchases": 5, "percent": 10},
        {"purchases": 10, "percent": 15, "image_path": ""},
        {"purchases": 25, "percent": 20, "image_path": null}]})")
                                                  << true;
    // The same three rules in another order do not count as the defaults, so the comparison goes
    // by position.
    QTest::newRow("same rules in another order") << QByteArray(R"({"minimum_cents": 2000,
        "rewards": [{"purchases": 10, "percent": 15}, {"purchases": 5, "percent": 10},
        {"purchases": 25, "percent": 20}]})") << false;
    QTest::newRow("one image path") << QByteArray(R"({"minimum_cents": 2000,
        "rewards": [{"purchases": 5, "percent": 10}, {"purchases": 10, "percent": 15},
        {"purchases": 25, "percent": 20, "image_path": "banner/x.webp"}]})")
                                    << false;
    QTest::newRow("another minimum") << QByteArray(R"({"minimum_cents": 1500,
        "rewards": [{"purchases": 5, "percent": 10}, {"purchases": 10, "percent": 15},
        {"purchases": 25, "percent": 20}]})")
                                     << false;
    QTest::newRow("another percent") << QByteArray(R"({"minimum_cents": 2000,
        "rewards": [{"purchases": 5, "percent": 10}, {"purchases": 10, "percent": 20},
        {"purchases": 25, "percent": 20}]})")
                                     << false;
    // The minimum of 1500 would differ, but the empty reward list has the candidate refused, so
    // the defaults and their banners stay.
    QTest::newRow("refused candidate keeps the defaults") << QByteArray(R"({"minimum_cents": 1500,
        "rewards": []})") << true;
}

void TestLoyaltyRewards::uses_default_banners() {
    QFETCH(QByteArray, candidate);
    QFETCH(bool, expected);
    QCOMPARE(configured(candidate).uses_default_banners(), expected);
}

void TestLoyaltyRewards::reward_for_data() {
    QTest::addColumn<qint64>("purchase");
    QTest::addColumn<qint64>("percent");

    // 0 is a multiple of every number and -5 % 5 is 0 in C++, so a bare remainder test would hand
    // out rewards in both rows. Counts below 1 must be excluded first.
    QTest::newRow("0") << qint64(0) << qint64(0);
    QTest::newRow("-5") << qint64(-5) << qint64(0);
    QTest::newRow("1") << qint64(1) << qint64(0);
    QTest::newRow("5") << qint64(5) << qint64(10);
    QTest::newRow("7") << qint64(7) << qint64(0);
    QTest::newRow("10") << qint64(10) << qint64(15);
    // Both 5 and 10 divide 20, and the higher percent wins: 15, not 10, and not the sum.
    QTest::newRow("20") << qint64(20) << qint64(15);
    QTest::newRow("25") << qint64(25) << qint64(20);
    // 25 does not divide 30, so the best rule that fits is the one for 10.
    QTest::newRow("30") << qint64(30) << qint64(15);
    QTest::newRow("50, every rule divides") << qint64(50) << qint64(20);
}

void TestLoyaltyRewards::reward_for() {
    QFETCH(qint64, purchase);
    QFETCH(qint64, percent);
    QCOMPARE(LoyaltyRewards(u"482000000001"_s).reward_for(purchase), percent);
}

void TestLoyaltyRewards::reward_for_ignores_rule_order() {
    // The highest percent wins even when it stands first.
    const LoyaltyRewards model = configured(R"({"minimum_cents": 0, "rewards": [
        {"purchases": 6, "percent": 20}, {"purchases": 2, "percent": 10},
        {"purchases": 3, "percent": 15}]})");
    // 6 divides by all three numbers and takes 20; 9 divides only by 3, 4 only by 2, and 5 by
    // none.
    QCOMPARE(model.reward_for(6), qint64(20));
    QCOMPARE(model.reward_for(9), qint64(15));
    QCOMPARE(model.reward_for(4), qint64(10));
    QCOMPARE(model.reward_for(5), qint64(0));
}

void TestLoyaltyRewards::next_reward_data() {
    QTest::addColumn<QByteArray>("rules"); // empty: the defaults
    QTest::addColumn<qint64>("count");
    QTest::addColumn<NextReward>("expected");

    const QByteArray defaults;
    // The expected values are the purchase that earns the reward, how many are still to go, and
    // its percent.
    QTest::newRow("0") << defaults << qint64(0) << NextReward{5, 5, 10};
    // After 7 the next multiple of any rule is 10: 3 purchases to go, and 15 percent because 10
    // beats 5 there.
    QTest::newRow("7") << defaults << qint64(7) << NextReward{10, 3, 15};
    QTest::newRow("9") << defaults << qint64(9) << NextReward{10, 1, 15};
    QTest::newRow("24") << defaults << qint64(24) << NextReward{25, 1, 20};
    QTest::newRow("49") << defaults << qint64(49) << NextReward{50, 1, 20};
    // A reward already reached is not offered again. The search starts after the count, so 50
    // leads to 55.
    QTest::newRow("50, a reward reached") << defaults << qint64(50) << NextReward{55, 5, 10};
    // Neither -3 + 3 = 0 nor a negative number earns a reward, so the target is 5, and 5 - (-3) =
    // 8 are to go.
    QTest::newRow("-3, negative count") << defaults << qint64(-3) << NextReward{5, 8, 10};

    const QByteArray every_purchase = R"({"minimum_cents": 0, "rewards": [
        {"purchases": 1000, "percent": 20}, {"purchases": 7, "percent": 15},
        {"purchases": 1, "percent": 10}]})";
    QTest::newRow("every purchase, 0") << every_purchase << qint64(0) << NextReward{1, 1, 10};
    // Purchase 7 fits the rules for 1 and 7 and takes the higher 15 percent, although the rule for
    // 1 stands later in the list.
    QTest::newRow("every purchase, 6") << every_purchase << qint64(6) << NextReward{7, 1, 15};
    QTest::newRow("every purchase, 999")
        << every_purchase << qint64(999) << NextReward{1000, 1, 20};

    const QByteArray far_apart = R"({"minimum_cents": 0, "rewards": [
        {"purchases": 1000, "percent": 20}, {"purchases": 999, "percent": 15},
        {"purchases": 998, "percent": 10}]})";
    // The next multiples after 1000 are 2000, 1998 and 1996. The nearest is 1996, which is 996
    // away and belongs to the 10 percent rule; a higher percent further on does not count.
    QTest::newRow("longest search") << far_apart << qint64(1000) << NextReward{1996, 996, 10};
}

void TestLoyaltyRewards::next_reward() {
    QFETCH(QByteArray, rules);
    QFETCH(qint64, count);
    QFETCH(NextReward, expected);

    LoyaltyRewards model(u"482000000001"_s);
    if (!rules.isEmpty())
        model.configure(json_record(rules));
    model.qualifying_purchases = count;
    QCOMPARE(model.next_reward(), expected);
}

// Tiers begin at 15, 30, 45 and 50, so the last step is 5 purchases and not 15. The discount is 0
// below 45 and 5 from there on, the same for tiers 3 and 4. Each threshold is tested together with
// the count just below it.
void TestLoyaltyRewards::tier_and_card_discount_data() {
    QTest::addColumn<qint64>("purchases");
    QTest::addColumn<int>("tier");
    QTest::addColumn<int>("discount");

    QTest::newRow("-1") << qint64(-1) << 0 << 0;
    QTest::newRow("0") << qint64(0) << 0 << 0;
    QTest::newRow("14") << qint64(14) << 0 << 0;
    QTest::newRow("15") << qint64(15) << 1 << 0;
    QTest::newRow("29") << qint64(29) << 1 << 0;
    QTest::newRow("30") << qint64(30) << 2 << 0;
    QTest::newRow("44") << qint64(44) << 2 << 0;
    QTest::newRow("45") << qint64(45) << 3 << 5;
    QTest::newRow("49") << qint64(49) << 3 << 5;
    QTest::newRow("50") << qint64(50) << 4 << 5;
    QTest::newRow("60") << qint64(60) << 4 << 5;
    QTest::newRow("1000000") << qint64(1000000) << 4 << 5;
}

void TestLoyaltyRewards::tier_and_card_discount() {
    QFETCH(qint64, purchases);
    QFETCH(int, tier);
    QFETCH(int, discount);

    // tier_for takes the count as an argument and needs no model, while card_discount_percent
    // reads it from the model's own field.
    QCOMPARE(LoyaltyRewards::tier_for(purchases), tier);
    LoyaltyRewards model(u"482000000001"_s);
    model.qualifying_purchases = purchases;
    QCOMPARE(model.card_discount_percent(), discount);
}

void TestLoyaltyRewards::available_and_used_partition_the_coupons() {
    LoyaltyRewards model(u"482000000001"_s);
    const CouponRecord fresh = coupon("10", false, "2026-10-29T00:00:00Z");
    const CouponRecord endless = coupon("20", false, nullptr);
    const CouponRecord used = coupon("30", true, nullptr);
    const CouponRecord used_and_expired = coupon("40", true, "2026-10-01T00:00:00Z");
    // 12:00 at offset +02:00 is 10:00 UTC, which is exactly NOW. A reader that ignored the offset
    // would see a coupon with two hours left.
    const CouponRecord ends_now = coupon("50", false, "2026-10-28T12:00:00+02:00");
    const CouponRecord expired = coupon("60", false, "2026-10-27T23:59:59Z");
    // Available and used coupons are mixed on purpose, so the checks also show that both lists
    // keep this order.
    model.coupons = {fresh, used, endless, used_and_expired, ends_now, expired};

    QCOMPARE(model.available(NOW), (QList<CouponRecord>{fresh, endless}));
    // used returns whatever is not available: coupons marked as used, but also unused ones that
    // have expired. A coupon ending exactly now belongs here, so the end moment is already too
    // late.
    QCOMPARE(model.used(NOW), (QList<CouponRecord>{used, used_and_expired, ends_now, expired}));
    // A second earlier, the coupon ending now is still available.
    QCOMPARE(model.available(NOW - 1), (QList<CouponRecord>{fresh, endless, ends_now}));

    // The clock forms read the current time, whatever the date of the run.
    LoyaltyRewards clocked(u"482000000001"_s);
    const CouponRecord long_past = coupon("70", false, "2000-01-01T00:00:00Z");
    const CouponRecord far_future = coupon("80", false, "2999-01-01T00:00:00Z");
    clocked.coupons = {long_past, far_future, used, endless};
    QCOMPARE(clocked.available(), (QList<CouponRecord>{far_future, endless}));
    QCOMPARE(clocked.used(), (QList<CouponRecord>{long_past, used}));
}

void TestLoyaltyRewards::find_coupon() {
    LoyaltyRewards model(u"482000000001"_s);
    CouponRecord first = coupon("1234", false, nullptr);
    first.id = u"a"_s;
    CouponRecord second = coupon("1234", false, nullptr);
    second.id = u"b"_s;
    model.coupons = {coupon("99", false, nullptr), first, second};

    // Two coupons share the code 1234; the ids show that the first in the list is returned.
    QCOMPARE(model.find_coupon(u"1234"_s).id, u"a"_s);
    // An unknown code gives an empty record, equal to a default CouponRecord, so callers must ask
    // is_empty before using the result.
    QVERIFY(model.find_coupon(u"5678"_s).is_empty());
    QCOMPARE(model.find_coupon(u"5678"_s), CouponRecord{});
}

QTEST_GUILESS_MAIN(TestLoyaltyRewards)
#include "test_loyalty_rewards.moc"
