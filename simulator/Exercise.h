#pragma once

#include "TaskState.h"

#include <QString>

// The guided exercises without widgets: reading one from the task file, and the checker that compares
// the recorded action codes with the expected ones (codes in, verdict out).
namespace Drumola::Exercise {

// What the learner did, as the task file's expected lists ("ew1") spell it: each operation an exercise
// watches for has its code, and each code its own slot of the recorded codes.
enum class TActionCode : int {
    None = 0,
    KnobAt22 = 22,          // exercise 3: the channel knob reached position 22 (the knob then locks)   [1]
    PowerKey = 77,          // the power key pressed                                                  [0]
    ToInland = 88,          // switched from sea to inland mode                                       [0]
    ToSea = 99,             // switched from inland to sea mode                                       [0]
    KnobAt10 = 111,         // exercise 4: the channel knob reached position 10 (the knob then locks)   [0]
    CallChannelPicked = 199, // a channel chosen while the call channel is being programmed           [1]
    CallChannelBegun = 200, // call-channel programming begun                                         [0]
    CallChannelStored = 201, // the call channel stored with CALL                                      [2]
    NameEditBegun = 202,    // channel-name editing begun                                             [0]
    NameCharTaken = 203,    // a character of the name taken with DIAL                                [1]
    NameStored = 204,       // the name stored with CALL                                              [2]
    SquelchOpened = 205,    // exercise 7: the squelch opened while armed                             [0]
    ScramblerSwitched = 206, // the scrambler switched on or off                                       [0]
    SetModePower = 207,     // the power key pressed on the way into or out of set mode               [0]
    SetModeStepDone = 208, // in set mode: the next point chosen, or a value changed and kept    [1]
    SetModeLeft = 209,      // set mode left by switching off                                         [2]
};

// The slot of the recorded codes that Code goes into.
int SlotOf(TActionCode Code);
// Whether Code begins a function (call channel, name, set mode) whose later steps must then be done
// again: the slots after the first are cleared before it is recorded.
bool StartsOver(TActionCode Code);

// Whether Code counts in an exercise that expects Expected: the steps of a set function (call channel,
// channel name, set mode) count only in the exercise that asks for that function, so that using
// another function on the way leaves none of its steps in the exercise's slots.
bool CountsIn(TActionCode Code, const std::array<int, TTaskState::Slots>& Expected);

// The values of the exercise's phase.
namespace Phase {
inline constexpr int Normal = 0;
inline constexpr int SquelchArmed = 5;      // the squelch exercise waits for the squelch to open
inline constexpr int KeepOnPowerOff = 10;   // switching off does not end the exercise
inline constexpr int SetModeChosen = 1000;  // set mode chosen with the set off: the first pointer runs
inline constexpr int SetModePointer16 = 1001; // the pointers over Power and "16" come next
inline constexpr int SetModePowerOn = 1002; // the next power-on enters set mode
inline constexpr int AtisCheck = 1003;      // set mode's first point: the ATIS check value
inline constexpr int ChannelMode = 1004;    // "n-" or "P-"
inline constexpr int Scan = 1005;           // "on" or "oF"
inline constexpr int DualTri = 1006;        // "d-" or "t-"
inline constexpr int KeyBeep = 1007;        // "on" or "oF"
inline constexpr int Lamp = 1008;           // "on" or "oF", set mode's last point
} // namespace Phase

// Whether set mode shows on the display: its points are reached only with the special function on.
bool InSetMode(int Phase, bool SpecialFunction);
// Whether the pointers still lead the way into set mode: the set is off and about to be switched on.
bool SetModeChainRuns(int Phase, bool SpecialFunction);
// The set-mode point after Phase; the last one leads back to the first.
int NextSetModePoint(int Phase);

// Where the channel knob stands for the exercises that turn it: the start of the preparations, the
// channel of exercise 3 and the distress channel of exercise 4 (positions; they show the same channels).
inline constexpr int PreparedKnobPos = 25;
inline constexpr int ChannelTaskKnobPos = 22;
inline constexpr int DistressTaskKnobPos = 10;

// What an exercise's precondition ("do") asks of the set before the learner starts.
enum class TPrecondition { None, SetOff, SetOn, SeaMode };
TPrecondition PreconditionOf(const QString& Text);

// What an exercise prepares beyond switching the set on or off, chosen by its precondition and its
// expected list together.
enum class TPreparation {
    None,
    KeepOnPowerOff, // switching off keeps the exercise ("down" with "77" or "207,208,209")
    KnobTo25Focused, // the channel knob to 25 with the focus, the display showing "25" ("up", "111")
    EndDualWatch,   // dual watch off ("up", "202,203,204")
    ArmSquelch,     // the squelch closed and the squelch exercise armed ("up", "205")
    KnobTo25ScramblerOff, // the channel knob to 25 and the scrambler off ("up", "206")
    KnobTo25,       // the channel knob to 25 ("sfunk", "88,22")
};
TPreparation PreparationOf(TPrecondition Precondition, const QString& ExpectedList);

inline constexpr const char* FileName = "AUFGABEDemo.tvs";
// A task file larger than this is no task file.
inline constexpr qint64 MaxFileSize = 1024 * 1024;

// True when FileName is there but larger than MaxFileSize (ReadTask refuses it).
bool FileTooLarge(const QString& FileName);

// The section of exercise Number: its decimal text cut to two characters (numbers below 1 read as 1).
QString SectionName(int Number);

// Reads exercise Number from the task file into Task (texts, step count, precondition, expected codes;
// the codes are filled for slots 0 up to the step count, at most the last slot). False when the file
// is missing, too large or has no such section: Task is then left as it was.
bool ReadTask(const QString& FileName, int Number, TTaskState& Task);

// The step count as the file gives it: a number of at least 1; anything else counts as 1.
int StepCountOf(const QString& Text);

// What one run of the checker does to the task area. Several outputs of one run merge: the last text
// wins and every effect asked for happens.
struct TCheckResult
{
    bool HasText = false;
    QString Text;
    bool Show = false;       // the result label is made visible
    bool BoldRed = false;    // its font is made bold and red
    bool CountSteps = false; // the steps shown become StepsDone
    int StepsDone = 0;       // the solution steps the learner has done
    bool Solved = false;     // the solution buttons go and the exercise ends a little later
};

// The checker's table for exercises 1..9; Sea and SetModeStep are the set's state where a text
// depends on them. Lines of one text are separated by line breaks.
TCheckResult Check(const TTaskState& Task, bool Sea, int SetModeStep);

// What the task area says when set mode is left in exercise 9 with nothing stored.
inline constexpr const char* NothingStored =
    "Es wurde keine Einstellung gespeichert. Beginnen Sie noch einmal mit Schritt 1.";

// The step label's text for the step count and the steps shown.
QString StepLabel(int StepCount, int StepsShown, bool Checking);

} // namespace Drumola::Exercise
