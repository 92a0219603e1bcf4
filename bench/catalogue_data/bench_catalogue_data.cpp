// Figures for the catalogue data, each side by side with a reference doing the same work in the same run:
// (a) open + filter + count + points sum of all twelve sheets of a generated 10,000-question table,
//     against python's dbfread;
// (b) extraction of the demo archive (and of a large archive) through the zip component and its unzip
//     library, against Info-ZIP's "unzip -P".
// Run it from a build without sanitizers.

#include "ArchivePassword.h"
#include "CatalogueLayout.h"
#include "Dbf.h"
#include "ZipMaster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Collects one millisecond figure per timed run. Min and Median both give 0 when no run was
// recorded, and the ratio lines divide by these values.
struct TFigures
{
    std::vector<double> Ms;
    double Min() const { return Ms.empty() ? 0 : *std::min_element(Ms.begin(), Ms.end()); }
    double Median() const
    {
        if (Ms.empty())
            return 0;
        std::vector<double> s = Ms;
        std::sort(s.begin(), s.end());
        // Median sorts a copy, so Ms keeps its run order. It takes the upper middle value without
        // averaging: for the sorted values {1, 2, 3, 4}, s.size() / 2 is 2, which picks 3.
        return s[s.size() / 2];
    }
};

void Print(const char* Label, const TFigures& F)
{
    std::printf("  %-44s min %9.2f ms   median %9.2f ms   (%zu runs)\n", Label, F.Min(), F.Median(), F.Ms.size());
}

// The trainer's way through one sheet: open with the 61 fields bound, filter, walk back from the last
// record with the controls suspended.
void SheetRun(const QString& Dir, int Sheet, int& Count, int& Points)
{
    // A new table object is built for each sheet, so each of the twelve sheets pays for its own
    // field setup and open. The fields are added from CatalogueColumns before Open.
    TDbf t;
    t.setFilePath(Dir);
    t.setTableName(QString::fromLatin1("ZANDOKAT.dbf"));
    for (const TDbfColumn& c : CatalogueColumns())
        t.AddField(c.Name, c.DataType());
    // The field pointers are looked up before Open. The filter lambda captures them by reference;
    // these locals outlive the table's use, since Close comes before the function returns. For
    // Sheet 3, a record counts when BOGEN3 is at least 1 and NICHTKURZ is false.
    TField* member = t.FieldByName(QString::fromLatin1("BOGEN%1").arg(Sheet));
    TField* notShort = t.FieldByName(QString::fromLatin1("NICHTKURZ"));
    TField* points = t.FieldByName(QString::fromLatin1("PUNKTE"));
    t.OnFilterRecord = [&](TDbf*, bool& Accept) { Accept = member->AsInteger() >= 1 && !notShort->AsBoolean(); };
    t.Open();
    // Filtering is switched on only after Open. From then on, Last, Prior and Bof move over
    // accepted records only.
    t.setFiltered(true);
    // Both outputs are reset, so the caller gets this sheet's totals alone, not totals added to
    // earlier ones.
    Count = Points = 0;
    t.DisableControls();
    t.Last();
    while (!t.Bof()) {
        Points += points->AsInteger();
        ++Count;
        t.Prior();
    }
    t.EnableControls();
    t.Close();
}

bool Run(const QString& Program, const QStringList& Args, QByteArray* Output = nullptr)
{
    QProcess p;
    p.start(Program, Args);
    // The wait is 600000 ms, which is ten minutes. A timeout, a crash or a nonzero exit code all
    // count as failure, and the child's standard error is printed. Output is filled only on
    // success.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(Program), p.readAllStandardError().constData());
        return false;
    }
    if (Output)
        *Output = p.readAllStandardOutput();
    return true;
}

// An archive made like the demo archive (deflated, traditional encryption) from the files of Dir.
bool ZipFolder(const QString& Dir, const QStringList& Names, const QString& Archive)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(Archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const QString& n : Names) {
        // A start of 0 with a length of -1 takes the whole file. Each entry is stored under its
        // bare name, without the folder, and gets the traditional PKWARE encryption with the
        // shared archive password.
        zip_source_t* s = zip_source_file(z, QFile::encodeName(QDir(Dir).filePath(n)).constData(), 0, -1);
        const zip_int64_t i = s ? zip_file_add(z, n.toUtf8().constData(), s, 0) : -1;
        if (i < 0 || zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, ArchivePassword()) != 0)
            return false;
    }
    // libzip writes the archive to disk only at zip_close, so a failure while compressing or
    // writing shows up here.
    return zip_close(z) == 0;
}

// Extraction of Archive, our way and Info-ZIP's, each into an empty folder per run.
void CompareExtraction(const char* What, const QString& Archive, int Files, int Runs, const QString& Work)
{
    // The counter n gives each folder a new name. Run r uses x(2r+1) for our extraction and
    // x(2r+2) for unzip, so neither ever overwrites earlier output.
    TFigures ours, unzip;
    int n = 0;
    auto freshDir = [&]() {
        const QString d = QDir(Work).filePath(QString::fromLatin1("x%1").arg(++n));
        QDir().mkpath(d);
        return d;
    };
    for (int r = 0; r < Runs; ++r) {
        const QString d1 = freshDir();
        TZipMaster zip;
        zip.setDLLDirectory(QString::fromLatin1(OLVARO_BIN_DIR));
        zip.setPassword(QString::fromLatin1(ArchivePassword()));
        zip.setUnattended(true);
        zip.setExtrOverwrite(true);
        zip.setExtrBaseDir(d1);
        zip.setRootDir(d1);
        zip.setZipFileName(Archive);
        // The timer starts after the component is configured, so only Extract itself is measured.
        QElapsedTimer t;
        t.start();
        const int files = zip.Extract(); // loads and unloads the library, as the trainer does
        ours.Ms.push_back(t.nsecsElapsed() / 1e6);
        // A wrong file count or error code is reported, but that run's time is still kept in the
        // figures.
        if (zip.ErrCode() != 0 || files != Files)
            std::fprintf(stderr, "extraction failed (%d files, code %d)\n", files, zip.ErrCode());
        // Folders are removed after the time has been taken, so deletion cost is never counted.
        QDir(d1).removeRecursively();

        const QString d2 = freshDir();
        t.start();
        // The unzip time includes starting the process. -o overwrites without asking and -q
        // silences the listing. Run's result is ignored, so a failed unzip still adds a time.
        Run(QString::fromLatin1("unzip"), {QString::fromLatin1("-q"), QString::fromLatin1("-o"), QString::fromLatin1("-P"),
                                           QString::fromLatin1(ArchivePassword()), Archive, QString::fromLatin1("-d"), d2});
        unzip.Ms.push_back(t.nsecsElapsed() / 1e6);
        QDir(d2).removeRecursively();
    }
    std::printf("\n(b) Extraction of %s (%.1f KB)\n", What, QFileInfo(Archive).size() / 1024.0);
    Print("zip component + UnzDll (in process)", ours);
    Print("unzip -P (process, start included)", unzip);
    // A ratio below 1 means the in-process extraction was faster than unzip.
    std::printf("  ratio ours / unzip: median %.2f, min %.2f\n", ours.Median() / unzip.Median(), ours.Min() / unzip.Min());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The temporary folder and everything generated into it are deleted when main returns.
    QTemporaryDir work;
    const QString gen = work.filePath(QLatin1String("gen"));
    // The generator tool writes a 10000-question table into gen. If it fails, the benchmark ends
    // with 1 before any timing.
    if (!Run(QString::fromLatin1(BUILD_CATALOGUE), {QString::fromLatin1("--generate"), QString::fromLatin1("10000"), gen}))
        return 1;
    const QString table = QDir(gen).filePath(QLatin1String("ZANDOKAT.dbf"));
    std::printf("(a) Twelve sheets of a generated table: 10000 questions, %.1f MB table + %.1f MB memo file\n",
                QFileInfo(table).size() / 1048576.0, QFileInfo(QDir(gen).filePath(QLatin1String("ZANDOKAT.DBT"))).size() / 1048576.0);

    // Each of the five rounds times all twelve sheets together. ourResults is cleared at the start
    // of each round, so the comparison below uses the last round's counts.
    const int runs = 5;
    TFigures ours;
    QList<QPair<int, int>> ourResults;
    for (int r = 0; r < runs; ++r) {
        ourResults.clear();
        QElapsedTimer t;
        t.start();
        for (int sheet = 1; sheet <= 12; ++sheet) {
            int count = 0, points = 0;
            SheetRun(gen, sheet, count, points);
            ourResults.append({count, points});
        }
        ours.Ms.push_back(t.nsecsElapsed() / 1e6);
    }
    Print("TDbf (open, filter, count, sum x 12)", ours);

    const QString python = QString::fromLatin1("/usr/bin/python3");
    QByteArray out;
    QElapsedTimer wall;
    // The wall timer starts before the existence check and the process start. wallMs therefore
    // covers interpreter start-up plus all pyRuns runs of the script.
    wall.start();
    const int pyRuns = 3;
    if (QFileInfo::exists(python)
        && Run(python, {QString::fromLatin1(DBFREAD_SCRIPT), table, QString::number(pyRuns)}, &out)) {
        const double wallMs = wall.nsecsElapsed() / 1e6;
        TFigures py;
        QList<QPair<int, int>> pyResults;
        // "ms <value>" lines give one run time each, and "sheet <n> <count> <points>" lines give
        // the sheet results; the sheet number p[1] is ignored. For example, "sheet 3 812 2436"
        // appends {812, 2436}. Any other line is skipped.
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> p = line.split(' ');
            if (p.size() == 2 && p[0] == "ms")
                py.Ms.push_back(p[1].toDouble());
            else if (p.size() == 4 && p[0] == "sheet")
                pyResults.append({p[2].toInt(), p[3].toInt()});
        }
        Print("dbfread 2.0.7 (same work, python3)", py);
        std::printf("  python process with %d runs and start-up: %.0f ms\n", pyRuns, wallMs);
        std::printf("  ratio dbfread / TDbf: median %.1f, min %.1f\n", py.Median() / ours.Median(), py.Min() / ours.Min());
        // The QList comparison is element by element, so the script must print the sheets in order
        // 1 to 12 for "agree" to appear.
        std::printf("  results %s\n", pyResults == ourResults ? "agree on every sheet" : "DIFFER");
        // The label is printed once, before sheet 1; later entries are separated by a single
        // space, as in "1:812/2436 2:...".
        for (int s = 0; s < ourResults.size(); ++s)
            std::printf("%s%d:%d/%d", s ? " " : "  sheet:questions/points ", s + 1, ourResults[s].first, ourResults[s].second);
        std::printf("\n");
    } else {
        std::printf("  dbfread: not available (apt-get install python3-dbfread)\n");
    }

    // Without unzip, both extraction comparisons are skipped, including our own timing.
    if (QStandardPaths::findExecutable(QString::fromLatin1("unzip")).isEmpty()) {
        std::printf("\n(b) unzip is not installed: no comparison\n");
        return 0;
    }
    const QString demo = QString::fromLatin1(DEMO_ARCHIVE);
    // The demo archive is expected to hold 4 files and is timed over 30 runs. The generated
    // archive holds 2 files and gets 5 runs.
    if (QFileInfo::exists(demo))
        CompareExtraction("the demo archive ZANDOKATDemo.MDB", demo, 4, 30, work.filePath(QLatin1String("x")));
    else
        std::printf("\n(b) the demo archive is not built\n");
    const QString big = work.filePath(QLatin1String("big.MDB"));
    // The large archive is built from the generated table and its memo file. If building it fails,
    // this comparison is left out without a message.
    if (ZipFolder(gen, {QString::fromLatin1("ZANDOKAT.dbf"), QString::fromLatin1("ZANDOKAT.DBT")}, big))
        CompareExtraction("an archive of the generated table", big, 2, 5, work.filePath(QLatin1String("y")));
    return 0;
}
