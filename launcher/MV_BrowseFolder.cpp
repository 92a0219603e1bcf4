#include "MV_BrowseFolder.h"

#include <QDir>

namespace Olvaro {

QString GetSpecialFolderPath(int CSIDL)
{
    if (CSIDL != CSIDL_COMMON_APPDATA)
        return QString();
    // Only an absolute path counts, as the XDG rules say.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return QString();
    return QDir::cleanPath(home + QLatin1String("/.local/share"));
}

} // namespace Olvaro
