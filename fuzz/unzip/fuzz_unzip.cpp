// Feeds arbitrary bytes to the unzip library as the catalogue archive and extracts it twice into an
// empty folder: the trainer's four files with the size bound, then every entry. Checks that nothing is
// written outside the folder's own tree, that nothing but the four files comes out of the first run,
// and that no temporary file is left.
#include "ArchivePassword.h"
#include "UnzDll.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// libzip's zip_fopen_index_encrypted leaks what it sets up for an entry that is flagged as strongly
// encrypted (general purpose bit 6, which libzip cannot read) when a password is set: the call fails,
// the unzip library reports the failure and goes on, and the memory stays with libzip. The leak lies
// inside libzip, not in our code, and would end every run within seconds
// (seeds/strong-encryption-flag.zip), so it is suppressed by that frame alone. libzip is built without
// frame pointers: only the slow unwinder reaches the frame, so it is switched on for this target.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:zip_fopen_index_encrypted\n";
}

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

namespace {

void Ignore(void*, int, const char*) {}

QStringList FilesBelow(const QString& Folder)
{
    QStringList files;
    QDirIterator it(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(Folder).relativeFilePath(it.next()));
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static QTemporaryDir top;
    if (!top.isValid())
        abort();
    const QString archive = top.filePath(QStringLiteral("ZANDOKATDemo.MDB"));
    QFile f(archive);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(reinterpret_cast<const char*>(Data), qint64(Size)) != qint64(Size))
        abort();
    f.close();
    const QString target = top.filePath(QStringLiteral("daten"));
    QDir(target).removeRecursively();
    if (!QDir().mkpath(target))
        abort();

    const QByteArray archiveName = QFile::encodeName(archive);
    const QByteArray targetName = QFile::encodeName(target);
    const char* const names[] = {"ZANDOKAT.dbf", "ZANDOKAT.DBT", "UBIvoll.rvf", "UBIvollA.rvf"};
    int extracted = 0;
    UnzExtractFiles(archiveName.constData(), ArchivePassword(), targetName.constData(), 1, names, 4, 1 << 20, &Ignore,
                    nullptr, &extracted);
    const QStringList chosen = FilesBelow(target);
    if (chosen.size() != extracted || chosen.size() > 4)
        abort();
    for (const QString& file : chosen)
        if (file != QLatin1String("ZANDOKAT.dbf") && file != QLatin1String("ZANDOKAT.DBT")
            && file != QLatin1String("UBIvoll.rvf") && file != QLatin1String("UBIvollA.rvf"))
            abort();

    UnzExtractAll(archiveName.constData(), ArchivePassword(), targetName.constData(), 1, &Ignore, nullptr, &extracted);
    const QString temporary = QStringLiteral(".unz%1-").arg(QCoreApplication::applicationPid());
    for (const QString& file : FilesBelow(target))
        if (file.contains(temporary))
            abort();
    // Nothing beside the archive and the folder may appear at the top.
    if (QDir(top.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() != 2)
        abort();
    QDir(target).removeRecursively();
    return 0;
}
