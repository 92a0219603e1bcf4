#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>

// Ends the program once the watched window has painted for the first time as it stays: maximised, its
// frame filling the screen's work area (a paint at another size is followed by a second one at once), or
// where AtItsPlace, when given, says the window stays.
// Prints on standard output the moment (monotonic clock, ms) that paint was through: the window and all
// its children drawn and flushed, the next turn of the event loop. What follows (closing down) is not
// start-up.
class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(QWidget* Window, std::function<bool()> AtItsPlace = {})
        : FWindow(Window), FAtItsPlace(std::move(AtItsPlace))
    {
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && !FSeen && AtItsPlace()) {
            FSeen = true;
            QTimer::singleShot(0, qApp, [] {
                timespec t;
                clock_gettime(CLOCK_MONOTONIC, &t);
                std::printf("%.3f\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool AtItsPlace() const
    {
        if (FAtItsPlace)
            return FAtItsPlace();
        const QScreen* screen = FWindow->screen();
        return (FWindow->windowState() & Qt::WindowMaximized) && screen
               && FWindow->frameGeometry() == screen->availableGeometry();
    }

    QWidget* FWindow;
    std::function<bool()> FAtItsPlace;
    bool FSeen = false;
};
