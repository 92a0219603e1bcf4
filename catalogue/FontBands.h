#pragma once

#include <QRect>

// The font sizes (points) of the question form by its outer width and the screen's resolution, and
// the place of the skip warning that the form gives after them.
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

// The skip warning over the question pane, in the form's coordinates, and its parts inside it.
struct TSkipWarningPlace
{
    QRect Panel;
    int HeaderHeight = 0; // the red header line
    int LabelHeight = 0;  // the warning text below the header
    int ButtonsTop = 0;   // "Weiter" and "Antworten"
};

// Question: the question pane. LabelTop: the warning text's top in the panel; LabelNeeds: the height
// its text takes at the panel's width less 12; ButtonHeight: the height of the two buttons.
// The panel covers the lower two thirds of the pane; when its text needs more room (a small window),
// it reaches higher, up to the top of the pane, and its header stays above the text.
TSkipWarningPlace SkipWarningPlace(const QRect& Question, int LabelTop, int LabelNeeds, int ButtonHeight);

} // namespace Pelmira
