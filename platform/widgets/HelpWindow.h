#pragma once

#include <QMargins>
#include <QRect>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class TWindowFrame;

// Where a help window of the wanted inner size goes on a work area when the window manager's frame
// around it is Frame: as large as wanted as far as the framed window fits, centred with its frame.
QRect HelpWindowPlace(const QRect& WorkArea, const QSize& Wanted, const QMargins& Frame);

// The program's own help viewer: one read-only page of the installation data, opened at a section.
// Pages and sections of the help folder are followed inside the window; web and mail links go to the
// desktop's opener, so the viewer itself never reaches outside the help folder.
class THelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* Parent = nullptr);

    // Shows File and scrolls to Anchor (the top when it is empty or not on the page).
    void ShowPage(const QString& File, const QString& Anchor);
    QString File() const { return FFile; }
    QTextBrowser* Browser() const { return FBrowser; }

    // What a link of the page does: shown here when it stays in the help folder, otherwise handed on.
    void LinkClicked(const QUrl& Url);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    // Once the frame is known: a window whose frame reaches past the work area is made to fit.
    void FitWorkArea();

    QTextBrowser* FBrowser;
    QString FFile;
    TWindowFrame* FFrame;
};
