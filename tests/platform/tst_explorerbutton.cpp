/*
 * Tests TExplorerButton from four sides: the pure geometry of ExplorerButtonLayout, the painted
 * pixels in each pointer, press and enabled state, clicks by mouse and by mnemonic, and the
 * ContrastRatio and PopupMarkInk colour helpers. SetUp gives each button the same font, the
 * caption "&Programm", a solid blue 16×16 bitmap, a pop-up mark, mono display, and distinct red
 * and unselected caption colours on a toolbar-coloured palette. Because those colours are known,
 * the tests can pick them out of the image by exact pixel comparison.
 */
#include "ControlTest.h"
#include "ExplorerButton.h"
#include "SysColors.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// The simulator's toolbar colour and unselected caption colour (stored as 0x00BBGGRR).
const QColor ToolBarColor(0xD8, 0xE5, 0xF8);   // 16311512
// The caption colour shown when the pointer is not over the button.
const QColor Unselected(0x96, 0x8C, 0x93);     // 9669526
// A pure blue fill, so a colour bitmap shows exactly Blue at its centre, while a mono one shows a
// grey with equal channels.
const QColor Blue(0, 0, 255);

// Paints on the toolbar colour, so flat frame pixels equal ToolBarColor.
QImage Paint(const TExplorerButton& B)
{
    return PaintControl(B, ToolBarColor);
}

// The bounds are inclusive, because QRect's right and bottom are the last pixels; the function
// returns at the first exact match, and an empty rect holds nothing.
bool Holds(const QImage& Image, const QRect& Area, const QColor& Colour)
{
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Image.pixelColor(x, y) == Colour)
                return true;
    return false;
}

void SetUp(TExplorerButton& B)
{
    B.resize(210, 22);
    QFont Font(QStringLiteral("Times New Roman"));
    Font.setPixelSize(13);
    Font.setBold(true);
    B.setFont(Font);
    B.setCaption(QStringLiteral("&Programm"));
    QPixmap Bitmap(16, 16);
    Bitmap.fill(Blue);
    B.setBitmap(Bitmap);
    B.setPopupMark(true);
    // The looks rows show that mono display greys the bitmap unless the pointer is over an enabled
    // button.
    B.setMonoDisplay(true);
    B.setUnselectedFontColor(Unselected);
    B.setFontColor(Qt::red);
    // The toolbar it stands on.
    QPalette P = B.palette();
    P.setColor(QPalette::Window, ToolBarColor);
    B.setPalette(P);
}

} // namespace

class TestExplorerButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void looks_data();
    void looks();
    void clicks();
    void leadingBlanksGiveWayOnANarrowButton();
    void contrast_data();
    void contrast();
};

void TestExplorerButton::layout_data()
{
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QSize>("bitmap");
    QTest::addColumn<QSize>("caption");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QRect>("bitmapRect");
    QTest::addColumn<QRect>("captionRect");
    QTest::addColumn<QRect>("markRect");

    // Room 210 - 13 = 197 for 16 + 4 + 60 = 80: left (197 - 80) / 2 = 58.
    QTest::newRow("bitmap, caption and mark") << QSize(210, 22) << QSize(16, 16) << QSize(60, 15) << true << false
                                              << QRect(58, 3, 16, 16) << QRect(78, 3, 60, 15) << QRect(201, 9, 5, 3);
    QTest::newRow("pressed moves all one pixel") << QSize(210, 22) << QSize(16, 16) << QSize(60, 15) << true << true
                                                 << QRect(59, 4, 16, 16) << QRect(79, 4, 60, 15) << QRect(202, 10, 5, 3);
    // Without a mark the room is the whole 80: 16 + 4 + 40 = 60, so the left edge is (80 - 60) / 2
    // = 10 and the caption starts at 10 + 16 + 4 = 30.
    QTest::newRow("no mark: centred in the whole width") << QSize(80, 22) << QSize(16, 16) << QSize(40, 15) << false
                                                         << false << QRect(10, 3, 16, 16) << QRect(30, 3, 40, 15) << QRect();
    // With no bitmap there is no gap either, so (80 - 40) / 2 = 20.
    QTest::newRow("no bitmap: no gap") << QSize(80, 22) << QSize() << QSize(40, 15) << false << false << QRect()
                                       << QRect(20, 3, 40, 15) << QRect();
    // Fitting 60 into 40 gives (40 - 60) / 2 = -10; the caption still follows at -10 + 20 = 10.
    QTest::newRow("too narrow: starts left of the edge") << QSize(40, 22) << QSize(16, 16) << QSize(40, 15) << false
                                                         << false << QRect(-10, 3, 16, 16) << QRect(10, 3, 40, 15)
                                                         << QRect();
}

void TestExplorerButton::layout()
{
    QFETCH(QSize, button);
    QFETCH(QSize, bitmap);
    QFETCH(QSize, caption);
    QFETCH(bool, mark);
    QFETCH(bool, pressed);
    QFETCH(QRect, bitmapRect);
    QFETCH(QRect, captionRect);
    QFETCH(QRect, markRect);

    // Pure geometry: no widget is built.
    const TExplorerButtonLayout L = ExplorerButtonLayout(button, bitmap, caption, mark, pressed);
    QCOMPARE(L.Bitmap, bitmapRect);
    QCOMPARE(L.Caption, captionRect);
    QCOMPARE(L.Mark, markRect);
}

void TestExplorerButton::looks_data()
{
    // Each row gives the pointer inside, pressed and enabled flags, the frame colours of the
    // top-left and bottom-right edges, the caption ink, whether the bitmap keeps its colour, and
    // the mark colour.
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("topLeft");
    QTest::addColumn<QColor>("bottomRight");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<bool>("colourBitmap");
    QTest::addColumn<QColor>("mark");

    // The pale unselected caption (2.6:1 on the bar) keeps its colour; the mark beside it reads.
    QTest::newRow("flat, greyed, unselected ink") << false << false << true << ToolBarColor << ToolBarColor
                                                  << Unselected << false << clBtnText();
    QTest::newRow("pointer over: raised, red, in colour") << true << false << true << clBtnHighlight()
                                                          << clBtnShadow() << QColor(Qt::red) << true << clBtnText();
    QTest::newRow("pressed: sunken") << true << true << true << clBtnShadow() << clBtnHighlight() << QColor(Qt::red)
                                     << true << clBtnText();
    // Pressing counts only while the pointer is inside (see Down below), so this paints like the
    // flat case.
    QTest::newRow("pressed, pointer gone: flat again") << false << true << true << ToolBarColor << ToolBarColor
                                                       << Unselected << false << clBtnText();
    // Disabled paints the caption and the mark in clBtnShadow, whatever the pointer does.
    QTest::newRow("disabled: flat and grey even with the pointer") << true << false << false << ToolBarColor
                                                                   << ToolBarColor << clBtnShadow() << false
                                                                   << clBtnShadow();
}

void TestExplorerButton::looks()
{
    QFETCH(bool, inside);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    QFETCH(QColor, topLeft);
    QFETCH(QColor, bottomRight);
    QFETCH(QColor, ink);
    QFETCH(bool, colourBitmap);
    QFETCH(QColor, mark);

    TExplorerButton B;
    SetUp(B);
    B.setEnabled(enabled);
    B.setMouseInside(inside);
    B.setPressed(pressed);
    const QImage I = Paint(B);

    // As the class library's 3-D frame: the corners bottom left and top right go to the second colour.
    QCOMPARE(I.pixelColor(0, 0), topLeft);
    // (0, 20) is on the left edge and (208, 0) on the top edge; (209, 0) and (0, 21) are the
    // corners that take the second colour.
    QCOMPARE(I.pixelColor(0, 20), topLeft);
    QCOMPARE(I.pixelColor(208, 0), topLeft);
    QCOMPARE(I.pixelColor(0, 21), bottomRight);
    QCOMPARE(I.pixelColor(209, 21), bottomRight);
    QCOMPARE(I.pixelColor(209, 0), bottomRight);

    const QFontMetrics Metrics(B.font());
    // The layout is shifted by one pixel only when the pressed look is actually painted.
    const bool Down = pressed && inside && enabled;
    // Recomputes the layout from the caption's mnemonic-aware size, so the painted positions can
    // be checked against it.
    const TExplorerButtonLayout L = ExplorerButtonLayout(B.size(), QSize(16, 16),
                                                         Metrics.size(Qt::TextShowMnemonic, B.Caption()), true, Down);
    QVERIFY(Holds(I, L.Caption, ink));
    // Of the three caption colours, only the expected ink may appear in the caption area.
    for (const QColor& Other : {Unselected, QColor(Qt::red), clBtnShadow()})
        if (Other != ink)
            QVERIFY2(!Holds(I, L.Caption, Other), qPrintable(Other.name()));
    // The mark, its tip one pixel wide.
    QCOMPARE(I.pixelColor(L.Mark.topLeft()), mark);
    QCOMPARE(I.pixelColor(L.Mark.center().x(), L.Mark.bottom()), mark);
    // The bottom row is ink only at its centre and bar colour at its left, so the mark narrows to
    // a single-pixel tip.
    QCOMPARE(I.pixelColor(L.Mark.left(), L.Mark.bottom()), ToolBarColor);

    const QColor Centre = I.pixelColor(L.Bitmap.center());
    if (colourBitmap) {
        QCOMPARE(Centre, Blue);
    } else {
        // A mono bitmap shows as grey: its red, green and blue channels are equal.
        QCOMPARE(Centre.red(), Centre.green());
        QCOMPARE(Centre.green(), Centre.blue());
    }
}

void TestExplorerButton::clicks()
{
    QWidget Bar;
    auto* B = new TExplorerButton(&Bar);
    SetUp(*B);
    QSignalSpy Spy(B, &TExplorerButton::OnClick);
    Bar.show();
    // The parent must be the active window so that the Alt key events reach the button's mnemonic.
    QVERIFY(QTest::qWaitForWindowActive(&Bar));

    // A left click inside emits OnClick with the button as its argument and clears Pressed on
    // release.
    QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Spy.count(), 1);
    QCOMPARE(Spy.first().first().value<QObject*>(), B);
    QVERIFY(!B->Pressed());

    // Released outside: no click.
    QTest::mousePress(B, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(B->Pressed());
    // x = 300 lies beyond the 210-pixel width, so the release outside gives no click.
    QTest::mouseRelease(B, Qt::LeftButton, {}, QPoint(300, 5));
    QCOMPARE(Spy.count(), 1);

    // The right button does not click.
    QTest::mouseClick(B, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(Spy.count(), 1);

    // Alt+P triggers the button through the & in "&Programm".
    QTest::keyClick(&Bar, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(Spy.count(), 2);

    // A disabled button ignores both the mouse and the mnemonic.
    B->setEnabled(false);
    QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(&Bar, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(Spy.count(), 2);
}

// The simulator's "Sonderfunktionen Maus" on the toolbar of a small window: with its blanks in front it
// would run under the pop-up mark; without them it stands whole between the bitmap and the mark.
void TestExplorerButton::leadingBlanksGiveWayOnANarrowButton()
{
    TExplorerButton B;
    SetUp(B);
    B.setCaption(QStringLiteral("             &Sonderfunktionen Maus"));
    const QFontMetrics Metrics(B.font());
    const int Trimmed = Metrics.size(Qt::TextShowMnemonic, QStringLiteral("&Sonderfunktionen Maus")).width();
    // Taking away the 13 reserved for the mark (5 + 2 × 4, as in the first layout row) leaves only
    // 6 pixels beside the bitmap, the gap and the trimmed caption, so the caption fits only if its
    // leading blanks are dropped.
    B.resize(16 + 4 + Trimmed + 5 + 2 * 4 + 6, 22);
    const QImage I = Paint(B);
    // The layout computed with the trimmed width shows where the caption should sit.
    const TExplorerButtonLayout L = ExplorerButtonLayout(B.size(), QSize(16, 16), QSize(Trimmed, 15), true, false);
    // Nothing but the bar and the mark's ink from just before the mark to the edge.
    for (int y = 1; y < I.height() - 1; ++y)
        for (int x = L.Mark.left() - 2; x < I.width() - 1; ++x) {
            const QColor c = I.pixelColor(x, y);
            QVERIFY2(c == ToolBarColor || c == clBtnText(), qPrintable(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(c.name())));
        }
    // The caption's first letter stands right of the bitmap.
    QVERIFY(Holds(I, QRect(L.Caption.left(), 0, Metrics.horizontalAdvance(QLatin1Char('S')), 22), Unselected));
}

void TestExplorerButton::contrast_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QColor>("markInk"); // of a caption in a on b
    // Each row gives two colours, their contrast ratio to two decimals, and the ink PopupMarkInk
    // picks for a caption of colour a on b.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0 << QColor(Qt::black);
    QTest::newRow("the same colour") << Unselected << Unselected << 1.0 << clBtnText();
    QTest::newRow("unselected caption on the toolbar") << Unselected << ToolBarColor << 2.55 << clBtnText();
    // Red on the bar reaches only 3.14, so the mark turns to clBtnText; navy, at 12.57, keeps the
    // caption colour.
    QTest::newRow("red caption on the toolbar") << QColor(Qt::red) << ToolBarColor << 3.14 << clBtnText();
    QTest::newRow("navy on the toolbar") << QColor(0, 0, 128) << ToolBarColor << 12.57 << QColor(0, 0, 128);
}

void TestExplorerButton::contrast()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QFETCH(QColor, markInk);
    QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
    // The ratio is the same whichever colour comes first.
    QCOMPARE(ContrastRatio(b, a), ContrastRatio(a, b));
    QCOMPARE(PopupMarkInk(a, b), markInk);
    // In each row the chosen mark ink reaches at least 4.5:1 against the background.
    QVERIFY(ContrastRatio(PopupMarkInk(a, b), b) >= 4.5);
}

QTEST_MAIN(TestExplorerButton)
#include "tst_explorerbutton.moc"
