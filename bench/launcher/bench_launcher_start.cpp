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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString launcher = dir + QLatin1String("/bench_launcher_window");
    const QString minimal = dir + QLatin1String("/bench_minimal_window");
    const QStringList blank{QStringLiteral("--blank")};
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 21;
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
