/*
 * Tests the tSwivel knob control and the Swivels geometry functions it uses. The pure functions
 * are checked first against fixed tables: ring and dot radii, tick lengths, pointer-to-value
 * mapping and side-knob halves. A live knob is then checked for the same figures. The behaviour
 * tests drive the knob with synthetic mouse and key events through SendMouse and QTest, count
 * OnChange with QSignalSpy, and use QTest::qWait or the QTRY macros to let the repeat timer tick.
 * Painting is checked by reading single pixels of a rendered image and by recording the regions a
 * value change repaints.
 */
#include "ControlTest.h"
#include "Swivels.h"
#include "SysColors.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <climits>

namespace {

// Draws the knob with PaintControl into a premultiplied ARGB image; paintFace and dotColours read
// single pixels from it.
QImage Render(tSwivel& Knob)
{
    return PaintControl(Knob, Qt::magenta, QImage::Format_ARGB32_Premultiplied);
}

QPoint DotCentre(const tSwivel& Knob)
{
    // The dot's centre is the middle of DotRect: at value 25 on a size-45 knob the rect is (12,
    // 19, 6, 6), which gives (15, 22).
    const QRect r = Knob.DotRect();
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// Records the areas the knob repaints.
class TPaintRecorder : public QObject
{
public:
    QList<QRegion> Regions;
    // Returning false lets every event, paint included, reach the knob as usual, so recording does
    // not change what is drawn.
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            Regions << static_cast<QPaintEvent*>(Event)->region();
        return false;
    }
};

} // namespace

// Each private slot is one test; a slot with a _data twin runs once for each row the twin adds.
class tst_Swivels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void geometry_data();
    void geometry();
    void dotCentre_data();
    void dotCentre();
    void pointerToValue_data();
    void pointerToValue();
    void valueRule();
    void boundsKeepValueInside();
    void stepRule();
    void defValAndLockedPos();
    void butSize_data();
    void butSize();
    void size_data();
    void size();
    void incDecStopShortOfEnd();
    void arrowKeys_data();
    void arrowKeys();
    void arrowKeysKeepFocus();
    void holdButtonRepeatsUntilReleaseOrEnd();
    void repeatStopsWhenPointerLeaves();
    void repeatEndsWhenFixed_data();
    void repeatEndsWhenFixed();
    void sideKnobHalves_data();
    void sideKnobHalves();
    void dragDotConfinedAndPutBack();
    void lockedSpringsBackOnce();
    void pressBesideDotDoesNotDrag();
    void mouseEnterLeave();
    void paintFace();
    void dotColours();
    void valueChangeRepaintsOnlyTheDot();
    void dotFollowsTheStateUnpainted();
    void tinyKnobPaintsWithoutFault();
};

void tst_Swivels::geometry_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("scaleOn");
    QTest::addColumn<int>("ring");
    QTest::addColumn<int>("dotDistance");
    QTest::addColumn<int>("dotRadius");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("longTick");
    QTest::addColumn<int>("shortTick");
    // Each row gives, for one size and scale setting, the figure each geometry function must
    // return.
    QTest::newRow("volume and squelch knob") << 45 << true << 15 << 9 << 3 << 23 << 7 << 20 << 18;
    QTest::newRow("channel knob") << 95 << true << 35 << 21 << 7 << 48 << 12 << 45 << 41;
    QTest::newRow("new knob") << 50 << false << 22 << 13 << 4 << 26 << 3 << 0 << 0; // no ticks
}

void tst_Swivels::geometry()
{
    QFETCH(int, size);
    QFETCH(bool, scaleOn);
    QFETCH(int, ring);
    QFETCH(int, dotDistance);
    QFETCH(int, dotRadius);
    QFETCH(int, centre);
    QFETCH(int, offset);
    QFETCH(int, longTick);
    QFETCH(int, shortTick);
    // The figures chain, each function being fed the result checked before it: for size 45 the
    // ring radius 15 yields dot distance 9 and dot radius 3.
    QCOMPARE(Swivels::RingRadius(size, scaleOn), ring);
    QCOMPARE(Swivels::DotDistance(ring), dotDistance);
    QCOMPARE(Swivels::DotRadius(dotDistance, 4), dotRadius);
    QCOMPARE(Swivels::Centre(size), centre);
    QCOMPARE(Swivels::RingOffset(size, ring), offset);
    // Ticks are checked only with the scale on; tick 2 must come out shorter than ticks 1 and 17.
    if (scaleOn) {
        QCOMPARE(Swivels::TickOuterRadius(ring, offset, 1), longTick);
        QCOMPARE(Swivels::TickOuterRadius(ring, offset, 2), shortTick);
        QCOMPARE(Swivels::TickOuterRadius(ring, offset, 17), longTick);
    }

    // The control puts the same figures together.
    tSwivel knob;
    knob.setScaleOn(scaleOn);
    if (size != knob.Size()) // a new knob keeps its initial 50; setting it would make it odd
        knob.setSize(size);
    QCOMPARE(knob.size(), QSize(size, size));
    // DotRect is a square twice the dot radius wide, 6 pixels for the size-45 knob.
    QCOMPARE(knob.DotRect().width(), 2 * dotRadius);
}

void tst_Swivels::dotCentre_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("centre");
    // Values 0 and 100 lie either side of the bottom, mirrored about x 23 (20 and 26) at the same
    // height 31.
    QTest::newRow("0 at the start of the sweep") << 0 << QPoint(20, 31);
    QTest::newRow("25") << 25 << QPoint(15, 22);
    QTest::newRow("100 at the end of the sweep") << 100 << QPoint(26, 31);
}

void tst_Swivels::dotCentre()
{
    QFETCH(int, value);
    QFETCH(QPoint, centre);
    tSwivel knob;
    knob.setScaleOn(true);
    knob.setSize(45);
    knob.SetValue(value);
    QCOMPARE(DotCentre(knob), centre);
    // The same point must come from CirclePoint around centre 23 at distance 9, the size-45
    // figures of geometry, at the angle ValueToAngle gives for the value in 0..100.
    QCOMPARE(Swivels::CirclePoint(23, 9, Swivels::ValueToAngle(value, 0, 100)), centre);
}

void tst_Swivels::pointerToValue_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("minVal");
    QTest::addColumn<int>("maxVal");
    QTest::addColumn<int>("value");
    // Centre 23 (a knob of size 45).
    QTest::newRow("left of the centre") << QPoint(3, 23) << 0 << 100 << 21;
    QTest::newRow("straight above the centre") << QPoint(23, 3) << 0 << 100 << 50;
    QTest::newRow("right of the centre") << QPoint(43, 23) << 0 << 100 << 78;
    QTest::newRow("upper left") << QPoint(13, 13) << 0 << 100 << 35;
    // Straight below the centre and on the centre both give 0; one pixel either side of the bottom
    // picks the nearer end, 0 on the left and 100 on the right.
    QTest::newRow("straight below the centre") << QPoint(23, 40) << 0 << 100 << 0;
    QTest::newRow("on the centre") << QPoint(23, 23) << 0 << 100 << 0;
    QTest::newRow("dead zone left of the bottom") << QPoint(22, 40) << 0 << 100 << 0;
    QTest::newRow("dead zone right of the bottom") << QPoint(24, 40) << 0 << 100 << 100;
    // The top of the sweep is the middle of the range: 0 for -50..50, and -1 for INT_MIN..INT_MAX,
    // whose span does not fit in an int.
    QTest::newRow("negative range") << QPoint(23, 3) << -50 << 50 << 0;
    QTest::newRow("whole 32-bit range") << QPoint(23, 3) << INT_MIN << INT_MAX << -1;
}

void tst_Swivels::pointerToValue()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, minVal);
    QFETCH(int, maxVal);
    QFETCH(int, value);
    QCOMPARE(Swivels::PointerToValue(pointer.x(), pointer.y(), 23, minVal, maxVal), value);
}

void tst_Swivels::valueRule()
{
    tSwivel knob;
    QSignalSpy changes(&knob, &tSwivel::OnChange);
    // 101 and -1 lie outside the default 0..100 and are ignored, and 0 is the value already held,
    // so none of the three emits OnChange.
    knob.SetValue(101);
    knob.SetValue(-1);
    knob.SetValue(0);
    QCOMPARE(knob.Value(), 0);
    QCOMPARE(changes.count(), 0);
    knob.SetValue(100);
    QCOMPARE(knob.Value(), 100);
    QCOMPARE(changes.count(), 1);
    // The signal's first argument is the knob itself.
    QCOMPARE(changes.at(0).at(0).value<QObject*>(), &knob);
}

void tst_Swivels::boundsKeepValueInside()
{
    tSwivel knob;
    knob.SetValue(30);
    QSignalSpy changes(&knob, &tSwivel::OnChange);
    // A MinVal above the value is pulled down to the value, so 50 becomes 30; the value never
    // moves, yet OnChange still fires once.
    knob.setMinVal(50);
    QCOMPARE(knob.MinVal(), 30);
    QCOMPARE(knob.Value(), 30);
    QCOMPARE(changes.count(), 1);

    knob.setMinVal(0);
    // A MaxVal below the value is likewise raised to it, so 10 becomes 30; setMinVal(0) and this
    // call each emit once, taking the count from 1 to 3.
    knob.setMaxVal(10);
    QCOMPARE(knob.MaxVal(), 30);
    QCOMPARE(knob.Value(), 30);
    QCOMPARE(changes.count(), 3);

    // Not above MinVal (nor below MaxVal): ignored.
    knob.setMaxVal(knob.MinVal());
    knob.setMinVal(knob.MaxVal());
    QCOMPARE(knob.MinVal(), 0);
    QCOMPARE(knob.MaxVal(), 30);
    QCOMPARE(changes.count(), 3);
}

void tst_Swivels::stepRule()
{
    tSwivel knob;
    // In the default 0..100 range a step of 100 leaves Step at 1, while -5 and 0 are stored as
    // given.
    knob.setStep(100);
    QCOMPARE(knob.Step(), 1);
    knob.setStep(-5);
    QCOMPARE(knob.Step(), -5);
    knob.setStep(0);
    QCOMPARE(knob.Step(), 0);

    // With step 0, IncPos, DecPos and the arrow keys all leave the value at 50 and emit nothing.
    knob.SetValue(50);
    QSignalSpy changes(&knob, &tSwivel::OnChange);
    knob.IncPos();
    knob.DecPos();
    QTest::keyClick(&knob, Qt::Key_Up);
    QTest::keyClick(&knob, Qt::Key_Down);
    QCOMPARE(knob.Value(), 50);
    QCOMPARE(changes.count(), 0);
}

void tst_Swivels::defValAndLockedPos()
{
    tSwivel knob;
    // setDefVal also turns the knob to the default; a default outside 0..100, such as 140, is
    // ignored and leaves both at 40.
    knob.setDefVal(40);
    QCOMPARE(knob.DefVal(), 40);
    QCOMPARE(knob.Value(), 40);

    knob.setDefVal(140);
    QCOMPARE(knob.DefVal(), 40);
    QCOMPARE(knob.Value(), 40);

    // The present default still turns the knob to it.
    knob.SetValue(10);
    knob.setDefVal(40);
    QCOMPARE(knob.Value(), 40);

    // -1 reads back as 0 and leaves the value at 40; a LockedPos in range, 22, also turns the knob
    // there.
    knob.setLockedPos(-1);
    QCOMPARE(knob.LockedPos(), 0);
    QCOMPARE(knob.Value(), 40);
    knob.setLockedPos(22);
    QCOMPARE(knob.LockedPos(), 22);
    QCOMPARE(knob.Value(), 22);
}

void tst_Swivels::butSize_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("kept");
    // ButSize stays within 1..10: 0 and -7 become 1, and 15 becomes 10.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("negative") << -7 << 1;
    QTest::newRow("inside") << 7 << 7;
    QTest::newRow("15") << 15 << 10;
}

void tst_Swivels::butSize()
{
    QFETCH(int, requested);
    QFETCH(int, kept);
    tSwivel knob;
    knob.setButSize(requested);
    QCOMPARE(knob.ButSize(), kept);
}

void tst_Swivels::size_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("kept");
    // SwivNorm and SwivMove have lower bounds of 31 and 41 and SwivSide has none; an even size is
    // raised to odd, so a side knob asked for 20 gets 21.
    QTest::newRow("even size raised to odd") << int(tSwivel::SwivNorm) << 44 << 45;
    QTest::newRow("hold knob at least 31") << int(tSwivel::SwivNorm) << 20 << 31;
    QTest::newRow("drag knob at least 41") << int(tSwivel::SwivMove) << 20 << 41;
    QTest::newRow("side knob has no lower bound") << int(tSwivel::SwivSide) << 20 << 21;
}

void tst_Swivels::size()
{
    QFETCH(int, kind);
    QFETCH(int, requested);
    QFETCH(int, kept);
    tSwivel knob;
    knob.setKind(tSwivel::tSwivelKind(kind));
    knob.setSize(requested);
    QCOMPARE(knob.Size(), kept);
    // The widget's width and height both follow Size, so the knob stays square.
    QCOMPARE(knob.width(), kept);
    QCOMPARE(knob.height(), kept);
}

void tst_Swivels::incDecStopShortOfEnd()
{
    tSwivel knob;
    knob.setMaxVal(98);
    knob.setStep(4);
    // 96 + 4 = 100 passes MaxVal 98, so IncPos refuses the step rather than stopping at 98; DecPos
    // then gives 92.
    knob.SetValue(96);
    knob.IncPos();
    QCOMPARE(knob.Value(), 96);
    knob.DecPos();
    QCOMPARE(knob.Value(), 92);

    // A step that would run past the 32-bit range is refused, not wrapped into the range.
    knob.setMinVal(INT_MIN);
    knob.setMaxVal(INT_MAX);
    knob.setStep(INT_MAX - 1);
    knob.SetValue(INT_MAX - 10);
    // INT_MAX - 10 plus INT_MAX - 1 would overflow an int, and the value must stay where it is.
    knob.IncPos();
    QCOMPARE(knob.Value(), INT_MAX - 10);
}

void tst_Swivels::arrowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("after");
    // Step 4 in 0..100: each press is handled twice.
    QTest::newRow("Up from 0") << int(Qt::Key_Up) << 0 << 8;
    // From 96 the first handling reaches 100, and the second, to 104, is refused.
    QTest::newRow("Up from 96, second step refused") << int(Qt::Key_Up) << 96 << 100;
    QTest::newRow("Right") << int(Qt::Key_Right) << 40 << 48;
    QTest::newRow("Down") << int(Qt::Key_Down) << 40 << 32;
    // 2 - 4 is below MinVal 0, so both handlings leave 2.
    QTest::newRow("Left from 2, both steps refused") << int(Qt::Key_Left) << 2 << 2;
}

void tst_Swivels::arrowKeys()
{
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, after);
    tSwivel knob;
    knob.setStep(4);
    knob.SetValue(start);
    QTest::keyClick(&knob, Qt::Key(key));
    QCOMPARE(knob.Value(), after);
}

void tst_Swivels::arrowKeysKeepFocus()
{
    QWidget window;
    auto* first = new tSwivel(&window);
    auto* second = new tSwivel(&window);
    second->move(60, 0);
    // first is locked with LockedPos 10, so it starts at 10 and springs back to it; second gives
    // focus somewhere to go if an arrow key moved it.
    first->setLocked(true);
    first->setLockedPos(10);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());

    // No arrow key pressed on first may move focus on to second.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        QTest::keyPress(first, key);
        QVERIFY(first->hasFocus());
        QTest::keyRelease(first, key);
    }
    QTest::keyPress(first, Qt::Key_Up);
    // The press turns the locked knob from 10 to 12, and it keeps 12 while the key is held.
    QCOMPARE(first->Value(), 12);
    // An auto-repeat release is not the end of the press; the real release springs back.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(first, &repeat);
    QCOMPARE(first->Value(), 12);
    QTest::keyRelease(first, Qt::Key_Up);
    QCOMPARE(first->Value(), 10);
    QVERIFY(first->hasFocus());
}

void tst_Swivels::holdButtonRepeatsUntilReleaseOrEnd()
{
    QWidget window;
    auto* knob = new tSwivel(&window);
    // MaxVal 98 and step 4 from 96 make every up-step refused, which shows that refused ticks keep
    // the timer alive.
    knob->setTurnSpeed(tSwivel::T50);
    knob->setMaxVal(98);
    knob->setStep(4);
    knob->SetValue(96);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint inside(25, 25);
    // The cursor is put over the knob because the repeat stops at the first tick with the pointer
    // outside, as repeatStopsWhenPointerLeaves checks.
    QCursor::setPos(knob->mapToGlobal(inside));

    // A held right button steps up; the left button below steps down.
    SendMouse(knob, QEvent::MouseButtonPress, inside, Qt::RightButton, Qt::RightButton);
    QCOMPARE(knob->Value(), 96); // nothing at the press itself
    QTest::qWait(200);
    QCOMPARE(knob->Value(), 96); // every tick refused

    // The timer kept running: a value that allows steps is carried up to the end.
    knob->SetValue(90);
    // From 90 the ticks give 94 and then 98, where the end is reached.
    QTRY_COMPARE(knob->Value(), 98);
    // Landing on the end stopped it.
    knob->SetValue(94);
    QTest::qWait(200);
    QCOMPARE(knob->Value(), 94);
    SendMouse(knob, QEvent::MouseButtonRelease, inside, Qt::RightButton, Qt::NoButton);

    // The left button turns down until released.
    SendMouse(knob, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    QTRY_VERIFY(knob->Value() < 90);
    SendMouse(knob, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    // After the release the value must not move again, whatever it had reached.
    const int released = knob->Value();
    QTest::qWait(200);
    QCOMPARE(knob->Value(), released);
}

void tst_Swivels::repeatStopsWhenPointerLeaves()
{
    QWidget window;
    window.resize(200, 200);
    auto* knob = new tSwivel(&window);
    knob->setTurnSpeed(tSwivel::T50);
    knob->SetValue(50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // At 120, 120 in knob coordinates the cursor is beyond the knob's initial size of 50 but still
    // inside the 200 by 200 window.
    QCursor::setPos(knob->mapToGlobal(QPoint(120, 120)));
    SendMouse(knob, QEvent::MouseButtonPress, QPoint(25, 25), Qt::RightButton, Qt::RightButton);
    QTest::qWait(200);
    QCOMPARE(knob->Value(), 50);
    // The first tick outside stopped the timer for good.
    QCursor::setPos(knob->mapToGlobal(QPoint(25, 25)));
    QTest::qWait(200);
    QCOMPARE(knob->Value(), 50);

    // The very edge counts as inside.
    SendMouse(knob, QEvent::MouseButtonPress, QPoint(25, 25), Qt::RightButton, Qt::RightButton);
    // The point (width, height) lies one pixel past the last pixel in each direction, yet the
    // repeat keeps running there.
    QCursor::setPos(knob->mapToGlobal(QPoint(knob->width(), knob->height())));
    QTRY_VERIFY(knob->Value() > 50);
    SendMouse(knob, QEvent::MouseButtonRelease, QPoint(25, 25), Qt::RightButton, Qt::NoButton);
}

void tst_Swivels::repeatEndsWhenFixed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("disabled while repeating") << QStringLiteral("disable");
    QTest::newRow("its window disabled while repeating") << QStringLiteral("parent");
    QTest::newRow("locked while repeating") << QStringLiteral("lock");
}

// A knob fixed while a button is held on it never sees the release (a disabled control gets none):
// it stops there, and once free again it stays where it was fixed until the next press.
void tst_Swivels::repeatEndsWhenFixed()
{
    // how chooses the way the knob is fixed: disabling the knob, disabling its parent holder, or
    // locking it.
    QFETCH(QString, how);
    QWidget window;
    auto* holder = new QWidget(&window);
    holder->resize(100, 100);
    auto* knob = new tSwivel(holder);
    knob->setTurnSpeed(tSwivel::T50);
    knob->SetValue(50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint inside(25, 25);
    QCursor::setPos(knob->mapToGlobal(inside));

    SendMouse(knob, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    QTRY_VERIFY(knob->Value() < 50);
    // fix(true) fixes the knob and fix(false) frees it again.
    const auto fix = [&](bool On) {
        if (how == QLatin1String("disable"))
            knob->setEnabled(!On);
        else if (how == QLatin1String("parent"))
            holder->setEnabled(!On);
        else
            knob->setLocked(On);
    };
    fix(true);
    const int fixedAt = knob->Value();
    QTest::qWait(200);
    QCOMPARE(knob->Value(), fixedAt);
    fix(false);
    QTest::qWait(200);
    QCOMPARE(knob->Value(), fixedAt);

    // A new press turns it again.
    SendMouse(knob, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    QTRY_VERIFY(knob->Value() < fixedAt);
    SendMouse(knob, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
}

void tst_Swivels::sideKnobHalves_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("up");
    QTest::newRow("22 turns down") << 22 << false;
    QTest::newRow("23 turns up") << 23 << true;
    QTest::newRow("0 turns down") << 0 << false;
    QTest::newRow("45 turns up") << 45 << true;
}

void tst_Swivels::sideKnobHalves()
{
    QFETCH(int, x);
    QFETCH(bool, up);
    // On a size-45 side knob, x 22 and below turns down and x 23 and above turns up; 23 is
    // Centre(45).
    QCOMPARE(Swivels::SideStepsUp(x, 45), up);

    // Any button, on a side knob of size 45.
    QWidget window;
    auto* knob = new tSwivel(&window);
    knob->setKind(tSwivel::SwivSide);
    knob->setSize(45);
    knob->setTurnSpeed(tSwivel::T50);
    knob->SetValue(50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(knob->mapToGlobal(QPoint(x, 20)));
    // The middle button shows that the half pressed, not the button, sets the direction.
    SendMouse(knob, QEvent::MouseButtonPress, QPoint(x, 20), Qt::MiddleButton, Qt::MiddleButton);
    if (up)
        QTRY_VERIFY(knob->Value() > 50);
    else
        QTRY_VERIFY(knob->Value() < 50);
    SendMouse(knob, QEvent::MouseButtonRelease, QPoint(x, 20), Qt::MiddleButton, Qt::NoButton);
}

void tst_Swivels::dragDotConfinedAndPutBack()
{
    QWidget window;
    // The window leaves room on every side of the knob at 100, 100, so the pointer can be taken
    // well outside it.
    window.resize(300, 300);
    auto* knob = new tSwivel(&window);
    knob->setKind(tSwivel::SwivMove);
    knob->setScaleOn(true);
    knob->setSize(45);
    knob->move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPoint grip = DotCentre(*knob); // (20, 31) at value 0
    QCursor::setPos(knob->mapToGlobal(grip));
    SendMouse(knob, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    // Moving to straight above the centre gives 50, as in pointerToValue.
    SendMouse(knob, QEvent::MouseMove, QPoint(23, 3), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(knob->Value(), 50);

    // Far outside on the left: the cursor is held at the control's edge and the value follows the edge.
    SendMouse(knob, QEvent::MouseMove, QPoint(-40, 23), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(QCursor::pos(), knob->mapToGlobal(QPoint(0, 23)));
    QCOMPARE(knob->Value(), Swivels::PointerToValue(0, 23, 23, 0, 100));
    SendMouse(knob, QEvent::MouseMove, QPoint(80, 90), Qt::NoButton, Qt::LeftButton);
    // Past the lower right, the cursor is held at 44, 44, the last pixel of the size-45 knob.
    QCOMPARE(QCursor::pos(), knob->mapToGlobal(QPoint(44, 44)));

    SendMouse(knob, QEvent::MouseButtonRelease, QPoint(44, 44), Qt::LeftButton, Qt::NoButton);
    // The release puts the cursor back where the drag began, on the dot's centre at value 0.
    QCOMPARE(QCursor::pos(), knob->mapToGlobal(grip));
    // No longer dragging.
    const int value = knob->Value();
    SendMouse(knob, QEvent::MouseMove, QPoint(23, 3), Qt::NoButton, Qt::NoButton);
    QCOMPARE(knob->Value(), value);

    // A drag cut off by disabling gets no release: enabled again, the knob no longer follows the pointer.
    const QPoint dot = DotCentre(*knob);
    SendMouse(knob, QEvent::MouseButtonPress, dot, Qt::LeftButton, Qt::LeftButton);
    SendMouse(knob, QEvent::MouseMove, QPoint(23, 3), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(knob->Value(), 50);
    knob->setEnabled(false);
    knob->setEnabled(true);
    // The button may still be held when the knob is enabled again.
    SendMouse(knob, QEvent::MouseMove, QPoint(43, 23), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(knob->Value(), 50);
}

void tst_Swivels::lockedSpringsBackOnce()
{
    QWidget window;
    auto* knob = new tSwivel(&window);
    knob->setKind(tSwivel::SwivMove);
    knob->setScaleOn(true);
    knob->setSize(45);
    // The locked knob starts at LockedPos 22, but a drag still turns it, to 78 on the right as in
    // pointerToValue.
    knob->setLockedPos(22);
    knob->setLocked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPoint grip = DotCentre(*knob);
    SendMouse(knob, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    SendMouse(knob, QEvent::MouseMove, QPoint(43, 23), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(knob->Value(), 78);
    QSignalSpy changes(knob, &tSwivel::OnChange);
    SendMouse(knob, QEvent::MouseButtonRelease, QPoint(43, 23), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(knob->Value(), 22);
    // Springing back emits OnChange exactly once.
    QCOMPARE(changes.count(), 1);

    // Holding a button on a hold knob: the release ends the repeat and springs back as well.
    knob->setKind(tSwivel::SwivNorm);
    knob->setTurnSpeed(tSwivel::T50);
    QCursor::setPos(knob->mapToGlobal(QPoint(23, 23)));
    SendMouse(knob, QEvent::MouseButtonPress, QPoint(23, 23), Qt::RightButton, Qt::RightButton);
    QTRY_VERIFY(knob->Value() > 22);
    changes.clear();
    SendMouse(knob, QEvent::MouseButtonRelease, QPoint(23, 23), Qt::RightButton, Qt::NoButton);
    QCOMPARE(knob->Value(), 22);
    QCOMPARE(changes.count(), 1);
    QTest::qWait(150);
    // The wait shows that the repeat ended with the release and did not turn the knob up again.
    QCOMPARE(knob->Value(), 22);
}

void tst_Swivels::pressBesideDotDoesNotDrag()
{
    tSwivel knob;
    knob.setKind(tSwivel::SwivMove);
    knob.setSize(45);
    // A new knob stands at 0, so any drag or turn would show in Value.
    const QRect dot = knob.DotRect();
    // On the dot's edge, and a right press in it: neither starts a drag.
    for (auto [point, button] : {std::pair(dot.topLeft(), Qt::LeftButton),
                                 std::pair(dot.center(), Qt::RightButton)}) {
        SendMouse(&knob, QEvent::MouseButtonPress, point, button, button);
        SendMouse(&knob, QEvent::MouseMove, QPoint(23, 3), Qt::NoButton, button);
        SendMouse(&knob, QEvent::MouseButtonRelease, QPoint(23, 3), button, Qt::NoButton);
        QCOMPARE(knob.Value(), 0);
    }
}

void tst_Swivels::mouseEnterLeave()
{
    tSwivel knob;
    QSignalSpy enter(&knob, &tSwivel::OnMouseEnter);
    QSignalSpy leave(&knob, &tSwivel::OnMouseLeave);
    // One enter event and one leave event must each emit their signal once.
    QEnterEvent enterEvent(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&knob, &enterEvent);
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(&knob, &leaveEvent);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(leave.count(), 1);
}

void tst_Swivels::paintFace()
{
    QWidget panel;
    // With no frame the corner pixels must show this parent colour.
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0x57, 0x57, 0x57));
    panel.setPalette(palette);
    auto* knob = new tSwivel(&panel);
    knob->setScaleOn(true);
    knob->setSize(45);
    knob->setCtl3D(false);
    knob->setShowFrame(false);

    QImage image = Render(*knob);
    QCOMPARE(image.pixelColor(1, 1), QColor(0x57, 0x57, 0x57)); // the parent's colour
    QCOMPARE(image.pixelColor(0, 0), QColor(0x57, 0x57, 0x57));
    QCOMPARE(image.pixelColor(23, 23), clBtnFace()); // the disc
    QCOMPARE(image.pixelColor(7, 23), QColor(Qt::black)); // the ring's left edge
    // The shading inside the ring: white on the upper left, grey on the lower right.
    QCOMPARE(image.pixelColor(8, 23), QColor(Qt::white));
    QCOMPARE(image.pixelColor(36, 23), QColor(128, 128, 128));
    // The long tick straight up (i = 9) runs outward from radius 17, in the gap above the ring.
    QCOMPARE(image.pixelColor(23, 6), QColor(Qt::black));
    QCOMPARE(image.pixelColor(23, 5), QColor(Qt::black));
    QCOMPARE(image.pixelColor(23, 2), QColor(0x57, 0x57, 0x57));
    QCOMPARE(image.pixelColor(20, 31), QColor(Qt::black)); // the dot at value 0

    // Without the scale the ring takes the room of the ticks (r 19, square from 3).
    knob->setScaleOn(false);
    image = Render(*knob);
    QCOMPARE(image.pixelColor(23, 3), QColor(Qt::black));
    QCOMPARE(image.pixelColor(23, 2), QColor(0x57, 0x57, 0x57));

    // A frame: sunken with the 3-D look, black without.
    knob->setShowFrame(true);
    image = Render(*knob);
    // Without the 3-D look, the frame's corners are black.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(44, 44), QColor(Qt::black));
    knob->setCtl3D(true);
    image = Render(*knob);
    // With the 3-D look, the top and left edges take clBtnShadow and the bottom and right edges
    // take clBtnHighlight, while the pixel at 1, 1 just inside is clBtnFace.
    QCOMPARE(image.pixelColor(1, 1), clBtnFace());
    QCOMPARE(image.pixelColor(0, 20), clBtnShadow());
    QCOMPARE(image.pixelColor(20, 0), clBtnShadow());
    QCOMPARE(image.pixelColor(44, 20), clBtnHighlight());
    QCOMPARE(image.pixelColor(20, 44), clBtnHighlight());
}

void tst_Swivels::dotColours()
{
    QWidget window;
    auto* knob = new tSwivel(&window);
    // other is there to take focus away from knob.
    auto* other = new tSwivel(&window);
    other->move(60, 0);
    knob->setSize(45);
    knob->setButtonColor(QColor(0, 0, 200));
    knob->setFocusButtonColor(QColor(0, 200, 0));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    const QPoint centre = DotCentre(*knob);
    // Unfocused, the dot's centre pixel is ButtonColor; focused, it is FocusButtonColor.
    QCOMPARE(Render(*knob).pixelColor(centre), QColor(0, 0, 200));
    knob->setFocus();
    QTRY_VERIFY(knob->hasFocus());
    QCOMPARE(Render(*knob).pixelColor(centre), QColor(0, 200, 0));
    // Disabling changes no colour.
    knob->setEnabled(false);
    other->setFocus();
    QTRY_VERIFY(!knob->hasFocus());
    QCOMPARE(Render(*knob).pixelColor(centre), QColor(0, 0, 200));
}

// Painting only draws the dot where the state has put it: a knob never painted knows its dot already.
void tst_Swivels::dotFollowsTheStateUnpainted()
{
    tSwivel knob;
    knob.setScaleOn(true);
    knob.setSize(45);
    knob.SetValue(25);
    // At value 25 on the size-45 knob the dot is centred on (15, 22) with radius 3, and at 100 on
    // (26, 31); ButSize 10 widens that square to 10 pixels about the same centre.
    QCOMPARE(knob.DotRect(), QRect(15 - 3, 22 - 3, 6, 6));
    knob.SetValue(100);
    QCOMPARE(knob.DotRect(), QRect(26 - 3, 31 - 3, 6, 6));
    knob.setButSize(10);
    QCOMPARE(knob.DotRect(), QRect(26 - 5, 31 - 5, 10, 10));
}

void tst_Swivels::valueChangeRepaintsOnlyTheDot()
{
    QWidget window;
    window.resize(100, 100);
    auto* knob = new tSwivel(&window);
    knob->setScaleOn(true);
    knob->setSize(45);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Pending first paints are handled before the recorder is installed, so only paints caused by
    // SetValue are recorded.
    QCoreApplication::processEvents();

    TPaintRecorder recorder;
    knob->installEventFilter(&recorder);
    const QRect before = knob->DotRect();
    knob->SetValue(60);
    const QRect after = knob->DotRect();
    QTRY_VERIFY(!recorder.Regions.isEmpty());
    // Every recorded region must lie inside the old and new dot squares, each grown by one pixel
    // on every side.
    const QRect allowed = (before | after).adjusted(-1, -1, 1, 1);
    for (const QRegion& region : recorder.Regions)
        QVERIFY2((region - QRegion(allowed)).isEmpty(), "a value change repaints beyond the dot");

    // What the screen shows now is the full painting of the new state: the old dot is gone.
    const QImage shown = knob->screen()->grabWindow(window.winId()).toImage().copy(knob->geometry());
    QImage expected(knob->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&expected);
    knob->Paint(p);
    p.end();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

void tst_Swivels::tinyKnobPaintsWithoutFault()
{
    // Side knobs take any size; radii turn negative below a certain size and nothing may break.
    tSwivel knob;
    knob.setKind(tSwivel::SwivSide);
    // The test passes if Paint returns for sizes 1, 3, 7 and -5; no pixel is compared.
    for (int size : {1, 3, 7, -5}) {
        knob.setSize(size);
        // Size 7 is painted at the end of the sweep and the others at mid-range.
        knob.SetValue(size == 7 ? 100 : 50);
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        knob.Paint(p);
    }
}

// QTEST_MAIN creates the application object the widgets need and runs every slot of tst_Swivels.
QTEST_MAIN(tst_Swivels)
#include "tst_swivels.moc"
