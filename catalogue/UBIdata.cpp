/*
 * Holds the module's run-wide state, defined with its starting values, and the pair of functions
 * that read and write the five settings together as one TTrainerSettings.
 */
#include "UBIdata.h"

namespace Pelmira {

QString ProgDir;
QString DataDir;
bool Themed = false;
bool Paused = false;
bool Idle = false;
int CountdownSeconds = 0;
int CountdownMinutes = 0;
int CountdownHours = 0;
bool TimeUp = false;
bool CountdownWasRunning = false;
bool TimeExceeded = false;
bool EndConfirmed = false;
int OvertimeMinutes = 0;
int OvertimeSeconds = 0;
bool ExamPassed = false;
bool NoZeit = false;
bool WEnde = false;
bool NotSound = false;
bool Mauswert = false;
bool AutoNFr = false;
TfrmVIZFragen* frmVIZFragen = nullptr;
QWidget* UBIconfig = nullptr;
QWidget* VIZAusw = nullptr;
QWidget* AboutBox = nullptr;
QWidget* AboutBox1 = nullptr;

TTrainerSettings ModuleSettings()
{
    // Brace initialisation follows the member order NoZeit, WEnde, NotSound, Mauswert, AutoNFr.
    return TTrainerSettings{NoZeit, WEnde, NotSound, Mauswert, AutoNFr};
}

// Every module-wide change of the settings goes through here, so the five flags change together.
void UseSettings(const TTrainerSettings& Settings)
{
    NoZeit = Settings.NoZeit;
    WEnde = Settings.WEnde;
    NotSound = Settings.NotSound;
    Mauswert = Settings.Mauswert;
    AutoNFr = Settings.AutoNFr;
}

} // namespace Pelmira
