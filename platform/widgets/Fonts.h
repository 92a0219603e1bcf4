#pragma once

#include <QFont>
#include <QString>

// A font as the forms describe it: a family name and a height in pixels (negative: character height,
// as the layouts store it). Families the desktop does not know are mapped to their metric twins.
QFont MakeFont(const QString& Family, int Height, bool Bold = false, bool Italic = false,
               bool Underline = false);
// Point size at 96 pixels per inch for a stored height.
int PointSizeForHeight(int Height);
