#include "Paths.h"

QString ExcludeTrailingPathDelimiter(const QString& Path)
{
    qsizetype end = Path.size();
    while (end > 1 && (Path[end - 1] == QLatin1Char('/') || Path[end - 1] == QLatin1Char('\\')))
        --end;
    return Path.left(end);
}
