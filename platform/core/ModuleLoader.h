#pragma once

#include <QString>

// Loading a shared library by full path, looking up an exported entry and unloading it again.
namespace ModuleLoader {

using THandle = void*;

// nullptr when the library cannot be loaded, also when its file is damaged (see CheckLibraryFile).
THandle LoadLibrary(const QString& Path);
// Why the file at Path cannot be a loadable library for this process (not ELF, another word size, a
// segment reaching past the end of the file); empty when it may be loaded.
QString CheckLibraryFile(const QString& Path);
void* GetProcAddress(THandle Library, const char* Name);
void FreeLibrary(THandle Library);
// The loader's text for the last failure (for diagnostics only).
QString LastError();
// Whether a library with this path is in the process at the moment.
bool IsLoaded(const QString& Path);
// Keeps the library that holds Address in the process for good. A module calls this before it uses
// a library with threads or global registrations of its own (audio, mixer), so that unloading the
// module never unloads that library under its own feet.
void PinLibraryOf(const void* Address);

} // namespace ModuleLoader
