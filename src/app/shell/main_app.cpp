/*
 * Runs the app's window: start() prepares the fonts, the account service and the rewards and opens
 * the first page, and from then on show_screen() replaces the whole page at each move. A page's
 * name is looked up in a table for its back target and navigation mark and in builder_for() for
 * the method that fills it, while build_frame() supplies the frame around it. The name kept in
 * screen is the state that back, navigation and the timed inbox refresh share. Work that has to
 * wait for a finished page goes through defer().
 */
#include "app/shell/main_app.h"

#include "app/kit/pointer_rules.h"
#include "app/shell/app_fonts.h"
#include "app/shell/app_settings.h"
#include "artwork/news_banner_artwork.h"
#include "artwork/reward_banner_artwork.h"
#include "locale/localization.h"
#include "member/account_service.h"
#include "member/member_barcode.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMetaObject>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// One row for each page. A parent that begins with "=" names a MainApp member, which back_target()
// reads when it is asked. A new page needs a row here and an entry in builder_for(): without the
// row show_screen() goes to home or welcome instead, and without the entry welcome() fills the
// page.
struct Destination {
    const char *name;
    bool back_button;
    const char *parent; // "" for the fallback; "=previous" etc. for an origin
    const char *navigation;
};

// The router's table: the back button, where go_back leads and the marked
// navigation entry.
constexpr Destination TABLE[] = {
    {"welcome", false, "", ""},
    {"register", true, "welcome", ""},
    {"account_pending", true, "welcome", ""},
    {"password_recovery", true, "login", ""},
    {"login", true, "welcome", ""},
    {"reset", true, "login", ""},
    {"support", true, "help", ""},
    {"home", false, "", "home"},
    {"news", true, "", "home"},
    {"news_detail", true, "=news_origin", "home"},
    {"card", false, "", "card"},
    {"levels", true, "card", "card"},
    {"checkout", false, "card", ""},
    {"coupons", false, "", "coupons"},
    {"coupon_detail", true, "coupons", "coupons"},
    {"reward_rules", true, "=reward_banner_origin", "coupons"},
    {"gift", true, "", "home"},
    {"profile", false, "", "profile"},
    {"notifications", true, "", "home"},
    {"settings", true, "profile", "profile"},
    {"language", true, "profile", "profile"},
    {"personal", true, "profile", "profile"},
    {"stores", true, "profile", "profile"},
    {"store_contact", true, "stores", ""},
    {"delete", true, "profile", "profile"},
    {"terms", true, "=previous", "profile"},
    {"privacy", true, "=previous", "profile"},
    {"help", true, "profile", "profile"},
};

const Destination *find_destination(const QString &name) {
    for (const Destination &entry : TABLE) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

struct NavigationEntry {
    const char *caption;
    const char *destination;
};

// The destination has three uses in navigation(): the page to open, the name of the icon (home
// gives assets/home.svg) and the value compared with the navigation column of TABLE.
constexpr NavigationEntry NAVIGATION[] = {
    {"Domov", "home"},
    {"Karta", "card"},
    {"Kupóny", "coupons"},
    {"Profil", "profile"},
};

QStringList destination_names() {
    QStringList names;
    for (const Destination &entry : TABLE)
        names << QString::fromLatin1(entry.name);
    return names;
}

} // namespace

const QStringList MainApp::DESTINATIONS = destination_names();
const QStringList MainApp::REFRESH_SCREENS{
    QStringLiteral("home"),          QStringLiteral("coupons"), QStringLiteral("gift"),
    QStringLiteral("notifications"), QStringLiteral("stores"),  QStringLiteral("store_contact")};
const QString MainApp::PLACEHOLDER_CUSTOMER_ID = QStringLiteral("000000000000");
const QString MainApp::PLACEHOLDER_FIRST_NAME = QStringLiteral("Janka");
const QString MainApp::PLACEHOLDER_SURNAME = QStringLiteral("Nováková");
const QString MainApp::PLACEHOLDER_EMAIL = QStringLiteral("janka.novakova@example.com");
const QString MainApp::MOTTO = QStringLiteral("Nakupujte s radosťou. Zbierajte odmeny.");

MainApp::MainApp(QWidget *parent)
    : QWidget(parent)
    , frame_timer_(new QTimer(this))
    , touch_scroll_(new TouchScroll(this)) {
    setObjectName(QStringLiteral("MainApp"));
    setFocusPolicy(Qt::StrongFocus);
    resize(Style::PHONE_SIZE);
    frame_timer_->setTimerType(Qt::PreciseTimer);
    frame_timer_->setInterval(16);
    connect(frame_timer_, &QTimer::timeout, this, [this] {
        // restart() returns the milliseconds since the last tick, so a tick of 16 ms passes on
        // 0.016. The first tick has no earlier one: it passes on 0 and starts the clock.
        const double seconds = frame_clock_.isValid() ? frame_clock_.restart() / 1000.0 : 0.0;
        if (!frame_clock_.isValid())
            frame_clock_.start();
        process_frame(seconds);
    });
}

MainApp::~MainApp() {
    if (qApp)
        qApp->removeEventFilter(this);
    // A service made here but not attached yet is still ours.
    if (accounts && !accounts->parent())
        delete accounts.data();
}

// --- start-up ---

void MainApp::start() {
    // A second call would connect the focus signal twice. The order below matters as well: the
    // faces are registered before make_fonts() asks for them, and the page comes last because its
    // builder reads what is set up here.
    if (started_)
        return;
    started_ = true;

    NEWS_BANNERS_CLEAN = tilvora::NewsBannerArtwork::texture();
    REWARD_BANNERS_CLEAN = tilvora::RewardBannerArtwork::texture();
    AppLocale::load_saved();
    // The main family's faces; every weight made from it lists the two fallbacks.
    AppFonts::register_main_family();
    accepts_close_ = false;
    find_or_create_account_service();
    make_fonts();
    member_barcode = MemberBarcode::texture(customer_id);
    rewards = LoyaltyRewards(customer_id);

    // On the application object the filter sees the events of each widget, which eventFilter()
    // needs for the back key.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                application_focus_changed(state == Qt::ApplicationActive);
            });
    if (frame_timer_enabled_)
        frame_timer_->start();

    show_screen(QStringLiteral("welcome"));
}

// Takes over a service that already hangs directly under qApp, else makes one. The new one is
// configured at once, so the first pages can ask is_configured(), but it gets its parent only in a
// queued call; until then the destructor has to free it. settings_ is a member because that call
// reads it again after this method has returned.
void MainApp::find_or_create_account_service() {
    const QString name = QString::fromLatin1(AccountService::OBJECT_NAME);
    if (auto *found = qApp->findChild<AccountService *>(name, Qt::FindDirectChildrenOnly)) {
        accounts = found;
        return;
    }
    settings_ = AppSettings::open();
    auto *service = new AccountService();
    service->setObjectName(name);
    accounts = service;
    service->configure_from_settings(*settings_);
    QPointer<AccountService> made = service;
    defer([this, made] {
        if (!made || made->parent())
            return;
        made->setParent(qApp);
        // Attached among the app's top-level objects: the service reads its
        // settings once more.
        made->configure_from_settings(*settings_);
    });
}

// setFont() on the window makes the regular weight the default for child widgets that set no font
// of their own.
void MainApp::make_fonts() {
    regular_font = AppFonts::main_font(Style::REGULAR_WEIGHT);
    medium_font = AppFonts::main_font(Style::MEDIUM_WEIGHT);
    bold_font = AppFonts::main_font(Style::BOLD_WEIGHT);
    setFont(AppFonts::sized(regular_font, Style::TEXT_SIZE));
}

// Before start() only the wish is stored, and start() acts on it; afterwards the timer follows at
// once.
void MainApp::set_frame_timer_enabled(bool enabled) {
    frame_timer_enabled_ = enabled;
    if (!enabled)
        frame_timer_->stop();
    else if (started_)
        frame_timer_->start();
}

// Runs the work from the event loop, after the current handler has returned. With the window as
// the target, Qt drops the call if the window is destroyed first, so the work may capture this;
// other objects it uses need a QPointer.
void MainApp::defer(std::function<void()> work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

// --- frame loop, focus, back, close ---

void MainApp::process_frame(double seconds) {
    if (!verified || !accounts || !accounts->is_signed_in())
        return;
    // The time keeps growing while a condition below blocks the refresh, so an overdue one starts
    // on the first tick that allows it. It goes back to 0 before the queued call runs; otherwise
    // the next tick could queue another.
    inbox_elapsed += seconds;
    if (inbox_elapsed >= INBOX_INTERVAL_SECONDS && !account_busy && !inbox_refreshing &&
        !welcome_dialog && REFRESH_SCREENS.contains(screen)) {
        inbox_elapsed = 0.0;
        defer([this] { refresh_member_inbox(); });
    }
}

void MainApp::application_focus_changed(bool active) {
    // Only the change from inactive to active counts, so a repeated report of the active state
    // starts no second refresh.
    const bool regained = active && !focus_active_;
    focus_active_ = active;
    if (regained && started_ && verified)
        defer([this] { refresh_member_inbox(); });
}

// The first case that fits takes the request: it is swallowed during account work, an open dialog
// gets it next, and only without one does the page change.
void MainApp::back_request() {
    if (account_busy)
        return;
    if (reward_dialog) {
        close_reward_popup(false);
        return;
    }
    if (welcome_dialog) {
        dismiss_welcome();
        return;
    }
    go_back();
}

void MainApp::keyPressEvent(QKeyEvent *event) {
    // The cancel key reaches here only when no widget took it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // An open dialog takes the cancel key first, as its close button.
        if (QPointer<DialogLayer> dialog = reward_dialog ? reward_dialog : welcome_dialog)
            dialog->request_close();
        else
            back_request();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The type is tested first because the cast holds only for key events. Returning true keeps the
// back key from the watched widget; other events pass on.
bool MainApp::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Back) {
        // The system back action is always ours, wherever the focus is.
        event->accept();
        back_request();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainApp::closeEvent(QCloseEvent *event) {
    // An ignored close event leaves the window open. start() clears accepts_close_, so a close
    // goes through only after it has been set again.
    if (accepts_close_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
}

void MainApp::resizeEvent(QResizeEvent *event) {
    // Background, page and dialogs are direct children without a common layout, so each is
    // stretched to the window here. The timer and the touch scroller are children too, hence the
    // test for widgets.
    for (QObject *child : children()) {
        if (child->isWidgetType())
            static_cast<QWidget *>(child)->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

// --- router ---

bool MainApp::has_back_button(const QString &destination) {
    const Destination *entry = find_destination(destination);
    return entry ? entry->back_button : true;
}

QString MainApp::active_navigation_entry(const QString &destination) {
    const Destination *entry = find_destination(destination);
    return entry ? QString::fromLatin1(entry->navigation) : QString();
}

// Follows TABLE: levels leads to card, while gift, whose parent is empty, leads to home for a
// verified member and else to welcome. The "=" rows return a member that may still be empty;
// show_screen() treats that as an unknown name and picks the same fallback.
QString MainApp::back_target() const {
    const QString fallback = verified ? QStringLiteral("home") : QStringLiteral("welcome");
    const Destination *entry = find_destination(screen);
    if (!entry || !*entry->parent)
        return fallback;
    const QLatin1String parent(entry->parent);
    if (parent == QLatin1String("=previous"))
        return previous;
    if (parent == QLatin1String("=news_origin"))
        return news_origin;
    if (parent == QLatin1String("=reward_banner_origin"))
        return reward_banner_origin;
    return QString(parent);
}

void MainApp::go_back() {
    show_screen(back_target());
}

void MainApp::open_information(const QString &destination) {
    // Saved before show_screen() overwrites screen; the terms and privacy pages lead back to it.
    previous = screen;
    show_screen(destination);
}

void MainApp::clear_page() {
    // Everything under the root goes at once; it is freed at the end of the
    // frame, so a handler that is still running on one of these widgets
    // returns safely.
    const QObjectList current = children();
    // Goes over a copy, because setParent(nullptr) takes each widget out of children() during the
    // loop. Children that are no widgets, such as the frame timer, survive the change of page.
    for (QObject *child : current) {
        if (!child->isWidgetType())
            continue;
        auto *widget = static_cast<QWidget *>(child);
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    // The old widgets exist until the event loop frees them, but nothing may be added to them any
    // more, so the pointers go at once.
    body = nullptr;
    shell = nullptr;
    feedback = nullptr;
    nameday_label = nullptr;
}

// A new child lies above its earlier siblings, so the order of the calls is the stacking order.
// setParent() hides the widget, which is why show() follows.
void MainApp::layer(QWidget *widget) {
    widget->setParent(this);
    widget->setGeometry(rect());
    widget->show();
}

void MainApp::show_screen(const QString &destination) {
    // An unknown name cannot be built; it lands where back would lead from
    // nowhere: home for a verified member, else welcome.
    const QString known = find_destination(destination)
                              ? destination
                              : (verified ? QStringLiteral("home") : QStringLiteral("welcome"));
    // clear_page() takes an open dialog away with the rest, so neither pointer may keep pointing
    // to it.
    reward_dialog = nullptr;
    welcome_dialog = nullptr;
    // Set before the build, because navigation() reads screen to mark its entry.
    screen = known;
    ++page_generation_;
    clear_page();
    build_frame(known);
    // When no widget has the focus the window takes it, so Escape still reaches keyPressEvent().
    if (isVisible() && !focusWidget())
        setFocus(Qt::OtherFocusReason);
    emit screen_shown(known);
}

// Lays the background first and the finished page over it. The outer column holds the fixed parts,
// such as the caption and the navigation, and only the area between them scrolls. body has to be
// set before the builder runs, since the builders add their items to it.
void MainApp::build_frame(const QString &destination) {
    auto *background = new QWidget;
    background->setObjectName(QStringLiteral("PageBackground"));
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    background->setAutoFillBackground(true);
    QPalette palette = background->palette();
    palette.setColor(QPalette::Window, destination == QLatin1String("card")
                                           ? Style::CARD_PAGE_BACKGROUND
                                           : Style::WHITE);
    background->setPalette(palette);
    layer(background);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Page"));
    auto *shell_layout = new QVBoxLayout(page);
    shell_layout->setContentsMargins(Style::PAGE_MARGINS);
    shell_layout->setSpacing(Style::SHELL_SPACING);
    shell = page;

    // This page takes the full height and returns early, so it gets no caption, scroll area, back
    // button, feedback line or navigation. checkout_card() is called directly and not through
    // builder_for().
    if (destination == QLatin1String("checkout")) {
        auto *column = new QWidget(page);
        column->setObjectName(QStringLiteral("Body"));
        auto *column_layout = new QVBoxLayout(column);
        column_layout->setContentsMargins(0, 0, 0, 0);
        column_layout->setSpacing(Style::CHECKOUT_SPACING);
        shell_layout->addWidget(column, 1);
        body = column;
        checkout_card();
        layer(page);
        return;
    }

    if (destination != QLatin1String("welcome")) {
        TextLabel *caption =
            text(page, QStringLiteral("TILVORA"), Style::CAPTION_LINE_SIZE, Style::MUTED);
        caption->setObjectName(QStringLiteral("CaptionLine"));
    }
    if (destination == QLatin1String("home"))
        home_header();

    auto *area = new QScrollArea(page);
    area->setObjectName(QStringLiteral("PageScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    // The scrolled column holds the body and, below it, the free space; so
    // the body's items stay at the top and take the height they need.
    auto *scrolled = new QWidget;
    scrolled->setObjectName(QStringLiteral("Scrolled"));
    auto *scrolled_layout = new QVBoxLayout(scrolled);
    scrolled_layout->setContentsMargins(0, 0, 0, 0);
    scrolled_layout->setSpacing(0);
    auto *content = new QWidget(scrolled);
    content->setObjectName(QStringLiteral("Body"));
    auto *body_layout = new QVBoxLayout(content);
    body_layout->setContentsMargins(0, 0, 0, 0);
    body_layout->setSpacing(Style::BODY_SPACING);
    scrolled_layout->addWidget(content);
    scrolled_layout->addStretch(1);
    area->setWidget(scrolled);
    scrolled->setAutoFillBackground(false); // setWidget() turned it on
    shell_layout->addWidget(area, 1);
    body = content;

    if (has_back_button(destination))
        back_button(content);

    (this->*builder_for(destination))();
    // Queued, because the page is layered only at the end of this method; a dialog added now would
    // lie beneath it.
    defer([this] { maybe_show_reward_popup(); });

    allow_touch_scroll(content);

    // Made after the builder has run, so the line stands below the content; until then feedback is
    // null.
    TextLabel *line = text(content, QString(), Style::FEEDBACK_SIZE, Style::FEEDBACK);
    line->setObjectName(QStringLiteral("Feedback"));
    line->hide();
    feedback = line;

    // The footer and the navigation go into shell and not into body, so they stay in place while
    // the page scrolls.
    if (destination == QLatin1String("welcome"))
        welcome_legal_footer();
    if (verified)
        navigation();
    layer(page);
}

KitButton *MainApp::back_button(QWidget *parent) {
    KitButton *back = button(
        parent, QStringLiteral("Späť"), [this] { go_back(); }, false);
    back->setObjectName(QStringLiteral("BackButton"));
    // The image is made in device pixels and drawn at the logical size: at a pixel ratio of 2 it
    // has twice the width and height, which keeps it sharp.
    back->set_image(
        asset_image(QStringLiteral("assets/arrow.svg"),
                    QSize(Style::BUTTON_ICON_SIZE, Style::BUTTON_ICON_SIZE) * devicePixelRatioF()),
        QSize(Style::BUTTON_ICON_SIZE, Style::BUTTON_ICON_SIZE));
    back->set_content_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    back->setMinimumHeight(Style::BACK_BUTTON_MIN_HEIGHT);
    back->idle_box = style(Style::WHITE);
    back->refresh_look();
    return back;
}

void MainApp::navigation() {
    auto *divider = new QWidget(shell);
    divider->setObjectName(QStringLiteral("NavigationLine"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, Style::LINE);
    divider->setPalette(palette);
    append(shell, divider);

    QWidget *bar = row(shell, Style::NAV_SPACING);
    bar->setObjectName(QStringLiteral("Navigation"));
    const QString active = active_navigation_entry(screen);
    for (const NavigationEntry &entry : NAVIGATION) {
        const QString target = QString::fromLatin1(entry.destination);
        const QString caption = QString::fromUtf8(entry.caption);
        // The button has no text of its own, since the caption is a label laid over it. The target
        // is captured by value because the loop's variable is gone when the button is pressed.
        KitButton *item = button(
            bar, QString(), [this, target] { show_screen(target); }, false);
        item->setObjectName(QStringLiteral("Nav_") + target);
        item->setToolTip(caption);
        item->setMinimumSize(Style::NAV_ENTRY_MIN_WIDTH, Style::NAV_ENTRY_MIN_HEIGHT);
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        StyleBox pill = style(target == active ? Style::NAV_ACTIVE : Style::TRANSPARENT);
        pill.set_radius(Style::NAV_PILL_RADIUS);
        item->idle_box = pill;
        item->hover_box.set_radius(Style::NAV_PILL_RADIUS);
        item->pressed_box.set_radius(Style::NAV_PILL_RADIUS);
        item->focus_box.set_radius(Style::NAV_PILL_RADIUS);
        item->setProperty("active", target == active);
        item->refresh_look();
        // The entry just added is the last item, so for the first one the index is 1 - 1 = 0.
        // Equal stretch gives the entries equal shares of the spare width.
        static_cast<QBoxLayout *>(bar->layout())->setStretch(bar->layout()->count() - 1, 1);

        // The icon and caption lie over the entry and let the pointer through.
        auto *content_layout = new QVBoxLayout(item);
        content_layout->setContentsMargins(0, Style::NAV_CONTENT_TOP, 0, 0);
        content_layout->setSpacing(Style::NAV_CONTENT_SPACING);
        content_layout->setAlignment(Qt::AlignTop);
        QWidget *content = column(nullptr, Style::NAV_CONTENT_SPACING);
        content_layout->addWidget(content);
        ImageView *icon =
            illustration(content, QStringLiteral("assets/") + target + QStringLiteral(".svg"),
                         Style::NAV_ICON_HEIGHT);
        icon->setFixedHeight(Style::NAV_ICON_HEIGHT);
        TextLabel *label = text(content, caption, Style::NAV_CAPTION_SIZE);
        label->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        ignore_pointer(content);
    }
}

void MainApp::welcome_legal_footer() {
    QWidget *footer = row(shell, Style::FOOTER_SPACING);
    footer->setObjectName(QStringLiteral("WelcomeLegalFooter"));
    footer->setMinimumHeight(Style::FOOTER_MIN_HEIGHT);
    auto *layout = static_cast<QBoxLayout *>(footer->layout());
    layout->setAlignment(Qt::AlignHCenter);
    const std::pair<const char *, const char *> links[] = {{"Ochrana osobných údajov", "privacy"},
                                                           {"Podmienky členstva", "terms"}};
    for (const auto &[caption, target] : links) {
        const QString destination = QString::fromLatin1(target);
        KitButton *link = new KitButton(footer);
        link->setText(AppLocale::t(QString::fromUtf8(caption)));
        link->setFont(AppFonts::legal_link_font(Style::LEGAL_SIZE));
        link->set_text_color(Style::INK);
        StyleBox none = style(Style::TRANSPARENT);
        none.margins = Style::LINK_MARGINS;
        link->idle_box = link->hover_box = link->pressed_box = none;
        link->focus_box = style(Style::TRANSPARENT, Style::INK);
        link->focus_box.margins = none.margins;
        link->setCursor(Qt::PointingHandCursor);
        link->refresh_look();
        connect(link, &QAbstractButton::clicked, this,
                [this, destination] { open_information(destination); });
        layout->addWidget(link);
    }
}

void MainApp::add_dialog(DialogLayer *dialog) {
    if (!dialog)
        return;
    // enter_screen() runs with the parent and size already set but before layer() shows the
    // dialog. raise() puts it above the page, and the focus sends the keys to it first.
    dialog->setParent(this);
    dialog->setGeometry(rect());
    dialog->enter_screen();
    layer(dialog);
    dialog->raise();
    dialog->setFocus(Qt::OtherFocusReason);
}

void MainApp::allow_touch_scroll(QWidget *widget) {
    touch_scroll_->apply(widget);
}

void MainApp::ignore_pointer(QWidget *widget) {
    ignore_pointer_tree(widget);
}

QWidget *MainApp::busy_overlay() const {
    return findChild<QWidget *>(QStringLiteral("AccountBusy"), Qt::FindDirectChildrenOnly);
}

// The map is built once, on the first call. A name it lacks gives welcome(), so the caller never
// gets a null builder.
MainApp::Builder MainApp::builder_for(const QString &destination) {
    static const QHash<QString, Builder> builders{
        {QStringLiteral("welcome"), &MainApp::welcome},
        {QStringLiteral("register"), &MainApp::registration},
        {QStringLiteral("account_pending"), &MainApp::account_pending},
        {QStringLiteral("password_recovery"), &MainApp::password_recovery},
        {QStringLiteral("login"), &MainApp::login},
        {QStringLiteral("reset"), &MainApp::reset_password},
        {QStringLiteral("support"), &MainApp::support_screen},
        {QStringLiteral("home"), &MainApp::home},
        {QStringLiteral("news"), &MainApp::news},
        {QStringLiteral("news_detail"), &MainApp::news_detail},
        {QStringLiteral("card"), &MainApp::membership},
        {QStringLiteral("levels"), &MainApp::membership_levels},
        {QStringLiteral("checkout"), &MainApp::checkout_card},
        {QStringLiteral("coupons"), &MainApp::coupons},
        {QStringLiteral("coupon_detail"), &MainApp::coupon_detail},
        {QStringLiteral("reward_rules"), &MainApp::reward_rules},
        {QStringLiteral("gift"), &MainApp::gift},
        {QStringLiteral("profile"), &MainApp::profile},
        {QStringLiteral("notifications"), &MainApp::notifications},
        {QStringLiteral("settings"), &MainApp::settings},
        {QStringLiteral("language"), &MainApp::language_screen},
        {QStringLiteral("personal"), &MainApp::personal},
        {QStringLiteral("stores"), &MainApp::stores},
        {QStringLiteral("store_contact"), &MainApp::store_contact},
        {QStringLiteral("delete"), &MainApp::delete_account},
        {QStringLiteral("terms"), &MainApp::information_terms},
        {QStringLiteral("privacy"), &MainApp::information_privacy},
        {QStringLiteral("help"), &MainApp::information_help},
    };
    return builders.value(destination, &MainApp::welcome);
}
