/*
 * Checks the speaker volume routines against an in-memory mixer, the ALSA level scale, wave
 * playing through a recording output, WAV parsing, and the shipped sound files. Scoped guards
 * install the test mixer or output for a single test. Slot order matters: the volume routines
 * remember levels across calls, so noMixerBeforeAnyCallGivesZero must run before any other volume
 * test. Chunk, Fmt and Riff build RIFF files byte by byte, so the reader can be fed both
 * well-formed and broken input.
 */
#include "MemoryMixer.h"
#include "MV_Media.h"
#include "RecordingWaveOutput.h"
#include "WaveSound.h"

#include <QFile>
#include <QTest>

namespace {

// Records each call made on the output as text, so a test can compare their order; DevicePresent
// answers from Device.
class TRecordingOutput : public TWaveOutput
{
public:
    bool Device = true;
    QStringList Calls;

    bool DevicePresent() override { return Device; }
    void Play(const QString& Path, bool Loop) override
    {
        Calls << (Loop ? QStringLiteral("loop ") : QStringLiteral("play ")) + Path;
    }
    void Stop() override { Calls << QStringLiteral("stop"); }
};

// Builds a chunk from a four-byte id, a little-endian size and the body, plus a pad byte when the
// body length is odd. ClaimedSize writes a different size than the body holds, for example 5000
// for a 100-byte body.
QByteArray Chunk(const QByteArray& Id, const QByteArray& Body, int ClaimedSize = -1)
{
    QByteArray b = Id;
    const quint32 size = ClaimedSize < 0 ? quint32(Body.size()) : quint32(ClaimedSize);
    for (int i = 0; i < 4; ++i)
        b.append(char((size >> (8 * i)) & 0xFF));
    b.append(Body);
    if (Body.size() % 2)
        b.append('\0');
    return b;
}

// The 16-byte format body is tag, channels, rate, byte rate, block align and bits. For Fmt(1, 1,
// 22050, 16) the byte rate is 22050 * 1 * 16 / 8 = 44100 and the block align is 2.
QByteArray Fmt(quint16 Tag, quint16 Channels, quint32 Rate, quint16 Bits)
{
    QByteArray f(16, '\0');
    auto put = [&f](int At, quint32 V, int N) {
        for (int i = 0; i < N; ++i)
            f[At + i] = char((V >> (8 * i)) & 0xFF);
    };
    put(0, Tag, 2);
    put(2, Channels, 2);
    put(4, Rate, 4);
    put(8, Rate * Channels * Bits / 8, 4);
    put(12, quint32(Channels * Bits / 8), 2);
    put(14, Bits, 2);
    return Chunk("fmt ", f);
}

QByteArray Riff(const QByteArray& Chunks)
{
    // The chunk size written by Chunk counts the WAVE tag as well as the chunks after it.
    return Chunk("RIFF", "WAVE" + Chunks);
}

quint32 Le32(const QByteArray& B, int At)
{
    // Reads a little-endian 32-bit value; the top byte is widened to quint32 before the shift by
    // 24, so the shift does not happen on a signed int.
    return quint8(B[At]) | quint8(B[At + 1]) << 8 | quint8(B[At + 2]) << 16 | quint32(quint8(B[At + 3])) << 24;
}

} // namespace

class TestMedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing has been read or set yet in this process.
    void noMixerBeforeAnyCallGivesZero();
    void setVolume_data();
    void setVolume();
    void getVolume_data();
    void getVolume();
    void noMixerKeepsPreviousValues();
    void alsaScale_data();
    void alsaScale();
    void alsaReadAndRestoreKeepsTheStep_data();
    void alsaReadAndRestoreKeepsTheStep();
    void realBackendsFailSoft();

    void playsResourceOfTheDeliverable();
    void newSoundReplacesTheOnePlaying();
    void nothingWithoutResourceOrDevice();
    void waveDeviceFromOutput();
    void readWave_data();
    void readWave();
    void generatedSoundsAreSmallPcm_data();
    void generatedSoundsAreSmallPcm();
};

void TestMedia::noMixerBeforeAnyCallGivesZero()
{
    TMemoryMixer mixer;
    // With no mixer found and nothing set earlier in the process, there is no level to report, so
    // the result is 0.
    mixer.Present = false;
    const TScopedSpeakerMixer guard(mixer);
    QCOMPARE(GetSpeakerVolume(), 0);
}

void TestMedia::setVolume_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<quint32>("channel");

    QTest::newRow("silent") << 0 << 0u;
    // Each channel gets level * 257, which spreads 0..255 over 0..65535: 1 gives 257, 128 gives
    // 32896 and 255 gives 65535.
    QTest::newRow("one step") << 1 << 257u;
    QTest::newRow("middle") << 128 << 32896u;
    QTest::newRow("full") << 255 << 65535u;
    // Levels outside 0..255 are held to the ends before scaling, so 300 writes 65535 and -5 writes
    // 0.
    QTest::newRow("above full is kept to the mixer's range") << 300 << 65535u;
    QTest::newRow("negative is kept to the mixer's range") << -5 << 0u;
}

void TestMedia::setVolume()
{
    QFETCH(int, level);
    QFETCH(quint32, channel);
    TMemoryMixer mixer;
    mixer.Left = 1234;
    mixer.Right = 4321;
    const TScopedSpeakerMixer guard(mixer);
    SetSpeakerVolume(level);
    QCOMPARE(mixer.Left, channel);
    QCOMPARE(mixer.Right, channel);
    // A single set writes the mixer exactly once, whatever the level.
    QCOMPARE(mixer.Writes, 1);
    QVERIFY(mixer.Lookups >= 1);
    // Only levels inside the range read back as given; a held level would read back as 0 or 255.
    if (level >= 0 && level <= 255)
        QCOMPARE(GetSpeakerVolume(), level);
}

void TestMedia::getVolume_data()
{
    QTest::addColumn<quint32>("left");
    QTest::addColumn<quint32>("right");
    QTest::addColumn<int>("level");

    QTest::newRow("both full") << 65535u << 65535u << 255;
    // The louder channel decides the level, so 65535 on the left and 0 on the right still gives
    // 255.
    QTest::newRow("larger channel counts, left") << 65535u << 0u << 255;
    QTest::newRow("larger channel counts, right") << 0u << 32896u << 128;
    // Reading rounds to the nearest step of 257: 128 lies below half a step and gives 0, 129 gives
    // 1, and 1000 / 257 is about 3.89, which gives 4.
    QTest::newRow("just below half a step") << 128u << 0u << 0;
    QTest::newRow("just above half a step") << 129u << 0u << 1;
    QTest::newRow("between steps, nearer the upper") << 1000u << 10u << 4;
    QTest::newRow("silent") << 0u << 0u << 0;
}

void TestMedia::getVolume()
{
    QFETCH(quint32, left);
    QFETCH(quint32, right);
    QFETCH(int, level);
    TMemoryMixer mixer;
    mixer.Left = left;
    mixer.Right = right;
    const TScopedSpeakerMixer guard(mixer);
    QCOMPARE(GetSpeakerVolume(), level);
    // Reading the volume never writes to the mixer.
    QCOMPARE(mixer.Writes, 0);
}

void TestMedia::noMixerKeepsPreviousValues()
{
    TMemoryMixer mixer;
    // 200 * 257 = 51400, which reads back as level 200; the quieter right channel does not matter.
    mixer.Left = 200 * 257;
    mixer.Right = 10;
    const TScopedSpeakerMixer guard(mixer);
    QCOMPARE(GetSpeakerVolume(), 200);

    TMemoryMixer gone;
    gone.Present = false;
    gone.Left = 7;
    const TScopedSpeakerMixer goneGuard(gone);
    // With the mixer gone, reading gives the last known level, and setting writes nothing to the
    // mixer.
    QCOMPARE(GetSpeakerVolume(), 200);
    SetSpeakerVolume(40);
    QCOMPARE(gone.Left, 7u);
    QCOMPARE(gone.Writes, 0);
    // The values set stay the ones the routines know.
    QCOMPARE(GetSpeakerVolume(), 40);
}

void TestMedia::alsaScale_data()
{
    QTest::addColumn<long>("min");
    QTest::addColumn<long>("max");
    QTest::addColumn<long>("raw");
    QTest::addColumn<quint32>("level");

    // Raw values are scaled from min..max onto 0..65535 and rounded. For example, 44 of 0..87
    // gives about 33144.1, so 33144, and -10 in -20..0 is halfway, 32767.5, which rounds to 32768.
    QTest::newRow("0..87 bottom") << 0L << 87L << 0L << 0u;
    QTest::newRow("0..87 top") << 0L << 87L << 87L << 65535u;
    QTest::newRow("0..87 middle step") << 0L << 87L << 44L << 33144u;
    QTest::newRow("offset range") << -20L << 0L << -10L << 32768u;
    // A raw range wider than 65535 steps still ends at 65535.
    QTest::newRow("0..65536") << 0L << 65536L << 65536L << 65535u;
    // Raw values outside the range are held to the range's ends.
    QTest::newRow("raw below range") << 0L << 31L << -3L << 0u;
    QTest::newRow("raw above range") << 0L << 31L << 40L << 65535u;
}

void TestMedia::alsaScale()
{
    QFETCH(long, min);
    QFETCH(long, max);
    QFETCH(long, raw);
    QFETCH(quint32, level);
    QCOMPARE(TAlsaMixer::RawToLevel(raw, min, max), level);
    // The reverse mapping is checked only for raw values inside the range, and those must come
    // back exactly.
    if (raw >= min && raw <= max)
        QCOMPARE(TAlsaMixer::LevelToRaw(level, min, max), raw);
}

void TestMedia::alsaReadAndRestoreKeepsTheStep_data()
{
    QTest::addColumn<long>("max");
    QTest::newRow("31 steps") << 31L;
    QTest::newRow("87 steps") << 87L;
    QTest::newRow("127 steps") << 127L;
    QTest::newRow("255 steps") << 255L;
}

// The simulator reads the volume at start and sets it back at the end: on a card with no more steps
// than callers' levels, that must give back the step it found.
void TestMedia::alsaReadAndRestoreKeepsTheStep()
{
    QFETCH(long, max);
    // Each raw step is read as a level, rounded to a caller's 0..255 level, scaled back by 257 and
    // mapped back to raw. For max 31 and raw 1 this gives a read of 2114, then level 8, then 2056,
    // and the test expects raw 1 again.
    for (long raw = 0; raw <= max; ++raw) {
        const quint32 read = TAlsaMixer::RawToLevel(raw, 0, max);
        const int level = int((read + 128) / 257);
        QCOMPARE(TAlsaMixer::LevelToRaw(quint32(level) * 257, 0, max), raw);
    }
}

void TestMedia::realBackendsFailSoft()
{
    TAlsaMixer alsa;
    quint32 left = 11;
    quint32 right = 22;
    // This branch runs only when no ALSA volume control is found: reading must fail and leave both
    // values untouched, and writing must fail too.
    if (!alsa.FindVolumeControl()) {
        QVERIFY(!alsa.ReadVolume(left, right));
        QCOMPARE(left, 11u);
        QCOMPARE(right, 22u);
        QVERIFY(!alsa.WriteVolume(0, 0));
    }
    // The program's routines on the real mixer and output: whatever the machine has, no crash, no
    // sound from a missing resource.
    const int level = GetSpeakerVolume();
    // On whatever machine this runs, the level read stays within 0..255.
    QVERIFY(level >= 0 && level <= 255);
    const bool device = WaveDevicePresent();
    setWaveFolder(QStringLiteral("Drumola"));
    QVERIFY(!PlayWave(QStringLiteral("NOSUCH")));
    // SO1 plays only when an output device exists, so the result must match WaveDevicePresent.
    QCOMPARE(PlayWave(QStringLiteral("SO1")), device);
    StopWave();
    ReleaseWaveOutput();
}

void TestMedia::playsResourceOfTheDeliverable()
{
    TRecordingOutput out;
    const TScopedWaveOutput guard(out);
    setWaveFolder(QStringLiteral("Drumola"));
    // The resource path is built from the folder that was set and the sound's name.
    QCOMPARE(WaveResourcePath(QStringLiteral("SO3")), QStringLiteral(":/Drumola/wave/SO3.wav"));
    QVERIFY(PlayWave(QStringLiteral("SO3"), true));
    // Each play starts with a stop; passing true asks for a loop.
    QCOMPARE(out.Calls, (QStringList{"stop", "loop :/Drumola/wave/SO3.wav"}));
    out.Calls.clear();
    StopWave();
    QCOMPARE(out.Calls, QStringList{"stop"});
}

void TestMedia::newSoundReplacesTheOnePlaying()
{
    TRecordingOutput out;
    const TScopedWaveOutput guard(out);
    setWaveFolder(QStringLiteral("Drumola"));
    QVERIFY(PlayWave(QStringLiteral("SO3"), true));
    // Without true the sound plays once, and a new stop comes first and ends the looping sound.
    QVERIFY(PlayWave(QStringLiteral("SO1")));
    QCOMPARE(out.Calls, (QStringList{"stop", "loop :/Drumola/wave/SO3.wav", "stop",
                                     "play :/Drumola/wave/SO1.wav"}));
}

void TestMedia::nothingWithoutResourceOrDevice()
{
    TRecordingOutput out;
    const TScopedWaveOutput guard(out);
    setWaveFolder(QStringLiteral("Drumola"));
    // Each case here fails before the output is touched: an unknown name, no name, a folder
    // without the sound, no folder, or no device. Calls stays empty, so not even a stop is sent.
    QVERIFY(!PlayWave(QStringLiteral("SO2")));
    QVERIFY(!PlayWave(QString()));
    // Another deliverable's folder does not hold this one's sounds.
    setWaveFolder(QStringLiteral("Pelmira"));
    QVERIFY(!PlayWave(QStringLiteral("SO1")));
    setWaveFolder(QString());
    QVERIFY(!PlayWave(QStringLiteral("SO1")));
    setWaveFolder(QStringLiteral("Drumola"));
    out.Device = false;
    QVERIFY(!PlayWave(QStringLiteral("SO1")));
    QVERIFY(out.Calls.isEmpty());
}

void TestMedia::waveDeviceFromOutput()
{
    TRecordingOutput out;
    const TScopedWaveOutput guard(out);
    QVERIFY(WaveDevicePresent());
    out.Device = false;
    QVERIFY(!WaveDevicePresent());
}

void TestMedia::readWave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("pcmBytes");

    const QByteArray fmt = Fmt(1, 1, 22050, 16);
    const QByteArray samples(100, 'x');
    QTest::newRow("plain") << Riff(fmt + Chunk("data", samples)) << true << 100;
    QTest::newRow("other chunk before the data") << Riff(fmt + Chunk("LIST", "abc") + Chunk("data", samples))
                                                 << true << 100;
    // A data size larger than the file is cut down to the 100 bytes actually present.
    QTest::newRow("data chunk claims more than the file holds") << Riff(fmt + Chunk("data", samples, 5000)) << true
                                                        << 100;
    // With 16-bit mono, a frame is 2 bytes, so of the 7 bytes only 6 are kept; Chunk still pads
    // the body to 8 but writes 7 as its size.
    QTest::newRow("odd byte of a frame dropped") << Riff(fmt + Chunk("data", QByteArray(7, 'x'))) << true << 6;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("not RIFF") << QByteArray("RIFX0000WAVE") << false << 0;
    // Thirty bytes hold the 12-byte RIFF header and the 8-byte fmt chunk header, but only 10 of
    // the 16 format bytes.
    QTest::newRow("cut inside the header") << Riff(fmt + Chunk("data", samples)).left(30) << false << 0;
    QTest::newRow("no data chunk") << Riff(fmt) << false << 0;
    // The format chunk must come before the data chunk.
    QTest::newRow("data before format") << Riff(Chunk("data", samples) + fmt) << false << 0;
    // Compressed tag 2, zero channels and 24-bit samples are each refused.
    QTest::newRow("compressed") << Riff(Fmt(2, 1, 22050, 4) + Chunk("data", samples)) << false << 0;
    QTest::newRow("no channels") << Riff(Fmt(1, 0, 22050, 16) + Chunk("data", samples)) << false << 0;
    QTest::newRow("24 bit") << Riff(Fmt(1, 1, 22050, 24) + Chunk("data", samples)) << false << 0;
    // An early chunk whose size runs far past the end must make reading fail.
    QTest::newRow("chunk size past the end") << Riff(Chunk("LIST", "abc", 0x7FFFFFF0) + fmt) << false << 0;
}

void TestMedia::readWave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, pcmBytes);
    TWaveData wave;
    QCOMPARE(ReadWave(bytes, wave), ok);
    if (ok) {
        QCOMPARE(wave.Pcm.size(), pcmBytes);
        // Every accepted row uses the 22050 Hz mono 16-bit format, which must come out as a
        // QAudioFormat with Int16 samples.
        QCOMPARE(wave.Format.sampleRate(), 22050);
        QCOMPARE(wave.Format.channelCount(), 1);
        QCOMPARE(wave.Format.sampleFormat(), QAudioFormat::Int16);
    }
}

void TestMedia::generatedSoundsAreSmallPcm_data()
{
    QTest::addColumn<QString>("file");
    // Seven catalogue sounds and three simulator sounds, read from the source tree's resources.
    for (int i = 1; i <= 7; ++i)
        QTest::newRow(qPrintable(QStringLiteral("SOUND%1").arg(i)))
            << QStringLiteral("catalogue/wave/SOUND%1.wav").arg(i);
    for (int i = 1; i <= 3; ++i)
        QTest::newRow(qPrintable(QStringLiteral("SO%1").arg(i))) << QStringLiteral("simulator/wave/SO%1.wav").arg(i);
}

void TestMedia::generatedSoundsAreSmallPcm()
{
    QFETCH(QString, file);
    QFile f(QStringLiteral(OLVARO_SOURCE_DIR "/resources/") + file);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray b = f.readAll();
    // The file must be larger than a bare 44-byte header and smaller than 100 KiB.
    QVERIFY(b.size() > 44 && b.size() < 100 * 1024);
    QCOMPARE(b.left(4), QByteArray("RIFF"));
    QCOMPARE(b.mid(8, 8), QByteArray("WAVEfmt "));
    // These offsets hold only when the fmt chunk directly follows WAVE: tag at 20, channels at 22,
    // rate at 24 and bits at 34. Only the low byte of each 16-bit field is checked.
    QCOMPARE(quint8(b[20]), quint8(1)); // PCM
    QCOMPARE(quint8(b[22]), quint8(1)); // mono
    QCOMPARE(Le32(b, 24), 22050u);
    QCOMPARE(quint8(b[34]), quint8(16));
    TWaveData wave;
    // Beyond the fixed header, the program's own reader must accept the file and find samples in
    // it.
    QVERIFY(ReadWave(b, wave));
    QVERIFY(wave.Pcm.size() > 0);
}

QTEST_MAIN(TestMedia)
#include "tst_media.moc"
