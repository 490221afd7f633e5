// The store list with its grouped hours, directions and contact links, and
// the one-line store summary, over the built-in and the backend's stores.

#include "member_page_fixture.h"

#include "app/kit/kit_widgets.h"
#include "locale/localization.h"
#include "member/store_directory.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using tilvora::test::fixture_store;

namespace {

// Runs the store list, the contact page and the store summary in a MainApp and compares the
// widgets, found by object name, with expected texts, links and images. A case either keeps the
// built-in stores or builds backend-shaped JSON from a fixture store, with_details and week, and
// hands it to use_stores. The state a page depends on, such as the stores, the language or
// contact_store, is set before show opens that page. Clicks on links end up in the harness, which
// records them and can be told to let them fail. The harness is made anew for each test function
// and data row, so no case sees another's app.
QJsonObject with_details(QJsonObject store, const QJsonObject &changes) {
    QJsonObject details = store.value("details").toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        details[it.key()] = it.value();
    // QJsonObject hands out nested objects by value, so the changed details must be stored back or
    // the store would keep its old ones.
    store["details"] = details;
    return store;
}

// The position in the array is the weekday, with Monday at index 0 and Sunday at index 6, so the
// order of the days matters.
QJsonArray week(const QList<QJsonObject> &days) {
    QJsonArray out;
    for (const QJsonObject &day : days)
        out.append(day);
    return out;
}

QJsonObject open_day(const QString &open, const QString &close) {
    return {{"closed", false}, {"open", open}, {"close", close}};
}

// The times stay present as empty strings, so a closed day has the same three keys as an open one
// and differs in the flag.
QJsonObject closed_day() {
    return {{"closed", true}, {"open", ""}, {"close", ""}};
}

// The rows of the store card at `index`: days and hours text side by side.
QList<QStringList> hours_rows(MainApp &app, int index) {
    QList<QStringList> rows;
    const QList<QWidget *> cards = app.findChildren<QWidget *>(QStringLiteral("StoreCard"));
    // With too few cards the result is an empty list, so the caller's comparison fails with a
    // readable difference instead of reading past the end.
    if (index >= cards.size())
        return rows;
    for (QWidget *line :
         cards.at(index)->findChildren<QWidget *>(QStringLiteral("StoreHoursRow"))) {
        QStringList cells;
        // The labels come in child order, which is what puts the days in the first cell and the
        // hours in the second.
        for (TextLabel *label : line->findChildren<TextLabel *>())
            cells << label->text();
        rows << cells;
    }
    return rows;
}

// The heading of each store card, taken as the first label inside it. A card without a TextLabel
// would break this, because first() needs a non-empty list.
QStringList card_texts(MainApp &app) {
    QStringList texts;
    for (QWidget *card : app.findChildren<QWidget *>(QStringLiteral("StoreCard")))
        texts << card->findChildren<TextLabel *>().first()->text();
    return texts;
}

} // namespace

// The cases share the one harness in ui. Qt Test calls init and cleanup around each function and
// each data row, so changes to the app's state need not be undone by hand.
class StoreScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiHarness> ui;

    // Puts the records through the directory's own filter and then marks the stores as loaded. The
    // flag is what separates an empty backend list, which shows no stores, from a list that has
    // not arrived, which shows the built-in ones.
    void use_stores(const QJsonArray &stores) {
        ui->app().member_stores = StoreDirectory::active_records(stores);
        ui->app().stores_loaded = true;
    }
    // The flush lets the page settle after the switch, so lookups that follow see its widgets.
    void show(const QString &destination) {
        ui->app().show_screen(destination);
        ui->flush();
    }

private slots:
    void init() {
        ui = tilvora::test::signed_in_harness();
        // A failed check in init makes Qt Test skip the test function, so the cases can use ui
        // without testing it for null.
        QVERIFY(ui);
    }
    // Qt Test calls this even after a failed check has returned early from a case, so the harness
    // is ended then too.
    void cleanup() { tilvora::test::end_member_page_case(ui); }
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }

    void built_in_stores() {
        MainApp &app = ui->app();
        // The rest of the case is about the built-in stores only while no backend list has been
        // loaded.
        QVERIFY(!app.stores_loaded);
        QCOMPARE(app.store_summary(), QStringLiteral("Brevan · Kalmira · Dunel"));
        show(QStringLiteral("stores"));
        QCOMPARE(card_texts(app), (QStringList{"Bratislava · Brevan", "Bratislava · Kalmira",
                                               "Bratislava · Dunel"}));
        // Neighbouring days with equal hours form one row: five equal weekdays and an equal
        // weekend give two rows, while Kalmira has the same hours on seven days and gets one.
        const QList<QStringList> two_runs{{"Pondelok – Piatok", "10:00 – 21:00"},
                                          {"Sobota – Nedeľa", "09:00 – 21:00"}};
        QCOMPARE(hours_rows(app, 0), two_runs);
        QCOMPARE(hours_rows(app, 1), (QList<QStringList>{{"Pondelok – Nedeľa", "10:00 – 21:00"}}));
        QCOMPARE(hours_rows(app, 2), two_runs);
        QCOMPARE(ui->find_all_text(StoreDirectory::DEFAULT_HOLIDAY_NOTE.toString()).size(), 3);
        QCOMPARE(app.findChildren<KitButton *>(QStringLiteral("StoreContact")).size(), 3);

        // The contact buttons follow the order of the cards, so index 1 belongs to Kalmira, and
        // contact_store must name that store after the click.
        ui->click(app.findChildren<KitButton *>(QStringLiteral("StoreContact")).at(1));
        QCOMPARE(app.screen, QStringLiteral("store_contact"));
        QCOMPARE(app.contact_store, QStringLiteral("Kalmira"));
        QVERIFY(ui->find_text(QStringLiteral("Bratislava · Kalmira")));
        // A built-in store has no phone or e-mail to offer, so its contact page shows this notice
        // in their place.
        QVERIFY(ui->find_text(
            QStringLiteral("Priamy telefón a e-mail predajne sem doplníme čoskoro.")));
        QVERIFY(ui->click_text(QStringLiteral("Späť na predajne")));
        QCOMPARE(app.screen, QStringLiteral("stores"));
    }

    // Rows for the grouping rule: a run ends as soon as the hours change, and a run of one day
    // shows that day's name alone. A shorter Saturday, for example, splits the week into Monday to
    // Friday, Saturday and Sunday.
    void grouped_hours_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QJsonArray>("hours");
        QTest::addColumn<QList<QStringList>>("rows");
        // The parentheses matter: they ask for six copies of the day, Monday to Saturday, and
        // Sunday is appended as the seventh.
        QList<QJsonObject> sunday_closed(6, open_day("09:00", "20:00"));
        sunday_closed << closed_day();
        QList<QJsonObject> short_saturday(5, open_day("09:00", "20:00"));
        short_saturday << open_day("09:00", "14:00") << closed_day();
        QList<QJsonObject> tuesday_closed(7, open_day("10:00", "19:00"));
        // Index 1 is Tuesday. Monday and Wednesday then have equal hours but are not neighbours,
        // so they must stay in separate rows.
        tuesday_closed[1] = closed_day();
        QTest::newRow("sk, Sunday closed")
            << "sk" << week(sunday_closed)
            << QList<QStringList>{{"Pondelok – Sobota", "09:00 – 20:00"}, {"Nedeľa", "Zatvorené"}};
        QTest::newRow("en, Sunday closed")
            << "en" << week(sunday_closed)
            << QList<QStringList>{{"Monday – Saturday", "09:00 – 20:00"}, {"Sunday", "Closed"}};
        QTest::newRow("en, shorter Saturday")
            << "en" << week(short_saturday)
            << QList<QStringList>{{"Monday – Friday", "09:00 – 20:00"},
                                  {"Saturday", "09:00 – 14:00"},
                                  {"Sunday", "Closed"}};
        QTest::newRow("sk, Tuesday closed")
            << "sk" << week(tuesday_closed)
            << QList<QStringList>{{"Pondelok", "10:00 – 19:00"},
                                  {"Utorok", "Zatvorené"},
                                  {"Streda – Nedeľa", "10:00 – 19:00"}};
    }
    void grouped_hours() {
        QFETCH(QString, language);
        QFETCH(QJsonArray, hours);
        QFETCH(QList<QStringList>, rows);
        // The language is set before the page is built, since the expected day names and the word
        // for a closed day depend on it.
        AppLocale::set_code(language, false);
        use_stores(
            {with_details(fixture_store("Brevan", "Brevan", "mint", 1), {{"hours", hours}})});
        show(QStringLiteral("stores"));
        QCOMPARE(hours_rows(ui->app(), 0), rows);
    }

    // The note is Slovak while the app runs in English, so a found match shows that the backend's
    // text was not replaced. The second store sends null for its note, and that must not bring the
    // default note back.
    void holiday_note_from_backend_stays_as_sent() {
        AppLocale::set_code(QStringLiteral("en"), false);
        const QString note = QStringLiteral("Na Štedrý deň do 12:00.");
        use_stores(
            {with_details(fixture_store("Brevan", "Brevan", "mint", 1), {{"holiday_note", note}}),
             with_details(fixture_store("Dunel", "Dunel", "peach", 2),
                          {{"holiday_note", QJsonValue()}})});
        show(QStringLiteral("stores"));
        QVERIFY(ui->find_text(note));
        QVERIFY(!ui->find_text(StoreDirectory::DEFAULT_HOLIDAY_NOTE.toString()));
    }

    // Rows for the destination parameter. Letters outside ASCII become their UTF-8 bytes, so "Š"
    // turns into %C5%A0, and a space becomes %20 and not a plus sign.
    void navigation_url_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("built-in store") << "Brevan Shopping Park Bratislava"
                                        << "Brevan%20Shopping%20Park%20Bratislava";
        QTest::newRow("diacritics") << "Šamorín"
                                    << "%C5%A0amor%C3%ADn";
        // Left as they are, "&" would start another parameter and "#" would cut the rest off as a
        // fragment.
        QTest::newRow("reserved") << "a@b&c=d/e?f#g"
                                  << "a%40b%26c%3Dd%2Fe%3Ff%23g";
        QTest::newRow("unreserved kept") << "A-z_0.9~"
                                         << "A-z_0.9~";
    }
    void navigation_url() {
        QFETCH(QString, destination);
        QFETCH(QString, encoded);
        const QString url = MainApp::store_navigation_url(destination);
        QVERIFY(url.startsWith(QLatin1String("https://")));
        QVERIFY(url.contains(QLatin1String("/maps/dir/?api=1&destination=")));
        // The destination has to be the last parameter, so comparing the end of the link also
        // shows that nothing follows the encoded text.
        QVERIFY2(url.endsWith(QLatin1String("destination=") + encoded), qPrintable(url));
    }

    void directions_open_the_map_and_report_a_failure() {
        show(QStringLiteral("stores"));
        // findChild returns the first match, which is the button on the first card, so the
        // expected destination is that of the Brevan store.
        ui->click(ui->app().findChild<KitButton *>(QStringLiteral("StoreDirections")));
        QCOMPARE(ui->opened_links().size(), 1);
        // The encoded bytes are compared, so a change to the percent-encoding on the way through
        // QUrl would show up here.
        QCOMPARE(ui->opened_links().first().toEncoded(),
                 MainApp::store_navigation_url("Brevan Shopping Park Bratislava").toLatin1());
        QVERIFY(!ui->app().feedback->isVisible());

        // The same button is pressed again with opening set to fail. The member stays on the list
        // and gets a hint to use the map application directly.
        ui->fail_links(true);
        ui->click(ui->app().findChild<KitButton *>(QStringLiteral("StoreDirections")));
        QCOMPARE(ui->app().screen, QStringLiteral("stores"));
        // isVisibleTo asks whether the label would show if the app widget does, so the answer does
        // not depend on the window itself being on screen.
        QVERIFY(ui->app().feedback->isVisibleTo(&ui->app()));
        QCOMPARE(ui->app().feedback->text(),
                 QStringLiteral("Mapy sa nepodarilo otvoriť. Skúste navigáciu priamo v mapovej "
                                "aplikácii."));
    }

    // Spaces, brackets and hyphens are dropped and a plus is accepted at the front, so "+421 (2)
    // 5555-0101" becomes tel:+421255550101. Letters, a plus further in, other signs such as ";" or
    // "=", and a text without digits give no link.
    void telephone_link_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("opened"); // "" for no link
        QTest::newRow("separators") << "+421 (2) 5555-0101"
                                    << "tel:+421255550101";
        QTest::newRow("plain digits") << "0255550101"
                                      << "tel:0255550101";
        QTest::newRow("letters") << "+421 2 CALL"
                                 << "";
        QTest::newRow("plus inside") << "421+2"
                                     << "";
        QTest::newRow("url parts") << "+421;ext=1"
                                   << "";
        QTest::newRow("only separators") << "( - )"
                                         << "";
    }
    void telephone_link() {
        QFETCH(QString, phone);
        QFETCH(QString, opened);
        use_stores(
            {with_details(fixture_store("Brevan", "Brevan", "mint", 1), {{"phone", phone}})});
        // The contact page finds its store by this key, so it is set before the page opens, in
        // place of a click on the list.
        ui->app().contact_store = QStringLiteral("Brevan");
        show(QStringLiteral("store_contact"));
        auto *button = ui->app().findChild<KitButton *>(QStringLiteral("StorePhone"));
        QVERIFY(button);
        // The number is shown exactly as sent, even when it cannot be turned into a link.
        QCOMPARE(button->text(), phone);
        ui->click(button);
        QCOMPARE(ui->opened_links().size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(ui->opened_links().first().toEncoded(), opened.toLatin1());
        QCOMPARE(ui->app().screen, QStringLiteral("store_contact"));
        // A press that opens nothing is not reported either: the page stays and no message
        // appears.
        QVERIFY(!ui->app().feedback->isVisibleTo(&ui->app()));
    }

    // Unlike the directions button, a mail link that cannot be opened leaves the feedback label
    // hidden.
    void mail_link_and_failures_stay_silent() {
        ui->fail_links(true);
        use_stores({fixture_store("Brevan", "Brevan", "mint", 1)});
        ui->app().contact_store = QStringLiteral("Brevan");
        show(QStringLiteral("store_contact"));
        QVERIFY(!ui->find_text(
            QStringLiteral("Priamy telefón a e-mail predajne sem doplníme čoskoro.")));
        auto *mail = ui->app().findChild<KitButton *>(QStringLiteral("StoreEmail"));
        QVERIFY(mail);
        QCOMPARE(mail->text(), QStringLiteral("brevan@example.com"));
        ui->click(mail);
        // The harness records the attempt although opening fails, which is how the address can
        // still be checked here.
        QCOMPARE(ui->opened_links().size(), 1);
        QCOMPARE(ui->opened_links().first().toEncoded(), QByteArray("mailto:brevan%40example.com"));
        QVERIFY(!ui->app().feedback->isVisibleTo(&ui->app()));
    }

    // A palette names an asset file: only the known ones are used.
    void palette_rule_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("lavender") << "lavender"
                                  << "lavender";
        QTest::newRow("peach") << "peach"
                               << "peach";
        QTest::newRow("unknown") << "gray"
                                 << "mint";
        // The palette becomes part of a file name, so a value with path steps could point outside
        // the assets folder. Like an unknown or empty one, it falls back to mint.
        QTest::newRow("path") << "../../x"
                              << "mint";
        QTest::newRow("empty") << ""
                               << "mint";
    }
    void palette_rule() {
        QFETCH(QString, palette);
        QFETCH(QString, pattern);
        use_stores(
            {with_details(fixture_store("Brevan", "Brevan", "mint", 1), {{"palette", palette}})});
        show(QStringLiteral("stores"));
        auto *card = ui->app().findChild<BoxPanel *>(QStringLiteral("StoreCard"));
        QVERIFY(card);
        // Without this check the comparison below would also pass if both images failed to load,
        // since two null images are equal.
        QVERIFY(!card->box().texture.isNull());
        QCOMPARE(card->box().texture,
                 MainApp::asset_image(QStringLiteral("assets/pattern-%1.svg").arg(pattern)));
    }

    // A loaded but empty list is a valid answer: the built-in stores must not step in, and the
    // page keeps its heading and closing text without a card.
    void empty_backend_list() {
        use_stores({});
        QCOMPARE(ui->app().store_summary(), QString());
        show(QStringLiteral("stores"));
        QVERIFY(ui->find_text(QStringLiteral("Moje obchody")));
        QVERIFY(ui->find_text(QStringLiteral("Tešíme sa na vás v našich predajniach.")));
        QVERIFY(!ui->app().findChild<QWidget *>(QStringLiteral("StoreCard")));
    }

    // The key points to a store that the list no longer has. The page keeps its heading and the
    // way back, but shows no store details and does not fall back to the one store that is left.
    void contact_of_a_store_that_is_gone() {
        use_stores({fixture_store("Dunel", "Dunel", "peach", 1)});
        ui->app().contact_store = QStringLiteral("Brevan");
        show(QStringLiteral("store_contact"));
        QVERIFY(ui->find_text(QStringLiteral("Kontaktovať predajňu")));
        QVERIFY(ui->find_text(QStringLiteral("Späť na predajne")));
        QVERIFY(!ui->find_text(QStringLiteral("Radi vám poradíme priamo v predajni.")));
        QVERIFY(!ui->find_text(QStringLiteral("Bratislava · Dunel")));
    }

    void store_without_key_cannot_be_contacted() {
        QJsonObject keyless = fixture_store("Dunel", "Dunel", "peach", 2);
        // Without a key there is nothing for the contact page to look up, so the card stays with
        // its directions button but loses the contact button: two cards, two directions, one
        // contact.
        keyless.remove("store_key");
        use_stores({fixture_store("Brevan", "Brevan", "mint", 1), keyless});
        show(QStringLiteral("stores"));
        QCOMPARE(card_texts(ui->app()).size(), 2);
        QCOMPARE(ui->app().findChildren<KitButton *>(QStringLiteral("StoreContact")).size(), 1);
        QCOMPARE(ui->app().findChildren<KitButton *>(QStringLiteral("StoreDirections")).size(), 2);
        // An empty contact target never matches the keyless store either.
        ui->app().contact_store.clear();
        show(QStringLiteral("store_contact"));
        QVERIFY(!ui->find_text(QStringLiteral("Bratislava · Dunel")));
    }

    void backend_list_replaces_the_built_in_stores() {
        // The old harness is destroyed before the new one is made. A plain assignment would build
        // the second while the first is still alive.
        ui.reset();
        ui = tilvora::test::signed_in_harness(QStringLiteral("rich"));
        QVERIFY(ui);
        QVERIFY(ui->app().stores_loaded);
        QCOMPARE(ui->app().store_summary(), QStringLiteral("Brevan · Kalmira · Dunel"));
        show(QStringLiteral("stores"));
        // The names equal those of the built-in stores, so the address is what shows that the
        // backend's records are on the page.
        QVERIFY(ui->find_text(QStringLiteral("Hlavná 7, Bratislava")));
    }
};

QTEST_MAIN(StoreScreensTest)
#include "test_store_screens.moc"
