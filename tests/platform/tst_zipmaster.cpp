/*
 * Runs TZipMaster's extraction with the real unzip library from the program folder. Archives are
 * made here with libzip, some then patched byte by byte, and Prepare routes each message of the
 * component into FCodes and FMessages. Each slot then compares the codes, the count Extract
 * returns and the files left on disk. The checks cover overwriting, failure reports, entries or
 * planted links that would leave the target folder, declared sizes that differ from the data, a
 * named-file choice with a size limit, and the library being unloaded after Extract unless it was
 * loaded on purpose.
 */
#include "ModuleLoader.h"
#include "Paths.h"
#include "ZipMaster.h"
#include "UnzDll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

// Describes one archive entry: a Name ending in '/' makes a directory entry; otherwise Data is the
// content or, with Link set, the link's target.
struct TEntry
{
    QByteArray Name;
    QByteArray Data;
    bool Link = false; // a symbolic link whose target is Data
};

// Used both when making archives and by Prepare, so a plain run has the right password;
// reportsFailures replaces it per row.
const char* const Password = "Qm4#tR8v!Kw2";

// An archive as the catalogue builder makes them: deflated, traditional encryption when Pass is set.
bool MakeArchive(const QString& Path, const QList<TEntry>& Entries, const char* Pass = Password)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(Path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const TEntry& e : Entries) {
        // A buffer source is made for every entry, but zip_dir_add does not take one, so for
        // directories it is freed below.
        zip_source_t* s = zip_source_buffer(z, e.Data.constData(), zip_uint64_t(e.Data.size()), 0);
        const zip_int64_t i = e.Name.endsWith('/') ? zip_dir_add(z, e.Name.constData(), 0)
                                                   : zip_file_add(z, e.Name.constData(), s, 0);
        if (i < 0)
            return false;
        if (e.Name.endsWith('/'))
            zip_source_free(s);
        else if (Pass)
            zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, Pass);
        if (e.Link)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    // libzip writes the archive only at zip_close, so a non-zero result means no usable file was
    // written.
    return zip_close(z) == 0;
}

// Writes Size as the declared uncompressed size of every entry, in the local headers and the central
// directory alike; an archive of one entry has exactly one of each, so a signature met inside the data
// shows as a third.
bool DeclareSize(const QString& Path, quint32 Size)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = f.readAll();
    // The four bytes of Size as they lie in memory; ZIP stores its size fields little-endian.
    const QByteArray size(reinterpret_cast<const char*>(&Size), 4); // little-endian machine
    int patched = 0;
    // The offsets follow the ZIP header layouts: the uncompressed size lies 22 bytes into a local
    // file header and 24 bytes into a central directory header.
    for (const auto& [signature, offset] : {std::pair<QByteArray, int>{QByteArray("PK\x03\x04"), 22},
                                           std::pair<QByteArray, int>{QByteArray("PK\x01\x02"), 24}})
        for (qsizetype at = data.indexOf(signature); at >= 0; at = data.indexOf(signature, at + 4), ++patched)
            data.replace(at + offset, 4, size);
    // Writes back only when exactly two fields were patched; in any other case false is returned
    // and the file on disk is left as it was.
    return patched == 2 && f.seek(0) && f.write(data) == data.size();
}

QByteArray ReadAll(const QString& Path)
{
    QFile f(Path);
    // Gives a marker no test content equals, so a missing file fails its comparison with a
    // readable value.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray Pattern(int Size)
{
    // Each byte keeps the low 8 bits of (i * 7919) >> 3; for i = 1 that is 989, stored as 221. At
    // the 200,000 bytes used here the product still fits in an int.
    QByteArray b(Size, '\0');
    for (int i = 0; i < Size; ++i)
        b[i] = char((i * 7919) >> 3);
    return b;
}

} // namespace

// The zip component with the real unzip library from the program folder.
class TestZipMaster : public QObject
{
    Q_OBJECT

private:
    // Built from the build's binary folder macro; initTestCase requires this file, and several
    // checks ask whether it is still loaded.
    QString FLibrary = QString::fromLatin1(OLVARO_BIN_DIR "/UnzDll.so");
    // Codes and texts of every message in arrival order; Prepare empties both.
    QList<int> FCodes;
    QStringList FMessages;

    // Sets the component up for an unattended run in Dir: extraction base and root folder both
    // Dir, overwriting on, library from the build folder. Slots change single settings after
    // calling it.
    void Prepare(TZipMaster& Zip, const QString& Dir, const QString& Archive)
    {
        FCodes.clear();
        FMessages.clear();
        Zip.setDLLDirectory(QString::fromLatin1(OLVARO_BIN_DIR));
        Zip.setPassword(QString::fromLatin1(Password));
        Zip.setUnattended(true);
        Zip.setExtrOverwrite(true);
        Zip.setExtrBaseDir(Dir);
        Zip.setRootDir(Dir);
        Zip.setZipFileName(Archive);
        Zip.OnMessage = [this](TZipMaster* Sender, int Code, const QString& Message) {
            // Each message's code must equal ErrCode at the moment it is reported.
            QCOMPARE(Sender->ErrCode(), Code);
            FCodes.append(Code);
            FMessages.append(Message);
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every later slot needs this file, so a missing build stops the run here with a clear
        // reason.
        QVERIFY2(QFileInfo::exists(FLibrary), "UnzDll.so is not built");
    }

    void extractsEveryEntryAndOverwrites()
    {
        QTemporaryDir dir;
        const QByteArray table = Pattern(200000);
        QVERIFY(MakeArchive(dir.filePath(QLatin1String("ZANDOKATDemo.MDB")),
                            {{"ZANDOKAT.dbf", table}, {"ZANDOKAT.DBT", "memo"}, {"leer/", ""},
                             {"sub/dir/UBIvoll.rvf", "{\\rtf1 x}"}}));
        QFile old(dir.filePath(QLatin1String("ZANDOKAT.dbf")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("from an earlier run") > 0);
        old.close();

        TZipMaster zip;
        // The base folder is given with a trailing backslash, and extraction must still land in
        // dir.
        Prepare(zip, dir.path() + QLatin1String("\\"), QString::fromLatin1("ZANDOKATDemo.MDB"));
        // Four entries, one of them a directory: the three files are counted, and the folder
        // "leer" is created but not counted.
        QCOMPARE(zip.Extract(), 3);
        QCOMPARE(FCodes, QList<int>());
        QCOMPARE(zip.ErrCode(), 0);
        QCOMPARE(ReadAll(dir.filePath(QLatin1String("ZANDOKAT.dbf"))), table);
        QCOMPARE(ReadAll(dir.filePath(QLatin1String("ZANDOKAT.DBT"))), QByteArray("memo"));
        QCOMPARE(ReadAll(dir.filePath(QLatin1String("sub/dir/UBIvoll.rvf"))), QByteArray("{\\rtf1 x}"));
        QVERIFY(QFileInfo(dir.filePath(QLatin1String("leer"))).isDir());
        // After Extract the library is unloaded, both as the component sees it and in the process.
        QVERIFY(!zip.UnzDllLoaded());
        QVERIFY(!ModuleLoader::IsLoaded(FLibrary));
        // No temporary files are left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

        // Without overwriting, an existing file is kept.
        QFile changed(dir.filePath(QLatin1String("ZANDOKAT.DBT")));
        QVERIFY(changed.open(QIODevice::WriteOnly) && changed.write("changed") > 0);
        changed.close();
        zip.setExtrOverwrite(false);
        // Both files already exist, so with overwriting off nothing is written and 0 comes back.
        QCOMPARE(zip.Extract(), 0);
        QCOMPARE(ReadAll(dir.filePath(QLatin1String("ZANDOKAT.DBT"))), QByteArray("changed"));
    }

    void reportsFailures_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("library");
        // A code of 0 in a row means only that some positive code must be reported, not which one.
        QTest::addColumn<int>("code");

        QTest::newRow("wrong password") << "Qm4#tR8v!Kw3" << "a.MDB" << "" << "" << 0;
        QTest::newRow("no password") << "" << "a.MDB" << "" << "" << int(UNZ_ERR_PASSWORD);
        QTest::newRow("missing archive") << Password << "fehlt.MDB" << "" << "" << int(UNZ_ERR_OPEN);
        QTest::newRow("not a zip archive") << Password << "text.MDB" << "" << "" << int(UNZ_ERR_OPEN);
        QTest::newRow("missing target folder") << Password << "a.MDB" << "nicht/da" << "" << int(UNZ_ERR_WRITE);
        // "leer" is an empty folder with no library in it; "kaputt" gets the cut-down copy made
        // below.
        QTest::newRow("missing library") << Password << "a.MDB" << "" << "leer" << TZipMaster::ErrLoadDll;
        QTest::newRow("damaged library") << Password << "a.MDB" << "" << "kaputt" << TZipMaster::ErrLoadDll;
    }

    void reportsFailures()
    {
        QFETCH(QString, password);
        QFETCH(QString, archive);
        QFETCH(QString, target);
        QFETCH(QString, library);
        QFETCH(int, code);
        QTemporaryDir dir;
        // a.MDB is encrypted with Password, text.MDB is not an archive, and fehlt.MDB is never
        // made.
        QVERIFY(MakeArchive(dir.filePath(QLatin1String("a.MDB")), {{"ZANDOKAT.dbf", Pattern(5000)}}));
        QFile text(dir.filePath(QLatin1String("text.MDB")));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("kein Archiv") > 0);
        text.close();
        QDir(dir.path()).mkdir(QLatin1String("leer"));
        // A library cut short: its segments reach past the end of the file.
        QDir(dir.path()).mkdir(QLatin1String("kaputt"));
        const QString damaged = dir.filePath(QLatin1String("kaputt/") + TZipMaster::UnzDllName());
        QVERIFY(QFile::copy(FLibrary, damaged));
        QVERIFY(QFile::resize(damaged, 4096));

        TZipMaster zip;
        Prepare(zip, dir.path(), archive);
        zip.setPassword(password);
        if (!target.isEmpty())
            zip.setExtrBaseDir(dir.filePath(target));
        if (!library.isEmpty())
            zip.setDLLDirectory(dir.filePath(library));
        // Every failing row extracts nothing at all.
        QCOMPARE(zip.Extract(), 0);
        QVERIFY(!FCodes.isEmpty());
        for (int c : FCodes)
            QVERIFY(c > 0);
        if (code)
            QCOMPARE(FCodes.first(), code);
        QVERIFY(zip.ErrCode() > 0);
        // No partial output of the only entry may remain.
        QVERIFY(!QFileInfo::exists(dir.filePath(QLatin1String("ZANDOKAT.dbf"))));
        // The library must be unloaded after a failure as well.
        QVERIFY(!ModuleLoader::IsLoaded(FLibrary));
        // The message names neither password.
        QVERIFY(!FMessages.join(QLatin1Char(' ')).contains(QLatin1String("tR8v")));
    }

    void refusesEntriesOutsideTheFolder_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("link");
        QTest::newRow("parent folder") << QByteArray("../escape.txt") << false;
        QTest::newRow("parent folder inside the path") << QByteArray("sub/../../escape.txt") << false;
        QTest::newRow("parent folder with backslashes") << QByteArray("..\\escape.txt") << false;
        QTest::newRow("absolute path") << QByteArray("/ABSOLUTE/escape.txt") << false;
        QTest::newRow("drive letter") << QByteArray("C:/escape.txt") << false;
        QTest::newRow("symbolic link") << QByteArray("link") << true;
    }

    void refusesEntriesOutsideTheFolder()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, link);
        QTemporaryDir base;
        QDir(base.path()).mkdir(QLatin1String("target"));
        QDir(base.path()).mkdir(QLatin1String("outside"));
        const QString target = base.filePath(QLatin1String("target"));
        const QString outside = base.filePath(QLatin1String("outside"));
        // The "/ABSOLUTE" placeholder becomes the real path of the outside folder, so the absolute
        // entry points where the checks below can look.
        name.replace("/ABSOLUTE", QFile::encodeName(outside));
        // The archive is not encrypted; for the link row the entry's data is the outside folder's
        // path, which becomes the link target.
        QVERIFY(MakeArchive(target + QLatin1String("/a.MDB"),
                            {{name, link ? QFile::encodeName(outside) : QByteArray("böse"), link}, {"ok.txt", "gut"}}, nullptr));

        TZipMaster zip;
        Prepare(zip, target, QString::fromLatin1("a.MDB"));
        // Only ok.txt is counted: the bad entry is skipped with one UNZ_ERR_UNSAFE and extraction
        // goes on.
        QCOMPARE(zip.Extract(), 1);
        QCOMPARE(FCodes, QList<int>{UNZ_ERR_UNSAFE});
        QCOMPARE(ReadAll(target + QLatin1String("/ok.txt")), QByteArray("gut"));
        // The base folder holds only its two folders, so nothing was created beside them, whatever
        // the entry's path was.
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QString::fromLatin1("outside"), QString::fromLatin1("target")}));
        QVERIFY(QDir(outside).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // The target holds only the archive and ok.txt: no link, no folder from a drive letter or
        // parent path.
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QString::fromLatin1("a.MDB"), QString::fromLatin1("ok.txt")}));
    }

    void refusesEntriesOfAnotherSize_data()
    {
        QTest::addColumn<quint32>("declared");
        QTest::addColumn<bool>("stored");
        // Rows declare sizes far below, far above and one byte off the true 100,000, for deflated
        // and for stored data.
        QTest::newRow("declares 10, deflated") << quint32(10) << false;
        QTest::newRow("declares 10, stored") << quint32(10) << true;
        QTest::newRow("declares 0x7FFFFFFF, deflated") << quint32(0x7FFFFFFF) << false;
        QTest::newRow("declares 0x7FFFFFFF, stored") << quint32(0x7FFFFFFF) << true;
        QTest::newRow("declares one byte less") << quint32(99999) << false;
        QTest::newRow("declares one byte more") << quint32(100001) << false;
    }

    void refusesEntriesOfAnotherSize()
    {
        QFETCH(quint32, declared);
        QFETCH(bool, stored);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QLatin1String("a.MDB"));
        // One entry of 100,000 bytes that declares another size; nothing else in the archive.
        const QByteArray data = Pattern(100000);
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        QVERIFY(z);
        zip_source_t* s = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t i = zip_file_add(z, "ZANDOKAT.dbf", s, 0);
        QVERIFY(i >= 0);
        // Stored leaves the data uncompressed; deflated compresses it; each row picks one of the
        // two.
        QCOMPARE(zip_set_file_compression(z, zip_uint64_t(i), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0), 0);
        QCOMPARE(zip_close(z), 0);
        QVERIFY(DeclareSize(archive, declared));

        TZipMaster zip;
        Prepare(zip, dir.path(), QString::fromLatin1("a.MDB"));
        // Refused with a single UNZ_ERR_READ, and neither a partial nor a temporary file stays
        // beside the archive.
        QCOMPARE(zip.Extract(), 0);
        QCOMPARE(FCodes, QList<int>{UNZ_ERR_READ});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1("a.MDB")});

        // The same entry declaring its true size is extracted.
        QVERIFY(DeclareSize(archive, quint32(data.size())));
        QCOMPARE(zip.Extract(), 1);
        QCOMPARE(ReadAll(dir.filePath(QLatin1String("ZANDOKAT.dbf"))), data);
    }

    // Links already in the target folder are replaced or refused, never followed.
    void plantedLinksAreNotFollowed()
    {
        QTemporaryDir base;
        QDir(base.path()).mkdir(QLatin1String("target"));
        QDir(base.path()).mkdir(QLatin1String("outside"));
        const QString target = base.filePath(QLatin1String("target"));
        const QString victim = base.filePath(QLatin1String("outside/victim.txt"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly) && v.write("unberührt") > 0);
        v.close();
        // The target's ZANDOKAT.dbf is planted as a link to a file outside, and sub as a link to
        // the outside folder.
        QVERIFY(QFile::link(victim, target + QLatin1String("/ZANDOKAT.dbf")));
        QVERIFY(QFile::link(base.filePath(QLatin1String("outside")), target + QLatin1String("/sub")));
        QVERIFY(MakeArchive(target + QLatin1String("/a.MDB"), {{"ZANDOKAT.dbf", "neu"}, {"sub/x.txt", "x"}}));

        TZipMaster zip;
        Prepare(zip, target, QString::fromLatin1("a.MDB"));
        // Only ZANDOKAT.dbf is counted; sub/x.txt would go through the planted folder link and is
        // refused.
        QCOMPARE(zip.Extract(), 1);
        QCOMPARE(FCodes, QList<int>{UNZ_ERR_UNSAFE});
        // The link is replaced by a regular file holding the new data, while the file it pointed
        // to keeps its old content.
        QVERIFY(!QFileInfo(target + QLatin1String("/ZANDOKAT.dbf")).isSymLink());
        QCOMPARE(ReadAll(target + QLatin1String("/ZANDOKAT.dbf")), QByteArray("neu"));
        QCOMPARE(ReadAll(victim), QByteArray("unberührt"));
        QVERIFY(!QFileInfo::exists(base.filePath(QLatin1String("outside/x.txt"))));
    }

    // The trainer's choice: the four files at the top of the archive, letter case aside, each under the
    // name asked for; a second entry of a taken name, an entry in a folder and any other are left alone;
    // one over the limit is refused before it is written, one that is missing is reported. What comes out
    // is the user's alone, and the hidden leftovers of a killed extraction go first.
    void extractsOnlyTheNamedFilesWithinTheLimit()
    {
        QTemporaryDir dir;
        // The archive holds the wanted names in other letter cases, a second ZANDOKAT.DBF, an
        // unrelated file, a file under sub/ and a 5000-byte UBIvoll.rvf.
        QVERIFY(MakeArchive(dir.filePath(QLatin1String("a.MDB")),
                            {{"zandokat.DBF", "tabelle"}, {"ZANDOKAT.dbt", "memo"}, {"Funk.tvs", "fremd"},
                             {"sub/UBIvollA.rvf", "tief"}, {"UBIvoll.rvf", Pattern(5000)}, {"ZANDOKAT.DBF", "zweite"}}));
        QFile stale(dir.filePath(QLatin1String(".ZANDOKAT.dbf.unz999999999-0")));
        QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("halb") > 0);
        stale.close();
        TZipMaster zip;
        Prepare(zip, dir.path(), QString::fromLatin1("a.MDB"));
        zip.setFSpecArgs({QStringLiteral("ZANDOKAT.dbf"), QStringLiteral("ZANDOKAT.DBT"), QStringLiteral("UBIvoll.rvf"),
                          QStringLiteral("UBIvollA.rvf")});
        zip.setMaxEntrySize(4096);
        // zandokat.DBF and ZANDOKAT.dbt match; the later ZANDOKAT.DBF is a second entry of a name
        // already taken; UBIvoll.rvf has 5000 bytes, over the limit of 4096; UBIvollA.rvf exists
        // only under sub/.
        QCOMPARE(zip.Extract(), 2);
        // First the oversized entry is refused, then the missing name is reported, and the message
        // texts name each file.
        QCOMPARE(FCodes, QList<int>({UNZ_ERR_TOOLARGE, UNZ_ERR_MISSING}));
        QVERIFY(FMessages[0].startsWith(QLatin1String("UBIvoll.rvf")));
        QVERIFY(FMessages[1].startsWith(QLatin1String("UBIvollA.rvf")));
        QStringList present = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        present.sort();
        // Sorted names: the files come out under the names asked for, and the hidden leftover is
        // gone.
        QCOMPARE(present, QStringList({"ZANDOKAT.DBT", "ZANDOKAT.dbf", "a.MDB"}));
        // The first matching entry wins: "tabelle", not "zweite".
        QCOMPARE(ReadAll(dir.filePath(QLatin1String("ZANDOKAT.dbf"))), QByteArray("tabelle"));
        QCOMPARE(ReadAll(dir.filePath(QLatin1String("ZANDOKAT.DBT"))), QByteArray("memo"));
        // Group and other bits of every kind; none may be set on what is extracted.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(dir.filePath(QLatin1String("ZANDOKAT.dbf"))).permissions() & others, QFileDevice::Permissions());

        // Without a choice every entry comes out, into folders of the user's alone.
        zip.setFSpecArgs({});
        // A limit of 0 lets the 5000-byte entry through, so it imposes no limit.
        zip.setMaxEntrySize(0);
        FCodes.clear();
        // With no choice and no limit, all six entries are extracted without a single message.
        QCOMPARE(zip.Extract(), 6);
        QCOMPARE(FCodes, QList<int>());
        QCOMPARE(QFileInfo(dir.filePath(QLatin1String("sub"))).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(dir.filePath(QLatin1String("sub/UBIvollA.rvf"))).permissions() & others,
                 QFileDevice::Permissions());
    }

    void handlerExceptionComesAfterTheLibraryIsGone()
    {
        QTemporaryDir dir;
        TZipMaster zip;
        Prepare(zip, dir.path(), QString::fromLatin1("fehlt.MDB"));
        // The handler throws at the first message, which here is the report of the missing
        // archive.
        zip.OnMessage = [](TZipMaster*, int, const QString&) { throw std::runtime_error("handler"); };
        // The exception leaves Extract, and the next line checks that the library is unloaded
        // first.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, zip.Extract());
        QVERIFY(!ModuleLoader::IsLoaded(FLibrary));

        // Loaded on purpose, the library stays until it is unloaded.
        zip.OnMessage = nullptr;
        // Loaded explicitly, the library stays loaded through an Extract that fails on the missing
        // archive, until UnloadUnzDll.
        QVERIFY(zip.LoadUnzDll());
        zip.Extract();
        QVERIFY(ModuleLoader::IsLoaded(FLibrary));
        zip.UnloadUnzDll();
        QVERIFY(!ModuleLoader::IsLoaded(FLibrary));
    }
};

QTEST_GUILESS_MAIN(TestZipMaster)
#include "tst_zipmaster.moc"
