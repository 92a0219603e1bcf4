/*
 * Converts stored font heights into Qt fonts and point sizes, and steps a font size down until the
 * caller's test accepts it.
 */
#include "Fonts.h"

#include <cstdlib>

QFont MakeFont(const QString& Family, int Height, bool Bold, bool Italic, bool Underline)
{
    QString family = Family;
    // The old bitmap faces have no counterpart here; Arial (Liberation Sans) has their widths.
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("MS Shell Dlg")
        || family == QLatin1String("System"))
        family = QString::fromLatin1("Arial");
    QFont f(family);
    f.setPixelSize(std::abs(Height));
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    return f;
}

int PointSizeForHeight(int Height)
{
    // Rounds to the nearest point: a height of -13 gives (936 + 48) / 96 = 10.
    return (std::abs(Height) * 72 + 48) / 96;
}

int LargestFittingSize(int Wanted, int Smallest, const std::function<bool(int Size)>& Fits)
{
    // Fits is never asked about Smallest itself; when Wanted is at or below Smallest, Smallest
    // comes back without any call.
    for (int size = Wanted; size > Smallest; --size)
        if (Fits(size))
            return size;
    return Smallest;
}
