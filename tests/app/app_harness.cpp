/*
 * Runs the app's window against a local backend server and drives it through window events. The
 * constructor resets the language, starts the server, writes a settings file with its address and
 * only then builds MainApp, so that the app meets a finished set-up. Actions end in flush(), which
 * lets a test see their effects at once, while wait_until() keeps events running until backend
 * answers arrive. Settings, clock, link handler and language are shared by the whole process, so
 * the destructor puts them back for the next harness.
 */
#include "app_harness.h"

#include "app/kit/kit_widgets.h"
#include "app/shell/app_clock.h"
#include "app/shell/app_settings.h"
#include "app/shell/link_opener.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

using tilvora::test::BackendServer;

namespace {

// Looks only at direct children of the application object, so a service owned by something deeper
// is not returned and not deleted by the destructor.
AccountService *top_level_service() {
    return qApp->findChild<AccountService *>(QString::fromLatin1(AccountService::OBJECT_NAME),
                                             Qt::FindDirectChildrenOnly);
}

} // namespace

UiHarness::UiHarness()
    : UiHarness(Options{}) {}

UiHarness::UiHarness(Options options)
    : options_(std::move(options)) {
    QStandardPaths::setTestModeEnabled(true);
    AppLocale::reset_for_tests();
    QFile::remove(AppLocale::saved_language_path());
    if (!options_.saved_language.isEmpty()) {
        AppLocale::set_code(options_.saved_language, true);
        AppLocale::reset_for_tests(); // the app must find it on the device
    }

    server_ = std::make_unique<BackendServer>();
    server_->start();
    write_settings();

    if (options_.preexisting_service) {
        // Hangs under qApp and is configured before MainApp exists, so the app meets it
        // ready-made; the destructor deletes it by hand.
        auto *service = new AccountService(qApp);
        service->setObjectName(QString::fromLatin1(AccountService::OBJECT_NAME));
        service->set_tls_configuration(BackendServer::client_tls_configuration());
        QSettings settings(settings_path_, QSettings::IniFormat);
        service->configure_from_settings(settings);
    }

    // The handler captures this harness and must not outlive it, so the destructor clears it.
    LinkOpener::set_handler([this](const QUrl &url) {
        opened_links_ << url;
        return !links_fail_;
    });

    app_ = std::make_unique<MainApp>();
    // With the timer off, the harness itself passes the frames through advance(), which keeps
    // their number and length repeatable.
    app_->set_frame_timer_enabled(false);
    app_->resize(options_.window_size);
    app_->show();
    (void)QTest::qWaitForWindowExposed(app_.get());
    if (options_.start)
        start();
}

UiHarness::~UiHarness() {
    // Let every routine still waiting for the backend have its answer first.
    server_->release_all();
    // Gives up after the default 5000 ms and tears down all the same.
    wait_until([this] { return app_->waits_in_flight() == 0; });
    flush();
    // The app goes while its server still runs; the flush after it carries out the deletions it
    // posted before the top-level service is removed.
    app_.reset();
    flush();
    delete top_level_service();
    server_.reset();
    // Qt ends a network manager's HTTP thread detached; OpenSSL frees that
    // thread's state only once the thread is really gone, so give it the time
    // before the next test (or the process exit) runs.
    (void)tilvora::test::network_threads_ended();
    // The settings file lies in dir_, which vanishes with the harness, and the clock source may
    // capture the harness, so neither may stay selected.
    AppSettings::select(QString());
    AppClock::set_source({});
    LinkOpener::set_handler({});
    AppLocale::reset_for_tests();
    QFile::remove(AppLocale::saved_language_path());
}

void UiHarness::write_settings() {
    settings_path_ = dir_.filePath(QStringLiteral("tilvora.ini"));
    QSettings settings(settings_path_, QSettings::IniFormat);
    settings.setValue(QStringLiteral("tilvora/accounts/enabled"), options_.configured);
    settings.setValue(QStringLiteral("tilvora/accounts/url"), QString(server_->base_url() + '/'));
    settings.setValue(QStringLiteral("tilvora/accounts/publishable_key"),
                      BackendServer::default_publishable_key());
    settings.setValue(QStringLiteral("tilvora/accounts/email_flows_enabled"), options_.email_flows);
    // Written out before the path is handed on, so that a reader opening the file finds the
    // values.
    settings.sync();
    AppSettings::select(settings_path_);
}

AccountService *UiHarness::accounts() const {
    return app_->accounts.data();
}

void UiHarness::start() {
    app_->start();
    // Looked up after start-up and possibly null, in which case there is nothing to configure.
    if (AccountService *service = accounts())
        service->set_tls_configuration(BackendServer::client_tls_configuration());
    flush();
}

bool UiHarness::sign_in_member(const QString &fixture) {
    tilvora::test::MemberAccount &account = tilvora::test::add_fixture_member(*server_, fixture);
    // Changed before the login, because the sign-in applies the snapshot the backend answers with.
    account.snapshot.insert(QStringLiteral("preferred_language"), AppLocale::current_code());
    run_login(tilvora::test::FIXTURE_EMAIL, tilvora::test::FIXTURE_PASSWORD);
    return app_->verified && app_->screen == QLatin1String("home");
}

bool UiHarness::sign_in_with_snapshot(const QJsonObject &snapshot) {
    tilvora::test::MemberAccount &account =
        tilvora::test::add_fixture_member(*server_, QStringLiteral("new"));
    account.snapshot = snapshot;
    run_login(tilvora::test::FIXTURE_EMAIL, tilvora::test::FIXTURE_PASSWORD);
    return app_->verified && app_->screen == QLatin1String("home");
}

void UiHarness::run_login(const QString &email, const QString &password) {
    const QCoro::Task<> login = app_->login_online(email, password);
    // Polling keeps the event loop running for the answer. The wait ends after 5000 ms even
    // without one, so callers judge success by the app's state.
    wait_until([&login] { return login.isReady(); });
    flush();
}

QString UiHarness::text_of(const QWidget *widget) {
    if (auto *label = qobject_cast<const TextLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return {};
}

QList<QWidget *> UiHarness::find_all_text(const QString &source) const {
    const QString shown = AppLocale::t(source);
    QList<QWidget *> found;
    const QList<QWidget *> all = app_->findChildren<QWidget *>();
    for (QWidget *widget : all) {
        // Goes by the hidden state of the widget and its parents up to the window, so a label on a
        // hidden page is skipped.
        if (!widget->isVisibleTo(app_.get()))
            continue;
        const QString text = text_of(widget);
        if (!text.isEmpty() && (text == shown || text == source))
            found << widget;
    }
    return found;
}

QWidget *UiHarness::find_text(const QString &source) const {
    const QList<QWidget *> found = find_all_text(source);
    return found.isEmpty() ? nullptr : found.first();
}

QLineEdit *UiHarness::field(const QString &caption) const {
    QWidget *label = find_text(caption);
    QWidget *column = label ? label->parentWidget() : nullptr;
    QLayout *layout = column ? column->layout() : nullptr;
    if (!layout)
        return nullptr;
    // Relies on caption and field being neighbours in one layout: a caption at index 2 takes item
    // 3. A caption outside this layout gives -1, and a spacer in the next place has no widget;
    // both end in nullptr.
    const int at = layout->indexOf(label);
    if (at < 0 || at + 1 >= layout->count())
        return nullptr;
    QWidget *next = layout->itemAt(at + 1)->widget();
    if (auto *edit = qobject_cast<QLineEdit *>(next))
        return edit;
    return next ? next->findChild<QLineEdit *>() : nullptr; // a secret field's row
}

void UiHarness::click(QWidget *widget) {
    if (!widget)
        return;
    scroll_into_view(widget);
    // Computed after scrolling, which may move the widget. The event goes to the window, so
    // whatever covers this point gets the tap instead.
    const QPoint centre = widget->mapTo(app_.get(), widget->rect().center());
    QTest::mouseClick(app_->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    flush();
}

bool UiHarness::click_text(const QString &source) {
    QWidget *widget = find_text(source);
    if (!widget)
        return false;
    click(widget);
    return true;
}

void UiHarness::scroll_into_view(QWidget *widget) {
    // Innermost scroll area first, so nested areas all bring it on screen.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            // Leaves out an area whose content does not hold the widget, such as when the widget
            // is one of its scroll bars.
            if (area->widget() && area->widget()->isAncestorOf(widget))
                area->ensureWidgetVisible(widget, 0, 0);
        }
    }
    flush();
}

void UiHarness::type(QLineEdit *field, const QString &text) {
    if (!field)
        return;
    click(field);
    field->setFocus(Qt::MouseFocusReason);
    // The click may have put the cursor in the middle of the text.
    field->end(false);
    field->insert(text); // as typed: emits textEdited, any script
    flush();
}

void UiHarness::replace_text(QLineEdit *field, const QString &text) {
    if (!field)
        return;
    click(field);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    if (text.isEmpty())
        field->del();
    else
        field->insert(text);
    flush();
}

void UiHarness::set_now(const QDateTime &now) {
    now_ = now;
    // The source reads now_ on each call, so it follows every later change.
    AppClock::set_source([this] { return now_; });
}

void UiHarness::fail_links(bool fail) {
    links_fail_ = fail;
}

void UiHarness::drag(QWidget *widget, QPoint delta) {
    if (!widget)
        return;
    QWindow *window = app_->windowHandle();
    const QPoint start = widget->mapTo(app_.get(), widget->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    // Multiplying before dividing keeps rounding from piling up: a delta of 80 passes 10, 20 and
    // so on to exactly 80. Unlike click(), nothing is scrolled first, so the widget must already
    // be on screen.
    constexpr int STEPS = 8;
    for (int i = 1; i <= STEPS; ++i)
        QTest::mouseMove(window, start + delta * i / STEPS);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + delta);
    flush();
}

void UiHarness::press_back() {
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : app_.get();
    QTest::keyClick(target, Qt::Key_Back);
    flush();
}

void UiHarness::press_cancel() {
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : app_.get();
    QTest::keyClick(target, Qt::Key_Escape);
    flush();
}

void UiHarness::regain_focus() {
    app_->application_focus_changed(false);
    app_->application_focus_changed(true);
    flush();
}

void UiHarness::advance(double seconds, double step) {
    double passed = 0.0;
    // The last frame is cut to what remains: 0.05 seconds at a step of 0.02 run as 0.02, 0.02 and
    // 0.01. The 1e-9 stops rounding from adding a tiny extra frame. `step` must be above 0, or the
    // loop never ends.
    while (passed + 1e-9 < seconds) {
        const double frame = std::min(step, seconds - passed);
        app_->process_frame(frame);
        passed += frame;
        flush();
    }
}

void UiHarness::flush() {
    // Handling one event can post another, hence several rounds. Objects given to deleteLater()
    // need the explicit DeferredDelete call, since processEvents() does not free them.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool UiHarness::wait_until(const std::function<bool()> &done, int timeout_ms) {
    return QTest::qWaitFor(
        [&] {
            flush();
            return done();
        },
        timeout_ms);
}

QImage UiHarness::screenshot() {
    flush();
    return app_->grab().toImage();
}
