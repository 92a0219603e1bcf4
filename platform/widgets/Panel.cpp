/*
 * Draws a panel: an optional fill in Color, then the outer bevel and inside it the inner one, both
 * through Frame3D, which shrinks one shared rectangle as it draws. Setters store the value and
 * call update() for a repaint; paintEvent hands its painter to Paint, which can draw into any
 * painter.
 */
#include "Panel.h"

#include "SysColors.h"

#include <QPainter>

void Frame3D(QPainter& Canvas, QRect& Rect, const QColor& TopLeft, const QColor& BottomRight, int Width)
{
    // Draws Width rings, stopping early once the rectangle has collapsed, and leaves Rect shrunk
    // by the rings drawn: a 10x10 rectangle with Width 2 comes back 6x6.
    for (int i = 0; i < Width && Rect.width() > 0 && Rect.height() > 0; ++i) {
        // The top and left lines stop one pixel short, so the bottom and right colour owns those
        // corners.
        Canvas.fillRect(Rect.left(), Rect.top(), Rect.width() - 1, 1, TopLeft);
        Canvas.fillRect(Rect.left(), Rect.top(), 1, Rect.height() - 1, TopLeft);
        Canvas.fillRect(Rect.left(), Rect.bottom(), Rect.width(), 1, BottomRight);
        Canvas.fillRect(Rect.right(), Rect.top(), 1, Rect.height(), BottomRight);
        Rect.adjust(1, 1, -1, -1);
    }
}

TPanel::TPanel(QWidget* Parent)
    : QWidget(Parent)
{
}

void TPanel::setBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    update();
}

void TPanel::setBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    update();
}

void TPanel::setBevelWidth(int Value)
{
    if (Value < 1)
        return;
    FBevelWidth = Value;
    update();
}

void TPanel::setColor(const QColor& Value)
{
    FColor = Value;
    update();
}

void TPanel::Paint(QPainter& Canvas) const
{
    QRect R = rect();
    // An invalid Color, the default, leaves the background unpainted.
    if (FColor.isValid())
        Canvas.fillRect(R, FColor);
    for (const TBevelCut Cut : {FBevelOuter, FBevelInner}) {
        if (Cut == bvNone)
            continue;
        const bool Raised = Cut == bvRaised;
        Frame3D(Canvas, R, Raised ? clBtnHighlight() : clBtnShadow(), Raised ? clBtnShadow() : clBtnHighlight(),
                FBevelWidth);
    }
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter Canvas(this);
    Paint(Canvas);
}
