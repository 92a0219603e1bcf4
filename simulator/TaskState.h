#pragma once

#include <QString>

#include <array>

namespace Drumola {

// The state of a guided exercise: what it expects, what the learner has done so far (action codes in
// slots, slot 0 first, 0 = nothing) and how far its solution steps are shown.
struct TTaskState
{
    static constexpr int Slots = 11;

    bool TaskRunning = false;
    int TaskNo = 0;
    QString TaskText;
    int StepCount = 0;
    int StepsShown = 0;
    std::array<QString, 4> StepTexts;
    std::array<QString, 5> ResultTexts;
    QString Precondition;
    QString ExpectedList;
    std::array<int, Slots> ExpectedCodes{};
    std::array<int, Slots> DoneCodes{};
    // 0 normal; 5 the squelch exercise armed; 10 switching off keeps the exercise; 1000..1008 set mode.
    int Phase = 0;
    QString NameBeforeEdit;

    void ClearTaskCodes()
    {
        ExpectedCodes.fill(0);
        DoneCodes.fill(0);
    }

    // Leading slots with a recorded code.
    int CountDoneCodes() const
    {
        int n = 0;
        while (n < Slots && DoneCodes[n] != 0)
            ++n;
        return n;
    }

    // What ending an exercise resets of the state; the codes stay until the next start clears them.
    void End()
    {
        TaskRunning = false;
        StepsShown = 0;
        TaskNo = 0;
        Phase = 0;
    }
};

} // namespace Drumola
