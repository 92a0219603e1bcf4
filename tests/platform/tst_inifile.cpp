/*
 * Checks TIniText and TIniFile against fixed byte inputs in one temporary folder, which is emptied
 * after each test, and every test uses the same file name from File(). Data rows fix how text is
 * read: names match regardless of case, the first duplicate wins, blanks are trimmed, one pair of
 * quotes is stripped, comments are skipped, CR, LF and CR LF all end lines, and names and values
 * are Windows-1252. Other rows fix how a write changes only the line it must and keeps the file's
 * own line breaks. Further tests cover integer and boolean parsing, listing and deleting, a fresh
 * read of the file on every call, failures reported as EIniFileException with the old file kept,
 * FIFOs, devices and oversized files that read as missing, and two threads writing at once without
 * losing a change.
 */
#include "IniFile.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Default handed to ReadString and value_or, so a result equal to it means the key was not found;
// readsAsWindowsDoes also derives the expected ValueExists answer from it.
const QString Missing = QStringLiteral("<missing>");

// Writes the bytes unchanged, so a test controls line breaks, encoding and embedded NULs exactly;
// an existing file is truncated first.
void WriteBytes(const QString& FileName, const QByteArray& Bytes)
{
    QFile f(FileName);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

// The marker text stands for a file that cannot be opened; writeKeepsOtherLines uses the same text
// in its "before" column to mean no file at all.
QByteArray ReadBytes(const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return f.readAll();
}

// The kind of file at Path (links not followed), as stat's file type bits.
mode_t KindOf(const QString& Path)
{
    struct stat info;
    // lstat reports a link as S_IFLNK instead of its target's kind, and masking with S_IFMT drops
    // the permission bits; a path that is not there gives 0.
    return lstat(QFile::encodeName(Path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Runs Work; should it wait in a FIFO's open or read for more than a few seconds, opens the FIFO for
// writing and closes it again, which lets the reader go on. False when that was needed: a reader that
// would have hung.
bool RunsWithoutWaitingOn(const QString& Fifo, const std::function<void()>& Work)
{
    // Both flags are shared between Work's thread and the watchdog, hence atomic.
    std::atomic<bool> done{false};
    std::atomic<bool> waited{false};
    std::thread watchdog([&] {
        // Gives Work about three seconds (300 steps of 10 ms) and stops early as soon as it has
        // finished.
        for (int ms = 0; !done && ms < 3000; ms += 10)
            usleep(10000);
        // A non-blocking open for writing fails while no reader has the FIFO open, so a success
        // means a reader is there; opening releases a reader blocked in open and closing lets its
        // read see end of file. For a node that is not a FIFO this open succeeds whenever it is
        // tried, so there the result only tells whether Work ended within the three seconds.
        while (!done) {
            const int fd = open(QFile::encodeName(Fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                waited = true;
                close(fd);
            }
            usleep(10000);
        }
    });
    // Work runs on the calling thread; done is set only after it returns, which ends the
    // watchdog's loops before the join.
    Work();
    done = true;
    watchdog.join();
    // True only when the watchdog never had to open the FIFO.
    return !waited;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failed temporary folder would make every later file operation meaningless, so each test
    // stops here first.
    void init() { QVERIFY(FDir.isValid()); }
    // Each test starts from an empty folder: some leave a FIFO or a link by the file's name.
    void cleanup()
    {
        QDir Dir(FDir.path());
        // QFile::remove deletes a link itself and not its target, and FIFOs and device nodes too;
        // only folders fall through to removeRecursively.
        for (const QString& Name : Dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!QFile::remove(Dir.filePath(Name)))
                QDir(Dir.filePath(Name)).removeRecursively();
    }

    void readsAsWindowsDoes_data();
    void readsAsWindowsDoes();
    void writeKeepsOtherLines_data();
    void writeKeepsOtherLines();
    void readsNumbersAsTheClassLibrary_data();
    void readsNumbersAsTheClassLibrary();
    void listsErasesAndDeletes();
    void readsTheFileAnewForEachCall();
    void failedWriteReportsAndKeepsOldFile_data();
    void failedWriteReportsAndKeepsOldFile();
    void unusableFileReadsEmptyAndStays_data();
    void unusableFileReadsEmptyAndStays();
    void largestFileReadsAndIsWritten();
    void changesAtTheSameMomentAreAllKept_data();
    void changesAtTheSameMomentAreAllKept();

private:
    QString File() const { return FDir.filePath(QStringLiteral("Funk.tvs")); }
    // Created once for the whole test object and emptied by cleanup, not made anew for each test.
    QTemporaryDir FDir;
};

void TestIniFile::readsAsWindowsDoes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("ident");
    QTest::addColumn<QString>("expected");

    // The section is found although its header has a different case from the name asked for, as
    // rows below show for keys too.
    QTest::newRow("plain CR LF") << QByteArray("[OPTIONS]\r\nSea=1\r\nsound=0\r\n") << "OPTIONS" << "sound" << "0";
    QTest::newRow("written SEA read as Sea") << QByteArray("[options]\nSEA=1\n") << "OPTIONS" << "Sea" << "1";
    QTest::newRow("empty value is not the default") << QByteArray("[O]\nAtisCh=\n") << "O" << "AtisCh" << "";
    QTest::newRow("blanks around names and value") << QByteArray("[ O ]\n \tkey  =  a b \t\n") << "O" << "key" << "a b";
    // After trimming, one matching pair of quotes is removed and the blanks inside it stay;
    // unequal or lone quotes in the next rows are kept as they are.
    QTest::newRow("one pair of double quotes") << QByteArray("[O]\nk=\"  x \"\n") << "O" << "k" << "  x ";
    QTest::newRow("one pair of single quotes") << QByteArray("[O]\nk='\"y\"'\n") << "O" << "k" << "\"y\"";
    QTest::newRow("unequal quotes stay") << QByteArray("[O]\nk=\"z'\n") << "O" << "k" << "\"z'";
    QTest::newRow("lone quote stays") << QByteArray("[O]\nk=\"\n") << "O" << "k" << "\"";
    QTest::newRow("equals sign in value") << QByteArray("[O]\nk=a=b\n") << "O" << "k" << "a=b";
    QTest::newRow("backslashes as they stand") << QByteArray("[O]\nk=C:\\n\\t%20\n") << "O" << "k" << "C:\\n\\t%20";
    QTest::newRow("first of two keys wins") << QByteArray("[O]\nk=1\nK=2\n") << "O" << "k" << "1";
    // The second header differs only in case, so it counts as the same section and is ignored: j,
    // which is only under it, is not found.
    QTest::newRow("first of two sections wins") << QByteArray("[O]\nk=1\n[o]\nk=2\nj=3\n") << "O" << "j" << Missing;
    QTest::newRow("comment line") << QByteArray("[O]\n;k=1\n  ; j=2\n") << "O" << "k" << Missing;
    QTest::newRow("comment line is no key") << QByteArray("[O]\n;k=1\n") << "O" << ";k" << Missing;
    QTest::newRow("key of another section") << QByteArray("[A]\nk=1\n[B]\n") << "B" << "k" << Missing;
    // A key above the first header belongs to no section.
    QTest::newRow("key before any section") << QByteArray("k=1\n[O]\n") << "O" << "k" << Missing;
    QTest::newRow("line without equals sign") << QByteArray("[O]\nk\n") << "O" << "k" << Missing;
    QTest::newRow("no final line break") << QByteArray("[O]\r\nk=last") << "O" << "k" << "last";
    // A lone CR ends a line just as LF does, so j is read on its own line.
    QTest::newRow("lone CR line ends") << QByteArray("[O]\rk=v\rj=w") << "O" << "j" << "w";
    QTest::newRow("Windows-1252 value") << QByteArray("[O]\nk=Gr\xfc\xdf" "e \x80\n") << "O" << "k"
                                        << QString::fromUtf8("Grüße €");
    QTest::newRow("Windows-1252 names") << QByteArray("[\xc4nderung]\n\xfc=1\n") << QString::fromUtf8("änderung")
                                        << QString::fromUtf8("Ü") << "1";
    QTest::newRow("empty file") << QByteArray() << "O" << "k" << Missing;
    // The explicit length of 10 keeps the embedded NULs, which construction from a plain char
    // pointer would stop at.
    QTest::newRow("binary junk") << QByteArray("\0[O\0]\n\xff=\0\n", 10) << "O" << "k" << Missing;
}

void TestIniFile::readsAsWindowsDoes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, ident);
    QFETCH(QString, expected);

    // The parser is checked on its own first, then through a real file, so a difference points at
    // either parsing or file access.
    QCOMPARE(TIniText::Parse(file).Value(section, ident).value_or(Missing), expected);
    WriteBytes(File(), file);
    const TIniFile Ini(File());
    QCOMPARE(Ini.ReadString(section, ident, Missing), expected);
    QCOMPARE(Ini.ValueExists(section, ident), expected != Missing);
    // Parsing and writing back unchanged gives the same bytes.
    QCOMPARE(TIniText::Parse(file).Bytes(), file);
}

void TestIniFile::writeKeepsOtherLines_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("ident");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("readBack");

    // The "<no file>" marker makes the test remove the file; a newly created file gets CR LF line
    // breaks, as the rows starting from empty bytes show too.
    QTest::newRow("missing file") << QByteArray("<no file>") << "OPTIONS" << "PosVol" << "40"
                                  << QByteArray("[OPTIONS]\r\nPosVol=40\r\n") << "40";
    // The existing line keeps its own spelling of the key; only the value changes.
    QTest::newRow("SEA replaces Sea in place") << QByteArray("[OPTIONS]\r\nSea=0\r\nsound=1\r\n") << "OPTIONS" << "SEA"
                                               << "1" << QByteArray("[OPTIONS]\r\nSea=1\r\nsound=1\r\n") << "1";
    // The new key goes right after the section's last key line, ahead of its blank and comment
    // lines, and "a" finds [A] regardless of case.
    QTest::newRow("new key after the section's last key")
        << QByteArray("[A]\nx=1\n\n; note\n[B]\ny=2\n") << "a" << "z" << "3"
        << QByteArray("[A]\nx=1\nz=3\n\n; note\n[B]\ny=2\n") << "3";
    QTest::newRow("key into a section without keys") << QByteArray("[A]\n[B]\n") << "A" << "k" << "v"
                                                     << QByteArray("[A]\nk=v\n[B]\n") << "v";
    // A new section is preceded by one blank line, but no second one when the file already ends
    // with a blank line, as the next row shows.
    QTest::newRow("new section at the end") << QByteArray("[A]\nx=1\n") << "B" << "y" << "2"
                                            << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << "2";
    QTest::newRow("new section after a blank line") << QByteArray("[A]\nx=1\n\n") << "B" << "y" << "2"
                                                    << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << "2";
    // The missing final break is added before the new line, and the new line ends with the file's
    // own LF.
    QTest::newRow("no final line break") << QByteArray("[A]\nx=1") << "A" << "y" << "2"
                                         << QByteArray("[A]\nx=1\ny=2\n") << "2";
    // Replacing a value leaves the missing final break missing.
    QTest::newRow("replace keeps missing final break") << QByteArray("[A]\r\nx=1") << "A" << "x" << "2"
                                                       << QByteArray("[A]\r\nx=2") << "2";
    QTest::newRow("empty value") << QByteArray("[A]\nx=1\n") << "A" << "x" << ""
                                 << QByteArray("[A]\nx=\n") << "";
    QTest::newRow("equals sign in value") << QByteArray() << "A" << "k" << "a=b=c"
                                          << QByteArray("[A]\r\nk=a=b=c\r\n") << "a=b=c";
    QTest::newRow("Windows-1252 value") << QByteArray() << "BINNCH" << "1" << QString::fromUtf8("Kanal ä €")
                                        << QByteArray("[BINNCH]\r\n1=Kanal \xe4 \x80\r\n")
                                        << QString::fromUtf8("Kanal ä €");
    // CR and LF in a value each become a space, so a value can never start a line of its own; that
    // is why the read back shows two spaces.
    QTest::newRow("line break in value stays on its line")
        << QByteArray("[A]\n") << "A" << "k" << "x\r\n[B]" << QByteArray("[A]\nk=x  [B]\n") << "x  [B]";
    QTest::newRow("only the first duplicate changes") << QByteArray("[A]\nk=1\nk=2\n") << "A" << "K" << "3"
                                                      << QByteArray("[A]\nk=3\nk=2\n") << "3";
}

void TestIniFile::writeKeepsOtherLines()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, ident);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QFETCH(QString, readBack);

    // The missing-file row needs no file here, whatever the cleanup left.
    QFile::remove(File());
    if (before != "<no file>")
        WriteBytes(File(), before);
    TIniFile Ini(File());
    Ini.WriteString(section, ident, value);
    QCOMPARE(ReadBytes(File()), after);
    QCOMPARE(Ini.ReadString(section, ident, Missing), readBack);
}

void TestIniFile::readsNumbersAsTheClassLibrary_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");

    // Default -7 and true: a row that gives them did not read a number.
    QTest::newRow("decimal") << "40" << 40 << true;
    // Zero is the only integer here that reads as false; every other number reads as true, and a
    // row keeping the default true did not read a number at all.
    QTest::newRow("zero") << "0" << 0 << false;
    QTest::newRow("negative") << "-5" << -5 << true;
    QTest::newRow("plus sign") << "+3" << 3 << true;
    QTest::newRow("Pascal hex") << "$ff" << 255 << true;
    QTest::newRow("C hex") << "0x1F" << 31 << true;
    QTest::newRow("C hex, capital X") << "0X1f" << 31 << true;
    QTest::newRow("negative hex") << "-$10" << -16 << true;
    // Hex fills all 32 bits and wraps to -1; the next row has one digit more, is out of range and
    // gives the default.
    QTest::newRow("hex fills 32 bits") << "$FFFFFFFF" << -1 << true;
    QTest::newRow("hex too long") << "$100000000" << -7 << true;
    QTest::newRow("largest") << "2147483647" << 2147483647 << true;
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1) << true;
    // One above the largest int is out of range and gives the default instead of wrapping.
    QTest::newRow("too large") << "2147483648" << -7 << true;
    QTest::newRow("trailing junk") << "12a" << -7 << true;
    QTest::newRow("fraction") << "1.5" << -7 << true;
    QTest::newRow("word") << "true" << -7 << true;
    QTest::newRow("bare 0x") << "0x" << -7 << true;
    QTest::newRow("double sign") << "--1" << -7 << true;
    QTest::newRow("sign and plus") << "-+1" << -7 << true;
    QTest::newRow("empty") << "" << -7 << true;
}

void TestIniFile::readsNumbersAsTheClassLibrary()
{
    QFETCH(QString, value);
    QFETCH(int, integer);
    QFETCH(bool, boolean);

    TIniFile Ini(File());
    // Each row starts without the file, because cleanup empties the folder between rows.
    Ini.WriteString(QStringLiteral("S"), QStringLiteral("n"), value);
    QCOMPARE(Ini.ReadInteger(QStringLiteral("S"), QStringLiteral("n"), -7), integer);
    QCOMPARE(Ini.ReadBool(QStringLiteral("S"), QStringLiteral("n"), true), boolean);
    // Absent keys give back the caller's default for both integer and boolean reads.
    QCOMPARE(Ini.ReadInteger(QStringLiteral("S"), QStringLiteral("absent"), -7), -7);
    QCOMPARE(Ini.ReadBool(QStringLiteral("S"), QStringLiteral("absent"), false), false);
}

void TestIniFile::listsErasesAndDeletes()
{
    // The file has keys that are the same but for case, a header without keys and a second
    // [options] section, to test duplicates across all calls.
    WriteBytes(File(), "[OPTIONS]\nPosVol=1\nposvol=2\nSea=1\n[Empty]\n[SEACH]\n1=Eins\n[options]\nLOW=1\n");
    TIniFile Ini(File());
    // Each section is listed once in file order under its first header's spelling; the later
    // [options] adds nothing.
    QCOMPARE(Ini.ReadSections(), QStringList({"OPTIONS", "Empty", "SEACH"}));
    // Only the first section of that name is listed, with one entry per key regardless of case, so
    // posvol and LOW are missing.
    QCOMPARE(Ini.ReadSection(QStringLiteral("Options")), QStringList({"PosVol", "Sea"}));
    QVERIFY(Ini.SectionExists(QStringLiteral("seach")));
    QVERIFY(!Ini.SectionExists(QStringLiteral("Empty"))); // a header without keys, as the class library answers
    QVERIFY(!Ini.SectionExists(QStringLiteral("BINNCH")));
    QVERIFY(Ini.ValueExists(QStringLiteral("OPTIONS"), QStringLiteral("SEA")));

    // Both PosVol and posvol go, since only Sea is left afterwards.
    Ini.DeleteKey(QStringLiteral("options"), QStringLiteral("POSVOL"));
    QCOMPARE(Ini.ReadSection(QStringLiteral("OPTIONS")), QStringList({"Sea"}));
    // Both [OPTIONS] and the later [options] go with all their lines, as the bytes below show.
    Ini.EraseSection(QStringLiteral("OPTIONS"));
    QCOMPARE(ReadBytes(File()), QByteArray("[Empty]\n[SEACH]\n1=Eins\n"));

    // Nothing to delete: the file is not touched, a missing one not created.
    const QString Absent = FDir.filePath(QStringLiteral("absent.ini"));
    TIniFile(Absent).EraseSection(QStringLiteral("OPTIONS"));
    TIniFile(Absent).DeleteKey(QStringLiteral("OPTIONS"), QStringLiteral("Sea"));
    QVERIFY(!QFile::exists(Absent));
    QVERIFY(TIniFile(Absent).ReadSections().isEmpty());
    QCOMPARE(TIniFile(Absent).ReadString(QStringLiteral("OPTIONS"), QStringLiteral("sound"), QStringLiteral("1")),
             QStringLiteral("1"));

    // One batch: all values in one rewrite, keys of the same name once.
    Ini.WriteStrings({{"OPTIONS", "PosVol", "40"}, {"OPTIONS", "SEA", "1"}, {"options", "sea", "0"}, {"BINNCH", "2", ""}});
    QCOMPARE(ReadBytes(File()), QByteArray("[Empty]\n[SEACH]\n1=Eins\n\n[OPTIONS]\nPosVol=40\nSEA=0\n\n[BINNCH]\n2=\n"));
}

void TestIniFile::readsTheFileAnewForEachCall()
{
    // Made before the file exists: the reads below must see each new content, so nothing may be
    // kept between calls.
    const TIniFile Ini(File());
    WriteBytes(File(), "[O]\nk=1\n");
    QCOMPARE(Ini.ReadString(QStringLiteral("O"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    WriteBytes(File(), "[O]\nk=2\n");
    QCOMPARE(Ini.ReadString(QStringLiteral("O"), QStringLiteral("k"), QString()), QStringLiteral("2"));
}

void TestIniFile::failedWriteReportsAndKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("folder missing") << "folder";
    QTest::newRow("disc full while writing") << "full";
}

void TestIniFile::failedWriteReportsAndKeepsOldFile()
{
    QFETCH(QString, how);

    const QByteArray Old("[OPTIONS]\r\nPosVol=10\r\n");
    WriteBytes(File(), Old);
    QString Target = File();
    if (how == QLatin1String("folder"))
        Target = File() + QStringLiteral("/sub/Funk.tvs"); // below a file: the folder cannot exist

    // A size limit makes the write fail part-way, as a full disc does (and even for root).
    rlimit Saved{};
    // The old limit is saved so that it can be put back for the rest of the test run.
    getrlimit(RLIMIT_FSIZE, &Saved);
    // When a process exceeds the size limit it gets SIGXFSZ, which ends it unless ignored;
    // ignored, the write fails with an error instead.
    const auto SavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (how == QLatin1String("full")) {
        rlimit Small = Saved;
        // The existing 22-byte file fits under 64 bytes, but the 200-character value does not, so
        // the write starts and then fails.
        Small.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &Small), 0);
    }
    QString Message;
    try {
        // Message stays empty when nothing is thrown, which then fails the comparison below.
        TIniFile(Target).WriteStrings({{"OPTIONS", "PosVol", "40"}, {"SEACH", "1", QString(200, QLatin1Char('x'))}});
    } catch (const EIniFileException& e) {
        Message = e.Message();
    }
    // The limit and the handler are restored before any comparison, since a failing QCOMPARE
    // returns from the test and would leave them set.
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, SavedHandler);

    QCOMPARE(Message, QStringLiteral("nach %1 kann nicht geschrieben werden").arg(Target));
    // The old bytes are intact, so a failed write does not leave a partly written file.
    QCOMPARE(ReadBytes(File()), Old);
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files), QStringList({"Funk.tvs"})); // no temporary left behind
}

void TestIniFile::unusableFileReadsEmptyAndStays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("link");
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a FIFO") << "fifo" << true;
    QTest::newRow("link to a device") << "device" << true;
    QTest::newRow("one byte over the bound") << "large" << false;
    QTest::newRow("link to a file over the bound") << "large" << true;
}

// A FIFO held the reader in open() for good, a file over the bound filled the memory, and a write
// through a link replaced a device with a regular file. Each reads as a missing file would, and a
// write reports the failure and leaves it as it is.
void TestIniFile::unusableFileReadsEmptyAndStays()
{
    QFETCH(QString, kind);
    QFETCH(bool, link);

    // With a link, the node gets its own name and File() becomes a symbolic link to it.
    const QString Node = link ? FDir.filePath(QStringLiteral("anderswo")) : File();
    QByteArray Large;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(Node).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        // The null device's numbers: nothing happens to a node of it that the test does not undo.
        if (mknod(QFile::encodeName(Node).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("no device nodes can be made here (needs root)");
    } else {
        // The text is cut to exactly MaxIniFileSize + 1 bytes: one byte over the bound, with a
        // valid key at the start that must still not be read.
        Large = "[OPTIONS]\r\nPosVol=10\r\n" + QByteArray(MaxIniFileSize, ';');
        Large.truncate(MaxIniFileSize + 1);
        WriteBytes(Node, Large);
    }
    if (link)
        QVERIFY(QFile::link(Node, File()));
    // The node's kind is recorded now, to show afterwards that the write did not replace it with
    // another kind of file.
    const mode_t Kind = KindOf(Node);

    const TIniFile Ini(File());
    QString Read;
    QString Message;
    // Both the read and the write run under the watchdog, so a reader held on the FIFO is freed
    // and reported rather than hanging the test.
    QVERIFY2(RunsWithoutWaitingOn(Node, [&] {
                 Read = Ini.ReadString(QStringLiteral("OPTIONS"), QStringLiteral("PosVol"), QStringLiteral("fehlt"));
                 try {
                     TIniFile(File()).WriteString(QStringLiteral("OPTIONS"), QStringLiteral("PosVol"), QStringLiteral("40"));
                 } catch (const EIniFileException& e) {
                     Message = e.Message();
                 }
             }),
             "waited on the FIFO");
    // The read gives the default, exactly as for a missing file.
    QCOMPARE(Read, QStringLiteral("fehlt"));
    QCOMPARE(Message, QStringLiteral("nach %1 kann nicht geschrieben werden").arg(File()));
    // The node is still the same kind of file it was, and a link stays a link.
    QCOMPARE(KindOf(Node), Kind);
    if (link)
        QCOMPARE(KindOf(File()), mode_t(S_IFLNK));
    if (!Large.isEmpty())
        QVERIFY(ReadBytes(Node) == Large);
}

// A file right at the bound is read and written as any other (real ones are far below it; a settings
// file with 40,000 sections of other programs' keys beside its own is 1.8 MB).
void TestIniFile::largestFileReadsAndIsWritten()
{
    QByteArray Text = "[OPTIONS]\r\nPosVol=10\r\n";
    // Each comment line is 1024 bytes: a semicolon, 1021 characters and CR LF.
    const QByteArray Comment = ';' + QByteArray(1021, 'x') + "\r\n";
    // Whole lines are added while they fit; the semicolons appended next fill the rest, so the
    // file is exactly MaxIniFileSize bytes.
    while (Text.size() + Comment.size() <= MaxIniFileSize)
        Text += Comment;
    Text += QByteArray(MaxIniFileSize - Text.size(), ';');
    WriteBytes(File(), Text);
    QCOMPARE(TIniFile(File()).ReadInteger(QStringLiteral("OPTIONS"), QStringLiteral("PosVol"), 0), 10);
    // Changing 10 to 4 makes the file one byte shorter, so the write stays within the bound.
    TIniFile(File()).WriteInteger(QStringLiteral("OPTIONS"), QStringLiteral("PosVol"), 4);
    // The expected bytes differ only in that value: every comment and the padding must come back
    // unchanged.
    Text.replace("PosVol=10", "PosVol=4");
    QVERIFY(ReadBytes(File()) == Text);
}

void TestIniFile::changesAtTheSameMomentAreAllKept_data()
{
    QTest::addColumn<bool>("registry");
    QTest::newRow("options file") << false;
    QTest::newRow("settings file through the registry") << true;
}

// Two programs change the same file at the same moment, each its own values: every change must be
// there afterwards. Each reads the file, changes it and writes it back; without a lock from the read
// to the write, one replaces the file with a copy that lacks the other's change.
void TestIniFile::changesAtTheSameMomentAreAllKept()
{
    QFETCH(bool, registry);

    // In the registry case this key path, backslashes included, is the section name in the file,
    // as the check below shows.
    const QString Key = QStringLiteral("Software\\Morvane\\VIZ");
    const int Changes = 40;
    // Points TRegistry at the test file; it is reset after the threads so that no other test
    // writes there.
    if (registry)
        setRegistryFileName(File());
    std::atomic<int> Failed{0};
    // Each thread writes 40 keys of its own, prefixed with its letter, so any key missing
    // afterwards shows whose change was lost.
    const auto Writer = [&](QChar Name) {
        TRegistry Reg;
        if (registry && !Reg.OpenKey(Key, true))
            ++Failed;
        for (int i = 0; i < Changes; ++i) {
            const QString Ident = Name + QString::number(i);
            try {
                if (registry)
                    Reg.WriteString(Ident, QStringLiteral("true"));
                else
                    TIniFile(File()).WriteString(QStringLiteral("OPTIONS"), Ident, QStringLiteral("1"));
            } catch (const EIniFileException&) {
                ++Failed;
            }
        }
    };
    // Both threads start at once and run their read-change-write cycles against each other on the
    // same file.
    std::thread A(Writer, QLatin1Char('A'));
    std::thread B(Writer, QLatin1Char('B'));
    A.join();
    B.join();
    setRegistryFileName(QString());

    // A failed OpenKey or a thrown write counts as well, so a failure cannot pass as a change that
    // was lost without trace.
    QCOMPARE(Failed.load(), 0);
    // The whole parsed text is read once and every expected key is then looked up in it.
    const TIniText Text = TIniFile(File()).ReadText();
    const QString Section = registry ? Key : QStringLiteral("OPTIONS");
    QStringList Lost;
    for (const QChar Name : {QLatin1Char('A'), QLatin1Char('B')})
        for (int i = 0; i < Changes; ++i)
            if (!Text.Value(Section, Name + QString::number(i)))
                Lost.append(Name + QString::number(i));
    QVERIFY2(Lost.isEmpty(), qPrintable(QStringLiteral("lost: ") + Lost.join(QLatin1Char(' '))));
    // The lock leaves nothing behind.
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Funk.tvs"}));
}

// The tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
