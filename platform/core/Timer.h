#pragma once

// Usage
//   A form keeps its timers as members named as in its layout and connects their event:
//     Timer1 = new TTimer(this); Timer1->setInterval(1000); Timer1->setEnabled(false);
//     connect(Timer1, &TTimer::OnTimer, this, &TfrmVIZFragen::Timer1Timer);
//   In the program a TTimer runs on a QTimer. A test creates a TTestClock (tests/common/TestClock.h)
//   before or after the form: while it lives, every TTimer waits for the test to move time on,
//     TTestClock Clock; Form.StartBClick(nullptr); Clock.Advance(30 * 60 * 1000); // 30 minutes at once
//   and Clock.Now() / ClockNow() give the wall-clock reading that moves with it.
//   When the TTestClock goes, the timers that are still on run on Qt's timers again.

#include <QDateTime>
#include <QObject>
#include <QTimer>

class TTimer;

// What drives the timers. The program uses Qt's timers (no clock installed); a test installs a
// manual one. Start schedules the first tick Interval ms from the clock's now and replaces any
// earlier schedule of that timer; a timer that ticks is due again Interval ms later.
class TTimerClock
{
public:
    virtual ~TTimerClock() = default;
    virtual void Start(TTimer* Timer, int Interval) = 0;
    virtual void Stop(TTimer* Timer) = 0;
    virtual QDateTime Now() const = 0;
};

// Installs Clock for every timer, moving the running ones over; nullptr restores Qt's timers.
void setTimerClock(TTimerClock* Clock);
// The current date and time: the installed clock's, else the system's.
QDateTime ClockNow();

// The class library's timer: fires OnTimer every Interval milliseconds while Enabled.
// An Interval of 0 fires nothing. Changing Interval while enabled starts the period anew.
class TTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    explicit TTimer(QObject* Owner = nullptr);
    ~TTimer() override;

    int Interval() const { return FInterval; }
    void setInterval(int Value);
    bool Enabled() const { return FEnabled; }
    void setEnabled(bool Value);
    // Whether the timer is waiting for its next tick.
    bool Running() const { return FEnabled && FInterval > 0; }

    // One tick: the clock calls it when the timer is due.
    void DoTimer();

Q_SIGNALS:
    void OnTimer(QObject* Sender);

private:
    friend void setTimerClock(TTimerClock* Clock);
    void UpdateTimer();
    void Halt();

    int FInterval = 1000;
    bool FEnabled = true;
    QTimer FQtTimer;
};
