// The simulator window's exercises and the set's own functions and keys: call-channel programming,
// channel names, set mode, and the keys 16, DUAL, HI/LO, CALL, DIAL and SCAN.
#include "start.h"

#include "DrumolaLog.h"
#include "Exercise.h"
#include "ExplorerButton.h"
#include "MessageBox.h"
#include "Moved.h"
#include "Swivels.h"
#include "Timer.h"
#include "TransBtn.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace Drumola;
using namespace Drumola::RadioSet;
using Drumola::Exercise::TActionCode;
using Drumola::Exercise::TPreparation;
using Drumola::Exercise::TPrecondition;
namespace Phase = Drumola::Exercise::Phase;

namespace {

// One flag sets both the weight and the colour: true gives bold red text, false gives plain black.
// The label's font and palette are copied, changed and set back, so their other settings stay as
// they were.
void SetLabelFont(QLabel* Label, bool BoldRed)
{
    QFont f = Label->font();
    f.setBold(BoldRed);
    Label->setFont(f);
    QPalette pal = Label->palette();
    pal.setColor(QPalette::WindowText, BoldRed ? QColor(Qt::red) : QColor(Qt::black));
    Label->setPalette(pal);
}

// The longest channel name the display takes.
constexpr int MaxNameLength = 10;

} // namespace

// Each handler gets its sender as the QObject argument it takes. A1, A2, A4 and A8 go through
// their own click methods. The other five entries go straight to StartTask with the number paired
// in the table, so A3, for example, starts exercise 4.
void TfrmStart::ConnectTaskHandlers()
{
    connect(A1, &QAction::triggered, this, [this] { A1Click(A1); });
    connect(A2, &QAction::triggered, this, [this] { A2Click(A2); });
    connect(A4, &QAction::triggered, this, [this] { A4Click(A4); });
    connect(A8, &QAction::triggered, this, [this] { A8Click(A8); });
    // The menu position is the exercise's number; the entries' names do not follow it.
    const std::pair<QAction*, int> tasks[] = {{A5, 3}, {A3, 4}, {A6, 5}, {A7, 6}, {A9, 9}};
    for (auto [entry, number] : tasks)
        connect(entry, &QAction::triggered, this, [this, number = number] { StartTask(number); });
    connect(Loesung, &TTransparentBtn::OnClick, this, &TfrmStart::LoesungClick);
    connect(LoesungCancel, &TTransparentBtn::OnClick, this, &TfrmStart::LoesungCancelClick);
    connect(Timer2, &TTimer::OnTimer, this, &TfrmStart::Timer2Timer);
    connect(AnrufkanalP, &QAction::triggered, this, [this] { AnrufkanalPClick(AnrufkanalP); });
    connect(BZKanal, &QAction::triggered, this, [this] { BZKanalClick(BZKanal); });
    connect(SetMode, &QAction::triggered, this, [this] { SetModeClick(SetMode); });
    connect(Btn16, &TTransparentBtn::OnClick, this, &TfrmStart::Btn16Click);
    connect(BtnScan, &TTransparentBtn::OnClick, this, &TfrmStart::BtnScanClick);
    connect(BtnDual, &QPushButton::clicked, this, [this] { BtnDualClick(BtnDual); });
    connect(BtnHilo, &QPushButton::clicked, this, [this] { BtnHiloClick(BtnHilo); });
    connect(BtnCall, &QPushButton::clicked, this, [this] { BtnCallClick(BtnCall); });
    connect(BtnDial, &QPushButton::clicked, this, [this] { BtnDialClick(BtnDial); });
}

// --- Exercises ----------------------------------------------------------------------------------------

void TfrmStart::A1Click(QObject*)
{
    StartTask(1);
}

void TfrmStart::A2Click(QObject*)
{
    StartTask(2);
}

void TfrmStart::A4Click(QObject*)
{
    // A4 starts exercise 7; exercise 4 is started by A3 through the table in ConnectTaskHandlers.
    StartTask(7);
}

void TfrmStart::A8Click(QObject*)
{
    StartTask(8);
}

// EndTask runs before loading, so starting an exercise while another runs begins from the reset
// state EndTask leaves. If loading fails, TaskRunning stays false and no exercise runs.
void TfrmStart::StartTask(int Number)
{
    ClearTaskCodes();
    EndTask();
    FTask.StepsShown = 0;
    // Only an exercise that was really loaded runs.
    FTask.TaskRunning = LoadTask(Number);
}

// Reads the numbered section of the exercise file in DataDir into FTask and shows its title and
// text. It then brings the set into the exercise's starting state by calling the same key handlers
// a learner would press. It returns false when the section cannot be read, or when that
// preparation left TaskNo at 0.
bool TfrmStart::LoadTask(int Number)
{
    // The texts are emptied first, so any step the new exercise does not fill stays empty instead
    // of keeping a previous exercise's text.
    FTask.StepTexts.fill(QString());
    FTask.ResultTexts.fill(QString());
    const QString file = DataDir + QLatin1Char('/') + QLatin1String(Exercise::FileName);
    if (!Exercise::ReadTask(file, Number, FTask)) {
        // The file's size decides which of the two messages is shown: "larger than 1 MB" or "not
        // found".
        const bool tooLarge = Exercise::FileTooLarge(file);
        qCWarning(lcDrumola).noquote() << "exercise" << Exercise::SectionName(Number)
                                       << (tooLarge ? "not read, file larger than 1 MB:" : "not found in") << file;
        MessageBox(this,
                   tooLarge ? QString::fromUtf8("Kann Lösungsaufgaben nicht lesen: die Datei ist größer als 1 MB.")
                                                : QString::fromUtf8("Kann Lösungsaufgaben nicht finden."),
                   QString::fromUtf8("Programmfehler"), TMsgIcon::Error);
        return false;
    }
    Label6->setText(QString::fromUtf8("Aufgabe ") + Exercise::SectionName(Number));
    Label7->setText(FTask.TaskText);
    FitTaskTexts();

    // The set is brought into the exercise's starting state; nothing is recorded yet.
    const TPrecondition pre = Exercise::PreconditionOf(FTask.Precondition);
    const TPreparation prep = Exercise::PreparationOf(pre, FTask.ExpectedList);
    // The phase is set before any power key press below, so those presses already see it.
    if (prep == TPreparation::KeepOnPowerOff)
        FTask.Phase = Phase::KeepOnPowerOff;
    // The power key is pressed only when the set's state differs from the one the precondition
    // asks for. Sea mode also needs the set switched on before the mode key is pressed.
    if (pre == TPrecondition::SetOff && FPowerOn)
        BtnPowerClick(BtnPower);
    if ((pre == TPrecondition::SetOn || pre == TPrecondition::SeaMode) && !FPowerOn)
        BtnPowerClick(BtnPower);
    if (pre == TPrecondition::SeaMode && !FSeaMode) {
        FSilentHint = true;
        AufBClick(AufB);
    }
    switch (prep) {
    case TPreparation::KnobTo25Focused:
        tSwivel3->setFocus();
        tSwivel3->SetValue(Exercise::PreparedKnobPos);
        L_FD7->setText(QString::number(Exercise::PreparedKnobPos));
        break;
    case TPreparation::EndDualWatch:
        if (FDualWatch)
            BtnDualClick(BtnDual);
        break;
    case TPreparation::ArmSquelch:
        FTask.Phase = Phase::SquelchArmed;
        // With noise on, the squelch knob goes to 40. EndTask sets it back to 36.
        if (FNoiseOn)
            tSwivel2->SetValue(40);
        break;
    case TPreparation::KnobTo25ScramblerOff:
        tSwivel3->SetValue(Exercise::PreparedKnobPos);
        if (FScramblerOn) {
            FSilentHint = true;
            SConClick(SCon);
        }
        break;
    case TPreparation::KnobTo25:
        tSwivel3->SetValue(Exercise::PreparedKnobPos);
        break;
    case TPreparation::KeepOnPowerOff:
    case TPreparation::None:
        break;
    }
    // Switching the set off ended the exercise it was loading.
    if (FTask.TaskNo == 0)
        return false;
    // Only now, with the set prepared, is the solution key enabled and the cancel key shown.
    // Returning true lets StartTask mark the exercise as running.
    FTask.StepsShown = 0;
    Loesung->setEnabled(true);
    LoesungCancel->show();
    return true;
}

// Asks Exercise::Check for the state of the running exercise and applies each part of its result
// separately to Label9, the step counter and the solution key. It runs on a left click on the
// form, and RecordAction calls it directly with zero coordinates after each recorded step.
void TfrmStart::FormMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != Qt::LeftButton || !FTask.TaskRunning)
        return;
    const Exercise::TCheckResult r = Exercise::Check(FTask, FSeaMode, FSetModeStep);
    // StepsShown follows the checker only when the checker asks for steps to be counted. Otherwise
    // it keeps what the solution key has revealed.
    if (r.CountSteps)
        FTask.StepsShown = r.StepsDone;
    if (r.Show)
        Label9->show();
    if (r.BoldRed)
        SetLabelFont(Label9, true);
    if (r.HasText)
        Label9->setText(r.Text);
    // When the exercise is solved, Timer2 starts; its first tick ends the exercise in Timer2Timer.
    if (r.Solved) {
        HideSolutionButtons();
        Timer2->setEnabled(true);
    }
    // Once solved (Timer2 runs to the end) the solution is not offered again: its step text would
    // replace the result the learner has just earned.
    Loesung->setVisible(!Timer2->Enabled() && FTask.StepCount > FTask.StepsShown);
    Label8->show();
    Label8->setText(Exercise::StepLabel(FTask.StepCount, FTask.StepsShown, true));
    FitTaskTexts();
}

// Each press reveals one more step text and updates the step counter. The key hides itself after
// the last step. Example: with StepCount 3, the first three presses show texts 1 to 3, and the
// third press hides the key. When the steps are already all shown at the press (for example
// StepCount 0), the labels are hidden and the task text is reset instead.
void TfrmStart::LoesungClick(QObject*)
{
    Label8->show();
    Label9->show();
    if (FTask.StepCount == FTask.StepsShown) {
        Label8->hide();
        Label9->hide();
        Label7->setText(QString::fromUtf8(NoTask));
        Loesung->setCaption(QString::fromUtf8("LÖSUNG"));
        return;
    }
    SetLabelFont(Label9, false);
    // Exercises 2 and 4 show the first step text on every press. The others index the texts by
    // StepsShown, so a step count of 3 after the increment shows StepTexts[2]. The bound check
    // keeps a StepCount larger than the text array from reading past its end. Any other TaskNo,
    // including 0, reveals nothing.
    switch (FTask.TaskNo) {
    case 2:
    case 4:
        ++FTask.StepsShown;
        Label9->setText(FTask.StepTexts[0]);
        break;
    case 1:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        ++FTask.StepsShown;
        if (FTask.StepsShown <= int(FTask.StepTexts.size()))
            Label9->setText(FTask.StepTexts[FTask.StepsShown - 1]);
        break;
    default:
        break;
    }
    if (FTask.StepCount > FTask.StepsShown) {
        Loesung->setCaption(QString::fromUtf8("Nächster Schritt"));
        Loesung->show();
    } else {
        Loesung->hide();
    }
    Label8->setText(Exercise::StepLabel(FTask.StepCount, FTask.StepsShown, false));
    FitTaskTexts();
}

// The cancel key is disabled but stays visible; EndTask enables it again and then hides it.
void TfrmStart::HideSolutionButtons()
{
    Loesung->hide();
    LoesungCancel->setEnabled(false);
}

// Disabling itself on its first tick makes Timer2 fire only once per solved exercise.
void TfrmStart::Timer2Timer(QObject*)
{
    Timer2->setEnabled(false);
    Label7->setText(QString::fromUtf8(NoTask));
    EndTask();
}

void TfrmStart::LoesungCancelClick(QObject*)
{
    EndTask();
    Label7->setText(QString::fromUtf8(NoTask));
}

// A code is ignored unless an exercise runs and the code is among that exercise's expected codes.
// The code is written into its own slot of DoneCodes, and the checker is then run as if the form
// had been clicked.
void TfrmStart::RecordAction(TActionCode Code)
{
    if (!FTask.TaskRunning || !Exercise::CountsIn(Code, FTask.ExpectedCodes))
        return;
    // Beginning a function again begins its steps again: what the last attempt did no longer counts.
    if (Exercise::StartsOver(Code))
        std::fill(FTask.DoneCodes.begin() + 1, FTask.DoneCodes.end(), 0);
    FTask.DoneCodes[Exercise::SlotOf(Code)] = int(Code);
    FormMouseDown(this, Qt::LeftButton, Qt::NoModifier, 0, 0);
}

// Step 0, a lock at Position and a disabled knob together keep it on Position. EndTask undoes all
// four settings.
void TfrmStart::LockChannelKnob(int Position)
{
    tSwivel3->setStep(0);
    tSwivel3->setLocked(true);
    tSwivel3->setLockedPos(Position);
    tSwivel3->setEnabled(false);
}

void TfrmStart::RecordChannelForTask(int Position)
{
    // Only a channel chosen while the number blinks is a call channel being picked.
    if (FTask.TaskNo == 5 && FCallChannelEdit && FTask.ExpectedCodes[0] == FTask.DoneCodes[0])
        RecordAction(TActionCode::CallChannelPicked);
    // Reaching the target position locks the knob there for the rest of the exercise, until
    // EndTask unlocks it.
    if (FTask.TaskNo == 3 && Position == Exercise::ChannelTaskKnobPos) {
        LockChannelKnob(Position);
        RecordAction(TActionCode::KnobAt22);
    }
    if (FTask.TaskNo == 4 && Position == Exercise::DistressTaskKnobPos) {
        LockChannelKnob(Position);
        RecordAction(TActionCode::KnobAt10);
    }
}

// Resets the exercise's keys, labels, knobs and functions to the state without an exercise. If set
// mode is active with the set on, the display texts saved for it are put back. The set-mode check
// comes before FSpecialFunction is cleared further down, because SetModeActive reads that flag.
void TfrmStart::EndTask()
{
    Timer2->setEnabled(false);
    FTask.TaskRunning = false;
    LoesungCancel->hide();
    LoesungCancel->setEnabled(true);
    Loesung->setCaption(QString::fromUtf8("LÖSUNG"));
    Loesung->setEnabled(false);
    Loesung->show();
    Label8->hide();
    Label9->hide();
    FTask.StepsShown = 0;
    FTask.TaskNo = 0;
    SetLabelFont(Label9, false);
    Label6->setText(QString::fromUtf8("Aufgabe "));
    tSwivel2->SetValue(36);
    tSwivel3->setStep(1);
    tSwivel3->setLocked(false);
    tSwivel3->setEnabled(FPowerOn);
    // A name edit still open gets back the name that BZKanalClick kept when the edit began.
    if (FNameEdit)
        L_FD6->setText(FTask.NameBeforeEdit);
    StopFunctions();
    FSetModeValue = 0;
    if (SetModeActive() && FPowerOn) {
        L_FD8->setText(FSavedBusyText);
        L_FD2->setText(FSavedPowerText);
        L_FD4->setText(FSavedTagText);
        L_FD7->setText(FSavedChannelText);
        for (QLabel* l : {L_FD1, L_FD3, L_FD5, L_FD9, L_FD7, L_FD6})
            l->show();
        Label10->setVisible(FScramblerOn);
    }
    FTask.End();
    FSpecialFunction = false;
    FSetModeChecked = false;
    FSetModeStored = false;
    FSetModeStep = 0;
    SeeF->setEnabled(true);
    // With every function ended the knob's move is a plain channel change.
    ReturnToKeptChannel();
    RestoreChannelName();
}

void TfrmStart::ReturnToKeptChannel()
{
    // The value is set directly: LockedPos would ignore a position equal to the last one it kept.
    const int pos = ChannelKnobPos(FKeptChannel);
    // A position below 0 means the kept channel has no knob position, and nothing moves. The knob
    // is only moved when it shows another channel.
    if (pos >= 0 && getchannel(tSwivel3->Value()) != FKeptChannel)
        tSwivel3->SetValue(pos);
}

void TfrmStart::LeaveSetModeInTask()
{
    // The flag is read here, before it is cleared just below.
    const bool stored = FSetModeStored;
    // Set mode ends with the set switched off; the exercise runs on from the switched-off set.
    FSpecialFunction = false;
    FSetModeChecked = false;
    FSetModeStored = false;
    FSetModeValue = 0;
    FTask.Phase = Phase::KeepOnPowerOff;
    SeeF->setEnabled(true);
    // The knob turned set mode's values, not the channel.
    ReturnToKeptChannel();
    if (stored) {
        RecordAction(TActionCode::SetModeLeft);
        return;
    }
    // Nothing was changed, so nothing was stored: the steps begin again.
    FTask.DoneCodes.fill(0);
    FTask.StepsShown = 0;
    FSetModeStep = 0;
    Label8->hide();
    // The learner is told why the steps begin again.
    SetLabelFont(Label9, true);
    Label9->setText(QString::fromUtf8(Exercise::NothingStored));
    Label9->show();
    // When the exercise has any steps, the solution key is offered again from the first step.
    Loesung->setVisible(FTask.StepCount > 0);
}

void TfrmStart::mousePressEvent(QMouseEvent* Event)
{
    // Presses that a child let through bubble up here; only those on the form itself count.
    const QPoint p = Event->position().toPoint();
    if (!childAt(p))
        FormMouseDown(this, Event->button(), Event->modifiers(), p.x(), p.y());
    // The base class handler still runs for every press, whether or not the press counted.
    TMainForm::mousePressEvent(Event);
}

// --- The set's functions --------------------------------------------------------------------------------

bool TfrmStart::SetModeActive() const
{
    return Exercise::InSetMode(FTask.Phase, FSpecialFunction);
}

// Changes the value of the set-mode point the phase names, by one step per call. The new value is
// written to the options file, and the checker is told about the first kept change. toggle returns
// A for any text other than A: "P-" gives "n-", "n-" gives "P-", and anything else gives "P-".
void TfrmStart::ChangeSetModePoint()
{
    const QString cur = L_FD7->text();
    const auto toggle = [&cur](const char* A, const char* B) {
        return cur == QLatin1String(A) ? QString::fromLatin1(B) : QString::fromLatin1(A);
    };
    const auto onOff = [&toggle] { return toggle("on", "oF"); };
    // Every point the knob changes is kept in the options file; only a kept change counts as done.
    bool stored = false;
    switch (FTask.Phase) {
    case Phase::AtisCheck: {
        // The number shown plus one, wrapping after 8: "3" gives 4, "8" gives 1, and a value of 0
        // gives 1.
        int v = quint8(NumberOr(cur, 0) + 1);
        if (v > 8)
            v = 1;
        FSetModeValue = quint8(v);
        L_FD7->setText(QString::number(v));
        stored = WriteOption(FunkOptions::AtisCheckValues(v));
        // The ATIS value is taken over only when it was written to the file.
        if (stored)
            FAtisCheck = v;
        break;
    }
    case Phase::ChannelMode:
        L_FD7->setText(toggle("P-", "n-"));
        stored = WriteOption(FunkOptions::ModeValues(L_FD7->text()));
        // left(2) keeps the two-character code that ShowSetModeStep shows later.
        FMode = L_FD7->text().left(2);
        break;
    case Phase::Scan:
        L_FD7->setText(onOff());
        stored = WriteOption(FunkOptions::ScanValues(L_FD7->text() == QLatin1String("on")));
        FScanOn = L_FD7->text() == QLatin1String("on");
        break;
    case Phase::DualTri:
        L_FD7->setText(toggle("d-", "t-"));
        stored = WriteOption(FunkOptions::DualTriValues(L_FD7->text()));
        FDualTri = L_FD7->text().left(2);
        break;
    case Phase::KeyBeep:
        // The learner's choice is stored as shown; only the beeps themselves need a sound device.
        L_FD7->setText(onOff());
        setKeyBeeps(L_FD7->text() == QLatin1String("on"));
        stored = WriteOption(FunkOptions::SoundValues(FKeyBeepsChosen));
        break;
    case Phase::Lamp:
        L_FD7->setText(onOff());
        stored = WriteOption(FunkOptions::LampValues(L_FD7->text() == QLatin1String("on")));
        FLampOn = L_FD7->text() == QLatin1String("on");
        break;
    default:
        break;
    }
    // The value is what set mode is about: it shows from the first change on.
    L_FD7->show();
    // FSetModeStep 2 tells the checker that a value was kept. SetModeStepDone is recorded only for
    // the first kept change, because FSetModeChecked stays true until set mode is left or the
    // exercise ends.
    if (stored) {
        FSetModeStored = true;
        FSetModeStep = 2;
        if (!FSetModeChecked) {
            FSetModeChecked = true;
            RecordAction(TActionCode::SetModeStepDone);
        }
    }
    KeyClickBeep();
}

// The character for the knob position goes into the blinking label only. BtnDialClick is what adds
// it to the name.
void TfrmStart::PickNameCharacter(int Position)
{
    BlinkLbl->setText(QString(KnobPosToChar(Position)));
    FNameCharChanged = true;
}

// When the knob has to be moved back, the method returns right after SetValue and does not set the
// display itself. If the knob is locked, or already shows the kept channel, the channel number,
// its caption and the display labels are set directly.
void TfrmStart::ExitFunction()
{
    StopFunctions();
    SeeF->setEnabled(true);
    // Back to the kept channel: the knob, the number and the channel's name.
    const int pos = ChannelKnobPos(FKeptChannel);
    if (pos >= 0 && getchannel(tSwivel3->Value()) != FKeptChannel && !tSwivel3->Locked()) {
        tSwivel3->SetValue(pos);
        return;
    }
    FChannel = FKeptChannel;
    L_FD7->setText(ChannelCaption(FChannel));
    SetDispLabels(FChannel);
}

void TfrmStart::AnrufkanalPClick(QObject*)
{
    // A call channel can only be chosen with the set on and no other function running.
    if (!FPowerOn || FunctionActive())
        return;
    FCallChannelEdit = true;
    SeeF->setEnabled(false);
    ShowKeyHint(4);
    RecordAction(TActionCode::CallChannelBegun);
}

void TfrmStart::PlaceBlinkLbl()
{
    // The blinking character sits right after the typed name, measured in the display's font. It
    // is hidden once the name holds MaxNameLength (10) characters.
    const int x = L_FD6->x() + QFontMetrics(L_FD6->font()).horizontalAdvance(FEditName);
    BlinkLbl->move(x, L_FD6->y());
    BlinkLbl->setVisible(FEditName.size() < MaxNameLength);
}

// Starts naming the current channel. Dual watch is ended first, and the old name is kept so that
// EndTask can restore it. The display is cleared, and the blinking character starts as the
// character of the knob's current position.
void TfrmStart::BZKanalClick(QObject*)
{
    if (!FPowerOn || FunctionActive())
        return;
    if (FDualWatch) {
        FDualWatch = false;
        SetDispLabels(FChannel);
    }
    FNameEdit = true;
    FNameCharChanged = false;
    FTask.NameBeforeEdit = L_FD6->text();
    FEditName.clear();
    L_FD6->setText(QString());
    BlinkLbl->setText(QString(KnobPosToChar(tSwivel3->Value())));
    PlaceBlinkLbl();
    Timer5->setEnabled(true);
    SeeF->setEnabled(false);
    ShowKeyHint(2);
    RecordAction(TActionCode::NameEditBegun);
}

void TfrmStart::SetModeClick(QObject*)
{
    // Set mode is only offered when no exercise runs or exercise 9 runs. With the set on, hint 6
    // is shown instead.
    if (FTask.TaskNo != 0 && FTask.TaskNo != 9)
        return;
    if (FPowerOn) {
        ShowKeyHint(6);
        return;
    }
    if (FunctionActive())
        return;
    // The pointers then show "16" and Power, and the set switches itself on in set mode.
    FSpecialFunction = true;
    FTask.Phase = Phase::SetModeChosen;
    SeeF->setEnabled(false);
    Timer3->setEnabled(true);
}

// Shows the name and value of the set-mode point the phase stands for. The index is the phase's
// distance from AtisCheck, and outside 0 to 5 nothing changes. The ATIS point shows the value
// being edited, or FAtisCheck while FSetModeValue is still 0.
void TfrmStart::ShowSetModeStep()
{
    struct TStep
    {
        const char* Name;
        QString Value;
    };
    const auto onOff = [](bool On) { return On ? QString::fromUtf8("on") : QString::fromUtf8("oF"); };
    const TStep steps[] = {
        {"ATIS check", QString::number(FSetModeValue == 0 ? FAtisCheck : FSetModeValue)},
        {"CH MODE", FMode},
        {"SCAN", onOff(FScanOn)},
        {"DUAL/TRI", FDualTri},
        {"KEY BEEP", onOff(FKeyBeepsChosen)},
        {"LAMP", onOff(FLampOn)},
    };
    const int i = FTask.Phase - Phase::AtisCheck;
    if (i < 0 || i > 5)
        return;
    L_FD2->setText(QString::fromUtf8(steps[i].Name));
    L_FD7->setText(steps[i].Value);
    L_FD7->show();
}

// --- Keys ---------------------------------------------------------------------------------------------

void TfrmStart::Btn16Click(QObject*)
{
    if (!FPowerOn)
        return;
    // In set mode the key moves on to the next point instead of choosing channel 16.
    if (SetModeActive()) {
        FTask.Phase = Exercise::NextSetModePoint(FTask.Phase);
        ShowSetModeStep();
        KeyClickBeep();
        // The checker's text for the next point; that a value was kept is asked when set mode is left.
        if (FTask.TaskRunning && FSetModeStep == 0)
            FSetModeStep = 1;
        RecordAction(TActionCode::SetModeStepDone);
        return;
    }
    if (FunctionActive())
        return;
    // Outside set mode the knob jumps to channel 16 unless it is locked or already on 16; in those
    // cases there is only a beep.
    if (!tSwivel3->Locked() && getchannel(tSwivel3->Value()) != 16)
        tSwivel3->SetValue(ChannelKnobPos(16));
    else
        KeyClickBeep();
}

void TfrmStart::BtnDualClick(QObject*)
{
    if (!FPowerOn || FunctionActive())
        return;
    FDualWatch = !FDualWatch;
    SetDispLabels(FChannel);
    KeyClickBeep();
}

void TfrmStart::BtnHiloClick(QObject*)
{
    if (!FPowerOn || FunctionActive())
        return;
    FLowPower = !FLowPower;
    SetDispLabels(FChannel);
    KeyClickBeep();
}

// CALL confirms the edit in progress: first a call-channel edit, then a name edit. Otherwise it
// moves the knob to the call channel of the current mode, which is FSeeCh in sea mode and FAtisCh
// otherwise. It never moves the knob while a special function runs.
void TfrmStart::BtnCallClick(QObject*)
{
    if (!FPowerOn)
        return;
    if (FCallChannelEdit) {
        StoreCallChannel();
        return;
    }
    if (FNameEdit) {
        StoreChannelName();
        return;
    }
    if (FSpecialFunction)
        return;
    const int pos = ChannelKnobPos(NumberOr(FSeaMode ? FSeeCh : FAtisCh, 0));
    // A negative position, a locked knob or a knob already on the call channel gives only a beep.
    if (pos >= 0 && !tSwivel3->Locked() && tSwivel3->Value() != pos)
        tSwivel3->SetValue(pos);
    else
        KeyClickBeep();
    // "CALL" stays on the display until the next channel change.
    FCallActive = true;
    SetDispLabels(FChannel);
}

void TfrmStart::StoreCallChannel()
{
    // The channel now shown becomes the call channel of the current mode.
    const int channel = FChannel;
    const bool stored = WriteOption(FunkOptions::CallChannelValues(FSeaMode, channel));
    // The set keeps the call channel only when the file does.
    if (stored) {
        if (FSeaMode)
            FSeeCh = QString::number(channel);
        else
            FAtisCh = QString::number(channel);
    }
    KeyClickBeep();
    // The function ends whether or not the write succeeded. Only a stored channel is recorded for
    // the exercise.
    ExitFunction();
    if (!stored)
        return;
    // Confirming the channel shown at once is choosing it.
    if (FTask.DoneCodes[Exercise::SlotOf(TActionCode::CallChannelPicked)] == 0)
        RecordAction(TActionCode::CallChannelPicked);
    RecordAction(TActionCode::CallChannelStored);
}

void TfrmStart::StoreChannelName()
{
    // Outside an exercise an empty name can be stored.
    const QString name = FEditName.trimmed();
    // An exercise asks for a name: with none taken yet CALL has nothing to store and editing goes on.
    if (FTask.TaskRunning && name.isEmpty()) {
        KeyClickBeep();
        return;
    }
    QStringList& names = FSeaMode ? FSeaNames : FInlandNames;
    bool stored = false;
    // Only channels from 1 to names.size() - 1 take a name. For any other channel nothing is
    // written, but the edit still ends.
    if (FChannel >= 1 && FChannel < names.size()) {
        stored = WriteOption(FunkOptions::ChannelNameValues(FSeaMode, FChannel, name));
        if (stored)
            names[FChannel] = name;
    }
    KeyClickBeep();
    ExitFunction();
    if (stored)
        RecordAction(TActionCode::NameStored);
}

void TfrmStart::BtnDialClick(QObject*)
{
    if (!FPowerOn)
        return;
    if (FNameEdit) {
        // At MaxNameLength characters the press only beeps, and the name stays as it is.
        if (FEditName.size() < MaxNameLength) {
            FEditName += BlinkLbl->text();
            L_FD6->setText(FEditName);
            PlaceBlinkLbl();
        }
        KeyClickBeep();
        // NameCharTaken is recorded only while its slot does not hold it yet, so further
        // characters add no step.
        if (FTask.DoneCodes[Exercise::SlotOf(TActionCode::NameCharTaken)] != int(TActionCode::NameCharTaken))
            RecordAction(TActionCode::NameCharTaken);
        return;
    }
    if (FunctionActive())
        return;
    KeyClickBeep();
}

void TfrmStart::BtnScanClick(QObject*)
{
    // With the set on and no function running, the key only beeps.
    if (!FPowerOn || FunctionActive())
        return;
    KeyClickBeep();
}
