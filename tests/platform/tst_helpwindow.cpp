#include "HelpWindow.h"
#include "HtmlHelp.h"
#include "RecordingOpener.h"

#include <QDir>
#include <QScreen>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// A page long enough to scroll, with one section far down and links of every kind.
QByteArray LongPage()
{
    QByteArray page = "<html><head><title>Testhilfe</title></head><body><h1>Anfang</h1>"
                      "<p><a href=\"https://example.org/viz\">Web</a> <a href=\"mailto:info@example.org\">Post</a> "
                      "<a href=\"#geraetebedienung\">Sprung</a> <a href=\"zwei.html\">Zwei</a> "
                      "<a href=\"../draussen.html\">Draussen</a></p>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Zeile " + QByteArray::number(i) + "</p>";
    page += "<h2 id=\"geraetebedienung\">Gerätebedienung</h2>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Zeile " + QByteArray::number(i) + "</p>";
    return page + "</body></html>";
}

bool Write(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size();
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void contextsOpenTheirSections_data();
    void contextsOpenTheirSections();
    void shippedPageHasEveryModuleSection();
    void missingOrEmptyFileOpensNothing_data();
    void missingOrEmptyFileOpensNothing();
    void oneWindowPerPageClosedByQuit();
    void linksStayInTheHelpFolderOrGoToTheDesktop();
    void helpOfAModalWindowCanBeUsedAndGoesWithIt();
    void placeOnTheWorkArea_data();
    void placeOnTheWorkArea();
    void windowFitsTheWorkArea();

private:
    QTemporaryDir FDir;
    QString FPage;
    TRecordingOpener FOpener;
    TScopedDesktopOpener FOpenerGuard{FOpener};
};

void TestHelpWindow::init()
{
    QVERIFY(FDir.isValid());
    QVERIFY(QDir().mkpath(FDir.filePath(QString::fromLatin1("hilfe"))));
    FPage = FDir.filePath(QString::fromLatin1("hilfe/Hilfe.html"));
    QVERIFY(Write(FPage, LongPage()));
    QVERIFY(Write(FDir.filePath(QString::fromLatin1("hilfe/zwei.html")), "<html><body>Zweite Seite</body></html>"));
    QVERIFY(Write(FDir.filePath(QString::fromLatin1("draussen.html")), "<html><body>Draussen</body></html>"));
    FOpener.Opened.clear();
}

void TestHelpWindow::cleanup()
{
    HtmlHelp(QString(), HH_CLOSE_ALL, 0);
}

void TestHelpWindow::contextsOpenTheirSections_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<qintptr>("data");
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("simulator context") << int(HH_HELP_CONTEXT) << qintptr(HelpContextSimulator) << true;
    QTest::newRow("unknown context: top") << int(HH_HELP_CONTEXT) << qintptr(4711) << false;
    QTest::newRow("topic: top") << int(HH_DISPLAY_TOPIC) << qintptr(HelpContextSimulator) << false;
    QTest::newRow("index: top") << int(HH_DISPLAY_INDEX) << qintptr(0) << false;
}

void TestHelpWindow::contextsOpenTheirSections()
{
    QFETCH(int, command);
    QFETCH(qintptr, data);
    QFETCH(bool, scrolled);
    QVERIFY(HtmlHelp(FPage, command, data));
    QCOMPARE(HelpWindows().size(), 1);
    THelpWindow* w = HelpWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QString::fromLatin1("Testhilfe"));
    QVERIFY(w->Browser()->isReadOnly());
    QCOMPARE(w->Browser()->verticalScrollBar()->value() > 0, scrolled);
    QVERIFY(FOpener.Opened.isEmpty());
}

void TestHelpWindow::shippedPageHasEveryModuleSection()
{
    QFile page(QString::fromLatin1(HELP_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    for (int context : {int(HelpContextCatalogue), int(HelpContextSimulator), int(HelpContextProcedures)}) {
        const QString anchor = HelpAnchorForContext(context);
        QVERIFY2(!anchor.isEmpty(), QByteArray::number(context).constData());
        QVERIFY2(html.contains("id=\"" + anchor.toLatin1() + '"'), qPrintable(anchor));
    }
}

void TestHelpWindow::missingOrEmptyFileOpensNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("no help file") << QString();
    QTest::newRow("missing page") << QString::fromLatin1("/nonexistent/Hilfe.html");
    QTest::newRow("a folder") << QDir::tempPath();
}

void TestHelpWindow::missingOrEmptyFileOpensNothing()
{
    QFETCH(QString, file);
    QVERIFY(!HtmlHelp(file, HH_HELP_CONTEXT, HelpContextCatalogue));
    QVERIFY(HelpWindows().isEmpty());
    QVERIFY(FOpener.Opened.isEmpty());
}

void TestHelpWindow::oneWindowPerPageClosedByQuit()
{
    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    QVERIFY(HtmlHelp(FPage, HH_HELP_CONTEXT, HelpContextSimulator));
    QCOMPARE(HelpWindows().size(), 1);
    QPointer<THelpWindow> w = HelpWindows().first();
    QVERIFY(w->isVisible());
    QVERIFY(!w->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(HtmlHelp(QString(), HH_CLOSE_ALL, 0));
    QVERIFY(w.isNull());
    QVERIFY(HelpWindows().isEmpty());
    // Closed by the learner, the window is gone and the next request opens a new one.
    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    w = HelpWindows().first();
    QTest::keyClick(w->Browser(), Qt::Key_Escape);
    QTRY_VERIFY(w.isNull());
}

void TestHelpWindow::linksStayInTheHelpFolderOrGoToTheDesktop()
{
    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    THelpWindow* w = HelpWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->LinkClicked(QUrl(QString::fromLatin1("https://example.org/viz")));
    w->LinkClicked(QUrl(QString::fromLatin1("mailto:info@example.org")));
    QCOMPARE(FOpener.Opened, (QList<QUrl>{QUrl(QString::fromLatin1("https://example.org/viz")),
                                          QUrl(QString::fromLatin1("mailto:info@example.org"))}));
    w->LinkClicked(QUrl(QString::fromLatin1("#geraetebedienung")));
    QVERIFY(w->Browser()->verticalScrollBar()->value() > 0);
    // A page outside the help folder is neither shown nor handed on.
    w->LinkClicked(QUrl(QString::fromLatin1("../draussen.html")));
    QCOMPARE(QFileInfo(w->Browser()->source().toLocalFile()).fileName(), QString::fromLatin1("Hilfe.html"));
    w->LinkClicked(QUrl(QString::fromLatin1("zwei.html")));
    QVERIFY(w->Browser()->toPlainText().contains(QLatin1String("Zweite Seite")));
    QCOMPARE(FOpener.Opened.size(), 2);
}

void TestHelpWindow::helpOfAModalWindowCanBeUsedAndGoesWithIt()
{
    auto* modal = new QWidget;
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    QVERIFY(QTest::qWaitForWindowExposed(modal));
    QVERIFY(HtmlHelp(FPage, HH_HELP_CONTEXT, HelpContextSimulator));
    QPointer<THelpWindow> w = HelpWindows().first();
    QCOMPARE(w->parentWidget(), modal);
    QVERIFY(w->isWindow());
    delete modal;
    QVERIFY(w.isNull());
}

void TestHelpWindow::placeOnTheWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("place");
    const QMargins openbox(1, 22, 1, 5);
    QTest::newRow("large screen: the design size, centred") << QRect(0, 0, 1280, 1024) << openbox
                                                            << QRect(260, 210, 760, 620);
    QTest::newRow("800x600: as tall as the frame leaves room for") << QRect(0, 0, 800, 600) << openbox
                                                                   << QRect(20, 22, 760, 573);
    QTest::newRow("640x480: narrower too") << QRect(0, 0, 640, 480) << openbox << QRect(1, 22, 638, 453);
    QTest::newRow("a panel at the top") << QRect(0, 30, 800, 570) << openbox << QRect(20, 52, 760, 543);
    QTest::newRow("frame not known") << QRect(0, 0, 800, 600) << QMargins() << QRect(20, 0, 760, 600);
}

void TestHelpWindow::placeOnTheWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QMargins, frame);
    QFETCH(QRect, place);
    const QRect p = HelpWindowPlace(area, QSize(760, 620), frame);
    QCOMPARE(p, place);
    QVERIFY(area.contains(p.marginsAdded(frame)));
}

// With the window manager's frame around it, the window stays on the screen's work area (run on X
// displays of 800 x 600 and 640 x 480 as well).
void TestHelpWindow::windowFitsTheWorkArea()
{
    HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0);
    THelpWindow* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<THelpWindow*>(top); h && h->isVisible())
            w = h;
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect area = w->screen()->availableGeometry();
    // Under a window manager the frame comes a moment after the window.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QTRY_VERIFY(w->frameGeometry() != w->geometry());
    QTRY_VERIFY2(area.contains(w->frameGeometry()),
                 qPrintable(QString::fromLatin1("%1,%2 %3x%4")
                                .arg(w->frameGeometry().x())
                                .arg(w->frameGeometry().y())
                                .arg(w->frameGeometry().width())
                                .arg(w->frameGeometry().height())));
    QVERIFY(w->width() > area.width() / 2);
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
