/*
 * Unit tests for the radio-set simulator's start form (TfrmStart) and its dialogs, run without a
 * real sound card or real message boxes. Each test builds a form on a fresh temporary data folder,
 * optionally seeded with a Funk.tvs options file, drives it through its click handlers and knob
 * values, and checks labels, colours, the fake speaker level, the recorded sounds and the recorded
 * message boxes. Fakes for mixer, wave output and message boxes are installed for the whole test
 * object, and init resets them before every test. The last two tests enter through the module
 * entry point, ShowDrumola, which runs until the form closes; so they close it from single-shot
 * timers queued beforehand.
 */
#include "start.h"

#include "Application.h"
#include "ControlTest.h"
#include "CopyrVIZ.h"
#include "ExplorerButton.h"
#include "Gpshape.h"
#include "Image.h"
#include "InfoVIZ.h"
#include "KURL2.h"
#include "MemoryMixer.h"
#include "ModuleLoader.h"
#include "Moved.h"
#include "RecordingMessageBoxes.h"
#include "RecordingWaveOutput.h"
#include "StartKonfig.h"
#include "Swivels.h"
#include "TestClock.h"
#include "Timer.h"
#include "TransBtn.h"
#include "WaveSound.h"
#include "stylesb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace Drumola;

namespace {

QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

// Records what the simulator plays instead of playing it.
struct TRecordingOutput : TWaveOutput
{
    bool Present = true;
    QStringList Played; // "SO1", "SO3 loop", "stop"
    bool DevicePresent() override { return Present; }
    // Keeps only the file's base name: a path ending in "SO3.wav" played with Loop true is
    // recorded as "SO3 loop".
    void Play(const QString& Path, bool Loop) override
    {
        // A new sound stops the one playing first; that stop belongs to the play.
        if (!Played.isEmpty() && Played.last() == U("stop"))
            Played.removeLast();
        Played.append(Path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0)
                      + (Loop ? U(" loop") : QString()));
    }
    void Stop() override { Played.append(U("stop")); }
};

// One recorder shared by every test; init clears its calls, so Boxes.size() counts only the boxes
// of the running test.
TRecordingMessageBoxes Recorder;
QList<TMessageBoxCall>& Boxes = Recorder.Calls;

// The colour a display label's text is painted in, for comparing with stored TColor numbers.
TColor ColorOf(const QLabel* Label)
{
    return TColorFromColor(Label->palette().color(QPalette::WindowText));
}

} // namespace

class TestStart : public QObject
{
    Q_OBJECT

private:
    // Made in init and deleted in cleanup, so each test starts with an empty data folder and no
    // options file.
    QTemporaryDir* FDir = nullptr;
    TMemoryMixer FMixer;
    TRecordingOutput FOutput;
    // Members are built in declaration order, so the mixer and output fakes exist before the
    // guards that take them.
    TScopedSpeakerMixer FMixerGuard{FMixer};
    TScopedWaveOutput FOutputGuard{FOutput};
    TScopedMessageBoxes FBoxesGuard{Recorder};

    QString OptionsPath() const { return FDir->path() + U("/Funk.tvs"); }
    // Writes the options file raw, so a test controls the exact keys, the CRLF line ends and any
    // malformed values.
    void WriteOptions(const QByteArray& Text)
    {
        QFile f(OptionsPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }
    // An empty array when the file is absent, so contains() checks simply fail instead of
    // erroring.
    QByteArray ReadOptions() const
    {
        QFile f(OptionsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Maps a 0..255 level onto the mixer's 16-bit range: 255 * 257 = 65535, and 77 gives 19789 on
    // both channels.
    void SetLevel(int Level) { FMixer.Left = FMixer.Right = quint32(Level * 257); }
    // Rounds back to 0..255: (19789 + 128) / 257 = 77.
    int Level() const { return int((FMixer.Left + 128) / 257); }

private Q_SLOTS:
    void init()
    {
        // The trailing slash is set on purpose; the form is expected to strip it, as the first
        // test checks.
        FDir = new QTemporaryDir;
        Drumola::DataDir = FDir->path() + U("/");
        Drumola::ProgDir = U("/opt/olvaro/");
        // The fakes are reset by assignment, so the objects handed to the guards stay the same
        // ones.
        FMixer = TMemoryMixer();
        // A non-zero starting level lets tests see the form silence the speaker and put 77 back
        // when it is destroyed.
        SetLevel(77);
        FOutput = TRecordingOutput();
        setWaveFolder(U("Drumola"));
        Boxes.clear();
    }
    void cleanup()
    {
        delete FDir;
        FDir = nullptr;
    }

    void startsOffWithDefaultsAndRestoresTheLevel();
    void startOptionsApply();
    void brokenPositionsStillLeaveTheSetOff();
    void closeWithoutPowerKeepsStoredColours();
    void closeRoundTripsSea();
    void powerOnShowsTheChannelAndLooks_data();
    void powerOnShowsTheChannelAndLooks();
    void powerOffStoresTheSteadyLabelColour();
    void powerOffEndsTheExercise();
    void dimmerCycles();
    void volumeKnobStepsTheSpeaker();
    void squelchKnobOpensAndCloses();
    void channelKnobShowsChannels_data();
    void channelKnobShowsChannels();
    void scramblerRules();
    void seaInlandEntryAndInertExercises();
    void endTaskPutsTheKnobOnTheKeptChannel();
    void failedWritesAreReportedOnceAndCloseFinishes();
    void pointerHints();
    void toolbarAndFonts_data();
    void toolbarAndFonts();
    void settingsSound_data();
    void settingsSound();
    void settingsWithoutSoundCard();
    void settingsResetNamesAndCallChannels();
    void noiseReturnsAfterTheBeep();
    void informationBoxes();
    void knobsTellWhichButtonTurnsWhichWay();
    void draggingTheRadio();
    void helpPage();
    void entryCopiesFoldersAndReleasesTheSound();
    void moduleLibraryRunsAndUnloads();
};

// With no options file every knob is at 0, the set is off with its keys disabled, and the speaker
// is muted until the form is gone.
void TestStart::startsOffWithDefaultsAndRestoresTheLevel()
{
    {
        TfrmStart form;
        QVERIFY(!form.FPowerOn);
        QCOMPARE(Drumola::DataDir, FDir->path());
        QCOMPARE(Drumola::ProgDir, U("/opt/olvaro"));
        QCOMPARE(form.tSwivel1->Value(), 0);
        QCOMPARE(form.tSwivel2->Value(), 0);
        QCOMPARE(form.tSwivel3->Value(), 0);
        QVERIFY(!form.FSeaMode);
        QVERIFY(form.FSoundOn);
        QCOMPARE(form.AufB->text(), U("Auf Seefunk &wechseln"));
        QCOMPARE(form.SCon->text(), U("Scrambler einschalten"));
        QCOMPARE(form.Label7->text(), U("Keine Aufgabe ausgewählt"));
        QCOMPARE(form.FStartVolume, 77);
        QCOMPARE(Level(), 0);
        for (QWidget* w : form.SetKeys())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!form.AufB->isEnabled());
        for (QLabel* l : form.DisplayLabels())
            QVERIFY(l->isHidden());
        QCOMPARE(TColorFromColor(form.VHFShape22->GradientToColor()), RadioSet::OffGradient);
        form.close();
    }
    // Checked after the inner block, so the level is the one restored when the form is destroyed,
    // not while it lives.
    QCOMPARE(Level(), 77);
    // Closing an unpowered form still stops output once, and nothing is played.
    QCOMPARE(FOutput.Played, QStringList{U("stop")});
}

void TestStart::startOptionsApply()
{
    // AtisCh=123 is expected to come back as "12"; PosVHF is absent, so the channel knob stays at
    // 0.
    WriteOptions("[OPTIONS]\r\nPosVol=100\r\nPosSQL=40\r\nPosVHF=57\r\nSea=1\r\nsound=0\r\nSC=1\r\nLOW=1\r\n"
                 "AtisCh=123\r\n[SEACH]\r\n16=Seenot\r\n");
    TfrmStart form;
    // PosVol=100 sets the speaker to 240 even though the set is off.
    QCOMPARE(Level(), 240);
    QCOMPARE(form.tSwivel1->Value(), 100);
    QCOMPARE(form.tSwivel2->Value(), 40);
    QCOMPARE(form.tSwivel3->Value(), 0);
    QVERIFY(form.FSeaMode);
    QVERIFY(form.FLowPower);
    QVERIFY(!form.FSoundOn);
    QCOMPARE(form.FAtisCh, U("12"));
    QCOMPARE(form.FSeaNames[16], U("Seenot"));
    QCOMPARE(form.AufB->text(), U("Auf Binnenfunk &wechseln"));
    QCOMPARE(form.SCon->text(), U("Scrambler ausschalten"));
    form.close();
}

void TestStart::brokenPositionsStillLeaveTheSetOff()
{
    // Values that are not numbers fall back to 0, while the readable Sea key still applies.
    WriteOptions("[OPTIONS]\r\nPosVol=laut\r\nPosVHF=x\r\nSea=1\r\n");
    TfrmStart form;
    QCOMPARE(form.tSwivel1->Value(), 0);
    QVERIFY(form.FSeaMode);
    for (QWidget* w : form.SetKeys())
        QVERIFY(!w->isEnabled());
    form.close();
}

void TestStart::closeWithoutPowerKeepsStoredColours()
{
    // Stored colours are read back as written, not replaced, when the set is never switched on.
    WriteOptions("[OPTIONS]\r\nDispColorGradient=4964092\r\nDispColorBack=7186680\r\nLabelColor=5329233\r\n");
    {
        TfrmStart form;
        form.close();
    }
    const QByteArray file = ReadOptions();
    QVERIFY(file.contains("DispColorGradient=4964092"));
    QVERIFY(file.contains("LabelColor=5329233"));
    // A second form on the same file shows the stored gradient and label colour once powered on.
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    QCOMPARE(TColorFromColor(form.VHFShape22->GradientToColor()), TColor(4964092));
    QCOMPARE(ColorOf(form.L_FD1), TColor(5329233));
    form.close();
}

void TestStart::closeRoundTripsSea()
{
    {
        TfrmStart form;
        form.SwitchToSea();
        form.tSwivel3->SetValue(22);
        form.close();
    }
    const QByteArray file = ReadOptions();
    // Only keys the session touched are checked; with the set never on, no display colours are
    // written.
    QVERIFY(file.contains("SEA=1"));
    QVERIFY(file.contains("PosVHF=22"));
    QVERIFY(!file.contains("DispColor"));
    TfrmStart form;
    QVERIFY(form.FSeaMode);
    QCOMPARE(form.tSwivel3->Value(), 22);
    form.close();
}

void TestStart::powerOnShowsTheChannelAndLooks_data()
{
    QTest::addColumn<int>("sql");
    QTest::addColumn<QString>("busy");
    QTest::addColumn<QStringList>("sounds");
    // 34 and 35 are the two sides of the squelch threshold: at 34 or below the noise loops and
    // BUSY shows.
    QTest::newRow("squelch open at 34") << 34 << U("BUSY") << QStringList{U("SO3 loop")};
    QTest::newRow("squelch closed at 35") << 35 << U("") << QStringList{U("stop")};
}

void TestStart::powerOnShowsTheChannelAndLooks()
{
    QFETCH(int, sql);
    QFETCH(QString, busy);
    QFETCH(QStringList, sounds);
    // DispColorBack is present but empty, to check the default background is used instead.
    WriteOptions(QByteArray("[OPTIONS]\r\nPosVHF=6\r\nPosVol=40\r\nDispColorBack=\r\nPosSQL=") + QByteArray::number(sql)
                 + "\r\n");
    TfrmStart form;
    // Cleared after construction, so only sounds caused by the power key are compared.
    FOutput.Played.clear();
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(form.FPowerOn);
    // PosVol=40 gives level 100 once the set is on.
    QCOMPARE(Level(), 100);
    QCOMPARE(form.L_FD7->text(), U(" 6"));
    QCOMPARE(form.FChannel, 6);
    QCOMPARE(form.FKeptChannel, 6);
    QCOMPARE(form.L_FD1->text(), U("    ATIS"));
    QCOMPARE(form.L_FD2->text(), U("1W"));
    QCOMPARE(form.L_FD6->text(), U("SCH-SCHIFF"));
    QCOMPARE(form.L_FD8->text(), busy);
    QCOMPARE(FOutput.Played, sounds);
    QVERIFY(!form.L_FD1->isHidden());
    QVERIFY(form.Label10->isHidden());
    QVERIFY(form.BtnDimmer->isEnabled());
    QVERIFY(form.tSwivel3->isEnabled());
    QVERIFY(form.AufB->isEnabled());
    QCOMPARE(form.tSwivel3->FocusButtonColor(), QColor(Qt::red));
    QCOMPARE(TColorFromColor(form.VHFShape14->BackColor()), TColor(1340403));
    QCOMPARE(form.VHFShape14->SurfaceType(), TManyShape::stGradientFill);
    // An empty stored background takes the default.
    QCOMPARE(TColorFromColor(form.VHFShape22->BackColor()), TColor(1340403));
    form.close();
}

void TestStart::powerOffStoresTheSteadyLabelColour()
{
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    // One dimmer step first, so the stored gradient and background are not the defaults of a fresh
    // power-on.
    form.BtnDimmerClick(form.BtnDimmer);
    // The channel number blinks: at this moment it is painted in the display's background.
    QPalette pal = form.L_FD7->palette();
    pal.setColor(QPalette::WindowText, form.VHFShape22->BackColor());
    form.L_FD7->setPalette(pal);
    FOutput.Played.clear();
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FPowerOn);
    QCOMPARE(form.FLabelColor, U("2763306"));
    const QByteArray file = ReadOptions();
    QVERIFY(file.contains("DispColorGradient=2010619"));
    QVERIFY(file.contains("DispColorBack=4559349"));
    QVERIFY(file.contains("LabelColor=2763306"));
    // The channel is written as the display shows it, with its leading space.
    QVERIFY(file.contains("Channel= 1"));
    QCOMPARE(FOutput.Played, QStringList{U("stop")});
    for (QLabel* l : form.DisplayLabels())
        QVERIFY(l->isHidden());
    QCOMPARE(TColorFromColor(form.VHFShape22->BackColor()), RadioSet::OffBack);
    QVERIFY(!form.BtnDimmer->isEnabled());
    QCOMPARE(TColorFromColor(form.VHFShape20->BackColor()), TColor(6865610));
    form.close();
}

void TestStart::powerOffEndsTheExercise()
{
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    // 20 is below the threshold of the data rows above, so the squelch opens.
    form.tSwivel2->SetValue(20);
    QVERIFY(form.FSquelchOpen);
    // Fakes a running exercise 1 by setting its state directly instead of loading a task file.
    form.FTask.TaskRunning = true;
    form.FTask.TaskNo = 1;
    form.Label6->setText(U("Aufgabe 1"));
    form.Label7->setText(U("Gerät einschalten"));
    form.BtnPowerClick(form.BtnPower);
    QCOMPARE(form.FTask.DoneCodes[0], 0);
    QVERIFY(!form.FTask.TaskRunning);
    QCOMPARE(form.Label6->text(), U("Aufgabe "));
    QCOMPARE(form.Label7->text(), U("Keine Aufgabe ausgewählt"));
    // The SQL knob went to 36: the next power-on starts closed.
    QCOMPARE(form.tSwivel2->Value(), 36);
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FSquelchOpen);
    QCOMPARE(form.L_FD8->text(), QString());

    // An exercise that starts with the set off keeps running through the power key.
    form.FTask.TaskRunning = true;
    form.FTask.TaskNo = 1;
    // Phase 10 stands for an exercise that began with the set off; two power presses bring it back
    // on and record code 77.
    form.FTask.Phase = 10;
    form.BtnPowerClick(form.BtnPower);
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(form.FTask.TaskRunning);
    QCOMPARE(form.FTask.DoneCodes[0], 77);
    form.close();
}

void TestStart::dimmerCycles()
{
    TfrmStart form;
    // With the set off the dimmer changes nothing.
    form.BtnDimmerClick(form.BtnDimmer);
    QCOMPARE(TColorFromColor(form.VHFShape22->GradientToColor()), RadioSet::OffGradient);
    form.BtnPowerClick(form.BtnPower);
    FOutput.Played.clear();
    // Six presses step through six gradients, the last wrapping round; each is also stored as its
    // decimal text.
    const TColor gradients[] = {2010619, 4964092, 7983101, 10542590, 12380158, 302059};
    for (TColor g : gradients) {
        form.BtnDimmerClick(form.BtnDimmer);
        QCOMPARE(TColorFromColor(form.VHFShape22->GradientToColor()), g);
        QCOMPARE(form.FDispColorGradient, QString::number(g));
    }
    QCOMPARE(TColorFromColor(form.VHFShape22->BackColor()), TColor(1340403));
    // Every display label is painted in colour 0 at these levels.
    for (QLabel* l : form.DisplayLabels())
        QCOMPARE(ColorOf(l), TColor(0));
    // Each dimmer press beeps, and the beep starts Timer1; firing it by hand switches it off
    // again.
    QCOMPARE(FOutput.Played.count(U("SO1")), 6);
    QVERIFY(form.Timer1->Enabled());
    form.Timer1Timer(form.Timer1);
    QVERIFY(!form.Timer1->Enabled());

    // A colour from an edited file is no level: nothing changes, the beep still comes. The label colour
    // kept is the steady one, not the channel number's blink.
    form.VHFShape22->setGradientToColor(ColorFromTColor(123));
    QPalette blink = form.L_FD7->palette();
    blink.setColor(QPalette::WindowText, form.VHFShape22->BackColor());
    form.L_FD7->setPalette(blink);
    FOutput.Played.clear();
    form.BtnDimmerClick(form.BtnDimmer);
    QCOMPARE(TColorFromColor(form.VHFShape22->GradientToColor()), TColor(123));
    QCOMPARE(form.FDispColorGradient, U("123"));
    QCOMPARE(form.FLabelColor, U("0"));
    QCOMPARE(FOutput.Played, QStringList{U("SO1")});
    form.close();
}

void TestStart::volumeKnobStepsTheSpeaker()
{
    // Each 4 steps of the volume knob move the level by 10 while the set is on, clamped to 0..255,
    // as traced below.
    WriteOptions("[OPTIONS]\r\nPosVol=40\r\n");
    TfrmStart form;
    QCOMPARE(Level(), 100);
    form.tSwivel1->SetValue(44);
    QCOMPARE(Level(), 100); // off: the knob does nothing
    form.tSwivel1->SetValue(40);
    form.BtnPowerClick(form.BtnPower);
    QCOMPARE(Level(), 100);
    form.tSwivel1->SetValue(44);
    QCOMPARE(Level(), 110);
    form.tSwivel1->SetValue(40);
    QCOMPARE(Level(), 100);
    // The level is changed behind the form's back: from 10, one step down to 36 gives 0, another
    // stays 0, and back up gives 10.
    SetLevel(10);
    form.tSwivel1->SetValue(36);
    QCOMPARE(Level(), 0);
    form.tSwivel1->SetValue(32);
    QCOMPARE(Level(), 0);
    form.tSwivel1->SetValue(36);
    QCOMPARE(Level(), 10);
    // From 250 one step up would pass 255, so it stops there and stays there on the next step.
    SetLevel(250);
    form.tSwivel1->SetValue(40);
    QCOMPARE(Level(), 255);
    form.tSwivel1->SetValue(44);
    QCOMPARE(Level(), 255);
    form.close();
}

void TestStart::squelchKnobOpensAndCloses()
{
    WriteOptions("[OPTIONS]\r\nPosSQL=36\r\n");
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    FOutput.Played.clear();
    // From 36 down to 32 opens the squelch; 28 keeps it open without a second loop; back at 36
    // closes it.
    form.tSwivel2->SetValue(32);
    QVERIFY(form.FSquelchOpen);
    QCOMPARE(form.L_FD8->text(), U("BUSY"));
    form.tSwivel2->SetValue(28);
    form.tSwivel2->SetValue(36);
    QVERIFY(!form.FSquelchOpen);
    QCOMPARE(form.L_FD8->text(), QString());
    QCOMPARE(FOutput.Played, (QStringList{U("SO3 loop"), U("stop")}));

    // In the squelch exercise, opening is recorded.
    form.FTask.TaskRunning = true;
    form.FTask.TaskNo = 7;
    form.FTask.Phase = 5;
    form.tSwivel2->SetValue(32);
    QCOMPARE(form.FTask.DoneCodes[0], 205);
    form.close();
}

void TestStart::channelKnobShowsChannels_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("sea");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("power");
    // Knob positions and channels differ above 28: 29 shows 60, 39 shows 71, 43 shows 75, 56 shows
    // 88. Name and power follow channel and mode, so 75 is NAUTIK at sea and SCH-HAFEN inland.
    QTest::newRow("position 1") << 1 << true << U(" 1") << U("NAUTIK") << U("25W");
    QTest::newRow("28") << 28 << true << U("28") << U("TELEPHONE") << U("25W");
    QTest::newRow("29 is 60") << 29 << true << U("60") << U("NAUTIK") << U("25W");
    QTest::newRow("39 is 71") << 39 << false << U("71") << U("SCH-HAFEN") << U("1W");
    QTest::newRow("43 is 75 sea") << 43 << true << U("75") << U("NAUTIK") << U("1W");
    QTest::newRow("43 is 75 inland") << 43 << false << U("75") << U("SCH-HAFEN") << U("1W");
    QTest::newRow("56 is 88") << 56 << false << U("88") << U("NAUTIK") << U("25W");
}

void TestStart::channelKnobShowsChannels()
{
    QFETCH(int, position);
    QFETCH(bool, sea);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, power);
    TfrmStart form;
    sea ? form.SwitchToSea() : form.SwitchToInland();
    form.BtnPowerClick(form.BtnPower);
    FOutput.Played.clear();
    form.tSwivel3->SetValue(position);
    QCOMPARE(form.L_FD7->text(), number);
    // Outside an exercise the shown channel is also the kept one.
    QCOMPARE(form.FKeptChannel, number.trimmed().toInt());
    QCOMPARE(form.L_FD6->text(), name);
    QCOMPARE(form.L_FD2->text(), power);
    // A channel step beeps once and leaves Timer1 running, which brings the noise back later.
    QCOMPARE(FOutput.Played, QStringList{U("SO1")});
    QVERIFY(form.Timer1->Enabled());
    form.close();
}

void TestStart::scramblerRules()
{
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    // On channel 6 the scrambler switches on; moving to 16 switches it off and resets the menu
    // text.
    form.tSwivel3->SetValue(6);
    form.SConClick(form.SCon);
    QVERIFY(form.FScramblerOn);
    QVERIFY(!form.Label10->isHidden());
    QCOMPARE(form.SCon->text(), U("Scrambler ausschalten"));
    form.tSwivel3->SetValue(16);
    QVERIFY(!form.FScramblerOn);
    QVERIFY(form.Label10->isHidden());
    QCOMPARE(form.SCon->text(), U("Scrambler einschalten"));

    // In exercise 8 the scrambler key on channel 16 brings an error box, stays off and records no
    // code.
    form.FTask.TaskRunning = true;
    form.FTask.TaskNo = 8;
    form.SConClick(form.SCon);
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes[0].Text, U("Der Scrabler kann auf den Kanälen 16 und 70 nicht aktiviert werden."));
    QCOMPARE(Boxes[0].Caption, U("Fehler"));
    QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
    QVERIFY(!form.FScramblerOn);
    QCOMPARE(form.FTask.DoneCodes[0], 0);
    // On channel 17 the same key succeeds and records 206.
    form.tSwivel3->SetValue(17);
    form.SConClick(form.SCon);
    QCOMPARE(form.FTask.DoneCodes[0], 206);
    form.close();
}

void TestStart::seaInlandEntryAndInertExercises()
{
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    // In exercises 5, 6, 8 and 9 the mode key does nothing, even with the set on.
    for (int task : {5, 6, 8, 9}) {
        form.FTask.TaskNo = task;
        form.AufBClick(form.AufB);
        QVERIFY(!form.FSeaMode);
    }
    form.FTask.TaskNo = 2;
    form.FTask.TaskRunning = true;
    form.AufBClick(form.AufB);
    QVERIFY(form.FSeaMode);
    // In a running exercise 2, switching to sea records 99 and switching back records 88; the
    // first display line follows the mode.
    QCOMPARE(form.FTask.DoneCodes[0], 99);
    QCOMPARE(form.L_FD1->text(), U("INT/DSC"));
    QCOMPARE(form.AufB->text(), U("Auf Binnenfunk &wechseln"));
    QVERIFY(form.Panel5->isVisible() || !form.Panel5->isHidden());
    form.AufBClick(form.AufB);
    QCOMPARE(form.FTask.DoneCodes[0], 88);
    QCOMPARE(form.L_FD1->text(), U("    ATIS"));
    // In exercises 2, 3, 5, 6 and 9 the scrambler key does nothing.
    for (int task : {2, 3, 5, 6, 9}) {
        form.FTask.TaskNo = task;
        form.SConClick(form.SCon);
        QVERIFY(!form.FScramblerOn);
    }
    form.close();
}

void TestStart::endTaskPutsTheKnobOnTheKeptChannel()
{
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    // Position 39 is channel 71, which stays the kept channel through the exercise.
    form.tSwivel3->SetValue(39); // channel 71
    form.FTask.TaskRunning = true;
    form.FTask.TaskNo = 4;
    form.FCallChannelEdit = true; // the knob picks without keeping
    // While picking a call channel in exercise 4, channel 10 locks the knob and records 111
    // without changing the kept channel.
    form.tSwivel3->SetValue(10);
    QVERIFY(form.tSwivel3->Locked());
    QCOMPARE(form.FTask.DoneCodes[0], 111);
    QCOMPARE(form.FKeptChannel, 71);
    // Ending the exercise unlocks the knob, resets its step to 1 and turns it back to 39, the kept
    // channel's position.
    form.EndTask();
    QVERIFY(!form.tSwivel3->Locked());
    QVERIFY(form.tSwivel3->isEnabled());
    QCOMPARE(form.tSwivel3->Step(), 1);
    QCOMPARE(form.tSwivel3->Value(), 39);
    QCOMPARE(form.L_FD7->text(), U("71"));
    QVERIFY(!form.FCallChannelEdit);
    form.close();
}

void TestStart::failedWritesAreReportedOnceAndCloseFinishes()
{
    // A folder that does not exist, so every write of the options file fails.
    Drumola::DataDir = FDir->path() + U("/missing/folder");
    {
        TfrmStart form;
        form.BtnPowerClick(form.BtnPower);
        form.tSwivel2->SetValue(20);
        QCOMPARE(FOutput.Played.last(), U("SO3 loop"));
        // Each failure also leaves its trace on standard error.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(U("^options not written: nach .*Funk.tvs")));
        // Powering off writes the options: the write fails with one box, yet the set still goes
        // off and its sound stops.
        form.BtnPowerClick(form.BtnPower);
        QCOMPARE(Boxes.size(), 1);
        QVERIFY(!form.FPowerOn);
        QVERIFY(form.L_FD1->isHidden());
        QCOMPARE(FOutput.Played.last(), U("stop"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(U("^options not written")));
        // Closing tries to write again and gives a second box; each failed write gives one box.
        form.close();
        QCOMPARE(Boxes.size(), 2);
        QCOMPARE(Boxes[1].Text, U("nach %1/Funk.tvs kann nicht geschrieben werden").arg(Drumola::DataDir));
    }
    // The speaker level is restored even though the writes failed.
    QCOMPARE(Level(), 77);
}

void TestStart::pointerHints()
{
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    FOutput.Played.clear();
    // The hint panels sit 11 pixels right and 12 down from their keys' positions inside the set's
    // panel; showing them beeps and starts Timer3.
    form.ShowKeyHint(4);
    QVERIFY(!form.Panel5->isHidden());
    QCOMPARE(form.Panel5->x(), form.BtnHilo->x() + form.VHFPanel1->x() + 23 - 12);
    QCOMPARE(form.Panel5->y(), form.BtnHilo->y() + form.VHFPanel1->y() + 12);
    QCOMPARE(form.Panel6->x(), form.BtnCall->x() + form.VHFPanel1->x() + 23 - 12);
    QVERIFY(form.Timer3->Enabled());
    QCOMPARE(FOutput.Played, QStringList{U("SO1")});
    // Timer3 hides the panel and puts both panels back at their resting places.
    form.Timer3Timer(form.Timer3);
    QVERIFY(form.Panel5->isHidden());
    QCOMPARE(form.Panel5->pos(), QPoint(592, 314));
    QCOMPARE(form.Panel6->pos(), QPoint(623, 314));

    // A silent hint only clears itself; in the scrambler exercise it switches the scrambler off.
    form.FScramblerOn = true;
    form.FTask.TaskNo = 8;
    form.FSilentHint = true;
    form.Timer3->setEnabled(false);
    FOutput.Played.clear();
    // A silent hint clears its own flag, and in exercise 8 turns the scrambler off, with no sound
    // and no timer.
    form.ShowKeyHint(5);
    QVERIFY(!form.FSilentHint);
    QVERIFY(!form.FScramblerOn);
    QVERIFY(form.Panel5->isHidden());
    QVERIFY(!form.Timer3->Enabled());
    QVERIFY(FOutput.Played.isEmpty());
    form.close();
}

void TestStart::toolbarAndFonts_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("small");
    // One more pixel of width goes to the small buttons: 792 gives 75, 793 gives 76; the toolbar
    // is the width less 2.
    QTest::newRow("toolbar 790") << 792 << 213 << 75;
    QTest::newRow("toolbar 791") << 793 << 213 << 76;
}

void TestStart::toolbarAndFonts()
{
    QFETCH(int, width);
    QFETCH(int, menu);
    QFETCH(int, small);
    TfrmStart form;
    form.resize(width, 566);
    // A hidden window hears of its new size only when shown: tell it now.
    QResizeEvent resize(form.size(), QSize(792, 566));
    QCoreApplication::sendEvent(&form, &resize);
    QCOMPARE(form.ToolBar1->width(), width - 2);
    QCOMPARE(form.ProgZu->width(), menu);
    QCOMPARE(form.Aufgz->x(), 2 * menu);
    QCOMPARE(form.Hbut->x(), 3 * menu);
    QCOMPARE(form.Hbut->width(), small);
    QCOMPARE(form.ueber->x(), 3 * menu + small);
    QCOMPARE(form.Label9->width(), form.Loesung->x() - 70);
    QCOMPARE(form.Label9->height(), 58);
    QCOMPARE(form.Panel4->y() + form.Panel4->height(), form.height() - 1);
    // The point a menu opens at: a third of the way across its button, just below the toolbar, in
    // screen coordinates from the frame.
    const QPoint p = form.MenuPoint(form.SeeF);
    QCOMPARE(p.x(), form.frameGeometry().x() + form.SeeF->x() + form.SeeF->width() / 3);
    QCOMPARE(p.y(), form.frameGeometry().y() + form.ToolBar1->height() + form.Shape5->y());
    // For the last button the menu opens at its left edge.
    QCOMPARE(form.MenuPoint(form.ueber).x(), form.frameGeometry().x() + form.ueber->x());
    form.close();
}

void TestStart::settingsSound_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("soundOn");
    // NotSound ticked means key beeps off. With no sound key in the file the box is unticked and
    // sound=1 is written on OK.
    QTest::newRow("no key: beeps play, box says so") << QByteArray() << false << false << QByteArray("sound=1") << true;
    QTest::newRow("on stays on") << QByteArray("[OPTIONS]\r\nsound=1\r\n") << false << false
                                 << QByteArray("sound=1") << true;
    QTest::newRow("off stays off") << QByteArray("[OPTIONS]\r\nsound=0\r\n") << true << false
                                   << QByteArray("sound=0") << false;
    QTest::newRow("switched off") << QByteArray("[OPTIONS]\r\nsound=1\r\n") << false << true
                                  << QByteArray("sound=0") << false;
}

void TestStart::settingsSound()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, checked);
    QFETCH(bool, tick);
    QFETCH(QByteArray, written);
    QFETCH(bool, soundOn);
    if (!file.isEmpty())
        WriteOptions(file);
    TfrmStart form;
    TStartConfig dialog(&form);
    QCOMPARE(dialog.NotSound->isChecked(), checked);
    QVERIFY(dialog.NotSound->isEnabled());
    QVERIFY(dialog.Label2->isHidden());
    // Ticking flips the box, so "switched off" turns a stored sound=1 into sound=0.
    if (tick)
        dialog.NotSound->setChecked(!checked);
    dialog.ConfOKClick(dialog.ConfOK);
    QVERIFY(ReadOptions().contains(written));
    QCOMPARE(form.FSoundOn, soundOn);
    form.close();
}

void TestStart::settingsWithoutSoundCard()
{
    // With no sound device, key beeps are off however the file reads, and the box is ticked,
    // greyed and explained by Label2.
    FOutput.Present = false;
    TfrmStart form;
    QVERIFY(!form.FSoundOn);
    TStartConfig dialog(&form);
    QVERIFY(dialog.NotSound->isChecked());
    QVERIFY(!dialog.NotSound->isEnabled());
    QVERIFY(!dialog.Label2->isHidden());
    form.close();
}

void TestStart::settingsResetNamesAndCallChannels()
{
    WriteOptions("[OPTIONS]\r\nSeeCh=9\r\nAtisCh=22\r\nsound=0\r\n[SEACH]\r\n16=Seenot\r\n[BINNCH]\r\n10=Schiff\r\n");
    TfrmStart form;
    QCOMPARE(form.FAtisCh, U("22"));
    TStartConfig dialog(&form);
    // Reset restores AtisCh 10 and SeeCh 6, clears the 91 channel names, 0 to 90, and writes the
    // file at once; sound=0 is kept.
    dialog.resetClick(dialog.reset);
    QVERIFY(!dialog.reset->isEnabled());
    QCOMPARE(dialog.Label1->text(), U("Einstellungen wurden zurück gesetzt."));
    QCOMPARE(form.FAtisCh, U("10"));
    QCOMPARE(form.FSeeCh, U("6"));
    QCOMPARE(form.FSeaNames.size(), 91);
    QCOMPARE(form.FSeaNames[16], QString());
    QCOMPARE(form.FInlandNames[10], QString());
    const QByteArray file = ReadOptions();
    QVERIFY(file.contains("SeeCh=6"));
    QVERIFY(file.contains("AtisCh=10"));
    QVERIFY(file.contains("sound=0"));
    QVERIFY(!file.contains("Seenot"));
    // Both name sections are written in full, down to the empty key 90, one per section.
    QCOMPARE(file.count("\n90=\r"), 2);
    form.close();

    // A file that cannot be written: the box says so and the dialog keeps what it had.
    Drumola::DataDir = FDir->path() + U("/missing");
    TfrmStart other;
    TStartConfig failing(&other);
    failing.resetClick(failing.reset);
    QCOMPARE(Boxes.size(), 1);
    QVERIFY(Boxes[0].Text.startsWith(U("nach ")));
    QVERIFY(failing.Label1->text().startsWith(U("Setzen Sie")));
    // OK with a failed write gives a second box and leaves the form's sound setting as it was.
    other.FSoundOn = true;
    failing.NotSound->setChecked(true);
    failing.ConfOKClick(failing.ConfOK);
    QCOMPARE(Boxes.size(), 2);
    QVERIFY(other.FSoundOn);
}

void TestStart::noiseReturnsAfterTheBeep()
{
    TTestClock clock;
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower); // SQL knob at 0: the squelch is open
    FOutput.Played.clear();
    // The channel beep interrupts the open squelch's noise; the loop resumes after exactly 150 ms
    // of test clock.
    form.tSwivel3->SetValue(5);
    QCOMPARE(FOutput.Played, QStringList{U("SO1")});
    clock.Advance(149);
    QCOMPARE(FOutput.Played, QStringList{U("SO1")});
    clock.Advance(1);
    QCOMPARE(FOutput.Played, (QStringList{U("SO1"), U("SO3 loop")}));
    QVERIFY(!form.Timer1->Enabled());
    // Without key beeps the noise plays on without a break.
    form.FSoundOn = false;
    FOutput.Played.clear();
    form.tSwivel3->SetValue(6);
    clock.Advance(1000);
    QVERIFY(FOutput.Played.isEmpty());
    form.close();
}

void TestStart::informationBoxes()
{
    TTestClock clock;
    TfrmStart form;
    QPointer<TAboutBoxVIZ> about = new TAboutBoxVIZ(&form);
    // Deleted on close, so the QPointer goes null once the box closes itself.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    QCOMPARE(about->windowTitle(), U(" Programminformation"));
    QCOMPARE(about->Label1->text(), U("2.5.03"));
    QCOMPARE(about->Label4->text(), U("2004-2013 by Morvane"));
    QVERIFY(!about->Label10->text().isEmpty());
    // The stretched icon ends before the product name begins.
    const QImage icon = about->ProgramIcon->Picture();
    // Finds the rightmost column with any opaque pixel, then scales it to the widget: a 32-wide
    // icon opaque up to column 27 and shown 64 wide ends 56 pixels from its left.
    int lastOpaque = -1;
    for (int x = 0; x < icon.width(); ++x)
        for (int y = 0; y < icon.height(); ++y)
            if (qAlpha(icon.pixel(x, y)) > 0)
                lastOpaque = x;
    QVERIFY(lastOpaque >= 0);
    QVERIFY(about->ProgramIcon->x() + (lastOpaque + 1) * about->ProgramIcon->width() / icon.width()
            <= about->ProduktName->x());
    // The about box stays open for just under 10000 ms of test clock and closes at 10000.
    clock.Advance(9999);
    QVERIFY(about && about->isVisible());
    clock.Advance(1);
    // QTRY waits for the event loop to delete it; closing alone does not null the pointer.
    QTRY_VERIFY(!about);

    TAboutBox1VIZ contact(&form);
    QCOMPARE(contact.windowTitle(), U(" Kontakt"));
    QCOMPARE(contact.KURL21->URLorEMAIL(), MakerContact().Mail);
    QCOMPARE(contact.KURL22->URLorEMAIL(), MakerContact().Web);
    form.close();
}

void TestStart::knobsTellWhichButtonTurnsWhichWay()
{
    TfrmStart form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.BtnPowerClick(form.BtnPower);
    for (tSwivel* knob : {form.tSwivel1, form.tSwivel2, form.tSwivel3}) {
        // Hides any earlier tip, so a knob that shows nothing cannot pass on the previous knob's
        // text.
        QToolTip::hideText();
        // The help event is sent straight to each knob, so no pointer hover or tooltip delay is
        // needed.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), knob->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(knob, &help);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(),
                 U("Links    = linke Maustaste\nRechts = rechte Maustaste"));
    }
    QToolTip::hideText();
    form.close();
}

void TestStart::draggingTheRadio()
{
    TfrmStart form;
    form.resize(792, 566);
    const QPoint start = form.VHFPanel1->pos();
    // A press on the housing (a disabled shape) reaches the panel, which moves with the pointer.
    const QPoint grip(5, 100);
    auto send = [&](QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        SendMouse(form.VHFPanel1, Type, At, Qt::LeftButton, Buttons);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(40, 30), Qt::LeftButton);
    QCOMPARE(form.VHFPanel1->pos(), start + QPoint(40, 30));
    // While dragged, the housing shapes are drawn plain black; on release they get their colours
    // and gradient back.
    for (TManyShape* s : {form.VHFShape1, form.VHFShape2, form.VHFShape3, form.VHFShape4, form.VHFShape5}) {
        QCOMPARE(s->BackColor(), QColor(Qt::black));
        QCOMPARE(s->SurfaceType(), TManyShape::stBrushOpaque);
    }
    // A move far past the window stops the set at the edge of Panel1.
    send(QEvent::MouseMove, grip + QPoint(5000, 5000), Qt::LeftButton);
    // Not beyond the window's panel (its limits reach one column and row past it, as the layout sets them).
    QCOMPARE(form.VHFPanel1->geometry().right(), form.Panel1->x() + form.Panel1->width());
    QCOMPARE(form.VHFPanel1->geometry().bottom(), form.Panel1->y() + form.Panel1->height());
    send(QEvent::MouseButtonRelease, grip, Qt::NoButton);
    QCOMPARE(TColorFromColor(form.VHFShape5->BackColor()), TColor(5723991));
    QCOMPARE(TColorFromColor(form.VHFShape2->BackColor()), TColor(3026478));
    QCOMPARE(form.VHFShape2->SurfaceType(), TManyShape::stGradientFill);
    form.close();
}

void TestStart::helpPage()
{
    TfrmStart form;
    // With no help page in the data folder, the help key shows an error box naming Hilfe.html and
    // sets no help file.
    Application().HelpFile.clear();
    form.HbutClick(form.Hbut);
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
    QVERIFY(Boxes[0].Text.contains(U("Hilfe.html")));
    QVERIFY(Application().HelpFile.isEmpty());
    QFile page(FDir->path() + U("/Hilfe.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h2 id=\"geraet\">Ger\xc3\xa4tebedienung</h2></body></html>");
    page.close();
    // Once the page exists, the key opens it without a box and remembers its path.
    form.HbutClick(form.Hbut);
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Application().HelpFile, page.fileName());
    form.close();
}

void TestStart::entryCopiesFoldersAndReleasesTheSound()
{
    // Cleared first, so an error left by an earlier test cannot be taken for this run's.
    qApp->setProperty(ModuleErrorProperty, QVariant());
    bool sawForm = false;
    // Queued before the entry call; it runs inside the entry's event loop once the form exists and
    // quits through the menu action.
    QTimer::singleShot(0, [&] {
        QVERIFY(Drumola::frmStart);
        sawForm = true;
        QVERIFY(!(Drumola::frmStart->windowFlags() & Qt::WindowMinimizeButtonHint));
        // The form must reach show state 2 before it is closed, so the test waits for it.
        QTRY_COMPARE(Drumola::frmStart->ShowState(), quint8(2));
        Drumola::frmStart->Programmbeenden1Click(Drumola::frmStart->Programmbeenden1);
    });
    // A fallback that closes the form after 20 s so a hung run still returns.
    QTimer::singleShot(20000, [] {
        if (Drumola::frmStart)
            Drumola::frmStart->close();
    });
    const QByteArray data = FDir->path().toUtf8() + "/";
    // Returns only after the form is closed; by then the global form pointer is cleared and the
    // options file written.
    ShowDrumola(nullptr, "/opt/olvaro/", data.constData());
    QVERIFY(sawForm);
    QCOMPARE(Drumola::frmStart, nullptr);
    QCOMPARE(Drumola::DataDir, FDir->path());
    QVERIFY(!qApp->property(ModuleErrorProperty).isValid());
    QVERIFY(QFile::exists(OptionsPath()));
}

void TestStart::moduleLibraryRunsAndUnloads()
{
    const QString path = QString::fromLatin1(DRUMOLA_PATH);
    const QByteArray data = FDir->path().toUtf8();
    // Two rounds check that the library can be loaded, run and unloaded again in one process.
    for (int run = 0; run < 2; ++run) {
        ModuleLoader::THandle library = ModuleLoader::LoadLibrary(path);
        QVERIFY2(library, qPrintable(ModuleLoader::LastError()));
        auto entry = reinterpret_cast<TShowModuleProc>(ModuleLoader::GetProcAddress(library, "ShowDrumola"));
        QVERIFY(entry);
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == U("frmStart") && w->isVisible())
                    window = w;
            QVERIFY(window);
            // Switch the set on as a learner would, turn the channel knob, then close.
            auto* power = window->findChild<QPushButton*>(U("BtnPower"));
            QTest::mouseClick(power, Qt::LeftButton);
            // The library has its own copy of the knob's class: reached through its property.
            auto* knob = window->findChild<QWidget*>(U("tSwivel3"));
            QVERIFY(knob && knob->isEnabled());
            // Position 10 shows channel 10, and the library's form stores it on close.
            knob->setProperty("Value", 10);
            QCOMPARE(window->findChild<QLabel*>(U("L_FD7"))->text(), U("10"));
            closed = window->close();
        });
        QTimer::singleShot(20000, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == U("frmStart"))
                    w->close();
        });
        // This data path has no trailing slash, unlike the one in the entry test above.
        entry(nullptr, "/opt/olvaro", data.constData());
        QVERIFY(closed);
        QVERIFY(!qApp->property(ModuleErrorProperty).isValid());
        ModuleLoader::FreeLibrary(library);
        // Checked after every round, so the second load starts from a library that was really
        // freed.
        QVERIFY2(!ModuleLoader::IsLoaded(path), "the module stayed in memory after unloading");
    }
    // The position written by the library's form survives in the shared data folder.
    QVERIFY(ReadOptions().contains("PosVHF=10"));
}

QTEST_MAIN(TestStart)
#include "tst_start.moc"
