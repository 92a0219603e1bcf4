#include "RichView.h"

#include "Paths.h"
#include "RVStyle.h"
#include "RtfReader.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr qreal DefaultTabStop = 48; // half an inch at 96 pixels per inch

} // namespace

TRichView::TRichView(QWidget* Parent)
    : QTextEdit(Parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The formatting rectangle alone decides where the text stands.
    document()->setDocumentMargin(0);
    setTabStopDistance(DefaultTabStop);
    // The text wraps at the viewport, which the formatting rectangle places, and a scroll bar that comes
    // when the text is too long for the pane narrows it.
    setLineWrapMode(QTextEdit::WidgetWidth);
    setColor(FColor);
    ApplyFormatRect();
}

bool TRichView::LoadRtf(const QByteArray& Data)
{
    TRtfReader reader;
    SetUpReader(reader);
    const bool ok = reader.ReadDocument(Data, document());
    FLoadError = reader.errorString();
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    return ok;
}

bool TRichView::LoadFromFile(const QString& FileName)
{
    // A regular file only, read without waiting and only so far: a FIFO or a device in its place
    // would hold the window, a file of any size would be read whole.
    QByteArray bytes;
    if (ReadRegularFile(FileName, MaxFileSize, bytes) != TFileRead::Read) {
        Clear();
        FLoadError = QString::fromUtf8("Die Datei kann nicht gelesen werden.");
        return false;
    }
    if (bytes.size() > MaxFileSize) {
        Clear();
        FLoadError = QString::fromUtf8("Die Datei ist zu groß.");
        return false;
    }
    return LoadRtf(bytes);
}

void TRichView::LoadText(const QString& Text)
{
    FLoadError.clear();
    TRtfReader reader;
    SetUpReader(reader);
    reader.ReadPlainText(Text, document());
    setTabStopDistance(DefaultTabStop);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

void TRichView::SetUpReader(TRtfReader& Reader) const
{
    Reader.setPixelsPerInch(FPixelsPerInch);
    if (FStyle)
        Reader.setPlainTextFormat(FStyle->CharFormat(0, FPixelsPerInch), FStyle->BlockFormat(0, FPixelsPerInch));
}

void TRichView::setRVStyle(TRVStyle* Value)
{
    FStyle = Value;
    if (FStyle)
        setColor(FStyle->Color);
}

void TRichView::setPixelsPerInch(int Value)
{
    if (Value > 0 && Value <= 960)
        FPixelsPerInch = Value;
}

void TRichView::Clear()
{
    FLoadError.clear();
    clear();
}

QSize TRichView::ClientSize() const
{
    const QMargins m = viewportMargins();
    return viewport()->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QRect TRichView::DefaultRect() const
{
    return QRect(QPoint(0, 0), ClientSize()).adjusted(FLeftMargin, FTopMargin, -FRightMargin, -FBottomMargin);
}

QRect TRichView::FormatRect() const
{
    return DefaultRect().adjusted(FRectDx1, FRectDy1, FRectDx2, FRectDy2);
}

void TRichView::setFormatRect(const QRect& Rect)
{
    const QRect d = DefaultRect();
    FRectDx1 = Rect.left() - d.left();
    FRectDy1 = Rect.top() - d.top();
    FRectDx2 = Rect.right() - d.right();
    FRectDy2 = Rect.bottom() - d.bottom();
    ApplyFormatRect();
}

void TRichView::ApplyFormatRect()
{
    // Like the rich-edit control, the text keeps to the part of the rectangle that lies inside the
    // client area: a rectangle moved right or down starts the text later but does not cut it off.
    const QSize client = ClientSize();
    const QRect r = FormatRect() & QRect(QPoint(0, 0), client);
    const QRect shown = r.isValid() ? r : QRect(0, 0, 1, 1);
    const QMargins m(shown.left(), shown.top(), std::max(0, client.width() - 1 - shown.right()),
                     std::max(0, client.height() - 1 - shown.bottom()));
    if (m != viewportMargins())
        setViewportMargins(m);
}

void TRichView::setLeftMargin(int Value)
{
    FLeftMargin = Value;
    ApplyFormatRect();
}

void TRichView::setTopMargin(int Value)
{
    FTopMargin = Value;
    ApplyFormatRect();
}

void TRichView::setRightMargin(int Value)
{
    FRightMargin = Value;
    ApplyFormatRect();
}

void TRichView::setBottomMargin(int Value)
{
    FBottomMargin = Value;
    ApplyFormatRect();
}

void TRichView::setMargins(int Value)
{
    FLeftMargin = FTopMargin = FRightMargin = FBottomMargin = Value;
    ApplyFormatRect();
}

void TRichView::setVScrollBar(bool Value)
{
    FVScrollBar = Value;
    setVerticalScrollBarPolicy(Value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TRichView::setColor(const QColor& Value)
{
    FColor = Value;
    QPalette p = palette();
    p.setColor(QPalette::Base, Value);
    setPalette(p);
    update();
}

void TRichView::setTabStop(bool Value)
{
    FTabStop = Value;
    setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TRichView::event(QEvent* Event)
{
    // Around the viewport (the margins and a moved formatting rectangle) the pane shows its own colour.
    if (Event->type() == QEvent::Paint) {
        QPainter painter(this);
        painter.fillRect(contentsRect(), FColor);
    }
    return QTextEdit::event(Event);
}

void TRichView::mouseReleaseEvent(QMouseEvent* Event)
{
    QTextEdit::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton && viewport()->rect().contains(Event->position().toPoint()))
        Q_EMIT OnClick(this);
}

void TRichView::resizeEvent(QResizeEvent* Event)
{
    QTextEdit::resizeEvent(Event);
    ApplyFormatRect();
}

void TRichView::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        Event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(Event);
}
