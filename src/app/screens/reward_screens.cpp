// Reward rules and the member's personal gifts.

#include "app/screens/reward_lines.h"
#include "app/shell/app_clock.h"
#include "app/shell/main_app.h"
#include "member/member_inbox.h"

namespace {

const QColor GIFT_CARD{0xfb, 0xe9, 0xed};

} // namespace

void MainApp::reward_rules() {
    title(QStringLiteral("Ako fungujú zľavy"));
}

void MainApp::gift() {
    title(QStringLiteral("Darčeky pre vás"));
    button(
        body, QStringLiteral("Obnoviť darčeky"), [this] { refresh_member_inbox(); }, false);
    server_gifts();
}

void MainApp::server_gifts() {
    const qint64 now = AppClock::now().toSecsSinceEpoch();
    QList<GiftRecord> shown;
    for (const GiftRecord &entry : std::as_const(personal_gifts)) {
        if (MemberInbox::available(entry, now))
            shown << entry;
    }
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
        column->parentWidget()->setObjectName(QStringLiteral("GiftCard"));
        text(column, QStringLiteral("MALÁ RADOSŤ PRE VÁS"), 12, Style::MUTED);
        text(column, entry.title.isEmpty() ? QStringLiteral("Darček pre vás") : entry.title, 24);
        reward_image(column, entry.image_path, SQUARE_RATIO);
        if (!entry.description.isEmpty())
            text(column, entry.description, 16);
        if (!entry.terms.isEmpty())
            text(column, entry.terms, 14, Style::MUTED);
        valid_until_line(*this, column, entry.expires_at, 13);
        text(column,
             QStringLiteral("Darček je viazaný na váš účet. Vyzdvihnutie cez pokladňu zatiaľ nie "
                            "je zapojené."),
             13, Style::MUTED);
    }
}
