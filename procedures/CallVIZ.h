#pragma once

#include "MainForm.h"
#include "ModuleEntry.h"

#include <QString>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class TTimer;
class TFormResizer;
class TRichView;
class TStyleSpeedButton;
class TThemeManager;

namespace Tessiva {

class TUBICalls;

// The module's copies of the launcher's folders; a fresh load of the library starts with both empty.
extern QString ProgDir;
extern QString DataDir;
// The module's main form while the entry runs.
extern TUBICalls* VIZCalls;

// Where the pages and pictures of the library lie among Qt's resources.
QString ResourcePath(const QString& Name);

// The procedures window: the learner picks a radio-call situation, reads its task page on the left,
// thinks out the call and then opens the model solution on the right. Every page is an RTF document
// among the library's own resources.
class TUBICalls : public TMainForm
{
    Q_OBJECT

public:
    static constexpr int WM_MAXIMIZEONCE = WM_USER + 312;

    explicit TUBICalls(QWidget* Parent = nullptr);

    QWidget* Panel1;
    TRichView* Rich1;
    TRichView* Rich2;
    QComboBox* AuswCombo;
    TFormResizer* sizerr;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QFrame* Bevel1;
    TStyleSpeedButton* BtnLoesung;
    QPushButton* BitBtn1;
    TTimer* Timer1;
    QLabel* Label4;
    QLabel* Label5;
    TStyleSpeedButton* BtnClose;
    TStyleSpeedButton* BtnHelp;
    TThemeManager* ThemeManager1;
    QLabel* Label6;

    // Load the task page (left pane) or the solution page (right pane) named "Frage" + n / "Antw" + n.
    // False when the library has no such page: the panes stay cleared and the learner is told.
    bool ShowTaskPage(const QString& Name);
    bool ShowSolutionPage(const QString& Name);

    bool Themed() const { return FThemed; }

    void AuswComboChange(QObject* Sender);
    // A handler that sets Key to 0 keeps the key from the control.
    void AuswComboKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void BtnLoesungClick(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void BtnCloseClick(QObject* Sender);
    void BtnHelpClick(QObject* Sender);
    void sizerrPostResize(QWidget* Control);

protected:
    void FormResize() override;

    // The form sees every key before the control that has the focus.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void FormCreate();
    bool LoadPage(TRichView* Pane, const QString& Name);
    QString SelectedNumber() const;
    void FitHint();
    void FitOpeningLine();
    // The open list's highlight moved: by a key it is the learner's choice, as in the closed list.
    void ListHighlightMoved(int Row);

    bool FThemed = false;
    // While the window is created a missing page ends the entry call instead of being reported.
    bool FCreating = false;
    // A key is being handled by the open list, so a move of its highlight is a choice.
    bool FListKey = false;
    // An entry was just picked with the mouse: the list counts as dropped down for that change.
    bool FMousePick = false;
};

} // namespace Tessiva

// The library's entry (see TShowModuleProc): runs the procedures window modally.
extern "C" OLVARO_EXPORT void ShowVIZCalls(void* AHandle, const char* AProgDir, const char* ADataDir);
