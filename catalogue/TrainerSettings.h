#pragma once

#include <QString>

#include <functional>

// The trainer's settings as they are stored: "true"/"false" texts under one registry key, compared
// exactly. Only "true" switches NoZeit, NotSound, Mauswert and AutoNFr on; only "false" switches WEnde
// off. This unit is the one place that knows the key, the value names and the defaults.
namespace Pelmira {

struct TTrainerSettings
{
    bool NoZeit = false;
    bool WEnde = true;
    bool NotSound = false;
    bool Mauswert = false;
    bool AutoNFr = false;
};

// The five stored values, in the order the settings dialog lists them.
enum class TSetting { NoZeit, WEnde, NotSound, Mauswert, AutoNFr };

// The name of a value under the key (the settings dialog names its check boxes after them too).
QString SettingName(TSetting Which);

// The registry key the settings live under.
QString SettingsKey();

// KeyExists: whether the key is there at all; ReadString gives a value's text, empty when it is missing.
TTrainerSettings SettingsFromTexts(bool KeyExists, const std::function<QString(const QString& Name)>& ReadString);

// The settings as the registry holds them now (the defaults when the key is missing).
TTrainerSettings StoredSettings();

// Stores all five in one replacement of the settings file, creating the key when it is missing.
// False, with the reason in Error, when nothing could be written; the stored values are then unchanged.
bool StoreSettings(const TTrainerSettings& Settings, QString& Error);

// The question form's time line after the settings changed. Untimed: the run's state; timed: the
// waiting text while no run is started, else the time left (" min", or " Std" for the whole catalogue).
QString SettingsTimeLabel(bool NoZeit, bool Paused, bool Idle, int ListIndex, int Hours, int Minutes, int Seconds);

} // namespace Pelmira
