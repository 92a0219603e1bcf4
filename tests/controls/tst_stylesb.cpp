/*
 * Tests TStyleSpeedButton by painting it through PaintControl onto a magenta background and
 * checking single pixels. Frames are checked for each style (Win97, Win95, Win31, auto-detect) and
 * each state (up, pressed, down in a group, disabled). Enter and Leave send synthetic hover
 * events, because Win97 frames depend on MouseInside. CheckFrame reads the four strokes of a
 * two-pixel frame in one call. Other slots cover glyph selection, mouse clicks, group exclusivity,
 * Click() and Alt accelerators through the OnClick signal. TProbeButton exposes setState, so a
 * test can force a state that input alone does not reach.
 */
#include "ControlTest.h"
#include "stylesb.h"
#include "SysColors.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

const QColor Background(0xFF, 0x00, 0xFF);
// Three clearly distinct pen colours, so each frame pixel shows which pen drew it.
const QColor Pen1(0xC0, 0x10, 0x10);
const QColor Pen2(0x10, 0xC0, 0x10);
const QColor Pen3(0x10, 0x10, 0xC0);

// Gives the tests the state setter the button keeps to itself.
class TProbeButton : public TStyleSpeedButton
{
public:
    using TStyleSpeedButton::TStyleSpeedButton;
    using TSpeedButton::setState;
};

// Each check paints anew, so any state or pen change since the last paint shows up.
QImage Paint(TStyleSpeedButton& B)
{
    return PaintControl(B, Background);
}

void Enter(QWidget& W)
{
    // Local, window and screen positions all point inside the default 22x23 button.
    // leaveTurnsDownUpIntoExclusive shows this sets MouseInside.
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&W, &e);
}

void Leave(QWidget& W)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(&W, &e);
}

QColor At(const QImage& I, int X, int Y)
{
    return I.pixelColor(X, Y);
}

// The pixels that tell the four strokes of a frame apart.
void CheckFrame(const QImage& I, const QColor& A, const QColor& B, const QColor& C, const QColor& D)
{
    // A is the outer top/left stroke, which stops one pixel short of the far edges. B is the inner
    // top/left stroke. C is the inner bottom/right stroke. D is the outer bottom/right stroke,
    // which covers the full edge. On 30x25, A is checked at (0,23) and (28,0), and D at (29,0) and
    // (0,24).
    const int w = I.width();
    const int h = I.height();
    QCOMPARE(At(I, 0, 0), A);
    QCOMPARE(At(I, 0, h - 2), A);
    QCOMPARE(At(I, w - 2, 0), A);
    QCOMPARE(At(I, 1, 1), B);
    QCOMPARE(At(I, 1, h - 3), B);
    QCOMPARE(At(I, w - 3, 1), B);
    QCOMPARE(At(I, 1, h - 2), C);
    QCOMPARE(At(I, w - 2, 1), C);
    QCOMPARE(At(I, w - 1, 0), D);
    QCOMPARE(At(I, 0, h - 1), D);
    QCOMPARE(At(I, w - 1, h - 1), D);
}

} // namespace

class TestStyleSpeedButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void raisedDefaultSize();
    void win97_data();
    void win97();
    void win97DisabledStaysFlat();
    void win95();
    void autoDetectDrawsAsWin95();
    void win31();
    void leaveTurnsDownUpIntoExclusive();
    void penChangeShowsAtNextPaint();
    void glyphPerState();
    void mouseClick();
    void groupKeepsOneDown();
    void clickActionRunsWhileDisabled();
    void accelerator();
};

void TestStyleSpeedButton::defaults()
{
    TStyleSpeedButton b;
    // The default geometry is 22x23 at the origin, which raisedDefaultSize relies on.
    QCOMPARE(b.geometry(), QRect(0, 0, 22, 23));
    QCOMPARE(b.Style(), TStyleSpeedButton::bsAutoDetect);
    QCOMPARE(b.PenC1(), clBtnHighlight());
    QCOMPARE(b.PenC2(), clBtnFace());
    QCOMPARE(b.PenC3(), clBtnShadow());
    QVERIFY(!b.MouseInside());
    // A form sets the published properties by name.
    QVERIFY(b.setProperty("Style", int(TStyleSpeedButton::bsWin97)));
    QCOMPARE(b.Style(), TStyleSpeedButton::bsWin97);
    QVERIFY(b.setProperty("Flat", true));
    QVERIFY(b.Flat());
}

void TestStyleSpeedButton::raisedDefaultSize()
{
    QWidget parent;
    TStyleSpeedButton b(&parent);
    // At the default 22x23, the Pen1 left column runs y 0..21 (h-2) and the top row runs x 0..20
    // (w-2). Pen3 covers the full bottom row (y = 22) and right column (x = 21).
    b.setButtonStyle(TStyleSpeedButton::bsWin97);
    b.setPenC1(Pen1);
    b.setPenC2(Pen2);
    b.setPenC3(Pen3);
    // Win97 draws a raised frame only while the mouse is inside, so without this the frame would
    // stay flat.
    Enter(b);
    const QImage i = Paint(b);
    for (int y = 0; y <= 21; ++y)
        QCOMPARE(At(i, 0, y), Pen1);
    for (int x = 0; x <= 20; ++x)
        QCOMPARE(At(i, x, 0), Pen1);
    for (int x = 0; x <= 21; ++x)
        QCOMPARE(At(i, x, 22), Pen3);
    for (int y = 0; y <= 22; ++y)
        QCOMPARE(At(i, 21, y), Pen3);
    QCOMPARE(At(i, 1, 1), Pen2);
    QCOMPARE(At(i, 20, 21), Pen2);
}

void TestStyleSpeedButton::win97_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("mouseInside");
    QTest::addColumn<QString>("frame");

    // Under Win97, a button that is up shows a frame only while hovered. A group button that is
    // down shows its sunken frame only while hovered.
    QTest::newRow("up, mouse elsewhere") << "up" << false << "flat";
    QTest::newRow("up, mouse over") << "up" << true << "raised";
    QTest::newRow("pressed") << "down" << true << "sunken";
    QTest::newRow("down in group, mouse elsewhere") << "exclusive" << false << "flat";
    QTest::newRow("down in group, mouse over") << "exclusive" << true << "sunken";
}

void TestStyleSpeedButton::win97()
{
    QFETCH(QString, state);
    QFETCH(bool, mouseInside);
    QFETCH(QString, frame);

    QWidget parent;
    TStyleSpeedButton b(&parent);
    // A 30x25 size moves the right and bottom strokes away from the default edges.
    b.setGeometry(0, 0, 30, 25);
    b.setButtonStyle(TStyleSpeedButton::bsWin97);
    b.setFlat(true);
    b.setPenC1(Pen1);
    b.setPenC2(Pen2);
    b.setPenC3(Pen3);
    if (mouseInside)
        Enter(b);
    if (state == QLatin1String("down"))
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    if (state == QLatin1String("exclusive")) {
        // setDown only sticks with a nonzero GroupIndex, as groupKeepsOneDown shows for a button
        // without a group.
        b.setGroupIndex(1);
        b.setDown(true);
    }
    const QImage i = Paint(b);
    if (frame == QLatin1String("flat"))
        CheckFrame(i, clBtnFace(), clBtnFace(), clBtnFace(), clBtnFace());
    else if (frame == QLatin1String("raised"))
        CheckFrame(i, Pen1, Pen2, Pen2, Pen3);
    else
        CheckFrame(i, clBtnShadow(), clBtnFace(), clBtnFace(), clBtnHighlight());
}

void TestStyleSpeedButton::win97DisabledStaysFlat()
{
    QWidget parent;
    TStyleSpeedButton b(&parent);
    b.setButtonStyle(TStyleSpeedButton::bsWin97);
    b.setPenC1(Pen1);
    // Disabled before hover and press: the state stays bsDisabled and the frame stays flat through
    // press, release and leave.
    b.setEnabled(false);
    Enter(b);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(b.State(), TSpeedButton::bsDisabled);
    CheckFrame(Paint(b), clBtnFace(), clBtnFace(), clBtnFace(), clBtnFace());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
    Leave(b);
    CheckFrame(Paint(b), clBtnFace(), clBtnFace(), clBtnFace(), clBtnFace());
}

void TestStyleSpeedButton::win95()
{
    QWidget parent;
    TStyleSpeedButton b(&parent);
    b.setButtonStyle(TStyleSpeedButton::bsWin95);
    const int w = b.width();
    const int h = b.height();
    const QColor hl = clBtnHighlight();

    QImage up = Paint(b);
    QCOMPARE(At(up, 0, 0), hl);
    QCOMPARE(At(up, 0, h - 2), hl);
    QCOMPARE(At(up, w - 2, 0), hl);
    QCOMPARE(At(up, 1, h - 3), hl);
    QCOMPARE(At(up, w - 3, 1), hl);
    // Up under Win95 highlights the outer and inner top/left strokes, but not the far corner or
    // the inner bottom row.
    QVERIFY(At(up, w - 1, h - 1) != hl);
    QVERIFY(At(up, 1, h - 2) != hl);

    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QImage down = Paint(b);
    // Pressed moves the highlight to the outer and inner bottom/right strokes.
    QCOMPARE(At(down, 0, h - 1), hl);
    QCOMPARE(At(down, w - 1, 0), hl);
    QCOMPARE(At(down, 1, h - 2), hl);
    QCOMPARE(At(down, w - 2, 1), hl);
    QVERIFY(At(down, 0, 0) != hl);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));

    b.setGroupIndex(2);
    b.setDown(true);
    QImage exclusive = Paint(b);
    // Down in a group highlights only the inner bottom/right corner pixel, not the outer top/left.
    QCOMPARE(At(exclusive, w - 2, h - 2), hl);
    QVERIFY(At(exclusive, 0, 0) != hl);
}

void TestStyleSpeedButton::autoDetectDrawsAsWin95()
{
    QWidget parent;
    TStyleSpeedButton a(&parent);
    TStyleSpeedButton b(&parent);
    // Both carry the same caption, so text and mnemonic drawing are compared as well. Auto-detect
    // must match Win95 pixel for pixel, both up and pressed.
    a.setCaption(QStringLiteral("&Neu"));
    b.setCaption(QStringLiteral("&Neu"));
    b.setButtonStyle(TStyleSpeedButton::bsWin95);
    QCOMPARE(Paint(a), Paint(b));
    QTest::mousePress(&a, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(Paint(a), Paint(b));
}

void TestStyleSpeedButton::win31()
{
    QWidget parent;
    TStyleSpeedButton b(&parent);
    b.setButtonStyle(TStyleSpeedButton::bsWin31);
    const int w = b.width();
    const int h = b.height();
    const QColor black = clBlack();

    QImage up = Paint(b);
    // Win31 leaves the four corner pixels in button face, so the black outline begins one pixel in
    // from each corner.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(At(up, corner.x(), corner.y()), clBtnFace());
    QCOMPARE(At(up, 1, 0), black);
    QCOMPARE(At(up, w - 2, 0), black);
    QCOMPARE(At(up, 0, 1), black);
    QCOMPARE(At(up, 0, h - 2), black);
    QCOMPARE(At(up, 1, 1), clBtnHighlight());
    QCOMPARE(At(up, w - 3, 1), clBtnHighlight());
    QCOMPARE(At(up, 1, h - 3), clBtnHighlight());
    QCOMPARE(At(up, 2, h - 3), clBtnShadow());
    QCOMPARE(At(up, w - 3, 2), clBtnShadow());
    QCOMPARE(At(up, w - 3, h - 3), clBtnShadow());

    b.setGroupIndex(1);
    b.setDown(true);
    QImage exclusive = Paint(b);
    // Down in a group, black marks the bottom and right edges, still leaving the corners in button
    // face.
    QCOMPARE(At(exclusive, 1, h - 1), black);
    QCOMPARE(At(exclusive, w - 1, 1), black);
    QCOMPARE(At(exclusive, w - 1, h - 2), black);
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(At(exclusive, corner.x(), corner.y()), clBtnFace());
}

void TestStyleSpeedButton::leaveTurnsDownUpIntoExclusive()
{
    QWidget parent;
    TProbeButton b(&parent);
    b.setButtonStyle(TStyleSpeedButton::bsWin97);
    b.setGroupIndex(1);
    b.setDown(true);
    // Forces a button that is down in a group into bsUp. Leaving must bring its state back to
    // bsExclusive and its frame back to flat.
    b.setState(TSpeedButton::bsUp);
    Enter(b);
    QVERIFY(b.MouseInside());
    Leave(b);
    QVERIFY(!b.MouseInside());
    QCOMPARE(b.State(), TSpeedButton::bsExclusive);
    CheckFrame(Paint(b), clBtnFace(), clBtnFace(), clBtnFace(), clBtnFace());
}

void TestStyleSpeedButton::penChangeShowsAtNextPaint()
{
    QWidget parent;
    TStyleSpeedButton b(&parent);
    b.setButtonStyle(TStyleSpeedButton::bsWin97);
    Enter(b);
    // The default PenC1 is the highlight colour. After setPenC1, the very next paint uses the new
    // pen with no further call.
    QCOMPARE(At(Paint(b), 0, 0), clBtnHighlight());
    b.setPenC1(Pen1);
    QCOMPARE(b.PenC1(), Pen1);
    QCOMPARE(At(Paint(b), 0, 0), Pen1);
}

void TestStyleSpeedButton::glyphPerState()
{
    // Two pictures side by side (up, disabled), opaque, with white as the transparent colour.
    QImage strip(32, 16, QImage::Format_RGB32);
    // A 32x16 strip is two 16x16 pictures. Each has an 8x8 square (64 pixels), red in the first
    // and blue in the second.
    strip.fill(Qt::white);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
            strip.setPixelColor(x, y, Qt::red);
            strip.setPixelColor(x + 16, y, Qt::blue);
        }
    QWidget parent;
    TStyleSpeedButton b(&parent);
    b.setGeometry(0, 0, 30, 30);
    b.setFlat(true);
    b.setButtonStyle(TStyleSpeedButton::bsWin97);
    b.setGlyph(QPixmap::fromImage(strip));
    QCOMPARE(b.NumGlyphs(), 2);

    auto count = [](const QImage& I, const QColor& C) {
        int n = 0;
        for (int y = 0; y < I.height(); ++y)
            for (int x = 0; x < I.width(); ++x)
                n += I.pixelColor(x, y) == C;
        return n;
    };
    QImage up = Paint(b);
    // All 64 red pixels show unscaled, and no white shows, so white is drawn transparent. No blue
    // means only the first picture is used while enabled.
    QCOMPARE(count(up, Qt::red), 64);
    QCOMPARE(count(up, Qt::blue), 0);
    QCOMPARE(count(up, Qt::white), 0);
    b.setEnabled(false);
    QImage disabled = Paint(b);
    // Disabled, the second picture replaces the first.
    QCOMPARE(count(disabled, Qt::blue), 64);
    QCOMPARE(count(disabled, Qt::red), 0);
}

void TestStyleSpeedButton::mouseClick()
{
    QWidget parent;
    TStyleSpeedButton b(&parent);
    QSignalSpy clicked(&b, &TSpeedButton::OnClick);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(b.State(), TSpeedButton::bsUp);
    QVERIFY(!b.Down());

    // Released outside: no click.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    // (50,50) lies outside the 22x23 button, so releasing there gives no OnClick.
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicked.count(), 1);

    b.setEnabled(false);
    // A disabled button ignores mouse clicks.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
}

void TestStyleSpeedButton::groupKeepsOneDown()
{
    QWidget parent;
    TStyleSpeedButton a(&parent);
    TStyleSpeedButton b(&parent);
    TStyleSpeedButton other(&parent);
    // Groups 3 and 4 are separate, so pressing b in group 3 releases a but leaves other down.
    a.setGroupIndex(3);
    b.setGroupIndex(3);
    other.setGroupIndex(4);
    other.setDown(true);
    a.setDown(true);
    QVERIFY(a.Down());
    QCOMPARE(a.State(), TSpeedButton::bsExclusive);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b.Down());
    QVERIFY(!a.Down());
    QCOMPARE(a.State(), TSpeedButton::bsUp);
    QVERIFY(other.Down());
    // Without AllowAllUp the button that is down stays down.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b.Down());
    // A button without a group never stays down.
    TStyleSpeedButton single(&parent);
    single.setDown(true);
    QVERIFY(!single.Down());
}

void TestStyleSpeedButton::clickActionRunsWhileDisabled()
{
    // Click() emits OnClick even while disabled and hidden, unlike mouse and key input.
    TStyleSpeedButton b;
    b.setEnabled(false);
    b.setVisible(false);
    QSignalSpy clicked(&b, &TSpeedButton::OnClick);
    b.Click();
    QCOMPARE(clicked.count(), 1);
}

void TestStyleSpeedButton::accelerator()
{
    QWidget window;
    window.resize(200, 100);
    TStyleSpeedButton b(&window);
    // The ampersand makes P the mnemonic, so Alt+P on the active window clicks the button.
    b.setCaption(QStringLiteral("&Pause  "));
    QSignalSpy clicked(&b, &TSpeedButton::OnClick);
    window.show();
    window.activateWindow();
    // The shortcut only reaches an active window, so the test waits for activation before sending
    // keys.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
    b.setEnabled(false);
    // After disabling, the same Alt+P no longer clicks.
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestStyleSpeedButton)
#include "tst_stylesb.moc"
