// The launcher window on a real X display with a window manager (run through on-x-display.sh), on a
// screen of 1920 x 1200 (one test on 1280 x 1024) whose desktop sets the text resolution given in
// OLVARO_TEST_DPI.
#include "DesktopApplication.h"
#include "HighDpi.h"
#include "TransBtn.h"
#include "UnitOlvarostarter.h"

#include <QFontInfo>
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

int main(int argc, char* argv[])
{
    TDesktopApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestLauncherDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_launcher_desktop.moc"
