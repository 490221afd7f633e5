// Support messages: the new-message and reply forms, a thread's messages and
// the list of the member's threads. The page loads what it shows while the
// member goes on using it; every answer is checked against the session and
// the page it was asked for before it touches anything.

#include "app/shell/main_app.h"

#include "app/screens/literal_text.h"

#include "app/shell/app_fonts.h"
#include "locale/localization.h"
#include "member/account_service.h"
#include "member/member_records.h"
#include "member/support_client.h"

#include <QBoxLayout>
#include <QJsonObject>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

namespace {

// Runs the support page: it shows either a new-message form or a chosen thread with a reply form,
// then the list of the member's threads, and sends what was typed. `selected_support_id` decides
// the mode, empty meaning a new message. The fields copy each change into the draft members, from
// which the send reads and a rebuilt page is filled again. `support_request_id` marks one message
// across repeated attempts and is cleared when the message is stored or the member turns to
// another thread. Loading and sending are coroutines, so members are touched after a wait only
// once the page object and the session have been checked.
constexpr int SUBJECT_LIMIT = 120; // code points
constexpr int BODY_LIMIT = 3000;   // code points
constexpr int HEADING_SIZE = 22;
constexpr int PROMPT_SIZE = 16;
constexpr int LOAD_FAILURE_SIZE = 14;
constexpr int AUTHOR_SIZE = 12;
constexpr int MESSAGE_SIZE = 15;
constexpr int BODY_CAPTION_SIZE = 14;
constexpr int HINT_SIZE = 13;
constexpr int BODY_MIN_HEIGHT = 160;
const QColor OWN_MESSAGE_FILL{0xf4, 0xf6, 0xfa};

const QString REFUSAL = QStringLiteral("Vyplňte predmet a správu (najviac 3000 znakov).");
const QString LOAD_FAILED = QStringLiteral("Údaje sa nepodarilo načítať.");
const QString SEND_FAILED = QStringLiteral("Správu sa nepodarilo odoslať. Skúste znova.");
const QString SENT = QStringLiteral("Správa bola uložená a podpora ju uvidí v administrácii.");

// The length of the prefix holding the first `limit` code points; a
// surrogate pair is never split.
qsizetype code_point_prefix(QStringView text, qsizetype limit) {
    qsizetype at = 0;
    // `at` counts UTF-16 units and `points` counts characters. For an emoji followed by "a" and a
    // limit of 1, the pair moves `at` by 2 and the loop ends with 2. A lone surrogate counts as
    // one character.
    for (qsizetype points = 0; at < text.size() && points < limit; ++points) {
        const bool pair =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        at += pair ? 2 : 1;
    }
    return at;
}

// Differs from size() outside the basic plane: one emoji has size 2 but counts as 1 here, the same
// measure as in code_point_prefix().
qsizetype code_points(QStringView text) {
    return text.toUcs4().size();
}

// An answer the page can read: ok with a record as data.
bool readable(const ServiceResult &result) {
    return result.ok && result.data.isObject();
}

// The service's own message wins when it reports a failure with a text. A successful answer that
// could not be read has no such message and gets the fallback.
QString failure_text(const ServiceResult &result, const QString &fallback) {
    return !result.ok && !result.error.isEmpty() ? result.error : fallback;
}

// A button caption from the backend: shown as given, and an "&" in it
// makes no keyboard shortcut.
void set_literal_caption(KitButton *button, const QString &caption) {
    button->setText(caption);
    // Has to follow setText(), which in Qt derives a shortcut from an "&" in the caption.
    button->setShortcut(QKeySequence());
}

QWidget *box_with_heading(MainApp &app, const QString &heading) {
    QWidget *box = app.column(app.body, Style::BODY_SPACING);
    app.text(box, heading, HEADING_SIZE);
    return box;
}

void subject_field(MainApp &app) {
    QLineEdit *subject = app.field(QStringLiteral("Predmet"), app.support_subject_draft);
    subject->setObjectName(QStringLiteral("SupportSubject"));
    QPointer<MainApp> owner = &app;
    QObject::connect(subject, &QLineEdit::textChanged, subject,
                     [owner, subject](const QString &value) {
                         // With 121 plain characters `keep` is 120, so the text is cut and
                         // setText() raises the signal again. That inner call finds 120 of 120 and
                         // stores the draft; the outer one returns without storing the longer
                         // value.
                         const qsizetype keep = code_point_prefix(value, SUBJECT_LIMIT);
                         if (keep < value.size()) {
                             subject->setText(value.left(keep)); // comes back here once more
                             return;
                         }
                         if (owner)
                             owner->support_subject_draft = value;
                     });
}

// Unlike the subject, the body is not cut while typing: a text over BODY_LIMIT stays in the field
// and is refused only when it is sent.
QPlainTextEdit *body_field(MainApp &app) {
    app.text(app.body, QStringLiteral("Vaša správa"), BODY_CAPTION_SIZE);
    auto *edit = new QPlainTextEdit(app.body);
    edit->setObjectName(QStringLiteral("SupportMessageBody"));
    edit->setMinimumHeight(BODY_MIN_HEIGHT);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setFont(AppFonts::sized(app.regular_font, Style::FIELD_TEXT_SIZE));
    // The draft is put in before the signal is connected, so filling the field does not write back
    // to the draft.
    edit->setPlainText(app.support_body_draft);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Style::INK);
    palette.setColor(QPalette::Highlight, Style::AQUA);
    palette.setColor(QPalette::HighlightedText, Style::INK);
    edit->setPalette(palette);
    // The kit's box, the same whether or not the field has the focus; the
    // text starts at the box's inner margins.
    edit->setStyleSheet(
        app.style(Style::FIELD_IDLE, Style::LINE).style_sheet(QStringLiteral("QPlainTextEdit")));
    edit->document()->setDocumentMargin(0);
    MainApp::append(app.body, edit);
    QPointer<MainApp> owner = &app;
    // The field is the connection's context, so the handler goes away with it; `owner` covers a
    // page object that is destroyed first.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [owner, edit] {
        if (owner)
            owner->support_body_draft = edit->toPlainText();
    });
    return edit;
}

void message_card(MainApp &app, const SupportThreadMessage &message) {
    QWidget *content = app.card(message.is_staff() ? Style::PALE : OWN_MESSAGE_FILL);
    app.text(content,
             message.is_staff() ? QStringLiteral("Podpora TILVORA") : QStringLiteral("Vaša správa"),
             AUTHOR_SIZE, Style::MUTED);
    literal_text(app, content, message.body, MESSAGE_SIZE);
}

} // namespace

void MainApp::support_screen() {
    // Runs up to its first wait; the router then finishes the page frame.
    build_support_page();
}

// Builds the page in order, pausing up to twice: for the chosen thread, if there is one, and for
// the list of threads. The member can act during each pause, so the code after it must pass
// still_here() before it adds anything.
QCoro::Task<> MainApp::build_support_page() {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    title(QStringLiteral("Pomoc a kontakt"));
    if (!verified || !accounts || !accounts->is_signed_in()) {
        text(body, QStringLiteral("Pre odoslanie správy sa prihláste do svojho účtu."), PROMPT_SIZE,
             Style::MUTED);
        button(body, QStringLiteral("Prihlásiť sa"),
               [this] { show_screen(QStringLiteral("login")); });
        co_return;
    }
    // An id is made only when there is none. A page rebuilt after a failed send therefore keeps
    // the old id, and a repeated send is recognisable as the same message.
    if (support_request_id.isEmpty())
        support_request_id = SupportClient::request_id();
    QPointer<AccountService> service = accounts;
    const qint64 epoch = service->session_epoch();
    const quint64 generation = page_generation();
    // True only while the page object, the given box and the service exist, and the session, page
    // generation and screen are those of the request. `self` is tested first because
    // page_generation() and `screen` belong to the page object. The box is passed in, since each
    // wait fills a different one.
    const auto still_here = [&](const QPointer<QWidget> &box) {
        return self && box && service && service->session_epoch() == epoch &&
               page_generation() == generation && screen == QLatin1String("support");
    };

    if (selected_support_id.isEmpty()) {
        box_with_heading(*this, QStringLiteral("Napísať podpore"));
        subject_field(*this);
    } else {
        QPointer<QWidget> box = column(body, Style::BODY_SPACING);
        box->setObjectName(QStringLiteral("SupportThread"));
        button(
            box, QStringLiteral("Nová správa"),
            [this] {
                // Clearing the thread id turns the rebuilt page into the new-message form. The
                // request id goes too, so the next message is not sent under the id of an
                // abandoned reply; the body draft goes because it was meant for this thread.
                selected_support_id.clear();
                support_request_id.clear();
                support_body_draft.clear();
                show_screen(QStringLiteral("support"));
            },
            false);
        const QJsonObject which{{QStringLiteral("p_id"), selected_support_id}};
        const ServiceResult answer =
            co_await service->call_rpc(QStringLiteral("member_support_detail"), which);
        if (!still_here(box))
            co_return;
        // A failed call, an answer that is not an object and a record that cannot be parsed all
        // end as an empty optional and share the failure text below.
        const std::optional<SupportThreadDetail> detail =
            readable(answer) ? parse_support_detail(answer.data) : std::nullopt;
        if (detail) {
            literal_text(*this, box, detail->subject, HEADING_SIZE);
            for (const SupportThreadMessage &message : detail->messages)
                message_card(*this, message);
        } else {
            text(box, failure_text(answer, LOAD_FAILED), LOAD_FAILURE_SIZE, Style::MUTED);
        }
    }

    // For a reply this line is reached only after the thread has answered, which puts the form
    // below its messages. A failed load does not stop here: the member can still write a reply.
    body_field(*this);
    text(body,
         QStringLiteral("Odpoveď nájdete v Mojich správach a po pripojení pošty aj vo svojom "
                        "e-maile."),
         HINT_SIZE, Style::MUTED);
    KitButton *send =
        button(body, QStringLiteral("Odoslať správu"), [this] { send_support_message(); });
    send->setObjectName(QStringLiteral("SendSupportMessage"));

    QPointer<QWidget> threads = box_with_heading(*this, QStringLiteral("Moje správy"));
    threads->setObjectName(QStringLiteral("SupportThreads"));
    // Called before the wait so that the form can be scrolled while the list loads, and once more
    // at the end for the entries added since.
    allow_touch_scroll(body);
    const ServiceResult answer =
        co_await service->call_rpc(QStringLiteral("member_support_threads"));
    if (!still_here(threads))
        co_return;
    const std::optional<QList<SupportThread>> list =
        readable(answer) ? parse_support_threads(answer.data) : std::nullopt;
    if (!list) {
        text(threads, failure_text(answer, LOAD_FAILED), LOAD_FAILURE_SIZE, Style::MUTED);
    } else if (list->isEmpty()) {
        text(threads, QStringLiteral("Zatiaľ nemáte žiadne správy podpore."), LOAD_FAILURE_SIZE,
             Style::MUTED);
    } else {
        for (const SupportThread &thread : *list) {
            // The action keeps its own copy of the id, because the parsed list ends with this
            // coroutine.
            const QString id = thread.id;
            KitButton *entry = button(
                threads, QString(),
                [this, id] {
                    // Opening a thread drops the body draft and the request id, so text written
                    // for one conversation is not sent to another. The page is then built anew in
                    // reply mode.
                    selected_support_id = id;
                    support_request_id.clear();
                    support_body_draft.clear();
                    show_screen(QStringLiteral("support"));
                },
                false);
            entry->setObjectName(QStringLiteral("SupportThreadEntry"));
            set_literal_caption(entry,
                                thread.subject + QStringLiteral(" · ") +
                                    AppLocale::t(SupportClient::status_label(thread.status)));
        }
    }
    allow_touch_scroll(body);
}

// Sends the drafts as they stand at the press and works on copies of them, since the member may go
// on typing during the wait. It checks the input, locks the button, calls the service and then
// either opens the stored thread or unlocks the button for another try.
QCoro::Task<> MainApp::send_support_message() {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    const QString typed_body = support_body_draft;
    const QString message = typed_body.trimmed();
    const bool reply = !selected_support_id.isEmpty();
    // The limit applies to the text as typed, outer blanks included: 2999 letters and two blanks
    // make 3001 and are refused, although the trimmed message would fit. A subject is demanded
    // only for a new thread.
    if (message.isEmpty() || code_points(typed_body) > BODY_LIMIT ||
        (!reply && support_subject_draft.trimmed().isEmpty())) {
        note(REFUSAL);
        co_return;
    }
    QPointer<AccountService> service = accounts;
    if (!service)
        co_return;
    QPointer<KitButton> send = findChild<KitButton *>(QStringLiteral("SendSupportMessage"));
    // Disabled until the answer arrives, so a second press cannot start a parallel send. The
    // pointer is guarded because the page may be rebuilt in the meantime.
    if (send)
        send->setEnabled(false);
    const quint64 generation = page_generation();
    const qint64 epoch = service->session_epoch();
    const QString typed_subject = support_subject_draft;
    QJsonObject arguments;
    arguments.insert(QStringLiteral("p_request_id"), support_request_id);
    // A null thread id marks a new thread; a reply names the thread it belongs to.
    arguments.insert(QStringLiteral("p_thread_id"),
                     reply ? QJsonValue(selected_support_id) : QJsonValue(QJsonValue::Null));
    arguments.insert(QStringLiteral("p_subject"), typed_subject);
    arguments.insert(QStringLiteral("p_body"), message);
    const ServiceResult answer =
        co_await service->call_rpc(QStringLiteral("send_support_message"), arguments);
    // Only the page object and the session are tested here, not the page generation: a message
    // that was stored must update the drafts and ids even if the member has moved to another page.
    if (!self || !service || service->session_epoch() != epoch)
        co_return; // another sign-in (or none) owns the page now

    const std::optional<QString> thread_id =
        readable(answer) ? parse_sent_thread_id(answer.data) : std::nullopt;
    if (thread_id) {
        // What the member typed while the send was under way is kept.
        if (support_body_draft == typed_body)
            support_body_draft.clear();
        if (support_subject_draft == typed_subject)
            support_subject_draft.clear();
        // Cleared before the page is rebuilt, because build_support_page() makes a fresh id only
        // when it finds none. The next message then counts as a new one.
        support_request_id.clear();
        selected_support_id = *thread_id;
        // The thread just written to opens only if the support page is still showing; from
        // elsewhere the member is not pulled back, and the thread stays selected for the next
        // visit.
        if (screen == QLatin1String("support")) {
            show_screen(QStringLiteral("support"));
            note(SENT);
        }
        co_return;
    }
    // The drafts, the thread and the request id stay, so a second press
    // sends the same request and the backend can drop a duplicate.
    if (!send || page_generation() != generation)
        co_return;
    // Reached only on the same page that started the send, so the failure note appears next to the
    // form it concerns.
    send->setEnabled(true);
    note(failure_text(answer, SEND_FAILED));
}
