/*
 * Drives the radio simulator's exercises through the real TfrmStart form. Each test builds a form
 * in a fresh data directory, usually with the demo task file copied in, then calls its click
 * handlers, menu actions and knob SetValue directly and checks labels, flags and the options file
 * Funk.tvs. Scoped guards held by the test object swap the sound output, mixer and message boxes
 * for in-memory recorders, so boxes land in Boxes instead of on screen. A test clock made in init
 * is advanced by hand to fire the form's pointer hints, its blinking and the six-second end of a
 * solved exercise. Data rows vary the order of actions, their timing and the stored options.
 */
#include "Exercise.h"
#include "start.h"
#include "StartKonfig.h"
#include "stylesb.h"

#include "MemoryMixer.h"
#include "Gpshape.h"
#include "RecordingMessageBoxes.h"
#include "RecordingWaveOutput.h"
#include "Moved.h"
#include "Swivels.h"
#include "TestClock.h"
#include "Timer.h"
#include "TransBtn.h"
#include "WaveSound.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include "ExplorerButton.h"

using namespace Drumola;

namespace {

QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

// One recorder serves the whole run and sits at namespace scope so the guard member can refer to
// it; init empties Boxes before each test, so indices start at 0.
TRecordingMessageBoxes Recorder;
QList<TMessageBoxCall>& Boxes = Recorder.Calls;

} // namespace

class TestExercises : public QObject
{
    Q_OBJECT

private:
    // Each test gets a new temporary directory: init creates it and points Drumola::DataDir at it,
    // and cleanup deletes it with its files, so no options or task file carries over into the next
    // test.
    QTemporaryDir* FDir = nullptr;
    TMemoryMixer FMixer;
    TRecordingWaveOutput FOutput;
    // The guards are declared after the mixer and output they hold, so they are built after them
    // and destroyed before them; moving a guard above its member would leave it referring to a
    // destroyed object.
    TScopedSpeakerMixer FMixerGuard{FMixer};
    TScopedWaveOutput FOutputGuard{FOutput};
    TScopedMessageBoxes FBoxesGuard{Recorder};
    // The clock is created in init after DataDir is set and deleted first in cleanup; tests only
    // ever advance it.
    TTestClock* FClock = nullptr;

    QString TaskFile() const { return FDir->path() + U("/AUFGABEDemo.tvs"); }
    void WriteTaskFile(const QByteArray& Text)
    {
        QFile f(TaskFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }
    // QFile::copy does not overwrite, so this runs at most once per test, into the empty directory
    // init made.
    void UseDemoTasks() { QVERIFY(QFile::copy(QString::fromLatin1(DEMO_TASKS), TaskFile())); }
    // The result label shows Text in bold red.
    void ExpectResult(TfrmStart& Form, const QString& Text)
    {
        QCOMPARE(Form.Label9->text(), Text);
        QVERIFY(!Form.Label9->isHidden());
        QVERIFY(Form.Label9->font().bold());
        QCOMPARE(Form.Label9->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
    // Six seconds after a solution the exercise is over.
    void ExpectSolvedAndEnded(TfrmStart& Form)
    {
        QVERIFY(Form.Loesung->isHidden() || Form.FTask.StepCount > Form.FTask.StepsShown);
        // A solved exercise offers no solution any more, even when no step was asked for.
        QVERIFY(Form.Loesung->isHidden());
        QVERIFY(!Form.LoesungCancel->isEnabled());
        QVERIFY(Form.FTask.TaskRunning);
        // Advancing 5999 ms and then 1 ms pins the end at exactly 6000 ms after the solution,
        // neither earlier nor later.
        FClock->Advance(5999);
        QVERIFY(Form.FTask.TaskRunning);
        FClock->Advance(1);
        QVERIFY(!Form.FTask.TaskRunning);
        // After the end, the heading keeps "Aufgabe " with no number and the cancel button is
        // hidden, so the form is back to no exercise.
        QCOMPARE(Form.Label7->text(), U("Keine Aufgabe ausgewählt"));
        QCOMPARE(Form.Label6->text(), U("Aufgabe "));
        QVERIFY(Form.LoesungCancel->isHidden());
        QVERIFY(!Form.Loesung->isEnabled());
    }
    // N counts from 1, so R(form, 5) is ResultTexts[4].
    QString R(const TfrmStart& Form, int N) const { return Form.FTask.ResultTexts[N - 1]; }
    // A file that cannot be opened gives an empty array, so a later contains() check fails rather
    // than the test crashing.
    QByteArray OptionsText() const
    {
        QFile f(Drumola::DataDir + U("/Funk.tvs"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Runs before each test. The data directory must be set before any TfrmStart is built, because
    // the form keeps its options there. The mixer is reset to a fresh state, and Boxes is emptied
    // so each test counts only its own message boxes.
    void init()
    {
        FDir = new QTemporaryDir;
        Drumola::DataDir = FDir->path();
        FMixer = TMemoryMixer();
        setWaveFolder(U("Drumola"));
        Boxes.clear();
        FClock = new TTestClock;
    }
    void cleanup()
    {
        delete FClock;
        delete FDir;
    }

    void demoTextsFitTheirLabels();
    void exercise1SwitchOn();
    void exercise2Inland();
    void exercise3BothOrders_data();
    void exercise3BothOrders();
    void exercise4Distress();
    void exercise5CallChannel_data();
    void exercise5CallChannel();
    void exercise6ChannelName();
    void exercise7Squelch();
    void exercise8Scrambler();
    void exercise9SetMode();
    void solutionSteps();
    void abandonedAndSwitchedOff();
    void missingTaskFile();
    void keys();
    void functionsExcludeEachOther();
    void endingAFunctionReturnsTheKnob_data();
    void endingAFunctionReturnsTheKnob();
    void callChannelConfirmedAtOnce();
    void callChannelNotPraisedAfterwards();
    void nameCallBeforeDial();
    void setModeLeftUnchanged();
    void setModeValueKept();
    void pointersLetClicksThrough();
    void powerDuringSetModeChain_data();
    void powerDuringSetModeChain();
    void setModeSixteenAloneChangesNothing();
    void keyBeepStoredAsShown_data();
    void keyBeepStoredAsShown();
    void settingsWithoutDeviceKeepTheChoice();
    void otherFunctionBeforeOrDuring_data();
    void otherFunctionBeforeOrDuring();
    void nothingWrittenNothingPraised_data();
    void nothingWrittenNothingPraised();
    void solutionStaysHiddenOnFormClick_data();
    void solutionStaysHiddenOnFormClick();
    void channelNameLength_data();
    void channelNameLength();
    void scramblerKeptByOtherExercises_data();
    void scramblerKeptByOtherExercises();
};

// For each of the nine demo exercises, the task text must fit Label7's width on one line. Every
// text Label9 can show for the exercise must fit a word-wrapped area of 577 by 58 at 12 points:
// the steps, the nothing-stored note, R1, R2, the two call-channel verdicts and the three-line
// ending.
void TestExercises::demoTextsFitTheirLabels()
{
    UseDemoTasks();
    TfrmStart form;
    // The largest font the window gives the task texts: 12 points.
    QFont font = form.Label9->font();
    font.setPointSize(12);
    const QFontMetrics fm(font);
    const QRect area(0, 0, 577, 58);
    for (int n = 1; n <= 9; ++n) {
        TTaskState t;
        QVERIFY(Exercise::ReadTask(TaskFile(), n, t));
        QVERIFY2(fm.horizontalAdvance(t.TaskText) <= form.Label7->width(), qPrintable(t.TaskText));
        QStringList texts;
        for (const QString& s : t.StepTexts)
            texts << s;
        texts << U(Exercise::NothingStored) << t.ResultTexts[0] << t.ResultTexts[1]
              << t.ResultTexts[4] + U(" ") + t.ResultTexts[2]
              << t.ResultTexts[4] + U(" ") + t.ResultTexts[3]
              << t.ResultTexts[2] + U("\n") + t.ResultTexts[3] + U("\n") + t.ResultTexts[4];
        for (const QString& s : texts) {
            const QRect used = fm.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s);
            QVERIFY2(used.height() <= area.height(), qPrintable(QStringLiteral("%1: %2").arg(n).arg(s)));
        }
        // The step count covers every expected code.
        QVERIFY2(t.ExpectedList.split(QLatin1Char(',')).size() <= t.StepCount + 1, qPrintable(t.ExpectedList));
        // Every demo exercise names a first expected code, the one CountsIn uses to tell whose
        // chain steps count.
        QVERIFY(t.ExpectedCodes[0] != 0);
    }
    form.close();
}

void TestExercises::exercise1SwitchOn()
{
    UseDemoTasks();
    TfrmStart form;
    // The form starts with the set off. Switching it on first shows that exercise 1's preparation
    // switches it off again, leaving the learner something to do.
    form.BtnPowerClick(form.BtnPower);
    form.A1Click(form.A1);
    QVERIFY(form.FTask.TaskRunning);
    QVERIFY(!form.FPowerOn);
    QCOMPARE(form.Label6->text(), U("Aufgabe 1"));
    QCOMPARE(form.Label7->text(), U("Schalten Sie das Funkgerät ein."));
    QVERIFY(form.Loesung->isEnabled());
    QVERIFY(!form.LoesungCancel->isHidden());
    // Power on is exercise 1's only expected code (77), so one press solves it and the label gives
    // the one-step wording.
    form.BtnPowerClick(form.BtnPower);
    ExpectResult(form, R(form, 1));
    QCOMPARE(form.Label8->text(), U("Lösungsschritte: einer"));
    ExpectSolvedAndEnded(form);
    QVERIFY(form.FPowerOn);
    form.close();
}

void TestExercises::exercise2Inland()
{
    UseDemoTasks();
    TfrmStart form;
    // Starting exercise 2 switches the set on in sea mode by itself, so AufB, the switch to
    // inland, is the whole solution.
    form.A2->trigger();
    QVERIFY(form.FPowerOn);
    QVERIFY(form.FSeaMode);
    QVERIFY(form.Panel5->isHidden()); // switched without a pointer
    form.AufBClick(form.AufB);
    QVERIFY(!form.FSeaMode);
    ExpectResult(form, R(form, 1));
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::exercise3BothOrders_data()
{
    QTest::addColumn<bool>("channelFirst");
    QTest::newRow("mode, then channel") << false;
    QTest::newRow("channel, then mode") << true;
}

void TestExercises::exercise3BothOrders()
{
    QFETCH(bool, channelFirst);
    UseDemoTasks();
    TfrmStart form;
    // A5 starts exercise 3, whose preparation puts the knob on 25, so channel 22 needs a turn.
    form.A5->trigger();
    QCOMPARE(form.FTask.TaskNo, 3);
    QCOMPARE(form.L_FD7->text(), U("25"));
    if (channelFirst) {
        // With the channel set first, the checker shows R2 and locks and disables the knob until
        // the exercise ends.
        form.tSwivel3->SetValue(22);
        ExpectResult(form, R(form, 2));
        QVERIFY(form.tSwivel3->Locked());
        QVERIFY(!form.tSwivel3->isEnabled());
        form.AufBClick(form.AufB);
    } else {
        form.AufBClick(form.AufB);
        ExpectResult(form, R(form, 1));
        QCOMPARE(form.Label8->text(), U("Lösungsschritt 1 von 2"));
        form.tSwivel3->SetValue(22);
    }
    // Either order ends in the same three-line verdict, and the display's first field reads ATIS
    // after the switch to inland.
    QCOMPARE(form.Label9->text(), R(form, 3) + U("\n") + R(form, 4) + U("\n") + R(form, 5));
    QCOMPARE(form.L_FD1->text(), U("    ATIS"));
    ExpectSolvedAndEnded(form);
    QVERIFY(form.tSwivel3->isEnabled());
    QCOMPARE(form.L_FD7->text(), U("22"));
    form.close();
}

void TestExercises::exercise4Distress()
{
    UseDemoTasks();
    TfrmStart form;
    // A3 starts exercise 4 with the knob put on 25. Channel 11 is not the code asked for and
    // leaves the result hidden; channel 10 records 111, KnobAt10, in slot 0.
    form.A3->trigger();
    QCOMPARE(form.FTask.TaskNo, 4);
    QCOMPARE(form.L_FD7->text(), U("25"));
    form.tSwivel3->SetValue(11);
    QVERIFY(form.Label9->isHidden());
    form.tSwivel3->SetValue(10);
    QCOMPARE(form.FTask.DoneCodes[0], 111);
    ExpectResult(form, R(form, 1));
    QCOMPARE(form.L_FD6->text(), U("SCH-SCHIFF"));
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::exercise5CallChannel_data()
{
    QTest::addColumn<bool>("sea");
    QTest::newRow("inland") << false;
    QTest::newRow("sea") << true;
}

void TestExercises::exercise5CallChannel()
{
    QFETCH(bool, sea);
    UseDemoTasks();
    TfrmStart form;
    // The call channel stored depends on the mode: sea writes FSeeCh and SeeCh, inland writes
    // FAtisCh and AtisCh. Channel 6 is set first so the knob's later return can be seen.
    sea ? form.SwitchToSea() : form.SwitchToInland();
    form.tSwivel3->SetValue(6);
    form.A6->trigger();
    QCOMPARE(form.FTask.TaskNo, 5);
    // AnrufkanalP begins programming (code 200) and disables the sea entry SeeF; R1 praises that
    // step.
    form.AnrufkanalPClick(form.AnrufkanalP);
    QVERIFY(form.FCallChannelEdit);
    QVERIFY(!form.SeeF->isEnabled());
    ExpectResult(form, R(form, 1));
    // The sea/inland entry and the scrambler wait while the channel is programmed.
    form.AufBClick(form.AufB);
    QCOMPARE(form.FSeaMode, sea);
    // The pointer hint, then the blinking number with the pointer over CALL.
    FClock->Advance(1500 + 20);
    QVERIFY(form.FBlinkStarted);
    QVERIFY(form.Timer5->Enabled());
    FClock->Advance(300);
    QCOMPARE(form.L_FD7->palette().color(QPalette::WindowText), form.VHFShape22->BackColor());
    // Turning to 10 picks the new call channel (199), while FKeptChannel still holds 6, the
    // channel the knob returns to.
    form.tSwivel3->SetValue(10);
    QCOMPARE(form.FKeptChannel, 6);
    ExpectResult(form, R(form, 2));
    // CALL stores the channel (201) and ends programming. The verdict joins R5 with R3 at sea or
    // R4 inland, the knob goes back to 6, shown padded as " 6" in its normal colour, and the
    // choice is written to Funk.tvs.
    form.BtnCallClick(form.BtnCall);
    ExpectResult(form, R(form, 5) + U(" ") + (sea ? R(form, 3) : R(form, 4)));
    QVERIFY(!form.FCallChannelEdit);
    QVERIFY(form.SeeF->isEnabled());
    QCOMPARE(sea ? form.FSeeCh : form.FAtisCh, U("10"));
    QCOMPARE(form.tSwivel3->Value(), 6);
    QCOMPARE(form.L_FD7->text(), U(" 6"));
    QCOMPARE(form.L_FD7->palette().color(QPalette::WindowText), form.L_FD2->palette().color(QPalette::WindowText));
    QFile f(Drumola::DataDir + U("/Funk.tvs"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains(sea ? "SeeCh=10" : "AtisCh=10"));
    ExpectSolvedAndEnded(form);
    // CALL now brings the stored channel back, with "CALL" on the display.
    form.BtnCallClick(form.BtnCall);
    QCOMPARE(form.L_FD7->text(), U("10"));
    QCOMPARE(form.L_FD3->text(), U("CALL"));
    // Any knob turn clears the CALL caption.
    form.tSwivel3->SetValue(11);
    QCOMPARE(form.L_FD3->text(), QString());
    form.close();
}

void TestExercises::exercise6ChannelName()
{
    UseDemoTasks();
    TfrmStart form;
    // Dual watch is on when the exercise starts; exercise 6's preparation ends it, as FDualWatch
    // being false confirms.
    form.tSwivel3->SetValue(10);
    form.BtnPowerClick(form.BtnPower);
    form.BtnDualClick(form.BtnDual);
    QCOMPARE(form.L_FD6->text(), U("DUAL"));
    form.A7->trigger();
    QCOMPARE(form.FTask.TaskNo, 6);
    QVERIFY(!form.FDualWatch);
    // BZKanal begins name editing and keeps the name shown before, SCH-SCHIFF on channel 10.
    form.BZKanalClick(form.BZKanal);
    QVERIFY(form.FNameEdit);
    QCOMPARE(form.FTask.NameBeforeEdit, U("SCH-SCHIFF"));
    ExpectResult(form, R(form, 1));
    const char word[] = "LOTSE";
    // Each letter of LOTSE is found by scanning knob positions upward from 0 until KnobPosToChar
    // gives it, so every letter must be reachable on the knob. The blinking cell shows the
    // character, and DIAL takes it.
    for (const char* c = word; *c; ++c) {
        int pos = 0;
        while (form.KnobPosToChar(pos) != QChar(QLatin1Char(*c)))
            ++pos;
        form.tSwivel3->SetValue(pos);
        QCOMPARE(form.BlinkLbl->text(), QString(QLatin1Char(*c)));
        form.BtnDialClick(form.BtnDial);
    }
    QCOMPARE(form.FChannel, 10);
    QCOMPARE(form.L_FD6->text(), U("LOTSE"));
    ExpectResult(form, R(form, 2));
    // CALL stores the name for channel 10 and ends editing; the knob stays on 10, and a new form
    // reads LOTSE back from the options file.
    form.BtnCallClick(form.BtnCall);
    ExpectResult(form, R(form, 5) + U(" ") + R(form, 4));
    QVERIFY(!form.FNameEdit);
    QVERIFY(form.BlinkLbl->isHidden());
    QCOMPARE(form.FInlandNames[10], U("LOTSE"));
    QCOMPARE(form.L_FD6->text(), U("LOTSE"));
    QCOMPARE(form.tSwivel3->Value(), 10);
    ExpectSolvedAndEnded(form);
    form.close();
    TfrmStart again;
    QCOMPARE(again.FInlandNames[10], U("LOTSE"));
    again.close();
}

void TestExercises::exercise7Squelch()
{
    UseDemoTasks();
    TfrmStart form;
    // A4 starts exercise 7 in phase 5, SquelchArmed, with the squelch closed. Setting tSwivel2 to
    // 32 opens it and shows BUSY, earning both R1 and R2 on two lines.
    form.A4->trigger();
    QCOMPARE(form.FTask.TaskNo, 7);
    QCOMPARE(form.FTask.Phase, 5);
    QVERIFY(!form.FSquelchOpen);
    form.tSwivel2->SetValue(32);
    QCOMPARE(form.L_FD8->text(), U("BUSY"));
    ExpectResult(form, R(form, 1) + U("\n") + R(form, 2));
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::exercise8Scrambler()
{
    UseDemoTasks();
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    // The scrambler is already on when exercise 8 starts, so the test sees the start turn it off.
    form.tSwivel3->SetValue(6);
    form.SConClick(form.SCon);
    QVERIFY(form.FScramblerOn);
    FClock->Advance(1500);
    form.A8->trigger();
    // The exercise starts with the scrambler off, and without a pointer.
    QVERIFY(!form.FScramblerOn);
    QVERIFY(form.Panel5->isHidden());
    QCOMPARE(form.L_FD7->text(), U("25"));
    form.SConClick(form.SCon);
    QVERIFY(form.FScramblerOn);
    ExpectResult(form, R(form, 1));
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::exercise9SetMode()
{
    UseDemoTasks();
    TfrmStart form;
    // The set is switched on first, so that A9's preparation (KeepOnPowerOff) visibly switches it
    // off and moves to phase 10.
    form.BtnPowerClick(form.BtnPower);
    form.A9->trigger();
    QVERIFY(!form.FPowerOn);
    QVERIFY(form.FTask.TaskRunning);
    QCOMPARE(form.FTask.Phase, 10);
    // SetMode with the set off starts the chain. SeeF is disabled at once, after 1520 ms the
    // pointer over 16 shows in phase 1002, and 1500 ms later the set comes on in phase 1003,
    // AtisCheck, with Set mode on the display and R1.
    form.SetModeClick(form.SetMode);
    QVERIFY(form.FSpecialFunction);
    QVERIFY(!form.SeeF->isEnabled());
    FClock->Advance(1500 + 20);
    QVERIFY(!form.Panel6->isHidden()); // over "16"
    QCOMPARE(form.FTask.Phase, 1002);
    FClock->Advance(1500);
    QVERIFY(form.FPowerOn);
    QCOMPARE(form.FTask.Phase, 1003);
    QCOMPARE(form.L_FD8->text(), U("Set mode"));
    ExpectResult(form, R(form, 1));
    // Pressing 16 moves to ChannelMode and R2. One knob step changes the value shown (R3), and
    // FMode follows the display. Power leaves set mode by switching off, with 207 in slot 0 and
    // the verdict R4.
    form.Btn16Click(form.Btn16);
    QCOMPARE(form.FTask.Phase, 1004);
    ExpectResult(form, R(form, 2));
    form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
    ExpectResult(form, R(form, 3));
    QCOMPARE(form.FMode, form.L_FD7->text());
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FPowerOn);
    QCOMPARE(form.FTask.DoneCodes[0], 207);
    ExpectResult(form, R(form, 4));
    ExpectSolvedAndEnded(form);
    QVERIFY(!form.FSpecialFunction);
    QVERIFY(form.SeeF->isEnabled());
    form.close();
}

void TestExercises::solutionSteps()
{
    UseDemoTasks();
    TfrmStart form;
    // A6 starts exercise 5 with three steps. Each press of Loesung shows the next step text in
    // plain type, renames the button and labels the step.
    form.A6->trigger();
    QCOMPARE(form.FTask.StepCount, 3);
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[0]);
    QVERIFY(!form.Label9->font().bold());
    QCOMPARE(form.Loesung->Caption(), U("Nächster Schritt"));
    QCOMPARE(form.Label8->text(), U("Lösungsschritt 1 von 3"));
    // Doing the first step moves the solution on: the next press shows step 2.
    form.AnrufkanalPClick(form.AnrufkanalP);
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[1]);
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[2]);
    // After the last step the button hides itself. One more call of its handler hides the step
    // texts and shows the no-exercise heading, yet the exercise keeps running.
    QVERIFY(form.Loesung->isHidden());
    form.LoesungClick(form.Loesung);
    QVERIFY(form.Label9->isHidden());
    QVERIFY(form.Label8->isHidden());
    QCOMPARE(form.Label7->text(), U("Keine Aufgabe ausgewählt"));
    QVERIFY(form.FTask.TaskRunning);

    // Exercises 2 and 4 show only their first step.
    form.A3->trigger();
    // StepCount and a second text are forced here so exercise 4 has a step 2 to show; two presses
    // still show only the first.
    form.FTask.StepCount = 3;
    form.FTask.StepTexts[1] = U("zwei");
    form.LoesungClick(form.Loesung);
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[0]);
    form.close();
}

void TestExercises::abandonedAndSwitchedOff()
{
    UseDemoTasks();
    TfrmStart form;
    form.A4->trigger();
    // LoesungCancel ends the exercise, so a squelch opened afterwards records nothing in slot 0.
    form.LoesungCancelClick(form.LoesungCancel);
    QVERIFY(!form.FTask.TaskRunning);
    QCOMPARE(form.Label7->text(), U("Keine Aufgabe ausgewählt"));
    QVERIFY(form.LoesungCancel->isHidden());
    form.tSwivel2->SetValue(20);
    QVERIFY(form.FSquelchOpen);
    QCOMPARE(form.FTask.DoneCodes[0], 0);

    // Switching off ends exercise 7; the next exercise starts afresh.
    form.A4->trigger();
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FTask.TaskRunning);
    // Switching off records nothing: a verdict on it could praise a set that is off.
    QCOMPARE(form.FTask.DoneCodes[0], 0);
    QCOMPARE(form.Label6->text(), U("Aufgabe "));
    // A8 afterwards still starts with slot 0 empty.
    form.A8->trigger();
    QCOMPARE(form.FTask.DoneCodes[0], 0);
    QVERIFY(form.FTask.TaskRunning);
    form.close();
}

void TestExercises::missingTaskFile()
{
    TfrmStart form;
    // With no task file the form logs a warning naming the missing exercise; ignoreMessage makes
    // the test fail unless that warning comes. The error box is captured by the recorder.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(U("^exercise 1 not found in .*AUFGABEDemo.tvs")));
    form.A1->trigger();
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes[0].Text, U("Kann Lösungsaufgaben nicht finden."));
    QCOMPARE(Boxes[0].Caption, U("Programmfehler"));
    QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
    QVERIFY(!form.FTask.TaskRunning);
    // Power without an exercise shows no step label.
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(form.Label8->isHidden());

    // A missing section gets the same message; a file far too large is there and says what is wrong.
    WriteTaskFile("[1]\r\n1=eins\r\n");
    form.A9->trigger();
    QCOMPARE(Boxes.size(), 2);
    QCOMPARE(Boxes[1].Text, U("Kann Lösungsaufgaben nicht finden."));
    // The file is MaxFileSize bytes of padding plus a header, so it exceeds the limit by the
    // header's length; the box names the 1 MB limit.
    WriteTaskFile("[1]\r\n1=eins\r\n" + QByteArray(Exercise::MaxFileSize, ';'));
    form.A1->trigger();
    QCOMPARE(Boxes.size(), 3);
    QCOMPARE(Boxes[2].Text, U("Kann Lösungsaufgaben nicht lesen: die Datei ist größer als 1 MB."));
    QCOMPARE(Boxes[2].Caption, U("Programmfehler"));
    QVERIFY(!form.FTask.TaskRunning);

    // A loading exercise that switches the set off ends itself: it does not run.
    WriteTaskFile("[2]\r\n1=zwei\r\ndo=down\r\new1=88\r\n");
    // Here do=down comes with the list 88, which the preparations table maps to no preparation.
    form.A2->trigger();
    QVERIFY(!form.FTask.TaskRunning);
    QVERIFY(!form.FPowerOn);
    QCOMPARE(form.Label7->text(), U("Keine Aufgabe ausgewählt"));
    form.close();
}

void TestExercises::keys()
{
    TfrmStart form;
    form.BtnDualClick(form.BtnDual); // off: nothing
    QVERIFY(!form.FDualWatch);
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(6);
    // Pressing 16 jumps to channel 16 with SELEKTIV shown; HiLo then switches to 1 W.
    form.Btn16Click(form.Btn16);
    QCOMPARE(form.L_FD7->text(), U("16"));
    QCOMPARE(form.L_FD6->text(), U("SELEKTIV"));
    form.BtnHiloClick(form.BtnHilo);
    QVERIFY(form.FLowPower);
    QCOMPARE(form.L_FD2->text(), U("1W"));
    // Dual watch shows DUAL and watches 16 in L_FD9; a second press turns it off.
    form.BtnDualClick(form.BtnDual);
    QCOMPARE(form.L_FD6->text(), U("DUAL"));
    QCOMPARE(form.L_FD9->text(), U("16"));
    form.BtnDualClick(form.BtnDual);
    QCOMPARE(form.L_FD6->text(), U("SELEKTIV"));
    form.BtnCallClick(form.BtnCall); // inland call channel 10
    QCOMPARE(form.L_FD7->text(), U("10"));
    QCOMPARE(form.L_FD3->text(), U("CALL"));
    // DIAL and SCAN leave the channel on 10 here.
    form.BtnDialClick(form.BtnDial);
    form.BtnScanClick(form.BtnScan);
    QCOMPARE(form.L_FD7->text(), U("10"));
    // Set mode only while the set is off: now only the pointer at Power.
    form.SetModeClick(form.SetMode);
    QVERIFY(!form.FSpecialFunction);
    QVERIFY(!form.Panel5->isHidden());
    QCOMPARE(form.Panel5->x(), form.BtnPower->x() + form.VHFPanel1->x() + 24 - 12);
    // Set mode without an exercise: "16" walks through the points, Power leaves it.
    form.BtnPowerClick(form.BtnPower);
    form.SetModeClick(form.SetMode);
    // 3100 ms covers both stages of the chain (1520 ms plus 1500 ms), so the set is on in phase
    // 1003.
    FClock->Advance(3100);
    QVERIFY(form.FPowerOn);
    // Each press of 16 steps one point on, up to 1008, with the display staying visible; one more
    // press wraps to 1003.
    for (int phase = 1004; phase <= 1008; ++phase) {
        form.Btn16Click(form.Btn16);
        QCOMPARE(form.FTask.Phase, phase);
        QVERIFY(!form.L_FD7->isHidden());
    }
    form.Btn16Click(form.Btn16);
    QCOMPARE(form.FTask.Phase, 1003);
    // HiLo was switched to low before set mode; a press now would switch it back, so FLowPower
    // still being set shows the key was ignored.
    form.BtnHiloClick(form.BtnHilo);
    QVERIFY(form.FLowPower); // keys wait while set mode runs
    // Power leaves set mode to phase 0 and enables the sea entry again.
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FSpecialFunction);
    QCOMPARE(form.FTask.Phase, 0);
    QVERIFY(form.SeeF->isEnabled());
    form.close();
}

void TestExercises::functionsExcludeEachOther()
{
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(20);
    // While the call channel is being programmed, BZKanal and Dual are refused.
    form.AnrufkanalPClick(form.AnrufkanalP);
    form.BZKanalClick(form.BZKanal);
    QVERIFY(!form.FNameEdit);
    form.BtnDualClick(form.BtnDual);
    QVERIFY(!form.FDualWatch);
    // Switching off ends the function; the knob is back on the kept channel.
    form.tSwivel3->SetValue(30);
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FCallChannelEdit);
    QCOMPARE(form.tSwivel3->Value(), 20);
    QVERIFY(form.SeeF->isEnabled());
    // No pointer stays behind after switching off.
    QVERIFY(form.Panel5->isHidden());

    // With the set on again and name editing started first, the call channel is now the one
    // refused.
    form.BtnPowerClick(form.BtnPower);
    form.BZKanalClick(form.BZKanal);
    form.AnrufkanalPClick(form.AnrufkanalP);
    QVERIFY(!form.FCallChannelEdit);
    // An exercise started now puts the name shown before editing back.
    QVERIFY(QFile::copy(QString::fromLatin1(DEMO_TASKS), TaskFile()));
    // A1's preparation switches the set off, and that ends name editing too.
    form.A1->trigger();
    QVERIFY(!form.FNameEdit);
    form.close();
}

// The set-mode chain: the menu entry with the set off, the two pointers, and the set switching itself on.
static void EnterSetMode(TfrmStart& Form, TTestClock& Clock)
{
    // Needs the set off: with it on, the menu entry only points at Power. The first advance brings
    // the pointers over 16 and Power; the second lets the set switch itself on in set mode, phase
    // 1003.
    Form.SetModeClick(Form.SetMode);
    Clock.Advance(1500 + 20);
    Clock.Advance(1500);
}

void TestExercises::endingAFunctionReturnsTheKnob_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("times");
    // Each function is tried from channels 10, 1 and 71, twice from 10 and 71, so a second round
    // starts from a channel already returned to once.
    for (const char* f : {"set mode", "call channel", "channel name"}) {
        QTest::addRow("%s from channel 10, twice", f) << U(f) << 10 << 2;
        QTest::addRow("%s from channel 1", f) << U(f) << 1 << 1;
        QTest::addRow("%s from channel 71, twice", f) << U(f) << 71 << 2;
    }
}

// Power-off (and with it EndTask) ends each function with the knob on the channel kept before it, however
// often the same channel is left.
void TestExercises::endingAFunctionReturnsTheKnob()
{
    QFETCH(QString, function);
    QFETCH(int, channel);
    QFETCH(int, times);
    TfrmStart form;
    // ChannelKnobPos and getchannel convert between channel number and knob position; the test
    // compares channels, not positions.
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(channel));
    for (int i = 0; i < times; ++i) {
        if (function == U("set mode")) {
            // Set mode needs the set off, while the other two functions need it on; each round
            // ends with the set off, so every round starts alike.
            EnterSetMode(form, *FClock);
            QVERIFY(form.SetModeActive());
        } else {
            form.BtnPowerClick(form.BtnPower);
            function == U("call channel") ? form.AnrufkanalPClick(form.AnrufkanalP) : form.BZKanalClick(form.BZKanal);
            QVERIFY(form.FunctionActive());
        }
        // Four knob steps move away from the kept channel before Power ends the function.
        for (int step = 0; step < 4; ++step)
            form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
        form.BtnPowerClick(form.BtnPower);
        QVERIFY(!form.FunctionActive());
        QCOMPARE(RadioSet::getchannel(form.tSwivel3->Value()), channel);
        // Switching on again must show the kept channel's caption, and the last press switches off
        // for the next round.
        form.BtnPowerClick(form.BtnPower);
        QCOMPARE(form.L_FD7->text(), RadioSet::ChannelCaption(channel));
        form.BtnPowerClick(form.BtnPower);
    }
    form.close();
}

// A learner whose set shows the channel wanted confirms it with CALL at once: that is a call channel
// stored, in the set and in the file.
void TestExercises::callChannelConfirmedAtOnce()
{
    UseDemoTasks();
    TfrmStart form;
    // Channel 18 is already on the knob, so CALL right after AnrufkanalP stores 18 with no picking
    // step, and the checker still calls it solved with the inland verdict.
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(18));
    form.A6->trigger();
    form.AnrufkanalPClick(form.AnrufkanalP);
    form.BtnCallClick(form.BtnCall);
    ExpectResult(form, R(form, 5) + U(" ") + R(form, 4));
    QCOMPARE(form.FAtisCh, U("18"));
    QFile f(Drumola::DataDir + U("/Funk.tvs"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("AtisCh=18"));
    ExpectSolvedAndEnded(form);
    form.close();
}

// A channel turned after the programming has ended is no call channel: nothing praises it.
void TestExercises::callChannelNotPraisedAfterwards()
{
    UseDemoTasks();
    TfrmStart form;
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(18));
    form.A6->trigger();
    // Turning the knob before programming begins records no picking step in slot 1 and shows
    // nothing. After a cancel and a restart, a turn to 22 is not praised, and FAtisCh keeps its
    // starting 10.
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(20));
    QCOMPARE(form.FTask.DoneCodes[1], 0);
    QVERIFY(form.Label9->isHidden());
    form.AnrufkanalPClick(form.AnrufkanalP);
    ExpectResult(form, R(form, 1));
    form.LoesungCancelClick(form.LoesungCancel);
    QVERIFY(!form.FCallChannelEdit);
    form.A6->trigger();
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(22));
    QVERIFY(!form.Label9->text().startsWith(U("Richtig")));
    QCOMPARE(form.FAtisCh, U("10"));
    form.close();
}

// CALL before any character is taken stores nothing during the exercise; editing goes on, the menu entry
// cannot start it twice, and only a stored name is praised.
void TestExercises::nameCallBeforeDial()
{
    UseDemoTasks();
    TfrmStart form;
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(10));
    form.A7->trigger();
    form.BZKanalClick(form.BZKanal);
    ExpectResult(form, R(form, 1));
    // CALL with no character taken keeps editing and keeps the verdict at R1; the second BZKanal
    // press must not start editing afresh.
    form.BtnCallClick(form.BtnCall);
    QVERIFY(form.FNameEdit);
    ExpectResult(form, R(form, 1));
    form.BZKanalClick(form.BZKanal);
    form.tSwivel3->SetValue(27); // "A"
    form.BtnDialClick(form.BtnDial);
    QCOMPARE(form.L_FD6->text(), U("A"));
    ExpectResult(form, R(form, 2));
    // Timer2 stays off until the name is stored; a solved exercise starts it, as
    // solutionStaysHiddenOnFormClick checks.
    QVERIFY(form.Timer2->Enabled() == false);
    form.BtnCallClick(form.BtnCall);
    ExpectResult(form, R(form, 5) + U(" ") + R(form, 4));
    QCOMPARE(form.FInlandNames[10], U("A"));
    ExpectSolvedAndEnded(form);
    // The stored A stays on the display after the end.
    QCOMPARE(form.L_FD6->text(), U("A"));
    form.close();
}

// Entering set mode and switching off with nothing changed stores nothing, so nothing is praised; the
// exercise starts over and set mode can be chosen again.
void TestExercises::setModeLeftUnchanged()
{
    UseDemoTasks();
    TfrmStart form;
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(10));
    form.A9->trigger();
    EnterSetMode(form, *FClock);
    ExpectResult(form, R(form, 1));
    // Five presses of 16 reach Lamp, and the sixth wraps back to AtisCheck; moving through the
    // points changes no value, so only R2 follows.
    form.Btn16Click(form.Btn16);
    form.Btn16Click(form.Btn16);
    form.Btn16Click(form.Btn16);
    form.Btn16Click(form.Btn16);
    form.Btn16Click(form.Btn16);
    QCOMPARE(form.FTask.Phase, int(Exercise::Phase::Lamp));
    form.Btn16Click(form.Btn16);
    ExpectResult(form, R(form, 2));
    // Leaving now shows NothingStored. No end timer runs, the step label is hidden, the solution
    // is offered again, the task is back in KeepOnPowerOff so set mode can be entered anew, and
    // the knob is back on 10.
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FPowerOn);
    ExpectResult(form, U(Exercise::NothingStored));
    QVERIFY(form.Label8->isHidden());
    QVERIFY(!form.Loesung->isHidden());
    QVERIFY(!form.Timer2->Enabled());
    QVERIFY(form.FTask.TaskRunning);
    QVERIFY(!form.SetModeActive());
    QCOMPARE(form.FTask.Phase, int(Exercise::Phase::KeepOnPowerOff));
    QCOMPARE(RadioSet::getchannel(form.tSwivel3->Value()), 10);
    EnterSetMode(form, *FClock);
    QVERIFY(form.SetModeActive());
    ExpectResult(form, R(form, 1));
    form.close();
}

// A value changed in set mode is in the options file when the exercise says so; the next start shows it.
void TestExercises::setModeValueKept()
{
    UseDemoTasks();
    TfrmStart form;
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(10));
    form.A9->trigger();
    EnterSetMode(form, *FClock);
    // One knob step changes the ATIS check value; the display text is kept to compare with the
    // file and with a new form.
    form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
    const QString atis = form.L_FD7->text();
    ExpectResult(form, R(form, 3));
    form.BtnPowerClick(form.BtnPower);
    ExpectResult(form, R(form, 4));
    // The knob turned set mode's value; leaving set mode puts it back on the channel.
    QCOMPARE(RadioSet::getchannel(form.tSwivel3->Value()), 10);
    QFile f(Drumola::DataDir + U("/Funk.tvs"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The value is stored as ATIScheck= followed by the shown text and is read back as an int.
    QVERIFY(f.readAll().contains("ATIScheck=" + atis.toLatin1()));
    ExpectSolvedAndEnded(form);
    form.close();
    TfrmStart again;
    QCOMPARE(again.FAtisCheck, atis.toInt());
    again.close();
}

// The pointer over CALL covers the key's lower half; a click there is the key's.
void TestExercises::pointersLetClicksThrough()
{
    // The form is shown and exposed so that real mouse clicks reach the window.
    TfrmStart form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.BtnPowerClick(form.BtnPower);
    form.AnrufkanalPClick(form.AnrufkanalP);
    FClock->Advance(1500 + 20);
    QVERIFY(form.Panel5->isVisible());
    // A point three pixels above the bottom of CALL, in form coordinates; Panel5, placed in
    // Panel1, must contain it, which proves the pointer covers the spot clicked.
    const QPoint inKey = form.BtnCall->mapTo(&form, QPoint(form.BtnCall->width() / 2, form.BtnCall->height() - 3));
    QVERIFY(form.Panel5->geometry().contains(form.Panel1->mapFrom(&form, inKey)));
    // Two knob steps pick a channel; the click must reach BtnCall and store that channel as
    // FAtisCh.
    form.tSwivel3->SetValue(form.tSwivel3->Value() + 2);
    const int channel = form.FChannel;
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, inKey);
    QVERIFY(!form.FCallChannelEdit);
    QCOMPARE(form.FAtisCh, QString::number(channel));
    form.close();
}

// Power pressed while the pointers still lead into set mode is the learner's own way in: the set comes
// on in set mode at once, and no timer of the chain switches it off again.
void TestExercises::powerDuringSetModeChain_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("exercise");
    // The moments fall at the start, during the first pointer, just before 1520 ms when the
    // pointers over 16 and Power appear, and after they appear; each runs with exercise 9 and
    // without one.
    const std::pair<const char*, int> moments[] = {{"at once", 0},
                                                   {"while the first pointer runs", 1000},
                                                   {"before the pointers over 16 and Power", 1510},
                                                   {"with the pointers over 16 and Power", 1600}};
    for (auto [name, ms] : moments) {
        QTest::addRow("%s, exercise 9", name) << ms << true;
        QTest::addRow("%s, no exercise", name) << ms << false;
    }
}

void TestExercises::powerDuringSetModeChain()
{
    QFETCH(int, elapsed);
    QFETCH(bool, exercise);
    UseDemoTasks();
    TfrmStart form;
    if (exercise)
        form.A9->trigger();
    form.SetModeClick(form.SetMode);
    FClock->Advance(elapsed);
    // Power at any of these moments enters set mode at once, with both pointers hidden.
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(form.FPowerOn);
    QVERIFY(form.SetModeActive());
    QCOMPARE(form.L_FD8->text(), U("Set mode"));
    QVERIFY(form.Panel5->isHidden());
    QVERIFY(form.Panel6->isHidden());
    if (exercise)
        ExpectResult(form, R(form, 1));
    // Ten more seconds cover every stage of the chain. The set stays on in set mode, and without
    // an exercise none starts.
    FClock->Advance(10000);
    QVERIFY(form.FPowerOn);
    QVERIFY(form.SetModeActive());
    QCOMPARE(form.FTask.TaskRunning, exercise);
    // Nothing of the chain runs on: no pointer came back, nothing blinks.
    QVERIFY(form.Panel5->isHidden());
    QVERIFY(!form.Timer5->Enabled());
    if (!exercise) {
        form.close();
        return;
    }
    // The exercise then goes on as usual: a value change earns R3 and Power earns R4.
    ExpectResult(form, R(form, 1));
    form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
    ExpectResult(form, R(form, 3));
    form.BtnPowerClick(form.BtnPower);
    ExpectResult(form, R(form, 4));
    ExpectSolvedAndEnded(form);
    form.close();
}

// "16" only moves on to the next point: the solution still offers the step that changes a value, and
// leaving then tells the learner why the exercise begins again.
void TestExercises::setModeSixteenAloneChangesNothing()
{
    UseDemoTasks();
    TfrmStart form;
    form.A9->trigger();
    EnterSetMode(form, *FClock);
    // Pressing 16 earns R2 but counts no step, so the label still reads step 1 and the solution
    // still offers the value change as the next step.
    form.Btn16Click(form.Btn16);
    ExpectResult(form, R(form, 2));
    QCOMPARE(form.Label8->text(), U("Lösungsschritt 1 von 3"));
    QVERIFY(!form.Loesung->isHidden());
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[1]);
    QCOMPARE(form.Label8->text(), U("Lösungsschritt 2 von 3"));
    form.BtnPowerClick(form.BtnPower);
    ExpectResult(form, U(Exercise::NothingStored));
    QVERIFY(form.FTask.TaskRunning);
    QVERIFY(!form.Timer2->Enabled());
    form.close();
}

void TestExercises::keyBeepStoredAsShown_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("turns");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");
    // Stored is the sound value written to Funk.tvs before the form is built. Each knob turn
    // toggles the shown value between on and oF, and written is the line expected in the file
    // after leaving set mode.
    QTest::newRow("no device, beeps chosen, untouched") << false << QByteArray("1") << 0 << U("on") << QByteArray("sound=1");
    QTest::newRow("no device, turned off") << false << QByteArray("1") << 1 << U("oF") << QByteArray("sound=0");
    QTest::newRow("no device, turned off and on") << false << QByteArray("1") << 2 << U("on") << QByteArray("sound=1");
    QTest::newRow("no device, beeps off, turned on") << false << QByteArray("0") << 1 << U("on") << QByteArray("sound=1");
    QTest::newRow("device, turned off") << true << QByteArray("1") << 1 << U("oF") << QByteArray("sound=0");
    QTest::newRow("device, turned off and on") << true << QByteArray("1") << 2 << U("on") << QByteArray("sound=1");
}

// KEY BEEP shows the learner's stored choice and stores what it shows; a missing sound device only
// keeps the beeps from being heard.
void TestExercises::keyBeepStoredAsShown()
{
    QFETCH(bool, device);
    QFETCH(QByteArray, stored);
    QFETCH(int, turns);
    QFETCH(QString, shown);
    QFETCH(QByteArray, written);
    // With Present false, the recording output reports no sound device.
    FOutput.Present = device;
    {
        QFile f(Drumola::DataDir + U("/Funk.tvs"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[OPTIONS]\r\nsound=" + stored + "\r\n");
    }
    TfrmStart form;
    EnterSetMode(form, *FClock);
    // Presses 16 until the KEY BEEP point, which shows the stored choice.
    while (form.FTask.Phase != Exercise::Phase::KeyBeep)
        form.Btn16Click(form.Btn16);
    QCOMPARE(form.L_FD2->text(), U("KEY BEEP"));
    QCOMPARE(form.L_FD7->text(), stored == "1" ? U("on") : U("oF"));
    for (int i = 0; i < turns; ++i)
        form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
    QCOMPARE(form.L_FD7->text(), shown);
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(OptionsText().contains(written));
    // With no device the beeps stay silent whatever is stored, yet a new form with a device
    // present reads the stored choice back.
    QCOMPARE(form.FSoundOn, device && shown == U("on"));
    form.close();
    FOutput.Present = true;
    TfrmStart again;
    QCOMPARE(again.FSoundOn, shown == U("on"));
    again.close();
}

// The settings dialog without a sound device shows "Klänge aus" forced on; its OK leaves the learner's
// stored choice alone.
void TestExercises::settingsWithoutDeviceKeepTheChoice()
{
    {
        QFile f(Drumola::DataDir + U("/Funk.tvs"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[OPTIONS]\r\nsound=1\r\n");
    }
    // Without a device the dialog's NotSound box is checked and disabled. OK must not write
    // sound=0 over the stored 1, so a device present later brings the sound back.
    FOutput.Present = false;
    {
        TfrmStart form;
        TStartConfig dialog(&form);
        QVERIFY(dialog.NotSound->isChecked());
        QVERIFY(!dialog.NotSound->isEnabled());
        dialog.ConfOKClick(dialog.ConfOK);
        QVERIFY(OptionsText().contains("sound=1"));
        QVERIFY(!form.FSoundOn);
        form.close();
    }
    FOutput.Present = true;
    TfrmStart again;
    QVERIFY(again.FSoundOn);
    again.close();
}

void TestExercises::otherFunctionBeforeOrDuring_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<bool>("during");
    QTest::newRow("name edited, then exercise 3") << 3 << false;
    QTest::newRow("name edited during exercise 3") << 3 << true;
    QTest::newRow("name edited, then exercise 5") << 5 << false;
    QTest::newRow("name edited during exercise 5") << 5 << true;
    QTest::newRow("call channel programmed during exercise 3") << 3 << true;
}

// A set function used before or during an exercise leaves no step of its own behind: the exercise's
// steps are counted from its own actions, never past its step count.
void TestExercises::otherFunctionBeforeOrDuring()
{
    QFETCH(int, exercise);
    QFETCH(bool, during);
    UseDemoTasks();
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(6));
    // The call-channel row is told apart by its data tag, not by a column.
    const bool callChannel = QByteArray(QTest::currentDataTag()).startsWith("call");
    // Runs one whole function: either a call channel started, turned one step and stored, or a
    // one-letter name A taken and stored among the names of the current mode.
    const auto useFunction = [&] {
        if (callChannel) {
            form.AnrufkanalPClick(form.AnrufkanalP);
            form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
            form.BtnCallClick(form.BtnCall);
            return;
        }
        form.BZKanalClick(form.BZKanal);
        form.tSwivel3->SetValue(27); // "A"
        form.BtnDialClick(form.BtnDial);
        form.BtnCallClick(form.BtnCall);
        QCOMPARE((form.FSeaMode ? form.FSeaNames : form.FInlandNames)[form.FChannel], U("A"));
    };
    if (!during)
        useFunction();
    (exercise == 3 ? form.A5 : form.A6)->trigger();
    if (during)
        useFunction();
    const QString of = U(" von ") + QString::number(form.FTask.StepCount);
    // Right after the start the label must not read step 2 or higher, because nothing the function
    // did counts as a step of the exercise.
    QVERIFY(!form.Label8->text().contains(QRegularExpression(U("[2-9]") + of)));
    if (exercise == 3) {
        form.AufBClick(form.AufB);
        ExpectResult(form, R(form, 1));
        QCOMPARE(form.Label8->text(), U("Lösungsschritt 1") + of);
        form.tSwivel3->SetValue(22);
        QCOMPARE(form.Label9->text(), R(form, 3) + U("\n") + R(form, 4) + U("\n") + R(form, 5));
    } else {
        form.AnrufkanalPClick(form.AnrufkanalP);
        ExpectResult(form, R(form, 1));
        QCOMPARE(form.Label8->text(), U("Lösungsschritt 1") + of);
        // The 1520 ms bring the chain to the blinking number, as in exercise5CallChannel, before
        // three knob steps pick the channel; CALL then makes it step 3.
        FClock->Advance(1500 + 20);
        form.tSwivel3->SetValue(form.tSwivel3->Value() + 3);
        ExpectResult(form, R(form, 2));
        QCOMPARE(form.Label8->text(), U("Lösungsschritt 2") + of);
        form.BtnCallClick(form.BtnCall);
        ExpectResult(form, R(form, 5) + U(" ") + R(form, 4));
        QCOMPARE(form.Label8->text(), U("Lösungsschritt 3") + of);
    }
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::nothingWrittenNothingPraised_data()
{
    QTest::addColumn<int>("exercise");
    QTest::newRow("exercise 5, call channel") << 5;
    QTest::newRow("exercise 6, channel name") << 6;
    QTest::newRow("exercise 9, set mode") << 9;
}

// With the options file's name taken by a folder nothing the exercise asks for can be stored: the
// failure is reported and no "Richtig!" follows.
void TestExercises::nothingWrittenNothingPraised()
{
    QFETCH(int, exercise);
    UseDemoTasks();
    // A folder named Funk.tvs stops the options file from being opened for writing.
    QVERIFY(QDir(FDir->path()).mkdir(U("Funk.tvs")));
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(6));
    // Boxes is emptied after switching on, so only the exercise's boxes count.
    Boxes.clear();
    switch (exercise) {
    case 5:
        form.A6->trigger();
        form.AnrufkanalPClick(form.AnrufkanalP);
        form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
        form.BtnCallClick(form.BtnCall);
        // FAtisCh stays at its starting 10, since nothing could be written.
        QCOMPARE(form.FAtisCh, U("10"));
        break;
    case 6:
        form.A7->trigger();
        form.BZKanalClick(form.BZKanal);
        form.tSwivel3->SetValue(27);
        form.BtnDialClick(form.BtnDial);
        form.BtnCallClick(form.BtnCall);
        QCOMPARE(form.FInlandNames[6], QString());
        break;
    default:
        form.A9->trigger();
        Boxes.clear(); // switching off could not write the display's colours
        EnterSetMode(form, *FClock);
        form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
        form.BtnPowerClick(form.BtnPower);
        ExpectResult(form, U(Exercise::NothingStored));
        break;
    }
    // Each case must show a box whose text starts with "nach ", and no Richtig may follow; the end
    // timer stays off and the exercise keeps running.
    QVERIFY(!Boxes.isEmpty());
    QVERIFY(Boxes[0].Text.startsWith(U("nach ")));
    QVERIFY(!form.Label9->text().startsWith(U("Richtig")));
    QVERIFY(!form.Timer2->Enabled());
    QVERIFY(form.FTask.TaskRunning);
    form.close();
}

void TestExercises::solutionStaysHiddenOnFormClick_data()
{
    QTest::addColumn<bool>("solved");
    QTest::newRow("exercise solved") << true;
    QTest::newRow("every step shown") << false;
}

// A click on the form runs the checker as the set's handlers do; it must not offer the solution again
// once there is nothing left to show.
void TestExercises::solutionStaysHiddenOnFormClick()
{
    QFETCH(bool, solved);
    UseDemoTasks();
    TfrmStart form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.A5->trigger();
    // In the solved case, the mode switch followed by channel 22 solves exercise 3 and starts the
    // end timer; in the other case, two presses show both steps of exercise 3. Either way the
    // solution button ends up hidden.
    if (solved) {
        form.AufBClick(form.AufB);
        form.tSwivel3->SetValue(22);
        QVERIFY(form.Timer2->Enabled());
    } else {
        form.LoesungClick(form.Loesung);
        form.LoesungClick(form.Loesung);
    }
    QVERIFY(form.Loesung->isHidden());
    const QString shown = form.Label9->text();
    // An empty spot of the task area, left of the result text.
    const QPoint spot = form.Panel4->mapTo(&form, QPoint(10, form.Panel4->height() - 10));
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, spot);
    QVERIFY(form.Loesung->isHidden());
    // The form's own mouse-down handler is the checker.
    form.FormMouseDown(&form, Qt::LeftButton, Qt::NoModifier, spot.x(), spot.y());
    // After the checker runs, the step label is shown, but the button stays hidden and the verdict
    // text is unchanged.
    QVERIFY(!form.Label8->isHidden());
    QVERIFY(form.Loesung->isHidden());
    QCOMPARE(form.Label9->text(), shown);
    form.close();
}

void TestExercises::channelNameLength_data()
{
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("kept");
    QTest::newRow("nine characters") << 9 << 9;
    QTest::newRow("ten characters") << 10 << 10;
    QTest::newRow("an eleventh refused") << 11 << 10;
}

// The display takes ten characters of a name: DIAL adds up to ten, and CALL stores all of them.
void TestExercises::channelNameLength()
{
    QFETCH(int, taken);
    QFETCH(int, kept);
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(6));
    form.BZKanalClick(form.BZKanal);
    form.tSwivel3->SetValue(27); // "A"
    // Each DIAL press adds the A under the knob; presses beyond ten are refused, so 11 presses
    // keep 10 letters.
    for (int i = 0; i < taken; ++i)
        form.BtnDialClick(form.BtnDial);
    const QString name(kept, QLatin1Char('A'));
    QCOMPARE(form.L_FD6->text(), name);
    // The blinking cell for the next character disappears once ten characters are taken.
    QCOMPARE(form.BlinkLbl->isHidden(), kept == 10);
    form.BtnCallClick(form.BtnCall);
    QCOMPARE(form.FInlandNames[6], name);
    QCOMPARE(form.L_FD6->text(), name);
    form.close();
    // A new form reads the stored name back from the options file.
    TfrmStart again;
    QCOMPARE(again.FInlandNames[6], name);
    again.close();
}

void TestExercises::scramblerKeptByOtherExercises_data()
{
    QTest::addColumn<int>("exercise");
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9})
        QTest::addRow("exercise %d", n) << n;
}

// Only exercise 8 (switch the scrambler on) starts with it off; the others leave it as the learner set it.
void TestExercises::scramblerKeptByOtherExercises()
{
    QFETCH(int, exercise);
    UseDemoTasks();
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(RadioSet::ChannelKnobPos(6));
    // The scrambler is switched on and the clock advanced before any exercise starts; every
    // exercise here but 8 must keep it on.
    form.SConClick(form.SCon);
    FClock->Advance(1500);
    QVERIFY(form.FScramblerOn);
    // The menu entries in exercise order: A1, A2, A5 for 3, A3 for 4, A6 for 5, A7 for 6, A4 for
    // 7, then A8 and A9.
    QAction* const entries[] = {form.A1, form.A2, form.A5, form.A3, form.A6, form.A7, form.A4, form.A8, form.A9};
    entries[exercise - 1]->trigger();
    QCOMPARE(form.FTask.TaskNo, exercise);
    QVERIFY(form.FScramblerOn);
    // Label10 must be shown exactly when the set is on, since some exercises switch the set off as
    // they start.
    QCOMPARE(!form.Label10->isHidden(), form.FPowerOn);
    QCOMPARE(form.SCon->text(), U("Scrambler ausschalten"));
    form.close();
}

// QTEST_MAIN builds a full application, which the widgets and the real clicks need.
QTEST_MAIN(TestExercises)
#include "tst_exercises.moc"
