// The periodic inbox refresh, the notifications page, marking notices read
// and the reward popups with their acknowledgements.

#include "app/dialogs/reward_dialog.h"
#include "app/screens/inbox_lists.h"
#include "app/shell/app_clock.h"
#include "app/shell/main_app.h"
#include "member/account_service.h"
#include "member/member_inbox.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The backend takes at most this many ids in one marking.
constexpr int MARK_READ_LIMIT = 200;

qint64 now_seconds() {
    return AppClock::now().toSecsSinceEpoch();
}

// The feedback line remembers the refresh failure it shows, so that a later
// successful refresh can take it back without touching any other note.
constexpr char REFRESH_FAILURE[] = "refresh_failure";

void take_back_refresh_failure(TextLabel *line) {
    if (line && line->isVisibleTo(line->window()) &&
        line->property(REFRESH_FAILURE).toString() == line->text())
        line->hide();
}

QJsonObject id_arguments(const QStringList &ids) {
    return QJsonObject{{QStringLiteral("p_ids"), QJsonArray::fromStringList(ids)}};
}

// Opens the reward dialog above the page; `opens_reward` says whether its
// "open" leads to the reward or only closes it.
void open_reward_dialog(MainApp &app, RewardDialog::Reward reward, const QString &kind,
                        const QString &notice_id, bool opens_reward) {
    auto *dialog = new RewardDialog(app, std::move(reward), kind, notice_id);
    app.reward_dialog = dialog;
    QObject::connect(
        dialog, &DialogLayer::finished, &app, [&app, opens_reward](const QString &destination) {
            app.close_reward_popup(opens_reward && destination == QLatin1String("open"));
        });
    app.add_dialog(dialog);
}

// The picture of the coupon or gift a notice announces, whether or not it
// is still available; a message has none.
void notice_picture(MainApp &app, QWidget *column, const NoticeRecord &notice) {
    if (notice.kind == QLatin1String("message"))
        return;
    if (notice.kind == QLatin1String("gift")) {
        for (const GiftRecord &gift : std::as_const(app.personal_gifts)) {
            if (MemberInbox::announces(notice, gift.id)) {
                app.reward_image(column, gift.image_path, MainApp::SQUARE_RATIO);
                return;
            }
        }
        return;
    }
    for (const CouponRecord &coupon : std::as_const(app.rewards.coupons)) {
        if (MemberInbox::announces(notice, coupon.id)) {
            app.reward_image(column, coupon.image_path, MainApp::BANNER_RATIO);
            return;
        }
    }
}

QString notice_icon(const NoticeRecord &notice) {
    if (notice.kind == QLatin1String("gift"))
        return QStringLiteral("gift");
    if (notice.kind == QLatin1String("message"))
        return QStringLiteral("bell");
    return QStringLiteral("coupons");
}

void notice_card(MainApp &app, const NoticeRecord &notice) {
    QWidget *column = app.card(notice.is_read() ? Style::WHITE : Style::PALE);
    column->parentWidget()->setObjectName(QStringLiteral("NoticeCard"));
    KitButton *entry =
        app.menu_row(column, notice.title.isEmpty() ? QStringLiteral("Nová výhoda") : notice.title,
                     notice_icon(notice), [&app, notice] { app.open_member_notice(notice); });
    entry->setObjectName(QStringLiteral("NoticeRow"));
    entry->setProperty("notice_icon", notice_icon(notice));
    notice_picture(app, column, notice);
    app.text(column, notice.body, 15, Style::MUTED);
    app.text(column, MemberInbox::display_time(notice.created_at), 12, Style::MUTED);
}

} // namespace

const QStringList MainApp::POPUP_SCREENS{QStringLiteral("home"), QStringLiteral("coupons"),
                                         QStringLiteral("gift"), QStringLiteral("notifications")};

InboxLists InboxLists::of(const MainApp &app) {
    return InboxLists{app.rewards.coupons, app.personal_gifts, app.member_notices,
                      app.member_stores};
}

// --- refresh ---

QCoro::Task<> MainApp::refresh_member_inbox() {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (!service || !service->is_signed_in() || inbox_refreshing)
        co_return;
    // A flow (a save on "personal", "settings" or "language") may apply its
    // snapshot while this answer is awaited; the backend read this one
    // earlier, so it must not replace the newer state. It is dropped and asked
    // for once more; an answer overtaken a second time is dropped for good.
    constexpr int MAX_REQUESTS = 2;
    InboxLists before;
    ServiceResult result;
    for (int requests = 1;; ++requests) {
        inbox_refreshing = true;
        emit inbox_refresh_started();
        before = InboxLists::of(*this);
        const quint64 generation = snapshot_generation_;
        result = co_await service->snapshot();
        if (!self)
            co_return;
        inbox_refreshing = false;
        // Signed out or the session lost meanwhile: the answer is nobody's.
        if (!service || !service->is_signed_in())
            co_return;
        if (snapshot_generation_ == generation)
            break;
        if (requests == MAX_REQUESTS)
            co_return;
    }
    // Taken after the wait: a tab the member chose meanwhile is the one to keep.
    const bool tab = used_filter;
    if (result.ok && result.data.isObject() && apply_account_snapshot(result.data)) {
        used_filter = tab; // the coupons page keeps the member's tab
        defer([this] { maybe_show_reward_popup(); });
        take_back_refresh_failure(feedback);
        if (!reward_dialog && !welcome_dialog && REFRESH_SCREENS.contains(screen) &&
            InboxLists::of(*this) != before)
            show_screen(screen);
        co_return;
    }
    if (screen == QLatin1String("gift") || screen == QLatin1String("notifications")) {
        note(result.ok || result.error.isEmpty()
                 ? QStringLiteral("Údaje sa nepodarilo obnoviť. Skúste znova.")
                 : result.error);
        if (feedback)
            feedback->setProperty(REFRESH_FAILURE, feedback->text());
    }
}

// --- the notifications page ---

void MainApp::notifications() {
    title(QStringLiteral("Upozornenia"));
    button(
        body, QStringLiteral("Obnoviť upozornenia"), [this] { refresh_member_inbox(); }, false);
    if (MemberInbox::unread(member_notices) > 0)
        button(
            body, QStringLiteral("Označiť ako prečítané"), [this] { mark_server_notices_read(); },
            false);
    if (member_notices.isEmpty())
        text(body, QStringLiteral("Keď pre vás pripravíme niečo nové, nájdete to tu."), 18,
             Style::MUTED);
    for (const NoticeRecord &notice : std::as_const(member_notices))
        notice_card(*this, notice);
}

// --- marking notices read ---

QCoro::Task<> MainApp::mark_server_notices_read() {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (inbox_refreshing || !service)
        co_return;
    QStringList ids;
    for (const NoticeRecord &notice : std::as_const(member_notices)) {
        if (ids.size() == MARK_READ_LIMIT)
            break;
        if (!notice.is_read() && !notice.id.isEmpty())
            ids << notice.id;
    }
    if (ids.isEmpty())
        co_return;
    inbox_refreshing = true;
    const ServiceResult result =
        co_await service->call_rpc(QStringLiteral("mark_member_notices_read"), id_arguments(ids));
    if (!self)
        co_return;
    inbox_refreshing = false;
    if (result.ok) {
        // The read marks arrive with the refreshed snapshot.
        co_await refresh_member_inbox();
        co_return;
    }
    note(result.error.isEmpty() ? QStringLiteral("Upozornenia sa nepodarilo označiť.")
                                : result.error);
}

// --- popups ---

void MainApp::maybe_show_reward_popup() {
    emit popup_check_ran();
    if (!verified || account_busy || welcome_dialog || reward_dialog ||
        !POPUP_SCREENS.contains(screen))
        return;
    const QList<PopupCandidate> candidates = MemberInbox::popup_candidates(
        member_notices, rewards.coupons, personal_gifts, reward_popups_shown, now_seconds());
    if (candidates.isEmpty())
        return;
    const PopupCandidate &first = candidates.first();
    RewardDialog::Reward reward;
    std::visit([&reward](const auto &record) { reward = record; }, first.reward);
    open_reward_dialog(*this, reward, first.kind, first.notice.id, true);
}

void MainApp::close_reward_popup(bool open) {
    QPointer<DialogLayer> dialog = reward_dialog;
    reward_dialog = nullptr;
    if (!dialog)
        return;
    const QString notice_id = dialog->notice_id;
    const auto *popup = qobject_cast<RewardDialog *>(dialog.data());
    const QString kind = popup ? popup->reward_kind() : QString();
    const QString code = popup ? popup->coupon_code() : QString();
    // Its own signal may have brought us here: free it at the end of the frame.
    dialog->hide();
    dialog->setParent(nullptr);
    dialog->deleteLater();
    if (!notice_id.isEmpty()) {
        reward_popups_shown.insert(notice_id);
        acknowledge_reward_popup(notice_id);
    }
    if (open && kind == QLatin1String("coupon")) {
        selected_coupon_code = code;
        show_screen(QStringLiteral("coupon_detail"));
    } else if (open) {
        show_screen(QStringLiteral("gift"));
    } else {
        defer([this] { maybe_show_reward_popup(); });
    }
}

QCoro::Task<> MainApp::acknowledge_reward_popup(QString notice_id) {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (!service)
        co_return;
    const qint64 epoch = service->session_epoch();
    const QJsonObject arguments = id_arguments(QStringList(notice_id));
    const ServiceResult result =
        co_await service->call_rpc(QStringLiteral("mark_member_notices_presented"), arguments);
    if (!self || !service || service->session_epoch() != epoch || !result.ok)
        co_return;
    const qint64 now = now_seconds();
    for (NoticeRecord &notice : member_notices) {
        if (notice.id == notice_id)
            mark_presented(notice, now);
    }
}

void MainApp::open_member_notice(const NoticeRecord &notice) {
    if (notice.kind == QLatin1String("message")) {
        if (reward_dialog || welcome_dialog)
            return;
        open_reward_dialog(*this, MessageReward{notice.id, notice.title, notice.body}, notice.kind,
                           notice.id, false);
        return;
    }
    if (notice.kind == QLatin1String("coupon")) {
        const qint64 now = now_seconds();
        for (const CouponRecord &coupon : std::as_const(rewards.coupons)) {
            if (MemberInbox::announces(notice, coupon.id) && MemberInbox::available(coupon, now)) {
                selected_coupon_code = coupon.code;
                show_screen(QStringLiteral("coupon_detail"));
                return;
            }
        }
        show_screen(QStringLiteral("coupons"));
        return;
    }
    show_screen(QStringLiteral("gift"));
}

void MainApp::dismiss_welcome() {
    if (welcome_dialog) {
        welcome_dialog->hide();
        welcome_dialog->setParent(nullptr);
        welcome_dialog->deleteLater();
    }
    welcome_dialog = nullptr;
    defer([this] { maybe_show_reward_popup(); });
}
