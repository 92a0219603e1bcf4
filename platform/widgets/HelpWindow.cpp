#include "HelpWindow.h"

#include "DesktopOpener.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

THelpWindow::THelpWindow(QWidget* Parent) : QWidget(Parent, Qt::Window), FBrowser(new QTextBrowser(this))
{
    setObjectName(QString::fromLatin1("HelpWindow"));
    setWindowTitle(QString::fromLatin1("Hilfe"));
    // A help window left open must not keep the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    FBrowser->setObjectName(QString::fromLatin1("HelpBrowser"));
    FBrowser->setReadOnly(true);
    FBrowser->setOpenLinks(false);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
    resize(760, 620);
    const QScreen* s = Parent ? Parent->screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect area = s->availableGeometry();
        resize(size().boundedTo(area.size()));
        move(area.center() - rect().center());
    }
}

void THelpWindow::ShowPage(const QString& File, const QString& Anchor)
{
    FFile = QFileInfo(File).absoluteFilePath();
    QUrl url = QUrl::fromLocalFile(FFile);
    FBrowser->setSource(url);
    FBrowser->verticalScrollBar()->setValue(0);
    if (!Anchor.isEmpty())
        FBrowser->scrollToAnchor(Anchor);
    if (!FBrowser->documentTitle().isEmpty())
        setWindowTitle(FBrowser->documentTitle());
}

void THelpWindow::LinkClicked(const QUrl& Url)
{
    const QUrl target = FBrowser->source().resolved(Url);
    if (!target.isLocalFile()) {
        DesktopOpener().Open(target);
        return;
    }
    const QString path = QFileInfo(target.toLocalFile()).absoluteFilePath();
    if (path == FFile) {
        FBrowser->scrollToAnchor(target.fragment());
        return;
    }
    // Other pages are shown only from the help folder itself; anything else is left alone.
    const QString folder = QFileInfo(FFile).absolutePath() + QLatin1Char('/');
    const QFileInfo page(path);
    if (path.startsWith(folder) && page.isFile()
        && (page.suffix().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0
            || page.suffix().compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0))
        ShowPage(path, target.fragment());
}

void THelpWindow::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}
