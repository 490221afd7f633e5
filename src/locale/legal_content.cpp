/*
 * Holds the Slovak wording of the operator's identity block, the privacy notice and the membership
 * terms as constants built during static initialization. COMPANY feeds both lists, so it has to
 * stay defined above them: within one source file such objects are initialized in the order they
 * are written. PRIVACY and TERMS also repeat some facts, such as the wording date, the five card
 * levels and the 20 € limit, so a change to one of these belongs in both. AppLocale::t compares a
 * text with the catalog keys character by character, so an edit here has to be made in a matching
 * key too.
 */
#include "locale/legal_content.h"

// The operator is fictitious; its identity here and in the account texts must stay the same.
const QString LegalContent::COMPANY = QStringLiteral(
    "Tilvora SK s. r. o.\n"
    "Tilvorská 12, 811 01 Bratislava – Staré Mesto\n"
    "IČO: 12 345 678 · DIČ: 2012345678\n"
    "IČ DPH: SK2012345678\n"
    "Obchodný register Mestského súdu Bratislava III, oddiel: Sro, vložka č. 12345/B");

// The first body runs to six lines: the five of COMPANY and, after the added line feed, the
// sentence on written requests. Neighbouring literals are joined without anything between them, so
// each seam inside a sentence needs exactly one space, at the end of one piece or the start of the
// next. The passage on stored data matches AppLocale::set_code, which writes just the chosen
// language to language.cfg; saving more on the phone would make it untrue. Levels count purchases
// above 20 €: with 14 of them the card is still on the lowest level, and the 15th reaches the
// second.
const QList<LegalSection> LegalContent::PRIVACY = {
    {QStringLiteral("Kto zodpovedá za údaje"),
     COMPANY + u'\n' +
         QStringLiteral(
             "Písomné žiadosti týkajúce sa osobných údajov posielajte na adresu sídla s označením "
             "„Osobné údaje – TILVORA“.")},
    {QStringLiteral("Čo platí pre túto verziu"),
     QStringLiteral(
         "Tento text platí pre testovaciu verziu aplikácie v znení z 28. 10. 2026. Verzia nemá"
         " pripojenú databázu ani službu na odosielanie e-mailov či SMS. Používajte iba "
         "vymyslené údaje a heslo, ktoré nepoužívate nikde inde. Registrácia v tejto verzii "
         "nevytvára účet na serveri a testovacia karta neplatí pri pokladni.")},
    {QStringLiteral("Aké údaje používate v aplikácii"),
     QStringLiteral(
         "Formulár pracuje s menom, priezviskom, e-mailom, telefónnym číslom, povinným dátumom"
         " narodenia v podobe dňa, mesiaca a roka, dátumom jeho poslednej zmeny pre "
         "šesťmesačný interval a testovacím heslom. Aplikácia ďalej pracuje so zákazníckym ID,"
         " zvolenou predajňou, úrovňou karty, nastaveniami upozornení, testovacími kupónmi a "
         "testovacími nákupmi so sumou, predajňou a číslom dokladu. Heslo slúži iba na "
         "kontrolu formulára.")},
    {QStringLiteral("Na čo údaje slúžia a právny základ"),
     QStringLiteral(
         "Údaje slúžia na vyskúšanie registrácie a virtuálnej karty, o ktoré ste požiadali; "
         "právnym základom je čl. 6 ods. 1 písm. b) GDPR. Povinné polia sú vo formulári "
         "označené, aplikáciu si však môžete prezrieť aj bez registrácie. Telefónne číslo "
         "vyžadujeme na ochranu účtu, predchádzanie duplicitným registráciám a priradenie "
         "zákazníka, nikdy nie na telefonickú ani SMS reklamu; v tejto verzii ho neoverujeme "
         "ani neporovnávame. Pred akýmkoľvek spracúvaním na serveri spracúvanie nanovo "
         "posúdime.")},
    {QStringLiteral("Marketing je dobrovoľný"),
     QStringLiteral(
         "Súhlas s novinkami e-mailom je samostatná voľba a je predvolene vypnutý. Budúce "
         "ponuky by sme posielali na základe súhlasu podľa čl. 6 ods. 1 písm. a) GDPR a § 116 "
         "zákona č. 452/2021 Z. z. o elektronických komunikáciách. Odmietnutie nebráni "
         "registrácii. Súhlas odvoláte v profile v nastaveniach upozornení; odvolanie nemá "
         "vplyv na spracúvanie pred ním. V tejto verzii žiadne ponuky neposielame.")},
    {QStringLiteral("Uchovávanie, príjemcovia a prenosy"),
     QStringLiteral(
         "Zadané údaje existujú iba v pamäti aplikácie, kým je spustená, nie v databáze ani v "
         "súbore účtu; po ukončení procesu aplikácie sa vráti predvolený stav. V telefóne "
         "zostáva uložený iba zvolený jazyk aplikácie, v súbore language.cfg. Nič neodosielame"
         " prevádzkovateľovi, dodávateľom ani mimo EHP. Písomné žiadosti doručené poštou "
         "vybavujeme podľa čl. 6 ods. 1 písm. c) GDPR a uchovávame ich, kým je to potrebné.")},
    {QStringLiteral("Vaše práva"),
     QStringLiteral(
         "Podľa GDPR máte právo na prístup k údajom, ich opravu, vymazanie, obmedzenie "
         "spracúvania, prenosnosť, právo namietať a právo kedykoľvek odvolať súhlas. Žiadosti "
         "posielajte na adresu sídla prevádzkovateľa. Odpovieme spravidla do jedného mesiaca; "
         "pri zložitých alebo početných žiadostiach môžeme lehotu predĺžiť, o čom vás budeme "
         "informovať. Prevádzkovateľ nemá vzdialený prístup k údajom, ktoré zadáte v "
         "aplikácii.")},
    {QStringLiteral("Sťažnosť a nastavenia súkromia"),
     QStringLiteral(
         "Ak sa domnievate, že vaše údaje spracúvame v rozpore so zákonom, môžete podať "
         "sťažnosť Úradu na ochranu osobných údajov Slovenskej republiky, "
         "www.dataprotection.gov.sk. V profile vymažete lokálne údaje, osobné údaje opravíte v"
         " časti Osobné údaje a marketingové voľby zmeníte v časti Upozornenia.")},
    {QStringLiteral("Sledovanie a automatizované rozhodovanie"),
     QStringLiteral(
         "Aplikácia nepoužíva reklamné ani analytické nástroje, nečíta polohu, kontakty, "
         "fotografie ani reklamný identifikátor a nepoužíva cookies. Nerobíme profilovanie ani"
         " automatizované rozhodovanie s právnymi účinkami. Úroveň karty vyplýva automaticky z"
         " počtu nákupov nad 20 €: päť úrovní od 0, 15, 30, 45 a 50 nákupov. Pred akýmkoľvek "
         "spracúvaním na serveri tento text aktualizujeme.")},
};

// The reward steps overlap: the 10th qualifying purchase is also a 5th and earns −15 % instead of
// −10 %, while the 50th meets all three steps and earns one −20 % coupon. A purchase of 20.00 €
// does not count, one of 20.01 € does. If this text is a catalog row and the minimum is 2550
// cents, AppLocale::t turns "20 €" into "25,50 €" in Slovak; "−20 %" stays, because the number is
// replaced only together with the euro sign or word. The percent signs are followed by a space or
// comma, so read_pieces takes them as plain characters, not placeholders.
const QList<LegalSection> LegalContent::TERMS = {
    {QStringLiteral("Prevádzkovateľ"), COMPANY},
    {QStringLiteral("Účel a rozsah"),
     QStringLiteral(
         "Testovaciu verziu aplikácie môžete používať bezplatne. Ukazuje virtuálnu kartu, "
         "kupóny, darčeky a profil; nemožno v nej nič objednať a neuzatvára sa v nej kúpna "
         "zmluva. Tieto podmienky nie sú pravidlami budúceho vernostného programu. Znenie "
         "textu je z 28. 10. 2026.")},
    {QStringLiteral("Registrácia a zákaznícke ID"),
     QStringLiteral(
         "Registrácia je skúška priamo v telefóne: zadáte testovacie údaje, heslo, ktoré spĺňa"
         " zobrazené pravidlá, a prijmete tieto podmienky. Žiadna správa sa pritom neodosiela."
         " Pridelené zákaznícke ID nezávisí od telefónneho čísla ani e-mailu, zatiaľ však nie "
         "je trvalým identifikátorom na serveri.")},
    {QStringLiteral("Karta, kupóny a úrovne"),
     QStringLiteral(
         "Testovacia karta, jej čiarový kód ani testovacie kupóny v predajni nič neposkytujú. "
         "Päť úrovní karty sa odvíja od nákupov nad 20 € (od 0, 15, 30, 45 a 50 nákupov), "
         "ktoré sa započítavajú rovnako ako pri kupónoch. Zľava 5 % pre úrovne Platina a "
         "Diamond platí aj na zlacnený tovar, zatiaľ sa nekombinuje s kupónmi a neuplatňuje sa"
         " pri žiadnej skutočnej pokladni. Pracovné pravidlá odmien: uvítací kupón −15 % a "
         "kupóny −10 %, −15 % a −20 % za každý 5., 10. a 25. nákup nad 20 €; keď na jeden "
         "nákup pripadne viac odmien, dostanete jeden kupón s najvyššou zľavou. Rozhoduje "
         "konečná zaplatená suma, nákup za presne 20 € sa nezapočíta. Odmena platí na ďalší "
         "nákup, na jeden nákup možno uplatniť jeden kupón programu a použitý kód stráca "
         "platnosť. Kupóny platia vo všetkých predajniach siete na Slovensku: Brevan, Dunel a "
         "Kalmira. Pripojenie pokladní, doby platnosti, vylúčený tovar a kombinovanie s inými "
         "akciami určíme pred spustením.")},
    {QStringLiteral("Dobrovoľná reklama a osobné údaje"),
     QStringLiteral(
         "Prijatie týchto podmienok nie je súhlasom s reklamou ani so spracúvaním osobných "
         "údajov vo všeobecnosti. Informácie o ochrane osobných údajov sú samostatným "
         "dokumentom. Marketingové ponuky sú dobrovoľné a ich odmietnutie nebráni registrácii.")},
    {QStringLiteral("Ukončenie a pomoc"),
     QStringLiteral(
         "Používanie aplikácie môžete kedykoľvek ukončiť. Vymazaním testovacieho účtu v "
         "profile sa lokálne údaje vrátia do predvoleného stavu; odhlásenie nič nevymaže. "
         "Žiadosti posielajte na adresu sídla prevádzkovateľa. Vaše práva spotrebiteľa a práva"
         " podľa GDPR tým nie sú dotknuté.")},
    {QStringLiteral("Zmeny pred spustením"),
     QStringLiteral(
         "Pred otvorením skutočného vernostného programu doplníme jeho pravidlá, podmienky "
         "získania a straty výhod, kontakt na zákaznícku podporu a používané serverové služby."
         " Táto verzia nepotvrdzuje pripravenosť na verejnú prevádzku.")},
};
