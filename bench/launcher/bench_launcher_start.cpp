// Runs both start-up programs alternately and prints the median time of each from the process start
// to the end of its first paint, and their ratio; for comparison also to the process's exit.
#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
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

TRun RunOnce(const QString& Program)
{
    QProcess p;
    const double start = Now();
    p.start(Program, {});
    p.waitForFinished(30000);
    const double ended = Now();
    bool ok = false;
    const double painted = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble(&ok);
    return {ok ? painted - start : -1, ended - start};
}

double Median(QList<double> Values)
{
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
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 21;
    QList<double> a, b, aEnd, bEnd;
    RunOnce(launcher); // warm the file cache
    RunOnce(minimal);
    for (int i = 0; i < runs; ++i) {
        const TRun l = RunOnce(launcher);
        const TRun m = RunOnce(minimal);
        a.append(l.Painted);
        b.append(m.Painted);
        aEnd.append(l.Ended);
        bEnd.append(m.Ended);
    }
    QTextStream out(stdout);
    out << "runs: " << runs << " (platform: " << qEnvironmentVariable("QT_QPA_PLATFORM", QLatin1String("default")) << ")\n";
    out << "launcher start to first paint, median: " << Median(a) << " ms\n";
    out << "minimal Qt window, median:             " << Median(b) << " ms\n";
    out << "ratio: " << Median(a) / Median(b) << "\n";
    out << "start to exit, medians: " << Median(aEnd) << " and " << Median(bEnd) << " ms, ratio "
        << Median(aEnd) / Median(bEnd) << "\n";
    return 0;
}
