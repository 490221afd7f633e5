// The member operations the screens start: each shows the busy overlay
// while it waits for the account service, then decides the next page or
// message. Every answer that carries a member snapshot goes through
// apply_account_snapshot, the one place the member state is replaced from
// the backend; clear_member_state puts it back at sign-out.

#include "app/shell/main_app.h"
#include "locale/account_legal_content.h"
#include "locale/localization.h"
#include "member/account_service.h"
#include "member/member_barcode.h"
#include "member/store_directory.h"
#include "member/text_trim.h"

#include <QAbstractButton>
#include <QSignalBlocker>

namespace {

const QString ACCOUNT_NOT_LOADED =
    QStringLiteral("Údaje účtu sa nepodarilo načítať. Skúste to znova.");
const QString PROFILE_NOT_LOADED =
    QStringLiteral("Účet vznikol, ale profil sa nepodarilo načítať. Skúste prihlásenie.");
const QString CODE_REFUSED = QStringLiteral("Kód nie je platný alebo už vypršal.");
const QString DATA_NOT_SAVED = QStringLiteral("Údaje sa nepodarilo uložiť.");

// The caption (and tooltip) of a preference channel's toggle.
QString preference_caption(const QString &channel) {
    if (channel == QLatin1String("gifts"))
        return QStringLiteral("Darčeky a odmeny");
    if (channel == QLatin1String("coupons"))
        return QStringLiteral("Kupóny a ponuky");
    return QStringLiteral("Novinky do e-mailu");
}

// The text of a failed answer, or `fallback` when it carries none.
QString error_or(const ServiceResult &result, const QString &fallback) {
    return result.error.isEmpty() ? fallback : result.error;
}

} // namespace

QCoro::Task<std::optional<ServiceResult>> MainApp::behind_overlay(QCoro::Task<ServiceResult> call) {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    set_account_busy(true);
    ServiceResult result = co_await std::move(call);
    if (!self)
        co_return std::nullopt;
    set_account_busy(false);
    co_return result;
}

bool MainApp::apply_account_snapshot(const QJsonValue &snapshot) {
    // Every test runs before anything changes: a refused snapshot leaves the
    // state as it was.
    const std::optional<MemberSnapshot> parsed = parse_member_snapshot(snapshot);
    if (!parsed)
        return false;
    const MemberSnapshot &member = *parsed;

    if (member.stores) {
        member_stores = StoreDirectory::active_records(*member.stores);
        stores_loaded = true;
    }
    customer_id = member.customer_id;
    person_name = member.first_name;
    person_surname = member.last_name;
    person_email = member.email;
    person_phone = member.phone;
    person_birth_date = BirthDateRules::parse_date(member.birth_date);
    birth_date_last_changed = BirthDateRules::parse_date(member.birth_date_changed_on);
    preferences = member.preferences;
    AppLocale::set_code(member.preferred_language, true);
    member_barcode = MemberBarcode::texture(customer_id);
    rewards = LoyaltyRewards(customer_id);
    if (member.loyalty_rules)
        rewards.configure(*member.loyalty_rules);
    AppLocale::set_minimum_cents(rewards.rules_config().minimum_cents);
    rewards.qualifying_purchases = member.qualifying_purchases;
    // The model's own welcome coupon goes; the backend's list is the whole truth.
    rewards.coupons = member.coupons;
    personal_gifts = member.gifts;
    member_notices = member.notices;
    registered = true;
    verified = true;
    used_filter = false;
    ++snapshot_generation_;
    return true;
}

void MainApp::clear_member_state() {
    AppLocale::set_minimum_cents(AppLocale::DEFAULT_MINIMUM_CENTS);
    selected_support_id.clear();
    support_request_id.clear();
    support_subject_draft.clear();
    support_body_draft.clear();
    member_stores.clear();
    stores_loaded = false;
    reward_popups_shown.clear();
    if (QPointer<DialogLayer> dialog = reward_dialog) {
        // Freed without acknowledgement: nothing is reported for it.
        reward_dialog = nullptr;
        dialog->hide();
        dialog->setParent(nullptr);
        dialog->deleteLater();
    }
    registration_draft = {};
    verified = false;
    registered = false;
    person_name = PLACEHOLDER_FIRST_NAME;
    person_surname = PLACEHOLDER_SURNAME;
    person_email = PLACEHOLDER_EMAIL;
    person_phone.clear();
    person_birth_date = {};
    birth_date_last_changed = {};
    customer_id = PLACEHOLDER_CUSTOMER_ID;
    member_barcode = MemberBarcode::texture(customer_id);
    rewards = LoyaltyRewards(customer_id);
    preferences = {};
    personal_gifts.clear();
    member_notices.clear();
    inbox_elapsed = 0.0;
    welcome_shown = false;
}

void MainApp::logout() {
    clear_member_state();
    // The service clears the session before its first wait, so every answer
    // still awaited elsewhere is dropped; its own answer is not waited for.
    tell_backend_signed_out();
    show_screen(QStringLiteral("welcome"));
}

QCoro::Task<> MainApp::tell_backend_signed_out() {
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (service)
        co_await service->sign_out();
}

QCoro::Task<> MainApp::login_online(QString email, QString password) {
    if (!accounts)
        co_return;
    const std::optional<ServiceResult> answer =
        co_await behind_overlay(accounts->sign_in(email, password));
    if (!answer)
        co_return;
    const ServiceResult &result = *answer;
    if (!result.ok) {
        if (result.error_code == QLatin1String("email_not_confirmed")) {
            person_email = trim_text(email);
            show_screen(QStringLiteral("account_pending"));
            co_return;
        }
        note(result.error);
        co_return;
    }
    if (!apply_account_snapshot(result.data)) {
        if (accounts)
            accounts->clear_session();
        note(ACCOUNT_NOT_LOADED);
        co_return;
    }
    registration_draft = {};
    welcome_shown = true; // a sign-in never opens the registration welcome
    show_screen(QStringLiteral("home"));
}

QCoro::Task<> MainApp::register_online(QString email, QString password, SignUpMetadata metadata) {
    metadata.preferred_language = AppLocale::current_code();
    if (!accounts)
        co_return;
    const std::optional<ServiceResult> answer =
        co_await behind_overlay(accounts->sign_up(email, password, std::move(metadata)));
    if (!answer)
        co_return;
    const ServiceResult &result = *answer;
    if (!result.ok) {
        note(result.error);
        co_return;
    }
    person_email = trim_text(email);
    registration_draft = {};
    if (result.pending_confirmation) {
        show_screen(QStringLiteral("account_pending"));
        co_return;
    }
    if (!apply_account_snapshot(result.data)) {
        if (accounts)
            accounts->clear_session();
        note(PROFILE_NOT_LOADED);
        co_return;
    }
    enter_home_registered();
}

void MainApp::enter_home_registered() {
    welcome_shown = false;
    show_screen(QStringLiteral("home"));
    show_registration_welcome();
}

QCoro::Task<> MainApp::confirm_registration_online(QString code) {
    if (!accounts)
        co_return;
    const std::optional<ServiceResult> answer =
        co_await behind_overlay(accounts->confirm_registration(person_email, code));
    if (!answer)
        co_return;
    const ServiceResult &result = *answer;
    if (result.ok && apply_account_snapshot(result.data)) {
        enter_home_registered();
        co_return;
    }
    // A session opened for a snapshot the app cannot use is ended, as after
    // a sign-in or sign-up.
    if (result.ok && accounts)
        accounts->clear_session();
    note(error_or(result, CODE_REFUSED));
}

QCoro::Task<> MainApp::refresh_registration_email() {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (!service)
        co_return;
    const qint64 epoch = service->session_epoch();
    // A yes that arrives after a sign-out or after the member left the page
    // is dropped, so it cannot turn e-mail sending on for the run.
    const auto still_wanted = [&] {
        return self && service && service->session_epoch() == epoch &&
               screen == QLatin1String("account_pending");
    };
    const bool ready = co_await service->_email_delivery_ready(still_wanted);
    if (!ready || !still_wanted())
        co_return;
    show_screen(QStringLiteral("account_pending"));
}

QCoro::Task<> MainApp::reset_online(QString email) {
    if (!accounts)
        co_return;
    const std::optional<ServiceResult> answer =
        co_await behind_overlay(accounts->request_password_reset(email));
    if (!answer)
        co_return;
    const ServiceResult &result = *answer;
    if (!result.ok) {
        note(result.error);
        co_return;
    }
    person_email = trim_text(email);
    show_screen(QStringLiteral("password_recovery"));
    note(result.message);
}

QCoro::Task<> MainApp::profile_online(QString first_name, QString last_name, QString phone,
                                      CalendarDate birth_date) {
    if (!accounts)
        co_return;
    const std::optional<ServiceResult> answer = co_await behind_overlay(accounts->update_profile(
        first_name, last_name, phone, BirthDateRules::iso_birth_date(birth_date)));
    if (!answer)
        co_return;
    const ServiceResult &result = *answer;
    if (result.ok && apply_account_snapshot(result.data)) {
        show_screen(QStringLiteral("profile"));
        co_return;
    }
    note(error_or(result, DATA_NOT_SAVED));
}

QCoro::Task<> MainApp::preference_online(QString channel, bool granted) {
    if (!accounts)
        co_return;
    const std::optional<ServiceResult> answer = co_await behind_overlay(
        accounts->set_preference(channel, granted, AccountLegalContent::VERSION));
    if (!answer)
        co_return;
    const ServiceResult &result = *answer;
    if (result.ok) {
        // Applied or not, the page shows the stored choices again.
        apply_account_snapshot(result.data);
        show_screen(QStringLiteral("settings"));
        co_return;
    }
    note(result.error);
    // The toggle the member moved goes back to the stored choice, without
    // starting another save; the page finds it by its Slovak tooltip.
    const QString caption = preference_caption(channel);
    const bool stored = channel == QLatin1String("gifts")     ? preferences.gifts
                        : channel == QLatin1String("coupons") ? preferences.coupons
                                                              : preferences.email;
    if (body) {
        for (QAbstractButton *toggle : body->findChildren<QAbstractButton *>()) {
            if (toggle->isCheckable() && toggle->toolTip() == caption) {
                const QSignalBlocker quiet(toggle);
                toggle->setChecked(stored);
                toggle->update();
            }
        }
    }
}
