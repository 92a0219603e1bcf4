/*
 * Paints a widget as one of several figures (rectangles, rounded rectangles, ellipses, diamonds,
 * triangles, stars) with an optional shadow, a surface fill and an outline. The Gpshape functions
 * do the pure arithmetic: the surface and shadow boxes, figure corners, 256 gradient bands and
 * stipple bits. Paint picks a figure routine, which gives PaintPasses a drawer and a clip-path
 * builder; the shadow, surface and outline passes then run in that order. Setters ignore unchanged
 * or out-of-range values, alignment follows the parent through an event filter, and two flags
 * order the mouse signals.
 */
#include "Gpshape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Gpshape {

TShapeRects CalcShapeRects(int Width, int Height, int OutlineWidth, int ShadowDepth,
                           TManyShape::TShadowOrient Orient, bool Diamond)
{
    // Example: a 25 by 25 control with outline width 1, depth 3 and a lower-right shadow has h 0
    // and r0 and b0 25, so the surface gets edges 0,0,22,22 and the shadow 3,3,25,25; the shadow
    // is the surface moved by the depth.
    const int w = OutlineWidth, h = w / 2, r0 = Width - w + 1, b0 = Height - w + 1, d = ShadowDepth;
    if (Diamond && Orient != TManyShape::soNone) {
        // A diamond's shadow moves sideways only; both keep the full height.
        if (Orient == TManyShape::soLowerRight || Orient == TManyShape::soUpperRight)
            return {LTRB(h, h, r0 - d, b0), LTRB(h + d, h, r0, b0)};
        return {LTRB(h + d, h, r0, b0), LTRB(h, h, r0 - d, b0)};
    }
    switch (Orient) {
    case TManyShape::soLowerRight:
        return {LTRB(h, h, r0 - d, b0 - d), LTRB(h + d, h + d, r0, b0)};
    case TManyShape::soUpperRight:
        return {LTRB(h, h + d, r0 - d, b0), LTRB(h + d, h, r0, b0 - d)};
    case TManyShape::soUpperLeft:
        return {LTRB(h + d, h + d, r0, b0), LTRB(h, h, r0 - d, b0 - d)};
    case TManyShape::soLowerLeft:
        return {LTRB(h + d, h, r0, b0 - d), LTRB(h, h + d, r0 - d, b0)};
    case TManyShape::soNone:
        break;
    }
    // Without a shadow the surface takes the whole box and the shadow box is left empty.
    return {LTRB(h, h, r0, b0), LTRB(0, 0, 0, 0)};
}

int RoundCorner(int Width, int Height, int RoundPerc)
{
    // Example: 40 by 20 with RoundPerc 25 gives trunc(40 * 0.25) = 10; the larger side decides,
    // and PaintRoundRect halves this to a radius of 5.
    const double fraction = RoundPerc / 100.0;
    return int(std::trunc(std::max(Width, Height) * fraction));
}

QPolygon DiamondPoints(const QRect& S)
{
    const int l = S.left(), t = S.top(), sw = S.width(), sh = S.height();
    // The corners sit at the middles of the edges, the right and bottom ones on the last pixel
    // inside S: a 10 by 10 box at 0,0 gives 5,0, 9,5, 5,9 and 0,5.
    return QPolygon({QPoint(l + sw / 2, t), QPoint(l + sw - 1, t + sh / 2), QPoint(l + sw / 2, t + sh - 1),
                     QPoint(l, t + sh / 2)});
}

QPolygon TrianglePoints(TManyShape::TGPShapeType Kind, const QRect& S)
{
    const int l = S.left(), t = S.top(), sw = S.width(), sh = S.height();
    switch (Kind) {
    case TManyShape::gstTriangleLeft:
        // Each triangle has its tip at the middle of one edge and its base along the opposite
        // edge, using the last pixel inside S; a kind that is no triangle gives an empty polygon.
        return QPolygon({QPoint(l + sw - 1, t), QPoint(l + sw - 1, t + sh - 1), QPoint(l, t + sh / 2)});
    case TManyShape::gstTriangleRight:
        return QPolygon({QPoint(l, t), QPoint(l + sw - 1, t + sh / 2), QPoint(l, t + sh - 1)});
    case TManyShape::gstTriangleUp:
        return QPolygon({QPoint(l + sw / 2, t), QPoint(l, t + sh - 1), QPoint(l + sw - 1, t + sh - 1)});
    case TManyShape::gstTriangleDown:
        return QPolygon({QPoint(l, t), QPoint(l + sw / 2, t + sh - 1), QPoint(l + sw - 1, t)});
    default:
        return QPolygon();
    }
}

QPolygon CalcStarPoints(const QRect& S, int Vectors, int InVectorPercent, int StartingAngle)
{
    const int n = Vectors;
    // Zero or negative Vectors gives no points.
    if (n <= 0)
        return QPolygon();
    const int w = S.width(), h = S.height();
    // The radius keeps 4 pixels free inside the smaller half-side.
    const int radius = std::min(w / 2, h / 2) - 4;
    const int cx = S.left() + w / 2, cy = S.top() + h / 2;
    // f scales the odd-numbered points: InVectorPercent 50 puts them at half the radius, 0 on the
    // outer circle, 100 at the centre.
    const double f = (100 - InVectorPercent) / 100.0;
    QPolygon points(n + 1);
    for (int i = 0; i <= n; ++i) {
        // Angles step by 360 / n degrees, starting StartingAngle degrees below zero; as y grows
        // downwards, StartingAngle 90 gives cos 0 and sin -1, so point 0 lies straight above the
        // centre. Even indices use the full radius, odd ones the inner one.
        const double a = ((360.0 / n) * i - StartingAngle) * M_PI / 180.0;
        const double r = i % 2 == 0 ? radius : radius * f;
        // rint rounds a tie to the even neighbour in the default rounding mode.
        points[i] = QPoint(cx + int(std::rint(std::cos(a) * r)), cy + int(std::rint(std::sin(a) * r)));
    }
    return points;
}

int MulDiv(int A, int B, int C)
{
    // A zero divisor gives -1 instead of dividing.
    if (C == 0)
        return -1;
    qint64 p = qint64(A) * qint64(B);
    qint64 c = C;
    // A negative divisor flips both signs, so the rounding below only deals with a positive
    // divisor.
    if (c < 0) {
        p = -p;
        c = -c;
    }
    // Rounds to the nearest value with halves away from zero: MulDiv(1, 3, 2) gives (6 + 2) / 4 =
    // 2 and MulDiv(-1, 3, 2) gives -2. The 64-bit product cannot overflow, and the result is
    // clamped into int.
    const qint64 q = p >= 0 ? (2 * p + c) / (2 * c) : -((-2 * p + c) / (2 * c));
    return int(std::clamp<qint64>(q, INT_MIN, INT_MAX));
}

QRect GradientBandRect(int I, int Width, int Height, TManyShape::TFillDirection Direction)
{
    if (Direction == TManyShape::gdLeft || Direction == TManyShape::gdRight)
        return LTRB(MulDiv(I, Width, 256), 0, MulDiv(I + 1, Width, 256), Height);
    return LTRB(0, MulDiv(I, Height, 256), Width, MulDiv(I + 1, Height, 256));
}

QColor GradientBandColor(int I, TManyShape::TFillDirection Direction, const QColor& BackColor,
                         const QColor& GradientToColor)
{
    // Up and left run from BackColor to GradientToColor, down and right the other way; strip 0 is
    // exactly the start colour and strip 255 exactly the end colour, as MulDiv(255, d, 255) is d.
    const bool fromBack = Direction == TManyShape::gdUp || Direction == TManyShape::gdLeft;
    const QColor start = fromBack ? BackColor : GradientToColor;
    const QColor end = fromBack ? GradientToColor : BackColor;
    return QColor(start.red() + MulDiv(I, end.red() - start.red(), 255),
                  start.green() + MulDiv(I, end.green() - start.green(), 255),
                  start.blue() + MulDiv(I, end.blue() - start.blue(), 255));
}

bool StippleBit(int X, int Y, int Percent)
{
    static constexpr unsigned char Half[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    static constexpr unsigned char Quarter[8] = {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00};
    // Coordinates wrap into 0..7 for negatives too, -1 giving 7, so the pattern repeats without a
    // seam at the origin. Percent 50 picks the first table and any other value the second; column
    // 0 reads the highest bit of the row's byte.
    const int row = ((Y % 8) + 8) % 8, column = ((X % 8) + 8) % 8;
    const unsigned char bits = Percent == 50 ? Half[row] : Quarter[row];
    return ((bits >> (7 - column)) & 1) != 0;
}

} // namespace Gpshape

using namespace Gpshape;

namespace {

// A figure's box as the canvas takes it (right and bottom exclusive) as the rectangle Qt strokes and
// fills with the same pixels.
QRect FigureBox(const QRect& S)
{
    return QRect(S.left(), S.top(), S.width() - 1, S.height() - 1);
}

QRectF RegionBox(const QRect& S)
{
    // Clip paths take the box at its full size, one pixel wider and taller than FigureBox.
    return QRectF(S.left(), S.top(), S.width(), S.height());
}

QPainterPath PolygonRegion(const QPolygon& Points, int Count)
{
    QPainterPath path;
    // Only the first Count points are used, filled with the winding rule and closed back to the
    // first point.
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF(QPolygon(Points.mid(0, Count))));
    path.closeSubpath();
    return path;
}

bool IsSquareKind(TManyShape::TGPShapeType Kind)
{
    return Kind == TManyShape::gstSquare || Kind == TManyShape::gstRoundSquare || Kind == TManyShape::gstCircle;
}

} // namespace

TManyShape::TManyShape(QWidget* Parent)
    : QWidget(Parent), FBackColor(Qt::white), FForeColor(Qt::black), FGradientToColor(Qt::black),
      FOutlineColor(Qt::black), FShadowColor(Qt::black)
{
    // A new control starts at 25 by 25 pixels.
    resize(25, 25);
}

void TManyShape::setAlign(TAlign Value)
{
    if (Value == FAlign)
        return;
    FAlign = Value;
    // An aligned control cannot keep a square: the kind turns into its plain form for good.
    if (FAlign != alNone) {
        if (FShape == gstSquare)
            FShape = gstRectangle;
        else if (FShape == gstRoundSquare)
            FShape = gstRoundRect;
        else if (FShape == gstCircle)
            FShape = gstEllipse;
    }
    ApplyAlign();
    update();
}

void TManyShape::KeepSquare()
{
    // Only a control wider than tall is narrowed to its height: a 40 by 20 circle becomes 20 by
    // 20, while a 20 by 40 one keeps its size.
    if (FAlign == alNone && IsSquareKind(FShape) && height() < width())
        resize(height(), height());
}

void TManyShape::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // The resize inside KeepSquare raises another resize event; by then width equals height, so
    // nothing more happens.
    KeepSquare();
}

void TManyShape::setBackColor(const QColor& Value)
{
    if (Value == FBackColor)
        return;
    FBackColor = Value;
    update();
}

void TManyShape::setFillDirection(TFillDirection Value)
{
    if (Value == FFillDirection)
        return;
    FFillDirection = Value;
    update();
}

void TManyShape::setForeColor(const QColor& Value)
{
    if (Value == FForeColor)
        return;
    FForeColor = Value;
    update();
}

void TManyShape::setGradientToColor(const QColor& Value)
{
    if (Value == FGradientToColor)
        return;
    FGradientToColor = Value;
    update();
}

void TManyShape::setImage(const QImage& Value)
{
    FImage = Value;
    update();
}

void TManyShape::setInVectorPercent(int Value)
{
    // Values outside 0..100 are ignored and the old value stays.
    if (Value < 0 || Value > 100 || Value == FInVectorPercent)
        return;
    FInVectorPercent = Value;
    update();
}

void TManyShape::setOutlineColor(const QColor& Value)
{
    if (Value == FOutlineColor)
        return;
    FOutlineColor = Value;
    update();
}

void TManyShape::setOutlineStyle(TPenStyle Value)
{
    if (Value == FOutlineStyle)
        return;
    FOutlineStyle = Value;
    update();
}

void TManyShape::setOutlineWidth(int Value)
{
    if (Value == FOutlineWidth)
        return;
    FOutlineWidth = Value;
    update();
}

void TManyShape::setPattern(TBrushStyle Value)
{
    if (Value == FPattern)
        return;
    FPattern = Value;
    update();
}

void TManyShape::setRoundPerc(int Value)
{
    if (Value == FRoundPerc)
        return;
    FRoundPerc = Value;
    update();
}

void TManyShape::setShadowColor(const QColor& Value)
{
    if (Value == FShadowColor)
        return;
    FShadowColor = Value;
    update();
}

void TManyShape::setShadowDepth(int Value)
{
    // The depth may be at most half the current width and half the current height, rounded down:
    // on a 25 by 25 control 12 is accepted and 13 ignored.
    if (Value > width() / 2 || Value > height() / 2 || Value == FShadowDepth)
        return;
    FShadowDepth = Value;
    update();
}

void TManyShape::setShadowOrient(TShadowOrient Value)
{
    if (Value == FShadowOrient)
        return;
    FShadowOrient = Value;
    update();
}

void TManyShape::setShadowFill(TShadowFill Value)
{
    if (Value == FShadowFill)
        return;
    FShadowFill = Value;
    update();
}

void TManyShape::setShape(TGPShapeType Value)
{
    if (Value == FShape)
        return;
    FShape = Value;
    // A square kind cannot keep an alignment, so the alignment is cleared before KeepSquare runs.
    if (IsSquareKind(Value) && FAlign != alNone)
        setAlign(alNone);
    KeepSquare();
    // Choosing a star turns an inner percent of 0 into 50, raises fewer than 10 vectors to 10 and
    // sets the starting angle to 90, each through its own setter.
    if (Value == gstStar) {
        if (FInVectorPercent == 0)
            setInVectorPercent(50);
        if (FVectors < 10)
            setVectors(10);
        if (FStartingAngle != 90)
            setStartingAngle(90);
    }
    update();
}

void TManyShape::setStartingAngle(int Value)
{
    if (Value < 0 || Value > 359 || Value == FStartingAngle)
        return;
    FStartingAngle = Value;
    update();
}

void TManyShape::setSurfaceType(TSurfaceType Value)
{
    if (Value == FSurfaceType)
        return;
    FSurfaceType = Value;
    update();
}

void TManyShape::setVectors(int Value)
{
    // Only 3 to 100 vectors are accepted; other values are ignored.
    if (Value < 3 || Value > 100 || Value == FVectors)
        return;
    FVectors = Value;
    update();
}

void TManyShape::ApplyAlign()
{
    QWidget* parent = parentWidget();
    // The filter follows the current parent: it is removed from the old one and installed on the
    // new one, so resizes of the new parent re-run the alignment.
    if (FWatchedParent != parent) {
        if (FWatchedParent)
            FWatchedParent->removeEventFilter(this);
        FWatchedParent = parent;
        if (parent)
            parent->installEventFilter(this);
    }
    // alNone and alCustom leave the geometry as it is.
    if (!parent || FAlign == alNone || FAlign == alCustom)
        return;
    const QRect client = parent->contentsRect();
    switch (FAlign) {
    case alTop:
        setGeometry(client.left(), client.top(), client.width(), height());
        break;
    case alBottom:
        // QRect's right and bottom are inclusive, so adding 1 and subtracting the height sets the
        // control flush with the lower edge.
        setGeometry(client.left(), client.bottom() + 1 - height(), client.width(), height());
        break;
    case alLeft:
        setGeometry(client.left(), client.top(), width(), client.height());
        break;
    case alRight:
        setGeometry(client.right() + 1 - width(), client.top(), width(), client.height());
        break;
    case alClient:
        setGeometry(client);
        break;
    default:
        break;
    }
}

bool TManyShape::eventFilter(QObject* Watched, QEvent* Event)
{
    // The base result is returned, so the parent's resize is not swallowed.
    if (Watched == FWatchedParent && Event->type() == QEvent::Resize && FAlign != alNone)
        ApplyAlign();
    return QWidget::eventFilter(Watched, Event);
}

bool TManyShape::event(QEvent* Event)
{
    // A new parent moves the filter and re-aligns before the base class handles the event.
    if (Event->type() == QEvent::ParentChange)
        ApplyAlign();
    return QWidget::event(Event);
}

void TManyShape::SetBrush(QPainter& Canvas, const QColor& Color, TBrushStyle Style)
{
    static constexpr Qt::BrushStyle Styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
    // Styles is indexed by the TBrushStyle value, so its order must follow that enum's order.
    Canvas.setBrush(QBrush(Color, Styles[Style]));
    // As on the class library's canvas, a solid brush makes the gaps of a dashed pen opaque in its
    // colour, while hatches and a clear brush leave what lies beneath.
    if (Style == bsSolid) {
        Canvas.setBackgroundMode(Qt::OpaqueMode);
        Canvas.setBackground(Color);
    } else {
        Canvas.setBackgroundMode(Qt::TransparentMode);
    }
}

QPen TManyShape::OutlinePen() const
{
    // A negative width counts as 0, which Qt draws as a one-pixel cosmetic pen.
    const int w = std::max(FOutlineWidth, 0);
    Qt::PenStyle style = Qt::SolidLine;
    switch (FOutlineStyle) {
    case psDash:
        style = Qt::DashLine;
        break;
    case psDot:
        style = Qt::DotLine;
        break;
    case psDashDot:
        style = Qt::DashDotLine;
        break;
    case psDashDotDot:
        style = Qt::DashDotDotLine;
        break;
    case psClear:
        style = Qt::NoPen;
        break;
    default:
        break;
    }
    // A pen wider than one pixel cannot be dashed; it is drawn solid.
    if (w > 1 && style != Qt::NoPen)
        style = Qt::SolidLine;
    QPen pen(FOutlineColor, w, style, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

void TManyShape::UseShadowStyle(QPainter& Canvas)
{
    SetBrush(Canvas, FShadowColor, bsSolid);
    // The shadow's edge is always a one-pixel solid black line, whatever the outline settings.
    Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void TManyShape::UseOpaqueStyle(QPainter& Canvas)
{
    SetBrush(Canvas, FBackColor, bsSolid);
    Canvas.setPen(OutlinePen());
}

void TManyShape::UsePatternStyle(QPainter& Canvas)
{
    SetBrush(Canvas, FForeColor, FPattern);
    Canvas.setPen(OutlinePen());
}

void TManyShape::UseOutlineStyle(QPainter& Canvas)
{
    // The current brush colour is kept but the brush becomes clear, so the outline pass draws only
    // the edge over the surface.
    SetBrush(Canvas, Canvas.brush().color(), bsClear);
    Canvas.setPen(OutlinePen());
}

void TManyShape::UseSolidBrush(QPainter& Canvas)
{
    // The pen is left as it is; only the brush becomes solid.
    SetBrush(Canvas, Canvas.brush().color(), bsSolid);
}

void TManyShape::Stipple(QPainter& Canvas, const QRect& S, const QColor& C, int Percent)
{
    // Destination AND pattern: a clear bit is white and keeps the pixel, a set bit ANDs it with C.
    QImage pattern(8, 8, QImage::Format_ARGB32_Premultiplied);
    const QRgb tint = C.rgb();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, StippleBit(x, y, Percent) ? tint : 0xFFFFFFFFu);
    Canvas.save();
    Canvas.setBackgroundMode(Qt::TransparentMode);
    // This mode ANDs each pattern pixel into the target; restore brings back the normal
    // composition mode for the passes that follow.
    Canvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // The pattern lines up with the parent's client area, not with the control.
    Canvas.setBrushOrigin(-pos());
    Canvas.fillRect(S, QBrush(pattern));
    Canvas.restore();
}

void TManyShape::FillGradient(QPainter& Canvas)
{
    const int w = width(), h = height();
    // Each strip is laid out over the whole control and cut to the figure by the caller's clip
    // path; the empty strips of a small control are skipped.
    for (int i = 0; i < 256; ++i) {
        const QRect band = GradientBandRect(i, w, h, FFillDirection);
        if (band.width() > 0 && band.height() > 0)
            Canvas.fillRect(band, GradientBandColor(i, FFillDirection, FBackColor, FGradientToColor));
    }
}

void TManyShape::TileImage(QPainter& Canvas)
{
    // A null or empty image draws nothing and leaves what lies beneath.
    if (FImage.width() <= 0 || FImage.height() <= 0)
        return;
    // A texture brush from the control's corner lays the picture out as the copies at 0, iw, 2 iw...
    // would, in one fill.
    Canvas.save();
    Canvas.setBrushOrigin(0, 0);
    Canvas.fillRect(rect(), QBrush(FImage));
    Canvas.restore();
}

void TManyShape::DrawPolyPoints(QPainter& Canvas, const QPolygon& Points, int Count)
{
    // The count is capped at the polygon's size, so a short polygon is not read past its end.
    Canvas.drawPolygon(Points.constData(), std::min<int>(Count, Points.size()), Qt::OddEvenFill);
}

void TManyShape::PaintPasses(QPainter& Canvas, const TFigure& Figure, const TRegion& Region, bool ClipShadowStipple)
{
    // Both boxes are computed afresh at every paint from the current size, outline width and
    // shadow settings.
    const TShapeRects rects =
        CalcShapeRects(width(), height(), FOutlineWidth, FShadowDepth, FShadowOrient, FShape == gstDiamond);

    // Each clipped fill saves and restores the painter, so its clip does not carry into the next
    // pass.
    auto clipped = [&](const QRect& S, const std::function<void()>& Fill) {
        Canvas.save();
        Canvas.setClipPath(Region(S));
        Fill();
        Canvas.restore();
    };

    // The shadow comes first, then the surface, then the outline; each pass paints over the one
    // before, so the outline ends on top.
    if (FShadowOrient != soNone) {
        UseShadowStyle(Canvas);
        if (FShadowFill == sfSolid) {
            Figure(rects.Shadow, passShadow);
        } else {
            const int percent = FShadowFill == sf25Percent ? 25 : 50;
            // The rectangle passes false, as its stipple box already matches its figure.
            if (ClipShadowStipple)
                clipped(rects.Shadow, [&] { Stipple(Canvas, rects.Shadow, FShadowColor, percent); });
            else
                Stipple(Canvas, rects.Shadow, FShadowColor, percent);
        }
    }

    const QRect& s = rects.Surface;
    switch (FSurfaceType) {
    case stBrushTransparent:
        UsePatternStyle(Canvas);
        Figure(s, passTransparentPattern);
        break;
    // An opaque fill takes two passes: the figure filled with BackColor, then the pattern in
    // ForeColor over it.
    case stBrushOpaque:
        UseOpaqueStyle(Canvas);
        Figure(s, passOpaque);
        UsePatternStyle(Canvas);
        Figure(s, passOpaquePattern);
        break;
    case stBrushImage:
        UseSolidBrush(Canvas);
        clipped(s, [&] { TileImage(Canvas); });
        break;
    case stGradientFill:
        UseSolidBrush(Canvas);
        clipped(s, [&] { FillGradient(Canvas); });
        break;
    case stBrush50PercentOpaque:
        clipped(s, [&] { Stipple(Canvas, s, FBackColor, 50); });
        break;
    case stBrush25PercentOpaque:
        clipped(s, [&] { Stipple(Canvas, s, FBackColor, 25); });
        break;
    }

    UseOutlineStyle(Canvas);
    // The last pass draws only the edge, with a clear brush, over whatever surface was painted.
    Figure(s, passOutline);
}

void TManyShape::PaintRectangle(QPainter& Canvas)
{
    PaintPasses(
        Canvas, [&](const QRect& S, TPass) { Canvas.drawRect(FigureBox(S)); },
        [](const QRect& S) {
            QPainterPath path;
            path.addRect(RegionBox(S));
            return path;
        },
        false);
}

void TManyShape::PaintRoundRect(QPainter& Canvas)
{
    // The corners follow the control's size, not the rectangle's.
    const qreal radius = RoundCorner(width(), height(), FRoundPerc) / 2.0;
    PaintPasses(
        Canvas,
        [&](const QRect& S, TPass Pass) {
            // In these passes the gaps of a dashed pen stay clear even when the brush was solid.
            if (Pass == passTransparentPattern || Pass == passOutline)
                Canvas.setBackgroundMode(Qt::TransparentMode);
            Canvas.drawRoundedRect(FigureBox(S), radius, radius);
        },
        [radius](const QRect& S) {
            QPainterPath path;
            path.addRoundedRect(RegionBox(S), radius, radius);
            return path;
        },
        true);
}

void TManyShape::PaintEllipse(QPainter& Canvas)
{
    const auto region = [](const QRect& S) {
        QPainterPath path;
        path.addEllipse(RegionBox(S));
        return path;
    };
    PaintPasses(
        Canvas,
        [&](const QRect& S, TPass Pass) {
            if (Pass == passTransparentPattern || Pass == passOpaquePattern) {
                // The pattern fills the whole control, cut to the ellipse.
                Canvas.save();
                Canvas.setClipPath(region(S));
                Canvas.drawRect(FigureBox(rect()));
                Canvas.restore();
            } else {
                Canvas.drawEllipse(FigureBox(S));
            }
        },
        region, true);
}

void TManyShape::PaintDiamond(QPainter& Canvas)
{
    PaintPasses(
        Canvas, [&](const QRect& S, TPass) { Canvas.drawPolygon(DiamondPoints(S), Qt::OddEvenFill); },
        [](const QRect& S) { return PolygonRegion(DiamondPoints(S), 4); }, true);
}

void TManyShape::PaintTriangle(QPainter& Canvas)
{
    // The kind is copied once, so the drawer and the clip builder work on the same triangle.
    const TGPShapeType kind = FShape;
    PaintPasses(
        Canvas, [&](const QRect& S, TPass) { Canvas.drawPolygon(TrianglePoints(kind, S), Qt::OddEvenFill); },
        [kind](const QRect& S) { return PolygonRegion(TrianglePoints(kind, S), 3); }, true);
}

void TManyShape::PaintStar(QPainter& Canvas)
{
    // The star settings are copied before the passes; gstPolyGon takes this path too and is drawn
    // from the same points.
    const int n = FVectors, inner = FInVectorPercent, start = FStartingAngle;
    PaintPasses(
        Canvas, [&](const QRect& S, TPass) { DrawPolyPoints(Canvas, CalcStarPoints(S, n, inner, start), n); },
        [=](const QRect& S) { return PolygonRegion(CalcStarPoints(S, n, inner, start), n); }, true);
}

void TManyShape::Paint(QPainter& Canvas)
{
    Canvas.save();
    // Antialiasing stays off, so every edge lands on whole pixels as the geometry functions count
    // them.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // Hatches line up with the parent's client area like the stipples.
    Canvas.setBrushOrigin(-pos());
    switch (FShape) {
    case gstRectangle:
    case gstSquare:
        PaintRectangle(Canvas);
        break;
    case gstRoundRect:
    case gstRoundSquare:
        PaintRoundRect(Canvas);
        break;
    case gstEllipse:
    case gstCircle:
        PaintEllipse(Canvas);
        break;
    case gstDiamond:
        PaintDiamond(Canvas);
        break;
    case gstStar:
    case gstPolyGon:
        PaintStar(Canvas);
        break;
    case gstTriangleLeft:
    case gstTriangleRight:
    case gstTriangleUp:
    case gstTriangleDown:
        PaintTriangle(Canvas);
        break;
    }
    Canvas.restore();
}

void TManyShape::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void TManyShape::mousePressEvent(QMouseEvent* Event)
{
    // FPressJustSeen stays true only until the next mouse event, so mouseDoubleClickEvent can tell
    // whether Qt has just delivered the second press.
    const QPoint p = Event->position().toPoint();
    FPressJustSeen = true;
    // FClicked marks a left press that may still become a click.
    if (Event->button() == Qt::LeftButton)
        FClicked = true;
    Q_EMIT OnMouseDown(this, Event->button(), Event->modifiers(), p.x(), p.y());
    Event->accept();
}

void TManyShape::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint p = Event->position().toPoint();
    FPressJustSeen = false;
    Q_EMIT OnMouseMove(this, Event->modifiers(), p.x(), p.y());
    Event->accept();
}

void TManyShape::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint p = Event->position().toPoint();
    FPressJustSeen = false;
    // A click needs a left release after a left press that no double click has cancelled; this has
    // to be read before FClicked is cleared.
    const bool clicked = FClicked && Event->button() == Qt::LeftButton;
    if (Event->button() == Qt::LeftButton)
        FClicked = false;
    // The click comes before the mouse-up, and only for a press that was not a double click's second.
    if (clicked && rect().contains(p))
        Q_EMIT OnClick(this);
    Q_EMIT OnMouseUp(this, Event->button(), Event->modifiers(), p.x(), p.y());
    Event->accept();
}

void TManyShape::mouseDoubleClickEvent(QMouseEvent* Event)
{
    Event->accept();
    // The second press of a double click: the double-click event (left button only) and then the
    // mouse-down of that press; its release clicks no more. Should a press have come just before this
    // event, it was the second press and raised its mouse-down already.
    if (Event->button() == Qt::LeftButton) {
        // Clearing FClicked keeps the release after the double click from raising OnClick.
        FClicked = false;
        Q_EMIT OnDblClick(this);
    }
    // Without a press just before, the mouse-down is raised here with the double-click event's own
    // button, modifiers and position.
    if (!FPressJustSeen) {
        const QPoint p = Event->position().toPoint();
        Q_EMIT OnMouseDown(this, Event->button(), Event->modifiers(), p.x(), p.y());
    }
    FPressJustSeen = false;
}
