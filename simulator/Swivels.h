#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>

class QPainter;

// The arithmetic of the knob, kept apart from the widget so that it can be checked by tables.
// Sizes and radii are in pixels; angles are measured from straight down, clockwise on the screen.
namespace Swivels {

// Ring radius r for the drawing area's side and whether the scale takes room.
int RingRadius(int Size, bool ScaleOn);
// Distance of the dot's centre from the knob's centre.
int DotDistance(int RingRadius);
// Radius of the dot; ButSize is 1..10.
int DotRadius(int DotDistance, int ButSize);
// The centre used for every point on a circle, in both coordinates.
int Centre(int Size);
// Left and top of the ring's square.
int RingOffset(int Size, int RingRadius);
// Outer radius of tick i (1..17): odd ticks are long, even ones short.
int TickOuterRadius(int RingRadius, int RingOffset, int Tick);
// Angle of a value in radians, single precision: MinVal at 20 degrees, MaxVal at 340.
float ValueToAngle(int Value, int MinVal, int MaxVal);
// Point at radius R and angle Angle around (C, C), each product truncated toward zero.
QPoint CirclePoint(int C, int R, float Angle);
// Angle in degrees (0..360, not yet limited) of the pointer offset dx to the right and dy upward.
double PointerAngle(int Dx, int Dy);
// The value a pointer at (X, Y) in client coordinates turns the knob to.
int PointerToValue(int X, int Y, int C, int MinVal, int MaxVal);
// Whether a side knob steps up for a pointer at X.
bool SideStepsUp(int X, int Size);
// ButSize as the knob keeps it.
int ClampButSize(int Value);

} // namespace Swivels

// The round knob of the radio set: a raised disc in a black ring with an optional scale of 17 ticks and
// a small dot that shows the value, spread over 320 degrees with the dead zone at the bottom. It is
// turned by holding a mouse button, by dragging the dot, or by the arrow keys, depending on Kind.
class tSwivel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(tSwivelKind Kind READ Kind WRITE setKind)
    Q_PROPERTY(tSwivelSpeed TurnSpeed READ TurnSpeed WRITE setTurnSpeed)
    Q_PROPERTY(int MinVal READ MinVal WRITE setMinVal)
    Q_PROPERTY(int MaxVal READ MaxVal WRITE setMaxVal)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(int DefVal READ DefVal WRITE setDefVal)
    Q_PROPERTY(bool ShowFrame READ ShowFrame WRITE setShowFrame)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(int LockedPos READ LockedPos WRITE setLockedPos)
    Q_PROPERTY(int Step READ Step WRITE setStep)
    Q_PROPERTY(bool ScaleOn READ ScaleOn WRITE setScaleOn)
    Q_PROPERTY(int Size READ Size WRITE setSize)
    Q_PROPERTY(QColor ButtonColor READ ButtonColor WRITE setButtonColor)
    Q_PROPERTY(QColor MainButtonColor READ MainButtonColor WRITE setMainButtonColor)
    Q_PROPERTY(QColor FocusButtonColor READ FocusButtonColor WRITE setFocusButtonColor)
    Q_PROPERTY(int ButSize READ ButSize WRITE setButSize)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)

public:
    enum tSwivelKind { SwivNorm, SwivMove, SwivSide };
    Q_ENUM(tSwivelKind)
    enum tSwivelSpeed { T50, T100, T150, T200, T250, T300 };
    Q_ENUM(tSwivelSpeed)

    explicit tSwivel(QWidget* Parent = nullptr);

    tSwivelKind Kind() const { return FKind; }
    void setKind(tSwivelKind Value);
    tSwivelSpeed TurnSpeed() const { return FTurnSpeed; }
    void setTurnSpeed(tSwivelSpeed Value) { FTurnSpeed = Value; }
    int MinVal() const { return FMinVal; }
    void setMinVal(int Value);
    int MaxVal() const { return FMaxVal; }
    void setMaxVal(int Value);
    int Value() const { return FValue; }
    virtual void SetValue(int AValue);
    int DefVal() const { return FDefVal; }
    void setDefVal(int Value);
    bool ShowFrame() const { return FShowFrame; }
    void setShowFrame(bool Value);
    bool Locked() const { return FLocked; }
    void setLocked(bool Value);
    int LockedPos() const { return FLockedPos; }
    void setLockedPos(int Value);
    int Step() const { return FStep; }
    void setStep(int Value);
    bool ScaleOn() const { return FScaleOn; }
    void setScaleOn(bool Value);
    int Size() const { return FSize; }
    void setSize(int Value);
    QColor ButtonColor() const { return FButtonColor; }
    void setButtonColor(const QColor& Value);
    QColor MainButtonColor() const { return FMainButtonColor; }
    void setMainButtonColor(const QColor& Value);
    QColor FocusButtonColor() const { return FFocusButtonColor; }
    void setFocusButtonColor(const QColor& Value);
    int ButSize() const { return FButSize; }
    void setButSize(int Value);
    bool Ctl3D() const { return FCtl3D; }
    void setCtl3D(bool Value);

    void IncPos();
    void DecPos();

    // Where the dot was last drawn, (p.x - d, p.y - d) with a side of 2d.
    QRect DotRect() const { return FDotRect; }
    // The whole knob: the face rendered afresh, then the dot. paintEvent uses it; tests point it at an image.
    void Paint(QPainter& Canvas);

    QSize sizeHint() const override { return QSize(FSize, FSize); }

Q_SIGNALS:
    void OnChange(QObject* Sender);
    void OnMouseEnter(QObject* Sender);
    void OnMouseLeave(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    void CalcRadii();
    QRect CalcDotRect() const;
    // Erases the old dot and draws the new one: only those two small areas are repainted.
    void DrawDot();
    void PaintDotShape(QPainter& Canvas);
    void RenderFace();
    QColor BackgroundColor() const;
    // A step by Delta; a target outside the range is refused like SetValue refuses it, and a sum that
    // would leave the 32-bit range cannot wrap around into it.
    void StepBy(qint64 Delta);
    void StartRepeat();
    void StopRepeat();
    void ArrowKey(int Key);

    tSwivelKind FKind = SwivNorm;
    tSwivelSpeed FTurnSpeed = T100;
    int FMinVal = 0;
    int FMaxVal = 100;
    int FValue = 0;
    int FDefVal = 0;
    bool FShowFrame = true;
    bool FLocked = false;
    int FLockedPos = 0;
    int FStep = 1;
    bool FScaleOn = false;
    int FSize = 50;
    QColor FButtonColor;
    QColor FMainButtonColor;
    QColor FFocusButtonColor;
    int FButSize = 4;
    bool FCtl3D = true;

    int FRingRadius = 0;
    int FDotDistance = 0;
    QImage FFace;
    QRect FDotRect;
    // The part of the pending repaint that only erases and redraws the dot.
    QRegion FDotRegion;
    bool FDragging = false;
    Qt::MouseButton FButton = Qt::NoButton;
    QPoint FPressPoint;
    int FRepeatPeriod = 100;
    int FTimerId = 0;
};

using tSwivelKind = tSwivel::tSwivelKind;
using tSwivelSpeed = tSwivel::tSwivelSpeed;
