#include "MainForm.h"
#include "ModuleEntry.h"

#include <QTest>

namespace {

class TForm : public TMainForm
{
public:
    TForm() : TMainForm(WM_USER + 398, ModuleCounting) {}

    // The simulator places its radio panel here: only on the first maximising.
    int MaximizeCalls = 0;

protected:
    void Maximize() override
    {
        ++MaximizeCalls;
        TMainForm::Maximize();
    }
};

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void maximizedFrame_data();
    void maximizedFrame();
    void screenFitsMaximum_data();
    void screenFitsMaximum();
    void wideScreenMaximisedUntilResized();
    void windowManagersMaximiseStandsInTheMiddle();
    void minimisedWindowWithoutButtonComesBack_data();
    void minimisedWindowWithoutButtonComesBack();
};

void TestMainForm::maximizedFrame_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("wide screen") << QRect(0, 0, 1920, 1200) << QRect(320, 88, 1280, 1024);
    QTest::newRow("below a panel") << QRect(0, 30, 1920, 1170) << QRect(320, 103, 1280, 1024);
    QTest::newRow("just the maximum") << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024);
    QTest::newRow("taller only") << QRect(0, 0, 1280, 1200) << QRect(0, 88, 1280, 1024);
    QTest::newRow("portrait, never beyond") << QRect(0, 0, 1024, 1280) << QRect(0, 128, 1024, 1024);
    QTest::newRow("small screen fills") << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768);
    QTest::newRow("second screen") << QRect(1920, 0, 2560, 1440) << QRect(2560, 208, 1280, 1024);
    QTest::newRow("odd margin rounds down") << QRect(0, 0, 1281, 1025) << QRect(0, 0, 1280, 1024);
}

void TestMainForm::maximizedFrame()
{
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(MaximizedFrame(area, TMainForm::MaxTrackSize), expected);
}

void TestMainForm::screenFitsMaximum_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("fits");
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << true;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << true;
    QTest::newRow("one wider") << QSize(1281, 1024) << false;
    QTest::newRow("one taller") << QSize(1280, 1025) << false;
    QTest::newRow("1920 x 1200") << QSize(1920, 1200) << false;
}

void TestMainForm::screenFitsMaximum()
{
    QFETCH(QSize, screen);
    QFETCH(bool, fits);
    QCOMPARE(ScreenFitsMaximum(screen, TMainForm::MaxTrackSize), fits);
}

void TestMainForm::wideScreenMaximisedUntilResized()
{
    TForm form;
    form.setScreenSizeOverride(QSize(1920, 1200));
    form.show();
    QTRY_COMPARE(form.ShowState(), quint8(2));
    // Maximised in the form's own sense: the window manager is not asked, it would put it in the corner.
    QVERIFY(form.Maximized());
    QVERIFY(!(form.windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(form.OuterGeometry(), QRect(320, 88, 1280, 1024));
    // A resize while maximised (the work area changed) keeps it in the middle.
    form.setScreenSizeOverride(QSize(1600, 1200));
    form.CenterOnWideScreen();
    QTRY_COMPARE(form.OuterGeometry(), QRect(160, 88, 1280, 1024));

    // The learner resizes it: it is an ordinary window from then on and stays where it was put.
    form.resize(900, 700);
    QTRY_COMPARE(form.size(), QSize(900, 700));
    QVERIFY(!form.Maximized());
    const QRect restored = form.geometry();
    form.CenterOnWideScreen();
    QCOMPARE(form.geometry(), restored);
}

void TestMainForm::windowManagersMaximiseStandsInTheMiddle()
{
    TForm form;
    form.setScreenSizeOverride(QSize(1920, 1200));
    form.show();
    QTRY_COMPARE(form.ShowState(), quint8(2));
    form.resize(900, 700);
    QTRY_VERIFY(!form.Maximized());
    // The frame's maximise button: on a screen larger than the maximum it means the middle.
    form.setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!(form.windowState() & Qt::WindowMaximized));
    QVERIFY(form.Maximized());
    QTRY_COMPARE(form.OuterGeometry(), QRect(320, 88, 1280, 1024));
    QCOMPARE(form.MaximizeCalls, 1);
}

void TestMainForm::minimisedWindowWithoutButtonComesBack_data()
{
    QTest::addColumn<bool>("withoutButton");
    QTest::newRow("module window, no minimise button") << true;
    QTest::newRow("launcher window keeps its button") << false;
}

void TestMainForm::minimisedWindowWithoutButtonComesBack()
{
    QFETCH(bool, withoutButton);
    TForm form;
    if (withoutButton)
        RemoveMinimizeButton(&form);
    form.show();
    QTRY_COMPARE(form.ShowState(), quint8(2));
    // As a window manager that ignores the missing button would do it.
    form.setWindowState(form.windowState() | Qt::WindowMinimized);
    if (withoutButton) {
        QTRY_VERIFY(!(form.windowState() & Qt::WindowMinimized));
        QVERIFY(form.isVisible());
        // Maximised as before, without the first show's maximising once more.
        QVERIFY(form.windowState() & Qt::WindowMaximized);
        QCOMPARE(form.MaximizeCalls, 1);
    } else {
        QTest::qWait(50);
        QVERIFY(form.windowState() & Qt::WindowMinimized);
    }
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
