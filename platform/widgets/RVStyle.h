#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// The style sheet of rich-text viewers: numbered text styles (font, colours, raised or lowered) and
// paragraph styles (alignment, spacing, border) that documents refer to by number, and the viewers'
// background. Plain text shows in text style 0 and paragraph style 0.
class TRVStyle : public QObject
{
    Q_OBJECT

public:
    struct TTextStyle
    {
        QString StyleName;
        QString FontName;
        int Size = 10; // points
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;
        QColor Color = Qt::black;
        QColor BackColor;      // invalid: none
        QColor HoverBackColor; // under the mouse pointer; invalid: none
        int VShift = 0;        // percent of the line, up when positive
    };
    enum TBorderStyle { rvbNone, rvbSingle, rvbDouble };
    struct TParaStyle
    {
        QString StyleName;
        Qt::Alignment Alignment = Qt::AlignLeft;
        int SpaceBefore = 0; // pixels
        int SpaceAfter = 0;
        int LeftIndent = 0;
        int RightIndent = 0;
        TBorderStyle Border = rvbNone;
        int BorderOffset = 0; // pixels between the text and its border
    };

    explicit TRVStyle(QObject* Parent = nullptr);

    QList<TTextStyle> TextStyles;
    QList<TParaStyle> ParaStyles;
    QColor Color = Qt::white;

    // Text style Index (style 0 for an index it does not have) as laid out at PixelsPerInch.
    QTextCharFormat CharFormat(int Index, int PixelsPerInch = 96) const;
    // Paragraph style Index (style 0 for an index it does not have), without its border.
    QTextBlockFormat BlockFormat(int Index, int PixelsPerInch = 96) const;
};
