// Reward rules and the member's personal gifts.

#include "app/screens/reward_lines.h"
#include "app/shell/app_clock.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "member/member_inbox.h"

#include <algorithm>

namespace {

// Builds two pages from top to bottom into `body`: the reward rules, with a banner and buttons for
// changing it, and the list of personal gifts. The rules page takes its state from
// `selected_reward_banner`, and each choice button passes its index to open_reward_banner(). The
// gift page filters `personal_gifts` against the clock and shows either one card per available
// gift or a picture with an empty-state text. Neither page changes the records it reads.
const QColor GIFT_CARD{0xfb, 0xe9, 0xed};

} // namespace

void MainApp::reward_rules() {
    title(QStringLiteral("Ako fungujú zľavy"));
    text(body, MOTTO, 17)->setFont(AppFonts::sized(medium_font, 17));
    text(body,
         QStringLiteral("Nákupy nad 20 € zbierate aj do úrovne karty. Platina od 45 a Diamond od "
                        "50 nákupov prinášajú −5 % aj na zlacnený tovar."),
         15);
    // An index outside the list falls back to the nearest banner: −1 becomes 0, and with n labels
    // an index of n becomes n − 1. The list must hold at least one label, because std::clamp needs
    // an upper bound that is not below 0.
    const int shown = std::clamp(selected_reward_banner, 0, int(REWARD_BANNER_LABELS.size()) - 1);
    campaign_banner(body, shown, [this] {
        note(QStringLiteral("Podrobné podmienky sú uvedené pod bannerom."));
    });

    text(body, QStringLiteral("Pozrieť ďalšie odmeny"), 20);
    // The index doubles as the banner's identity: it selects the caption, goes to
    // open_reward_banner() and ends the object name, as in "RewardChoice0". Reordering the labels
    // therefore also changes which banner gets the welcome paragraph below.
    for (int index = 0; index < int(REWARD_BANNER_LABELS.size()); ++index) {
        KitButton *choice = button(
            body, QString(), [this, index] { open_reward_banner(index); }, index == shown);
        // The caption is already translated and filled.
        choice->setText(configured_reward_label(index));
        choice->setObjectName(QStringLiteral("RewardChoice") + QString::number(index));
        choice->setMinimumHeight(40);
    }
    // The test uses the clamped index, so a negative selection, shown as banner 0, gets this
    // paragraph as well.
    if (shown == 0)
        text(body,
             QStringLiteral("Nový člen dostane jeden uvítací kupón −15 %. Po použití zanikne. "
                            "Hranica 20 € sa týka započítavania nákupov do odmien, nie získania "
                            "uvítacieho kupónu."),
             15)
            ->setObjectName(QStringLiteral("WelcomeParagraph"));
    text(body,
         QStringLiteral("Počítajú sa nákupy s konečnou zaplatenou sumou vyššou ako 20 €; presne "
                        "20 € sa nezapočíta. Nový kupón získaný nákupom použijete pri ďalšom "
                        "nákupe. Na jeden nákup možno uplatniť jeden z týchto kupónov."),
         15);
    text(body,
         QStringLiteral("Platí v našich predajniach na Slovensku uvedených v časti Moje obchody. "
                        "Každý kupón je jednorazový; použitý kód už neplatí."),
         15);
    text(body,
         QStringLiteral("Pracovné pravidlá programu · teraz iba ukážka bez pripojenej pokladne."),
         12, Style::MUTED);
}

void MainApp::gift() {
    title(QStringLiteral("Darčeky pre vás"));
    button(
        body, QStringLiteral("Obnoviť darčeky"), [this] { refresh_member_inbox(); }, false);
    // The clock is read once, so every gift is judged against the same second.
    const qint64 now = AppClock::now().toSecsSinceEpoch();
    QList<GiftRecord> shown;
    for (const GiftRecord &entry : std::as_const(personal_gifts)) {
        if (MemberInbox::available(entry, now))
            shown << entry;
    }
    // Covers both an empty inbox and one whose gifts are all unavailable at `now`.
    if (shown.isEmpty()) {
        ImageView *picture =
            illustration(body, asset_image(QStringLiteral("assets/gift.png")), 170);
        picture->setObjectName(QStringLiteral("NoGiftPicture"));
        text(body,
             QStringLiteral("Zatiaľ pre vás nemáme žiadny darček. Keď niečo pripravíme, nájdete "
                            "to práve tu."),
             18, Style::MUTED);
        return;
    }
    for (const GiftRecord &entry : std::as_const(shown)) {
        QWidget *column = card(GIFT_CARD);
        // card() returns the inner column; the card itself is that column's parent, so the name
        // goes there.
        column->parentWidget()->setObjectName(QStringLiteral("GiftCard"));
        text(column, QStringLiteral("MALÁ RADOSŤ PRE VÁS"), 12, Style::MUTED);
        text(column, entry.title.isEmpty() ? QStringLiteral("Darček pre vás") : entry.title, 24);
        reward_image(column, entry.image_path, SQUARE_RATIO);
        // A missing description and an empty one are treated alike: neither adds a line.
        if (const QString description = entry.description.value_or(QString());
            !description.isEmpty())
            text(column, description, 16);
        if (!entry.terms.isEmpty())
            text(column, entry.terms, 14, Style::MUTED);
        valid_until_line(*this, column, entry.expires_at, 13);
        text(column,
             QStringLiteral("Darček je viazaný na váš účet. Vyzdvihnutie cez pokladňu zatiaľ nie "
                            "je zapojené."),
             13, Style::MUTED);
    }
}
