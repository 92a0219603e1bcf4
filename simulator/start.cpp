/*
 * Simulates a marine VHF radio as the module's main form: it connects the housing's keys, three
 * knobs, timers and menu actions to handlers, reads start options once at creation and writes
 * options again at power-off and on close. Power alternates between SwitchOn, which takes channel,
 * squelch and volume from the knobs and colours from the options file, and SwitchOff, which stores
 * colours and channel and greys the set. Knob turns adjust volume, squelch noise or the channel
 * (or a set-mode point or name character), and SetDispLabels turns the current flags into display
 * texts. Exercise progress lives in FTask and is reported through RecordAction, while Timer3,
 * Timer4 and Timer5 form a chain that shows pointer pictures, blinks labels and, in the set-mode
 * exercise, presses Power by itself.
 */
#include "start.h"

#include "Application.h"
#include "CopyrVIZ.h"
#include "DrumolaLog.h"
#include "ExplorerButton.h"
#include "Fonts.h"
#include "InfoVIZ.h"
#include "Gpshape.h"
#include "Hints.h"
#include "HtmlHelp.h"
#include "IniFile.h"
#include "MV_Media.h"
#include "MessageBox.h"
#include "Moved.h"
#include "Paths.h"
#include "Screen.h"
#include "StartKonfig.h"
#include "StartMetrics.h"
#include "Swivels.h"
#include "TransBtn.h"
#include "Timer.h"
#include "WaveSound.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace Drumola {

// FormCreate strips any trailing path delimiter from both folders, so code such as HbutClick
// appends its own "/" to them.
QString ProgDir;
QString DataDir;
TfrmStart* frmStart = nullptr;

// Prefixes Name with the module's Qt resource root, e.g. "SO1" becomes ":/Drumola/SO1".
QString ResourcePath(const QString& Name)
{
    return QString::fromLatin1(":/Drumola/") + Name;
}

} // namespace Drumola

using namespace Drumola;
using namespace Drumola::RadioSet;
using Drumola::Exercise::TActionCode;
namespace Phase = Drumola::Exercise::Phase;

// The wave folder is set before the form is created and run.
void ShowDrumola(void* AHandle, const char* AProgDir, const char* ADataDir)
{
    setWaveFolder(QString::fromLatin1("Drumola"));
    // RunModuleEntry gets the host handle, both directory strings and the two folder globals as
    // well as the form pointer.
    RunModuleEntry<TfrmStart>(AHandle, AProgDir, ADataDir, ProgDir, DataDir, frmStart);
    // Nothing of the module may play on once the library is gone.
    ReleaseWaveOutput();
}

namespace {

// Reads a label's WindowText colour and returns it in TColor form, the form in which colours are
// compared and stored here.
TColor FontColor(const QLabel* Label)
{
    return TColorFromColor(Label->palette().color(QPalette::WindowText));
}

// Only the WindowText role is replaced; the palette is copied and set back, so the label's other
// colours stay.
void SetFontColor(QLabel* Label, TColor Color)
{
    QPalette pal = Label->palette();
    pal.setColor(QPalette::WindowText, ColorFromTColor(Color));
    Label->setPalette(pal);
}

} // namespace

TfrmStart::TfrmStart(QWidget* Parent) : TMainForm(WM_MAXIMIZEONCE, ModuleCounting, Parent)
{
    // The pop-up tips (the knobs' mouse buttons) come from the module's hint handler; Qt's own tool
    // tips know nothing of the controls' hints.
    ApplicationHints();
    // The widgets must exist before handlers are connected to them and before FormCreate fills
    // them from the options.
    CreateComponents();
    ConnectHandlers();
    FormCreate();
}

TfrmStart::~TfrmStart() = default;

void TfrmStart::ConnectHandlers()
{
    // Lambdas pass the sender on, because the click handlers take the sending object as their
    // argument.
    connect(BtnPower, &QPushButton::clicked, this, [this] { BtnPowerClick(BtnPower); });
    connect(BtnDimmer, &QPushButton::clicked, this, [this] { BtnDimmerClick(BtnDimmer); });
    connect(tSwivel1, &tSwivel::OnChange, this, &TfrmStart::tSwivel1Change);
    connect(tSwivel2, &tSwivel::OnChange, this, &TfrmStart::tSwivel2Change);
    connect(tSwivel3, &tSwivel::OnChange, this, &TfrmStart::tSwivel3Change);
    connect(Timer1, &TTimer::OnTimer, this, &TfrmStart::Timer1Timer);
    connect(Timer3, &TTimer::OnTimer, this, &TfrmStart::Timer3Timer);
    connect(Timer4, &TTimer::OnTimer, this, &TfrmStart::Timer4Timer);
    connect(Timer5, &TTimer::OnTimer, this, &TfrmStart::Timer5Timer);
    connect(AufB, &QAction::triggered, this, [this] { AufBClick(AufB); });
    connect(SCon, &QAction::triggered, this, [this] { SConClick(SCon); });
    connect(VHFPanel1, &TMovedPanel::OnMoving, this, &TfrmStart::VHFPanel1Moving);
    connect(VHFPanel1, &TMovedPanel::OnMouseUp, this, &TfrmStart::VHFPanel1MouseUp);
    connect(ProgZu, &TExplorerButton::OnClick, this, &TfrmStart::ExplorerButton1Click);
    connect(SeeF, &TExplorerButton::OnClick, this, &TfrmStart::SeeFClick);
    connect(Aufgz, &TExplorerButton::OnClick, this, &TfrmStart::AufgzClick);
    connect(Hbut, &TExplorerButton::OnClick, this, &TfrmStart::HbutClick);
    connect(ueber, &TExplorerButton::OnClick, this, &TfrmStart::ueberClick);
    connect(About, &QAction::triggered, this, [this] { AboutClick(About); });
    connect(Hotl, &QAction::triggered, this, [this] { HotlClick(Hotl); });
    connect(Adjust, &QAction::triggered, this, [this] { AdjustClick(Adjust); });
    connect(Programmbeenden1, &QAction::triggered, this, [this] { Programmbeenden1Click(Programmbeenden1); });
    // Panel2 has no mouse-move signal of its own; eventFilter turns its mouse moves into
    // Panel2MouseMove calls.
    Panel2->installEventFilter(this);
    ConnectTaskHandlers();
}

bool TfrmStart::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only Panel2's mouse moves are handled here; the position is in Panel2's own coordinates.
    if (Watched == Panel2 && Event->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(Event);
        const QPoint p = m->position().toPoint();
        Panel2MouseMove(Panel2, m->modifiers(), p.x(), p.y());
    }
    // The event is always passed on to the base filter, so this handler never consumes it.
    return TMainForm::eventFilter(Watched, Event);
}

QString TfrmStart::OptionsFile() const
{
    return FunkOptions::FilePath(DataDir);
}

FunkOptions::TReadString TfrmStart::OptionsReader() const
{
    return FunkOptions::Reader(OptionsFile());
}

// On failure the error text goes into a message box with Reporter as parent and false is returned;
// callers go on either way.
bool TfrmStart::WriteOptionsFile(const QList<TIniValue>& Values, QWidget* Reporter) const
{
    QString error;
    if (FunkOptions::Write(OptionsFile(), Values, &error))
        return true;
    MessageBox(Reporter, error, QString::fromUtf8("Fehler"), TMsgIcon::Error);
    return false;
}

bool TfrmStart::WriteOption(const QList<TIniValue>& Values)
{
    return WriteOptionsFile(Values, this);
}

void TfrmStart::setCallChannels(const QString& AtisCh, const QString& SeeCh)
{
    FAtisCh = AtisCh;
    FSeeCh = SeeCh;
}

void TfrmStart::setChannelNames(const QStringList& SeaNames, const QStringList& InlandNames)
{
    FSeaNames = SeaNames;
    FInlandNames = InlandNames;
}

int TfrmStart::ChannelOnDisplay() const
{
    // As on the real set, what the display shows is taken from its number label, not from FChannel.
    return NumberOr(L_FD7->text(), 0);
}

void TfrmStart::VolumeForKnob(int Position)
{
    // RadioSet's mapping gives a negative level for knob positions that should leave the speaker
    // volume unchanged.
    const int level = RadioSet::VolumeForKnob(Position);
    if (level >= 0)
        SetSpeakerVolume(level);
}

QList<QLabel*> TfrmStart::DisplayLabels() const
{
    // All eleven display labels, hidden together at power-off and coloured together by
    // SetLabelColor.
    return {L_FD1, L_FD2, L_FD3, L_FD4, L_FD5, L_FD6, L_FD7, L_FD8, L_FD9, Label10, BlinkLbl};
}

QList<QWidget*> TfrmStart::SetKeys() const
{
    // The twelve controls that only work with power on; SetPowerLook enables and disables exactly
    // these.
    return {BtnScan, BtnDual, BtnDial, BtnCall, BtnDimmer, BtnHilo, Btn16, Label1, Label2, tSwivel1, tSwivel2, tSwivel3};
}

void TfrmStart::FormCreate()
{
    DataDir = ExcludeTrailingPathDelimiter(DataDir);
    ProgDir = ExcludeTrailingPathDelimiter(ProgDir);
    // The task line starts empty of any exercise until one is chosen.
    Label7->setText(QString::fromUtf8(NoTask));
    // FormClose restores this speaker volume, so the simulator's knob changes don't outlast the
    // window.
    FStartVolume = GetSpeakerVolume();
    // Label9 reaches from its left edge to 70 pixels short of the Loesung button and to 10 pixels
    // above Panel4's bottom; FormResize repeats this.
    Label9->resize(Loesung->x() - 70, Panel4->height() - Label9->y() - 10);
    // Presses on the housing go through to the panel, which drags the radio.
    for (TManyShape* s : {VHFShape1, VHFShape2, VHFShape3, VHFShape4, VHFShape5}) {
        s->setEnabled(false);
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // These menu actions stay disabled until SetPowerLook(true) enables them at power-on.
    for (QAction* a : {AufB, AnrufkanalP, BZKanal, SCon})
        a->setEnabled(false);

    const FunkOptions::TStartOptions o = FunkOptions::ReadStartOptions(OptionsReader());
    FKeyBeepsChosen = o.Sound;
    FAtisCh = o.AtisCh;
    FSeeCh = o.SeeCh;
    FSeaNames = o.SeaNames;
    FInlandNames = o.InlandNames;
    // Called while the set is off, so Label10 stays hidden and only the menu text is set.
    SetScrambler(o.Scrambler);
    FDualTri = o.DualTri;
    FMode = o.Mode;
    FAtisCheck = o.AtisCheck;
    FScanOn = o.Scan;
    FLampOn = o.Lamp;
    FSeaMode = o.Sea;
    // The menu text names the mode that would be switched to, not the current one.
    AufB->setText(FSeaMode ? QString::fromUtf8("Auf Binnenfunk &wechseln") : QString::fromUtf8("Auf Seefunk &wechseln"));
    FDualWatch = o.Dual;
    FLowPower = o.Low;

    tSwivel1->setDefVal(o.PosVol);
    tSwivel2->setDefVal(o.PosSQL);
    tSwivel3->setDefVal(o.PosVHF);
    // Positions are read back after setDefVal, so later knob changes are compared against the
    // restored values.
    FChannelKnobPos = tSwivel3->Value();
    FVolKnobPos = tSwivel1->Value();
    // The volume knob's level is applied at once, even though the set is still off.
    VolumeForKnob(FVolKnobPos);

    Screen().setCursors(4, CursorPicture(4));
    Screen().setCursors(3, CursorPicture(3));
    for (QWidget* w : SetKeys())
        w->setEnabled(false);
    // FWaveDevice must be known before setKeyBeeps, because the beeps depend on it.
    FWaveDevice = WaveDevicePresent();
    setKeyBeeps(FKeyBeepsChosen);
}

void TfrmStart::setKeyBeeps(bool Chosen)
{
    FKeyBeepsChosen = Chosen;
    // Beeps sound only when chosen and a wave device exists; with beeps chosen and no device
    // FSoundOn is false, while FKeyBeepsChosen still remembers the choice.
    FSoundOn = Chosen && FWaveDevice;
}

void TfrmStart::FormShow()
{
    Panel1->setFocus();
    // Black focus buttons are the knobs' look with power off; SetPowerLook turns them red at
    // power-on.
    for (tSwivel* k : {tSwivel1, tSwivel2, tSwivel3})
        k->setFocusButtonColor(Qt::black);
    TMainForm::FormShow();
}

void TfrmStart::Maximize()
{
    TMainForm::Maximize();
    // The window manager maximises later; the panel goes where the maximised window will have it.
    QSize outer = frameGeometry().size();
    // The screen's available size, capped by MaxTrackSize, stands in for the final maximised size.
    if (const QScreen* s = screen())
        outer = s->availableGeometry().size().boundedTo(MaxTrackSize);
    // The panel is placed within that size and kept below Shape5 with a 2-pixel gap.
    const QPoint p = StartMetrics::PanelPlace(outer.width(), outer.height(), VHFPanel1->width(), VHFPanel1->height(),
                                              Shape5->y() + Shape5->height() + 2);
    VHFPanel1->SetBounds(p.x(), p.y(), VHFPanel1->width(), VHFPanel1->height());
}

void TfrmStart::LayOutAnchors()
{
    // Every size below keeps the design layout's distances: dw and dh are how much larger the
    // panel is than the design size.
    Panel1->setGeometry(rect());
    const int w = Panel1->width();
    const int h = Panel1->height();
    const int dw = w - FDesignSize.width();
    const int dh = h - FDesignSize.height();
    // E.g. a panel 100 pixels wider than the design gives a toolbar 890 wide and moves Loesung to
    // x 747.
    ToolBar1->resize(790 + dw, ToolBar1->height());
    Shape5->resize(761 + dw, Shape5->height());
    // Panel4 stays pinned to the bottom: its top moves down by the same dh as the panel grows.
    Panel4->setGeometry(1, 428 + dh, 790 + dw, Panel4->height());
    Shape3->resize(761 + dw, Shape3->height());
    Shape2->resize(761 + dw, Shape2->height());
    Loesung->move(647 + dw, Loesung->y());
    LoesungCancel->move(647 + dw, LoesungCancel->y());
}

void TfrmStart::FormResize()
{
    LayOutAnchors();
    // The first three toolbar buttons get the menu width and the last two the small width; each
    // starts where the previous ones end.
    const StartMetrics::TToolbarWidths tw = StartMetrics::ToolbarWidths(ToolBar1->width());
    ProgZu->setGeometry(0, ProgZu->y(), tw.Menu, ProgZu->height());
    SeeF->setGeometry(ProgZu->width(), SeeF->y(), tw.Menu, SeeF->height());
    Aufgz->setGeometry(ProgZu->width() + SeeF->width(), Aufgz->y(), tw.Menu, Aufgz->height());
    const int s = ProgZu->width() + SeeF->width() + Aufgz->width();
    Hbut->setGeometry(s, Hbut->y(), tw.Small, Hbut->height());
    ueber->setGeometry(s + Hbut->width(), ueber->y(), tw.Small, ueber->height());
    Label9->resize(Loesung->x() - 70, Panel4->height() - Label9->y() - 10);
    // One point size, from the frame height and the screen's vertical DPI, is given to all four
    // task labels before FitTaskTexts shrinks the two that need it.
    const int points = StartMetrics::TaskFontPoints(frameGeometry().height(), logicalDpiY());
    for (QLabel* l : {Label9, Label7, Label8, Label6}) {
        QFont f = l->font();
        f.setPointSize(points);
        l->setFont(f);
        l->update();
    }
    FitTaskTexts();
    CenterOnWideScreen();
}

void TfrmStart::FitTaskTexts()
{
    // At a large text resolution the band's size cuts a long task at its end ("(hier Kanal 22).")
    // and a long step below its second line; these two take a smaller size where they must. The task
    // line reaches to the end of the task area and stays above the line under it.
    Label7->resize(Panel4->width() - Label7->x() - 15, Label7->height());
    // The task line may use the larger of its own height and the gap down to Shape2.
    const int lineRoom = qMax(Label7->height(), Shape2->y() - Label7->y());
    const int points = StartMetrics::TaskFontPoints(frameGeometry().height(), logicalDpiY());
    // Each probe sets the label's font to the size being tried so Fits measures that size; the
    // chosen size is set again afterwards because the last probe may have left a different one.
    const auto fit = [points](QLabel* Label, const std::function<bool()>& Fits) {
        QFont f = Label->font();
        // The search runs between the band's size and 6 points.
        f.setPointSize(LargestFittingSize(points, 6, [&](int Points) {
            f.setPointSize(Points);
            Label->setFont(f);
            return Fits();
        }));
        Label->setFont(f);
    };
    fit(Label7, [&] {
        const QFontMetrics m = Label7->fontMetrics();
        return m.horizontalAdvance(Label7->text()) <= Label7->width() && m.height() <= lineRoom;
    });
    // Label7 grows to the chosen font's line height but never shrinks below its current height.
    Label7->resize(Label7->width(), qMax(Label7->height(), Label7->fontMetrics().height()));
    // Label9 fits when its word-wrapped height at its current width is no taller than the label.
    fit(Label9, [this] { return Label9->heightForWidth(Label9->width()) <= Label9->height(); });
}

void TfrmStart::FormClose()
{
    // Timers stop first, so no tick runs while the window is closing.
    for (TTimer* t : {Timer1, Timer2, Timer3, Timer4, Timer5})
        t->setEnabled(false);
    // In set mode the knobs and flags are in a temporary state, so nothing is saved then.
    if (!SetModeActive()) {
        FunkOptions::TCloseState s;
        s.PosVol = tSwivel1->Value();
        s.PosSQL = tSwivel2->Value();
        s.PosVHF = tSwivel3->Value();
        s.Sea = FSeaMode;
        s.Low = FLowPower;
        s.Dual = FDualWatch;
        s.DispColorGradient = FDispColorGradient;
        s.DispColorBack = FDispColorBack;
        s.LabelColor = FLabelColor;
        s.Scrambler = FScramblerOn;
        // A failure is reported; the window closes all the same.
        WriteOption(FunkOptions::InOptions(FunkOptions::CloseValues(s)));
    }
    // Noise is switched off through SquelshAbspielen, which then stops the wave output.
    FNoiseOn = false;
    SquelshAbspielen();
    SetSpeakerVolume(FStartVolume);
    FInlandNames.clear();
    FSeaNames.clear();
}

// --- Power, knobs and sounds -------------------------------------------------------------------------

void TfrmStart::SetLabelColor(TColor Color)
{
    for (QLabel* l : DisplayLabels())
        SetFontColor(l, Color);
}

void TfrmStart::ShowDisplayColors(const TDisplayColors& Colors)
{
    // Gradient and background go to the display shape and the label colour to all eleven display
    // labels.
    VHFShape22->setGradientToColor(ColorFromTColor(Colors.Gradient));
    VHFShape22->setBackColor(ColorFromTColor(Colors.Back));
    SetLabelColor(Colors.Label);
}

TDisplayColors TfrmStart::DisplayColors() const
{
    // The label colour from L_FD2: L_FD7 may be blinking in the display's background colour.
    return {TColorFromColor(VHFShape22->GradientToColor()), TColorFromColor(VHFShape22->BackColor()),
            FontColor(L_FD2)};
}

void TfrmStart::KeepDisplayColors(const TDisplayColors& Colors)
{
    // Colours are kept as decimal strings of their TColor numbers, the form in which FormClose
    // hands them on for the options file.
    FDispColorGradient = QString::number(Colors.Gradient);
    FDispColorBack = QString::number(Colors.Back);
    FLabelColor = QString::number(Colors.Label);
}

void TfrmStart::SetPowerLook(bool On)
{
    for (TManyShape* lamp : {VHFShape14, VHFShape15, VHFShape16, VHFShape17, VHFShape18, VHFShape19}) {
        // Each of the six lamps takes one fixed colour for on and another for off, with gradient
        // fill only when on.
        lamp->setBackColor(ColorFromTColor(On ? 1340403 : 3026478));
        lamp->setSurfaceType(On ? TManyShape::stGradientFill : TManyShape::stBrushOpaque);
    }
    VHFShape20->setBackColor(ColorFromTColor(On ? 1340403 : 6865610));
    VHFShape20->setSurfaceType(On ? TManyShape::stGradientFill : TManyShape::stBrushOpaque);
    VHFShape99->setSurfaceType(On ? TManyShape::stGradientFill : TManyShape::stBrushOpaque);
    for (QWidget* k : SetKeys())
        k->setEnabled(On);
    // Only the seven keys get the hand cursor; the labels and knobs among SetKeys keep theirs.
    for (QWidget* k : std::initializer_list<QWidget*>{BtnScan, BtnDual, BtnDial, BtnCall, BtnDimmer, BtnHilo, Btn16})
        setScreenCursor(k, On ? crHandPoint : crDefault);
    for (tSwivel* k : {tSwivel1, tSwivel2, tSwivel3})
        k->setFocusButtonColor(On ? Qt::red : Qt::black);
    for (QAction* a : {AufB, AnrufkanalP, BZKanal, SCon})
        a->setEnabled(On);
}

void TfrmStart::BtnPowerClick(QObject*)
{
    // Power pressed while the pointers still show the way into set mode is the learner taking that way:
    // the set comes on in set mode at once, and the chain that would press Power itself ends here.
    if (!FPowerOn && Exercise::SetModeChainRuns(FTask.Phase, FSpecialFunction)) {
        Timer3->setEnabled(false);
        Timer4->setEnabled(false);
        HideKeyHints();
        FTask.Phase = Phase::SetModePowerOn;
    }
    // Chosen before the set switches: the way into set mode has its own code.
    const TActionCode code =
        (FTask.Phase == Phase::SetModePowerOn || FSpecialFunction) ? TActionCode::SetModePower : TActionCode::PowerKey;
    // The code above was chosen before this toggle, so it belongs to the press that switches the
    // set.
    FPowerOn = !FPowerOn;
    // Switching off records nothing: it either ends the exercise or, in set mode, leaves it.
    if (FPowerOn)
        SwitchOn(code);
    else
        SwitchOff();
}

void TfrmStart::SwitchOn(TActionCode Code)
{
    // All three knob positions are taken again, since the knobs may have been turned while the set
    // was off.
    FChannelKnobPos = tSwivel3->Value();
    FSqlKnobPos = tSwivel2->Value();
    FVolKnobPos = tSwivel1->Value();
    VolumeForKnob(FVolKnobPos);

    // Display colours come from the options file at each power-on, not from the last shown ones.
    const TDisplayColors c = FunkOptions::ReadDisplayColors(OptionsReader());
    KeepDisplayColors(c);
    SetPowerLook(true);
    ShowDisplayColors(c);
    for (QLabel* l : {L_FD1, L_FD2, L_FD3, L_FD4, L_FD5, L_FD6, L_FD7, L_FD8, L_FD9})
        l->show();
    Label10->setVisible(FScramblerOn);

    // The squelch is open when its knob is below SquelchThreshold, and the noise follows that
    // state.
    FSquelchOpen = FSqlKnobPos < SquelchThreshold;
    FNoiseOn = FSquelchOpen;
    SquelshAbspielen();

    FChannel = getchannel(tSwivel3->Value());
    // The kept channel starts as the knob's channel; ChangeChannel later leaves it alone during
    // call-channel editing.
    FKeptChannel = FChannel;
    L_FD7->setText(ChannelCaption(FChannel));
    SetDispLabels(FKeptChannel);

    if (FTask.Phase == Phase::SetModePowerOn) {
        // Each overwritten text is saved in its own field before the set-mode screen replaces it.
        FSavedBusyText = L_FD8->text();
        L_FD8->setText(QString::fromUtf8("Set mode"));
        L_FD1->hide();
        FSavedPowerText = L_FD2->text();
        L_FD2->setText(QString::fromUtf8("ATIS check"));
        FSavedTagText = L_FD4->text();
        L_FD4->setText(QString::fromUtf8("0123456789"));
        for (QLabel* l : {Label10, L_FD3, L_FD5, L_FD9})
            l->hide();
        FSavedChannelText = L_FD7->text();
        for (QLabel* l : {L_FD7, L_FD6, BlinkLbl})
            l->hide();
        // The first turn of the knob counts on from the kept ATIS check value.
        L_FD7->setText(QString::number(FAtisCheck));
        // The set now waits on the ATIS check point; the set-mode flags start fresh for this pass.
        FTask.Phase = Phase::AtisCheck;
        FSetModeChecked = false;
        FSetModeStored = false;
        FSetModeStep = 0;
    }
    // Recorded after the phase change, so a set-mode start is recorded with phase AtisCheck.
    RecordAction(Code);
    VHFPanel1->setFocus();
}

void TfrmStart::SwitchOff()
{
    // A running exercise in set mode survives switching off; LeaveSetModeInTask handles it after
    // the display is greyed.
    const bool setModeTask = SetModeActive() && FTask.TaskRunning;
    if (FTask.Phase != Phase::KeepOnPowerOff && !setModeTask) {
        EndTask();
        Label7->setText(QString::fromUtf8(NoTask));
    }
    for (QAction* a : {AufB, AnrufkanalP, BZKanal, SCon})
        a->setEnabled(false);
    FNoiseOn = false;
    SquelshAbspielen();

    // Colours are read from the display before it is greyed, so the stored ones are the last
    // shown.
    const TDisplayColors c = DisplayColors();
    KeepDisplayColors(c);
    // A failure is reported; the set switches off all the same.
    WriteOption(FunkOptions::InOptions(FunkOptions::PowerOffValues(c, L_FD7->text())));

    SetPowerLook(false);
    VHFShape22->setGradientToColor(ColorFromTColor(OffGradient));
    VHFShape22->setBackColor(ColorFromTColor(OffBack));
    for (QLabel* l : DisplayLabels())
        l->hide();

    if (setModeTask)
        LeaveSetModeInTask();
    VHFPanel1->setFocus();
}

void TfrmStart::tSwivel1Change(QObject*)
{
    if (!FPowerOn)
        return;
    const int p = tSwivel1->Value();
    // One volume step per change, its direction from comparing with the last position; e.g. 5 to 6
    // steps up.
    SetSpeakerVolume(VolumeStep(GetSpeakerVolume(), p > FVolKnobPos));
    FVolKnobPos = p;
}

void TfrmStart::tSwivel2Change(QObject*)
{
    if (!FPowerOn)
        return;
    const bool setMode = SetModeActive();
    // SquelchChange reports Open or Close only when the knob crosses the threshold against the
    // current state, and None otherwise.
    switch (SquelchChange(tSwivel2->Value(), FSquelchOpen)) {
    case TSquelchChange::Open:
        FSquelchOpen = true;
        // In set mode the display shows set-mode texts, so the channel labels aren't refreshed.
        if (!setMode)
            SetDispLabels(ChannelOnDisplay());
        FNoiseOn = true;
        SquelshAbspielen();
        // Only exercise 7, armed in phase SquelchArmed, records an opening.
        if (FTask.TaskNo == 7 && FTask.Phase == Phase::SquelchArmed)
            RecordAction(TActionCode::SquelchOpened);
        break;
    case TSquelchChange::Close:
        FSquelchOpen = false;
        if (!setMode)
            SetDispLabels(ChannelOnDisplay());
        FNoiseOn = false;
        SquelshAbspielen();
        break;
    case TSquelchChange::None:
        break;
    }
    // The position is taken on every change, including those that cause no crossing.
    FSqlKnobPos = tSwivel2->Value();
}

void TfrmStart::SquelshAbspielen()
{
    // With noise off the output stops even without a wave device; SO3 plays looped only when noise
    // is on and a device exists.
    if (!FNoiseOn)
        StopWave();
    else if (FWaveDevice)
        PlayWave(QString::fromLatin1("SO3"), true);
}

void TfrmStart::KeyBeep()
{
    PlayWave(QString::fromLatin1("SO1"));
}

void TfrmStart::KeyClickBeep()
{
    if (FSoundOn) {
        KeyBeep();
        // Timer1's single tick calls SquelshAbspielen, so after the beep the noise is played or
        // stopped according to FNoiseOn.
        Timer1->setEnabled(true);
    }
}

void TfrmStart::Timer1Timer(QObject*)
{
    Timer1->setEnabled(false);
    SquelshAbspielen();
}

// --- Display ---------------------------------------------------------------------------------------------

void TfrmStart::SetScrambler(bool On)
{
    FScramblerOn = On;
    // Label10 shows only when the scrambler is on and the set has power; the menu text names the
    // opposite action.
    Label10->setVisible(On && FPowerOn);
    SCon->setText(On ? QString::fromUtf8("Scrambler ausschalten") : QString::fromUtf8("Scrambler einschalten"));
}

void TfrmStart::SetDispLabels(int Channel)
{
    // A channel where the scrambler is barred switches it off before the texts are built.
    if (FScramblerOn && ScramblerBarred(Channel))
        SetScrambler(false);
    TDisplayInput in;
    in.Channel = Channel;
    in.SeaMode = FSeaMode;
    in.LowPower = FLowPower;
    in.DualWatch = FDualWatch;
    in.DualTri = FDualTri;
    in.CallActive = FCallActive;
    in.SquelchOpen = FSquelchOpen;
    const QStringList& names = FSeaMode ? FSeaNames : FInlandNames;
    // The user's name comes from the list of the current mode and only when the channel is a valid
    // index into it.
    if (Channel >= 0 && Channel < names.size())
        in.UserName = names[Channel];
    TDisplayTexts t;
    // When DisplayTexts refuses, every label keeps its old text; L_FD7 is never set here but by
    // the callers.
    if (!DisplayTexts(in, t))
        return;
    L_FD1->setText(t.FD1);
    L_FD2->setText(t.FD2);
    L_FD3->setText(t.FD3);
    L_FD4->setText(t.FD4);
    L_FD5->setText(t.FD5);
    L_FD6->setText(t.FD6);
    L_FD9->setText(t.FD9);
    // The channel name is kept so RestoreChannelName can put it back after a name edit overwrote
    // it.
    FSavedChannelName = L_FD6->text();
    L_FD8->setText(t.FD8);
}

void TfrmStart::chgDispColor()
{
    TDisplayColors next;
    // The next level is derived from the current gradient colour; without one the colours stay.
    if (!NextDimmerLevel(TColorFromColor(VHFShape22->GradientToColor()), next))
        return;
    ShowDisplayColors(next);
}

void TfrmStart::BtnDimmerClick(QObject*)
{
    if (FPowerOn) {
        chgDispColor();
        KeyClickBeep();
        // The new colours are kept at once, so SwitchOff and FormClose store them.
        KeepDisplayColors(DisplayColors());
    }
    VHFPanel1->setFocus();
}

void TfrmStart::tSwivel3Change(QObject*)
{
    if (!FPowerOn)
        return;
    // Set mode takes the channel knob first, then name editing, and only otherwise does it change
    // the channel.
    if (SetModeActive())
        ChangeSetModePoint();
    else if (FNameEdit)
        PickNameCharacter(tSwivel3->Value());
    else
        ChangeChannel(tSwivel3->Value());
}

void TfrmStart::ChangeChannel(int Position)
{
    // A new channel ends any call state and any overwritten-name state.
    FCallActive = false;
    FNameOverwritten = false;
    FChannel = getchannel(Position);
    L_FD7->setText(ChannelCaption(FChannel));
    // During call-channel editing the kept channel stays the one from before the edit.
    if (!FCallChannelEdit)
        FKeptChannel = FChannel;
    SetDispLabels(FChannel);
    KeyClickBeep();
    if (FTask.TaskRunning)
        RecordChannelForTask(Position);
}

void TfrmStart::SwitchToSea()
{
    FSeaMode = true;
    if (FPowerOn)
        SetDispLabels(ChannelOnDisplay());
    AufB->setText(QString::fromUtf8("Auf Binnenfunk &wechseln"));
}

void TfrmStart::SwitchToInland()
{
    FSeaMode = false;
    if (FPowerOn)
        SetDispLabels(ChannelOnDisplay());
    AufB->setText(QString::fromUtf8("Auf Seefunk &wechseln"));
}

void TfrmStart::AufBClick(QObject*)
{
    // Switching mode is ignored during editing, blinking or a special function, and in exercises
    // 5, 6, 8 and 9.
    if (FCallChannelEdit || FBlinkStarted || FNameEdit || FSpecialFunction)
        return;
    if (QList<int>{5, 6, 8, 9}.contains(FTask.TaskNo))
        return;
    ShowKeyHint(1);
    // The code names the target: switching from sea records ToInland.
    const TActionCode code = FSeaMode ? TActionCode::ToInland : TActionCode::ToSea;
    if (FSeaMode)
        SwitchToInland();
    else
        SwitchToSea();
    RecordAction(code);
}

void TfrmStart::SConClick(QObject*)
{
    if (FCallChannelEdit || FBlinkStarted || FNameEdit || FSpecialFunction)
        return;
    // Exercises 2, 3, 5, 6 and 9 ignore the scrambler action; the barred check only applies when
    // switching it on.
    if (QList<int>{2, 3, 5, 6, 9}.contains(FTask.TaskNo))
        return;
    if (!FScramblerOn && ScramblerBarred(FChannel)) {
        MessageBox(this, QString::fromUtf8("Der Scrabler kann auf den Kanälen 16 und 70 nicht aktiviert werden."), QString::fromUtf8("Fehler"),
                   TMsgIcon::Error);
        return;
    }
    // The toggle itself happens inside ShowKeyHint(5); while FSilentHint is set it is skipped,
    // except that exercise 8 then switches an active scrambler off.
    ShowKeyHint(5);
    RecordAction(TActionCode::ScramblerSwitched);
}

void TfrmStart::MoveHint(QWidget* Picture, QWidget* Key)
{
    // The picture's top sits at the key's vertical middle and it is centred horizontally on the
    // key, in form coordinates; e.g. a key at x 100, width 40, in a panel at x 200 with a picture
    // 30 wide gives left 305.
    const int top = Key->y() + VHFPanel1->y() + Key->height() / 2;
    const int left = Key->x() + VHFPanel1->x() + Key->width() / 2 - Picture->width() / 2;
    Picture->move(left, top);
    Picture->show();
    Picture->raise();
}

void TfrmStart::ShowKeyHint(int Kind)
{
    // FSilentHint swallows a single call: no pictures, no Timer3 and no beep.
    if (FSilentHint) {
        FSilentHint = false;
        if (FScramblerOn && FTask.TaskNo == 8)
            SetScrambler(false);
        return;
    }
    switch (Kind) {
    case 1:
    case 2:
        MoveHint(Panel5, BtnHilo);
        MoveHint(Panel6, BtnDial);
        break;
    case 3:
        MoveHint(Panel5, BtnCall);
        break;
    case 4:
        MoveHint(Panel5, BtnHilo);
        MoveHint(Panel6, BtnCall);
        break;
    case 5:
        MoveHint(Panel5, BtnHilo);
        MoveHint(Panel6, BtnDimmer);
        SetScrambler(!FScramblerOn);
        break;
    case 6:
        MoveHint(Panel5, BtnPower);
        break;
    case 7:
        MoveHint(Panel5, BtnPower);
        MoveHint(Panel6, Btn16);
        // Kind 7 arms the Power press that the next Timer3 tick performs.
        FTask.Phase = Phase::SetModePowerOn;
        break;
    default:
        break;
    }
    // Timer3 starts for every shown kind, including unknown ones, and its tick hides the pictures.
    Timer3->setEnabled(true);
    if (FSoundOn)
        KeyBeep();
}

void TfrmStart::Timer3Timer(QObject*)
{
    Timer3->setEnabled(false);
    HideKeyHints();
    // During call-channel editing the first tick hands on to Timer4, which starts the blinking; a
    // later tick clears FBlinkStarted.
    if (FCallChannelEdit && !FBlinkStarted) {
        FBlinkStarted = true;
        Timer4->setEnabled(true);
    } else {
        FBlinkStarted = false;
    }
    // In the set-mode chain, a chosen set mode moves on to pointing at key 16 through Timer4.
    if (FTask.Phase == Phase::SetModeChosen && FSpecialFunction) {
        FTask.Phase = Phase::SetModePointer16;
        Timer4->setEnabled(true);
    }
    if (FTask.Phase == Phase::SetModePowerOn && FSpecialFunction)
        BtnPowerClick(BtnPower);
}

void TfrmStart::Timer4Timer(QObject*)
{
    Timer4->setEnabled(false);
    // In the set-mode chain this shows the Power and 16 pointers and arms the automatic Power
    // press for the next Timer3 tick.
    if (FTask.Phase == Phase::SetModePointer16 && FSpecialFunction) {
        ShowKeyHint(7);
        return;
    }
    // Otherwise blinking starts: a pointer at Call and Timer5 as the blink clock.
    FBlinkStarted = true;
    ShowKeyHint(3);
    Timer5->setEnabled(true);
}

void TfrmStart::Timer5Timer(QObject*)
{
    if (FCallChannelEdit) {
        // L_FD7 alternates between the display's background colour and the normal label colour, so
        // it vanishes every other tick.
        FBlinkPhase = !FBlinkPhase;
        SetFontColor(L_FD7, FBlinkPhase ? TColorFromColor(VHFShape22->BackColor()) : FontColor(L_FD2));
    }
    if (FNameEdit) {
        // When both edits run, BlinkLbl uses the phase just set for L_FD7, so the two blink
        // together.
        FBlinkPhase = FCallChannelEdit ? FBlinkPhase : !FBlinkPhase;
        SetFontColor(BlinkLbl, FBlinkPhase ? TColorFromColor(VHFShape22->BackColor()) : FontColor(L_FD2));
    }
}

void TfrmStart::HideKeyHints()
{
    Panel5->hide();
    Panel6->hide();
    // The pictures go back to fixed rest positions next to each other.
    Panel5->move(592, 314);
    Panel6->move(623, 314);
}

void TfrmStart::StopFunctions()
{
    FCallChannelEdit = false;
    FBlinkStarted = false;
    FNameEdit = false;
    FNameCharChanged = false;
    for (TTimer* t : {Timer3, Timer4, Timer5})
        t->setEnabled(false);
    // With their timer stopped the pointer pictures would stay forever.
    HideKeyHints();
    // Blinking may have left L_FD7 in the background colour, so it takes the normal label colour
    // from L_FD2.
    SetFontColor(L_FD7, FontColor(L_FD2));
    BlinkLbl->hide();
}

void TfrmStart::RestoreChannelName()
{
    // Only a name overwritten by editing is put back, from the name kept by SetDispLabels.
    if (FNameOverwritten) {
        FNameOverwritten = false;
        L_FD6->setText(FSavedChannelName);
    }
}

// --- Dragging, toolbar and menus ------------------------------------------------------------------------

void TfrmStart::VHFPanel1Moving(QObject*)
{
    // Dragging is limited to Panel1's rectangle, and the housing is drawn flat black while it
    // moves.
    VHFPanel1->setTopMoveLimit(Panel1->y());
    VHFPanel1->setLeftMoveLimit(Panel1->x());
    VHFPanel1->setRightMoveLimit(Panel1->x() + Panel1->width());
    VHFPanel1->setBottomMoveLimit(Panel1->y() + Panel1->height());
    for (TManyShape* s : {VHFShape5, VHFShape4, VHFShape3, VHFShape2, VHFShape1}) {
        s->setBackColor(Qt::black);
        s->setSurfaceType(TManyShape::stBrushOpaque);
    }
}

void TfrmStart::VHFPanel1MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // Releasing restores each housing shape's gradient colour and the panel's window colour.
    const std::pair<TManyShape*, TColor> body[] = {{VHFShape5, 5723991}, {VHFShape4, 3026478}, {VHFShape3, 5723991},
                                                   {VHFShape2, 3026478}, {VHFShape1, 3026478}};
    for (auto [shape, color] : body) {
        shape->setBackColor(ColorFromTColor(color));
        shape->setSurfaceType(TManyShape::stGradientFill);
    }
    QPalette pal = VHFPanel1->palette();
    pal.setColor(QPalette::Window, ColorFromTColor(16311512));
    VHFPanel1->setPalette(pal);
}

void TfrmStart::Panel2MouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
    // Focus follows the pointer onto Panel2.
    Panel2->setFocus();
}

QPoint TfrmStart::MenuPoint(QWidget* Button) const
{
    const QRect outer = frameGeometry();
    // Menus open in screen coordinates just below the toolbar band.
    const int y = outer.y() + ToolBar1->height() + Shape5->y();
    // The ueber menu opens at the button's left edge, the others a third into their button; e.g. a
    // button at x 120, width 90, opens at 150 from the frame's left.
    if (Button == ueber)
        return QPoint(outer.x() + ueber->x(), y);
    return QPoint(outer.x() + Button->x() + Button->width() / 3, y);
}

void TfrmStart::ExplorerButton1Click(QObject*)
{
    PopupMenu4->popup(MenuPoint(ProgZu));
}

void TfrmStart::SeeFClick(QObject*)
{
    PopupMenu3->popup(MenuPoint(SeeF));
}

void TfrmStart::AufgzClick(QObject*)
{
    PopupMenu2->popup(MenuPoint(Aufgz));
}

void TfrmStart::ueberClick(QObject*)
{
    PopupMenu1->popup(MenuPoint(ueber));
}

void TfrmStart::HbutClick(QObject*)
{
    const QString file = DataDir + QLatin1String("/Hilfe.html");
    // The file's presence is checked first, so a missing help file gives a message naming its path
    // instead of a help call.
    if (!QFileInfo(file).isFile()) {
        MessageBox(this, QString::fromUtf8("Die Hilfe kann nicht geöffnet werden: %1 fehlt.").arg(file), QString::fromUtf8("Hilfe"),
                   TMsgIcon::Error);
        return;
    }
    Application().HelpFile = file;
    Application().HelpContext(HelpContextSimulator);
}

void TfrmStart::AboutClick(QObject*)
{
    auto* box = new TAboutBoxVIZ(this);
    // Each dialog runs modally and is deleted when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}

void TfrmStart::HotlClick(QObject*)
{
    auto* box = new TAboutBox1VIZ(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}

void TfrmStart::AdjustClick(QObject*)
{
    auto* dialog = new TStartConfig(this, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

void TfrmStart::Programmbeenden1Click(QObject*)
{
    close();
}
