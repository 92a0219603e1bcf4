#include "ModuleLoader.h"

#include <QFile>

#include <dlfcn.h>

namespace ModuleLoader {

THandle LoadLibrary(const QString& Path)
{
    // Local symbols: several of our libraries carry the same static code and must not see each other's.
    return dlopen(QFile::encodeName(Path).constData(), RTLD_NOW | RTLD_LOCAL);
}

void* GetProcAddress(THandle Library, const char* Name)
{
    return Library ? dlsym(Library, Name) : nullptr;
}

void FreeLibrary(THandle Library)
{
    if (Library)
        dlclose(Library);
}

QString LastError()
{
    const char* e = dlerror();
    return e ? QString::fromLocal8Bit(e) : QString();
}

bool IsLoaded(const QString& Path)
{
    void* h = dlopen(QFile::encodeName(Path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return false;
    dlclose(h);
    return true;
}

void PinLibraryOf(const void* Address)
{
    Dl_info info{};
    if (!dladdr(Address, &info) || !info.dli_fname)
        return;
    // The handle is dropped on purpose: the library stays loaded, now and after any later dlclose.
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace ModuleLoader
