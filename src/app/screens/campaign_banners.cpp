// The campaign banners of the rewards and the news banners: which banner a
// reward gets, and the three ways of drawing one (the Slovak artwork, the
// text-free artwork with localized copy, a panel of a backend rule).

#include "app/dialogs/banner_picture.h"
#include "app/dialogs/localized_news_banner.h"
#include "app/dialogs/localized_reward_banner.h"
#include "app/kit/template_text.h"
#include "app/screens/panel_column.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "locale/localization.h"

#include <QBoxLayout>
#include <QHash>
#include <QMetaObject>

const QString MainApp::REWARD_BANNER_SHEET = QStringLiteral("assets/rewards-banners.png");
// Measured on a sheet 1024 pixels wide; cut() scales them to the real one. Position 0 is the
// welcome banner and 1 to 3 are the purchase rules, in the same order as REWARD_BANNER_LABELS, so
// the two lists must change together.
const std::array<QRect, 4> MainApp::REWARD_BANNER_REGIONS{
    QRect(28, 40, 968, 352), QRect(28, 403, 968, 365), QRect(28, 780, 968, 365),
    QRect(28, 1153, 968, 335)};
const QStringList MainApp::REWARD_BANNER_LABELS{QStringLiteral("Uvítací kupón −15 %"),
                                                QStringLiteral("Každý 5. nákup · kupón −10 %"),
                                                QStringLiteral("Každý 10. nákup · kupón −15 %"),
                                                QStringLiteral("Každý 25. nákup · kupón −20 %")};
const QString MainApp::NEWS_BANNERS = QStringLiteral("assets/news-banners.png");
// Measured on a sheet 1254 pixels wide. The index is shared with NEWS_ITEMS, whose headline
// captions the same banner.
const std::array<QRect, 2> MainApp::NEWS_BANNER_REGIONS{QRect(16, 70, 1224, 548),
                                                        QRect(16, 639, 1224, 537)};
const QString MainApp::NEWS_PRODUCTS = QStringLiteral("assets/news-natural.png");

namespace {

constexpr int REWARD_SHEET_WIDTH = 1024;
constexpr int NEWS_SHEET_WIDTH = 1254;
constexpr int BANNER_SPACING = 8;
constexpr int BANNER_HEADING_SIZE = 17;

// Sheets are decoded once and every cut-out is kept, so a page that shows a
// banner again copies no pixels.
QImage sheet(const QString &name) {
    // Lives for the whole run and has no lock, so calls must stay on one thread.
    static QHash<QString, QImage> decoded;
    const auto found = decoded.constFind(name);
    if (found != decoded.constEnd())
        return *found;
    QImage image = MainApp::asset_image(name);
    // A failed load is handed back but not remembered, so the next call tries the asset again.
    if (!image.isNull())
        decoded.insert(name, image);
    return image;
}

// The rectangle of `region` cut from `source`, scaled by the sheet's width
// over `design_width`; cut before any scaling so no neighbour bleeds in.
QImage cut(const QImage &source, QRect region, int design_width) {
    if (source.isNull())
        return {};
    static QHash<QString, QImage> pieces;
    // cacheKey() identifies the pixel data, so a reloaded sheet gets fresh pieces. The design
    // width is not part of the key: one image must be cut with the same design width each time, or
    // a piece of the wrong scale comes back.
    const QString key = QStringLiteral("%1:%2,%3,%4,%5")
                            .arg(source.cacheKey())
                            .arg(region.x())
                            .arg(region.y())
                            .arg(region.width())
                            .arg(region.height());
    const auto found = pieces.constFind(key);
    if (found != pieces.constEnd())
        return *found;
    // A sheet 2048 pixels wide gives factor 2, so the region at 28,40 of 968 by 352 is cut at
    // 56,80 with 1936 by 704.
    const qreal factor = qreal(source.width()) / design_width;
    const QRect scaled(qRound(region.x() * factor), qRound(region.y() * factor),
                       qRound(region.width() * factor), qRound(region.height() * factor));
    // Rounding can push a rectangle past the edge, where copy() would pad the piece with blank
    // pixels; the intersection trims it instead.
    const QImage piece = source.copy(scaled.intersected(source.rect()));
    pieces.insert(key, piece);
    return piece;
}

} // namespace

// Maps a discount to a banner number from 1 up, since 0 is the welcome banner. The first pass also
// wants the rule's step to divide the next reward's target, which separates rules of equal
// percent: with 15 % on both every 10th and every 25th purchase, target 25 skips the first
// (remainder 5) and picks the second.
int MainApp::banner_for_percent(qint64 percent) const {
    const auto &rules = rewards.rules_config().rewards;
    const qint64 target = rewards.next_reward().target;
    for (size_t i = 0; i < rules.size(); ++i) {
        // The check for a positive step must come before the modulo, which would otherwise divide
        // by zero.
        if (rules[i].percent == percent && rules[i].purchases > 0 &&
            target % rules[i].purchases == 0)
            return int(i) + 1;
    }
    // coupon_detail() passes the percent of a coupon already earned, which need not fit the next
    // target, so here the percent alone decides.
    for (size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].percent == percent)
            return int(i) + 1;
    }
    // With no matching rule the first purchase banner stands in, not 0, which would show the
    // welcome offer.
    return 1;
}

// Picks the drawing in a fixed order: a rule panel when the backend has its own banners, then the
// text-free sheet for other languages, then the Slovak artwork. Each branch returns the outermost
// widget it added, so a caller can set properties on it.
QWidget *MainApp::campaign_banner(QWidget *parent, int index, std::function<void()> action) {
    index = std::clamp(index, 0, 3);
    // The welcome banner has no purchase rule behind it, so index 0 keeps the artwork even when
    // the rules are configured.
    if (index > 0 && !rewards.uses_default_banners())
        return configured_reward_banner(parent, index, std::move(action));
    // Without the text-free sheet, other languages fall through to the Slovak artwork, and
    // original_banner() adds a heading below it.
    if (AppLocale::current_code() != QLatin1String("sk") && !REWARD_BANNERS_CLEAN.isNull()) {
        auto *banner = new LocalizedRewardBanner(
            *this, index,
            cut(REWARD_BANNERS_CLEAN, REWARD_BANNER_REGIONS[size_t(index)], REWARD_SHEET_WIDTH),
            std::move(action), parent);
        append(parent, banner);
        return banner;
    }
    return original_banner(
        parent,
        cut(sheet(REWARD_BANNER_SHEET), REWARD_BANNER_REGIONS[size_t(index)], REWARD_SHEET_WIDTH),
        REWARD_BANNER_LABELS.at(index), std::move(action),
        QStringLiteral("RewardBanner") + QString::number(index));
}

QWidget *MainApp::news_banner(QWidget *parent, int index) {
    index = std::clamp(index, 0, 1);
    // Captured after the clamp, so open_news() receives 0 or 1 whatever the caller passed.
    auto action = [this, index] { open_news(index); };
    if (AppLocale::current_code() != QLatin1String("sk") && !NEWS_BANNERS_CLEAN.isNull()) {
        auto *banner = new LocalizedNewsBanner(
            *this, index,
            cut(NEWS_BANNERS_CLEAN, NEWS_BANNER_REGIONS[size_t(index)], NEWS_SHEET_WIDTH), action,
            parent);
        append(parent, banner);
        return banner;
    }
    return original_banner(
        parent, cut(sheet(NEWS_BANNERS), NEWS_BANNER_REGIONS[size_t(index)], NEWS_SHEET_WIDTH),
        NEWS_ITEMS[size_t(index)].headline, action,
        QStringLiteral("NewsBanner") + QString::number(index));
}

QWidget *MainApp::original_banner(QWidget *parent, const QImage &picture, const QString &caption,
                                  std::function<void()> action, const QString &name) {
    QWidget *banner = column(parent, BANNER_SPACING);
    banner->setObjectName(name);
    auto *face = new BannerPicture(picture, banner);
    face->setObjectName(QStringLiteral("OpenBanner"));
    face->setToolTip(AppLocale::t(caption));
    // An empty action leaves the picture without a click handler; calling an empty std::function
    // would throw.
    if (action) {
        connect(face, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
            // Queued, so the action runs from the event loop after the click has been handled. The
            // actions given here switch the page, and the clicked picture belongs to the page
            // being replaced.
            QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
        });
    }
    append(banner, face);
    // The artwork already carries its words in Slovak, so a heading there would say them twice.
    if (AppLocale::current_code() != QLatin1String("sk")) {
        TextLabel *heading = text(banner, caption, BANNER_HEADING_SIZE);
        heading->setObjectName(QStringLiteral("BannerHeading"));
        heading->setFont(AppFonts::sized(medium_font, BANNER_HEADING_SIZE));
    }
    return banner;
}

QWidget *MainApp::configured_reward_banner(QWidget *parent, int index,
                                           std::function<void()> action) {
    // Banner numbers start at 1 and rules at 0, so banner 2 reads rules[1]. The rule list must
    // have an entry for each banner number that can arrive here.
    const RewardRule rule = rewards.rules_config().rewards[size_t(std::clamp(index, 1, 3) - 1)];
    QWidget *content =
        panel_column(*this, parent, style(Style::PALE), 10,
                     QStringLiteral("ConfiguredRewardBanner") + QString::number(index));
    patterned_card(content, QStringLiteral("ice"));
    // The template is translated before the number goes in, so the lookup key stays the same for
    // each rule.
    text(content, QString(), 22)
        ->setText(fill_template(AppLocale::t(QStringLiteral("Každý %d. nákup")),
                                {QString::number(rule.purchases)}));
    reward_image(content, rule.image_path, BANNER_RATIO);
    text(content, QString(), 36)
        ->setText(
            fill_template(AppLocale::t(QStringLiteral("−%d %%")), {QString::number(rule.percent)}));
    text(content, QStringLiteral("Počítajú sa nákupy nad 20 €."), 14, Style::MUTED);
    TextLabel *stores_line = text(content, QString(), 13, Style::MUTED);
    stores_line->setObjectName(QStringLiteral("StoreSummary"));
    stores_line->setText(store_summary());
    button(content, QStringLiteral("Podmienky →"), std::move(action));
    // `content` is the inner column; its parent is the panel the caller sees as the banner.
    return content->parentWidget();
}

// Builds the caption from the live rule: 5 purchases and 10 % give "Každý 5. nákup · −10 %". Index
// 0 or below has no rule and takes the fixed welcome label.
QString MainApp::configured_reward_label(int index) const {
    if (index <= 0)
        return AppLocale::t(REWARD_BANNER_LABELS.at(0));
    const RewardRule rule = rewards.rules_config().rewards[size_t(std::clamp(index, 1, 3) - 1)];
    return fill_template(AppLocale::t(QStringLiteral("Každý %d. nákup")),
                         {QString::number(rule.purchases)}) +
           QStringLiteral(" · −") + QString::number(rule.percent) + QStringLiteral(" %");
}

QImage MainApp::news_texture(int index) const {
    const QImage products = sheet(NEWS_PRODUCTS);
    // Passing the sheet's own width makes the scale factor 1, so the regions in NEWS_ITEMS are
    // real pixels of this sheet.
    return products.isNull() ? QImage()
                             : cut(products, NEWS_ITEMS[size_t(std::clamp(index, 0, 1))].region,
                                   products.width());
}

void MainApp::open_news(int index) {
    // Stored before show_screen(), while `screen` still names the page the reader came from.
    news_origin = screen;
    selected_news = index;
    show_screen(QStringLiteral("news_detail"));
}

void MainApp::open_reward_banner(int index) {
    // Opening another banner from the rules page keeps the earlier origin; otherwise the origin
    // would become the rules page itself.
    if (screen != QLatin1String("reward_rules"))
        reward_banner_origin = screen;
    selected_reward_banner = index;
    show_screen(QStringLiteral("reward_rules"));
}
