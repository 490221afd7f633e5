/*
 * Keeps the name-day calendar as one text and answers from a map built out of it. The first call
 * that needs the map splits the text into keys and names, and later calls share the same read-only
 * map. A month and day are turned into the "MM-DD" key that the text uses, and the names found
 * there are joined into a Slovak sentence. A day listed without names and a date outside the
 * calendar both give an empty list, and so the same sentence.
 */
#include "member/name_days.h"

namespace {

// One line per day: the key, then the day's names separated by blanks.
constexpr char16_t CALENDAR[] = uR"(
01-01
01-02 Alexandra Sandra Karina
01-03 Daniela
01-04 Drahoslav
01-05 Andrea Artur
01-06 Antónia
01-07 Bohuslava Atila
01-08 Severín
01-09 Alexej Alex Alexia
01-10 Daša
01-11 Malvína
01-12 Ernest Ernestína
01-13 Rastislav
01-14 Radovan Radovana
01-15 Dobroslav Dobroslava
01-16 Kristína
01-17 Nataša
01-18 Bohdana
01-19 Mário Sára Zara
01-20 Dalibor Sebastián Fabián
01-21 Vincent
01-22 Zora Zoran Auróra
01-23 Miloš
01-24 Timotej Timon Tímea
01-25 Gejza
01-26 Tamara
01-27 Bohuš
01-28 Alfonz
01-29 Gašpar
01-30 Ema
01-31 Emil
02-01 Tatiana Táňa
02-02 Erich Erik Erika
02-03 Blažej
02-04 Veronika
02-05 Agáta
02-06 Dorota
02-07 Vanda
02-08 Zoja
02-09 Zdeno Zdenko Ronald
02-10 Gabriela
02-11 Dezider
02-12 Perla
02-13 Arpád
02-14 Valentín
02-15 Pravoslav
02-16 Ida Liana
02-17 Miloslava
02-18 Jaromír Jaromíra
02-19 Vlasta
02-20 Lívia Aladár
02-21 Eleonóra
02-22 Etela
02-23 Roman Romana
02-24 Matej Matiáš Matias
02-25 Frederik Frederika
02-26 Viktor
02-27 Alexander
02-28 Zlatica
02-29 Radomír
03-01 Albín
03-02 Anežka
03-03 Bohumil Bohumila
03-04 Kazimír
03-05 Fridrich
03-06 Radoslav Radoslava
03-07 Tomáš
03-08 Alan Alana
03-09 Františka
03-10 Branislav Bronislav Bruno
03-11 Angela Angelika
03-12 Gregor
03-13 Vlastimil Letícia
03-14 Matilda
03-15 Svetlana
03-16 Boleslav
03-17 Ľubica
03-18 Eduard
03-19 Jozef
03-20 Víťazoslav
03-21 Blahoslav
03-22 Beňadik Benedikt
03-23 Adrián
03-24 Gabriel
03-25 Marián
03-26 Emanuel
03-27 Alena
03-28 Soňa
03-29 Miroslav
03-30 Vieroslava
03-31 Benjamín
04-01 Hugo
04-02 Zita
04-03 Richard
04-04 Izidor
04-05 Miroslava
04-06 Irena
04-07 Zoltán
04-08 Albert
04-09 Milena
04-10 Igor
04-11 Július
04-12 Estera
04-13 Aleš
04-14 Justín Justína
04-15 Fedor
04-16 Dana Danica
04-17 Rudolf
04-18 Valér
04-19 Jela
04-20 Marcel
04-21 Ervín
04-22 Slavomír
04-23 Vojtech
04-24 Juraj
04-25 Marek Marko Markus
04-26 Jaroslava
04-27 Jaroslav
04-28 Jarmila
04-29 Leo Lea
04-30 Anastázia
05-01
05-02 Žigmund
05-03 Galina
05-04 Florián
05-05 Lesana Lesia
05-06 Hermína
05-07 Monika
05-08 Ingrida
05-09 Roland
05-10 Viktória
05-11 Blažena
05-12 Pankrác
05-13 Servác
05-14 Bonifác
05-15 Žofia Sofia
05-16 Svetozár
05-17 Gizela
05-18 Viola
05-19 Gertrúda
05-20 Bernard
05-21 Zina
05-22 Júlia Juliána Rita
05-23 Želmíra
05-24 Ela Vanesa
05-25 Urban
05-26 Dušan
05-27 Iveta
05-28 Viliam
05-29 Vilma
05-30 Ferdinand
05-31 Petrana Petronela Nela
06-01 Žaneta
06-02 Oxana Xénia
06-03 Karolína Kevin
06-04 Lenka
06-05 Laura
06-06 Norbert
06-07 Róbert
06-08 Medard
06-09 Stanislava
06-10 Margaréta Gréta
06-11 Jesika
06-12 Zlatko
06-13 Anton
06-14 Vasil
06-15 Vít
06-16 Bianka Blanka
06-17 Adolf
06-18 Vratislav
06-19 Alfréd
06-20 Valéria
06-21 Alojz
06-22 Paulína Paula Pavla
06-23 Sidónia
06-24 Ján
06-25 Olívia Tadeáš
06-26 Adriána
06-27 Ladislav Ladislava
06-28 Beáta
06-29 Peter Pavol Petra
06-30 Melánia
07-01 Diana
07-02 Berta
07-03 Miloslav
07-04 Prokop
07-05 Cyril Metod
07-06 Patrik Patrícia
07-07 Oliver
07-08 Ivan
07-09 Lujza
07-10 Amália
07-11 Milota
07-12 Nina
07-13 Margita
07-14 Kamil Lara
07-15 Henrich
07-16 Drahomír Drahomíra
07-17 Bohuslav
07-18 Kamila
07-19 Šarlota Dušana
07-20 Eliáš Iľja Eliána
07-21 Daniel
07-22 Magdaléna
07-23 Oľga
07-24 Vladimír
07-25 Jakub Timur
07-26 Anna Hana Aneta
07-27 Božena
07-28 Krištof
07-29 Marta
07-30 Libuša
07-31 Ignác
08-01 Božidara
08-02 Gustáv
08-03 Jerguš
08-04 Dominik Dominika
08-05 Hortenzia
08-06 Jozefína
08-07 Štefánia
08-08 Oskar
08-09 Ľubomíra
08-10 Vavrinec
08-11 Zuzana
08-12 Darina Dárius Dária
08-13 Ľubomír
08-14 Mojmír
08-15 Marcela
08-16 Leonard
08-17 Milica
08-18 Elena Helena
08-19 Lýdia
08-20 Anabela Bela
08-21 Jana Johana Noema
08-22 Tichomír
08-23 Filip
08-24 Bartolomej
08-25 Ľudovít
08-26 Samuel
08-27 Silvia
08-28 Augustín
08-29 Nikola Nikolaj Nikoleta
08-30 Ružena
08-31 Nora
09-01 Drahoslava
09-02 Linda Rebeka
09-03 Belo
09-04 Rozália
09-05 Regína
09-06 Alica
09-07 Marianna
09-08 Miriama
09-09 Martina
09-10 Oleg
09-11 Bystrík
09-12 Mária Mia
09-13 Ctibor Tobiáš Tobias
09-14 Ľudomil Radka
09-15 Jolana
09-16 Ľudmila
09-17 Olympia Melisa
09-18 Eugénia
09-19 Konštantín
09-20 Ľuboslav Ľuboslava
09-21 Matúš
09-22 Móric
09-23 Zdenka
09-24 Ľubor Ľuboš
09-25 Vladislav
09-26 Edita
09-27 Cyprián Damián
09-28 Václav
09-29 Michal Michael Michaela
09-30 Jarolím
10-01 Arnold
10-02 Levoslav
10-03 Stela
10-04 František
10-05 Viera
10-06 Natália
10-07 Eliška Elisa
10-08 Brigita
10-09 Dionýz
10-10 Slavomíra
10-11 Valentína
10-12 Maximilián Maxim Max
10-13 Koloman
10-14 Boris
10-15 Terézia Tereza
10-16 Vladimíra
10-17 Hedviga
10-18 Lukáš
10-19 Kristián
10-20 Vendelín
10-21 Uršuľa
10-22 Sergej
10-23 Alojzia
10-24 Kvetoslava
10-25 Aurel
10-26 Demeter
10-27 Sabína
10-28 Dobromila
10-29 Klára Kiara
10-30 Šimon Simon Simona
10-31 Aurélia
11-01 Denis Denisa
11-02
11-03 Hubert
11-04 Karol
11-05 Imrich
11-06 Renáta
11-07 René
11-08 Bohumír
11-09 Teodor Teo
11-10 Tibor
11-11 Martin Maroš
11-12 Svätopluk Jonáš
11-13 Stanislav
11-14 Irma
11-15 Leopold
11-16 Agnesa
11-17 Klaudia
11-18 Eugen
11-19 Alžbeta Liliana
11-20 Félix
11-21 Elvíra
11-22 Cecília
11-23 Klement
11-24 Emília
11-25 Katarína
11-26 Kornel
11-27 Milan
11-28 Henrieta
11-29 Vratko
11-30 Andrej Ondrej Andreas
12-01 Edmund
12-02 Bibiána Viviána
12-03 Oldrich
12-04 Barbora Barbara
12-05 Oto
12-06 Mikuláš Nikolas
12-07 Ambróz
12-08 Marína
12-09 Izabela
12-10 Radúz
12-11 Hilda
12-12 Otília
12-13 Lucia
12-14 Branislava Bronislava
12-15 Ivica
12-16 Albína
12-17 Kornélia
12-18 Sláva Slávka
12-19 Judita
12-20 Dagmara
12-21 Bohdan Noel
12-22 Adela
12-23 Nadežda Naďa
12-24 Adam Eva
12-25
12-26 Štefan
12-27 Filoména
12-28 Ivana Ivona
12-29 Milada Nátan
12-30 Dávid
12-31 Silvester
)";

QMap<QString, QStringList> build_days() {
    QMap<QString, QStringList> days;
    // Without a length, fromUtf16 reads up to the zero that ends the literal. The lines and fields
    // below are views into `text`, so it has to stay alive and unchanged for the whole loop; the
    // toString() calls make the copies that the map keeps.
    const QString text = QString::fromUtf16(CALENDAR);
    // The literal begins and ends with a line break, which would give an empty first and last
    // line. Skipping them matters, since fields.first() below needs at least one field. For the
    // same reason a line made only of blanks must not be added to the calendar.
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        // A blank ends a name, so a name in the calendar cannot contain one.
        const QList<QStringView> fields = line.split(u' ', Qt::SkipEmptyParts);
        QStringList names;
        // Field 0 is the key, so the names start at 1: "01-02 Alexandra Sandra Karina" has four
        // fields and gives three names, while "01-01" has one field and gives an empty list.
        for (qsizetype i = 1; i < fields.size(); ++i)
            names.append(fields[i].toString());
        // A day without names is inserted too, so each line has its key in the map. If a key were
        // listed twice, the later line would replace the earlier one. QMap sorts its keys as text,
        // which is calendar order only because both parts have two digits.
        days.insert(fields.first().toString(), names);
    }
    return days;
}

} // namespace

const QMap<QString, QStringList> &NameDays::DAYS() {
    // A local static is built once, even when several threads make the first call together, and it
    // lives until the program exits, so callers may hold on to the reference.
    static const QMap<QString, QStringList> days = build_days();
    return days;
}

QStringList NameDays::names_for(int month, int day) {
    // Anything outside these ranges would not form a five-character key.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    // Both numbers are padded to two digits to match the calendar's keys: month 3 and day 7 give
    // "03-07", which finds Tomáš. Unpadded, "3-7" would find nothing.
    const QString key = QStringLiteral("%1-%2")
                            .arg(month, 2, 10, QLatin1Char('0'))
                            .arg(day, 2, 10, QLatin1Char('0'));
    // A key that is not in the map gives an empty list. 30 February passes the range test above,
    // forms "02-30" and ends here without names.
    return DAYS().value(key);
}

QString NameDays::message(CalendarDate date) {
    const QStringList names = names_for(date.month, date.day);
    // Taken on 1 January, 1 May, 2 November and 25 December, and for a date outside the calendar.
    // Without it the sentence below would have a gap where the names belong.
    if (names.isEmpty())
        return NO_NAMES_SENTENCE.toString();
    // The verb agrees with the number of names: 8 August has only Oskar and takes the singular, 26
    // July has three names and takes the plural.
    const QString verb = names.size() == 1 ? QStringLiteral("má") : QStringLiteral("majú");
    // Names are separated by commas alone, with no "and" before the last: 29 June gives "Vieš, že
    // dnes majú meniny Peter, Pavol, Petra?".
    return u"Vieš, že dnes " % verb % u" meniny " % names.join(u", ") % u'?';
}
