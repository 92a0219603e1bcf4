#include "Countdown.h"

namespace Pelmira {

namespace {

QString TwoDigits(int Value)
{
    return QString::asprintf("%.2d", Value);
}

} // namespace

QString RemainingTimeText(const TCountdown& Time, bool HoursMode)
{
    if (HoursMode)
        return QString::fromLatin1("Verbleibende Zeit: ") + TwoDigits(Time.Hours) + QLatin1Char(':')
               + TwoDigits(Time.Minutes) + QLatin1Char(':') + TwoDigits(Time.Seconds) + QLatin1String(" Std");
    return QString::fromLatin1("Verbleibende Zeit: ") + TwoDigits(Time.Minutes) + QLatin1Char(':')
           + TwoDigits(Time.Seconds) + QLatin1String(" Min");
}

TTickOutcome CountdownTick(TCountdown& Time, const TTickSettings& Settings)
{
    TTickOutcome out;
    --Time.Seconds;
    if (Time.Seconds < 0) {
        Time.Seconds = 59;
        --Time.Minutes;
    }
    if (Settings.HoursMode && Time.Minutes < 0) {
        Time.Minutes = 59;
        --Time.Hours;
    }
    if (!Settings.NoZeit)
        out.Label = RemainingTimeText(Time, Settings.HoursMode);
    if (!Settings.TimeUp && (!Settings.HoursMode || Time.Hours == 0) && Time.Seconds == 0) {
        if (Time.Minutes == 10 && Settings.WEnde)
            out.Warning = TTimeWarning::TenMinutes;
        else if (Time.Minutes == 5 && Settings.WEnde)
            out.Warning = TTimeWarning::FiveMinutes;
        else if (Time.Minutes == 0)
            out.Warning = TTimeWarning::TimeOver;
        if (out.Warning != TTimeWarning::None) {
            out.Sound = !Settings.NotSound && !Settings.NoZeit;
            out.Panel = !Settings.NoZeit;
        }
    }
    if (Time.Seconds <= 0 && Time.Minutes <= 0 && (!Settings.HoursMode || Time.Hours <= 0)) {
        out.Expired = true;
        Time = TCountdown{0, 0, 0};
    }
    return out;
}

void OvertimeTick(int& Minutes, int& Seconds)
{
    ++Seconds;
    if (Seconds == 60) {
        ++Minutes;
        Seconds = 0;
    }
}

} // namespace Pelmira
