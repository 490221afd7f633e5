// The built-in membership, privacy and help texts: the sections and entries the screens count
// on, the operator's identity block, and the form rules every text keeps.
#include "locale/account_legal_content.h"
#include "locale/help_content.h"
#include "locale/legal_content.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

namespace {

// Pairs a text with a name for its place, so that a failed check can say which of the many texts
// broke a rule.
struct LabelledText {
    QString label;
    QString text;
};

// Flattens one set into two entries for each section, heading first and body second. The label
// counts from one: the section at index 1 of "terms" gives "terms 2 heading" and "terms 2 body".
QList<LabelledText> legal_texts(const QString &set, const QList<LegalSection> &sections) {
    QList<LabelledText> texts;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QString label = QStringLiteral("%1 %2").arg(set).arg(i + 1);
        texts.append({label + QStringLiteral(" heading"), sections[i].heading});
        texts.append({label + QStringLiteral(" body"), sections[i].body});
    }
    return texts;
}

// Gathers what the character and mail address checks walk over. A new set of sections has to be
// added here and in all_sections(), or those checks pass without looking at it. The FAQ's section
// codes and the version text are left out, as they are compared exactly elsewhere.
QList<LabelledText> all_texts() {
    QList<LabelledText> texts = {{QStringLiteral("COMPANY"), LegalContent::COMPANY}};
    texts += legal_texts(QStringLiteral("account privacy"), AccountLegalContent::PRIVACY);
    texts += legal_texts(QStringLiteral("account terms"), AccountLegalContent::TERMS);
    texts += legal_texts(QStringLiteral("privacy"), LegalContent::PRIVACY);
    texts += legal_texts(QStringLiteral("terms"), LegalContent::TERMS);
    for (qsizetype i = 0; i < HelpContent::FAQ.size(); ++i) {
        texts.append({QStringLiteral("question %1").arg(i + 1), HelpContent::FAQ[i].question});
        texts.append({QStringLiteral("answer %1").arg(i + 1), HelpContent::FAQ[i].answer});
    }
    return texts;
}

// Joins copies of the four sets into a new list, so the constants themselves stay as they are.
QList<LegalSection> all_sections() {
    return AccountLegalContent::PRIVACY + AccountLegalContent::TERMS + LegalContent::PRIVACY +
           LegalContent::TERMS;
}

QStringList headings(const QList<LegalSection> &sections) {
    QStringList result;
    for (const LegalSection &section : sections)
        result.append(section.heading);
    return result;
}

// Group 1 captures the part after the at sign, which needs at least one dot. Each dot must be
// followed by a word character or a hyphen, so the full stop that ends a sentence after an address
// is not captured.
const QRegularExpression &mail_address() {
    static const QRegularExpression expression(QStringLiteral(R"([\w.+-]+@([\w-]+(?:\.[\w-]+)+))"));
    return expression;
}

// Finds a percent sign joined to s, d or f, with digits and points allowed between, such as %d,
// %02d or %.2f. In "5 % z" the space after the sign breaks the match.
const QRegularExpression &placeholder() {
    static const QRegularExpression expression(QStringLiteral("%[0-9.]*[sdf]"));
    return expression;
}

} // namespace

// The slots read constants and change nothing shared, so they can run alone or in any order. Qt
// Test pairs the slot ending in _data with the slot of the same name and runs the latter once for
// each row.
class TestContentTexts : public QObject {
    Q_OBJECT

private slots:
    void legal_sets_hold_their_headings_in_order_data();
    void legal_sets_hold_their_headings_in_order();
    void company_block_has_five_labelled_lines();
    void first_sections_of_the_unconfigured_set_carry_the_company_block();
    void other_bodies_are_single_paragraphs_of_readable_length();
    void version_is_sent_exactly_and_dates_the_texts();
    void operator_identity_is_the_same_in_both_sets();
    void mail_addresses_use_the_shops_own_domain();
    void bodies_that_keep_data_in_memory_name_the_saved_language_file();
    void texts_hold_no_stray_characters();
    void faq_lists_ten_app_entries_then_five_store_entries();
    void faq_texts_are_single_lines_of_bounded_length();
    void faq_texts_hold_no_placeholder_amount_or_percent_but_the_card_level_answer();
};

void TestContentTexts::legal_sets_hold_their_headings_in_order_data() {
    // The column names must equal the variable names in the QFETCH lines of the test, which looks
    // them up by name at run time.
    QTest::addColumn<QList<LegalSection>>("sections");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("account privacy")
        << AccountLegalContent::PRIVACY
        << QStringList{u"Testovacie účty a prevádzkovateľ"_qs, u"Údaje účtu"_qs,
                       u"Kam sa údaje ukladajú"_qs, u"Voľby a opravy"_qs,
                       u"Pred verejným spustením"_qs};
    QTest::newRow("account terms")
        << AccountLegalContent::TERMS
        << QStringList{u"Interné testovanie"_qs, u"Karta a výhody"_qs, u"Údaje a prihlásenie"_qs,
                       u"Rozsah tejto etapy"_qs};
    QTest::newRow("privacy") << LegalContent::PRIVACY
                             << QStringList{u"Kto zodpovedá za údaje"_qs,
                                            u"Čo platí pre túto verziu"_qs,
                                            u"Aké údaje používate v aplikácii"_qs,
                                            u"Na čo údaje slúžia a právny základ"_qs,
                                            u"Marketing je dobrovoľný"_qs,
                                            u"Uchovávanie, príjemcovia a prenosy"_qs,
                                            u"Vaše práva"_qs,
                                            u"Sťažnosť a nastavenia súkromia"_qs,
                                            u"Sledovanie a automatizované rozhodovanie"_qs};
    QTest::newRow("terms") << LegalContent::TERMS
                           << QStringList{u"Prevádzkovateľ"_qs,
                                          u"Účel a rozsah"_qs,
                                          u"Registrácia a zákaznícke ID"_qs,
                                          u"Karta, kupóny a úrovne"_qs,
                                          u"Dobrovoľná reklama a osobné údaje"_qs,
                                          u"Ukončenie a pomoc"_qs,
                                          u"Zmeny pred spustením"_qs};
}

void TestContentTexts::legal_sets_hold_their_headings_in_order() {
    QFETCH(QList<LegalSection>, sections);
    QFETCH(QStringList, expected);
    // The screens count the sections, and the catalog finds a heading only by its exact text.
    QCOMPARE(headings(sections), expected);
}

void TestContentTexts::company_block_has_five_labelled_lines() {
    const QStringList lines = LegalContent::COMPANY.split(u'\n');
    // Must stay ahead of the indexing below: a failed QCOMPARE leaves the function, so lines[0] to
    // lines[4] are read only when they exist.
    QCOMPARE(lines.size(), 5);
    for (const QString &line : lines)
        QVERIFY2(!line.trimmed().isEmpty() && line == line.trimmed(), qPrintable(line));

    // The consent note of the registration form names the operator by this legal name.
    QCOMPARE(lines[0], u"Tilvora SK s. r. o."_qs);
    // The shape is a street, a number with a comma, a postcode split as three and two digits, then
    // the city and its district around an en dash with spaces. A plain hyphen there fails.
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^\S.* \d+, \d{3} \d{2} \S.* – \S.*$)"))
                 .match(lines[1])
                 .hasMatch(),
             "street and number, postcode, city and city district");
    // Eight digits grouped 2-3-3, the middle dot, then ten digits without spaces. Both anchors are
    // there, so extra words on the line fail too.
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^IČO: \d{2} \d{3} \d{3} · DIČ: \d{10}$)"))
                 .match(lines[2])
                 .hasMatch(),
             qPrintable(lines[2]));
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^IČ DPH: SK\d{10}$)")).match(lines[3]).hasMatch(),
             qPrintable(lines[3]));
    // The VAT number is the tax number with the country prefix.
    QCOMPARE(lines[3].section(u"SK"_qs, 1), lines[2].section(u"DIČ: "_qs, 1));
    // Only the end is anchored, so the name of the register may stand before the court. After the
    // slash comes exactly one character, as in "123/B".
    QVERIFY2(QRegularExpression(QStringLiteral(R"(súdu .+, oddiel: \S+, vložka č\. \d+/\w$)"))
                 .match(lines[4])
                 .hasMatch(),
             qPrintable(lines[4]));
}

void TestContentTexts::first_sections_of_the_unconfigured_set_carry_the_company_block() {
    // In the terms the first body is the block and nothing else, while the privacy text below adds
    // a line break and a sentence to it.
    QCOMPARE(LegalContent::TERMS.first().body, LegalContent::COMPANY);

    const QString privacy = LegalContent::PRIVACY.first().body;
    QVERIFY(privacy.startsWith(LegalContent::COMPANY + u'\n'));
    // The extra 1 skips the line break checked just above.
    const QString sentence = privacy.mid(LegalContent::COMPANY.size() + 1);
    // Checked apart from the pattern below, because [^.] also accepts a line break.
    QVERIFY(!sentence.contains(u'\n'));
    // The only full stop may be the last character, so an abbreviation with a point inside the
    // sentence fails as well.
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^[^.]+[.]$)")).match(sentence).hasMatch(),
             "one sentence after the company block");
}

void TestContentTexts::other_bodies_are_single_paragraphs_of_readable_length() {
    for (const LegalSection &section : all_sections()) {
        // Stands before the skip below, so the headings of the sections with the company block are
        // held to the limit too.
        QVERIFY2(!section.heading.contains(u'\n') && section.heading.size() <= 60,
                 qPrintable(section.heading));
        // These bodies contain the line breaks of the block and have their own test.
        if (section.body.startsWith(LegalContent::COMPANY))
            continue;
        QVERIFY2(!section.body.contains(u'\n'), qPrintable(section.heading));
        // Both limits are inclusive and count UTF-16 units, in which a composed letter such as č
        // is one.
        QVERIFY2(section.body.size() >= 200 && section.body.size() <= 1200,
                 qPrintable(section.heading));
    }
}

void TestContentTexts::version_is_sent_exactly_and_dates_the_texts() {
    // The backend stores the consent under this text.
    QCOMPARE(AccountLegalContent::VERSION, u"2026-10-28-accounts-pilot-1"_qs);

    // The first ten characters are the date: "2026-10-28-accounts-pilot-1" gives 2026-10-28, which
    // is written as "28. 10. 2026" in the texts.
    const QDate date = QDate::fromString(AccountLegalContent::VERSION.left(10), Qt::ISODate);
    QVERIFY(date.isValid());
    const QString written = date.toString(u"d. M. yyyy"_qs);
    // The date is looked for in the second section of each set. A new version date therefore needs
    // both bodies changed along with it, and a section inserted before them breaks the check.
    QVERIFY2(LegalContent::TERMS[1].body.contains(written), qPrintable(written));
    QVERIFY2(LegalContent::PRIVACY[1].body.contains(written), qPrintable(written));
}

void TestContentTexts::operator_identity_is_the_same_in_both_sets() {
    const QStringList company = LegalContent::COMPANY.split(u'\n');
    // Takes the part before the middle dot, the IČO with its label. The tax number after the dot
    // is not required in the account texts.
    const QString registration = company[2].section(u" · "_qs, 0, 0);
    const QString operator_section = AccountLegalContent::PRIVACY.first().body;
    QVERIFY(operator_section.contains(company[0]));
    QVERIFY(operator_section.contains(company[1]));
    QVERIFY2(operator_section.contains(registration), qPrintable(registration));
    // Any address satisfies this; mail_addresses_use_the_shops_own_domain() checks its domain.
    QVERIFY2(mail_address().match(operator_section).hasMatch(), "the operator's contact address");
    QVERIFY2(mail_address().match(AccountLegalContent::PRIVACY.last().body).hasMatch(),
             "the contact address before the launch");
}

void TestContentTexts::mail_addresses_use_the_shops_own_domain() {
    for (const LabelledText &text : all_texts()) {
        // Goes through all addresses of a text, not just the first. A text without one passes.
        auto matches = mail_address().globalMatch(text.text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            // The whole captured domain is compared, so a subdomain or a longer name that merely
            // ends in the shop's domain fails.
            QVERIFY2(match.captured(1) == u"tilvora.sk",
                     qPrintable(text.label + u": "_qs + match.captured()));
        }
    }
}

void TestContentTexts::bodies_that_keep_data_in_memory_name_the_saved_language_file() {
    // The device does keep one thing: the chosen language. A text that says the data live only
    // in memory must say so, in both sets.
    int in_memory = 0;
    for (const LegalSection &section : AccountLegalContent::PRIVACY + LegalContent::PRIVACY) {
        // Looks for this one inflected form of the word, so a body that uses another form is not
        // counted.
        if (!section.body.contains(u"pamäti"))
            continue;
        ++in_memory;
        QVERIFY2(section.body.contains(u"language.cfg"), qPrintable(section.heading));
    }
    // Without the count, rewording the texts so that the word disappears would leave the loop with
    // nothing to check and the test would still pass.
    QCOMPARE(in_memory, 2);
}

void TestContentTexts::texts_hold_no_stray_characters() {
    // Matches "-15 %" with a hyphen but not "−15 %". Ranges such as "10-15 %" are caught as well.
    const QRegularExpression hyphen_discount(QStringLiteral(R"(-\d+ %)"));
    for (const LabelledText &text : all_texts()) {
        const QByteArray label = text.label.toUtf8();
        QVERIFY2(!text.text.isEmpty(), label);
        QVERIFY2(text.text == text.text.trimmed(), label);
        // Accented letters must be single composed characters. A č stored as c plus a combining
        // caron looks the same on screen but differs in an exact comparison.
        QVERIFY2(text.text.normalized(QString::NormalizationForm_C) == text.text, label);
        // The line feed is missing from this list on purpose of the company block, whose lines it
        // separates.
        for (const char16_t stray : {u'\t', u'\r', u'\u00a0', u'\u200b', u'\ufeff'})
            QVERIFY2(!text.text.contains(QChar(stray)), label);
        QVERIFY2(!text.text.contains(u"  "), label);
        QVERIFY2(!text.text.contains(u"..."), label);
        // A discount is written with the minus sign U+2212, never a hyphen.
        QVERIFY2(!hyphen_discount.match(text.text).hasMatch(), label);
    }
}

void TestContentTexts::faq_lists_ten_app_entries_then_five_store_entries() {
    QStringList sections;
    for (const FaqEntry &entry : HelpContent::FAQ)
        sections.append(entry.section);
    // Comparing with the full list fixes the number of entries, their grouping and their order in
    // one step.
    QStringList expected(10, u"app"_qs);
    expected += QStringList(5, u"store"_qs);
    QCOMPARE(sections, expected);

    QStringList questions;
    for (const FaqEntry &entry : HelpContent::FAQ)
        questions.append(entry.question);
    // The two answers that the catalog keeps in the coupon validity group belong to these.
    QCOMPARE(questions[4], u"Kde a koľkokrát môžem použiť kupón?"_qs);
    QCOMPARE(questions[10], u"Kde vás nájdem a kedy máte otvorené?"_qs);
    // Comes after the checks by index, since removing an entry would shift those behind it. An
    // unchanged size then proves that no question repeats.
    questions.removeDuplicates();
    QCOMPARE(questions.size(), HelpContent::FAQ.size());
}

void TestContentTexts::faq_texts_are_single_lines_of_bounded_length() {
    for (const FaqEntry &entry : HelpContent::FAQ) {
        const QByteArray question = entry.question.toUtf8();
        // The lengths are inclusive and count UTF-16 units, not bytes; the UTF-8 copy only serves
        // the failure message.
        QVERIFY2(entry.question.size() >= 21 && entry.question.size() <= 60, question);
        QVERIFY2(entry.question.endsWith(u'?'), question);
        QVERIFY2(!entry.question.contains(u'\n') && !entry.answer.contains(u'\n'), question);
        QVERIFY2(entry.answer.size() >= 148 && entry.answer.size() <= 557, question);
    }
}

void TestContentTexts::faq_texts_hold_no_placeholder_amount_or_percent_but_the_card_level_answer() {
    // Catches the euro sign as well as the currency written as a code or a word, in either letter
    // case.
    const QRegularExpression money(QStringLiteral(R"(€|\bEUR\b|\beur(?:o|a|ách)?\b)"),
                                   QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < HelpContent::FAQ.size(); ++i) {
        const FaqEntry &entry = HelpContent::FAQ[i];
        const QByteArray question = entry.question.toUtf8();
        // The currency rule has no exception: the card-level answer too may state a percentage but
        // no amount.
        for (const QString &text : {entry.question, entry.answer}) {
            QVERIFY2(!placeholder().match(text).hasMatch(), question);
            QVERIFY2(!money.match(text).hasMatch(), question);
        }
        QVERIFY2(!entry.question.contains(u'%'), question);
        // The card-level answer states the card discount; the sign is followed by a space, so
        // it is never read as a placeholder.
        const bool card_levels = i == 5;
        // Index 5 is the sixth app entry. Moving entries in the FAQ moves the exception too, and a
        // second percent sign in that answer fails.
        QCOMPARE(entry.answer.count(u'%'), card_levels ? 1 : 0);
        // The space before the 5 matters: "15 %" would not satisfy it.
        if (card_levels)
            QVERIFY(entry.answer.contains(u" 5 % "));
    }
}

// Runs on QCoreApplication, so no display is needed. The include after it is required because a
// class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestContentTexts)
#include "test_content_texts.moc"
