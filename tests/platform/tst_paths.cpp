#include "AtomicFile.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
    QTemporaryDir dir;
    for (const char* name : {".ZANDOKAT.dbf.unz77-0", ".ZANDOKAT.dbf.unz77-0.bak", "ZANDOKAT.dbf"})
        QVERIFY(Put(dir.filePath(QString::fromLatin1(name)), "x"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("ZANDOKAT.dbf")), dir.filePath(QStringLiteral(".link.unz1-0"))));
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral(".ordner.unz1-0"))));
    const QRegularExpression pattern(QStringLiteral("\\..+\\.unz[0-9]+-[0-9]+"));

    // Files changed since this process started may be another write's of this process: they stay.
    QCOMPARE(RemoveStaleFiles(dir.path(), pattern), 0);
    setProcessStartTime(QDateTime::currentDateTime().addSecs(60));
    QCOMPARE(RemoveStaleFiles(dir.path(), pattern), 1);
    setProcessStartTime(QDateTime());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral(".ZANDOKAT.dbf.unz77-0"))));
    // Only whole names of the pattern, and neither links nor folders.
    for (const char* name : {".ZANDOKAT.dbf.unz77-0.bak", "ZANDOKAT.dbf", ".link.unz1-0", ".ordner.unz1-0"})
        QVERIFY2(QFileInfo(dir.filePath(QString::fromLatin1(name))).exists(), name);
    QVERIFY(ProcessStartTime() <= QDateTime::currentDateTime());
    QVERIFY(ProcessStartTime() > QDateTime::currentDateTime().addDays(-1));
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

    // Complete temporary copies of a run killed before its rename go with the next write of that file.
    for (const char* name : {"Funk.tvs.olvtmp-aBcDeF", "Funk.tvs.olvtmp-Xy3qWv", "erg.rtf.olvtmp-aBcDeF",
                             "Funk.tvs.olvtmp-a1", "Funk.tvs.backup"})
        QVERIFY(Put(dir.filePath(QString::fromLatin1(name)), "[OPTIONS]\n"));
    setProcessStartTime(QDateTime::currentDateTime().addSecs(60));
    QVERIFY(WriteFileAtomically(file, "[OPTIONS]\nSEA=0\n"));
    setProcessStartTime(QDateTime());
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // The learner's own copy stays, as do names of another pattern and another file's copies.
    QCOMPARE(left, QStringList({"Funk.tvs", "Funk.tvs.backup", "Funk.tvs.olvtmp-a1", "erg.rtf.olvtmp-aBcDeF"}));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
