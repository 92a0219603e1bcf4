#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

// A double click on W at Pos as the window system delivers it (QTest's widget overload sends the
// double-click event alone): press, release, second press, release, with WhileHeld run while the
// second press is held. W must be shown.
inline void DoubleClick(QWidget* W, Qt::MouseButton Button, QPoint Pos, const std::function<void()>& WhileHeld = {})
{
    QWindow* window = W->window()->windowHandle();
    const QPointF local = window->mapFromGlobal(W->mapToGlobal(Pos));
    const QPointF global = W->mapToGlobal(QPointF(Pos));
    int& stamp = QTest::lastMouseTimestamp;
    // Well apart from any earlier click, then two presses within the double-click time.
    stamp += 2 * QTest::mouseDoubleClickInterval;
    for (int press = 0; press < 2; ++press) {
        qt_handleMouseEvent(window, local, global, Button, Button, QEvent::MouseButtonPress, Qt::NoModifier, ++stamp);
        if (press == 1 && WhileHeld)
            WhileHeld();
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Button, QEvent::MouseButtonRelease, Qt::NoModifier,
                            ++stamp);
    }
    stamp += 2 * QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
}
