/*
 * Checks TRichView, a read-only pane that shows RTF or plain text. The tests cover where its
 * format rectangle puts the text, how its background colour fills the margins, how loads succeed
 * or fail, and how it behaves in dialogs and focus chains. Most tests render the widget into an
 * image with Paint and then look at pixels: InkBox finds the bounding box of dark text pixels, and
 * CountPixels with IsBlue or IsRed counts coloured ones. Rendering needs no shown widget, but
 * tests that depend on real layout, scroll bars or focus show it and wait for it to be exposed
 * first.
 */
#include "RichView.h"

#include "RVStyle.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// TEST_DATA_DIR is a string literal, joined at compile time with '/rtf/'.
QString FixturePath(const char* Name)
{
    return QString::fromUtf8(TEST_DATA_DIR "/rtf/") + QString::fromUtf8(Name);
}

QImage Paint(TRichView& View)
{
    // The magenta fill marks any pixel the widget leaves unpainted.
    QImage image(View.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    View.render(&image);
    return image;
}

// Bounding box of the dark (text) pixels inside Area.
QRect InkBox(const QImage& Image, const QRect& Area)
{
    QRect box;
    // Both bounds are inclusive, so Area must lie inside Image. A pixel counts as ink when its
    // grey level is below 100, and an Area with no ink gives an empty rectangle.
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (qGray(Image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

int CountPixels(const QImage& Image, bool (*Test)(QRgb))
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Test(Image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The loose limits accept anti-aliased text pixels. Yellow (255,255,0) and the magenta fill
// (255,0,255) match neither IsBlue nor IsRed.
bool IsBlue(QRgb P)
{
    return qBlue(P) > 180 && qRed(P) < 90 && qGreen(P) < 90;
}

bool IsRed(QRgb P)
{
    return qRed(P) > 180 && qBlue(P) < 90 && qGreen(P) < 90;
}

} // namespace

class TestRichView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatRectMovesText();
    void formatRectSetBeforeShow();
    void formatRectFollowsScrollBar();
    void colorFillsMargins();
    void report_data();
    void report();
    void loading();
    void everyLoadPaints_data();
    void everyLoadPaints();
    void returnGoesToDialog();
    void tabStop();
    void click();
};

// The procedures module moves the rectangle 10 pixels right and down; the text follows exactly,
// wraps inside the pane instead of running past its edge, and the offset survives a resize.
void TestRichView::formatRectMovesText()
{
    TRichView view;
    view.resize(360, 390);
    view.LoadRtf("{\\rtf1\\fs48 MMMM}");
    const QImage before = Paint(view);
    const QRect r = view.FormatRect();
    const int frame = view.frameWidth();
    // The default rectangle is the client area inset by one pixel on each side: with a frame of 1,
    // a 360x390 view gives (1, 1, 356, 386).
    QCOMPARE(r, QRect(1, 1, 360 - 2 * frame - 2, 390 - 2 * frame - 2));

    view.setFormatRect(QRect(r.left() + 10, r.top() + 10, r.width(), r.height()));
    QCOMPARE(view.FormatRect(), r.translated(10, 10));
    const QImage after = Paint(view);
    const QRect area(0, 0, 200, 100);
    // The scan starts inside the frame, so its dark border is not taken for ink.
    const QRect inkBefore = InkBox(before, area.adjusted(frame + 1, frame + 1, 0, 0));
    const QRect inkAfter = InkBox(after, area.adjusted(frame + 1, frame + 1, 0, 0));
    QVERIFY(!inkBefore.isEmpty());
    QCOMPARE(inkAfter, inkBefore.translated(10, 10));
    // Eighty words of four W's, long enough that they must wrap inside the pane.
    view.LoadRtf("{\\rtf1 " + QByteArray(400, 'W').replace("WWWWW", "WWWW ") + "}");
    Paint(view);
    // Moving the rectangle shifts only the viewport's left and top. Its right edge stays at the
    // widget's inner edge, and the text layout fits that width.
    QCOMPARE(view.viewport()->geometry().right(), view.width() - frame - 1);
    QVERIFY(view.document()->idealWidth() <= view.viewport()->width());

    view.resize(500, 300);
    Paint(view);
    // After the resize, the size follows the new client area while the 10-pixel offset stays.
    QCOMPARE(view.FormatRect(), QRect(11, 11, 500 - 2 * frame - 2, 300 - 2 * frame - 2));

    // The margins narrow the default rectangle; the offset stays on top of them.
    view.setMargins(10);
    // With a frame of 1, margins of 10 replace the one-pixel inset and the offset is added:
    // (10+10, 10+10, 498-20, 298-20) = (20, 20, 478, 278).
    QCOMPARE(view.FormatRect(), QRect(20, 20, 500 - 2 * frame - 20, 300 - 2 * frame - 20));
}

// The procedures window moves the rectangle while it is created, before the pane has its real size.
void TestRichView::formatRectSetBeforeShow()
{
    QWidget window;
    auto* view = new TRichView(&window);
    view->setGeometry(25, 118, 360, 390);
    // Set while the widget has only its first geometry; the offset must survive the layout that
    // show() brings.
    view->setFormatRect(view->FormatRect().translated(10, 10));
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int frame = view->frameWidth();
    QCOMPARE(view->FormatRect(), QRect(11, 11, 360 - 2 * frame - 2, 390 - 2 * frame - 2));
    // The viewport itself starts at the corner of the offset rectangle, inside the frame.
    QCOMPARE(view->viewport()->geometry().topLeft(), QPoint(frame + 11, frame + 11));
}

// The rectangle lies in the client area, which the scroll bar narrows.
void TestRichView::formatRectFollowsScrollBar()
{
    TRichView view;
    view.setVScrollBar(true);
    view.resize(360, 390);
    QByteArray lines("{\\rtf1 ");
    // A hundred paragraphs overflow 390 pixels, so the vertical scroll bar appears.
    for (int i = 0; i < 100; ++i)
        lines += "Zeile\\par ";
    view.LoadRtf(lines + "}");
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.verticalScrollBar()->isVisible());
    // The rectangle starts at 1 and is client - 2 wide, so its right edge is 1 + (client - 2) - 1
    // = client - 2.
    const int client = 360 - 2 * view.frameWidth() - view.verticalScrollBar()->width();
    QCOMPARE(view.FormatRect().right(), client - 2);
    QCOMPARE(view.viewport()->width(), client - 2);

    view.setVScrollBar(false);
    // The bar may only hide after a turn of the event loop, so the check retries.
    QTRY_VERIFY(!view.verticalScrollBar()->isVisible());
    QCOMPARE(view.FormatRect().right(), 360 - 2 * view.frameWidth() - 2);
}

void TestRichView::colorFillsMargins()
{
    TRichView view;
    view.resize(200, 100);
    view.setColor(Qt::yellow);
    view.setMargins(10);
    view.setFormatRect(view.FormatRect().translated(10, 10));
    const QImage image = Paint(view);
    const int frame = view.frameWidth();
    // In the margin, in the moved-away strip and inside the text area.
    for (const QPoint p : {QPoint(frame + 2, frame + 2), QPoint(frame + 15, frame + 15), QPoint(100, 60)})
        QCOMPARE(QColor(image.pixel(p)), QColor(Qt::yellow));
    QCOMPARE(view.Color(), QColor(Qt::yellow));
}

// The evaluation window's pane: yellow, the verdict in blue or red.
void TestRichView::report_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("passed");
    // The pass report must show blue text and no red; the failed report the reverse.
    QTest::newRow("passed") << FixturePath("erg_bestanden.rtf") << true;
    QTest::newRow("failed") << FixturePath("erg_nicht_bestanden.rtf") << false;
}

void TestRichView::report()
{
    QFETCH(QString, file);
    QFETCH(bool, passed);

    TRichView view;
    view.resize(493, 442);
    view.setColor(Qt::yellow);
    QVERIFY(view.LoadFromFile(file));
    QVERIFY(view.LoadError().isEmpty());
    const QImage image = Paint(view);
    const int blue = CountPixels(image, IsBlue);
    const int red = CountPixels(image, IsRed);
    // On failure the message gives both counts.
    QVERIFY2(passed ? blue > 100 && red == 0 : red > 100 && blue == 0,
             qPrintable(QString::fromUtf8("blue %1, red %2").arg(blue).arg(red)));
}

void TestRichView::loading()
{
    TRichView view;
    // Data that is not RTF is loaded as plain text in a single-byte code page.
    QVERIFY(view.LoadRtf("Antwort \xe4"));
    QCOMPARE(view.toPlainText(), QString::fromUtf8("Antwort ä"));

    // A truncated RTF returns false and sets LoadError, but the pane still shows the text read so
    // far.
    QVERIFY(!view.LoadRtf("{\\rtf1 {\\b abgeschnitten"));
    QVERIFY(!view.LoadError().isEmpty());
    QCOMPARE(view.toPlainText(), QString::fromUtf8("abgeschnitten"));

    // A missing file leaves the pane empty.
    QVERIFY(!view.LoadFromFile(FixturePath("fehlt.rtf")));
    QVERIFY(!view.LoadError().isEmpty());
    QCOMPARE(view.toPlainText(), QString());

    // A FIFO in the file's place is refused at once instead of waiting for a writer; a file over the
    // bound is not read whole. Each leaves an empty pane.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("erg.rtf"));
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // Loading text first shows that a failed file load clears what the pane held.
    QVERIFY(view.LoadRtf("vorher"));
    QVERIFY(!view.LoadFromFile(fifo));
    QCOMPARE(view.LoadError(), QString::fromUtf8("Die Datei kann nicht gelesen werden."));
    QCOMPARE(view.toPlainText(), QString());
    const QString large = dir.filePath(QStringLiteral("gross.rtf"));
    QFile file(large);
    // resize() extends the file to one byte past TRichView::MaxFileSize, so only its size, not its
    // content, causes the refusal.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{\\rtf1 ") == 7 && file.resize(TRichView::MaxFileSize + 1));
    file.close();
    QVERIFY(view.LoadRtf("vorher"));
    QVERIFY(!view.LoadFromFile(large));
    QCOMPARE(view.LoadError(), QString::fromUtf8("Die Datei ist zu groß."));
    QCOMPARE(view.toPlainText(), QString());

    // A successful load clears the error left by the failure before it.
    view.LoadText(QString::fromUtf8("Text"));
    QVERIFY(view.LoadError().isEmpty());
    QCOMPARE(view.toPlainText(), QString::fromUtf8("Text"));
    view.Clear();
    QVERIFY(view.document()->isEmpty());
    // Clear empties the document without making the pane editable.
    QVERIFY(view.isReadOnly());
}

void TestRichView::everyLoadPaints_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("asText");
    QTest::addColumn<bool>("styled");
    const QByteArray plain1 = "Darf er damit am Binnenschifffahrtsfunk teilnehmen?";
    // Contains a non-ASCII byte and a CR LF break, so the second load brings two paragraphs and
    // non-ASCII text.
    const QByteArray plain2 = "Nein. Er braucht zus\xe4tzlich das UBI.\r\nZweite Zeile.";
    const QByteArray rtf = "{\\rtf1 Kanal {\\b 16}\\par}";
    QTest::newRow("plain after plain, styled") << plain1 << plain2 << false << true;
    QTest::newRow("plain after RTF, styled") << rtf << plain1 << false << true;
    QTest::newRow("RTF after plain, styled") << plain1 << rtf << false << true;
    // An empty first load tests a pane that showed nothing before.
    QTest::newRow("plain after empty, styled") << QByteArray() << plain1 << false << true;
    QTest::newRow("text after plain, styled") << plain1 << plain2 << true << true;
    QTest::newRow("plain after plain") << plain1 << plain2 << false << false;
}

// A pane that is shown and laid out paints what it loads next just as a fresh pane paints it.
void TestRichView::everyLoadPaints()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, asText);
    QFETCH(bool, styled);
    TRVStyle style;
    style.TextStyles = {{QString::fromUtf8("Normaler Text"), QString::fromUtf8("Times New Roman"), 12, false, false,
                         false, Qt::black, {}, {}, 0}};
    style.ParaStyles = {{QString::fromUtf8("Linksbündig"), Qt::AlignLeft, 0, 0, 0, 0, TRVStyle::rvbNone, 0}};
    style.Color = Qt::white;
    // LoadText gets the bytes decoded as Latin-1; LoadRtf gets them raw and decides itself whether
    // they are RTF.
    auto load = [&](TRichView& View, const QByteArray& Data, bool AsText) {
        if (AsText)
            View.LoadText(QString::fromLatin1(Data));
        else
            View.LoadRtf(Data);
    };
    // Both panes get the same settings, so they differ only in what they loaded before.
    auto makePane = [&](TRichView& View) {
        View.resize(300, 120);
        View.setMargins(10);
        View.setVScrollBar(true);
        // The text cursor of the pane that has the focus is no text.
        View.setCursorWidth(0);
        if (styled)
            View.setRVStyle(&style);
    };

    TRichView fresh;
    makePane(fresh);
    load(fresh, second, asText);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    // Both panes are measured in the fresh pane's text area; their sizes and settings are equal.
    const QRect text = fresh.viewport()->geometry();
    const QRect expected = InkBox(Paint(fresh), text);
    QVERIFY(!expected.isEmpty());

    TRichView view;
    makePane(view);
    // The first content always goes through LoadRtf, whatever asText says.
    load(view, first, false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    Paint(view);
    // A reload while the pane is shown and already painted must match the fresh pane.
    load(view, second, asText);
    QCOMPARE(InkBox(Paint(view), text), expected);
    // And the same after the event loop had its turn (a layout finished later, a deferred paint).
    QTest::qWait(50);
    QCOMPARE(InkBox(Paint(view), text), expected);
}

void TestRichView::returnGoesToDialog()
{
    QDialog dialog;
    auto* button = new QPushButton(QString::fromUtf8("OK"), &dialog);
    button->setDefault(true);
    auto* view = new TRichView(&dialog);
    view->LoadRtf("{\\rtf1 Text}");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    view->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    // Both keys must reach the dialog's default button instead of being handled by the pane.
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Enter);
    QCOMPARE(clicked.count(), 2);
    // Nor do they add a line to the read-only text.
    QCOMPARE(view->toPlainText(), QString::fromUtf8("Text"));
}

void TestRichView::tabStop()
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* view = new TRichView(&window);
    auto* last = new QLineEdit(&window);
    // With the tab stop off, Tab from the first edit skips the pane.
    view->setTabStop(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(last->hasFocus());

    view->setTabStop(true);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(view->hasFocus());
    // Tab leaves the pane instead of being typed into it.
    QTest::keyClick(view, Qt::Key_Tab);
    QTRY_VERIFY(last->hasFocus());
}

void TestRichView::click()
{
    TRichView view;
    view.resize(200, 100);
    view.LoadRtf("{\\rtf1 Antwort}");
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &TRichView::OnClick);
    // Only the left button emits OnClick; both clicks land at the same point inside the viewport.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestRichView)
#include "tst_richview.moc"
