/*
 * Places, draws and drives a flat toolbar button. ExplorerButtonLayout is a pure function of sizes
 * and flags that Paint calls and that tests can call alone. The mouse and enter/leave handlers
 * only change the hover and pressed flags or emit OnClick, and every setter schedules a repaint.
 * The greyed copy of the bitmap is made once, when the bitmap is set, not on each paint.
 */
#include "ExplorerButton.h"

#include "SysColors.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {

const int Spacing = 4;
const int MarkWidth = 5;
const int MarkHeight = 3;

// Replaces each pixel's colour with its grey value but keeps its alpha, so transparent edges stay
// transparent; a null pixmap comes back unchanged.
QPixmap Greyed(const QPixmap& Source)
{
    if (Source.isNull())
        return Source;
    QImage Image = Source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < Image.height(); ++y) {
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(y));
        for (int x = 0; x < Image.width(); ++x) {
            const int Grey = qGray(Line[x]);
            Line[x] = qRgba(Grey, Grey, Grey, qAlpha(Line[x]));
        }
    }
    return QPixmap::fromImage(Image);
}

} // namespace

double ContrastRatio(const QColor& A, const QColor& B)
{
    auto luminance = [](const QColor& C) {
        // The usual sRGB linearisation and luminance weights: white gives 1 and black gives 0.
        auto channel = [](double V) { return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(C.redF()) + 0.7152 * channel(C.greenF()) + 0.0722 * channel(C.blueF());
    };
    const double a = luminance(A);
    const double b = luminance(B);
    // The ratio does not depend on the order of A and B; white against black gives (1 + 0.05) / (0
    // + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor PopupMarkInk(const QColor& CaptionInk, const QColor& Background)
{
    return ContrastRatio(CaptionInk, Background) >= 4.5 ? CaptionInk : clBtnText();
}

TExplorerButtonLayout ExplorerButtonLayout(const QSize& Button, const QSize& BitmapSize, const QSize& Caption,
                                           bool PopupMark, bool Pressed)
{
    // An empty size, such as a null pixmap's 0x0, counts as 0x0, so it adds no width and no gap.
    const QSize Bitmap = BitmapSize.isEmpty() ? QSize(0, 0) : BitmapSize;
    TExplorerButtonLayout Result;
    const int Shift = Pressed ? 1 : 0;
    // Example: a 210-wide button with a mark leaves 210 - (5 + 8) = 197. A 16-pixel bitmap, a gap
    // of 4 and a 60-pixel caption make 80, so Left = (197 - 80) / 2 = 58. Left goes negative when
    // the group is wider than the room.
    const int Room = Button.width() - (PopupMark ? MarkWidth + 2 * Spacing : 0);
    const int Gap = (Bitmap.isEmpty() || Caption.isEmpty()) ? 0 : Spacing;
    const int Group = Bitmap.width() + Gap + Caption.width();
    const int Left = (Room - Group) / 2 + Shift;
    if (!Bitmap.isEmpty())
        Result.Bitmap = QRect(QPoint(Left, (Button.height() - Bitmap.height()) / 2 + Shift), Bitmap);
    Result.Caption = QRect(QPoint(Left + Bitmap.width() + Gap, (Button.height() - Caption.height()) / 2 + Shift),
                           Caption);
    if (PopupMark)
        Result.Mark = QRect(Button.width() - Spacing - MarkWidth + Shift,
                            (Button.height() - MarkHeight) / 2 + Shift, MarkWidth, MarkHeight);
    return Result;
}

TExplorerButton::TExplorerButton(QWidget* Parent)
    : QWidget(Parent)
    , FUnselectedFontColor(clBtnText())
    , FFontColor(clBtnText())
{
    setAttribute(Qt::WA_Hover);
    resize(75, 22);
}

void TExplorerButton::setCaption(const QString& Value)
{
    FCaption = Value;
    // Each caption change drops the old shortcut, so only the current mnemonic letter clicks the
    // button; a caption without an '&' letter gets none.
    delete FShortcut;
    FShortcut = nullptr;
    const QKeySequence Key = QKeySequence::mnemonic(Value);
    if (!Key.isEmpty()) {
        FShortcut = new QShortcut(Key, this);
        connect(FShortcut, &QShortcut::activated, this, [this] {
            // A disabled or hidden button ignores its shortcut.
            if (isEnabled() && isVisible())
                Q_EMIT OnClick(this);
        });
    }
    update();
}

void TExplorerButton::setBitmap(const QPixmap& Value)
{
    FBitmap = Value;
    FMonoBitmap = Greyed(Value);
    update();
}

void TExplorerButton::setPopupMark(bool Value)
{
    FPopupMark = Value;
    update();
}

void TExplorerButton::setMonoDisplay(bool Value)
{
    FMonoDisplay = Value;
    update();
}

void TExplorerButton::setUnselectedFontColor(const QColor& Value)
{
    FUnselectedFontColor = Value;
    update();
}

void TExplorerButton::setFontColor(const QColor& Value)
{
    FFontColor = Value;
    update();
}

void TExplorerButton::setMouseInside(bool Value)
{
    FMouseInside = Value;
    update();
}

void TExplorerButton::setPressed(bool Value)
{
    FPressed = Value;
    update();
}

QSize TExplorerButton::sizeHint() const
{
    const QFontMetrics Metrics(font());
    const QSize Text = Metrics.size(Qt::TextShowMnemonic, FCaption);
    // One Spacing sits between bitmap and text even when there is no bitmap. The height is never
    // below 22.
    return QSize(FBitmap.width() + Spacing + Text.width() + (FPopupMark ? MarkWidth + 2 * Spacing : 0) + 2 * Spacing,
                 qMax(22, qMax(FBitmap.height(), Text.height()) + 6));
}

void TExplorerButton::Paint(QPainter& Canvas) const
{
    const bool Active = isEnabled() && FMouseInside;
    // Being pressed alone does not sink the button: when the pointer is dragged off while held,
    // Active and Down are both false and the button draws flat.
    const bool Down = isEnabled() && FPressed && FMouseInside;
    const QRect R = rect();

    if (Active) {
        const QColor TopLeft = Down ? clBtnShadow() : clBtnHighlight();
        const QColor BottomRight = Down ? clBtnHighlight() : clBtnShadow();
        Canvas.setPen(TopLeft);
        Canvas.drawLine(R.topLeft(), R.topRight());
        Canvas.drawLine(R.topLeft(), R.bottomLeft());
        Canvas.setPen(BottomRight);
        Canvas.drawLine(R.bottomLeft(), R.bottomRight());
        Canvas.drawLine(R.topRight(), R.bottomRight());
    }

    Canvas.setFont(font());
    QString Caption = FCaption;
    QSize Text = Canvas.fontMetrics().size(Qt::TextShowMnemonic, Caption);
    TExplorerButtonLayout Layout = ExplorerButtonLayout(R.size(), FBitmap.size(), Text, FPopupMark, Down);
    // Leading blanks only push a caption to the right. On a narrow button (a small window) they would
    // push its end under the pop-up mark, so there the caption goes without them.
    const auto Overflows = [&] { return (FBitmap.isNull() ? Layout.Caption : Layout.Bitmap).left() < (Down ? 1 : 0); };
    // The threshold is 1 when down because a pressed layout shifts everything one pixel to the
    // right.
    if (Overflows() && Caption.startsWith(QLatin1Char(' '))) {
        while (Caption.startsWith(QLatin1Char(' ')))
            Caption.remove(0, 1);
        Text = Canvas.fontMetrics().size(Qt::TextShowMnemonic, Caption);
        Layout = ExplorerButtonLayout(R.size(), FBitmap.size(), Text, FPopupMark, Down);
    }
    // A disabled button always shows the grey bitmap, whatever MonoDisplay says.
    const bool Grey = !isEnabled() || (FMonoDisplay && !Active);
    if (!FBitmap.isNull())
        Canvas.drawPixmap(Layout.Bitmap.topLeft(), Grey ? FMonoBitmap : FBitmap);

    // Disabled uses the shadow colour, ignoring both font colours.
    const QColor Ink = !isEnabled() ? clBtnShadow() : Active ? FFontColor : FUnselectedFontColor;
    Canvas.setPen(Ink);
    Canvas.drawText(Layout.Caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, Caption);

    if (FPopupMark) {
        // A small triangle pointing down, one row narrower each line. A caption colour too pale to read
        // on the bar does not make the mark pale as well: the mark is what says the button opens a menu.
        const QColor MarkInk = isEnabled() ? PopupMarkInk(Ink, palette().color(backgroundRole())) : Ink;
        // Rows of 5, 3 and 1 pixels, each starting one pixel further right, make a 5x3 triangle.
        for (int Row = 0; Row < MarkHeight; ++Row)
            Canvas.fillRect(Layout.Mark.left() + Row, Layout.Mark.top() + Row, MarkWidth - 2 * Row, 1, MarkInk);
    }
}

void TExplorerButton::paintEvent(QPaintEvent*)
{
    QPainter Canvas(this);
    Paint(Canvas);
}

void TExplorerButton::enterEvent(QEnterEvent* Event)
{
    QWidget::enterEvent(Event);
    setMouseInside(true);
}

void TExplorerButton::leaveEvent(QEvent* Event)
{
    QWidget::leaveEvent(Event);
    setMouseInside(false);
}

void TExplorerButton::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(Event);
    FHeld = true;
    // Setting the flag directly lets the single repaint from setPressed show the sunk state, even
    // when no enter event has come first.
    FMouseInside = true;
    setPressed(true);
}

void TExplorerButton::mouseMoveEvent(QMouseEvent* Event)
{
    if (FHeld)
        setMouseInside(rect().contains(Event->position().toPoint()));
    QWidget::mouseMoveEvent(Event);
}

void TExplorerButton::mouseReleaseEvent(QMouseEvent* Event)
{
    // A release without a left press on this button is passed on, so a drag that starts elsewhere
    // never clicks it.
    if (Event->button() != Qt::LeftButton || !FHeld)
        return QWidget::mouseReleaseEvent(Event);
    FHeld = false;
    setPressed(false);
    // Releasing outside the button, after dragging off, gives no click.
    if (rect().contains(Event->position().toPoint()))
        Q_EMIT OnClick(this);
}

void TExplorerButton::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::FontChange)
        update();
}
