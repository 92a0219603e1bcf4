#pragma once

#include <QChar>
#include <QString>

// The date and time formats of one deliverable; each sets its own when its main window is created.
struct TFormatSettings
{
    QString ShortDateFormat;
    QChar DateSeparator;
    QString ShortTimeFormat;
    QChar TimeSeparator;
};

TFormatSettings& FormatSettings();
// "dd.mm.yyyy" and "hh:mm", as the launcher and the modules use them.
void UseGermanFormats();
