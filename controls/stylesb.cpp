#include "stylesb.h"

#include "SysColors.h"

#include <QPainter>

namespace {

void HLine(QPainter& Canvas, int X0, int X1, int Y, const QColor& C)
{
    if (X1 >= X0)
        Canvas.fillRect(X0, Y, X1 - X0 + 1, 1, C);
}

void VLine(QPainter& Canvas, int X, int Y0, int Y1, const QColor& C)
{
    if (Y1 >= Y0)
        Canvas.fillRect(X, Y0, 1, Y1 - Y0 + 1, C);
}

// Four strokes, each over the pixels of the one before.
void Frame(QPainter& Canvas, int W, int H, const QColor& A, const QColor& B, const QColor& C,
           const QColor& D)
{
    VLine(Canvas, 0, 0, H - 2, A);
    HLine(Canvas, 0, W - 2, 0, A);
    VLine(Canvas, 1, 1, H - 2, B);
    HLine(Canvas, 1, W - 2, 1, B);
    HLine(Canvas, 1, W - 2, H - 2, C);
    VLine(Canvas, W - 2, 1, H - 2, C);
    HLine(Canvas, 0, W - 1, H - 1, D);
    VLine(Canvas, W - 1, 0, H - 1, D);
}

void Corners(QPainter& Canvas, int W, int H, const QColor& C)
{
    Canvas.fillRect(0, 0, 1, 1, C);
    Canvas.fillRect(W - 1, 0, 1, 1, C);
    Canvas.fillRect(0, H - 1, 1, 1, C);
    Canvas.fillRect(W - 1, H - 1, 1, 1, C);
}

} // namespace

TStyleSpeedButton::TStyleSpeedButton(QWidget* Parent)
    : TSpeedButton(Parent)
    , FPenC1(clBtnHighlight())
    , FPenC2(clBtnFace())
    , FPenC3(clBtnShadow())
{
    setGeometry(0, 0, 22, 23);
}

void TStyleSpeedButton::setButtonStyle(TStyleSpeedButtonStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    update();
}

void TStyleSpeedButton::Paint(QPainter& Canvas)
{
    TSpeedButton::Paint(Canvas);

    const int w = width();
    const int h = height();
    const TButtonState state = State();
    const bool pressed = state == bsDown || state == bsExclusive;
    const TStyleSpeedButtonStyle style = FStyle == bsAutoDetect ? bsWin95 : FStyle;

    switch (style) {
    case bsWin97:
        switch (state) {
        case bsUp:
            if (FMouseInside)
                Frame(Canvas, w, h, FPenC1, FPenC2, FPenC2, FPenC3);
            else
                Frame(Canvas, w, h, clBtnFace(), clBtnFace(), clBtnFace(), clBtnFace());
            break;
        case bsExclusive:
            if (FMouseInside)
                Frame(Canvas, w, h, clBtnShadow(), clBtnFace(), clBtnFace(), clBtnHighlight());
            else
                Frame(Canvas, w, h, clBtnFace(), clBtnFace(), clBtnFace(), clBtnFace());
            break;
        case bsDown:
            Frame(Canvas, w, h, clBtnShadow(), clBtnFace(), clBtnFace(), clBtnHighlight());
            break;
        case bsDisabled:
            Frame(Canvas, w, h, clBtnFace(), clBtnFace(), clBtnFace(), clBtnFace());
            break;
        }
        break;
    case bsWin95:
        if (pressed) {
            HLine(Canvas, 0, w - 1, h - 1, clBtnHighlight());
            VLine(Canvas, w - 1, 0, h - 1, clBtnHighlight());
            HLine(Canvas, 1, w - 2, h - 2, clBtnHighlight());
            VLine(Canvas, w - 2, 1, h - 2, clBtnHighlight());
        } else {
            VLine(Canvas, 0, 0, h - 2, clBtnHighlight());
            HLine(Canvas, 0, w - 2, 0, clBtnHighlight());
            VLine(Canvas, 1, 1, h - 3, clBtnHighlight());
            HLine(Canvas, 1, w - 3, 1, clBtnHighlight());
        }
        break;
    case bsWin31:
        if (pressed) {
            HLine(Canvas, 1, w - 1, h - 1, clBlack());
            VLine(Canvas, w - 1, 1, h - 1, clBlack());
            Corners(Canvas, w, h, clBtnFace());
        } else {
            HLine(Canvas, 1, w - 2, 0, clBlack());
            VLine(Canvas, 0, 1, h - 2, clBlack());
            Corners(Canvas, w, h, clBtnFace());
            VLine(Canvas, 1, 1, h - 3, clBtnHighlight());
            HLine(Canvas, 1, w - 3, 1, clBtnHighlight());
            HLine(Canvas, 2, w - 3, h - 3, clBtnShadow());
            VLine(Canvas, w - 3, 2, h - 3, clBtnShadow());
        }
        break;
    case bsAutoDetect:
        break;
    }
}

void TStyleSpeedButton::enterEvent(QEnterEvent* Event)
{
    FMouseInside = true;
    if (isEnabled() && FStyle == bsWin97)
        repaint();
    TSpeedButton::enterEvent(Event);
}

void TStyleSpeedButton::leaveEvent(QEvent* Event)
{
    FMouseInside = false;
    if (Down() && State() == bsUp)
        setState(bsExclusive);
    if (isEnabled() && FStyle == bsWin97)
        repaint();
    TSpeedButton::leaveEvent(Event);
}
