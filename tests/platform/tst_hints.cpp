/*
 * Tests the hint helpers. GetShortHint and GetLongHint split a hint at its first bar. The shared
 * TApplicationHints follows the control under the pointer and emits OnHint only when its hint text
 * changes. The tooltip shows only where a control's own, a parent's, or the application's
 * show-hint setting allows it. Numbered screen cursors can be registered from picture files. init
 * builds a fresh Form > Panel > {Button, Own} tree and resets ApplicationHints, which keeps its
 * state between tests; cleanup deletes the tree and hides any tooltip.
 */
#include "Hints.h"
#include "Screen.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWidget>

class TestHints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void splitsAtTheBar_data();
    void splitsAtTheBar();
    void pointerMovesChangeTheHintOnce();
    void enterAndLeaveFollowThePointer();
    void popUpOnlyWhereAsked_data();
    void popUpOnlyWhereAsked();
    void numberedCursors();

private:
    // Form > Panel ("P|Panel") > {Button (none), Own ("Own short|Own long")}
    QWidget* Form = nullptr;
    QWidget* Panel = nullptr;
    QWidget* Button = nullptr;
    QWidget* Own = nullptr;
};

void TestHints::init()
{
    Form = new QWidget;
    Panel = new QWidget(Form);
    Button = new QWidget(Panel);
    Own = new QWidget(Panel);
    setHint(Panel, QStringLiteral("P|Panel"));
    setHint(Own, QStringLiteral("Own\rshort|Own long"));
    // Clears the control left by the previous test, so the first move in a test starts from no
    // hint.
    ApplicationHints().HintMouseMove(nullptr);
    // A row that turns the application's setting off would otherwise leave it off for later tests.
    ApplicationHints().setShowHint(true);
}

void TestHints::cleanup()
{
    // Deleting Form deletes its children too; the four pointers dangle until the next init.
    delete Form;
    QToolTip::hideText();
}

void TestHints::splitsAtTheBar_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortPart");
    QTest::addColumn<QString>("longPart");

    // The short part comes before the first bar and the long part after it. Without a bar, both
    // parts are the whole hint, leading space included.
    QTest::newRow("both") << "kurz|lang" << "kurz" << "lang";
    QTest::newRow("no bar: both whole") << " Prüfen Sie" << " Prüfen Sie" << " Prüfen Sie";
    // A carriage return stays inside the split parts.
    QTest::newRow("empty long part") << "Links\rRechts|" << "Links\rRechts" << "";
    QTest::newRow("empty short part") << "|lang" << "" << "lang";
    QTest::newRow("second bar stays in the long part") << "a|b|c" << "a" << "b|c";
    QTest::newRow("empty") << "" << "" << "";
}

void TestHints::splitsAtTheBar()
{
    QFETCH(QString, hint);
    QFETCH(QString, shortPart);
    QFETCH(QString, longPart);
    QCOMPARE(GetShortHint(hint), shortPart);
    QCOMPARE(GetLongHint(hint), longPart);
}

void TestHints::pointerMovesChangeTheHintOnce()
{
    // Button has no hint of its own and takes its parent's. ControlHint returns only the control's
    // own hint, which is empty here.
    QCOMPARE(GetHint(Button), QStringLiteral("P|Panel"));
    QCOMPARE(ControlHint(Button), QString());
    QCOMPARE(GetHint(Form), QString());

    QSignalSpy Spy(&ApplicationHints(), &TApplicationHints::OnHint);
    QStringList Seen;
    QObject Handler;
    connect(&ApplicationHints(), &TApplicationHints::OnHint, &Handler,
            [&Seen](QObject* Sender) { Seen.append(static_cast<TApplicationHints*>(Sender)->Hint()); });
    // From empty: Button gives the Panel's long part. Own changes it once, Form empties it, and
    // the move to nullptr, already empty, emits nothing. That makes three signals.
    ApplicationHints().HintMouseMove(Button); // the parent's
    ApplicationHints().HintMouseMove(Panel);  // same text: no event
    ApplicationHints().HintMouseMove(Own);
    ApplicationHints().HintMouseMove(Own);
    ApplicationHints().HintMouseMove(Form);   // no hint anywhere: emptied
    ApplicationHints().HintMouseMove(nullptr);
    QCOMPARE(Seen, QStringList({"Panel", "Own long", ""}));
    QCOMPARE(Spy.count(), 3);
    // The signal passes the hints object itself as its argument.
    QCOMPARE(Spy.first().first().value<QObject*>(), &ApplicationHints());
}

void TestHints::enterAndLeaveFollowThePointer()
{
    QSignalSpy Spy(&ApplicationHints(), &TApplicationHints::OnHint);
    // Entering a nested control enters each parent first; the hint changes once, to the control's.
    for (QWidget* W : {Form, Panel, Own}) {
        QEnterEvent Enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(W, &Enter);
    }
    QCoreApplication::processEvents();
    QCOMPARE(ApplicationHints().Hint(), QStringLiteral("Own long"));
    QCOMPARE(Spy.count(), 1);

    // Leaving it for its parent shows the parent's hint; leaving the window empties the hint.
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Own, &Leave);
    QCoreApplication::processEvents();
    QCOMPARE(ApplicationHints().Hint(), QStringLiteral("Panel"));
    QApplication::sendEvent(Panel, &Leave);
    QApplication::sendEvent(Form, &Leave);
    QCoreApplication::processEvents();
    QCOMPARE(ApplicationHints().Hint(), QString());
    // One more signal each for "Panel" and the empty hint makes three in all.
    QCOMPARE(Spy.count(), 3);
}

void TestHints::popUpOnlyWhereAsked_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("tip");

    // Setup steps are comma-separated. A parent's setting reaches Own, Own's own "off" overrides
    // its parent, and the application's "off" overrides everything. Button shows its parent's
    // short part, and the tooltip shows a line break where the hint had a carriage return.
    QTest::newRow("nobody asked") << "" << "";
    QTest::newRow("asked on the control") << "own" << "Own\nshort";
    QTest::newRow("asked on the parent") << "panel" << "Own\nshort";
    QTest::newRow("control says no") << "panel,own-off" << "";
    QTest::newRow("application says no") << "own,app-off" << "";
    QTest::newRow("parent's short part") << "button" << "P";
}

void TestHints::popUpOnlyWhereAsked()
{
    QFETCH(QString, setup);
    QFETCH(QString, tip);

    QWidget* Target = Own;
    const QStringList Steps = setup.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& Step : Steps) {
        if (Step == QLatin1String("own"))
            setShowHint(Own, true);
        else if (Step == QLatin1String("own-off"))
            setShowHint(Own, false);
        else if (Step == QLatin1String("panel"))
            setShowHint(Panel, true);
        else if (Step == QLatin1String("app-off"))
            ApplicationHints().setShowHint(false);
        else if (Step == QLatin1String("button")) {
            setShowHint(Button, true);
            Target = Button;
        }
    }
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form));
    QHelpEvent Help(QEvent::ToolTip, QPoint(1, 1), Target->mapToGlobal(QPoint(1, 1)));
    QVERIFY(QApplication::sendEvent(Target, &Help)); // handled either way: Qt shows nothing of its own
    // When no tooltip is visible, the expected text is empty.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
}

void TestHints::numberedCursors()
{
    // With nothing registered, number 3 gives the plain arrow, while the named constants map to
    // Qt's own shapes.
    QCOMPARE(Screen().Cursors(3).shape(), Qt::ArrowCursor);
    QCOMPARE(Screen().Cursors(crHandPoint).shape(), Qt::PointingHandCursor);
    QCOMPARE(Screen().Cursors(crDrag).shape(), Qt::DragCopyCursor);

    QTemporaryDir Dir;
    QImage Picture(32, 32, QImage::Format_ARGB32);
    Picture.fill(Qt::red);
    const QString File = Dir.filePath(QStringLiteral("CURSOR_3.png"));
    QVERIFY(Picture.save(File));
    QVERIFY(Screen().RegisterCursor(3, File, QPoint(5, 7)));
    // A picture file that does not exist is refused, and that number keeps the default arrow.
    QVERIFY(!Screen().RegisterCursor(8, Dir.filePath(QStringLiteral("CURSOR_8.png")), QPoint()));
    QCOMPARE(Screen().Cursors(3).shape(), Qt::BitmapCursor);
    QCOMPARE(Screen().Cursors(3).hotSpot(), QPoint(5, 7));
    // The red pixel shows the cursor was built from the saved picture.
    QCOMPARE(Screen().Cursors(3).pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(Screen().Cursors(8).shape(), Qt::ArrowCursor); // missing picture: the default arrow

    setScreenCursor(Panel, 3);
    QCOMPARE(Panel->cursor().shape(), Qt::BitmapCursor);
    // Releasing drops every registered cursor, and number 3 falls back to the arrow.
    Screen().ReleaseCursors();
    QCOMPARE(Screen().Cursors(3).shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
