// The mascot pattern: where its tiles lie on a panel of a given size, and
// that it follows the panel while taking no input and no place in its layout.

#include "app/dialogs/panda_pattern.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

class PandaPatternTest : public QObject {
    Q_OBJECT
private slots:
    void tiles_data();
    void tiles();
    void covers_its_panel_under_the_content();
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

QTEST_MAIN(PandaPatternTest)
#include "test_panda_pattern.moc"
