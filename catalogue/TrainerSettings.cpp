#include "TrainerSettings.h"

#include "Registry.h"

namespace Pelmira {

QString SettingsKey()
{
    return QString::fromLatin1("Software\\Morvane\\VIZ");
}

TTrainerSettings SettingsFromTexts(bool KeyExists, const std::function<QString(const QString& Name)>& ReadString)
{
    TTrainerSettings s;
    if (!KeyExists)
        return s;
    const QString on = QString::fromLatin1("true");
    s.NoZeit = ReadString(QString::fromLatin1("NoZeit")) == on;
    s.WEnde = ReadString(QString::fromLatin1("WEnde")) != QLatin1String("false");
    s.NotSound = ReadString(QString::fromLatin1("NotSound")) == on;
    s.Mauswert = ReadString(QString::fromLatin1("Mauswert")) == on;
    s.AutoNFr = ReadString(QString::fromLatin1("AutoNFr")) == on;
    return s;
}

TTrainerSettings StoredSettings()
{
    TRegistry reg;
    const bool open = reg.KeyExists(SettingsKey()) && reg.OpenKey(SettingsKey(), true);
    const TTrainerSettings s = SettingsFromTexts(open, [&reg](const QString& Name) { return reg.ReadString(Name); });
    if (open)
        reg.CloseKey();
    return s;
}

} // namespace Pelmira
