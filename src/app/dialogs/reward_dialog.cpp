/*
 * Turns the welcome dialog into a popup for one coupon, gift or message. The base class builds the
 * frame and calls the overridden texts and build_content(), after which enter_screen() rewires the
 * main button and starts loading the photo. Two inputs steer it: the kind string selects captions,
 * pictures and the button's action, while the variant supplies the data, so the two must agree.
 * The opened_ flag is the shared guard that keeps a reported "open" from being followed by a
 * second result.
 */
#include "app/dialogs/reward_dialog.h"

#include "app/kit/kit_widgets.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "artwork/gift_foreground_artwork.h"
#include "artwork/vector_icons.h"
#include "member/account_service.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

// The reward's photo behind a gift popup: it covers the whole panel with its
// aspect kept, cut at the panel's edges, follows the panel's size and lets
// every press through.
class CoverPicture : public QWidget {
public:
    // The picture is in no layout, so its geometry is set by hand here and again on each resize of
    // the panel. lower() is needed because it is made after the panel's content and would
    // otherwise cover it.
    explicit CoverPicture(QWidget *panel)
        : QWidget(panel) {
        setObjectName(QStringLiteral("RewardPopupTexture"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(panel->rect());
        panel->installEventFilter(this);
        lower();
    }
    void set_image(const QImage &image) {
        image_ = image;
        update();
    }
    QImage image() const { return image_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // Returning false lets the panel handle its own resize as well.
        return false;
    }
    void paintEvent(QPaintEvent *) override {
        if (image_.isNull())
            return;
        QPainter painter(this);
        painter.setClipRect(rect());
        painter.setOpacity(RewardDialog::BACKGROUND_OPACITY);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales until both sides are covered and centres the surplus. A 400 by 300 photo on a 300
        // by 400 panel becomes about 533 by 400 and starts near x = -117, so both sides are cut
        // equally.
        const QSizeF covered =
            QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QRectF(QPointF((width() - covered.width()) / 2.0, (height() - covered.height()) / 2.0),
                   covered),
            image_);
    }

private:
    QImage image_;
};

namespace {

const QString COUPON = QStringLiteral("coupon");
const QString GIFT = QStringLiteral("gift");
const QString MESSAGE = QStringLiteral("message");

constexpr int HEADING_SIZE = 21;
constexpr int PICTURE_MIN_HEIGHT = 168;
constexpr int PERCENT_SIZE = 34;
constexpr int TITLE_SIZE = 19;
constexpr int COPY_SIZE = 14;
constexpr int BUBBLE_SIZE = 18;
constexpr int BUBBLE_MIN_SIZE = 12;
// Pixels kept free beside the widest word of the bubble.
constexpr int BUBBLE_TEXT_SLACK = 2;
// White at 82 % under the texts of a gift, over its photo.
const QColor TEXT_BACKING{255, 255, 255, 209};

TextLabel *centred(TextLabel *label) {
    label->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// The widest word of a text at a font.
int widest_word(const QString &text, const QFont &font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

// Tries sizes from 18 pixels downwards and keeps the first at which the widest word fits. The room
// comes from the placement rule and not from the widget, which may not have its final width yet.
// With a frame 328 wide the bubble is 173, and margins of 10 + 10 and the slack of 2 leave 151.
QFont RewardDialog::fitted_bubble_font(const TextLabel *speech) const {
    const QMargins margins = bubble()->layout()->contentsMargins();
    const int room = int(placement_for(app.size()).bubble.width()) - margins.left() -
                     margins.right() - BUBBLE_TEXT_SLACK;
    QFont font = AppFonts::sized(speech->font(), BUBBLE_SIZE);
    for (int size = BUBBLE_SIZE; size > BUBBLE_MIN_SIZE; --size) {
        font.setPixelSize(size);
        if (widest_word(speech->text(), font) <= room)
            break;
    }
    return font;
}

RewardDialog::RewardDialog(MainApp &app, Reward item, QString kind, QString identifier)
    : WelcomeDialog(app)
    , reward_(std::move(item))
    , reward_kind_(std::move(kind)) {
    notice_id = std::move(identifier);
    setObjectName(QStringLiteral("PersonalRewardPopup"));
}

// Decided by what the variant holds, not by the kind string.
QString RewardDialog::coupon_code() const {
    if (const auto *coupon = std::get_if<CouponRecord>(&reward_))
        return coupon->code;
    return {};
}

bool RewardDialog::is_message() const {
    return reward_kind_ == MESSAGE;
}

// A message has no path, which makes load_photo() end at once.
QString RewardDialog::image_path() const {
    if (const auto *coupon = std::get_if<CouponRecord>(&reward_))
        return coupon->image_path;
    if (const auto *gift = std::get_if<GiftRecord>(&reward_))
        return gift->image_path;
    return {};
}

QString RewardDialog::bubble_text() const {
    return is_message() ? QStringLiteral("Upozornenia") : QStringLiteral("Malá radosť pre vás");
}

QString RewardDialog::primary_caption() const {
    if (is_message())
        return QStringLiteral("Zavrieť");
    return reward_kind_ == COUPON ? QStringLiteral("Zobraziť kupón")
                                  : QStringLiteral("Pozrieť darček");
}

// For a message the main button goes through request_close() instead of reporting this value.
QString RewardDialog::primary_destination() const {
    return is_message() ? QString() : QStringLiteral("open");
}

QString RewardDialog::footer_text() const {
    return is_message() ? QString() : QStringLiteral("Podmienky nájdete v detaile odmeny.");
}

// Once "open" has been reported, a later close must not report a second result, so it is dropped
// here.
void RewardDialog::request_close() {
    if (!opened_)
        WelcomeDialog::request_close();
}

void RewardDialog::enter_screen() {
    // The base goes first: it creates the panel, the bubble and the buttons changed below, and
    // calls build_content(), which sets picture_.
    WelcomeDialog::enter_screen();
    if (!primary())
        return;
    if (reward_kind_ == GIFT)
        background_picture_ = new CoverPicture(panel());

    // The main action: "open" once for a reward, a plain close for a message.
    primary()->setObjectName(QStringLiteral("OpenPersonalReward"));
    // Removes every connection of the button's clicked signal, the base class's handler included.
    // Otherwise one click would also run primary_pressed() and report twice.
    QObject::disconnect(primary(), &QAbstractButton::clicked, nullptr, nullptr);
    QPointer<RewardDialog> self = this;
    connect(primary(), &QAbstractButton::clicked, this, [self] {
        if (!self)
            return;
        if (self->is_message()) {
            self->request_close();
        } else if (!self->opened_ && !self->dismissing()) {
            // Set before the signal, so a listener that closes the popup while handling it finds
            // request_close() already inert. A second click is ignored for the same reason.
            self->opened_ = true;
            emit self->finished(self->primary_destination());
        }
    });
    // No second way on: the card link takes neither input nor focus.
    secondary()->hide();
    // Being hidden and without focus, the link is also passed over by the keyboard.
    secondary()->setEnabled(false);
    secondary()->setFocusPolicy(Qt::NoFocus);

    close_button()->setObjectName(QStringLiteral("ClosePersonalReward"));
    close_button()->setToolTip(QStringLiteral("Zavrieť"));
    // The bubble keeps the weight the welcome dialog gave it; a word longer
    // than the bubble is wide (German "Benachrichtigungen") takes a smaller
    // size rather than breaking.
    if (auto *speech = bubble()->findChild<TextLabel *>(QStringLiteral("WelcomeSpeech")))
        speech->setFont(fitted_bubble_font(speech));

    // Runs up to its first wait and then returns here; the photo arrives later through the event
    // loop. It needs picture_ and, for a gift, background_picture_ to exist already.
    load_photo();
    queue_lay_out();
}

// The cast relies on the base having given the content a box layout before this call. The base
// adds a stretch afterwards, so the parts made here stay at the top.
void RewardDialog::build_content(QWidget *content) {
    static_cast<QBoxLayout *>(content->layout())->setSpacing(CONTENT_SPACING);
    TextLabel *heading = centred(app.text(content, bubble_text(), HEADING_SIZE));
    heading->setObjectName(QStringLiteral("RewardPopupHeading"));
    heading->setFont(AppFonts::sized(app.bold_font, HEADING_SIZE));

    // Shown until a photo arrives. A coupon's photo replaces it, a gift's photo goes behind the
    // panel's content instead, and a message keeps the bell. Without a bell icon the image stays
    // null.
    QImage first;
    if (is_message()) {
        if (const tilvora::MipmappedImage *bell =
                tilvora::VectorIcons::get_icon(QStringLiteral("bell")))
            first = bell->level(0);
    } else if (reward_kind_ == GIFT) {
        first = tilvora::GiftArtwork::texture();
    } else {
        first = MainApp::asset_image(QStringLiteral("assets/gift.png"));
    }
    ImageView *picture = app.illustration(content, first, PICTURE_MIN_HEIGHT);
    picture->setObjectName(QStringLiteral("RewardPopupPhoto"));
    picture_ = picture;

    QString title;
    QString copy;
    // Only a coupon gets the percent line, made before the title so that it comes first; a percent
    // of 15 reads "−15 %".
    if (const auto *coupon = std::get_if<CouponRecord>(&reward_)) {
        TextLabel *percent = centred(app.text(content, QString(), PERCENT_SIZE));
        percent->setObjectName(QStringLiteral("RewardPopupPercent"));
        percent->setFont(AppFonts::sized(app.bold_font, PERCENT_SIZE));
        percent->setText(QStringLiteral("−%1 %").arg(coupon->percent));
        title = coupon->title;
        copy = coupon->terms;
    } else if (const auto *gift = std::get_if<GiftRecord>(&reward_)) {
        title = gift->title;
        // The terms stand in only when there is no description at all. A description that is
        // present but empty is taken as it is and yields no copy label.
        copy = gift->description.value_or(gift->terms);
    } else if (const auto *message = std::get_if<MessageReward>(&reward_)) {
        title = message->title;
        copy = message->description;
    }

    // Over a gift's photo each text lies on a white backing of its own.
    const auto holder = [&]() -> QWidget * {
        // Each call for a gift creates and appends a new backing, so call it once per text and
        // only when a label follows.
        if (reward_kind_ != GIFT)
            return content;
        auto *backing = new BoxPanel(content);
        backing->setObjectName(QStringLiteral("RewardPopupBacking"));
        StyleBox box = app.style(TEXT_BACKING);
        box.margins = QMargins(10, 6, 10, 6);
        box.set_radius(12);
        backing->set_box(box);
        new QVBoxLayout(backing);
        MainApp::append(content, backing);
        return backing;
    };
    TextLabel *title_label = centred(app.text(
        holder(), title.isEmpty() ? QStringLiteral("Odmena za nákupy") : title, TITLE_SIZE));
    title_label->setObjectName(QStringLiteral("RewardPopupTitle"));
    title_label->setFont(AppFonts::sized(app.bold_font, TITLE_SIZE));
    // The test comes before holder(), so an empty copy leaves no blank backing behind.
    if (!copy.isEmpty())
        centred(app.text(holder(), copy, COPY_SIZE, Style::MUTED))
            ->setObjectName(QStringLiteral("RewardPopupCopy"));
}

// With two stops, forward and backward are the same move, so the direction is ignored. From
// anywhere else the focus goes to the main button. Returning true keeps it from leaving the popup.
bool RewardDialog::focusNextPrevChild(bool) {
    // Only the main action and the close button take the focus.
    QWidget *next = focusWidget() == primary() ? static_cast<QWidget *>(close_button()) : primary();
    if (next)
        next->setFocus(Qt::TabFocusReason);
    return true;
}

// Fetches the reward's photo in the background and puts it in place if the popup still wants it.
// On any failure the picture chosen by build_content() simply stays.
QCoro::Task<> RewardDialog::load_photo() {
    const QString path = image_path();
    QPointer<AccountService> service = app.accounts;
    if (path.isEmpty() || !service)
        co_return;
    QPointer<RewardDialog> self = this;
    const MainApp::InFlight in_flight(&app);
    // Taken before the wait, so that a change of session during the download can be noticed
    // afterwards.
    const qint64 epoch = service->session_epoch();
    // The popup and the service can both be destroyed during this wait. After it, members may be
    // reached only through self, once that has been tested.
    const QImage photo = co_await service->reward_image(path);
    // Closed, freed or signed out meanwhile: the answer is not for this popup.
    if (!self || !self->parentWidget() || !self->picture_ || !service ||
        service->session_epoch() != epoch || photo.isNull())
        co_return;
    // background_picture_ exists just for gifts, whose foreground artwork must stay; other rewards
    // swap the picture itself.
    if (self->background_picture_)
        self->background_picture_->set_image(photo);
    else
        self->picture_->set_image(photo);
}
