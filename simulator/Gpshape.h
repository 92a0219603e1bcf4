#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QPolygon>
#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;
class QPainterPath;

// A window-less figure: rectangle, rounded rectangle, ellipse, diamond, star or polygon, or one of four
// triangles, with an optional offset shadow, a surface (hatch pattern, solid colour, tiled picture,
// gradient or stippled tint) and an outline. It paints no background of its own: outside the figure and
// through a transparent surface the parent's painting shows.
class TManyShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(TFillDirection FillDirection READ FillDirection WRITE setFillDirection)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QColor GradientToColor READ GradientToColor WRITE setGradientToColor)
    Q_PROPERTY(QImage Image READ Image WRITE setImage)
    Q_PROPERTY(int InVectorPercent READ InVectorPercent WRITE setInVectorPercent)
    Q_PROPERTY(QColor OutlineColor READ OutlineColor WRITE setOutlineColor)
    Q_PROPERTY(TPenStyle OutlineStyle READ OutlineStyle WRITE setOutlineStyle)
    Q_PROPERTY(int OutlineWidth READ OutlineWidth WRITE setOutlineWidth)
    Q_PROPERTY(TBrushStyle Pattern READ Pattern WRITE setPattern)
    Q_PROPERTY(int RoundPerc READ RoundPerc WRITE setRoundPerc)
    Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE setShadowColor)
    Q_PROPERTY(int ShadowDepth READ ShadowDepth WRITE setShadowDepth)
    Q_PROPERTY(TShadowOrient ShadowOrient READ ShadowOrient WRITE setShadowOrient)
    Q_PROPERTY(TShadowFill ShadowFill READ ShadowFill WRITE setShadowFill)
    Q_PROPERTY(TGPShapeType Shape READ Shape WRITE setShape)
    Q_PROPERTY(int StartingAngle READ StartingAngle WRITE setStartingAngle)
    Q_PROPERTY(TSurfaceType SurfaceType READ SurfaceType WRITE setSurfaceType)
    Q_PROPERTY(int Vectors READ Vectors WRITE setVectors)

public:
    enum TGPShapeType {
        gstRectangle, gstSquare, gstRoundRect, gstRoundSquare, gstEllipse, gstCircle, gstDiamond, gstStar,
        gstPolyGon, gstTriangleLeft, gstTriangleRight, gstTriangleUp, gstTriangleDown
    };
    Q_ENUM(TGPShapeType)
    enum TSurfaceType {
        stBrushTransparent, stBrushOpaque, stBrushImage, stGradientFill, stBrush50PercentOpaque,
        stBrush25PercentOpaque
    };
    Q_ENUM(TSurfaceType)
    enum TFillDirection { gdUp, gdDown, gdLeft, gdRight };
    Q_ENUM(TFillDirection)
    enum TShadowOrient { soNone, soLowerRight, soUpperRight, soUpperLeft, soLowerLeft };
    Q_ENUM(TShadowOrient)
    enum TShadowFill { sfSolid, sf25Percent, sf50Percent };
    Q_ENUM(TShadowFill)
    // The class library's alignment, pen and brush styles, as far as the shape uses them.
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
    Q_ENUM(TAlign)
    enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
    Q_ENUM(TPenStyle)
    enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
    Q_ENUM(TBrushStyle)

    explicit TManyShape(QWidget* Parent = nullptr);

    TAlign Align() const { return FAlign; }
    void setAlign(TAlign Value);
    QColor BackColor() const { return FBackColor; }
    void setBackColor(const QColor& Value);
    TFillDirection FillDirection() const { return FFillDirection; }
    void setFillDirection(TFillDirection Value);
    QColor ForeColor() const { return FForeColor; }
    void setForeColor(const QColor& Value);
    QColor GradientToColor() const { return FGradientToColor; }
    void setGradientToColor(const QColor& Value);
    QImage Image() const { return FImage; }
    // A null image empties the control's own picture.
    void setImage(const QImage& Value);
    int InVectorPercent() const { return FInVectorPercent; }
    void setInVectorPercent(int Value);
    QColor OutlineColor() const { return FOutlineColor; }
    void setOutlineColor(const QColor& Value);
    TPenStyle OutlineStyle() const { return FOutlineStyle; }
    void setOutlineStyle(TPenStyle Value);
    int OutlineWidth() const { return FOutlineWidth; }
    void setOutlineWidth(int Value);
    TBrushStyle Pattern() const { return FPattern; }
    void setPattern(TBrushStyle Value);
    int RoundPerc() const { return FRoundPerc; }
    void setRoundPerc(int Value);
    QColor ShadowColor() const { return FShadowColor; }
    void setShadowColor(const QColor& Value);
    int ShadowDepth() const { return FShadowDepth; }
    void setShadowDepth(int Value);
    TShadowOrient ShadowOrient() const { return FShadowOrient; }
    void setShadowOrient(TShadowOrient Value);
    TShadowFill ShadowFill() const { return FShadowFill; }
    void setShadowFill(TShadowFill Value);
    TGPShapeType Shape() const { return FShape; }
    void setShape(TGPShapeType Value);
    int StartingAngle() const { return FStartingAngle; }
    void setStartingAngle(int Value);
    TSurfaceType SurfaceType() const { return FSurfaceType; }
    void setSurfaceType(TSurfaceType Value);
    int Vectors() const { return FVectors; }
    void setVectors(int Value);

    // Paints the figure in control coordinates; paintEvent calls it, tests point it at an image. Stipples
    // and hatches line up with the parent's client area, as they do on screen.
    void Paint(QPainter& Canvas);

Q_SIGNALS:
    void OnClick(QObject* Sender);
    void OnDblClick(QObject* Sender);
    void OnMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // A square kind on a control that is not aligned keeps its sides equal: the shorter height wins.
    void KeepSquare();
    // A left press that may still end in a click (cleared when it turns out to be a double click).
    bool FClicked = false;
    // The last mouse event was a press: a double-click event right after it belongs to that press.
    bool FPressJustSeen = false;

    // The drawing steps a figure is drawn in; some families draw differently in some of them.
    enum TPass { passShadow, passOpaque, passTransparentPattern, passOpaquePattern, passOutline };
    using TFigure = std::function<void(const QRect& S, TPass Pass)>;
    using TRegion = std::function<QPainterPath(const QRect& S)>;

    // The passes every family shares: shadow, surface, outline. ClipShadowStipple is off where the
    // figure is its own rectangle.
    void PaintPasses(QPainter& Canvas, const TFigure& Figure, const TRegion& Region, bool ClipShadowStipple);
    void PaintRectangle(QPainter& Canvas);
    void PaintRoundRect(QPainter& Canvas);
    void PaintEllipse(QPainter& Canvas);
    void PaintDiamond(QPainter& Canvas);
    void PaintStar(QPainter& Canvas);
    void PaintTriangle(QPainter& Canvas);
    void DrawPolyPoints(QPainter& Canvas, const QPolygon& Points, int Count);
    void FillGradient(QPainter& Canvas);
    void TileImage(QPainter& Canvas);
    void Stipple(QPainter& Canvas, const QRect& S, const QColor& C, int Percent);
    void UseShadowStyle(QPainter& Canvas);
    void UseOpaqueStyle(QPainter& Canvas);
    void UsePatternStyle(QPainter& Canvas);
    void UseOutlineStyle(QPainter& Canvas);
    void UseSolidBrush(QPainter& Canvas);
    void SetBrush(QPainter& Canvas, const QColor& Color, TBrushStyle Style);
    QPen OutlinePen() const;
    void ApplyAlign();

    TAlign FAlign = alNone;
    QColor FBackColor;
    TFillDirection FFillDirection = gdUp;
    QColor FForeColor;
    QColor FGradientToColor;
    QImage FImage;
    int FInVectorPercent = 50;
    QColor FOutlineColor;
    TPenStyle FOutlineStyle = psSolid;
    int FOutlineWidth = 1;
    TBrushStyle FPattern = bsClear;
    int FRoundPerc = 25;
    QColor FShadowColor;
    int FShadowDepth = 5;
    TShadowOrient FShadowOrient = soNone;
    TShadowFill FShadowFill = sfSolid;
    TGPShapeType FShape = gstRectangle;
    int FStartingAngle = 90;
    TSurfaceType FSurfaceType = stBrushOpaque;
    int FVectors = 10;

    QPointer<QWidget> FWatchedParent;
};

// The shape's arithmetic, kept apart from the widget so that it can be checked by tables. Rectangles
// are given as QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)): right and bottom exclusive as
// the canvas takes them, and an inverted rectangle stays inverted.
namespace Gpshape {

struct TShapeRects
{
    QRect Surface;
    QRect Shadow;
};

// Builds a rectangle from its left, top and exclusive right and bottom.
inline QRect LTRB(int L, int T, int R, int B) { return QRect(QPoint(L, T), QPoint(R - 1, B - 1)); }

TShapeRects CalcShapeRects(int Width, int Height, int OutlineWidth, int ShadowDepth,
                           TManyShape::TShadowOrient Orient, bool Diamond);
// Width and height of the corner ellipses of a rounded rectangle on a control of the given size.
int RoundCorner(int Width, int Height, int RoundPerc);
QPolygon DiamondPoints(const QRect& S);
QPolygon TrianglePoints(TManyShape::TGPShapeType Kind, const QRect& S);
// Points 0..Vectors of a star or polygon in S; only the first Vectors are drawn.
QPolygon CalcStarPoints(const QRect& S, int Vectors, int InVectorPercent, int StartingAngle);
// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int A, int B, int C);
// Band I (0..255) of the gradient over a control of the given size: its rectangle (empty below 256
// pixels for some bands) and colour.
QRect GradientBandRect(int I, int Width, int Height, TManyShape::TFillDirection Direction);
QColor GradientBandColor(int I, TManyShape::TFillDirection Direction, const QColor& BackColor,
                         const QColor& GradientToColor);
// Whether pixel (X, Y) of the parent's client area is tinted by the 50 or 25 per cent stipple.
bool StippleBit(int X, int Y, int Percent);

} // namespace Gpshape
