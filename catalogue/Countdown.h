#pragma once

#include <QString>

// The working-time countdown of a run: one tick in, what the form shows and sounds out.
namespace Pelmira {

struct TCountdown
{
    int Seconds = 0;
    int Minutes = 30;
    int Hours = 6;
};

enum class TTimeWarning { None, TenMinutes, FiveMinutes, TimeOver };

struct TTickOutcome
{
    // The new text of the time label; empty when the label keeps its text.
    QString Label;
    TTimeWarning Warning = TTimeWarning::None;
    bool Sound = false; // play the warning's sound
    bool Panel = false; // show the warning's panel
    // The tick reached zero: the countdown stops and every counter is 0.
    bool Expired = false;
};

struct TTickSettings
{
    bool HoursMode = false; // the whole catalogue
    bool TimeUp = false;    // already expired
    bool NoZeit = false;
    bool WEnde = true;
    bool NotSound = false;
};

// One second less. Warnings come at exactly 10:00, 05:00 and 00:00 remaining (in the hours mode only
// in the last hour), the expiry on the tick that shows zero.
TTickOutcome CountdownTick(TCountdown& Time, const TTickSettings& Settings);

// "Verbleibende Zeit: 29:59 Min" or "Verbleibende Zeit: 05:59:59 Std".
QString RemainingTimeText(const TCountdown& Time, bool HoursMode);

// The overtime after the learner confirmed the end: one second more.
void OvertimeTick(int& Minutes, int& Seconds);

} // namespace Pelmira
