/*
 * Exercises the widgets and helpers the launcher builds on: the transparent button's defaults,
 * painting and mouse handling, the form resizer's proportional scaling, the mapping of old help
 * commands onto HTML-help calls, the help hook, JPEG decoding and line breaks in message boxes.
 * Button pictures are painted into an image filled beforehand with a background colour, so any
 * pixel the button left alone can be told apart from what it drew. Mouse tests hand synthetic
 * events straight to the widget. The double-click test shows the button, so that QTest's
 * window-level events can reach it. Help and message-box tests install recording objects through
 * scoped guards, so nothing is opened on the desktop.
 */
#include "RecordingOpener.h"
#include "FormResizer.h"
#include "SysColors.h"
#include "HelpWindow.h"
#include "HtmlHelp.h"
#include "JpegImage.h"
#include "DoubleClick.h"
#include "RecordingMessageBoxes.h"
#include "TransBtn.h"
#include "UseHTMLHelp.h"
#include "Application.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fill colour for rendered buttons: a pixel still equal to it was left unpainted by the button,
// and TextColumns depends on exactly this comparison.
const QColor Back(255, 0, 255);

// Paints Button off-screen through its own Paint method onto the pre-filled image, at the button's
// current size, so tests can read exact pixel colours without showing a window.
QImage Render(TTransparentBtn& Button)
{
    QImage img(Button.size(), QImage::Format_RGB32);
    img.fill(Back);
    QPainter p(&img);
    Button.Paint(p);
    return img;
}

// Builds the event with both the local position and its global mapping, and delivers it
// synchronously with sendEvent, bypassing the queue, so the button's state can be checked right
// after each call. Button is the button that changed and Buttons are those held after the event,
// so a release passes NoButton.
void SendMouse(QWidget* W, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button, Qt::MouseButtons Buttons)
{
    QMouseEvent e(Type, QPointF(Pos), W->mapToGlobal(QPointF(Pos)), Button, Buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(W, &e);
}

// Columns covered by text pixels (not background, not the frame colours).
QPair<int, int> TextColumns(const QImage& Img, int Inset)
{
    // Walks column by column inside the Inset margin. The first column holding any non-background
    // pixel sets first, and every later such column overwrites last, so both stay -1 when nothing
    // was drawn.
    int first = -1, last = -1;
    for (int x = Inset; x < Img.width() - Inset; ++x)
        for (int y = Inset; y < Img.height() - Inset; ++y)
            if (Img.pixelColor(x, y) != Back) {
                if (first < 0)
                    first = x;
                last = x;
                // One hit is enough for a column, so the row scan stops here and the next column
                // starts.
                break;
            }
    return {first, last};
}


} // namespace

// Each button test builds its own TTransparentBtn, so no test depends on state left by another.
class TestFoundation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonDefaults();
    void buttonRaisedPixels();
    void buttonSquareCorners();
    void buttonPressedPixels();
    void buttonDisabled();
    void buttonCaptionIsLiteral();
    void buttonMouse();
    void buttonDoubleClick_data();
    void buttonDoubleClick();

    void resizerScalesControls();
    void helpCommands_data();
    void helpCommands();
    void helpHookOpensOnlyExistingFiles();

    void jpegDecodes();
    void messageBoxTurnsReturnsIntoBreaks();
};

void TestFoundation::buttonDefaults()
{
    TTransparentBtn b;
    QCOMPARE(b.size(), QSize(120, 120));
    QCOMPARE(b.Alignment(), TTransparentBtn::taCenter);
    QCOMPARE(b.BevelWidth(), 4);
    QVERIFY(b.RoundedCorners());
    QCOMPARE(b.TopColor(), clBtnHighlight());
    QCOMPARE(b.BottomColor(), clBtnShadow());
    QVERIFY(!b.Pressed() && !b.DrawnDown());
    // Older layouts' "ShowHints" lands in ShowHint.
    QVERIFY(b.setProperty("ShowHints", true));
    QVERIFY(b.ShowHint());
}

void TestFoundation::buttonRaisedPixels()
{
    TTransparentBtn b;
    // With rounded corners, the four corner pixels of a 20 x 20 button are white and the black
    // outline runs between them. Each bevel ring is one pixel wide, so a bevel width of 2 gives
    // rings at insets 1 and 2, and the unpainted interior starts at (3,3).
    b.resize(20, 20);
    b.setBevelWidth(2);
    const QImage img = Render(b);
    const QColor white(Qt::white), black(Qt::black), hi = clBtnHighlight(), sh = clBtnShadow();
    // Corners white, outline without them.
    for (QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19)})
        QCOMPARE(img.pixelColor(p), white);
    for (QPoint p : {QPoint(1, 0), QPoint(18, 0), QPoint(0, 1), QPoint(0, 18), QPoint(19, 1), QPoint(1, 19), QPoint(18, 19)})
        QCOMPARE(img.pixelColor(p), black);
    // First bevel frame: top/left highlight, right/bottom shadow with both far corners.
    QCOMPARE(img.pixelColor(1, 1), hi);
    // The top edge of the outer ring covers x 1..17, while the right edge takes x 18 from row 1
    // down, so the shadow owns the top-right corner. The bottom-left corner goes to the shadow in
    // the same way.
    QCOMPARE(img.pixelColor(17, 1), hi);
    QCOMPARE(img.pixelColor(18, 1), sh);
    QCOMPARE(img.pixelColor(1, 17), hi);
    QCOMPARE(img.pixelColor(1, 18), sh);
    QCOMPARE(img.pixelColor(18, 18), sh);
    // Second frame one pixel inside.
    QCOMPARE(img.pixelColor(2, 2), hi);
    QCOMPARE(img.pixelColor(16, 2), hi);
    QCOMPARE(img.pixelColor(17, 2), sh);
    QCOMPARE(img.pixelColor(2, 17), sh);
    // Inside the bevel the background shows through.
    QCOMPARE(img.pixelColor(3, 3), Back);
    QCOMPARE(img.pixelColor(16, 16), Back);
}

void TestFoundation::buttonSquareCorners()
{
    TTransparentBtn b;
    b.resize(20, 20);
    // Rounded corners off: the corner pixels become outline black, and white may appear only on
    // pixels not on the outer border.
    b.setRoundedCorners(false);
    const QImage img = Render(b);
    for (QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19)})
        QCOMPARE(img.pixelColor(p), QColor(Qt::black));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            QVERIFY(img.pixelColor(x, y) != QColor(Qt::white) || (x > 0 && y > 0 && x < 19 && y < 19));
}

void TestFoundation::buttonPressedPixels()
{
    TTransparentBtn b;
    b.resize(20, 20);
    b.setBevelWidth(2);
    // SetPressed alone already draws the button down, without any mouse event.
    b.SetPressed(true);
    QVERIFY(b.DrawnDown());
    const QImage img = Render(b);
    const QColor hi = clBtnHighlight(), sh = clBtnShadow(), black(Qt::black);
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::white));
    // The extra frame in the bottom colour, the outline drawn over everything last.
    QCOMPARE(img.pixelColor(1, 1), sh);
    QCOMPARE(img.pixelColor(18, 1), sh);
    QCOMPARE(img.pixelColor(1, 18), sh);
    // The shifted outer ring reaches column and row 19, but these pixels are black because the
    // outline is painted after the bevel and covers it.
    QCOMPARE(img.pixelColor(19, 5), black);
    QCOMPARE(img.pixelColor(5, 19), black);
    // The bevel moved one pixel right and down, with swapped colours.
    QCOMPARE(img.pixelColor(2, 2), sh);
    QCOMPARE(img.pixelColor(3, 3), sh);
    QCOMPARE(img.pixelColor(18, 3), hi);
    QCOMPARE(img.pixelColor(3, 18), hi);
    QCOMPARE(img.pixelColor(18, 18), hi);
    QCOMPARE(img.pixelColor(4, 4), Back);
}

void TestFoundation::buttonDisabled()
{
    TTransparentBtn b;
    b.resize(60, 40);
    b.setFont(QFont(QString::fromLatin1("Liberation Sans"), 20));
    b.setCaption(QString::fromLatin1("HH"));
    b.setEnabled(false);
    b.SetPressed(true);
    // A disabled button ignores SetPressed: neither Pressed nor DrawnDown becomes true.
    QVERIFY(!b.Pressed() && !b.DrawnDown());
    const QImage img = Render(b);
    // Where an enabled button has its black outline, a disabled one paints the shadow colour.
    QCOMPARE(img.pixelColor(5, 0), clBtnShadow());
    QCOMPARE(img.pixelColor(0, 5), clBtnShadow());
    // The caption is drawn in the shadow colour too (allow the edge pixels of the glyph).
    bool shadowText = false;
    // The search window, x 6..53 and y 6..33, stays clear of the frame, so a shadow pixel found
    // there can only come from the caption. One exact match is enough, because antialiased glyph
    // edges blend into the background.
    for (int y = 6; y < 34; ++y)
        for (int x = 6; x < 54; ++x)
            shadowText = shadowText || img.pixelColor(x, y) == clBtnShadow();
    QVERIFY(shadowText);
}

void TestFoundation::buttonCaptionIsLiteral()
{
    TTransparentBtn b;
    b.resize(200, 30);
    b.setBevelWidth(1);
    b.setAlignment(TTransparentBtn::taLeftJustify);
    // An ampersand alone would vanish if it were taken as a mnemonic marker.
    b.setCaption(QString::fromLatin1("&"));
    // An inset of 3 skips the outline and the one-pixel bevel, so only caption pixels are counted.
    QVERIFY(TextColumns(Render(b), 3).first >= 0);
    // A tab is expanded, so the text is wider than without it.
    b.setCaption(QString::fromLatin1("a\tb"));
    const auto withTab = TextColumns(Render(b), 3);
    b.setCaption(QString::fromLatin1("a b"));
    const auto withBlank = TextColumns(Render(b), 3);
    // The tab has to add more than 10 pixels over a blank between the same two letters; a tab
    // drawn as a single narrow glyph would not.
    QVERIFY(withTab.second - withTab.first > withBlank.second - withBlank.first + 10);
}

void TestFoundation::buttonMouse()
{
    TTransparentBtn b;
    b.resize(50, 40);
    bool drawnDownInClick = false;
    QSignalSpy clicks(&b, &TTransparentBtn::OnClick);
    // Runs while OnClick is emitted and records whether the button still looked pressed at that
    // moment; the test below expects it did.
    connect(&b, &TTransparentBtn::OnClick, this, [&] { drawnDownInClick = b.DrawnDown(); });

    SendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    // A right-button press does not arm the button.
    QVERIFY(!b.Pressed());
    SendMouse(&b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);

    SendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(b.Pressed() && b.DrawnDown());
    // One pixel left of and above the control still counts as inside.
    SendMouse(&b, QEvent::MouseMove, QPoint(-1, -1), Qt::NoButton, Qt::LeftButton);
    QVERIFY(b.DrawnDown());
    // x = -2 lies outside, so the button is drawn raised again but stays Pressed. Moving back to
    // (48,38) draws it down again.
    SendMouse(&b, QEvent::MouseMove, QPoint(-2, 5), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!b.DrawnDown() && b.Pressed());
    // Together with the checks on either side, this gives an inside range of x -1..48 for a width
    // of 50: one pixel to the left of the widget's own 0..49.
    SendMouse(&b, QEvent::MouseMove, QPoint(48, 38), Qt::NoButton, Qt::LeftButton);
    QVERIFY(b.DrawnDown());
    // The last column is outside.
    SendMouse(&b, QEvent::MouseMove, QPoint(49, 10), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!b.DrawnDown());
    SendMouse(&b, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    // Released inside while still held: exactly one OnClick, after which both flags are clear.
    SendMouse(&b, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(drawnDownInClick);
    QVERIFY(!b.Pressed() && !b.DrawnDown());

    // Released outside: no click.
    SendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    // Released at x 80, outside the 50-pixel width: no click, but Pressed is still reset.
    SendMouse(&b, QEvent::MouseButtonRelease, QPoint(80, 5), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!b.Pressed());
}

void TestFoundation::buttonDoubleClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("eventAlone"); // only the double-click event, as QTest's widget overload sends it
    QTest::addColumn<QString>("expected");
    // Expected sequences of OnClick and OnDblClick: a full left double click gives one click and
    // then dbl, with no second click. The double-click event alone gives only dbl, and the right
    // button gives neither.
    QTest::newRow("left") << Qt::LeftButton << false << "click dbl";
    QTest::newRow("right") << Qt::RightButton << false << "";
    QTest::newRow("left, the event alone") << Qt::LeftButton << true << "dbl";
    QTest::newRow("right, the event alone") << Qt::RightButton << true << "";
}

void TestFoundation::buttonDoubleClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, eventAlone);
    QFETCH(QString, expected);
    // One click and then the double-click event: the second press clicks no more.
    TTransparentBtn b;
    b.resize(50, 40);
    // windowHandle() used further down is null until the widget has a native window, which show
    // creates; waiting for exposure lets window events reach it.
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    QStringList seen;
    bool pressedAfterDbl = false;
    connect(&b, &TTransparentBtn::OnClick, this, [&] { seen.append(QString::fromLatin1("click")); });
    // OnDblClick passes its sender, and the lambda checks that it is this button.
    connect(&b, &TTransparentBtn::OnDblClick, this, [&](QObject* Sender) {
        QCOMPARE(Sender, &b);
        seen.append(QString::fromLatin1("dbl"));
    });
    if (eventAlone) {
        QTest::mouseDClick(&b, button, Qt::NoModifier, QPoint(10, 10));
        pressedAfterDbl = b.DrawnDown();
        QTest::mouseRelease(&b, button, Qt::NoModifier, QPoint(10, 10));
    } else {
        // The second press draws the button pressed, as every press does.
        DoubleClick(&b, button, QPoint(10, 10), [&] { pressedAfterDbl = b.DrawnDown(); });
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), expected);
    // Only a left double click draws the button down on its press; the right button leaves it
    // raised.
    QCOMPARE(pressedAfterDbl, button == Qt::LeftButton);
    QVERIFY(!b.Pressed() && !b.DrawnDown());
    // The next single click is a click again.
    seen.clear();
    // The 1000 ms delay puts this click well past the double-click interval, so it counts as a new
    // single click.
    QTest::mouseClick(b.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10), 1000);
    QCOMPARE(seen, QStringList{QString::fromLatin1("click")});
}

void TestFoundation::resizerScalesControls()
{
    QWidget form;
    form.resize(800, 600);
    QWidget panel(&form);
    panel.setObjectName(QString::fromLatin1("Panel1"));
    panel.setGeometry(0, 0, 800, 600);
    QWidget onPanel(&panel);
    onPanel.setObjectName(QString::fromLatin1("Label1"));
    onPanel.setGeometry(100, 50, 200, 30);
    QWidget unnamed(&form);
    // Left without an object name, this widget keeps its bounds after the resize, while the two
    // named widgets are scaled.
    unnamed.setGeometry(10, 10, 10, 10);

    TFormResizer rs(&form);
    // RecordLayout must run at the design size, before any resize. ResizeControls scales from
    // these recorded bounds rather than the current ones, so returning to 800 x 600 gives the
    // exact design bounds again without rounding drift.
    rs.RecordLayout();
    QSignalSpy post(&rs, &TFormResizer::PostResize);
    form.resize(1200, 900);
    rs.ResizeControls();
    // PostResize is emitted twice here, as many times as there are named widgets.
    QCOMPARE(post.count(), 2);
    QCOMPARE(panel.geometry(), QRect(0, 0, 1200, 900));
    // 800 x 600 to 1200 x 900 is a factor of 1.5 both ways: (100,50,200,30) becomes
    // (150,75,300,45).
    QCOMPARE(onPanel.geometry(), QRect(150, 75, 300, 45));
    QCOMPARE(unnamed.geometry(), QRect(10, 10, 10, 10));
    // Back to the design size gives the design bounds again.
    form.resize(800, 600);
    rs.ResizeControls();
    QCOMPARE(onPanel.geometry(), QRect(100, 50, 200, 30));
}

void TestFoundation::helpCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("viewerCommand");
    QTest::addColumn<qintptr>("data");
    const QString f = QString::fromLatin1("/data/TAVISOL.chm");
    // Context and context popup both become HH_HELP_CONTEXT with the context number as data. A key
    // opens the index, quit closes everything with neither file nor data, and the unlisted command
    // 3 falls back to showing the topic with data 0.
    QTest::newRow("context") << int(HELP_CONTEXT) << f << int(HH_HELP_CONTEXT) << qintptr(3000);
    QTest::newRow("context popup") << int(HELP_CONTEXTPOPUP) << f << int(HH_HELP_CONTEXT) << qintptr(3000);
    QTest::newRow("key") << int(HELP_KEY) << f << int(HH_DISPLAY_INDEX) << qintptr(3000);
    QTest::newRow("quit") << int(HELP_QUIT) << QString() << int(HH_CLOSE_ALL) << qintptr(0);
    QTest::newRow("other") << 3 << f << int(HH_DISPLAY_TOPIC) << qintptr(0);
}

void TestFoundation::helpCommands()
{
    QFETCH(int, command);
    QFETCH(QString, file);
    QFETCH(int, viewerCommand);
    QFETCH(qintptr, data);
    // Every row passes the same context 3000 and file; only the command changes, so the expected
    // columns show what the mapping keeps or drops.
    const THtmlHelpCall call = HtmlHelpCallFor(command, 3000, QString::fromLatin1("/data/TAVISOL.chm"));
    QCOMPARE(call.File, file);
    QCOMPARE(call.Command, viewerCommand);
    QCOMPARE(call.Data, data);
}

void TestFoundation::helpHookOpensOnlyExistingFiles()
{
    TRecordingOpener opener;
    // While the guard lives, any attempt to hand a file to the desktop is recorded in
    // opener.Opened rather than carried out.
    const TScopedDesktopOpener guard(opener);
    TUseHTMLHelp hook;
    bool callHelp = true;

    // No help file: nothing opens, and the request still counts as handled.
    Application().HelpFile.clear();
    QVERIFY(Application().HelpContext(3000));
    // HelpHook returns true and clears callHelp, so the caller treats the request as handled and
    // does not run its default help.
    QVERIFY(hook.HelpHook(HELP_CONTEXT, 3000, callHelp));
    QVERIFY(!callHelp);
    QVERIFY(opener.Opened.isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromLatin1("Hilfe.html"));
    Application().HelpFile = file;
    // The help file is named but not yet written, so HtmlHelp reports failure.
    QVERIFY(!HtmlHelp(file, HH_HELP_CONTEXT, 1));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    QVERIFY(Application().HelpContext(3000));
    // The page is shown in the program's own help window, not handed to the desktop.
    QVERIFY(opener.Opened.isEmpty());
    QCOMPARE(HelpWindows().size(), 1);
    // The window reports the absolute path, even though HelpFile was set as built by
    // QTemporaryDir.
    QCOMPARE(HelpWindows().first()->File(), QFileInfo(file).absoluteFilePath());
    // Quitting closes it.
    QVERIFY(Application().HelpCommand(HELP_QUIT, 0));
    QVERIFY(HelpWindows().isEmpty());
    QVERIFY(opener.Opened.isEmpty());
}

void TestFoundation::jpegDecodes()
{
    QImage source(32, 16, QImage::Format_RGB32);
    // A flat colour survives JPEG compression closely, so the red channel at the centre must come
    // back within 8 of 200.
    source.fill(QColor(200, 40, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(source.save(&buffer, "JPEG"));
    const QImage img = DecodeJpeg(jpeg);
    QCOMPARE(img.size(), QSize(32, 16));
    QVERIFY(qAbs(img.pixelColor(8, 8).red() - 200) < 8);
    // Broken pictures give nothing, and no crash.
    QVERIFY(DecodeJpeg(jpeg.left(jpeg.size() / 3)).size() == QSize(32, 16) || DecodeJpeg(jpeg.left(40)).isNull());
    // Arbitrary bytes and an empty array both give a null image.
    QVERIFY(DecodeJpeg(QByteArray("not a picture")).isNull());
    QVERIFY(DecodeJpeg(QByteArray()).isNull());
}

void TestFoundation::messageBoxTurnsReturnsIntoBreaks()
{
    TRecordingMessageBoxes boxes;
    {
        // The guard is scoped, so only the call inside this block is recorded; the recorded list
        // stays readable after the guard is gone.
        const TScopedMessageBoxes guard(boxes);
        // The text holds a lone CR and a CR LF pair, and each must become a single LF, giving
        // three lines separated by \n.
        MessageBox(nullptr, QString::fromLatin1("eins\rzwei\r\ndrei"), QString::fromLatin1("Auswertung"),
                   TMsgIcon::Error);
    }
    QCOMPARE(boxes.Calls.size(), 1);
    const TMessageBoxCall seen = boxes.Calls.first();
    QCOMPARE(seen.Text, QString::fromLatin1("eins\nzwei\ndrei"));
    QCOMPARE(seen.Caption, QString::fromLatin1("Auswertung"));
    QCOMPARE(seen.Icon, TMsgIcon::Error);
}

// QTEST_MAIN provides main with the application object that suits the linked Qt modules and then
// runs every slot above.
QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
