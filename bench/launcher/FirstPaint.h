#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>

// Ends the program once the watched window has painted for the first time, and prints on standard
// output the moment (monotonic clock, ms) its first paint was through: the window and all its children
// drawn and flushed, the next turn of the event loop. What follows (closing down) is not start-up.
class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(QObject* Window) { Window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && !FSeen) {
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
    bool FSeen = false;
};
