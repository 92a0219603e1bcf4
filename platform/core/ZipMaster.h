#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

// The trainer's zip component: holds the settings of one extraction, loads the unzip library
// ("UnzDll.so") from DLLDirectory, lets it extract the archive and unloads it again, also when the
// extraction fails. Every failure comes through OnMessage, with ErrCode greater than 0 at that moment.
//
// ZipFileName is taken relative to RootDir when it is not absolute; entries go below ExtrBaseDir (or
// RootDir when that is empty). A trailing "\" or "/" on the folders is ignored.
class TZipMaster : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString DLLDirectory READ DLLDirectory WRITE setDLLDirectory)
    Q_PROPERTY(QString ZipFileName READ ZipFileName WRITE setZipFileName)
    Q_PROPERTY(QString ExtrBaseDir READ ExtrBaseDir WRITE setExtrBaseDir)
    Q_PROPERTY(QString RootDir READ RootDir WRITE setRootDir)
    Q_PROPERTY(bool Unattended READ Unattended WRITE setUnattended)
    Q_PROPERTY(bool ExtrOverwrite READ ExtrOverwrite WRITE setExtrOverwrite)
    Q_PROPERTY(QStringList FSpecArgs READ FSpecArgs WRITE setFSpecArgs)
    Q_PROPERTY(qulonglong MaxEntrySize READ MaxEntrySize WRITE setMaxEntrySize)
    Q_PROPERTY(int ErrCode READ ErrCode)

public:
    // Error code of a library that cannot be loaded or lacks its entry (the library's own codes are 1..6).
    static constexpr int ErrLoadDll = 10;
    // Sender, the error code, the message text.
    using TMessageEvent = std::function<void(TZipMaster* Sender, int ErrCode, const QString& Message)>;

    explicit TZipMaster(QObject* Parent = nullptr);
    ~TZipMaster() override;

    // The library's file name in the program folder.
    static QString UnzDllName();

    QString DLLDirectory() const { return FDLLDirectory; }
    void setDLLDirectory(const QString& Value) { FDLLDirectory = Value; }
    QString ZipFileName() const { return FZipFileName; }
    void setZipFileName(const QString& Value) { FZipFileName = Value; }
    QString ExtrBaseDir() const { return FExtrBaseDir; }
    void setExtrBaseDir(const QString& Value) { FExtrBaseDir = Value; }
    QString RootDir() const { return FRootDir; }
    void setRootDir(const QString& Value) { FRootDir = Value; }
    // Never asks anything: this component shows no dialogs at all.
    bool Unattended() const { return FUnattended; }
    void setUnattended(bool Value) { FUnattended = Value; }
    bool ExtrOverwrite() const { return FExtrOverwrite; }
    void setExtrOverwrite(bool Value) { FExtrOverwrite = Value; }
    // The files to extract, by name at the top of the archive, letter case aside; each is written under
    // the name given here and one that is missing is an error. Empty: every entry.
    QStringList FSpecArgs() const { return FFSpecArgs; }
    void setFSpecArgs(const QStringList& Value) { FFSpecArgs = Value; }
    // An entry larger than this many bytes is refused before it is written (0: no limit).
    qulonglong MaxEntrySize() const { return FMaxEntrySize; }
    void setMaxEntrySize(qulonglong Value) { FMaxEntrySize = Value; }
    // Kept in memory only; never shown, logged or reported.
    void setPassword(const QString& Value) { FPassword = Value; }
    bool HasPassword() const { return !FPassword.isEmpty(); }

    // 0, or the code of the failure reported last.
    int ErrCode() const { return FErrCode; }

    // Loads the library from DLLDirectory; false (reported through OnMessage) when it cannot.
    bool LoadUnzDll();
    void UnloadUnzDll();
    bool UnzDllLoaded() const { return FLibrary != nullptr; }

    // Extracts the entries of FSpecArgs (every entry when it is empty); returns the number of files
    // written. Temporary files that a killed extraction left in the target folder go first. Loads the library for the call when
    // it is not loaded and unloads it again afterwards. An exception thrown by OnMessage is passed on
    // after the library call has returned.
    int Extract();

    TMessageEvent OnMessage;

private:
    static void MessageProc(void* Context, int ErrCode, const char* Message);
    void Report(int ErrCode, const QString& Message);

    QString FDLLDirectory;
    QString FZipFileName;
    QString FExtrBaseDir;
    QString FRootDir;
    QString FPassword;
    bool FUnattended = false;
    bool FExtrOverwrite = false;
    QStringList FFSpecArgs;
    qulonglong FMaxEntrySize = 0;
    int FErrCode = 0;
    void* FLibrary = nullptr;
    std::exception_ptr FHandlerError;
};
