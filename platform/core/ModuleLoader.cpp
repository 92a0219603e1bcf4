#include "ModuleLoader.h"

#include <QFile>

#include <cerrno>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ModuleLoader {

namespace {

// The loader maps a library's segments straight from the file; a segment that reaches past the end of
// a damaged (truncated) file faults with SIGBUS the moment it is touched, inside dlopen. So the file is
// checked first, and our own reason is reported in place of the loader's.
// A plain variable, not a thread-local one: a thread-local object with a destructor keeps the module
// that touched it in memory until its thread ends, and the trainer module loads the unzip library
// through here. Libraries are loaded from the user-interface thread only.
QString FCheckError;

bool ReadAt(int Fd, void* Buffer, size_t Size, off_t Offset)
{
    auto* p = static_cast<char*>(Buffer);
    while (Size > 0) {
        const ssize_t n = ::pread(Fd, p, Size, Offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        Size -= size_t(n);
        Offset += n;
    }
    return true;
}

} // namespace

QString CheckLibraryFile(const QString& Path)
{
    const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLatin1("cannot open the file");
    struct Closer
    {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return QString::fromLatin1("not a regular file");
    const quint64 size = quint64(st.st_size);

    ElfW(Ehdr) header{};
    if (size < sizeof(header) || !ReadAt(fd, &header, sizeof(header), 0))
        return QString::fromLatin1("too short for an ELF header");
    const unsigned char* id = header.e_ident;
    if (id[EI_MAG0] != ELFMAG0 || id[EI_MAG1] != ELFMAG1 || id[EI_MAG2] != ELFMAG2 || id[EI_MAG3] != ELFMAG3)
        return QString::fromLatin1("not an ELF file");
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const unsigned char ownData = ELFDATA2LSB;
#else
    const unsigned char ownData = ELFDATA2MSB;
#endif
    const unsigned char ownClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    if (id[EI_CLASS] != ownClass || id[EI_DATA] != ownData)
        return QString::fromLatin1("built for another word size or byte order");
    if (header.e_type != ET_DYN)
        return QString::fromLatin1("not a shared library");
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 || header.e_phnum == PN_XNUM)
        return QString::fromLatin1("bad program header table");
    const quint64 tableEnd = quint64(header.e_phoff) + quint64(header.e_phnum) * sizeof(ElfW(Phdr));
    if (header.e_phoff == 0 || tableEnd > size)
        return QString::fromLatin1("program header table outside the file");

    bool loadable = false;
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) ph{};
        if (!ReadAt(fd, &ph, sizeof(ph), off_t(header.e_phoff + quint64(i) * sizeof(ph))))
            return QString::fromLatin1("program header table unreadable");
        if (ph.p_filesz == 0)
            continue;
        // Offset and size each below the file size, so their sum cannot wrap.
        if (quint64(ph.p_offset) > size || quint64(ph.p_filesz) > size - quint64(ph.p_offset))
            return QString::fromLatin1("segment %1 reaches past the end of the file").arg(i);
        if (ph.p_type == PT_LOAD)
            loadable = true;
    }
    if (!loadable)
        return QString::fromLatin1("no loadable segment");
    return QString();
}

THandle LoadLibrary(const QString& Path)
{
    FCheckError = CheckLibraryFile(Path);
    if (!FCheckError.isEmpty()) {
        FCheckError = Path + QString::fromLatin1(": ") + FCheckError;
        return nullptr;
    }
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
    if (!FCheckError.isEmpty()) {
        const QString e = FCheckError;
        FCheckError.clear();
        return e;
    }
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
