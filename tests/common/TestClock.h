#pragma once

#include "Timer.h"

#include <QList>

// Manual time for every TTimer while it lives (the real timers come back when it goes).
// Advance fires the due timers in time order, each as often as its period fits, and leaves
// the clock at the end of the span; a timer started, re-timed or stopped by a handler counts
// from the moment that handler runs.
class TTestClock : public TTimerClock
{
public:
    explicit TTestClock(const QDateTime& Start = QDateTime(QDate(2026, 3, 2), QTime(9, 0)))
        : FStart(Start)
    {
        setTimerClock(this);
    }
    ~TTestClock() override { setTimerClock(nullptr); }
    TTestClock(const TTestClock&) = delete;
    TTestClock& operator=(const TTestClock&) = delete;

    void Advance(qint64 Ms)
    {
        const qint64 End = FNow + Ms;
        for (;;) {
            qsizetype Next = -1;
            for (qsizetype i = 0; i < FDue.size(); ++i)
                if (FDue[i].Due <= End
                    && (Next < 0 || FDue[i].Due < FDue[Next].Due
                        || (FDue[i].Due == FDue[Next].Due && FDue[i].Order < FDue[Next].Order)))
                    Next = i;
            if (Next < 0)
                break;
            TTimer* Timer = FDue[Next].Timer;
            FNow = FDue[Next].Due;
            // Due again one period on, unless the handler stops or restarts it.
            FDue[Next].Due = FNow + Timer->Interval();
            FDue[Next].Order = ++FOrder;
            Timer->DoTimer();
        }
        FNow = End;
    }

    QDateTime Now() const override { return FStart.addMSecs(FNow); }
    qint64 Elapsed() const { return FNow; }
    bool IsScheduled(const TTimer* Timer) const { return Find(Timer) >= 0; }

    void Start(TTimer* Timer, int Interval) override
    {
        Stop(Timer);
        FDue.append({Timer, FNow + Interval, ++FOrder});
    }
    void Stop(TTimer* Timer) override
    {
        const qsizetype i = Find(Timer);
        if (i >= 0)
            FDue.remove(i);
    }

private:
    struct TDue
    {
        TTimer* Timer;
        qint64 Due;
        quint64 Order;
    };
    qsizetype Find(const TTimer* Timer) const
    {
        for (qsizetype i = 0; i < FDue.size(); ++i)
            if (FDue[i].Timer == Timer)
                return i;
        return -1;
    }

    QDateTime FStart;
    qint64 FNow = 0;
    quint64 FOrder = 0;
    QList<TDue> FDue;
};
