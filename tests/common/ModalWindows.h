#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

inline int& ModalWatchGeneration()
{
    static int Generation = 0;
    return Generation;
}

// Lets a test see the next modal window a handler opens: once it is up, Inspect runs on it, and the
// window is closed afterwards unless Inspect closed it. Call it right before the handler.
inline void WhenModal(std::function<void(QWidget* Window)> Inspect = {}, int Tries = 50)
{
    const int generation = ModalWatchGeneration();
    QTimer::singleShot(0, qApp, [Inspect, Tries, generation] {
        if (generation != ModalWatchGeneration())
            return;
        QWidget* window = QApplication::activeModalWidget();
        if (!window) {
            if (Tries > 0)
                WhenModal(Inspect, Tries - 1);
            return;
        }
        QPointer<QWidget> alive = window;
        if (Inspect)
            Inspect(window);
        if (alive && alive->isVisible())
            alive->close();
    });
}

// Drops the watches that found no window (a test's cleanup calls it, so none outlives its test).
inline void StopWatchingModals()
{
    ++ModalWatchGeneration();
}
