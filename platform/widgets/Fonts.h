#pragma once

#include <QFont>
#include <QString>

#include <functional>

// A font as the forms describe it: a family name and a height in pixels (negative: character height,
// as the layouts store it). Families the desktop does not know are mapped to their metric twins.
QFont MakeFont(const QString& Family, int Height, bool Bold = false, bool Italic = false,
               bool Underline = false);
// Point size at 96 pixels per inch for a stored height.
int PointSizeForHeight(int Height);
// The largest size from Wanted down to Smallest at which Fits holds, or Smallest when none does: a
// font band's size made smaller where a text would be cut at it (a small window, a large resolution).
int LargestFittingSize(int Wanted, int Smallest, const std::function<bool(int Size)>& Fits);
