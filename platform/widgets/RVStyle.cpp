/*
 * Turns the numbered styles into Qt formats at a given resolution; an index out of range falls
 * back to style 0, and an empty list gives a default format. Borders, border offsets, hover
 * colours and style names are not used here.
 */
#include "RVStyle.h"

#include "Fonts.h"

TRVStyle::TRVStyle(QObject* Parent)
    : QObject(Parent)
{
}

QTextCharFormat TRVStyle::CharFormat(int Index, int PixelsPerInch) const
{
    QTextCharFormat f;
    if (TextStyles.isEmpty())
        return f;
    const TTextStyle& s = TextStyles.value(Index, TextStyles.first());
    // Only the family is taken from this font; size and style are set below.
    const QFont font = MakeFont(s.FontName, 1, s.Bold, s.Italic, s.Underline);
    f.setFontFamilies(QStringList{font.family()});
    // Points to pixels, rounded: size 10 at 96 pixels per inch gives (960 + 36) / 72 = 13.
    f.setProperty(QTextFormat::FontPixelSize, qMax(1, (s.Size * PixelsPerInch + 36) / 72));
    f.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.Italic);
    f.setFontUnderline(s.Underline);
    f.setForeground(s.Color);
    if (s.BackColor.isValid())
        f.setBackground(s.BackColor);
    // Only the sign of VShift counts, not its amount.
    if (s.VShift > 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.VShift < 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

QTextBlockFormat TRVStyle::BlockFormat(int Index, int PixelsPerInch) const
{
    QTextBlockFormat b;
    if (ParaStyles.isEmpty())
        return b;
    const TParaStyle& s = ParaStyles.value(Index, ParaStyles.first());
    // Paragraph measures are pixels at 96 per inch: at 120 they grow by 1.25.
    const qreal scale = PixelsPerInch / 96.0;
    b.setAlignment(s.Alignment);
    b.setTopMargin(s.SpaceBefore * scale);
    b.setBottomMargin(s.SpaceAfter * scale);
    b.setLeftMargin(s.LeftIndent * scale);
    b.setRightMargin(s.RightIndent * scale);
    return b;
}
