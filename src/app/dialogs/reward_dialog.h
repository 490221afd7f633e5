#pragma once

// The popup that announces one personal reward of the member (a coupon or a
// gift that a notice points to) or shows a message of the shop. It keeps the
// welcome dialog's backdrop, frame, mascot, bubble, close paths and layout,
// and replaces the content, the texts and the main action: for a coupon or a
// gift the main button reports "open", and every other way of closing (a
// message's main button included) reports "" once.

#include "app/dialogs/welcome_dialog.h"
#include "member/member_inbox.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QString>

#include <variant>

class CoverPicture;
class ImageView;

class RewardDialog : public WelcomeDialog {
    Q_OBJECT
public:
    using Reward = std::variant<CouponRecord, GiftRecord, MessageReward>;

    // kind is "coupon", "gift" or "message"; identifier the notice's id.
    RewardDialog(MainApp &app, Reward item, QString kind, QString identifier);

    const Reward &reward() const { return reward_; }
    const QString &reward_kind() const { return reward_kind_; }
    // The coupon's code for a coupon popup, else "".
    QString coupon_code() const;

    void enter_screen() override;
    // After "open" nothing more is reported.
    void request_close() override;

    static constexpr double BACKGROUND_OPACITY = 0.12;
    static constexpr int CONTENT_SPACING = 10;

protected:
    void build_content(QWidget *content) override;
    QString bubble_text() const override;
    QString primary_caption() const override;
    QString primary_destination() const override;
    QString footer_text() const override;
    bool focusNextPrevChild(bool next) override;

private:
    bool is_message() const;
    QFont fitted_bubble_font(const TextLabel *speech) const;
    QString image_path() const;
    QCoro::Task<> load_photo();

    Reward reward_;
    QString reward_kind_;
    bool opened_ = false;
    QPointer<ImageView> picture_;
    QPointer<CoverPicture> background_picture_;
};
