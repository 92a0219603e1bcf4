#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

// The wave sounds of one deliverable: played asynchronously, once or looped, one at a time (a new
// sound replaces the one playing), nothing when the sound is missing or there is no output device.
//
// Where the sounds live: each deliverable compiles its wave files into its own Qt resources under
//     :/<folder>/wave/<NAME>.wav
// where <folder> is the deliverable's name, as every resource prefix is ("Pelmira" for the trainer,
// "Drumola" for the simulator), e.g. ":/Pelmira/wave/SOUND1.wav". The resources of all loaded
// libraries share one tree in the process, so the folder keeps the deliverables apart. A .qrc in
// resources/catalogue/ lists them as
//     <qresource prefix="/Pelmira"><file>wave/SOUND1.wav</file> ...</qresource>
// and is compiled into the module itself (not into a static library). A deliverable names its folder
// once with setWaveFolder() before it plays, and calls ReleaseWaveOutput() before its entry returns.
// Each links its own copy of this unit and so keeps its own folder and its own sound.

// The sound output under PlayWave; the program uses Qt Multimedia, tests install a recorder.
class TWaveOutput
{
public:
    virtual ~TWaveOutput() = default;
    // True when the system has at least one audio output.
    virtual bool DevicePresent() = 0;
    // Starts the wave file Path (an existing resource) in place of the sound that plays.
    virtual void Play(const QString& Path, bool Loop) = 0;
    // Stops the sound that plays, if any.
    virtual void Stop() = 0;
};

TWaveOutput& WaveOutput();
// Replaces the output (nullptr restores the real one); for tests.
void setWaveOutput(TWaveOutput* Output);

void setWaveFolder(const QString& Folder);
QString WaveFolder();
// ":/<folder>/wave/<Name>.wav"
QString WaveResourcePath(const QString& Name);

// A wave file's format and samples (PCM, 8 or 16 bit, mono or stereo).
struct TWaveData
{
    QAudioFormat Format;
    QByteArray Pcm;
};
// Reads a wave file; false for anything that is not a complete PCM wave file of that kind.
bool ReadWave(const QByteArray& Bytes, TWaveData& Wave);

// Plays the wave resource Name of this deliverable; false (and nothing happens) when the resource
// does not exist or no audio output is present.
bool PlayWave(const QString& Name, bool Loop = false);
// Stops this deliverable's sound.
void StopWave();
// Stops the sound and frees the real player; a module calls it before its entry returns, so that
// nothing of it plays on after the library is unloaded.
void ReleaseWaveOutput();
