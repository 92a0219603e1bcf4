/*
 * Drives the question form TfrmVIZFragen over a small catalogue that each test writes into a fresh
 * temporary data folder. The tests cover the start, which extracts a table and two documents from
 * an archive, then sheet choice, answering, the run's states, countdown and overtime on a test
 * clock, keys, hints, the evaluation window and report, and loading the module through its
 * exported entry. The form shares state with the tests through global variables (ProgDir, DataDir,
 * Idle, Paused, TimeUp, the countdown and overtime fields), so init empties them before every
 * test. Message boxes and sounds go to recorders, and tests compare what would have been shown or
 * played. Open builds folder and form, and Choose, PaneLetters and Evaluate stand for a learner's
 * actions.
 */
#include "CatalogueFixture.h"

#include "Cbevel.h"
#include "DBRichView.h"
#include "EvaluationReport.h"
#include "Image.h"
#include "RecordingMessageBoxes.h"
#include "RecordingWaveOutput.h"
#include "ModuleEntry.h"
#include "ModuleLoader.h"
#include "PicCombo.h"
#include "TrainerPictures.h"
#include "UBIdata.h"
#include "VIZFragen.h"
#include "UBIAWert.h"
#include "RichView.h"
#include "RunStateText.h"
#include "VIZFragenParts.h"
#include "FormResizer.h"
#include "WaveSound.h"
#include "Timer.h"
#include "TestClock.h"
#include "ScopedRegistry.h"
#include "Registry.h"
#include "Paths.h"
#include "Hints.h"
#include "Application.h"
#include "TransBtn.h"
#include "stylesb.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QFileInfo>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <array>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Pelmira;

namespace {

// Converts a UTF-8 literal to QString; the German texts with umlauts need it.
QString U(const char* Text)
{
    return QString::fromUtf8(Text);
}

// One recorder serves the whole run. FBoxesGuard routes the form's message boxes into it, and
// Boxes is its list of calls, cleared in init.
TRecordingMessageBoxes Recorder;
QList<TMessageBoxCall>& Boxes = Recorder.Calls;

// Builds one fixture question. Frnr is its number, Sheets are the (sheet, value) pairs it appears
// in, Points is its worth, F1 its right answer 1..4, and NichtKurz true marks it as
// full-exam-only.
TFixtureQuestion Q(int Frnr, QList<QPair<int, QVariant>> Sheets, int Points = 1, QVariant F1 = 1,
                   QVariant NichtKurz = false)
{
    TFixtureQuestion q;
    q.Frnr = Frnr;
    q.Bogen = Sheets;
    q.Punkte = Points;
    q.F1 = F1;
    q.NichtKurz = NichtKurz;
    return q;
}

// Sheet 1: four questions (numbers 1..4, right answers A..D, 1..4 points); sheet 3: the filter's cases.
std::vector<TFixtureQuestion> StandardCatalogue()
{
    // Sheet 1 totals 1 + 2 + 3 + 4 = 10 points. Sheet 3 offers only 30 and 31, for 2 + 3 = 5
    // points. The whole catalogue offers every question except 34, which makes nine.
    return {
        Q(1, {{1, 1}}, 1, 1),
        Q(2, {{1, 1}}, 2, 2),
        Q(3, {{1, 2}}, 3, 3),
        Q(4, {{1, 1}}, 4, 4),
        Q(30, {{3, 1}}, 2),
        Q(31, {{3, 2}}, 3),
        Q(32, {{3, 0}}, 5),
        Q(33, {{3, -1}}, 5),
        Q(34, {{3, 2}}, 5, 1, true),
        Q(35, {{3, QVariant()}}, 5),
    };
}

bool Exists(const QString& Dir, const char* Name)
{
    return QFile::exists(QDir(Dir).filePath(QString::fromLatin1(Name)));
}

// The four names the start takes out of the archive: the table, its memo file and the two
// documents.
QStringList CatalogueFiles()
{
    return {U("ZANDOKAT.dbf"), U("ZANDOKAT.DBT"), U("UBIvoll.rvf"), U("UBIvollA.rvf")};
}

// The two documents the archive holds beside the table.
bool WriteDocuments(const QString& Folder)
{
    for (const char* doc : {"UBIvoll.rvf", "UBIvollA.rvf"}) {
        QFile f(QDir(Folder).filePath(QString::fromLatin1(doc)));
        // A minimal RTF body, so each document is a real file. A failed open or write makes the
        // whole call return false.
        if (!f.open(QIODevice::WriteOnly) || f.write("{\\rtf1 }") < 0)
            return false;
    }
    return true;
}

// Makes a folder read-only while it lives: by its mode for a user, by the immutable flag for root, whom
// modes do not stop. Done is false where neither works.
struct TScopedReadOnlyFolder
{
    QString Folder;
    bool Done = false;
    // Done records whether the change took effect, so the destructor only undoes a change that
    // actually happened.
    explicit TScopedReadOnlyFolder(const QString& Path) : Folder(Path) { Done = Set(true); }
    ~TScopedReadOnlyFolder()
    {
        if (Done)
            Set(false);
    }
    bool Set(bool On)
    {
        // For a normal user, the owner's write bit is dropped. Restoring sets read, write and
        // execute for the owner only, whatever the mode was before.
        if (::geteuid() != 0)
            return QFile::setPermissions(Folder, On ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // For root, the inode flags are read, FS_IMMUTABLE_FL is added or removed, and the flags
        // are written back. The folder is opened read-only just to get a descriptor for ioctl.
        // Without support for these flags the calls fail and Done stays false.
        const int fd = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = On ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        // The descriptor is closed whichever ioctl failed.
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
};

} // namespace

// The question form over a catalogue that each test writes into its own data folder.
class TestTrainer : public QObject
{
    Q_OBJECT

private:
    // Each test's data folder. Open or the test itself replaces it, and cleanup removes it.
    std::unique_ptr<QTemporaryDir> FDir;
    // FSound is declared before FSoundGuard, which routes the form's sounds into it. Members are
    // destroyed in reverse order, so the guard goes before the recorder it refers to.
    TRecordingWaveOutput FSound;
    TScopedWaveOutput FSoundGuard{FSound};
    TScopedMessageBoxes FBoxesGuard{Recorder};
    // Made fresh in init, so every test starts from the same time. Tests advance it instead of
    // waiting for the form's timers.
    std::unique_ptr<TTestClock> FClock;
    // A registry file for this test alone. Tests that need settings write it before Open creates
    // the form.
    std::unique_ptr<TScopedRegistryFile> FRegistry;

    // A data folder with the archive of these questions; the form is created on it.
    std::unique_ptr<TfrmVIZFragen> Open(const std::vector<TFixtureQuestion>& Questions = StandardCatalogue())
    {
        // A new temporary folder replaces the previous one, which is deleted with its contents.
        FDir = std::make_unique<QTemporaryDir>();
        if (!MakeFixtureDataFolder(Questions, FDir->path()))
            return nullptr;
        // Set with a trailing slash. After the start, goodStartLoadsSheetOne expects ProgDir to
        // equal OLVARO_BIN_DIR again.
        ProgDir = QString::fromLatin1(OLVARO_BIN_DIR) + QLatin1Char('/');
        DataDir = FDir->path();
        // The form reads ProgDir and DataDir during construction, where the whole start runs, so
        // both are set first.
        return std::make_unique<TfrmVIZFragen>();
    }

    // Sets the list position, then calls the click handler directly, as a learner's choice would.
    // Positions 0..11 are sheets 1..12, and 12 is the whole catalogue.
    void Choose(TfrmVIZFragen& F, int Index)
    {
        F.FBwahl->setItemIndex(Index);
        F.FBwahlClick(F.FBwahl);
    }

    // For example, "GLGG x+xx" means B is shown right with the laughing face, while the other
    // three panes are grey with frowning faces.
    QString PaneLetters(TfrmVIZFragen& F)
    {
        // Per answer: L lime, G grey, W window; then the letter pictures: + laughing, x frowning, A letter.
        QString s;
        // Answer panes in the order A to D. A colour other than the two named ones counts as
        // window, W.
        for (TDBRichView* p : {F.RVAntw, F.RVAntw2, F.RVAntw3, F.RVAntw4})
            s += p->Color() == QColor(0, 255, 0) ? u'L' : p->Color() == QColor(182, 182, 182) ? u'G' : u'W';
        s += u' ';
        for (TImage* a : std::initializer_list<TImage*>{F.A1, F.A2, F.A3, F.A4})
            s += a->Picture() == F.S5->Picture() ? u'+' : a->Picture() == F.S6->Picture() ? u'x' : u'A';
        return s;
    }

    // Runs the evaluation; While does what a learner does in the open window, then closes it
    // (by the close button when Schliessen is set, else by the close box).
    void Evaluate(TfrmVIZFragen& F, const std::function<void(TUBIAusw&)>& While, bool Schliessen = false)
    {
        bool seen = false;
        // AuswBClick runs the evaluation window and returns only after it has closed. The
        // learner's actions are therefore queued to run while it is open; called after AuswBClick,
        // they would find no window.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<TUBIAusw*>(VIZAusw);
            // With no evaluation window open, seen stays false and the QVERIFY below fails.
            if (!w)
                return;
            seen = true;
            While(*w);
            if (Schliessen)
                w->BitBtn1Click(w->BitBtn1);
            else
                w->close();
        });
        F.AuswBClick(F.AuswB);
        QVERIFY(seen);
        // Once its window has closed, the form has cleared VIZAusw again.
        QVERIFY(!VIZAusw);
    }

private Q_SLOTS:
    void init()
    {
        Boxes.clear();
        FSound.Played.clear();
        FSound.Present = true;
        setWaveFolder(U("Pelmira"));
        // ProgDir and DataDir are globals that survive the previous test, so they are emptied
        // before each test.
        ProgDir.clear();
        DataDir.clear();
        FClock = std::make_unique<TTestClock>();
        FRegistry = std::make_unique<TScopedRegistryFile>();
    }
    void cleanup()
    {
        FClock.reset();
        FRegistry.reset();
        FDir.reset();
    }

    void goodStartLoadsSheetOne()
    {
        auto f = Open();
        QVERIFY(f);
        QVERIFY(Boxes.isEmpty());
        QVERIFY(!f->StartFailed());
        QCOMPARE(ProgDir, QString::fromLatin1(OLVARO_BIN_DIR));
        // Twelve sheets plus the whole catalogue. Item texts begin with two blanks, and sheet 1's
        // entry uses picture 1.
        QCOMPARE(f->FBwahl->count(), 13);
        QCOMPARE(f->FBwahl->itemText(0), U("  Fragebogen 1"));
        QCOMPARE(f->FBwahl->ImageIndexOf(0), 1);
        QCOMPARE(f->FBwahl->ItemIndex(), 0);
        QCOMPARE(f->SheetIndex(), 0);
        // Sheet 1 holds questions 1..4, worth 1 + 2 + 3 + 4 = 10 points.
        QCOMPARE(f->QuestionCount(), 4);
        QCOMPARE(f->PointsTotal(), 10);
        QCOMPARE(f->QuestionNo(), 1);
        QCOMPARE(f->Label9->text(), U("Frage aus -  Fragebogen 1"));
        QCOMPARE(f->Label1->text(), U("Frage Nr.:  1    Wertigkeit:  1 Pkt."));
        QCOMPARE(f->Label11->text(), U("Anzahl der Fragen 4"));
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 30:00 Min"));
        QCOMPARE(f->Label10->text(), U("Fragebereich: Sprechfunk"));
        QCOMPARE(f->Label13->text(), U("Frage 1 des Vavoduvuzadivs"));
        QCOMPARE(f->Label3->text(), U("© 2004-2013 by Morvane"));
        QCOMPARE(f->SBar->text(), U(" Copyright (c) 2004-2013 Morvane - Alle Rechte vorbehalten"));
        QCOMPARE(f->RVFrage->toPlainText(), U("Frage 1"));
        QCOMPARE(f->RVAntw3->toPlainText(), U("Antwort 3 1"));
        QCOMPARE(f->StartB->Caption(), U("&Start"));
        QVERIFY(Idle);
        QVERIFY(!Paused);
        QVERIFY(!f->AuswB->isEnabled());
        // Both limits are set at the start: 30 minutes for a sheet, and the 6 hours that the whole
        // catalogue later shows as 06:00:00.
        QCOMPARE(CountdownMinutes, 30);
        QCOMPARE(CountdownHours, 6);
        QVERIFY(f->FormR->RecordedClientSize().isValid());
        for (const char* item : {"Einstellungen1", "Drucken1", "Beenden1", "ber1", "HotlineundAdresse1", "Hilfeaufrufen1"})
            QVERIFY2(!f->MainMenu1->findChild<QAction*>(U(item))->icon().isNull(), item);
        // The first load comes before the window is shown: no sound.
        QVERIFY(FSound.Played.isEmpty());
        // The start has extracted all four catalogue files into the data folder.
        for (const char* name : {"ZANDOKAT.dbf", "ZANDOKAT.DBT", "UBIvoll.rvf", "UBIvollA.rvf"})
            QVERIFY(Exists(DataDir, name));
        QVERIFY(f->close());
        // The archive stays; the extracted files go, whatever the letter case of their names.
        QVERIFY(Exists(DataDir, "ZANDOKATDemo.MDB"));
        for (const char* name : {"ZANDOKAT.dbf", "ZANDOKAT.DBT", "UBIvoll.rvf", "UBIvollA.rvf"})
            QVERIFY2(!Exists(DataDir, name), name);
    }

    void noWaveDeviceSilencesTheRun()
    {
        // With no wave device present, the start sets NotSound, the same flag the stored setting
        // uses to switch sounds off.
        FSound.Present = false;
        auto f = Open();
        QVERIFY(f);
        QVERIFY(NotSound);
    }

    void startFailures_data()
    {
        QTest::addColumn<QString>("Case");
        QTest::addColumn<QString>("Message");
        // Two messages: one when the archive cannot be unpacked, one when the unpacked table
        // cannot be read.
        const QString extraction = U("Basisdaten des Programms konnten nicht geöffnet werden\nProgrammstart nicht "
                                     "möglich.\nBitte installieren Sie das Programm erneut.");
        const QString opening = U("Lesen der Basisdaten fehlgeschlagen.\nProgrammstart nicht möglich. Bitte\n"
                                  "installieren Sie das Programm erneut.");
        // With ProgDir pointing at an empty folder there is no unzip library, and a table already
        // in the data folder must not be used instead.
        QTest::newRow("no unzip library, a table left from before") << U("nolib") << extraction;
        QTest::newRow("no archive") << U("noarchive") << extraction;
        QTest::newRow("wrong password") << U("password") << extraction;
        // Only the four files are taken out; one of them missing or too large fails the extraction.
        QTest::newRow("archive without the table") << U("notable") << extraction;
        // The archive holds table and documents but no memo file.
        QTest::newRow("archive without the memo") << U("nomemo") << extraction;
        QTest::newRow("a document over the size limit") << U("huge") << extraction;
        QTest::newRow("table lacking a field") << U("field") << opening;
    }
    void startFailures()
    {
        QFETCH(QString, Case);
        QFETCH(QString, Message);
        FDir = std::make_unique<QTemporaryDir>();
        const QString data = FDir->path();
        // emptyProg lives until the test ends, so the nolib case can point ProgDir at it while the
        // form starts.
        QTemporaryDir emptyProg;
        ProgDir = QString::fromLatin1(OLVARO_BIN_DIR);
        DataDir = data;
        QVERIFY(MakeFixtureDataFolder(StandardCatalogue(), data));
        const QString archive = data + U("/ZANDOKATDemo.MDB");
        // Replacement archives are built from work. Work is removed before the form starts, so
        // only the archive carries the files.
        const QString work = data + U("/w");
        QVERIFY(QDir().mkpath(work));
        if (Case == U("nolib")) {
            ProgDir = emptyProg.path();
            // A table left from an earlier run lies in the data folder. The start must still fail
            // and, as checked below, remove it.
            QVERIFY(WriteFixtureTable(StandardCatalogue(), data));
        } else if (Case == U("noarchive")) {
            QVERIFY(QFile::remove(archive));
        } else if (Case == U("password")) {
            QVERIFY(WriteFixtureTable(StandardCatalogue(), work));
            // Archive of table and memo only, encrypted with a password other than the one the
            // start uses.
            QVERIFY(WriteFixtureArchive(work, {U("ZANDOKAT.dbf"), U("ZANDOKAT.DBT")}, archive, "anders"));
        } else if (Case == U("notable")) {
            // The archive holds only an empty document, so table and memo are missing.
            QFile doc(work + U("/UBIvoll.rvf"));
            QVERIFY(doc.open(QIODevice::WriteOnly));
            doc.close();
            QVERIFY(WriteFixtureArchive(work, {U("UBIvoll.rvf")}, archive));
        } else if (Case == U("field")) {
            // A table without the catalogue's last column, packed with memo and documents.
            // Extraction succeeds, but reading fails, hence the second message.
            QList<TDbfColumn> columns = CatalogueColumns();
            columns.removeLast();
            TDbfWriter writer(columns);
            QVERIFY(writer.WriteFiles(work + U("/ZANDOKAT.dbf"), work + U("/ZANDOKAT.DBT")));
            QVERIFY(WriteDocuments(work));
            QVERIFY(WriteFixtureArchive(work, CatalogueFiles(), archive));
        } else if (Case == U("nomemo")) {
            // Everything but the .DBT memo file.
            QVERIFY(WriteFixtureTable(StandardCatalogue(), work));
            QVERIFY(WriteDocuments(work));
            QVERIFY(WriteFixtureArchive(work, {U("ZANDOKAT.dbf"), U("UBIvoll.rvf"), U("UBIvollA.rvf")}, archive));
        } else if (Case == U("huge")) {
            QVERIFY(WriteFixtureTable(StandardCatalogue(), work));
            QVERIFY(WriteDocuments(work));
            QFile doc(work + U("/UBIvoll.rvf"));
            // One byte past 64 MiB, a document size the extraction is expected to refuse.
            QVERIFY(doc.open(QIODevice::WriteOnly) && doc.resize(64 * 1024 * 1024 + 1));
            doc.close();
            QVERIFY(WriteFixtureArchive(work, CatalogueFiles(), archive));
        }
        QDir(work).removeRecursively();

        // Behind the German box, a line on standard error says what failed and where.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(U("^start failed: .* in ")));
        // Constructing the form runs the whole start, which must show exactly one box.
        TfrmVIZFragen f;
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Text, Message);
        QCOMPARE(Boxes[0].Caption, U("Programmfehler"));
        QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
        QVERIFY(f.StartFailed());
        QCOMPARE(f.FBwahl->count(), 0);
        // After a failed start Timer3 ticks once a second. Its handler hides the form and stops
        // the timer, so the window goes away on its own.
        QVERIFY(f.Timer3->Enabled());
        QCOMPARE(f.Timer3->Interval(), 1000);
        QVERIFY(f.FormR->RecordedClientSize().isValid());
        f.show();
        QVERIFY(f.isVisible());
        // Calling the handler directly stands for the first tick.
        f.Timer3Timer(f.Timer3);
        QVERIFY(!f.isVisible());
        QVERIFY(!f.Timer3->Enabled());
        // Closing the window adds no second box.
        QCOMPARE(Boxes.size(), 1);
        // The failed start leaves no table or memo behind, including in the nolib case where the
        // table existed beforehand.
        QVERIFY(!Exists(data, "ZANDOKAT.dbf"));
        QVERIFY(!Exists(data, "ZANDOKAT.DBT"));
        // Nothing of a refused entry was written, not even a temporary file.
        QVERIFY(!Exists(data, "UBIvoll.rvf"));
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden).filter(U(".unz")), QStringList());
    }

    // Whatever fails while the form is being created (here the box of a failed start, which throws)
    // reaches the launcher as the module's failure; the half-made form is gone and nothing of it is
    // deleted twice.
    void failureDuringTheStartReachesTheLauncher()
    {
        // A box that records the call and then throws, so the exception is raised inside the
        // form's constructor.
        struct TThrowingBoxes : TRecordingMessageBoxes
        {
            QMessageBox::StandardButton Show(QWidget* Owner, const TMessageBoxCall& Call,
                                             QMessageBox::StandardButtons Buttons) override
            {
                TRecordingMessageBoxes::Show(Owner, Call, Buttons);
                throw std::runtime_error("Testfehler beim Start");
            }
        } throwing;
        TScopedMessageBoxes guard(throwing);
        FDir = std::make_unique<QTemporaryDir>();
        // Clears any error left by an earlier test, so the check below sees only this start's
        // error.
        qApp->setProperty(ModuleErrorProperty, QVariant());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(U("^start failed: ")));
        // Should a window open after all, it is closed again so that the entry returns.
        QTimer::singleShot(0, [] {
            if (frmVIZFragen)
                frmVIZFragen->close();
        });
        // The entry takes the owner and the program and data folders as C strings, and returns
        // once the form is gone.
        const QByteArray data = QFile::encodeName(FDir->path());
        ShowPelmira(nullptr, OLVARO_BIN_DIR, data.constData());
        // The box was shown exactly once, so the exception came from the failed start's message.
        QCOMPARE(throwing.Calls.size(), 1);
        QCOMPARE(throwing.Calls[0].Caption, U("Programmfehler"));
        QCOMPARE(frmVIZFragen, nullptr);
        // The exception's text has been stored as an application property, where the launcher
        // reads the module's failure.
        QCOMPARE(qApp->property(ModuleErrorProperty).toString(), U("Testfehler beim Start"));
        // Cleared, so the next tests find no error left over.
        qApp->setProperty(ModuleErrorProperty, QVariant());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(w->objectName() != U("frmVIZFragen"), "a form of the failed start is left");
    }

    // The archive may hold more than the catalogue: nothing else comes out, the learner's files stay as
    // they are, and the four come out under their own names whatever the archive's letter case.
    void onlyTheCatalogueComesOut()
    {
        FDir = std::make_unique<QTemporaryDir>();
        const QString data = FDir->path();
        ProgDir = QString::fromLatin1(OLVARO_BIN_DIR);
        DataDir = data;
        const QString work = data + U("/w");
        QVERIFY(QDir().mkpath(work + U("/sub")));
        QVERIFY(WriteFixtureTable(StandardCatalogue(), work));
        QVERIFY(WriteDocuments(work));
        // The memo goes into the archive under a lower-case name; it must come out as
        // ZANDOKAT.DBT.
        QVERIFY(QFile::rename(work + U("/ZANDOKAT.DBT"), work + U("/zandokat.dbt")));
        // Extra entries, one of them in a subfolder, which must stay inside the archive.
        const QStringList extras = {U("Funk.tvs"), U("Hilfe.html"), U("erg.rtf"), U("sub/fremd.txt")};
        for (const QString& name : extras) {
            QFile f(work + U("/") + name);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("aus dem Archiv") > 0);
        }
        QVERIFY(WriteFixtureArchive(work, QStringList{U("ZANDOKAT.dbf"), U("zandokat.dbt"), U("UBIvoll.rvf"), U("UBIvollA.rvf")} + extras,
                                    data + U("/ZANDOKATDemo.MDB")));
        QDir(work).removeRecursively();
        // Two names the learner already has in the data folder, with different content; the
        // extraction must leave them as they are.
        for (const char* name : {"Funk.tvs", "erg.rtf"}) {
            QFile f(data + U("/") + U(name));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("vom Lernenden") > 0);
        }

        auto f = std::make_unique<TfrmVIZFragen>();
        QVERIFY(Boxes.isEmpty());
        QVERIFY(!f->StartFailed());
        // The listing includes hidden entries and folders, so a leftover temporary file or a
        // created subfolder would show up.
        QStringList present = QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList expected = {U("UBIvoll.rvf"), U("UBIvollA.rvf"), U("ZANDOKAT.DBT"), U("ZANDOKAT.dbf"),
                                U("ZANDOKATDemo.MDB"), U("erg.rtf"), U("Funk.tvs")};
        present.sort();
        expected.sort();
        QCOMPARE(present, expected);
        for (const char* name : {"Funk.tvs", "erg.rtf"}) {
            QFile learner(data + U("/") + U(name));
            QVERIFY(learner.open(QIODevice::ReadOnly));
            QCOMPARE(learner.readAll(), QByteArray("vom Lernenden"));
        }
        // The decrypted catalogue is the user's alone.
        for (const char* name : {"ZANDOKAT.dbf", "ZANDOKAT.DBT", "UBIvoll.rvf", "UBIvollA.rvf"})
            QCOMPARE(QFileInfo(data + U("/") + U(name)).permissions() & 0x0077, QFileDevice::Permissions());
        QVERIFY(f->close());
        // Closing the form removes the extracted table again.
        QVERIFY(!Exists(data, "ZANDOKAT.dbf"));
    }

    // The hidden temporary files of an extraction that was killed go with the next start; a file of
    // another pattern stays.
    void staleTemporariesOfAKilledStartGo()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(MakeFixtureDataFolder(StandardCatalogue(), FDir->path()));
        ProgDir = QString::fromLatin1(OLVARO_BIN_DIR);
        DataDir = FDir->path();
        // Left by a process that ended (its number is above any the kernel gives) a moment ago.
        for (const char* name : {".ZANDOKAT.dbf.unz999999999-0", ".ZANDOKAT.DBT.unz999999999-1", "notizen.unz"}) {
            // A hidden name of the form .entry.unzNUMBER-N is taken as a temporary of the start's
            // own pattern. notizen.unz lacks that form and must survive.
            QFile f(DataDir + U("/") + U(name));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("halb") > 0);
        }
        auto f = std::make_unique<TfrmVIZFragen>();
        QVERIFY(!f->StartFailed());
        QVERIFY(!Exists(DataDir, ".ZANDOKAT.dbf.unz999999999-0"));
        QVERIFY(!Exists(DataDir, ".ZANDOKAT.DBT.unz999999999-1"));
        QVERIFY(Exists(DataDir, "notizen.unz"));
    }

    // A data folder that became read-only: the close says once that the catalogue stays, and the next
    // start writes over the files it left (its own) instead of failing.
    void readOnlyDataFolder()
    {
        auto f = Open();
        QVERIFY(f);
        // From here on the folder refuses deletions, so the close below cannot remove the
        // extracted files.
        TScopedReadOnlyFolder readOnly(DataDir);
        // QSKIP ends the test without failing where neither the mode nor the immutable flag can be
        // set.
        if (!readOnly.Done)
            QSKIP("the data folder cannot be made read-only here");
        QVERIFY(f->close());
        f.reset();
        QCOMPARE(Boxes.size(), 1);
        // A single warning naming the folder. f.reset after the close shows that destroying the
        // form adds no second box.
        QCOMPARE(Boxes[0].Text, U("Die entpackten Basisdaten konnten nicht aus dem Datenordner gelöscht werden:\n") + DataDir);
        QCOMPARE(Boxes[0].Icon, TMsgIcon::Warning);
        // The extracted table stays behind after the failed delete.
        QVERIFY(Exists(DataDir, "ZANDOKAT.dbf"));

        // The folder is still read-only while this second form starts and closes, since readOnly
        // restores it only when the test returns.
        auto again = std::make_unique<TfrmVIZFragen>();
        QCOMPARE(Boxes.size(), 1);
        QVERIFY(!again->StartFailed());
        QCOMPARE(again->QuestionCount(), 4);
        QVERIFY(again->close());
        // Its close again cannot delete, so a second warning follows.
        QCOMPARE(Boxes.size(), 2);
    }

    // F1 without the help page says so, as the launcher and the simulator do.
    void missingHelpPageIsReported()
    {
        auto f = Open();
        QVERIFY(f);
        bool asked = false;
        // Records whether help would be requested; this must not happen while the page is missing.
        Application().OnHelp = [&asked](int, qintptr, bool& CallHelp) {
            asked = true;
            CallHelp = false;
            return true;
        };
        int key = Qt::Key_F1;
        f->FormKeyDown(key, Qt::NoModifier);
        // Reset before the captured local goes out of scope, so later help requests do not reach
        // this lambda.
        Application().OnHelp = nullptr;
        QVERIFY(!asked);
        QCOMPARE(Boxes.size(), 1);
        // The message names the expected page path inside the data folder.
        QCOMPARE(Boxes[0].Text, U("Die Hilfe kann nicht geöffnet werden: %1/Hilfe.html fehlt.").arg(DataDir));
        QCOMPARE(Boxes[0].Caption, U("Hilfe"));
        QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
    }

    // The filter's cases on sheet 3: values 1 and 2 count, 0, negative, null and full-exam-only do not.
    void changedSheetLoadsAndSoundsOnce()
    {
        auto f = Open();
        QVERIFY(f);
        // The form is shown, so sheet changes from now on play SOUND4, unlike the first load.
        f->show();
        Choose(*f, 2);
        // Sheet 3 offers questions 30 and 31, worth 2 + 3 = 5 points.
        QCOMPARE(f->QuestionCount(), 2);
        QCOMPARE(f->PointsTotal(), 5);
        QCOMPARE(f->SheetIndex(), 2);
        QCOMPARE(f->Label9->text(), U("Frage aus -  Fragebogen 3"));
        QCOMPARE(f->Label13->text(), U("Frage 30 des Vavoduvuzadivs"));
        QCOMPARE(f->Label1->text(), U("Frage Nr.:  1    Wertigkeit:  2 Pkt."));
        QCOMPARE(FSound.Played, QStringList({U("SOUND4.wav")}));
        // NewBog stays hidden while no pause is on.
        QVERIFY(!f->NewBog->isVisible());
        // The same sheet again: nothing is reloaded, no sound.
        Choose(*f, 2);
        QCOMPARE(FSound.Played.size(), 1);
        // The whole catalogue: everything but the full-exam question.
        Choose(*f, 12);
        QCOMPARE(f->QuestionCount(), 9);
        // Six hours for the whole catalogue, shown with hours and "Std".
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 06:00:00 Std"));
        QCOMPARE(FSound.Played.size(), 2);
    }

    // "Neu" in a pause opens the list; choosing the loaded sheet again changes nothing.
    void newSheetDuringAPause()
    {
        auto f = Open();
        QVERIFY(f);
        f->show();
        // One right answer, then a pause. NewBog appears and the list stays locked until NewBog is
        // clicked.
        f->StartBClick(f->StartB);
        f->RVAntwClick(f->RVAntw);
        f->PauseBClick(f->PauseB);
        QVERIFY(!f->NewBog->isHidden());
        QVERIFY(!f->FBwahl->isEnabled());
        // NewBogClick unlocks the list and opens its pop-up. The test closes the pop-up and makes
        // the choice through Choose.
        f->NewBogClick(f->NewBog);
        QVERIFY(f->NewBog->isHidden());
        QVERIFY(f->FBwahl->isEnabled());
        f->FBwahl->hidePopup();
        // Choosing the sheet already loaded keeps the pause, the "Weiter" caption and the score.
        Choose(*f, 0);
        QVERIFY(Paused);
        QCOMPARE(f->StartB->Caption(), U("&Weiter"));
        QCOMPARE(f->Score().RightCount, 1);
        QVERIFY(f->NewBog->isHidden());
        f->StartBClick(f->StartB);
        f->PauseBClick(f->PauseB);
        QVERIFY(!f->NewBog->isHidden());
        // Another sheet in the pause: loaded, waiting for a fresh start.
        f->NewBogClick(f->NewBog);
        f->FBwahl->hidePopup();
        // A different sheet goes back to idle, with the "Start" caption and the evaluation button
        // disabled.
        Choose(*f, 1);
        QVERIFY(Idle);
        QVERIFY(!Paused);
        QCOMPARE(f->StartB->Caption(), U("&Start"));
        QVERIFY(!f->AuswB->isEnabled());
    }

    void sheetListSwallowsKeys()
    {
        auto f = Open();
        QVERIFY(f);
        f->show();
        // Keys on the focused list change nothing, neither the list position nor the loaded sheet.
        f->FBwahl->setFocus();
        QTest::keyClick(f->FBwahl, Qt::Key_Down);
        QTest::keyClick(f->FBwahl, Qt::Key_End);
        QTest::keyClick(f->FBwahl, Qt::Key_F);
        QCOMPARE(f->FBwahl->ItemIndex(), 0);
        QCOMPARE(f->SheetIndex(), 0);
        // The wheel changes the list only as a choice: the new sheet is loaded at once.
        const QPoint at = f->FBwahl->rect().center();
        // One notch towards the user (angle delta -120) moves to the next item.
        QWheelEvent wheel(at, f->FBwahl->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(f->FBwahl, &wheel);
        QCOMPARE(f->FBwahl->ItemIndex(), 1);
        // The sheet loads from the wheel alone, with no separate click.
        QCOMPARE(f->SheetIndex(), 1);
    }

    // The run's state after the learner's steps, and the form showing exactly what the state table
    // gives for it. Steps: S start, P pause, N "Neu", F forward, E answer A, H hint, K the key F4,
    // A "Antworten" and W "Weiter" in the skip warning, T the working time running out, C its confirmation.
    void runStates_data()
    {
        QTest::addColumn<QString>("Steps");
        QTest::addColumn<QString>("State");
        QTest::newRow("idle") << QString() << U("idle");
        QTest::newRow("idle paused") << U("P") << U("idle paused");
        // N in a pause before the start opens the list and closes its pop-up again, without
        // leaving the pause.
        QTest::newRow("idle paused, another sheet asked") << U("PN") << U("idle paused");
        QTest::newRow("running") << U("S") << U("running");
        QTest::newRow("running after a pause before the start") << U("PS") << U("running");
        QTest::newRow("running, hint taken") << U("SH") << U("running");
        // Four answer-and-forward pairs go past the last of sheet 1's four questions. The end box
        // shows, but the run stays running.
        QTest::newRow("running, past the end") << U("SEFEFEFEF") << U("running");
        QTest::newRow("paused") << U("SP") << U("paused");
        QTest::newRow("paused, another sheet asked") << U("SPN") << U("paused");
        QTest::newRow("running, continued") << U("SPS") << U("running");
        QTest::newRow("skip warning") << U("SF") << U("skip warning");
        // F4 does what the pause button would do, and the warning has taken the button away.
        QTest::newRow("skip warning, F4") << U("SFK") << U("skip warning");
        QTest::newRow("skip warning, F4, Antworten") << U("SFKA") << U("running");
        QTest::newRow("skip warning, Weiter") << U("SFW") << U("running");
        QTest::newRow("time up") << U("ST") << U("time up");
        QTest::newRow("time up, paused and continued") << U("STPS") << U("time up");
        QTest::newRow("time up, skip warning") << U("STF") << U("skip warning");
        // C confirms the expiry notice. The evaluation window this opens is closed by a queued
        // call.
        QTest::newRow("overtime") << U("STC") << U("overtime");
        // A skip warning raised during overtime and left by "Antworten" returns to overtime.
        QTest::newRow("overtime, skip warning left") << U("STCFA") << U("overtime");
    }
    void runStates()
    {
        QFETCH(QString, Steps);
        QFETCH(QString, State);
        auto f = Open();
        QVERIFY(f);
        f->show();
        for (QChar step : Steps) {
            // Declared anew for each step, because FormKeyDown may set the key to 0 when it
            // consumes it.
            int key = Qt::Key_F4;
            switch (step.unicode()) {
            case u'S': f->StartBClick(f->StartB); break;
            case u'P': f->PauseBClick(f->PauseB); break;
            case u'N': f->NewBogClick(f->NewBog); f->FBwahl->hidePopup(); break;
            case u'F': f->NFBClick(f->NFB); break;
            case u'E': f->RVAntwClick(f->RVAntw); break;
            case u'H': f->CheatClick(f->Cheat); break;
            case u'K': f->FormKeyDown(key, Qt::NoModifier); break;
            case u'A': f->PACheckClick(f->PACheck); break;
            case u'W': f->PAnotCheckClick(f->PAnotCheck); break;
            // T advances the clock by a sheet's full 30 minutes.
            case u'T': FClock->Advance(30 * 60 * 1000); break;
            case u'C':
                // EndePrClick returns only after the evaluation window closes, so its closing is
                // queued first.
                QTimer::singleShot(0, [] {
                    if (VIZAusw)
                        VIZAusw->close();
                });
                f->EndePrClick(f->EndePr);
                break;
            }
        }
        QCOMPARE(RunStateName(f->RunState()), State);
        // Reads every control the state table covers back from the widgets.
        TRunControls shown;
        shown.Start = f->StartB->isEnabled();
        shown.StartCaption = f->StartB->Caption();
        shown.Pause = f->PauseB->isEnabled();
        shown.Answers = f->RVAntw->isEnabled();
        // All four answer panes share one flag, so the other three must match the first.
        for (QWidget* pane : std::initializer_list<QWidget*>{f->RVAntw2, f->RVAntw3, f->RVAntw4})
            QCOMPARE(pane->isEnabled(), shown.Answers);
        shown.Hint = f->Cheat->isEnabled();
        shown.Check = f->FRCheck->isEnabled();
        shown.Back = f->VFB->isEnabled();
        shown.Forward = f->NFB->isEnabled();
        shown.SheetList = f->FBwahl->isEnabled();
        // NewBog and Panel3 count by visibility, not by being enabled.
        shown.NewSheet = !f->NewBog->isHidden();
        shown.Evaluation = f->AuswB->isEnabled();
        shown.Countdown = f->Timer1->Enabled();
        shown.StartItem = f->StartLA->isEnabled();
        shown.PauseItem = f->LAPause->isEnabled();
        shown.MoveItems = f->NFrage->isEnabled();
        QCOMPARE(f->VFrage->isEnabled(), shown.MoveItems);
        shown.CheckItem = f->Antwortpr->isEnabled();
        shown.Warning = !f->Panel3->isHidden();
        shown.Paused = Paused;
        shown.Idle = Idle;
        // Compared as text through toString, so a failure prints the caption and the flags that
        // differ.
        QCOMPARE(toString(shown), toString(RunControls(f->RunState(), f->RunContext())));
        // The countdown runs exactly when the table says so.
        const QString before = f->Label2->text();
        // One second on the test clock; the label changes only while the countdown timer runs.
        FClock->Advance(1000);
        QCOMPARE(f->Label2->text() != before, shown.Countdown);
    }

    void answersAreMarkedAndCounted()
    {
        auto f = Open();
        QVERIFY(f);
        f->show();
        // Before the start nothing counts, not even for moving on.
        f->RVAntwClick(f->RVAntw);
        QVERIFY(!f->Answered());
        QVERIFY(!f->MayMoveOn());
        f->StartBClick(f->StartB);
        // Question 1, right answer A, 1 point.
        f->RVAntwClick(f->A1);
        // The handler was called with the letter picture A1 as sender and still answered A.
        QCOMPARE(PaneLetters(*f), U("LWWW +AAA"));
        QCOMPARE(f->Panel5->text(), U("A. ist Richtig !"));
        QVERIFY(!f->Panel5->isHidden());
        // A second click in the same visit changes nothing.
        f->RVAntw2Click(f->RVAntw2);
        QCOMPARE(PaneLetters(*f), U("LWWW +AAA"));
        QCOMPARE(f->Score().RightCount, 1);
        QCOMPARE(f->Score().PointsReached, 1);
        // Question 2 (right B): the hint first, then a wrong answer.
        f->NFBClick(f->NFB);
        QCOMPARE(f->QuestionNo(), 2);
        QCOMPARE(PaneLetters(*f), U("WWWW AAAA"));
        QVERIFY(f->Panel5->isHidden());
        // The hint is offered once per question, and its button turns off after use.
        f->CheatClick(f->Cheat);
        QVERIFY(!f->Cheat->isEnabled());
        // The hint paints the right answer, B, lime.
        QCOMPARE(PaneLetters(*f), U("WLWW AAAA"));
        f->RVAntw4Click(f->RVAntw4);
        // After the wrong D, the others turn grey with frowning faces, while B stays lime with the
        // laughing face.
        QCOMPARE(PaneLetters(*f), U("GLGG x+xx"));
        QCOMPARE(f->Panel5->text(), U("D. ist leider Falsch!"));
        QCOMPARE(f->Score().WrongCount, 1);
        // Back to question 1 and answered again, now wrongly: only the repeat counts.
        f->VFBClick(f->VFB);
        QCOMPARE(f->QuestionNo(), 1);
        // On question 1 there is no way back.
        QVERIFY(!f->VFB->isEnabled());
        f->RVAntw3Click(f->RVAntw3);
        QCOMPARE(f->Score().DoubleCount, 1);
        QCOMPARE(f->Score().RightCount, 1);
        QCOMPARE(f->Score().WrongCount, 1);
        QCOMPARE(f->Score().PointsReached, 1);
        // AnsweredList holds each answered question's number as text, once, even after the repeat.
        QCOMPARE(f->Score().AnsweredList, QStringList({U("1"), U("2")}));
        // A fresh start clears the run.
        f->PauseBClick(f->PauseB);
        Choose(*f, 2);
        f->StartBClick(f->StartB);
        QVERIFY(f->Score().AnsweredList.isEmpty());
        QCOMPARE(f->Score().DoubleCount, 0);
    }

    // Each answer is judged in the form against its record's own answer field (F1 1..4), D included;
    // once the question is answered the hint is refused, so a wrong answer keeps its look.
    void answerJudgedByItsRecord_data()
    {
        QTest::addColumn<int>("Question"); // sheet 1's question n has the right answer n
        QTest::addColumn<int>("Answer");
        QTest::addColumn<QString>("Panes");
        QTest::addColumn<QString>("Verdict");
        QTest::addColumn<bool>("HintFirst");
        QTest::newRow("D right, answer field 4") << 4 << 4 << U("WWWL AAA+") << U("D. ist Richtig !") << false;
        QTest::newRow("C right, answer field 3") << 3 << 3 << U("WWLW AA+A") << U("C. ist Richtig !") << false;
        QTest::newRow("A wrong where D is right") << 4 << 1 << U("GGGW xxx+") << U("A. ist leider Falsch!") << false;
        QTest::newRow("D wrong where B is right") << 2 << 4 << U("GWGG x+xx") << U("D. ist leider Falsch!") << false;
        // With the hint on D first, D stays lime with the laughing face after the wrong A.
        QTest::newRow("hint on D, then A") << 4 << 1 << U("GGGL xxx+") << U("A. ist leider Falsch!") << true;
    }
    void answerJudgedByItsRecord()
    {
        QFETCH(int, Question);
        QFETCH(int, Answer);
        QFETCH(QString, Panes);
        QFETCH(QString, Verdict);
        QFETCH(bool, HintFirst);
        auto f = Open();
        QVERIFY(f);
        f->show();
        f->StartBClick(f->StartB);
        // F3's check lets the question be left, so NFB moves on without the skip warning.
        while (f->QuestionNo() < Question) {
            f->FRCheckClick(f->FRCheck);
            f->NFBClick(f->NFB);
        }
        QCOMPARE(f->CorrectAnswer(), Question);
        if (HintFirst) {
            f->CheatClick(f->Cheat);
            QCOMPARE(PaneLetters(*f).at(Question - 1), u'L');
        }
        // Member pointers to the four answer handlers, indexed by Answer - 1. They are called with
        // a null sender, so the judgement cannot depend on it.
        const std::array<void (TfrmVIZFragen::*)(QObject*), 4> click = {
            &TfrmVIZFragen::RVAntwClick, &TfrmVIZFragen::RVAntw2Click, &TfrmVIZFragen::RVAntw3Click,
            &TfrmVIZFragen::RVAntw4Click};
        ((*f).*click[Answer - 1])(nullptr);
        QCOMPARE(PaneLetters(*f), Panes);
        QCOMPARE(f->Panel5->text(), Verdict);
        QCOMPARE(f->Score().RightCount, Answer == Question ? 1 : 0);
        QCOMPARE(f->Score().WrongCount, Answer == Question ? 0 : 1);
        QCOMPARE(f->Score().PointsReached, Answer == Question ? Question : 0);
        // After the answer, a hint click must leave the panes and the button's state unchanged,
        // whatever the button showed before.
        const bool hintOffered = f->Cheat->isEnabled();
        f->CheatClick(f->Cheat);
        QCOMPARE(PaneLetters(*f), Panes);
        QCOMPARE(f->Cheat->isEnabled(), hintOffered);
    }

    void skipWarning_data()
    {
        QTest::addColumn<bool>("Forward");
        QTest::addColumn<bool>("Answer"); // "Antworten" rather than "Weiter"
        QTest::addColumn<int>("QuestionAfter");
        // Forward from question 2 with "Weiter" goes on to 3, while "Antworten" stays on 2. Back
        // with "Weiter" goes to 1.
        QTest::newRow("forward, Weiter") << true << false << 3;
        QTest::newRow("forward, Antworten") << true << true << 2;
        QTest::newRow("back, Weiter") << false << false << 1;
        QTest::newRow("back, Antworten") << false << true << 2;
    }
    void skipWarning()
    {
        QFETCH(bool, Forward);
        QFETCH(bool, Answer);
        QFETCH(int, QuestionAfter);
        auto f = Open();
        QVERIFY(f);
        f->show();
        f->StartBClick(f->StartB);
        // Question 1 is checked, so the first move needs no warning; question 2 is left
        // unanswered.
        f->FRCheckClick(f->FRCheck);
        f->NFBClick(f->NFB);
        QCOMPARE(f->QuestionNo(), 2);
        QVERIFY(!f->MayMoveOn());
        Forward ? f->NFBClick(f->NFB) : f->VFBClick(f->VFB);
        QVERIFY(!f->Panel3->isHidden());
        // SkipDirection is 1 for forward and 2 for back.
        QCOMPARE(f->SkipDirection(), Forward ? 1 : 2);
        QCOMPARE(f->Label4->text().replace(u'\n', u'\r'),
                 Forward ? U("Sie haben \"Vor\" angeklickt, \r \rWenn Sie keine Antwort auswählen kann diese Frage "
                             "nicht im Ergebnis berücksichtigt werden. Sie können die Farge allerdings jederzeit "
                             "später bearbeiten")
                         : U("Sie haben \"Zurück\" angeklickt, Sie haben aber noch keine Antwort ausgewählt.\r \r"
                             "Wenn Sie keine Antwort auswählen kann diese Frage nicht im Ergebnis berücksichtigt "
                             "werden. Sie können die Farge allerdings jederzeit später bearbeiten"));
        // The warning stops the countdown and disables every control listed below.
        QVERIFY(!f->Timer1->Enabled());
        for (QWidget* w : std::initializer_list<QWidget*>{f->PauseB, f->AuswB, f->NFB, f->VFB, f->Cheat, f->FBwahl,
                                                          f->RVAntw})
            QVERIFY(!w->isEnabled());
        QCOMPARE(f->QuestionNo(), 2);
        Answer ? f->PACheckClick(f->PACheck) : f->PAnotCheckClick(f->PAnotCheck);
        QVERIFY(f->Panel3->isHidden());
        QCOMPARE(f->QuestionNo(), QuestionAfter);
        QCOMPARE(f->MayMoveOn(), Answer);
        QVERIFY(f->Timer1->Enabled());
        // NFB and VFB are not checked here, since their state depends on which question was
        // reached.
        for (QWidget* w : std::initializer_list<QWidget*>{f->PauseB, f->AuswB, f->Cheat, f->FBwahl, f->RVAntw})
            QVERIFY(w->isEnabled());
        if (Answer) {
            // After "Antworten" the next move goes without a warning.
            f->NFBClick(f->NFB);
            QCOMPARE(f->QuestionNo(), 3);
            QVERIFY(f->Panel3->isHidden());
        }
    }

    void movesDoNothingBeforeStart()
    {
        auto f = Open();
        QVERIFY(f);
        // Before the start, neither move shows a warning or starts the countdown.
        f->NFBClick(f->NFB);
        f->VFBClick(f->VFB);
        QVERIFY(f->Panel3->isHidden());
        QVERIFY(!f->Timer1->Enabled());
        QCOMPARE(f->QuestionNo(), 1);
        QVERIFY(!f->RVAntw->isEnabled());
    }

    void endOfSet_data()
    {
        QTest::addColumn<int>("Sheet");
        QTest::addColumn<bool>("AnswerAll");
        QTest::newRow("sheet, all answered") << 0 << true;
        QTest::newRow("sheet, one left") << 0 << false;
        // Index 12 is the whole catalogue, nine questions with the standard data.
        QTest::newRow("whole catalogue, one left") << 12 << false;
    }
    void endOfSet()
    {
        QFETCH(int, Sheet);
        QFETCH(bool, AnswerAll);
        auto f = Open();
        QVERIFY(f);
        f->show();
        Choose(*f, Sheet);
        f->StartBClick(f->StartB);
        const int count = f->QuestionCount();
        for (int i = 1; i <= count; ++i) {
            // In the rows where AnswerAll is false, question 2 is only checked, not answered.
            if (AnswerAll || i != 2)
                f->RVAntwClick(f->RVAntw);
            else
                f->FRCheckClick(f->FRCheck);
            // Forward from the last question shows the end box once and stays on that question.
            f->NFBClick(f->NFB);
        }
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Text, AnswerAll ? U("Letzte Frage ist erreicht.")
                                          : U("Letzte Frage ist erreicht, es wurden nicht alle Fragen bearbeitet."));
        QCOMPARE(Boxes[0].Caption, U("Information"));
        QCOMPARE(Boxes[0].Icon, TMsgIcon::Information);
        QVERIFY(f->CatalogueEnd());
        QCOMPARE(f->QuestionNo(), count);
        QVERIFY(!f->NFB->isEnabled());
        QVERIFY(f->Label1->text().startsWith(U("Frage Nr.:  %1    Wertigkeit:  ").arg(count)));
        // Forward again at the end (the key reaches the handler): the message again, the number stays.
        f->NFBClick(f->NFB);
        QCOMPARE(Boxes.size(), 2);
        QCOMPARE(f->QuestionNo(), count);
        // Browsing back needs no answer and tells each question's state.
        for (int i = count - 1; i >= 2; --i)
            f->VFBClick(f->VFB);
        QVERIFY(f->Panel3->isHidden());
        // count - 2 back steps land on question 2, the one left unanswered in the other rows; none
        // of them raised the skip warning.
        QCOMPARE(f->QuestionNo(), 2);
        // Panel6 tells whether the question reached was answered.
        QVERIFY(!f->Panel6->isHidden());
        QCOMPARE(f->Panel6->text(), AnswerAll ? U("Diese Frage haben Sie schon bearbeitet.")
                                              : U("Diese Frage haben Sie noch nicht bearbeitet."));
        // Another sheet hides the note; the browsing state stays until the next start.
        Choose(*f, Sheet == 0 ? 2 : 0);
        QVERIFY(f->Panel6->isHidden());
        QVERIFY(f->CatalogueEnd());
        f->StartBClick(f->StartB);
        QVERIFY(!f->CatalogueEnd());
    }

    // Broken records: an unknown right answer marks every click wrong without faces, and the hint shows
    // nothing; a null catalogue number reads as 0.
    void brokenRecords()
    {
        // noRight has no answer and outOfRange has answer 7. noNumber lacks number and area, and
        // nullSheets has a null sheet value. Q(9) sits on sheet 2 only.
        TFixtureQuestion noRight = Q(5, {{1, 1}}, 2, QVariant());
        TFixtureQuestion outOfRange = Q(6, {{1, 1}}, 2, 7);
        TFixtureQuestion noNumber = Q(0, {{1, 1}}, 1, 2);
        noNumber.Frnr = QVariant();
        noNumber.Bereich = QVariant();
        TFixtureQuestion nullSheets = Q(8, {{1, QVariant()}}, 1, 1, QVariant());
        auto f = Open({noRight, outOfRange, noNumber, nullSheets, Q(9, {{2, 1}}, 1, 1, QVariant())});
        QVERIFY(f);
        // Sheet 1 offers three questions; question 8's null sheet value excludes it.
        QCOMPARE(f->QuestionCount(), 3);
        f->StartBClick(f->StartB);
        for (int q = 1; q <= 2; ++q) {
            // CorrectAnswer is 0 both for a null answer and for one outside 1..4.
            QCOMPARE(f->CorrectAnswer(), 0);
            f->CheatClick(f->Cheat);
            QCOMPARE(PaneLetters(*f), U("WWWW AAAA"));
            QVERIFY(f->Cheat->isEnabled());
            f->RVAntw2Click(f->RVAntw2);
            QCOMPARE(PaneLetters(*f), U("GGGG AAAA"));
            QCOMPARE(f->Panel5->text(), U("B. ist leider Falsch!"));
            f->NFBClick(f->NFB);
        }
        QCOMPARE(f->Score().WrongCount, 2);
        // Question 3 has neither number nor area, so placeholders are shown.
        QCOMPARE(f->Label13->text(), U("Frage ??"));
        QCOMPARE(f->Label10->text(), U("kein Bereich"));
        // Its answer field is 2, so the same click on B now counts as right.
        f->RVAntw2Click(f->RVAntw2);
        QCOMPARE(f->Score().RightCount, 1);
        // Its null number is recorded as 0.
        QVERIFY(f->Score().AnsweredList.contains(U("0")));
        // Sheet 2 holds the one question whose exam mark is null: it is offered.
        Choose(*f, 1);
        QCOMPARE(f->QuestionCount(), 1);
    }

    void emptySetAnswersNothing()
    {
        auto f = Open();
        QVERIFY(f);
        // Position 5, sheet 6, holds no question of the standard catalogue.
        Choose(*f, 5);
        QCOMPARE(f->QuestionCount(), 0);
        QCOMPARE(f->PointsTotal(), 0);
        QCOMPARE(f->Label11->text(), U("Anzahl der Fragen 0"));
        QCOMPARE(f->Label10->text(), U("kein Bereich"));
        QCOMPARE(f->Label13->text(), U("Frage ??"));
        QCOMPARE(f->Label1->text(), U("Frage Nr.:  1    Wertigkeit:  0 Pkt."));
        // Starting, answering and taking a hint on an empty set change nothing.
        f->StartBClick(f->StartB);
        f->RVAntwClick(f->RVAntw);
        f->CheatClick(f->Cheat);
        QVERIFY(f->Panel5->isHidden());
        QVERIFY(f->Score().AnsweredList.isEmpty());
        QCOMPARE(PaneLetters(*f), U("WWWW AAAA"));
    }

    void storedSettingsAreRead_data()
    {
        QTest::addColumn<QString>("File"); // the registry file's text; empty: no file
        QTest::addColumn<bool>("NoZeit");
        QTest::addColumn<bool>("WEnde");
        QTest::addColumn<bool>("NotSound");
        QTest::addColumn<bool>("Mauswert");
        // Defaults: NoZeit false, WEnde true, NotSound false, Mauswert false.
        QTest::newRow("no key") << QString() << false << true << false << false;
        QTest::newRow("key without values") << U("[Software\\Morvane\\VIZ]\n") << false << true << false << false;
        // Only the exact lower-case texts count; "True" and "False" leave the defaults.
        QTest::newRow("True is not true") << U("[Software\\Morvane\\VIZ]\nNoZeit=\"True\"\nWEnde=\"False\"\n")
                                          << false << true << false << false;
        QTest::newRow("exact texts") << U("[Software\\Morvane\\VIZ]\nNoZeit=\"true\"\nWEnde=\"false\"\n"
                                          "NotSound=\"true\"\nMauswert=\"true\"\n")
                                     << true << false << true << true;
    }
    void storedSettingsAreRead()
    {
        QFETCH(QString, File);
        if (!File.isEmpty()) {
            // The registry file's folder may not exist yet.
            QVERIFY(QDir().mkpath(QFileInfo(FRegistry->FileName()).absolutePath()));
            QFile f(FRegistry->FileName());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(File.toUtf8());
        }
        auto f = Open();
        QVERIFY(f);
        // QTEST compares the global with the data column of the same name.
        QTEST(NoZeit, "NoZeit");
        QTEST(WEnde, "WEnde");
        QTEST(NotSound, "NotSound");
        QTEST(Mauswert, "Mauswert");
        // AutoNFr is in none of the files and stays false in every row.
        QVERIFY(!AutoNFr);
        if (NoZeit)
            QCOMPARE(f->Label2->text(), U("Keine Zeitvorgabe, Status: Warte"));
    }

    // A sheet run: 29:59 after one second, the warnings at 10:00 and 05:00 for five seconds each, the
    // expiry notice exactly 30 minutes after the start, not counting a pause.
    void sheetCountdown()
    {
        auto f = Open();
        QVERIFY(f);
        f->show();
        f->StartBClick(f->StartB);
        FClock->Advance(1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 29:59 Min"));
        FClock->Advance(4 * 60 * 1000);
        f->PauseBClick(f->PauseB);
        FClock->Advance(60 * 60 * 1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 25:59 Min"));
        f->StartBClick(f->StartB);
        FClock->Advance(1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 25:58 Min"));
        // 25:58 minus 15:57 leaves 10:01, one second before the first warning.
        FClock->Advance(15 * 60 * 1000 + 57 * 1000);
        QVERIFY(f->Panel1->isHidden());
        QVERIFY(FSound.Played.isEmpty());
        FClock->Advance(1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 10:00 Min"));
        QVERIFY(!f->Panel1->isHidden());
        QCOMPARE(f->Panel1->text(), U("Noch 10 Minuten bis zum Ende der Bearbeitungszeit!"));
        QVERIFY(f->EndePr->isHidden());
        QCOMPARE(FSound.Played, QStringList({U("SOUND1.wav")}));
        QVERIFY(f->WarningSoundPlaying());
        // Hidden after five seconds, also when the learner pauses in between.
        f->PauseBClick(f->PauseB);
        // The pause stops the countdown but not the panel's five seconds.
        FClock->Advance(4999);
        QVERIFY(!f->Panel1->isHidden());
        FClock->Advance(1);
        QVERIFY(f->Panel1->isHidden());
        QVERIFY(!f->WarningSoundPlaying());
        f->StartBClick(f->StartB);
        FClock->Advance(5 * 60 * 1000);
        QCOMPARE(f->Panel1->text(), U("Noch 5 Minuten bis zum Ende der Bearbeitungszeit!"));
        // Five minutes less one second leaves 00:01, so TimeUp only comes with the next second.
        FClock->Advance(5 * 60 * 1000 - 1000);
        QVERIFY(!TimeUp);
        FClock->Advance(1000);
        QVERIFY(TimeUp);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 00:00 Min"));
        QCOMPARE(f->Panel1->text(), U("              Die Bearbeitungszeit ist abgelaufen!"));
        QVERIFY(!f->EndePr->isHidden());
        // SOUND1 plays at ten minutes, SOUND2 at five, SOUND3 at expiry.
        QCOMPARE(FSound.Played, QStringList({U("SOUND1.wav"), U("SOUND2.wav"), U("SOUND3.wav")}));
        QVERIFY(!f->Timer1->Enabled());
        // The hour, minute and second fields all read zero.
        QCOMPARE(CountdownHours + CountdownMinutes + CountdownSeconds, 0);
        // After the expiry the sheet list is enabled again.
        QVERIFY(f->FBwahl->isEnabled());
        // The notice stays until it is confirmed; answering goes on.
        FClock->Advance(60 * 1000);
        QVERIFY(!f->Panel1->isHidden());
        QVERIFY(f->RVAntw->isEnabled());
        // Pause and continue after the expiry leave the countdown stopped.
        f->PauseBClick(f->PauseB);
        f->StartBClick(f->StartB);
        QVERIFY(!f->Timer1->Enabled());
        // Another sheet takes the notice away with its confirm button; a warning panel goes too.
        Choose(*f, 2);
        QVERIFY(f->Panel1->isHidden());
        f->StartBClick(f->StartB);
        // Twenty minutes into a fresh sheet run reaches the ten-minute warning and its sound.
        FClock->Advance(20 * 60 * 1000);
        QVERIFY(f->WarningSoundPlaying());
        Choose(*f, 0);
        QVERIFY(f->Panel1->isHidden());
        // Timer2 stops along with the warning panel and its sound.
        QVERIFY(!f->Timer2->Enabled());
        QVERIFY(!f->WarningSoundPlaying());
    }

    void wholeCatalogueCountdown()
    {
        auto f = Open();
        QVERIFY(f);
        Choose(*f, 12);
        f->StartBClick(f->StartB);
        FClock->Advance(1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 05:59:59 Std"));
        // 49 minutes in all have passed, so 6:00:00 reads 05:11:00.
        FClock->Advance(49 * 60 * 1000 - 1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 05:11:00 Std"));
        FClock->Advance(60 * 1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 05:10:00 Std"));
        // At 05:10:00 the minutes read 10, but no warning yet: it waits for ten minutes in total.
        QVERIFY(f->Panel1->isHidden());
        FClock->Advance(5 * 3600 * 1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 00:10:00 Std"));
        QVERIFY(!f->Panel1->isHidden());
        QCOMPARE(FSound.Played, QStringList({U("SOUND1.wav")}));
        FClock->Advance(10 * 60 * 1000);
        QVERIFY(TimeUp);
        QCOMPARE(FSound.Played, QStringList({U("SOUND1.wav"), U("SOUND2.wav"), U("SOUND3.wav")}));
    }

    void warningSettings_data()
    {
        QTest::addColumn<QString>("File");
        QTest::addColumn<QStringList>("Sounds");
        QTest::addColumn<bool>("Warnings"); // the ten- and five-minute panels
        QTest::addColumn<bool>("Notice");   // the expiry notice
        // With WEnde off there are no warning panels and no warning sounds, but the expiry notice
        // and SOUND3 remain.
        QTest::newRow("WEnde off") << U("WEnde=\"false\"") << QStringList({U("SOUND3.wav")}) << false << true;
        // With sounds off the panels still show, silently.
        QTest::newRow("sounds off") << U("NotSound=\"true\"") << QStringList() << true << true;
        // With no time limit there are no warnings, no notice and no sounds.
        QTest::newRow("no working time") << U("NoZeit=\"true\"") << QStringList() << false << false;
    }
    void warningSettings()
    {
        QFETCH(QString, File);
        QFETCH(QStringList, Sounds);
        QFETCH(bool, Warnings);
        QFETCH(bool, Notice);
        QVERIFY(QDir().mkpath(QFileInfo(FRegistry->FileName()).absolutePath()));
        QFile reg(FRegistry->FileName());
        QVERIFY(reg.open(QIODevice::WriteOnly));
        // Each row sets a single value under the program's key; the others keep their defaults.
        reg.write((U("[Software\\Morvane\\VIZ]\n") + File + U("\n")).toUtf8());
        reg.close();
        auto f = Open();
        QVERIFY(f);
        f->StartBClick(f->StartB);
        int warnings = 0;
        // 30 * 60 one-second steps. A warning counts when the panel newly appears with text
        // starting "Noch".
        for (int s = 0; s < 30 * 60; ++s) {
            const bool before = !f->Panel1->isHidden();
            FClock->Advance(1000);
            if (!before && !f->Panel1->isHidden() && f->Panel1->text().startsWith(U("Noch")))
                ++warnings;
        }
        // TimeUp is set even without a time limit; the label then names the state instead of a
        // time.
        QVERIFY(TimeUp);
        QCOMPARE(FSound.Played, Sounds);
        QCOMPARE(warnings, Warnings ? 2 : 0);
        QCOMPARE(!f->Panel1->isHidden(), Notice);
        // WarningSoundPlaying is true exactly when some sound was played.
        QCOMPARE(f->WarningSoundPlaying(), !Sounds.isEmpty());
        if (NoZeit)
            QCOMPARE(f->Label2->text(), U("Keine Zeitvorgabe, Status: Fragebearbeitung"));
    }

    // After the confirmation the overtime counts, also while paused, until a fresh start.
    void overtime()
    {
        auto f = Open();
        QVERIFY(f);
        f->StartBClick(f->StartB);
        FClock->Advance(30 * 60 * 1000);
        QVERIFY(TimeUp);
        // Confirming opens the evaluation window and waits for it to close, so its closing is
        // queued first.
        QTimer::singleShot(0, [] {
            if (VIZAusw)
                VIZAusw->close();
        });
        f->EndePrClick(f->EndePr);
        QVERIFY(f->Panel1->isHidden());
        QVERIFY(TimeExceeded);
        // Timer3 runs from the confirmation on.
        QVERIFY(f->Timer3->Enabled());
        f->PauseBClick(f->PauseB);
        // 65 seconds in a pause read as 1 minute 5 seconds: the pause does not stop the overtime.
        FClock->Advance(65 * 1000);
        QCOMPARE(OvertimeMinutes, 1);
        QCOMPARE(OvertimeSeconds, 5);
        // Another sheet, then its start: the full 30 minutes again, no overtime.
        Choose(*f, 2);
        QVERIFY(!TimeUp);
        QVERIFY(f->Panel1->isHidden());
        FClock->Advance(1000);
        // The overtime still counts after the sheet change, now 6 seconds.
        QCOMPARE(OvertimeSeconds, 6);
        // Only the new start stops the overtime and clears it.
        f->StartBClick(f->StartB);
        QVERIFY(!f->Timer3->Enabled());
        QVERIFY(!TimeExceeded);
        QCOMPARE(OvertimeMinutes + OvertimeSeconds, 0);
        FClock->Advance(1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 29:59 Min"));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("Setup"); // S started, P paused, I idle pause (F4 before start), F forward
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Modifiers");
        QTest::addColumn<bool>("Consumed");
        QTest::addColumn<QString>("Effect");
        const int alt = Qt::AltModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Alt+A answers A") << U("S") << int(Qt::Key_A) << alt << false << U("answered");
        // A digit answers only with the keypad modifier; Alt+2 off the keypad does nothing.
        QTest::newRow("Alt+keypad 2 answers B") << U("S") << int(Qt::Key_2) << (alt | keypad) << false << U("answered");
        QTest::newRow("Alt+2 off the keypad") << U("S") << int(Qt::Key_2) << alt << false << U("nothing");
        QTest::newRow("Alt+Shift+A") << U("S") << int(Qt::Key_A) << (alt | int(Qt::ShiftModifier)) << false
                                     << U("nothing");
        QTest::newRow("A alone") << U("S") << int(Qt::Key_A) << 0 << false << U("nothing");
        QTest::newRow("F2 while running") << U("S") << int(Qt::Key_F2) << 0 << false << U("nothing");
        // F2 in a pause is consumed: FormKeyDown returns true, the key is set to 0, and the run
        // continues.
        QTest::newRow("F2 while paused") << U("SP") << int(Qt::Key_F2) << 0 << true << U("running");
        // F4 before the start gives the idle pause: Paused and Idle are both set, and the caption
        // is still "Start".
        QTest::newRow("F4 before start pauses") << QString() << int(Qt::Key_F4) << 0 << false << U("paused");
        QTest::newRow("F4 then F2 starts") << U("I") << int(Qt::Key_F2) << 0 << true << U("running");
        QTest::newRow("F3 checks") << U("S") << int(Qt::Key_F3) << 0 << false << U("may move");
        QTest::newRow("F3 while paused") << U("SP") << int(Qt::Key_F3) << 0 << false << U("nothing");
        QTest::newRow("F8 forward") << U("S") << int(Qt::Key_F8) << 0 << false << U("warning");
        // F5 (back) on question 1 still shows the skip warning, since nothing has been answered.
        QTest::newRow("F5 on the first question") << U("S") << int(Qt::Key_F5) << 0 << false << U("warning");
        QTest::newRow("Shift+F5") << U("S") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << false << U("nothing");
        QTest::newRow("Ctrl+F8") << U("S") << int(Qt::Key_F8) << int(Qt::ControlModifier) << false << U("nothing");
        QTest::newRow("F8 while paused") << U("SP") << int(Qt::Key_F8) << 0 << false << U("nothing");
        // The warning has taken the pause button away, and F4 does what that button would do.
        QTest::newRow("F4 while the skip warning shows") << U("SF") << int(Qt::Key_F4) << 0 << false << U("warning");
        QTest::newRow("F1 help") << QString() << int(Qt::Key_F1) << 0 << false << U("help");
    }
    void keys()
    {
        QFETCH(QString, Setup);
        QFETCH(int, Key);
        QFETCH(int, Modifiers);
        QFETCH(bool, Consumed);
        QFETCH(QString, Effect);
        auto f = Open();
        QVERIFY(f);
        QList<int> help;
        // Records each help request as its command and data.
        Application().OnHelp = [&help](int Command, qintptr Data, bool& CallHelp) {
            help << Command << int(Data);
            CallHelp = false;
            return true;
        };
        for (QChar step : Setup) {
            if (step == u'S')
                f->StartBClick(f->StartB);
            else if (step == u'F')
                f->NFBClick(f->NFB);
            else
                f->PauseBClick(f->PauseB);
        }
        // F1 only asks for help when this page exists; missingHelpPageIsReported covers its
        // absence.
        if (Effect == U("help")) {
            QFile page(DataDir + U("/Hilfe.html"));
            QVERIFY(page.open(QIODevice::WriteOnly) && page.write("<html></html>") > 0);
        }
        int key = Key;
        QCOMPARE(f->FormKeyDown(key, Qt::KeyboardModifiers(Modifiers)), Consumed);
        // A consumed key comes back as 0, any other key unchanged.
        QCOMPARE(key, Consumed ? 0 : Key);
        Application().OnHelp = nullptr;
        if (Effect == U("answered"))
            QVERIFY(f->Answered());
        else
            QVERIFY(!f->Answered());
        QCOMPARE(f->MayMoveOn(), Effect == U("answered") || Effect == U("may move"));
        QCOMPARE(!f->Panel3->isHidden(), Effect == U("warning"));
        if (Effect == U("warning"))
            QVERIFY(!Paused && !f->PauseB->isEnabled() && !f->StartB->isEnabled());
        if (Effect == U("running"))
            QVERIFY(!Paused && !Idle && f->Timer1->Enabled());
        if (Effect == U("paused"))
            QVERIFY(Paused && Idle && f->StartB->Caption() == U("&Start"));
        if (Effect == U("help")) {
            // HELP_CONTEXT with context 3000, and the help file set to the page in the data
            // folder.
            QCOMPARE(help, QList<int>({HELP_CONTEXT, 3000}));
            QCOMPARE(Application().HelpFile, DataDir + U("/Hilfe.html"));
        } else {
            QVERIFY(help.isEmpty());
        }
    }

    // A key from the window system goes to the form first: F2 in a pause is consumed, Alt+C answers,
    // whichever control has the focus; F8 is looked at once, not again on its way up from the control.
    void keysReachTheFormFirst()
    {
        auto f = Open();
        QVERIFY(f);
        f->show();
        f->activateWindow();
        // Key clicks sent to the window reach it only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->StartBClick(f->StartB);
        f->FBwahl->setFocus();
        // Alt+C sent to the window while the sheet list has the focus still answers C, which is
        // wrong on question 1.
        QTest::keyClick(f->windowHandle(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(f->Answered());
        QCOMPARE(f->Panel5->text(), U("C. ist leider Falsch!"));
        QCOMPARE(f->Score().WrongCount, 1);
        f->RVFrage->setFocus();
        // Alt+A then F8 for each question. If F8 were handled twice, moves would skip questions
        // and the end box would show more than once.
        for (int n = 1; n <= f->QuestionCount(); ++n) {
            QTest::keyClick(f->windowHandle(), Qt::Key_A, Qt::AltModifier);
            QTest::keyClick(f->windowHandle(), Qt::Key_F8);
        }
        QCOMPARE(Boxes.size(), 1);
        QVERIFY(f->CatalogueEnd());
        f->PauseBClick(f->PauseB);
        // F2 in the pause continues the run even though the question pane has the focus.
        QTest::keyClick(f->windowHandle(), Qt::Key_F2);
        QVERIFY(!Paused);
    }

    void hintsGoToTheStatusBar()
    {
        auto f = Open();
        QVERIFY(f);
        f->show();
        // A control's hint goes to the status bar and plays SOUND5, once for each newly entered
        // control.
        ApplicationHints().HintMouseMove(f->StartB);
        QCOMPARE(f->SBar->text(), U(" Lernabschnitt / Prüfung starten (Alt+Shortcut oder  Funktionstaste F2)"));
        QCOMPARE(FSound.Played, QStringList({U("SOUND5.wav")}));
        // Moving over the same control again plays nothing.
        ApplicationHints().HintMouseMove(f->StartB);
        QCOMPARE(FSound.Played.size(), 1);
        ApplicationHints().HintMouseMove(f->FBwahl);
        QCOMPARE(f->SBar->text(), U("Wählen Sie hier den Fragebogen aus den Sie bearbeiten möchten."));
        QCOMPARE(FSound.Played.size(), 2);
        ApplicationHints().HintMouseMove(f->RVFrage);
        QCOMPARE(f->SBar->text(), U(" Copyright (c) 2004-2013 Morvane - Alle Rechte vorbehalten"));
        QCOMPARE(FSound.Played.size(), 2);
        // No hint sound while a warning sound plays.
        f->StartBClick(f->StartB);
        // Twenty minutes in, the ten-minute warning sound plays. Hint texts still change, but no
        // hint sound is added while it lasts.
        FClock->Advance(20 * 60 * 1000);
        QVERIFY(f->WarningSoundPlaying());
        ApplicationHints().HintMouseMove(f->NFB);
        QCOMPARE(f->SBar->text(), U(" Zur nächsten Frage wechseln (Alt+V oder Funktionstaste F8)"));
        QCOMPARE(FSound.Played.last(), U("SOUND1.wav"));
        QTest::mouseMove(f->Panel2, QPoint(700, 300));
        f->Panel2MouseMove(f->Panel2, Qt::NoModifier, 700, 300);
        QCOMPARE(f->SBar->text(), U(" Copyright (c) 2004-2013 Morvane - Alle Rechte vorbehalten"));
        QVERIFY(f->close());
        // The form's handler is gone with it.
        ApplicationHints().HintMouseMove(nullptr);
        // A null control first, so StartB is again a change of control when the handler is
        // checked.
        ApplicationHints().HintMouseMove(f->StartB);
        QCOMPARE(f->SBar->text(), U(" Copyright (c) 2004-2013 Morvane - Alle Rechte vorbehalten"));
    }

    void fontBandsFollowTheWindow_data()
    {
        QTest::addColumn<int>("Dpi");
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Verdict");
        QTest::addColumn<bool>("CountShown");
        // At 96 dpi and 800 wide the verdict font is 16 points and the question count is hidden. A
        // wider window or 120 dpi shows the count.
        QTest::newRow("96, design width") << 96 << 800 << 16 << false;
        QTest::newRow("96, wide") << 96 << 1024 << 24 << true;
        QTest::newRow("120, design width") << 120 << 800 << 12 << true;
    }
    void fontBandsFollowTheWindow()
    {
        QFETCH(int, Dpi);
        QFETCH(int, Width);
        QFETCH(int, Verdict);
        QFETCH(bool, CountShown);
        auto f = Open();
        QVERIFY(f);
        f->setPixelsPerInchOverride(Dpi);
        // Width is the outer width, so the frame's share is taken off before the client is
        // resized.
        f->resize(Width - (f->frameGeometry().width() - f->width()), 700);
        f->FormRPostResize(f->FormR, f->Panel5);
        QCOMPARE(f->Panel5->font().pointSize(), Verdict);
        QCOMPARE(!f->Label11->isHidden(), CountShown);
        // The skip warning covers the lower two thirds of the question pane.
        QCOMPARE(f->Panel3->y(), f->RVFrage->y() + f->RVFrage->height() / 3);
        QCOMPARE(f->Panel3->width(), f->RVFrage->width() - 4);
        // Label3 ends 4 pixels short of ColorBevel5's right edge.
        QCOMPARE(f->Label3->x() + f->Label3->width() + 4, f->ColorBevel5->width());
    }

    // Scaled up, the warning text still ends inside its panel, so no word of it is cut off.
    void skipWarningTextStaysInsideItsPanel()
    {
        auto f = Open();
        QVERIFY(f);
        f->setPixelsPerInchOverride(96);
        f->show();
        f->resize(1280, 1000);
        // Label4 keeps more than 12 pixels of left margin, and its bottom meets the top of
        // PAnotCheck.
        QVERIFY(f->Label4->x() > 12);
        QVERIFY(f->Label4->x() + f->Label4->width() <= f->Panel3->width());
        QCOMPARE(f->Label4->y() + f->Label4->height(), f->PAnotCheck->y());
    }

    // The evaluation stops the countdown while its window is open and lets it run on afterwards.
    void evaluationDuringARun()
    {
        auto f = Open();
        QVERIFY(f);
        f->show();
        f->StartBClick(f->StartB);
        QVERIFY(f->AuswB->isEnabled());
        f->RVAntwClick(f->RVAntw);
        // Ten minutes have passed, so the report shows 10:00 of working time.
        FClock->Advance(10 * 60 * 1000);
        // Earlier sounds are cleared, so only the evaluation's sound remains.
        FSound.Played.clear();
        Evaluate(*f, [&](TUBIAusw& W) {
            QVERIFY(W.isVisible());
            QCOMPARE(W.windowTitle(), U("Auswertung des Lernabschnitts"));
            QCOMPARE(W.Memo1->Color(), QColor(255, 255, 0));
            QVERIFY(W.Memo1->isReadOnly());
            QCOMPARE(W.BitBtn1->text(), U("&Schließen"));
            const QString text = W.Memo1->toPlainText();
            QVERIFY(text.contains(U("Punkte von   10   möglichen Punkten wurden erreicht")));
            QVERIFY(text.contains(U("10:00 Min Bearbeitungszeit ohne Pausen")));
            QVERIFY(!text.contains(U("Grund")));
            QVERIFY(!f->Timer1->Enabled());
            // CountdownWasRunning marks that the countdown ran before the window opened.
            QVERIFY(CountdownWasRunning);
            // A minute while the window is open must not count: after closing and one more second
            // the label reads 20:00 - 0:01 = 19:59.
            FClock->Advance(60 * 1000);
        });
        // SOUND7 for a run that did not pass.
        QCOMPARE(FSound.Played, QStringList({U("SOUND7.wav")}));
        QVERIFY(!ExamPassed);
        // Closed by its close box: the report stays.
        QVERIFY(Exists(DataDir, "erg.rtf"));
        QVERIFY(f->Timer1->Enabled());
        FClock->Advance(1000);
        QCOMPARE(f->Label2->text(), U("Verbleibende Zeit: 19:59 Min"));
        // The pop-up item runs the same evaluation; its close button takes the report away.
        f->PauseBClick(f->PauseB);
        QVERIFY(f->AuswB->isEnabled());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<TUBIAusw*>(VIZAusw)) {
                seen = true;
                w->BitBtn1Click(w->BitBtn1);
            }
        });
        // EErgebnis is the pop-up menu's evaluation item.
        f->EErgebnis->trigger();
        QVERIFY(seen);
        QVERIFY(!Exists(DataDir, "erg.rtf"));
        // Opened in a pause, the run stays paused.
        QVERIFY(Paused);
        QVERIFY(!f->Timer1->Enabled());
    }

    void passedRunSounds()
    {
        std::vector<TFixtureQuestion> questions;
        // Six questions worth 3 points each, all answered right: 18 of 18 points.
        for (int i = 1; i <= 6; ++i)
            questions.push_back(Q(i, {{1, 1}}, 3, 1));
        auto f = Open(questions);
        QVERIFY(f);
        f->StartBClick(f->StartB);
        for (int i = 0; i < 6; ++i) {
            f->RVAntwClick(f->RVAntw);
            f->NFBClick(f->NFB);
        }
        QCOMPARE(f->Score().PointsReached, 18);
        // Boxes holds the end-of-set message from the last forward click, so it is cleared before
        // the evaluation.
        Boxes.clear();
        FSound.Played.clear();
        Evaluate(*f, [](TUBIAusw& W) {
            QVERIFY(W.Memo1->toPlainText().contains(U("Sie haben die Prüfung bestanden!")));
        });
        // A passed run sets ExamPassed and plays SOUND6 instead of SOUND7.
        QVERIFY(ExamPassed);
        QCOMPARE(FSound.Played, QStringList({U("SOUND6.wav")}));
    }

    // Confirming the expiry evaluates the run as it ended; from then on the overtime is reported.
    void expiryConfirmation()
    {
        auto f = Open();
        QVERIFY(f);
        f->StartBClick(f->StartB);
        f->RVAntwClick(f->RVAntw);
        FClock->Advance(30 * 60 * 1000);
        QVERIFY(TimeUp);
        QVERIFY(!f->EndePr->isHidden());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<TUBIAusw*>(VIZAusw);
            QVERIFY(w);
            seen = true;
            // While the window is open, EndConfirmed is set and the overtime has not started; both
            // change once it closes.
            QVERIFY(EndConfirmed);
            QVERIFY(!TimeExceeded);
            const QString text = w->Memo1->toPlainText();
            QVERIFY(text.contains(U("Grund: Nicht alle Fragen beantwortet!")));
            QVERIFY(text.contains(U("30:00 Min Bearbeitungszeit ohne Pausen")));
            w->close();
        });
        f->EndePrClick(f->EndePr);
        QVERIFY(seen);
        QVERIFY(!EndConfirmed);
        QVERIFY(TimeExceeded);
        QVERIFY(f->Timer3->Enabled());
        QVERIFY(!f->Timer1->Enabled());
        // 65 seconds of overtime read 01:05 in the report.
        FClock->Advance(65 * 1000);
        Evaluate(*f, [this](TUBIAusw& W) {
            const QString text = W.Memo1->toPlainText();
            QVERIFY(text.contains(U("Grund: Zeit verstrichen und nicht alle Fragen beantwortet!")));
            QVERIFY(text.contains(U("Bearbeitungszeit wurde um 01:05 Minuten überschritten")));
            // The overtime counts on while the window is open.
            FClock->Advance(5 * 1000);
        });
        // 65 + 5 = 70 seconds: 1 minute and 10 seconds.
        QCOMPARE(OvertimeSeconds, 10);
    }

    // A report that cannot be written shows no window (and no older file) but says so; the countdown
    // goes on.
    void unwritableReport()
    {
        auto f = Open();
        QVERIFY(f);
        f->StartBClick(f->StartB);
        // A folder named erg.rtf makes writing the report file impossible.
        QVERIFY(QDir(DataDir).mkdir(U("erg.rtf")));
        bool opened = false;
        // Records whether an evaluation window is open when the queued call runs.
        QTimer::singleShot(0, [&] { opened = VIZAusw != nullptr; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(U("^evaluation report could not be written to .*/erg\\.rtf$")));
        f->AuswBClick(f->AuswB);
        // Runs the queued check after AuswBClick has returned.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Text, U("Bei der Zusammenstellung der Auswertung ist ein Fehler aufgetreten."));
        QCOMPARE(Boxes[0].Caption, U("Auswertung"));
        QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
        // The failed report did not stop the countdown.
        QVERIFY(f->Timer1->Enabled());
    }

    // Read back, the report has its look: a bold underlined heading, the verdict blue or red.
    void reportAsShown()
    {
        for (bool passed : {true, false}) {
            TReportInput in;
            // 17 of 22 points must pass and 16 of 22 must fail, one row each.
            in.PointsReached = passed ? 17 : 16;
            in.PointsTotal = 22;
            in.QuestionCount = 20;
            in.ItemText = U("  Fragebogen 1");
            TRichView view;
            // EvaluationReport builds the RTF bytes without a form, and TRichView reads them back.
            QVERIFY(view.LoadRtf(EvaluationReport(in).Bytes));
            QTextDocument* doc = view.document();
            QHash<QString, QTextCharFormat> formats;
            // Maps each fragment's trimmed text to its format; a later fragment with the same text
            // replaces an earlier one.
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    formats.insert(it.fragment().text().trimmed(), it.fragment().charFormat());
            const QTextCharFormat heading = formats.value(U("Erreichtes Gesamtergebnis"));
            QVERIFY(heading.fontWeight() >= QFont::Bold);
            QVERIFY(heading.fontUnderline());
            QVERIFY(doc->toPlainText().contains(U("Punkte müssen erreicht werden um die Prüfung zu bestehen.")));
            QVERIFY(doc->toPlainText().contains(U("Fragen aus  Fragebogen 1 wurden bearbeitet")));
            if (passed) {
                const QTextCharFormat verdict = formats.value(U("Sie haben die Prüfung bestanden!"));
                QCOMPARE(verdict.foreground().color(), QColor(0, 0, 255));
                QVERIFY(verdict.fontWeight() >= QFont::Bold);
            } else {
                // In the failed verdict only the word "nicht" is red and underlined.
                const QTextCharFormat nicht = formats.value(U("nicht"));
                QCOMPARE(nicht.foreground().color(), QColor(255, 0, 0));
                QVERIFY(nicht.fontUnderline());
            }
        }
    }

    void evaluationWindowWithoutReport()
    {
        FDir = std::make_unique<QTemporaryDir>();
        DataDir = FDir->path();
        // 144 dpi is 1.5 times 96. Right after the window is built the override is reset to 0, so
        // later windows are not scaled.
        TUBIAusw::setPixelsPerInchOverride(144);
        auto* w = new TUBIAusw;
        TUBIAusw::setPixelsPerInchOverride(0);
        // Scaled with the resolution, and no larger than the screen's work area: what it loses comes off
        // the report, the close button stays under it.
        const QSize scaled(493 * 3 / 2, 442 * 3 / 2);
        // The designed 493 x 442 becomes 739 x 663, cut to the screen's available area.
        QCOMPARE(w->size(), scaled.boundedTo(w->screen()->availableGeometry().size()));
        // The button moves left by half the width lost to the screen and up by all of the height
        // lost.
        QCOMPARE(w->BitBtn1->geometry().topLeft(), QPoint(189 * 3 / 2 - (scaled.width() - w->width()) / 2,
                                                          405 * 3 / 2 + 1 - (scaled.height() - w->height())));
        QVERIFY(w->rect().contains(w->BitBtn1->geometry()));
        QPointer<TUBIAusw> alive(w);
        // A fresh data folder has no erg.rtf, so the window warns and shows the error text.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(U("^evaluation report .*/erg\\.rtf could not be read$")));
        w->show();
        QVERIFY(w->Memo1->toPlainText().endsWith(
            U("                Bei der Zusammenstellung der Auswertung ist ein Fehler aufgetreten!")));
        QVERIFY(FSound.Played.isEmpty());
        w->close();
        // Runs the deferred deletes here, so the window's deletion on close can be seen through
        // QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    // The real library, loaded twice through its entry, comes and goes as the launcher sees it.
    void entryLoadsAndUnloadsTwice()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(MakeFixtureDataFolder(StandardCatalogue(), FDir->path()));
        const QString path = QString::fromLatin1(PELMIRA_PATH);
        const QByteArray prog = QByteArray(OLVARO_BIN_DIR);
        const QByteArray data = QFile::encodeName(FDir->path());
        for (int run = 0; run < 2; ++run) {
            // Loaded through the module loader as the launcher does it; the exported entry is then
            // looked up by name.
            ModuleLoader::THandle library = ModuleLoader::LoadLibrary(path);
            QVERIFY2(library, qPrintable(ModuleLoader::LastError()));
            auto entry = reinterpret_cast<TShowModuleProc>(ModuleLoader::GetProcAddress(library, "ShowPelmira"));
            QVERIFY(entry);
            QString sheet;
            bool closed = false;
            // Once the form is up, this reads its question count and closes it, which lets the
            // entry return.
            QTimer::singleShot(0, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->objectName() == U("frmVIZFragen") && w->isVisible()) {
                        sheet = w->findChild<QLabel*>(U("Label11"))->text();
                        closed = w->close();
                    }
                }
            });
            // After 20 seconds, closes any form still open, so a form that stayed open cannot keep
            // the entry from returning.
            QTimer::singleShot(20000, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == U("frmVIZFragen"))
                        w->close();
            });
            entry(nullptr, prog.constData(), data.constData());
            QVERIFY(closed);
            QCOMPARE(sheet, U("Anzahl der Fragen 4"));
            // A good run sets no error property.
            QVERIFY(!qApp->property(ModuleErrorProperty).isValid());
            QVERIFY(!Exists(FDir->path(), "ZANDOKAT.dbf"));
            ModuleLoader::FreeLibrary(library);
            // After FreeLibrary the module must no longer be loaded, so the second round loads it
            // afresh.
            QVERIFY2(!ModuleLoader::IsLoaded(path), "the module stayed in memory after unloading");
        }
    }
};

QTEST_MAIN(TestTrainer)
#include "tst_trainer.moc"
