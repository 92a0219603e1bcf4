#pragma once

// The font sizes (points) of the question form by its outer width and the screen's resolution.
namespace Pelmira {

struct TFontBand
{
    int Text = 0;    // sheet list, exam boxes, status labels, the warning text
    int Buttons = 0; // the speed buttons
    int Verdict = 0; // Panel5
    int Note = 0;    // Panel6
    int Red = 0;     // Panel1 and Panel4
    int EndePr = 0;
    int Label3 = 0;
    // The question count: -1 keeps its visibility, 0 hides it, 1 shows it.
    int CountShown = -1;
};

// OuterWidth: the window's width with its frame; HighDpi: the screen has more than 96 pixels per inch.
TFontBand FontBandFor(int OuterWidth, bool HighDpi);

} // namespace Pelmira
