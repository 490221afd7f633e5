/*
 * Holds the legal texts for accounts as constant data: two lists of sections, each a heading
 * followed by its body, and the version that names this wording. VERSION and the texts belong
 * together: when the wording changes, the version must change too, or an acceptance would point to
 * words the customer did not see. The objects are built during static initialisation, whose order
 * between source files is not fixed, so other static initialisers must not read them.
 */
#include "locale/account_legal_content.h"

// Begins with the date of the texts' version, 28. 10. 2026.
const QString AccountLegalContent::VERSION = QStringLiteral("2026-10-28-accounts-pilot-1");

// Neighbouring string pieces are joined with nothing between them, so the space between two words
// must stand at the end of one piece or the start of the next. The texts also make promises about
// the program: the password is not written to the phone, the sign-in lives only in memory and the
// chosen language is the only thing saved there. Code that stores anything more on the phone makes
// this notice untrue until it is reworded. The limit of one birth date correction in 6 calendar
// months appears here and again in TERMS and HelpContent::FAQ, so the three must change together.
const QList<LegalSection> AccountLegalContent::PRIVACY = {
    {QStringLiteral("Testovacie účty a prevádzkovateľ"),
     QStringLiteral(
         "Účty v tejto verzii aplikácie slúžia na uzavreté testovanie pred verejným spustením "
         "vernostného programu, preto v nich používajte testovacie údaje. Prevádzkovateľom je "
         "Tilvora SK s. r. o., so sídlom Tilvorská 12, 811 01 Bratislava – Staré Mesto, IČO: "
         "12 345 678. Písomné žiadosti posielajte na adresu sídla, otázky k účtu a k osobným "
         "údajom aj na e-mail podpora@tilvora.sk.")},
    {QStringLiteral("Údaje účtu"),
     QStringLiteral(
         "Pri registrácii zadávate meno, priezvisko, e-mail, telefónne číslo, celý dátum "
         "narodenia a heslo. Na serveri uchovávame zákaznícke ID, profil, deň poslednej opravy"
         " dátumu narodenia, nastavenia upozornení, záznam o prijatí podmienok a o vašich "
         "marketingových voľbách, kupóny a neskôr aj započítané nákupy. Heslo overuje služba "
         "prihlasovania; aplikácia ho do telefónu nikdy nezapisuje.")},
    {QStringLiteral("Kam sa údaje ukladajú"),
     QStringLiteral(
         "Údaje sa prenášajú šifrovane cez HTTPS do nastaveného projektu Supabase, ktorý "
         "zabezpečuje prihlasovanie a databázu PostgreSQL. Po zatvorení aplikácie zostávajú na"
         " serveri. Prihlásenie žije iba v pamäti aplikácie, preto sa po každom novom spustení"
         " prihlasujete znova. V telefóne zostáva uložený iba zvolený jazyk aplikácie, v "
         "súbore language.cfg.")},
    {QStringLiteral("Voľby a opravy"),
     QStringLiteral(
         "Ponuky e-mailom a upozornenia na darčeky a kupóny sú dobrovoľné, na začiatku vypnuté"
         " a kedykoľvek ich vypnete v profile v nastaveniach upozornení. Správy v aplikácii "
         "nájdete pod upozorneniami; pripomienky kupónov sa riadia voľbou pre kupóny. Push "
         "upozornenia ani rozosielanie e-mailov mimo aplikácie zatiaľ nie sú zapojené. Dátum "
         "narodenia si môžete opraviť raz za 6 kalendárnych mesiacov, skoršiu opravu vybaví "
         "prevádzkovateľ; tento interval neobmedzuje vaše právo na opravu údajov.")},
    {QStringLiteral("Pred verejným spustením"),
     QStringLiteral(
         "Táto verzia ešte nie je verejnou službou. Pred spustením doplníme účel a "
         "nevyhnutnosť celého dátumu narodenia a telefónneho čísla, právne základy, doby "
         "uchovávania, príjemcov a prenosy údajov a podmienky pre neplnoleté osoby. Otázky "
         "posielajte na podpora@tilvora.sk. Svoje práva uplatňujete u prevádzkovateľa; "
         "dozorným orgánom je Úrad na ochranu osobných údajov Slovenskej republiky.")},
};

// The card levels start at the number named: 44 counted purchases are still Gold, 45 are Platina,
// 49 are still Platina and 50 are Diamond. HelpContent::FAQ gives the same four limits and the
// same 5 % for the two highest levels, so a change to the levels has to reach both texts. Both
// also say that the tills are not connected yet, which has to be reworded in both once they are.
// The headings serve as catalog keys, so a changed heading needs the same change in the catalog,
// or its translation is no longer found.
const QList<LegalSection> AccountLegalContent::TERMS = {
    {QStringLiteral("Interné testovanie"),
     QStringLiteral(
         "Verzia aplikácie so serverovými účtami slúži na uzavreté testovanie vernostného "
         "programu. Účet vznikne registráciou v aplikácii. Ak server vyžaduje potvrdenie "
         "e-mailovej adresy, prihlásenie funguje až po jej potvrdení kódom z registračného "
         "e-mailu.")},
    {QStringLiteral("Karta a výhody"),
     QStringLiteral(
         "Server vám pridelí trvalé zákaznícke ID a jeden uvítací kupón; ďalšie prihlásenie "
         "nevytvára novú kartu ani nový uvítací bonus. Úrovne karty sú Základná od začiatku, "
         "Silver od 15, Gold od 30, Platina od 45 a Diamond od 50 započítaných nákupov; nákup "
         "sa započíta podľa aktuálnej minimálnej sumy v pravidlách odmien. Pre úrovne Platina "
         "a Diamond plánujeme zľavu 5 % aj na zlacnený tovar; jej kombinovanie s kupónmi ešte "
         "určíme. Pokladne zatiaľ nie sú pripojené, preto kartu ani kupóny v predajni ešte "
         "nemožno uplatniť.")},
    {QStringLiteral("Údaje a prihlásenie"),
     QStringLiteral(
         "Uvádzajte pravdivé údaje. Dátum narodenia môžete zmeniť raz za 6 kalendárnych "
         "mesiacov, skoršiu opravu vybaví prevádzkovateľ. Overenie vlastníctva telefónneho "
         "čísla a e-mailové služby pripravujeme. Odhlásenie odstráni iba prihlásenie v tomto "
         "telefóne, nie účet ani jeho záznamy. Samoobslužné zrušenie účtu zatiaľ nie je k "
         "dispozícii; účet vymažeme na vašu žiadosť zaslanú prevádzkovateľovi.")},
    {QStringLiteral("Rozsah tejto etapy"),
     QStringLiteral("Pred verejným spustením určíme podmienky verejnej prevádzky, konečné pravidlá "
                    "programu, vekové podmienky, platnosť kupónov a postup pri vrátení tovaru a "
                    "reklamáciách. Toto testovanie nenahrádza konečné podmienky členstva, ktoré "
                    "zverejníme pred spustením programu.")},
};
