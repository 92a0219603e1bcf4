/*
 * Runs the question trainer's main form. On creation it takes four catalogue files out of the
 * archive in the data folder, opens the dBase table, filters it by the chosen list item and sets
 * up the countdown. ApplyRunState turns a TRunState plus the form's flags into the enabled state
 * of every button, menu item and the countdown timer, and it is the only writer of the shared
 * Paused and Idle flags. Answers are judged once per question and counted in FScore. The
 * evaluation writes erg.rtf and opens TUBIAusw. Closing removes the extracted files again, and the
 * shared state lives in the Pelmira globals.
 */
#include "VIZFragen.h"
#include "VIZFragenParts.h"

#include "ArchivePassword.h"
#include "AtomicFile.h"
#include "CatalogueLayout.h"
#include "Cbevel.h"
#include "DBRichView.h"
#include "Dbf.h"
#include "FontBands.h"
#include "FormResizer.h"
#include "FormatSettings.h"
#include "HighDpi.h"
#include "MV_Media.h"
#include "MV_StringRoutine.h"
#include "MV_WinInfo.h"
#include "MessageBox.h"
#include "PelmiraLog.h"
#include "Paths.h"
#include "PelmiraLog.h"
#include "PicCombo.h"
#include "QuestionSheets.h"
#include "Application.h"
#include "Hints.h"
#include "HtmlHelp.h"
#include "Screen.h"
#include "ThemeManager.h"
#include "Timer.h"
#include "Countdown.h"
#include "EvaluationReport.h"
#include "UBIAWert.h"
#include "TrainerPictures.h"
#include "TrainerSettings.h"
#include "TransBtn.h"
#include "UBIdata.h"
#include "WaveSound.h"
#include "ZipMaster.h"
#include "entschl.h"
#include "stylesb.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QWindow>

using namespace Pelmira;

// Entry for the host. It names the sound folder, hands the host's handle and folders together with
// the module's folder and form variables to RunModuleEntry, and releases the wave output only
// after that call returns.
void ShowPelmira(void* AHandle, const char* AProgDir, const char* ADataDir)
{
    setWaveFolder(QString::fromLatin1("Pelmira"));
    RunModuleEntry<TfrmVIZFragen>(AHandle, AProgDir, ADataDir, ProgDir, DataDir, frmVIZFragen);
    ReleaseWaveOutput();
}

namespace Pelmira {

// A Qt resource path under the ":/Pelmira/" prefix; for example "a.png" gives ":/Pelmira/a.png".
QString ResourcePath(const QString& Name)
{
    return QString::fromLatin1(":/Pelmira/") + Name;
}

// Unscrambled anew on each call; the status bar shows it at rest, and AppHint compares hints
// against it.
QString NoticeLine()
{
    return UnscrambleText(QString::fromLatin1(ScrambledNoticeLine));
}

QString CopyrightText()
{
    return UnscrambleText(QString::fromLatin1(ScrambledNotice));
}

// Never shown; the form uses only BtnClick, through its own move buttons and menu items.
TDBNavigator::TDBNavigator(QWidget* Parent) : QWidget(Parent)
{
    hide();
}

// Without a data source, a data set or an open table, nothing moves and OnClick is not emitted, so
// DBNavClick never counts a move that was not attempted. Any button other than nbNext moves back.
void TDBNavigator::BtnClick(TNavigateBtn Button)
{
    TDbf* table = FDataSource ? FDataSource->DataSet() : nullptr;
    if (!table || !table->Active())
        return;
    if (Button == nbNext)
        table->Next();
    else
        table->Prior();
    Q_EMIT OnClick(this, Button);
}

} // namespace Pelmira

namespace {

// The files the extraction leaves in the data folder; the close removes them.
const char* const ExtractedFiles[] = {"ZANDOKAT.DBF", "ZANDOKAT.DBT", "UBIvollA.rvf", "UBIvoll.rvf"};
// The same four as the archive spells them: nothing else is taken out of it.
const QStringList CatalogueEntries = {QStringLiteral("ZANDOKAT.dbf"), QStringLiteral("ZANDOKAT.DBT"),
                                      QStringLiteral("UBIvoll.rvf"), QStringLiteral("UBIvollA.rvf")};
// Far above the catalogue's few megabytes; a larger entry is a damaged or foreign archive.
constexpr qulonglong MaxCatalogueEntrySize = 64ull * 1024 * 1024;

// Does not look at NotSound itself; callers that must stay silent check it before calling.
void PlaySound(const char* Name)
{
    PlayWave(QString::fromLatin1(Name));
}

} // namespace

// All buttons, menu items, timers and answer panes are wired before FormCreate runs, so what
// FormCreate sets off already reaches its handlers.
TfrmVIZFragen::TfrmVIZFragen(QWidget* Parent) : TMainForm(WM_MAXIMIZEONCE, ModuleCounting, Parent)
{
    CreateComponents();

    connect(FBwahl, &QComboBox::activated, this, [this] { FBwahlClick(FBwahl); });
    // The sheet list swallows every key by zeroing it; a set is changed only by picking from the
    // list.
    FBwahl->OnKeyDown = [](int& Key, Qt::KeyboardModifiers) { Key = 0; };
    FBwahl->OnKeyPress = [](QChar& Key) { Key = QChar(0); };
    connect(KPruef, &QCheckBox::clicked, this, [this] { KPruefClick(KPruef); });
    connect(NormPruef, &QCheckBox::clicked, this, [this] { NormPruefClick(NormPruef); });
    connect(NewBog, &TSpeedButton::OnClick, this, [this] { NewBogClick(NewBog); });
    connect(StartB, &TSpeedButton::OnClick, this, [this] { StartBClick(StartB); });
    connect(PauseB, &TSpeedButton::OnClick, this, [this] { PauseBClick(PauseB); });
    connect(AuswB, &TSpeedButton::OnClick, this, [this] { AuswBClick(AuswB); });
    connect(VFB, &TSpeedButton::OnClick, this, [this] { VFBClick(VFB); });
    connect(NFB, &TSpeedButton::OnClick, this, [this] { NFBClick(NFB); });
    connect(Cheat, &TSpeedButton::OnClick, this, [this] { CheatClick(Cheat); });
    connect(FRCheck, &TSpeedButton::OnClick, this, [this] { FRCheckClick(FRCheck); });
    connect(PACheck, &TSpeedButton::OnClick, this, [this] { PACheckClick(PACheck); });
    connect(PAnotCheck, &TSpeedButton::OnClick, this, [this] { PAnotCheckClick(PAnotCheck); });
    connect(NFrage, &QAction::triggered, this, [this] { NFBClick(NFrage); });
    connect(VFrage, &QAction::triggered, this, [this] { VFBClick(VFrage); });
    connect(Antwortpr, &QAction::triggered, this, [this] { FRCheckClick(Antwortpr); });
    connect(StartLA, &QAction::triggered, this, [this] { StartLAClick(StartLA); });
    connect(LAPause, &QAction::triggered, this, [this] { LAPauseClick(LAPause); });
    connect(EErgebnis, &QAction::triggered, this, [this] { AuswBClick(EErgebnis); });
    connect(DBNav, &TDBNavigator::OnClick, this, &TfrmVIZFragen::DBNavClick);
    connect(DataSource1, &TDataSource::OnDataChange, this, [this] { DataSource1DataChange(DataSource1); });
    connect(FormR, &TFormResizer::PostResize, this, [this](QWidget* Control) { FormRPostResize(FormR, Control); });
    connect(Timer1, &TTimer::OnTimer, this, &TfrmVIZFragen::Timer1Timer);
    connect(Timer2, &TTimer::OnTimer, this, &TfrmVIZFragen::Timer2Timer);
    connect(Timer3, &TTimer::OnTimer, this, &TfrmVIZFragen::Timer3Timer);
    connect(EndePr, &TTransparentBtn::OnClick, this, &TfrmVIZFragen::EndePrClick);
    using AnswerHandler = void (TfrmVIZFragen::*)(QObject*);
    // Answers 1 to 4 map to indexes 0 to 3. A pane passes itself as sender to its handler, while a
    // letter image passes the sender its signal carries.
    const AnswerHandler answers[4] = {&TfrmVIZFragen::RVAntwClick, &TfrmVIZFragen::RVAntw2Click,
                                      &TfrmVIZFragen::RVAntw3Click, &TfrmVIZFragen::RVAntw4Click};
    for (int i = 0; i < 4; ++i) {
        TDBRichView* pane = AnswerPane(i + 1);
        TClickImage* letter = LetterImage(i + 1);
        const AnswerHandler handler = answers[i];
        connect(pane, &TRichView::OnClick, this, [this, pane, handler] { (this->*handler)(pane); });
        connect(letter, &TClickImage::OnClick, this, [this, handler](QObject* Sender) { (this->*handler)(Sender); });
    }

    // Set before FormCreate, so code reading the module variable during start-up, such as the
    // settings dialog's fallback, finds this form.
    frmVIZFragen = this;
    // Panel2's mouse moves come to eventFilter, which puts the notice line back into the status
    // bar.
    Panel2->installEventFilter(this);
    ConnectDialogs();

    FormCreate();
}

// Clears the module variable only while it still points here, so a newer form is not forgotten.
TfrmVIZFragen::~TfrmVIZFragen()
{
    if (frmVIZFragen == this)
        frmVIZFragen = nullptr;
    disconnect(FHintConnection);
}

// Resets the run's counters and flags, then starts up in a fixed order: extraction, stored
// settings, opening the table, and finally either setting up a run or failing the start.
void TfrmVIZFragen::FormCreate()
{
    FStartFailed = false;
    UseGermanFormats();
    FScore.Clear();
    FQuestionPoints = 0;
    FPointsTotal = 0;
    FCorrectAnswer = 0;
    FAnswered = false;
    FCatalogueEnd = false;
    CountdownWasRunning = false;
    FShowState = 0;
    // Read again by ReadSettings below; until then all five settings are false.
    NoZeit = WEnde = NotSound = Mauswert = AutoNFr = false;
    ApplyRunState(TRunState::Idle);
    TimeUp = false;
    Panel1->hide();
    Timer2->setEnabled(false);
    TimeExceeded = false;
    EndConfirmed = false;
    OvertimeMinutes = 0;
    OvertimeSeconds = 0;

    // Read only here; the settings dialog also decides its button's look from this value.
    Themed = IsThemedWindows();
    if (Themed) {
        for (TStyleSpeedButton* b : {StartB, PauseB, AuswB, VFB, NFB, Cheat, FRCheck})
            b->setFlat(false);
    } else {
        // Without themes, the manager's options for non-client drawing, control subclassing and
        // transparency are cleared.
        ThemeManager1->setOptions(ThemeManager1->Options()
                                  & ~(TThemeManager::toAllowNonClientArea | TThemeManager::toAllowControls
                                      | TThemeManager::toSubclassPanel | TThemeManager::toSubclassSpeedButtons
                                      | TThemeManager::toSubclassWinControl | TThemeManager::toResetMouseCapture
                                      | TThemeManager::toSetTransparency));
    }

    // With the trailing delimiter removed, the "/" appended here and elsewhere gives exactly one
    // separator.
    ProgDir = ExcludeTrailingPathDelimiter(ProgDir);
    DataDir = ExcludeTrailingPathDelimiter(DataDir);

    Table1->setFilePath(DataDir + QLatin1String("/"));
    Table1->setFilePathFull(DataDir + QLatin1String("/"));
    Table1->setTableName(QString::fromUtf8("ZANDOKAT.dbf"));

    // Extraction only sets FStartFailed. ShowStartFailure decides the message afterwards by
    // checking for the library again.
    ExtractCatalogue();
    ReadSettings();

    SBar->setText(NoticeLine());
    setHint(RVFrage, NoticeLine());

    if (FStartFailed) {
        ShowStartFailure(TStartFailure::Extraction, QString());
    } else {
        // An exception while declaring fields or opening the table becomes the Opening failure,
        // with its text as the reason. After a failed extraction the table is left untouched.
        try {
            BindCatalogue();
        } catch (const std::exception& e) {
            FStartFailed = true;
            ShowStartFailure(TStartFailure::Opening, QString::fromLocal8Bit(e.what()));
        }
    }

    FormR->RecordLayout();

    // FailStart leaves the close to Timer3's first tick, so the form is not closed while its
    // creation is still running.
    if (!FStartFailed)
        SetUpRun();
    else
        FailStart();

    DBNav->hide();
    FHintConnection = connect(&ApplicationHints(), &TApplicationHints::OnHint, this, &TfrmVIZFragen::AppHint);
    ApplicationHints().setShowHint(true);
    Label3->setText(QString::fromUtf8("© ") + CopyrightText());
    Label3->adjustSize();

    // SetUpRun left FSheetIndex at 1 and the list at item 0. FBwahlClick sees the two differ and
    // loads the first set.
    if (!FStartFailed)
        FBwahlClick(this);
}

// Without the unzip library in the program folder, the start fails with no attempt. Otherwise the
// archive is opened unattended with the password from ArchivePassword, and only CatalogueEntries,
// each limited to MaxCatalogueEntrySize, are extracted into the data folder.
void TfrmVIZFragen::ExtractCatalogue()
{
    if (QFile::exists(ProgDir + QLatin1Char('/') + TZipMaster::UnzDllName())) {
        // Any message carrying a positive error code fails the start; messages with a code of 0 or
        // less are ignored.
        ZIP->OnMessage = [this](TZipMaster* Sender, int, const QString&) {
            if (Sender->ErrCode() > 0)
                FStartFailed = true;
        };
        try {
            ZIP->setDLLDirectory(ProgDir);
            ZIP->setPassword(QString::fromLatin1(ArchivePassword()));
            ZIP->setUnattended(true);
            ZIP->setExtrBaseDir(DataDir);
            ZIP->setRootDir(DataDir);
            ZIP->setZipFileName(DataDir + QLatin1String("/ZANDOKATDemo.MDB"));
            ZIP->setFSpecArgs(CatalogueEntries);
            ZIP->setMaxEntrySize(MaxCatalogueEntrySize);
            ZIP->Extract();
        } catch (...) {
            // An extraction that breaks off is a failed one, however it ends.
            FStartFailed = true;
        }
        // Reached after success, a reported error or an exception alike, so the library is always
        // unloaded.
        ZIP->UnloadUnzDll();
    } else {
        FStartFailed = true;
    }
}

void TfrmVIZFragen::BindCatalogue()
{
    // Every column must be declared before the FieldByName lookups below and before Open.
    for (const TDbfColumn& c : CatalogueColumns())
        Table1->AddField(c.Name, c.DataType());
    // Decides per record whether it belongs to the chosen list item. Non-null BOGEN1 to BOGEN12
    // values and NICHTKURZ go into a TSheetRecord, whose defaults stand for null fields, and
    // AcceptRecord judges it with FBwahl's index.
    Table1->OnFilterRecord = [this](TDbf*, bool& Accept) {
        TSheetRecord record;
        for (int n = 0; n < 12; ++n)
            if (!FSheetFields[n]->IsNull())
                record.Bogen[n] = FSheetFields[n]->AsLargeInt();
        if (!FNotShortField->IsNull())
            record.NichtKurz = FNotShortField->AsBoolean();
        Accept = AcceptRecord(FBwahl->ItemIndex(), record);
    };
    // The filter reads these for every record: looked up once, not by name each time.
    for (int n = 0; n < 12; ++n)
        FSheetFields[n] = Table1->FieldByName(QString::fromLatin1("BOGEN%1").arg(n + 1));
    FNotShortField = Table1->FieldByName(QString::fromUtf8("NICHTKURZ"));
    // Opened last: the filter and the stored field pointers are already in place.
    Table1->Open();
}

void TfrmVIZFragen::ShowStartFailure(TStartFailure Kind, const QString& Reason)
{
    if (Kind == TStartFailure::Extraction) {
        // The log separates a missing library from a failed extraction; the learner gets one
        // message for both.
        if (!QFile::exists(ProgDir + QLatin1Char('/') + TZipMaster::UnzDllName()))
            qCWarning(lcPelmira).noquote() << "start failed: no unzip library" << TZipMaster::UnzDllName() << "in" << ProgDir;
        else
            qCWarning(lcPelmira).noquote() << "start failed: the catalogue archive in" << DataDir
                                           << "could not be extracted (zip error" << ZIP->ErrCode() << ")";
        MessageBox(this,
                   QString::fromUtf8("Basisdaten des Programms konnten nicht geöffnet werden\rProgrammstart nicht möglich.\r"
                        "Bitte installieren Sie das Programm erneut."),
                   QString::fromUtf8("Programmfehler"), TMsgIcon::Error);
    } else {
        qCWarning(lcPelmira).noquote() << "start failed: the catalogue table" << Table1->TableName() << "in" << DataDir
                                       << "could not be opened:" << Reason;
        MessageBox(this,
                   QString::fromUtf8("Lesen der Basisdaten fehlgeschlagen.\rProgrammstart nicht möglich. Bitte\r"
                        "installieren Sie das Programm erneut."),
                   QString::fromUtf8("Programmfehler"), TMsgIcon::Error);
    }
}

void TfrmVIZFragen::SetUpRun()
{
    if (!WaveDevicePresent()) {
        // For this run of the module only: the stored setting stays as it is.
        TTrainerSettings silent = ModuleSettings();
        silent.NotSound = true;
        UseSettings(silent);
    }
    // The first item gets image 1. Items 1 to SheetItems − 1 take their caption and image from
    // SheetCaption and SheetImageIndex.
    FBwahl->Add(QString::fromUtf8("  Fragebogen 1"), 1);
    for (int i = 1; i < SheetItems; ++i)
        FBwahl->Add(SheetCaption(i), SheetImageIndex(i));
    // The mismatch between FSheetIndex 1 and list item 0 is what lets FormCreate's FBwahlClick
    // load the first set.
    FSheetIndex = 1;
    FBwahl->setItemIndex(0);
    CountdownSeconds = 0;
    CountdownMinutes = 30;
    CountdownHours = 6;
    Label2->setText(QString::fromUtf8("Verbleibende Zeit: 30:00 Min"));
    Label2->adjustSize();
    FScore.AnsweredList.clear();
    // Registers cursor shapes 4, 3 and 6 from their pictures and hot spots; shape 3 then goes to
    // the run buttons, Panel2, EndePr and the question's viewport.
    for (int n : {4, 3, 6}) {
        QPoint hot;
        const QImage picture = CursorPicture(n, hot);
        Screen().setCursors(n, QCursor(QPixmap::fromImage(picture), hot.x(), hot.y()));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{StartB, PauseB, AuswB, VFB, NFB, Cheat, FRCheck, NewBog,
                                                      PACheck, PAnotCheck, Panel2, EndePr})
        setScreenCursor(w, 3);
    setScreenCursor(RVFrage->viewport(), 3);
    setHint(PAnotCheck, QString::fromUtf8(" Antwort nicht prüfen, der eingegebene Text wird wieder angezeigt "
                             "wenn Sie zu dieser Farage zurückkehren"));
}

void TfrmVIZFragen::ReadSettings()
{
    // The stored values replace the module's five flags, except AutoNFr, which stays false in the
    // module.
    TTrainerSettings s = StoredSettings();
    // Only the settings dialog reads this one.
    s.AutoNFr = false;
    UseSettings(s);
}

// The StartFailed state disables the run controls, and Timer3's next tick closes the form.
void TfrmVIZFragen::FailStart()
{
    FStartFailed = true;
    ApplyRunState(TRunState::StartFailed);
    Timer3->setEnabled(true);
}

void TfrmVIZFragen::FormShow()
{
    TMainForm::FormShow();
    // The form sees every key before the control that has the focus: at its window, which gets each
    // key once (installing again changes nothing).
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
}

void TfrmVIZFragen::FormClose()
{
    // After a failed start the table was never opened successfully, so only the file cleanup runs.
    if (!FStartFailed) {
        Table1->Close();
        FScore.AnsweredList.clear();
    }
    // Disconnected again here and in the destructor, so no hint reaches the form while it goes
    // away.
    disconnect(FHintConnection);
    // The archive's names and the ones asked for differ in letter case; match them whatever it is.
    const QDir dir(DataDir);
    const QStringList present = dir.entryList(QDir::Files | QDir::Hidden);
    bool kept = false;
    // Every file whose name matches one of the four, whatever its letter case, is removed; any
    // file that cannot be removed sets kept.
    for (const char* wanted : ExtractedFiles) {
        for (const QString& name : present)
            if (name.compare(QString::fromLatin1(wanted), Qt::CaseInsensitive) == 0 && !QFile::remove(dir.filePath(name)))
                kept = true;
    }
    // The decrypted catalogue stays readable where it lies; the learner is told once.
    if (kept) {
        qCWarning(lcPelmira) << "extracted catalogue files could not be removed from" << DataDir;
        MessageBox(this,
                   QString::fromUtf8("Die entpackten Basisdaten konnten nicht aus dem Datenordner gelöscht werden:\r%1")
                       .arg(DataDir),
                   QString::fromUtf8("Programmfehler"), TMsgIcon::Warning);
    }
}

// Menu and status bar are placed first, so the resizer scales the controls into the room that is
// left before the window is centered.
void TfrmVIZFragen::FormResize()
{
    PlaceMenuAndStatusBar();
    FormR->ResizeControls();
    CenterOnWideScreen();
}

namespace {

// Leaves the font alone when its size already matches, so repeated resizes do not set it again.
void SetPointSize(QWidget* Control, int Points)
{
    if (Control->font().pointSize() == Points)
        return;
    QFont f = Control->font();
    f.setPointSize(Points);
    Control->setFont(f);
}

} // namespace

int TfrmVIZFragen::ScreenPixelsPerInch() const
{
    // A positive override, used by tests, wins over the screen's value.
    if (FPixelsPerInchOverride > 0)
        return FPixelsPerInchOverride;
    return ::ScreenPixelsPerInch(screen());
}

void TfrmVIZFragen::FormRPostResize(QObject*, QWidget*)
{
    // The font band is chosen from the frame width and from whether the screen exceeds 96 pixels
    // per inch.
    const TFontBand band = FontBandFor(frameGeometry().width(), ScreenPixelsPerInch() > 96);
    for (QWidget* w : std::initializer_list<QWidget*>{FBwahl, KPruef, NormPruef, Label10, Label11, Label1, Label2,
                                                      Label4, Label13})
        SetPointSize(w, band.Text);
    for (QWidget* w : std::initializer_list<QWidget*>{StartB, PAnotCheck, PACheck, PauseB, AuswB, VFB, NFB, Cheat,
                                                      FRCheck})
        SetPointSize(w, band.Buttons);
    SetPointSize(Panel5, band.Verdict);
    SetPointSize(Panel6, band.Note);
    SetPointSize(Panel1, band.Red);
    SetPointSize(Panel4, band.Red);
    SetPointSize(EndePr, band.EndePr);
    SetPointSize(Label3, band.Label3);
    // A negative CountShown leaves Label11 as it was; 1 shows it and any other value hides it.
    if (band.CountShown >= 0)
        Label11->setVisible(band.CountShown == 1);
    // The labels size themselves to their text, as they did at the design size.
    for (QLabel* l : {Label1, Label2, Label3, Label9, Label10, Label11, Label12, Label13, Label14})
        l->adjustSize();

    // Scaled with the window, the small button would cut its caption on a small screen.
    NewBog->resize(qMax(NewBog->width(), NewBog->ContentWidth()), NewBog->height());
    // Label3 sits 4 pixels inside ColorBevel5's right and bottom edges. For a bevel 800 wide at y
    // 500 and 100 high with a 200×20 label, it moves to (596, 576).
    Label3->move(ColorBevel5->width() - (Label3->width() + 4),
                 ColorBevel5->y() + ColorBevel5->height() - (Label3->height() + 4));
    PlaceSkipWarning();
}

void TfrmVIZFragen::Beenden1Click(QObject*)
{
    close();
}

void TfrmVIZFragen::Hilfeaufrufen1Click(QObject*)
{
    // The installation data's help page, at its section on the question catalogue.
    const QString file = DataDir + QString::fromUtf8("/Hilfe.html");
    if (!QFileInfo(file).isFile()) {
        qCWarning(lcPelmira) << "help page missing:" << file;
        MessageBox(this, QString::fromUtf8("Die Hilfe kann nicht geöffnet werden: %1 fehlt.").arg(file),
                   QString::fromUtf8("Hilfe"), TMsgIcon::Error);
        return;
    }
    // The file is set before the context, so HelpContext looks up HelpContextCatalogue in this
    // page.
    Application().HelpFile = file;
    Application().HelpContext(HelpContextCatalogue);
}

// ---- working time ----

void TfrmVIZFragen::Timer1Timer(QObject*)
{
    // Each tick gives the remaining time and the settings to CountdownTick and writes the counted
    // values back to the globals. The label changes only when the tick returns text.
    TCountdown time{CountdownSeconds, CountdownMinutes, CountdownHours};
    TTickSettings settings;
    settings.HoursMode = HoursMode(FBwahl->ItemIndex());
    settings.TimeUp = TimeUp;
    settings.NoZeit = NoZeit;
    settings.WEnde = WEnde;
    settings.NotSound = NotSound;
    const TTickOutcome out = CountdownTick(time, settings);
    CountdownSeconds = time.Seconds;
    CountdownMinutes = time.Minutes;
    CountdownHours = time.Hours;
    if (!out.Label.isEmpty()) {
        Label2->setText(out.Label);
        Label2->adjustSize();
    }
    // Sound and notice each happen only when the outcome asks for them.
    if (out.Warning != TTimeWarning::None) {
        if (out.Sound)
            PlayWarningSound(out.Warning);
        if (out.Panel)
            ShowTimeWarning(out.Warning);
    }
    if (out.Expired)
        TimeUp = true;
    // Once up, the time is held at zero on every further tick, and the run moves into the state
    // GoingState gives for expiry or overtime.
    if (TimeUp) {
        CountdownSeconds = CountdownMinutes = CountdownHours = 0;
        ApplyRunState(GoingState(TimeUp, TimeExceeded));
    }
}

void TfrmVIZFragen::ShowTimeWarning(TTimeWarning Kind)
{
    // The 10- and 5-minute notices hide EndePr and are taken down by Timer2. The expiry notice
    // shows EndePr and stays until it is confirmed or a new set is loaded. Other kinds only show
    // the panel as it stands.
    if (Kind == TTimeWarning::TenMinutes || Kind == TTimeWarning::FiveMinutes) {
        EndePr->hide();
        Panel1->setAlignment(Qt::AlignCenter);
        Panel1->setText(Kind == TTimeWarning::TenMinutes
                            ? QString::fromUtf8("Noch 10 Minuten bis zum Ende der Bearbeitungszeit!")
                            : QString::fromUtf8("Noch 5 Minuten bis zum Ende der Bearbeitungszeit!"));
        Timer2->setEnabled(true);
    } else if (Kind == TTimeWarning::TimeOver) {
        EndePr->show();
        Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Panel1->setText(QString::fromUtf8("              Die Bearbeitungszeit ist abgelaufen!"));
    }
    Panel1->show();
    Panel1->raise();
}

void TfrmVIZFragen::PlayWarningSound1()
{
    PlayWarningSound(TTimeWarning::TenMinutes);
}

void TfrmVIZFragen::PlayWarningSound2()
{
    PlayWarningSound(TTimeWarning::FiveMinutes);
}

void TfrmVIZFragen::PlayWarningSound3()
{
    PlayWarningSound(TTimeWarning::TimeOver);
}

void TfrmVIZFragen::PlayWarningSound(TTimeWarning Kind)
{
    // The ten- and five-minute warnings play SOUND1 and SOUND2; any other kind plays SOUND3. The
    // flag keeps AppHint's hint sound quiet until Timer2, EndePr or a new set clears it.
    const char* name = Kind == TTimeWarning::TenMinutes ? "SOUND1" : Kind == TTimeWarning::FiveMinutes ? "SOUND2" : "SOUND3";
    FWarningSoundPlaying = true;
    PlaySound(name);
}

void TfrmVIZFragen::Timer2Timer(QObject*)
{
    // One-shot: the first tick disables the timer again.
    Timer2->setEnabled(false);
    FWarningSoundPlaying = false;
    Panel1->hide();
}

void TfrmVIZFragen::EndePrClick(QObject*)
{
    Panel1->hide();
    FWarningSoundPlaying = false;
    // Set before the evaluation so its report knows the end was confirmed. TimeExceeded is set
    // only afterwards, so that report sees the value from before. Overtime restarts from 0:00 once
    // AuswBClick returns.
    EndConfirmed = true;
    AuswBClick(AuswB);
    TimeExceeded = true;
    OvertimeMinutes = 0;
    OvertimeSeconds = 0;
    Timer3->setEnabled(true);
    // A pause or the skip warning keep their state; they go on in overtime when they end.
    if (FRunState == TRunState::TimeUp)
        ApplyRunState(GoingState(TimeUp, TimeExceeded));
}

void TfrmVIZFragen::Timer3Timer(QObject*)
{
    // After a failed start this timer closes the form; in a normal run each tick advances the
    // overtime through OvertimeTick.
    if (FStartFailed) {
        Timer3->setEnabled(false);
        close();
        return;
    }
    OvertimeTick(OvertimeMinutes, OvertimeSeconds);
}

// ---- sheets ----

void TfrmVIZFragen::FBwahlClick(QObject*)
{
    // Picking the set that is already loaded does nothing.
    if (FBwahl->ItemIndex() == FSheetIndex)
        return;
    // Filtering by AcceptRecord is switched on before the set is counted.
    Table1->setFiltered(true);
    LoadQuestionSet();
    Label9->setText(SheetHeading(FBwahl->currentText()));
    Label9->adjustSize();
    Panel6->hide();
}

// Sums PUNKTE and counts the records by walking the filtered table from last to first; three
// questions worth 2, 3 and 5 give 10 points and a count of 3. Controls are re-enabled whether or
// not the walk throws.
void TfrmVIZFragen::LoadQuestionSet()
{
    FPointsTotal = 0;
    FQuestionCount = 0;
    FScore.PointsReached = 0;
    Table1->DisableControls();
    try {
        Table1->Last();
        const TField* points = Table1->FieldByName(QString::fromUtf8("PUNKTE"));
        while (!Table1->Bof()) {
            FPointsTotal += points->AsInteger();
            ++FQuestionCount;
            Table1->Prior();
        }
    } catch (...) {
        Table1->EnableControls();
        throw;
    }
    Table1->EnableControls();
    FQuestionNo = 1;
    Label1->setText(QuestionLine(1, FQuestionPoints));
    Label1->adjustSize();
    Label11->setText(CountLine(FQuestionCount));
    Label11->adjustSize();
    Label2->setText(WaitingTimeText(NoZeit, FBwahl->ItemIndex()));
    Label2->adjustSize();
    TimeUp = false;
    CountdownWasRunning = false;
    // From FBwahlClick this always holds, since that returns early on a match; the per-set flags
    // are reset and the run goes back to Idle.
    if (FBwahl->ItemIndex() != FSheetIndex) {
        // The new set waits for its start, from its first question.
        FMayMoveOn = false;
        FPastEnd = false;
        FHintTaken = false;
        FContinued = false;
        FNewSheetAsked = false;
        ApplyRunState(TRunState::Idle);
        FSheetIndex = FBwahl->ItemIndex();
        // A notice of the old set, the expiry with its confirm button above all, does not belong to
        // the new one: confirming it would evaluate a set that was never started.
        Panel1->hide();
        Timer2->setEnabled(false);
        FWarningSoundPlaying = false;
        // FormCreate leaves FShowState at 0, so loading the first set during creation plays no
        // SOUND4.
        if (!NotSound && FShowState != 0)
            PlaySound("SOUND4");
    }
    ResetAnswerDisplay();
}

void TfrmVIZFragen::NewBogClick(QObject*)
{
    // Re-applying the current state lets RunControls see the request before the list opens.
    FNewSheetAsked = true;
    ApplyRunState(FRunState);
    FBwahl->showPopup();
}

void TfrmVIZFragen::KPruefClick(QObject*) {}

void TfrmVIZFragen::NormPruefClick(QObject*) {}

// ---- start and pause ----

void TfrmVIZFragen::StartBClick(QObject*)
{
    StartOrResume();
}

void TfrmVIZFragen::StartLAClick(QObject*)
{
    StartOrResume();
}

void TfrmVIZFragen::PauseBClick(QObject*)
{
    EnterPauseState();
}

void TfrmVIZFragen::LAPauseClick(QObject*)
{
    EnterPauseState();
}

void TfrmVIZFragen::StartOrResume()
{
    // CanStart rules out states with nothing to start. IsFreshStart separates a new run, which
    // resets score, time and overtime, from resuming a pause, which only sets FContinued.
    if (!CanStart(FRunState))
        return;
    if (NoZeit) {
        Label2->setText(QString::fromUtf8("Keine Zeitvorgabe, Status: Fragebearbeitung"));
        Label2->adjustSize();
    }
    if (IsFreshStart(FRunState)) {
        FScore.Clear();
        TimeExceeded = false;
        CountdownSeconds = 0;
        // Items below WholeCatalogue get 30 minutes; any later item gets 6 hours with the minutes
        // set to 0.
        if (FBwahl->ItemIndex() < WholeCatalogue) {
            CountdownMinutes = 30;
        } else {
            CountdownMinutes = 0;
            CountdownHours = 6;
        }
        FSheetIndex = FBwahl->ItemIndex();
        Timer3->setEnabled(false);
        OvertimeMinutes = 0;
        OvertimeSeconds = 0;
        FCatalogueEnd = false;
        FAnswered = false;
    } else {
        FContinued = true;
    }
    FHintTaken = false;
    FNewSheetAsked = false;
    // TimeUp and TimeExceeded pick the running state, so a start after expiry or in overtime goes
    // on in that phase.
    ApplyRunState(GoingState(TimeUp, TimeExceeded));
}

void TfrmVIZFragen::EnterPauseState()
{
    // PausedState maps the current state; RunControls then decides whether that counts as a pause.
    const TRunState paused = PausedState(FRunState);
    // The skip warning has no pause, and a failed start has nothing to pause.
    if (!RunControls(paused, RunContext()).Paused)
        return;
    CountdownWasRunning = false;
    FNewSheetAsked = false;
    ApplyRunState(paused);
    // Idle is the value ApplyRunState has just written for the paused state.
    if (NoZeit && !Idle) {
        Label2->setText(QString::fromUtf8("Keine Zeitvorgabe, Status: Pause"));
        Label2->adjustSize();
    }
}

TRunContext TfrmVIZFragen::RunContext() const
{
    // The flags RunControls weighs beside the state itself; callers re-apply FRunState after
    // changing one of them.
    TRunContext at;
    at.QuestionNo = FQuestionNo;
    at.QuestionCount = FQuestionCount;
    at.PastEnd = FPastEnd;
    at.HintTaken = FHintTaken;
    at.Continued = FContinued;
    at.NewSheetAsked = FNewSheetAsked;
    return at;
}

void TfrmVIZFragen::ApplyRunState(TRunState State)
{
    // Paused and Idle are written only here. Every run control, the countdown timer and the skip
    // warning panel follow RunControls for this state and context.
    FRunState = State;
    const TRunControls c = RunControls(State, RunContext());
    Paused = c.Paused;
    Idle = c.Idle;
    StartB->setEnabled(c.Start);
    StartB->setCaption(c.StartCaption);
    PauseB->setEnabled(c.Pause);
    SetAnswerPanesEnabled(c.Answers);
    Cheat->setEnabled(c.Hint);
    FRCheck->setEnabled(c.Check);
    VFB->setEnabled(c.Back);
    NFB->setEnabled(c.Forward);
    FBwahl->setEnabled(c.SheetList);
    // Before the window is up there is no "&Neu" to offer: the list is at hand anyway.
    NewBog->setVisible(c.NewSheet && FShowState != 0);
    AuswB->setEnabled(c.Evaluation);
    Timer1->setEnabled(c.Countdown);
    StartLA->setEnabled(c.StartItem);
    LAPause->setEnabled(c.PauseItem);
    NFrage->setEnabled(c.MoveItems);
    VFrage->setEnabled(c.MoveItems);
    Antwortpr->setEnabled(c.CheckItem);
    Panel3->setVisible(c.Warning);
    if (c.Warning)
        Panel3->raise();
}

// ---- navigation ----

void TfrmVIZFragen::NFBClick(QObject*)
{
    MoveOrWarn(TDBNavigator::nbNext);
}

void TfrmVIZFragen::VFBClick(QObject*)
{
    MoveOrWarn(TDBNavigator::nbPrior);
}

void TfrmVIZFragen::MoveOrWarn(TDBNavigator::TNavigateBtn Button)
{
    // Before a start there is nothing to move through: the warning would start the countdown.
    if (Idle)
        return;
    // A move needs an answer or a check first (FMayMoveOn) until the end has been reached; each
    // move clears that permission and the answer display. Without it the warning shows, with 1 for
    // forward and 2 for back.
    if (FMayMoveOn || FCatalogueEnd) {
        DBNav->BtnClick(Button);
        FMayMoveOn = false;
        ResetAnswerDisplay();
    } else {
        ShowSkipWarning(Button == TDBNavigator::nbNext ? 1 : 2);
    }
}

void TfrmVIZFragen::ShowSkipWarning(quint8 Direction)
{
    // Any other direction is ignored; the stored one tells PAnotCheckClick where to move.
    if (Direction != 1 && Direction != 2)
        return;
    QString warning =
        Direction == 1
            ? QString::fromUtf8("Sie haben \"Vor\" angeklickt, \r \rWenn Sie keine Antwort auswählen kann diese Frage "
                   "nicht im Ergebnis berücksichtigt werden. Sie können die Farge allerdings jederzeit "
                   "später bearbeiten")
            : QString::fromUtf8("Sie haben \"Zurück\" angeklickt, Sie haben aber noch keine Antwort ausgewählt.\r \r"
                   "Wenn Sie keine Antwort auswählen kann diese Frage nicht im Ergebnis berücksichtigt "
                   "werden. Sie können die Farge allerdings jederzeit später bearbeiten");
    // A carriage return breaks the line, as the label shows it.
    Label4->setText(warning.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    FSkipDirection = Direction;
    ApplyRunState(TRunState::SkipWarning);
    // Already showing (F5 while the forward warning is open), it is placed anew for the other text.
    PlaceSkipWarning();
}

void TfrmVIZFragen::LeaveSkipWarning()
{
    // Only the skip warning can be left this way; the run returns to the phase GoingState gives.
    if (FRunState != TRunState::SkipWarning)
        return;
    FHintTaken = false;
    ResetAnswerDisplay();
    ApplyRunState(GoingState(TimeUp, TimeExceeded));
}

void TfrmVIZFragen::PACheckClick(QObject*)
{
    // Returns to the same question and lets the next move go ahead without another warning.
    LeaveSkipWarning();
    FMayMoveOn = true;
}

void TfrmVIZFragen::PAnotCheckClick(QObject*)
{
    // Moves in the remembered direction at once, leaving the question unanswered; the permission
    // is cleared, so the next question warns again.
    if (FSkipDirection == 1 || FSkipDirection == 2) {
        LeaveSkipWarning();
        DBNav->BtnClick(FSkipDirection == 1 ? TDBNavigator::nbNext : TDBNavigator::nbPrior);
        FMayMoveOn = false;
    }
}

void TfrmVIZFragen::DBNavClick(QObject*, TDBNavigator::TNavigateBtn Button)
{
    FHintTaken = false;
    if (Button == TDBNavigator::nbPrior) {
        // Going back never goes below 1 and clears FPastEnd.
        FQuestionNo = qMax(1, FQuestionNo - 1);
        FPastEnd = false;
    } else {
        ++FQuestionNo;
        // With 20 questions, forward from 20 gives 21: the end message shows, FCatalogueEnd and
        // FPastEnd are set, and the number goes back to 20. The message says all questions are
        // done only when AnsweredList holds exactly FQuestionCount entries.
        if (FQuestionNo > FQuestionCount) {
            // The end of a sheet is handled as the end of the whole catalogue: the learner browses on.
            MessageBox(this,
                       FScore.AnsweredList.size() == FQuestionCount
                           ? QString::fromUtf8("Letzte Frage ist erreicht.")
                           : QString::fromUtf8("Letzte Frage ist erreicht, es wurden nicht alle Fragen bearbeitet."),
                       QString::fromUtf8("Information"), TMsgIcon::Information);
            FCatalogueEnd = true;
            FPastEnd = true;
            FQuestionNo = FQuestionCount;
        }
    }
    // Re-applied so RunControls sees the new position and FPastEnd.
    ApplyRunState(FRunState);
    Label1->setText(QuestionLine(FQuestionNo, FQuestionPoints));
    Label1->adjustSize();
}

bool TfrmVIZFragen::HasRecord() const
{
    // The field reads in this group rely on this: an open table positioned on a record.
    return Table1->Active() && Table1->RecNo() > 0;
}

QString TfrmVIZFragen::CurrentNumber() const
{
    // A record without a catalogue number counts as number 0.
    return QString::number(HasRecord() ? Table1->FieldByName(QString::fromUtf8("FRNR"))->AsInteger() : 0);
}

void TfrmVIZFragen::DataSource1DataChange(QObject*)
{
    // Without a record or with null fields, the labels show the placeholder texts.
    const bool record = HasRecord();
    const TField* area = record ? Table1->FieldByName(QString::fromUtf8("BEREICH")) : nullptr;
    Label10->setText(!area || area->IsNull() ? QString::fromUtf8("kein Bereich") : QString::fromUtf8("Fragebereich: ") + area->AsString());
    Label10->adjustSize();
    const TField* number = record ? Table1->FieldByName(QString::fromUtf8("FRNR")) : nullptr;
    Label13->setText(!number || number->IsNull()
                         ? QString::fromUtf8("Frage ??")
                         : QString::fromUtf8("Frage ") + QString::number(number->AsInteger()) + QString::fromUtf8(" des Vavoduvuzadivs"));
    Label13->adjustSize();
    ShowQuestionStatus();
    // A question without a valid right answer can be answered, but never rightly.
    const TField* correct = record ? Table1->FieldByName(QString::fromUtf8("F1")) : nullptr;
    const int f1 = correct && !correct->IsNull() ? correct->AsInteger() : 0;
    // Anything outside 1 to 4, or null, becomes 0. For example, an F1 of 7 gives 0: every answer
    // is then judged against 0, and CheatClick shows nothing.
    FCorrectAnswer = quint8(f1 >= 1 && f1 <= 4 ? f1 : 0);
}

void TfrmVIZFragen::ShowQuestionStatus()
{
    const TField* points = HasRecord() ? Table1->FieldByName(QString::fromUtf8("PUNKTE")) : nullptr;
    // A missing record gives 0 points.
    FQuestionPoints = points ? points->AsInteger() : 0;
    // After the end has been reached, each question says whether its number is already in
    // AnsweredList.
    if (FCatalogueEnd) {
        Panel6->setText(IndexOfText(FScore.AnsweredList, CurrentNumber()) == -1
                            ? QString::fromUtf8("Diese Frage haben Sie noch nicht bearbeitet.")
                            : QString::fromUtf8("Diese Frage haben Sie schon bearbeitet."));
        Panel6->show();
    }
}

// ---- answers ----

TDBRichView* TfrmVIZFragen::AnswerPane(int Index) const
{
    TDBRichView* const panes[4] = {RVAntw, RVAntw2, RVAntw3, RVAntw4};
    // Indexes 1 to 4 give panes 1 to 4; the mask wraps other values, so 5 gives pane 1 and 0 gives
    // pane 4.
    return panes[(Index - 1) & 3];
}

TClickImage* TfrmVIZFragen::LetterImage(int Index) const
{
    TClickImage* const letters[4] = {A1, A2, A3, A4};
    return letters[(Index - 1) & 3];
}

void TfrmVIZFragen::SetAnswerPanesEnabled(bool Enabled)
{
    for (int i = 1; i <= 4; ++i)
        AnswerPane(i)->setEnabled(Enabled);
}

void TfrmVIZFragen::RVAntwClick(QObject*)
{
    CheckAnswer(1);
}

void TfrmVIZFragen::RVAntw2Click(QObject*)
{
    CheckAnswer(2);
}

void TfrmVIZFragen::RVAntw3Click(QObject*)
{
    CheckAnswer(3);
}

void TfrmVIZFragen::RVAntw4Click(QObject*)
{
    CheckAnswer(4);
}

void TfrmVIZFragen::CheckAnswer(int Answer)
{
    // Ignored unless RunControls allows answers, a record is there and the answer is 1 to 4.
    if (!RunControls(FRunState, RunContext()).Answers || !HasRecord() || Answer < 1 || Answer > 4)
        return;
    // Every accepted click permits moving on, but only the first answer per question is judged and
    // counted, until ResetAnswerDisplay clears FAnswered.
    FMayMoveOn = true;
    if (FAnswered)
        return;
    FAnswered = true;
    const TAnswerLook look = JudgeAnswer(Answer, FCorrectAnswer);
    // A letter's mark, used as an index, picks the replacement picture; letters marked Letter keep
    // theirs.
    TImage* const stores[3] = {nullptr, S5, S6};
    for (int i = 0; i < 4; ++i) {
        if (look.Pane[i].isValid())
            AnswerPane(i + 1)->setColor(look.Pane[i]);
        if (look.Letter[i] != TLetterMark::Letter)
            LetterImage(i + 1)->setPicture(stores[int(look.Letter[i])]->Picture());
    }
    Panel5->setText(look.Verdict);
    Panel5->show();
    // The question is recorded under its catalogue number, as right or wrong with its points.
    FScore.Count(CurrentNumber(), look.Right, FQuestionPoints);
}

void TfrmVIZFragen::ResetAnswerDisplay()
{
    // Restores white panes and the S1 to S4 letter pictures, and allows a new answer.
    TImage* const stores[4] = {S1, S2, S3, S4};
    for (int i = 0; i < 4; ++i) {
        AnswerPane(i + 1)->setColor(Qt::white);
        LetterImage(i + 1)->setPicture(stores[i]->Picture());
    }
    Panel5->hide();
    FAnswered = false;
}

void TfrmVIZFragen::CheatClick(QObject*)
{
    // No hint after answering or without a valid right answer.
    if (FAnswered || !HasRecord() || FCorrectAnswer < 1 || FCorrectAnswer > 4)
        return;
    // Recorded and re-applied so RunControls can react to the hint being taken; then the right
    // pane is coloured.
    FHintTaken = true;
    ApplyRunState(FRunState);
    AnswerPane(FCorrectAnswer)->setColor(RightPaneColor());
}

void TfrmVIZFragen::FRCheckClick(QObject*)
{
    // A check only permits the next move; it judges nothing.
    FMayMoveOn = true;
}

void TfrmVIZFragen::AuswBClick(QObject*)
{
    ExamPassed = false;
    // Whether the countdown ran is taken from the state's controls rather than from Timer1. The
    // evaluation window starts it again when it closes.
    CountdownWasRunning = RunControls(FRunState, RunContext()).Countdown;
    Timer1->setEnabled(false);
    TReportInput in;
    in.PointsReached = FScore.PointsReached;
    in.PointsTotal = FPointsTotal;
    in.QuestionCount = FQuestionCount;
    in.AnsweredCount = int(FScore.AnsweredList.size());
    in.RightCount = FScore.RightCount;
    in.WrongCount = FScore.WrongCount;
    in.DoubleCount = FScore.DoubleCount;
    in.SheetIndex = FSheetIndex;
    in.ItemIndex = FBwahl->ItemIndex();
    in.ItemText = FBwahl->currentText();
    in.CountdownHours = CountdownHours;
    in.CountdownMinutes = CountdownMinutes;
    in.CountdownSeconds = CountdownSeconds;
    in.OvertimeMinutes = OvertimeMinutes;
    in.OvertimeSeconds = OvertimeSeconds;
    in.TimeExceeded = TimeExceeded;
    in.EndConfirmed = EndConfirmed;
    in.NoZeit = NoZeit;
    bool shown = false;
    // A report that cannot be made or written leaves shown false; the error is logged and the
    // message follows below.
    try {
        const TReport report = EvaluationReport(in);
        ExamPassed = report.Passed;
        // Written whole or not at all: a report that cannot be written must not leave an older one
        // to be shown in its place.
        const QString file = DataDir + QString::fromUtf8("/erg.rtf");
        // The window opens only after a complete write. exec is modal, so this returns after the
        // window has closed.
        if (WriteFileAtomically(file, report.Bytes)) {
            auto* window = new TUBIAusw(this);
            VIZAusw = window;
            shown = true;
            window->exec();
        } else {
            qCWarning(lcPelmira).noquote() << "evaluation report could not be written to" << file;
        }
    } catch (const std::exception& e) {
        qCWarning(lcPelmira).noquote() << "evaluation report could not be made:" << e.what();
    }
    if (!shown) {
        // The countdown goes on: nothing else would start it again.
        if (CountdownWasRunning)
            Timer1->setEnabled(true);
        MessageBox(this, QString::fromUtf8("Bei der Zusammenstellung der Auswertung ist ein Fehler aufgetreten."),
                   QString::fromUtf8("Auswertung"), TMsgIcon::Error);
    }
}

// ---- hints and keys ----

void TfrmVIZFragen::AppHint(QObject*)
{
    // Each hint is mirrored in the status bar. SOUND5 plays unless the hint is empty, is the
    // notice line or the ENTER hint, sounds are off, or a warning sound is playing.
    const QString hint = ApplicationHints().Hint();
    SBar->setText(hint);
    if (!hint.isEmpty() && hint != NoticeLine()
        && hint != QString::fromUtf8(" Bitte drücken Sie ENTER nachdem Sie die Antwort eingegeben haben") && !NotSound
        && !FWarningSoundPlaying)
        PlaySound("SOUND5");
}

void TfrmVIZFragen::Panel2MouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
    // Moving over Panel2 brings back the notice line.
    SBar->setText(NoticeLine());
}

bool TfrmVIZFragen::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // The keypad flag says where a key sits, not which modifier is held.
    const Qt::KeyboardModifiers held = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool keypad = Shift & Qt::KeypadModifier;
    // Alt alone with A to D on the main keys, or with 1 to 4 on the keypad, picks an answer. Alt
    // with 2 on the main row does nothing, and any other Alt key is dropped.
    if (held == Qt::AltModifier) {
        const int letter[4] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D};
        const int digit[4] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
        for (int i = 0; i < 4; ++i) {
            if ((Key == letter[i] && !keypad) || (Key == digit[i] && keypad)) {
                CheckAnswerKey(i + 1);
                return false;
            }
        }
        return false;
    }
    // Function keys act only with no modifier held and when FunctionKeyActs allows them in the
    // current state.
    if (held != Qt::NoModifier || !FunctionKeyActs(FRunState, Key))
        return false;
    switch (Key) {
    case Qt::Key_F1:
        Hilfeaufrufen1Click(this);
        break;
    case Qt::Key_F2:
        // F2 alone is consumed: the key is zeroed and true stops the event. The other keys travel
        // on.
        Key = 0;
        StartBClick(StartB);
        return true;
    case Qt::Key_F3:
        FRCheckClick(FRCheck);
        break;
    case Qt::Key_F4:
        PauseBClick(PauseB);
        break;
    case Qt::Key_F5:
        VFBClick(VFB);
        break;
    case Qt::Key_F8:
        NFBClick(NFB);
        break;
    default:
        break;
    }
    return false;
}

void TfrmVIZFragen::CheckAnswerKey(int Answer)
{
    // Any value other than 1 to 3 goes to answer 4.
    switch (Answer) {
    case 1: RVAntwClick(this); break;
    case 2: RVAntw2Click(this); break;
    case 3: RVAntw3Click(this); break;
    default: RVAntw4Click(this); break;
    }
}

bool TfrmVIZFragen::eventFilter(QObject* Watched, QEvent* Event)
{
    // Panel2's mouse moves and key presses at the form's window are handled here; all other events
    // go to the base filter.
    if (Watched == Panel2 && Event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(Event);
        Panel2MouseMove(Panel2, move->modifiers(), int(move->position().x()), int(move->position().y()));
    } else if (Event->type() == QEvent::KeyPress && Watched == windowHandle()) {
        // Looked at here, a key is looked at once. A key that the focused control ignores travels on to
        // its parents; looked at on that way, with the focus gone meanwhile (a modal box opened and
        // closed by the key), it would pass for a new one. While a dialog of the form is open the key
        // is the dialog's.
        const QWidget* modal = QApplication::activeModalWidget();
        // Keys count only when no modal widget is open or this form is itself the modal one.
        if (!modal || modal == this) {
            auto* key = static_cast<QKeyEvent*>(Event);
            int code = key->key();
            if (FormKeyDown(code, key->modifiers()))
                return true;
        }
    }
    return TMainForm::eventFilter(Watched, Event);
}
