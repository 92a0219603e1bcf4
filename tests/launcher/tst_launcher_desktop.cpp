// The launcher window on a real X display with a window manager (run through on-x-display.sh), on a
// screen of 1920 x 1200 (one test on 1280 x 1024) whose desktop sets the text resolution given in
// OLVARO_TEST_DPI.
#include "DesktopApplication.h"
#include "HighDpi.h"
#include "TransBtn.h"
#include "UnitOlvarostarter.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>

using namespace Olvaro;

class TestLauncherDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nothingIsScaled();
    void maximisedWindowPicksFontsByTheRealResolution();
    void sizeLimitsTakeTheFrameOnceKnown();
    void firstPaintIsAtTheMaximisedPlace();
    void captionsStayWholeInTheirButtons();

private:
    int FDpi = 0;
};

void TestLauncherDesktop::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (tests/common/on-x-display.sh)");
    FDpi = qEnvironmentVariableIntValue("OLVARO_TEST_DPI");
    QVERIFY(FDpi > 0);
}

void TestLauncherDesktop::nothingIsScaled()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 1.0);
    QCOMPARE(screen->geometry().size(), QSize(1920, 1200));
    QCOMPARE(ScreenPixelsPerInch(screen), FDpi);
    // Programs started from the launcher get the desktop's own scaling.
    QVERIFY(!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"));
}

void TestLauncherDesktop::maximisedWindowPicksFontsByTheRealResolution()
{
    TOlvaroStarter form;
    form.show();
    QTRY_COMPARE_WITH_TIMEOUT(form.OuterGeometry(), QRect(320, 88, 1280, 1024), 20000);
    QVERIFY(form.Maximized());
    QCOMPARE(form.ScreenPixelsPerInch(), FDpi);
    // 1280 wide: 20 point on an ordinary screen, 14 on one of more than 115 pixels per inch; and the
    // points are those of the screen's resolution.
    const int points = FDpi > 115 ? 14 : 20;
    QCOMPARE(form.EndeBtn->font().pointSize(), points);
    QCOMPARE(QFontInfo(form.EndeBtn->font()).pixelSize(), qRound(points * FDpi / 72.0));
    QCOMPARE(form.EndeBtn->devicePixelRatio(), 1.0);
}

void TestLauncherDesktop::sizeLimitsTakeTheFrameOnceKnown()
{
    TOlvaroStarter form;
    // No frame yet: the limits are the window's own.
    QCOMPARE(form.maximumSize(), QSize(1280, 1024));
    QCOMPARE(form.minimumSize(), QSize(640, 480));
    form.show();
    QTRY_VERIFY_WITH_TIMEOUT(form.Maximized() && form.OuterGeometry().size() == QSize(1280, 1024), 20000);
    // The learner drags the frame as far as it goes, either way.
    form.resize(3000, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(form.OuterGeometry().size(), QSize(1280, 1024), 20000);
    form.resize(10, 10);
    QTRY_COMPARE_WITH_TIMEOUT(form.OuterGeometry().size(), QSize(640, 480), 20000);
    QVERIFY(!form.Maximized());
}

namespace {

// The window's size at each paint.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(QWidget* Window) : FWindow(Window) { Window->installEventFilter(this); }
    QList<QSize> Painted;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FWindow && Event->type() == QEvent::Paint)
            Painted.append(FWindow->size());
        return false;
    }

private:
    QWidget* FWindow;
};

} // namespace

void TestLauncherDesktop::firstPaintIsAtTheMaximisedPlace()
{
    // On a screen the window manager maximises the window on, the learner never sees the window at its
    // designed size first.
    if (QGuiApplication::primaryScreen()->geometry().size() != QSize(1280, 1024))
        QSKIP("for a screen of 1280 x 1024");
    TOlvaroStarter form;
    TPaintWatch watch(&form);
    form.show();
    QTRY_VERIFY_WITH_TIMEOUT(!watch.Painted.isEmpty(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(form.OuterGeometry(), QRect(0, 0, 1280, 1024), 20000);
    QVERIFY(form.windowState() & Qt::WindowMaximized);
    QCOMPARE(watch.Painted.first(), form.size());
}

// The font band follows the window's width alone; on a small screen at a large text resolution its size
// would run the longest caption past both ends of its button (run on 800 x 600 at 144 dpi and on
// 640 x 480 at 120 dpi as well).
void TestLauncherDesktop::captionsStayWholeInTheirButtons()
{
    TOlvaroStarter form;
    form.show();
    QTRY_COMPARE_WITH_TIMEOUT(form.OuterGeometry(), MaximizedFrame(form.AvailableArea(), TMainForm::MaxTrackSize),
                              20000);
    QCoreApplication::processEvents();
    const int band = LauncherButtonFontSize(form.OuterGeometry().width(), FDpi, 0);
    for (TTransparentBtn* b : {form.FragenKBtn, form.GeraetBtn, form.AbwickBtn, form.AuxBtn, form.EndeBtn}) {
        const int needed = QFontMetrics(b->font(), b).horizontalAdvance(b->Caption());
        QVERIFY2(needed <= b->CaptionWidth(), qPrintable(QString::fromLatin1("%1: %2 of %3 at %4 pt")
                                                             .arg(b->Caption())
                                                             .arg(needed)
                                                             .arg(b->CaptionWidth())
                                                             .arg(b->font().pointSize())));
        // One size for all five, never above the band's.
        QCOMPARE(b->font().pointSize(), form.EndeBtn->font().pointSize());
        QVERIFY(b->font().pointSize() <= band);
    }
}

int main(int argc, char* argv[])
{
    TDesktopApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestLauncherDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_launcher_desktop.moc"
