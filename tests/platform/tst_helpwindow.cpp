/*
 * Tests the help window that HtmlHelp opens. init writes a small help folder into a temporary
 * directory, and each test asks HtmlHelp to open a page with a command and a context. The test
 * then checks the one window that HelpWindows lists: its browser, its scroll position, and which
 * URLs reached the recording desktop opener. cleanup closes every help window with HH_CLOSE_ALL,
 * so each test starts with none open. Other tests cover the bounds on page size, nesting, pictures
 * and layout work, the plain-text fallback HtmlPlainText, and how WorkAreaPlace fits the framed
 * window onto a screen's work area.
 */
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
#include <QTextBlock>
#include <QTextBrowser>

#include <sys/stat.h>

namespace {

// A page long enough to scroll, with one section far down and links of every kind.
QByteArray LongPage()
{
    // Each link kind has its own check in linksStayInTheHelpFolderOrGoToTheDesktop. The web and
    // mail links go to the opener, the anchor scrolls, zwei.html loads in the window, and
    // ../draussen.html leaves the folder and is refused.
    QByteArray page = "<html><head><title>Testhilfe</title></head><body><h1>Anfang</h1>"
                      "<p><a href=\"https://example.org/viz\">Web</a> <a href=\"mailto:info@example.org\">Post</a> "
                      "<a href=\"#geraetebedienung\">Sprung</a> <a href=\"zwei.html\">Zwei</a> "
                      "<a href=\"../draussen.html\">Draussen</a></p>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Zeile " + QByteArray::number(i) + "</p>";
    // The simulator-context row of contextsOpenTheirSections expects a scroll, and this heading,
    // with 200 paragraphs above it, is the page's only id to scroll to.
    page += "<h2 id=\"geraetebedienung\">Gerätebedienung</h2>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Zeile " + QByteArray::number(i) + "</p>";
    return page + "</body></html>";
}

// Opening WriteOnly truncates an existing file, so tests can overwrite FPage with their own page.
// The result is false if the file cannot be opened or fewer bytes than given were written.
bool Write(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size();
}

} // namespace

// QTest runs each private slot as a test, calls init before it and cleanup after it, and runs a
// _data slot first to supply rows.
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
    void picturesByAbsolutePathAreRefused();
    void picturesOfAPageStayBounded();
    void layoutBounds_data();
    void layoutBounds();
    void plainTextOfAPage();
    void placeOnTheWorkArea_data();
    void placeOnTheWorkArea();
    void windowFitsTheWorkArea();

private:
    // One temporary directory serves every test and is removed only with the test object. Files a
    // test leaves, such as pictures or links, are still there for the tests after it.
    QTemporaryDir FDir;
    QString FPage;
    TRecordingOpener FOpener;
    // Declared after FOpener, so it is constructed after the recorder and destroyed before it.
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
    // Clears the recorder so each test counts only the URLs its own requests handed on.
    FOpener.Opened.clear();
}

void TestHelpWindow::cleanup()
{
    // The return value is ignored here, because a test may have left no window open.
    HtmlHelp(QString(), HH_CLOSE_ALL, 0);
}

void TestHelpWindow::contextsOpenTheirSections_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<qintptr>("data");
    QTest::addColumn<bool>("scrolled");
    // Only HH_HELP_CONTEXT with a known context scrolls. An unknown context, HH_DISPLAY_TOPIC
    // (even with the simulator context as data) and HH_DISPLAY_INDEX all show the top of the page.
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
    // The title comes from the page's title element.
    QCOMPARE(w->windowTitle(), QString::fromLatin1("Testhilfe"));
    QVERIFY(w->Browser()->isReadOnly());
    // A scroll bar value above zero means the view has moved away from the top.
    QCOMPARE(w->Browser()->verticalScrollBar()->value() > 0, scrolled);
    QVERIFY(FOpener.Opened.isEmpty());
}

void TestHelpWindow::shippedPageHasEveryModuleSection()
{
    // HELP_PAGE names the shipped page. Each of the three module contexts must map to a non-empty
    // anchor that the file carries as an id attribute.
    QFile page(QString::fromLatin1(HELP_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    for (int context : {int(HelpContextCatalogue), int(HelpContextSimulator), int(HelpContextProcedures)}) {
        const QString anchor = HelpAnchorForContext(context);
        QVERIFY2(!anchor.isEmpty(), QByteArray::number(context).constData());
        // A raw byte search for id="anchor", so an id written with single quotes would not be
        // found.
        QVERIFY2(html.contains("id=\"" + anchor.toLatin1() + '"'), qPrintable(anchor));
    }
}

void TestHelpWindow::missingOrEmptyFileOpensNothing_data()
{
    QTest::addColumn<QString>("file");
    // Three names that cannot be shown: an empty name, a path that does not exist, and a
    // directory.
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
    // A second request for the same page reuses the window, so the count stays at one.
    QVERIFY(HtmlHelp(FPage, HH_HELP_CONTEXT, HelpContextSimulator));
    QCOMPARE(HelpWindows().size(), 1);
    QPointer<THelpWindow> w = HelpWindows().first();
    QVERIFY(w->isVisible());
    // With WA_QuitOnClose unset, Qt leaves this window out when it decides whether closing the
    // last window quits the application.
    QVERIFY(!w->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(HtmlHelp(QString(), HH_CLOSE_ALL, 0));
    // QPointer turns null only once the window is deleted, so this checks destruction, not merely
    // hiding.
    QVERIFY(w.isNull());
    QVERIFY(HelpWindows().isEmpty());
    // Closed by the learner, the window is gone and the next request opens a new one.
    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    w = HelpWindows().first();
    QTest::keyClick(w->Browser(), Qt::Key_Escape);
    // QTRY_VERIFY keeps polling the event loop until timeout, which allows for deletion that
    // happens later rather than at once.
    QTRY_VERIFY(w.isNull());
}

void TestHelpWindow::linksStayInTheHelpFolderOrGoToTheDesktop()
{
    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    THelpWindow* w = HelpWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // LinkClicked is called directly, with the same URL as the page's link.
    w->LinkClicked(QUrl(QString::fromLatin1("https://example.org/viz")));
    w->LinkClicked(QUrl(QString::fromLatin1("mailto:info@example.org")));
    QCOMPARE(FOpener.Opened, (QList<QUrl>{QUrl(QString::fromLatin1("https://example.org/viz")),
                                          QUrl(QString::fromLatin1("mailto:info@example.org"))}));
    w->LinkClicked(QUrl(QString::fromLatin1("#geraetebedienung")));
    QVERIFY(w->Browser()->verticalScrollBar()->value() > 0);
    // A page outside the help folder is neither shown nor handed on.
    w->LinkClicked(QUrl(QString::fromLatin1("../draussen.html")));
    // The refused link leaves Hilfe.html as the source.
    QCOMPARE(QFileInfo(w->Browser()->source().toLocalFile()).fileName(), QString::fromLatin1("Hilfe.html"));
    w->LinkClicked(QUrl(QString::fromLatin1("zwei.html")));
    QVERIFY(w->Browser()->toPlainText().contains(QLatin1String("Zweite Seite")));
    // Still two: neither link inside the folder nor the refused one was handed to the desktop.
    QCOMPARE(FOpener.Opened.size(), 2);
}

void TestHelpWindow::helpOfAModalWindowCanBeUsedAndGoesWithIt()
{
    auto* modal = new QWidget;
    // An application-modal window blocks input to every other window except its own children.
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    QVERIFY(QTest::qWaitForWindowExposed(modal));
    QVERIFY(HtmlHelp(FPage, HH_HELP_CONTEXT, HelpContextSimulator));
    QPointer<THelpWindow> w = HelpWindows().first();
    // The help window is parented to the active modal window, which keeps it usable while that
    // window is up.
    QCOMPARE(w->parentWidget(), modal);
    // It stays a top-level window despite having a parent.
    QVERIFY(w->isWindow());
    delete modal;
    // Deleting the modal window deletes its child help window with it.
    QVERIFY(w.isNull());
}

void TestHelpWindow::pagesAndPicturesStayBounded_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pictures"); // of the five pictures, those the window loads for a laid-out page
    // The five pictures are a regular file in the folder, a device named by absolute path, a link
    // to that device, a file one byte over MaxHelpPictureSize, and a file one folder up. outside
    // names an existing picture outside the folder by its absolute path.
    const QByteArray pictures = "<img src=\"bild.png\"><img src=\"/dev/zero\"><img src=\"null.png\">"
                                "<img src=\"gross.png\"><img src=\"../draussen.png\">";
    const QByteArray outside = "<img src=\"" + QFile::encodeName(FDir.filePath(QString::fromLatin1("draussen.png"))) + "\">";
    QTest::newRow("pictures: only regular files of the folder within the bound")
        << QByteArray("<html><body><p>Bilder</p>" + pictures + outside + "</body></html>") << false << "Bilder" << 1;
    QByteArray deep = "<html><body>";
    for (int i = 0; i < 2000; ++i)
        deep += "<table><tr><td>";
    deep += "Tief";
    for (int i = 0; i < 2000; ++i)
        deep += "</td></tr></table>";
    // Plain-text rows return before the picture check, so their count of 0 is never compared.
    QTest::newRow("2000 nested tables: plain text") << QByteArray(deep + "</body></html>") << true << "Tief" << 0;
    QByteArray large = "<html><head><title>T</title></head><body><p>Weit &amp; breit</p>" + pictures;
    while (large.size() < 11 * 1024 * 1024)
        large += "<p>Zeile mit etwas Text</p>\n";
    // Grown past 11 * 1024 * 1024 bytes, the page is expected as plain text, with the &amp; entity
    // shown as '&'.
    QTest::newRow("an 11 MB page: plain text") << large << true << "Weit & breit" << 0;
    QByteArray nested = "<html><body>";
    for (int i = 0; i < 8; ++i)
        nested += "<table><tr><td><ul><li>";
    // This page names no picture. The expected 1 comes from the check asking the document for
    // bild.png, since QTextDocument::resource calls loadResource for anything not yet cached.
    QTest::newRow("nesting as pages have it: laid out") << QByteArray(nested + "Flach</body></html>") << false << "Flach" << 1;
}

void TestHelpWindow::pagesAndPicturesStayBounded()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, plain);
    QFETCH(QString, text);
    QFETCH(int, pictures);
    // A 4 by 4 red picture is the marker: a loaded picture counts only if it has exactly this
    // size.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(FDir.filePath(QString::fromLatin1("hilfe/bild.png"))));
    QVERIFY(picture.save(FDir.filePath(QString::fromLatin1("draussen.png"))));
    // A link left by an earlier row is removed first, because QFile::link returns false when the
    // name already exists.
    QFile::remove(FDir.filePath(QString::fromLatin1("hilfe/null.png")));
    QVERIFY(QFile::link(QString::fromLatin1("/dev/zero"), FDir.filePath(QString::fromLatin1("hilfe/null.png"))));
    QFile large(FDir.filePath(QString::fromLatin1("hilfe/gross.png")));
    // The file is exactly one byte over the picture size bound and is not a valid image.
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(MaxHelpPictureSize + 1));
    large.close();
    QVERIFY(Write(FPage, page));

    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    THelpWindow* w = HelpWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->ShowsPlainText(), plain);
    QVERIFY(w->Browser()->toPlainText().contains(text));
    // Even the 11 MB page shows at most MaxHelpPageSize characters.
    QVERIFY(w->Browser()->toPlainText().size() <= MaxHelpPageSize);
    if (plain)
        return;
    int loaded = 0;
    const QString outside = FDir.filePath(QString::fromLatin1("draussen.png"));
    for (const QString& name : {QString::fromLatin1("bild.png"), QString::fromLatin1("/dev/zero"),
                                QString::fromLatin1("null.png"), QString::fromLatin1("gross.png"),
                                QString::fromLatin1("../draussen.png"), outside})
        loaded += w->Browser()->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size() == QSize(4, 4);
    QCOMPARE(loaded, pictures);
}

// A refused picture stays refused however the page names it: Qt does not load it by its name instead.
void TestHelpWindow::picturesByAbsolutePathAreRefused()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString outside = FDir.filePath(QString::fromLatin1("draussen.png"));
    QVERIFY(picture.save(outside));
    const QString fifo = FDir.filePath(QString::fromLatin1("hilfe/fifo.png"));
    // A named pipe inside the help folder: it has the folder's path but is not a regular file.
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString inside = FDir.filePath(QString::fromLatin1("hilfe/bild.png"));
    QVERIFY(picture.save(inside));
    // The double slash and ./.. pass through the help folder but resolve to draussen.png beside
    // it, outside the folder.
    const QString twice = FDir.path() + QString::fromLatin1("//hilfe/./../draussen.png");
    // The names are: the outside file by absolute path, the pipe, the detour path, the outside
    // file as a file URL, and the inside picture by absolute path.
    QVERIFY(Write(FPage, "<html><body><p>Bilder</p><img src=\"" + QFile::encodeName(outside) + "\"><img src=\""
                             + QFile::encodeName(fifo) + "\"><img src=\"" + QFile::encodeName(twice)
                             + "\"><img src=\"file://" + QFile::encodeName(outside) + "\"><img src=\""
                             + QFile::encodeName(inside) + "\"></body></html>"));
    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    THelpWindow* w = HelpWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(!w->ShowsPlainText());
    // Painted, as the learner would see it.
    QImage shot(w->Browser()->viewport()->size(), QImage::Format_RGB32);
    // Rendering the viewport lays out and paints the page, so its pictures are requested the way a
    // shown page requests them.
    w->Browser()->viewport()->render(&shot);
    int shown = 0;
    // Walks every fragment of every block and checks each picture by the exact name the page gave
    // it.
    for (QTextBlock b = w->Browser()->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                shown += w->Browser()->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size() == QSize(4, 4);
            }
    // Only the picture of the help folder, named by its absolute path.
    QCOMPARE(shown, 1);
}

// A page's pictures together stay within their bound: a picture named again (here with a query) is held
// once, further pictures are refused once the page's pixels are spent. The largest picture is shown,
// one pixel more is refused.
void TestHelpWindow::picturesOfAPageStayBounded()
{
    // Format_Mono keeps the large test files small on disk while their pixel counts stay full
    // size.
    const auto save = [this](const char* Name, int Width, int Height) {
        QImage big(Width, Height, QImage::Format_Mono);
        big.fill(0);
        return big.save(FDir.filePath(QString::fromLatin1("hilfe/") + QString::fromLatin1(Name)));
    };
    // 4096 by 4096 is 16,777,216 pixels, the largest picture shown. zu_gross.png is one column
    // wider, 16,781,312 pixels, and must be refused.
    QVERIFY(save("gross.png", 4096, 4096));
    QVERIFY(save("zu_gross.png", 4097, 4096));
    QVERIFY(save("a.png", 4096, 4096));
    QVERIFY(save("b.png", 4096, 4096));
    QVERIFY(save("klein.png", 64, 64));
    // The width and height attributes shrink the drawn picture, but the expected full 4096 width
    // shows that its pixels are loaded and counted at full size.
    QByteArray page = "<html><body><img src=\"zu_gross.png\"><img src=\"gross.png\" width=4 height=4>";
    for (int i = 0; i < 200; ++i)
        page += "<img src=\"klein.png?" + QByteArray::number(i) + "\">";
    page += "<img src=\"a.png\" width=4 height=4><img src=\"b.png\" width=4 height=4></body></html>";
    QVERIFY(Write(FPage, page));
    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    THelpWindow* w = HelpWindows().first();
    QTextDocument* doc = w->Browser()->document();
    // Keyed by QImage::cacheKey, which is equal for images sharing the same data. A picture held
    // once therefore makes one entry, however often it is named.
    QHash<qint64, qint64> held; // pixels by the picture's data
    int shown = 0;
    const auto picture = [doc](const QString& Name) {
        return doc->resource(QTextDocument::ImageResource, QUrl(Name)).value<QImage>();
    };
    for (int i = 0; i < 200; ++i) {
        const QImage image = picture(QString::fromLatin1("klein.png?%1").arg(i));
        shown += image.size() == QSize(64, 64);
        held.insert(image.cacheKey(), qint64(image.width()) * image.height());
    }
    QCOMPARE(shown, 200);
    // All 200 names gave the same image data.
    QCOMPARE(held.size(), 1);
    QVERIFY(picture(QString::fromLatin1("zu_gross.png")).width() < 4096);
    for (const char* name : {"gross.png", "a.png", "b.png"}) {
        const QImage image = picture(QString::fromLatin1(name));
        // Only pictures loaded at full size count. A refused picture does not come back 4096 wide.
        if (image.width() == 4096)
            held.insert(image.cacheKey(), qint64(image.width()) * image.height());
    }
    // The small one and the first large one leave less than a large one of the page's bound: the other
    // two are refused.
    QCOMPARE(held.size(), 2);
    // The expected sum is 64 * 64 + 4096 * 4096 = 4,096 + 16,777,216 = 16,781,312 pixels.
    qint64 total = 0;
    for (qint64 pixels : held)
        total += pixels;
    QVERIFY(total <= MaxHelpPagePixels);
}

// Pages at the layout's bounds are laid out, one step beyond them shown as plain text.
void TestHelpWindow::layoutBounds_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("plain");
    const QByteArray open = "<html><body>"; // two of the levels
    const QByteArray end = "</body></html>";
    // Depth table levels wrapped in html and body, with the text at the innermost cell.
    const auto tables = [&](int Depth) {
        return open + QByteArray("<table><tr><td>").repeated(Depth) + "Tief" + QByteArray("</td></tr></table>").repeated(Depth) + end;
    };
    QTest::newRow("tables at the bound") << tables(MaxHelpTableNesting) << false;
    QTest::newRow("tables one deeper") << tables(MaxHelpTableNesting + 1) << true;
    // Depth - 2 spans plus html and body give Depth levels in all, so spans(MaxHelpNesting) sits
    // exactly at the bound.
    const auto spans = [&](int Depth) { return open + QByteArray("<span>").repeated(Depth - 2) + "Tief" + end; };
    QTest::newRow("elements at the bound") << spans(MaxHelpNesting) << false;
    QTest::newRow("elements one deeper") << spans(MaxHelpNesting + 1) << true;
    // 7,000 unclosed repeats of three block elements, expected to fall back to plain text.
    QTest::newRow("nested <h1><p><pre>, 7,000 times") << QByteArray(open + QByteArray("<h1><p><pre>").repeated(7000) + "x") << true;
    QTest::newRow("unclosed paragraphs and cells nest no deeper")
        << QByteArray(open + QByteArray("<p>Absatz").repeated(200) + "<table>" + QByteArray("<tr><td>a<td>b").repeated(100) + "</table>" + end) << false;
    // A run is a stretch of characters with no space in it.
    QTest::newRow("a run at the bound") << QByteArray(open + "<p>" + QByteArray(MaxHelpRunLength, 'x') + end) << false;
    QTest::newRow("a run one longer") << QByteArray(open + "<p>" + QByteArray(MaxHelpRunLength + 1, 'x') + end) << true;
    // Inline elements do not break a run: MaxHelpRunLength / 4 + 1 bold groups of four x make one
    // run just over the bound. For a bound of 1000, that is 251 groups and 1004 characters.
    QTest::newRow("a run through inline elements") << QByteArray(open + "<p>" + QByteArray("<b>xxxx</b>").repeated(MaxHelpRunLength / 4 + 1) + end) << true;
    QTest::newRow("a megabyte without spaces") << QByteArray(open + "<p>" + QByteArray(1024 * 1024, 'x') + end) << true;
    // Each word is five bytes, and the divisor 1 << 3 goes with the three table levels the text
    // sits in. Taking 100 words off keeps this page within MaxHelpLayoutWeight, and doubling the
    // words passes it.
    const QByteArray words = QByteArray("Wort ").repeated(MaxHelpLayoutWeight / 5 / (1 << 3) - 100);
    QTest::newRow("text in three tables, within the work") << tables(3).replace("Tief", words) << false;
    QTest::newRow("twice that text, beyond it") << tables(3).replace("Tief", words + words) << true;
    // Each "<b>x</b> " is counted as HelpElementWeight + 2. Eight groups below the quotient stays
    // within the work bound, and twice the quotient exceeds it.
    QTest::newRow("elements to the work bound") << QByteArray(open + QByteArray("<b>x</b> ").repeated(MaxHelpLayoutWeight / (HelpElementWeight + 2) - 8) + end) << false;
    QTest::newRow("twice the elements") << QByteArray(open + QByteArray("<b>x</b> ").repeated(2 * MaxHelpLayoutWeight / (HelpElementWeight + 2)) + end) << true;
    // left() cuts the page to exactly MaxHelpPageSize + 1 bytes.
    QTest::newRow("a page one byte too large") << QByteArray(open + QByteArray("Wort ").repeated(MaxHelpPageSize / 5) + end).left(MaxHelpPageSize + 1) << true;
}

void TestHelpWindow::layoutBounds()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, plain);
    QVERIFY(Write(FPage, page));
    QVERIFY(HtmlHelp(FPage, HH_DISPLAY_TOPIC, 0));
    THelpWindow* w = HelpWindows().first();
    QCOMPARE(w->ShowsPlainText(), plain);
    // Laid out to its end either way.
    QVERIFY(w->Browser()->document()->size().height() > 0);
    if (plain) {
        // In the fallback, a block longer than MaxHelpRunLength + 1 characters must contain a
        // space, so no unbroken run longer than that reaches the layout.
        for (QTextBlock b = w->Browser()->document()->begin(); b.isValid(); b = b.next())
            QVERIFY(b.text().size() <= MaxHelpRunLength + 1 || b.text().contains(QLatin1Char(' ')));
    }
}

// The plain text of a page is one pass over it: a megabyte of '&' without a ';' near it, as quick as any
// other megabyte, and runs too long for the layout are broken into lines.
void TestHelpWindow::plainTextOfAPage()
{
    // "&a" repeated 512 * 1024 times is a megabyte of characters with no ';'. Nothing is decoded,
    // and once the inserted line breaks are removed, the input comes back unchanged.
    const QString ampersands = QString::fromLatin1("&a").repeated(512 * 1024);
    QCOMPARE(HtmlPlainText(ampersands).remove(QLatin1Char('\n')), ampersands);
    // Entities are decoded and the paragraph becomes a line break before and after its text.
    QCOMPARE(HtmlPlainText(QString::fromLatin1("<p>a &amp; b &lt;c&gt; &#252;&nbsp;x</p>")),
             QString::fromUtf8("\na & b <c> ü x\n"));
    // 3 * MaxHelpRunLength + 5 characters split into three full lines and one of 5. Joining the
    // lines restores the run, so only line breaks were inserted.
    const QString run(3 * MaxHelpRunLength + 5, QLatin1Char('x'));
    const QStringList lines = HtmlPlainText(run).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.first().size(), MaxHelpRunLength);
    QCOMPARE(lines.join(QString()), run);
}

void TestHelpWindow::placeOnTheWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("place");
    // Frame margins: left 1, top 22, right 1, bottom 5, giving 2 extra in width and 27 in height.
    const QMargins openbox(1, 22, 1, 5);
    // Framed size 762 by 647: x = (1280 - 762) / 2 + 1 = 260 and y = (1024 - 647) / 2 + 22 = 188 +
    // 22 = 210.
    QTest::newRow("large screen: the design size, centred") << QRect(0, 0, 1280, 1024) << openbox
                                                            << QRect(260, 210, 760, 620);
    // The height is 600 - 27 = 573, placed at top margin 22. The width 760 still fits: (800 - 762)
    // / 2 + 1 = 20.
    QTest::newRow("800x600: as tall as the frame leaves room for") << QRect(0, 0, 800, 600) << openbox
                                                                   << QRect(20, 22, 760, 573);
    // The width shrinks too: 640 - 2 = 638 at x = 1, and the height is 480 - 27 = 453 at y = 22.
    QTest::newRow("640x480: narrower too") << QRect(0, 0, 640, 480) << openbox << QRect(1, 22, 638, 453);
    // The area starts at y = 30, so y = 30 + 22 = 52 and the height is 570 - 27 = 543.
    QTest::newRow("a panel at the top") << QRect(0, 30, 800, 570) << openbox << QRect(20, 52, 760, 543);
    // With no frame, x = (800 - 760) / 2 = 20 and the full height of 600 is used from y = 0.
    QTest::newRow("frame not known") << QRect(0, 0, 800, 600) << QMargins() << QRect(20, 0, 760, 600);
}

void TestHelpWindow::placeOnTheWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QMargins, frame);
    QFETCH(QRect, place);
    const QRect p = WorkAreaPlace(area, QSize(760, 620), frame);
    QCOMPARE(p, place);
    // The window together with its frame must lie inside the work area.
    QVERIFY(area.contains(p.marginsAdded(frame)));
}

// With the window manager's frame around it, the window stays on the screen's work area (run on X
// displays of 800 x 600 and 640 x 480 as well).
void TestHelpWindow::windowFitsTheWorkArea()
{
    // The help window is found among the visible top-level widgets rather than through
    // HelpWindows, and HtmlHelp's result is left unchecked.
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
    // The window must stay wider than half the work area, for example over 400 on an 800-wide
    // screen.
    QVERIFY(w->width() > area.width() / 2);
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
