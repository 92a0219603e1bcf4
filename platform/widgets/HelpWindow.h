#pragma once

#include <QRect>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class THelpBrowser;

// Bounds on what the help window reads: a page or picture larger than this is not loaded, and a page
// whose containers (tables, lists, quotes, blocks) nest deeper than this is not laid out as a page.
inline constexpr qint64 MaxHelpPageSize = 2 * 1024 * 1024;
inline constexpr qint64 MaxHelpPictureSize = 4 * 1024 * 1024;
inline constexpr qint64 MaxHelpPicturePixels = 4096 * 4096;
inline constexpr int MaxHelpNesting = 32;

// How deeply the containers of an HTML page nest (a linear scan of its tags, no layout).
int HtmlNestingDepth(const QByteArray& Html);
// The text of an HTML page without its tags, in one linear pass: what the window shows of a page that is
// too large or too deep to lay out.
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
