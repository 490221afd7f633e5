// The home page: greeting with the name day, the member card, the level
// line, the campaign banners and the news; and its fixed header with the
// notification bell.

#include "app/kit/template_text.h"
#include "app/screens/panel_column.h"
#include "app/shell/app_clock.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "artwork/vector_icons.h"
#include "locale/localization.h"
#include "member/member_inbox.h"
#include "member/name_days.h"

#include <QBoxLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The label is refreshed by polling, so a page left open over midnight shows the new name day
// within half a minute.
constexpr int NAMEDAY_INTERVAL_MS = 30 * 1000;
constexpr int BELL_MIN_WIDTH = 52;
constexpr int BELL_MIN_HEIGHT = 44;
constexpr int BELL_ICON_WIDTH = 24;
constexpr int BADGE_SIZE = 18;
// A longer count widens the badge; its rounded ends keep this much room
// beside the number.
constexpr int BADGE_END_ROOM = 3;
constexpr int BARCODE_HEIGHT = 46;
constexpr int BARCODE_MIN_WIDTH = 80;

TextLabel *weighted(TextLabel *label, const QFont &face, int size) {
    label->setFont(AppFonts::sized(face, size));
    return label;
}

// Keeps the badge at the bell's top-right corner on every resize.
class CornerAnchor : public QObject {
public:
    // Being a child of the badge, the anchor is destroyed with it, and Qt then drops the event
    // filter. That keeps corner_ valid for as long as the filter can run.
    CornerAnchor(QWidget *corner, QWidget *target)
        : QObject(corner)
        , corner_(corner) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Resize) {
            // The cast relies on the constructor having installed the filter on one object, a
            // QWidget. With a bell 52 wide and a badge 18 wide, the badge lands at x 34.
            auto *target = static_cast<QWidget *>(watched);
            corner_->move(target->width() - corner_->width(), 0);
        }
        // The event is only observed; returning true would keep the resize from the bell itself.
        return false;
    }

private:
    QWidget *corner_;
};

// The card's barcode at its fixed height and its own aspect.
int barcode_width(const QImage &barcode) {
    const QSizeF own = barcode.deviceIndependentSize();
    if (own.isEmpty())
        return BARCODE_MIN_WIDTH;
    return std::max(BARCODE_MIN_WIDTH,
                    int(std::lround(BARCODE_HEIGHT * own.width() / own.height())));
}

} // namespace

void MainApp::home_header() {
    QWidget *header = row(shell, 0);
    header->setObjectName(QStringLiteral("HomeHeader"));
    ImageView *emblem = illustration(header, QStringLiteral("assets/smile.svg"), 36);
    emblem->setFixedSize(36, 36);
    // The stretch takes the free width between the emblem and the bell and so pushes the bell to
    // the right edge.
    static_cast<QBoxLayout *>(header->layout())->addStretch(1);

    KitButton *bell = button(
        header, QString(), [this] { show_screen(QStringLiteral("notifications")); }, false);
    bell->setObjectName(QStringLiteral("NotificationBell"));
    bell->setMinimumSize(BELL_MIN_WIDTH, BELL_MIN_HEIGHT);
    bell->setToolTip(QStringLiteral("Upozornenia"));
    if (const tilvora::MipmappedImage *icon =
            tilvora::VectorIcons::get_icon(QStringLiteral("bell"))) {
        // Fits the icon into 24 by 24 without distorting it: 48 by 32 becomes 24 by 16. The pixels
        // are then sampled at the screen's ratio, while the shown size stays in logical units.
        const QSize shown =
            icon->size().scaled(BELL_ICON_WIDTH, BELL_ICON_WIDTH, Qt::KeepAspectRatio);
        bell->set_image(icon->sample(shown * devicePixelRatioF()), shown);
    }
    const QMargins inner(6, 0, 6, 0);
    bell->idle_box = style(Style::WHITE);
    bell->hover_box = style(Style::PALE);
    bell->pressed_box = style(Style::PALE);
    bell->focus_box = style(Style::PALE);
    // All four states get equal margins, so the icon does not shift when the pointer enters or
    // presses.
    for (StyleBox *box : {&bell->idle_box, &bell->hover_box, &bell->pressed_box, &bell->focus_box})
        box->margins = inner;
    // Comes after the edits to the boxes, so that the bell takes up their final values.
    bell->refresh_look();

    const int unread = MemberInbox::unread(member_notices);
    // With nothing unread the badge is not created at all, so no zero is shown.
    if (unread > 0) {
        auto *badge = new BoxPanel(bell);
        badge->setObjectName(QStringLiteral("UnreadBadge"));
        StyleBox box = style(Style::AQUA);
        // Half the height, 9, gives a circle at the minimum width and round ends once the badge is
        // wider.
        box.set_radius(BADGE_SIZE / 2);
        box.margins = QMargins(0, 0, 0, 0);
        badge->set_box(box);
        auto *layout = new QVBoxLayout(badge);
        layout->setContentsMargins(0, 0, 0, 0);
        TextLabel *number = text(badge, QString::number(unread), 11);
        number->setObjectName(QStringLiteral("UnreadCount"));
        number->set_alignment(Qt::AlignCenter);
        // The whole count on one line: the badge grows sideways, never down.
        const int count_width = number->sizeHint().width() + 2 * BADGE_END_ROOM;
        // A number 6 pixels wide needs 12 with its end room and gets the minimum of 18; one of 20
        // pixels gets 26.
        badge->setFixedSize(std::max(BADGE_SIZE, count_width), BADGE_SIZE);
        ignore_pointer(badge);
        // Not a leak: the badge owns it. Its constructor does not move the badge; that happens
        // when the layout resizes the bell.
        new CornerAnchor(badge, bell);
    }
}

// Called without a date by home() and by its timer, which means today by the app's clock; a date
// passed in is shown instead.
void MainApp::update_home_nameday(CalendarDate date) {
    if (!nameday_label)
        return;
    if (date.is_empty())
        date = CalendarDate::from_qdate(AppClock::today());
    nameday_label->setText(AppLocale::t(NameDays::message(date)));
}

void MainApp::home() {
    const int level = customer_level();
    const qint64 now = AppClock::now().toSecsSinceEpoch();
    // One snapshot decides whether the welcome banner leads and gives the count on the coupons
    // button, so the two cannot disagree.
    const QList<CouponRecord> available = rewards.available(now);

    QWidget *greeting = column(body, 2);
    weighted(text(greeting, QString(), 15), bold_font, 15)
        ->setText(
            AppLocale::t(fill_template(AppLocale::t(QStringLiteral("Vitaj, %s!")), {person_name})));
    nameday_label = text(greeting, QString(), 14, Style::MUTED);
    nameday_label->setObjectName(QStringLiteral("NamedayLine"));
    // Has to follow the creation of the label, as the method does nothing without one.
    update_home_nameday();
    auto *timer = new QTimer(body);
    timer->setObjectName(QStringLiteral("NamedayTimer"));
    timer->setInterval(NAMEDAY_INTERVAL_MS);
    connect(timer, &QTimer::timeout, this, [this] { update_home_nameday(); });
    // The page is freed at the end of the frame; its timer stops as soon as
    // another page (a new home page too) has been built.
    const quint64 generation = page_generation();
    // The timer is the context object, so the connection ends when it is destroyed and the
    // captured pointer is not used afterwards. The signal for this page itself leaves the timer
    // running, because the generation still matches.
    connect(this, &MainApp::screen_shown, timer, [this, timer, generation] {
        if (page_generation() != generation)
            timer->stop();
    });
    timer->start();

    // The member card of the level.
    QWidget *member_card = panel_column(*this, body, tier_style(level), Style::CARD_SPACING,
                                        QStringLiteral("HomeCard"));
    QWidget *heading = row(member_card, 8);
    TextLabel *heading_text =
        text(heading, QStringLiteral("Moja zákaznícka karta"), 14, Style::MUTED);
    // Takes the spare width of the row, which sets the level badge against the right side.
    heading_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    level_badge(heading, level);
    static_cast<QBoxLayout *>(heading->layout())->setAlignment(heading_text, Qt::AlignVCenter);
    QWidget *identity = row(member_card, 12);
    QWidget *who = column(identity, 0);
    // Index 0 is the name column, which receives the free width while the barcode panel keeps its
    // own. It must already be in the layout, since setStretch() ignores an index without an item.
    static_cast<QBoxLayout *>(identity->layout())->setStretch(0, 1);
    weighted(text(who, person_name + u' ' + person_surname, 21), medium_font, 21);
    text(who, QStringLiteral("ID: ") + formatted_customer_id(), 11, Style::MUTED);
    StyleBox code_box = style(Style::WHITE);
    // Narrow sides: beside the barcode the customer id keeps one line at
    // 360 pixels.
    code_box.margins = QMargins(6, 8, 6, 8);
    QWidget *code = panel_column(*this, identity, code_box, 0);
    static_cast<QBoxLayout *>(identity->layout())
        ->setAlignment(code->parentWidget(), Qt::AlignVCenter);
    ImageView *barcode = illustration(code, member_barcode, BARCODE_HEIGHT);
    barcode->setObjectName(QStringLiteral("HomeBarcode"));
    // Both sides are fixed, so the layout cannot squeeze the bars out of proportion.
    barcode->setFixedSize(barcode_width(member_barcode), BARCODE_HEIGHT);
    // Below the row, across the card: beside a barcode of its full width the
    // name column has no room for the caption in every language.
    KitButton *open_card = button(
        member_card, QStringLiteral("Zobraziť kartu →"),
        [this] { show_screen(QStringLiteral("card")); }, false);
    open_card->setMinimumHeight(40);

    weighted(text(body, MOTTO, 17), medium_font, 17);

    TextLabel *level_line = text(body, QString(), 14, Style::MUTED);
    level_line->setObjectName(QStringLiteral("HomeLevelLine"));
    // A card that already has its discount gets this line in place of a count to the next one. The
    // other branch reads the entry at level + 1, so it depends on a level without a discount
    // having another above it.
    if (rewards.card_discount_percent() > 0) {
        level_line->setText(
            AppLocale::t(QStringLiteral("S vašou kartou máte −5 % aj na zlacnený tovar.")));
    } else {
        const size_t next = size_t(level + 1);
        // The number is the next threshold minus the purchases so far: with a threshold of 25 and
        // 18 purchases the line says 7.
        level_line->setText(AppLocale::t(fill_template(
            AppLocale::t(QStringLiteral("Do karty %s vám zostáva %d nákupov nad 20 €.")),
            {CARD_LEVELS[next].name, QString::number(LoyaltyRewards::TIER_THRESHOLDS[next] -
                                                     rewards.qualifying_purchases)})));
    }

    const int next_banner = banner_for_percent(rewards.next_reward().percent);
    const bool welcome = std::any_of(available.begin(), available.end(), [](const CouponRecord &c) {
        return c.kind == QLatin1String("welcome");
    });
    // While a welcome coupon is available it leads the page and the next reward moves to a second
    // banner further down; otherwise the next reward takes this place.
    const int hero = welcome ? 0 : next_banner;
    // The property goes on whatever widget campaign_banner() returned, so it works for each way of
    // drawing the banner.
    campaign_banner(body, hero, [this, hero] {
        open_reward_banner(hero);
    })->setProperty("hero", true);
    text(body,
         welcome ? QStringLiteral("Jeden uvítací kupón pre nového člena. Pozrite si podmienky.")
                 : QStringLiteral("Nákupy nad 20 €. Jednorazový kupón na ďalší nákup."),
         13, Style::MUTED);

    QWidget *news_heading = row(body, 8);
    TextLabel *news_title = text(news_heading, QStringLiteral("Novinky"), 25);
    news_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    KitButton *all_news = button(
        news_heading, QStringLiteral("Všetky novinky"),
        [this] { show_screen(QStringLiteral("news")); }, false);
    all_news->setMinimumHeight(38);
    all_news->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *news_layout = static_cast<QBoxLayout *>(news_heading->layout());
    // The title takes the free width, so the button beside it stays at the size of its caption.
    news_layout->setStretch(0, 1);
    news_layout->setStretch(1, 0);
    news_layout->setAlignment(news_title, Qt::AlignVCenter);
    news_banner(body, 0);
    text(body, QStringLiteral("Tento dumpling sa neje. Prečítajte si, čo s ním."), 14,
         Style::MUTED);

    // Shown only in the welcome case; without it the next reward is already the leading banner and
    // would appear twice.
    if (welcome) {
        text(body, QStringLiteral("Ďalšia odmena? Za vaše nákupy."), 23);
        campaign_banner(body, next_banner,
                        [this, next_banner] { open_reward_banner(next_banner); });
        text(body, QStringLiteral("Počítajú sa nákupy nad 20 €. Kupón využijete na ďalší nákup."),
             13, Style::MUTED);
    }

    text(body, QStringLiteral("Aj toto stojí za stlačenie."), 23);
    news_banner(body, 1);
    text(body, QStringLiteral("Táto kocka nápoj neochladí. Viac v článku."), 14, Style::MUTED);
    button(
        body, QStringLiteral("Darčeky pre vás"), [this] { show_screen(QStringLiteral("gift")); },
        false);
    // Created without a caption, because the text needs the count filled in below.
    KitButton *coupons_button = button(
        body, QString(), [this] { show_screen(QStringLiteral("coupons")); }, false);
    coupons_button->setObjectName(QStringLiteral("HomeCoupons"));
    coupons_button->setText(
        AppLocale::t(fill_template(AppLocale::t(QStringLiteral("Vaše kupóny · %d dostupných")),
                                   {QString::number(available.size())})));
}
