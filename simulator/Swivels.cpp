#include "Swivels.h"

#include "SysColors.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Swivels {

int RingRadius(int Size, bool ScaleOn)
{
    return (ScaleOn ? 8 : 10) * Size / 20 - 3;
}

int DotDistance(int RingRadius)
{
    return RingRadius * 6 / 10;
}

int DotRadius(int DotDistance, int ButSize)
{
    return DotDistance * 6 / (20 - ButSize);
}

int Centre(int Size)
{
    return Size / 2 + 1;
}

int RingOffset(int Size, int RingRadius)
{
    return Size / 2 - RingRadius;
}

int TickOuterRadius(int RingRadius, int RingOffset, int Tick)
{
    return Tick % 2 != 0 ? RingRadius + RingOffset - 2 : RingRadius + RingOffset / 2;
}

float ValueToAngle(int Value, int MinVal, int MaxVal)
{
    // The range is taken in 64 bits: MaxVal - MinVal need not fit into 32.
    const double range = double(qint64(MaxVal) - qint64(MinVal));
    const double degrees = 320.0 / range * double(qint64(Value) - qint64(MinVal)) + 20.0;
    return float(degrees * M_PI / 180.0);
}

QPoint CirclePoint(int C, int R, float Angle)
{
    const double a = double(Angle) - 1.5 * M_PI;
    return QPoint(C + int(std::trunc(R * std::cos(a))), C + int(std::trunc(R * std::sin(a))));
}

double PointerAngle(int Dx, int Dy)
{
    if (Dx == 0) {
        // Straight above the centre is the middle of the sweep. Straight below lies in the dead zone,
        // and the centre itself has no direction: both go to the start of the sweep.
        return Dy > 0 ? 180.0 : 0.0;
    }
    double phi = std::atan(double(Dy) / double(Dx)) * 180.0 / M_PI;
    if (Dx < 0)
        phi += 180.0;
    return 270.0 - phi;
}

int PointerToValue(int X, int Y, int C, int MinVal, int MaxVal)
{
    const double theta = std::clamp(PointerAngle(X - C, C - Y), 20.0, 340.0);
    const double range = double(qint64(MaxVal) - qint64(MinVal));
    return int(qint64(MinVal) + qint64(std::trunc((theta - 20.0) * range / 320.0)));
}

bool SideStepsUp(int X, int Size)
{
    return X - Size / 2 > 0;
}

int ClampButSize(int Value)
{
    return std::clamp(Value, 1, 10);
}

} // namespace Swivels

namespace {

// A box as GDI takes it (right and bottom exclusive) as the rectangle Qt strokes with a one-pixel pen.
QRect GdiBox(int L, int T, int R, int B)
{
    return QRect(L, T, R - L - 1, B - T - 1);
}

bool IsArrowKey(int Key)
{
    return Key == Qt::Key_Up || Key == Qt::Key_Down || Key == Qt::Key_Left || Key == Qt::Key_Right;
}

} // namespace

tSwivel::tSwivel(QWidget* Parent)
    : QWidget(Parent), FButtonColor(Qt::black), FMainButtonColor(clBtnFace()), FFocusButtonColor(Qt::red)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(50, 50);
    CalcRadii();
}

void tSwivel::setKind(tSwivelKind Value)
{
    if (Value == FKind)
        return;
    FKind = Value;
    CalcRadii();
    update();
}

void tSwivel::setMinVal(int Value)
{
    if (Value == FMinVal || Value >= FMaxVal)
        return;
    FMinVal = std::min(Value, FValue);
    DrawDot();
    Q_EMIT OnChange(this);
}

void tSwivel::setMaxVal(int Value)
{
    if (Value == FMaxVal || Value <= FMinVal)
        return;
    FMaxVal = std::max(Value, FValue);
    DrawDot();
    Q_EMIT OnChange(this);
}

void tSwivel::SetValue(int AValue)
{
    if (AValue == FValue || AValue < FMinVal || AValue > FMaxVal)
        return;
    FValue = AValue;
    DrawDot();
    Q_EMIT OnChange(this);
}

void tSwivel::setDefVal(int Value)
{
    if (Value != FDefVal && Value >= FMinVal && Value <= FMaxVal)
        FDefVal = Value;
    SetValue(Value);
}

void tSwivel::setShowFrame(bool Value)
{
    FShowFrame = Value;
    update();
}

void tSwivel::setLockedPos(int Value)
{
    if (Value == FLockedPos || Value < FMinVal || Value > FMaxVal)
        return;
    FLockedPos = Value;
    SetValue(Value);
}

void tSwivel::setLocked(bool Value)
{
    // A knob locked while a button is held on it stops turning there: its owner has just fixed it.
    if (Value && !FLocked)
        StopRepeat();
    FLocked = Value;
}

void tSwivel::setStep(int Value)
{
    if (qint64(Value) < qint64(FMaxVal) - qint64(FMinVal))
        FStep = Value;
}

void tSwivel::setScaleOn(bool Value)
{
    FScaleOn = Value;
    CalcRadii();
    update();
}

void tSwivel::setSize(int Value)
{
    if (Value % 2 == 0)
        ++Value;
    if (Value == FSize)
        return;
    if (FKind == SwivNorm)
        Value = std::max(Value, 31);
    else if (FKind == SwivMove)
        Value = std::max(Value, 41);
    FSize = Value;
    resize(Value, Value);
    CalcRadii();
    update();
}

void tSwivel::setButtonColor(const QColor& Value)
{
    if (Value == FButtonColor)
        return;
    FButtonColor = Value;
    DrawDot();
}

void tSwivel::setMainButtonColor(const QColor& Value)
{
    if (Value == FMainButtonColor)
        return;
    FMainButtonColor = Value;
    update();
}

void tSwivel::setFocusButtonColor(const QColor& Value)
{
    if (Value == FFocusButtonColor)
        return;
    FFocusButtonColor = Value;
    update();
}

void tSwivel::setButSize(int Value)
{
    FButSize = Swivels::ClampButSize(Value);
    FDotRect = CalcDotRect();
    update();
}

void tSwivel::setCtl3D(bool Value)
{
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    update();
}

void tSwivel::IncPos()
{
    if (FValue < FMaxVal)
        StepBy(FStep);
}

void tSwivel::DecPos()
{
    if (FValue > FMinVal)
        StepBy(-qint64(FStep));
}

void tSwivel::StepBy(qint64 Delta)
{
    const qint64 target = qint64(FValue) + Delta;
    if (target < FMinVal || target > FMaxVal)
        return;
    SetValue(int(target));
}

void tSwivel::CalcRadii()
{
    FRingRadius = Swivels::RingRadius(FSize, FScaleOn);
    FDotDistance = Swivels::DotDistance(FRingRadius);
    // The full repaint that follows draws the dot here.
    FDotRect = CalcDotRect();
}

QRect tSwivel::CalcDotRect() const
{
    const int d = Swivels::DotRadius(FDotDistance, FButSize);
    const QPoint p = Swivels::CirclePoint(Swivels::Centre(FSize), FDotDistance,
                                          Swivels::ValueToAngle(FValue, FMinVal, FMaxVal));
    return QRect(p.x() - d, p.y() - d, 2 * d, 2 * d);
}

void tSwivel::DrawDot()
{
    const QRect old = FDotRect;
    FDotRect = CalcDotRect();
    if (!isVisible())
        return;
    // One pixel to spare on each side: Qt's rasteriser may touch a pixel next to the box that GDI keeps to.
    const QRegion area = QRegion(old.adjusted(-1, -1, 1, 1)) + QRegion(FDotRect.adjusted(-1, -1, 1, 1));
    FDotRegion += area;
    update(area);
}

QColor tSwivel::BackgroundColor() const
{
    if (FCtl3D)
        return clBtnFace();
    if (const QWidget* parent = parentWidget())
        return parent->palette().color(parent->backgroundRole());
    return palette().color(QPalette::Window);
}

void tSwivel::RenderFace()
{
    if (FSize <= 0) {
        FFace = QImage();
        return;
    }
    if (FFace.size() != QSize(FSize, FSize))
        FFace = QImage(FSize, FSize, QImage::Format_ARGB32_Premultiplied);

    const QColor background = BackgroundColor();
    FFace.fill(background);
    QPainter canvas(&FFace);
    canvas.setRenderHint(QPainter::Antialiasing, false);

    const int w = width(), h = height();
    if (FShowFrame && w > 0 && h > 0) {
        if (FCtl3D) {
            canvas.fillRect(0, 0, w, 1, clBtnShadow());
            canvas.fillRect(0, 0, 1, h, clBtnShadow());
            canvas.fillRect(w - 1, 0, 1, h, clBtnHighlight());
            canvas.fillRect(0, h - 1, w, 1, clBtnHighlight());
        } else {
            canvas.setPen(Qt::black);
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(0, 0, w - 1, h - 1);
        }
    }

    const int s = FSize;
    const int o = Swivels::RingOffset(s, FRingRadius);
    canvas.setPen(Qt::black);
    canvas.setBrush(background);
    canvas.drawEllipse(GdiBox(o, o, s - o, s - o));

    canvas.setPen(FMainButtonColor);
    canvas.setBrush(FMainButtonColor);
    canvas.drawEllipse(GdiBox(o + 2, o + 2, s - o - 2, s - o - 2));

    // The shading: the lower-right half of each circle grey, the upper-left half white, the halves
    // split along the diagonal from the lower left to the upper right. The halves are cut from whole
    // circles so that they lie exactly on the circles Qt draws.
    canvas.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 2; ++k) {
        const int l = o + k, r = s - o - k;
        const QRegion lowerRight(QPolygon({QPoint(l, r), QPoint(r, r), QPoint(r, l)}));
        canvas.setClipRegion(lowerRight);
        canvas.setPen(QColor(128, 128, 128));
        canvas.drawEllipse(GdiBox(l, l, r, r));
        canvas.setClipRegion(QRegion(l - 1, l - 1, r - l + 2, r - l + 2) - lowerRight);
        canvas.setPen(Qt::white);
        canvas.drawEllipse(GdiBox(l, l, r, r));
    }
    canvas.setClipping(false);

    if (FScaleOn) {
        canvas.setPen(Qt::black);
        const int c = Swivels::Centre(s);
        for (int i = 1; i <= 17; ++i) {
            const float angle = float(i * 20 * M_PI / 180.0);
            canvas.drawLine(Swivels::CirclePoint(c, FRingRadius + 2, angle),
                            Swivels::CirclePoint(c, Swivels::TickOuterRadius(FRingRadius, o, i), angle));
        }
    }
}

void tSwivel::PaintDotShape(QPainter& Canvas)
{
    if (FDotRect.width() <= 0)
        return;
    const bool focused = hasFocus();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setPen(focused ? FFocusButtonColor : clBtnFace());
    Canvas.setBrush(focused ? FFocusButtonColor : FButtonColor);
    Canvas.drawEllipse(QRect(FDotRect.left(), FDotRect.top(), FDotRect.width() - 1, FDotRect.height() - 1));
}

void tSwivel::Paint(QPainter& Canvas)
{
    RenderFace();
    if (!FFace.isNull())
        Canvas.drawImage(0, 0, FFace);
    PaintDotShape(Canvas);
}

void tSwivel::paintEvent(QPaintEvent* Event)
{
    // A repaint that only covers the dot's old and new places copies them back from the face and draws
    // the dot; everything else renders the face afresh.
    const bool dotOnly = !FFace.isNull() && FFace.size() == QSize(FSize, FSize) && !FDotRegion.isEmpty()
        && (Event->region() - FDotRegion).isEmpty();
    FDotRegion = QRegion();
    QPainter canvas(this);
    if (!dotOnly) {
        Paint(canvas);
        return;
    }
    for (const QRect& r : Event->region())
        canvas.drawImage(r.topLeft(), FFace, r);
    PaintDotShape(canvas);
}

void tSwivel::StartRepeat()
{
    StopRepeat();
    FTimerId = startTimer(FRepeatPeriod);
}

void tSwivel::StopRepeat()
{
    if (FTimerId != 0) {
        killTimer(FTimerId);
        FTimerId = 0;
    }
}

void tSwivel::mousePressEvent(QMouseEvent* Event)
{
    FRepeatPeriod = 50 * (int(FTurnSpeed) + 1);
    setFocus(Qt::MouseFocusReason);
    FButton = Event->button();
    FPressPoint = Event->position().toPoint();
    if (FKind != SwivMove) {
        // The first step comes with the first tick, not with the press.
        StartRepeat();
    } else if (FButton == Qt::LeftButton) {
        const QPoint p = FPressPoint;
        const bool inside = p.x() > FDotRect.left() && p.x() < FDotRect.left() + FDotRect.width()
            && p.y() > FDotRect.top() && p.y() < FDotRect.top() + FDotRect.height();
        if (inside) {
            FDragging = true;
            DrawDot();
        }
    }
    Event->accept();
}

void tSwivel::mouseMoveEvent(QMouseEvent* Event)
{
    Event->accept();
    if (!FDragging)
        return;
    // The cursor is kept inside the control while the dot is dragged.
    const QPoint global = Event->globalPosition().toPoint();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QPoint confined(std::clamp(global.x(), origin.x(), origin.x() + std::max(width() - 1, 0)),
                          std::clamp(global.y(), origin.y(), origin.y() + std::max(height() - 1, 0)));
    if (confined != global)
        QCursor::setPos(confined);
    const QPoint p = confined - origin;
    SetValue(Swivels::PointerToValue(p.x(), p.y(), Swivels::Centre(FSize), FMinVal, FMaxVal));
}

void tSwivel::mouseReleaseEvent(QMouseEvent* Event)
{
    Event->accept();
    if (Event->button() == Qt::LeftButton && FDragging) {
        FDragging = false;
        QCursor::setPos(mapToGlobal(FPressPoint));
        DrawDot();
        if (FLocked)
            SetValue(FLockedPos);
    }
    if (!FDragging)
        StopRepeat();
    if (FLocked)
        SetValue(FLockedPos);
}

void tSwivel::timerEvent(QTimerEvent* Event)
{
    if (Event->timerId() != FTimerId) {
        QWidget::timerEvent(Event);
        return;
    }
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (FKind == SwivMove)
        return;
    if (p.x() < 0 || p.x() > width() || p.y() < 0 || p.y() > height()) {
        StopRepeat();
        return;
    }
    bool up;
    if (FKind == SwivNorm) {
        if (FButton == Qt::LeftButton)
            up = false;
        else if (FButton == Qt::RightButton)
            up = true;
        else
            return;
    } else {
        up = Swivels::SideStepsUp(p.x(), FSize);
    }
    if (up) {
        StepBy(FStep);
        if (FValue == FMaxVal)
            StopRepeat();
    } else {
        StepBy(-qint64(FStep));
        if (FValue == FMinVal)
            StopRepeat();
    }
}

void tSwivel::ArrowKey(int Key)
{
    if (Key == Qt::Key_Up || Key == Qt::Key_Right)
        StepBy(FStep);
    else if (Key == Qt::Key_Down || Key == Qt::Key_Left)
        StepBy(-qint64(FStep));
}

void tSwivel::keyPressEvent(QKeyEvent* Event)
{
    if (!IsArrowKey(Event->key())) {
        QWidget::keyPressEvent(Event);
        return;
    }
    // The key is handled once as it is offered to the knob ahead of the dialog navigation and once as
    // the ordinary key press, so each press (and each auto-repeat) moves the knob by up to two steps.
    ArrowKey(Event->key());
    ArrowKey(Event->key());
    Event->accept();
}

void tSwivel::keyReleaseEvent(QKeyEvent* Event)
{
    // Qt reports a release for every auto-repeat; only the real release of the key counts.
    if (IsArrowKey(Event->key()) && !Event->isAutoRepeat() && FLocked)
        SetValue(FLockedPos);
    QWidget::keyReleaseEvent(Event);
}

void tSwivel::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    DrawDot();
}

void tSwivel::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    DrawDot();
}

void tSwivel::enterEvent(QEnterEvent* Event)
{
    QWidget::enterEvent(Event);
    Q_EMIT OnMouseEnter(this);
}

void tSwivel::leaveEvent(QEvent* Event)
{
    QWidget::leaveEvent(Event);
    Q_EMIT OnMouseLeave(this);
}

void tSwivel::changeEvent(QEvent* Event)
{
    // A disabled knob gets no release: the repeat and the drag of the press end here instead, or the
    // knob would turn on by itself once enabled again.
    if (Event->type() == QEvent::EnabledChange && !isEnabled()) {
        StopRepeat();
        if (FDragging) {
            FDragging = false;
            DrawDot();
        }
    }
    switch (Event->type()) {
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(Event);
}
