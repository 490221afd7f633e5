// What a member sees when the member backend answers a sign-up or a resend
// the way the real one does: an address that already has an account, and a
// new code asked for before the mail wait is over.

#include "app_harness.h"

#include "member/account_service.h"

#include <QLineEdit>
#include <QTest>

namespace {

const QString EMAIL = QStringLiteral("eva.mala@example.sk");

QString feedback_text(UiHarness &ui) {
    auto *line = ui.app().feedback.data();
    return line && line->isVisible() ? line->text() : QString();
}

// Fills the registration form as a member types it and sends it.
void sign_up(UiHarness &ui) {
    ui.app().show_screen(QStringLiteral("register"));
    ui.flush();
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RegisterFirstName")), QStringLiteral("Eva"));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RegisterSurname")), QStringLiteral("Malá"));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RegisterEmail")), EMAIL);
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("PhoneField")),
                    QStringLiteral("+421912345678"));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RegisterPassword")),
                    QStringLiteral("Mačka2026"));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_day")), QStringLiteral("07"));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_month")), QStringLiteral("03"));
    ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_year")), QStringLiteral("1990"));
    ui.click(ui.find<QWidget>(QStringLiteral("RegisterTerms")));
    ui.click(ui.find_all_text(QStringLiteral("Vytvoriť účet")).last());
    ui.wait_until([&] { return ui.app().waits_in_flight() == 0 && !ui.app().account_busy; });
}

} // namespace

class SignUpAnswersTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }

    // The backend answers as for a new address but mails nothing: the member
    // must not be sent to wait for a code.
    void existing_address_stays_on_the_form() {
        UiHarness ui;
        ui.server().add_account(EMAIL, QStringLiteral("Ine12345"));
        int mailed = 0;
        connect(&ui.server(), &tilvora::test::BackendServer::code_mailed, [&mailed] { ++mailed; });
        sign_up(ui);

        const auto answers = ui.server().answers_to(QStringLiteral("/auth/v1/signup"));
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().status, 200);
        QCOMPARE(ui.app().screen, QStringLiteral("register"));
        QCOMPARE(feedback_text(ui),
                 QStringLiteral("Účet sa nepodarilo vytvoriť. Skúste prihlásenie alebo obnovu "
                                "hesla."));
        QCOMPARE(mailed, 0);
        QVERIFY(!ui.accounts()->is_signed_in());
    }

    void quick_resend_asks_to_wait() {
        UiHarness ui;
        sign_up(ui);
        QCOMPARE(ui.app().screen, QStringLiteral("account_pending"));
        const QString first_code = ui.server().account(EMAIL)->confirmation_code;

        QVERIFY(ui.click_text(QStringLiteral("Poslať nový kód")));
        QVERIFY(ui.wait_until([&] { return ui.app().waits_in_flight() == 0; }));
        QCOMPARE(ui.server().answers_to(QStringLiteral("/auth/v1/resend")).first().status, 429);
        QCOMPARE(feedback_text(ui),
                 QStringLiteral("Príliš veľa pokusov. Počkajte chvíľu a skúste to znova."));
        QCOMPARE(ui.app().screen, QStringLiteral("account_pending"));
        QCOMPARE(ui.server().mails_sent(EMAIL), 1);
        QCOMPARE(ui.server().account(EMAIL)->confirmation_code, first_code); // still valid
    }
};

QTEST_MAIN(SignUpAnswersTest)
#include "test_sign_up_answers.moc"
