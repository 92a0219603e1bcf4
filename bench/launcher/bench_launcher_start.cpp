// Runs the launcher's start and both yardsticks in turn and prints the median time of each from the
// process start to the end of its first paint at the place it keeps (FirstPaint.h), and the ratios; for
// comparison also to the process's exit. Meant for a screen of 1280 x 1024 with a window manager, where the launcher and the yardsticks
// are all maximised to the same size (on a larger screen the launcher stands at 1280 x 1024).
#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <ctime>

namespace {

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct TRun
{
    double Painted; // ms from the start to the end of the first paint, as the program reports it
    double Ended;   // ms from the start to the program's exit, closing down included
};

TRun RunOnce(const QString& Program, const QStringList& Arguments = {})
{
    QProcess p;
    const double start = Now();
    p.start(Program, Arguments);
    p.waitForFinished(30000);
    const double ended = Now();
    bool ok = false;
    const double painted = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble(&ok);
    return {ok ? painted - start : -1, ended - start};
}

double Median(QList<double> Values)
{
    if (Values.isEmpty())
        return -1;
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

double Fastest(const QList<double>& Values)
{
    return Values.isEmpty() ? -1 : *std::min_element(Values.begin(), Values.end());
}

// The program file that loads the window's library while the font configuration is read (A) against
// the same window linked into a plain program that reads the font configuration on the side from its
// first line (B) and one that leaves it to the window (C), run in turn.
int CompareStub(const QString& Stub, const QString& Direct, int Runs)
{
    const QStringList early{QStringLiteral("--read-fonts-first")};
    QList<double> painted[3], ended[3], ratios[2];
    RunOnce(Stub);
    RunOnce(Direct, early);
    RunOnce(Direct);
    for (int i = 0; i < Runs; ++i) {
        const TRun run[3] = {RunOnce(Stub), RunOnce(Direct, early), RunOnce(Direct)};
        for (int k = 0; k < 3; ++k) {
            if (run[k].Painted > 0)
                painted[k].append(run[k].Painted);
            ended[k].append(run[k].Ended);
        }
        for (int k = 1; k < 3; ++k)
            if (run[0].Painted > 0 && run[k].Painted > 0)
                ratios[k - 1].append(run[0].Painted / run[k].Painted);
    }
    QTextStream out(stdout);
    out << "runs of each: " << Runs << " (painted: " << painted[0].size() << ", " << painted[1].size() << ", "
        << painted[2].size() << ")\n";
    out << "start to first paint, medians (start to exit; fastest run):\n";
    out << "A program file loading the window's library:     " << Median(painted[0]) << " ms (" << Median(ended[0])
        << "; " << Fastest(painted[0]) << ")\n";
    out << "B plain program, font configuration read first:  " << Median(painted[1]) << " ms (" << Median(ended[1])
        << "; " << Fastest(painted[1]) << ")\n";
    out << "C plain program, font configuration left to Qt:  " << Median(painted[2]) << " ms (" << Median(ended[2])
        << "; " << Fastest(painted[2]) << ")\n";
    out << "A / B: " << Median(painted[0]) / Median(painted[1]) << " (median of the runs' ratios "
        << Median(ratios[0]) << "); A / C: " << Median(painted[0]) / Median(painted[2])
        << " (median of the runs' ratios " << Median(ratios[1]) << ")\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString launcher = dir + QLatin1String("/bench_launcher_window");
    const QString minimal = dir + QLatin1String("/bench_minimal_window");
    const QStringList blank{QStringLiteral("--blank")};
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 21;
    if (argc > 2 && QLatin1String(argv[2]) == QLatin1String("--stub"))
        return CompareStub(launcher, dir + QLatin1String("/bench_launcher_direct"), runs);
    QList<double> a, b, c, aEnd, bEnd, cEnd;
    RunOnce(launcher); // warm the file cache
    RunOnce(minimal);
    RunOnce(minimal, blank);
    for (int i = 0; i < runs; ++i) {
        const TRun l = RunOnce(launcher);
        const TRun m = RunOnce(minimal);
        const TRun n = RunOnce(minimal, blank);
        // A run that never painted at its place (it was ended after 30 s) has no figure.
        for (auto [run, list] : {std::pair{l, &a}, std::pair{m, &b}, std::pair{n, &c}})
            if (run.Painted > 0)
                list->append(run.Painted);
        aEnd.append(l.Ended);
        bEnd.append(m.Ended);
        cEnd.append(n.Ended);
    }
    QTextStream out(stdout);
    out << "runs: " << runs << " (platform: " << qEnvironmentVariable("QT_QPA_PLATFORM", QLatin1String("default")) << ")\n";
    out << "launcher start to first paint, median:  " << Median(a) << " ms\n";
    out << "minimal Qt window, one line of text:    " << Median(b) << " ms, ratio " << Median(a) / Median(b) << "\n";
    out << "minimal Qt window, blank (no text):     " << Median(c) << " ms, ratio " << Median(a) / Median(c) << "\n";
    out << "start to exit, medians: " << Median(aEnd) << ", " << Median(bEnd) << " and " << Median(cEnd)
        << " ms, ratios " << Median(aEnd) / Median(bEnd) << " and " << Median(aEnd) / Median(cEnd) << "\n";
    return 0;
}
