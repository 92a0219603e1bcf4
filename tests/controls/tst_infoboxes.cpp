/*
 * Checks the about and contact boxes: their texts, sizes and layout, the contact box's links, and
 * that each box deletes itself when closed. A box closes by its button or, for the about box, by
 * its timer. A test clock drives that timer, a recording opener catches opened links, and
 * FlushDeletes delivers deferred deletions. Each test then reads a QPointer to see whether its box
 * is gone.
 */
#include "InfoBoxes.h"
#include "Hints.h"
#include "Image.h"
#include "KURL2.h"
#include "Panel.h"
#include "RecordingOpener.h"
#include "Screen.h"
#include "TestClock.h"
#include "entschl.h"
#include "stylesb.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <optional>

namespace {

QImage Icon()
{
    // A solid 32 x 32 picture, so the box's icon can be compared with it and its painted area
    // found on a white canvas.
    QImage I(32, 32, QImage::Format_RGB32);
    I.fill(Qt::darkCyan);
    return I;
}

void FlushDeletes()
{
    // Boxes close through deferred deletion, so those events are delivered here before a test
    // checks that its QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int OpenDialogs()
{
    int Count = 0;
    // topLevelWidgets also lists hidden widgets, so a box that was only hidden and not deleted
    // still counts.
    for (QWidget* W : QApplication::topLevelWidgets())
        Count += qobject_cast<QDialog*>(W) ? 1 : 0;
    return Count;
}

} // namespace

class TestInfoBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aboutBoxShowsTheModulesTexts_data();
    void aboutBoxShowsTheModulesTexts();
    void aboutBoxClosesItselfAfterTenSeconds();
    void closingEarlyTakesTheTimerAlong();
    void contactBoxLinks();
    void boxesLeaveNothingBehind();
    void iconsKeepTheirShapeAndClearOfTheTitle();
};

void TestInfoBoxes::aboutBoxShowsTheModulesTexts_data()
{
    QTest::addColumn<bool>("themed");
    QTest::newRow("classic desktop: flat button") << false;
    QTest::newRow("themed desktop: raised button") << true;
}

void TestInfoBoxes::aboutBoxShowsTheModulesTexts()
{
    QFETCH(bool, themed);
    // Only the themed flag changes between the rows; the button is flat exactly when the desktop
    // is not themed.
    TAboutBoxTexts Texts{QString::fromLatin1(ScrambledNotice), QStringLiteral("Windows XP"), QStringLiteral("K. Berater"),
                         {Icon(), QPixmap(), 3, themed}};
    QPointer<TAboutBoxBase> Box = new TAboutBoxBase(nullptr, Texts);
    QCOMPARE(Box->windowTitle(), QStringLiteral(" Programminformation"));
    QCOMPARE(Box->size(), QSize(298, 268));
    // Without close or minimise/maximise buttons, the box can only be left through its own button
    // or its timer.
    QVERIFY(!(Box->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(Box->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(Box->Label1->text(), QStringLiteral("2.5.03"));
    QCOMPARE(Box->Label4->text(), QStringLiteral("2004-2013 by Morvane"));
    QCOMPARE(Box->Label10->text(), QStringLiteral("Windows XP"));
    QCOMPARE(Box->Label9->text(), QStringLiteral("K. Berater"));
    QCOMPARE(Box->ProgramIcon->Picture(), Icon());
    QCOMPARE(Box->BitBtn1->Flat(), !themed);
    QCOMPARE(Box->BitBtn1->Caption(), QStringLiteral("&Schließen"));
    QCOMPARE(Box->Panel3->geometry(), QRect(8, 215, 281, 46));
    Box->BitBtn1Click(nullptr);
    FlushDeletes();
    QVERIFY(Box.isNull());
}

void TestInfoBoxes::aboutBoxClosesItselfAfterTenSeconds()
{
    TTestClock Clock;
    QPointer<TAboutBoxBase> Box = new TAboutBoxBase(nullptr, TAboutBoxTexts{});
    // Four seconds pass before showing; 5999 ms more reaches 9999 ms and the box is still there,
    // and one more millisecond completes the ten seconds since creation.
    Clock.Advance(4000); // the ten seconds run from creation, not from showing
    Box->show();
    Clock.Advance(5999);
    FlushDeletes();
    QVERIFY(Box && Box->isVisible());
    Clock.Advance(1);
    FlushDeletes();
    QVERIFY(Box.isNull());
}

void TestInfoBoxes::closingEarlyTakesTheTimerAlong()
{
    TTestClock Clock;
    QPointer<TAboutBoxBase> Box = new TAboutBoxBase(nullptr, TAboutBoxTexts{});
    Box->show();
    Clock.Advance(3000);
    // Taken before closing, so the test can see that the timer is deleted along with the box; the
    // 20 seconds advanced afterwards must find no timer left to fire.
    QPointer<TTimer> Timer = Box->Timer1;
    Box->BitBtn1Click(nullptr);
    FlushDeletes();
    QVERIFY(Box.isNull());
    QVERIFY(Timer.isNull());
    Clock.Advance(20000);
}

void TestInfoBoxes::contactBoxLinks()
{
    TRecordingOpener Opener;
    // Kept in an optional so the guard can be reset after the two OpenLink calls, ending the
    // capture before the recorded list is compared.
    std::optional<TScopedDesktopOpener> Guard(std::in_place, Opener);
    QPointer<TContactBoxBase> Box = new TContactBoxBase(nullptr, TContactBoxTexts{MakerContact(), crDrag, {Icon(), QPixmap(), 3, false}});
    QCOMPARE(Box->windowTitle(), QStringLiteral(" Kontakt"));
    QCOMPARE(Box->size(), QSize(327, 240));
    QCOMPARE(Box->Label4->text(), MakerContact().Address[0]);
    QCOMPARE(Box->KURL21->pos(), QPoint(153, 148));
    // crDrag is passed as the link cursor and shows as Qt's drag-copy shape.
    QCOMPARE(Box->KURL21->cursor().shape(), Qt::DragCopyCursor);
    // Line breaks inside the hint are carriage returns.
    QCOMPARE(GetShortHint(GetHint(Box->KURL21)), QStringLiteral("Rufen Sie hier direkt\rIhren eMail-Client\rauf um eine Mail an\rMorvane zu senden"));
    QCOMPARE(GetLongHint(GetHint(Box->KURL22)), QString());
    Box->KURL21->OpenLink();
    Box->KURL22->OpenLink();
    Guard.reset();
    QCOMPARE(Opener.Opened, QList<QUrl>({QUrl(QStringLiteral("mailto:vhf@morvane.example")),
                                         QUrl(QStringLiteral("http://www.morvane.example"))}));
    Box->OKButtonClick(nullptr);
    FlushDeletes();
    QVERIFY(Box.isNull());
}

void TestInfoBoxes::boxesLeaveNothingBehind()
{
    TTestClock Clock;
    // Each of the three rounds shows both boxes, closes the contact box with OK and lets ten
    // seconds close the about box; no dialog may remain afterwards.
    for (int i = 0; i < 3; ++i) {
        auto* About = new TAboutBoxBase(nullptr, TAboutBoxTexts{});
        auto* Contact = new TContactBoxBase(nullptr, TContactBoxTexts{MakerContact(), 0, {}});
        About->show();
        Contact->show();
        Contact->OKButtonClick(nullptr);
        Clock.Advance(10000);
        FlushDeletes();
        QCOMPARE(OpenDialogs(), 0);
    }
}

namespace {

// Where the picture control put its picture, in its parent's coordinates.
QRect PaintedIcon(TImage* Image)
{
    // Because the canvas is white, any pixel that is not pure white belongs to the painted icon,
    // and the union of those pixels gives its bounds.
    QImage Canvas(Image->size(), QImage::Format_RGB32);
    Canvas.fill(Qt::white);
    Image->render(&Canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect Painted;
    for (int y = 0; y < Canvas.height(); ++y)
        for (int x = 0; x < Canvas.width(); ++x)
            if (Canvas.pixel(x, y) != qRgb(255, 255, 255))
                Painted |= QRect(x, y, 1, 1);
    // Moved from the control's own coordinates into its parent's, so it can be compared with the
    // labels' geometry.
    return Painted.translated(Image->pos());
}

} // namespace

void TestInfoBoxes::iconsKeepTheirShapeAndClearOfTheTitle()
{
    auto* About = new TAboutBoxBase(nullptr, TAboutBoxTexts{{}, {}, {}, {Icon(), QPixmap(), 3, false}});
    const QRect Shown = PaintedIcon(About->ProgramIcon);
    QCOMPARE(Shown.topLeft(), QPoint(28, 13));
    // Equal width and height mean the square icon was not stretched to the control's shape.
    QCOMPARE(Shown.width(), Shown.height());
    QVERIFY2(Shown.width() >= 32, "no smaller than the icon itself");
    // Each label on the title line must stay clear of the icon; on failure the label's object name
    // is printed.
    for (QLabel* Title : {About->ProduktName, About->Label2, About->Version, About->Label1})
        QVERIFY2(!Shown.intersects(Title->geometry()), qPrintable(Title->objectName()));
    delete About;

    auto* Contact = new TContactBoxBase(nullptr, TContactBoxTexts{MakerContact(), 0, {Icon(), QPixmap(), 3, false}});
    const QRect Small = PaintedIcon(Contact->IconN);
    // In the contact box the icon starts at (20, 10) and must not overlap Label1.
    QCOMPARE(Small.topLeft(), QPoint(20, 10));
    QCOMPARE(Small.width(), Small.height());
    QVERIFY(!Small.intersects(Contact->Label1->geometry()));
    delete Contact;
}

QTEST_MAIN(TestInfoBoxes)
#include "tst_infoboxes.moc"
