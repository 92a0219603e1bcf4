/*
 * Drives the eleven movable control classes through synthetic mouse events and direct geometry
 * calls. A left press records a grip point, a left-button move drags the control so the grip stays
 * under the pointer, and the move limits clamp the position whether it comes from a drag,
 * SetBounds or Qt's own move and resize. TSubject and Subject<T> wrap each class behind the same
 * handful of calls, so the data-driven drag tests fetch one factory per row and treat every class
 * alike. The clamp arithmetic is also checked on its own through Moved::LimitedPosition, and the
 * limit setters are checked to keep each pair in order.
 */
#include "ControlTest.h"
#include "Gpshape.h"
#include "Moved.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One movable control seen through what all eleven share.
struct TSubject
{
    // Owned by the parent handed to Subject, so it is destroyed with the test's window.
    QWidget* Widget = nullptr;
    std::function<void(int, int, int, int)> SetLimits; // left, top, right, bottom
    // Arguments are left, top, width and height, in that order as ShowAt100x50 passes them.
    std::function<void(int, int, int, int)> SetBounds;
    const char* MovingSignal = nullptr;
};

// Builds a handle for control class T; the lambdas capture the raw pointer, so the handle must not
// be used after the parent that owns the control is gone.
template <class T>
TSubject Subject(QWidget* Parent)
{
    // Passing the parent to the constructor makes the window own and later delete the control.
    auto* w = new T(Parent);
    TSubject s;
    s.Widget = w;
    // The parameter is named T_ because a lambda parameter may not redeclare the template
    // parameter T.
    s.SetLimits = [w](int L, int T_, int R, int B) {
        w->setLeftMoveLimit(L);
        w->setTopMoveLimit(T_);
        w->setRightMoveLimit(R);
        w->setBottomMoveLimit(B);
    };
    s.SetBounds = [w](int L, int T_, int W, int H) { w->SetBounds(L, T_, W, H); };
    return s;
}

using TFactory = TSubject (*)(QWidget*);

// Scroll areas take their mouse through the viewport.
QWidget* MouseTarget(QWidget* W)
{
    // For a control derived from QAbstractScrollArea the viewport is the widget that receives the
    // mouse; other controls get the event themselves.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(W))
        return area->viewport();
    return W;
}

// The drag checks depend only on differences between points, so a viewport's offset inside its
// scroll area leaves the expected positions unchanged.
void SendMouseTo(QWidget* W, QEvent::Type Type, QPoint Local, Qt::MouseButton Button, Qt::MouseButtons Buttons)
{
    SendMouse(MouseTarget(W), Type, Local, Button, Buttons);
}

} // namespace

// Lets the function-pointer factory be stored in QTest's data columns, which hold their values as
// QVariant.
Q_DECLARE_METATYPE(TFactory)

namespace {

// A control of the factory's class at (100, 50), 80 x 40, in a shown 600 x 400 window.
TSubject ShowAt100x50(QWidget& Window, TFactory Factory)
{
    // The 600 x 400 window leaves room on every side of the 80 x 40 control at (100, 50).
    Window.resize(600, 400);
    TSubject subject = Factory(&Window);
    subject.SetBounds(100, 50, 80, 40);
    Window.show();
    return subject;
}

} // namespace

// QTest runs each private slot as a test function, feeding a slot from the rows of the slot with
// the same name plus _data.
class tst_Moved : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limitPairsExchange();
    void limitedPosition_data();
    void limitedPosition();
    void dragging_data();
    void dragging();
    // Reuses the eleven factory rows of dragging.
    void everyMoveIsReported_data() { dragging_data(); }
    void everyMoveIsReported();
    void codeMovesKeepToLimits();
    void disabledShapeHandsDragToPanel();
    void radioGroupItems();
};

// The defaults span the full int range, and a limit set past its partner swaps the pair instead of
// being refused.
void tst_Moved::limitPairsExchange()
{
    TMovedPanel panel;
    QCOMPARE(panel.LeftMoveLimit(), INT_MIN);
    QCOMPARE(panel.TopMoveLimit(), INT_MIN);
    QCOMPARE(panel.RightMoveLimit(), INT_MAX);
    QCOMPARE(panel.BottomMoveLimit(), INT_MAX);

    // Left 500 would lie beyond right 300, so the pair is exchanged: left 300, right 500.
    panel.setRightMoveLimit(300);
    panel.setLeftMoveLimit(500);
    QCOMPARE(panel.LeftMoveLimit(), 300);
    QCOMPARE(panel.RightMoveLimit(), 500);

    // Top 40 then bottom 10 swaps the same way, giving top 10 and bottom 40.
    panel.setTopMoveLimit(40);
    panel.setBottomMoveLimit(10);
    QCOMPARE(panel.TopMoveLimit(), 10);
    QCOMPARE(panel.BottomMoveLimit(), 40);

    // Equal limits are not crossed.
    panel.setRightMoveLimit(300);
    QCOMPARE(panel.LeftMoveLimit(), 300);
    QCOMPARE(panel.RightMoveLimit(), 300);
}

// Right and bottom limits are the last pixel the control may cover, so the highest position is
// high - extent + 1; with high 299 and extent 100 that is 200.
void tst_Moved::limitedPosition_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("result");
    QTest::newRow("inside") << 120 << 100 << 0 << 299 << 120;
    QTest::newRow("past the right limit") << 250 << 100 << 0 << 299 << 200;
    QTest::newRow("before the left limit") << -20 << 100 << 0 << 299 << 0;
    QTest::newRow("exactly at both ends") << 200 << 100 << 0 << 299 << 200;
    // The room 0..49 cannot hold 100 pixels, and the right limit takes precedence: 49 - 100 + 1 =
    // -50.
    QTest::newRow("too little room: right wins") << 10 << 100 << 0 << 49 << -50;
    // The result must come out as INT_MAX - 100 + 1 = INT_MAX - 99 even though asked + extent lies
    // beyond INT_MAX.
    QTest::newRow("unlimited near the top of the range") << INT_MAX - 10 << 100 << INT_MIN << INT_MAX << INT_MAX - 99;
    QTest::newRow("unlimited at the bottom of the range") << INT_MIN << 100 << INT_MIN << INT_MAX << INT_MIN;
}

// Each row runs once across and once down, with the other axis unlimited, so the 7 must come back
// unchanged.
void tst_Moved::limitedPosition()
{
    QFETCH(int, asked);
    QFETCH(int, extent);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, result);
    // The same rule across and down.
    QCOMPARE(Moved::LimitedPosition(asked, 7, extent, 20, low, INT_MIN, high, INT_MAX), QPoint(result, 7));
    QCOMPARE(Moved::LimitedPosition(7, asked, 20, extent, INT_MIN, low, INT_MAX, high), QPoint(7, result));
}

void tst_Moved::dragging_data()
{
    QTest::addColumn<TFactory>("factory");
    QTest::newRow("TMovedLabel") << TFactory(&Subject<TMovedLabel>);
    QTest::newRow("TMovedEdit") << TFactory(&Subject<TMovedEdit>);
    QTest::newRow("TMovedMemo") << TFactory(&Subject<TMovedMemo>);
    QTest::newRow("TMovedCheckBox") << TFactory(&Subject<TMovedCheckBox>);
    QTest::newRow("TMovedRadioButton") << TFactory(&Subject<TMovedRadioButton>);
    QTest::newRow("TMovedListBox") << TFactory(&Subject<TMovedListBox>);
    QTest::newRow("TMovedComboBox") << TFactory(&Subject<TMovedComboBox>);
    QTest::newRow("TMovedGroupBox") << TFactory(&Subject<TMovedGroupBox>);
    QTest::newRow("TMovedRadioGroup") << TFactory(&Subject<TMovedRadioGroup>);
    QTest::newRow("TMovedPanel") << TFactory(&Subject<TMovedPanel>);
    QTest::newRow("TMovedImage") << TFactory(&Subject<TMovedImage>);
}

// The control starts at (100, 50), so moving the pointer by (dx, dy) from the grip point should
// put it at (100 + dx, 50 + dy) while no limit interferes.
void tst_Moved::dragging()
{
    QFETCH(TFactory, factory);
    QWidget window;
    TSubject subject = ShowAt100x50(window, factory);
    QWidget* w = subject.Widget;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy moving(w, SIGNAL(OnMoving(QObject*)));
    QSignalSpy released(w, SIGNAL(OnMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)));

    // Unlimited: the grip point stays under the pointer.
    SendMouseTo(w, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    SendMouseTo(w, QEvent::MouseMove, QPoint(25, 15), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), QPoint(120, 60));
    QCOMPARE(moving.count(), 1);
    QCOMPARE(moving.at(0).at(0).value<QObject*>(), w);
    // Local points count from the control's latest position: from (120, 60), (-995, -1995) is 1000
    // left and 2000 up, reaching (-880, -1940) far outside the window, and (1005, 2005) from there
    // brings it back.
    SendMouseTo(w, QEvent::MouseMove, QPoint(-995, -1995), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), QPoint(-880, -1940));
    SendMouseTo(w, QEvent::MouseMove, QPoint(1005, 2005), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), QPoint(120, 60));
    SendMouseTo(w, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(released.count(), 1);
    // Clearing leaves the counts below to the limited drag alone.
    moving.clear();

    // Against a limit it stops, and further moves that way report nothing.
    subject.SetLimits(0, 0, 209, 399); // Left can be at most 130
    // 130 is 209 - 80 + 1; from (120, 60) a move of 15 asks for 135, which is clamped to 130, and
    // since the position changed OnMoving fires once.
    SendMouseTo(w, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    SendMouseTo(w, QEvent::MouseMove, QPoint(20, 5), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), QPoint(130, 60));
    QCOMPARE(moving.count(), 1);
    // The pointer is now 5 right of the grip point; it must come back to it before the control follows.
    SendMouseTo(w, QEvent::MouseMove, QPoint(15, 5), Qt::NoButton, Qt::LeftButton);
    // With the control now at 130, (15, 5) asks for 140 and (10, 5) for 135, both still past 130,
    // so nothing moves and no signal is sent.
    SendMouseTo(w, QEvent::MouseMove, QPoint(10, 5), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), QPoint(130, 60));
    QCOMPARE(moving.count(), 1);
    // (2, 5) asks for 130 - 3 = 127, inside the limit, so the control follows and reports a second
    // move.
    SendMouseTo(w, QEvent::MouseMove, QPoint(2, 5), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), QPoint(127, 60));
    QCOMPARE(moving.count(), 2);
    SendMouseTo(w, QEvent::MouseButtonRelease, QPoint(2, 5), Qt::LeftButton, Qt::NoButton);

    // The right button does not drag, but its press replaces the grip point.
    SendMouseTo(w, QEvent::MouseButtonPress, QPoint(30, 20), Qt::RightButton, Qt::RightButton);
    SendMouseTo(w, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::RightButton);
    QCOMPARE(w->pos(), QPoint(127, 60));
    SendMouseTo(w, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::RightButton, Qt::NoButton);
    // A left move without a new press drags from that grip point.
    SendMouseTo(w, QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::LeftButton);
    // Grip (30, 20) against pointer (20, 20) is 10 to the left: 127 - 10 = 117.
    QCOMPARE(w->pos(), QPoint(117, 60));
}

// The mouse-move event comes at every move over the control, not only while a button is held.
void tst_Moved::everyMoveIsReported()
{
    QFETCH(TFactory, factory);
    QWidget window;
    TSubject subject = ShowAt100x50(window, factory);
    QWidget* w = subject.Widget;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy moved(w, SIGNAL(OnMouseMove(QObject*, Qt::KeyboardModifiers, int, int)));
    SendMouseTo(w, QEvent::MouseMove, QPoint(7, 6), Qt::NoButton, Qt::NoButton);
    SendMouseTo(w, QEvent::MouseMove, QPoint(9, 6), Qt::NoButton, Qt::RightButton);
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(0).at(0).value<QObject*>(), w);
    // Argument 2 is the pointer's x in control coordinates, 7 for the first move.
    QCOMPARE(moved.at(0).at(2).toInt(), 7);
    // Neither move had the left button held, so the control stays put.
    QCOMPARE(w->pos(), QPoint(100, 50));
}

void tst_Moved::codeMovesKeepToLimits()
{
    QWidget window;
    window.resize(600, 400);
    auto* panel = new TMovedPanel(&window);
    // The geometry is set before any limit exists, so the panel can start outside the later range
    // 0..299.
    panel->setGeometry(400, 10, 100, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A limit alone moves nothing.
    panel->setLeftMoveLimit(0);
    panel->setRightMoveLimit(299);
    QCOMPARE(panel->pos(), QPoint(400, 10));

    // Qt's own moves and resizes are held to the limits like SetBounds.
    panel->move(390, 10);
    // 390 + 100 would pass 299, so the left edge becomes 299 - 100 + 1 = 200.
    QCOMPARE(panel->pos(), QPoint(200, 10));
    panel->move(-20, 10);
    QCOMPARE(panel->pos(), QPoint(0, 10));
    panel->move(150, 10);
    // Widening to 200 from left 150 would reach 349; the left edge moves back to 100 so the right
    // edge stays at 299.
    panel->resize(200, 30);
    QCOMPARE(panel->geometry(), QRect(100, 10, 200, 30));
    panel->SetBounds(250, 10, 100, 30);
    // SetBounds follows the same rule: 250 becomes 200.
    QCOMPARE(panel->geometry(), QRect(200, 10, 100, 30));
}

void tst_Moved::disabledShapeHandsDragToPanel()
{
    // The radio's body shapes are disabled so that a press on them drags the panel beneath.
    QWidget window;
    window.resize(600, 400);
    auto* panel = new TMovedPanel(&window);
    panel->setGeometry(200, 50, 388, 249);
    auto* body = new TManyShape(panel);
    body->setGeometry(15, 18, 353, 226);
    body->setEnabled(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy moving(panel, &TMovedPanel::OnMoving);

    // The press at (10, 10) on the body, which sits at (15, 18) inside the panel, lands on the
    // panel as grip point (25, 28).
    SendMouse(body, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(panel->GripPoint(), QPoint(25, 28));
    // The pointer moves (30, 20) past the grip, shifting the panel from (200, 50) to (230, 70).
    SendMouse(body, QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(panel->pos(), QPoint(230, 70));
    QCOMPARE(moving.count(), 1);
}

void tst_Moved::radioGroupItems()
{
    TMovedRadioGroup group;
    group.resize(120, 100);
    group.setItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    // No item is chosen until setItemIndex is called.
    QCOMPARE(group.ItemIndex(), -1);
    group.setItemIndex(1);
    QCOMPARE(group.ItemIndex(), 1);
    group.setItems({QStringLiteral("A"), QStringLiteral("B")});
    // Replacing three items with two keeps index 1, which still names an item.
    QCOMPARE(group.ItemIndex(), 1);
    group.setItemIndex(-1);
    QCOMPARE(group.ItemIndex(), -1);
    // Only the two buttons for the current items remain among the group's descendants.
    QCOMPARE(group.findChildren<QRadioButton*>().size(), 2);
}

// QTEST_MAIN creates the QApplication these windows need; the .moc include supplies the
// meta-object for the test class declared in this file.
QTEST_MAIN(tst_Moved)
#include "tst_moved.moc"
