#include "HelpWindow.h"
#include "HtmlHelp.h"
#include "WindowFrame.h"
#include "RecordingOpener.h"

#include <QDir>
#include <QScreen>
#include <QFile>
#include <QImage>
#include <QTextDocument>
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
    void pagesAndPicturesStayBounded_data();
    void pagesAndPicturesStayBounded();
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

void TestHelpWindow::pagesAndPicturesStayBounded_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pictures"); // of the five pictures, those the window loads for a laid-out page
    const QByteArray pictures = "<img src=\"bild.png\"><img src=\"/dev/zero\"><img src=\"null.png\">"
                                "<img src=\"gross.png\"><img src=\"../draussen.png\">";
    QTest::newRow("pictures: only regular files of the folder within the bound")
        << QByteArray("<html><body><p>Bilder</p>" + pictures + "</body></html>") << false << "Bilder" << 1;
    QByteArray deep = "<html><body>";
    for (int i = 0; i < 20000; ++i)
        deep += "<table><tr><td>";
    deep += "Tief";
    for (int i = 0; i < 20000; ++i)
        deep += "</td></tr></table>";
    QTest::newRow("20000 nested tables: plain text") << QByteArray(deep + "</body></html>") << true << "Tief" << 0;
    QByteArray large = "<html><head><title>T</title></head><body><p>Weit &amp; breit</p>" + pictures;
    while (large.size() < 11 * 1024 * 1024)
        large += "<p>Zeile mit etwas Text</p>\n";
    QTest::newRow("an 11 MB page: plain text") << large << true << "Weit & breit" << 0;
    QByteArray nested = "<html><body>";
    for (int i = 0; i < 8; ++i)
        nested += "<table><tr><td><ul><li>";
    QTest::newRow("nesting as pages have it: laid out") << QByteArray(nested + "Flach</body></html>") << false << "Flach" << 1;
}

void TestHelpWindow::pagesAndPicturesStayBounded()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, plain);
    QFETCH(QString, text);
    QFETCH(int, pictures);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(FDir.filePath(QString::fromLatin1("hilfe/bild.png"))));
    QVERIFY(picture.save(FDir.filePath(QString::fromLatin1("draussen.png"))));
    QFile::remove(FDir.filePath(QString::fromLatin1("hilfe/null.png")));
    QVERIFY(QFile::link(QString::fromLatin1("/dev/zero"), FDir.filePath(QString::fromLatin1("hilfe/null.png"))));
    QFile large(FDir.filePath(QString::fromLatin1("hilfe/gross.png")));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(MaxHelpPictureSize + 1));
    large.close();
    QVERIFY(Write(FPage, page));

    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    THelpWindow* w = HelpWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->ShowsPlainText(), plain);
    QVERIFY(w->Browser()->toPlainText().contains(text));
    QVERIFY(w->Browser()->toPlainText().size() <= MaxHelpPageSize);
    if (plain)
        return;
    int loaded = 0;
    for (const char* name : {"bild.png", "/dev/zero", "null.png", "gross.png", "../draussen.png"})
        loaded += !w->Browser()->document()->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name))).value<QImage>().isNull();
    QCOMPARE(loaded, pictures);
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
    const QRect p = WorkAreaPlace(area, QSize(760, 620), frame);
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
