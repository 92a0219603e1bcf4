#include "HelpWindow.h"

#include "DesktopOpener.h"
#include "WindowFrame.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QSize DesignSize(760, 620);

} // namespace

QRect HelpWindowPlace(const QRect& WorkArea, const QSize& Wanted, const QMargins& Frame)
{
    const QSize room = WorkArea.marginsRemoved(Frame).size().expandedTo(QSize(1, 1));
    const QSize size = Wanted.boundedTo(room);
    const QSize outer = size + QSize(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
    const QPoint outerAt = WorkArea.topLeft()
                           + QPoint((WorkArea.width() - outer.width()) / 2, (WorkArea.height() - outer.height()) / 2);
    return QRect(outerAt + QPoint(Frame.left(), Frame.top()), size);
}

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
    FFrame = new TWindowFrame(this);
    connect(FFrame, &TWindowFrame::Changed, this, &THelpWindow::FitWorkArea);
    resize(DesignSize);
    const QScreen* s = Parent ? Parent->screen() : QGuiApplication::primaryScreen();
    if (s)
        setGeometry(HelpWindowPlace(s->availableGeometry(), DesignSize, QMargins()));
}

void THelpWindow::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // Where the toolkit knows the frame itself, it does so once the window is on the screen.
    if (!Event->spontaneous())
        QTimer::singleShot(0, this, &THelpWindow::FitWorkArea);
}

void THelpWindow::FitWorkArea()
{
    const std::optional<QMargins> frame = FFrame->Margins();
    const QScreen* s = screen();
    if (!frame || !s || !isVisible())
        return;
    const QRect area = s->availableGeometry();
    if (area.contains(geometry().marginsAdded(*frame)))
        return;
    setGeometry(HelpWindowPlace(area, DesignSize, *frame));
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
