#include "WaveSound.h"

#include "ModuleLoader.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>

#include <cstring>

namespace {

quint32 Le32(const QByteArray& B, qsizetype At)
{
    return qFromLittleEndian<quint32>(B.constData() + At);
}

quint16 Le16(const QByteArray& B, qsizetype At)
{
    return qFromLittleEndian<quint16>(B.constData() + At);
}

// The sound's samples, handed to the audio sink from memory: once, or round and round.
class TSampleDevice : public QIODevice
{
public:
    TSampleDevice(const QByteArray& Pcm, bool Loop)
        : FPcm(Pcm)
        , FLoop(Loop)
    {
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return !FLoop && FPos >= FPcm.size(); }
    qint64 bytesAvailable() const override
    {
        return (FLoop ? FPcm.size() : FPcm.size() - FPos) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* Data, qint64 MaxSize) override
    {
        qint64 done = 0;
        while (done < MaxSize) {
            if (FPos >= FPcm.size()) {
                if (!FLoop)
                    break;
                FPos = 0;
            }
            const qint64 n = qMin(MaxSize - done, qint64(FPcm.size()) - FPos);
            std::memcpy(Data + done, FPcm.constData() + FPos, size_t(n));
            FPos += n;
            done += n;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FPcm;
    bool FLoop;
    qint64 FPos = 0;
};

// Qt Multimedia output: one audio sink at a time on the default output, fed from a copy of the
// samples, so that nothing reads the library's resources once the sound has started.
class TQtWaveOutput : public TWaveOutput
{
public:
    TQtWaveOutput()
    {
        FIdleTimer.setSingleShot(true);
        FIdleTimer.setInterval(IdleCloseMs);
        QObject::connect(&FIdleTimer, &QTimer::timeout, &FIdleTimer, [this] {
            if (FSink && FSink->state() == QAudio::IdleState)
                Stop();
        });
    }
    ~TQtWaveOutput() override { Stop(); }

    bool DevicePresent() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void Play(const QString& Path, bool Loop) override
    {
        Stop();
        QFile file(Path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        TWaveData wave;
        if (!ReadWave(file.readAll(), wave) || wave.Pcm.isEmpty())
            return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(wave.Format))
            return;
        FDevice = new TSampleDevice(wave.Pcm, Loop);
        FDevice->open(QIODevice::ReadOnly);
        FSink = new QAudioSink(device, wave.Format);
        // A sound played once leaves its sink idle at the end. Stopping it at once would drop what the
        // audio server still holds (a short beep would never be heard), so it is closed a little later.
        QObject::connect(FSink, &QAudioSink::stateChanged, FSink, [this](QAudio::State State) {
            if (State == QAudio::IdleState)
                FIdleTimer.start();
        });
        FSink->start(FDevice);
    }

    void Stop() override
    {
        FIdleTimer.stop();
        if (FSink) {
            FSink->stop();
            delete FSink;
            FSink = nullptr;
        }
        delete FDevice;
        FDevice = nullptr;
    }

private:
    static constexpr int IdleCloseMs = 2000;
    QAudioSink* FSink = nullptr;
    TSampleDevice* FDevice = nullptr;
    QTimer FIdleTimer;
};

TQtWaveOutput* FRealOutput = nullptr;
TWaveOutput* FOutput = nullptr;
QString FFolder;

// Frees the player when the library goes away without ReleaseWaveOutput.
struct TReleaseAtUnload
{
    ~TReleaseAtUnload()
    {
        delete FRealOutput;
        FRealOutput = nullptr;
    }
} FReleaseAtUnload;

TQtWaveOutput& RealOutput()
{
    if (!FRealOutput) {
        // The audio library runs threads of its own: it must outlive this module.
        ModuleLoader::PinLibraryOf(reinterpret_cast<const void*>(&QMediaDevices::audioOutputs));
        FRealOutput = new TQtWaveOutput();
    }
    return *FRealOutput;
}

} // namespace

TWaveOutput& WaveOutput()
{
    return FOutput ? *FOutput : RealOutput();
}

void setWaveOutput(TWaveOutput* Output)
{
    FOutput = Output;
}

void setWaveFolder(const QString& Folder)
{
    FFolder = Folder;
}

QString WaveFolder()
{
    return FFolder;
}

QString WaveResourcePath(const QString& Name)
{
    return QString::fromUtf8(":/") + WaveFolder() + QString::fromUtf8("/wave/") + Name
           + QString::fromUtf8(".wav");
}

bool ReadWave(const QByteArray& Bytes, TWaveData& Wave)
{
    Wave = TWaveData();
    if (Bytes.size() < 12 || !Bytes.startsWith("RIFF") || Bytes.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= Bytes.size()) {
        const QByteArray id = Bytes.mid(at, 4);
        const quint32 size = Le32(Bytes, at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = Bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || qsizetype(size) > available)
                return false;
            const quint16 tag = Le16(Bytes, body);
            const quint16 channels = Le16(Bytes, body + 2);
            const quint32 rate = Le32(Bytes, body + 4);
            const quint16 bits = Le16(Bytes, body + 14);
            if (tag != 1 || channels < 1 || channels > 2 || rate < 1000 || rate > 192000
                || (bits != 8 && bits != 16))
                return false;
            Wave.Format.setSampleRate(int(rate));
            Wave.Format.setChannelCount(channels);
            Wave.Format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return false;
            // A data chunk that claims more than the file holds is cut to what is there.
            const qsizetype length = qMin<qsizetype>(qsizetype(size), available);
            const int frame = Wave.Format.bytesPerFrame();
            Wave.Pcm = Bytes.mid(body, length - length % frame);
            return true;
        }
        // Chunks are padded to an even size.
        const qint64 next = qint64(body) + qint64(size) + (size & 1);
        if (next > Bytes.size())
            return false;
        at = qsizetype(next);
    }
    return false;
}

bool PlayWave(const QString& Name, bool Loop)
{
    if (Name.isEmpty() || WaveFolder().isEmpty())
        return false;
    const QString path = WaveResourcePath(Name);
    if (!QFile::exists(path))
        return false;
    TWaveOutput& output = WaveOutput();
    if (!output.DevicePresent())
        return false;
    // One sound at a time: the new one replaces the one that plays.
    output.Stop();
    output.Play(path, Loop);
    return true;
}

void StopWave()
{
    // Stopping needs no device list: with no player yet there is nothing to stop.
    if (FOutput)
        FOutput->Stop();
    else if (FRealOutput)
        FRealOutput->Stop();
}

void ReleaseWaveOutput()
{
    if (FOutput)
        FOutput->Stop();
    delete FRealOutput;
    FRealOutput = nullptr;
}
