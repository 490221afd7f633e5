/*
 * Checks the Code 128 encoder from its pattern table up to the finished picture. Digit text
 * becomes symbol values, those become bars measured in modules, and the bars become an image with
 * 4 pixels per module, so the tests follow the same path and compare each stage with worked
 * numbers. A scanner then reads the images back, which ties the stages together without relying on
 * the expected tables. Text that cannot be encoded must come out empty, zero or null at each
 * stage.
 */
#include "member/member_barcode.h"

#include <QSet>
#include <QTest>

#include "barcode_scanner.h"

namespace {

using tilvora::test::scan_code128;

// Joins the pairs 00 to 99 into 200 digits, so one barcode uses each data pattern once. The pad to
// two places matters: 7 must become "07", or the later pairs would shift by one digit.
QString every_pair() {
    QString text;
    for (int v = 0; v < 100; ++v)
        text += QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

class TestMemberBarcode : public QObject {
    Q_OBJECT

private slots:
    void patterns_follow_the_code128_structure() {
        const auto &patterns = MemberBarcode::PATTERNS;
        // Checked first because a failed QCOMPARE leaves the function, so the fixed indexes 105
        // and 106 below are only reached when they exist.
        QCOMPARE(patterns.size(), size_t(107));
        QSet<QString> seen;
        for (size_t value = 0; value < patterns.size(); ++value) {
            const std::string_view p = patterns[value];
            // Value 106 is the stop symbol, the one pattern with a seventh element: a closing bar
            // that ends the last space.
            const bool stop = value == 106;
            QCOMPARE(p.size(), stop ? size_t(7) : size_t(6));
            int bars = 0, spaces = 0;
            for (size_t i = 0; i < p.size(); ++i) {
                const int w = p[i] - '0';
                QVERIFY2(w >= 1 && w <= 4, qPrintable(QString::number(value)));
                (i % 2 == 0 ? bars : spaces) += w;
            }
            // Elements alternate bar, space, bar, so even indexes are bars. For the stop pattern
            // 2331112 the bars give 2+3+1+2 = 8 and the spaces 3+1+1 = 5, together 13.
            QCOMPARE(bars + spaces, stop ? 13 : 11);
            // Code 128 symbols carry even parity in their bars and odd parity in their spaces.
            QVERIFY2(bars % 2 == 0 && spaces % 2 == 1, qPrintable(QString::number(value)));
            seen.insert(QString::fromLatin1(p.data(), qsizetype(p.size())));
        }
        // The set drops duplicates, so a size of 107 proves that no two values share a pattern.
        QCOMPARE(seen.size(), 107);
        QCOMPARE(patterns[105], std::string_view("211232"));
        QCOMPARE(patterns[106], std::string_view("2331112"));
    }

    void symbols_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QList<int>>("expected");
        // Each row lists start 105, the digit pairs, the check value and stop 106. The check is
        // 105 plus each pair times its 1-based position, mod 103: here 105 + 0 = 105, which leaves
        // 2.
        QTest::newRow("00: check is 105 mod 103") << "00" << QList<int>{105, 0, 2, 106};
        QTest::newRow("99: check above 99") << "99" << QList<int>{105, 99, 101, 106};
        // 105 + 40*1 + 96*2 = 337, and 337 - 3*103 = 28. Without the weights the check would be
        // 35.
        QTest::newRow("4096: weighted by position") << "4096" << QList<int>{105, 40, 96, 28, 106};
        QTest::newRow("0012: leading zeros count") << "0012" << QList<int>{105, 0, 12, 26, 106};
        QTest::newRow("12") << "12" << QList<int>{105, 12, 14, 106};
        // The weighted sum is 105 + 12 + 68 + 168 + 312 + 450 + 72 = 1187, and 1187 - 11*103 = 54.
        QTest::newRow("customer id")
            << "123456789012" << QList<int>{105, 12, 34, 56, 78, 90, 12, 54, 106};
        QTest::newRow("16-digit coupon")
            << "1234567890120001" << QList<int>{105, 12, 34, 56, 78, 90, 12, 0, 1, 62, 106};
    }

    void symbols() {
        QFETCH(QString, digits);
        QFETCH(QList<int>, expected);
        QCOMPARE(MemberBarcode::symbols(digits), expected);
    }

    void sizes_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("symbol_count");
        QTest::addColumn<int>("bar_count");
        QTest::addColumn<QSize>("size");
        // Four symbols give 3*3 + 4 = 13 bars and 3*11 + 13 = 46 modules. With 12 blank modules on
        // each side that is 70, or 280 pixels. Each further pair adds 3 bars and 44 pixels.
        QTest::newRow("2 digits") << "00" << 4 << 13 << QSize(280, 144);
        QTest::newRow("4 digits") << "4096" << 5 << 16 << QSize(324, 144);
        QTest::newRow("customer id") << "000000000000" << 9 << 28 << QSize(500, 144);
        QTest::newRow("16 digits") << "9999999999999999" << 11 << 34 << QSize(588, 144);
    }

    void sizes() {
        QFETCH(QString, digits);
        QFETCH(int, symbol_count);
        QFETCH(int, bar_count);
        QFETCH(QSize, size);
        QCOMPARE(MemberBarcode::symbols(digits).size(), symbol_count);
        QCOMPARE(MemberBarcode::bars(digits).size(), bar_count);
        QCOMPARE(MemberBarcode::width_modules(digits) * 4, size.width());
        const QImage image = MemberBarcode::texture(digits);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_RGBA8888);
    }

    void bar_positions_of_00() {
        const QList<MemberBarcode::Bar> bars = MemberBarcode::bars(u"00");
        QCOMPARE(bars.size(), 13);
        QCOMPARE(bars.first(), (MemberBarcode::Bar{12, 2}));
        // The symbols start at module 12 and span 46, so they end at 58 and the closing bar of
        // width 2 starts at 56.
        QCOMPARE(bars.last(), (MemberBarcode::Bar{56, 2}));
        QCOMPARE(MemberBarcode::width_modules(u"00"), 70);

        // The drawn columns are exactly the bars, 4 pixels per module.
        const QImage image = MemberBarcode::texture(u"00");
        QList<MemberBarcode::Bar> drawn;
        for (int px = 0; px < image.width(); px += 4) {
            if (image.pixelColor(px, 0) != Qt::black)
                continue;
            // One pixel is sampled per module, so a wide bar shows up as several black samples. A
            // sample that touches the previous bar widens it, and a gap starts a new one.
            if (!drawn.isEmpty() && drawn.last().x + drawn.last().width == px / 4)
                ++drawn.last().width;
            else
                drawn.append({px / 4, 1});
        }
        QCOMPARE(drawn, bars);
    }

    void image_columns_data() {
        QTest::addColumn<QString>("digits");
        QTest::newRow("00") << "00";
        QTest::newRow("customer id") << "482910375561";
        QTest::newRow("16 digits") << "4829103755610001";
    }

    void image_columns() {
        QFETCH(QString, digits);
        const QImage image = MemberBarcode::texture(digits);
        QVERIFY(!image.isNull());
        const QColor white(Qt::white), black(Qt::black);
        for (int x = 0; x < image.width(); ++x) {
            const QColor top = image.pixelColor(x, 0);
            QVERIFY2(top == white || top == black, qPrintable(QString::number(x)));
            // The outer 48 pixels are the 12 blank modules a scanner needs on each side to find
            // the code.
            if (x < 48 || x >= image.width() - 48)
                QVERIFY2(top == white, qPrintable(QString::number(x)));
            for (int y = 1; y < image.height(); ++y) {
                if (image.pixelColor(x, y) != top)
                    QFAIL(qPrintable(
                        QStringLiteral("column %1 not uniform at row %2").arg(x).arg(y)));
            }
        }
        // A second call must give an identical image, so the result may not depend on state left
        // by the first.
        QCOMPARE(MemberBarcode::texture(digits), image);
    }

    void scanner_reads_the_digits_data() {
        QTest::addColumn<QString>("digits");
        QTest::newRow("00") << "00";
        QTest::newRow("0012") << "0012";
        QTest::newRow("12") << "12";
        // 105 + 98 = 203 leaves 100. The check values 100 to 102 lie above the digit pairs, so
        // these rows show that their patterns also work in the check position.
        QTest::newRow("check value 100") << "98";
        QTest::newRow("check value 101") << "99";
        QTest::newRow("check value 102") << "0050";
        QTest::newRow("customer id") << "482910375561";
        QTest::newRow("16 digits") << "4829103755610001";
        QTest::newRow("every pair value") << every_pair();
    }

    void scanner_reads_the_digits() {
        QFETCH(QString, digits);
        // The list must hold exactly one result, so a second or partial read fails as well.
        QCOMPARE(scan_code128(MemberBarcode::texture(digits)), QStringList{u"CODE-128:" + digits});
    }

    void rejects_what_it_cannot_encode_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("odd length") << "123";
        QTest::newRow("single digit") << "7";
        QTest::newRow("letter") << "12a4";
        QTest::newRow("leading sign") << "+12";
        QTest::newRow("negative") << "-123";
        QTest::newRow("blank") << " 12 ";
        // An even count of characters that QChar::isDigit() accepts, so only a test for ASCII
        // digits turns them away.
        QTest::newRow("fullwidth digits") << QStringLiteral("\uFF11\uFF12");
        QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662");
    }

    void rejects_what_it_cannot_encode() {
        QFETCH(QString, text);
        QVERIFY(!MemberBarcode::is_encodable(text));
        QVERIFY(MemberBarcode::symbols(text).isEmpty());
        QVERIFY(MemberBarcode::bars(text).isEmpty());
        QCOMPARE(MemberBarcode::width_modules(text), 0);
        QVERIFY(MemberBarcode::texture(text).isNull());
    }

    void texture_length_limit() {
        const QString longest(MemberBarcode::MAX_TEXTURE_DIGITS, u'7');
        QCOMPARE(MemberBarcode::texture(longest).width(),
                 MemberBarcode::width_modules(longest) * 4);
        // Two more digits, not one, keep the length even, so the null image comes from the limit
        // and not from the pair rule.
        const QString too_long(MemberBarcode::MAX_TEXTURE_DIGITS + 2, u'7');
        QVERIFY(MemberBarcode::texture(too_long).isNull());
        // The limit belongs to the texture alone: symbols() still encodes the text, one value per
        // pair plus start, check and stop.
        QCOMPARE(MemberBarcode::symbols(too_long).size(), too_long.size() / 2 + 3);
    }
};

// Runs with QCoreApplication only, so texture() has to work without a QGuiApplication or a
// display.
QTEST_GUILESS_MAIN(TestMemberBarcode)
#include "test_member_barcode.moc"
