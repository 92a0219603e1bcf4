#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Ends the program right after the watched window has painted for the first time.
class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(QObject* Window) { Window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};
