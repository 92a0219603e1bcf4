// Measures what the help window's limits and the RTF reader's height bound rest on (run with
// QT_QPA_PLATFORM=offscreen; times are the thread's processor time, so a busy machine shows them too):
//   bench_layout_limits sweep [WORD]   how Qt's layout time grows with table nesting, element
//                                nesting, runs without a space, page size and a document's height, up
//                                to the first step past two seconds (only the sweeps named with WORD)
//   bench_layout_limits limits   the worst documents the help window and the RTF reader still lay out
//                                (each at its limit) and the ones they turn away
#include "HelpWindow.h"
#include "RichView.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextStream>

#include <ctime>
#include <functional>

namespace {

QTextStream& Out()
{
    // One shared stream; each result line is flushed so progress shows while a slow step runs.
    static QTextStream out(stdout);
    return out;
}

// Processor time of the calling thread in milliseconds, so waiting on other processes is left out.
double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Lays out Html as the help window's browser would (its size, its wrapping) and returns the time taken.
double LayOutHtml(const QString& Html)
{
    // The browser is created and shown outside the timed span. documentSize forces the full
    // layout, and processEvents lets the pending paint run inside the measurement.
    QTextBrowser browser;
    browser.resize(760, 620);
    browser.show();
    const double start = CpuMs();
    browser.setHtml(Html);
    browser.document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
    return CpuMs() - start;
}

QString Repeat(const char* Text, int Count)
{
    return QString::fromUtf8(Text).repeated(Count);
}

QString Page(const QString& Body)
{
    return QString::fromUtf8("<html><body>") + Body + QString::fromUtf8("</body></html>");
}

// Wraps Inside in Depth nested one-cell tables: Depth 3 gives three opening and three closing
// sequences, and Depth 0 gives the bare text in a page.
QString NestedTables(int Depth, const QString& Inside = QString::fromUtf8("Tief"))
{
    return Page(Repeat("<table><tr><td>", Depth) + Inside + Repeat("</td></tr></table>", Depth));
}

// Steps N through Sizes until one takes longer than two seconds.
QString SweepFilter;

void Sweep(const char* Name, const QList<int>& Sizes, const std::function<double(int)>& Run)
{
    // Matching is a case-sensitive substring test, so "nested" selects three of the sweeps.
    if (!QString::fromUtf8(Name).contains(SweepFilter))
        return;
    for (int n : Sizes) {
        const double ms = Run(n);
        Out() << Name << ' ' << n << ": " << qRound(ms) << " ms\n";
        Out().flush();
        // The size past two seconds is still printed; the larger sizes after it are skipped.
        if (ms > 2000)
            break;
    }
}

QByteArray RtfHeight(const QByteArray& Head, const QByteArray& Unit, int Count)
{
    // For Head "\\fs24", Unit "Wort " and Count 2 the result is {\rtf1\fs24 Wort Wort }.
    QByteArray rtf = "{\\rtf1" + Head + ' ';
    for (int i = 0; i < Count; ++i)
        rtf += Unit;
    return rtf + '}';
}

// A trainer pane's size; the layout of the whole document is forced.
double LayOutRtf(const QByteArray& Rtf, qreal* Height = nullptr)
{
    // Loading the RTF is inside the timed span, so the reader's parsing counts as well as the
    // layout.
    TRichView view;
    view.resize(500, 300);
    view.show();
    const double start = CpuMs();
    view.LoadRtf(Rtf);
    const QSizeF size = view.document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
    // The height is the laid-out document's full height in pixels, not the pane's.
    if (Height)
        *Height = size.height();
    return CpuMs() - start;
}

// Without the reader's bound: the document built as the RTF asks, laid out in a pane.
double LayOutUnbounded(int Paragraphs, int SpacingPixels)
{
    // The blocks are inserted before the timer starts, so only the layout is measured here.
    QTextEdit view;
    view.resize(500, 300);
    view.show();
    QTextCursor cursor(view.document());
    QTextBlockFormat format;
    format.setBottomMargin(SpacingPixels);
    for (int i = 0; i < Paragraphs; ++i) {
        cursor.setBlockFormat(format);
        cursor.insertBlock();
    }
    const double start = CpuMs();
    view.document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
    return CpuMs() - start;
}

void RunSweeps()
{
    // A warm-up call whose time is dropped.
    LayOutHtml(Page(QString::fromUtf8("<p>Fonts and caches warmed up first</p>")));
    Sweep("nested tables, depth", {4, 6, 8, 10, 12, 14, 16}, [](int n) { return LayOutHtml(NestedTables(n)); });
    Sweep("100 kB of text inside nested tables, depth", {0, 2, 4, 6, 8},
          [](int n) { return LayOutHtml(NestedTables(n, Repeat("Wort ", 20000))); });
    Sweep("nested <h1><p><pre> (elements)", {750, 1500, 3000, 6000, 12000},
          [](int n) { return LayOutHtml(Page(Repeat("<h1><p><pre>", n / 3) + QString::fromUtf8("x"))); });
    Sweep("nested <span> (elements)", {1000, 2000, 4000, 8000},
          [](int n) { return LayOutHtml(Page(Repeat("<span>", n) + QString::fromUtf8("x"))); });
    Sweep("flat <p> elements", {10000, 20000, 40000, 80000},
          [](int n) { return LayOutHtml(Page(Repeat("<p>Zeile</p>", n))); });
    Sweep("one run without a space (characters)", {1000, 4000, 16000, 64000, 256000},
          [](int n) { return LayOutHtml(Page(QString::fromUtf8("<p>") + QString(n, QLatin1Char('x')))); });
    Sweep("runs of this many characters filling 256 kB", {100, 250, 500, 1000, 4000}, [](int n) {
        // Runs of n x's with a space, repeated 256 × 1024 / (n + 1) times: n = 100 gives 2595 runs
        // of 101 characters, about 256 kB.
        return LayOutHtml(Page(QString::fromUtf8("<p>") + (QString(n, QLatin1Char('x')) + QLatin1Char(' ')).repeated(256 * 1024 / (n + 1))));
    });
    Sweep("words, one paragraph (kB)", {256, 512, 1024, 2048},
          [](int n) { return LayOutHtml(Page(QString::fromUtf8("<p>") + Repeat("Wort ", n * 1024 / 5))); });
    Sweep("short lines as plain text (kB)", {256, 512, 1024, 2048}, [](int n) {
        QTextBrowser browser;
        browser.resize(760, 620);
        browser.show();
        // Each line is 21 characters, so n × 1024 / 21 lines: 256 gives 12483 lines.
        const QString text = Repeat("Zeile mit etwas Text\n", n * 1024 / 21);
        const double start = CpuMs();
        browser.setPlainText(text);
        browser.document()->documentLayout()->documentSize();
        QCoreApplication::processEvents();
        return CpuMs() - start;
    });
    Sweep("paragraphs of 2112 pixels' spacing (height in 1000 px)", {2000, 4000, 6000, 8000, 8300, 8500}, [](int n) {
        // The paragraph count is chosen so height ≈ n × 1000 px: n = 2000 gives 946 paragraphs of
        // 2112 px, 1997952 px.
        return LayOutUnbounded(n * 1000 / 2112, 2112);
    });
}

double ShowHelpPage(const QString& Folder, const QByteArray& Html, bool* Plain)
{
    const QString path = Folder + QString::fromUtf8("/Hilfe.html");
    QFile file(path);
    // On a write failure this returns -1 and leaves Plain as it was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Html) != Html.size())
        return -1;
    file.close();
    THelpWindow window;
    window.show();
    const double start = CpuMs();
    // The timed span covers the window's reading, its choice between layout and plain text, and
    // the layout. Plain reports which one it chose.
    window.ShowPage(path, QString());
    window.Browser()->document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
    *Plain = window.ShowsPlainText();
    return CpuMs() - start;
}

void RunLimits()
{
    QTemporaryDir dir;
    const QByteArray body = "<html><body>";
    const QByteArray end = "</body></html>";
    struct TCase
    {
        const char* Name;
        QByteArray Html;
    };
    QByteArray words;
    // The loop stops once the size reaches MaxHelpPageSize - 64. Adding 5 bytes per step, it ends
    // at most 60 bytes below the page size, which leaves room for the tags around it.
    while (words.size() < MaxHelpPageSize - 64)
        words += "Wort ";
    QByteArray wordsAcross;
    while (wordsAcross.size() < MaxHelpPageSize - 64)
        wordsAcross += "Wort&amp;";
    const QList<TCase> cases = {
        {"tables nested to the limit", NestedTables(MaxHelpTableNesting).toUtf8()},
        {"tables nested to the limit, filled with words",
         NestedTables(MaxHelpTableNesting,
                      QString::fromLatin1(words.left((MaxHelpLayoutWeight >> MaxHelpTableNesting) - 400)))
             .toUtf8()},
        {"tables one deeper", NestedTables(MaxHelpTableNesting + 1).toUtf8()},
        // <html> and <body> are two of the levels.
        {"elements nested to the limit", body + QByteArray("<span>").repeated(MaxHelpNesting - 2) + "x" + end},
        {"elements one deeper", body + QByteArray("<span>").repeated(MaxHelpNesting - 1) + "x" + end},
        {"elements nested to the limit, filling the page",
         body + (QByteArray("<span>").repeated(MaxHelpNesting - 2) + "x " + QByteArray("</span>").repeated(MaxHelpNesting - 2))
                    .repeated(MaxHelpLayoutWeight / (HelpElementWeight + 2) / (MaxHelpNesting - 2) - 1) + end},
        {"inline elements to the weight limit",
         body + QByteArray("<b>x</b> ").repeated(MaxHelpLayoutWeight / (HelpElementWeight + 2) - 8) + end},
        {"paragraphs to the weight limit",
         body + QByteArray("<p>Zeile</p>").repeated(MaxHelpLayoutWeight / (HelpElementWeight + 5) - 8) + end},
        {"a run at the limit", body + "<p>" + QByteArray(MaxHelpRunLength, 'x') + end},
        {"a run one longer", body + "<p>" + QByteArray(MaxHelpRunLength + 1, 'x') + end},
        {"runs at the limit filling the page",
         body + "<p>" + (QByteArray(MaxHelpRunLength, 'x') + ' ').repeated(MaxHelpPageSize / (MaxHelpRunLength + 1) - 1) + end},
        {"runs of 100 characters filling the page",
         body + "<p>" + (QByteArray(100, 'x') + ' ').repeated(MaxHelpPageSize / 101 - 1) + end},
        {"words filling the page", body + "<p>" + words + end},
        {"a page too large: plain text", body + "<p>" + words + words + end},
        {"a page too large, of one run: plain text", body + "<p>" + QByteArray(MaxHelpPageSize * 2, 'x') + end},
        {"ampersands without semicolons, too large", body + wordsAcross + wordsAcross + end},
    };
    // plain is reused by every case and is overwritten on each successful page.
    bool plain = false;
    ShowHelpPage(dir.path(), "<p>Fonts and caches warmed up first</p>", &plain);
    for (const TCase& c : cases) {
        const double ms = ShowHelpPage(dir.path(), c.Html, &plain);
        // The size is in whole kB, truncated.
        Out() << "help window, " << c.Name << " (" << c.Html.size() / 1024 << " kB): " << qRound(ms) << " ms"
              << (plain ? ", as plain text\n" : ", laid out\n");
        Out().flush();
    }

    qreal height = 0;
    // Each case reports the time and the document height the RTF reader lets through.
    for (const auto& [name, rtf] : QList<std::pair<const char*, QByteArray>>{
             {"\\fs3276, 3,300 words", RtfHeight("\\fs3276", "a ", 3300)},
             {"\\sa31680, 4,000 paragraphs", RtfHeight("\\sa31680", "\\par ", 4000)},
             {"\\fs24, 1 MB of words", RtfHeight("\\fs24", "Wort ", 200000)},
         }) {
        const double ms = LayOutRtf(rtf, &height);
        Out() << "RTF " << name << ": " << qRound(ms) << " ms, " << qRound(height) << " pixels high\n";
        Out().flush();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // No argument gives an empty mode, which falls through to the usage message.
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (what == QLatin1String("sweep")) {
        SweepFilter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        RunSweeps();
    }
    else if (what == QLatin1String("limits"))
        RunLimits();
    else {
        // An unknown or missing mode ends with exit code 2.
        Out() << "usage: bench_layout_limits sweep|limits\n";
        return 2;
    }
    return 0;
}
