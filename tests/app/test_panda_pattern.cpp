// The mascot pattern: where its tiles lie on a panel of a given size, and
// that it follows the panel while taking no input and no place in its layout.

#include "mascot_check.h"

#include "app/dialogs/panda_pattern.h"
#include "app/kit/kit_widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

class PandaPatternTest : public QObject {
    Q_OBJECT
private slots:
    void tiles_data();
    void tiles();
    void covers_its_panel_under_the_content();
    void every_tile_at_a_tenth_under_the_content_too();
};

void PandaPatternTest::tiles_data() {
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QList<QRect>>("expected");
    const QSize tile(86, 58);
    QTest::newRow("360 x 200") << QSize(360, 200)
                               << QList<QRect>{{QPoint(14, 12), tile},
                                               {QPoint(126, 12), tile},
                                               {QPoint(238, 12), tile},
                                               {QPoint(44, 84), tile},
                                               {QPoint(156, 84), tile}};
    QTest::newRow("320 x 150") << QSize(320, 150)
                               << QList<QRect>{{QPoint(14, 12), tile}, {QPoint(126, 12), tile}};
    QTest::newRow("110 x 80") << QSize(110, 80) << QList<QRect>{{QPoint(14, 12), tile}};
    QTest::newRow("109 x 80") << QSize(109, 80) << QList<QRect>{};
    QTest::newRow("110 x 79") << QSize(110, 79) << QList<QRect>{};
    QTest::newRow("no size yet") << QSize(0, 0) << QList<QRect>{};
}

void PandaPatternTest::tiles() {
    QFETCH(QSize, panel);
    QFETCH(QList<QRect>, expected);
    QCOMPARE(PandaPattern::tiles(panel), expected);
}

void PandaPatternTest::covers_its_panel_under_the_content() {
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    auto *content = new QWidget(&panel);
    layout->addWidget(content);
    auto *pattern = new PandaPattern(&panel);
    panel.resize(360, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(pattern->geometry(), QRect(0, 0, 360, 200));
    QCOMPARE(layout->indexOf(pattern), -1);
    // It is painted first, so under the content.
    QCOMPARE(panel.children().indexOf(pattern) < panel.children().indexOf(content), true);
    QVERIFY(pattern->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(pattern->focusPolicy(), Qt::NoFocus);
    panel.resize(320, 150);
    QApplication::processEvents();
    QCOMPARE(pattern->geometry(), QRect(0, 0, 320, 150));
    // A press on the panel reaches the content or the panel, never the pattern.
    QCOMPARE(panel.childAt(5, 5) == pattern, false);
}

// Texts and a button over the grid change nothing in how it is drawn: each
// tile is the picture at 0.1, the same under the content as beside it.
void PandaPatternTest::every_tile_at_a_tenth_under_the_content_too() {
    const QColor fill(0xfb, 0xe9, 0xed);
    BoxPanel panel;
    StyleBox box;
    box.fill = fill;
    panel.set_box(box);
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *text = new TextLabel(&panel);
    text->setText(QStringLiteral("Vaše nákupy: 3"));
    layout->addWidget(text);
    layout->addSpacing(60);
    auto *button = new QPushButton(QStringLiteral("Ako fungujú zľavy"), &panel);
    layout->addWidget(button);
    layout->addStretch();
    auto *pattern = new PandaPattern(&panel);
    panel.resize(360, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    const QImage shot = tilvora::test::pattern_alone(pattern, fill);
    const QList<QRect> tiles = PandaPattern::tiles(panel.size());
    QCOMPARE(tiles.size(), 5);
    const QRect text_box(text->mapTo(&panel, text->text_box().topLeft()), text->text_box().size());
    QVERIFY(tiles.first().intersects(text_box));
    QVERIFY(std::any_of(tiles.begin(), tiles.end(),
                        [&](const QRect &tile) { return tile.intersects(button->geometry()); }));
    const QString off = tilvora::test::tile_not_at_a_tenth(shot, tiles, fill);
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

QTEST_MAIN(PandaPatternTest)
#include "test_panda_pattern.moc"
