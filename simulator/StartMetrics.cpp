/*
 * Integer layout arithmetic for the simulator window, taking sizes and returning button widths,
 * font points or the panel position.
 */
#include "StartMetrics.h"

#include <algorithm>

namespace Drumola::StartMetrics {

TToolbarWidths ToolbarWidths(int ToolbarWidth)
{
    const int w = ToolbarWidth * 27 / 100;
    // A 1000-pixel toolbar gives menu buttons of 270 and small ones of 95.
    return {w, (ToolbarWidth - 3 * w) / 2};
}

int TaskFontPoints(int OuterHeight, int PixelsPerInch)
{
    const bool large = PixelsPerInch > 115;
    if (OuterHeight < 500)
        return large ? 8 : 9;
    if (OuterHeight <= 600)
        return large ? 9 : 10;
    return large ? 10 : 12;
}

QPoint PanelPlace(int W, int H, int w, int h, int MinTop)
{
    return QPoint((W - w) / 2, std::max((H / 3 - h / 2) / 2, MinTop));
}

} // namespace Drumola::StartMetrics
