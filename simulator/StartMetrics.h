#pragma once

#include <QPoint>

// The simulator window's arithmetic, without widgets: how wide the toolbar's buttons are, how large the
// task texts are set and where the maximised window puts the radio panel.
namespace Drumola::StartMetrics {

struct TToolbarWidths
{
    int Menu;  // each of the three menu buttons
    int Small; // each of "Hilfe" and "Info"
};
TToolbarWidths ToolbarWidths(int ToolbarWidth);
// Points of the task texts for the window's outer height and the screen's pixels per inch.
int TaskFontPoints(int OuterHeight, int PixelsPerInch);
// Where the maximised window puts the radio panel (outer window size W x H, panel w x h): never above
// MinTop, the toolbar's lower edge, which a low window's panel would otherwise cover.
QPoint PanelPlace(int W, int H, int w, int h, int MinTop);

} // namespace Drumola::StartMetrics
