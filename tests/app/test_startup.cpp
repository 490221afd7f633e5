// Start-up: the account service found or made under its name and configured
// from the settings file, the saved language, the first page, and a window
// that a close request does not end; and the program itself, run as a process,
// refusing a settings file it cannot read and warning about one that turns the
// member backend on but fails the configuration rule.

#include "app_harness.h"

#include "app/shell/app_settings.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
// Checks start-up on two levels: inside the test process through a UiHarness, and from outside by
// running the real program with QProcess. The inner tests either let the harness start the app or
// hold it back with options.start, so that the state before and after start() can be compared; the
// account service is then looked for among the direct children of qApp. The outer test writes a
// settings file, hands over its path by option or environment variable, and judges the program by
// its exit and its standard error.
AccountService *top_level_service() {
    return qApp->findChild<AccountService *>(QString::fromLatin1(AccountService::OBJECT_NAME),
                                             Qt::FindDirectChildrenOnly);
}

// Where the settings file of a run of the program is.
enum class SettingsFile { Written, Missing, Unreadable, Folder };

// Kept as a whole line with its line break, because the process test compares it with the complete
// standard error.
const QString URL_WARNING = QStringLiteral(
    "tilvora: tilvora/accounts/url must start with https:// and must not contain YOUR_PROJECT; "
    "the member backend stays off\n");
const QString KEY_WARNING =
    QStringLiteral("tilvora: tilvora/accounts/publishable_key must start with sb_publishable_ and "
                   "must not contain REPLACE_ME; the member backend stays off\n");
// Passes both parts of the rule, as GOOD_KEY does for its own. Rows about files that cannot be
// read use the two, so the values cannot be the cause of the failure.
const QString GOOD_URL = QStringLiteral("https://abc.supabase.co");
const QString GOOD_KEY = QStringLiteral("sb_publishable_abc");

// The QSettings object writes its values out when it is destroyed at the end of the function, so
// the file is complete before its permissions are changed or the program starts.
void write_settings(const QString &path, bool enabled, const QString &url, const QString &key) {
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("tilvora/accounts/enabled"), enabled);
    settings.setValue(QStringLiteral("tilvora/accounts/url"), url);
    settings.setValue(QStringLiteral("tilvora/accounts/publishable_key"), key);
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
    void program_checks_its_settings_file_data();
    void program_checks_its_settings_file();
};

void StartupTest::account_service_data() {
    QTest::addColumn<bool>("preexisting");
    QTest::addColumn<bool>("configured");
    QTest::newRow("made, configured") << false << true;
    QTest::newRow("made, accounts off") << false << false;
    // The service stands under qApp before the app starts, and start() has to take it over and
    // configure it, not make a second one.
    QTest::newRow("found in place") << true << true;
}

void StartupTest::account_service() {
    QFETCH(bool, preexisting);
    QFETCH(bool, configured);
    UiHarness::Options options;
    options.preexisting_service = preexisting;
    options.configured = configured;
    // Holding the start back leaves time to see whether a service is there beforehand.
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
        // A service made by start() is not yet under qApp when start() returns. The flush lets the
        // end of the frame come, and only then can it be found there.
        ui.flush();
        QCOMPARE(top_level_service(), service);
        QCOMPARE(service->is_configured(), configured);
    }
    // A null name matches children of whatever name, so a second service under a different name
    // would be counted too.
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
    // Creating the app does not apply the saved language: with "zh" saved the code is still "sk"
    // here, and changes only with the start.
    QCOMPARE(AppLocale::current_code(), QStringLiteral("sk"));
    QString language_of_first_page;
    // Connected between construction and start, since the signal for the first page would
    // otherwise be missed. The code is read inside the slot, so the language must be in force by
    // the time the page is shown.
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
    // Signed out, the app still has a complete identity: an id of 12 characters, a barcode
    // picture, and rewards that carry the same id.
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
    // Leaves the welcome page first, so that a second run of the start, which opens that page,
    // would be noticed.
    app.show_screen(QStringLiteral("login"));
    AccountService *service = ui.accounts();
    app.start();
    ui.flush();
    QCOMPARE(app.screen, QStringLiteral("login"));
    QCOMPARE(ui.accounts(), service);
}

void StartupTest::close_request_is_ignored() {
    UiHarness ui;
    // close() returns false when the window ignores the event.
    QVERIFY(!ui.app().close());
    QVERIFY(ui.app().isVisible());
    // A new QCloseEvent counts as accepted, so finding it not accepted afterwards proves that the
    // window's handler refused it.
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
    // Both sources are given here, and the option wins over the environment.
    QTest::newRow("option with =") << QStringList{"tilvora", "--settings=/a.ini"}
                                   << QByteArray("/b.ini") << QStringLiteral("/a.ini");
    QTest::newRow("environment") << QStringList{"tilvora"} << QByteArray("/b.ini")
                                 << QStringLiteral("/b.ini");
    // An option without its value counts as not given, so the choice falls through to the shipped
    // file.
    QTest::newRow("option without value")
        << QStringList{"tilvora", "--settings"} << QByteArray() << shipped;
}

void StartupTest::settings_file_is_chosen() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, environment);
    QFETCH(QString, expected);
    // An empty value in the row stands for a variable that is not set at all.
    if (environment.isEmpty())
        qunsetenv(AppSettings::ENVIRONMENT_VARIABLE);
    else
        qputenv(AppSettings::ENVIRONMENT_VARIABLE, environment);
    QCOMPARE(AppSettings::path_from(arguments), expected);
    // The environment belongs to the whole process, so the variable is taken away again before the
    // next row or test.
    qunsetenv(AppSettings::ENVIRONMENT_VARIABLE);
}

void StartupTest::shipped_settings_leave_accounts_off() {
    AppSettings::select(QString());
    const auto settings = AppSettings::open();
    // QSettings reports no error for a missing file, it is just empty. The service would be
    // unconfigured then as well, so this line makes sure that a real file was read.
    QVERIFY(settings->contains(QStringLiteral("tilvora/accounts/enabled")));
    AccountService service;
    service.configure_from_settings(*settings);
    QVERIFY(!service.is_configured());
}

void StartupTest::program_checks_its_settings_file_data() {
    QTest::addColumn<SettingsFile>("where");
    QTest::addColumn<bool>("from_environment");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");
    // For a program that keeps running: its whole standard error.
    QTest::addColumn<QString>("warning");
    // For a program that ends: the reason after the file's name.
    QTest::addColumn<QString>("reason");
    const QString none;
    QTest::newRow("missing file") << SettingsFile::Missing << false << true << GOOD_URL << GOOD_KEY
                                  << none << QStringLiteral("No such file or directory");
    QTest::newRow("missing file from the environment")
        << SettingsFile::Missing << true << true << GOOD_URL << GOOD_KEY << none
        << QStringLiteral("No such file or directory");
    QTest::newRow("unreadable file") << SettingsFile::Unreadable << false << true << GOOD_URL
                                     << GOOD_KEY << none << QStringLiteral("Permission denied");
    // The reason is left empty because its wording is not fixed for a folder; the test then asks
    // only that some reason is given.
    QTest::newRow("a folder") << SettingsFile::Folder << false << true << GOOD_URL << GOOD_KEY
                              << none << QString();
    QTest::newRow("http url") << SettingsFile::Written << false << true
                              << QStringLiteral("http://abc.supabase.co") << GOOD_KEY << URL_WARNING
                              << none;
    QTest::newRow("sample url") << SettingsFile::Written << false << true
                                << QStringLiteral("https://YOUR_PROJECT.supabase.co") << GOOD_KEY
                                << URL_WARNING << none;
    QTest::newRow("sample key, from the environment")
        << SettingsFile::Written << true << true << GOOD_URL
        << QStringLiteral("sb_publishable_REPLACE_ME") << KEY_WARNING << none;
    QTest::newRow("key without the publishable prefix")
        << SettingsFile::Written << false << true << GOOD_URL << QStringLiteral("sb_secret_abc")
        << KEY_WARNING << none;
    // Two values break the rule but a single warning is expected, so the url is checked first and
    // the key is not mentioned.
    QTest::newRow("both wrong: the url is named")
        << SettingsFile::Written << false << true << QString() << QString() << URL_WARNING << none;
    // The same sample values that cause warnings above stay silent here, because the rule applies
    // only when the backend is turned on.
    QTest::newRow("turned off on purpose")
        << SettingsFile::Written << false << false
        << QStringLiteral("https://YOUR_PROJECT.supabase.co")
        << QStringLiteral("sb_publishable_REPLACE_ME") << QString() << none;
    QTest::newRow("good file") << SettingsFile::Written << false << true << GOOD_URL << GOOD_KEY
                               << QString() << none;
}

// The program is started and, when it keeps running, ended by the test after
// it had the time to read its settings and open its window.
void StartupTest::program_checks_its_settings_file() {
    QFETCH(SettingsFile, where);
    QFETCH(bool, from_environment);
    QFETCH(bool, enabled);
    QFETCH(QString, url);
    QFETCH(QString, key);
    QFETCH(QString, warning);
    QFETCH(QString, reason);
    // Permission bits do not hold root back, so the program would read the file and keep running
    // instead of ending.
    if (where == SettingsFile::Unreadable && geteuid() == 0)
        QSKIP("every file is readable for root");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("tilvora.ini"));
    if (where == SettingsFile::Folder)
        path = folder.filePath(QStringLiteral("settings.d"));
    if (where == SettingsFile::Written || where == SettingsFile::Unreadable)
        write_settings(path, enabled, url, key);
    // Comes after the writing, since the test could not write the file either once its permission
    // bits are gone.
    if (where == SettingsFile::Unreadable)
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    if (where == SettingsFile::Folder)
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("settings.d")));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program's home and runtime folders lie in the temporary folder, which keeps the run
    // apart from the user's own files and is deleted with it.
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    // A variable inherited from the shell must not choose the file, so it is removed first and set
    // again only for the rows that test it.
    environment.remove(QString::fromLatin1(AppSettings::ENVIRONMENT_VARIABLE));
    QStringList arguments;
    if (from_environment)
        environment.insert(QString::fromLatin1(AppSettings::ENVIRONMENT_VARIABLE), path);
    else
        arguments = {QStringLiteral("--settings"), path};
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TILVORA_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());

    // Only a file that can be read lets the program go on. Wrong values in it cost the backend but
    // not the program.
    const bool ends = where != SettingsFile::Written;
    if (ends) {
        QVERIFY(program.waitForFinished(30000));
        // A normal exit with a code other than 0 means that the program refused by itself; a crash
        // would fail here.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE_NE(program.exitCode(), 0);
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        const QString start =
            QStringLiteral("tilvora: cannot read the settings file %1: ").arg(path);
        QVERIFY2(error.startsWith(start), qPrintable(error));
        // Ending in a line break and having just one means that the message is exactly one line.
        QVERIFY2(error.endsWith(u'\n') && error.count(u'\n') == 1, qPrintable(error));
        // Cuts off the known beginning and the final line break. From "...tilvora.ini: Permission
        // denied" and its line break, "Permission denied" is left.
        const QString given = error.mid(start.size()).chopped(1);
        QVERIFY(!given.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(given, reason);
        return;
    }
    QString error;
    const auto error_so_far = [&] {
        // Each read empties the process's buffer, so the pieces are collected in error; otherwise
        // text seen while waiting would be lacking in the final comparison.
        error += QString::fromLocal8Bit(program.readAllStandardError());
        return error;
    };
    // Waits for a complete line, which allows for a slow start. Rows without a warning have
    // nothing to wait for.
    if (!warning.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(error_so_far().contains(u'\n'), 30000);
    // Gives the program time to write something more or to end, both of which the checks below
    // would notice.
    QTest::qWait(1500);
    QCOMPARE(program.state(), QProcess::Running);
    // Killing does not depend on the window, which ignores close requests, and gives the program
    // no chance to write a last message.
    program.kill();
    QVERIFY(program.waitForFinished(10000));
    // Reads what is left once the process has ended. The comparison is exact, so a second warning,
    // or output in a row that expects none, fails.
    QCOMPARE(error_so_far(), warning);
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
