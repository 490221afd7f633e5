// Coupons in their two tabs with the progress card, and one coupon's detail
// with its barcode for the till.

#include "app/dialogs/panda_pattern.h"
#include "app/kit/template_text.h"
#include "app/screens/reward_lines.h"
#include "app/shell/app_clock.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "artwork/vector_icons.h"
#include "locale/localization.h"
#include "member/member_barcode.h"
#include "member/member_inbox.h"

#include <QBoxLayout>

namespace {

const QColor PROGRESS_CARD{0xfb, 0xe9, 0xed};
constexpr int BAG_ICON_SIZE = 24;
constexpr int PILL_RADIUS = 14;
constexpr QMargins PILL_MARGINS{14, 2, 14, 2};
constexpr int BARCODE_HEIGHT = 110;

// Compared with CouponRecord::kind. A coupon of neither kind is worded as a reward for purchases.
const QString WELCOME = QStringLiteral("welcome");
const QString EXTRA = QStringLiteral("extra");

// How a coupon card looks: each field takes its first matching rule.
struct CouponLook {
    QString pattern;
    QString label;
    QString heading; // translated and filled
    bool use_line = false;
    bool open_button = false;
};

// The order of the tests is the rule: used comes before expired, and expired before the kind. A
// used welcome coupon past its date is therefore gray and labelled as used, not as expired or as a
// welcome bonus.
CouponLook coupon_look(const CouponRecord &coupon, qint64 now) {
    const bool expired = MemberInbox::expired(coupon, now);
    CouponLook look;
    // Expiry does not change the pattern: an expired, unused welcome coupon stays rose and only
    // its label tells that it has ended.
    look.pattern = coupon.used              ? QStringLiteral("gray")
                   : coupon.kind == WELCOME ? QStringLiteral("rose")
                   : coupon.percent == 20   ? QStringLiteral("lavender")
                                            : QStringLiteral("ice");
    look.label = coupon.used              ? QStringLiteral("VYUŽITÝ · NEPLATNÝ")
                 : expired                ? QStringLiteral("PLATNOSŤ SKONČILA")
                 : coupon.kind == WELCOME ? QStringLiteral("UVÍTACÍ BONUS")
                 : coupon.kind == EXTRA   ? QStringLiteral("EXTRA KUPÓN PRE VÁS")
                                          : QStringLiteral("ODMENA ZA NÁKUPY");
    // A title on the record wins over the standard headings of any kind. The last branch needs the
    // milestone: 10 gives "Za váš 10. nákup".
    if (!coupon.title.isEmpty())
        look.heading = AppLocale::t(coupon.title);
    else if (coupon.kind == WELCOME)
        look.heading = AppLocale::t(QStringLiteral("Vitajte v TILVORA"));
    else if (coupon.kind == EXTRA)
        look.heading = AppLocale::t(QStringLiteral("Malá výhoda navyše"));
    else
        look.heading = fill_template(AppLocale::t(QStringLiteral("Za váš %d. nákup")),
                                     {QString::number(coupon.milestone)});
    // At most one of the two is set. An expired coupon that was not used gets neither the line
    // about its use nor the button.
    look.use_line = coupon.used;
    look.open_button = !coupon.used && !expired;
    return look;
}

QString percent_text(qint64 percent) {
    // arg() replaces only %1; the percent sign at the end has no digit after it and stays, so 15
    // gives "−15 %".
    return QStringLiteral("−%1 %").arg(percent);
}

// A label that keeps its text on one line.
TextLabel *one_line(TextLabel *label) {
    // The minimum width is taken from the text the label holds at this moment. After a later
    // setText() the function must be called again, or the old width remains.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setMinimumWidth(label->sizeHint().width());
    return label;
}

} // namespace

void MainApp::coupons() {
    // One moment serves both the list and the look of its cards, so a coupon cannot be listed as
    // available and then drawn as expired within the same build.
    const qint64 now = AppClock::now().toSecsSinceEpoch();
    title(QStringLiteral("Vaše kupóny"));
    text(body, MOTTO, 17)->setFont(AppFonts::sized(medium_font, 17));
    text(body, QStringLiteral("Každý nákup nad 20 € vás posúva k ďalšej odmene aj vyššej karte."),
         14, Style::MUTED);

    // The progress card, with the mascot pattern between its fill and content.
    QWidget *progress = card(PROGRESS_CARD);
    progress->parentWidget()->setObjectName(QStringLiteral("ProgressCard"));
    new PandaPattern(progress->parentWidget());
    const NextReward next = rewards.next_reward();
    QWidget *count_line = row(progress, 10);
    static_cast<QBoxLayout *>(count_line->layout())->setAlignment(Qt::AlignLeft);
    TextLabel *count = one_line(text(count_line, QString(), 21));
    count->setObjectName(QStringLiteral("PurchaseCount"));
    count->setText(fill_template(AppLocale::t(QStringLiteral("Vaše nákupy: %d")),
                                 {QString::number(rewards.qualifying_purchases)}));
    // The first call measured an empty label; this one widens it to the finished count.
    one_line(count);
    QImage bag;
    // Sampled in device pixels, so a screen of ratio 2 gets a 48 pixel image for the 24 pixel
    // view. If the icon is missing the image stays null, and the fixed size below still holds its
    // place in the row.
    if (const tilvora::MipmappedImage *icon = tilvora::VectorIcons::get_icon(QStringLiteral("bag")))
        bag = icon->sample(QSize(BAG_ICON_SIZE, BAG_ICON_SIZE) * devicePixelRatioF());
    ImageView *bag_view = illustration(count_line, bag, BAG_ICON_SIZE);
    bag_view->setFixedSize(BAG_ICON_SIZE, BAG_ICON_SIZE);
    static_cast<QBoxLayout *>(count_line->layout())->setAlignment(bag_view, Qt::AlignVCenter);
    text(progress, QString(), 14, Style::MUTED)
        ->setText(fill_template(
            AppLocale::t(QStringLiteral("Ďalšia odmena −%d %%. Zostávajúce nákupy nad 20 €: %d.")),
            {QString::number(next.percent), QString::number(next.remaining)}));
    // Worked out while the page is built and captured by value, so the button opens the rules of
    // the reward named on this card.
    const int banner = banner_for_percent(next.percent);
    button(
        progress, QStringLiteral("Ako fungujú zľavy"),
        [this, banner] { open_reward_banner(banner); }, false)
        ->setMinimumHeight(38);

    // The tabs.
    QWidget *tabs = row(body, 8);
    tabs->setObjectName(QStringLiteral("CouponTabs"));
    const std::pair<const char *, bool> TABS[] = {{"Dostupné", false}, {"História", true}};
    for (const auto &[caption, value] : TABS) {
        // A click changes used_filter and shows the same screen again. That rebuild is what swaps
        // the list and moves the highlight, as both are read from used_filter only while the page
        // is being built.
        KitButton *tab = button(
            tabs, QString::fromUtf8(caption),
            [this, value] {
                used_filter = value;
                show_screen(QStringLiteral("coupons"));
            },
            used_filter == value);
        tab->setMinimumHeight(44);
        tab->setProperty("selected", used_filter == value);
    }

    const QList<CouponRecord> listed = used_filter ? rewards.used(now) : rewards.available(now);
    if (listed.isEmpty()) {
        QWidget *empty = card();
        text(empty,
             used_filter ? QStringLiteral("Zatiaľ žiadne využité kupóny")
                         : QStringLiteral("Všetky kupóny ste už využili"),
             22);
        text(empty,
             used_filter ? QStringLiteral("Použité kódy už nie sú platné.")
                         : QStringLiteral("Ďalší získate za svoje nákupy nad 20 €."),
             14, Style::MUTED);
    }
    // The same line goes on each card, so it is fetched once before the loop.
    const QString stores_line = store_summary();
    for (const CouponRecord &coupon : listed) {
        const CouponLook look = coupon_look(coupon, now);
        QWidget *column = card();
        patterned_card(column, look.pattern);
        // card() returns the inner column; the visible panel is its parent, and that is where the
        // name and the pattern property belong.
        QWidget *panel = column->parentWidget();
        panel->setObjectName(QStringLiteral("CouponCard"));
        panel->setProperty("pattern", look.pattern);
        text(column, look.label, 12, Style::MUTED)->setObjectName(QStringLiteral("CouponLabel"));

        auto *pill = new BoxPanel(column);
        StyleBox pill_box = style(Style::INK);
        pill_box.set_radius(PILL_RADIUS);
        pill_box.margins = PILL_MARGINS;
        pill->set_box(pill_box);
        // Together with the left alignment set below, this keeps the pill as wide as its text
        // instead of stretching it across the card.
        pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        auto *pill_layout = new QVBoxLayout(pill);
        pill_layout->setContentsMargins(pill_box.margins);
        TextLabel *percent = one_line(text(pill, QString(), 40, Style::WHITE));
        percent->setText(percent_text(coupon.percent));
        // Measured again now that the percentage is in; the call above saw an empty label.
        one_line(percent);
        append(column, pill);
        static_cast<QBoxLayout *>(column->layout())->setAlignment(pill, Qt::AlignLeft);

        TextLabel *heading = text(column, QString(), 23);
        heading->setObjectName(QStringLiteral("CouponHeading"));
        heading->setText(look.heading);
        reward_image(column, coupon.image_path, BANNER_RATIO);
        // No stores, no label: an empty one would still take up a row.
        if (!stores_line.isEmpty())
            text(column, QString(), 14, Style::MUTED)->setText(stores_line);
        if (look.use_line) {
            TextLabel *used = text(column, QString(), 14, Style::MUTED);
            used->setObjectName(QStringLiteral("CouponUse"));
            // The fixed parts are translated one by one around the store name, which goes in
            // exactly as the record has it.
            used->setText(AppLocale::t(QStringLiteral("Uplatnené: ")) + coupon.used_store +
                          QStringLiteral(" · ") +
                          AppLocale::t(MemberInbox::display_time(coupon.used_at)) +
                          AppLocale::t(QStringLiteral(". Tento kupón už nemožno použiť.")));
        } else if (look.open_button) {
            // The handler outlives this loop, and `coupon` refers into the local list, so it keeps
            // its own copy of the code.
            const QString code = coupon.code;
            button(column, QStringLiteral("Zobraziť kupón"), [this, code] {
                // Must be set before show_screen(), because coupon_detail() finds its coupon by
                // this code.
                selected_coupon_code = code;
                show_screen(QStringLiteral("coupon_detail"));
            })->setObjectName(QStringLiteral("OpenCoupon"));
        }
    }
    text(body, QStringLiteral("Kupóny zatiaľ nie sú napojené na pokladňu."), 12, Style::MUTED);
}

// Looks the coupon up again by its code instead of taking the record from the list, so the page
// reflects its state at the moment of opening.
void MainApp::coupon_detail() {
    const CouponRecord coupon = rewards.find_coupon(selected_coupon_code);
    // Covers both a code without a record and a coupon used or expired since the list was drawn.
    // Returning here keeps the barcode off the page.
    if (coupon.is_empty() || !MemberInbox::available(coupon, AppClock::now().toSecsSinceEpoch())) {
        title(QStringLiteral("Kupón už nie je platný"));
        text(body, QStringLiteral("Použitý kupón nemožno znovu uplatniť."), 16, Style::MUTED);
        return;
    }
    const bool welcome = coupon.kind == WELCOME;
    title(welcome                ? QStringLiteral("Uvítací bonus")
          : coupon.kind == EXTRA ? QStringLiteral("Extra kupón pre vás")
                                 : QStringLiteral("Odmena za nákupy"));

    // The banner number serves the artwork and the rules link alike. An extra coupon gets one too,
    // though its artwork is not shown, because the button at the end needs a target.
    const int banner = welcome ? 0 : banner_for_percent(coupon.percent);
    const auto open_rules = [this, banner] { open_reward_banner(banner); };
    // Campaign artwork needs three things: no picture on the coupon, a kind other than extra, and
    // either the welcome coupon or default banners. Anything else goes to reward_image(), even
    // with an empty path.
    if (coupon.image_path.isEmpty() && coupon.kind != EXTRA &&
        (welcome || rewards.uses_default_banners()))
        campaign_banner(body, banner, open_rules);
    else
        reward_image(body, coupon.image_path, BANNER_RATIO);

    QWidget *offer = card();
    // Just two patterns here: a 20 % reward that is lavender in the list is ice on this page.
    patterned_card(offer, welcome ? QStringLiteral("rose") : QStringLiteral("ice"));
    offer->parentWidget()->setObjectName(QStringLiteral("OfferCard"));
    offer->parentWidget()->setProperty("pattern",
                                       welcome ? QStringLiteral("rose") : QStringLiteral("ice"));
    text(offer, QString(), 24)
        ->setText(fill_template(AppLocale::t(QStringLiteral("Jednorazový kupón −%d %%")),
                                {QString::number(coupon.percent)}));
    if (!coupon.title.isEmpty())
        text(offer, coupon.title, 20);
    if (!coupon.terms.isEmpty())
        text(offer, coupon.terms, 15, Style::MUTED);
    valid_until_line(*this, offer, coupon.expires_at, 14);
    text(offer,
         QStringLiteral("Zľavu si môžete jednorazovo uplatniť v našich predajniach na Slovensku. "
                        "Aktuálny zoznam nájdete v časti Moje obchody."),
         16);
    text(offer,
         QStringLiteral("Po uplatnení kupón zmizne z dostupných a jeho kód prestane platiť."), 14,
         Style::MUTED);

    QWidget *code_card = card(Style::WHITE);
    code_card->parentWidget()->setObjectName(QStringLiteral("CodeCard"));
    // The bars and the text under them both come from coupon.code, so they have to agree.
    ImageView *barcode =
        illustration(code_card, MemberBarcode::texture(coupon.code), BARCODE_HEIGHT);
    barcode->setObjectName(QStringLiteral("CouponBarcode"));
    barcode->setFixedHeight(BARCODE_HEIGHT);
    TextLabel *code = text(code_card, QString(), 16);
    code->setObjectName(QStringLiteral("CouponCode"));
    code->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    code->setText(coupon.code);

    // The promise in this text holds because no step of this method marks the coupon as used. Keep
    // it that way or change the wording.
    text(body,
         QStringLiteral(
             "Kód zatiaľ nie je prepojený s pokladňou. Zobrazenie kódu kupón nespotrebuje."),
         13, Style::MUTED);
    // Shares its handler with the campaign banner above, so both open the same rule.
    button(body, QStringLiteral("Pravidlá zliav"), open_rules, false);
}
