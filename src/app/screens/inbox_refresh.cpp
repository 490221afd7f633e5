// The notifications page, the periodic inbox refresh and the reward popups.

#include "app/shell/main_app.h"
#include "member/account_service.h"

#include <QDateTime>

void MainApp::notifications() {
    title(QStringLiteral("Upozornenia"));
}

QCoro::Task<> MainApp::refresh_member_inbox() {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (!service || !service->is_signed_in() || inbox_refreshing)
        co_return;
    inbox_refreshing = true;
    emit inbox_refresh_started();
    const ServiceResult result = co_await service->snapshot();
    if (!self)
        co_return;
    inbox_refreshing = false;
    // Applying the snapshot to the member state comes with the account flows.
    Q_UNUSED(result);
}

void MainApp::maybe_show_reward_popup() {
    // Choosing and opening the pending popup comes with the reward dialog.
    emit popup_check_ran();
}

void MainApp::close_reward_popup(bool open) {
    Q_UNUSED(open); // opening the reward comes with the reward dialog
    QPointer<DialogLayer> dialog = reward_dialog;
    reward_dialog = nullptr;
    if (!dialog)
        return;
    const QString notice_id = dialog->notice_id;
    dialog->hide();
    dialog->setParent(nullptr);
    dialog->deleteLater();
    if (!notice_id.isEmpty()) {
        reward_popups_shown.insert(notice_id);
        acknowledge_reward_popup(notice_id);
    }
    QMetaObject::invokeMethod(
        this, [this] { maybe_show_reward_popup(); }, Qt::QueuedConnection);
}

QCoro::Task<> MainApp::acknowledge_reward_popup(QString notice_id) {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (!service)
        co_return;
    const qint64 epoch = service->session_epoch();
    QJsonArray ids;
    ids.append(notice_id);
    QJsonObject arguments;
    arguments.insert(QStringLiteral("p_ids"), ids);
    const ServiceResult result =
        co_await service->call_rpc(QStringLiteral("mark_member_notices_presented"), arguments);
    if (!self || !service || service->session_epoch() != epoch || !result.ok)
        co_return;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (NoticeRecord &notice : member_notices) {
        if (notice.id == notice_id)
            mark_presented(notice, now);
    }
}

void MainApp::dismiss_welcome() {
    if (welcome_dialog) {
        welcome_dialog->hide();
        welcome_dialog->setParent(nullptr);
        welcome_dialog->deleteLater();
    }
    welcome_dialog = nullptr;
    QMetaObject::invokeMethod(
        this, [this] { maybe_show_reward_popup(); }, Qt::QueuedConnection);
}
