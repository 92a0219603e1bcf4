// Prints the medians of what the trainer and the simulator do with their ini files, on a file as they
// write it and on one with 40,000 further sections (about 1.3 MB): the trainer's settings read at start-up
// (key test, open, five values) and written by its settings dialog, and the simulator's options read at
// start-up (one read, 190 look-ups) and written at close.
#include "IniFile.h"
#include "Registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// Values is taken by value and sorted in place. The upper middle element is returned: for five
// values, index 2. An empty list gives -1.
double Median(QList<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values.isEmpty() ? -1 : Values[Values.size() / 2];
}

// Runs Step Runs times and returns the median in milliseconds. A Runs value of 0 or less gives the
// -1 of an empty list.
double Time(int Runs, const std::function<void()>& Step)
{
    QList<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        Step();
        times.append(t.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

// Each filler section has its own index in the name and one quoted value. For i = 0, that is the
// section Taste0 with Wert="x".
QByteArray Sections(int Count)
{
    QByteArray text;
    for (int i = 0; i < Count; ++i)
        text += "[Software\\Andere\\Taste" + QByteArray::number(i) + "]\nWert=\"x\"\n";
    return text;
}

bool Write(const QString& FileName, const QByteArray& Bytes)
{
    QFile f(FileName);
    // Succeeds only if the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size();
}

const QString VizKey = QStringLiteral("Software\\Morvane\\VIZ");

void ReadSettings()
{
    TRegistry reg;
    // Follows the trainer's order: an existence test, then the open. The five values are read and
    // then discarded.
    if (reg.KeyExists(VizKey) && reg.OpenKey(VizKey, true)) {
        for (const char* name : {"NoZeit", "WEnde", "NotSound", "Mauswert", "AutoNFr"})
            (void)reg.ReadString(QString::fromLatin1(name));
        reg.CloseKey();
    }
}

void WriteSettings()
{
    TRegistry reg;
    // All five values go through one WriteStrings call on the opened key.
    if (reg.OpenKey(VizKey, true))
        reg.WriteStrings({{QStringLiteral("NoZeit"), QStringLiteral("false")}, {QStringLiteral("WEnde"), QStringLiteral("true")},
                          {QStringLiteral("NotSound"), QStringLiteral("false")}, {QStringLiteral("Mauswert"), QStringLiteral("false")},
                          {QStringLiteral("AutoNFr"), QStringLiteral("false")}});
}

void ReadOptions(const QString& FileName)
{
    // The file is read once into a TIniText; all later look-ups run against that text in memory.
    // That is 10 OPTIONS keys plus 2 × 90 channel keys, 190 look-ups in all.
    const TIniText text = TIniFile(FileName).ReadText();
    for (const char* key : {"PosVol", "PosSQL", "PosVHF", "Sea", "sound", "DUAL", "LOW", "AtisCh", "SeeCh", "SC"})
        (void)text.Value(QStringLiteral("OPTIONS"), QString::fromLatin1(key));
    for (const char* section : {"SEACH", "BINNCH"})
        for (int n = 1; n <= 90; ++n)
            (void)text.Value(QString::fromLatin1(section), QString::number(n));
}

void WriteOptions(const QString& FileName)
{
    // The three OPTIONS values are written in one call.
    TIniFile(FileName).WriteStrings({{QStringLiteral("OPTIONS"), QStringLiteral("PosVol"), QStringLiteral("40")},
                                     {QStringLiteral("OPTIONS"), QStringLiteral("SEA"), QStringLiteral("1")},
                                     {QStringLiteral("OPTIONS"), QStringLiteral("SC"), QStringLiteral("0")}});
}

} // namespace

int main(int argc, char* argv[])
{
    // A non-numeric first argument gives 0 runs, and then every median prints as -1.
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 11;
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Morvane/VIZ.conf"));
    const QString options = dir.filePath(QStringLiteral("Funk.tvs"));
    QDir().mkpath(QFileInfo(settings).absolutePath());
    // Points TRegistry at the file in the temporary folder. The empty name set before return
    // undoes this.
    setRegistryFileName(settings);
    const QByteArray viz = "[Software\\Morvane\\VIZ]\nNoZeit=\"false\"\nWEnde=\"true\"\n";
    // The options file has [SEACH] with keys 1 to 90 and no BINNCH section, so the 90 BINNCH
    // look-ups find nothing.
    QByteArray funk = "[OPTIONS]\nPosVol=40\nSEA=1\n[SEACH]\n";
    for (int n = 1; n <= 90; ++n)
        funk += QByteArray::number(n) + "=\n";
    QTextStream out(stdout);
    out << "runs: " << runs << "\n";
    // The filler goes after the settings section but before the options sections, so the
    // simulator's sections sit at the end of a large file.
    for (int extra : {0, 40000}) {
        // Both files are rewritten for each size. Within a size, the write timings run after the
        // read timings and change the files the next size does not see.
        if (!Write(settings, viz + Sections(extra)) || !Write(options, Sections(extra) + funk))
            return 1;
        // The size shown is that of the settings file.
        out << "file with " << extra << " further sections (" << QFileInfo(settings).size() << " bytes):\n";
        out << "  trainer settings read at start-up, median:  " << Time(runs, ReadSettings) << " ms\n";
        out << "  trainer settings written, median:           " << Time(runs, WriteSettings) << " ms\n";
        out << "  simulator options read at start-up, median: " << Time(runs, [&] { ReadOptions(options); }) << " ms\n";
        out << "  simulator options written, median:          " << Time(runs, [&] { WriteOptions(options); }) << " ms\n";
    }
    setRegistryFileName(QString());
    return 0;
}
