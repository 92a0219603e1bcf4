// Feeds arbitrary bytes as "AUFGABEDemo.tvs", "Funk.tvs" and "VIZ.conf" to the readers that take them
// from the data and config folders: every exercise is read and checked, the start-up options and the
// display colours are read and written back, the trainer's settings key is opened and read.
#include "Exercise.h"
#include "FunkOptions.h"
#include "IniFile.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Drumola;

namespace {

const QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

bool Put(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (!Folder().isValid())
        abort();
    const QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    const QString task = Folder().filePath(QStringLiteral("AUFGABEDemo.tvs"));
    const QString options = Folder().filePath(QStringLiteral("Funk.tvs"));
    const QString settings = Folder().filePath(QStringLiteral("VIZ.conf"));
    if (!Put(task, bytes) || !Put(options, bytes) || !Put(settings, bytes))
        abort();

    size_t sink = 0;
    for (int n = 0; n <= 10; ++n) {
        TTaskState state;
        if (!Exercise::ReadTask(task, n, state))
            continue;
        for (int step = 0; step < TTaskState::Slots; ++step) {
            state.DoneCodes[step] = state.ExpectedCodes[step];
            const Exercise::TCheckResult r = Exercise::Check(state, step & 1, step);
            sink += size_t(r.Text.size());
        }
    }

    const TIniText text = TIniFile(options).ReadText();
    const FunkOptions::TReadString read = [&text](const QString& Section, const QString& Ident,
                                                  const QString& Default) {
        return text.Value(Section, Ident).value_or(Default);
    };
    const FunkOptions::TStartOptions start = FunkOptions::ReadStartOptions(read);
    if (start.SeaNames.size() != FunkOptions::NamedChannels + 1 || start.InlandNames.size() != FunkOptions::NamedChannels + 1)
        abort();
    (void)FunkOptions::ReadDisplayColors(read);
    TIniFile(options).WriteStrings({{QStringLiteral("OPTIONS"), QStringLiteral("PosVol"), QString::number(start.PosVol)},
                                    {QStringLiteral("OPTIONS"), QStringLiteral("SEA"), start.Sea ? QStringLiteral("1") : QStringLiteral("0")}});
    if (TIniFile(options).ReadInteger(QStringLiteral("OPTIONS"), QStringLiteral("PosVol"), -1) != start.PosVol)
        abort();

    setRegistryFileName(settings);
    TRegistry reg;
    const QString key = QStringLiteral("Software\\Morvane\\VIZ");
    if (reg.KeyExists(key) && reg.OpenKey(key, true)) {
        for (const char* name : {"NoZeit", "WEnde", "NotSound", "Mauswert", "AutoNFr"})
            sink += size_t(reg.ReadString(QString::fromLatin1(name)).size());
        reg.WriteStrings({{QStringLiteral("NoZeit"), QStringLiteral("true")}});
        if (reg.ReadString(QStringLiteral("NoZeit")) != QStringLiteral("true"))
            abort();
        reg.CloseKey();
    }
    return sink == size_t(-1);
}
