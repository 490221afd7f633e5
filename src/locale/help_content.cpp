#include "locale/help_content.h"

// Every question and answer is also a catalog key, character for character. No text holds a
// placeholder, a line feed or an amount of money; only the card-level answer holds "%", as "5 %".
const QList<FaqEntry> HelpContent::FAQ = {
    {QStringLiteral("app"), QStringLiteral("Ako získam zákaznícku kartu?"),
     QStringLiteral(
         "Zaregistrujte sa v aplikácii tlačidlom Vytvoriť účet. Vyplníte meno, priezvisko, "
         "e-mailovú adresu, telefónne číslo a dátum narodenia a zvolíte si heslo. Po dokončení"
         " registrácie dostanete zákaznícke ID a virtuálnu kartu TILVORA, ktorú uvidíte pri "
         "každom ďalšom prihlásení.")},
    {QStringLiteral("app"), QStringLiteral("Ako ukážem kartu pri pokladni?"),
     QStringLiteral(
         "Otvorte v aplikácii kartu a pred platením ukážte pri pokladni čiarový kód z jej "
         "obrazovky; väčší kód zobrazí tlačidlo Zobraziť pri pokladni. Otvorením karty ani "
         "kupónu sa nič nespotrebuje. Pokladne zatiaľ nie sú s aplikáciou prepojené, preto sa "
         "kód pri platbe ešte nenačíta.")},
    {QStringLiteral("app"), QStringLiteral("Ktoré nákupy sa započítavajú?"),
     QStringLiteral(
         "Započíta sa suma, ktorú skutočne zaplatíte po všetkých zľavách, a to iba vtedy, keď "
         "je vyššia ako minimálna suma podľa pravidiel odmien v aplikácii. Každý pokladničný "
         "doklad sa započíta iba raz. Keď sa pravidlá zmenia, nákupy započítané predtým "
         "zostávajú v platnosti.")},
    {QStringLiteral("app"), QStringLiteral("Kedy dostanem ďalší kupón?"),
     QStringLiteral(
         "Koľko nákupov vám chýba do ďalšej odmeny, uvidíte na obrazovke kupónov a v "
         "pravidlách odmien. Keď jeden nákup splní viac odmien naraz, dostanete jeden kupón s "
         "najvyššou zľavou. Kupón, ktorý už bol vydaný, si svoju zľavu ponechá aj po zmene "
         "pravidiel.")},
    {QStringLiteral("app"), QStringLiteral("Kde a koľkokrát môžem použiť kupón?"),
     QStringLiteral(
         "Každý kupón môžete použiť iba raz. Je viazaný na váš účet a platí v našich "
         "predajniach na Slovensku. Zatvorením okna kupónu ani jeho zobrazením sa kupón "
         "nespotrebuje. Rozhoduje dátum platnosti uvedený pri kupóne; po jeho uplynutí už "
         "kupón uplatniť nemožno.")},
    {QStringLiteral("app"), QStringLiteral("Ako získam vyššiu úroveň karty?"),
     QStringLiteral(
         "O úrovni karty rozhoduje počet započítaných nákupov: Silver získate od 15 nákupov, "
         "Gold od 30, Platina od 45 a Diamond od 50. Úroveň sa zvyšuje automaticky. Dve "
         "najvyššie úrovne, Platina a Diamond, prinášajú kartovú zľavu 5 % aj na zlacnený "
         "tovar.")},
    {QStringLiteral("app"), QStringLiteral("Kde nájdem darčeky a správy od vás?"),
     QStringLiteral(
         "Osobné darčeky nájdete na obrazovke darčekov a správy od nás pod zvončekom na "
         "domovskej obrazovke. Novú odmenu vám ukážeme aj v samostatnom okne; jeho zatvorením "
         "sa nič nevymaže. Ktoré upozornenia chcete dostávať, nastavíte v časti Profil → "
         "Upozornenia. Push správy zatiaľ neposielame.")},
    {QStringLiteral("app"), QStringLiteral("Ako opravím osobné údaje a dátum narodenia?"),
     QStringLiteral(
         "Meno, priezvisko a telefónne číslo opravíte v časti Profil → Osobné údaje. Dátum "
         "narodenia môžete zmeniť iba raz za 6 kalendárnych mesiacov. Ak potrebujete opravu "
         "skôr, obráťte sa na niektorú z našich predajní.")},
    {QStringLiteral("app"), QStringLiteral("Čo mám robiť, keď zabudnem heslo?"),
     QStringLiteral(
         "Na obrazovke prihlásenia zvoľte Zabudli ste heslo? a zadajte e-mail svojho účtu. "
         "Pošleme vám overovací kód, s ktorým si nastavíte nové heslo. Kým e-maily na obnovu "
         "hesla ešte neposielame, napíšte nám a s obnovou prístupu vám pomôžeme.")},
    {QStringLiteral("app"), QStringLiteral("Ako zmením jazyk a ktoré meniny vidím?"),
     QStringLiteral(
         "Jazyk aplikácie zmeníte v časti Profil → Jazyk, na výber je sedem jazykov. Riadok s "
         "meninami na domovskej obrazovke sa vždy riadi slovenským kalendárom, bez ohľadu na "
         "zvolený jazyk.")},
    {QStringLiteral("store"), QStringLiteral("Kde vás nájdem a kedy máte otvorené?"),
     QStringLiteral(
         "Zoznam predajní s adresami a otváracími hodinami nájdete v časti Moje obchody. "
         "Odtiaľ si spustíte aj navigáciu do predajne alebo ju kontaktujete. Počas štátnych "
         "sviatkov sa otváracie hodiny môžu líšiť.")},
    {QStringLiteral("store"), QStringLiteral("Čo znamenajú čísla na plastových výrobkoch?"),
     QStringLiteral(
         "Číslo v trojuholníku zo šípok a skratka pod ním označujú druh plastu, napríklad 1 "
         "PET, 2 HDPE, 4 LDPE, 5 PP alebo 6 PS. Pomáhajú pri triedení odpadu, no nehovoria, na"
         " čo je výrobok vhodný. Riaďte sa pokynmi a symbolmi na obale, napríklad pri styku s "
         "potravinami, ohreve alebo veku dieťaťa.")},
    {QStringLiteral("store"), QStringLiteral("Ako reklamujem chybný tovar v predajni?"),
     QStringLiteral(
         "Chybný tovar reklamujte v ktorejkoľvek našej predajni, najlepšie s dokladom o kúpe. "
         "Za vady tovaru predávajúci zodpovedá spravidla 24 mesiacov od jeho prevzatia. "
         "Reklamáciu vybavíme bez zbytočného odkladu, najneskôr do 30 dní od jej uplatnenia, a"
         " o výsledku vás budeme informovať.")},
    {QStringLiteral("store"), QStringLiteral("Môžem vrátiť bezchybný tovar za peniaze?"),
     QStringLiteral(
         "Tovar bez vady kúpený v kamennej predajni nemáte zo zákona nárok vrátiť za peniaze. "
         "Zákonné právo odstúpiť od zmluvy bez udania dôvodu platí pri nákupe na diaľku, "
         "napríklad cez internet, nie pri nákupe v predajni. Pri nákupe u nás však môžete "
         "využiť našu dobrovoľnú výmenu tovaru.")},
    {QStringLiteral("store"), QStringLiteral("Ako funguje výmena tovaru do 14 dní?"),
     QStringLiteral(
         "Nepoužitý tovar v pôvodnom obale môžete s pokladničným dokladom do 14 dní od nákupu "
         "vymeniť v predajni za iný tovar. Ide o našu dobrovoľnú službu nad rámec zákona, "
         "ktorá neobmedzuje vaše práva pri reklamácii. Výmena sa nevzťahuje na tovar, ktorý z "
         "hygienických dôvodov nemožno vrátiť do predaja.")},
};
