// The radio-set simulator as the learner sees it: the launcher started on a real X display with a
// window manager (run through on-x-display.sh), the simulator opened from it, the set switched on, its
// channel knob turned a step and an exercise chosen, each by real clicks and keys. The set's display
// and the exercise line are read from the X server's picture of the window.
#include "XScreen.h"

#include <QDir>
#include <QTest>

using namespace XScreen;

namespace {

// The set keeps its size and stands where the window puts it: it is found in the picture as the box of
// its dark body, and its parts lie at their places in it.
const QRect SetDisplay(130, 34, 160, 66);
const QRect ChannelNumber(236, 54, 56, 46);
const QRect PowerKey(59, 161, 48, 20);
const QRect ChannelKnob(193 - 2, 148 - 3, 95, 95);
// The tool bar and the exercise line stretch with the window from a layout of 792 x 566; the line keeps
// its distance from the bottom.
const QSize Designed(792, 566);
const QRect TasksButton(1 + 420, 1, 210, 22);
const QRect ExerciseLine(1 + 112, 428 + 18 - 566, 660, 20);

// The box of the set's dark body, between the tool bar and the exercise area.
QRect SetBox(const QImage& Picture)
{
    QRect box;
    for (int y = 40; y < Picture.height() - 160; ++y)
        for (int x = 0; x < Picture.width(); ++x) {
            const QRgb p = Picture.pixel(x, y);
            if (qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class TestSimulatorScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void displayShowsEachStep();

private:
    // A part of the set in the window.
    QRect Place(const QRect& R) const { return R.translated(FSet.topLeft()); }
    // Waits until Area (in the window) shows text (and, when Before is given, something else than Before there).
    bool ShowsText(const QString& Step, const QRect& Area, const QImage& Before = {});

    TDisplay FDisplay;
    TWindowLook FWindow;
    QRect FSet;
    QString FFailure;
};

void TestSimulatorScreen::initTestCase()
{
    const QString missing = MissingForScreenTest(FDisplay);
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
}

bool TestSimulatorScreen::ShowsText(const QString& Step, const QRect& Area, const QImage& Before)
{
    QImage picture;
    const bool shown = WaitFor(
        [&] {
            picture = FDisplay.Picture(FWindow.Id);
            return !picture.isNull() && InkRows(picture, Area) >= TextRows
                   && (Before.isNull() || picture.copy(Area) != Before);
        },
        20000);
    if (!shown) {
        const QString file = KeepPicture(picture, "tst_simulator_screen");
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
    QVERIFY2(WaitFor([&] { return SetBox(FDisplay.Picture(FWindow.Id)).size() == QSize(388, 249); }, 20000),
             "no set seen in the window");
    FSet = SetBox(FDisplay.Picture(FWindow.Id));

    Click(FWindow.Id, Place(PowerKey).center());
    QVERIFY2(ShowsText(QString::fromLatin1("switched on"), Place(SetDisplay)), qPrintable(FFailure));
    QVERIFY2(ShowsText(QString::fromLatin1("switched on, channel"), Place(ChannelNumber)), qPrintable(FFailure));

    // The right button held on the channel knob turns it to the right step by step until it is let go.
    QImage before = FDisplay.Picture(FWindow.Id).copy(Place(ChannelNumber));
    MovePointer(FWindow.Id, Place(ChannelKnob).center());
    MouseButton(3, true);
    const bool turned = ShowsText(QString::fromLatin1("knob turned a step"), Place(ChannelNumber), before);
    MouseButton(3, false);
    QVERIFY2(turned, qPrintable(FFailure));

    // "Aufgaben", then its third exercise, "Kanalauswahl", by the menu's keys.
    const QStringList windows = VisibleWindows(launcher.Pid());
    const QRect line = Scaled(ExerciseLine, QSize(Designed.width(), 1), QRect(0, FWindow.Size.height(), FWindow.Size.width(), 1));
    before = FDisplay.Picture(FWindow.Id).copy(line);
    const QRect tasks = Scaled(TasksButton, QSize(Designed.width(), 1), QRect(0, 0, FWindow.Size.width(), 1));
    Click(FWindow.Id, tasks.center());
    QVERIFY2(WaitFor([&] { return VisibleWindows(launcher.Pid()).size() > windows.size(); }, 20000),
             "the exercises' menu does not open");
    Key("Down");
    Key("Down");
    Key("Down");
    Key("Return");
    QVERIFY2(ShowsText(QString::fromLatin1("exercise loaded, its line"), line, before), qPrintable(FFailure));
    QVERIFY2(ShowsText(QString::fromLatin1("exercise loaded, the display"), Place(SetDisplay)), qPrintable(FFailure));
    QVERIFY(launcher.Running());
}

QTEST_GUILESS_MAIN(TestSimulatorScreen)
#include "tst_simulator_screen.moc"
