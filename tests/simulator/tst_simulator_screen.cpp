// The radio-set simulator as the learner sees it: the launcher started on a real X display with a
// window manager (run through on-x-display.sh), the simulator opened from it, the set switched on, its
// channel knob turned a step and an exercise chosen, each by real clicks and keys. The set's display
// and the exercise line are read from the X server's picture of the window.
#include "XScreen.h"

#include <QDir>
#include <QTest>

using namespace XScreen;

namespace {

// The simulator's window is laid out at 792 x 566 and scaled whole.
const QSize Designed(792, 566);
// The set stands at (200, 50); its display's text lies between its left edge and the channel number.
const QRect Display(200 + 130, 50 + 34, 160, 66);
const QRect ChannelNumber(200 + 236, 50 + 54, 56, 46);
const QRect PowerKey(200 + 59, 50 + 161, 48, 20);
const QRect ChannelKnob(200 + 193 - 2, 50 + 148 - 3, 95, 95);
const QRect TasksButton(1 + 420, 2 - 1, 210, 22);
const QRect ExerciseLine(1 + 112, 428 + 18, 660, 20);

} // namespace

class TestSimulatorScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void displayShowsEachStep();

private:
    QRect Place(const QRect& R) const { return Scaled(R, Designed, QRect(QPoint(0, 0), FWindow.Size)); }
    // Waits until Area shows text (and, when Before is given, something else than Before there).
    bool ShowsText(const QString& Step, const QRect& Area, const QImage& Before = {});

    TDisplay FDisplay;
    TWindowLook FWindow;
    QString FFailure;
};

void TestSimulatorScreen::initTestCase()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") || !FDisplay.Connected())
        QSKIP("needs an X display (tests/common/on-x-display.sh)");
    if (QStandardPaths::findExecutable(QString::fromLatin1("xdotool")).isEmpty())
        QSKIP("needs xdotool for real clicks and keys");
}

bool TestSimulatorScreen::ShowsText(const QString& Step, const QRect& Area, const QImage& Before)
{
    QImage picture;
    const bool shown = WaitFor(
        [&] {
            picture = FDisplay.Picture(FWindow.Id);
            return !picture.isNull() && InkRows(picture, Place(Area)) >= TextRows
                   && (Before.isNull() || picture.copy(Place(Area)) != Before);
        },
        10000);
    if (!shown) {
        const QString file = QDir::current().absoluteFilePath(
            QString::fromLatin1("tst_simulator_screen-%1x%2-failed.png").arg(picture.width()).arg(picture.height()));
        picture.save(file);
        FFailure = QString::fromLatin1("%1: nothing new shown on the screen (picture: %2)").arg(Step, file);
    }
    return shown;
}

void TestSimulatorScreen::displayShowsEachStep()
{
    TLauncher launcher;
    QVERIFY(launcher.Start(QString::fromLatin1(OLVARO_BIN_DIR), QString::fromLatin1(OLVARO_DATA_DIR)));
    FWindow = OpenModule(FDisplay, 150, QString::fromUtf8("^Morvane Lernsoftware – Gerätebedienung"));
    QVERIFY2(FWindow.Id, "no simulator window");

    Click(FWindow.Id, Place(PowerKey).center());
    QVERIFY2(ShowsText(QString::fromLatin1("switched on"), Display), qPrintable(FFailure));
    QVERIFY2(ShowsText(QString::fromLatin1("switched on, channel"), ChannelNumber), qPrintable(FFailure));

    // A click of the left button on the channel knob turns it one step.
    QImage before = FDisplay.Picture(FWindow.Id).copy(Place(ChannelNumber));
    const QRect knob = Place(ChannelKnob);
    Click(FWindow.Id, knob.center() + QPoint(knob.width() / 4, 0));
    QVERIFY2(ShowsText(QString::fromLatin1("knob turned a step"), ChannelNumber, before), qPrintable(FFailure));

    // "Aufgaben", then its third exercise, "Kanalauswahl", by the menu's keys.
    const QStringList windows = VisibleWindows(launcher.Pid());
    before = FDisplay.Picture(FWindow.Id).copy(Place(ExerciseLine));
    Click(FWindow.Id, Place(TasksButton).center());
    QVERIFY2(WaitFor([&] { return VisibleWindows(launcher.Pid()).size() > windows.size(); }, 10000),
             "the exercises' menu does not open");
    Key("Down");
    Key("Down");
    Key("Down");
    Key("Return");
    QVERIFY2(ShowsText(QString::fromLatin1("exercise loaded, its line"), ExerciseLine, before), qPrintable(FFailure));
    QVERIFY2(ShowsText(QString::fromLatin1("exercise loaded, the display"), Display), qPrintable(FFailure));
    QVERIFY(launcher.Running());
}

QTEST_GUILESS_MAIN(TestSimulatorScreen)
#include "tst_simulator_screen.moc"
