#include "UnzDll.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reports failures to the caller and remembers the first one.
struct TReporter
{
    TUnzMessageProc Proc;
    void* Context;
    int First = UNZ_OK;

    void Report(int Code, const std::string& Message)
    {
        if (First == UNZ_OK)
            First = Code;
        if (Proc)
            Proc(Context, Code, Message.c_str());
    }
};

// Closes a descriptor when it goes out of scope.
struct TFd
{
    int Fd = -1;
    explicit TFd(int F) : Fd(F) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd()
    {
        if (Fd >= 0)
            close(Fd);
    }
    int Release()
    {
        int f = Fd;
        Fd = -1;
        return f;
    }
};

// Splits an entry name into the components of a path below the target folder. False for a name that
// would leave the folder: absolute, with a drive letter, with "..", or with control characters.
// Backslashes count as separators, as archives made on Windows may use them.
bool SplitEntryName(const char* Raw, std::vector<std::string>& Parts, bool& IsDir)
{
    std::string name(Raw ? Raw : "");
    for (char& c : name) {
        if (c == '\\')
            c = '/';
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    if (name.empty() || name[0] == '/')
        return false;
    IsDir = name.back() == '/';
    Parts.clear();
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t next = name.find('/', pos);
        if (next == std::string::npos)
            next = name.size();
        std::string part = name.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return false;
        if (Parts.empty() && part.size() == 2 && part[1] == ':')
            return false;
        Parts.push_back(part);
    }
    return IsDir || !Parts.empty();
}

// Opens (and creates) the folders of Parts[0 .. Count) below Root without following links.
int OpenFolderChain(int Root, const std::vector<std::string>& Parts, size_t Count)
{
    int fd = dup(Root);
    for (size_t i = 0; i < Count && fd >= 0; ++i) {
        if (mkdirat(fd, Parts[i].c_str(), 0700) != 0 && errno != EEXIST) {
            close(fd);
            return -1;
        }
        const int next = openat(fd, Parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    return fd;
}

bool WriteAll(int Fd, const char* Data, size_t Size)
{
    while (Size > 0) {
        const ssize_t n = write(Fd, Data, Size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Data += n;
        Size -= size_t(n);
    }
    return true;
}

// Every opened archive and entry is closed on every path, an exception's included.
struct TZipCloser
{
    void operator()(zip_t* Archive) const { zip_discard(Archive); }
    void operator()(zip_file_t* File) const { zip_fclose(File); }
};
using TArchive = std::unique_ptr<zip_t, TZipCloser>;
using TEntryFile = std::unique_ptr<zip_file_t, TZipCloser>;

// The extraction's choice of entries: only the named ones (letter case aside, at the top of the archive)
// and none larger than a limit.
struct TSelection
{
    std::vector<std::string> Names; // empty: every entry
    std::vector<bool> Found;
    zip_uint64_t MaxSize = 0; // 0: no limit

    static std::string Folded(std::string Text)
    {
        std::transform(Text.begin(), Text.end(), Text.begin(),
                       [](unsigned char C) { return char(C >= 'A' && C <= 'Z' ? C + 32 : C); });
        return Text;
    }
    // The index of the name an entry is wanted as, -1 when it is not wanted, -2 when every entry is.
    int Wanted(const std::string& Entry) const
    {
        if (Names.empty())
            return -2;
        std::string name = Entry;
        std::replace(name.begin(), name.end(), '\\', '/');
        const std::string folded = Folded(name);
        for (size_t i = 0; i < Names.size(); ++i)
            if (Folded(Names[i]) == folded)
                return int(i);
        return -1;
    }
};

int ZipErrorCode(zip_error_t* Error)
{
    return Error ? zip_error_code_zip(Error) : ZIP_ER_OK;
}

bool IsPasswordError(int ZipCode)
{
    return ZipCode == ZIP_ER_WRONGPASSWD || ZipCode == ZIP_ER_NOPASSWD;
}

// The target itself, opened for a write in place: only a plain file of this user with no other name, so
// nothing else is written through it. For a folder that has become read-only, where no temporary file can
// be made but the files of an earlier extraction are still there.
int OpenOwnFileInPlace(int Folder, const std::string& Name)
{
    const int fd = openat(Folder, Name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1
        || ftruncate(fd, 0) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Extracts one regular file entry into Folder under Name: written to a fresh temporary file first and
// renamed over the target, so a planted link at the target is replaced, never followed. Files are the
// user's alone (0600).
// Returns 1 written, 0 kept (exists, no overwrite), -1 failed (reported).
int ExtractFile(zip_t* Archive, zip_uint64_t Index, const zip_stat_t& Stat, int Folder, const std::string& Name,
                bool Overwrite, zip_uint64_t MaxSize, TReporter& Reporter)
{
    const std::string entry = Stat.name ? Stat.name : "";
    struct stat existing;
    const bool exists = fstatat(Folder, Name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            Reporter.Report(UNZ_ERR_WRITE, entry + ": im Zielordner steht ein Ordner dieses Namens");
            return -1;
        }
        if (!Overwrite)
            return 0;
    }

    const TEntryFile file(zip_fopen_index(Archive, Index, 0));
    if (!file) {
        const int code = ZipErrorCode(zip_get_error(Archive));
        if (IsPasswordError(code))
            Reporter.Report(UNZ_ERR_PASSWORD, entry + ": Passwort fehlt oder ist falsch");
        else
            Reporter.Report(UNZ_ERR_READ, entry + ": Eintrag kann nicht gelesen werden");
        return -1;
    }

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp.assign(1, '.');
        temp.append(Name, 0, 200);
        temp.append(".unz");
        temp.append(std::to_string(getpid()));
        temp.append(1, '-');
        temp.append(std::to_string(attempt));
        fd = openat(Folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    const bool inPlace = fd < 0 && (errno == EACCES || errno == EPERM) && exists;
    if (inPlace) {
        temp.clear();
        fd = OpenOwnFileInPlace(Folder, Name);
    }
    if (fd < 0) {
        Reporter.Report(UNZ_ERR_WRITE, entry + ": Datei kann nicht angelegt werden");
        return -1;
    }

    TFd out(fd);
    std::vector<char> buffer(256 * 1024);
    bool readOk = true;
    bool sizeOk = true;
    bool tooLarge = false;
    bool writeOk = true;
    int readCode = ZIP_ER_OK;
    // The entry must hold exactly the size it declares: more is not written past it, less is refused.
    const bool sizeKnown = (Stat.valid & ZIP_STAT_SIZE) != 0;
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0) {
            readOk = false;
            readCode = ZipErrorCode(zip_file_get_error(file.get()));
            break;
        }
        if (n == 0)
            break;
        total += zip_uint64_t(n);
        if (sizeKnown && total > Stat.size) {
            sizeOk = false;
            break;
        }
        if (MaxSize > 0 && total > MaxSize) {
            tooLarge = true;
            break;
        }
        if (!WriteAll(out.Fd, buffer.data(), size_t(n))) {
            writeOk = false;
            break;
        }
    }
    if (readOk && writeOk && !tooLarge && sizeKnown && total != Stat.size)
        sizeOk = false;
    if (tooLarge)
        readOk = false;
    if (readOk && sizeOk && writeOk && (Stat.valid & ZIP_STAT_MTIME)) {
        const timespec times[2] = {{Stat.mtime, 0}, {Stat.mtime, 0}};
        futimens(out.Fd, times);
    }
    // The mode of a file written in place, as of a new one.
    if (inPlace && fchmod(out.Fd, 0600) != 0)
        writeOk = false;
    if (close(out.Release()) != 0)
        writeOk = false;
    if (inPlace && readOk && sizeOk && writeOk)
        return 1;
    if (!inPlace && readOk && sizeOk && writeOk && renameat(Folder, temp.c_str(), Folder, Name.c_str()) == 0)
        return 1;
    if (!inPlace)
        unlinkat(Folder, temp.c_str(), 0);
    if (tooLarge)
        Reporter.Report(UNZ_ERR_TOOLARGE, entry + ": Eintrag ist zu groß, nicht entpackt");
    else if (!sizeOk)
        Reporter.Report(UNZ_ERR_READ, entry + ": Eintrag ist beschädigt (die Daten passen nicht zur angegebenen Größe)");
    else if (!readOk)
        Reporter.Report(IsPasswordError(readCode) ? UNZ_ERR_PASSWORD : UNZ_ERR_READ,
                        entry + ": Eintrag ist beschädigt oder das Passwort ist falsch");
    else
        Reporter.Report(UNZ_ERR_WRITE, entry + ": Datei kann nicht geschrieben werden");
    return -1;
}

int ExtractAll(const char* ArchiveName, const char* Password, const char* TargetDir, bool Overwrite,
               TSelection& Selection, TReporter& Reporter, int& Extracted)
{
    if (!ArchiveName || !*ArchiveName || !TargetDir || !*TargetDir) {
        Reporter.Report(UNZ_ERR_ARGS, "Archiv oder Zielordner nicht angegeben");
        return Reporter.First;
    }
    const TFd root(open(TargetDir, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.Fd < 0) {
        Reporter.Report(UNZ_ERR_WRITE, std::string("Zielordner ") + TargetDir + " fehlt");
        return Reporter.First;
    }
    int error = 0;
    const TArchive archive(zip_open(ArchiveName, ZIP_RDONLY, &error));
    if (!archive) {
        if (error == ZIP_ER_NOENT)
            Reporter.Report(UNZ_ERR_OPEN, std::string("Archiv ") + ArchiveName + " nicht gefunden");
        else if (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS)
            Reporter.Report(UNZ_ERR_OPEN, std::string(ArchiveName) + " ist kein gültiges Zip-Archiv");
        else
            Reporter.Report(UNZ_ERR_OPEN, std::string("Archiv ") + ArchiveName + " kann nicht geöffnet werden");
        return Reporter.First;
    }
    if (Password && *Password)
        zip_set_default_password(archive.get(), Password);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = zip_uint64_t(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            // Of a choice of entries, only one of those chosen can be missed.
            if (Selection.Names.empty())
                Reporter.Report(UNZ_ERR_READ, "Eintrag " + std::to_string(i + 1) + " kann nicht gelesen werden");
            continue;
        }
        const std::string entry = stat.name;
        const int wanted = Selection.Wanted(entry);
        // An entry that is not asked for is not touched, nor is a second one of a name already taken.
        if (wanted == -1 || (wanted >= 0 && Selection.Found[size_t(wanted)]))
            continue;
        if (wanted >= 0)
            Selection.Found[size_t(wanted)] = true;
        if (Selection.MaxSize > 0 && (stat.valid & ZIP_STAT_SIZE) && stat.size > Selection.MaxSize) {
            Reporter.Report(UNZ_ERR_TOOLARGE, entry + ": Eintrag ist zu groß, nicht entpackt");
            continue;
        }
        std::vector<std::string> parts;
        bool isDir = false;
        if (!SplitEntryName(stat.name, parts, isDir)) {
            Reporter.Report(UNZ_ERR_UNSAFE, entry + ": Pfad führt aus dem Zielordner, Eintrag abgelehnt");
            continue;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), index, 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX) {
            const mode_t type = mode_t(attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                Reporter.Report(UNZ_ERR_UNSAFE, entry + ": Verknüpfung oder Gerätedatei, Eintrag abgelehnt");
                continue;
            }
            if (type == S_IFDIR)
                isDir = true;
        }
        if (isDir && wanted >= 0) {
            Reporter.Report(UNZ_ERR_MISSING, entry + ": ist ein Ordner, keine Datei");
            continue;
        }
        const size_t folders = isDir ? parts.size() : parts.size() - 1;
        const TFd folder(OpenFolderChain(root.Fd, parts, folders));
        if (folder.Fd < 0) {
            Reporter.Report(UNZ_ERR_UNSAFE, entry + ": Ordner kann nicht angelegt werden oder ist eine Verknüpfung");
            continue;
        }
        if (isDir)
            continue;
        // A wanted entry is written under the name it was asked for, whatever the archive's letter case.
        const std::string name = wanted >= 0 ? Selection.Names[size_t(wanted)] : parts.back();
        if (ExtractFile(archive.get(), index, stat, folder.Fd, name, Overwrite, Selection.MaxSize, Reporter) == 1)
            ++Extracted;
    }
    for (size_t i = 0; i < Selection.Names.size(); ++i)
        if (!Selection.Found[i])
            Reporter.Report(UNZ_ERR_MISSING, Selection.Names[i] + ": fehlt im Archiv");
    return Reporter.First;
}

int Extract(const char* Archive, const char* Password, const char* TargetDir, int Overwrite, const char* const* Names,
            int NameCount, unsigned long long MaxSize, TUnzMessageProc Proc, void* Context, int* Extracted)
{
    TReporter reporter{Proc, Context};
    int count = 0;
    int result = UNZ_OK;
    try {
        TSelection selection;
        for (int i = 0; Names && i < NameCount; ++i)
            if (Names[i] && *Names[i])
                selection.Names.emplace_back(Names[i]);
        selection.Found.assign(selection.Names.size(), false);
        selection.MaxSize = MaxSize;
        result = ExtractAll(Archive, Password, TargetDir, Overwrite != 0, selection, reporter, count);
    } catch (const std::bad_alloc&) {
        reporter.Report(UNZ_ERR_READ, "Zu wenig Speicher");
        result = reporter.First;
    } catch (...) {
        // Nothing may leave this library through its C entries.
        reporter.Report(UNZ_ERR_READ, "Unerwarteter Fehler beim Entpacken");
        result = reporter.First;
    }
    if (Extracted)
        *Extracted = count;
    return result;
}

} // namespace

extern "C" UNZ_EXPORT int UnzExtractAll(const char* Archive, const char* Password, const char* TargetDir,
                                        int Overwrite, TUnzMessageProc Proc, void* Context, int* Extracted)
{
    return Extract(Archive, Password, TargetDir, Overwrite, nullptr, 0, 0, Proc, Context, Extracted);
}

extern "C" UNZ_EXPORT int UnzExtractFiles(const char* Archive, const char* Password, const char* TargetDir,
                                          int Overwrite, const char* const* Names, int NameCount,
                                          unsigned long long MaxSize, TUnzMessageProc Proc, void* Context,
                                          int* Extracted)
{
    return Extract(Archive, Password, TargetDir, Overwrite, Names, NameCount, MaxSize, Proc, Context, Extracted);
}

extern "C" UNZ_EXPORT int UnzVersion(void)
{
    return 101;
}
