#include "HtmlHelp.h"

#include "HelpWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

namespace {

const struct {
    int Context;
    const char* Anchor;
} ContextAnchors[] = {
    {HelpContextCatalogue, "fragenkatalog"},
    {HelpContextSimulator, "geraetebedienung"},
    {HelpContextProcedures, "verkehrsabwicklung"},
};

// Every deliverable links its own copy of this list: a module's windows are its own and go with it.
QList<QPointer<THelpWindow>>& OpenWindows()
{
    static QList<QPointer<THelpWindow>> windows;
    windows.removeAll(nullptr);
    return windows;
}

THelpWindow* WindowFor(const QString& File)
{
    // A modal window blocks every window but its own: the help opened from it belongs to it (and closes
    // with it), so it can be read and scrolled while the modal window runs.
    QWidget* owner = QApplication::activeModalWidget();
    for (THelpWindow* w : OpenWindows())
        if (w->File() == File && w->parentWidget() == owner)
            return w;
    auto* w = new THelpWindow(owner);
    OpenWindows().append(w);
    return w;
}

} // namespace

QString HelpAnchorForContext(int Context)
{
    for (const auto& c : ContextAnchors)
        if (c.Context == Context)
            return QString::fromLatin1(c.Anchor);
    return QString();
}

QList<THelpWindow*> HelpWindows()
{
    QList<THelpWindow*> result;
    for (THelpWindow* w : OpenWindows())
        result.append(w);
    return result;
}

bool HtmlHelp(const QString& File, int Command, qintptr Data)
{
    if (Command == HH_CLOSE_ALL) {
        // Deleted at once: a module unloads its code right after its window has gone.
        for (THelpWindow* w : HelpWindows())
            delete w;
        return true;
    }
    const QFileInfo info(File);
    if (File.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    THelpWindow* window = WindowFor(info.absoluteFilePath());
    window->ShowPage(info.absoluteFilePath(),
                     Command == HH_HELP_CONTEXT ? HelpAnchorForContext(int(Data)) : QString());
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
