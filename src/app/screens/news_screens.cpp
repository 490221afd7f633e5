// News list and news detail.

#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "locale/localization.h"

#include <QBoxLayout>
#include <QRegularExpression>

// Presents two fixed news items, first as a list of banners and then as a detail page for the
// chosen one. An item is known by its index in this array: news() hands it to the banner and to
// open_news, and news_detail() takes it from selected_news to find the text, picture, tint and
// heading. The array size, the tints, the headings and the clamp in news_detail() therefore have
// to change together when an item is added. In the long texts a blank line separates paragraphs.
const std::array<MainApp::NewsItem, 2> MainApp::NEWS_ITEMS{{
    {QStringLiteral("Tento dumpling sa neje."),
     QStringLiteral("Je mäkký. Dá sa stláčať. A na stole vyzerá celkom spokojne."),
     QStringLiteral(
         "Squishy Dumpling je mäkká hračka na stláčanie v tvare knedlíčka. Stlačte ho v dlani, "
         "pustite ho a sledujte, ako sa pomaly vracia do pôvodného tvaru. Hodí sa na chvíľu "
         "oddychu pri stole, v škole aj na cestách.\n\nHrať sa s ním môžete aj spolu: kto ho "
         "stlačí najpomalšie a kto mu vymyslí najlepšie meno? Nie je na jedenie a nepatrí malým "
         "deťom do úst. Po hre ho stačí otrieť vlhkou handričkou a nechať uschnúť."),
     QStringLiteral("Pozrieť dumplingy →"), QRect(52, 154, 922, 456)},
    {QStringLiteral("Táto kocka nápoj neochladí."),
     QStringLiteral("Je na stláčanie. A áno, trblietok je v nej dosť."),
     QStringLiteral(
         "Trblietavé squishy kocky sú mäkké kocky na stláčanie plné jemných trblietok. Pri každom "
         "stlačení sa trblietky pohnú, takže kocka vyzerá zakaždým trochu inak.\n\nNápoj nimi "
         "neochladíte: nie sú to kocky ľadu a nepatria do pohára ani do mrazničky. Patria do "
         "dlane, na stôl alebo do tašky, keď potrebujete chvíľu pokoja.\n\nVyberte si farbu, ktorá "
         "vám sedí, a pozrite si celú kolekciu v predajni. Kocky chráňte pred ostrými predmetmi a "
         "po hre ich odložte mimo dosahu malých detí."),
     QStringLiteral("Pozrieť kocky →"), QRect(52, 928, 922, 400)},
}};

namespace {

const QColor KICKER_COLOUR{0x11, 0x9e, 0xac};
// Indexed like NEWS_ITEMS, as are the headings below: entry 0 belongs to the dumpling and entry 1
// to the cube.
const QColor DETAIL_TINTS[] = {QColor(0xf1, 0xeb, 0xfa), QColor(0xe4, 0xf7, 0xf5)};
const char *const DETAIL_HEADINGS[] = {"Ako sa s ním hrať", "Čo tá kocka dokáže"};
constexpr int NEWS_PICTURE_HEIGHT = 200;

} // namespace

void MainApp::news() {
    title(QStringLiteral("Novinky"));
    text(body, QStringLiteral("Pozrite sa, čo stojí za zastavenie v predajni."), 16, Style::MUTED);
    // The lambda copies item, since the loop variable is gone by the time the button is pressed.
    for (int item = 0; item < int(NEWS_ITEMS.size()); ++item) {
        news_banner(body, item);
        text(body, NEWS_ITEMS[size_t(item)].teaser, 15);
        button(
            body, NEWS_ITEMS[size_t(item)].link, [this, item] { open_news(item); }, false);
    }
    text(body,
         QStringLiteral("Ilustračné vizuály. Aktuálny sortiment a dostupnosť overte v predajni."),
         12, Style::MUTED);
}

void MainApp::news_detail() {
    // Keeps the index inside all the two-entry tables: -1 becomes 0 and 5 becomes 1. The upper
    // bound is written out and does not follow the array size.
    const size_t item = size_t(std::clamp(selected_news, 0, 1));
    const NewsItem &news = NEWS_ITEMS[item];
    text(body, QStringLiteral("TILVORA / NOVINKY"), 12, KICKER_COLOUR);
    title(news.headline);
    ImageView *picture = illustration(body, news_texture(int(item)), NEWS_PICTURE_HEIGHT);
    picture->setObjectName(QStringLiteral("NewsPicture"));
    picture->setFixedHeight(NEWS_PICTURE_HEIGHT);

    QWidget *tinted = card(DETAIL_TINTS[item]);
    static_cast<QBoxLayout *>(tinted->layout())->setSpacing(14);
    TextLabel *teaser = text(tinted, news.teaser, 17);
    teaser->setFont(AppFonts::sized(medium_font, 17));
    text(tinted, QString::fromUtf8(DETAIL_HEADINGS[item]), 22);
    // Static, so the pattern is built once. The \s* also accepts a middle line holding spaces, so
    // a translation with "\n \n" splits just like one with "\n\n".
    static const QRegularExpression blank_line(QStringLiteral("\\n\\s*\\n"));
    // The whole text is the catalog key, so translation has to come before the split; separate
    // paragraphs would not match it.
    const QStringList paragraphs = AppLocale::t(news.body).split(blank_line, Qt::SkipEmptyParts);
    for (const QString &paragraph : paragraphs) {
        // Already translated as a whole; each piece is set as it is.
        TextLabel *label = text(tinted, QString(), 16);
        label->setObjectName(QStringLiteral("NewsParagraph"));
        // Trimming removes spaces left at the edges of a paragraph, which the split pattern does
        // not take when they stand before the first line break.
        label->setText(paragraph.trimmed());
    }

    text(body,
         QStringLiteral("Ilustračný vizuál kolekcie. Konkrétne varianty a dostupnosť sa môžu "
                        "líšiť podľa predajne."),
         13, Style::MUTED);
    button(body, QStringLiteral("Nájsť predajňu"),
           [this] { show_screen(QStringLiteral("stores")); });
    button(
        body, QStringLiteral("Všetky novinky"), [this] { show_screen(QStringLiteral("news")); },
        false);
}
