#pragma once

#include <QChar>
#include <QString>

class QDate;

// The date format of one deliverable; each sets its own when its main window is created, and the
// table reader shows date fields with it.
struct TFormatSettings
{
    // In the class library's letters: d, m, y; "/" stands for DateSeparator.
    QString ShortDateFormat;
    QChar DateSeparator;
};

TFormatSettings& FormatSettings();
// "dd.mm.yyyy" with ".", as the launcher and the modules use it.
void UseGermanFormats();
// Date in the short date format; empty for an invalid date.
QString DateToStr(const QDate& Date);
