// The member card, its five levels and the full-height checkout card.

#include "app/kit/template_text.h"
#include "app/screens/panel_column.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "locale/localization.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>

// The position in this table is the level itself: customer_level(), tier_style() and
// LoyaltyRewards::TIER_THRESHOLDS are used with the same index, so the order must not change on
// its own. The first colour fills the badge and the swatch, the second is the swatch's other
// colour.
const std::array<MainApp::CardLevel, 5> MainApp::CARD_LEVELS{{
    {QStringLiteral("Základná"), QColor(0xfb, 0xe8, 0xed), QColor(0xbc, 0x83, 0x95)},
    {QStringLiteral("Silver"), QColor(0xe1, 0xe5, 0xec), QColor(0x7a, 0x84, 0x95)},
    {QStringLiteral("Gold"), QColor(0xf7, 0xe5, 0xb6), QColor(0xb2, 0x8b, 0x32)},
    {QStringLiteral("Platina"), QColor(0xcd, 0xd5, 0xdb), QColor(0x7e, 0x90, 0x9d)},
    {QStringLiteral("Diamond"), QColor(0xd5, 0xf3, 0xfa), QColor(0x65, 0xcd, 0xe3)},
}};

namespace {

// Has to equal the size of CARD_LEVELS, as it bounds both the clamp in level_badge and the loop
// over the level cards.
constexpr int LEVEL_COUNT = 5;

// Like medium below, it returns the label it was given, so the calls can be nested around text().
TextLabel *centred(TextLabel *label) {
    label->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// The size is repeated by callers because setFont replaces the whole font that text() set.
TextLabel *medium(MainApp &app, TextLabel *label, int size) {
    label->setFont(AppFonts::sized(app.medium_font, size));
    return label;
}

// Does nothing when the parent has no layout or one that is not a box layout.
void gap(QWidget *parent, int height) {
    if (auto *layout = qobject_cast<QBoxLayout *>(parent->layout()))
        layout->addSpacing(height);
}

// The view is returned so that each page can give it its own object name.
ImageView *barcode_view(MainApp &app, QWidget *parent, int height) {
    ImageView *view = app.illustration(parent, app.member_barcode, height);
    view->setFixedHeight(height);
    return view;
}

QString full_name(const MainApp &app) {
    return app.person_name + u' ' + app.person_surname;
}

} // namespace

// The level is clamped before it indexes the table, so -1 shows the first level and 7 the last.
void MainApp::level_badge(QWidget *parent, int level) {
    const CardLevel &entry = CARD_LEVELS[size_t(std::clamp(level, 0, LEVEL_COUNT - 1))];
    auto *pill = new BoxPanel(parent);
    pill->setObjectName(QStringLiteral("LevelBadge"));
    StyleBox box = style(entry.colour);
    box.set_radius(12);
    box.margins = QMargins(10, 3, 10, 3);
    pill->set_box(box);
    // Fixed in both directions, so the parent's layout cannot stretch the pill across the page.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *pill_layout = new QVBoxLayout(pill);
    pill_layout->setContentsMargins(0, 0, 0, 0);
    // The medium font has to be set before the width is measured below, as the measurement uses
    // the label's current text and font.
    TextLabel *name = medium(*this, text(pill, entry.name, 12), 12);
    // Never wrapped: the pill takes the whole name.
    name->setMinimumWidth(WrappedText::natural_width(name->text(), name->font()));
    pill_layout->addWidget(name);
    append(parent, pill);
}

// Builds the card page from the member's state at this moment. Nothing here updates a label later,
// so a change in name, level or discount appears when the page is built again.
void MainApp::membership() {
    QWidget *header = row(body, 0);
    KitButton *home_button = button(
        header, QString(), [this] { show_screen(QStringLiteral("home")); }, false);
    home_button->setObjectName(QStringLiteral("CardHomeButton"));
    home_button->setFixedSize(40, 40);
    home_button->set_image(asset_image(QStringLiteral("assets/arrow.svg"), QSize(40, 40)),
                           QSize(Style::BUTTON_ICON_SIZE, Style::BUTTON_ICON_SIZE));
    home_button->idle_box = style(Style::TRANSPARENT);
    // All four boxes lose their margins, so the icon has the whole 40 by 40 button in every state
    // and does not jump between them.
    for (StyleBox *box : {&home_button->idle_box, &home_button->hover_box,
                          &home_button->pressed_box, &home_button->focus_box})
        box->margins = QMargins(0, 0, 0, 0);
    home_button->setToolTip(QStringLiteral("Späť na domov"));
    home_button->refresh_look();
    TextLabel *heading = centred(text(header, QStringLiteral("Moja karta"), 22));
    heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Balances the 40 wide home button on the left, so the expanding heading is centred on the
    // page and not just in the space beside the button.
    static_cast<QBoxLayout *>(header->layout())->addSpacing(40);
    static_cast<QBoxLayout *>(header->layout())->setAlignment(home_button, Qt::AlignVCenter);

    // The layout already puts its own spacing between two rows; taking it off here makes the
    // distance 16 in all.
    gap(body, 16 - Style::BODY_SPACING);
    centred(medium(*this, text(body, QStringLiteral("Pri pokladni stačí ukázať kartu."), 17), 17));

    StyleBox face_box;
    face_box.texture_mode = StyleBox::Texture::stretched;
    face_box.texture =
        asset_image(QStringLiteral("assets/member-card-background.svg"), QSize(700, 440));
    face_box.margins = QMargins(24, 26, 24, 26);
    // panel_column returns the inner column that takes the content, while the painted panel is its
    // parent. Names, size policies, alignment and effects therefore go to parentWidget().
    QWidget *face = panel_column(*this, body, face_box, 0);
    face->parentWidget()->setObjectName(QStringLiteral("CardFace"));
    auto *face_layout = static_cast<QBoxLayout *>(face->layout());
    StyleBox tile_box = style(Style::WHITE);
    tile_box.set_radius(0);
    tile_box.margins = QMargins(5, 5, 5, 5);
    QWidget *tile = panel_column(*this, face, tile_box, 0);
    // Keeps the white tile at the emblem's 46 plus a margin of 5 on each side, 56 in all, instead
    // of the full width of the card.
    tile->parentWidget()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    face_layout->setAlignment(tile->parentWidget(), Qt::AlignHCenter);
    ImageView *emblem = illustration(tile, QStringLiteral("assets/smile.svg"), 46);
    emblem->setFixedSize(46, 46);
    // The face column has a spacing of 0, so each distance between its parts is set by hand.
    face_layout->addSpacing(10);
    ImageView *wordmark = illustration(face, QStringLiteral("assets/wordmark-white.svg"), 23);
    wordmark->setFixedHeight(23);
    face_layout->addSpacing(26);
    centred(medium(*this, text(face, full_name(*this), 23), 23));
    face_layout->addSpacing(2);
    centred(text(face, QStringLiteral("ID: ") + formatted_customer_id(), 11));
    face_layout->addSpacing(18);
    centred(medium(*this, text(face, QStringLiteral("Vaša virtuálna zákaznícka karta"), 14), 14));

    // The percentage only decides whether the line appears. The 5 % is part of the sentence, so
    // another rate needs another text.
    if (rewards.card_discount_percent() > 0)
        centred(text(body, QStringLiteral("Vaša výhoda: −5 % aj na zlacnený tovar."), 15));

    // Counted from 0 and used as an index without a clamp, so it has to be within 0 to 4. The
    // member sees it counted from 1: level 2 reads "Gold" and "3. z 5".
    const int level = customer_level();
    KitButton *level_line = button(
        body, QString(), [this] { show_screen(QStringLiteral("levels")); }, false);
    level_line->setObjectName(QStringLiteral("LevelLine"));
    // The template is translated before it is filled, so one catalog entry serves all five levels.
    level_line->setText(
        AppLocale::t(fill_template(AppLocale::t(QStringLiteral("%s · %d. z 5 úrovní  ›")),
                                   {CARD_LEVELS[size_t(level)].name, QString::number(level + 1)})));
    level_line->setMinimumHeight(40);

    QWidget *code = panel_column(*this, body, style(Style::WHITE), 6);
    // The effect is set on the panel, which takes ownership of it. An alpha of 28 out of 255
    // leaves the shadow at about 11 % strength.
    auto *shadow = new QGraphicsDropShadowEffect(code->parentWidget());
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0x17, 0x1a, 0x24, 28));
    code->parentWidget()->setGraphicsEffect(shadow);
    barcode_view(*this, code, 94)->setObjectName(QStringLiteral("CardBarcode"));
    centred(text(code, formatted_customer_id(), 20));

    button(body, QStringLiteral("Zobraziť pri pokladni"),
           [this] { show_screen(QStringLiteral("checkout")); });
    centred(
        text(body, QStringLiteral("Karta zatiaľ nie je prepojená s pokladňou."), 12, Style::MUTED));
}

// Level and purchase count are read once, so the heading and all five cards describe the same
// state. The current level decides which cards are locked; the purchase count is used only for the
// number still missing.
void MainApp::membership_levels() {
    const int level = customer_level();
    const qint64 purchases = rewards.qualifying_purchases;
    title(QStringLiteral("Úrovne vašej karty"));
    medium(*this, text(body, MOTTO, 17), 17);
    text(body, QString(), 18)
        ->setText(AppLocale::t(
            fill_template(AppLocale::t(QStringLiteral("Vaša úroveň: %s · %d. z 5")),
                          {CARD_LEVELS[size_t(level)].name, QString::number(level + 1)})));
    text(body,
         QStringLiteral("Počítajú sa tie isté nákupy nad 20 € ako pri kupónoch. Postup je "
                        "automatický."),
         14, Style::MUTED);

    for (int index = 0; index < LEVEL_COUNT; ++index) {
        const CardLevel &entry = CARD_LEVELS[size_t(index)];
        const qint64 required = LoyaltyRewards::TIER_THRESHOLDS[size_t(index)];
        // With a current level of 2, cards 0 and 1 are unlocked, 2 is the current one, and 3 and 4
        // are locked.
        const bool locked = index > level;
        StyleBox box = tier_style(index);
        box.margins = QMargins(16, 14, 16, 14);
        QWidget *content = panel_column(*this, body, box, Style::CARD_SPACING);
        content->parentWidget()->setObjectName(QStringLiteral("LevelCard") +
                                               QString::number(index));

        QWidget *line = row(content, 12);
        StyleBox swatch_box = style(entry.colour, entry.shade);
        swatch_box.margins = QMargins(6, 6, 6, 6);
        QWidget *swatch = panel_column(*this, line, swatch_box, 0);
        swatch->parentWidget()->setFixedSize(48, 48);
        static_cast<QBoxLayout *>(line->layout())
            ->setAlignment(swatch->parentWidget(), Qt::AlignVCenter);
        // Pads the number to two digits with a zero, so the swatches read 01 to 05.
        TextLabel *number =
            centred(text(swatch, QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0')), 18));
        // centred() aligns to the top; in the fixed swatch the number has to be in the middle
        // vertically as well.
        number->set_alignment(Qt::AlignCenter);
        QWidget *names = column(line, 3);
        // Item 1 is the column of names, after the swatch at 0. It takes all the spare width,
        // which pushes the lock to the right edge.
        static_cast<QBoxLayout *>(line->layout())->setStretch(1, 1);
        static_cast<QBoxLayout *>(line->layout())->setAlignment(names, Qt::AlignVCenter);
        text(names, entry.name, 23);
        // The current level is tested first; of the rest, the higher ones are locked and the lower
        // ones unlocked.
        const char *status = index == level ? "Vaša aktuálna úroveň"
                             : locked       ? "Zamknutá"
                                            : "Odomknutá";
        TextLabel *status_label = text(names, QString::fromUtf8(status), 13, Style::MUTED);
        status_label->setObjectName(QStringLiteral("LevelStatus"));
        if (locked) {
            ImageView *lock = illustration(line, QStringLiteral("assets/lock.svg"), 22);
            lock->setObjectName(QStringLiteral("LevelLock"));
            lock->setFixedSize(22, 22);
            static_cast<QBoxLayout *>(line->layout())->setAlignment(lock, Qt::AlignVCenter);
        }

        // A threshold of 0 means the level comes with the account, so a sentence about purchases
        // would make no sense.
        if (required == 0)
            text(content, QStringLiteral("Po založení účtu"), 14);
        else
            text(content, QString(), 14)
                ->setText(AppLocale::t(
                    fill_template(AppLocale::t(QStringLiteral("Od %d nákupov nad 20 €")),
                                  {QString::number(required)})));
        if (locked) {
            TextLabel *remaining = text(content, QString(), 13, Style::MUTED);
            remaining->setObjectName(QStringLiteral("LevelRemaining"));
            // With a threshold of 10 and 7 counted purchases this shows 3. The result stays
            // positive as long as customer_level() follows from the same thresholds and the same
            // count.
            remaining->setText(AppLocale::t(
                fill_template(AppLocale::t(QStringLiteral("Do tejto úrovne zostáva %d nákupov.")),
                              {QString::number(required - purchases)})));
        }
        // Index 3 and 4 are Platina and Diamond. The benefit is shown on locked cards too, so the
        // member sees what the level brings.
        if (index >= 3)
            medium(*this,
                   text(content, QStringLiteral("Automaticky −5 % aj na zlacnený tovar."), 15), 15);
    }
    text(body,
         QStringLiteral("Platina a Diamond: −5 % na nákup vrátane zlacneného tovaru. Kombinovanie "
                        "s kupónmi ešte určíme. V ukážke bez reálneho uplatnenia pri pokladni."),
         12, Style::MUTED);
}

// The two equal stretches share the free height, so the code and the texts around it stand in the
// middle. The back button stays at the top, the note and the closing button at the bottom.
void MainApp::checkout_card() {
    auto *layout = static_cast<QBoxLayout *>(body->layout());
    KitButton *back = button(
        body, QStringLiteral("Späť na kartu"), [this] { go_back(); }, false);
    back->setObjectName(QStringLiteral("CheckoutBack"));
    // Rendered at twice the size it is shown at, so the arrow stays sharp on dense screens.
    back->set_image(asset_image(QStringLiteral("assets/arrow.svg"),
                                QSize(Style::BUTTON_ICON_SIZE, Style::BUTTON_ICON_SIZE) * 2),
                    QSize(Style::BUTTON_ICON_SIZE, Style::BUTTON_ICON_SIZE));
    back->set_content_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    back->idle_box = style(Style::WHITE);
    back->refresh_look();
    layout->addStretch(1);
    centred(text(body, QStringLiteral("Ukážte kód pri pokladni"), 24));
    // The same barcode as on the card page, 145 high here instead of 94.
    barcode_view(*this, body, 145)->setObjectName(QStringLiteral("CheckoutBarcode"));
    centred(text(body, QStringLiteral("ID: ") + formatted_customer_id(), 24));
    centred(text(body, full_name(*this), 18));
    centred(text(body, QStringLiteral("Zákaznícka karta TILVORA"), 14, Style::MUTED));
    layout->addStretch(1);
    centred(
        text(body, QStringLiteral("UKÁŽKOVÝ KÓD · PRI POKLADNI ZATIAĽ NEPLATÍ"), 12, Style::MUTED));
    // Does the same as the button at the top: both go back rather than to a fixed page.
    button(body, QStringLiteral("Hotovo"), [this] { go_back(); });
}
