// Prints the medians of: the entry's steps from creating the question form to its first painted
// window, with the demo catalogue and with a made-up catalogue of 10,000 questions; a sheet switch on
// the large one; an evaluation (report written, window open); and the start with a settings file of
// 40,000 sections against one with only the trainer's key.
#include "ArchivePassword.h"
#include "MessageBox.h"
#include "PicCombo.h"
#include "Registry.h"
#include "UBIAWert.h"
#include "UBIdata.h"
#include "VIZFragen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <zip.h>

#include <algorithm>

using namespace Pelmira;

namespace {

double Median(QList<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values.isEmpty() ? -1 : Values[Values.size() / 2];
}

// Notes the end of the form's first paint.
class TPaintWatch : public QObject
{
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && Watched->isWidgetType())
            QTimer::singleShot(0, [this] { Painted = true; });
        return false;
    }
};

bool ZipTable(const QString& Folder, const QString& Archive)
{
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(Archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip)
        return false;
    // The trainer takes all four files out of the archive; the two documents it never reads are empty.
    for (const char* doc : {"UBIvoll.rvf", "UBIvollA.rvf"}) {
        QFile f(QDir(Folder).filePath(QString::fromLatin1(doc)));
        if (!f.exists() && (!f.open(QIODevice::WriteOnly) || f.write("{\\rtf1 }") < 0)) {
            zip_discard(zip);
            return false;
        }
    }
    for (const char* name : {"ZANDOKAT.dbf", "ZANDOKAT.DBT", "UBIvoll.rvf", "UBIvollA.rvf"}) {
        const QByteArray path = QFile::encodeName(QDir(Folder).filePath(QString::fromLatin1(name)));
        zip_source_t* source = zip_source_file(zip, path.constData(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(zip, name, source, 0) : -1;
        if (index < 0 || zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, ArchivePassword()) != 0) {
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

// Creates, shows and closes the form Runs times; the milliseconds from creation to the first paint.
QList<double> StartTimes(const QString& DataFolder, int Runs, double* SwitchMedian = nullptr)
{
    QList<double> times, switches;
    for (int i = 0; i < Runs; ++i) {
        ProgDir = QString::fromLatin1(OLVARO_BIN_DIR);
        DataDir = DataFolder;
        TPaintWatch watch;
        QElapsedTimer t;
        t.start();
        auto* form = new TfrmVIZFragen;
        form->installEventFilter(&watch);
        form->show();
        while (!watch.Painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.append(t.nsecsElapsed() / 1e6);
        form->removeEventFilter(&watch);
        if (SwitchMedian) {
            for (int s = 0; s < 12; ++s) {
                QElapsedTimer w;
                w.start();
                form->FBwahl->setItemIndex((s % 3) + 1);
                form->FBwahlClick(form->FBwahl);
                switches.append(w.nsecsElapsed() / 1e6);
            }
        }
        form->close();
        delete form;
    }
    if (SwitchMedian)
        *SwitchMedian = Median(switches);
    return times;
}

QList<double> EvaluationTimes(const QString& DataFolder, int Runs)
{
    ProgDir = QString::fromLatin1(OLVARO_BIN_DIR);
    DataDir = DataFolder;
    auto* form = new TfrmVIZFragen;
    form->show();
    form->StartBClick(form);
    form->RVAntwClick(form);
    QList<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        QTimer::singleShot(0, [&] {
            times.append(t.nsecsElapsed() / 1e6);
            if (VIZAusw)
                VIZAusw->close();
        });
        form->AuswBClick(form);
    }
    form->close();
    delete form;
    return times;
}

// A settings file as the trainer finds it, with its key; Sections further keys of other programs make
// it large (40,000 of them: about 1.3 MB).
bool WriteSettings(const QString& FileName, int Sections)
{
    QByteArray text;
    for (int i = 0; i < Sections; ++i)
        text += "[Software\\Andere\\Taste" + QByteArray::number(i) + "]\nWert=\"x\"\n";
    text += "[Software\\Morvane\\VIZ]\nNoZeit=\"false\"\nWEnde=\"true\"\nNotSound=\"false\"\nMauswert=\"false\"\n";
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile f(FileName);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A message box would wait for a click: its text goes to the error output instead.
class TPrintingBoxes : public TMessageBoxShower
{
public:
    QMessageBox::StandardButton Show(QWidget*, const TMessageBoxCall& Call, QMessageBox::StandardButtons) override
    {
        QTextStream(stderr) << "message: " << Call.Text << "\n";
        return QMessageBox::Ok;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TPrintingBoxes boxes;
    setMessageBoxShower(&boxes);
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 11;
    QTemporaryDir demo, large, work;
    if (!QFile::copy(QString::fromLatin1(DEMO_ARCHIVE), demo.filePath(QLatin1String("ZANDOKATDemo.MDB")))) {
        QTextStream(stderr) << "no demo catalogue at " << DEMO_ARCHIVE << "\n";
        return 1;
    }
    QProcess gen;
    gen.start(QString::fromLatin1(BUILD_CATALOGUE), {QLatin1String("--generate"), QLatin1String("10000"), work.path()});
    if (!gen.waitForFinished(120000) || gen.exitCode() != 0
        || !ZipTable(work.path(), large.filePath(QLatin1String("ZANDOKATDemo.MDB")))) {
        QTextStream(stderr) << "cannot build the large catalogue\n";
        return 1;
    }
    StartTimes(demo.path(), 1); // warm the caches
    const QList<double> demoTimes = StartTimes(demo.path(), runs);
    double switchMedian = 0;
    const QList<double> largeTimes = StartTimes(large.path(), runs, &switchMedian);
    const QList<double> evaluation = EvaluationTimes(demo.path(), runs);
    QTemporaryDir config;
    const QString settings = config.filePath(QLatin1String("Morvane/VIZ.conf"));
    setRegistryFileName(settings);
    if (!WriteSettings(settings, 0))
        return 1;
    const QList<double> normalSettings = StartTimes(demo.path(), runs);
    if (!WriteSettings(settings, 40000))
        return 1;
    const qint64 largeSize = QFileInfo(settings).size();
    const QList<double> largeSettings = StartTimes(demo.path(), runs);
    setRegistryFileName(QString());
    setMessageBoxShower(nullptr);
    QTextStream out(stdout);
    out << "runs: " << runs << " (platform: " << QGuiApplication::platformName() << ")\n";
    out << "entry to window shown, demo catalogue, median:        " << Median(demoTimes) << " ms (target 100)\n";
    out << "entry to window shown, 10,000 questions, median:      " << Median(largeTimes) << " ms (target 300)\n";
    out << "sheet switch, 10,000 questions, median:                " << switchMedian << " ms (target 16.7)\n";
    out << "report written and evaluation window open, median:    " << Median(evaluation) << " ms (target 50)\n";
    out << "entry to window shown, demo, normal settings file:     " << Median(normalSettings) << " ms\n";
    out << "entry to window shown, demo, settings of 40,000 sections (" << largeSize << " bytes): "
        << Median(largeSettings) << " ms (target: within a few hundred ms of the line above)\n";
    return 0;
}
