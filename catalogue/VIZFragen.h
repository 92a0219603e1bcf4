#pragma once

#include "AnswerScore.h"
#include "MainForm.h"
#include "ModuleEntry.h"

#include <QString>

class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QAction;
class TColorBevel;
class TDBRichView;
class TDataSource;
class TDbf;
class TField;
class TFormResizer;
class TImage;
class TImageList;
class TPicComboBox;
class TRVStyle;
class TStyleSpeedButton;
class TThemeManager;
class TTimer;
class TTransparentBtn;
class TZipMaster;
class TfrmVIZFragen;

// The library's entry (see TShowModuleProc): runs the question form modally.
extern "C" OLVARO_EXPORT void ShowPelmira(void* AHandle, const char* AProgDir, const char* ADataDir);

namespace Pelmira {

// Where the trainer's sounds and pictures lie among Qt's resources.
QString ResourcePath(const QString& Name);

// The module's notice line (status bar and question pane) and the text beside the "©" sign.
QString NoticeLine();
QString CopyrightText();

// The invisible navigator of the catalogue table: asked for the next or prior record it moves the
// table and then tells the form which way it went.
class TDBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum TNavigateBtn { nbPrior, nbNext };

    explicit TDBNavigator(QWidget* Parent = nullptr);

    TDataSource* DataSource() const { return FDataSource; }
    void setDataSource(TDataSource* Value) { FDataSource = Value; }
    void BtnClick(TNavigateBtn Button);

Q_SIGNALS:
    void OnClick(QObject* Sender, Pelmira::TDBNavigator::TNavigateBtn Button);

private:
    TDataSource* FDataSource = nullptr;
};

// A picture the learner can click.
class TClickImage;

} // namespace Pelmira

// The trainer's question form: the learner picks a question sheet (or the whole catalogue), starts a
// timed run and answers question after question; each answer is marked at once and counted.
class TfrmVIZFragen : public TMainForm
{
    Q_OBJECT

public:
    static constexpr int WM_MAXIMIZEONCE = WM_USER + 306;

    explicit TfrmVIZFragen(QWidget* Parent = nullptr);
    ~TfrmVIZFragen() override;

    // Menus and the frame around the controls the resizer scales.
    QMenuBar* MainMenu1;
    QWidget* Client;
    QLabel* SBar;

    QWidget* Panel2;
    TColorBevel* ColorBevel1;
    TColorBevel* ColorBevel2;
    TColorBevel* ColorBevel3;
    TColorBevel* ColorBevel4;
    TColorBevel* ColorBevel5;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    TPicComboBox* FBwahl;
    TStyleSpeedButton* NewBog;
    QCheckBox* NormPruef;
    QCheckBox* KPruef;
    TStyleSpeedButton* FRCheck;
    QLabel* Panel1;
    TTransparentBtn* EndePr;
    TImage* S1;
    TImage* S2;
    TImage* S3;
    TImage* S4;
    TImage* S5;
    TImage* S6;
    Pelmira::TClickImage* A1;
    Pelmira::TClickImage* A2;
    Pelmira::TClickImage* A3;
    Pelmira::TClickImage* A4;
    TDBRichView* RVAntw;
    TDBRichView* RVAntw2;
    TDBRichView* RVAntw3;
    TDBRichView* RVAntw4;
    TStyleSpeedButton* StartB;
    TStyleSpeedButton* PauseB;
    TStyleSpeedButton* AuswB;
    TStyleSpeedButton* VFB;
    TStyleSpeedButton* NFB;
    TStyleSpeedButton* Cheat;
    Pelmira::TDBNavigator* DBNav;
    TDBRichView* RVFrage;
    QWidget* Panel3;
    QLabel* Panel4;
    TStyleSpeedButton* PAnotCheck;
    TStyleSpeedButton* PACheck;
    QLabel* Panel5;
    QLabel* Panel6;

    TDataSource* DataSource1;
    TDbf* Table1;
    TFormResizer* FormR;
    TImageList* ImageList1;
    TRVStyle* RVStyle1;
    TTimer* Timer1;
    TTimer* Timer2;
    TTimer* Timer3;
    TZipMaster* ZIP;
    TThemeManager* ThemeManager1;

    // Pop-up menu (attached to no control) and its items whose enabled state the handlers keep.
    QMenu* PopFR;
    QAction* NFrage;
    QAction* VFrage;
    QAction* Antwortpr;
    QAction* StartLA;
    QAction* LAPause;
    QAction* EErgebnis;

    // Run state, read by tests and the evaluation.
    bool StartFailed() const { return FStartFailed; }
    int QuestionCount() const { return FQuestionCount; }
    int PointsTotal() const { return FPointsTotal; }
    int QuestionNo() const { return FQuestionNo; }
    int SheetIndex() const { return FSheetIndex; }
    int QuestionPoints() const { return FQuestionPoints; }
    int CorrectAnswer() const { return FCorrectAnswer; }
    bool Answered() const { return FAnswered; }
    bool MayMoveOn() const { return FMayMoveOn; }
    int SkipDirection() const { return FSkipDirection; }
    bool CatalogueEnd() const { return FCatalogueEnd; }
    const Pelmira::TRunScore& Score() const { return FScore; }
    bool WarningSoundPlaying() const { return FWarningSoundPlaying; }

    // Handlers, public so that tests run them as the controls would.
    void FBwahlClick(QObject* Sender);
    void NewBogClick(QObject* Sender);
    void KPruefClick(QObject* Sender);
    void NormPruefClick(QObject* Sender);
    void StartBClick(QObject* Sender);
    void PauseBClick(QObject* Sender);
    void StartLAClick(QObject* Sender);
    void LAPauseClick(QObject* Sender);
    void NFBClick(QObject* Sender);
    void VFBClick(QObject* Sender);
    void PACheckClick(QObject* Sender);
    void PAnotCheckClick(QObject* Sender);
    void DBNavClick(QObject* Sender, Pelmira::TDBNavigator::TNavigateBtn Button);
    void DataSource1DataChange(QObject* Sender);
    void RVAntwClick(QObject* Sender);
    void RVAntw2Click(QObject* Sender);
    void RVAntw3Click(QObject* Sender);
    void RVAntw4Click(QObject* Sender);
    void CheatClick(QObject* Sender);
    void FRCheckClick(QObject* Sender);
    void AuswBClick(QObject* Sender);
    void Einstellungen1Click(QObject* Sender);
    void Drucken1Click(QObject* Sender);
    void ber1Click(QObject* Sender);
    void HotlineundAdresse1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void Timer2Timer(QObject* Sender);
    void Timer3Timer(QObject* Sender);
    void EndePrClick(QObject* Sender);
    void Beenden1Click(QObject* Sender);
    void Hilfeaufrufen1Click(QObject* Sender);
    void FormRPostResize(QObject* Sender, QWidget* Control);
    void AppHint(QObject* Sender);
    void Panel2MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    // The form's look at a key before the focused control; true when the key is consumed.
    bool FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);

    // The screen's pixels per inch as the font bands see it; tests can set one (0: the screen's).
    int ScreenPixelsPerInch() const;
    void setPixelsPerInchOverride(int Value) { FPixelsPerInchOverride = Value; }

    void CheckAnswer(int Answer);
    void ResetAnswerDisplay();
    void LoadQuestionSet();
    void StartOrResume();
    void EnterPauseState();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void FormShow() override;
    void FormClose() override;
    void FormResize() override;

private:
    void CreateComponents();
    void ConnectDialogs();
    void FormCreate();
    void ReadSettings();
    void FailStart();
    // Forward or back: at once when the question may be left, else through the skip warning.
    void MoveOrWarn(Pelmira::TDBNavigator::TNavigateBtn Button);
    void ShowSkipWarning(quint8 Direction);
    void ShowTimeWarning(int Kind);
    void PlayWarningSound1();
    void PlayWarningSound2();
    void PlayWarningSound3();
    void LeaveSkipWarning();
    void ShowQuestionStatus();
    void SetAnswerPanesEnabled(bool Enabled);
    void CheckAnswerKey(int Answer);
    void PlaceMenuAndStatusBar();
    // The skip warning over the question pane, and the pane's text kept above it while it shows.
    void PlaceSkipWarning();
    TDBRichView* AnswerPane(int Index) const;
    Pelmira::TClickImage* LetterImage(int Index) const;
    QString CurrentNumber() const;
    bool HasRecord() const;

    bool FStartFailed = false;
    // The fields the record filter reads.
    TField* FSheetFields[12] = {};
    TField* FNotShortField = nullptr;
    // The form's hint handler while it is the application's.
    QMetaObject::Connection FHintConnection;
    int FPixelsPerInchOverride = 0;
    int FQuestionCount = 0;
    int FPointsTotal = 0;
    int FQuestionNo = 0;
    int FSheetIndex = 0;
    int FQuestionPoints = 0;
    quint8 FCorrectAnswer = 0;
    bool FAnswered = false;
    bool FMayMoveOn = false;
    quint8 FSkipDirection = 0;
    bool FCatalogueEnd = false;
    bool FWarningSoundPlaying = false;
    // FRightCount, FWrongCount, FDoubleCount, FPointsReached and AnsweredList of the run.
    Pelmira::TRunScore FScore;
};
