// The support page against the test backend: the sign-in prompt, the send
// rules, the subject limit, the request id across retries, answers that come
// after the member or the session moved on, and backend texts shown as sent.

#include "app_harness.h"

#include "locale/localization.h"
#include "member/account_service.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

using tilvora::test::BackendServer;
using tilvora::test::FIXTURE_EMAIL;
using tilvora::test::MemberAccount;
using tilvora::test::ScriptedAnswer;
using tilvora::test::SupportThreadState;

namespace {

// Runs the support page in a MainApp against a scripted backend and checks both sides: what the
// page shows and keeps, and what reaches the three support calls. A test changes the account's
// threads, queues an answer or holds one back, then opens the page and presses its buttons. The
// helpers wait until the app has no wait in flight, and then flush, before anything is read. Much
// of it turns on support_request_id: it stays the same while one message is being retried and
// changes once that message is sent or given up.
const QString SEND = QStringLiteral("/rest/v1/rpc/send_support_message");
const QString THREADS = QStringLiteral("/rest/v1/rpc/member_support_threads");
const QString DETAIL = QStringLiteral("/rest/v1/rpc/member_support_detail");
const QString REFUSAL = QStringLiteral("Vyplňte predmet a správu (najviac 3000 znakov).");
const QString SENT = QStringLiteral("Správa bola uložená a podpora ju uvidí v administrácii.");
const QString EMOJI = QStringLiteral("😀"); // one code point, two UTF-16 units

// Adds up the send, list and detail calls, so a result of zero means the support page has not
// contacted the backend through any of them.
int support_requests(BackendServer &server) {
    return int(server.requests_to(SEND).size() + server.requests_to(THREADS).size() +
               server.requests_to(DETAIL).size());
}

// The support page with its loads answered.
void open_support(UiHarness &ui) {
    ui.app().show_screen(QStringLiteral("support"));
    // A failed QVERIFY in a helper returns from the helper alone. The test goes on, though Qt Test
    // has already marked it as failed.
    QVERIFY(ui.wait_until([&] { return ui.app().waits_in_flight() == 0; }));
    ui.flush(); // widgets added by the last answer show at the end of its frame
}

// Gives null when the page has no message form, which the signed-out cases use as their check.
QPlainTextEdit *body_field(UiHarness &ui) {
    return ui.find<QPlainTextEdit>(QStringLiteral("SupportMessageBody"));
}

void write_body(UiHarness &ui, const QString &text) {
    QPlainTextEdit *edit = body_field(ui);
    QVERIFY(edit);
    ui.click(edit);
    // Selecting the old text first makes the insert replace it, so the field ends up holding
    // exactly the given text.
    edit->selectAll();
    edit->insertPlainText(text); // as typed or pasted: textChanged fires
    ui.flush();
}

// Presses send and waits until the send (and any rebuild) is answered.
void press_send(UiHarness &ui) {
    auto *send = ui.find<KitButton>(QStringLiteral("SendSupportMessage"));
    QVERIFY(send);
    ui.click(send);
    QVERIFY(ui.wait_until([&] { return ui.app().waits_in_flight() == 0; }));
    ui.flush();
}

// Without any send the result is an empty object, whose values read as empty strings, so a
// comparison fails instead of crashing.
QJsonObject last_send(BackendServer &server) {
    const QList<tilvora::test::LoggedRequest> sends = server.requests_to(SEND);
    return sends.isEmpty() ? QJsonObject() : sends.last().object();
}

// A reference to the backend's own record, so assigning to its threads changes what the next load
// returns. The fixture account must exist on the server, since the pointer is not checked.
MemberAccount &member(UiHarness &ui) {
    return *ui.server().account(FIXTURE_EMAIL);
}

// The button texts in the order the page lists the threads, each made of subject and status.
QStringList thread_captions(UiHarness &ui) {
    QStringList captions;
    for (KitButton *entry :
         ui.app().findChildren<KitButton *>(QStringLiteral("SupportThreadEntry")))
        captions << entry->text();
    return captions;
}

} // namespace

// Each test builds its own harness as a local variable. It is gone when the test returns, so the
// closing check on network threads runs with no harness left.
class SupportScreenTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void signed_out_asks_to_sign_in_data();
    void signed_out_asks_to_sign_in();
    void send_rules_data();
    void send_rules();
    void subject_keeps_120_code_points_data();
    void subject_keeps_120_code_points();
    void retry_reuses_the_request_id_and_success_renews_it();
    void new_message_and_threads_renew_the_request_id();
    void answer_after_leaving_shows_nothing_data();
    void answer_after_leaving_shows_nothing();
    void loads_after_the_page_changed_are_dropped();
    void backend_texts_shown_as_sent();
    void status_labels_in_the_current_language();
    void failed_loads_say_so_and_keep_the_reply_form();
    void records_with_missing_texts_stay();
    void message_field_in_the_kit_look();
};

// Three ways to have no usable session, and the page must treat them alike: a prompt to sign in,
// no form and no request.
void SupportScreenTest::signed_out_asks_to_sign_in_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("not signed in") << "signed out";
    QTest::newRow("verified, session lost") << "session lost";
    QTest::newRow("no account server") << "unconfigured";
}

void SupportScreenTest::signed_out_asks_to_sign_in() {
    QFETCH(QString, state);
    UiHarness ui(UiHarness::Options{.configured = state != QLatin1String("unconfigured")});
    if (state == QLatin1String("session lost")) {
        QVERIFY(ui.sign_in_member());
        // Signing in first and then dropping the session leaves an app that has known a member but
        // can no longer make calls for one.
        ui.accounts()->clear_session();
    }
    // Signing in may have left requests in the log, so it is emptied and the count below covers
    // the page alone.
    ui.server().clear_log();
    open_support(ui);
    QVERIFY(ui.find_text(QStringLiteral("Pre odoslanie správy sa prihláste do svojho účtu.")));
    QVERIFY(!body_field(ui));
    QVERIFY(!ui.find<KitButton>(QStringLiteral("SendSupportMessage")));
    // A request id belongs to a message that can be sent, so without a form none is made.
    QVERIFY(ui.app().support_request_id.isEmpty());
    QCOMPARE(support_requests(ui.server()), 0);
    QVERIFY(ui.click_text(QStringLiteral("Prihlásiť sa")));
    QCOMPARE(ui.app().screen, QStringLiteral("login"));
}

// Rows for what may be sent. The limit of 3000 counts code points of the text as typed, before
// trimming: 3000 letters and a blank are refused although trimming would bring them back to 3000.
// A new thread needs a subject that is more than blanks, while a reply needs none.
void SupportScreenTest::send_rules_data() {
    QTest::addColumn<bool>("reply");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("sent");
    const QString a3000(3000, u'a');
    QTest::newRow("spaces and line breaks only")
        << false << "Kupón" << QStringLiteral("  \n \t\n  ") << false;
    QTest::newRow("exactly 3000") << false << "Kupón" << a3000 << true;
    QTest::newRow("3001") << false << "Kupón" << QString(3001, u'a') << false;
    QTest::newRow("3000 and a blank at the end") << false << "Kupón" << a3000 + u' ' << false;
    // 2999 letters and one emoji are 3000 code points but 3001 UTF-16 units, so a check on
    // QString::size() would wrongly refuse this row.
    QTest::newRow("emoji at the limit") << false << "Kupón" << QString(2999, u'a') + EMOJI << true;
    QTest::newRow("emoji past the limit") << false << "Kupón" << a3000 + EMOJI << false;
    QTest::newRow("new thread, subject of blanks") << false << "   "
                                                   << "Dobrý deň" << false;
    QTest::newRow("new thread, no subject") << false << ""
                                            << "Dobrý deň" << false;
    QTest::newRow("reply without subject") << true << ""
                                           << "Ďakujem" << true;
    QTest::newRow("reply of exactly 3000") << true << "" << a3000 << true;
    QTest::newRow("reply of 3001") << true << "" << QString(3001, u'a') << false;
    QTest::newRow("body trimmed when sent") << false << " Kupón "
                                            << "\n  Dobrý deň \n"
                                            << true;
}

// One path for both outcomes. A refused message must not reach the backend and must stay in the
// draft; an accepted one is checked in the request's arguments and then in the page, which moves
// on to the thread.
void SupportScreenTest::send_rules() {
    QFETCH(bool, reply);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(bool, sent);
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    const QString thread_id = member(ui).support_threads.first().id;
    app.support_subject_draft = subject; // typed earlier; a reply carries it as it stands
    // Selecting the thread before the page opens is what turns the form into a reply, which has no
    // subject field to check.
    if (reply)
        app.selected_support_id = thread_id;
    open_support(ui);
    if (!reply)
        QCOMPARE(ui.field(QStringLiteral("Predmet"))->text(), subject);
    write_body(ui, body);
    // Read before the press, because a successful send replaces the id and the old one would be
    // lost for the comparison.
    const QString request_id = app.support_request_id;
    ui.server().clear_log();
    press_send(ui);

    QCOMPARE(ui.server().requests_to(SEND).size(), sent ? 1 : 0);
    if (!sent) {
        QCOMPARE(app.feedback->text(), REFUSAL);
        QVERIFY(app.feedback->isVisible());
        // The draft keeps the text untrimmed, so the member can correct exactly what was typed.
        QCOMPARE(app.support_body_draft, body);
        return;
    }
    const QJsonObject arguments = last_send(ui.server());
    QCOMPARE(arguments.value("p_request_id").toString(), request_id);
    // Only the body is trimmed. In the last row the subject goes out as " Kupón " with its blanks,
    // while the body arrives as "Dobrý deň".
    QCOMPARE(arguments.value("p_subject").toString(), subject); // as typed
    QCOMPARE(arguments.value("p_body").toString(), body.trimmed());
    // isNull is true for a JSON null and false for a missing key, so a new thread has to send the
    // argument explicitly as null.
    QCOMPARE(arguments.value("p_thread_id").isNull(), !reply);
    if (reply)
        QCOMPARE(arguments.value("p_thread_id").toString(), thread_id);
    // The page now shows the thread, with the confirmation under its heading.
    QCOMPARE(app.screen, QStringLiteral("support"));
    QVERIFY(!app.selected_support_id.isEmpty());
    QCOMPARE(app.feedback->text(), SENT);
    QVERIFY(app.support_body_draft.isEmpty());
    QVERIFY(app.support_subject_draft.isEmpty());
    QVERIFY(!app.support_request_id.isEmpty());
    // A fresh id must be ready at once. Reusing the old one would make the next message look like
    // a repeat of this one.
    QVERIFY(app.support_request_id != request_id);
    QVERIFY(ui.find_text(body.trimmed()));
}

// The cut must fall between code points. With 119 letters in front, an emoji is the 120th and
// stays whole, though the text then has 121 UTF-16 units; 120 emoji take 240 units. The limit of
// QLineEdit itself counts units and could not express this.
void SupportScreenTest::subject_keeps_120_code_points_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("150 letters") << QString(150, u'x') << QString(120, u'x');
    QTest::newRow("emoji as the 120th")
        << QString(119, u'x') + EMOJI + QStringLiteral("yy") << QString(119, u'x') + EMOJI;
    QTest::newRow("emoji as the 121st") << QString(120, u'x') + EMOJI << QString(120, u'x');
    QTest::newRow("120 emoji") << EMOJI.repeated(130) << EMOJI.repeated(120);
}

void SupportScreenTest::subject_keeps_120_code_points() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    open_support(ui);
    QLineEdit *subject = ui.field(QStringLiteral("Predmet"));
    QVERIFY(subject);
    ui.type(subject, pasted);
    QCOMPARE(subject->text(), kept);
    // The draft has to hold the shortened text as well, or the next visit would bring the cut
    // characters back.
    QCOMPARE(ui.app().support_subject_draft, kept);
    // The draft outlives the page.
    ui.app().show_screen(QStringLiteral("help"));
    // Opening the page again builds a new field, so its text can only come from the draft.
    open_support(ui);
    QCOMPARE(ui.field(QStringLiteral("Predmet"))->text(), kept);
}

// The id lets a repeated send be recognised as the same message, so it must survive a failure and
// a visit to another page, and change only after success.
void SupportScreenTest::retry_reuses_the_request_id_and_success_renews_it() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    open_support(ui);
    ui.type(ui.field(QStringLiteral("Predmet")), QStringLiteral("Karta"));
    write_body(ui, QStringLiteral("Nenačíta sa mi karta."));
    const QString first_id = app.support_request_id;
    QVERIFY(!first_id.isEmpty());

    // A proxy in between fails the send.
    ui.server().enqueue(SEND, ScriptedAnswer::gateway_page(502));
    press_send(ui);
    QVERIFY(app.feedback->isVisible());
    // The wording of the failure is left open here; it must merely be present and not claim that
    // the message was sent.
    QVERIFY(!app.feedback->text().isEmpty() && app.feedback->text() != SENT);
    auto *send = ui.find<KitButton>(QStringLiteral("SendSupportMessage"));
    // The button must be usable again after the failure, or the member could not retry.
    QVERIFY(send->isEnabled());
    QCOMPARE(app.support_request_id, first_id);
    QCOMPARE(ui.field(QStringLiteral("Predmet"))->text(), QStringLiteral("Karta"));
    QCOMPARE(body_field(ui)->toPlainText(), QStringLiteral("Nenačíta sa mi karta."));

    // A visit elsewhere and back keeps the id too.
    app.show_screen(QStringLiteral("help"));
    open_support(ui);
    QCOMPARE(app.support_request_id, first_id);

    press_send(ui);
    press_send(ui); // the second press is refused: the message is gone from the form
    const QList<tilvora::test::LoggedRequest> sends = ui.server().requests_to(SEND);
    // Two requests for three presses: the failed one, the retry and nothing for the last press.
    // Both carry the first id, and the account ends up with a single thread.
    QCOMPARE(sends.size(), 2);
    QCOMPARE(sends.at(0).object().value("p_request_id").toString(), first_id);
    QCOMPARE(sends.at(1).object().value("p_request_id").toString(), first_id);
    QCOMPARE(member(ui).support_threads.size(), 1);
    QVERIFY(!app.support_request_id.isEmpty());
    QVERIFY(app.support_request_id != first_id);

    // The next message, a reply in the new thread, carries the new id.
    write_body(ui, QStringLiteral("Už to funguje."));
    // Taken after the reply is written, which shows that typing goes with the renewed id through
    // to the request.
    const QString second_id = app.support_request_id;
    press_send(ui);
    QCOMPARE(last_send(ui.server()).value("p_request_id").toString(), second_id);
    // The sent message and the reply sit in the same thread, so the reply did not open a second
    // one.
    QCOMPARE(member(ui).support_threads.first().messages.size(), 2);
}

// Switching to a thread or back to a new message gives up the text being written, so the body is
// emptied and the id renewed. The subject is kept for the next new message.
void SupportScreenTest::new_message_and_threads_renew_the_request_id() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    open_support(ui);
    ui.type(ui.field(QStringLiteral("Predmet")), QStringLiteral("Iná otázka"));
    write_body(ui, QStringLiteral("Rozpísaná správa"));
    const QString first_id = app.support_request_id;

    QCOMPARE(thread_captions(ui).size(), 1);
    ui.click(app.findChild<KitButton *>(QStringLiteral("SupportThreadEntry")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();
    QCOMPARE(app.selected_support_id, member(ui).support_threads.first().id);
    QVERIFY(app.support_body_draft.isEmpty());
    QVERIFY(!app.support_request_id.isEmpty() && app.support_request_id != first_id);
    QVERIFY(ui.find_text(QStringLiteral("Ďakujeme, kupón sme vám obnovili.")));
    QVERIFY(ui.find_text(QStringLiteral("Podpora TILVORA")));
    // Despite its name this holds the request id in use while the thread is open, to be compared
    // after the switch back to a new message.
    const QString thread_id = app.support_request_id;

    QVERIFY(ui.click_text(QStringLiteral("Nová správa")));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();
    QVERIFY(app.selected_support_id.isEmpty());
    QVERIFY(app.support_request_id != thread_id);
    // The subject typed before the thread was opened is still there.
    QCOMPARE(ui.field(QStringLiteral("Predmet"))->text(), QStringLiteral("Iná otázka"));
    QVERIFY(body_field(ui)->toPlainText().isEmpty());
}

void SupportScreenTest::answer_after_leaving_shows_nothing_data() {
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("success") << true;
    QTest::newRow("failure") << false;
}

// The send is held at the backend while the member goes back to the help page, and is then
// answered. Neither outcome may show a message there, but both must leave the right state for the
// next visit.
void SupportScreenTest::answer_after_leaving_shows_nothing() {
    QFETCH(bool, succeeds);
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    open_support(ui);
    ui.type(ui.field(QStringLiteral("Predmet")), QStringLiteral("Otázka"));
    write_body(ui, QStringLiteral("Dobrý deň"));
    const QString request_id = app.support_request_id;
    ui.server().hold(SEND);
    ui.click(ui.find<KitButton>(QStringLiteral("SendSupportMessage")));
    QVERIFY(ui.server().wait_for_held(1));
    // While the send is under way the button is disabled, so a second press cannot send the
    // message twice.
    QVERIFY(!ui.find<KitButton>(QStringLiteral("SendSupportMessage"))->isEnabled());

    ui.press_back(); // to help, while the send is under way
    QCOMPARE(app.screen, QStringLiteral("help"));
    if (succeeds)
        QVERIFY(ui.server().release_one());
    else
        QVERIFY(ui.server().release_one(
            ScriptedAnswer::rpc_error(400, QStringLiteral("P0001"), QStringLiteral("Chyba"))));
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();
    QCOMPARE(app.screen, QStringLiteral("help"));
    QVERIFY(app.feedback->isHidden());
    // All labels are searched and not just the feedback one, so a text that landed elsewhere on
    // the help page is caught too.
    for (TextLabel *label : app.findChildren<TextLabel *>())
        QVERIFY(label->text() != SENT && label->text() != QStringLiteral("Chyba"));

    open_support(ui);
    if (succeeds) {
        // The next visit opens the new thread with what was sent.
        QVERIFY(!app.selected_support_id.isEmpty());
        QVERIFY(ui.find_text(QStringLiteral("Otázka")));
        QVERIFY(ui.find_text(QStringLiteral("Dobrý deň")));
        QVERIFY(app.support_request_id != request_id);
    } else {
        QVERIFY(app.selected_support_id.isEmpty());
        // After the failure the visit continues the same message: same id, same body and no thread
        // selected, ready for a retry.
        QCOMPARE(app.support_request_id, request_id);
        QCOMPARE(body_field(ui)->toPlainText(), QStringLiteral("Dobrý deň"));
    }
    QVERIFY(app.feedback->isHidden());
}

void SupportScreenTest::loads_after_the_page_changed_are_dropped() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.selected_support_id = member(ui).support_threads.first().id;
    // Two detail answers are held, one for each of the two builds of the page that follow.
    ui.server().hold(DETAIL, 2);
    app.show_screen(QStringLiteral("support"));
    QVERIFY(ui.server().wait_for_held(1));
    // The page frame is complete at the first wait.
    QVERIFY(app.feedback);
    QVERIFY(ui.find_text(QStringLiteral("Nová správa")));
    app.show_screen(QStringLiteral("support")); // a fresh build starts its own loads
    QVERIFY(ui.server().wait_for_held(2));
    ui.server().release_one(); // the older build's answer
    // The flush gives the older answer its chance to be handled while the newer one is still held,
    // so a page that accepted it would end up with a double heading or double messages.
    ui.flush();
    ui.server().release_all();
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();
    // Only the live build shows the thread: one heading, one set of messages.
    QCOMPARE(ui.find_all_text(QStringLiteral("Kupón sa nenačítal")).size(), 1);
    QCOMPARE(ui.find_all_text(QStringLiteral("Ďakujeme, kupón sme vám obnovili.")).size(), 1);
    QCOMPARE(app.findChildren<KitButton *>(QStringLiteral("SupportThreadEntry")).size(), 1);

    // An answer that arrives after sign-out changes nothing either.
    ui.server().hold(THREADS);
    app.show_screen(QStringLiteral("support"));
    QVERIFY(ui.server().wait_for_held(1));
    // The session ends while the list is still held, so the answer arrives for a member who is no
    // longer signed in, and no thread entry may appear.
    ui.accounts()->clear_session();
    ui.server().release_all();
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();
    QVERIFY(app.findChildren<KitButton *>(QStringLiteral("SupportThreadEntry")).isEmpty());
}

void SupportScreenTest::backend_texts_shown_as_sent() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    // The app runs in Hungarian so that a text passed through the catalog by mistake would come
    // out changed.
    AppLocale::set_code(QStringLiteral("hu"), false);
    SupportThreadState thread;
    thread.id = tilvora::test::fixture_id(77);
    // Markup and "&" must appear as plain characters: a label that read them as rich text, or a
    // button that read "&" as a shortcut mark, would show something else.
    thread.subject = QStringLiteral("<b>Kupón</b> & zľava");
    thread.status = QStringLiteral("answered");
    thread.messages = {{QStringLiteral("member"), QStringLiteral("<i>Kde</i> &amp; kedy?")},
                       {QStringLiteral("staff"), QStringLiteral("Zatvorené")}};
    member(ui).support_threads = {thread};
    open_support(ui);
    // Only the status is translated in the caption; the subject before it stays as it was sent.
    QCOMPARE(thread_captions(ui), QStringList{QStringLiteral("<b>Kupón</b> & zľava · ") +
                                              AppLocale::t(QStringLiteral("Odpovedané"))});
    KitButton *entry = ui.app().findChild<KitButton *>(QStringLiteral("SupportThreadEntry"));
    QVERIFY(entry->shortcut().isEmpty()); // "&" marks no shortcut
    ui.click(entry);
    QVERIFY(ui.wait_until([&] { return ui.app().waits_in_flight() == 0; }));
    ui.flush();
    QVERIFY(ui.find_text(QStringLiteral("<b>Kupón</b> & zľava")));
    QVERIFY(ui.find_text(QStringLiteral("<i>Kde</i> &amp; kedy?")));
    // A message that reads like a catalog text stays as sent.
    bool literal = false;
    for (TextLabel *label : ui.app().findChildren<TextLabel *>())
        literal = literal || label->text() == QStringLiteral("Zatvorené");
    QVERIFY(literal);
    // Shows that the check above means something: the catalog does translate this word, so finding
    // it unchanged proves that the message was not looked up.
    QVERIFY(AppLocale::t(QStringLiteral("Zatvorené")) != QStringLiteral("Zatvorené"));
}

void SupportScreenTest::status_labels_in_the_current_language() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    AppLocale::set_code(QStringLiteral("en"), false);
    QList<SupportThreadState> threads;
    // Three known statuses get a label in the current language. "Open" and "waiting" are not among
    // them, since the match is exact in upper and lower case, and are shown as sent.
    const QStringList statuses{"open", "answered", "closed", "Open", "waiting"};
    for (int i = 0; i < statuses.size(); ++i)
        threads.append(SupportThreadState{
            tilvora::test::fixture_id(40 + i), QStringLiteral("T%1").arg(i), statuses.at(i), {}});
    member(ui).support_threads = threads;
    open_support(ui);
    QCOMPARE(thread_captions(ui),
             (QStringList{"T0 · " + AppLocale::t("Nová požiadavka"),
                          "T1 · " + AppLocale::t("Odpovedané"), "T2 · " + AppLocale::t("Vyriešené"),
                          "T3 · Open", "T4 · waiting"}));
    // If the catalog had no translation, the expected captions would equal the source text and the
    // test would prove little.
    QVERIFY(AppLocale::t(QStringLiteral("Vyriešené")) != QStringLiteral("Vyriešené"));

    member(ui).support_threads.clear();
    // With no threads on the account the list gives way to a sentence that says so.
    open_support(ui);
    QVERIFY(ui.find_text(QStringLiteral("Zatiaľ nemáte žiadne správy podpore.")));
}

void SupportScreenTest::failed_loads_say_so_and_keep_the_reply_form() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member(QStringLiteral("rich")));
    MainApp &app = ui.app();
    app.selected_support_id = member(ui).support_threads.first().id;
    // Both answers succeed without a record: the page's own fallback, in the
    // member's language.
    AppLocale::set_code(QStringLiteral("de"), false);
    // Both answers have status 200 but hold a bare value where the page expects a record, so
    // success at the HTTP level is not enough. The text is expected twice, once for the thread and
    // once for the list.
    ui.server().enqueue(DETAIL, ScriptedAnswer::json(200, QJsonValue(true)));
    ui.server().enqueue(THREADS, ScriptedAnswer::json(200, QJsonValue(3)));
    open_support(ui);
    QCOMPARE(ui.find_all_text(QStringLiteral("Die Daten konnten nicht geladen werden.")).size(), 2);
    // The form depends on the selected thread and not on its loaded content, so a reply is still
    // possible and must go to that thread.
    QVERIFY(body_field(ui));
    write_body(ui, QStringLiteral("Odpoveď aj bez načítaného vlákna"));
    press_send(ui);
    QCOMPARE(last_send(ui.server()).value("p_thread_id").toString(),
             member(ui).support_threads.first().id);
    QCOMPARE(app.feedback->text(), AppLocale::t(SENT));

    // A send that succeeds without a thread id keeps everything for a retry.
    write_body(ui, QStringLiteral("Ešte raz"));
    // Read after the earlier send has renewed it, so the comparison below concerns this message
    // alone.
    const QString request_id = app.support_request_id;
    ui.server().enqueue(SEND, ScriptedAnswer::json(200, QJsonObject{}));
    press_send(ui);
    QCOMPARE(app.feedback->text(),
             AppLocale::t(QStringLiteral("Správu sa nepodarilo odoslať. Skúste znova.")));
    // Without a thread id in the answer the page cannot tell that the message was stored. It
    // treats the send as failed and keeps the id and the text, so a retry repeats the same
    // request.
    QCOMPARE(app.support_request_id, request_id);
    QCOMPARE(app.support_body_draft, QStringLiteral("Ešte raz"));
}

void SupportScreenTest::records_with_missing_texts_stay() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    MainApp &app = ui.app();
    const QString without_status = tilvora::test::fixture_id(81);
    // One record lacks its status, one its subject and one its id. The first two stay, with an
    // empty part beside the separator; the third is left out, as there would be no thread to open.
    ui.server().enqueue(
        THREADS,
        ScriptedAnswer::json(
            200,
            QJsonObject{
                {"threads",
                 QJsonArray{QJsonObject{{"id", without_status}, {"subject", "Bez stavu"}},
                            QJsonObject{{"id", tilvora::test::fixture_id(82)}, {"status", "open"}},
                            QJsonObject{{"subject", "Bez id"}, {"status", "open"}}}}}));
    open_support(ui);
    QCOMPARE(
        thread_captions(ui),
        (QStringList{QStringLiteral("Bez stavu · "),
                     QStringLiteral(" · ") + AppLocale::t(QStringLiteral("Nová požiadavka"))}));

    // The thread opens; a message without body keeps its card, with its
    // author line and an empty text.
    ui.server().enqueue(
        DETAIL,
        ScriptedAnswer::json(
            200, QJsonObject{{"thread", QJsonObject{{"subject", "Bez stavu"}}},
                             {"messages", QJsonArray{QJsonObject{{"author_kind", "member"},
                                                                 {"body", "Dobrý deň"}},
                                                     QJsonObject{{"author_kind", "staff"}},
                                                     QJsonObject{{"body", "bez autora"}}}}}));
    // The first entry is the one without a status, so this also shows that an incomplete record
    // can still be opened by its id.
    ui.click(app.findChildren<KitButton *>(QStringLiteral("SupportThreadEntry")).first());
    QVERIFY(ui.wait_until([&] { return app.waits_in_flight() == 0; }));
    ui.flush();
    QCOMPARE(app.selected_support_id, without_status);
    QCOMPARE(ui.server().requests_to(DETAIL).last().object().value("p_id").toString(),
             without_status);
    QVERIFY(ui.find_text(QStringLiteral("Dobrý deň")));
    QVERIFY(ui.find_text(QStringLiteral("Podpora TILVORA")));
    // A message without an author cannot be given an author line, so it is left out, unlike the
    // one that only lacks its body.
    QVERIFY(!ui.find_text(QStringLiteral("bez autora")));
}

// The message field is the kit's box in f8fafc with the LINE border: its
// text starts at the box's inner margins, and it looks the same with the
// focus.
void SupportScreenTest::message_field_in_the_kit_look() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    open_support(ui);
    QPlainTextEdit *edit = body_field(ui);
    QVERIFY(edit);
    QVERIFY(edit->minimumHeight() >= 160);
    // cursorRect is measured in the viewport, so the point is mapped to the field before it is
    // compared with the margins, which count from the field's outer edge.
    const QPoint first_line =
        edit->viewport()->mapTo(edit, edit->cursorRect(QTextCursor(edit->document())).topLeft());
    // One pixel of difference is allowed in each direction.
    QVERIFY2(std::abs(first_line.x() - Style::BOX_MARGINS.left()) <= 1,
             qPrintable(QString::number(first_line.x())));
    QVERIFY2(std::abs(first_line.y() - Style::BOX_MARGINS.top()) <= 1,
             qPrintable(QString::number(first_line.y())));

    // The click puts the focus in the field before the picture is taken, so a focus frame or
    // another background would show up in the pixels.
    ui.click(edit);
    QVERIFY(edit->hasFocus());
    const QImage look = edit->grab().toImage();
    const int middle = look.height() / 2;
    // The field is empty, so the pixel in its centre is background and not text. The pixels at the
    // left and top edges must be the border colour.
    QCOMPARE(look.pixelColor(look.width() / 2, middle).rgb(), Style::FIELD_IDLE.rgb());
    QCOMPARE(look.pixelColor(0, middle).rgb(), Style::LINE.rgb());
    QCOMPARE(look.pixelColor(look.width() / 2, 0).rgb(), Style::LINE.rgb());
}

QTEST_MAIN(SupportScreenTest)
#include "test_support_screen.moc"
