/*
 * Keeps a list of every live TTimer so that installing or removing a clock can move the running
 * timers between that clock and each timer's own QTimer. Each timer arms itself again through
 * UpdateTimer whenever Interval or Enabled changes.
 */
#include "Timer.h"

#include <QList>

namespace {

TTimerClock* InstalledClock = nullptr;

// Every live timer, so that a new clock can take over the running ones.
QList<TTimer*>& Timers()
{
    static QList<TTimer*> List;
    return List;
}

} // namespace

void setTimerClock(TTimerClock* Clock)
{
    if (Clock == InstalledClock)
        return;
    // The list is copied before the loops. Every timer is halted on the old clock before any is
    // started on the new one, so no timer stays scheduled on both.
    const QList<TTimer*> All = Timers();
    for (TTimer* Timer : All)
        Timer->Halt();
    InstalledClock = Clock;
    for (TTimer* Timer : All)
        Timer->UpdateTimer();
}

QDateTime ClockNow()
{
    return InstalledClock ? InstalledClock->Now() : QDateTime::currentDateTime();
}

TTimer::TTimer(QObject* Owner)
    : QObject(Owner)
{
    Timers().append(this);
    connect(&FQtTimer, &QTimer::timeout, this, &TTimer::DoTimer);
    // The defaults are 1000 ms and enabled, so a new timer starts ticking at once unless its owner
    // disables it.
    UpdateTimer();
}

TTimer::~TTimer()
{
    Halt();
    Timers().removeOne(this);
}

void TTimer::setInterval(int Value)
{
    Value = qMax(0, Value);
    if (Value == FInterval)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::setEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::DoTimer()
{
    Q_EMIT OnTimer(this);
}

void TTimer::Halt()
{
    if (InstalledClock)
        InstalledClock->Stop(this);
    else
        FQtTimer.stop();
}

void TTimer::UpdateTimer()
{
    Halt();
    if (!Running())
        return;
    if (InstalledClock)
        InstalledClock->Start(this, FInterval);
    else
        FQtTimer.start(FInterval);
}
