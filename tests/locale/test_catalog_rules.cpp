// Rules that the shipped translation catalog keeps, checked on exactly what ships: the rows and
// their positions, the characters and forms of every translation, the texts that must stand
// unchanged, and the translation engine's results on the real catalog.
#include "locale/account_legal_content.h"
#include "locale/help_content.h"
#include "locale/legal_content.h"
#include "locale/localization.h"
#include "locale/localization_catalog.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// Slovak texts that the screens, dialogs, banners and the account service pass to translation,
// exactly as their callers write them.
const char16_t *const SCREEN_TEXTS[] = {
    u"Jazyk",
    u"Vyberte si jazyk aplikácie.",
    u"Slovenčina je predvolený jazyk.",
    u"Jazyk bol uložený.",
    u"Domov",
    u"Karta",
    u"Kupóny",
    u"Profil",
    u"Vitajte späť!",
    u"Vitaj, %s!",
    u"Prihláste sa k svojim výhodám.",
    u"Prihlásenie overí váš účet na serveri.",
    u"Prihlásiť sa",
    u"Zabudli ste heslo?",
    u"Vytvoriť účet",
    u"Meno",
    u"Priezvisko",
    u"E-mail",
    u"Heslo",
    u"Nové heslo",
    u"Overovací kód z e-mailu",
    u"Dátum narodenia",
    u"Deň",
    u"Mesiac",
    u"Rok",
    u"Skontrolujte e-mailovú adresu.",
    u"Späť",
    u"Uložiť",
    u"Zavrieť",
    u"Odhlásiť sa",
    u"Môj profil",
    u"Váš zákaznícky účet",
    u"Osobné údaje",
    u"Moje obchody",
    u"Upozornenia",
    u"Pomoc a kontakt",
    u"Podmienky členstva",
    u"Ochrana osobných údajov",
    u"Právne dokumenty sú zatiaľ dostupné v slovenskom origináli.",
    u"Dostupné",
    u"História",
    u"UVÍTACÍ BONUS",
    u"EXTRA KUPÓN PRE VÁS",
    u"ODMENA ZA NÁKUPY",
    u"Uvítací bonus",
    u"Extra kupón pre vás",
    u"Odmena za nákupy",
    u"VYUŽITÝ · NEPLATNÝ",
    u"PLATNOSŤ SKONČILA",
    u"Vitajte v TILVORA",
    u"Malá výhoda navyše",
    u"Za váš %d. nákup",
    u"Jednorazový kupón −%d %%",
    u"Zobraziť kupón",
    u"Kupón už nie je platný",
    u"Použitý kupón nemožno znovu uplatniť.",
    u"Po uplatnení kupón zmizne z dostupných a jeho kód prestane platiť.",
    u"Kód zatiaľ nie je prepojený s pokladňou. Zobrazenie kódu kupón nespotrebuje.",
    u"Pravidlá zliav",
    u"Kupóny zatiaľ nie sú napojené na pokladňu.",
    u"Vaše kupóny",
    u"Každý nákup nad 20 € vás posúva k ďalšej odmene aj vyššej karte.",
    u"Ako fungujú zľavy",
    u"Vaše nákupy: %d",
    u"Ďalšia odmena −%d %%. Zostávajúce nákupy nad 20 €: %d.",
    u"Všetky kupóny ste už využili",
    u"Ďalší získate za svoje nákupy nad 20 €.",
    u"Zatiaľ žiadne využité kupóny",
    u"Použité kódy už nie sú platné.",
    u"Darčeky pre vás",
    u"Obnoviť darčeky",
    u"MALÁ RADOSŤ PRE VÁS",
    u"Darček pre vás",
    u"Darček je viazaný na váš účet. Vyzdvihnutie cez pokladňu zatiaľ nie je zapojené.",
    u"Zatiaľ pre vás nemáme žiadny darček. Keď niečo pripravíme, nájdete to práve tu.",
    u"Obnoviť upozornenia",
    u"Označiť ako prečítané",
    u"Keď pre vás pripravíme niečo nové, nájdete to tu.",
    u"Moja zákaznícka karta",
    u"Zobraziť pri pokladni",
    u"Základná",
    u"Odomknutá",
    u"Zamknutá",
    u"Novinky",
    u"Kontaktovať",
    u"Počas štátnych sviatkov sa otváracie hodiny môžu líšiť.",
    u"Pripájam sa k vášmu účtu…",
    u"Vyplňte platný e-mail a heslo.",
    u"Nepodarilo sa pripojiť. Skontrolujte internet.",
    u"Spojenie so serverom sa nepodarilo. Skúste to znova.",
    u"Príliš veľa pokusov. Počkajte chvíľu a skúste to znova.",
    u"E-mail alebo heslo nie je správne.",
    u"Pred prihlásením potvrďte svoju e-mailovú adresu.",
    u"Skontrolujte údaje. Heslo potrebuje aspoň 8 znakov, veľké písmeno a číslo.",
    u"Účet sa nepodarilo vytvoriť. Skúste prihlásenie alebo obnovu hesla.",
    u"Čas nie je evidovaný",
    u"Platí do: ",
    u"Uplatnené: ",
    u"Zákaznícke ID: %s",
    u"Darčeky a odmeny",
    u"Kupóny a ponuky",
    u"Novinky do e-mailu",
    u"Nová výhoda",
    u"Pozrieť ďalšie odmeny",
    u"VITAJTE V TILVORA",
    u"Kartu máte. Teraz z nej niečo vyťažte.",
    u"−15 % na privítanie",
    u"Váš prvý kupón už čaká v aplikácii.",
    u"Odmeny za vaše nákupy",
    u"Za nákupy nad 20 € zbierate ďalšie kupóny.",
    u"Karta vždy poruke",
    u"Pri pokladni stačí ukázať telefón.",
    u"Pozrieť môj kupón →",
    u"Najprv si pozriem kartu",
    u"Jednorazové kupóny · Podmienky v aplikácii",
    u"Zavrieť privítanie",
    u"Vaša zákaznícka karta, kupóny a darčeky na jednom mieste.",
    u"Vaša karta, kupóny a rôzne darčeky na jednom mieste.",
    u"Zabudnuté heslo",
    u"Zadajte e-mail svojho účtu.",
    u"Poslať overovací kód",
    u"Mám overovací kód",
    u"Ak účet existuje, dostanete pokyny na obnovu hesla.",
    u"Obnovu hesla sprístupníme po pripojení e-mailovej služby.",
    u"Uložiť nové heslo",
    u"Vyplňte e-mail a overovací kód.",
    u"Heslo je zmenené. Prihláste sa novým heslom.",
    u"Kód nie je platný alebo už vypršal.",
    u"Dokončenie registrácie",
    u"Účet čaká na potvrdenie e-mailu.",
    u"Aktivácia e-mailom ešte nie je dostupná. Prihlásenie bude možné po jej dokončení.",
    u"Overiť e-mail",
    u"Poslať nový kód",
    u"Prejsť na prihlásenie",
    u"Povinné: meno, priezvisko, e-mail, telefón, dátum narodenia a heslo.",
    u"Telefónne číslo (povinné)",
    u"Dátum narodenia (povinné)",
    u"Aspoň 8 znakov, jedno veľké písmeno a jedno číslo.",
    u"Dátum narodenia: %d. %d. %d",
    u"Deň, mesiac a rok vášho narodenia.",
    u"Vyplňte meno a priezvisko.",
    u"Na ochranu a priradenie účtu, nie na reklamu. ",
    u"Číslo overujeme iba formátom, vlastníctvo zatiaľ nie je potvrdené.",
    u"Vyplňte meno aj priezvisko.",
    u"Vyplňte platné telefónne číslo, napr. +421 912 345 678.",
    u"Na pokračovanie prijmite podmienky členstva.",
    u"Účet vznikol, ale profil sa nepodarilo načítať. Skúste prihlásenie.",
    u"Moja karta",
    u"Pri pokladni stačí ukázať kartu.",
    u"Vaša virtuálna zákaznícka karta",
    u"Karta zatiaľ nie je prepojená s pokladňou.",
    u"Úrovne vašej karty",
    u"Vaša úroveň: %s · %d. z 5",
    u"%s · %d. z 5 úrovní  ›",
    u"Od %d nákupov nad 20 €",
    u"Do tejto úrovne zostáva %d nákupov.",
    u"Do karty %s vám zostáva %d nákupov nad 20 €.",
    u"Vaša výhoda: −5 % aj na zlacnený tovar.",
    u"S vašou kartou máte −5 % aj na zlacnený tovar.",
    u"Automaticky −5 % aj na zlacnený tovar.",
    u"Počítajú sa tie isté nákupy nad 20 € ako pri kupónoch. Postup je automatický.",
    u"Vaša aktuálna úroveň",
    u"Ukážte kód pri pokladni",
    u"Zákaznícka karta TILVORA",
    u"Vaše kupóny · %d dostupných",
    u"Zobraziť kartu →",
    u"Uvítací kupón −15 %",
    u"Každý 5. nákup · kupón −10 %",
    u"Každý 10. nákup · kupón −15 %",
    u"Každý 25. nákup · kupón −20 %",
    u"Po založení účtu",
    u"Jeden uvítací kupón pre nového člena. Pozrite si podmienky.",
    u"Nákupy nad 20 €. Jednorazový kupón na ďalší nákup.",
    u"Ďalšia odmena? Za vaše nákupy.",
    u"Nákupy nad 20 € zbierate aj do úrovne karty. Platina od 45 a Diamond od 50 nákupov prinášajú "
    u"−5 % aj na zlacnený tovar.",
    u"Počítajú sa nákupy nad 20 €. Kupón využijete na ďalší nákup.",
    u"Podrobné podmienky sú uvedené pod bannerom.",
    u"Tešíme sa na vás v našich predajniach.",
    u"OTVÁRACIE HODINY",
    u"Mapy sa nepodarilo otvoriť. Skúste navigáciu priamo v mapovej aplikácii.",
    u"Kontaktovať predajňu",
    u"Radi vám poradíme priamo v predajni.",
    u"Priamy telefón a e-mail predajne sem doplníme čoskoro.",
    u"Späť na predajne",
    u"Späť na kartu",
    u"Nájsť predajňu",
    u"Všetky novinky",
    u"Pozrite sa, čo stojí za zastavenie v predajni.",
    u"TILVORA / NOVINKY",
    u"Ako sa s ním hrať",
    u"Čo tá kocka dokáže",
    u"Ilustračné vizuály. Aktuálny sortiment a dostupnosť overte v predajni.",
    u"Ilustračný vizuál kolekcie. Konkrétne varianty a dostupnosť sa môžu líšiť podľa predajne.",
    u"Aj toto stojí za stlačenie.",
    u"Malá radosť pre vás",
    u"Nastavenia upozornení",
    u"Vyberte si, o čom chcete vedieť.",
    u"Push upozornenia",
    u"Povolenie v telefóne",
    u"Pri spustení služby bude potrebné povoliť upozornenia aj v telefóne.",
    u"E-mailové ponuky",
    u"Nastavenia môžete kedykoľvek zmeniť. V ukážke sa správy neodosielajú.",
    u"Zrušenie účtu",
    u"Samoobslužné zrušenie účtu ešte pripravujeme. Zatvorením aplikácie sa účet nevymaže.",
    u"Zmenu e-mailu zapojíme spolu s jeho overovaním.",
    u"Zmenu e-mailu sprístupníme po pripojení overovania e-mailov. Ostatné údaje môžete uložiť s "
    u"pôvodným e-mailom.",
    u"Server účtov ešte nie je pripojený.",
    u"Údaje účtu sa nepodarilo načítať. Skúste to znova.",
    u"Údaje sa nepodarilo uložiť.",
    u"Údaje sa nepodarilo obnoviť. Skúste znova.",
    u"Upozornenia sa nepodarilo označiť.",
    u"Prihláste sa znova.",
    u"Prihlásenie bolo zrušené.",
    u"Registrácia bola zrušená.",
    u"Obnova bola zrušená.",
    u"Dobrovoľný súhlas udeľujete Tilvora SK s. r. o. na e-mailové ponuky. Nie je podmienkou účtu "
    u"a môžete ho odvolať v Profile → Upozornenia. V ukážke sa správy neposielajú.",
    u"Marketingové voľby sú dobrovoľné. Vypnutím odvoláte príslušný súhlas; členstvo tým nezaniká. "
    u"Systémové povolenie upozornení je samostatné.",
    u"Nový člen dostane jeden uvítací kupón −15 %. Po použití zanikne. Hranica 20 € sa týka "
    u"započítavania nákupov do odmien, nie získania uvítacieho kupónu.",
    u"Počítajú sa nákupy s konečnou zaplatenou sumou vyššou ako 20 €; presne 20 € sa nezapočíta. "
    u"Nový kupón získaný nákupom použijete pri ďalšom nákupe. Na jeden nákup možno uplatniť jeden "
    u"z týchto kupónov.",
    u"Platina a Diamond: −5 % na nákup vrátane zlacneného tovaru. Kombinovanie s kupónmi ešte "
    u"určíme. V ukážke bez reálneho uplatnenia pri pokladni.",
    u"Údaje používame na poskytnutie účtu a karty. Podrobnosti vrátane práv a doby uchovávania "
    u"nájdete nižšie. Informovanie o súkromí nie je súhlas s reklamou.",
    u"Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia zmena bude možná od %d. %d. %d.",
    u"Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia zmena bude možná od %s.",
    u"Zadajte platný dátum narodenia.",
    u"Toto telefónne číslo už patrí inému účtu.",
    u"UKÁŽKOVÝ KÓD · PRI POKLADNI ZATIAĽ NEPLATÍ",
    u"Vymazať ukážkový účet",
    u"Testovacia verzia · aktualizované 28. 10. 2026",
    u"Pracovné pravidlá programu · teraz iba ukážka bez pripojenej pokladne.",
    u"Prečítajte si",
    u"Ochranu osobných údajov",
    u"Heslo spĺňa požiadavky.",
    u"Dátum narodenia je platný.",
    u"Vieš, že dnes má meniny %s?",
    u"Vieš, že dnes majú meniny %s?",
    u"Dnes v slovenskom kalendári nie sú uvedené meniny.",
    u"Tento dumpling sa neje.",
    u"Táto kocka nápoj neochladí.",
    u"Trblietavé squishy kocky",
    u"Je mäkký. Dá sa stláčať. A na stole vyzerá celkom spokojne.",
    u"Je na stláčanie. A áno, trblietok je v nej dosť.",
    u"Pozrieť dumplingy →",
    u"Pozrieť kocky →",
    u"Zobraziť alebo skryť heslo",
    u"Prijímam podmienky členstva",
    u"Ponuky e-mailom (dobrovoľný súhlas)",
    u"Vyplňte deň, mesiac aj rok narodenia.",
    u"Dátum narodenia zadajte číslicami.",
    u"Zadajte platný dátum narodenia, rok od 1900.",
    u"Tento deň v zadanom mesiaci neexistuje. Skontrolujte dátum.",
    u"Dátum narodenia nemôže byť v budúcnosti.",
    u"Dátum narodenia môžete zmeniť iba raz za 6 mesiacov.",
    u"Heslu chýba: ",
    u"aspoň 8 znakov",
    u"jedno veľké písmeno",
    u"jedno číslo",
    u"Tento dumpling sa neje. Prečítajte si, čo s ním.",
    u"Táto kocka nápoj neochladí. Viac v článku.",
    u"Keď na vás čaká prekvapenie.",
    u"Nové výhody pre vaše nákupy.",
    u"Akcie a ponuky vo vašej schránke.",
    u". Tento kupón už nemožno použiť.",
    u"Prihlásenie vypršalo. Prihláste sa znova.",
    u"Požiadavku sa nepodarilo dokončiť. Skúste to neskôr.",
    u"Server nevrátil platné prihlásenie.",
    u"NOVINKY TILVORA",
    u"Malý dumpling.\nVeľká radosť.",
    u"Mäkký na dotyk. Roztomilý na pohľad.",
    u"Objavte v predajni →",
    u"V CENTRE POZORNOSTI",
    u"Trochu lesku\ndo každého dňa.",
    u"Farby, trblietky a hravý dotyk.",
    u"Vyberte si svoju farbu →",
    u"Vitajte medzi nami",
    u"Každý %d. nákup",
    u"Uvítací kupón pre nového člena",
    u"Kupón na ďalší nákup",
    u"Viac návštev. Viac radosti.",
    u"Naša veľká odmena za vernosť",
    u"Jednorazovo · Brevan, Dunel, Kalmira",
    u"Počítajú sa nákupy nad 20 €.",
    u"Podmienky →",
    u"Pozrieť darček",
    u"Podmienky nájdete v detaile odmeny.",
    u"Najčastejšie otázky",
    u"Aplikácia a vernostná karta",
    u"Predajne a nakupovanie",
    u"Ako získam zákaznícku kartu?",
    u"Kde a koľkokrát môžem použiť kupón?",
    u"Kde vás nájdem a kedy máte otvorené?",
    u"Testovacie účty a prevádzkovateľ",
    u"Údaje účtu",
    u"Kam sa údaje ukladajú",
    u"Voľby a opravy",
    u"Pred verejným spustením",
    u"Vaše práva",
    u"Uchovávanie a zrušenie účtu",
    u"Sťažnosť a kontakt",
    u"Ďalšia radosť je už blízko.",
    u"Pondelok",
    u"Utorok",
    u"Streda",
    u"Štvrtok",
    u"Piatok",
    u"Sobota",
    u"Nedeľa",
    u"Zatvorené",
    u"Navigovať do predajne ↗",
    u"Zľavu si môžete jednorazovo uplatniť v našich predajniach na Slovensku. Aktuálny zoznam "
    u"nájdete v časti Moje obchody.",
    u"Platí v našich predajniach na Slovensku uvedených v časti Moje obchody. Každý kupón je "
    u"jednorazový; použitý kód už neplatí.",
    u"Nová požiadavka",
    u"Odpovedané",
    u"Vyriešené",
    u"Pre odoslanie správy sa prihláste do svojho účtu.",
    u"Napísať podpore",
    u"Predmet",
    u"Nová správa",
    u"Podpora TILVORA",
    u"Vaša správa",
    u"Odpoveď nájdete v Mojich správach a po pripojení pošty aj vo svojom e-maile.",
    u"Odoslať správu",
    u"Moje správy",
    u"Zatiaľ nemáte žiadne správy podpore.",
    u"Vyplňte predmet a správu (najviac 3000 znakov).",
    u"Správa bola uložená a podpora ju uvidí v administrácii.",
    u"Správu sa nepodarilo odoslať. Skúste znova.",
    u"Zákaznícka podpora",
    u"Ak účet čaká na overenie, dostanete nový kód.",
    u"Hotovo",
    u"Naše predajne",
    u"Údaje sa nepodarilo načítať.",
};

// Column numbers in CATALOG_COLUMNS. Chinese is the last column, and several tests loop with c <
// ZH to leave it out where letter case matters; a language added after it would escape those
// loops.
constexpr qsizetype ZH = 6;
constexpr qsizetype EN = 1;

const QList<CatalogRow> &rows() {
    return CATALOG::ROWS();
}

QString code_of(qsizetype column) {
    return CATALOG_COLUMNS[size_t(column)].toString();
}

// Names a cell by row position and language code, with the first 60 characters of its text, so
// that a failure inside a loop over the whole catalog can be traced to one cell.
QString cell_label(qsizetype position, qsizetype column) {
    return QStringLiteral("row %1 [%2]: ").arg(position).arg(code_of(column)) +
           rows()[position].text(column).left(60);
}

// The placeholders of a text as the engine reads them: "%%" is a literal sign, "%", digits or
// points and one of s, d, f a placeholder. Returns the letters in order.
QString placeholder_letters(const QString &text) {
    // "%%" comes first in the alternation, so it is taken as one token and its second sign cannot
    // start a placeholder. A "%" followed by a space, as in "−15 % na privítanie", matches neither
    // branch. "Ďalšia odmena −%d %%. Zostávajúce nákupy nad 20 €: %d." gives "dd".
    static const QRegularExpression token(QStringLiteral("%%|%[0-9.]*[sdf]"));
    QString letters;
    auto matches = token.globalMatch(text);
    while (matches.hasNext()) {
        const QString found = matches.next().captured();
        if (found != u"%%")
            letters += found.back();
    }
    return letters;
}

bool is_pattern_key(const QString &key) {
    return !placeholder_letters(key).isEmpty();
}

// Fills a pattern key or translation with the values the app inserts.
QString filled(QString text, const QStringList &values) {
    static const QRegularExpression token(QStringLiteral("%%|%[0-9.]*[sdf]"));
    // Copies the text between the tokens and puts the next value in place of a placeholder:
    // "Jednorazový kupón −%d %%" with {"7"} becomes "Jednorazový kupón −7 %". The walk is over the
    // original text, so a value that holds "%" is not read again. Missing values come out empty,
    // since QStringList::value returns an empty string past the end.
    QString result;
    qsizetype at = 0;
    qsizetype next_value = 0;
    auto matches = token.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        result += text.mid(at, match.capturedStart() - at);
        result += match.captured() == u"%%" ? QStringLiteral("%") : values.value(next_value++);
        at = match.capturedEnd();
    }
    return result + text.mid(at);
}

// Picks values that look like what the row shows, because they are fed to the engine as finished
// texts. The special keys come first: a customer number, names, a date as one text and a moment of
// five parts. What is left gets "Silver" for s and "7" for other placeholders.
QStringList sample_values(const QString &key) {
    if (key.startsWith(u"Zákaznícke ID"))
        return {QStringLiteral("5208 4417 3960")};
    if (key.contains(u"meniny"))
        return {QStringLiteral("Adam, Eva")};
    if (key.endsWith(u"od %s."))
        return {QStringLiteral("2026-11-05")};
    // Fills the date line to "01. 12. 2026 o 09:00 UTC". It has to return before the three-number
    // case below, which its key would match too and which supplies three values for five
    // placeholders.
    if (key.endsWith(u"UTC"))
        return {QStringLiteral("01"), QStringLiteral("12"), QStringLiteral("2026"),
                QStringLiteral("09"), QStringLiteral("00")};
    QStringList values;
    const QString letters = placeholder_letters(key);
    for (const QChar letter : letters)
        values.append(letter == u's' ? QStringLiteral("Silver") : QStringLiteral("7"));
    // Three sevens would read as the date 7. 7. 7, so keys with a whole date get 5, 11 and 2026;
    // this replaces the list built above.
    if (key.contains(u"%d. %d. %d"))
        values = {QStringLiteral("5"), QStringLiteral("11"), QStringLiteral("2026")};
    return values;
}

// Where the empty lines stand: one entry per line, true for an empty one.
QList<bool> line_arrangement(const QString &text) {
    // "a\n\nb" gives false, true, false. Since split keeps empty parts, comparing two lists
    // compares the number of lines as well as the place of the gaps.
    QList<bool> arrangement;
    for (const QString &line : text.split(u'\n'))
        arrangement.append(line.isEmpty());
    return arrangement;
}

// The way a stored text writes twenty euros: sign first without a space in English, the word 欧元 in
// Chinese, and number, space and sign in the other languages.
QString amount_form(qsizetype column) {
    if (column == EN)
        return QStringLiteral("€20");
    if (column == ZH)
        return QStringLiteral("20 欧元");
    return QStringLiteral("20 €");
}

// A language's amount form standing as a whole amount: "120 €", "€200" or "€20.50" hold the
// form's characters but state another amount.
QRegularExpression whole_amount(qsizetype column) {
    // The lookbehind refuses a digit, or a digit with a separator, before the amount; its two
    // branches may differ in length since each has a fixed one. The lookahead wants a digit after
    // the separator, so "over €20." at the end of a sentence still counts while "€20.50" does not.
    return QRegularExpression(QStringLiteral("(?<![0-9]|[0-9][.,])%1(?![0-9]|[.,][0-9])")
                                  .arg(QRegularExpression::escape(amount_form(column))));
}

// Beginnings by which finished Slovak texts are recognised. A translation must not start with one
// of them, or a second pass could take it for a Slovak text and translate it again.
const QStringList PREFIXES = {QStringLiteral("Platí do: "), QStringLiteral("Uplatnené: "),
                              QStringLiteral("Zákaznícke ID: ")};

// Holds the keys for exact, case-sensitive lookup. Equal keys collapse into one entry, which the
// uniqueness check relies on when it compares the size of the set with the number of rows.
QSet<QString> key_set() {
    QSet<QString> keys;
    for (const CatalogRow &row : rows())
        keys.insert(row.key());
    return keys;
}

// Sets the language and the minimum purchase for the calls to AppLocale::t that follow. Both
// outlive the calling test, which is why cleanup resets them. The minimum is in cents: 1550 stands
// for 15.50 euros.
void use(const QString &code, qint64 minimum) {
    AppLocale::set_code(code, false);
    AppLocale::set_minimum_cents(minimum);
}

// The keys that hold "%", by position: the pattern rows, and the rows whose "%" is a literal
// percent sign (the four paragraphs among them are checked by their position alone).
const QList<std::pair<qsizetype, QString>> PATTERN_ROWS = {
    {10, u"Vitaj, %s!"_qs},
    {52, u"Za váš %d. nákup"_qs},
    {53, u"Jednorazový kupón −%d %%"_qs},
    {64, u"Vaše nákupy: %d"_qs},
    {65, u"Ďalšia odmena −%d %%. Zostávajúce nákupy nad 20 €: %d."_qs},
    {99, u"Zákaznícke ID: %s"_qs},
    {141, u"Dátum narodenia: %d. %d. %d"_qs},
    {155, u"Vaša úroveň: %s · %d. z 5"_qs},
    {156, u"%s · %d. z 5 úrovní  ›"_qs},
    {157, u"Od %d nákupov nad 20 €"_qs},
    {158, u"Do tejto úrovne zostáva %d nákupov."_qs},
    {159, u"Do karty %s vám zostáva %d nákupov nad 20 €."_qs},
    {167, u"Vaše kupóny · %d dostupných"_qs},
    {224, u"Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia zmena bude možná od "
          u"%d. %d. %d."_qs},
    {225, u"Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia zmena bude možná od "
          u"%s."_qs},
    {236, u"Vieš, že dnes má meniny %s?"_qs},
    {237, u"Vieš, že dnes majú meniny %s?"_qs},
    {279, u"Každý %d. nákup"_qs},
    {366, u"%d. %d. %d o %d:%d UTC"_qs}};

// Together with the 19 pattern rows these 12 make up the 31 rows whose key holds "%". A row
// inserted above one of them shifts its position, and both lists then need new numbers.
const QList<std::pair<qsizetype, QString>> LITERAL_PERCENT_ROWS = {
    {107, u"−15 % na privítanie"_qs},
    {160, u"Vaša výhoda: −5 % aj na zlacnený tovar."_qs},
    {161, u"S vašou kartou máte −5 % aj na zlacnený tovar."_qs},
    {162, u"Automaticky −5 % aj na zlacnený tovar."_qs},
    {169, u"Uvítací kupón −15 %"_qs},
    {170, u"Každý 5. nákup · kupón −10 %"_qs},
    {171, u"Každý 10. nákup · kupón −15 %"_qs},
    {172, u"Každý 25. nákup · kupón −20 %"_qs},
    {177, {}},
    {220, {}},
    {222, {}},
    {302, {}}};

} // namespace

// The tests address rows by fixed position and pin several totals, so adding, removing or moving a
// catalog row means updating the numbers in this class and in the lists above. What a slot ending
// in _data supplies, the slot of the same name reads with QFETCH.
class TestCatalogRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void catalog_has_367_filled_rows_with_unique_keys_in_36_groups();
    void texts_hold_no_forbidden_characters();
    void fragment_rows_alone_have_outer_spaces_data();
    void fragment_rows_alone_have_outer_spaces();
    void no_other_text_begins_or_ends_with_a_space_or_line_feed();
    void only_the_card_level_button_has_two_spaces();
    void percent_rows_stand_at_their_positions_data();
    void percent_rows_stand_at_their_positions();
    void only_the_listed_rows_hold_a_percent_sign();
    void line_feed_rows_keep_their_arrangement();
    void amount_rows_use_the_one_form_of_each_language();
    void fixed_words_and_symbols_stay_unchanged();
    void capital_rows_stay_in_capitals();
    void password_rules_are_lower_case_list_items();
    void no_translation_is_another_key_or_begins_with_a_prefix();
    void translating_twice_changes_nothing_data();
    void translating_twice_changes_nothing();
    void worked_examples_data();
    void worked_examples();
    void sentences_that_share_a_translation();
    void screen_texts_are_found_by_exact_lookup();
    void content_texts_are_keys_where_they_are_translated();
};

void TestCatalogRules::initTestCase() {
    // The reset comes first so that no earlier language or minimum is in force. A failure in this
    // slot keeps Qt Test from running the test slots, so they can take for granted that the
    // catalog loaded without problems.
    AppLocale::reset_for_tests();
    QVERIFY2(CATALOG::load_report().ok(), qPrintable(CATALOG::load_report().problems.join(u'\n')));
}

// Runs after each test and each of its data rows, also when one ended early at a failed check, so
// a language or minimum set through use() does not reach the next.
void TestCatalogRules::cleanup() {
    AppLocale::reset_for_tests();
}

void TestCatalogRules::catalog_has_367_filled_rows_with_unique_keys_in_36_groups() {
    // The fixed total makes an added or lost row show up, and a key used twice would make the set
    // smaller than the list.
    QCOMPARE(rows().size(), 367);
    QCOMPARE(key_set().size(), rows().size());
    for (qsizetype p = 0; p < rows().size(); ++p)
        for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c)
            QVERIFY2(!rows()[p].text(c).trimmed().isEmpty(), qPrintable(cell_label(p, c)));

    // Rows per group in catalog order; the 36 numbers add up to 367. The loop below checks that
    // each group starts where the one before it ended: 0, 4, 5, 9 and so on.
    const QList<qsizetype> sizes = {4, 1,  4,  22, 9,  30, 9, 8,  10, 3,  5, 13,
                                    3, 16, 13, 19, 11, 9,  8, 21, 6,  4,  4, 7,
                                    9, 22, 19, 31, 8,  1,  9, 4,  3,  13, 5, 4};
    QList<qsizetype> shipped;
    qsizetype next = 0;
    for (const CatalogGroup &group : CATALOG::GROUPS()) {
        QCOMPARE(group.first, next);
        shipped.append(group.count);
        next += group.count;
    }
    QCOMPARE(shipped, sizes);
}

void TestCatalogRules::texts_hold_no_forbidden_characters() {
    for (qsizetype p = 0; p < rows().size(); ++p) {
        for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c) {
            const QString &text = rows()[p].text(c);
            // These characters are invisible or look like a plain space, and a key that holds one
            // no longer equals the text a screen passes in. The line feed is not among them
            // because six rows need it.
            for (const char16_t stray : {u'\t', u'\r', u'\u00a0', u'\u200b', u'\ufeff'})
                QVERIFY2(!text.contains(QChar(stray)), qPrintable(cell_label(p, c)));
            // The composed form stores "č" as one character. The same letter written as c with a
            // combining caron looks alike but compares unequal, so an exact lookup would miss the
            // row.
            QVERIFY2(text.normalized(QString::NormalizationForm_C) == text,
                     qPrintable(cell_label(p, c)));
        }
    }
}

void TestCatalogRules::fragment_rows_alone_have_outer_spaces_data() {
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<QString>("key");
    // True when the text is put after another one, false when something is put after this text; it
    // decides at which end the joint is checked.
    QTest::addColumn<bool>("joined_after");

    QTest::newRow("expiry prefix") << qsizetype(97) << u"Platí do: "_qs << false;
    QTest::newRow("use prefix") << qsizetype(98) << u"Uplatnené: "_qs << false;
    QTest::newRow("phone note") << qsizetype(144)
                                << u"Na ochranu a priradenie účtu, nie na reklamu. "_qs << false;
    QTest::newRow("password prefix") << qsizetype(257) << u"Heslu chýba: "_qs << false;
    QTest::newRow("used coupon") << qsizetype(266) << u". Tento kupón už nemožno použiť."_qs
                                 << true;
}

void TestCatalogRules::fragment_rows_alone_have_outer_spaces() {
    QFETCH(qsizetype, position);
    QFETCH(QString, key);
    QFETCH(bool, joined_after);
    QCOMPARE(rows()[position].key(), key);

    for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c) {
        const QString &text = rows()[position].text(c);
        const QByteArray label = cell_label(position, c).toUtf8();
        if (joined_after) {
            // The Chinese text opens with a full-width stop and needs no space. In the other
            // languages the text must open with a full stop and exactly one space, so text[2] has
            // to be something else.
            QVERIFY2(c == ZH ? text.startsWith(u"。") : text.startsWith(u". ") && text[2] != u' ',
                     label);
            QVERIFY2(text == text.trimmed(), label);
        } else if (c == ZH) {
            // Full-width punctuation brings its own spacing, so the Chinese fragments end in ： or
            // 。 and the value follows directly.
            QVERIFY2(text.endsWith(u"：") || text.endsWith(u"。"), label);
        } else {
            // One space at the end separates the fragment from what is appended, as in "Platí do:
            // " with a date behind it; a second space or a leading one would show on the screen.
            QVERIFY2(text.endsWith(u' ') && !text.endsWith(u"  ") && !text.startsWith(u' '), label);
        }
    }
}

void TestCatalogRules::no_other_text_begins_or_ends_with_a_space_or_line_feed() {
    const QSet<qsizetype> fragments = {97, 98, 144, 257, 266};
    for (qsizetype p = 0; p < rows().size(); ++p) {
        if (fragments.contains(p))
            continue;
        for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c) {
            const QString &text = rows()[p].text(c);
            QVERIFY2(text == text.trimmed(), qPrintable(cell_label(p, c)));
        }
    }
}

void TestCatalogRules::only_the_card_level_button_has_two_spaces() {
    for (qsizetype p = 0; p < rows().size(); ++p) {
        for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c) {
            const QString &text = rows()[p].text(c);
            // Overlapping matches are counted, so three spaces in a row give 2 and fail the count
            // of 1. The double space before › belongs to the key: the same button text with one
            // space finds no row in the worked examples.
            if (p == 156)
                QVERIFY2(text.endsWith(u"  ›") && text.count(u"  ") == 1,
                         qPrintable(cell_label(p, c)));
            else
                QVERIFY2(!text.contains(u"  "), qPrintable(cell_label(p, c)));
        }
    }
}

void TestCatalogRules::percent_rows_stand_at_their_positions_data() {
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("pattern");

    for (const auto &[position, key] : PATTERN_ROWS)
        QTest::addRow("pattern %lld", qlonglong(position)) << position << key << true;

    for (const auto &[position, key] : LITERAL_PERCENT_ROWS)
        QTest::addRow("literal %lld", qlonglong(position)) << position << key << false;
}

void TestCatalogRules::percent_rows_stand_at_their_positions() {
    QFETCH(qsizetype, position);
    QFETCH(QString, key);
    QFETCH(bool, pattern);

    const CatalogRow &row = rows()[position];
    if (!key.isEmpty())
        QCOMPARE(row.key(), key);
    // For literal rows the flag is false: what follows their "%" must not read as a placeholder,
    // or the key would turn into a pattern.
    QCOMPARE(is_pattern_key(row.key()), pattern);
    for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c) {
        const QString &text = row.text(c);
        const QByteArray label = cell_label(position, c).toUtf8();
        if (pattern) {
            // Values go in by position, so every language keeps the key's order.
            QVERIFY2(placeholder_letters(text) == placeholder_letters(row.key()), label);
            // Row 53, "Jednorazový kupón −%d %%", asks for the letter d, one "%%" and three signs
            // in all. A translation that writes a single "%" at the end keeps the letters but
            // fails both counts.
            QVERIFY2(text.count(u"%%") == row.key().count(u"%%"), label);
            QVERIFY2(text.count(u'%') == row.key().count(u'%'), label);
        } else {
            // A sign set directly before a word can turn into a placeholder: "5%discount" contains
            // "%d". The second condition catches that, the first a lost or doubled sign.
            QVERIFY2(text.count(u'%') == 1 && placeholder_letters(text).isEmpty(), label);
        }
    }
}

void TestCatalogRules::only_the_listed_rows_hold_a_percent_sign() {
    // A stray placeholder in any other key would turn it into a pattern row that catches
    // finished texts meant for another row.
    QList<qsizetype> listed;
    for (const auto &[position, key] : PATTERN_ROWS + LITERAL_PERCENT_ROWS)
        listed.append(position);
    // The two lists interleave, with 107 between 99 and 141, so the joined positions are sorted to
    // match the ascending walk over the rows.
    std::sort(listed.begin(), listed.end());
    QList<qsizetype> with_percent;
    for (qsizetype p = 0; p < rows().size(); ++p)
        if (rows()[p].key().contains(u'%'))
            with_percent.append(p);
    QCOMPARE(with_percent, listed);
    QCOMPARE(with_percent.size(), 31);

    // The engine compiles every pattern row and no other, in catalog order.
    QList<qsizetype> patterns;
    for (const auto &[position, key] : PATTERN_ROWS)
        patterns.append(position);
    // PATTERN_ROWS is compared as written, without sorting, so its entries have to stay in
    // ascending order.
    QCOMPARE(AppLocale::_pattern_positions(), patterns);
}

void TestCatalogRules::line_feed_rows_keep_their_arrangement() {
    QList<qsizetype> with_line_feeds;
    int line_feeds = 0;
    for (qsizetype p = 0; p < rows().size(); ++p) {
        const CatalogRow &row = rows()[p];
        const bool has = row.key().contains(u'\n');
        if (has)
            with_line_feeds.append(p);
        for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c) {
            // Runs for rows without line feeds too, so a translation cannot bring one in: a
            // one-line key gives a list with a single false.
            QVERIFY2(line_arrangement(row.text(c)) == line_arrangement(row.key()),
                     qPrintable(cell_label(p, c)));
            line_feeds += int(row.text(c).count(u'\n'));
        }
    }
    QCOMPARE(with_line_feeds, (QList<qsizetype>{116, 118, 246, 247, 271, 275}));
    // 70 over seven languages is 10 line feeds per language, spread over the six rows, because the
    // arrangement check has already made the languages agree.
    QCOMPARE(line_feeds, 70);
}

void TestCatalogRules::amount_rows_use_the_one_form_of_each_language() {
    int amount_rows = 0;
    for (qsizetype p = 0; p < rows().size(); ++p) {
        const CatalogRow &row = rows()[p];
        // Counts the places, not the rows: the text beginning "Počítajú sa nákupy s konečnou
        // zaplatenou sumou" writes 20 € twice and needs two amounts in each translation, while
        // amount_rows goes up by one.
        const qsizetype amounts = row.key().count(u"20 €");
        amount_rows += amounts > 0;
        for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c) {
            QString rest = row.text(c);
            const QByteArray label = cell_label(p, c).toUtf8();
            QVERIFY2(rest.count(whole_amount(c)) == amounts, label);
            // With the accepted amounts taken out, a currency sign or word left over is an error,
            // for example "20€" without its space in German.
            rest.replace(whole_amount(c), QString());
            // No second amount, no other form and no other currency writing.
            QVERIFY2(!rest.contains(u'€') && !rest.contains(u"欧元") && !rest.contains(u"EUR"),
                     label);
        }
    }
    QCOMPARE(amount_rows, 13);
}

void TestCatalogRules::fixed_words_and_symbols_stay_unchanged() {
    const QStringList fixed = {u"TILVORA"_qs, u"Tilvora SK s. r. o."_qs,
                               u"Brevan"_qs,  u"Dunel"_qs,
                               u"Kalmira"_qs, u"→"_qs,
                               u"›"_qs,       u"↗"_qs,
                               u"…"_qs,       u"+421 912 345 678"_qs};
    const QRegularExpression mail(QStringLiteral(R"([\w.+-]+@[\w-]+(?:\.[\w-]+)+)"));
    QHash<QString, int> rows_with;
    for (qsizetype p = 0; p < rows().size(); ++p) {
        const CatalogRow &row = rows()[p];
        QStringList words;
        for (const QString &word : fixed)
            if (row.key().contains(word))
                words.append(word);
        auto mails = mail.globalMatch(row.key());
        while (mails.hasNext())
            words.append(mails.next().captured());
        // Counted apart from the expression above, so an address in a form it cannot match still
        // raises the number of rows.
        if (row.key().contains(u'@'))
            ++rows_with[u"@"_qs];
        for (const QString &word : words) {
            ++rows_with[word];
            // Equal counts catch a dropped arrow as well as a doubled one. Column 0 is left out
            // because it is the key.
            for (qsizetype c = 1; c < LANGUAGE_COUNT; ++c)
                QVERIFY2(row.text(c).count(word) == row.key().count(word),
                         qPrintable(cell_label(p, c) + u" lacks "_qs + word));
        }
    }
    // The comparisons above run for words found in a key, so a word gone from the keys would go
    // unnoticed without these totals.
    QCOMPARE(rows_with.value(u"TILVORA"_qs), 7);
    QCOMPARE(rows_with.value(u"Kalmira"_qs), 1);
    QCOMPARE(rows_with.value(u"→"_qs), 11);
    QCOMPARE(rows_with.value(u"@"_qs), 3);
}

void TestCatalogRules::capital_rows_stay_in_capitals() {
    int capital_rows = 0;
    for (qsizetype p = 0; p < rows().size(); ++p) {
        const QString &key = rows()[p].key();
        // The first condition skips keys with a small letter, the second those without letters
        // that have a case, which both conversions leave unchanged. "OTVÁRACIE HODINY" gets past
        // both and is counted.
        if (key != key.toUpper() || key == key.toLower())
            continue;
        ++capital_rows;
        // Stops before Chinese, whose characters have no capitals to compare.
        for (qsizetype c = 1; c < ZH; ++c) {
            const QString &text = rows()[p].text(c);
            QVERIFY2(text == text.toUpper() && text != text.toLower(),
                     qPrintable(cell_label(p, c)));
        }
    }
    QCOMPARE(capital_rows, 12);
}

void TestCatalogRules::password_rules_are_lower_case_list_items() {
    // Joined after "Heslu chýba: " with ", ", so they read as one sentence.
    QCOMPARE(rows()[257].key(), u"Heslu chýba: "_qs);
    const QStringList rules = {u"aspoň 8 znakov"_qs, u"jedno veľké písmeno"_qs, u"jedno číslo"_qs};
    for (qsizetype i = 0; i < rules.size(); ++i) {
        const qsizetype position = 258 + i;
        QCOMPARE(rows()[position].key(), rules[i]);
        // Starts at the Slovak text and stops before Chinese, which has no lower case for isLower
        // to find. A full stop at the end would break the list when another rule follows.
        for (qsizetype c = 0; c < ZH; ++c) {
            const QString &text = rows()[position].text(c);
            QVERIFY2(text[0].isLower() && !text.endsWith(u'.'),
                     qPrintable(cell_label(position, c)));
        }
    }
}

void TestCatalogRules::no_translation_is_another_key_or_begins_with_a_prefix() {
    const QSet<QString> keys = key_set();
    QStringList equal_to_own_key;
    for (qsizetype p = 0; p < rows().size(); ++p) {
        const CatalogRow &row = rows()[p];
        for (qsizetype c = 1; c < LANGUAGE_COUNT; ++c) {
            const QString &text = row.text(c);
            // A text equal to its own key translates to itself and does no harm on a second pass.
            // A text equal to another row's key would be looked up as that row and changed again.
            if (text == row.key())
                equal_to_own_key.append(code_of(c) + u' ' + text);
            else
                QVERIFY2(!keys.contains(text), qPrintable(cell_label(p, c)));
            for (const QString &prefix : PREFIXES)
                QVERIFY2(!text.startsWith(prefix), qPrintable(cell_label(p, c)));
        }
    }
    // Hits arrive by row and then by language, so sorting gives the three known cases a fixed
    // order: code first, then the text.
    equal_to_own_key.sort();
    QCOMPARE(equal_to_own_key, (QStringList{u"de Profil"_qs, u"hu E-mail"_qs, u"hu Profil"_qs}));
}

void TestCatalogRules::translating_twice_changes_nothing_data() {
    QTest::addColumn<qint64>("minimum");
    // 2000 cents is the amount written in the keys, so texts keep it. 1550 and 2500 put 15.50 and
    // 25 in its place, which checks that an amount already replaced is left alone by a second
    // pass.
    QTest::newRow("2000") << qint64(2000);
    QTest::newRow("1550") << qint64(1550);
    QTest::newRow("2500") << qint64(2500);
}

void TestCatalogRules::translating_twice_changes_nothing() {
    QFETCH(qint64, minimum);
    // Slovak is included because its texts change too: at 1550, "20 €" in a key becomes "15,50 €".
    for (qsizetype c = 0; c < LANGUAGE_COUNT; ++c) {
        use(code_of(c), minimum);
        for (qsizetype p = 0; p < rows().size(); ++p) {
            const QString &key = rows()[p].key();
            // Pattern rows are tried in two forms, as stored and filled. With 19 of them among 367
            // rows, one language runs 386 texts.
            QStringList sources = {key};
            if (is_pattern_key(key))
                sources.append(filled(key, sample_values(key)));
            for (const QString &source : sources) {
                // In German "Vaše nákupy: 7" gives "Ihre Einkäufe: 7", and passing that in once
                // more has to return it unchanged. A text may therefore go through translation
                // more than once.
                const QString once = AppLocale::t(source);
                QVERIFY2(AppLocale::t(once) == once,
                         qPrintable(cell_label(p, c) + u" | "_qs + once));
            }
        }
    }
}

void TestCatalogRules::worked_examples_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const QString counted = u"Počítajú sa nákupy nad 20 €."_qs;
    // Without values the template keeps its %d, so a caller can translate first and fill
    // afterwards; the next row takes the other order and gets the same wording.
    QTest::newRow("template as stored")
        << u"de"_qs << qint64(2000) << u"Vaše nákupy: %d"_qs << u"Ihre Einkäufe: %d"_qs;
    QTest::newRow("finished text through its pattern")
        << u"de"_qs << qint64(2000) << u"Vaše nákupy: 7"_qs << u"Ihre Einkäufe: 7"_qs;
    // The finished text holds one "%" where the key holds "%%". The 15 is carried into the German
    // sentence, which places it before its own percent sign and drops the minus.
    QTest::newRow("literal percent after filling")
        << u"de"_qs << qint64(2000) << u"Jednorazový kupón −15 %"_qs
        << u"Einmal-Coupon: 15 % Rabatt"_qs;
    // The 20 € of the stored text is swapped for the minimum: 1550 cents becomes 15,50 € with a
    // comma in Slovak and German, and €15.50 with a point in English.
    QTest::newRow("amount in Slovak")
        << u"sk"_qs << qint64(1550) << counted << u"Počítajú sa nákupy nad 15,50 €."_qs;
    QTest::newRow("amount in German")
        << u"de"_qs << qint64(1550) << counted << u"Einkäufe über 15,50 € zählen."_qs;
    QTest::newRow("amount in English")
        << u"en"_qs << qint64(1550) << counted << u"Purchases over €15.50 count."_qs;
    // Cents are left out when they are zero, so 1500 reads 15 and not 15,00.
    QTest::newRow("whole euros in German")
        << u"de"_qs << qint64(1500) << counted << u"Einkäufe über 15 € zählen."_qs;
    QTest::newRow("whole euros in English")
        << u"en"_qs << qint64(1500) << counted << u"Purchases over €15 count."_qs;
    QTest::newRow("minimum 2000 in Chinese")
        << u"zh"_qs << qint64(2000) << counted << u"仅计入超过 20 欧元的购物。"_qs;
    QTest::newRow("decimal amount in Chinese")
        << u"zh"_qs << qint64(2550) << counted << u"仅计入超过 25.50 欧元的购物。"_qs;
    QTest::newRow("minimum 2500 in Slovak")
        << u"sk"_qs << qint64(2500) << counted << u"Počítajú sa nákupy nad 25 €."_qs;
    QTest::newRow("minimum 2500 in German")
        << u"de"_qs << qint64(2500) << counted << u"Einkäufe über 25 € zählen."_qs;
    QTest::newRow("decimal amount in German")
        << u"de"_qs << qint64(2550) << counted << u"Einkäufe über 25,50 € zählen."_qs;
    QTest::newRow("decimal amount in English")
        << u"en"_qs << qint64(2550) << counted << u"Purchases over €25.50 count."_qs;
    // The "%" here belongs to the key, so the row is found as it stands and the minus stays,
    // unlike in the filled one-time coupon above.
    QTest::newRow("literal percent row found exactly")
        << u"de"_qs << qint64(2000) << u"Uvítací kupón −15 %"_qs << u"Willkommens-Coupon −15 %"_qs;
    // Two kinds of number meet in one row: %d stays open for the caller while the amount already
    // follows the minimum.
    QTest::newRow("template with amount")
        << u"en"_qs << qint64(1550) << u"Od %d nákupov nad 20 €"_qs
        << u"From %d purchases over €15.50"_qs;
    QTest::newRow("German level threshold")
        << u"de"_qs << qint64(2000) << u"Od %d nákupov nad 20 €"_qs
        << u"Ab %d Einkäufen über 20 €"_qs;
    // The amount moves from 20 to 25, while the count 15, which came in through the placeholder,
    // is kept.
    QTest::newRow("finished threshold in Slovak")
        << u"sk"_qs << qint64(2500) << u"Od 15 nákupov nad 20 €"_qs << u"Od 15 nákupov nad 25 €"_qs;
    QTest::newRow("finished progress in Slovak")
        << u"sk"_qs << qint64(1550) << u"Ďalšia odmena −10 %. Zostávajúce nákupy nad 20 €: 3."_qs
        << u"Ďalšia odmena −10 %. Zostávajúce nákupy nad 15,50 €: 3."_qs;
    // Zero is a usable minimum and is written out, not treated as unset.
    QTest::newRow("minimum 0") << u"sk"_qs << qint64(0) << counted
                               << u"Počítajú sa nákupy nad 0 €."_qs;
    // The cents are padded to two digits: 5 gives 0.05.
    QTest::newRow("minimum 5 cents")
        << u"en"_qs << qint64(5) << counted << u"Purchases over €0.05 count."_qs;
    QTest::newRow("no digit grouping")
        << u"de"_qs << qint64(10'000'000) << counted << u"Einkäufe über 100000 € zählen."_qs;
    // The amount is exchanged in texts that belong to a row; this one has none and comes back as
    // it went in, even at 2500.
    QTest::newRow("text without a row keeps its amount")
        << u"de"_qs << qint64(2500) << u"Zľava 20 € navyše"_qs << u"Zľava 20 € navyše"_qs;
    // The prefix is translated and the rest is appended untouched. "o 10:00 UTC" stays Slovak
    // here, although a date line passed in alone is translated further down.
    QTest::newRow("prefix keeps the rest")
        << u"de"_qs << qint64(2500) << u"Platí do: 05. 11. 2026 o 10:00 UTC"_qs
        << u"Gültig bis: 05. 11. 2026 o 10:00 UTC"_qs;
    // The space after the Slovak colon goes with the prefix, so none is left behind the Chinese
    // colon.
    QTest::newRow("Chinese prefix without space")
        << u"zh"_qs << qint64(2000) << u"Platí do: 05. 11. 2026 o 10:00 UTC"_qs
        << u"有效期至：05. 11. 2026 o 10:00 UTC"_qs;
    // The shown date and time, day, month and year in that order in every language.
    const QString moment = u"01. 12. 2026 o 09:00 UTC"_qs;
    QTest::newRow("Slovak date line") << u"sk"_qs << qint64(2000) << moment << moment;
    QTest::newRow("English date line")
        << u"en"_qs << qint64(2000) << moment << u"01/12/2026 at 09:00 UTC"_qs;
    QTest::newRow("Hungarian date line")
        << u"hu"_qs << qint64(2000) << moment << u"01.12.2026, 09:00 UTC"_qs;
    QTest::newRow("German date line")
        << u"de"_qs << qint64(2500) << moment << u"01.12.2026 um 09:00 UTC"_qs;
    QTest::newRow("Ukrainian date line")
        << u"uk"_qs << qint64(2000) << moment << u"01.12.2026 о 09:00 UTC"_qs;
    QTest::newRow("Russian date line")
        << u"ru"_qs << qint64(2000) << moment << u"01.12.2026 в 09:00 UTC"_qs;
    QTest::newRow("Chinese date line")
        << u"zh"_qs << qint64(2000) << moment << u"01/12/2026（日/月/年）09:00 UTC"_qs;
    // Lacks "UTC" at the end, so it does not fit the pattern of the date line and is returned as
    // it is.
    QTest::newRow("date line needs the whole text")
        << u"de"_qs << qint64(2000) << u"1. 12. 2026 o 9:00"_qs << u"1. 12. 2026 o 9:00"_qs;
    QTest::newRow("checkout button") << u"de"_qs << qint64(2000) << u"Hotovo"_qs << u"Fertig"_qs;
    QTest::newRow("English prefix")
        << u"en"_qs << qint64(2000) << u"Platí do: "_qs << u"Valid until: "_qs;
    QTest::newRow("customer id through its pattern")
        << u"en"_qs << qint64(2000) << u"Zákaznícke ID: 5208 4417 3960"_qs
        << u"Customer ID: 5208 4417 3960"_qs;
    // Unlike "Platí do: ", this beginning has no row of its own: the row ends in %s, and an empty
    // value does not fill it.
    QTest::newRow("bare customer id prefix")
        << u"en"_qs << qint64(2000) << u"Zákaznícke ID: "_qs << u"Zákaznícke ID: "_qs;
    // The key uses the minus sign −. A hyphen in its place finds no row, so callers have to write
    // the same character.
    QTest::newRow("hyphen for the minus")
        << u"de"_qs << qint64(2000) << u"Uvítací kupón -15 %"_qs << u"Uvítací kupón -15 %"_qs;
    // The level name is carried over as given and stays Slovak. A caller that wants the whole
    // button in English has to translate "Základná" first, which the base level row below turns
    // into "Basic".
    QTest::newRow("card level button")
        << u"en"_qs << qint64(2000) << u"Základná · 1. z 5 úrovní  ›"_qs
        << u"Základná · Tier 1 of 5  ›"_qs;
    QTest::newRow("card level button with one space")
        << u"en"_qs << qint64(2000) << u"Základná · 1. z 5 úrovní ›"_qs
        << u"Základná · 1. z 5 úrovní ›"_qs;
    QTest::newRow("base level") << u"en"_qs << qint64(2000) << u"Základná"_qs << u"Basic"_qs;
    QTest::newRow("weekday") << u"en"_qs << qint64(2000) << u"Nedeľa"_qs << u"Sunday"_qs;
    QTest::newRow("closed") << u"en"_qs << qint64(2000) << u"Zatvorené"_qs << u"Closed"_qs;
    QTest::newRow("legal line") << u"en"_qs << qint64(2000) << u"Prečítajte si"_qs
                                << u"Please read"_qs;
    // Two Slovak forms of the same title, here as the object of a sentence, share one English
    // text; the next row has the other form.
    QTest::newRow("privacy link") << u"en"_qs << qint64(2000) << u"Ochranu osobných údajov"_qs
                                  << u"Privacy notice"_qs;
    QTest::newRow("privacy title")
        << u"en"_qs << qint64(2000) << u"Ochrana osobných údajov"_qs << u"Privacy notice"_qs;
    QTest::newRow("terms link") << u"en"_qs << qint64(2000) << u"Podmienky členstva"_qs
                                << u"Membership terms"_qs;
    // The separators change to slashes while the three %d stay in the order day, month, year,
    // since values are filled in by position.
    QTest::newRow("Chinese birth date line")
        << u"zh"_qs << qint64(2000) << u"Dátum narodenia: %d. %d. %d"_qs
        << u"出生日期（日/月/年）：%d / %d / %d"_qs;
    QTest::newRow("Hungarian profile") << u"hu"_qs << qint64(2000) << u"Profil"_qs << u"Profil"_qs;
    QTest::newRow("Hungarian e-mail") << u"hu"_qs << qint64(2000) << u"E-mail"_qs << u"E-mail"_qs;
    QTest::newRow("German profile") << u"de"_qs << qint64(2000) << u"Profil"_qs << u"Profil"_qs;
}

void TestCatalogRules::worked_examples() {
    QFETCH(QString, code);
    QFETCH(qint64, minimum);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    use(code, minimum);
    QCOMPARE(AppLocale::t(source), expected);
}

void TestCatalogRules::sentences_that_share_a_translation() {
    // Searches by exact key and returns a copy of the row, or a default-made one when no key
    // matches.
    const auto row_of = [](const QString &key) {
        for (const CatalogRow &row : rows())
            if (row.key() == key)
                return row;
        return CatalogRow{};
    };
    const CatalogRow one = row_of(u"Vieš, že dnes má meniny %s?"_qs);
    const CatalogRow several = row_of(u"Vieš, že dnes majú meniny %s?"_qs);
    // Hungarian, column 2, and Chinese word the sentence alike for one name and for several, so
    // these two cells must be kept equal.
    for (const qsizetype column : {qsizetype(2), ZH})
        QCOMPARE(one.text(column), several.text(column));

    // Stays in force for the rest of this test; the amount check at its end expects €20 because of
    // the 2000 set here.
    use(u"en"_qs, 2000);
    // The greeting filled before and after translation reads the same.
    QCOMPARE(AppLocale::t(u"Vitaj, Jana!"_qs),
             AppLocale::t(u"Vitaj, %s!"_qs).replace(u"%s"_qs, u"Jana"_qs));
    // The birth-date refusal of the rule takes the three-number row, a date written otherwise
    // the row with one text.
    const QString rule = u"Dátum narodenia môžete zmeniť iba raz za 6 mesiacov. Ďalšia zmena bude "
                         u"možná od %1."_qs;
    // QString::arg fills %1 and leaves %d alone, so one string yields both the finished sentence
    // and the key of its row. The expected text is built by filling the English translation with
    // 5, 11 and 2026.
    QCOMPARE(AppLocale::t(rule.arg(u"5. 11. 2026"_qs)),
             filled(row_of(rule.arg(u"%d. %d. %d"_qs)).text(EN), {u"5"_qs, u"11"_qs, u"2026"_qs}));
    // This date does not fit three numbers separated by ". ", so the whole of it becomes the
    // single %s value.
    QCOMPARE(AppLocale::t(rule.arg(u"2026-11-05"_qs)),
             filled(row_of(rule.arg(u"%s"_qs)).text(EN), {u"2026-11-05"_qs}));
    // The phone note is joined from two rows and is no row itself.
    const QString first = u"Na ochranu a priradenie účtu, nie na reklamu. "_qs;
    const QString second = u"Číslo overujeme iba formátom, vlastníctvo zatiaľ nie je potvrdené."_qs;
    // Concatenated, the sentences find no row and come back in Slovak, so each part has to be
    // translated before they are joined.
    QCOMPARE(AppLocale::t(first + second), first + second);
    QVERIFY(AppLocale::t(first) != first && AppLocale::t(second) != second);
    // The motto's two rows carry the same two sentences.
    QCOMPARE(rows()[118].key(), QString(rows()[4].key()).replace(u". "_qs, u".\n"_qs));
    QVERIFY(AppLocale::t(u"Každý nákup nad 20 € vás posúva k ďalšej odmene aj vyššej karte."_qs)
                .contains(u"€20"));
}

void TestCatalogRules::screen_texts_are_found_by_exact_lookup() {
    const QSet<QString> keys = key_set();
    // Templates stand in the list with their %d, exactly as in the keys; a text that could be
    // reached through a pattern alone would fail. The check goes one way: a catalog row absent
    // from the list is not reported.
    for (const char16_t *text : SCREEN_TEXTS)
        QVERIFY2(keys.contains(QString::fromUtf16(text)), qPrintable(QString::fromUtf16(text)));
}

void TestCatalogRules::content_texts_are_keys_where_they_are_translated() {
    const QSet<QString> keys = key_set();
    // Every question and answer of the help screen has its row, in the order of the list.
    QList<qsizetype> positions;
    // A text without a row adds nothing, so the list comes out shorter and the comparison fails.
    // The question comes before its answer, matching the order in which expected is built.
    for (const FaqEntry &entry : HelpContent::FAQ)
        for (const QString &text : {entry.question, entry.answer})
            for (qsizetype p = 0; p < rows().size(); ++p)
                if (rows()[p].key() == text)
                    positions.append(p);
    // Questions and answers follow one another in the help group; the answers on coupon use and
    // on the shops stand with the coupon validity paragraphs, and the card-level answer at 302.
    QList<qsizetype> expected;
    qsizetype next = 292;
    for (qsizetype i = 0; i < HelpContent::FAQ.size(); ++i) {
        expected.append(next++);
        // Entries 0 to 3 take 292 to 299. Question 4 stands at 300 with its answer at 340, so
        // question 5 gets 301 and its answer 302. Question 10 stands at 311 and its answer at 341.
        expected.append(i == 4 ? 340 : i == 10 ? 341 : next++);
    }
    QCOMPARE(positions, expected);
    QCOMPARE(expected[11], qsizetype(302));

    for (const LegalSection &section : AccountLegalContent::PRIVACY)
        QVERIFY2(keys.contains(section.heading), qPrintable(section.heading));
    QStringList privacy_rows;
    for (const LegalSection &section : LegalContent::PRIVACY)
        if (keys.contains(section.heading))
            privacy_rows.append(section.heading);
    QCOMPARE(privacy_rows, QStringList{u"Vaše práva"_qs});

    // Terms, bodies and the operator block read in Slovak in every language.
    QVERIFY(!keys.contains(LegalContent::COMPANY));
    // A heading without a row comes back from translation unchanged. If one of these were added to
    // the catalog, a translated heading would stand over a Slovak body.
    for (const LegalSection &section : AccountLegalContent::TERMS + LegalContent::TERMS)
        QVERIFY2(!keys.contains(section.heading), qPrintable(section.heading));
    for (const LegalSection &section : AccountLegalContent::PRIVACY + LegalContent::PRIVACY)
        QVERIFY(!keys.contains(section.body));
    // The consent row names the operator as the operator block does.
    QVERIFY(keys.contains(u"Dobrovoľný súhlas udeľujete "_qs +
                          LegalContent::COMPANY.section(u'\n', 0, 0) +
                          u" na e-mailové ponuky. Nie je podmienkou účtu a môžete ho odvolať v "
                          u"Profile → Upozornenia. V ukážke sa správy neposielajú."_qs));
}

QTEST_GUILESS_MAIN(TestCatalogRules)
#include "test_catalog_rules.moc"
