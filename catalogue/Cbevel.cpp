#include "Cbevel.h"

#include "SysColors.h"

#include <QPainter>

namespace {

// A pen line from (X0, Y0) to (X1, Y1), horizontal or vertical, without its end point.
void Line(QPainter& Canvas, int X0, int Y0, int X1, int Y1, const QColor& C)
{
    if (Y0 == Y1 && X0 != X1) {
        const int from = X0 < X1 ? X0 : X1 + 1;
        Canvas.fillRect(from, Y0, qAbs(X1 - X0), 1, C);
    } else if (X0 == X1 && Y0 != Y1) {
        const int from = Y0 < Y1 ? Y0 : Y1 + 1;
        Canvas.fillRect(X0, from, 1, qAbs(Y1 - Y0), C);
    }
}

// C1 up the left side and along the top, then C2 down the right side and back along the bottom.
void BoxOutline(QPainter& Canvas, int L, int T, int R, int B, const QColor& C1, const QColor& C2)
{
    Line(Canvas, L, B, L, T, C1);
    Line(Canvas, L, T, R, T, C1);
    Line(Canvas, R, T, R, B, C2);
    Line(Canvas, R, B, L, B, C2);
}

} // namespace

TColorBevel::TColorBevel(QWidget* Parent)
    : QWidget(Parent)
    , FHighlightColor(clBtnHighlight())
    , FShadowColor(clBtnShadow())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 50, 50);
}

void TColorBevel::setShape(TBevelShape Value)
{
    if (Value == FShape)
        return;
    FShape = Value;
    update();
}

void TColorBevel::setBevelStyle(TBevelStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    update();
}

void TColorBevel::setHighlightColor(const QColor& Value)
{
    if (Value == FHighlightColor)
        return;
    FHighlightColor = Value;
    update();
}

void TColorBevel::setShadowColor(const QColor& Value)
{
    if (Value == FShadowColor)
        return;
    FShadowColor = Value;
    update();
}

void TColorBevel::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void TColorBevel::Paint(QPainter& Canvas)
{
    const int w = width();
    const int h = height();
    const QColor c1 = FStyle == bsLowered ? FShadowColor : FHighlightColor;
    const QColor c2 = FStyle == bsLowered ? FHighlightColor : FShadowColor;
    switch (FShape) {
    case bsBox:
        BoxOutline(Canvas, 0, 0, w - 1, h - 1, c1, c2);
        break;
    case bsFrame:
        BoxOutline(Canvas, 1, 1, w - 1, h - 1, c2, c2);
        BoxOutline(Canvas, 0, 0, w - 2, h - 2, c1, c1);
        break;
    case bsTopLine:
        Line(Canvas, 0, 0, w, 0, c1);
        Line(Canvas, 0, 1, w, 1, c2);
        break;
    case bsBottomLine:
        Line(Canvas, 0, h - 2, w, h - 2, c1);
        Line(Canvas, 0, h - 1, w, h - 1, c2);
        break;
    case bsLeftLine:
        Line(Canvas, 0, 0, 0, h, c1);
        Line(Canvas, 1, 0, 1, h, c2);
        break;
    case bsRightLine:
        Line(Canvas, w - 2, 0, w - 2, h, c1);
        Line(Canvas, w - 1, 0, w - 1, h, c2);
        break;
    case bsSpacer:
        break;
    }
}
