#pragma once

// The app's one controller and the root widget of its window: it holds the
// whole app state, starts the app, runs the frame loop with the inbox timer,
// answers the back action, the cancel key, regained focus and the close
// request, and builds every page from a destination name inside the page
// frame. The widget kit's builders live in kit/widget_kit.cpp; each
// family of screens has a source unit of its own.

#include "app/kit/dialog_layer.h"
#include "app/kit/kit_widgets.h"
#include "app/kit/style.h"
#include "member/birth_date_rules.h"
#include "member/loyalty_rewards.h"
#include "member/member_records.h"

#include <QCoro/QCoroTask>

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AccountService;
struct ServiceResult;
struct SignUpMetadata;
class QBoxLayout;
class QLineEdit;
class QSettings;
class QTimer;
class TouchScroll;

// The unsent values of the registration form. A value is present only for
// an input the member has changed; the form starts the others from the
// member state. The password lives here in memory only and is never written
// anywhere.
struct RegistrationDraft {
    std::optional<QString> first_name;
    std::optional<QString> last_name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> password;
    std::optional<QString> birth_day;
    std::optional<QString> birth_month;
    std::optional<QString> birth_year;
    std::optional<bool> terms;
    std::optional<bool> marketing;

    bool operator==(const RegistrationDraft &) const = default;
};

// The three birth-date inputs of a form, in the order day, month, year.
struct BirthDateInputs {
    QLineEdit *day = nullptr;
    QLineEdit *month = nullptr;
    QLineEdit *year = nullptr;
};

class MainApp : public QWidget {
    Q_OBJECT
public:
    // The destinations in the order of the router's table.
    static const QStringList DESTINATIONS;
    // Where the inbox timer may start a refresh.
    static const QStringList REFRESH_SCREENS;
    static constexpr double INBOX_INTERVAL_SECONDS = 60.0;
    // The placeholder member with which the state starts and to which
    // sign-out returns. The address is in a reserved example domain so that a
    // form sent unchanged never reaches a real mailbox.
    static const QString PLACEHOLDER_CUSTOMER_ID;
    static const QString PLACEHOLDER_FIRST_NAME;
    static const QString PLACEHOLDER_SURNAME;
    static const QString PLACEHOLDER_EMAIL;
    static const QString MOTTO;

    explicit MainApp(QWidget *parent = nullptr);
    ~MainApp() override;

    // --- start-up and the frame loop ---
    // Runs the start-up once; later calls do nothing.
    void start();
    bool started() const { return started_; }
    // The frame loop is driven by a timer unless a harness drives it.
    void set_frame_timer_enabled(bool enabled);
    // One frame of the given duration.
    void process_frame(double seconds);
    // The application became active (true) or lost its focus (false).
    void application_focus_changed(bool active);
    // The system back action and an unclaimed cancel key end here.
    void back_request();

    // --- router ---
    void show_screen(const QString &destination);
    void go_back();
    void open_information(const QString &destination);
    // The page that go_back() shows from the current one.
    QString back_target() const;
    // The navigation entry marked on a destination ("" for none).
    static QString active_navigation_entry(const QString &destination);
    static bool has_back_button(const QString &destination);

    // --- pointer rules ---
    void allow_touch_scroll(QWidget *widget);
    void ignore_pointer(QWidget *widget);

    // --- widget kit ---
    StyleBox style(const QColor &fill, const QColor &border = Style::TRANSPARENT) const;
    TextLabel *text(QWidget *parent, const QString &value, int size = Style::TEXT_SIZE,
                    const QColor &colour = Style::INK);
    KitButton *button(QWidget *parent, const QString &caption, std::function<void()> action,
                      bool primary = true);
    LegalTextLabel *legal_text(QWidget *parent, bool both_links = false);
    LegalTextLabel *privacy_link(QWidget *parent);
    void legal_links();
    void patterned_card(QWidget *column, const QString &variant);
    StyleBox tier_style(int level) const;
    QLineEdit *field(const QString &caption, const QString &value = {}, bool secret = false);
    KitCheckBox *checkbox(const QString &caption, bool ticked = false);
    QWidget *card(const QColor &fill = Style::PALE);
    ImageView *illustration(QWidget *parent, const QImage &texture, int height);
    // An illustration of an SVG asset, rendered at the size it is shown.
    ImageView *illustration(QWidget *parent, const QString &asset, int height);
    void reward_image(QWidget *column, const QString &image_path, double ratio);
    void brand(QWidget *parent, bool emblem_only = false);
    void note(const QString &message);
    void title(const QString &value);
    // Containers the builders append to.
    QWidget *column(QWidget *parent, int spacing);
    QWidget *row(QWidget *parent, int spacing);
    // Appends widget to the container's layout.
    static void append(QWidget *parent, QWidget *widget);

    // Ratios of the picture frames of reward_image.
    static constexpr double BANNER_RATIO = 450.0 / 1200.0;
    static constexpr double SQUARE_RATIO = 1.0;

    // --- profile family: menu rows and switch cards ---
    // A tappable row of the profile menu (also the notifications page's):
    // icon "assets/<icon>.svg", the translated caption and an arrow, all
    // letting the pointer through to the returned button, whose tooltip is
    // the Slovak caption.
    KitButton *menu_row(QWidget *parent, const QString &caption, const QString &icon,
                        std::function<void()> action);
    // A white card with a caption, a description and the switch of the
    // preference `key` ("gifts", "coupons", "email"), appended to the body.
    // The switch's tooltip is the Slovak caption.
    void toggle_row(const QString &caption, const QString &description, const QString &key);
    // What a moved switch calls: saves the choice through preference_online.
    QCoro::Task<> record_marketing_choice(QString channel, bool granted);
    // Stores the language on the backend and switches to the one it answers.
    QCoro::Task<> choose_language(QString code);

    // --- busy overlay, dialogs and the inbox ---
    void set_account_busy(bool on);
    // Puts a dialog above the page as the root's last child and gives it the
    // keyboard. The caller keeps it in welcome_dialog or reward_dialog.
    void add_dialog(DialogLayer *dialog);
    void dismiss_welcome();
    void close_reward_popup(bool open);
    void maybe_show_reward_popup();
    QCoro::Task<> refresh_member_inbox();

    // --- first-run journey: member-data rules, account operations, welcome dialog ---
    // The member-data rules as the forms use them. birth_date_error gives a
    // Slovak source text and takes today from the app clock unless `today`
    // is given; password_error is already translated.
    static QString birth_date_error(const QString &day, const QString &month, const QString &year,
                                    CalendarDate today = {});
    static QString password_error(const QString &password);
    static QString normalize_phone(const QString &phone);
    static bool valid_phone(const QString &phone);
    static bool valid_email(const QString &email);
    QString formatted_customer_id() const;
    static QString iso_birth_date(CalendarDate date);
    static CalendarDate parse_date(const QJsonValue &value);
    // The day, month and year inputs in a row appended to parent, starting
    // from `initial`; with remember_registration every edit goes into
    // registration_draft.
    BirthDateInputs birth_date_fields(QWidget *parent, CalendarDate initial = {},
                                      bool remember_registration = false);
    // The phone input with its caption and note, appended to the body.
    QLineEdit *phone_field();

    // Replaces the member state from a snapshot as the backend sent it; a
    // snapshot that fails any test changes nothing and gives false.
    bool apply_account_snapshot(const QJsonValue &snapshot);
    void clear_member_state();
    void logout();
    QCoro::Task<> login_online(QString email, QString password);
    QCoro::Task<> register_online(QString email, QString password, SignUpMetadata metadata);
    QCoro::Task<> confirm_registration_online(QString code);
    QCoro::Task<> refresh_registration_email();
    QCoro::Task<> reset_online(QString email);
    QCoro::Task<> profile_online(QString first_name, QString last_name, QString phone,
                                 CalendarDate birth_date);
    QCoro::Task<> preference_online(QString channel, bool granted);
    // Waits for an account-service call behind the busy overlay, which shows
    // until the answer has arrived. nullopt when the app went away meanwhile.
    QCoro::Task<std::optional<ServiceResult>> behind_overlay(QCoro::Task<ServiceResult> call);
    void show_registration_welcome();
    // After a completed registration: "home" with the registration welcome.
    void enter_home_registered();

    // --- coupons, rewards and the inbox ---
    // Marks the first 200 unread notices read on the backend, then refreshes.
    QCoro::Task<> mark_server_notices_read();
    // A tap on a notice of the notifications page.
    void open_member_notice(const NoticeRecord &notice);
    // Where a pending popup may open.
    static const QStringList POPUP_SCREENS;

    // Loaded by name; a missing file gives a null image.
    static QImage asset_image(const QString &name, QSize pixel_size = {});

    // --- state ---
    QString screen = QStringLiteral("welcome");
    QString previous = QStringLiteral("home");
    QPointer<QWidget> body;
    QPointer<QWidget> shell;
    QPointer<TextLabel> feedback;
    QPointer<AccountService> accounts;
    bool account_busy = false;
    bool verified = false;
    bool registered = false;
    QString customer_id = PLACEHOLDER_CUSTOMER_ID;
    QImage member_barcode;
    LoyaltyRewards rewards{PLACEHOLDER_CUSTOMER_ID};
    // The card level index 0 to 4 of the counted purchases.
    int customer_level() const { return LoyaltyRewards::tier_for(rewards.qualifying_purchases); }
    QString person_name = PLACEHOLDER_FIRST_NAME;
    QString person_surname = PLACEHOLDER_SURNAME;
    QString person_email = PLACEHOLDER_EMAIL;
    QString person_phone;
    CalendarDate person_birth_date;
    CalendarDate birth_date_last_changed;
    MemberPreferences preferences;
    QList<GiftRecord> personal_gifts;
    QList<NoticeRecord> member_notices;
    QList<StoreRecord> member_stores;
    bool stores_loaded = false;
    QString contact_store;
    QString selected_coupon_code;
    bool used_filter = false;
    int selected_news = 0;
    QString news_origin = QStringLiteral("home");
    int selected_reward_banner = 0;
    QString reward_banner_origin = QStringLiteral("coupons");
    RegistrationDraft registration_draft;
    QString selected_support_id;
    QString support_request_id;
    QString support_subject_draft;
    QString support_body_draft;
    bool welcome_shown = false;
    QPointer<DialogLayer> welcome_dialog;
    QPointer<DialogLayer> reward_dialog;
    QSet<QString> reward_popups_shown;
    double inbox_elapsed = 0.0;
    bool inbox_refreshing = false;
    QPointer<TextLabel> nameday_label;
    QImage NEWS_BANNERS_CLEAN;
    QImage REWARD_BANNERS_CLEAN;
    QFont regular_font;
    QFont medium_font;
    QFont bold_font;

    // --- stores ---
    // The stores every store screen shows: the backend's list once a
    // snapshot brought one, else the built-in stores.
    QList<StoreRecord> current_store_records() const;
    // The names of the current stores joined by " · "; set untranslated.
    QString store_summary() const;
    void store_hours_row(QWidget *parent, const QString &days, const QString &hours,
                         const QColor &colour = Style::INK);
    // The web map's directions link to a destination text.
    static QString store_navigation_url(const QString &destination);

    // --- news and campaign banners ---
    struct NewsItem {
        QString headline;
        QString teaser;
        QString body;
        QString link;
        QRect region; // in the product sheet
    };
    static const QString REWARD_BANNER_SHEET;
    static const std::array<QRect, 4> REWARD_BANNER_REGIONS;
    static const QStringList REWARD_BANNER_LABELS;
    static const QString NEWS_BANNERS;
    static const std::array<QRect, 2> NEWS_BANNER_REGIONS;
    static const QString NEWS_PRODUCTS;
    static const std::array<NewsItem, 2> NEWS_ITEMS;
    // The reward banner index 1 to 3 of a percent under the rules in force.
    int banner_for_percent(qint64 percent) const;
    QWidget *campaign_banner(QWidget *parent, int index, std::function<void()> action);
    QWidget *news_banner(QWidget *parent, int index);
    QWidget *original_banner(QWidget *parent, const QImage &picture, const QString &caption,
                             std::function<void()> action, const QString &name);
    QWidget *configured_reward_banner(QWidget *parent, int index, std::function<void()> action);
    QString configured_reward_label(int index) const;
    QImage news_texture(int index) const;
    void open_news(int index);
    void open_reward_banner(int index);

    // --- home and the member card ---
    struct CardLevel {
        QString name;
        QColor colour;
        QColor shade;
    };
    static const std::array<CardLevel, 5> CARD_LEVELS;
    // Rewrites the name-day line of the home page on display; an empty date
    // means today.
    void update_home_nameday(CalendarDate date = {});
    void level_badge(QWidget *parent, int level);

    // Increases with every page built; a continuation that finds another
    // value knows its page is gone.
    quint64 page_generation() const { return page_generation_; }
    // Increases with every applied member snapshot; an inbox refresh that
    // finds another value after its wait holds an answer older than the
    // member state.
    quint64 snapshot_generation() const { return snapshot_generation_; }
    // The busy overlay while it shows.
    QWidget *busy_overlay() const;
    // Backend answers that a routine of the app is still waiting for.
    int waits_in_flight() const { return waits_in_flight_; }

signals:
    // A page has been built for the destination.
    void screen_shown(const QString &destination);
    // The end-of-frame popup check ran.
    void popup_check_ran();
    // An inbox refresh began its request.
    void inbox_refresh_started();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Builder = void (MainApp::*)();
    static Builder builder_for(const QString &destination);

    void find_or_create_account_service();
    void make_fonts();
    void clear_page();
    void layer(QWidget *widget);
    void build_frame(const QString &destination);
    void navigation();
    KitButton *back_button(QWidget *parent);
    void welcome_legal_footer();
    // First-run journey.
    void animate_intro_logo(QWidget *emblem);
    void welcome_dialog_finished(const QString &destination);
    QCoro::Task<> resend_registration_code();
    QCoro::Task<> save_new_password(QString email, QString code, QString password);
    QCoro::Task<> tell_backend_signed_out();
    void defer(std::function<void()> work);
    QCoro::Task<> load_reward_image(QPointer<AspectFrame> frame, QString path);
    QCoro::Task<> acknowledge_reward_popup(QString notice_id);

    // --- support family: the page's loads and the send ---
    QCoro::Task<> build_support_page();
    QCoro::Task<> send_support_message();

    // Destination builders, one source unit per family of screens.
    void welcome();
    void registration();
    void account_pending();
    void login();
    void password_recovery();
    void reset_password();
    void support_screen();
    void home();
    void home_header();
    void news();
    void news_detail();
    void membership();
    void membership_levels();
    void checkout_card();
    void coupons();
    void coupon_detail();
    void reward_rules();
    void gift();
    void profile();
    void notifications();
    void settings();
    void language_screen();
    void personal();
    void stores();
    void store_contact();
    void delete_account();
    void information_terms();
    void information_privacy();
    void information_help();

public:
    // Counts a waiting routine from its start to its end (the app's own
    // routines and those of its dialogs).
    class InFlight {
    public:
        explicit InFlight(MainApp *app)
            : app_(app) {
            ++app->waits_in_flight_;
        }
        ~InFlight() {
            if (app_)
                --app_->waits_in_flight_;
        }
        InFlight(const InFlight &) = delete;
        InFlight &operator=(const InFlight &) = delete;

    private:
        QPointer<MainApp> app_;
    };

private:
    int waits_in_flight_ = 0;
    bool started_ = false;
    bool accepts_close_ = true;
    bool frame_timer_enabled_ = true;
    bool focus_active_ = true;
    quint64 page_generation_ = 0;
    quint64 snapshot_generation_ = 0;
    QTimer *frame_timer_ = nullptr;
    QElapsedTimer frame_clock_;
    TouchScroll *touch_scroll_ = nullptr;
    std::unique_ptr<QSettings> settings_;
};
