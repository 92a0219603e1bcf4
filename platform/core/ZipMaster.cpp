/*
 * Runs one extraction through the unzip library. Extract loads the library if needed, resolves the
 * archive and target paths, and calls UnzExtractFiles with MessageProc as a C callback. It then
 * unloads the library if it loaded it. Each message goes through Report, which records the code
 * and forwards it to OnMessage.
 */
#include "ZipMaster.h"

#include "ModuleLoader.h"
#include "Paths.h"
#include "UnzDll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>


TZipMaster::TZipMaster(QObject* Parent)
    : QObject(Parent)
{
}

TZipMaster::~TZipMaster()
{
    UnloadUnzDll();
}

QString TZipMaster::UnzDllName()
{
    return QString::fromLatin1("UnzDll.so");
}

void TZipMaster::Report(int ErrCode, const QString& Message)
{
    FErrCode = ErrCode;
    if (!OnMessage)
        return;
    // Only the first exception thrown by the handler during a call is kept; later ones are
    // dropped.
    try {
        OnMessage(this, ErrCode, Message);
    } catch (...) {
        // Must not unwind through the unzip library; Extract passes it on afterwards.
        if (!FHandlerError)
            FHandlerError = std::current_exception();
    }
}

void TZipMaster::MessageProc(void* Context, int ErrCode, const char* Message)
{
    static_cast<TZipMaster*>(Context)->Report(ErrCode, QString::fromUtf8(Message ? Message : ""));
}

bool TZipMaster::LoadUnzDll()
{
    if (FLibrary)
        return true;
    const QString path = QDir(ExcludeTrailingPathDelimiter(FDLLDirectory)).filePath(UnzDllName());
    FLibrary = ModuleLoader::LoadLibrary(path);
    // A library that lacks the entry is treated like one that failed to load, so FLibrary is
    // non-null only when UnzExtractFiles resolves, which Extract relies on.
    if (FLibrary && !ModuleLoader::GetProcAddress(FLibrary, "UnzExtractFiles")) {
        ModuleLoader::FreeLibrary(FLibrary);
        FLibrary = nullptr;
    }
    if (!FLibrary) {
        Report(ErrLoadDll, QString::fromUtf8("Die Entpackbibliothek %1 kann nicht geladen werden.").arg(path));
        return false;
    }
    return true;
}

void TZipMaster::UnloadUnzDll()
{
    if (FLibrary) {
        ModuleLoader::FreeLibrary(FLibrary);
        FLibrary = nullptr;
    }
}

int TZipMaster::Extract()
{
    FErrCode = 0;
    FHandlerError = nullptr;
    // If a caller loaded the library beforehand through LoadUnzDll, it stays loaded after Extract.
    const bool loadedHere = !FLibrary;
    int extracted = 0;
    if (LoadUnzDll()) {
        const QString root = ExcludeTrailingPathDelimiter(FRootDir);
        QString archive = FZipFileName;
        // E.g. ZipFileName "data.zip" with RootDir "/opt/viz/" becomes "/opt/viz/data.zip". An
        // empty name or an empty RootDir leaves the name as it is.
        if (!archive.isEmpty() && QFileInfo(archive).isRelative() && !root.isEmpty())
            archive = QDir(root).filePath(archive);
        const QString target = ExcludeTrailingPathDelimiter(FExtrBaseDir.isEmpty() ? FRootDir : FExtrBaseDir);
        // The library's temporary files ("." name ".unz" pid "-" n) of an extraction that was killed.
        RemoveFilesOfEndedProcesses(target, QRegularExpression(QLatin1String("\\..+\\.unz([0-9]+)-[0-9]+")));
        auto extractFiles =
            reinterpret_cast<TUnzExtractFilesProc>(ModuleLoader::GetProcAddress(FLibrary, "UnzExtractFiles"));
        const QByteArray archiveName = QFile::encodeName(archive);
        const QByteArray targetName = QFile::encodeName(target);
        // wanted owns the encoded bytes that names points into, so it must outlive the library
        // call.
        QList<QByteArray> wanted;
        std::vector<const char*> names;
        for (const QString& name : FFSpecArgs)
            wanted.append(QFile::encodeName(name));
        for (const QByteArray& name : wanted)
            names.push_back(name.constData());
        QByteArray password = FPassword.toUtf8();
        extractFiles(archiveName.constData(), password.constData(), targetName.constData(), FExtrOverwrite ? 1 : 0,
                     names.data(), int(names.size()), FMaxEntrySize, &TZipMaster::MessageProc, this, &extracted);
        password.fill('\0');
    }
    if (loadedHere)
        UnloadUnzDll();
    // The exception is rethrown only after the unload, so a failing handler leaves loaded no
    // library that this call loaded.
    if (FHandlerError) {
        std::exception_ptr e = FHandlerError;
        FHandlerError = nullptr;
        std::rethrow_exception(e);
    }
    return extracted;
}
