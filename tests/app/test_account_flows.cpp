// The account operations against the member backend test server: a snapshot
// applied whole or not at all, the busy overlay while an answer is held,
// the outcomes of sign-in, code confirmation, reset request, personal data
// and preference, and sign-out.

#include "app_harness.h"

#include "app/kit/busy_overlay.h"
#include "app/kit/kit_widgets.h"
#include "locale/localization.h"
#include "member/account_service.h"
#include "member/member_barcode.h"
#include "member/member_data_rules.h"

#include <QAbstractButton>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

using tilvora::test::FIXTURE_EMAIL;
using tilvora::test::FIXTURE_PASSWORD;
using tilvora::test::ScriptedAnswer;

namespace {

// The query string is part of this route's text. The same text serves to hold the password sign-in
// and to script an answer for it.
const QString TOKEN_ROUTE = QStringLiteral("/auth/v1/token?grant_type=password");
// Besides naming a table row, this text is compared with the row's route in
// answer_after_logout_changes_nothing to choose which call is started.
const QString SNAPSHOT_ROUTE = QStringLiteral("/rest/v1/rpc/account_snapshot");

// Each field listed here takes part in the before-and-after comparisons of state_dump. A coupon
// field left out could change without a test seeing it.
QJsonObject as_json(const CouponRecord &c) {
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

// An unset date becomes "-" before iso_birth_date is asked, so the dump tells a missing date from
// any written one.
QString date_text(CalendarDate d) {
    return d.is_empty() ? QStringLiteral("-") : BirthDateRules::iso_birth_date(d);
}

// Everything a snapshot or a sign-out may change, as one comparable text.
QString state_dump(const MainApp &app) {
    // The coupons keep the order of the model's list, so a mere reordering also counts as a
    // change.
    QJsonArray coupons;
    for (const CouponRecord &c : app.rewards.coupons)
        coupons.append(as_json(c));
    // A gift enters the dump by its id, title and used flag; a change confined to its other fields
    // would not show.
    QJsonArray gifts;
    for (const GiftRecord &g : app.personal_gifts)
        gifts.append(QJsonObject{{"id", g.id}, {"title", g.title}, {"used", g.used}});
    // The read_at value is included so that a notice marked as read, with the list otherwise the
    // same, still alters the dump.
    QJsonArray notices;
    for (const NoticeRecord &n : app.member_notices)
        notices.append(QJsonObject{{"id", n.id}, {"read_at", n.read_at}});
    // Stores are compared by key and order alone.
    QJsonArray stores;
    for (const StoreRecord &s : app.member_stores)
        stores.append(s.store_key);
    const LoyaltyRules &rules = app.rewards.rules_config();
    QJsonObject dump;
    dump.insert(QStringLiteral("customer_id"), app.customer_id);
    dump.insert(QStringLiteral("name"), app.person_name);
    dump.insert(QStringLiteral("surname"), app.person_surname);
    dump.insert(QStringLiteral("email"), app.person_email);
    dump.insert(QStringLiteral("phone"), app.person_phone);
    dump.insert(QStringLiteral("birth"), date_text(app.person_birth_date));
    dump.insert(QStringLiteral("changed"), date_text(app.birth_date_last_changed));
    dump.insert(QStringLiteral("prefs"),
                QJsonArray{app.preferences.gifts, app.preferences.coupons, app.preferences.email});
    // The picture itself is not written out. The entry says whether it is the one drawn for the
    // current customer id, so a barcode left over from another member turns it to false.
    dump.insert(QStringLiteral("barcode"),
                app.member_barcode == MemberBarcode::texture(app.customer_id));
    // The purchase minimum is held twice, in the reward rules here and in AppLocale under
    // "locale_minimum". Dumping both shows a change that reached only one of them.
    dump.insert(QStringLiteral("minimum"), rules.minimum_cents);
    dump.insert(QStringLiteral("purchases"), app.rewards.qualifying_purchases);
    dump.insert(QStringLiteral("coupons"), coupons);
    dump.insert(QStringLiteral("gifts"), gifts);
    dump.insert(QStringLiteral("notices"), notices);
    dump.insert(QStringLiteral("stores"), stores);
    dump.insert(QStringLiteral("stores_loaded"), app.stores_loaded);
    dump.insert(QStringLiteral("registered"), app.registered);
    dump.insert(QStringLiteral("verified"), app.verified);
    dump.insert(QStringLiteral("used_filter"), app.used_filter);
    // The language lives in AppLocale, outside the app object. A case that switches it must switch
    // it back before comparing with an earlier dump, as logout_resets_the_state does.
    dump.insert(QStringLiteral("language"), AppLocale::current_code());
    dump.insert(QStringLiteral("locale_minimum"), AppLocale::minimum_cents());
    dump.insert(QStringLiteral("welcome_shown"), app.welcome_shown);
    // Only whether the draft equals an empty one is recorded, so two different filled drafts give
    // the same dump.
    dump.insert(QStringLiteral("draft"), app.registration_draft == RegistrationDraft{});
    // The three support texts are joined, so the entry is empty only when all of them are. The
    // QString around the sum gives QJsonValue a real string even where + builds one lazily.
    dump.insert(
        QStringLiteral("support"),
        QString(app.support_body_draft + app.support_subject_draft + app.selected_support_id));
    // The number of remembered popups is kept, not their ids: swapping one id for another would go
    // unnoticed.
    dump.insert(QStringLiteral("popups"), int(app.reward_popups_shown.size()));
    dump.insert(QStringLiteral("inbox"), app.inbox_elapsed);
    // QJsonObject keeps its keys sorted, so equal states give equal text whatever the order of the
    // inserts above, and a failed QCOMPARE prints both texts.
    return QString::fromUtf8(QJsonDocument(dump).toJson(QJsonDocument::Compact));
}

// A valid snapshot of a member with one coupon and two stores.
QJsonObject valid_snapshot() {
    // Every call builds a fresh object, so a case may alter its copy freely. There is no
    // "loyalty_rules" key; a case that needs rules inserts them. The customer id has the 12 digits
    // that the rejection rows vary by one.
    return QJsonObject{
        {"customer_id", "004400000007"},
        {"first_name", "Oľga"},
        {"last_name", "Nováková"},
        {"email", "olga@example.sk"},
        {"phone", "+421903111222"},
        {"birth_date", "1985-11-02"},
        {"birth_date_changed_on", "2026-01-10"},
        {"preferred_language", "sk"},
        {"coupons", QJsonArray{QJsonObject{
                        {"code", "2004400000007001"}, {"percent", 15}, {"kind", "welcome"}}}},
        {"preferences", QJsonObject{{"gifts", true}, {"coupons", false}, {"email", true}}},
        {"qualifying_purchases", 17},
        {"gifts", QJsonArray{tilvora::test::fixture_gift(tilvora::test::fixture_id(5), "Kvet")}},
        {"notices", QJsonArray{}},
        {"stores", QJsonArray{tilvora::test::fixture_store("north", "Sever", "mint", 1)}},
    };
}

// Translates at the moment of the call, so it gives the expected text only once the language under
// test is in force.
QString shown(const QString &source) {
    return AppLocale::t(source);
}

// A missing line, a hidden line and an empty one all read as empty text, which lets a table row
// express "no message" with an empty string.
QString feedback_text(UiHarness &ui) {
    auto *line = ui.app().feedback.data();
    return line && line->isVisible() ? line->text() : QString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// its _data partner. Each case builds its own UiHarness as a local, so app and server state do not
// pass from one case to the next, while the AppLocale settings sit outside the harness.
class AccountFlowsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once after the last case, when the harnesses of all cases have gone out of scope, so a
    // network thread still alive here has outlived its owner.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void rejected_snapshot_changes_nothing_data();
    void rejected_snapshot_changes_nothing();
    void snapshot_replaces_the_state();
    void snapshot_store_list_rules();
    void snapshot_rules_and_language_data();
    void snapshot_rules_and_language();
    void overlay_while_the_answer_is_held_data();
    void overlay_while_the_answer_is_held();
    void sign_in_outcomes_data();
    void sign_in_outcomes();
    void confirmation_with_a_rejected_snapshot_ends_the_session();
    void reset_request_leads_to_recovery();
    void profile_outcomes();
    void preference_failure_puts_the_toggle_back();
    void logout_resets_the_state();
    void answer_after_logout_changes_nothing_data();
    void answer_after_logout_changes_nothing();
};

// Each row spoils one key of an otherwise valid snapshot, so a failing row points at the check for
// that key. The loop covers keys that must be present; the rows after it cover values that must be
// refused.
void AccountFlowsTest::rejected_snapshot_changes_nothing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined: the key is removed
    for (const char *key : {"customer_id", "first_name", "last_name", "email", "phone",
                            "birth_date", "coupons", "preferences"})
        QTest::addRow("no %s", key)
            << QString::fromLatin1(key) << QJsonValue(QJsonValue::Undefined);
    // The valid id has 12 digits. One digit fewer here and one more in the next row pin the length
    // from both sides.
    QTest::newRow("customer id of 11 digits") << "customer_id" << QJsonValue("00440000000");
    QTest::newRow("customer id of 13 digits") << "customer_id" << QJsonValue("0044000000071");
    QTest::newRow("empty birth date") << "birth_date" << QJsonValue("");
    // This row and the next give the key the wrong JSON container: a list where a record belongs,
    // then a record where a list belongs.
    QTest::newRow("preferences a list") << "preferences" << QJsonValue(QJsonArray{});
    QTest::newRow("coupons a record") << "coupons" << QJsonValue(QJsonObject{});
    // Percent and kind are ones that snapshot_replaces_the_state sees accepted, which leaves the
    // three-digit code as the only reason to refuse. The four-digit "5566" passes there.
    QTest::newRow("odd coupon code")
        << "coupons"
        << QJsonValue(QJsonArray{QJsonObject{{"code", "123"}, {"percent", 10}, {"kind", "extra"}}});
    // Here the code has four digits and the kind is accepted elsewhere, so the 25 percent is what
    // must lead to the refusal.
    QTest::newRow("coupon of 25 %")
        << "coupons"
        << QJsonValue(
               QJsonArray{QJsonObject{{"code", "1234"}, {"percent", 25}, {"kind", "extra"}}});
}

// Starts from a signed-in "rich" member, so there is existing data that a half-applied snapshot
// would overwrite. The refused snapshot must leave every entry of state_dump as it was.
void AccountFlowsTest::rejected_snapshot_changes_nothing() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // The language in force is German while the snapshot asks for Hungarian. A language applied
    // before the faulty key is noticed would show up in the dump.
    AppLocale::set_code(QStringLiteral("de"), false);
    QJsonObject snapshot = valid_snapshot();
    snapshot.insert(QStringLiteral("preferred_language"), QStringLiteral("hu"));
    if (value.isUndefined())
        snapshot.remove(key);
    else
        snapshot.insert(key, value);
    // Taken after the switch to German and just before the call, so that the refused snapshot is
    // the only thing that can cause a difference.
    const QString before = state_dump(app);
    QVERIFY(!app.apply_account_snapshot(snapshot));
    QCOMPARE(state_dump(app), before);
    // The second refusal is for the answer as a whole: a list in place of the record, with no key
    // to look at.
    QVERIFY(!app.apply_account_snapshot(QJsonValue(QJsonArray{})));
    QCOMPARE(state_dump(app), before);
}

void AccountFlowsTest::snapshot_replaces_the_state() {
    UiHarness ui;
    MainApp &app = ui.app();
    // Set away from the value expected at the end, so the later check proves that applying a
    // snapshot clears the filter.
    app.used_filter = true;
    QJsonObject snapshot = valid_snapshot();
    snapshot.insert("customer_id", "000000001234"); // leading zeros are digits
    // The date is taken as written, with no shift between time zones. Midnight at +01:00 is 23:00
    // on 1 November in UTC, yet the birth date must come out as 2 November.
    snapshot.insert("birth_date", "1985-11-02T00:00:00+01:00");
    snapshot.insert("preferences", QJsonObject{{"gifts", true}, {"email", 1}});
    QJsonArray coupons = snapshot.value("coupons").toArray();
    // This coupon leaves out the optional keys to show their defaults, and carries an unknown key,
    // which must not cause a refusal.
    coupons.append(QJsonObject{{"code", "5566"},
                               {"percent", 10},
                               {"kind", "extra"},
                               {"used", true},
                               {"unknown", "dropped"}});
    snapshot.insert("coupons", coupons);
    QVERIFY(app.apply_account_snapshot(snapshot));
    QCOMPARE(app.customer_id, QStringLiteral("000000001234"));
    QCOMPARE(app.person_name, QStringLiteral("Oľga"));
    QCOMPARE(app.person_phone, QStringLiteral("+421903111222"));
    QCOMPARE(app.person_birth_date, (CalendarDate{1985, 11, 2}));
    QCOMPARE(app.birth_date_last_changed, (CalendarDate{2026, 1, 10}));
    // A missing or non-boolean choice reads as not granted.
    QCOMPARE(app.preferences, (MemberPreferences{true, false, false}));
    QCOMPARE(app.member_barcode, MemberBarcode::texture(QStringLiteral("000000001234")));
    QCOMPARE(app.rewards.qualifying_purchases, 17);
    QCOMPARE(app.customer_level(), 1);
    QCOMPARE(app.personal_gifts.size(), 1);
    // No sign-in ran in this case, so both flags were set by apply_account_snapshot itself.
    QVERIFY(app.registered && app.verified);
    QVERIFY(!app.used_filter);
    // Exactly the backend's coupons, with the defaults of absent keys.
    QCOMPARE(app.rewards.coupons.size(), 2);
    // Refers into the coupon list, which the second apply further down replaces, so it must not be
    // read after that call.
    const CouponRecord &extra = app.rewards.coupons.at(1);
    QCOMPARE(extra.code, QStringLiteral("5566"));
    QCOMPARE(extra.milestone, 0);
    QVERIFY(extra.used);
    QCOMPARE(extra.used_store, QString());
    QCOMPARE(extra.id, QString());
    QVERIFY(extra.used_at.isNull());
    QVERIFY(extra.expires_at.isNull());
    QCOMPARE(extra.image_path, QString());

    // An empty list leaves no coupon at all, not even the model's own welcome coupon.
    snapshot.insert("coupons", QJsonArray{});
    QVERIFY(app.apply_account_snapshot(snapshot));
    QVERIFY(app.rewards.coupons.isEmpty());
}

// The steps build on each other in one app: never loaded, loaded with one store, kept through two
// unusable lists, then emptied. Their order must stay.
void AccountFlowsTest::snapshot_store_list_rules() {
    UiHarness ui;
    MainApp &app = ui.app();
    QJsonObject snapshot = valid_snapshot();
    snapshot.remove("stores");
    QVERIFY(app.apply_account_snapshot(snapshot));
    // Without a list from the backend the flag stays down. This is how "not known yet" differs
    // from "known to have none", where the list is empty too.
    QVERIFY(!app.stores_loaded);
    QVERIFY(app.member_stores.isEmpty());
    QVERIFY(app.apply_account_snapshot(valid_snapshot()));
    QVERIFY(app.stores_loaded);
    QCOMPARE(app.member_stores.size(), 1);
    // Absent: the stores stay; not a list: they stay too.
    QVERIFY(app.apply_account_snapshot(snapshot));
    QCOMPARE(app.member_stores.size(), 1);
    // A text in place of the list does not reject the snapshot, unlike a wrong type for "coupons"
    // or "preferences": the call succeeds and the stores stay.
    snapshot.insert("stores", "none");
    QVERIFY(app.apply_account_snapshot(snapshot));
    QCOMPARE(app.member_stores.size(), 1);
    // An empty list leaves the member without stores.
    snapshot.insert("stores", QJsonArray{});
    QVERIFY(app.apply_account_snapshot(snapshot));
    // The flag stays up although the list is now empty, the counterpart of the first step of this
    // case.
    QVERIFY(app.stores_loaded);
    QVERIFY(app.member_stores.isEmpty());
}

void AccountFlowsTest::snapshot_rules_and_language_data() {
    QTest::addColumn<QJsonValue>("rules");
    QTest::addColumn<QJsonValue>("language");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<QString>("code");
    // Builds a rules record whose reward steps are first, 12 and 30 purchases. With first = 4 the
    // steps rise; with first = 12 they are 12, 12, 30, and the repeated step makes the app refuse
    // the rules.
    const auto rules = [](int minimum, int first) {
        QJsonArray list;
        for (const auto &[purchases, percent] :
             {std::pair{first, 10}, std::pair{12, 15}, std::pair{30, 20}})
            list.append(QJsonObject{{"purchases", purchases}, {"percent", percent}});
        return QJsonValue(QJsonObject{{"minimum_cents", minimum}, {"rewards", list}});
    };
    // The LL suffix matters: QTest takes a cell's type from the value, and a plain int would not
    // match the qint64 column.
    QTest::newRow("backend rules, German") << rules(2500, 4) << QJsonValue("de") << 2500LL << "de";
    // The record asks for a minimum of 2500 but the row expects 2000, so nothing of refused rules
    // is used. The snapshot as a whole is still accepted.
    QTest::newRow("refused rules, no language")
        << rules(2500, 12) << QJsonValue(QJsonValue::Undefined) << 2000LL << "sk";
    // An unsupported language gives Slovak, as an absent one does; neither keeps the language
    // saved on the device.
    QTest::newRow("no rules, unknown language")
        << QJsonValue(QJsonValue::Undefined) << QJsonValue("pl") << 2000LL << "sk";
}

void AccountFlowsTest::snapshot_rules_and_language() {
    QFETCH(QJsonValue, rules);
    QFETCH(QJsonValue, language);
    QFETCH(qint64, minimum);
    QFETCH(QString, code);
    UiHarness::Options options;
    // Chinese is not expected by any row, so a language left as it was on the device fails the
    // case.
    options.saved_language = QStringLiteral("zh");
    UiHarness ui(options);
    MainApp &app = ui.app();
    QJsonObject snapshot = valid_snapshot();
    snapshot.remove("loyalty_rules");
    // The valid snapshot carries "sk", so without this removal the row for an absent language
    // would test a given one.
    snapshot.remove("preferred_language");
    if (!rules.isUndefined())
        snapshot.insert("loyalty_rules", rules);
    if (!language.isUndefined())
        snapshot.insert("preferred_language", language);
    QVERIFY(app.apply_account_snapshot(snapshot));
    // The model and AppLocale must agree on the minimum, whichever rules ended up in force.
    QCOMPARE(app.rewards.rules_config().minimum_cents, minimum);
    QCOMPARE(AppLocale::minimum_cents(), minimum);
    QCOMPARE(AppLocale::current_code(), code);
    // The member's language is written to the device.
    QSettings saved(AppLocale::saved_language_path(), QSettings::IniFormat);
    QCOMPARE(saved.value(QStringLiteral("app/language")).toString(), code);
}

namespace {

// Rows carry these values as int, because a column of a test table needs a type known to Qt's meta
// type system.
enum class Flow { login, registration, confirmation, reset, profile, preference, new_password };

} // namespace

// Each row names the call to start, the request to hold while the overlay is inspected, and the
// page the call starts from. That page must still be shown while the answer is outstanding. The
// code and new password rows hold the same route from different pages.
void AccountFlowsTest::overlay_while_the_answer_is_held_data() {
    QTest::addColumn<int>("flow");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("page");
    QTest::newRow("sign-in") << int(Flow::login) << TOKEN_ROUTE << "login";
    QTest::newRow("registration") << int(Flow::registration) << "/auth/v1/signup"
                                  << "register";
    QTest::newRow("code") << int(Flow::confirmation) << "/auth/v1/verify"
                          << "account_pending";
    QTest::newRow("reset request") << int(Flow::reset) << "/auth/v1/recover"
                                   << "reset";
    QTest::newRow("personal data") << int(Flow::profile) << "/rest/v1/rpc/update_member_profile"
                                   << "personal";
    QTest::newRow("preference") << int(Flow::preference) << "/rest/v1/rpc/set_member_preference"
                                << "settings";
    QTest::newRow("new password") << int(Flow::new_password) << "/auth/v1/verify"
                                  << "password_recovery";
}

void AccountFlowsTest::overlay_while_the_answer_is_held() {
    QFETCH(int, flow);
    QFETCH(QString, route);
    QFETCH(QString, page);
    UiHarness::Options options;
    // In German the overlay's message differs from its Slovak source, so an untranslated label is
    // caught below.
    options.saved_language = QStringLiteral("de");
    UiHarness ui(options);
    MainApp &app = ui.app();
    const Flow which = Flow(flow);
    // Only these two flows act on a signed-in member; the others start signed out.
    if (which == Flow::profile || which == Flow::preference)
        QVERIFY(ui.sign_in_member());
    tilvora::test::add_fixture_member(ui.server(), QStringLiteral("new"));
    app.show_screen(page);
    ui.flush();
    // Set before the call is made. Otherwise a quick answer could arrive and take the overlay away
    // before it is looked at.
    ui.server().hold(route);
    switch (which) {
    case Flow::login:
        app.login_online(FIXTURE_EMAIL, FIXTURE_PASSWORD);
        break;
    case Flow::registration: {
        SignUpMetadata metadata;
        metadata.first_name = QStringLiteral("Eva");
        app.register_online(QStringLiteral("eva@example.sk"), QStringLiteral("Heslo1234"),
                            metadata);
        break;
    }
    case Flow::confirmation:
        app.confirm_registration_online(QStringLiteral("123456"));
        break;
    case Flow::reset:
        app.reset_online(FIXTURE_EMAIL);
        break;
    case Flow::profile:
        app.profile_online(QStringLiteral("Eva"), QStringLiteral("Malá"),
                           QStringLiteral("+421903000000"), CalendarDate{1990, 1, 1});
        break;
    case Flow::preference:
        app.preference_online(QStringLiteral("gifts"), true);
        break;
    case Flow::new_password:
        // This flow is started through the page's own fields and button, while the others call the
        // app directly. The button is looked up by its Slovak source text although the app runs in
        // German.
        ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryCode")), QStringLiteral("1"));
        ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryPassword")),
                        QStringLiteral("Noveheslo1"));
        QVERIFY(ui.click_text(QStringLiteral("Uložiť nové heslo")));
        break;
    }
    // Returns once the request has reached the server, so the checks that follow look at a call
    // that is truly under way.
    QVERIFY(ui.server().wait_for_held());
    ui.flush();
    QVERIFY(app.account_busy);
    auto *overlay = qobject_cast<BusyOverlay *>(app.busy_overlay());
    QVERIFY(overlay);
    // Qt keeps sibling widgets in stacking order with the topmost last, so being last means the
    // overlay lies above every other child of the window.
    QCOMPARE(app.children().last(), overlay);
    // The message is a translated plain-text label over the whole window.
    auto *label = overlay->findChild<TextLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), shown(QStringLiteral("Pripájam sa k vášmu účtu…")));
    QVERIFY(label->text() != QStringLiteral("Pripájam sa k vášmu účtu…"));
    // The overlay must cover the whole window, since a tap beside it would reach the page below.
    QCOMPARE(overlay->geometry(), app.rect());
    // Taps and the back action do not reach the page.
    ui.click(ui.find<KitButton>(QStringLiteral("BackButton")));
    ui.press_back();
    ui.press_cancel();
    // If any of the three attempts had got through, the screen would have changed or the overlay
    // would be gone.
    QCOMPARE(app.screen, page);
    QVERIFY(app.busy_overlay());
    ui.server().release_all();
    // Lifting the hold lets the call finish. The overlay has to go together with the busy flag,
    // whatever the outcome of the call.
    QVERIFY(ui.wait_until([&] { return !app.account_busy; }));
    QVERIFY(!app.busy_overlay());
}

// The message column holds Slovak source texts, and an empty one means that no feedback may be
// visible.
void AccountFlowsTest::sign_in_outcomes_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("message");
    QTest::newRow("success") << "success"
                             << "home" << QString();
    QTest::newRow("wrong password")
        << "wrong"
        << "login" << QStringLiteral("E-mail alebo heslo nie je správne.");
    QTest::newRow("e-mail not confirmed") << "unconfirmed"
                                          << "account_pending" << QString();
    QTest::newRow("numbers taken as text") << "numbers"
                                           << "home" << QString();
    QTest::newRow("rejected snapshot")
        << "rejected"
        << "login" << QStringLiteral("Údaje účtu sa nepodarilo načítať. Skúste to znova.");
    QTest::newRow("no connection")
        << "offline"
        << "login" << QStringLiteral("Spojenie so serverom sa nepodarilo. Skúste to znova.");
}

// Runs one sign-in through the form for each outcome. The rows differ in how the account, the
// password or the server's answer is prepared; the checks then branch on the expected screen.
void AccountFlowsTest::sign_in_outcomes() {
    QFETCH(QString, outcome);
    QFETCH(QString, screen);
    QFETCH(QString, message);
    UiHarness::Options options;
    options.saved_language = QStringLiteral("en");
    UiHarness ui(options);
    MainApp &app = ui.app();
    tilvora::test::MemberAccount &account =
        tilvora::test::add_fixture_member(ui.server(), QStringLiteral("new"));
    // The account's language matches the saved one, so a successful sign-in leaves the app in
    // English.
    account.snapshot.insert("preferred_language", "en");
    QString password = FIXTURE_PASSWORD;
    if (outcome == QLatin1String("wrong"))
        password = QStringLiteral("Nespravne1");
    // The password is right in this row, so the missing confirmation alone leads to the pending
    // page.
    if (outcome == QLatin1String("unconfirmed"))
        account.confirmed = false;
    // Three digits where 12 are needed: the password is accepted, but the snapshot that follows is
    // not.
    if (outcome == QLatin1String("rejected"))
        account.snapshot.insert("customer_id", "123");
    // A database function returning a bigint sends the id and codes as numbers.
    const QString customer_id = account.snapshot.value("customer_id").toString();
    // Two digits and the 12-digit id make 14 digits, which a 64-bit integer and a JSON number both
    // hold exactly.
    const QString coupon_code = QStringLiteral("20") + customer_id;
    if (outcome == QLatin1String("numbers")) {
        // A number cannot carry leading zeros: an id such as "004400000007" would travel as
        // 4400000007. The app must still end up with the full 12-digit text, which is compared
        // below.
        account.snapshot.insert("customer_id", customer_id.toLongLong());
        account.snapshot.insert("phone", 421903111222LL);
        account.snapshot.insert("coupons",
                                QJsonArray{QJsonObject{{"code", coupon_code.toLongLong()},
                                                       {"percent", 15},
                                                       {"kind", "welcome"}}});
    }
    if (outcome == QLatin1String("offline")) {
        // The short deadline makes the scripted silence count as a failed connection after 200 ms
        // instead of after the usual wait.
        ui.accounts()->set_exchange_deadline(std::chrono::milliseconds(200));
        ui.server().enqueue(TOKEN_ROUTE, ScriptedAnswer::silence());
    }
    // Something typed in an earlier registration. A successful sign-in must drop it and a failed
    // one must leave it.
    app.registration_draft.first_name = QStringLiteral("Rozpísané");
    app.show_screen(QStringLiteral("login"));
    ui.flush();
    // Read before the sign-in, so that the rejected row can count the session changes that follow.
    const qint64 epoch = ui.accounts()->session_epoch();
    // The tab and the newline are there to be stripped by the app; the unconfirmed row compares
    // the stored address with the bare one.
    ui.replace_text(ui.field(QStringLiteral("E-mail")), "\t" + FIXTURE_EMAIL + "\n");
    ui.replace_text(ui.field(QStringLiteral("Heslo")), password);
    QVERIFY(ui.click_text(QStringLiteral("Prihlásiť sa")));
    // The screen and the feedback are settled only when no answer is awaited and the busy flag is
    // down. Read earlier, they could still be those from before the answer.
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.account_busy; }));
    QCOMPARE(app.screen, screen);
    QCOMPARE(feedback_text(ui), message.isEmpty() ? QString() : shown(message));
    if (screen == QLatin1String("home")) {
        QVERIFY(app.verified);
        // The greeting counts as shown although no dialog was opened: a returning member is not
        // greeted as a new one.
        QVERIFY(app.welcome_shown);
        QVERIFY(!app.welcome_dialog);
        QCOMPARE(app.registration_draft, RegistrationDraft{});
        QVERIFY(ui.accounts()->is_signed_in());
    } else {
        // Covers the rejected row too, where the backend did accept the password: without a usable
        // snapshot the app must not stay signed in.
        QVERIFY(!app.verified);
        QVERIFY(!ui.accounts()->is_signed_in());
        QCOMPARE(app.registration_draft.first_name,
                 std::optional<QString>(QStringLiteral("Rozpísané")));
    }
    if (outcome == QLatin1String("numbers")) {
        QCOMPARE(app.customer_id, customer_id);
        QCOMPARE(app.member_barcode, MemberBarcode::texture(customer_id));
        QVERIFY(ui.find_text(QStringLiteral("ID: ") +
                             MemberDataRules::formatted_customer_id(customer_id)));
        // The phone came as a number, so it has no plus sign, and the app does not add one.
        QCOMPARE(app.person_phone, QStringLiteral("421903111222"));
        QCOMPARE(app.rewards.coupons.size(), 1);
        QCOMPARE(app.rewards.coupons.first().code, coupon_code);
    }
    if (outcome == QLatin1String("unconfirmed"))
        QCOMPARE(app.person_email, FIXTURE_EMAIL); // trimmed
    if (outcome == QLatin1String("rejected"))
        QVERIFY(ui.accounts()->session_epoch() > epoch + 1); // cleared again after the sign-in
    if (screen == QLatin1String("login") && outcome != QLatin1String("rejected"))
        QCOMPARE(ui.field(QStringLiteral("Heslo"))->text(), password); // the form as typed
}

// The code is right and the backend confirms the address, but the snapshot that comes with it is
// unusable. The app must then give up the session and stay on the page.
void AccountFlowsTest::confirmation_with_a_rejected_snapshot_ends_the_session() {
    UiHarness ui;
    MainApp &app = ui.app();
    tilvora::test::MemberAccount &account =
        ui.server().add_account(QStringLiteral("nova@example.sk"), FIXTURE_PASSWORD, false);
    account.confirmation_code = QStringLiteral("482913");
    // A one-digit coupon code is enough to have the whole snapshot refused.
    account.snapshot.insert(
        "coupons", QJsonArray{QJsonObject{{"code", "1"}, {"percent", 10}, {"kind", "welcome"}}});
    // The page asks for the code alone, so the address must already be in the app, where a
    // registration would have left it.
    app.person_email = QStringLiteral("nova@example.sk");
    app.show_screen(QStringLiteral("account_pending"));
    ui.flush();
    ui.replace_text(ui.field(QStringLiteral("Overovací kód z e-mailu")), QStringLiteral("482913"));
    QVERIFY(ui.click_text(QStringLiteral("Overiť e-mail")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.account_busy; }));
    QCOMPARE(app.screen, QStringLiteral("account_pending"));
    // The member sees the same message as for a wrong code.
    QCOMPARE(feedback_text(ui), shown(QStringLiteral("Kód nie je platný alebo už vypršal.")));
    QVERIFY(!app.verified);
    QVERIFY(!ui.accounts()->is_signed_in());
}

void AccountFlowsTest::reset_request_leads_to_recovery() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("reset"));
    ui.flush();
    // No account exists for the address: the answer is the same.
    ui.replace_text(ui.field(QStringLiteral("E-mail")), QStringLiteral(" nikto@example.sk"));
    // The space in front makes the address invalid. The feedback is read straight after the click,
    // with no wait for the server.
    QVERIFY(ui.click_text(QStringLiteral("Poslať overovací kód")));
    QCOMPARE(feedback_text(ui), shown(QStringLiteral("Skontrolujte e-mailovú adresu.")));
    // A newline at the end is no obstacle, unlike the space in front: the request goes out, and
    // the address is stored without the newline.
    ui.replace_text(ui.field(QStringLiteral("E-mail")), QStringLiteral("nikto@example.sk\n"));
    QVERIFY(ui.click_text(QStringLiteral("Poslať overovací kód")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.account_busy; }));
    QCOMPARE(app.screen, QStringLiteral("password_recovery"));
    QCOMPARE(app.person_email, QStringLiteral("nikto@example.sk"));
    // The next page takes over the address, so the member does not have to type it again.
    QCOMPARE(ui.field(QStringLiteral("E-mail"))->text(), QStringLiteral("nikto@example.sk"));
    QCOMPARE(feedback_text(ui),
             shown(QStringLiteral("Ak účet existuje, dostanete pokyny na obnovu hesla.")));
}

void AccountFlowsTest::profile_outcomes() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("personal"));
    ui.flush();
    // The phone is given with spaces to show below that it is sent just as it was entered.
    app.profile_online(QStringLiteral("Eva"), QStringLiteral("Malá"),
                       QStringLiteral("+421 903 000 000"), CalendarDate{1990, 2, 3});
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.account_busy; }));
    QCOMPARE(app.screen, QStringLiteral("profile"));
    QCOMPARE(app.person_name, QStringLiteral("Eva"));
    const QJsonObject sent = ui.server()
                                 .requests_to(QStringLiteral("/rest/v1/rpc/update_member_profile"))
                                 .last()
                                 .object();
    // The date goes to the database function as an ISO text with padded month and day: {1990, 2,
    // 3} becomes "1990-02-03".
    QCOMPARE(sent.value("p_birth_date").toString(), QStringLiteral("1990-02-03"));
    QCOMPARE(sent.value("p_phone").toString(), QStringLiteral("+421 903 000 000"));

    // A success whose snapshot the app refuses: the data were not saved.
    app.show_screen(QStringLiteral("personal"));
    // The status reports success, but the one-digit customer id makes the snapshot unusable, so
    // the outcome must be treated as a failure.
    ui.server().enqueue(QStringLiteral("/rest/v1/rpc/update_member_profile"),
                        ScriptedAnswer::json(200, QJsonObject{{"customer_id", "1"}}));
    // Holds the data from the first, successful save; neither the name "Iná" nor the empty phone
    // may replace them.
    const QString before = state_dump(app);
    app.profile_online(QStringLiteral("Iná"), QStringLiteral("Malá"), QString(), {1990, 2, 3});
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.account_busy; }));
    QCOMPARE(app.screen, QStringLiteral("personal"));
    QCOMPARE(feedback_text(ui), QStringLiteral("Údaje sa nepodarilo uložiť."));
    QCOMPARE(state_dump(app), before);
}

void AccountFlowsTest::preference_failure_puts_the_toggle_back() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("settings"));
    ui.flush();
    // A toggle as the settings page finds it again: by its Slovak tooltip.
    KitCheckBox *toggle = app.checkbox(QStringLiteral("Darčeky a odmeny"));
    // A button has to be checkable for setChecked to change its state and emit toggled.
    toggle->setCheckable(true);
    toggle->setToolTip(QStringLiteral("Darčeky a odmeny"));
    int saves = 0;
    // Stands in for the saving of a choice: each toggled signal counts as one save.
    connect(toggle, &QAbstractButton::toggled, [&saves] { ++saves; });
    toggle->setChecked(true);
    // Checking the box above emitted the signal once, so the count starts over and covers only
    // what the failure causes.
    saves = 0;
    ui.server().enqueue(
        QStringLiteral("/rest/v1/rpc/set_member_preference"),
        ScriptedAnswer::rpc_error(400, QStringLiteral("P0001"), QStringLiteral("refused")));
    app.preference_online(QStringLiteral("gifts"), true);
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.account_busy; }));
    QCOMPARE(app.screen, QStringLiteral("settings"));
    QVERIFY(!toggle->isChecked());
    // The box must go back without a toggled signal, since that would pass for a new choice by the
    // member and could start another save.
    QCOMPARE(saves, 0);
    QCOMPARE(feedback_text(ui),
             QStringLiteral("Požiadavku sa nepodarilo dokončiť. Skúste to neskôr."));

    // A success rebuilds the page from the stored choices.
    const quint64 generation = app.page_generation();
    // The scripted refusal was used up by the first call, so this one gets the server's regular
    // answer.
    app.preference_online(QStringLiteral("gifts"), true);
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0 && !app.account_busy; }));
    // A higher page generation shows that the page was built anew, not just adjusted. The toggle
    // from the first half must therefore not be relied on any more.
    QVERIFY(app.page_generation() > generation);
    QVERIFY(app.preferences.gifts);
}

void AccountFlowsTest::logout_resets_the_state() {
    UiHarness ui;
    // Taken before the sign-in, this is the state that signing out must restore.
    const QString start = state_dump(ui.app());
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    // With true the language is also written to the device, which the check of the saved file
    // below depends on.
    AppLocale::set_code(QStringLiteral("uk"), true);
    // Leaves a trace in the draft, the support texts and the popup list, each of which has its own
    // entry in the dump.
    app.registration_draft.password = QStringLiteral("Tajne1234");
    app.support_body_draft = QStringLiteral("Dobrý deň");
    app.reward_popups_shown.insert(QStringLiteral("x"));
    const qint64 epoch = ui.accounts()->session_epoch();
    app.logout();
    // The app is back on the welcome page as soon as logout returns, without waiting for the
    // backend.
    QCOMPARE(app.screen, QStringLiteral("welcome"));
    QVERIFY(!ui.accounts()->is_signed_in());
    QVERIFY(ui.accounts()->session_epoch() > epoch);
    // Everything but the language is back at its start; the language stays.
    AppLocale::set_code(QStringLiteral("sk"), false);
    QCOMPARE(state_dump(app), start);
    // The switch to Slovak just above was made with false and so was not saved; the file must
    // still name the language chosen before signing out.
    QSettings saved(AppLocale::saved_language_path(), QSettings::IniFormat);
    QCOMPARE(saved.value(QStringLiteral("app/language")).toString(), QStringLiteral("uk"));
    // The backend is told as well, but the reset of the app does not depend on its answer.
    QVERIFY(ui.server().wait_for_requests_to(QStringLiteral("/auth/v1/logout"), 1));
}

// One call started by the member and one made by the app to refresh its data; a late answer to
// either must be ignored.
void AccountFlowsTest::answer_after_logout_changes_nothing_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("personal data") << QStringLiteral("/rest/v1/rpc/update_member_profile");
    QTest::newRow("inbox refresh") << SNAPSHOT_ROUTE;
}

// The backend ends the session at sign-out, but the access token still works
// at the database functions: a call held over the sign-out is answered with
// success, and the app drops the answer.
void AccountFlowsTest::answer_after_logout_changes_nothing() {
    QFETCH(QString, route);
    UiHarness ui;
    const QString start = state_dump(ui.app());
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    tilvora::test::BackendServer &server = ui.server();
    // An answer the app took would also save this language.
    server.account(FIXTURE_EMAIL)->snapshot.insert("preferred_language", "hu");
    for (const NoticeRecord &notice : app.member_notices) // no popup in the way
        app.reward_popups_shown.insert(notice.id);
    // Forgets the requests made during sign-in, so the single answer counted for the route at the
    // end can only be the held one.
    server.clear_log();
    server.hold(route);
    if (route == SNAPSHOT_ROUTE) {
        // The two calls start from different pages. After signing out, the welcome page must stay
        // in both cases.
        app.show_screen(QStringLiteral("gift"));
        app.refresh_member_inbox();
    } else {
        app.show_screen(QStringLiteral("personal"));
        app.profile_online(QStringLiteral("Neskorá"), QStringLiteral("Odpoveď"), QString(),
                           {1990, 2, 3});
    }
    // The request has to be at the server before signing out, or the call might not be under way
    // when the session ends.
    QVERIFY(server.wait_for_held());
    app.set_account_busy(false); // the member could not reach sign-out otherwise
    app.logout();
    const QString after_logout = state_dump(app);
    QCOMPARE(after_logout, start);
    // Waits until the backend has processed the sign-out, so the held call is certain to be
    // answered after it.
    QVERIFY(ui.wait_until(
        [&] { return server.answers_to(QStringLiteral("/auth/v1/logout")).size() == 1; }));
    QCOMPARE(server.answers_to(QStringLiteral("/auth/v1/logout")).first().status, 204);
    // The file's raw bytes are compared, so any rewrite with other content is seen. If it cannot
    // be opened it reads as empty, the same way before and after.
    QFile saved_language(AppLocale::saved_language_path());
    const QByteArray saved =
        saved_language.open(QIODevice::ReadOnly) ? saved_language.readAll() : QByteArray();
    // Closed here because the same QFile is opened again for the second reading.
    saved_language.close();
    // Counted once the sign-out has been answered, so its own request is already included and any
    // further one is an extra.
    const int requests = server.request_count();

    server.release_all();
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    // Lets events that are still queued run, so a late change to the page would have happened
    // before the checks.
    ui.flush();
    const QList<ScriptedAnswer> answers = server.answers_to(route);
    // Exactly one answer, with status 200: the state stayed the same because the app dropped a
    // success, not because the call failed.
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().status, 200);
    QCOMPARE(state_dump(app), after_logout);
    QCOMPARE(app.screen, QStringLiteral("welcome"));
    // The refreshed inbox could have opened a popup for one of the member's notices.
    QVERIFY(!app.reward_dialog);
    QVERIFY(!ui.accounts()->is_signed_in());
    QCOMPARE(AppLocale::current_code(), QStringLiteral("sk"));
    const QByteArray saved_after =
        saved_language.open(QIODevice::ReadOnly) ? saved_language.readAll() : QByteArray();
    QCOMPARE(saved_after, saved);
    QCOMPARE(server.request_count(), requests); // nothing sent after it either
}

// QTEST_MAIN creates the application object that widgets need before it runs the cases. The moc
// file is included at the end because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(AccountFlowsTest)
#include "test_account_flows.moc"
