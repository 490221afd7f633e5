// The member-data rules as the forms call them (translated password text,
// today from the app clock) and the two shared inputs: the birth date as
// three texts and the phone number.

#include "app_harness.h"

#include "app/kit/kit_widgets.h"
#include "locale/localization.h"

#include <QLineEdit>
#include <QTest>

// The inputs are tried out on the "delete" page, which has none of its own, so a lookup by name or
// label cannot meet a second set. The error rules are static and are called without a page.
class MemberFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void birth_date_fields_start_values_data();
    void birth_date_fields_start_values();
    void birth_date_fields_write_the_draft_only_on_edits();
    void phone_field_with_note_data();
    void phone_field_with_note();
    void password_error_translates_its_pieces();
    void birth_date_error_reads_today_from_the_clock();
    void customer_id_in_groups();
};

// The day and month appear without a leading zero, as "5" and not "05". A default CalendarDate
// stands for no date and leaves the three texts empty, so the placeholders show.
void MemberFieldsTest::birth_date_fields_start_values_data() {
    QTest::addColumn<CalendarDate>("initial");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("born on the 5th") << CalendarDate{1990, 3, 5} << QStringList{"5", "3", "1990"};
    QTest::newRow("no date") << CalendarDate{} << QStringList{"", "", ""};
}

void MemberFieldsTest::birth_date_fields_start_values() {
    QFETCH(CalendarDate, initial);
    QFETCH(QStringList, texts);
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("delete")); // a page without member inputs of its own
    // The inputs are added to a page that is already open, so the flush below is needed before
    // their positions and widths mean anything.
    const BirthDateInputs inputs = app.birth_date_fields(app.body, initial);
    ui.flush();
    const QLineEdit *fields[] = {inputs.day, inputs.month, inputs.year};
    const QStringList names{"Birth_day", "Birth_month", "Birth_year"};
    const QStringList placeholders{"DD", "MM", "RRRR"};
    const int lengths[] = {2, 2, 4};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(fields[i]);
        QCOMPARE(fields[i]->objectName(), names[i]);
        QCOMPARE(fields[i]->text(), texts[i]);
        QCOMPARE(fields[i]->placeholderText(), placeholders[i]);
        QCOMPARE(fields[i]->maxLength(), lengths[i]);
        QVERIFY(fields[i]->minimumHeight() >= 48);
    }
    // Equal columns, day first.
    QVERIFY(inputs.day->mapTo(&app, QPoint()).x() < inputs.month->mapTo(&app, QPoint()).x());
    // mapTo turns each corner into window coordinates. Plain x() counts from the input's own
    // parent and could not be compared across columns.
    QVERIFY(inputs.month->mapTo(&app, QPoint()).x() < inputs.year->mapTo(&app, QPoint()).x());
    // A width that does not divide by three leaves a spare pixel: 100 gives 33, 33 and 34.
    QVERIFY(qAbs(inputs.day->width() - inputs.year->width()) <= 1);
    QVERIFY(ui.find_text(QStringLiteral("Mesiac")));
}

void MemberFieldsTest::birth_date_fields_write_the_draft_only_on_edits() {
    UiHarness ui;
    MainApp &app = ui.app();
    app.show_screen(QStringLiteral("delete")); // a page without member inputs of its own
    // The last argument decides whether edits go into registration_draft. Both kinds stand on the
    // same page, so the test can show that only the first one writes.
    const BirthDateInputs remembered = app.birth_date_fields(app.body, {2001, 12, 24}, true);
    const BirthDateInputs plain = app.birth_date_fields(app.body, {}, false);
    ui.flush();
    // Filling in the start date 24 December 2001 must not count as an edit, so the draft is still
    // untouched here.
    QCOMPARE(app.registration_draft, RegistrationDraft{});
    ui.replace_text(remembered.day, QStringLiteral("7"));
    ui.replace_text(remembered.year, QStringLiteral("20x")); // any character is taken
    ui.type(plain.month, QStringLiteral("1"));
    QCOMPARE(app.registration_draft.birth_day, std::optional<QString>(QStringLiteral("7")));
    QCOMPARE(app.registration_draft.birth_year, std::optional<QString>(QStringLiteral("20x")));
    // The month stays unset for two reasons: the remembered month was never edited, and the edited
    // one belongs to the inputs that do not write.
    QVERIFY(!app.registration_draft.birth_month);
    // At its length the input takes nothing more.
    ui.type(remembered.day, QStringLiteral("77"));
    // The day already held "7" and typing adds to it, so only the first of the two typed digits
    // fits the length of 2.
    QCOMPARE(remembered.day->text(), QStringLiteral("77"));
    ui.type(remembered.day, QStringLiteral("1"));
    QCOMPARE(remembered.day->text(), QStringLiteral("77"));
}

void MemberFieldsTest::phone_field_with_note_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de";
    QTest::newRow("Hungarian") << "hu";
    QTest::newRow("Chinese") << "zh";
}

void MemberFieldsTest::phone_field_with_note() {
    QFETCH(QString, language);
    UiHarness::Options options;
    // The language is handed over as a saved setting before the app starts, so this also covers
    // the app taking it up by itself; current_code() confirms it below.
    options.saved_language = language;
    UiHarness ui(options);
    MainApp &app = ui.app();
    // The phone field takes its start text from person_phone, so the number has to be set before
    // phone_field() is called.
    app.person_phone = QStringLiteral("+421 903 111 222");
    app.show_screen(QStringLiteral("delete")); // a page without member inputs of its own
    QLineEdit *phone = app.phone_field();
    ui.flush();
    QCOMPARE(ui.field(QStringLiteral("Telefónne číslo (povinné)")), phone);
    QCOMPARE(phone->text(), QStringLiteral("+421 903 111 222"));
    QCOMPARE(phone->placeholderText(), QStringLiteral("+421 912 345 678"));
    QCOMPARE(phone->maxLength(), 40);
    QCOMPARE(AppLocale::current_code(), language);
    // One text of two sentences, which the catalog knows only one by one:
    // the note stays in Slovak in every language.
    const QString note =
        QStringLiteral("Na ochranu a priradenie účtu, nie na reklamu. Číslo overujeme iba "
                       "formátom, vlastníctvo zatiaľ nie je potvrdené.");
    auto *label = ui.find<TextLabel>(QStringLiteral("PhoneNote"));
    QVERIFY(label);
    // Compared with the Slovak text itself and not with AppLocale::t(note), so a translation
    // turning up here would fail the test.
    QCOMPARE(label->text(), note);
}

void MemberFieldsTest::password_error_translates_its_pieces() {
    UiHarness::Options options;
    options.saved_language = QStringLiteral("de");
    UiHarness ui(options);
    // The message is put together from pieces that are translated one by one, in a fixed order,
    // with ", " between them and a full stop at the end. The space after the colon is part of the
    // first catalog key.
    const QString expected = AppLocale::t(QStringLiteral("Heslu chýba: ")) +
                             AppLocale::t(QStringLiteral("jedno veľké písmeno")) +
                             QStringLiteral(", ") + AppLocale::t(QStringLiteral("jedno číslo")) +
                             QStringLiteral(".");
    QVERIFY(!expected.startsWith(QStringLiteral("Heslu")));
    // "abcdefgh" lacks a capital letter and a digit and nothing else, so both pieces appear.
    // "Abcdefg1" has them at the same length and gives an empty text, which means no error.
    QCOMPARE(MainApp::password_error(QStringLiteral("abcdefgh")), expected);
    QCOMPARE(MainApp::password_error(QStringLiteral("Abcdefg1")), QString());
}

void MemberFieldsTest::birth_date_error_reads_today_from_the_clock() {
    UiHarness ui;
    // At five past midnight the 15th already counts as today. A birth date of today is accepted,
    // and the 16th is refused as lying in the future.
    ui.set_now(QDateTime(QDate(2030, 1, 15), QTime(0, 5)));
    QCOMPARE(MainApp::birth_date_error("15", "1", "2030"), QString());
    QCOMPARE(MainApp::birth_date_error("16", "1", "2030"),
             QStringLiteral("Dátum narodenia nemôže byť v budúcnosti."));
    // A given today wins over the clock.
    QCOMPARE(MainApp::birth_date_error("16", "1", "2030", CalendarDate{2030, 1, 16}), QString());
}

// Three groups of four digits with single spaces between them: 482019375564 becomes 4820 1937
// 5564.
void MemberFieldsTest::customer_id_in_groups() {
    UiHarness ui;
    QVERIFY(ui.sign_in_member());
    const QString id = ui.app().customer_id;
    QCOMPARE(ui.app().formatted_customer_id(),
             id.left(4) + ' ' + id.mid(4, 4) + ' ' + id.mid(8, 4));
}

QTEST_MAIN(MemberFieldsTest)
#include "test_member_fields.moc"
