/*
 * Checks the request ids and the status texts of SupportClient. request_id_from() turns 16 given
 * bytes into an id, so its result can be compared exactly; request_id() is random, so its ids are
 * checked for form, for repeats and for the spread of one digit. status_label() translates three
 * known statuses and hands back any other text unchanged.
 */
#include "member/support_client.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(SupportClient::IdBytes)

class TestSupportClient : public QObject {
    Q_OBJECT

private slots:
    void id_from_fixed_bytes_data() {
        QTest::addColumn<SupportClient::IdBytes>("bytes");
        QTest::addColumn<QString>("id");
        // Byte 6 changes from 0x66 to 0x46, because its high half becomes the version, 4. Byte 8
        // stays 0x88, because its top two bits are already 10.
        QTest::newRow("counting bytes")
            << SupportClient::IdBytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                      0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}
            << u"00112233-4455-4677-8899-aabbccddeeff"_qs;
        // Here byte 6 becomes 0x4f and byte 8 becomes 0xbf: just the version and variant bits
        // change.
        QTest::newRow("all ones: version and variant bits cleared")
            << SupportClient::IdBytes{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                      0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}
            << u"ffffffff-ffff-4fff-bfff-ffffffffffff"_qs;
        // The empty braces give sixteen zero bytes, from which byte 6 becomes 0x40 and byte 8
        // becomes 0x80.
        QTest::newRow("all zeros: version and variant bits set")
            << SupportClient::IdBytes{} << u"00000000-0000-4000-8000-000000000000"_qs;
    }

    void id_from_fixed_bytes() {
        QFETCH(SupportClient::IdBytes, bytes);
        QFETCH(QString, id);
        QCOMPARE(SupportClient::request_id_from(bytes), id);
    }

    void random_ids_have_the_uuid4_form() {
        static const QRegularExpression form(
            u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_qs);
        QSet<QString> seen;
        QSet<QChar> variants;
        for (int i = 0; i < 200; ++i) {
            const QString id = SupportClient::request_id();
            QCOMPARE(id.size(), 36);
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
            // Position 19 is the first digit of the fourth group, after 8 + 4 + 4 digits and three
            // hyphens. Two of its bits are random, hence the four values 8, 9, a and b.
            variants.insert(id[19]);
        }
        QCOMPARE(seen.size(), 200);
        // 200 draws leave out one of the four variant digits with odds near 4 * 0.75^200.
        QCOMPARE(variants.size(), 4);
    }

    void status_label_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::newRow("open") << "open"
                              << "Nová požiadavka";
        QTest::newRow("answered") << "answered"
                                  << "Odpovedané";
        QTest::newRow("closed") << "closed"
                                << "Vyriešené";
        // The match is exact: other case, padding and empty text all come back as they went in.
        QTest::newRow("other case") << "Open"
                                    << "Open";
        QTest::newRow("unknown") << "pending"
                                 << "pending";
        QTest::newRow("padded") << "closed "
                                << "closed ";
        QTest::newRow("empty") << ""
                               << "";
    }

    void status_label() {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QCOMPARE(SupportClient::status_label(status), label);
    }
};

QTEST_GUILESS_MAIN(TestSupportClient)
#include "test_support_client.moc"
