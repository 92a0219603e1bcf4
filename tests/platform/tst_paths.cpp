#include "AtomicFile.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QFileDevice::Permissions ModeOf(const QString& Path)
{
    return QFileInfo(Path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

const QFileDevice::Permissions Private = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
const QFileDevice::Permissions PrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool Put(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size();
}

} // namespace

class TestPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void excludeTrailingPathDelimiter_data();
    void excludeTrailingPathDelimiter();
    void newFoldersArePrivateOldOnesKeepTheirModes();
    void staleFilesOfTheirPatternGo();
    void writtenFilesArePrivateAndTheirStaleCopiesGo();
    void staleCopiesOfAnotherOwnerStay();
    void writesThroughLinksOnlyToRegularFiles_data();
    void writesThroughLinksOnlyToRegularFiles();
};

void TestPaths::excludeTrailingPathDelimiter_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("root stays root") << "/" << "/";
    QTest::newRow("one delimiter") << "a/" << "a";
    QTest::newRow("every delimiter") << "a//" << "a";
    QTest::newRow("none") << "a" << "a";
    QTest::newRow("backslash of the original platform") << "/srv/a\\" << "/srv/a";
    QTest::newRow("mixed") << "/srv/a/\\/" << "/srv/a";
    QTest::newRow("only delimiters") << "///" << "/";
    QTest::newRow("inner delimiters kept") << "/srv//a/" << "/srv//a";
}

void TestPaths::excludeTrailingPathDelimiter()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ExcludeTrailingPathDelimiter(path), expected);
}

void TestPaths::newFoldersArePrivateOldOnesKeepTheirModes()
{
    QTemporaryDir home;
    QVERIFY(QFile::setPermissions(home.path(), Private | QFileDevice::ReadOther | QFileDevice::ExeOther
                                                   | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    const QString viz = home.filePath(QStringLiteral("Morvane/VIZ"));
    QVERIFY(ForcePrivateDirectories(viz));
    QCOMPARE(ModeOf(home.filePath(QStringLiteral("Morvane"))), Private);
    QCOMPARE(ModeOf(viz), Private);
    QCOMPARE(ModeOf(home.path()), Private | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                      | QFileDevice::ExeGroup);
    // A folder that is there keeps its mode; a file in the way is no folder.
    QVERIFY(QFile::setPermissions(viz, Private | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    QVERIFY(ForcePrivateDirectories(viz + QStringLiteral("/")));
    QCOMPARE(ModeOf(viz), Private | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    QVERIFY(Put(home.filePath(QStringLiteral("Datei")), "x"));
    QVERIFY(!ForcePrivateDirectories(home.filePath(QStringLiteral("Datei/unten"))));
}

void TestPaths::staleFilesOfTheirPatternGo()
{
    // Process numbers: one above any the kernel gives (ended), the first process (running, and not ours
    // to signal unless the test runs as root) and this one.
    const QByteArray ended = "999999999";
    const QByteArray running = "1";
    const QByteArray own = QByteArray::number(qint64(getpid()));
    QTemporaryDir dir;
    for (const QByteArray& name : {".ZANDOKAT.dbf.unz" + ended + "-0", ".ZANDOKAT.DBT.unz" + own + "-3",
                                   ".ZANDOKAT.dbf.unz" + running + "-0", ".ZANDOKAT.dbf.unz" + ended + "-0.bak",
                                   QByteArray("ZANDOKAT.dbf")})
        QVERIFY(Put(dir.filePath(QString::fromLatin1(name)), "x"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("ZANDOKAT.dbf")), dir.filePath(QStringLiteral(".link.unz999999999-0"))));
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral(".ordner.unz999999999-0"))));
    const QRegularExpression pattern(QStringLiteral("\\..+\\.unz([0-9]+)-[0-9]+"));

    // The files of an ended process go however new they are (these were made a moment ago); a running
    // process's write keeps its file.
    QCOMPARE(RemoveFilesOfEndedProcesses(dir.path(), pattern), 2);
    QVERIFY(!QFile::exists(dir.filePath(QString::fromLatin1(".ZANDOKAT.dbf.unz" + ended + "-0"))));
    QVERIFY(!QFile::exists(dir.filePath(QString::fromLatin1(".ZANDOKAT.DBT.unz" + own + "-3"))));
    // Only whole names of the pattern, and neither links nor folders.
    for (const QByteArray& name : {".ZANDOKAT.dbf.unz" + running + "-0", ".ZANDOKAT.dbf.unz" + ended + "-0.bak",
                                   QByteArray("ZANDOKAT.dbf"), QByteArray(".link.unz999999999-0"),
                                   QByteArray(".ordner.unz999999999-0")})
        QVERIFY2(QFileInfo(dir.filePath(QString::fromLatin1(name))).exists(), name.constData());
    // Without a process in the name, every file of the pattern goes.
    QCOMPARE(RemoveStaleFiles(dir.path(), pattern), 1);
    QVERIFY(!QFile::exists(dir.filePath(QString::fromLatin1(".ZANDOKAT.dbf.unz" + running + "-0"))));
}

void TestPaths::writtenFilesArePrivateAndTheirStaleCopiesGo()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Funk.tvs"));
    QVERIFY(WriteFileAtomically(file, "[OPTIONS]\n"));
    QCOMPARE(ModeOf(file), PrivateFile);
    // A copy that was readable by others becomes private with its next write.
    QVERIFY(QFile::setPermissions(file, PrivateFile | QFileDevice::ReadOther | QFileDevice::ReadGroup));
    QVERIFY(WriteFileAtomically(file, "[OPTIONS]\nSEA=1\n"));
    QCOMPARE(ModeOf(file), PrivateFile);

    // Complete temporary copies of a run killed before its rename go with the next write of that file,
    // however shortly before it they were made: every write holds the file's lock from its copy's
    // creation to the rename, so under that lock no copy can be another write's.
    for (const char* name : {"Funk.tvs.olvtmp-aBcDeF", "Funk.tvs.olvtmp-Xy3qWv", "erg.rtf.olvtmp-aBcDeF",
                             "Funk.tvs.olvtmp-a1", "Funk.tvs.backup"})
        QVERIFY(Put(dir.filePath(QString::fromLatin1(name)), "[OPTIONS]\n"));
    QVERIFY(WriteFileAtomically(file, "[OPTIONS]\nSEA=0\n"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // The learner's own copy stays, as do names of another pattern and another file's copies.
    QCOMPARE(left, QStringList({"Funk.tvs", "Funk.tvs.backup", "Funk.tvs.olvtmp-a1", "erg.rtf.olvtmp-aBcDeF"}));
}

// A file of the pattern that belongs to someone else (in a shared folder) is not this program's to remove.
void TestPaths::staleCopiesOfAnotherOwnerStay()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Funk.tvs"));
    const QString other = dir.filePath(QStringLiteral("Funk.tvs.olvtmp-fReMd1"));
    const QString own = dir.filePath(QStringLiteral("Funk.tvs.olvtmp-eIgEn1"));
    QVERIFY(Put(other, "[OPTIONS]\n") && Put(own, "[OPTIONS]\n"));
    if (chown(QFile::encodeName(other).constData(), geteuid() + 4242, getegid()) != 0)
        QSKIP("a file cannot be given to another user here (needs root)");
    QVERIFY(WriteFileAtomically(file, "[OPTIONS]\nSEA=1\n"));
    QVERIFY(QFile::exists(other));
    QVERIFY(!QFile::exists(own));
}

void TestPaths::writesThroughLinksOnlyToRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("written");
    QTest::newRow("link to a file") << "file" << true << true;
    QTest::newRow("link to nothing") << "none" << true << true;
    QTest::newRow("link to a FIFO") << "fifo" << true << false;
    QTest::newRow("link to a device") << "device" << true << false;
    QTest::newRow("FIFO") << "fifo" << false << false;
}

// Run as root, a write through a link to a device replaced the device with a regular file. A link is
// written through only to a regular file; the file it names gets the bytes and the link stays.
void TestPaths::writesThroughLinksOnlyToRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, link);
    QFETCH(bool, written);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Funk.tvs"));
    const QString node = link ? dir.filePath(QStringLiteral("ziel")) : file;
    const QByteArray name = QFile::encodeName(node);
    if (kind == QLatin1String("file"))
        QVERIFY(Put(node, "alt"));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    else if (kind == QLatin1String("device") && mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("no device nodes can be made here (needs root)");
    if (link)
        QVERIFY(QFile::link(node, file));
    struct stat before;
    const bool nodeThere = lstat(name.constData(), &before) == 0;

    QCOMPARE(WriteFileAtomically(file, "[OPTIONS]\n"), written);
    struct stat after;
    if (nodeThere) {
        QCOMPARE(lstat(name.constData(), &after), 0);
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    }
    if (link && kind == QLatin1String("file")) {
        QVERIFY(QFileInfo(file).isSymLink());
        QFile target(node);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("[OPTIONS]\n"));
    }
    // Nothing is left beside them: no temporary copy, no lock file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
             nodeThere && link ? 2 : 1);
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
