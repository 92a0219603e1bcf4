#include "HtmlHelp.h"

#include "DesktopOpener.h"

#include <QFileInfo>
#include <QUrl>

bool HtmlHelp(const QString& File, int Command, qintptr Data)
{
    Q_UNUSED(Data);
    if (Command == HH_CLOSE_ALL)
        return true;
    // A request without a help file, or for one that is not there, opens nothing.
    if (File.isEmpty() || !QFileInfo(File).isFile())
        return false;
    return DesktopOpener().Open(QUrl::fromLocalFile(QFileInfo(File).absoluteFilePath()));
}
