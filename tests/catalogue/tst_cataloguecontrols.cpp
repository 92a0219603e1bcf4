/*
 * Checks two catalogue widgets by painting them into images and testing single pixels.
 * TPicComboBox items pair a text with a picture index into a TImageList. Its picture size is
 * class-wide, so the list set last on any instance decides the item height and where every
 * instance starts its text. TColorBevel draws one-pixel edges in a highlight and a shadow colour,
 * chosen by its Shape and Style properties. Each image is filled with Background before painting,
 * so a pixel still in that colour was left untouched.
 */
#include "ControlTest.h"
#include "Cbevel.h"
#include "ImageList.h"
#include "PicCombo.h"
#include "SysColors.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fill colour behind everything that is painted. A checked pixel that still has it afterwards was
// not drawn by the control.
const QColor Background(0xFF, 0x00, 0xFF);
// Two colours distinct from each other and from the fill. Each checked bevel pixel therefore tells
// which edge colour, if any, landed on it.
const QColor Hi(0xE0, 0x20, 0x20);
const QColor Sh(0x20, 0x20, 0xE0);

// A W x H pixmap in one colour, so a drawn picture can be recognised from a single pixel.
QPixmap Solid(int W, int H, const QColor& C)
{
    QPixmap p(W, H);
    p.fill(C);
    return p;
}

QImage PaintBevel(TColorBevel& B)
{
    return PaintControl(B, Background);
}

} // namespace

// Each slot with a _data twin runs once for every row that twin adds, fetching the row's columns
// by name.
class TestCatalogueControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemHeight_data();
    void itemHeight();
    void imageSizeSharedByAllInstances();
    void nullListKeepsTheSize();
    void drawItemPositions();
    void emptyFieldShowsBackgroundOnly();
    void addAndDelete();
    void addLeavesNoSelection();
    void keysAsTheOwnerSetsThem();

    void bevel_data();
    void bevel();
    void bevelQuestionFrame();
    void bevelColourSetters();
};

// Pairs a small and a large font with 16-high pictures, plus a small font with 24-high pictures,
// so both sides of the height rule get used.
void TestCatalogueControls::itemHeight_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("imageHeight");

    QTest::newRow("small font, 16 x 16 pictures") << 10 << 16;
    QTest::newRow("large font, 16 x 16 pictures") << 24 << 16;
    QTest::newRow("small font, 24 high pictures") << 10 << 24;
}

// The item height is the larger of the font's line height and the picture height, and the control
// is 6 pixels taller than one item. With a 12-high font line and 16-high pictures, that gives item
// 16 and control 22.
void TestCatalogueControls::itemHeight()
{
    QFETCH(int, pixelSize);
    QFETCH(int, imageHeight);
    TImageList list(16, imageHeight);
    TPicComboBox c;
    // The requested height of 22 is not kept: the checks below expect the control to size itself
    // from its item height.
    c.setGeometry(23, 35, 353, 22);
    QFont f = c.font();
    f.setPixelSize(pixelSize);
    c.setFont(f);
    c.setImages(&list);
    const int fontHeight = QFontMetrics(f).height();
    const int expected = qMax(fontHeight, imageHeight);
    QCOMPARE(c.ItemHeight(), expected);
    QCOMPARE(c.height(), expected + 6);
    // A later font change follows the same rule.
    f.setPixelSize(pixelSize + 20);
    c.setFont(f);
    QCOMPARE(c.ItemHeight(), qMax(QFontMetrics(f).height(), imageHeight));
}

// The picture size is static. After b gets the 24 x 20 list, ImageWidth and ImageHeight read 24
// and 20 for a as well.
void TestCatalogueControls::imageSizeSharedByAllInstances()
{
    TImageList small(16, 16);
    TImageList large(24, 20);
    TPicComboBox a;
    TPicComboBox b;
    a.setImages(&small);
    b.setImages(&large);
    QCOMPARE(TPicComboBox::ImageWidth(), 24);
    QCOMPARE(TPicComboBox::ImageHeight(), 20);

    // a draws its text behind the width of the list set last (24 + 6).
    a.Add(QStringLiteral("XXXX"), 0);
    QImage image(200, 30, QImage::Format_RGB32);
    image.fill(Background);
    QPainter p(&image);
    a.DrawItem(p, 0, QRect(0, 0, 200, 30), false);
    p.end();
    const QColor base = a.palette().color(QPalette::Base);
    // Columns 0..29 must stay in the Base colour. The small list holds no pictures, so nothing is
    // drawn for picture 0, and the text only begins at x 30.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            QCOMPARE(image.pixelColor(x, y), base);
}

// Setting the list to null forgets the list but keeps the last picture size. Item height and text
// position therefore stay as they were with the 20 x 18 list.
void TestCatalogueControls::nullListKeepsTheSize()
{
    TImageList list(20, 18);
    TPicComboBox c;
    c.setImages(&list);
    c.setImages(nullptr);
    QCOMPARE(c.Images(), nullptr);
    QCOMPARE(TPicComboBox::ImageWidth(), 20);
    QCOMPARE(TPicComboBox::ImageHeight(), 18);
    QCOMPARE(c.ItemHeight(), qMax(18, QFontMetrics(c.font()).height()));
    // Without a list there is no picture, but the text still starts behind the old width + 6.
    c.Add(QStringLiteral("XXXX"), 0);
    {
        QImage text(120, 20, QImage::Format_RGB32);
        text.fill(Background);
        QPainter p(&text);
        c.DrawItem(p, 0, text.rect(), false);
        p.end();
        const QColor base = c.palette().color(QPalette::Base);
        // The first column holding any non-Base pixel, scanning left to right; the outer loop
        // stops once one is found.
        int firstInk = -1;
        for (int x = 0; x < text.width() && firstInk < 0; ++x)
            for (int y = 0; y < text.height(); ++y)
                if (text.pixelColor(x, y) != base) {
                    firstInk = x;
                    break;
                }
        // The text origin is 20 + 6 = 26. Columns up to 29 are accepted because the first glyph's
        // ink may begin a little after its origin.
        QVERIFY2(firstInk >= 26 && firstInk < 30, qPrintable(QString::number(firstInk)));
    }

    // A destroyed list reads as none instead of leaving a dangling reference.
    {
        // shortLived is destroyed at the end of this block while the combo box still points at it.
        // The box must notice this and then report no list.
        TImageList shortLived(16, 16);
        c.setImages(&shortLived);
    }
    QCOMPARE(c.Images(), nullptr);
    c.Add(QStringLiteral("a"), 0);
    QImage image(100, 20, QImage::Format_RGB32);
    QPainter p(&image);
    // Drawing after the list died only has to complete; nothing is compared, and the image is not
    // even filled.
    c.DrawItem(p, 0, image.rect(), false);
}

void TestCatalogueControls::drawItemPositions()
{
    TImageList list(16, 16);
    list.Add(Solid(16, 16, Qt::green));
    list.Add(Solid(16, 16, Qt::red));
    TPicComboBox c;
    c.setImages(&list);
    // Add returns the new item's position, 0 for the first. Picture index 1 selects the red
    // pixmap, not the green one at 0.
    QCOMPARE(c.Add(QStringLiteral("  Fragebogen 1"), 1), 0);

    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Background);
    QPainter p(&image);
    c.DrawItem(p, 0, QRect(0, 0, 200, 20), false);
    p.end();
    const QColor base = c.palette().color(QPalette::Base);
    // The picture at x 2..17, y (0 + 20 - 16) / 2 = 2..17.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(image.pixelColor(17, 17), QColor(Qt::red));
    // One pixel beyond each edge of the picture stays Base. This pins the picture to exactly 16 x
    // 16, starting at x 2 and y 2.
    QCOMPARE(image.pixelColor(1, 10), base);
    QCOMPARE(image.pixelColor(18, 10), base);
    QCOMPARE(image.pixelColor(10, 1), base);
    QCOMPARE(image.pixelColor(10, 18), base);
    // The text starts at 22 (two leading blanks here): nothing between picture and text.
    bool ink = false;
    // Every non-Base pixel right of the picture must lie at x 22 or beyond, so nothing is drawn in
    // the gap between picture and text.
    for (int x = 18; x < 200; ++x)
        for (int y = 0; y < 20; ++y)
            if (image.pixelColor(x, y) != base) {
                QVERIFY2(x >= 22, qPrintable(QString::number(x)));
                ink = true;
            }
    // At least one pixel of ink is required; otherwise the range check above would pass on an
    // empty item.
    QVERIFY(ink);

    // Selected: the highlight background.
    QImage selected(200, 20, QImage::Format_RGB32);
    QPainter sp(&selected);
    c.DrawItem(sp, 0, selected.rect(), true);
    sp.end();
    // Pixel 1,1 lies above and left of the picture at 2,2, so it shows only the background of a
    // selected item.
    QCOMPARE(selected.pixelColor(1, 1), c.palette().color(QPalette::Highlight));
}

void TestCatalogueControls::emptyFieldShowsBackgroundOnly()
{
    TImageList list(16, 16);
    list.Add(Solid(16, 16, Qt::red));
    TPicComboBox c;
    c.setImages(&list);
    c.Add(QStringLiteral("Fragebogen"), 0);
    // Index -1 means no selection. DrawItem called with -1 must paint the Base fill and neither a
    // picture nor a text.
    c.setItemIndex(-1);
    QImage image(120, 22, QImage::Format_RGB32);
    image.fill(Background);
    QPainter p(&image);
    c.DrawItem(p, c.ItemIndex(), image.rect(), false);
    p.end();
    const QColor base = c.palette().color(QPalette::Base);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            QCOMPARE(image.pixelColor(x, y), base);

    // The whole control: the field carries no picture while nothing is selected.
    c.resize(120, c.height());
    QImage whole(c.size(), QImage::Format_RGB32);
    whole.fill(Background);
    // render paints the whole widget, frame and field included; red anywhere in it would mean the
    // picture was drawn.
    c.render(&whole);
    for (int x = 0; x < whole.width(); ++x)
        for (int y = 0; y < whole.height(); ++y)
            QVERIFY(whole.pixelColor(x, y) != QColor(Qt::red));
    // Selecting item 0 must bring the red picture into the field. This shows the check above could
    // have failed.
    c.setItemIndex(0);
    whole.fill(Background);
    c.render(&whole);
    bool picture = false;
    for (int x = 0; x < whole.width() && !picture; ++x)
        for (int y = 0; y < whole.height(); ++y)
            picture = picture || whole.pixelColor(x, y) == QColor(Qt::red);
    QVERIFY(picture);
}

void TestCatalogueControls::addAndDelete()
{
    TPicComboBox c;
    // Add returns the position even for a duplicate text, and each item keeps its own picture
    // index: 5, 7 and 9.
    QCOMPARE(c.Add(QStringLiteral("a"), 5), 0);
    QCOMPARE(c.Add(QStringLiteral("b"), 7), 1);
    QCOMPARE(c.Add(QStringLiteral("a"), 9), 2);
    QCOMPARE(c.count(), 3);
    QCOMPARE(c.ImageIndexOf(1), 7);
    // Deleting item 0 moves the others down together with their picture indices, so 7 and 9 are
    // now at positions 0 and 1.
    c.Delete(0);
    QCOMPARE(c.count(), 2);
    QCOMPARE(c.itemText(0), QStringLiteral("b"));
    QCOMPARE(c.ImageIndexOf(0), 7);
    QCOMPARE(c.ImageIndexOf(1), 9);
    // Positions outside 0..count-1, here 5 and -1, are ignored and the count stays 2.
    c.Delete(5);
    c.Delete(-1);
    QCOMPARE(c.count(), 2);
    // ItemIndex is also a declared Qt property. setProperty returns true only for a declared
    // property, so this proves it can be set by name.
    QVERIFY(c.setProperty("ItemIndex", 1));
    QCOMPARE(c.ItemIndex(), 1);
}

// Entries come without a selection: the list has none until the program chooses one, and only that
// choice is a change.
void TestCatalogueControls::addLeavesNoSelection()
{
    TPicComboBox c;
    QSignalSpy changed(&c, &QComboBox::currentIndexChanged);
    QCOMPARE(c.Add(QString::fromLatin1("Bogen 1"), 0), 0);
    QCOMPARE(c.Add(QString::fromLatin1("Bogen 2"), 1), 1);
    QCOMPARE(c.ItemIndex(), -1);
    QCOMPARE(changed.count(), 0);
    // Exactly one currentIndexChanged, from the explicit choice; the two Adds before it emitted
    // none.
    c.setItemIndex(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(c.ItemIndex(), 1);
    // Added to a list with a selection, the selection stays.
    c.Add(QString::fromLatin1("Bogen 3"), 2);
    QCOMPARE(c.ItemIndex(), 1);
    QCOMPARE(changed.count(), 1);
}

void TestCatalogueControls::keysAsTheOwnerSetsThem()
{
    TPicComboBox c;
    for (int i = 0; i < 3; ++i)
        c.Add(QStringLiteral("Fragebogen %1").arg(i + 1), 0);
    c.setItemIndex(0);
    // Without handlers, Down is handled by the combo box itself and moves the selection from 0 to
    // 1.
    QTest::keyClick(&c, Qt::Key_Down);
    QCOMPARE(c.ItemIndex(), 1);

    int keyDowns = 0;
    int keyPresses = 0;
    // OnKeyDown gets the key by reference. Setting it to 0 swallows the key, so Down, End and F
    // then move nothing.
    c.OnKeyDown = [&](int& Key, Qt::KeyboardModifiers) {
        ++keyDowns;
        Key = 0;
    };
    // OnKeyPress swallows a character the same way, by setting it to a null QChar.
    c.OnKeyPress = [&](QChar& Key) {
        ++keyPresses;
        Key = QChar();
    };
    // While OnKeyDown swallows every key, OnKeyPress is never reached: keyPresses is 1, not 2,
    // after the later F.
    QTest::keyClick(&c, Qt::Key_Down);
    QTest::keyClick(&c, Qt::Key_End);
    QTest::keyClick(&c, Qt::Key_F);
    QCOMPARE(c.ItemIndex(), 1);
    // Each of the three key clicks reaches OnKeyDown exactly once.
    QCOMPARE(keyDowns, 3);
    // A character the key-down handler lets pass goes on to the key-press handler.
    c.OnKeyDown = [&](int&, Qt::KeyboardModifiers) { ++keyDowns; };
    QTest::keyClick(&c, Qt::Key_F);
    // F now passes OnKeyDown and is cleared by OnKeyPress instead, so the selection still stays at
    // 1.
    QCOMPARE(keyPresses, 1);
    QCOMPARE(c.ItemIndex(), 1);
}

void TestCatalogueControls::bevel_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("style");
    // Pixel checks: "x,y=c" with c one of H (highlight), S (shadow), - (untouched).
    QTest::addColumn<QStringList>("pixels");

    // Shape and style are carried as ints, so setProperty can store them into the enum properties
    // by value.
    const int lowered = TColorBevel::bsLowered;
    const int raised = TColorBevel::bsRaised;
    // A 10 x 8 bevel.
    QTest::newRow("box lowered") << int(TColorBevel::bsBox) << lowered
                                 << QStringList{"0,7=S", "0,0=S", "8,0=S", "9,0=H", "9,6=H",
                                                "9,7=H", "1,7=H", "5,4=-", "8,1=-"};
    // Raised swaps the box's colours: the top and left edges get the highlight, the right and
    // bottom edges the shadow.
    QTest::newRow("box raised") << int(TColorBevel::bsBox) << raised
                                << QStringList{"0,7=H", "0,0=H", "8,0=H", "9,0=S", "9,7=S", "1,7=S"};
    // Frame lowered is two rectangles: shadow from 0,0 to 8,6 and highlight one pixel further,
    // from 1,1 to 9,7. Where they cross, as at 1,6, shadow is expected. The corners 9,0 and 0,7
    // belong to neither.
    QTest::newRow("frame lowered") << int(TColorBevel::bsFrame) << lowered
                                   << QStringList{"0,0=S", "0,6=S", "7,0=S", "8,0=S", "8,6=S", "1,6=S",
                                                  "1,1=H", "1,7=H", "2,7=H", "9,1=H", "9,7=H",
                                                  "9,0=-", "0,7=-", "4,4=-"};
    // The raised frame swaps the colours of the two rectangles; corner 9,0 again stays untouched.
    QTest::newRow("frame raised") << int(TColorBevel::bsFrame) << raised
                                  << QStringList{"0,0=H", "8,6=H", "9,7=S", "1,7=S", "9,0=-"};
    // Each line shape is two adjacent one-pixel lines. The top line, lowered, puts shadow on row 0
    // and highlight on row 1, and leaves the rest of the bevel untouched.
    QTest::newRow("top line") << int(TColorBevel::bsTopLine) << lowered
                              << QStringList{"0,0=S", "9,0=S", "0,1=H", "9,1=H", "0,2=-", "5,7=-"};
    // The bottom line, raised here, puts highlight on row 6 above shadow on row 7.
    QTest::newRow("bottom line") << int(TColorBevel::bsBottomLine) << raised
                                 << QStringList{"0,6=H", "9,6=H", "0,7=S", "9,7=S", "0,5=-"};
    // The left line uses columns 0 (shadow) and 1 (highlight); the right line uses columns 8 and 9
    // in the same order.
    QTest::newRow("left line") << int(TColorBevel::bsLeftLine) << lowered
                               << QStringList{"0,0=S", "0,7=S", "1,0=H", "1,7=H", "2,3=-"};
    QTest::newRow("right line") << int(TColorBevel::bsRightLine) << lowered
                                << QStringList{"8,0=S", "8,7=S", "9,0=H", "9,7=H", "7,3=-"};
    // The spacer paints nothing at all.
    QTest::newRow("spacer") << int(TColorBevel::bsSpacer) << lowered
                            << QStringList{"0,0=-", "9,7=-", "5,4=-"};
}

void TestCatalogueControls::bevel()
{
    QFETCH(int, shape);
    QFETCH(int, style);
    QFETCH(QStringList, pixels);
    TColorBevel b;
    b.resize(10, 8);
    // Shape and Style are Qt properties. setProperty must accept the enum's int value and return
    // true.
    QVERIFY(b.setProperty("Shape", shape));
    QVERIFY(b.setProperty("Style", style));
    b.setHighlightColor(Hi);
    b.setShadowColor(Sh);
    const QImage image = PaintBevel(b);
    for (const QString& check : pixels) {
        // Each check reads x,y=c. Any c other than H or S expects Background, meaning the pixel
        // was left unpainted.
        const QStringList parts = check.split(QLatin1Char('='));
        const QStringList xy = parts[0].split(QLatin1Char(','));
        const QColor expected = parts[1] == QLatin1String("H")   ? Hi
                                : parts[1] == QLatin1String("S") ? Sh
                                                                 : Background;
        QVERIFY2(image.pixelColor(xy[0].toInt(), xy[1].toInt()) == expected, qPrintable(check));
    }
}

// A large box with both colours the same grey must draw a single-pixel outline at x 0 and 310 and
// y 0 and 322. The ring just inside it must stay background.
void TestCatalogueControls::bevelQuestionFrame()
{
    TColorBevel b;
    b.setGeometry(10, 136, 311, 323);
    b.setHighlightColor(clBtnShadow());
    b.setShadowColor(clBtnShadow());
    // Only the colours are set, so these defaults, box and lowered, decide the outline.
    QCOMPARE(b.Shape(), TColorBevel::bsBox);
    QCOMPARE(b.Style(), TColorBevel::bsLowered);
    const QImage image = PaintBevel(b);
    const QColor grey = clBtnShadow();
    for (int y = 0; y <= 322; ++y) {
        QCOMPARE(image.pixelColor(0, y), grey);
        QCOMPARE(image.pixelColor(310, y), grey);
        // The first and last rows are skipped here, because there the inner column would lie on
        // the grey top or bottom edge.
        if (y > 0 && y < 322) {
            QCOMPARE(image.pixelColor(1, y), Background);
            QCOMPARE(image.pixelColor(309, y), Background);
        }
    }
    for (int x = 0; x <= 310; ++x) {
        QCOMPARE(image.pixelColor(x, 0), grey);
        QCOMPARE(image.pixelColor(x, 322), grey);
        if (x > 0 && x < 310) {
            QCOMPARE(image.pixelColor(x, 1), Background);
            QCOMPARE(image.pixelColor(x, 321), Background);
        }
    }
}

void TestCatalogueControls::bevelColourSetters()
{
    TColorBevel b;
    // By default the colours come from the system's button highlight and button shadow.
    QCOMPARE(b.HighlightColor(), clBtnHighlight());
    QCOMPARE(b.ShadowColor(), clBtnShadow());
    // The bevel lets mouse events pass through to whatever lies beneath it.
    QVERIFY(b.testAttribute(Qt::WA_TransparentForMouseEvents));
    // ShadowColor is also writable by property name, taking a QColor.
    QVERIFY(b.setProperty("ShadowColor", QColor(Qt::red)));
    QCOMPARE(b.ShadowColor(), QColor(Qt::red));
}

QTEST_MAIN(TestCatalogueControls)
#include "tst_cataloguecontrols.moc"
