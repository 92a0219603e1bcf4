#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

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

private:
    QTextBrowser* FBrowser;
    QString FFile;
};
