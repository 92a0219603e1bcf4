// The simulator window on a real X display with a window manager (run through on-x-display.sh): the
// mouse presses and releases come from the X server, as a learner's mouse gives them, so a control
// that is disabled while a button is held on it never sees the release.
#include "start.h"

#include "MemoryMixer.h"
#include "RecordingWaveOutput.h"
#include "Swivels.h"
#include "TestClock.h"
#include "Timer.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Drumola;

namespace {

QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

bool Xdotool(const QStringList& Arguments)
{
    return QProcess::execute(U("xdotool"), Arguments) == 0;
}

} // namespace

class TestSimulatorDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void knobStaysOnThePraisedChannel_data();
    void knobStaysOnThePraisedChannel();

private:
    TMemoryMixer FMixer;
    TRecordingWaveOutput FOutput;
    TScopedSpeakerMixer FMixerGuard{FMixer};
    TScopedWaveOutput FOutputGuard{FOutput};
};

void TestSimulatorDesktop::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (tests/common/on-x-display.sh)");
    if (QStandardPaths::findExecutable(U("xdotool")).isEmpty())
        QSKIP("needs xdotool for real mouse presses");
}

void TestSimulatorDesktop::knobStaysOnThePraisedChannel_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("button"); // xdotool's button number: 1 left, 3 right
    QTest::addColumn<int>("channel");
    QTest::newRow("exercise 4, left button down to 10") << 4 << 1 << 10;
    QTest::newRow("exercise 3, left button down to 22") << 3 << 1 << 22;
    QTest::newRow("exercise 3, right button up to 22") << 3 << 3 << 22;
}

// The exercise locks and disables the channel knob on the channel it asks for while the learner still
// holds the button; the release goes nowhere. When the exercise ends and the knob is free again, it
// must not go on turning by itself.
void TestSimulatorDesktop::knobStaysOnThePraisedChannel()
{
    QFETCH(int, exercise);
    QFETCH(int, button);
    QFETCH(int, channel);
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QString::fromLatin1(DEMO_TASKS), dir.path() + U("/AUFGABEDemo.tvs")));
    DataDir = dir.path();
    TTestClock clock;
    TfrmStart form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form, 20000));
    // The window manager maximises the window a moment later; the knob is found where it ends up.
    QTest::qWait(1000);

    (exercise == 4 ? form.A3 : form.A5)->trigger();
    if (exercise == 3) {
        form.AufB->trigger();
        // Turning up reaches 22 only from below it.
        if (button == 3)
            form.tSwivel3->SetValue(20);
    }
    const QString start = form.L_FD7->text();
    const QPoint centre = form.tSwivel3->mapToGlobal(form.tSwivel3->rect().center());
    QVERIFY(Xdotool({U("mousemove"), QString::number(centre.x()), QString::number(centre.y())}));
    QVERIFY(Xdotool({U("mousedown"), QString::number(button)}));
    QTRY_VERIFY_WITH_TIMEOUT(form.Label9->text().startsWith(U("Richtig")), 20000);
    QVERIFY(!form.tSwivel3->isEnabled());
    QVERIFY(Xdotool({U("mouseup"), QString::number(button)}));
    QTest::qWait(300);
    QCOMPARE(form.L_FD7->text(), QString::number(channel));

    // Six seconds later the exercise is over and the knob free; the pointer is still on it.
    clock.Advance(6000);
    QCOMPARE(form.Label7->text(), U(NoTask));
    QVERIFY(form.tSwivel3->isEnabled());
    QTest::qWait(1000);
    QCOMPARE(form.L_FD7->text(), QString::number(channel));
    QVERIFY(form.L_FD7->text() != start);
    form.close();
}

QTEST_MAIN(TestSimulatorDesktop)
#include "tst_simulator_desktop.moc"
