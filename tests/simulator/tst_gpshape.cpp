/*
 * Checks the TManyShape control and the Gpshape helper functions with Qt Test. Geometry, point and
 * arithmetic helpers are compared against fixed data tables, and each table comes from a `_data`
 * slot that QFETCH reads back in the slot of the same name. The painting tests render a control
 * over a known background and check single pixels: untouched pixels keep the background, and drawn
 * ones take the outline, fill, hatch or stipple colour. The event test shows the control as a
 * window and logs its signals in the order they fire. Each slot builds its own controls, so no
 * state carries from one test to the next.
 */
#include "ControlTest.h"
#include "DoubleClick.h"
#include "Gpshape.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using Gpshape::LTRB;

namespace {

// Default background under every Render call; a pixel of this colour after painting is one the
// control left alone.
const QColor Behind(255, 0, 255);

// Paints the shape over a plain background, as its parent would have painted it.
QImage Render(TManyShape& Shape, const QColor& Background = Behind)
{
    // The premultiplied ARGB target matches the format used by the degenerate-size test when it
    // paints into its own image.
    return PaintControl(Shape, Background, QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Each private slot is one test; a slot ending in `_data` only fills the table that the slot
// without the suffix reads row by row.
class tst_Gpshape : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapeRects_data();
    void shapeRects();
    void figurePoints_data();
    void figurePoints();
    void rangedSetters_data();
    void rangedSetters();
    void starAdjustsItsSettings();
    void shadowDepthBound();
    void mulDiv_data();
    void mulDiv();
    void roundCorner_data();
    void roundCorner();
    void gradientRows();
    void newControlPaint();
    void ellipseLeavesBackground();
    void hatchGapsLeftUntouched();
    void squareKinds();
    void alignedSquareTurnsPlain();
    void stipple_data();
    void stipple();
    void imageTiles();
    void emptyImageShowsBehind();
    void degenerateSizesPaintWithoutFault();
    void doubleClickEvents_data();
    void doubleClickEvents();
};

// Rows give a size, outline width, shadow orientation and diamond flag, plus the expected surface
// and shadow rectangles. The shadow depth is fixed at 5 in shapeRects. Example: lower right on
// 25x25 keeps the surface at 0..20 and moves the shadow 5 right and 5 down to 5..25.
void tst_Gpshape::shapeRects_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("outline");
    QTest::addColumn<int>("orient");
    QTest::addColumn<bool>("diamond");
    QTest::addColumn<QRect>("surface");
    QTest::addColumn<QRect>("shadow");
    QTest::newRow("new control") << QSize(25, 25) << 1 << int(TManyShape::soNone) << false << LTRB(0, 0, 25, 25)
                                 << LTRB(0, 0, 0, 0);
    // An outline of 3 moves the surface in by 1 at left and top and gives a right edge of 55 on a
    // 57-wide control, which is 57 minus 2.
    QTest::newRow("outline 3") << QSize(57, 33) << 3 << int(TManyShape::soNone) << false << LTRB(1, 1, 55, 31)
                               << LTRB(0, 0, 0, 0);
    QTest::newRow("lower right") << QSize(25, 25) << 1 << int(TManyShape::soLowerRight) << false
                                 << LTRB(0, 0, 20, 20) << LTRB(5, 5, 25, 25);
    QTest::newRow("upper right") << QSize(25, 25) << 1 << int(TManyShape::soUpperRight) << false
                                 << LTRB(0, 5, 20, 25) << LTRB(5, 0, 25, 20);
    QTest::newRow("upper left") << QSize(25, 25) << 1 << int(TManyShape::soUpperLeft) << false
                                << LTRB(5, 5, 25, 25) << LTRB(0, 0, 20, 20);
    QTest::newRow("lower left") << QSize(25, 25) << 1 << int(TManyShape::soLowerLeft) << false
                                << LTRB(5, 0, 25, 20) << LTRB(0, 5, 20, 25);
    // With the diamond flag the shadow shifts only sideways: both rectangles keep the full 0..25
    // height and differ by 5 in x.
    QTest::newRow("diamond lower right") << QSize(25, 25) << 1 << int(TManyShape::soLowerRight) << true
                                         << LTRB(0, 0, 20, 25) << LTRB(5, 0, 25, 25);
    QTest::newRow("diamond upper left") << QSize(25, 25) << 1 << int(TManyShape::soUpperLeft) << true
                                        << LTRB(5, 0, 25, 25) << LTRB(0, 0, 20, 25);
    // An outline far wider than the control is expected to give an inverted rectangle, left 4 and
    // right -4, not one clamped to empty.
    QTest::newRow("outline wider than the control") << QSize(4, 4) << 9 << int(TManyShape::soNone) << false
                                                    << LTRB(4, 4, -4, -4) << LTRB(0, 0, 0, 0);
}

void tst_Gpshape::shapeRects()
{
    QFETCH(QSize, size);
    QFETCH(int, outline);
    QFETCH(int, orient);
    QFETCH(bool, diamond);
    QFETCH(QRect, surface);
    QFETCH(QRect, shadow);
    const Gpshape::TShapeRects rects =
        Gpshape::CalcShapeRects(size.width(), size.height(), outline, 5, TManyShape::TShadowOrient(orient), diamond);
    QCOMPARE(rects.Surface, surface);
    // With soNone only the surface rectangle is compared.
    if (orient != TManyShape::soNone)
        QCOMPARE(rects.Shadow, shadow);
}

// Expected vertices for each figure; inner (inner-vector percent) and vectors are read only by the
// star and polygon rows.
void tst_Gpshape::figurePoints_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("vectors");
    QTest::addColumn<QPolygon>("points");
    // Diamond vertices sit at the edge midpoints, with the far edges one pixel inside: x 19 for
    // right 20, y 24 for bottom 25, and a centre of 10,12.
    QTest::newRow("diamond with shadow") << int(TManyShape::gstDiamond) << LTRB(0, 0, 20, 25) << 0 << 0
                                         << QPolygon({{10, 0}, {19, 12}, {10, 24}, {0, 12}});
    QTest::newRow("triangle up") << int(TManyShape::gstTriangleUp) << LTRB(0, 0, 25, 25) << 0 << 0
                                 << QPolygon({{12, 0}, {0, 24}, {24, 24}});
    QTest::newRow("triangle left") << int(TManyShape::gstTriangleLeft) << LTRB(0, 0, 25, 25) << 0 << 0
                                   << QPolygon({{24, 0}, {24, 24}, {0, 12}});
    // Triangle down on left 2, right 12, bottom 22: the apex is at x 7, which is (2+12)/2, and y
    // 21, one above the bottom. The top corners are at x 2 and 11.
    QTest::newRow("triangle down") << int(TManyShape::gstTriangleDown) << LTRB(2, 2, 12, 22) << 0 << 0
                                   << QPolygon({{2, 2}, {7, 21}, {11, 2}});
    // These are the settings a star is forced to in starAdjustsItsSettings: 50 per cent and 10
    // points. Every second point lies at about half the distance of the tips from the centre
    // (12,12).
    QTest::newRow("initial star") << int(TManyShape::gstStar) << LTRB(0, 0, 25, 25) << 50 << 10
                                  << QPolygon({{12, 4}, {14, 9}, {20, 10}, {16, 13}, {17, 18}, {12, 16}, {7, 18},
                                               {8, 13}, {4, 10}, {10, 9}});
    // With 0 inner percent and 5 vectors the polygon has five vertices. The first is at 50,4,
    // straight above the centre of the 100x60 rect.
    QTest::newRow("pentagon") << int(TManyShape::gstPolyGon) << LTRB(0, 0, 100, 60) << 0 << 5
                              << QPolygon({{50, 4}, {75, 22}, {65, 51}, {35, 51}, {25, 22}});
}

void tst_Gpshape::figurePoints()
{
    QFETCH(int, shape);
    QFETCH(QRect, rect);
    QFETCH(int, inner);
    QFETCH(int, vectors);
    QFETCH(QPolygon, points);
    const auto kind = TManyShape::TGPShapeType(shape);
    QPolygon got;
    if (kind == TManyShape::gstDiamond) {
        got = Gpshape::DiamondPoints(rect);
    } else if (kind == TManyShape::gstStar || kind == TManyShape::gstPolyGon) {
        // A starting angle of 90 puts the first point directly above the centre in both rows.
        got = Gpshape::CalcStarPoints(rect, vectors, inner, 90);
        // CalcStarPoints returns one point more than vectors. The test requires this count, then
        // drops that last point before comparing, so the last point is never checked.
        QCOMPARE(got.size(), vectors + 1);
        got.resize(vectors);
    } else {
        got = Gpshape::TrianglePoints(kind, rect);
    }
    QCOMPARE(got, points);
}

// Each row sets a property by name and says whether the control keeps it; a refused value must
// leave the previous one. Vectors takes 3..100, StartingAngle 0..359 and InVectorPercent 0..100.
// RoundPerc and OutlineWidth take the out-of-range values given here.
void tst_Gpshape::rangedSetters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Vectors 2") << QByteArray("Vectors") << 2 << false;
    QTest::newRow("Vectors 3") << QByteArray("Vectors") << 3 << true;
    QTest::newRow("Vectors 100") << QByteArray("Vectors") << 100 << true;
    QTest::newRow("Vectors 101") << QByteArray("Vectors") << 101 << false;
    QTest::newRow("StartingAngle -1") << QByteArray("StartingAngle") << -1 << false;
    QTest::newRow("StartingAngle 0") << QByteArray("StartingAngle") << 0 << true;
    QTest::newRow("StartingAngle 359") << QByteArray("StartingAngle") << 359 << true;
    QTest::newRow("StartingAngle 360") << QByteArray("StartingAngle") << 360 << false;
    QTest::newRow("InVectorPercent -1") << QByteArray("InVectorPercent") << -1 << false;
    QTest::newRow("InVectorPercent 0") << QByteArray("InVectorPercent") << 0 << true;
    QTest::newRow("InVectorPercent 100") << QByteArray("InVectorPercent") << 100 << true;
    QTest::newRow("InVectorPercent 101") << QByteArray("InVectorPercent") << 101 << false;
    QTest::newRow("RoundPerc unbounded") << QByteArray("RoundPerc") << -40 << true;
    QTest::newRow("OutlineWidth unbounded") << QByteArray("OutlineWidth") << 500 << true;
}

void tst_Gpshape::rangedSetters()
{
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    TManyShape shape;
    const int before = shape.property(property).toInt();
    // The name goes through Qt's property system, so it must match a declared Q_PROPERTY for the
    // setter's range check to run. An unknown name would become a dynamic property and take any
    // value.
    shape.setProperty(property, value);
    QCOMPARE(shape.property(property).toInt(), accepted ? value : before);
}

// The settings come before setShape, so any change happens on the switch to a star. With 0 per
// cent and 5 vectors the star takes 50 and 10; with 30 and 12 it keeps both. The starting angle
// becomes 90 either way.
void tst_Gpshape::starAdjustsItsSettings()
{
    TManyShape shape;
    shape.setInVectorPercent(0);
    shape.setVectors(5);
    shape.setStartingAngle(45);
    shape.setShape(TManyShape::gstStar);
    QCOMPARE(shape.InVectorPercent(), 50);
    QCOMPARE(shape.Vectors(), 10);
    QCOMPARE(shape.StartingAngle(), 90);

    TManyShape other;
    other.setInVectorPercent(30);
    other.setVectors(12);
    other.setStartingAngle(45);
    other.setShape(TManyShape::gstStar);
    QCOMPARE(other.InVectorPercent(), 30);
    QCOMPARE(other.Vectors(), 12);
    QCOMPARE(other.StartingAngle(), 90);

    // A polygon keeps what it is given.
    TManyShape polygon;
    polygon.setInVectorPercent(0);
    polygon.setVectors(5);
    polygon.setStartingAngle(45);
    polygon.setShape(TManyShape::gstPolyGon);
    QCOMPARE(polygon.InVectorPercent(), 0);
    QCOMPARE(polygon.Vectors(), 5);
    QCOMPARE(polygon.StartingAngle(), 45);
}

// A depth above half the side is not taken. On 20x20, 11 leaves 5 and 10 is kept. Negative depths
// pass. Shrinking the control to 8x8 does not cut the 10 already set, but a new 5 is refused there
// while 3 is kept.
void tst_Gpshape::shadowDepthBound()
{
    TManyShape shape;
    shape.resize(20, 20);
    shape.setShadowDepth(11);
    QCOMPARE(shape.ShadowDepth(), 5);
    shape.setShadowDepth(10);
    QCOMPARE(shape.ShadowDepth(), 10);
    shape.setShadowDepth(-3);
    QCOMPARE(shape.ShadowDepth(), -3);
    shape.setShadowDepth(10);
    shape.resize(8, 8);
    shape.setShadowDepth(5);
    QCOMPARE(shape.ShadowDepth(), 10);
    shape.setShadowDepth(3);
    QCOMPARE(shape.ShadowDepth(), 3);
}

// Rows fix the rounding of a*b/c: nearest integer, with halves away from zero. Examples: 100/256 =
// 0.39 gives 0, 200/256 = 0.78 gives 1, 3/2 = 1.5 gives 2 and -1.5 gives -2. The product 10^10
// does not fit in 32 bits, yet the result must be exact. A zero divisor gives -1.
void tst_Gpshape::mulDiv_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    QTest::newRow("below a half") << 1 << 100 << 256 << 0;
    QTest::newRow("above a half") << 2 << 100 << 256 << 1;
    QTest::newRow("half away from zero") << 1 << 3 << 2 << 2;
    QTest::newRow("negative half away from zero") << -1 << 3 << 2 << -2;
    QTest::newRow("channel step down") << 1 << -255 << 255 << -1;
    QTest::newRow("no 32-bit overflow") << 100000 << 100000 << 100000 << 100000;
    QTest::newRow("divisor 0") << 5 << 7 << 0 << -1;
}

void tst_Gpshape::mulDiv()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(Gpshape::MulDiv(a, b, c), result);
}

// The corner is taken from the longer side with the fraction dropped. 10% of 388 is 38.8, giving
// 38; 25% of 57 is 14.25, giving 14; -10% of 100 is -10, so negative percentages pass through.
void tst_Gpshape::roundCorner_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("perc");
    QTest::addColumn<int>("corner");
    QTest::newRow("radio housing") << QSize(388, 249) << 10 << 38;
    QTest::newRow("from the longer side") << QSize(25, 57) << 25 << 14;
    QTest::newRow("negative percentage") << QSize(100, 10) << -10 << -10;
}

void tst_Gpshape::roundCorner()
{
    QFETCH(QSize, size);
    QFETCH(int, perc);
    QFETCH(int, corner);
    QCOMPARE(Gpshape::RoundCorner(size.width(), size.height(), perc), corner);
}

void tst_Gpshape::gradientRows()
{
    // Bands 0 and 255 both come out with zero height for these arguments.
    QCOMPARE(Gpshape::GradientBandRect(0, 10, 100, TManyShape::gdUp).height(), 0);
    QCOMPARE(Gpshape::GradientBandRect(255, 10, 100, TManyShape::gdUp).height(), 0);
    // Band 0 of a rightward fill takes the second colour, white, which matches the left column of
    // the across render below.
    QCOMPARE(Gpshape::GradientBandColor(0, TManyShape::gdRight, Qt::black, Qt::white), QColor(Qt::white));

    TManyShape shape;
    shape.resize(10, 100);
    shape.setSurfaceType(TManyShape::stGradientFill);
    shape.setBackColor(Qt::black);
    shape.setGradientToColor(Qt::white);
    shape.setOutlineStyle(TManyShape::psClear);
    const QImage image = Render(shape);
    // On 100 rows neither end colour appears exactly: row 0 is already 1 and row 99 stops at 254.
    // Across 256 columns both ends are exact.
    QCOMPARE(image.pixelColor(5, 0), QColor(1, 1, 1));
    QCOMPARE(image.pixelColor(5, 1), QColor(3, 3, 3));
    QCOMPARE(image.pixelColor(5, 99), QColor(254, 254, 254));

    // Across, from GradientToColor on the left to BackColor on the right.
    shape.resize(256, 4);
    shape.setFillDirection(TManyShape::gdRight);
    const QImage across = Render(shape);
    QCOMPARE(across.pixelColor(0, 2), QColor(Qt::white));
    QCOMPARE(across.pixelColor(255, 2), QColor(Qt::black));
    // Column 128 of 256 lands on 127, just below the midpoint of the white-to-black run.
    QCOMPARE(across.pixelColor(128, 2), QColor(127, 127, 127));
}

// A new control is 25x25 and draws a one-pixel black outline around a white inside. The corners
// and top centre are black, and points one pixel in are white.
void tst_Gpshape::newControlPaint()
{
    TManyShape shape;
    QCOMPARE(shape.size(), QSize(25, 25));
    const QImage image = Render(shape);
    for (const QPoint p : {QPoint(0, 0), QPoint(24, 0), QPoint(0, 24), QPoint(24, 24), QPoint(12, 0)})
        QCOMPARE(image.pixelColor(p), QColor(Qt::black));
    for (const QPoint p : {QPoint(1, 1), QPoint(12, 12), QPoint(23, 23)})
        QCOMPARE(image.pixelColor(p), QColor(Qt::white));
}

void tst_Gpshape::ellipseLeavesBackground()
{
    TManyShape shape;
    shape.setShape(TManyShape::gstEllipse);
    shape.setForeColor(Qt::blue);
    shape.setPattern(TManyShape::bsSolid);
    QImage image = Render(shape);
    // The corners lie outside the ellipse, so they keep the background.
    QCOMPARE(image.pixelColor(0, 0), Behind);
    QCOMPARE(image.pixelColor(24, 24), Behind);
    // The pattern pass covers the ellipse over the opaque fill.
    QCOMPARE(image.pixelColor(12, 12), QColor(Qt::blue));

    // A transparent surface with a clear pattern shows what lies behind inside the outline too.
    shape.setSurfaceType(TManyShape::stBrushTransparent);
    shape.setPattern(TManyShape::bsClear);
    image = Render(shape);
    QCOMPARE(image.pixelColor(12, 12), Behind);
    // The left end of the middle row is the ellipse outline, drawn even though the inside is
    // transparent.
    QCOMPARE(image.pixelColor(0, 12), QColor(Qt::black));
}

void tst_Gpshape::hatchGapsLeftUntouched()
{
    // Horizontal hatch lines every 8 rows: the rows between them keep the opaque fill, or what lies
    // behind a transparent surface.
    TManyShape shape;
    shape.setForeColor(Qt::blue);
    shape.setPattern(TManyShape::bsHorizontal);
    shape.setOutlineStyle(TManyShape::psClear);
    QImage image = Render(shape);
    // Rows 1..8 span one hatch period of 8, so exactly one of them must be blue wherever the lines
    // start. Every other row must be the fill colour.
    int lines = 0;
    for (int y = 1; y < 9; ++y) {
        const QColor c = image.pixelColor(12, y);
        QVERIFY2(c == QColor(Qt::blue) || c == QColor(Qt::white), qPrintable(c.name()));
        lines += c == QColor(Qt::blue);
    }
    QCOMPARE(lines, 1);

    // Same count with a transparent surface, where the gaps must show the background instead of
    // white.
    shape.setSurfaceType(TManyShape::stBrushTransparent);
    image = Render(shape);
    lines = 0;
    for (int y = 1; y < 9; ++y) {
        const QColor c = image.pixelColor(12, y);
        QVERIFY2(c == QColor(Qt::blue) || c == Behind, qPrintable(c.name()));
        lines += c == QColor(Qt::blue);
    }
    QCOMPARE(lines, 1);
}

// A wider-than-tall control is squared to its height, at once on setShape (40x20 to 20x20) and
// again on each resize (50x30 to 30x30).
void tst_Gpshape::squareKinds()
{
    TManyShape wide;
    wide.resize(40, 20);
    wide.setShape(TManyShape::gstSquare);
    QCOMPARE(wide.size(), QSize(20, 20));
    // Painting only draws: the control is square before it is ever painted, and stays so when widened.
    wide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wide));
    wide.resize(50, 30);
    QCOMPARE(wide.size(), QSize(30, 30));
    wide.hide();
    Render(wide);
    QCOMPARE(wide.size(), QSize(30, 30));

    // A taller-than-wide control is not resized by setShape. Its outline still reaches the bottom
    // row, at 0,39.
    TManyShape tall;
    tall.resize(20, 40);
    tall.setShape(TManyShape::gstSquare);
    const QImage image = Render(tall);
    QCOMPARE(tall.size(), QSize(20, 40));
    QCOMPARE(image.pixelColor(0, 39), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10, 38), QColor(Qt::white));
}

// An aligned control must follow its parent within the resize call itself, since no events are
// processed between parent.resize and the geometry checks.
void tst_Gpshape::alignedSquareTurnsPlain()
{
    QWidget window;
    window.resize(200, 200);
    auto* parentWidget = new QWidget(&window);
    QWidget& parent = *parentWidget;
    parent.resize(60, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* shape = new TManyShape(&parent);
    shape->setShape(TManyShape::gstCircle);
    shape->setAlign(TManyShape::alClient);
    // alClient fills the parent's whole 60x30 area as soon as the alignment is set.
    QCOMPARE(shape->geometry(), QRect(0, 0, 60, 30));
    // The kind turns plain when the alignment is set, not when the control is painted.
    QCOMPARE(shape->Shape(), TManyShape::gstEllipse);
    const QImage image = Render(*shape);
    QCOMPARE(shape->Shape(), TManyShape::gstEllipse);
    QCOMPARE(shape->size(), QSize(60, 30)); // no longer squared
    // Outside the ellipse the corner keeps the background, and the centre 30,15 is the white fill.
    QCOMPARE(image.pixelColor(0, 0), Behind);
    QCOMPARE(image.pixelColor(30, 15), QColor(Qt::white));

    // The alignment follows the parent.
    parent.resize(80, 50);
    QCOMPARE(shape->geometry(), QRect(0, 0, 80, 50));

    // A square kind on an aligned control lifts the alignment.
    shape->setShape(TManyShape::gstRoundSquare);
    // Setting a square kind clears the alignment back to alNone instead of reshaping the aligned
    // control.
    QCOMPARE(shape->Align(), TManyShape::alNone);
}

// Each row names the surface type or shadow fill under test, its stipple percentage and the area
// to check. The shadow areas are the strips right of and below the surface for a lower-right
// shadow.
void tst_Gpshape::stipple_data()
{
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("shadowFill");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("area");
    // Inside the outline; for the shadow, the part the surface does not cover.
    QTest::newRow("50 per cent surface") << int(TManyShape::stBrush50PercentOpaque) << -1 << 50 << QRect(1, 1, 23, 23);
    QTest::newRow("25 per cent surface") << int(TManyShape::stBrush25PercentOpaque) << -1 << 25 << QRect(1, 1, 23, 23);
    QTest::newRow("50 per cent shadow") << int(TManyShape::stBrushOpaque) << int(TManyShape::sf50Percent) << 50
                                        << QRect(21, 6, 4, 19);
    QTest::newRow("25 per cent shadow") << int(TManyShape::stBrushOpaque) << int(TManyShape::sf25Percent) << 25
                                        << QRect(6, 21, 19, 4);
}

void tst_Gpshape::stipple()
{
    QFETCH(int, surface);
    QFETCH(int, shadowFill);
    QFETCH(int, percent);
    QFETCH(QRect, area);
    // At an odd place in its parent: the pattern lines up with the parent, not with the control.
    QWidget parent;
    auto* shape = new TManyShape(&parent);
    // The control sits at 3,6, so a stipple that lines up with the parent is offset from the
    // control's own pixel grid.
    shape->move(3, 6);
    shape->setSurfaceType(TManyShape::TSurfaceType(surface));
    const QColor tint(0xF0, 0x0F, 0xFF);
    if (shadowFill >= 0) {
        shape->setShadowOrient(TManyShape::soLowerRight);
        shape->setShadowFill(TManyShape::TShadowFill(shadowFill));
        shape->setShadowColor(tint);
    } else {
        shape->setBackColor(tint);
    }
    const QColor behind(0x80, 0xFF, 0x0F);
    const QImage image = Render(*shape, behind);
    // 0x80&0xF0 = 0x80, 0xFF&0x0F = 0x0F and 0x0F&0xFF = 0x0F, so a set stipple bit must show this
    // colour.
    const QColor anded(0x80, 0x0F, 0x0F); // behind AND tint
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // The bit is looked up at parent coordinates (x+3, y+6). Where it is clear, the pixel
            // must be the untouched background.
            const QColor expected = Gpshape::StippleBit(x + 3, y + 6, percent) ? anded : behind;
            QVERIFY2(image.pixelColor(x, y) == expected, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

// A 10x10 green tile with one red pixel at its origin must repeat from the control's top-left
// every 10 pixels. The outline is cleared so it does not cover 0,0.
void tst_Gpshape::imageTiles()
{
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(Qt::green);
    tile.setPixelColor(0, 0, Qt::red);
    TManyShape shape;
    shape.setSurfaceType(TManyShape::stBrushImage);
    shape.setOutlineStyle(TManyShape::psClear);
    shape.setImage(tile);
    const QImage image = Render(shape);
    for (int y : {0, 10, 20})
        for (int x : {0, 10, 20})
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::red));
    QCOMPARE(image.pixelColor(9, 9), QColor(Qt::green));
    // 24,24 falls on pixel 4,4 of the third tile, which is cut to 5 pixels at the edge.
    QCOMPARE(image.pixelColor(24, 24), QColor(Qt::green)); // the last tiles cut off at the edge
}

void tst_Gpshape::emptyImageShowsBehind()
{
    TManyShape shape;
    shape.setSurfaceType(TManyShape::stBrushImage);
    shape.setImage(QImage(10, 10, QImage::Format_RGB32));
    // Setting an empty image after a real one must leave Image() null. The surface then shows the
    // background, as a transparent one does.
    shape.setImage(QImage());
    QVERIFY(shape.Image().isNull());
    const QImage image = Render(shape);
    QCOMPARE(image.pixelColor(12, 12), Behind);
    QCOMPARE(image.pixelColor(0, 12), QColor(Qt::black)); // the outline is drawn as usual
}

void tst_Gpshape::degenerateSizesPaintWithoutFault()
{
    // Empty and inverted rectangles reach the painter as they are; nothing may break.
    for (int shape = TManyShape::gstRectangle; shape <= TManyShape::gstTriangleDown; ++shape)
        for (int surface = TManyShape::stBrushTransparent; surface <= TManyShape::stBrush25PercentOpaque; ++surface) {
            TManyShape control;
            control.resize(3, 2);
            control.setShape(TManyShape::TGPShapeType(shape));
            control.setSurfaceType(TManyShape::TSurfaceType(surface));
            control.setImage(QImage(1, 1, QImage::Format_RGB32));
            // An outline of 40, a negative round percentage and a negative shadow depth on a 3x2
            // control give empty and inverted rectangles.
            control.setOutlineWidth(40);
            control.setRoundPerc(-300);
            control.setShadowOrient(TManyShape::soUpperLeft);
            control.setShadowDepth(-6);
            control.setShadowFill(TManyShape::sf25Percent);
            QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&image);
            control.Paint(p);
        }
}

void tst_Gpshape::doubleClickEvents_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("eventAlone"); // only the double-click event, as QTest's widget overload sends it
    QTest::addColumn<QString>("expected");
    // Buttons log as their Qt values, 1 for left and 2 for right. Only the left button raises
    // click and dbl, and the click comes before the first release.
    QTest::newRow("left") << Qt::LeftButton << false << "down1 click up1 dbl down1 up1";
    QTest::newRow("right") << Qt::RightButton << false << "down2 up2 down2 up2";
    // With the double-click event alone, the left button logs dbl before its mouse-down, and the
    // right button logs only a press and a release.
    QTest::newRow("left, the event alone") << Qt::LeftButton << true << "dbl down1 up1";
    QTest::newRow("right, the event alone") << Qt::RightButton << true << "down2 up2";
}

// A double click raises one click, then (left button only) the double-click event; the second press
// raises its mouse-down after it, and no click.
void tst_Gpshape::doubleClickEvents()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, eventAlone);
    QFETCH(QString, expected);
    TManyShape shape;
    shape.resize(40, 40);
    shape.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shape));
    QStringList seen;
    // Each lambda appends to the local list by reference, so the log shows the exact order in
    // which the signals fired.
    connect(&shape, &TManyShape::OnClick, this, [&] { seen.append(QString::fromLatin1("click")); });
    connect(&shape, &TManyShape::OnDblClick, this, [&] { seen.append(QString::fromLatin1("dbl")); });
    connect(&shape, &TManyShape::OnMouseDown, this, [&](QObject*, Qt::MouseButton B, Qt::KeyboardModifiers, int, int) {
        seen.append(QString::fromLatin1("down%1").arg(int(B)));
    });
    connect(&shape, &TManyShape::OnMouseUp, this, [&](QObject*, Qt::MouseButton B, Qt::KeyboardModifiers, int, int) {
        seen.append(QString::fromLatin1("up%1").arg(int(B)));
    });
    if (eventAlone) {
        // mouseDClick on a widget sends only the double-click event, so the release is sent
        // separately to close the press.
        QTest::mouseDClick(&shape, button, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(&shape, button, Qt::NoModifier, QPoint(10, 10));
    } else {
        DoubleClick(&shape, button, QPoint(10, 10));
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), expected);
}

// QTEST_MAIN creates the application object that the widgets need and runs every private slot in
// turn.
QTEST_MAIN(tst_Gpshape)
#include "tst_gpshape.moc"
