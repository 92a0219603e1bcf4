#include "FormatSettings.h"

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings{QString::fromLatin1("dd/mm/yyyy"), QLatin1Char('/'),
                                    QString::fromLatin1("hh:nn"), QLatin1Char(':')};
    return settings;
}

void UseGermanFormats()
{
    TFormatSettings& s = FormatSettings();
    s.ShortDateFormat = QString::fromLatin1("dd.mm.yyyy");
    s.DateSeparator = QLatin1Char('.');
    s.ShortTimeFormat = QString::fromLatin1("hh:mm");
    s.TimeSeparator = QLatin1Char(':');
}
