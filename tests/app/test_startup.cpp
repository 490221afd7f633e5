// Start-up: the account service found or made under its name and configured
// from the settings file, the saved language, the first page, and a window
// that a close request does not end.

#include "app_harness.h"

#include "app/shell/app_settings.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QCloseEvent>
#include <QSettings>
#include <QTest>

namespace {
AccountService *top_level_service() {
    return qApp->findChild<AccountService *>(QString::fromLatin1(AccountService::OBJECT_NAME),
                                             Qt::FindDirectChildrenOnly);
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Every connection's thread is gone before the process ends.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void account_service_data();
    void account_service();
    void saved_language_data();
    void saved_language();
    void first_page_is_welcome_signed_out();
    void start_runs_once();
    void close_request_is_ignored();
    void settings_file_is_chosen_data();
    void settings_file_is_chosen();
    void shipped_settings_leave_accounts_off();
};

void StartupTest::account_service_data() {
    QTest::addColumn<bool>("preexisting");
    QTest::addColumn<bool>("configured");
    QTest::newRow("made, configured") << false << true;
    QTest::newRow("made, accounts off") << false << false;
    QTest::newRow("found in place") << true << true;
}

void StartupTest::account_service() {
    QFETCH(bool, preexisting);
    QFETCH(bool, configured);
    UiHarness::Options options;
    options.preexisting_service = preexisting;
    options.configured = configured;
    options.start = false;
    UiHarness ui(options);
    AccountService *before = top_level_service();
    QCOMPARE(before != nullptr, preexisting);

    ui.app().start();
    AccountService *service = ui.accounts();
    QVERIFY(service);
    QCOMPARE(service->objectName(), QStringLiteral("TilvoraAccounts"));
    // Configured at once, before the first page was built.
    QCOMPARE(service->is_configured(), configured);
    if (preexisting) {
        QCOMPARE(service, before);
    } else {
        // A new service joins the app's top-level objects at the end of the frame.
        QVERIFY(!top_level_service());
        ui.flush();
        QCOMPARE(top_level_service(), service);
        QCOMPARE(service->is_configured(), configured);
    }
    QCOMPARE(qApp->findChildren<AccountService *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void StartupTest::saved_language_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing saved") << QString() << QStringLiteral("sk");
    QTest::newRow("Chinese") << QStringLiteral("zh") << QStringLiteral("zh");
    QTest::newRow("Ukrainian") << QStringLiteral("uk") << QStringLiteral("uk");
}

void StartupTest::saved_language() {
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    UiHarness::Options options;
    options.saved_language = saved;
    options.start = false;
    UiHarness ui(options);
    QCOMPARE(AppLocale::current_code(), QStringLiteral("sk"));
    QString language_of_first_page;
    QObject::connect(&ui.app(), &MainApp::screen_shown, &ui.app(),
                     [&] { language_of_first_page = AppLocale::current_code(); });
    ui.start();
    QCOMPARE(language_of_first_page, expected);
}

void StartupTest::first_page_is_welcome_signed_out() {
    UiHarness ui;
    MainApp &app = ui.app();
    QCOMPARE(app.screen, QStringLiteral("welcome"));
    QVERIFY(!app.verified);
    QVERIFY(!ui.accounts()->is_signed_in());
    QCOMPARE(app.customer_id, MainApp::PLACEHOLDER_CUSTOMER_ID);
    QCOMPARE(app.customer_id.size(), 12);
    QCOMPARE(app.member_barcode.size(), QSize(500, 144));
    QCOMPARE(app.rewards.customer_id(), app.customer_id);
    // The registration form opens with a placeholder that can never reach a
    // stranger's mailbox.
    QVERIFY(app.person_email.endsWith(QLatin1String("@example.com")));
    // The text-free banner sheets are decoded once, at start.
    QCOMPARE(app.NEWS_BANNERS_CLEAN.size(), QSize(1254, 1254));
    QCOMPARE(app.REWARD_BANNERS_CLEAN.size(), QSize(1024, 1536));
    QCOMPARE(app.font().pixelSize(), 16);
    QCOMPARE(app.font().weight(), QFont::Weight(500));
}

void StartupTest::start_runs_once() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("login"));
    AccountService *service = ui.accounts();
    app.start();
    ui.flush();
    QCOMPARE(app.screen, QStringLiteral("login"));
    QCOMPARE(ui.accounts(), service);
}

void StartupTest::close_request_is_ignored() {
    UiHarness ui;
    QVERIFY(!ui.app().close());
    QVERIFY(ui.app().isVisible());
    QCloseEvent event;
    QCoreApplication::sendEvent(&ui.app(), &event);
    QVERIFY(!event.isAccepted());
    QCOMPARE(ui.app().screen, QStringLiteral("welcome"));
}

void StartupTest::settings_file_is_chosen_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("expected");
    const QString shipped = AppSettings::SHIPPED_FILE;
    QTest::newRow("nothing given") << QStringList{"tilvora"} << QByteArray() << shipped;
    QTest::newRow("option") << QStringList{"tilvora", "--settings", "/etc/t.ini"} << QByteArray()
                            << QStringLiteral("/etc/t.ini");
    QTest::newRow("option with =") << QStringList{"tilvora", "--settings=/a.ini"}
                                   << QByteArray("/b.ini") << QStringLiteral("/a.ini");
    QTest::newRow("environment") << QStringList{"tilvora"} << QByteArray("/b.ini")
                                 << QStringLiteral("/b.ini");
    QTest::newRow("option without value")
        << QStringList{"tilvora", "--settings"} << QByteArray() << shipped;
}

void StartupTest::settings_file_is_chosen() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, environment);
    QFETCH(QString, expected);
    if (environment.isEmpty())
        qunsetenv(AppSettings::ENVIRONMENT_VARIABLE);
    else
        qputenv(AppSettings::ENVIRONMENT_VARIABLE, environment);
    QCOMPARE(AppSettings::path_from(arguments), expected);
    qunsetenv(AppSettings::ENVIRONMENT_VARIABLE);
}

void StartupTest::shipped_settings_leave_accounts_off() {
    AppSettings::select(QString());
    const auto settings = AppSettings::open();
    QVERIFY(settings->contains(QStringLiteral("tilvora/accounts/enabled")));
    AccountService service;
    service.configure_from_settings(*settings);
    QVERIFY(!service.is_configured());
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
