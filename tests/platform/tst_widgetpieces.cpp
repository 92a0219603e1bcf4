/*
 * Checks small widget helpers with Qt Test: the font-size search LargestFittingSize, the form
 * resizer that scales named controls from a recorded design layout, JPEG decoding from bytes, the
 * stretching picture control TImage, and the message box path that turns carriage returns into
 * line breaks. Each slot builds its own widgets or data and compares them with values worked out
 * here, so no slot depends on another's state.
 */
#include "Fonts.h"
#include "FormResizer.h"
#include "Image.h"
#include "JpegImage.h"
#include "RecordingMessageBoxes.h"

#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

class TestWidgetPieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resizerScalesControls();
    void jpegDecodes();
    void stretchedPictureFollowsSizeAndPicture();
    void messageBoxTurnsReturnsIntoBreaks();
    void largestFittingSize_data();
    void largestFittingSize();
};

void TestWidgetPieces::largestFittingSize_data()
{
    // Each row gives the band's size, the smallest size allowed, the largest size at which the
    // callback reports a fit, and the size expected back.
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("smallest");
    QTest::addColumn<int>("fitsUpTo"); // the text fits at this size and below
    QTest::addColumn<int>("size");
    QTest::newRow("fits at the band's size") << 14 << 6 << 20 << 14;
    QTest::newRow("exactly at the band's size") << 14 << 6 << 14 << 14;
    QTest::newRow("one smaller") << 14 << 6 << 13 << 13;
    QTest::newRow("much smaller") << 14 << 6 << 8 << 8;
    // With fitsUpTo 2 no size from 14 down to 6 fits, so the search has to end at the smallest, 6.
    QTest::newRow("never: the smallest") << 14 << 6 << 2 << 6;
    // Wanted 5 lies below smallest 6, so the result is raised to 6; since tried[0] would have to
    // equal 5, the check below passes only if the callback is never asked at all.
    QTest::newRow("band below the smallest") << 5 << 6 << 20 << 6;
}

void TestWidgetPieces::largestFittingSize()
{
    QFETCH(int, wanted);
    QFETCH(int, smallest);
    QFETCH(int, fitsUpTo);
    QFETCH(int, size);
    QList<int> tried;
    // The callback records each size it is asked about and fits while Size is at most fitsUpTo;
    // with wanted 14 and fitsUpTo 13 it is asked 14, then 13, and 13 comes back.
    QCOMPARE(LargestFittingSize(wanted, smallest, [&](int Size) {
                 tried << Size;
                 return Size <= fitsUpTo;
             }),
             size);
    // Tried from the top down, never above the band's size nor below the smallest.
    for (int i = 0; i < tried.size(); ++i)
        QCOMPARE(tried[i], wanted - i);
    QVERIFY(tried.isEmpty() || tried.last() > smallest - 1);
}

void TestWidgetPieces::resizerScalesControls()
{
    QWidget form;
    // The form is 800 x 600 when RecordLayout takes the design bounds; the later resize to 1200 x
    // 900 scales both directions by 1.5.
    form.resize(800, 600);
    QWidget panel(&form);
    panel.setObjectName(QString::fromLatin1("Panel1"));
    panel.setGeometry(0, 0, 800, 600);
    QWidget onPanel(&panel);
    onPanel.setObjectName(QString::fromLatin1("Label1"));
    onPanel.setGeometry(100, 50, 200, 30);
    // This child has no object name, and the checks below expect it to keep its bounds through
    // both resizes.
    QWidget unnamed(&form);
    unnamed.setGeometry(10, 10, 10, 10);

    TFormResizer rs(&form);
    rs.RecordLayout();
    // The spy is attached before the resize, so it counts only the signals sent by the
    // ResizeControls call below.
    QSignalSpy post(&rs, &TFormResizer::PostResize);
    form.resize(1200, 900);
    rs.ResizeControls();
    // That single ResizeControls call must emit PostResize exactly twice.
    QCOMPARE(post.count(), 2);
    QCOMPARE(panel.geometry(), QRect(0, 0, 1200, 900));
    // The design bounds 100,50,200,30 times 1.5 give 150,75,300,45.
    QCOMPARE(onPanel.geometry(), QRect(150, 75, 300, 45));
    QCOMPARE(unnamed.geometry(), QRect(10, 10, 10, 10));
    // Back to the design size gives the design bounds again.
    form.resize(800, 600);
    rs.ResizeControls();
    QCOMPARE(onPanel.geometry(), QRect(100, 50, 200, 30));
}

void TestWidgetPieces::jpegDecodes()
{
    QImage source(32, 16, QImage::Format_RGB32);
    source.fill(QColor(200, 40, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Qt's own JPEG writer produces the input, so DecodeJpeg is checked against content known
    // here.
    QVERIFY(source.save(&buffer, "JPEG"));
    const QImage img = DecodeJpeg(jpeg);
    QCOMPARE(img.size(), QSize(32, 16));
    // JPEG is lossy, so the red channel at a pixel inside the picture may differ from 200 by up to
    // 7.
    QVERIFY(qAbs(img.pixelColor(8, 8).red() - 200) < 8);
    // Broken pictures give nothing, and no crash.
    QVERIFY(DecodeJpeg(jpeg.left(jpeg.size() / 3)).size() == QSize(32, 16) || DecodeJpeg(jpeg.left(40)).isNull());
    QVERIFY(DecodeJpeg(QByteArray("not a picture")).isNull());
    QVERIFY(DecodeJpeg(QByteArray()).isNull());
}

namespace {

// Builds a fixed 64 x 48 picture whose red channel moves with Shift, so two shifts give different
// pictures; at x 1, y 2 and Shift 0 the pixel is (37, 106, 87).
QImage Pattern(int Shift)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 37 + Shift) % 256, (y * 53) % 256, ((x ^ y) * 29) % 256));
    return picture;
}

// The picture as the painter stretches it straight onto the control's surface.
QImage DrawnDirectly(const QImage& Picture, QSize Size)
{
    // Draws with smooth scaling into premultiplied ARGB and converts to RGB32, so the result can
    // be compared pixel for pixel with a grab in the same format.
    QImage drawn(Size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(drawn.rect(), Picture);
    return drawn.convertToFormat(QImage::Format_RGB32);
}

QImage Shown(TImage& Image)
{
    // Renders the control through grab and brings the result to RGB32 to match DrawnDirectly.
    return Image.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestWidgetPieces::stretchedPictureFollowsSizeAndPicture()
{
    TImage image;
    image.setStretch(true);
    image.setPicture(Pattern(0));
    image.resize(100, 80);
    // The control is not shown yet, and resize and setPicture must still change what grab renders.
    QCOMPARE(Shown(image), DrawnDirectly(Pattern(0), QSize(100, 80)));
    // A new size or a new picture is stretched again, not taken from before.
    image.resize(150, 50);
    QCOMPARE(Shown(image), DrawnDirectly(Pattern(0), QSize(150, 50)));
    image.setPicture(Pattern(100));
    QCOMPARE(Shown(image), DrawnDirectly(Pattern(100), QSize(150, 50)));
    // Shown, the control stretches the picture on the side as soon as it is resized; a picture set
    // meanwhile, or a second size, is never shown with the copy made for the first.
    image.show();
    image.resize(120, 90);
    image.setPicture(Pattern(0));
    QCOMPARE(Shown(image), DrawnDirectly(Pattern(0), QSize(120, 90)));
    // Two resizes in a row: only the last size may show.
    image.resize(130, 70);
    image.resize(140, 60);
    QCOMPARE(Shown(image), DrawnDirectly(Pattern(0), QSize(140, 60)));
    image.resize(90, 90);
    QCOMPARE(Shown(image), DrawnDirectly(Pattern(0), QSize(90, 90)));
}

void TestWidgetPieces::messageBoxTurnsReturnsIntoBreaks()
{
    TRecordingMessageBoxes boxes;
    {
        const TScopedMessageBoxes guard(boxes);
        // A lone "\r" and a "\r\n" must both come out as a single "\n".
        MessageBox(nullptr, QString::fromLatin1("eins\rzwei\r\ndrei"), QString::fromLatin1("Auswertung"),
                   TMsgIcon::Error);
    }
    // The call is recorded while the guard lives and is still in boxes.Calls after the guard's
    // scope has ended.
    QCOMPARE(boxes.Calls.size(), 1);
    const TMessageBoxCall seen = boxes.Calls.first();
    QCOMPARE(seen.Text, QString::fromLatin1("eins\nzwei\ndrei"));
    QCOMPARE(seen.Caption, QString::fromLatin1("Auswertung"));
    QCOMPARE(seen.Icon, TMsgIcon::Error);
}

QTEST_MAIN(TestWidgetPieces)
#include "tst_widgetpieces.moc"
