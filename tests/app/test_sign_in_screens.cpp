// Sign-in, the request for a password reset and the new password, through
// the UI against the member backend test server: their checks in order,
// where they lead and what their forms start with.

#include "app_harness.h"

#include "app/kit/kit_widgets.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QLineEdit>
#include <QTest>

using tilvora::test::FIXTURE_EMAIL;
using tilvora::test::FIXTURE_PASSWORD;

namespace {

const QString TOKEN_ROUTE = QStringLiteral("/auth/v1/token?grant_type=password");

QString feedback_text(UiHarness &ui) {
    auto *line = ui.app().feedback.data();
    return line && line->isVisible() ? line->text() : QString();
}

int difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

bool is_ink(QRgb pixel, QRgb ground) {
    return difference(pixel, ground) > 64;
}

// How far the wordmark's first ink stands from its view's leading edge,
// across (the brand row) or down (the welcome page).
int leading_blank(const QImage &picture, bool across, QRgb ground) {
    const int lines = across ? picture.width() : picture.height();
    const int span = across ? picture.height() : picture.width();
    for (int line = 0; line < lines; ++line)
        for (int at = 0; at < span; ++at)
            if (is_ink(across ? picture.pixel(line, at) : picture.pixel(at, line), ground))
                return line;
    return lines;
}

bool shows_colour(const QImage &picture, const QColor &colour) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (difference(picture.pixel(x, y), colour.rgb()) <= 16)
                return true;
    return false;
}

void settle(UiHarness &ui) {
    ui.wait_until([&] { return ui.app().waits_in_flight() == 0 && !ui.app().account_busy; });
}

} // namespace

class SignInScreensTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void login_checks_data();
    void login_checks();
    void ways_on_and_back_data();
    void ways_on_and_back();
    void email_fields_start_from_the_member_state();
    void reset_without_email_flows();
    void recovery_checks_data();
    void recovery_checks();
    void new_password_then_sign_in();
    void refused_code_keeps_the_form();
    void brand_row_wordmark_looks_as_on_welcome();
};

void SignInScreensTest::login_checks_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sent");
    QTest::newRow("empty password") << FIXTURE_EMAIL << "" << false;
    QTest::newRow("invalid e-mail") << "zuzana@example" << FIXTURE_PASSWORD << false;
    QTest::newRow("blank at the end of the e-mail") << FIXTURE_EMAIL + " "
                                                    << "x" << false;
    QTest::newRow("password of blanks is sent") << FIXTURE_EMAIL << "   " << true;
}

void SignInScreensTest::login_checks() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, sent);
    UiHarness ui;
    ui.app().show_screen(QStringLiteral("login"));
    ui.flush();
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("LoginEmail")), email);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("LoginPassword")), password);
    QVERIFY(ui.click_text(QStringLiteral("Prihlásiť sa")));
    settle(ui);
    const QList<tilvora::test::LoggedRequest> requests = ui.server().requests_to(TOKEN_ROUTE);
    QCOMPARE(requests.size(), sent ? 1 : 0);
    if (sent)
        QCOMPARE(requests.first().object().value("password").toString(), password);
    else
        QCOMPARE(feedback_text(ui), QStringLiteral("Vyplňte platný e-mail a heslo."));
    QCOMPARE(ui.app().screen, QStringLiteral("login"));
}

void SignInScreensTest::ways_on_and_back_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("back");
    QTest::newRow("forgotten password") << "login"
                                        << "Zabudli ste heslo?"
                                        << "reset"
                                        << "welcome";
    QTest::newRow("create an account") << "login"
                                       << "Vytvoriť účet"
                                       << "register"
                                       << "welcome";
    QTest::newRow("a code at hand") << "reset"
                                    << "Mám overovací kód"
                                    << "password_recovery"
                                    << "login";
    QTest::newRow("recovery back") << "password_recovery"
                                   << ""
                                   << ""
                                   << "login";
}

void SignInScreensTest::ways_on_and_back() {
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(QString, back);
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(page);
    ui.flush();
    if (!button.isEmpty()) {
        QVERIFY(ui.click_text(button));
        QCOMPARE(app.screen, target);
        app.show_screen(page);
        ui.flush();
    }
    ui.click(ui.find<KitButton>(QStringLiteral("BackButton")));
    QCOMPARE(app.screen, back);
}

void SignInScreensTest::email_fields_start_from_the_member_state() {
    UiHarness ui;
    MainApp &app = ui.app();
    const auto login_email = [&] {
        app.show_screen(QStringLiteral("login"));
        ui.flush();
        return ui.find<QLineEdit>(QStringLiteral("LoginEmail"))->text();
    };
    QCOMPARE(login_email(), MainApp::PLACEHOLDER_EMAIL);
    // After a registration that awaits its code: the registered address.
    app.person_email = QStringLiteral("nova@example.sk");
    QCOMPARE(login_email(), QStringLiteral("nova@example.sk"));
    for (const char *page : {"reset", "password_recovery"}) {
        app.show_screen(QString::fromLatin1(page));
        ui.flush();
        QCOMPARE(ui.field(QStringLiteral("E-mail"))->text(), QStringLiteral("nova@example.sk"));
    }
    // After a sign-out: the placeholder again, not the member's address.
    QVERIFY(ui.sign_in_member());
    app.logout();
    QCOMPARE(login_email(), MainApp::PLACEHOLDER_EMAIL);
}

void SignInScreensTest::reset_without_email_flows() {
    UiHarness::Options options;
    options.email_flows = false;
    UiHarness ui(options);
    ui.server().set_email_delivery_ready(false);
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("reset"));
    ui.flush();
    QVERIFY(ui.click_text(QStringLiteral("Poslať overovací kód")));
    settle(ui);
    QCOMPARE(app.screen, QStringLiteral("reset"));
    QCOMPARE(feedback_text(ui),
             QStringLiteral("Obnovu hesla sprístupníme po pripojení e-mailovej služby."));
    QCOMPARE(ui.server().requests_to(QStringLiteral("/auth/v1/recover")).size(), 0);
}

void SignInScreensTest::recovery_checks_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    const QString missing = QStringLiteral("Vyplňte e-mail a overovací kód.");
    QTest::newRow("code of blanks") << FIXTURE_EMAIL << " \t "
                                    << "Noveheslo1" << missing;
    QTest::newRow("invalid e-mail before a weak password") << "x@y"
                                                           << "123456"
                                                           << "a" << missing;
    QTest::newRow("weak password")
        << FIXTURE_EMAIL << "123456"
        << "noveheslo" << QStringLiteral("Heslu chýba: jedno veľké písmeno, jedno číslo.");
}

void SignInScreensTest::recovery_checks() {
    QFETCH(QString, email);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, message);
    UiHarness ui;
    ui.app().show_screen(QStringLiteral("password_recovery"));
    ui.flush();
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryEmail")), email);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryCode")), code);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryPassword")), password);
    QVERIFY(ui.click_text(QStringLiteral("Uložiť nové heslo")));
    settle(ui);
    QCOMPARE(feedback_text(ui), message);
    QCOMPARE(ui.server().requests_to(QStringLiteral("/auth/v1/verify")).size(), 0);
}

void SignInScreensTest::new_password_then_sign_in() {
    UiHarness ui;
    MainApp &app = ui.app();
    tilvora::test::MemberAccount &account =
        tilvora::test::add_fixture_member(ui.server(), QStringLiteral("new"));
    account.recovery_code = QStringLiteral("730411");
    app.person_email = FIXTURE_EMAIL;
    app.show_screen(QStringLiteral("password_recovery"));
    ui.flush();
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryCode")), QStringLiteral(" 730411 "));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryPassword")),
                    QStringLiteral("Zmenené2027"));
    QVERIFY(ui.click_text(QStringLiteral("Uložiť nové heslo")));
    settle(ui);
    QCOMPARE(app.screen, QStringLiteral("login"));
    QCOMPARE(feedback_text(ui), QStringLiteral("Heslo je zmenené. Prihláste sa novým heslom."));
    QCOMPARE(ui.find<QLineEdit>(QStringLiteral("LoginEmail"))->text(), FIXTURE_EMAIL);
    QVERIFY(!ui.accounts()->is_signed_in());
    QVERIFY(!app.verified);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("LoginPassword")),
                    QStringLiteral("Zmenené2027"));
    QVERIFY(ui.click_text(QStringLiteral("Prihlásiť sa")));
    settle(ui);
    QCOMPARE(app.screen, QStringLiteral("home"));
}

void SignInScreensTest::refused_code_keeps_the_form() {
    UiHarness ui;
    MainApp &app = ui.app();
    tilvora::test::add_fixture_member(ui.server(), QStringLiteral("new")).recovery_code =
        QStringLiteral("111111");
    app.person_email = FIXTURE_EMAIL;
    app.show_screen(QStringLiteral("password_recovery"));
    ui.flush();
    const quint64 generation = app.page_generation();
    auto *code = ui.find<QLineEdit>(QStringLiteral("RecoveryCode"));
    ui.replace_text(code, QStringLiteral("999999"));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryPassword")),
                    QStringLiteral("Zmenené2027"));
    QVERIFY(ui.click_text(QStringLiteral("Uložiť nové heslo")));
    settle(ui);
    QCOMPARE(app.screen, QStringLiteral("password_recovery"));
    QCOMPARE(app.page_generation(), generation);
    QCOMPARE(feedback_text(ui), QStringLiteral("Kód nie je platný alebo už vypršal."));
    QCOMPARE(code->text(), QStringLiteral("999999"));
}

// One wordmark everywhere: the welcome page's ink letters with the aqua O,
// standing as far from the emblem on the sign-in brand row as under it there.
void SignInScreensTest::brand_row_wordmark_looks_as_on_welcome() {
    UiHarness ui;
    ui.app().show_screen(QStringLiteral("welcome"));
    ui.flush();
    auto *welcome_mark = ui.find<ImageView>(QStringLiteral("WelcomeWordmark"));
    auto *intro = ui.find<QWidget>(QStringLiteral("IntroEmblem"));
    QVERIFY(welcome_mark && intro);
    const QImage welcome = welcome_mark->grab().toImage();
    const int welcome_gap = welcome_mark->y() - (intro->y() + intro->height()) +
                            leading_blank(welcome, false, welcome.pixel(0, 0));

    ui.app().show_screen(QStringLiteral("login"));
    ui.flush();
    auto *row = ui.find<QWidget>(QStringLiteral("Brand"));
    QVERIFY(row);
    const QList<ImageView *> parts = row->findChildren<ImageView *>();
    QCOMPARE(parts.size(), 2);
    const QImage brand = parts[1]->grab().toImage();
    const QRgb ground = brand.pixel(brand.width() - 1, brand.height() - 1);
    const int brand_gap =
        parts[1]->x() - (parts[0]->x() + parts[0]->width()) + leading_blank(brand, true, ground);

    QVERIFY(shows_colour(welcome, Style::AQUA));
    QVERIFY2(shows_colour(brand, Style::AQUA), "the O is not the brand's aqua");
    QVERIFY2(std::abs(brand_gap - welcome_gap) <= 1,
             qPrintable(QStringLiteral("gap %1 on the brand row, %2 on welcome")
                            .arg(brand_gap)
                            .arg(welcome_gap)));
}

QTEST_MAIN(SignInScreensTest)
#include "test_sign_in_screens.moc"
