// Runs the trainer and the simulator 100 times each as the launcher does (load the library, call its
// entry, close the window once it is painted, empty Qt's picture cache, unload, hand the heap's free
// memory back) and prints the process's resident memory, the heap in use and the mapped regions after
// chosen runs. With --keep the picture cache and the heap's free memory are left as they are after each
// run, as the launcher once left them: the difference is what that clean-up saves.
//   bench_module_cycles [--keep] [runs]
#include "ModuleLoader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <malloc.h>

#include <cstring>
#include <tuple>

namespace {

using TShowModuleProc = void (*)(void*, const char*, const char*);

qint64 StatusKb(const char* Field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(Field))
            return line.mid(qsizetype(strlen(Field))).trimmed().split(' ').front().toLongLong();
    return -1;
}

int Mappings()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : -1;
}

// Closes the module's window as soon as it has come up (a start that failed closes itself).
void CloseWhenShown()
{
    QTimer::singleShot(50, [] {
        bool any = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal()) {
                w->close();
                any = true;
            }
        if (!any)
            CloseWhenShown();
    });
}

bool Run(const QString& Library, const char* Entry, const QByteArray& Data, bool Keep, QString& Error)
{
    ModuleLoader::THandle library = ModuleLoader::LoadLibrary(Library);
    if (!library) {
        Error = ModuleLoader::LastError();
        return false;
    }
    auto entry = reinterpret_cast<TShowModuleProc>(ModuleLoader::GetProcAddress(library, Entry));
    if (!entry) {
        ModuleLoader::FreeLibrary(library);
        Error = QStringLiteral("no entry");
        return false;
    }
    CloseWhenShown();
    entry(nullptr, OLVARO_BIN_DIR, Data.constData());
    if (!Keep)
        QPixmapCache::clear();
    ModuleLoader::FreeLibrary(library);
    if (!Keep)
        malloc_trim(0);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bool keep = false;
    int runs = 100;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--keep")
            keep = true;
        else
            runs = a.toInt();
    }
    QTemporaryDir data;
    if (!QFile::copy(QStringLiteral(DEMO_ARCHIVE), data.filePath(QStringLiteral("ZANDOKATDemo.MDB")))) {
        QTextStream(stderr) << "no demo catalogue at " << DEMO_ARCHIVE << "\n";
        return 1;
    }
    const QByteArray dataDir = QFile::encodeName(data.path());
    QTextStream out(stdout);
    out << "start: RSS " << StatusKb("VmRSS:") / 1024 << " MB"
        << (keep ? " (picture cache and free memory kept after each run)" : "") << "\n";
    const QList<int> shown = {1, 2, 3, 4, 5, 10, 20, 30, 50, 75, 100};
    for (const auto& [name, path, entry] : {std::tuple{"trainer", PELMIRA_PATH, "ShowPelmira"},
                                             std::tuple{"simulator", DRUMOLA_PATH, "ShowDrumola"}}) {
        out << name << ":\n  run   RSS MB   heap in use MB   mappings\n";
        for (int run = 1; run <= runs; ++run) {
            QString error;
            if (!Run(QString::fromLatin1(path), entry, dataDir, keep, error)) {
                QTextStream(stderr) << name << ": " << error << "\n";
                return 1;
            }
            if (shown.contains(run) || run == runs) {
                const struct mallinfo2 heap = mallinfo2();
                out << QStringLiteral("  %1 %2 %3 %4\n")
                           .arg(run, 4)
                           .arg(StatusKb("VmRSS:") / 1024.0, 8, 'f', 1)
                           .arg((heap.uordblks + heap.hblkhd) / 1048576.0, 16, 'f', 1)
                           .arg(Mappings(), 10);
                out.flush();
            }
        }
    }
    return 0;
}
