#pragma once

#include <QString>

#include <functional>

// The trainer's settings as they are stored: "true"/"false" texts under one registry key, compared
// exactly. Only "true" switches NoZeit, NotSound, Mauswert and AutoNFr on; only "false" switches WEnde off.
namespace Pelmira {

struct TTrainerSettings
{
    bool NoZeit = false;
    bool WEnde = true;
    bool NotSound = false;
    bool Mauswert = false;
    bool AutoNFr = false;
};

// The registry key the settings live under.
QString SettingsKey();

// KeyExists: whether the key is there at all; ReadString gives a value's text, empty when it is missing.
TTrainerSettings SettingsFromTexts(bool KeyExists, const std::function<QString(const QString& Name)>& ReadString);

// The settings as the registry holds them now (the defaults when the key is missing).
TTrainerSettings StoredSettings();

} // namespace Pelmira
