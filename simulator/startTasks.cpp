// The simulator window's exercises and the set's own functions and keys: call-channel programming,
// channel names, set mode, and the keys 16, DUAL, HI/LO, CALL, DIAL and SCAN.
#include "start.h"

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

using namespace start;
using namespace RadioSet;

namespace {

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
    StartTask(7);
}

void TfrmStart::A8Click(QObject*)
{
    StartTask(8);
}

void TfrmStart::StartTask(int Number)
{
    ClearTaskCodes();
    EndTask();
    FTask.StepsShown = 0;
    // Only an exercise that was really loaded runs.
    FTask.TaskRunning = LoadTask(Number);
}

bool TfrmStart::LoadTask(int Number)
{
    FTask.StepTexts.fill(QString());
    FTask.ResultTexts.fill(QString());
    const QString file = DataDir + QLatin1Char('/') + QLatin1String(Exercise::FileName);
    if (!Exercise::ReadTask(file, Number, FTask)) {
        MessageBox(this,
                   Exercise::FileTooLarge(file) ? QString::fromUtf8("Kann Lösungsaufgaben nicht lesen: die Datei ist größer als 1 MB.")
                                                : QString::fromUtf8("Kann Lösungsaufgaben nicht finden."),
                   QString::fromUtf8("Programmfehler"), TMsgIcon::Error);
        return false;
    }
    Label6->setText(QString::fromUtf8("Aufgabe ") + Exercise::SectionName(Number));
    Label7->setText(FTask.TaskText);

    // The set is brought into the exercise's starting state; nothing is recorded yet.
    const QString pre = FTask.Precondition;
    const QString list = FTask.ExpectedList;
    if (pre == QLatin1String("down")) {
        if (list == QLatin1String("77") || list == QLatin1String("207,208,209"))
            FTask.Phase = 10;
        if (FPowerOn)
            BtnPowerClick(BtnPower);
    } else if (pre == QLatin1String("up")) {
        if (!FPowerOn)
            BtnPowerClick(BtnPower);
        if (list == QLatin1String("111")) {
            tSwivel3->setFocus();
            tSwivel3->SetValue(25);
            L_FD7->setText(QString::fromUtf8("25"));
        } else if (list == QLatin1String("202,203,204")) {
            if (FDualWatch)
                BtnDualClick(BtnDual);
        } else if (list == QLatin1String("205")) {
            FTask.Phase = 5;
            if (FNoiseOn)
                tSwivel2->SetValue(40);
        } else if (list == QLatin1String("206")) {
            tSwivel3->SetValue(25);
            if (FScramblerOn) {
                FSilentHint = true;
                SConClick(SCon);
            }
        }
    } else if (pre == QLatin1String("sfunk")) {
        if (!FPowerOn)
            BtnPowerClick(BtnPower);
        if (!FSeaMode) {
            FSilentHint = true;
            AufBClick(AufB);
        }
        if (list == QLatin1String("88,22"))
            tSwivel3->SetValue(25);
    }
    // Switching the set off ended the exercise it was loading.
    if (FTask.TaskNo == 0)
        return false;
    FTask.StepsShown = 0;
    Loesung->setEnabled(true);
    LoesungCancel->show();
    return true;
}

void TfrmStart::RunChecker()
{
    FormMouseDown(this, Qt::LeftButton, Qt::NoModifier, 0, 0);
}

void TfrmStart::FormMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != Qt::LeftButton || !FTask.TaskRunning)
        return;
    const Exercise::TCheckResult r = Exercise::Check(FTask, FSeaMode, FSetModeStep);
    if (r.CountSteps)
        FTask.StepsShown = CountDoneCodes();
    if (r.Show)
        Label9->show();
    if (r.BoldRed)
        SetLabelFont(Label9, true);
    if (r.HasText)
        Label9->setText(r.Text);
    if (r.Solved) {
        HideSolutionButtons();
        Timer2->setEnabled(true);
    }
    // Once solved (Timer2 runs to the end) the solution is not offered again: its step text would
    // replace the result the learner has just earned.
    Loesung->setVisible(!Timer2->Enabled() && FTask.StepCount > FTask.StepsShown);
    Label8->show();
    Label8->setText(Exercise::StepLabel(FTask.StepCount, FTask.StepsShown, true));
}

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
}

void TfrmStart::HideSolutionButtons()
{
    Loesung->hide();
    LoesungCancel->setEnabled(false);
}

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

// --- The set's functions --------------------------------------------------------------------------------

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
    if (!FPowerOn || FunctionActive())
        return;
    FCallChannelEdit = true;
    SeeF->setEnabled(false);
    ShowKeyHint(4);
    if (FTask.TaskRunning) {
        FTask.DoneCodes[0] = 200;
        RunChecker();
    }
}

void TfrmStart::PlaceBlinkLbl()
{
    const int x = L_FD6->x() + QFontMetrics(L_FD6->font()).horizontalAdvance(FEditName);
    BlinkLbl->move(x, L_FD6->y());
    BlinkLbl->setVisible(FEditName.size() < MaxNameLength);
}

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
    if (FTask.TaskRunning) {
        FTask.DoneCodes[0] = 202;
        RunChecker();
    }
}

void TfrmStart::SetModeClick(QObject*)
{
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
    FTask.Phase = 1000;
    SeeF->setEnabled(false);
    Timer3->setEnabled(true);
}

void TfrmStart::ShowSetModeStep()
{
    struct TStep
    {
        const char* Name;
        QString Value;
    };
    const QString on = QString::fromUtf8("on");
    const TStep steps[] = {
        {"ATIS check", QString::number(FSetModeValue == 0 ? 1 : FSetModeValue)},
        {"CH MODE", FMode},
        {"SCAN", on},
        {"DUAL/TRI", FDualTri},
        {"KEY BEEP", FSoundOn ? on : QString::fromUtf8("oF")},
        {"LAMP", on},
    };
    const int i = FTask.Phase - 1003;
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
    if (FSpecialFunction && FTask.Phase >= 1003) {
        FTask.Phase = FTask.Phase >= 1008 ? 1003 : FTask.Phase + 1;
        ShowSetModeStep();
        KeyClickBeep();
        if (FTask.TaskRunning) {
            FTask.DoneCodes[1] = 208;
            if (FSetModeStep == 0)
                FSetModeStep = 1;
            RunChecker();
        }
        return;
    }
    if (FunctionActive())
        return;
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

void TfrmStart::BtnCallClick(QObject*)
{
    if (!FPowerOn)
        return;
    const bool task = FTask.TaskRunning;
    if (FCallChannelEdit) {
        const QString channel = QString::number(FChannel);
        if (FSeaMode)
            FSeeCh = channel;
        else
            FAtisCh = channel;
        WriteOption(FSeaMode ? QString::fromUtf8("SeeCh") : QString::fromUtf8("AtisCh"), channel);
        KeyClickBeep();
        ExitFunction();
        if (task) {
            FTask.DoneCodes[2] = 201;
            RunChecker();
        }
        return;
    }
    if (FNameEdit) {
        const QString name = FEditName.trimmed();
        QStringList& names = FSeaMode ? FSeaNames : FInlandNames;
        if (FChannel >= 1 && FChannel < names.size()) {
            names[FChannel] = name;
            WriteValues(QLatin1String(FSeaMode ? FunkOptions::SeaChannels : FunkOptions::InlandChannels),
                        {{QString::number(FChannel), name}});
        }
        KeyClickBeep();
        ExitFunction();
        if (task) {
            FTask.DoneCodes[2] = 204;
            RunChecker();
        }
        return;
    }
    if (FSpecialFunction)
        return;
    const int pos = ChannelKnobPos(NumberOr(FSeaMode ? FSeeCh : FAtisCh, 0));
    if (pos >= 0 && !tSwivel3->Locked() && tSwivel3->Value() != pos)
        tSwivel3->SetValue(pos);
    else
        KeyClickBeep();
    // "CALL" stays on the display until the next channel change.
    FCallActive = true;
    SetDispLabels(FChannel);
}

void TfrmStart::BtnDialClick(QObject*)
{
    if (!FPowerOn)
        return;
    if (FNameEdit) {
        if (FEditName.size() < MaxNameLength) {
            FEditName += BlinkLbl->text();
            L_FD6->setText(FEditName);
            PlaceBlinkLbl();
        }
        KeyClickBeep();
        if (FTask.TaskRunning && FTask.DoneCodes[1] != 203) {
            FTask.DoneCodes[1] = 203;
            RunChecker();
        }
        return;
    }
    if (FunctionActive())
        return;
    KeyClickBeep();
}

void TfrmStart::BtnScanClick(QObject*)
{
    if (!FPowerOn || FunctionActive())
        return;
    KeyClickBeep();
}
