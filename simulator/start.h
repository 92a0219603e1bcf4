#pragma once

// The simulator Drumola, road map:
// - TfrmStart (start.cpp) is the window and the set: power, knobs, display, sea/inland, scrambler and
//   pointers; startLayout.cpp builds its components, startTasks.cpp holds the exercises and the set's
//   own functions (call channel, channel names, set mode) and keys.
// - Widget-free units decide: RadioSet what the display shows and how the knobs act, FunkOptions every
//   key, default and write of Funk.tvs, Exercise (with TaskState) the task file, the action codes, the
//   phases and the verdicts, StartMetrics the window's arithmetic.
// - A learner's action goes to a handler, which changes the set and then calls RecordAction with its
//   code: that one routine fills the exercise's slot and runs the checker, which writes the verdict.
// - The controls the set is drawn with: Swivels (knobs), Gpshape (shapes), Moved (the movable panel);
//   the dialogs: StartKonfig (settings), CopyrVIZ and InfoVIZ (information and contact boxes).

#include "Exercise.h"
#include "FunkOptions.h"
#include "MainForm.h"
#include "ModuleEntry.h"
#include "RadioSet.h"
#include "TaskState.h"

#include <QCursor>
#include <QString>
#include <QStringList>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class TExplorerButton;
class TManyShape;
class TMovedPanel;
class TTimer;
class TTransparentBtn;
class TfrmStart;
struct TIniValue;
class tSwivel;

namespace Drumola {

// The module's copies of the launcher's folders; a fresh load of the library starts with both empty.
extern QString ProgDir;
extern QString DataDir;
// The simulator window while the entry runs; not yet set while the window is being created.
extern TfrmStart* frmStart;

// Where the sounds and pictures of the library lie among Qt's resources.
QString ResourcePath(const QString& Name);

// What the task area says while no exercise runs.
inline constexpr const char* NoTask = "Keine Aufgabe ausgewählt";

} // namespace Drumola

// The library's entry (see TShowModuleProc): runs the simulator window modally.
extern "C" OLVARO_EXPORT void ShowDrumola(void* AHandle, const char* AProgDir, const char* ADataDir);

// The simulated VHF radio set: a panel of shapes, keys and three knobs that the learner can drag about,
// with a display that follows the channel knob, a task area for the guided exercises below it and a
// toolbar of menus above it. The set starts switched off; its settings live in the options file.
class TfrmStart : public TMainForm
{
    Q_OBJECT

public:
    static constexpr int WM_MAXIMIZEONCE = WM_USER + 311;

    explicit TfrmStart(QWidget* Parent = nullptr);
    ~TfrmStart() override;

    // Components, named as in the form's layout.
    QFrame* Panel1;
    QFrame* Shape5;
    QWidget* ToolBar1;
    TExplorerButton* ProgZu;
    TExplorerButton* SeeF;
    TExplorerButton* Aufgz;
    TExplorerButton* Hbut;
    TExplorerButton* ueber;
    TMovedPanel* VHFPanel1;
    TManyShape* VHFShape1;
    TManyShape* VHFShape2;
    TManyShape* VHFShape3;
    TManyShape* VHFShape4;
    TManyShape* VHFShape5;
    TManyShape* VHFShape6;
    TManyShape* VHFShape7;
    TManyShape* VHFShape8;
    TManyShape* VHFShape9;
    TManyShape* VHFShape10;
    TManyShape* VHFShape11;
    TManyShape* VHFShape12;
    TManyShape* VHFShape13;
    TManyShape* VHFShape14;
    TManyShape* VHFShape15;
    TManyShape* VHFShape16;
    TManyShape* VHFShape17;
    TManyShape* VHFShape18;
    TManyShape* VHFShape19;
    TManyShape* VHFShape20;
    TManyShape* VHFShape22;
    TManyShape* VHFShape99;
    TManyShape* CallShape;
    QLabel* Label1;
    QFrame* Shape1;
    QLabel* Label2;
    TTransparentBtn* BtnScan;
    TTransparentBtn* Btn16;
    QPushButton* BtnDual;
    QPushButton* BtnDial;
    QPushButton* BtnCall;
    QPushButton* BtnHilo;
    QPushButton* BtnDimmer;
    QPushButton* BtnPower;
    QLabel* L_FD1;
    QLabel* L_FD2;
    QLabel* L_FD3;
    QLabel* L_FD4;
    QLabel* L_FD5;
    QLabel* L_FD6;
    QLabel* L_FD7;
    QLabel* L_FD8;
    QLabel* L_FD9;
    QLabel* Label10;
    QLabel* BlinkLbl;
    QLabel* Label3;
    QFrame* Panel2;
    QLabel* Label4;
    QLabel* Label5;
    tSwivel* tSwivel1;
    tSwivel* tSwivel2;
    QFrame* Panel3;
    tSwivel* tSwivel3;
    QFrame* Panel4;
    QLabel* Label6;
    QLabel* Label7;
    QFrame* Shape3;
    QFrame* Shape2;
    QLabel* Label8;
    QLabel* Label9;
    TTransparentBtn* Loesung;
    TTransparentBtn* LoesungCancel;
    QFrame* Panel5;
    QFrame* Panel6;
    QLabel* Image1;
    QLabel* Image2;
    TTimer* Timer1;
    TTimer* Timer2;
    TTimer* Timer3;
    TTimer* Timer4;
    TTimer* Timer5;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QMenu* PopupMenu3;
    QMenu* PopupMenu4;
    QAction* About;
    QAction* Hotl;
    QAction* A1;
    QAction* A2;
    QAction* A5;
    QAction* A3;
    QAction* A6;
    QAction* A7;
    QAction* A4;
    QAction* A8;
    QAction* A9;
    QAction* AufB;
    QAction* AnrufkanalP;
    QAction* BZKanal;
    QAction* SCon;
    QAction* SetMode;
    QAction* Adjust;
    QAction* Programmbeenden1;

    // Display.
    int getchannel(int Position) const { return Drumola::RadioSet::getchannel(Position); }
    static QChar KnobPosToChar(int Position) { return Drumola::RadioSet::KnobPosToChar(Position); }
    void SetDispLabels(int Channel);
    // The scrambler on or off: its display sign (while the set is on) and the menu entry follow.
    void SetScrambler(bool On);
    void chgDispColor();
    void ShowKeyHint(int Kind);
    void RestoreChannelName();
    void SwitchToSea();
    void SwitchToInland();
    // Sounds.
    void SquelshAbspielen();
    void KeyBeep();
    // Options file.
    QString OptionsFile() const;
    // Reads the options file once; the reader answers every value from that one reading.
    Drumola::FunkOptions::TReadString OptionsReader() const;
    // Writes the values with one rewrite of the options file; a failure is shown over Reporter and
    // changes nothing.
    bool WriteOptionsFile(const QList<TIniValue>& Values, QWidget* Reporter) const;
    // What the settings dialog changes of the running set besides the file.
    void setSoundOn(bool On) { FSoundOn = On; }
    // The learner's choice of key beeps, as the options file keeps it; they sound only with a device.
    void setKeyBeeps(bool Chosen);
    void setCallChannels(const QString& AtisCh, const QString& SeeCh);
    void setChannelNames(const QStringList& SeaNames, const QStringList& InlandNames);
    // Sets the speaker level for a VOL knob position; a position outside 0..100 leaves it.
    static void VolumeForKnob(int Position);
    // Exercises.
    void StartTask(int Number);
    bool LoadTask(int Number);
    void HideSolutionButtons();
    void EndTask();
    void ClearTaskCodes() { FTask.ClearTaskCodes(); }
    int CountDoneCodes() const { return FTask.CountDoneCodes(); }
    // The exercise checker; RecordAction calls it as a left press at 0,0.
    void FormMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // Handlers.
    void BtnPowerClick(QObject* Sender);
    void BtnDimmerClick(QObject* Sender);
    void tSwivel1Change(QObject* Sender);
    void tSwivel2Change(QObject* Sender);
    void tSwivel3Change(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void Timer3Timer(QObject* Sender);
    void Timer4Timer(QObject* Sender);
    void Timer5Timer(QObject* Sender);
    void AufBClick(QObject* Sender);
    void SConClick(QObject* Sender);
    void VHFPanel1Moving(QObject* Sender);
    void VHFPanel1MouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Panel2MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void ExplorerButton1Click(QObject* Sender);
    void SeeFClick(QObject* Sender);
    void AufgzClick(QObject* Sender);
    void ueberClick(QObject* Sender);
    void HbutClick(QObject* Sender);
    void AboutClick(QObject* Sender);
    void HotlClick(QObject* Sender);
    void AdjustClick(QObject* Sender);
    void Programmbeenden1Click(QObject* Sender);
    void A1Click(QObject* Sender);
    void A2Click(QObject* Sender);
    void A4Click(QObject* Sender);
    void A8Click(QObject* Sender);
    void LoesungClick(QObject* Sender);
    void LoesungCancelClick(QObject* Sender);
    void Timer2Timer(QObject* Sender);
    // The set's own functions and keys.
    void AnrufkanalPClick(QObject* Sender);
    void BZKanalClick(QObject* Sender);
    void SetModeClick(QObject* Sender);
    void Btn16Click(QObject* Sender);
    void BtnDualClick(QObject* Sender);
    void BtnHiloClick(QObject* Sender);
    void BtnCallClick(QObject* Sender);
    void BtnDialClick(QObject* Sender);
    void BtnScanClick(QObject* Sender);
    // Whether call-channel programming, name editing or set mode runs.
    bool FunctionActive() const { return FCallChannelEdit || FNameEdit || FSpecialFunction; }
    // Whether set mode shows on the display.
    bool SetModeActive() const;

    static QCursor CursorPicture(int Number);
    // The window's icon (a small radio set) and the green tick of the boxes' close buttons and the settings' OK.
    static QImage WindowPicture();
    static QPixmap ClosePicture();
    // Where a toolbar button pops its menu up, in screen coordinates.
    QPoint MenuPoint(QWidget* Button) const;
    // The display's eleven labels, L_FD1..L_FD9, Label10, BlinkLbl.
    QList<QLabel*> DisplayLabels() const;
    // The keys the set enables while it is on.
    QList<QWidget*> SetKeys() const;

protected:
    void FormShow() override;
    void FormResize() override;
    void FormClose() override;
    void Maximize() override;
    void mousePressEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The tests arrange and read the set's state directly; the rest of the module goes through the
    // handlers and the setters above.
    friend class TestStart;
    friend class TestExercises;

    // The radio set's state.
    bool FPowerOn = false;
    bool FSquelchOpen = false;
    bool FNoiseOn = false;
    bool FWaveDevice = false;
    bool FSoundOn = false;
    // Key beeps as the learner chose them, whether or not a sound device lets them be heard.
    bool FKeyBeepsChosen = false;
    bool FSeaMode = false;
    bool FLowPower = false;
    bool FDualWatch = false;
    bool FScramblerOn = false;
    QString FDualTri;
    QString FMode;
    QString FAtisCh;
    QString FSeeCh;
    QStringList FSeaNames;
    QStringList FInlandNames;
    QString FDispColorGradient;
    QString FDispColorBack;
    QString FLabelColor;
    int FChannelKnobPos = 0;
    int FVolKnobPos = 0;
    int FSqlKnobPos = 0;
    int FStartVolume = 0;
    int FChannel = 0;
    int FKeptChannel = 0;
    // The display texts set mode hides, put back when it ends.
    QString FSavedBusyText;
    QString FSavedPowerText;
    QString FSavedTagText;
    QString FSavedChannelText;
    // Display and special functions.
    QString FSavedChannelName;
    bool FNameOverwritten = false;
    bool FCallActive = false;
    bool FSpecialFunction = false;
    bool FSilentHint = false;
    quint8 FSetModeValue = 0;
    bool FSetModeChecked = false;
    // A set-mode point was changed and kept in the options file since set mode began.
    bool FSetModeStored = false;
    quint8 FSetModeStep = 0;
    bool FCallChannelEdit = false;
    bool FBlinkStarted = false;
    bool FNameEdit = false;
    bool FNameCharChanged = false;
    bool FBlinkPhase = false;
    // The guided exercise.
    Drumola::TTaskState FTask;

    // The name being edited.
    QString FEditName;
    // Set mode's points that the set keeps besides mode, DUALTRI and the key beeps.
    int FAtisCheck = 1;
    bool FScanOn = true;
    bool FLampOn = true;

    // Records what the learner did into the code's slot and runs the checker, while an exercise runs.
    void RecordAction(Drumola::Exercise::TActionCode Code);
    // The channel number the display shows: the set reads it back from the number label itself.
    int ChannelOnDisplay() const;
    // The channel knob straight to the position of the kept channel (nothing when it shows it already).
    void ReturnToKeptChannel();
    // The steps of the channel knob: a set-mode point changed, a character picked, a channel chosen.
    void ChangeSetModePoint();
    void PickNameCharacter(int Position);
    void ChangeChannel(int Position);
    void RecordChannelForTask(int Position);
    void LockChannelKnob(int Position);
    // CALL while the call channel or a name is being edited: kept in the file and the set, then done.
    void StoreCallChannel();
    void StoreChannelName();
    // Writes Values into the options file; a failure is reported over the window and changes nothing.
    bool WriteOption(const QList<TIniValue>& Values);
    // Leaving set mode by switching off during an exercise: what was stored counts, else it starts over.
    void LeaveSetModeInTask();
    void CreateComponents();
    void CreateRadio();
    void CreateTaskArea();
    void CreateToolBar();
    void ConnectHandlers();
    void FormCreate();
    void LayOutAnchors();
    // The task line and the step text at their band's size, or smaller where they would be cut.
    void FitTaskTexts();
    void ConnectTaskHandlers();
    // The key beep where sounds are on, with the noise put back after it.
    void KeyClickBeep();
    void ExitFunction();
    // Ends call-channel programming and name editing: flags, blinking, pointers.
    void StopFunctions();
    void HideKeyHints();
    void ShowSetModeStep();
    void PlaceBlinkLbl();
    // Switches on and records Code, the power key's code chosen before the switch.
    void SwitchOn(Drumola::Exercise::TActionCode Code);
    void SwitchOff();
    void SetPowerLook(bool On);
    void SetLabelColor(TColor Color);
    void ShowDisplayColors(const Drumola::RadioSet::TDisplayColors& Colors);
    // The colours the display shows now.
    Drumola::RadioSet::TDisplayColors DisplayColors() const;
    // What closing writes for the display's colours.
    void KeepDisplayColors(const Drumola::RadioSet::TDisplayColors& Colors);
    void MoveHint(QWidget* Picture, QWidget* Key);

    // The design size of the window's inside, for the anchored controls.
    QSize FDesignSize;
};
