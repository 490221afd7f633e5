#include "app/dialogs/reward_dialog.h"

#include "app/kit/kit_widgets.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "artwork/gift_foreground_artwork.h"
#include "artwork/vector_icons.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QTimer>

// The reward's photo behind a gift popup: it covers the whole panel with its
// aspect kept, cut at the panel's edges, and lets every press through.
class CoverPicture : public QWidget {
public:
    explicit CoverPicture(QWidget *parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("RewardPopupTexture"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void set_image(const QImage &image) {
        image_ = image;
        update();
    }
    QImage image() const { return image_; }

protected:
    void paintEvent(QPaintEvent *) override {
        if (image_.isNull())
            return;
        QPainter painter(this);
        painter.setClipRect(rect());
        painter.setOpacity(RewardDialog::BACKGROUND_OPACITY);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF covered =
            QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target(
            QPointF((width() - covered.width()) / 2.0, (height() - covered.height()) / 2.0),
            covered);
        painter.drawImage(target, image_);
    }

private:
    QImage image_;
};

namespace {

// A panel's child that follows the panel's size (the gift's photo).
class FollowParentSize : public QObject {
public:
    explicit FollowParentSize(QWidget *child)
        : QObject(child)
        , child_(child) {
        child->parentWidget()->installEventFilter(this);
        child->setGeometry(child->parentWidget()->rect());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == child_->parentWidget() && event->type() == QEvent::Resize)
            child_->setGeometry(child_->parentWidget()->rect());
        return false;
    }

private:
    QWidget *child_;
};

QFont bold_at(const MainApp &app, int size) {
    return AppFonts::sized(app.bold_font, size);
}

const QString COUPON = QStringLiteral("coupon");
const QString GIFT = QStringLiteral("gift");
const QString MESSAGE = QStringLiteral("message");

} // namespace

RewardDialog::RewardDialog(MainApp &app, Reward item, QString kind, QString identifier)
    : DialogLayer(&app)
    , app_(app)
    , reward_(std::move(item))
    , reward_kind_(std::move(kind)) {
    notice_id = std::move(identifier);
    setObjectName(QStringLiteral("PersonalRewardPopup"));
    build();
}

QString RewardDialog::coupon_code() const {
    if (const auto *coupon = std::get_if<CouponRecord>(&reward_))
        return coupon->code;
    return {};
}

void RewardDialog::request_close() {
    if (dismissing_)
        return;
    dismissing_ = true;
    emit finished(QString());
}

QString RewardDialog::heading_text() const {
    return reward_kind_ == MESSAGE ? QStringLiteral("Upozornenia")
                                   : QStringLiteral("Malá radosť pre vás");
}

QString RewardDialog::image_path() const {
    if (const auto *coupon = std::get_if<CouponRecord>(&reward_))
        return coupon->image_path;
    if (const auto *gift = std::get_if<GiftRecord>(&reward_))
        return gift->image_path;
    return {};
}

void RewardDialog::build() {
    BoxPanel *panel = frame();
    if (reward_kind_ == GIFT) {
        // The photo lies behind everything else in the panel.
        auto *cover = new CoverPicture(panel);
        new FollowParentSize(cover);
        cover->lower();
        background_picture_ = cover;
    }
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    auto *content = new QWidget(panel);
    content->setObjectName(QStringLiteral("WelcomeBenefitsContent"));
    auto *content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    fill_content(content);

    KitButton *primary = app_.button(panel,
                                     reward_kind_ == MESSAGE  ? QStringLiteral("Zavrieť")
                                     : reward_kind_ == COUPON ? QStringLiteral("Zobraziť kupón")
                                                              : QStringLiteral("Pozrieť darček"),
                                     {});
    primary->setObjectName(QStringLiteral("OpenPersonalReward"));
    connect(primary, &QAbstractButton::clicked, this, [this] {
        if (reward_kind_ == MESSAGE)
            request_close();
        else if (!dismissing_) {
            dismissing_ = true;
            emit finished(QStringLiteral("open"));
        }
    });

    TextLabel *footer = app_.text(
        panel,
        reward_kind_ == MESSAGE ? QString() : QStringLiteral("Podmienky nájdete v detaile odmeny."),
        11, Style::MUTED);
    footer->setObjectName(QStringLiteral("RewardPopupFooter"));
    footer->set_alignment(Qt::AlignHCenter | Qt::AlignTop);

    KitButton *close = app_.button(
        panel, QString(), [this] { request_close(); }, false);
    close->setObjectName(QStringLiteral("ClosePersonalReward"));
    close->setToolTip(QStringLiteral("Zavrieť"));

    app_.allow_touch_scroll(content);
    QPointer<RewardDialog> self = this;
    load_photo();
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible())
            self->setFocus();
    });
}

void RewardDialog::fill_content(QWidget *content) {
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    layout->setSpacing(10);
    const auto centred = [](TextLabel *label) {
        label->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        return label;
    };
    // Over a gift's photo the title and copy lie on a white backing.
    const auto holder = [&]() -> QWidget * {
        if (reward_kind_ != GIFT)
            return content;
        auto *backing = new BoxPanel(content);
        StyleBox box = app_.style(QColor(255, 255, 255, 209));
        box.margins = QMargins(10, 6, 10, 6);
        box.set_radius(12);
        backing->set_box(box);
        auto *inner = new QVBoxLayout(backing);
        inner->setSpacing(0);
        MainApp::append(content, backing);
        return backing;
    };

    TextLabel *heading = centred(app_.text(content, heading_text(), 21));
    heading->setObjectName(QStringLiteral("RewardPopupHeading"));
    heading->setFont(bold_at(app_, 21));

    QImage first;
    if (reward_kind_ == MESSAGE) {
        if (const tilvora::MipmappedImage *bell =
                tilvora::VectorIcons::get_icon(QStringLiteral("bell")))
            first = bell->level(0);
    } else if (reward_kind_ == GIFT) {
        first = tilvora::GiftArtwork::texture();
    } else {
        first = MainApp::asset_image(QStringLiteral("assets/gift.png"));
    }
    ImageView *picture = app_.illustration(content, first, 168);
    picture->setObjectName(QStringLiteral("RewardPopupPhoto"));
    picture_ = picture;

    QString title;
    QString copy;
    if (const auto *coupon = std::get_if<CouponRecord>(&reward_)) {
        TextLabel *percent = centred(app_.text(content, QString(), 34));
        percent->setObjectName(QStringLiteral("RewardPopupPercent"));
        percent->setFont(bold_at(app_, 34));
        percent->setText(QStringLiteral("−%1 %").arg(coupon->percent));
        title = coupon->title;
        copy = coupon->terms;
    } else if (const auto *gift = std::get_if<GiftRecord>(&reward_)) {
        title = gift->title;
        copy = gift->description.isEmpty() ? gift->terms : gift->description;
    } else if (const auto *message = std::get_if<MessageReward>(&reward_)) {
        title = message->title;
        copy = message->description;
    }
    TextLabel *title_label = centred(
        app_.text(holder(), title.isEmpty() ? QStringLiteral("Odmena za nákupy") : title, 19));
    title_label->setObjectName(QStringLiteral("RewardPopupTitle"));
    title_label->setFont(bold_at(app_, 19));
    if (!copy.isEmpty()) {
        TextLabel *copy_label = centred(app_.text(holder(), copy, 14, Style::MUTED));
        copy_label->setObjectName(QStringLiteral("RewardPopupCopy"));
    }
}

QCoro::Task<> RewardDialog::load_photo() {
    const QString path = image_path();
    QPointer<AccountService> service = app_.accounts;
    if (path.isEmpty() || !service)
        co_return;
    QPointer<RewardDialog> self = this;
    const MainApp::InFlight in_flight(&app_);
    const qint64 epoch = service->session_epoch();
    const QImage photo = co_await service->reward_image(path);
    // Closed, freed or signed out meanwhile: the answer is not for this popup.
    if (!self || !self->parentWidget() || !self->picture_ || !service ||
        service->session_epoch() != epoch || photo.isNull())
        co_return;
    if (self->background_picture_)
        self->background_picture_->set_image(photo);
    else
        self->picture_->set_image(photo);
}
