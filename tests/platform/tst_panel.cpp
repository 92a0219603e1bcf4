/*
 * Checks how TPanel paints its outer and inner bevels in the system highlight and shadow colours.
 * Each row sets the bevels and their width on a green 20 by 10 panel painted over black, then
 * compares pixels along the diagonal inwards from the top left and the bottom right corners.
 */
#include "ControlTest.h"
#include "Panel.h"
#include "SysColors.h"

#include <QTest>

class TestPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bevels_data();
    void bevels();
};

void TestPanel::bevels_data()
{
    // Green body on black backdrop makes fill, bevel and unpainted pixels distinct.
    const QColor Back(Qt::green);
    const QColor Hi = clBtnHighlight();
    const QColor Sh = clBtnShadow();
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("width");
    // Pixels from the top left corner inwards, then from the bottom right corner inwards.
    QTest::addColumn<QList<QColor>>("topLeft");
    QTest::addColumn<QList<QColor>>("bottomRight");

    // Raised means highlight at top left and shadow at bottom right; lowered swaps them.
    QTest::newRow("raised outer only") << int(TPanel::bvRaised) << int(TPanel::bvNone) << 1 << QList<QColor>{Hi, Back}
                                       << QList<QColor>{Sh, Back};
    // The outer bevel takes the edge pixel, the inner one the pixel just inside it.
    QTest::newRow("information box: lowered outer, raised inner")
        << int(TPanel::bvLowered) << int(TPanel::bvRaised) << 1 << QList<QColor>{Sh, Hi, Back} << QList<QColor>{Hi, Sh, Back};
    QTest::newRow("two pixels wide") << int(TPanel::bvLowered) << int(TPanel::bvNone) << 2 << QList<QColor>{Sh, Sh, Back}
                                     << QList<QColor>{Hi, Hi, Back};
    QTest::newRow("none") << int(TPanel::bvNone) << int(TPanel::bvNone) << 1 << QList<QColor>{Back} << QList<QColor>{Back};
}

void TestPanel::bevels()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, width);
    QFETCH(QList<QColor>, topLeft);
    QFETCH(QList<QColor>, bottomRight);

    TPanel P;
    P.resize(20, 10);
    P.setColor(Qt::green);
    P.setBevelOuter(TPanel::TBevelCut(outer));
    P.setBevelInner(TPanel::TBevelCut(inner));
    P.setBevelWidth(width);
    // Zero must be refused, keeping the width set just before.
    P.setBevelWidth(0); // refused
    QCOMPARE(P.BevelWidth(), width);
    const QImage I = PaintControl(P, Qt::black);
    for (int i = 0; i < topLeft.size(); ++i) {
        QCOMPARE(I.pixelColor(i, i), topLeft[i]);
        // 19 - i and 9 - i walk inwards from the bottom right pixel of the 20 by 10 panel.
        QCOMPARE(I.pixelColor(19 - i, 9 - i), bottomRight[i]);
    }
    // The corners bottom left and top right belong to the bottom right colour.
    QCOMPARE(I.pixelColor(0, 9), bottomRight[0]);
    QCOMPARE(I.pixelColor(19, 0), bottomRight[0]);
}

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
