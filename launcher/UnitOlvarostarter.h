#pragma once

// The launcher, unit by unit:
// - main.cpp (OlvaroMain) makes the application object (TDesktopApplication: it catches what an event
//   handler throws), lets one copy run per user and display (TSingleInstance: a later start brings the
//   running one to the front and ends) and shows TOlvaroStarter until the window closes.
// - TOlvaroStarter, here, is the window. FormCreate decides the folders (ProgDir beside the program,
//   DataDir from MV_BrowseFolder's GetSpecialFolderPath) and announces the program (named mutexes);
//   FormRSPostResize picks the buttons' font (LauncherButtonFontSize) whenever TFormResizer scales.
// - A learner's click goes to the button's Click handler. The three module buttons go to StartModule:
//   hide, load the library (ModuleLoader), call its one entry with both folders, which returns when the
//   module's window has closed (RunModuleEntry in ModuleEntry.h), unload, show again, and report in
//   "Modulfehler" what the module handed back. AuxBtn opens the help page (HtmlHelp), EndeBtn ends.
// - Every failure that ends in a message box or in silence leaves a warning in lcOlvaro (OlvaroLog.h).

#include "MainForm.h"
#include "ModuleEntry.h"

class QLabel;
class TFormResizer;
class TImage;
class TTransparentBtn;

#include <QImage>

#include <future>

namespace Olvaro {

// The launcher's folders, handed to every module.
extern QString ProgDir;
extern QString DataDir;

// Starts decoding the launcher window's picture before the application object exists; the window waits
// for it only if it is not ready when needed.
void PrepareLauncherStart();

// Font size in points of the launcher's buttons for the window's outer width W on a screen of the
// given pixels per inch; widths no rule covers keep Previous.
int LauncherButtonFontSize(int W, int PixelsPerInch, int Previous);

// The launcher window: five big caption buttons over the river picture. Three start a training module,
// one opens the program's help, one ends the program.
class TOlvaroStarter : public TMainForm
{
    Q_OBJECT

public:
    explicit TOlvaroStarter(QWidget* Parent = nullptr);
    ~TOlvaroStarter() override;

    TImage* Image1;
    QLabel* Label1;
    TTransparentBtn* FragenKBtn;
    TTransparentBtn* GeraetBtn;
    TTransparentBtn* AbwickBtn;
    TTransparentBtn* AuxBtn;
    TFormResizer* FormRS;
    TTransparentBtn* EndeBtn;

    void FragenKBtnClick(QObject* Sender);
    void GeraetBtnClick(QObject* Sender);
    void AbwickBtnClick(QObject* Sender);
    void AuxBtnClick(QObject* Sender);
    void EndeBtnClick(QObject* Sender);
    void FormRSPostResize();

    void CreateRunningMutexes(const QString& Name);
    // Restores the window, or brings it to the front (a later start asked for it).
    void BringToFront();
    // The screen's pixels per inch the font rules use; tests can set one.
    int ScreenPixelsPerInch() const;
    void setPixelsPerInchOverride(int Value) { FPpiOverride = Value; }

protected:
    void FormResize() override;
    void FormClose() override;

private:
    void FormCreate();
    void StartModule(const char* FileName, const char* EntryName, TShowModuleProc& Entry);

    TShowModuleProc FShowPelmira = nullptr;
    TShowModuleProc FShowDrumola = nullptr;
    TShowModuleProc FShowVIZCalls = nullptr;
    int FPpiOverride = 0;
    // The font band's size after the last resize; the buttons may show a smaller one.
    int FBandPoints = 0;
    std::future<void> FFontsReady;
};

} // namespace Olvaro
