#pragma once

#include <QString>

// Named mutexes as the program announces itself with: a name held by the process while it runs, visible
// to other processes, gone when the process ends. Names behind "Global\" are visible system-wide; others
// only within the user's session. A name is open to its owner only: other users can see that it is
// held but cannot take it or open it.
namespace NamedMutex {

// Creates (holds) the name until the process ends. Returns false when it could not be created.
bool Create(const QString& Name);
// Whether some process holds the name.
bool Exists(const QString& Name);
// The file that stands for the name.
QString PathFor(const QString& Name);

} // namespace NamedMutex
