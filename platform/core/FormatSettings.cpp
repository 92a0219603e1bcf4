/*
 * Keeps one date format for the whole process and writes dates with it. The format starts as
 * "dd/mm/yyyy" with "/" and UseGermanFormats replaces it. DateToStr reads the format in runs of
 * one repeated letter and turns each run into the day, the month, the year, separators or literal
 * text.
 */
#include "FormatSettings.h"

#include <QDate>

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings{QString::fromLatin1("dd/mm/yyyy"), QLatin1Char('/')};
    return settings;
}

void UseGermanFormats()
{
    TFormatSettings& s = FormatSettings();
    s.ShortDateFormat = QString::fromLatin1("dd.mm.yyyy");
    s.DateSeparator = QLatin1Char('.');
}

QString DateToStr(const QDate& Date)
{
    if (!Date.isValid())
        return QString();
    const TFormatSettings& s = FormatSettings();
    const QString& f = s.ShortDateFormat;
    QString text;
    // Each pass takes one run of equal letters, ignoring case. "dd.mm.yyyy" splits into "dd", ".",
    // "mm", ".", "yyyy", so day 5 and month 3 come out as "05.03." followed by the four-digit
    // year.
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        qsizetype n = 1;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        // "d" and "m" as they come, "dd" and "mm" with a leading zero.
        const auto dayOrMonth = [n](int Value) {
            const QString digits = QString::number(Value);
            return n == 1 ? digits : digits.rightJustified(2, QLatin1Char('0'));
        };
        if (c == QLatin1Char('d'))
            text += dayOrMonth(Date.day());
        else if (c == QLatin1Char('m'))
            text += dayOrMonth(Date.month());
        else if (c == QLatin1Char('y'))
            text += n <= 2 ? QString::number(Date.year() % 100).rightJustified(2, QLatin1Char('0'))
                           : QString::number(Date.year()).rightJustified(4, QLatin1Char('0'));
        else if (c == QLatin1Char('/'))
            text += QString(n, s.DateSeparator);
        else
            text += f.mid(i, n);
        i += n;
    }
    return text;
}
