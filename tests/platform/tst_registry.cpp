/*
 * Checks TRegistry, which keeps registry-like keys as [path] sections with name="value" lines in
 * one text file. The tests cover opening and creating keys, reading and writing quoted strings,
 * case-insensitive matching, file permissions and how failures are reported. init() gives each
 * test function and data row a fresh TScopedRegistryFile, which points RegistryFileName() at the
 * guard's own file, and cleanup() destroys it. Tests lay down exact bytes with WriteBytes, drive a
 * TRegistry, then compare the raw bytes with ReadBytes, so line endings, quoting and byte encoding
 * are all checked.
 */
#include "Registry.h"
#include "ScopedRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

namespace {

// The key path used by most tests; backslashes separate the levels.
const QString VizKey = QStringLiteral("Software\\Morvane\\VIZ");

// Creates any missing parent folders first. QVERIFY returns only from this helper, so a failed
// open is recorded while the calling test goes on.
void WriteBytes(const QString& FileName, const QByteArray& Bytes)
{
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile f(FileName);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

// Returns the marker text instead of an empty array when the file cannot be opened, so an absent
// file and an empty file compare differently.
QByteArray ReadBytes(const QString& FileName)
{
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so every case starts with its own registry
    // file.
    void init() { FScoped.emplace(); }
    void cleanup() { FScoped.reset(); }

    void fileFollowsTheConfigHome();
    void missingKeyOpensOnlyWithCreate();
    void keysMatchWithoutRegardToCase_data();
    void keysMatchWithoutRegardToCase();
    void roundTripsTheSettings();
    void settingsAreTheUsersAlone();
    void readsValues_data();
    void readsValues();
    void failedWriteReportsAndKeepsFile();

private:
    // Held in an optional so init() and cleanup() can build and destroy the guard: emplace() runs
    // its constructor, reset() its destructor.
    std::optional<TScopedRegistryFile> FScoped;
};

void TestRegistry::fileFollowsTheConfigHome()
{
    QTemporaryDir Home;
    // XDG_CONFIG_HOME is changed before Inner is built, so the default location it restores lies
    // under Home. Saved puts the variable back for the later tests.
    const QByteArray Saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", Home.path().toUtf8());
    {
        TScopedRegistryFile Inner;
        QCOMPARE(RegistryFileName(), Inner.FileName());
    }
    // The guard restores the real place, which is under the config home.
    QCOMPARE(RegistryFileName(), Home.path() + QStringLiteral("/Morvane/VIZ.conf"));
    qputenv("XDG_CONFIG_HOME", Saved);
}

void TestRegistry::missingKeyOpensOnlyWithCreate()
{
    TRegistry Reg;
    QVERIFY(!Reg.KeyExists(VizKey));
    // Without create, a missing key is not opened. Reads then return an empty string and a write
    // throws, and neither makes the file.
    QVERIFY(!Reg.OpenKey(VizKey, false));
    QCOMPARE(Reg.ReadString(QStringLiteral("NoZeit")), QString());
    QVERIFY_THROWS_EXCEPTION(ERegistryException, Reg.WriteString(QStringLiteral("NoZeit"), QStringLiteral("true")));
    QVERIFY(!QFile::exists(FScoped->FileName()));

    QVERIFY(Reg.OpenKey(VizKey, true));
    QCOMPARE(Reg.CurrentPath(), VizKey);
    // Creating the key writes its section header at once, and a new file's lines end in CR LF.
    QCOMPARE(ReadBytes(FScoped->FileName()), QByteArray("[Software\\Morvane\\VIZ]\r\n"));
    QVERIFY(TRegistry().KeyExists(VizKey));
    QVERIFY(TRegistry().KeyExists(QStringLiteral("Software\\Morvane"))); // a key above an existing one exists
    // Parent keys match by whole path levels, not by text prefix: 'Morv' is not a level of the
    // stored path.
    QVERIFY(!TRegistry().KeyExists(QStringLiteral("Software\\Morv")));
    QCOMPARE(Reg.ReadString(QStringLiteral("NoZeit")), QString());
    QVERIFY(!Reg.ValueExists(QStringLiteral("NoZeit")));

    // A relative path continues from the open key.
    TRegistry Relative;
    // 'Software' opens because a key below it exists, and the next relative path is appended to
    // the open one.
    QVERIFY(Relative.OpenKey(QStringLiteral("Software"), false));
    QVERIFY(Relative.OpenKey(QStringLiteral("Morvane\\VIZ"), false));
    QCOMPARE(Relative.CurrentPath(), VizKey);
    Relative.CloseKey();
    QCOMPARE(Relative.CurrentPath(), QString());
}

void TestRegistry::keysMatchWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The key and value names of each row differ from the file only in case or by a leading
    // backslash.
    QTest::newRow("as written") << VizKey << "NoZeit";
    QTest::newRow("other case") << "SOFTWARE\\morvane\\viz" << "NOZEIT";
    QTest::newRow("leading backslash") << "\\Software\\Morvane\\VIZ" << "nozeit";
}

void TestRegistry::keysMatchWithoutRegardToCase()
{
    QFETCH(QString, key);
    QFETCH(QString, value);

    WriteBytes(FScoped->FileName(), "[Software\\Morvane\\VIZ]\nNoZeit=\"true\"\n");
    TRegistry Reg;
    QVERIFY(Reg.KeyExists(key));
    QVERIFY(Reg.OpenKey(key, false));
    QCOMPARE(Reg.ReadString(value), QStringLiteral("true"));
    Reg.WriteString(value, QStringLiteral("false"));
    // The rewrite keeps the file's LF endings and the spelling of the section and value name
    // already stored, even when they were opened in another case.
    QCOMPARE(ReadBytes(FScoped->FileName()), QByteArray("[Software\\Morvane\\VIZ]\nNoZeit=\"false\"\n"));
}

void TestRegistry::settingsAreTheUsersAlone()
{
    // The first write makes the config folder Morvane/ (not there yet) and the file.
    TRegistry Reg;
    QVERIFY(Reg.OpenKey(VizKey, true));
    Reg.WriteString(QStringLiteral("NoZeit"), QStringLiteral("true"));
    const QFileInfo Folder(QFileInfo(FScoped->FileName()).absolutePath());
    // All group and other bits; neither the new folder nor the file may have any of them.
    const auto Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(Folder.permissions() & Others, QFileDevice::Permissions());
    // The owner keeps execute on the folder, so it can still be entered.
    QVERIFY(Folder.permissions() & QFileDevice::ExeOwner);
    QCOMPARE(QFileInfo(FScoped->FileName()).permissions() & Others, QFileDevice::Permissions());
}

void TestRegistry::roundTripsTheSettings()
{
    // A comment line and another key's section, which the write must leave byte for byte.
    WriteBytes(FScoped->FileName(), "; kept\n[Software\\Other]\nX=\"1\"\n");
    TRegistry Reg;
    QVERIFY(Reg.OpenKey(VizKey, true));
    // The values cover an empty string, embedded quotes, an equals sign, spaces at both ends and
    // non-ASCII text.
    const QList<QPair<QString, QString>> Values = {
        {"NoZeit", "true"}, {"WEnde", "false"}, {"NotSound", ""}, {"Mauswert", " a=b \"q\" "},
        {"AutoNFr", QString::fromUtf8("Grüße €")}};
    Reg.WriteStrings(Values);
    for (const auto& [Name, Value] : Values) {
        QVERIFY(Reg.ValueExists(Name));
        QCOMPARE(TRegistry().ReadString(Name), QString()); // no key open
        QCOMPARE(Reg.ReadString(Name), Value);
    }
    // The new section is appended after a blank line. Inner quotes are written unescaped, and each
    // non-ASCII character takes one byte rather than a UTF-8 sequence.
    QCOMPARE(ReadBytes(FScoped->FileName()),
             QByteArray("; kept\n[Software\\Other]\nX=\"1\"\n\n[Software\\Morvane\\VIZ]\nNoZeit=\"true\"\nWEnde=\"false\"\n"
                        "NotSound=\"\"\nMauswert=\" a=b \"q\" \"\nAutoNFr=\"Gr\xfc\xdf" "e \x80\"\n"));
    QVERIFY(Reg.DeleteValue(QStringLiteral("WEnde")));
    // Deleting a value that is already gone reports false.
    QVERIFY(!Reg.DeleteValue(QStringLiteral("WEnde")));
    QVERIFY(!Reg.ValueExists(QStringLiteral("WEnde")));
}

void TestRegistry::readsValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("exists");

    QTest::newRow("string") << QByteArray("NoZeit=\"true\"") << "true" << true;
    // A hand-edited value without quotes: the spaces around '=' and after the value are dropped.
    QTest::newRow("edited by hand without quotes") << QByteArray("NoZeit = true ") << "true" << true;
    QTest::newRow("empty string") << QByteArray("NoZeit=\"\"") << "" << true;
    // Entries with a type prefix exist as values but read as an empty string. Only a quoted string
    // is text, even one whose content looks like a type, as the 'dword:1' row shows.
    QTest::newRow("number is not text") << QByteArray("NoZeit=dword:00000001") << "" << true;
    QTest::newRow("binary is not text") << QByteArray("NoZeit=hex:74,72,75,65") << "" << true;
    QTest::newRow("multi-string is not text") << QByteArray("NoZeit=hex(7):74,00") << "" << true;
    QTest::newRow("64-bit number is not text") << QByteArray("NoZeit=qword:0000000000000001") << "" << true;
    QTest::newRow("type in capitals is not text") << QByteArray("NoZeit=DWORD:00000001") << "" << true;
    QTest::newRow("text that names a type") << QByteArray("NoZeit=\"dword:1\"") << "dword:1" << true;
    QTest::newRow("missing") << QByteArray("Other=\"true\"") << "" << false;
}

void TestRegistry::readsValues()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    QFETCH(bool, exists);

    // Each row's line sits in a section with CR LF endings, the form a newly created file gets.
    WriteBytes(FScoped->FileName(), "[Software\\Morvane\\VIZ]\r\n" + line + "\r\n");
    TRegistry Reg;
    QVERIFY(Reg.OpenKey(VizKey, false));
    QCOMPARE(Reg.ReadString(QStringLiteral("NoZeit")), expected);
    QCOMPARE(Reg.ValueExists(QStringLiteral("NoZeit")), exists);
}

void TestRegistry::failedWriteReportsAndKeepsFile()
{
    // The config folder cannot be made: a file stands where it should be.
    WriteBytes(FScoped->FileName() + QStringLiteral(".dir"), "x");
    setRegistryFileName(FScoped->FileName() + QStringLiteral(".dir/VIZ.conf"));
    TRegistry Reg;
    // Creating the key needs that folder, so the open fails.
    QVERIFY(!Reg.OpenKey(VizKey, true));
    QString Message;
    try {
        // Message stays empty if nothing is thrown, which makes the comparison below fail.
        Reg.WriteStrings({{"NoZeit", "true"}, {"WEnde", "true"}});
    } catch (const ERegistryException& e) {
        Message = e.Message();
    }
    // The message names 'NoZeit', the first value of the batch.
    QCOMPARE(Message, QStringLiteral("Fehler beim Setzen der Daten für 'NoZeit'"));
    QCOMPARE(ReadBytes(FScoped->FileName() + QStringLiteral(".dir")), QByteArray("x"));

    // An open key whose file has become unwritable.
    setRegistryFileName(FScoped->FileName());
    QVERIFY(Reg.OpenKey(VizKey, true));
    const QByteArray Before = ReadBytes(FScoped->FileName());
    // The file name changes after the key is open. The write uses the new, unusable name and
    // throws, and the file that was opened stays as it was.
    setRegistryFileName(FScoped->FileName() + QStringLiteral(".dir/VIZ.conf"));
    QVERIFY_THROWS_EXCEPTION(ERegistryException, Reg.WriteString(QStringLiteral("NoZeit"), QStringLiteral("true")));
    QCOMPARE(ReadBytes(FScoped->FileName()), Before);
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
