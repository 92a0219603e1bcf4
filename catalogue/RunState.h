#pragma once

#include <QString>

// The state of a run over the loaded question set, as one value, and what each state offers the
// learner. The question form keeps the value and shows it through one routine; every handler that
// changes the run names the state it leads to instead of switching controls one by one.
namespace Pelmira {

enum class TRunState {
    // A set is loaded and not started (also right after the window's creation).
    Idle,
    // The pause action before any start (the key F4): paused, yet the next start is a fresh one.
    IdlePaused,
    // A run is going and its countdown runs.
    Running,
    // The run is paused; "&Weiter" continues it.
    Paused,
    // The skip warning shows; only its two buttons go on.
    SkipWarning,
    // The working time is up; answering and moving go on without a countdown.
    TimeUp,
    // The learner confirmed the end of the working time; the overtime is counted.
    Overtime,
    // The catalogue could not be opened; the window only waits to close itself.
    StartFailed,
};

// Besides the state, what the controls depend on: where the learner stands in the set and what
// this visit and this run have seen.
struct TRunContext
{
    int QuestionNo = 1;
    int QuestionCount = 0;
    // The learner moved on from the last question and has not moved back since.
    bool PastEnd = false;
    // The hint was shown on this visit of the question.
    bool HintTaken = false;
    // The run was paused and continued: the start button keeps "&Weiter" until another set is loaded.
    bool Continued = false;
    // In this pause the learner asked for another sheet ("&Neu"): the list is open to a choice.
    bool NewSheetAsked = false;
};

// Every control of the form that the run state decides.
struct TRunControls
{
    bool Start = false;
    QString StartCaption;
    bool Pause = false;
    // The four answer panes; an answer counts only while they are enabled.
    bool Answers = false;
    bool Hint = false;
    bool Check = false;
    bool Back = false;
    bool Forward = false;
    bool SheetList = false;
    // "&Neu" is offered (the form shows it once its window is up).
    bool NewSheet = false;
    bool Evaluation = false;
    // The countdown timer runs.
    bool Countdown = false;
    // The pop-up items: start, pause, the two moves and the answer check.
    bool StartItem = false;
    bool PauseItem = false;
    bool MoveItems = false;
    bool CheckItem = false;
    // The skip warning panel shows.
    bool Warning = false;
    // The module-wide flags of the run.
    bool Paused = false;
    bool Idle = false;

    bool operator==(const TRunControls&) const = default;
};

TRunControls RunControls(TRunState State, const TRunContext& At);

// The state a going run is in: running, or with the time up, confirmed or not.
TRunState GoingState(bool TimeUp, bool TimeExceeded);
// Whether the run can be started or continued, and whether that is a fresh start.
bool CanStart(TRunState State);
bool IsFreshStart(TRunState State);
// The state the pause action leads to (the state itself where it has no effect).
TRunState PausedState(TRunState State);
// Whether the function key (Qt::Key_F1 .. Qt::Key_F8) acts in this state.
bool FunctionKeyActs(TRunState State, int Key);
// The state's name, for messages.
QString RunStateName(TRunState State);

} // namespace Pelmira
