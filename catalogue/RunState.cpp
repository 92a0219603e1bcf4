#include "RunState.h"

#include <Qt>

namespace Pelmira {

namespace {

bool Going(TRunState State)
{
    return State == TRunState::Running || State == TRunState::TimeUp || State == TRunState::Overtime;
}

bool PausedIn(TRunState State)
{
    return State == TRunState::Paused || State == TRunState::IdlePaused;
}

} // namespace

TRunControls RunControls(TRunState State, const TRunContext& At)
{
    TRunControls c;
    c.Paused = PausedIn(State);
    c.Idle = State == TRunState::Idle || State == TRunState::IdlePaused || State == TRunState::StartFailed;
    const bool going = Going(State);

    c.Start = !going && State != TRunState::SkipWarning;
    if (State == TRunState::StartFailed)
        c.StartCaption = QString::fromUtf8("&Start  ");
    else if (State == TRunState::Paused || ((going || State == TRunState::SkipWarning) && At.Continued))
        c.StartCaption = QString::fromUtf8("&Weiter");
    else
        c.StartCaption = QString::fromUtf8("&Start");
    c.StartItem = c.Start;

    // The pause key acts before a start too, but the button waits for a run.
    c.Pause = going;
    c.PauseItem = going;

    c.Answers = going;
    c.Hint = going && !At.HintTaken;
    c.Check = going;
    c.CheckItem = going;
    c.MoveItems = going;
    c.Back = going && At.QuestionNo > 1;
    // Forward stays offered on the last question: one more move there reaches the end of the set.
    c.Forward = going && !At.PastEnd && At.QuestionNo <= At.QuestionCount;

    // A pause keeps the set unless the learner asks for another one; the warning keeps it always.
    c.SheetList = (State != TRunState::Paused || At.NewSheetAsked) && State != TRunState::SkipWarning;
    c.NewSheet = c.Paused && !At.NewSheetAsked;
    // The evaluation is there from the first start of a set on, except while the skip warning shows.
    c.Evaluation = going || State == TRunState::Paused;
    c.Countdown = State == TRunState::Running;
    c.Warning = State == TRunState::SkipWarning;
    return c;
}

TRunState GoingState(bool TimeUp, bool TimeExceeded)
{
    if (!TimeUp)
        return TRunState::Running;
    return TimeExceeded ? TRunState::Overtime : TRunState::TimeUp;
}

bool CanStart(TRunState State)
{
    return State == TRunState::Idle || State == TRunState::IdlePaused || State == TRunState::Paused;
}

bool IsFreshStart(TRunState State)
{
    return State == TRunState::Idle || State == TRunState::IdlePaused;
}

TRunState PausedState(TRunState State)
{
    switch (State) {
    case TRunState::Idle:
        return TRunState::IdlePaused;
    case TRunState::Running:
    case TRunState::TimeUp:
    case TRunState::Overtime:
        return TRunState::Paused;
    default:
        return State;
    }
}

bool FunctionKeyActs(TRunState State, int Key)
{
    const bool paused = PausedIn(State);
    switch (Key) {
    case Qt::Key_F1:
        return true;
    case Qt::Key_F2:
        return paused;
    case Qt::Key_F3:
    case Qt::Key_F5:
    case Qt::Key_F8:
        return !paused;
    case Qt::Key_F4:
        // What the pause button would do: nothing while the skip warning has taken it away.
        return !paused && State != TRunState::SkipWarning;
    default:
        return false;
    }
}

QString RunStateName(TRunState State)
{
    static const char* const names[] = {"idle",    "idle paused", "running",  "paused",
                                        "skip warning", "time up", "overtime", "start failed"};
    return QString::fromLatin1(names[int(State)]);
}

} // namespace Pelmira
