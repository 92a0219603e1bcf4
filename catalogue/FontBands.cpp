#include "FontBands.h"

namespace Pelmira {

TFontBand FontBandFor(int OuterWidth, bool HighDpi)
{
    // Verdict and note sizes by width band: below 700, 700..800, 801..850, 851..950, above 950.
    int band = 4;
    if (OuterWidth < 700)
        band = 0;
    else if (OuterWidth <= 800)
        band = 1;
    else if (OuterWidth <= 850)
        band = 2;
    else if (OuterWidth <= 950)
        band = 3;
    static const int verdict[2][5] = {{14, 16, 20, 22, 24}, {10, 12, 14, 16, 18}};
    static const int note[5] = {10, 8, 9, 10, 14};
    TFontBand b;
    b.Verdict = verdict[HighDpi][band];
    b.Note = note[band];
    const bool narrow = band == 0;
    if (!HighDpi) {
        b.Text = b.Buttons = narrow ? 9 : 10;
        b.Red = b.Label3 = narrow ? 10 : 12;
        b.EndePr = narrow ? 9 : 11;
        b.CountShown = narrow ? -1 : band == 1 ? 0 : 1;
    } else {
        b.Text = b.Buttons = narrow ? 7 : 8;
        b.Red = b.Label3 = narrow ? 8 : 10;
        b.EndePr = narrow ? 7 : 9;
    }
    return b;
}

TSkipWarningPlace SkipWarningPlace(const QRect& Question, int LabelTop, int LabelNeeds, int ButtonHeight)
{
    TSkipWarningPlace p;
    const int bottom = Question.y() + Question.height() - 2;
    int top = Question.y() + Question.height() / 3;
    // Text, buttons and the space below them; never higher than the pane itself.
    const int needs = LabelTop + LabelNeeds + ButtonHeight + 10;
    if (bottom - top < needs)
        top = qMax(Question.y() + 2, bottom - needs);
    p.Panel = QRect(Question.x() + 2, top, Question.width() - 4, bottom - top);
    // A panel grown for its text keeps its header above the text.
    p.HeaderHeight = qMin(p.Panel.height() / 6, qMax(0, LabelTop - 4));
    p.ButtonsTop = p.Panel.height() - ButtonHeight - 10;
    p.LabelHeight = p.ButtonsTop - LabelTop;
    return p;
}

} // namespace Pelmira
