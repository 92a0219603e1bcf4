#include "ControlTest.h"
#include "DoubleClick.h"
#include "SysColors.h"
#include "TransBtn.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QColor Back(255, 0, 255);

QImage Render(TTransparentBtn& Button)
{
    return PaintControl(Button, Back);
}

// Columns covered by text pixels (not background, not the frame colours).
QPair<int, int> TextColumns(const QImage& Img, int Inset)
{
    int first = -1, last = -1;
    for (int x = Inset; x < Img.width() - Inset; ++x)
        for (int y = Inset; y < Img.height() - Inset; ++y)
            if (Img.pixelColor(x, y) != Back) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestTransparentBtn : public QObject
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
};

void TestTransparentBtn::buttonDefaults()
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

void TestTransparentBtn::buttonRaisedPixels()
{
    TTransparentBtn b;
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

void TestTransparentBtn::buttonSquareCorners()
{
    TTransparentBtn b;
    b.resize(20, 20);
    b.setRoundedCorners(false);
    const QImage img = Render(b);
    for (QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19)})
        QCOMPARE(img.pixelColor(p), QColor(Qt::black));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            QVERIFY(img.pixelColor(x, y) != QColor(Qt::white) || (x > 0 && y > 0 && x < 19 && y < 19));
}

void TestTransparentBtn::buttonPressedPixels()
{
    TTransparentBtn b;
    b.resize(20, 20);
    b.setBevelWidth(2);
    b.SetPressed(true);
    QVERIFY(b.DrawnDown());
    const QImage img = Render(b);
    const QColor hi = clBtnHighlight(), sh = clBtnShadow(), black(Qt::black);
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::white));
    // The extra frame in the bottom colour, the outline drawn over everything last.
    QCOMPARE(img.pixelColor(1, 1), sh);
    QCOMPARE(img.pixelColor(18, 1), sh);
    QCOMPARE(img.pixelColor(1, 18), sh);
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

void TestTransparentBtn::buttonDisabled()
{
    TTransparentBtn b;
    b.resize(60, 40);
    b.setFont(QFont(QString::fromLatin1("Liberation Sans"), 20));
    b.setCaption(QString::fromLatin1("HH"));
    b.setEnabled(false);
    b.SetPressed(true);
    QVERIFY(!b.Pressed() && !b.DrawnDown());
    const QImage img = Render(b);
    QCOMPARE(img.pixelColor(5, 0), clBtnShadow());
    QCOMPARE(img.pixelColor(0, 5), clBtnShadow());
    // The caption is drawn in the shadow colour too (allow the edge pixels of the glyph).
    bool shadowText = false;
    for (int y = 6; y < 34; ++y)
        for (int x = 6; x < 54; ++x)
            shadowText = shadowText || img.pixelColor(x, y) == clBtnShadow();
    QVERIFY(shadowText);
}

void TestTransparentBtn::buttonCaptionIsLiteral()
{
    TTransparentBtn b;
    b.resize(200, 30);
    b.setBevelWidth(1);
    b.setAlignment(TTransparentBtn::taLeftJustify);
    // An ampersand alone would vanish if it were taken as a mnemonic marker.
    b.setCaption(QString::fromLatin1("&"));
    QVERIFY(TextColumns(Render(b), 3).first >= 0);
    // A tab is expanded, so the text is wider than without it.
    b.setCaption(QString::fromLatin1("a\tb"));
    const auto withTab = TextColumns(Render(b), 3);
    b.setCaption(QString::fromLatin1("a b"));
    const auto withBlank = TextColumns(Render(b), 3);
    QVERIFY(withTab.second - withTab.first > withBlank.second - withBlank.first + 10);
}

void TestTransparentBtn::buttonMouse()
{
    TTransparentBtn b;
    b.resize(50, 40);
    bool drawnDownInClick = false;
    QSignalSpy clicks(&b, &TTransparentBtn::OnClick);
    connect(&b, &TTransparentBtn::OnClick, this, [&] { drawnDownInClick = b.DrawnDown(); });

    SendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    QVERIFY(!b.Pressed());
    SendMouse(&b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);

    SendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(b.Pressed() && b.DrawnDown());
    // One pixel left of and above the control still counts as inside.
    SendMouse(&b, QEvent::MouseMove, QPoint(-1, -1), Qt::NoButton, Qt::LeftButton);
    QVERIFY(b.DrawnDown());
    SendMouse(&b, QEvent::MouseMove, QPoint(-2, 5), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!b.DrawnDown() && b.Pressed());
    SendMouse(&b, QEvent::MouseMove, QPoint(48, 38), Qt::NoButton, Qt::LeftButton);
    QVERIFY(b.DrawnDown());
    // The last column is outside.
    SendMouse(&b, QEvent::MouseMove, QPoint(49, 10), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!b.DrawnDown());
    SendMouse(&b, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    SendMouse(&b, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(drawnDownInClick);
    QVERIFY(!b.Pressed() && !b.DrawnDown());

    // Released outside: no click.
    SendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&b, QEvent::MouseButtonRelease, QPoint(80, 5), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!b.Pressed());
}

void TestTransparentBtn::buttonDoubleClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("eventAlone"); // only the double-click event, as QTest's widget overload sends it
    QTest::addColumn<QString>("expected");
    QTest::newRow("left") << Qt::LeftButton << false << "click dbl";
    QTest::newRow("right") << Qt::RightButton << false << "";
    QTest::newRow("left, the event alone") << Qt::LeftButton << true << "dbl";
    QTest::newRow("right, the event alone") << Qt::RightButton << true << "";
}

void TestTransparentBtn::buttonDoubleClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, eventAlone);
    QFETCH(QString, expected);
    // One click and then the double-click event: the second press clicks no more.
    TTransparentBtn b;
    b.resize(50, 40);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    QStringList seen;
    bool pressedAfterDbl = false;
    connect(&b, &TTransparentBtn::OnClick, this, [&] { seen.append(QString::fromLatin1("click")); });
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
    QCOMPARE(pressedAfterDbl, button == Qt::LeftButton);
    QVERIFY(!b.Pressed() && !b.DrawnDown());
    // The next single click is a click again.
    seen.clear();
    QTest::mouseClick(b.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10), 1000);
    QCOMPARE(seen, QStringList{QString::fromLatin1("click")});
}

QTEST_MAIN(TestTransparentBtn)
#include "tst_transbtn.moc"
