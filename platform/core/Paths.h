#pragma once

#include <QString>

// The folder without its trailing delimiters ("/", and the "\" that folders built as on the original
// platform carry). A root stays a root: "/" is not made empty.
QString ExcludeTrailingPathDelimiter(const QString& Path);
