// Times the simulator's start (entry call of the real library to the window's first paint) and one step of
// the channel knob until the display has been repainted. Run it with QT_QPA_PLATFORM=offscreen (or on a
// desktop for the figures a learner sees).
#include "start.h"

#include "AlsaMixer.h"
#include "ModuleLoader.h"
#include "Swivels.h"
#include "WaveSound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// No sound card is touched while measuring.
struct TQuietMixer : TSpeakerMixer
{
    bool FindVolumeControl() override { return false; }
    bool ReadVolume(quint32&, quint32&) override { return false; }
    bool WriteVolume(quint32, quint32) override { return false; }
};

struct TSilence : TWaveOutput
{
    bool DevicePresent() override { return true; }
    void Play(const QString&, bool) override {}
    void Stop() override {}
};

// Notes the first paint of the simulator window and closes it on the next turn of the event loop.
class TFirstPaint : public QObject
{
public:
    QElapsedTimer* Clock = nullptr;
    qint64 PaintedAt = -1;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Paint || PaintedAt >= 0)
            return false;
        auto* w = qobject_cast<QWidget*>(Watched);
        if (!w || w->window()->objectName() != QLatin1String("frmStart"))
            return false;
        QWidget* window = w->window();
        QTimer::singleShot(0, window, [this, window] {
            PaintedAt = Clock->nsecsElapsed();
            window->close();
        });
        return false;
    }
};

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

void Report(QTextStream& Out, const QString& What, const std::vector<double>& Ms)
{
    Out << What.leftJustified(62) << "median " << QString::number(Median(Ms), 'f', 2) << " ms, best "
        << QString::number(*std::min_element(Ms.begin(), Ms.end()), 'f', 2) << " ms\n";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir data;
    TQuietMixer mixer;
    setSpeakerMixer(&mixer);
    const QByteArray dataDir = data.path().toUtf8();

    // Start: the launcher's call of the entry until the window's first paint is through.
    {
        const QString path = QString::fromLatin1(DRUMOLA_PATH);
        std::vector<double> entry;
        for (int run = 0; run < 11; ++run) {
            ModuleLoader::THandle library = ModuleLoader::LoadLibrary(path);
            auto show = reinterpret_cast<TShowModuleProc>(ModuleLoader::GetProcAddress(library, "ShowDrumola"));
            if (!show) {
                out << "cannot load " << path << "\n";
                return 1;
            }
            QElapsedTimer clock;
            TFirstPaint firstPaint;
            firstPaint.Clock = &clock;
            app.installEventFilter(&firstPaint);
            clock.start();
            show(nullptr, "/opt/olvaro", dataDir.constData());
            app.removeEventFilter(&firstPaint);
            ModuleLoader::FreeLibrary(library);
            if (run > 0) // the first run also pays for fonts and plugins loaded once per process
                entry.push_back(firstPaint.PaintedAt / 1e6);
        }
        Report(out, QStringLiteral("entry call to the window's first paint"), entry);
    }

    // One step of the channel knob until the display is repainted.
    {
        TSilence silence;
        setWaveOutput(&silence);
        setWaveFolder(QStringLiteral("Drumola"));
        Drumola::DataDir = data.path();
        TfrmStart form;
        form.show();
        QApplication::processEvents();
        form.BtnPowerClick(form.BtnPower);
        QApplication::processEvents();
        std::vector<double> step;
        for (int i = 1; i <= 400; ++i) {
            QElapsedTimer clock;
            clock.start();
            form.tSwivel3->SetValue(i % (Drumola::RadioSet::ChannelKnobMax + 1));
            // The display's labels and the knob's dot paint in the event loop's next pass.
            QApplication::processEvents();
            step.push_back(clock.nsecsElapsed() / 1e6);
        }
        Report(out, QStringLiteral("channel knob step to the display repainted"), step);
        form.close();
        setWaveOutput(nullptr);
    }
    setSpeakerMixer(nullptr);
    return 0;
}
