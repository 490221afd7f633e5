#pragma once

// The popup that announces one personal reward of the member (a coupon or a
// gift that a notice points to) or shows a message of the shop. It reports
// "open" from its main button for a coupon or a gift and "" for every other
// way of closing; the app decides what follows.

#include "app/kit/dialog_layer.h"
#include "member/member_inbox.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QString>

#include <variant>

class CoverPicture;
class ImageView;
class KitButton;
class MainApp;
class QWidget;

class RewardDialog : public DialogLayer {
    Q_OBJECT
public:
    using Reward = std::variant<CouponRecord, GiftRecord, MessageReward>;

    // kind is "coupon", "gift" or "message"; identifier the notice's id.
    RewardDialog(MainApp &app, Reward item, QString kind, QString identifier);

    const Reward &reward() const { return reward_; }
    const QString &reward_kind() const { return reward_kind_; }
    // The coupon's code for a coupon popup, else "".
    QString coupon_code() const;

    // Reports "" once; later calls do nothing.
    void request_close() override;

    // Opacity of the reward's photo behind a gift popup.
    static constexpr double BACKGROUND_OPACITY = 0.12;

private:
    void build();
    void fill_content(QWidget *content);
    QString heading_text() const;
    QString image_path() const;
    QCoro::Task<> load_photo();

    MainApp &app_;
    Reward reward_;
    QString reward_kind_;
    bool dismissing_ = false;
    QPointer<ImageView> picture_;
    QPointer<CoverPicture> background_picture_;
};
