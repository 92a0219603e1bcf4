#pragma once

#include <QRect>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class THelpBrowser;

// Bounds on what the help window reads and lays out. Qt's layout of a page grows faster than the page
// in several ways (bench/layout_limits measures them): each level of tables around a piece of the page
// doubles the work on it, the HTML reader's work grows with how deeply elements nest, a run of
// characters without a space costs the square of its length, and a page of plain text or words about a
// microsecond a character. Within these bounds the worst page is laid out in about a quarter of a second;
// a page beyond any of them is shown as its plain text (of a page too large, its beginning).
inline constexpr qint64 MaxHelpPageSize = 128 * 1024;
inline constexpr int MaxHelpNesting = 64;
inline constexpr int MaxHelpTableNesting = 8;
inline constexpr int MaxHelpRunLength = 1000;
// Layout work: a byte of text counts 1, an element HelpElementWeight, and either twice for each table
// around it.
inline constexpr qint64 MaxHelpLayoutWeight = 256 * 1024;
inline constexpr int HelpElementWeight = 64;
// A picture is shown when it is a regular file of the help folder within these bounds and the page's
// pictures together stay within MaxHelpPagePixels (one picture's pixels are held once, however many
// times the page names it); style sheets and other text the page asks for together stay within
// MaxHelpPageSize. What is refused is shown as Qt's mark for a missing picture, or not at all.
inline constexpr qint64 MaxHelpPictureSize = 4 * 1024 * 1024;
inline constexpr qint64 MaxHelpPicturePixels = 4096 * 4096;
inline constexpr qint64 MaxHelpPagePixels = 2 * MaxHelpPicturePixels;

// What the layout of an HTML page depends on, measured in one linear pass over its tags.
struct THtmlMeasure
{
    int Nesting = 0;      // elements open inside each other, as Qt's HTML reader nests them
    int TableNesting = 0; // tables inside each other
    int LongestRun = 0;   // characters of text without a space or a line break between them
    qint64 Weight = 0;    // the layout work, as MaxHelpLayoutWeight counts it
};
// Measures Html; the pass stops early once a bound above is passed (the figures are then at least that).
THtmlMeasure MeasureHtml(const QByteArray& Html);
// True when a page of these measures is laid out as a page (within all four bounds).
bool HtmlFitsLayout(const THtmlMeasure& Measure);
// The text of an HTML page without its tags, in one linear pass: what the window shows of a page that is
// too large or too deep to lay out. Runs longer than MaxHelpRunLength without a space are broken into lines.
QString HtmlPlainText(const QString& Html);

// The program's own help viewer: one read-only page of the installation data, opened at a section.
// Pages and sections of the help folder are followed inside the window; web and mail links go to the
// desktop's opener, so the viewer itself never reaches outside the help folder. It reads only regular
// files of that folder, each within its size bound; a page too large or too deep to lay out is shown as
// its plain text.
class THelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* Parent = nullptr);

    // Shows File and scrolls to Anchor (the top when it is empty or not on the page).
    void ShowPage(const QString& File, const QString& Anchor);
    // True when the page shown is its plain text (too large or too deep to lay out).
    bool ShowsPlainText() const;
    QString File() const { return FFile; }
    QTextBrowser* Browser() const;

    // What a link of the page does: shown here when it stays in the help folder, otherwise handed on.
    void LinkClicked(const QUrl& Url);

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    THelpBrowser* FBrowser;
    QString FFile;
};
