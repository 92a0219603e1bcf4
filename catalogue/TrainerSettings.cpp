/*
 * Reads and writes the five trainer settings as texts under one registry key, and builds the time
 * line the question form shows after they change. StoredSettings opens the key only when it exists
 * and parses it through SettingsFromTexts, so a missing key yields the struct defaults.
 * StoreSettings writes all five values in one call. SettingsTimeLabel picks its text from the
 * untimed flag, the run flags and the set's position.
 */
#include "TrainerSettings.h"

#include "Countdown.h"
#include "QuestionSheets.h"
#include "Registry.h"

namespace Pelmira {

namespace {

QString Flag(bool Value)
{
    // These are exactly the texts that SettingsFromTexts compares against.
    return QString::fromLatin1(Value ? "true" : "false");
}

} // namespace

QString SettingName(TSetting Which)
{
    // Must follow the order of TSetting, because the enum's value indexes this array.
    static const char* const names[] = {"NoZeit", "WEnde", "NotSound", "Mauswert", "AutoNFr"};
    return QString::fromLatin1(names[int(Which)]);
}

QString SettingsKey()
{
    return QString::fromLatin1("Software\\Morvane\\VIZ");
}

TTrainerSettings SettingsFromTexts(bool KeyExists, const std::function<QString(const QString& Name)>& ReadString)
{
    TTrainerSettings s;
    // A missing key leaves the defaults, with WEnde on.
    if (!KeyExists)
        return s;
    const QString on = QString::fromLatin1("true");
    s.NoZeit = ReadString(SettingName(TSetting::NoZeit)) == on;
    // WEnde is compared against "false", so a missing value (an empty text) leaves it on, while
    // the other four stay off.
    s.WEnde = ReadString(SettingName(TSetting::WEnde)) != QLatin1String("false");
    s.NotSound = ReadString(SettingName(TSetting::NotSound)) == on;
    s.Mauswert = ReadString(SettingName(TSetting::Mauswert)) == on;
    s.AutoNFr = ReadString(SettingName(TSetting::AutoNFr)) == on;
    return s;
}

TTrainerSettings StoredSettings()
{
    TRegistry reg;
    // Existence is checked first, so reading the settings never opens a key that is not there.
    const bool open = reg.KeyExists(SettingsKey()) && reg.OpenKey(SettingsKey(), true);
    const TTrainerSettings s = SettingsFromTexts(open, [&reg](const QString& Name) { return reg.ReadString(Name); });
    // The key is closed only when it was opened.
    if (open)
        reg.CloseKey();
    return s;
}

bool StoreSettings(const TTrainerSettings& Settings, QString& Error)
{
    try {
        TRegistry reg;
        // Registry failures surface as ERegistryException, which is caught below and turned into
        // false with its message in Error.
        reg.OpenKey(SettingsKey(), true);
        reg.WriteStrings({{SettingName(TSetting::NoZeit), Flag(Settings.NoZeit)},
                          {SettingName(TSetting::WEnde), Flag(Settings.WEnde)},
                          {SettingName(TSetting::NotSound), Flag(Settings.NotSound)},
                          {SettingName(TSetting::Mauswert), Flag(Settings.Mauswert)},
                          {SettingName(TSetting::AutoNFr), Flag(Settings.AutoNFr)}});
        reg.CloseKey();
    } catch (const ERegistryException& e) {
        Error = e.Message();
        return false;
    }
    return true;
}

QString SettingsTimeLabel(bool NoZeit, bool Paused, bool Idle, int ListIndex, int Hours, int Minutes, int Seconds)
{
    // Paused is tested before Idle, so when both flags are set the text shows the pause.
    if (NoZeit)
        return QString::fromUtf8(Paused ? "Keine Zeitvorgabe, Status: Pause"
                    : Idle ? "Keine Zeitvorgabe, Status: Warte"
                           : "Keine Zeitvorgabe, Status: Fragebearbeitung");
    // Before a start the countdown holds both presets at once; the set's own preset is what waits.
    if (Idle)
        return WaitingTimeText(false, ListIndex);
    // The whole catalogue keeps the countdown's own text, with hours.
    if (HoursMode(ListIndex))
        return RemainingTimeText(TCountdown{Seconds, Minutes, Hours}, true);
    // Unlike the countdown's own line, this one ends in a lower-case " min" until the next tick.
    return QString::fromUtf8("Verbleibende Zeit: ") + QString::asprintf("%.2d:%.2d", Minutes, Seconds) + QString::fromUtf8(" min");
}

} // namespace Pelmira
