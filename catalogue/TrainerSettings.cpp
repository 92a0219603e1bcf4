#include "TrainerSettings.h"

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
    return s;
}

} // namespace Pelmira
