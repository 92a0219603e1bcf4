#pragma once

#include "RVStyle.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QTextEdit>

class TRtfReader;

// The read-only rich-text pane of the trainer and the procedures module: shows an RTF document (or plain
// text) read by TRtfReader, laid out at 96 pixels per inch unless told otherwise.
//
// - RVStyle: the style sheet whose text and paragraph style 0 plain text shows in, and whose colour is the
//   background (none: plain text in the pane's font).
// - PixelsPerInch: the resolution documents are laid out at (default 96): a window that grows with the
//   screen's resolution sets it so that its text grows too.
// - Margins: the space between the pane's inner edge and the text (LeftMargin .. BottomMargin, default 1).
// - Formatting rectangle: FormatRect() is the rectangle the text is laid out and shown in, in client
//   coordinates (inside the frame, without the scroll bar); setFormatRect() moves or resizes it. The
//   pane keeps the change as offsets of the four edges from the default rectangle (the client area less
//   the margins), so it survives resizing. As in a rich-edit control, the text is laid out in the part of
//   the rectangle that lies inside the client area: moved right, it starts later and wraps earlier.
// - VScrollBar: a vertical scroll bar when the text needs one (default off); never a horizontal one.
// - Color: the background colour (default white).
// - TabStop: whether Tab reaches the pane (default true); without it the pane takes the focus only on a click.
// - Return and Enter are never taken: they go on to the window (a dialog's default button).
// - OnClick: emitted when the left mouse button is released over the text area.
//
// The base class's API stays usable (document(), toPlainText(), append(), render()).
class TRichView : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE setLeftMargin)
    Q_PROPERTY(int TopMargin READ TopMargin WRITE setTopMargin)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE setRightMargin)
    Q_PROPERTY(int BottomMargin READ BottomMargin WRITE setBottomMargin)
    Q_PROPERTY(bool VScrollBar READ VScrollBar WRITE setVScrollBar)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)

public:
    explicit TRichView(QWidget* Parent = nullptr);

    // Replaces the content with Data: RTF when it starts with "{\rtf", else Windows-1252 plain text.
    // False when the RTF had errors; the pane then shows what could be read.
    bool LoadRtf(const QByteArray& Data);
    // Reads the file and loads it as LoadRtf does. False (and an empty pane) when it is no regular file,
    // cannot be read or is longer than MaxFileSize.
    bool LoadFromFile(const QString& FileName);
    // Far above any file the program writes for a pane (the evaluation report has a few kilobytes).
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    // Replaces the content with plain text in the pane's font.
    void LoadText(const QString& Text);
    void Clear();
    // The reader's message after a failed load, else empty.
    QString LoadError() const { return FLoadError; }

    QRect FormatRect() const;
    void setFormatRect(const QRect& Rect);

    int LeftMargin() const { return FLeftMargin; }
    int TopMargin() const { return FTopMargin; }
    int RightMargin() const { return FRightMargin; }
    int BottomMargin() const { return FBottomMargin; }
    void setLeftMargin(int Value);
    void setTopMargin(int Value);
    void setRightMargin(int Value);
    void setBottomMargin(int Value);
    void setMargins(int Value);

    bool VScrollBar() const { return FVScrollBar; }
    void setVScrollBar(bool Value);
    QColor Color() const { return FColor; }
    void setColor(const QColor& Value);
    bool TabStop() const { return FTabStop; }
    void setTabStop(bool Value);
    TRVStyle* RVStyle() const { return FStyle; }
    void setRVStyle(TRVStyle* Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    // Takes effect at the next load; values outside 1..960 are ignored.
    void setPixelsPerInch(int Value);

Q_SIGNALS:
    void OnClick(QObject* Sender);

protected:
    bool event(QEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // The client area: the viewport together with the margins it was given.
    QSize ClientSize() const;
    QRect DefaultRect() const;
    // Places the viewport on the formatting rectangle and sets the layout width (after a resize or a setting).
    void ApplyFormatRect();
    // The reader a load goes through: the pane's resolution, and plain text in the style sheet's first
    // text and paragraph style.
    void SetUpReader(TRtfReader& Reader) const;

    int FLeftMargin = 1;
    int FTopMargin = 1;
    int FRightMargin = 1;
    int FBottomMargin = 1;
    // Offsets of the formatting rectangle's left, top, right and bottom edges from the default rectangle.
    int FRectDx1 = 0;
    int FRectDy1 = 0;
    int FRectDx2 = 0;
    int FRectDy2 = 0;
    bool FVScrollBar = false;
    QColor FColor = Qt::white;
    bool FTabStop = true;
    QString FLoadError;
    QPointer<TRVStyle> FStyle;
    int FPixelsPerInch = 96;
};
