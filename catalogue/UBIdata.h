#pragma once

#include "TrainerSettings.h"

#include <QString>

class TfrmVIZFragen;
class QWidget;

// The trainer's run-wide state. It lives as long as the library is loaded; every load of the library
// starts with empty strings, 0 and false.
namespace Pelmira {

// The launcher's folders, without a trailing delimiter.
extern QString ProgDir;
extern QString DataDir;

// The system can draw visual themes (taken once when the question form is created).
extern bool Themed;
// A run is paused. Written only where the question form shows its run state (ApplyRunState).
extern bool Paused;
// A question set is loaded but not started. Written there too.
extern bool Idle;

// Remaining working time.
extern int CountdownSeconds;
extern int CountdownMinutes;
extern int CountdownHours;
// The countdown has reached zero.
extern bool TimeUp;
// The countdown ran when the evaluation window opened.
extern bool CountdownWasRunning;
// The learner confirmed the end of the working time; overtime is counted.
extern bool TimeExceeded;
// The evaluation was opened by that confirmation.
extern bool EndConfirmed;
extern int OvertimeMinutes;
extern int OvertimeSeconds;
// The last evaluation reached the pass mark.
extern bool ExamPassed;

// Settings: ignore the working time, warn before it ends, sounds off, and two that are only stored.
extern bool NoZeit;
extern bool WEnde;
extern bool NotSound;
extern bool Mauswert;
extern bool AutoNFr;

// The module's settings as one value, and the one way to change them (at the form's creation, by
// the settings dialog, and when no sound device is found).
TTrainerSettings ModuleSettings();
void UseSettings(const TTrainerSettings& Settings);

// The module's forms while they are open.
extern TfrmVIZFragen* frmVIZFragen;
extern QWidget* UBIconfig;
extern QWidget* VIZAusw;
extern QWidget* AboutBox;
extern QWidget* AboutBox1;

} // namespace Pelmira
