/*
 * Checks how JSON records of a loyalty member are accepted or refused and how their values are
 * normalised on reading. Small helpers build one valid coupon and one valid snapshot; each test
 * alters a copy, passes it to a parse function and compares the optional or list that comes back.
 * Table-driven tests keep their cases as JSON literals, so a case can hold a value of any JSON
 * kind, or the word absent for a missing key. Broken required data refuses the whole snapshot,
 * while odd optional data falls back to a default. The later tests call the coupon, gift, notice
 * and support parsers directly.
 */
#include "member/member_records.h"

#include "json_fixture.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Passes every coupon check as it stands: sixteen digits is an even count and 15 is an accepted
// percent. Tests that break one key rely on the other two staying valid, otherwise a refusal would
// prove nothing about the key under test.
QJsonObject valid_coupon() {
    return json(R"({"code": "4820000000010001", "percent": 15, "kind": "welcome"})").toObject();
}

// The smallest snapshot that passes: the eight required keys only.
QJsonObject valid_snapshot() {
    // Built afresh on each call, so a test may alter its copy freely.
    // accepted_snapshot_is_read_whole compares several of these values literally, and must be
    // changed along with them.
    return QJsonObject{
        {"customer_id", "482000000001"},
        {"first_name", "Jana"},
        {"last_name", "Nováková"},
        {"email", "jana@example.test"},
        {"phone", "+421900123456"},
        {"birth_date", "1990-05-06"},
        {"coupons", QJsonArray{valid_coupon()}},
        {"preferences", QJsonObject{{"gifts", true}, {"coupons", false}, {"email", true}}},
    };
}

// Sets `key` of `record` to the JSON literal, or removes it for "absent".
void mutate(QJsonObject &record, const QString &key, const QByteArray &literal) {
    // Without quotes, absent is not valid JSON, so the marker cannot clash with a real literal;
    // the text itself would be written with its quotes inside the literal.
    if (literal == "absent")
        record.remove(key);
    else
        record.insert(key, json(literal));
}

// Replacing one key of a valid snapshot means that the parser's answer can be traced to that key
// alone.
QJsonObject snapshot_with(const QString &key, const QByteArray &literal) {
    QJsonObject snapshot = valid_snapshot();
    mutate(snapshot, key, literal);
    return snapshot;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// _data. The _data slot fills the table first, then its partner runs once per row, so the two
// names must be changed together.
class TestMemberRecords : public QObject {
    Q_OBJECT

private slots:
    void acceptance_data();
    void acceptance();
    void data_that_is_not_a_record_is_rejected();
    void accepted_snapshot_is_read_whole();
    void optional_keys_take_their_defaults();
    void preferred_language_data();
    void preferred_language();
    void birth_date_changed_on_data();
    void birth_date_changed_on();
    void stores_only_a_list_replaces();
    void numbers_are_taken_as_text_data();
    void numbers_are_taken_as_text();
    void coupon_normalisation();
    void coupon_flag_and_id_readings_data();
    void coupon_flag_and_id_readings();
    void gifts_and_notices();
    void notice_read_and_presented_states_data();
    void notice_read_and_presented_states();
    void mark_presented_stamps_utc();
    void support_threads();
    void support_threads_refused_answers();
    void support_detail();
    void sent_thread_id();
};

void TestMemberRecords::acceptance_data() {
    // Columns have to exist before the first row is added, and their order and types must match
    // what the row helper streams in, since QFETCH looks values up by name and checks their type.
    QTest::addColumn<QString>("target"); // "snapshot" or "coupon" (the first coupon)
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<bool>("accepted");

    // Takes plain C strings to keep the table readable. They are converted as Latin-1, so targets
    // and keys should stay ASCII; the literal is passed on as raw bytes for the JSON reader.
    auto row = [](const char *name, const char *target, const char *key, const char *literal,
                  bool accepted) {
        QTest::newRow(name) << QString::fromLatin1(target) << QString::fromLatin1(key)
                            << QByteArray(literal) << accepted;
    };

    // Writes back the value the fixture already has. If this row fails, the fixture itself is
    // refused and the refusals in the other rows say nothing.
    row("fixture as is", "snapshot", "first_name", "\"Jana\"", true);
    // Required keys: presence counts, a null value is present.
    for (const char *key : {"customer_id", "first_name", "last_name", "email", "phone",
                            "birth_date", "coupons", "preferences"}) {
        // The row name is formatted from the key, which gives every missing-key case its own name
        // in the test log.
        QTest::addRow("without %s", key)
            << u"snapshot"_s << QString::fromLatin1(key) << QByteArray("absent") << false;
    }
    // Names and phone may be null because nothing further is asked of their value. A null
    // customer_id, birth_date, coupons or preferences is present too, yet fails the check on the
    // value, as rows below show.
    row("null first name", "snapshot", "first_name", "null", true);
    row("null phone", "snapshot", "phone", "null", true);
    // Acceptance does not look at the form of an e-mail: a bare 5, with no at sign, gets through.
    row("number as e-mail", "snapshot", "email", "5", true);
    // The value must be a record, but it may lack every flag: null and a list are refused, an
    // empty record passes.
    row("preferences null", "snapshot", "preferences", "null", false);
    row("preferences a list", "snapshot", "preferences", "[]", false);
    row("preferences empty record", "snapshot", "preferences", "{}", true);
    row("coupons null", "snapshot", "coupons", "null", false);
    row("coupons a record", "snapshot", "coupons", "{}", false);
    row("no coupons", "snapshot", "coupons", "[]", true);
    // The first code has two digits and is fine, the second has three and is not. A single bad
    // coupon refuses the whole snapshot, unlike gifts and notices, where an entry that is no
    // record is just skipped.
    row("one bad coupon among good ones", "snapshot", "coupons",
        R"([{"code": "12", "percent": 10, "kind": "extra"}, {"code": "123", "percent": 10, "kind": "extra"}])",
        false);
    row("coupon entry not a record", "snapshot", "coupons", "[\"1234\"]", false);
    // What counts for a birth date is three pieces between hyphens. The date-time splits into
    // 2026, 10 and 28T00:00:00Z and passes, as does 1990-5-6, while 1990-05 gives two pieces and
    // is refused.
    row("birth date as date-time", "snapshot", "birth_date", "\"2026-10-28T00:00:00Z\"", true);
    row("birth date with one-digit month", "snapshot", "birth_date", "\"1990-5-6\"", true);
    row("birth date without hyphens", "snapshot", "birth_date", "\"19900506\"", false);
    row("birth date of two pieces", "snapshot", "birth_date", "\"1990-05\"", false);
    row("birth date empty", "snapshot", "birth_date", "\"\"", false);
    row("birth date null", "snapshot", "birth_date", "null", false);
    // Has the same digits as the text without hyphens and is refused like it.
    row("birth date a number", "snapshot", "birth_date", "19900506", false);
    // Exactly twelve digits are wanted, so the rows try one fewer and one more.
    row("customer id of 11 digits", "snapshot", "customer_id", "\"48200000000\"", false);
    row("customer id of 13 digits", "snapshot", "customer_id", "\"4820000000011\"", false);
    // Eleven digits and a letter make twelve characters, so a length check alone would let this
    // through. The plus sign in the next row does the same, and would also survive a plain
    // conversion to a number.
    row("customer id with a letter", "snapshot", "customer_id", "\"48200000000a\"", false);
    row("customer id with a plus sign", "snapshot", "customer_id", "\"+48200000001\"", false);
    // Numbers are taken as their decimal text, then tested as texts are.
    row("customer id as a number", "snapshot", "customer_id", "482000000001", true);
    // Written out, 4.82000000001e11 is 482000000001, twelve digits. The exponent form must not
    // leak into the text that is tested.
    row("customer id as a number in exponent form", "snapshot", "customer_id", "4.82000000001e11",
        true);
    row("customer id as a number of 11 digits", "snapshot", "customer_id", "48200000001", false);
    // The minus sign brings eleven digits to twelve characters, so the sign has to be refused as a
    // character that is no digit.
    row("customer id as a negative number", "snapshot", "customer_id", "-48200000001", false);
    row("customer id as a fraction", "snapshot", "customer_id", "48200000000.5", false);
    row("customer id null", "snapshot", "customer_id", "null", false);
    // Optional keys of the wrong kind never reject.
    row("gifts a text", "snapshot", "gifts", "\"x\"", true);
    // Each row from here to the language row puts a value of the wrong kind under an optional key
    // and expects the snapshot to be accepted all the same.
    row("notices a number", "snapshot", "notices", "5", true);
    row("loyalty rules a list", "snapshot", "loyalty_rules", "[]", true);
    row("stores a text", "snapshot", "stores", "\"x\"", true);
    row("purchases unreadable", "snapshot", "qualifying_purchases", "\"many\"", true);
    row("language a number", "snapshot", "preferred_language", "5", true);

    // From here on the target is the coupon: the changed coupon becomes the sole entry of an
    // otherwise valid snapshot, and the answer is still that of the whole snapshot.
    row("percent 10", "coupon", "percent", "10", true);
    row("percent 20", "coupon", "percent", "20", true);
    row("percent 12", "coupon", "percent", "12", false);
    // The fraction is cut off before the percent is checked: 15.9 becomes 15, which is accepted.
    // Rounding would give 16 instead.
    row("percent 15.9", "coupon", "percent", "15.9", true);
    row("percent as text", "coupon", "percent", "\"20\"", true);
    row("percent null", "coupon", "percent", "null", false);
    row("without percent", "coupon", "percent", "absent", false);
    row("code of two digits", "coupon", "code", "\"00\"", true);
    // A code needs an even number of digits; three are refused, while the two zeros in the row
    // above pass, so the numeric value plays no part.
    row("code of odd length", "coupon", "code", "\"123\"", false);
    // This code and the three after it have four characters, an even count, so it is the test for
    // digits that must refuse them.
    row("code with a letter", "coupon", "code", "\"12a4\"", false);
    row("code with a plus sign", "coupon", "code", "\"+123\"", false);
    row("code with a minus sign", "coupon", "code", "\"-123\"", false);
    row("code with a blank", "coupon", "code", "\"12 4\"", false);
    // Zero is an even length and an empty text has no wrong character, so emptiness needs a check
    // of its own.
    row("code empty", "coupon", "code", "\"\"", false);
    row("code as a number", "coupon", "code", "4820000000010001", true);
    row("code as a number of odd length", "coupon", "code", "123", false);
    // As text this is -123, four characters, and the sign refuses it. The fraction 12.5 is four
    // characters long too, and fails on its point.
    row("code as a negative number", "coupon", "code", "-123", false);
    row("code as a fraction", "coupon", "code", "12.5", false);
    // Eighteen digits lie beyond the 2^53 up to which a double holds every integer, so the number
    // has to be read as a 64-bit integer to keep its digits.
    row("code as a 64-bit number", "coupon", "code", "123456789012345678", true);
    // Beyond 64 bits a number's digits differ from those sent.
    row("code as a number beyond 64 bits", "coupon", "code", "12345678901234567890", false);
    // Written out this is a 1 and 21 zeros, 22 digits and an even count, so the length rule would
    // not refuse it.
    row("code as a large number in exponent form", "coupon", "code", "1e21", false);
    row("without code", "coupon", "code", "absent", false);
    row("without kind", "coupon", "kind", "absent", false);
    // For kind, presence is enough: null passes where a missing key is refused.
    row("kind null", "coupon", "kind", "null", true);
}

void TestMemberRecords::acceptance() {
    QFETCH(QString, target);
    QFETCH(QString, key);
    QFETCH(QByteArray, literal);
    QFETCH(bool, accepted);

    QJsonObject snapshot = valid_snapshot();
    // The coupon is edited before it goes into the array, because a QJsonArray keeps its own copy
    // and later edits would not reach the snapshot.
    if (target == u"coupon"_s) {
        QJsonObject coupon = valid_coupon();
        mutate(coupon, key, literal);
        snapshot.insert(u"coupons"_s, QJsonArray{coupon});
    } else {
        mutate(snapshot, key, literal);
    }
    // Compares just whether a result exists; what the accepted values turn into is the matter of
    // the tests below.
    QCOMPARE(parse_member_snapshot(snapshot).has_value(), accepted);
}

void TestMemberRecords::data_that_is_not_a_record_is_rejected() {
    // A default QJsonValue is null. The list in the next check holds a valid snapshot, which shows
    // that a record is not unwrapped from a list around it.
    QVERIFY(!parse_member_snapshot(QJsonValue()).has_value());
    QVERIFY(!parse_member_snapshot(QJsonArray{valid_snapshot()}).has_value());
    QVERIFY(!parse_member_snapshot(u"snapshot"_s).has_value());
}

void TestMemberRecords::accepted_snapshot_is_read_whole() {
    QJsonObject record = valid_snapshot();
    // Overrides the required name with null, to follow it through to an empty text after
    // acceptance.
    record.insert(u"first_name"_s, QJsonValue::Null);
    record.insert(u"birth_date_changed_on"_s, u"2026-03-01"_s);
    record.insert(u"preferred_language"_s, u"de"_s);
    record.insert(u"loyalty_rules"_s, QJsonObject{{"minimum_cents", 1500}});
    // Read as an integer with the fraction dropped, so 17.8 is expected back as 17.
    record.insert(u"qualifying_purchases"_s, 17.8);
    record.insert(u"gifts"_s, json(R"([{"id": "g1", "kind": "welcome"}, "not a record"])"));
    record.insert(u"notices"_s, json(R"([{"id": 7, "kind": "coupon"}])"));
    // Keys the parser does not know must not refuse the snapshot.
    record.insert(u"unknown_key"_s, 1);

    const auto snapshot = parse_member_snapshot(record);
    // QVERIFY leaves the test function when it fails, so the dereferences below it are reached
    // only with a value present.
    QVERIFY(snapshot);
    QCOMPARE(snapshot->customer_id, u"482000000001"_s);
    // QString compares a null and an empty text as equal, so this accepts either.
    QCOMPARE(snapshot->first_name, QString());
    QCOMPARE(snapshot->last_name, u"Nováková"_s);
    QCOMPARE(snapshot->email, u"jana@example.test"_s);
    QCOMPARE(snapshot->phone, u"+421900123456"_s);
    QCOMPARE(snapshot->birth_date, u"1990-05-06"_s);
    QCOMPARE(snapshot->coupons.size(), 1);
    QCOMPARE(snapshot->coupons.first().code, u"4820000000010001"_s);
    // The extra parentheses are needed: the preprocessor would otherwise split the macro argument
    // at the commas inside the braces.
    QCOMPARE(snapshot->preferences, (MemberPreferences{true, false, true}));
    QCOMPARE(snapshot->birth_date_changed_on, u"2026-03-01"_s);
    QCOMPARE(snapshot->preferred_language, u"de"_s);
    // Wrapped in an optional because rules that were not sent are told apart from rules that were,
    // as the defaults test shows.
    QCOMPARE(snapshot->loyalty_rules, std::optional(QJsonObject{{"minimum_cents", 1500}}));
    QCOMPARE(snapshot->qualifying_purchases, qint64(17));
    // Two entries were sent, but the text among them is no record and is dropped.
    QCOMPARE(snapshot->gifts.size(), 1);
    QCOMPARE(snapshot->gifts.first().id, u"g1"_s);
    QCOMPARE(snapshot->notices.size(), 1);
    // The numeric id 7 comes back as text.
    QCOMPARE(snapshot->notices.first().id, u"7"_s);
}

void TestMemberRecords::optional_keys_take_their_defaults() {
    const auto snapshot = parse_member_snapshot(valid_snapshot());
    QVERIFY(snapshot);
    QCOMPARE(snapshot->birth_date_changed_on, QString());
    // The fallback language is sk, also when the value sent is unknown or of the wrong kind.
    QCOMPARE(snapshot->preferred_language, u"sk"_s);
    QVERIFY(!snapshot->loyalty_rules);
    QCOMPARE(snapshot->qualifying_purchases, qint64(0));
    QVERIFY(snapshot->gifts.isEmpty());
    QVERIFY(snapshot->notices.isEmpty());
    // An unset optional means that no store list was sent, which differs from an empty list that
    // was.
    QVERIFY(!snapshot->stores);

    // Null optional values read as absent ones do.
    QJsonObject with_nulls = valid_snapshot();
    // A new optional key is covered by the comparison below only once it is in this list.
    for (const char *key : {"birth_date_changed_on", "preferred_language", "loyalty_rules",
                            "qualifying_purchases", "gifts", "notices", "stores"})
        with_nulls.insert(QString::fromLatin1(key), QJsonValue::Null);
    // Compares whole snapshots, so a null that is read differently from a missing key shows up in
    // whichever field it lands.
    QCOMPARE(parse_member_snapshot(with_nulls), snapshot);
}

void TestMemberRecords::preferred_language_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("expected");

    // The inner quotes belong to the JSON: without them zh would not be a text value.
    QTest::newRow("one of the seven") << QByteArray("\"zh\"") << u"zh"_s;
    QTest::newRow("source language") << QByteArray("\"sk\"") << u"sk"_s;
    QTest::newRow("unknown code") << QByteArray("\"fr\"") << u"sk"_s;
    // Codes are matched with their case, so EN is as unknown as fr and falls back to sk.
    QTest::newRow("upper case") << QByteArray("\"EN\"") << u"sk"_s;
    QTest::newRow("empty") << QByteArray("\"\"") << u"sk"_s;
    QTest::newRow("number") << QByteArray("5") << u"sk"_s;
}

void TestMemberRecords::preferred_language() {
    QFETCH(QByteArray, literal);
    QFETCH(QString, expected);
    const auto snapshot = parse_member_snapshot(snapshot_with(u"preferred_language"_s, literal));
    QVERIFY(snapshot);
    QCOMPARE(snapshot->preferred_language, expected);
}

void TestMemberRecords::birth_date_changed_on_data() {
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("date") << QByteArray("\"2026-03-01\"") << u"2026-03-01"_s;
    // The time part is not cut off; the text comes back exactly as it was sent.
    QTest::newRow("date-time kept as sent")
        << QByteArray("\"2026-03-01T10:00:00Z\"") << u"2026-03-01T10:00:00Z"_s;
    // The shape that refuses a snapshot under birth_date merely empties this optional field.
    QTest::newRow("without hyphens") << QByteArray("\"20260301\"") << QString();
    QTest::newRow("empty") << QByteArray("\"\"") << QString();
    QTest::newRow("number") << QByteArray("20260301") << QString();
}

void TestMemberRecords::birth_date_changed_on() {
    QFETCH(QByteArray, literal);
    QFETCH(QString, expected);
    const auto snapshot = parse_member_snapshot(snapshot_with(u"birth_date_changed_on"_s, literal));
    QVERIFY(snapshot);
    QCOMPARE(snapshot->birth_date_changed_on, expected);
}

void TestMemberRecords::stores_only_a_list_replaces() {
    // Three outcomes are kept apart: a list, even an empty one, sets the optional; its entries are
    // not filtered; and a value that is no list leaves it unset.
    const auto empty = parse_member_snapshot(snapshot_with(u"stores"_s, "[]"));
    // The outer optional is tested first, since the short circuit keeps the inner one from being
    // read on a refused snapshot.
    QVERIFY(empty && empty->stores);
    QVERIFY(empty->stores->isEmpty());

    // The raw entries go to the store directory untouched, odd ones included.
    const auto raw =
        parse_member_snapshot(snapshot_with(u"stores"_s, R"([{"store_key": "a"}, 5])"));
    QVERIFY(raw && raw->stores);
    // The 5 is no record, yet it must survive here, whereas the gift and notice lists would drop
    // it.
    QCOMPARE(*raw->stores, json(R"([{"store_key": "a"}, 5])").toArray());

    const auto record = parse_member_snapshot(snapshot_with(u"stores"_s, "{}"));
    QVERIFY(record);
    QVERIFY(!record->stores);
}

void TestMemberRecords::numbers_are_taken_as_text_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("expected");
    QTest::newRow("customer id") << u"customer_id"_s << QByteArray("482000000001")
                                 << u"482000000001"_s;
    QTest::newRow("coupon code") << u"code"_s << QByteArray("4820000000010001")
                                 << u"4820000000010001"_s;
    QTest::newRow("phone") << u"phone"_s << QByteArray("421900123456") << u"421900123456"_s;
    // A phone is not held to digits, so the point stays in the text.
    QTest::newRow("phone with a fraction") << u"phone"_s << QByteArray("1.5") << u"1.5"_s;
    QTest::newRow("used receipt") << u"used_receipt"_s << QByteArray("7788") << u"7788"_s;
}

void TestMemberRecords::numbers_are_taken_as_text() {
    QFETCH(QString, key);
    QFETCH(QByteArray, literal);
    QFETCH(QString, expected);
    // Decides where the literal goes: two keys live in the coupon, the others at the top level. A
    // row with a new key has to be added here if it belongs to a coupon, and in the selection
    // below, whose last branch takes any unlisted key for used_receipt.
    const bool in_coupon = key == u"code"_s || key == u"used_receipt"_s;
    QJsonObject coupon = valid_coupon();
    if (in_coupon)
        mutate(coupon, key, literal);
    QJsonObject record = snapshot_with(u"coupons"_s, "[]");
    record.insert(u"coupons"_s, QJsonArray{coupon});
    if (!in_coupon)
        mutate(record, key, literal);

    const auto snapshot = parse_member_snapshot(record);
    QVERIFY(snapshot);
    // Refers into the snapshot, which outlives it here. The list cannot be empty, as one coupon
    // was put into the record above.
    const CouponRecord &read = snapshot->coupons.first();
    const QString held = key == u"customer_id"_s ? snapshot->customer_id
                         : key == u"phone"_s     ? snapshot->phone
                         : key == u"code"_s      ? read.code
                                                 : read.used_receipt;
    QCOMPARE(held, expected);
}

void TestMemberRecords::coupon_normalisation() {
    // Mixes forms that need converting with texts that must stay as sent, and adds an unknown key
    // that has to be ignored.
    const auto full = parse_coupon(json(R"({
        "code": "0012", "percent": 20.0, "kind": "reward", "milestone": 25.7, "used": 1,
        "used_store": "Brevan", "used_receipt": "R-77", "id": "c-1",
        "used_at": "2026-10-28T08:30:00+00:00", "expires_at": "2026-11-28T08:30:00.250Z",
        "title": "Zľava", "terms": "Raz", "image_path": "coupon/x.webp", "extra": true})"));
    QVERIFY(full);
    // The leading zeros must survive, which they would not if the code passed through a number.
    QCOMPARE(full->code, u"0012"_s);
    QCOMPARE(full->percent, qint64(20));
    QCOMPARE(full->kind, u"reward"_s);
    // Cut to an integer like the percent: 25.7 becomes 25.
    QCOMPARE(full->milestone, qint64(25));
    // The flag was sent as the number 1, which reads as true.
    QVERIFY(full->used);
    QCOMPARE(full->used_store, u"Brevan"_s);
    QCOMPARE(full->used_receipt, u"R-77"_s);
    QCOMPARE(full->id, u"c-1"_s);
    // Times are kept as the JSON value received, so neither the +00:00 offset here nor the
    // milliseconds in the next one are rewritten.
    QCOMPARE(full->used_at, QJsonValue(u"2026-10-28T08:30:00+00:00"_s));
    QCOMPARE(full->expires_at, QJsonValue(u"2026-11-28T08:30:00.250Z"_s));
    QCOMPARE(full->title, u"Zľava"_s);
    QCOMPARE(full->terms, u"Raz"_s);
    QCOMPARE(full->image_path, u"coupon/x.webp"_s);

    // Absent and null optional keys give the defaults; times stay "none".
    const auto bare = parse_coupon(json(R"({"code": "12", "percent": 10, "kind": "extra",
        "title": null, "milestone": null, "used_store": null, "expires_at": null})"));
    QVERIFY(bare);
    CouponRecord expected;
    expected.code = u"12"_s;
    expected.percent = 10;
    expected.kind = u"extra"_s;
    // One time was left out and the other sent as null, and both must read as null. An undefined
    // QJsonValue would compare unequal to it.
    expected.used_at = QJsonValue::Null;
    expected.expires_at = QJsonValue::Null;
    QCOMPARE(*bare, expected);

    // The percent is held by its integer reading, as the acceptance test read it.
    const auto fraction = parse_coupon(json(R"({"code": "12", "percent": 15.9, "kind": "extra"})"));
    QVERIFY(fraction);
    QCOMPARE(fraction->percent, qint64(15));
    // A percent sent as text is converted before it is checked, so "20" is held as the number 20.
    const auto text = parse_coupon(json(R"({"code": "12", "percent": "20", "kind": "extra"})"));
    QVERIFY(text);
    QCOMPARE(text->percent, qint64(20));
}

void TestMemberRecords::coupon_flag_and_id_readings_data() {
    QTest::addColumn<QByteArray>("used");
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<bool>("expected_used");
    QTest::addColumn<QString>("expected_id");

    // The flag follows truthiness: false, 0, an empty text and an empty list read as false, while
    // a text with content or a record with a key reads as true. An id is kept when it is a text or
    // a number; null, a missing key and a bool give an empty id.
    QTest::newRow("false, text id")
        << QByteArray("false") << QByteArray("\"a\"") << false << u"a"_s;
    QTest::newRow("zero, numeric id") << QByteArray("0") << QByteArray("17") << false << u"17"_s;
    // This id is 2^53 + 1. A double cannot hold it and would give 9007199254740992, so the row
    // fails if ids are read as doubles.
    QTest::newRow("empty text, big id")
        << QByteArray("\"\"") << QByteArray("9007199254740993") << false << u"9007199254740993"_s;
    QTest::newRow("empty list, null id")
        << QByteArray("[]") << QByteArray("null") << false << QString();
    QTest::newRow("text, no id") << QByteArray("\"yes\"") << QByteArray("absent") << true
                                 << QString();
    QTest::newRow("record, bool id")
        << QByteArray("{\"a\":1}") << QByteArray("true") << true << QString();
}

void TestMemberRecords::coupon_flag_and_id_readings() {
    QFETCH(QByteArray, used);
    QFETCH(QByteArray, id);
    QFETCH(bool, expected_used);
    QFETCH(QString, expected_id);

    // The flag and the id are read independently, which lets one row test a reading of each.
    QJsonObject record = valid_coupon();
    mutate(record, u"used"_s, used);
    mutate(record, u"id"_s, id);
    const auto coupon = parse_coupon(record);
    QVERIFY(coupon);
    QCOMPARE(coupon->used, expected_used);
    QCOMPARE(coupon->id, expected_id);
}

void TestMemberRecords::gifts_and_notices() {
    const QList<GiftRecord> gifts = parse_gifts(json(R"([
        {"id": 5, "kind": "birthday", "title": "Darček", "description": "Sviečka",
         "terms": "Do konca mesiaca", "expires_at": "2026-10-28", "used": "x",
         "image_path": "gift/g.webp"},
        null, 3, {}])"));
    // Of four entries the null and the 3 are dropped. The empty record stays, since no key of a
    // gift is required.
    QCOMPARE(gifts.size(), 2);
    // Filled by position, so this depends on the order of the fields in GiftRecord; reordering
    // them needs the same change here. The used text x is expected as true and the id 5 as text.
    QCOMPARE(gifts[0],
             (GiftRecord{u"5"_s, u"birthday"_s, u"Darček"_s, u"Sviečka"_s, u"Do konca mesiaca"_s,
                         QJsonValue(u"2026-10-28"_s), true, u"gift/g.webp"_s}));
    // An empty record leaves every field at its default, with a null expiry.
    QCOMPARE(gifts[1], (GiftRecord{.expires_at = QJsonValue::Null}));

    const QList<NoticeRecord> notices = parse_notices(json(R"([
        "text", {"id": "n1", "kind": "message", "title": "Ahoj", "body": "Text",
                 "target_id": 12, "display_popup": 1, "created_at": "2026-10-28T08:00:00Z"}])"));
    // The text before the record is skipped, so the notice lands at index 0.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0].id, u"n1"_s);
    QCOMPARE(notices[0].kind, u"message"_s);
    QCOMPARE(notices[0].title, u"Ahoj"_s);
    QCOMPARE(notices[0].body, u"Text"_s);
    QCOMPARE(notices[0].target_id, u"12"_s);
    QVERIFY(notices[0].display_popup);
    QCOMPARE(notices[0].created_at, QJsonValue(u"2026-10-28T08:00:00Z"_s));

    // Anything but a list gives an empty list, not an error; a single record is not taken as a
    // list of one.
    QVERIFY(parse_gifts(json("{\"id\": 1}")).isEmpty());
    QVERIFY(parse_notices(json("null")).isEmpty());
}

void TestMemberRecords::notice_read_and_presented_states_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("set");

    QTest::newRow("absent") << QByteArray("absent") << false;
    QTest::newRow("null") << QByteArray("null") << false;
    // Set means present and not null. Truthiness is not used here, unlike for the used flag of a
    // coupon, so an empty text and even false count as set.
    QTest::newRow("empty text") << QByteArray("\"\"") << true;
    QTest::newRow("time") << QByteArray("\"2026-10-28T08:00:00Z\"") << true;
    QTest::newRow("false") << QByteArray("false") << true;
}

void TestMemberRecords::notice_read_and_presented_states() {
    QFETCH(QByteArray, value);
    QFETCH(bool, set);

    QJsonObject record{{"id", "n"}};
    // Both keys get the same value because the read and the presented state follow the same rule.
    mutate(record, u"read_at"_s, value);
    mutate(record, u"presented_at"_s, value);
    const NoticeRecord notice = parse_notice(record);
    QCOMPARE(notice.is_read(), set);
    QCOMPARE(notice.is_presented(), set);
}

void TestMemberRecords::mark_presented_stamps_utc() {
    NoticeRecord notice;
    // The time is given in seconds since 1970. The last 50879 of them fall after midnight, which
    // is 14 h, 7 min and 59 s; on a machine in another time zone, a conversion to local time would
    // miss the expected text.
    mark_presented(notice, 1772719679); // 2026-03-05 14:07:59 UTC
    QCOMPARE(notice.presented_at, QJsonValue(u"2026-03-05T14:07:59Z"_s));
    QVERIFY(notice.is_presented());
}

void TestMemberRecords::support_threads() {
    // Of the eight entries four are kept, in the order sent. Dropped are the empty id, the missing
    // id, the bool id and the entry that is no record; the number 42 is a usable id and becomes
    // text.
    const auto threads = parse_support_threads(json(R"({"threads": [
        {"id": "t1", "subject": "Karta", "status": "open"},
        {"id": 42, "subject": "Kupón", "status": "pending"},
        {"id": "t3", "subject": "Bez stavu"},
        {"id": "t4", "status": "closed"},
        {"id": "", "subject": "Bez id", "status": "open"},
        {"subject": "Bez id", "status": "open"},
        {"id": true, "subject": "Id nie je text", "status": "open"},
        "not a record"]})"));
    QVERIFY(threads);
    // Only the id is required; a missing subject or status reads as empty.
    QCOMPARE(*threads, (QList<SupportThread>{{u"t1"_s, u"Karta"_s, u"open"_s},
                                             {u"42"_s, u"Kupón"_s, u"pending"_s},
                                             {u"t3"_s, u"Bez stavu"_s, QString()},
                                             {u"t4"_s, QString(), u"closed"_s}}));

    const auto none = parse_support_threads(QJsonObject{});
    // A record without the threads key is a valid answer with nothing in it, so the optional is
    // set and its list empty.
    QVERIFY(none);
    QVERIFY(none->isEmpty());
}

void TestMemberRecords::support_threads_refused_answers() {
    // An answer of the wrong shape gives no value at all, which lets a caller tell it from having
    // no threads.
    QVERIFY(!parse_support_threads(json("[]")));
    QVERIFY(!parse_support_threads(json(R"({"threads": "x"})")));
}

void TestMemberRecords::support_detail() {
    const auto detail = parse_support_detail(json(R"({
        "thread": {"subject": "Karta"},
        "messages": [{"author_kind": "member", "body": "Dobrý deň"},
                     {"author_kind": "staff", "body": "Vybavené"},
                     {"body": "bez autora"},
                     {"author_kind": "staff"}]})"));
    QVERIFY(detail);
    QCOMPARE(detail->subject, u"Karta"_s);
    // The message without author_kind is dropped, so the staff message without a body moves up to
    // index 2.
    QCOMPARE(detail->messages.size(), 3);
    QVERIFY(!detail->messages[0].is_staff());
    QCOMPARE(detail->messages[0].body, u"Dobrý deň"_s);
    QVERIFY(detail->messages[1].is_staff());
    // A message without body stays, with an empty text.
    QVERIFY(detail->messages[2].is_staff());
    QCOMPARE(detail->messages[2].body, QString());

    // The thread record is required, the messages are not: leaving them out gives an empty list.
    const auto without_messages = parse_support_detail(json(R"({"thread": {"subject": "A"}})"));
    QVERIFY(without_messages);
    QVERIFY(without_messages->messages.isEmpty());

    const auto without_subject = parse_support_detail(json(R"({"thread": {}})"));
    QVERIFY(without_subject);
    QCOMPARE(without_subject->subject, QString());
    // Without a thread, or with one that is no record, the whole answer is refused.
    QVERIFY(!parse_support_detail(json(R"({"messages": []})")));
    QVERIFY(!parse_support_detail(json(R"({"thread": "t1"})")));
}

void TestMemberRecords::sent_thread_id() {
    // A sent id follows the rule for thread ids: a text or a number is taken as text, while an
    // empty or missing one gives no value.
    QCOMPARE(parse_sent_thread_id(json(R"({"thread_id": "t9"})")), std::optional(u"t9"_s));
    QCOMPARE(parse_sent_thread_id(json(R"({"thread_id": 12})")), std::optional(u"12"_s));
    QVERIFY(!parse_sent_thread_id(json(R"({"thread_id": ""})")));
    QVERIFY(!parse_sent_thread_id(json("{}")));
    QVERIFY(!parse_sent_thread_id(json("null")));
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMemberRecords)
#include "test_member_records.moc"
