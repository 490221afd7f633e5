// Sign-in, the request for a password reset and the new password, through
// the UI against the member backend test server: their checks in order,
// where they lead and what their forms start with.

#include "app_harness.h"

#include "app/kit/kit_widgets.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using tilvora::test::FIXTURE_EMAIL;
using tilvora::test::FIXTURE_PASSWORD;

namespace {

// Fills in and sends the sign-in, reset and new password forms as a member would, then compares
// the feedback line, the screen and the requests logged by the test server. The tests share one
// order: show the page, flush, type into the fields, click, and call settle() before checking,
// because answers arrive later than the click. Input that the form itself turns down is recognised
// by its message together with the absence of a request. The last test leaves the forms aside and
// measures the drawn emblem and wordmark.
const QString TOKEN_ROUTE = QStringLiteral("/auth/v1/token?grant_type=password");

// Gives an empty text when the line is gone or hidden, so a match with a message also proves that
// the member can see it.
QString feedback_text(UiHarness &ui) {
    auto *line = ui.app().feedback.data();
    return line && line->isVisible() ? line->text() : QString();
}

// Where a drawn picture stands, in the coordinates of `row`.
QRectF drawn_in(const ImageView *view, const QWidget *row) {
    // picture_rect counts from the view's own corner, and mapTo gives that corner in the row,
    // which must be an ancestor of the view. A picture at (0, 0) in a view standing at (44, 4)
    // comes out at (44, 4).
    return view->picture_rect().translated(view->mapTo(row, QPoint()));
}

// The first pixel of a tinted picture whose colour is not `colour`, or an
// empty text. Pixels too faint to carry a colour (alpha below 64) are passed.
QString off_colour(const QImage &picture, const QColor &colour) {
    // This format is not premultiplied, so a half transparent pixel still holds its full colour
    // and can be compared with an opaque one.
    const QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QColor pixel = plain.pixelColor(x, y);
            // The largest of the three channel differences decides: 3, 8 and 5 pass, while a
            // single 9 fails. The room is for rounding: at alpha 64 a premultiplied channel has
            // just 65 steps, so restoring it can be off by about 2.
            if (pixel.alpha() >= 64 &&
                std::max({std::abs(pixel.red() - colour.red()),
                          std::abs(pixel.green() - colour.green()),
                          std::abs(pixel.blue() - colour.blue())}) > 8)
                return QStringLiteral("%1 at %2,%3").arg(pixel.name()).arg(x).arg(y);
        }
    return {};
}

// Both conditions are needed before a check: no wait in flight and the account no longer busy. The
// result of wait_until is not passed on, so a wait that runs out shows up in the comparisons that
// follow.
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
    void brand_row_data();
    void brand_row();
};

void SignInScreensTest::login_checks_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sent");
    QTest::newRow("empty password") << FIXTURE_EMAIL << "" << false;
    QTest::newRow("invalid e-mail") << "zuzana@example" << FIXTURE_PASSWORD << false;
    // The password "x" is enough to pass, so the blank is the only reason for the refusal: the
    // address is not trimmed before it is checked.
    QTest::newRow("blank at the end of the e-mail") << FIXTURE_EMAIL + " "
                                                    << "x" << false;
    // Blanks may be part of a password, so the form only asks that it is not empty.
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
    // The count shows where the decision fell: none means that the form stopped the input, one
    // that it reached the server.
    QCOMPARE(requests.size(), sent ? 1 : 0);
    // Comparing the request body proves that the password travels unchanged: three blanks typed,
    // three blanks sent.
    if (sent)
        QCOMPARE(requests.first().object().value("password").toString(), password);
    else
        QCOMPARE(feedback_text(ui), QStringLiteral("Vyplňte platný e-mail a heslo."));
    // Holds for both outcomes, since the row that is sent does not sign anyone in either.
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
    // An empty button text means that the row checks only the way back.
    QTest::newRow("recovery back") << "password_recovery"
                                   << ""
                                   << ""
                                   << "login";
}

// Each page has a fixed way back that does not depend on the pages visited before. The harness
// opens on welcome and shows the reset page directly, yet its back button leads to login.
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
        // The click has led to the target page, so the page under test is shown again before its
        // back button is tried.
        app.show_screen(page);
        ui.flush();
    }
    ui.click(ui.find<KitButton>(QStringLiteral("BackButton")));
    QCOMPARE(app.screen, back);
}

void SignInScreensTest::email_fields_start_from_the_member_state() {
    UiHarness ui;
    MainApp &app = ui.app();
    // Shows the page anew for each reading, because the field takes its address when the page is
    // built.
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
    // The sign-out is not followed by settle(), so the placeholder has to be back without waiting
    // for the account to come to rest.
    app.logout();
    QCOMPARE(login_email(), MainApp::PLACEHOLDER_EMAIL);
}

// With the e-mail flows off, the page must say so itself and stay where it is. The request count
// of 0 proves that the message does not come from a server answer.
void SignInScreensTest::reset_without_email_flows() {
    UiHarness::Options options;
    options.email_flows = false;
    UiHarness ui(options);
    // The server is set to match the app's option, so both sides agree that no mail can be
    // delivered.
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
    // Blanks and a tab count as no code at all, so the code is trimmed before it is checked for
    // being empty.
    QTest::newRow("code of blanks") << FIXTURE_EMAIL << " \t "
                                    << "Noveheslo1" << missing;
    // Both the address and the password are wrong here. The expected message names the address and
    // code, which fixes the order of the checks: the password comes last.
    QTest::newRow("invalid e-mail before a weak password") << "x@y"
                                                           << "123456"
                                                           << "a" << missing;
    // "noveheslo" has nine small letters, so its length passes and the message lists just the two
    // things it lacks, a capital and a digit.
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
    // In each of these rows the form is stopped before the code is sent, so a typing mistake does
    // not cost the member an attempt at the server.
    QCOMPARE(ui.server().requests_to(QStringLiteral("/auth/v1/verify")).size(), 0);
}

// Follows the whole way: the code and new password are accepted, the app returns to the login
// page, and signing in with that password leads home. The last step proves that the server really
// stored the new password.
void SignInScreensTest::new_password_then_sign_in() {
    UiHarness ui;
    MainApp &app = ui.app();
    // A reference to the account held by the server, so the code set through it is the one the
    // server will accept.
    tilvora::test::MemberAccount &account =
        tilvora::test::add_fixture_member(ui.server(), QStringLiteral("new"));
    account.recovery_code = QStringLiteral("730411");
    // Set before the page is shown, because the form takes its address from here and the test does
    // not type one.
    app.person_email = FIXTURE_EMAIL;
    app.show_screen(QStringLiteral("password_recovery"));
    ui.flush();
    // The blanks around the code imitate a careless paste. The server knows "730411", so the
    // change succeeds only if they are trimmed.
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryCode")), QStringLiteral(" 730411 "));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RecoveryPassword")),
                    QStringLiteral("Zmenené2027"));
    QVERIFY(ui.click_text(QStringLiteral("Uložiť nové heslo")));
    settle(ui);
    QCOMPARE(app.screen, QStringLiteral("login"));
    QCOMPARE(feedback_text(ui), QStringLiteral("Heslo je zmenené. Prihláste sa novým heslom."));
    QCOMPARE(ui.find<QLineEdit>(QStringLiteral("LoginEmail"))->text(), FIXTURE_EMAIL);
    // A correct code must not leave the member signed in: both the service and the app stay signed
    // out until the new password has been used.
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
    // The stored code differs from the one typed below, which has the right form, so the refusal
    // comes from the server and not from the form's own checks.
    tilvora::test::add_fixture_member(ui.server(), QStringLiteral("new")).recovery_code =
        QStringLiteral("111111");
    app.person_email = FIXTURE_EMAIL;
    app.show_screen(QStringLiteral("password_recovery"));
    ui.flush();
    // An unchanged generation shows that the page was not rebuilt. That is why the typed text
    // survives, and why the pointer to the code field can still be read after the answer.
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

void SignInScreensTest::brand_row_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("login") << QStringLiteral("login");
    QTest::newRow("register") << QStringLiteral("register");
}

// The emblem and the white wordmark tinted with ink, 12 apart.
void SignInScreensTest::brand_row() {
    QFETCH(QString, screen);
    UiHarness ui;
    ui.app().show_screen(screen);
    ui.flush();
    QCOMPARE(ui.app().screen, screen);
    auto *row = ui.find<QWidget>(QStringLiteral("Brand"));
    QVERIFY(row);
    auto *emblem = row->findChild<ImageView *>(QStringLiteral("BrandEmblem"));
    auto *wordmark = row->findChild<ImageView *>(QStringLiteral("BrandWordmark"));
    QVERIFY(emblem && wordmark);
    const QRectF emblem_drawn = drawn_in(emblem, row);
    const QRectF wordmark_drawn = drawn_in(wordmark, row);
    QCOMPARE(emblem->height(), 32);
    // The view may be wider than its picture, so widths are only given a lower limit and the gap
    // is measured between the drawn rectangles.
    QVERIFY(emblem->width() >= 32);
    QCOMPARE(emblem_drawn.height(), 32.0);
    QCOMPARE(wordmark->height(), 24);
    QVERIFY(wordmark->width() >= 194);
    QCOMPARE(wordmark_drawn.height(), 24.0);
    // QRectF::right() is left plus width, without the missing pixel of the integer QRect, so the
    // difference is the true gap.
    QCOMPARE(wordmark_drawn.left() - emblem_drawn.right(), 12.0);
    // Equal centres matter because the heights differ. In a row 40 high both lie at 20: the emblem
    // reaches from 4 to 36 and the wordmark from 8 to 32.
    QCOMPARE(emblem_drawn.center().y(), row->height() / 2.0);
    QCOMPARE(wordmark_drawn.center().y(), row->height() / 2.0);

    // The wordmark alone, over nothing, so only its own colour shows.
    QImage drawn(wordmark->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined memory, so without the fill stray pixels could be taken for
    // parts of the wordmark.
    drawn.fill(Qt::transparent);
    // Empty flags replace the default ones, which would also paint the window background and the
    // child widgets.
    wordmark->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    const QString stray = off_colour(drawn, Style::INK);
    QVERIFY2(stray.isEmpty(), qPrintable(stray));
    // The O keeps the artwork's half transparency: a lighter ink. Its ring's
    // left stroke stands at 0.554 of the artwork's width ((310.5 + 9.1) / 577).
    const QPointF on_the_o = wordmark->picture_rect().topLeft() +
                             QPointF(wordmark_drawn.width() * 0.554, wordmark_drawn.height() / 2);
    // The image has the size of the widget and picture_rect uses the widget's coordinates, so the
    // point serves directly as a pixel position. In a picture 194 wide it lies about 107 from the
    // left edge.
    const int o_alpha =
        drawn.convertToFormat(QImage::Format_ARGB32).pixelColor(on_the_o.toPoint()).alpha();
    // Half of 255 is about 128. The limits leave room for smoothing and scaling, but an opaque O
    // at 255 or a missed stroke at 0 would fail.
    QVERIFY2(o_alpha > 110 && o_alpha < 170, qPrintable(QString::number(o_alpha)));
}

QTEST_MAIN(SignInScreensTest)
#include "test_sign_in_screens.moc"
