/*
 * Tests TTimer against TTestClock, which, while it exists, runs timers on simulated time and fires
 * the due ones when Advance moves it forward. The cases cover defaults and property access, tick
 * order across timers, handlers that enable, disable or retime timers, deleting a timer in its own
 * handler, and moving a running timer from real time to test time and back. TTickLog records each
 * tick as the timer's name plus Clock->Elapsed() at that moment.
 */
#include "TestClock.h"
#include "Timer.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The clock's time of every tick, with the timer's name.
struct TTickLog
{
    // Must be set before any watched timer fires, since the handler dereferences it.
    const TTestClock* Clock = nullptr;
    QStringList Ticks;
    void Watch(TTimer* Timer, const QString& Name)
    {
        // The lambda captures this, so the log must outlive the watched timers; each test declares
        // the log before its timers.
        QObject::connect(Timer, &TTimer::OnTimer, Timer,
                         [this, Name](QObject*) { Ticks.append(Name + QString::number(Clock->Elapsed())); });
    }
};

} // namespace

class TestTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAsTheClassLibrary();
    void thirtyMinuteCountdownInAMoment();
    void firesInTimeOrder_data();
    void firesInTimeOrder();
    void handlersChangeTimersFromTheirMoment();
    void unchangedValuesKeepThePeriod();
    void timerDeletedInItsHandler();
    void realTimersBeforeAndAfterTheTestClock();
};

void TestTimer::startsAsTheClassLibrary()
{
    TTestClock Clock;
    TTimer Timer;
    // A new timer is enabled with a 1000 ms period and is scheduled at once.
    QCOMPARE(Timer.Interval(), 1000);
    QVERIFY(Timer.Enabled());
    QVERIFY(Clock.IsScheduled(&Timer));
    // Interval and Enabled are also Qt properties; setProperty returns true only for a declared
    // property.
    QCOMPARE(Timer.property("Interval").toInt(), 1000);
    QVERIFY(Timer.setProperty("Enabled", false));
    QVERIFY(!Clock.IsScheduled(&Timer));

    // A period of 0 (or less) fires nothing, even when enabled.
    QSignalSpy Spy(&Timer, &TTimer::OnTimer);
    // A negative interval is stored as 0, which leaves the timer unscheduled.
    Timer.setInterval(-5);
    Timer.setEnabled(true);
    QCOMPARE(Timer.Interval(), 0);
    QVERIFY(!Clock.IsScheduled(&Timer));
    Clock.Advance(10000);
    QCOMPARE(Spy.count(), 0);
}

void TestTimer::thirtyMinuteCountdownInAMoment()
{
    TTestClock Clock;
    const QDateTime Begin = Clock.Now();
    TTimer Timer1;
    Timer1.setEnabled(false);
    int Remaining = 30 * 60;
    int Ticks = 0;
    connect(&Timer1, &TTimer::OnTimer, &Timer1, [&](QObject* Sender) {
        QCOMPARE(Sender, &Timer1);
        ++Ticks;
        if (--Remaining == 0)
            Timer1.setEnabled(false);
    });
    Timer1.setEnabled(true);

    // At 1,799,999 ms, 1799 one-second ticks have fired; the last tick falls at exactly 1,800,000.
    Clock.Advance(30 * 60 * 1000 - 1);
    QCOMPARE(Remaining, 1);
    Clock.Advance(1);
    QCOMPARE(Remaining, 0);
    Clock.Advance(60 * 60 * 1000); // stopped: nothing more
    QCOMPARE(Ticks, 1800);
    // The clock has moved 30 + 60 minutes in total, and the global ClockNow follows the test
    // clock.
    QCOMPARE(Clock.Now(), Begin.addSecs(90 * 60));
    QCOMPARE(ClockNow(), Clock.Now());
}

void TestTimer::firesInTimeOrder_data()
{
    QTest::addColumn<QList<int>>("intervals");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QStringList>("ticks");

    QTest::newRow("two periods interleave") << QList<int>{300, 500} << QList<int>{1000}
                                            << QStringList{"a300", "b500", "a600", "a900", "b1000"};
    // At 1500 both timers are due: b's tick was scheduled at 1000 and a's at 1200, so b fires
    // first.
    QTest::newRow("same moment: the earlier scheduled first")
        << QList<int>{300, 500} << QList<int>{1500}
        << QStringList{"a300", "b500", "a600", "a900", "b1000", "a1200", "b1500", "a1500"};
    // 100 + 49 + 1 reaches 150 for the first tick; 149 + 1 reaches 300 for the second.
    QTest::newRow("small steps add up") << QList<int>{150} << QList<int>{100, 49, 1, 149, 1}
                                        << QStringList{"a150", "a300"};
    QTest::newRow("one step over many periods") << QList<int>{20, 6000} << QList<int>{6000}
                                                << QStringList{} /* filled below */;
}

void TestTimer::firesInTimeOrder()
{
    QFETCH(QList<int>, intervals);
    QFETCH(QList<int>, steps);
    QFETCH(QStringList, ticks);

    TTestClock Clock;
    TTickLog Log{&Clock, {}};
    std::vector<std::unique_ptr<TTimer>> Timers;
    for (qsizetype i = 0; i < intervals.size(); ++i) {
        Timers.push_back(std::make_unique<TTimer>());
        Timers.back()->setInterval(intervals[i]);
        // Timers are named 'a', 'b', … in the order of their intervals.
        Log.Watch(Timers.back().get(), QString(QChar(char16_t(u'a' + i))));
    }
    if (ticks.isEmpty()) {
        // a ticks every 20 ms up to 5980 (299 ticks). At 6000, b (scheduled at 0) fires before a
        // (scheduled at 5980).
        for (int t = 20; t < 6000; t += 20)
            ticks.append(QStringLiteral("a%1").arg(t));
        ticks << QStringLiteral("b6000") << QStringLiteral("a6000");
    }
    for (int Step : steps)
        Clock.Advance(Step);
    QCOMPARE(Log.Ticks, ticks);
}

void TestTimer::handlersChangeTimersFromTheirMoment()
{
    TTestClock Clock;
    TTickLog Log{&Clock, {}};
    TTimer Timer3, Timer4, Timer5;
    Timer3.setInterval(1500);
    Timer4.setInterval(20);
    Timer5.setInterval(300);
    Timer4.setEnabled(false);
    Timer5.setEnabled(false);
    Log.Watch(&Timer3, QStringLiteral("t3@"));
    Log.Watch(&Timer4, QStringLiteral("t4@"));
    Log.Watch(&Timer5, QStringLiteral("t5@"));
    // A one-shot chain as the simulator's pointer hints run it: 3 starts 4, 4 starts 5.
    connect(&Timer3, &TTimer::OnTimer, &Timer3, [&] {
        Timer3.setEnabled(false);
        Timer4.setEnabled(true);
    });
    connect(&Timer4, &TTimer::OnTimer, &Timer4, [&] {
        Timer4.setEnabled(false);
        Timer5.setEnabled(true);
    });
    // Timer5 slows down after its second tick.
    int Blinks = 0;
    connect(&Timer5, &TTimer::OnTimer, &Timer5, [&] {
        if (++Blinks == 2)
            Timer5.setInterval(1000);
    });

    Clock.Advance(4000);
    // Timer3 fires at 1500 and enables Timer4, which fires at 1520 and enables Timer5. Timer5
    // ticks at 1820 and 2120, switches to 1000 ms, and ticks at 3120; its next tick, 4120, lies
    // past 4000.
    QCOMPARE(Log.Ticks, QStringList({"t3@1500", "t4@1520", "t5@1820", "t5@2120", "t5@3120"}));
    QVERIFY(!Clock.IsScheduled(&Timer3));
    QVERIFY(!Clock.IsScheduled(&Timer4));
}

void TestTimer::unchangedValuesKeepThePeriod()
{
    TTestClock Clock;
    TTickLog Log{&Clock, {}};
    TTimer Timer;
    Log.Watch(&Timer, QStringLiteral("t"));
    Clock.Advance(700);
    Timer.setEnabled(true);   // already on: the period runs on
    Timer.setInterval(1000);  // unchanged: likewise
    Clock.Advance(300);
    Timer.setInterval(500);   // changed: starts anew from now (1000)
    Clock.Advance(1000);
    Timer.setEnabled(false);
    Timer.setEnabled(true);   // off and on: anew from now (2000)
    Clock.Advance(400);
    QCOMPARE(Log.Ticks, QStringList({"t1000", "t1500", "t2000"}));
    Clock.Advance(100);
    QCOMPARE(Log.Ticks.last(), QStringLiteral("t2500"));
}

void TestTimer::timerDeletedInItsHandler()
{
    TTestClock Clock;
    // Allocated on the heap so its own handler can delete it.
    auto* Timer = new TTimer;
    Timer->setInterval(100);
    TTimer Other;
    Other.setInterval(150);
    QSignalSpy OtherSpy(&Other, &TTimer::OnTimer);
    connect(Timer, &TTimer::OnTimer, Timer, [Timer] { delete Timer; });
    Clock.Advance(1000);
    // The clock must drop the deleted timer and keep running Other, which ticks at 150, 300, …,
    // 900: six times.
    QCOMPARE(OtherSpy.count(), 6);
}

void TestTimer::realTimersBeforeAndAfterTheTestClock()
{
    TTimer Timer;
    Timer.setInterval(5);
    QSignalSpy Spy(&Timer, &TTimer::OnTimer);
    // Without a test clock, the timer runs on real time.
    QTRY_VERIFY_WITH_TIMEOUT(Spy.count() > 0, 1000);
    {
        TTestClock Clock;
        Spy.clear();
        QTest::qWait(30);
        // Creating the clock moves the already-running timer onto test time.
        QCOMPARE(Spy.count(), 0); // the running timer moved to test time
        Clock.Advance(5);
        QCOMPARE(Spy.count(), 1);
        QVERIFY(qAbs(ClockNow().msecsTo(QDateTime::currentDateTime())) > 1000);
    }
    Spy.clear();
    // After the clock is destroyed, the timer fires on real time again, and ClockNow is back near
    // the wall clock.
    QTRY_VERIFY_WITH_TIMEOUT(Spy.count() > 0, 1000);
    QVERIFY(qAbs(ClockNow().msecsTo(QDateTime::currentDateTime())) < 1000);
}

QTEST_GUILESS_MAIN(TestTimer)
#include "tst_timer.moc"
