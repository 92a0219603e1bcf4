/*
 * Tests the trainer's dialogs without a real window system: the settings dialog, the information
 * and contact boxes, the run-time message dialog (flag decoding, layout, answers, keys), the
 * evaluation window's placement and sheet printing. The test object holds guards that swap in a
 * recorded message-box sink, a beep counter, a PDF print setup and a recorded wave output for its
 * whole lifetime, while init and cleanup rebuild the clock and the registry file around each test.
 * Modal dialogs are driven by a handler registered with WhenModal before the call that opens them,
 * because that call only returns once the dialog is gone. Open sets ProgDir and DataDir from a
 * fresh fixture folder before it builds the question form.
 */
#include "CatalogueFixture.h"

#include "Copyr.h"
#include "Dbf.h"
#include "KURL2.h"
#include "MV_WinInfo.h"
#include "RecordingMessageBoxes.h"
#include "RecordingWaveOutput.h"
#include "ModalWindows.h"
#include "PicCombo.h"
#include "Registry.h"
#include "ScopedRegistry.h"
#include "ScopedSeam.h"
#include "SheetPrint.h"
#include "TestClock.h"
#include "Timer.h"
#include "UBIAWert.h"
#include "UBIconf.h"
#include "UBIdata.h"
#include "VIZFragen.h"
#include "WaveSound.h"
#include "info.h"
#include "mb.h"
#include "stylesb.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace Pelmira;

namespace {

// Decodes the literal as UTF-8 so the umlauts in expected texts such as "Klänge aus" and
// "Fragebögen drucken" compare correctly.
QString U(const char* Text)
{
    return QString::fromUtf8(Text);
}

// One recorder serves every test; Boxes aliases its call list so tests read the recorded boxes
// directly, and init clears it before each test.
TRecordingMessageBoxes Recorder;
QList<TMessageBoxCall>& Boxes = Recorder.Calls;

// Builds one fixture question numbered Frnr that sits on sheet Sheet; Points becomes its Punkte
// and F1 is passed through unchanged, both defaulting to 1.
TFixtureQuestion Q(int Frnr, int Sheet, int Points = 1, int F1 = 1)
{
    TFixtureQuestion q;
    q.Frnr = Frnr;
    q.Bogen = {{Sheet, 1}};
    q.Punkte = Points;
    q.F1 = F1;
    return q;
}

// Sheet 1 with four questions worth 1..4 points (right answers A..D); sheet 2 is empty.
std::vector<TFixtureQuestion> Catalogue()
{
    // The fifth entry, question 30, sits on sheet 3, so sheet 2 has no questions even though a
    // later sheet does.
    return {Q(1, 1, 1, 1), Q(2, 1, 2, 2), Q(3, 1, 3, 3), Q(4, 1, 4, 4), Q(30, 3, 2, 1)};
}

// Delivers pending deferred deletes at once, so QPointers to dialogs that deleted themselves on
// closing become null and a test can check that nothing is left behind.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString ReadRegistry(const QString& Name)
{
    TRegistry reg;
    if (!reg.OpenKey(U("Software\\Morvane\\VIZ"), false))
        return U("<none>");
    return reg.ReadString(Name);
}

// Reset to zero in init; the dialog calls CountingBeep instead of sounding, and the tests compare
// this count.
int Beeps = 0;
class TCountingBeep : public TDialogBeep
{
public:
    void Beep() override { ++Beeps; }
};
TCountingBeep CountingBeep;

// What a test saw of a message dialog while it was up.
struct TSeen
{
    // Text of the focused push button; stays empty when the focus is on something else.
    QString Focus;
    // Captions and positions in the order Button1, Button2, …, matched index by index.
    QStringList Buttons;
    QList<QPoint> At;
    QSize Client;
    bool Image = false;
    QPoint ImageAt;
    // Geometry of the child named Label, whose size is fed back into the layout function.
    QRect Text;
};

// Takes the snapshot from inside the modal handler, while the dialog is still up. The button loop
// stops at the first missing number, so buttons must be named Button1 upwards without gaps to be
// seen.
TSeen Look(QWidget* W)
{
    TSeen s;
    s.Client = W->size();
    if (const QWidget* image = W->findChild<QWidget*>(U("Image"))) {
        s.Image = true;
        s.ImageAt = image->pos();
    }
    s.Text = W->findChild<QLabel*>(U("Label"))->geometry();
    if (auto* f = qobject_cast<QPushButton*>(W->focusWidget()))
        s.Focus = f->text();
    for (int i = 1;; ++i) {
        auto* b = W->findChild<QPushButton*>(QString::fromLatin1("Button%1").arg(i));
        if (!b)
            break;
        s.Buttons.append(b->text());
        s.At.append(b->pos());
    }
    return s;
}

// Prints into a PDF file instead of asking.
class TPdfSetup : public TPrintSetup
{
public:
    // Counts the call and returns true without a dialog, so printing goes straight to File; a test
    // whose Setups stays unchanged knows printing stopped before setup.
    bool Setup(QPrinter& Printer, QWidget*) override
    {
        ++Setups;
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(File);
        return true;
    }
    QString File;
    int Setups = 0;
};

} // namespace

class TestTrainerDialogs : public QObject
{
    Q_OBJECT

private:
    // Kept as a member so the fixture folder outlives the form that Open returns; cleanup releases
    // it.
    std::unique_ptr<QTemporaryDir> FDir;
    TRecordingWaveOutput FSound;
    TScopedWaveOutput FSoundGuard{FSound};
    // The guards install their replacements on construction and restore on destruction, so they
    // cover every test this object runs.
    TScopedMessageBoxes FBoxesGuard{Recorder};
    TScopedSeam<TDialogBeep, &DialogBeep, &setDialogBeep> FBeepGuard{CountingBeep};
    TPdfSetup FPrint;
    TScopedSeam<TPrintSetup, &PrintSetup, &setPrintSetup> FPrintGuard{FPrint};
    // Created anew in init so each test starts from a fresh clock; the information box test
    // advances it by hand.
    std::unique_ptr<TTestClock> FClock;
    std::unique_ptr<TScopedRegistryFile> FRegistry;

    // Returns nullptr when the fixture folder cannot be written, which is why callers QVERIFY the
    // result before using it.
    std::unique_ptr<TfrmVIZFragen> Open()
    {
        FDir = std::make_unique<QTemporaryDir>();
        if (!MakeFixtureDataFolder(Catalogue(), FDir->path()))
            return nullptr;
        ProgDir = QString::fromLatin1(OLVARO_BIN_DIR);
        DataDir = FDir->path();
        return std::make_unique<TfrmVIZFragen>();
    }

private Q_SLOTS:
    // Sound is present by default; the test without a sound device switches Present off itself.
    void init()
    {
        Boxes.clear();
        FSound.Played.clear();
        FSound.Present = true;
        setWaveFolder(U("Pelmira"));
        FClock = std::make_unique<TTestClock>();
        FRegistry = std::make_unique<TScopedRegistryFile>();
        Beeps = 0;
        FPrint.Setups = 0;
    }
    void cleanup()
    {
        // Stops the modal watcher first, so a handler left over from one test cannot answer a
        // dialog opened by the next.
        StopWatchingModals();
        FClock.reset();
        FRegistry.reset();
        FDir.reset();
    }

    // ---- settings ----

    void settingsOpenFromTheStore_data()
    {
        QTest::addColumn<QString>("Stored"); // empty: no key at all
        QTest::addColumn<QString>("Boxes");  // NoZeit WEnde NotSound Mauswert AutoNFr: x checked, - not; WEnde d disabled
        QTest::newRow("no key: defaults") << QString() << U("-x---");
        QTest::newRow("key without values") << U("[Software\\Morvane\\VIZ]") << U("-x---");
        QTest::newRow("untimed keeps WEnde's own mark but disables it")
            << U("[Software\\Morvane\\VIZ]\nNoZeit=\"true\"\nWEnde=\"true\"") << U("xd---");
        QTest::newRow("untimed, WEnde missing") << U("[Software\\Morvane\\VIZ]\nNoZeit=\"true\"") << U("xd---");
        // Traced: NoZeit "True" is not exactly "true", so '-'; WEnde is missing and keeps its
        // default 'x'; NotSound "yes" gives '-'; Mauswert and AutoNFr "true" give 'x'. The string
        // is "-x-xx".
        QTest::newRow("only exact true counts")
            << U("[Software\\Morvane\\VIZ]\nNoZeit=\"True\"\nNotSound=\"yes\"\nMauswert=\"true\"\nAutoNFr=\"true\"")
            << U("-x-xx");
        QTest::newRow("only exact false switches WEnde off")
            << U("[Software\\Morvane\\VIZ]\nWEnde=\"false\"\nNotSound=\"true\"") << U("--x--");
        // "FALSE" is not exactly "false", so WEnde keeps its default mark.
        QTest::newRow("WEnde FALSE stays on") << U("[Software\\Morvane\\VIZ]\nWEnde=\"FALSE\"") << U("-x---");
    }
    void settingsOpenFromTheStore()
    {
        QFETCH(QString, Stored);
        QFETCH(QString, Boxes);
        // Only rows with stored text write a registry file; the folder is made first because the
        // scoped file name may point into a folder that does not yet exist.
        if (!Stored.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(FRegistry->FileName()).absolutePath()));
            QFile file(FRegistry->FileName());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(Stored.toUtf8() + "\n");
        }
        QPointer<TUBIconfig> d = new TUBIconfig();
        QString seen;
        for (QCheckBox* b : {d->NoZeit, d->WEnde, d->NotSound, d->Mauswert, d->AutoNFr})
            seen += !b->isEnabled() && b->isChecked() ? u'd' : b->isChecked() ? u'x' : u'-';
        QCOMPARE(seen, Boxes);
        // With a sound device present the warning label stays hidden, and Mauswert and AutoNFr are
        // hidden too, though their marks are still counted above.
        QVERIFY(d->Label2->isHidden());
        QVERIFY(d->Mauswert->isHidden());
        QVERIFY(d->AutoNFr->isHidden());
        delete d;
    }

    void settingsLayout()
    {
        QPointer<TUBIconfig> d = new TUBIconfig();
        QCOMPARE(d->windowTitle(), U("Programmeinstellungen"));
        QCOMPARE(d->size(), QSize(337, 188));
        QCOMPARE(d->GroupBox1->geometry(), QRect(10, 9, 317, 168));
        QCOMPARE(d->ConfOK->geometry(), QRect(96, 132, 121, 22));
        QCOMPARE(d->NotSound->text(), U("Klänge aus"));
        QCOMPARE(d->Mauswert->text(), U("Manuelle Auswertung  (nicht nach ENTER,"));
        QCOMPARE(d->NoZeit->nextInFocusChain(), d->WEnde);
        QCOMPARE(d->NotSound->nextInFocusChain(), d->Mauswert);
        QCOMPARE(d->Mauswert->nextInFocusChain(), d->AutoNFr);
        // Checking NoZeit takes WEnde's mark away; unchecking gives only the box back.
        d->NoZeit->setChecked(true);
        QVERIFY(!d->WEnde->isChecked());
        QVERIFY(!d->WEnde->isEnabled());
        // Unchecking NoZeit enables WEnde again but does not restore the mark it had.
        d->NoZeit->setChecked(false);
        QVERIFY(d->WEnde->isEnabled());
        QVERIFY(!d->WEnde->isChecked());
        delete d;
    }

    void settingsWithoutSoundDevice()
    {
        // Without a device, building the dialog itself sets the global NotSound and locks its box
        // checked, showing Label2 in red.
        FSound.Present = false;
        NotSound = false;
        QPointer<TUBIconfig> d = new TUBIconfig();
        QVERIFY(NotSound);
        QVERIFY(d->NotSound->isChecked());
        QVERIFY(!d->NotSound->isEnabled());
        QVERIFY(!d->Label2->isHidden());
        QCOMPARE(d->Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        delete d;
    }

    void timeLabelAfterSettings_data()
    {
        QTest::addColumn<bool>("NoZeit");
        QTest::addColumn<bool>("Paused");
        QTest::addColumn<bool>("Idle");
        QTest::addColumn<int>("List");
        QTest::addColumn<QString>("Label");
        QTest::newRow("paused sheet") << false << true << false << 0 << U("Verbleibende Zeit: 12:05 min");
        QTest::newRow("running catalogue") << false << false << false << 12 << U("Verbleibende Zeit: 05:03:00 Std");
        QTest::newRow("waiting sheet") << false << false << true << 3 << U("Verbleibende Zeit: 30:00 Min");
        QTest::newRow("waiting catalogue") << false << true << true << 12 << U("Verbleibende Zeit: 06:00:00 Std");
        QTest::newRow("untimed, paused") << true << true << false << 0 << U("Keine Zeitvorgabe, Status: Pause");
        QTest::newRow("untimed, waiting") << true << false << true << 12 << U("Keine Zeitvorgabe, Status: Warte");
        QTest::newRow("untimed, running") << true << false << false << 0
                                          << U("Keine Zeitvorgabe, Status: Fragebearbeitung");
    }
    void timeLabelAfterSettings()
    {
        QFETCH(bool, NoZeit);
        QFETCH(bool, Paused);
        QFETCH(bool, Idle);
        QFETCH(int, List);
        QFETCH(QString, Label);
        // List/12 is 1 only when List is 12, so List 12 passes 5, 3, 0 (shown as "05:03:00 Std")
        // and List 0 or 3 passes 5, 12, 5 ("12:05 min"). The waiting rows expect 30:00 and
        // 06:00:00, which are not the passed numbers.
        QCOMPARE(SettingsTimeLabel(NoZeit, Paused, Idle, List, 5, 12 - 9 * (List / 12), 5 * (1 - List / 12)), Label);
    }

    void settingsStoredByOk()
    {
        auto f = Open();
        QVERIFY(f);
        bool closed = false;
        // The check against UBIconfig makes the handler act only on the settings dialog the menu
        // opened, not on any other modal.
        WhenModal([&](QWidget* W) {
            auto* d = qobject_cast<TUBIconfig*>(W);
            if (!d || UBIconfig != d)
                return;
            d->NoZeit->click();
            d->NotSound->click();
            QPointer<TUBIconfig> alive = d;
            d->ConfOKClick(d->ConfOK);
            // The dialog counts as closed once it is either deleted or hidden.
            closed = !alive || !alive->isVisible();
        });
        f->findChild<QAction*>(U("Einstellungen1"))->trigger();
        QVERIFY(closed);
        // Clicking NoZeit took WEnde's mark away, so WEnde is stored as "false" along with the two
        // boxes never touched.
        for (const char* name : {"NoZeit", "NotSound"})
            QCOMPARE(ReadRegistry(U(name)), U("true"));
        for (const char* name : {"WEnde", "Mauswert", "AutoNFr"})
            QCOMPARE(ReadRegistry(U(name)), U("false"));
        QVERIFY(NoZeit && NotSound && !WEnde && !Mauswert && !AutoNFr);
        QCOMPARE(f->Label2->text(), U("Keine Zeitvorgabe, Status: Warte"));
        FlushDeletes();
        // The global pointer is null only after the deferred delete runs, which FlushDeletes
        // forces.
        QVERIFY(!UBIconfig);
    }

    void settingsCloseBoxStoresNothing()
    {
        NoZeit = false;
        QPointer<TUBIconfig> d = new TUBIconfig();
        d->show();
        // The changed mark is dropped on closing: no registry file is written and the global
        // NoZeit stays false.
        d->NoZeit->click();
        d->close();
        FlushDeletes();
        QVERIFY(!d);
        QVERIFY(!QFile::exists(FRegistry->FileName()));
        QVERIFY(!NoZeit);
    }

    void settingsThatCannotBeStoredChangeNothing()
    {
        // A file where the settings folder would go: nothing can be written below it.
        QTemporaryDir dir;
        // A plain file named Morvane stands where the settings folder must go, so writing
        // Morvane/VIZ.conf fails.
        QFile blocker(dir.filePath(U("Morvane")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        setRegistryFileName(dir.filePath(U("Morvane/VIZ.conf")));
        NoZeit = false;
        WEnde = true;
        QPointer<TUBIconfig> d = new TUBIconfig();
        d->NoZeit->click();
        d->ConfOKClick(d->ConfOK);
        // A failed write gives exactly one error box titled with the dialog's caption.
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Text, U("Die Einstellungen konnten nicht gespeichert werden."));
        QCOMPARE(Boxes[0].Caption, U("Programmeinstellungen"));
        QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
        FlushDeletes();
        // The dialog stays open after the failure, and the globals keep their values from before
        // the click.
        QVERIFY(d);
        QVERIFY(!NoZeit);
        QVERIFY(WEnde);
        delete d;
    }

    // ---- information and contact boxes ----

    void informationBoxClosesItselfAfterTenSeconds()
    {
        auto f = Open();
        QVERIFY(f);
        QString windows;
        QString version;
        QString notice;
        WhenModal([&](QWidget* W) {
            auto* box = qobject_cast<TAboutBox*>(W);
            if (!box || AboutBox != box)
                return;
            windows = box->Label10->text();
            version = box->Label1->text();
            notice = box->Label4->text();
            // 9999 ms keeps the box open and one more closes it, so it closes at exactly ten
            // seconds on the test clock.
            FClock->Advance(9999);
            QVERIFY(box->isVisible());
            FClock->Advance(1);
        });
        f->findChild<QAction*>(U("ber1"))->trigger();
        FlushDeletes();
        QCOMPARE(windows, GetWindowsName());
        QCOMPARE(version, U("2.5.03"));
        QCOMPARE(notice, U("2004-2013 by Morvane"));
        QVERIFY(!AboutBox);
        QVERIFY(f->findChildren<TAboutBox*>().isEmpty());
    }

    void boxesOpenedAgainLeaveNothingBehind()
    {
        auto f = Open();
        QVERIFY(f);
        QStringList hints;
        // Three rounds open and close both boxes through their buttons; a fresh handler is
        // registered before each opening.
        for (int i = 0; i < 3; ++i) {
            WhenModal([](QWidget* W) {
                if (auto* box = qobject_cast<TAboutBox*>(W))
                    box->BitBtn1Click(box->BitBtn1);
            });
            f->ber1Click(f.get());
            WhenModal([&](QWidget* W) {
                if (auto* box = qobject_cast<TAboutBox1*>(W)) {
                    hints << box->KURL21->property("Hint").toString() << box->KURL22->URLorEMAIL();
                    box->OKButtonClick(box->OKButton);
                }
            });
            f->HotlineundAdresse1Click(f.get());
            FlushDeletes();
        }
        QVERIFY(!AboutBox && !AboutBox1);
        QVERIFY(f->findChildren<QDialog*>().isEmpty());
        // Each round adds two texts from the contact box, giving 2 × 3 = 6; the first is compared
        // literally.
        QCOMPARE(hints.size(), 6);
        QCOMPARE(hints[0], U("Rufen Sie hier direkt\rIhren eMail-Client\rauf um eine Mail an\rMorvane zu senden|"));
    }

    // ---- run-time message dialog ----

    void flagsDecode_data()
    {
        QTest::addColumn<int>("Flags");
        QTest::addColumn<bool>("Valid");
        QTest::addColumn<QString>("Letters");
        QTest::addColumn<int>("Icon");
        QTest::addColumn<int>("Default");
        QTest::addColumn<bool>("Front");
        QTest::addColumn<int>("Cancel"); // what Escape gives, 0: Escape does nothing
        // From the rows: the low four bits choose the buttons (0 to 5, 6 and above invalid), 0x10
        // to 0x40 the icon, each 0x100 moves the default one button on, and 0x10000 brings the
        // dialog to the front.
        QTest::newRow("0: OK") << 0 << true << U("o") << 0 << 1 << false << 1;
        QTest::newRow("yes/no, question") << 4 + 0x20 << true << U("yn") << 6 << 1 << false << 0;
        QTest::newRow("yes/no/cancel, third default") << 3 + 0x200 << true << U("ync") << 0 << 3 << false << 2;
        // 5 + 0x40 + 0x300 gives retry and cancel, icon 4 and default button 4; Escape gives 2.
        QTest::newRow("retry/cancel, information, fourth") << 5 + 0x40 + 0x300 << true << U("rc") << 4 << 4 << false
                                                           << 2;
        QTest::newRow("abort/retry/ignore, exclamation") << 2 + 0x30 << true << U("ari") << 2 << 1 << false << 0;
        QTest::newRow("stop, second default") << 1 + 0x10 + 0x100 << true << U("oc") << 5 << 2 << false << 2;
        QTest::newRow("to front") << 0x10000 + 1 << true << U("oc") << 0 << 1 << true << 2;
        QTest::newRow("6 is no dialog") << 6 << false << QString() << 0 << 1 << false << 0;
        // The low bits are 15, above 5, so the dialog is invalid, yet the icon part 0x40 is still
        // decoded as 4.
        QTest::newRow("rest above 5 after the icon") << 0x40 + 0x0F << false << QString() << 4 << 1 << false << 0;
    }
    void flagsDecode()
    {
        QFETCH(int, Flags);
        QFETCH(bool, Valid);
        QFETCH(QString, Letters);
        QFETCH(int, Icon);
        QFETCH(int, Default);
        QFETCH(bool, Front);
        QFETCH(int, Cancel);
        const TDialogFlags d = DecodeDialogFlags(Flags);
        QCOMPARE(d.CancelResult, Cancel);
        QCOMPARE(d.Valid, Valid);
        QCOMPARE(d.Letters, Letters);
        QCOMPARE(d.Icon, Icon);
        QCOMPARE(d.DefaultButton, Default);
        QCOMPARE(d.BringToFront, Front);
    }

    void dialogGeometry_data()
    {
        QTest::addColumn<QSize>("IconSize");
        QTest::addColumn<QSize>("TextSize");
        QTest::addColumn<int>("Buttons");
        QTest::addColumn<bool>("Lettered");
        QTest::addColumn<QPoint>("Image");
        QTest::addColumn<QPoint>("Text");
        QTest::addColumn<QList<QPoint>>("At");
        QTest::addColumn<QSize>("Client");
        // Traced: the text starts at 18 + 32 + 16 = 66, buttons 87 apart (75 wide plus 12), the
        // row at 28 + 13 + 12 = 53, width 66 + 200 + 24 = 290, height 53 + 25 + 12 = 90.
        QTest::newRow("yes/no with a 32-pixel icon")
            << QSize(32, 32) << QSize(200, 13) << 2 << true << QPoint(18, 18) << QPoint(66, 28)
            << QList<QPoint>{{67, 53}, {154, 53}} << QSize(290, 90);
        QTest::newRow("no icon, one button")
            << QSize() << QSize(100, 13) << 1 << true << QPoint() << QPoint(18, 28) << QList<QPoint>{{12, 53}}
            << QSize(142, 90);
        QTest::newRow("16-pixel icon moves right and down")
            << QSize(16, 16) << QSize(100, 40) << 1 << true << QPoint(18, 18) << QPoint(50, 18)
            << QList<QPoint>{{44, 70}} << QSize(174, 107);
        // Four captions take two rows; the second row sits at 53 + 25 + 12 = 90 and the height
        // grows to 90 + 25 + 12 = 127.
        QTest::newRow("four captions in two rows")
            << QSize() << QSize(300, 13) << 4 << false << QPoint() << QPoint(18, 28)
            << QList<QPoint>{{87, 53}, {174, 53}, {87, 90}, {174, 90}} << QSize(342, 127);
        // The row 3 × 75 + 2 × 12 = 249 is wider than the text, so width is 18 + 249 + 24 = 291.
        QTest::newRow("three buttons in one row, a short text")
            << QSize() << QSize(50, 13) << 3 << false << QPoint() << QPoint(18, 28)
            << QList<QPoint>{{18, 53}, {105, 53}, {192, 53}} << QSize(291, 90);
    }
    void dialogGeometry()
    {
        QFETCH(QSize, IconSize);
        QFETCH(QSize, TextSize);
        QFETCH(int, Buttons);
        QFETCH(bool, Lettered);
        QFETCH(QPoint, Image);
        QFETCH(QPoint, Text);
        QFETCH(QList<QPoint>, At);
        QFETCH(QSize, Client);
        const TDialogLayout l = LayoutCustomDialog(IconSize, TextSize, Buttons, QSize(75, 25), Lettered);
        // Without an icon the image position has no meaning and is not compared.
        if (IconSize.isValid())
            QCOMPARE(l.Image, Image);
        QCOMPARE(l.Text, Text);
        QCOMPARE(l.Buttons, At);
        QCOMPARE(l.Client, Client);
        // The bevel is inset 3 pixels on each side, e.g. (3, 3, 284, 84) for a 290 × 90 client.
        QCOMPARE(l.Bevel, QRect(3, 3, Client.width() - 6, Client.height() - 6));
    }

    void dialogAnswers_data()
    {
        QTest::addColumn<int>("Flags");
        QTest::addColumn<QStringList>("Captions"); // empty: lettered
        QTest::addColumn<int>("Press");           // button number pressed, 0: none
        QTest::addColumn<QStringList>("Buttons");
        QTest::addColumn<QString>("Focus");
        QTest::addColumn<int>("Result");
        QTest::addColumn<int>("Beeps");
        QTest::newRow("yes/no: Ja") << 4 + 0x20 << QStringList() << 1 << QStringList{U("&Ja"), U("&Nein")} << U("&Ja")
                                    << 6 << 0;
        QTest::newRow("yes/no: Nein") << 4 + 0x20 << QStringList() << 2 << QStringList{U("&Ja"), U("&Nein")}
                                      << U("&Ja") << 7 << 0;
        // With the default on the third button the focus starts on Abbrechen; this lettered dialog
        // without an icon beeps once.
        QTest::newRow("yes/no/cancel starts on Abbrechen")
            << 3 + 0x200 << QStringList() << 3 << QStringList{U("&Ja"), U("&Nein"), U("&Abbrechen")}
            << U("&Abbrechen") << 2 << 1;
        QTest::newRow("OK beeps without an icon") << 0 << QStringList() << 1 << QStringList{U("&OK")} << U("&OK") << 1
                                                  << 1;
        QTest::newRow("abort/retry/ignore") << 2 + 0x10 << QStringList() << 3
                                            << QStringList{U("&Abbrechen"), U("&Wiederholen"), U("Ignorieren")}
                                            << U("&Abbrechen") << 5 << 0;
        // Caption buttons answer 10 plus their number, so pressing the fourth returns 14.
        QTest::newRow("four captions") << 0 << QStringList{U("Eins"), U("Zwei"), U("Drei"), U("Vier")} << 4
                                       << QStringList{U("Eins"), U("Zwei"), U("Drei"), U("Vier")} << U("Eins") << 14
                                       << 0;
        QTest::newRow("caption mode second") << 0 << QStringList{U("Eins"), U("Zwei")} << 2
                                             << QStringList{U("Eins"), U("Zwei")} << U("Eins") << 12 << 0;
    }
    void dialogAnswers()
    {
        QFETCH(int, Flags);
        QFETCH(QStringList, Captions);
        QFETCH(int, Press);
        QFETCH(QStringList, Buttons);
        QFETCH(QString, Focus);
        QFETCH(int, Result);
        QFETCH(int, Beeps);
        TSeen seen;
        // The snapshot is taken before the click, because the dialog is gone once the click
        // answers it.
        WhenModal([&](QWidget* W) {
            seen = Look(W);
            if (auto* b = W->findChild<QPushButton*>(QString::fromLatin1("Button%1").arg(Press)))
                b->click();
        });
        const int result = BuildCustomDialog(U("Eine Frage an Sie"), U("Titel"), Flags, nullptr,
                                             Captions.isEmpty() ? nullptr : &Captions, nullptr, false, poDesktopCenter,
                                             true, false, QColor(240, 240, 240), 1);
        QCOMPARE(seen.Buttons, Buttons);
        QCOMPARE(seen.Focus, Focus);
        // The dialog is laid out as its pieces' sizes say.
        const TDialogLayout layout = LayoutCustomDialog(seen.Image ? QSize(32, 32) : QSize(), seen.Text.size(),
                                                        Buttons.size(), QSize(75, 25), Captions.isEmpty());
        if (seen.Image)
            QCOMPARE(seen.ImageAt, QPoint(18, 18));
        QCOMPARE(seen.Text.topLeft(), layout.Text);
        QCOMPARE(seen.At, layout.Buttons);
        QCOMPARE(seen.Client, layout.Client);
        QCOMPARE(result, Result);
        QCOMPARE(::Beeps, Beeps);
        // The global dialog pointer is cleared again once BuildCustomDialog returns.
        QVERIFY(!CustomDialog);
        // Checks the two-row shape: the first two buttons share a row and the third starts the
        // next row under the first.
        if (Captions.size() == 4) {
            QCOMPARE(seen.At[0].y(), seen.At[1].y());
            QCOMPARE(seen.At[0].x(), seen.At[2].x());
            QVERIFY(seen.At[2].y() > seen.At[0].y());
        }
    }

    // The keys of the dialog: Enter answers with the focused button wherever Tab took the focus; Escape
    // and the window's close give the cancel result where the dialog has one and leave it open otherwise.
    void dialogKeys_data()
    {
        QTest::addColumn<int>("Flags");
        QTest::addColumn<QStringList>("Captions"); // empty: lettered
        QTest::addColumn<QString>("Keys");         // T Tab, R Return, E Enter of the keypad, S Escape, C close
        QTest::addColumn<int>("Then");             // button clicked when the dialog is still open
        QTest::addColumn<int>("Result");
        QTest::newRow("yes/no: Enter on Ja") << 4 << QStringList() << U("R") << 0 << 6;
        QTest::newRow("yes/no: Tab to Nein, Enter") << 4 << QStringList() << U("TR") << 0 << 7;
        // Two Tabs wrap the focus round to Ja, so keypad Enter answers 6.
        QTest::newRow("yes/no: Tab twice, keypad Enter") << 4 << QStringList() << U("TTE") << 0 << 6;
        QTest::newRow("yes/no/cancel from Abbrechen: Tab to Ja, Enter") << 3 + 0x200 << QStringList() << U("TR")
                                                                       << 0 << 6;
        QTest::newRow("yes/no/cancel: Escape") << 3 << QStringList() << U("S") << 0 << 2;
        QTest::newRow("yes/no/cancel: close") << 3 << QStringList() << U("C") << 0 << 2;
        QTest::newRow("OK: Escape") << 0 << QStringList() << U("S") << 0 << 1;
        QTest::newRow("OK/cancel: Escape") << 1 << QStringList() << U("S") << 0 << 2;
        QTest::newRow("retry/cancel: Escape") << 5 << QStringList() << U("S") << 0 << 2;
        // Escape leaves a yes/no dialog open; the test then clicks Nein, hence 7.
        QTest::newRow("yes/no: Escape does nothing") << 4 << QStringList() << U("S") << 2 << 7;
        QTest::newRow("yes/no: close does nothing") << 4 << QStringList() << U("C") << 1 << 6;
        QTest::newRow("abort/retry/ignore: Escape does nothing") << 2 << QStringList() << U("S") << 2 << 4;
        QTest::newRow("captions: Escape does nothing") << 0 << QStringList{U("Eins"), U("Zwei")} << U("S") << 1
                                                       << 11;
        QTest::newRow("captions: Tab to Zwei, Enter") << 0 << QStringList{U("Eins"), U("Zwei")} << U("TR") << 0
                                                      << 12;
    }
    void dialogKeys()
    {
        QFETCH(int, Flags);
        QFETCH(QStringList, Captions);
        QFETCH(QString, Keys);
        QFETCH(int, Then);
        QFETCH(int, Result);
        bool stayedOpen = false;
        WhenModal([&](QWidget* W) {
            QPointer<QWidget> alive = W;
            for (const QChar k : Keys) {
                // Sends keys to the focused button, or to the dialog when nothing has the focus.
                QWidget* focus = W->focusWidget() ? W->focusWidget() : W;
                if (k == u'T')
                    QTest::keyClick(focus, Qt::Key_Tab);
                else if (k == u'R')
                    QTest::keyClick(focus, Qt::Key_Return);
                else if (k == u'E')
                    QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
                else if (k == u'S')
                    QTest::keyClick(focus, Qt::Key_Escape);
                else
                    W->close();
                // Stops once a key has closed the dialog, because W may already be deleted.
                if (!alive || !W->isVisible())
                    return;
            }
            stayedOpen = true;
            // Reached only when every key left the dialog open; clicking Then answers it so
            // BuildCustomDialog can return.
            if (auto* b = W->findChild<QPushButton*>(QString::fromLatin1("Button%1").arg(Then)))
                b->click();
        });
        const int result = BuildCustomDialog(U("Eine Frage an Sie"), U("Titel"), Flags, nullptr,
                                             Captions.isEmpty() ? nullptr : &Captions, nullptr, true, poDesktopCenter,
                                             true, false, QColor(240, 240, 240), 1);
        QCOMPARE(result, Result);
        QCOMPARE(stayedOpen, Then != 0);
        QVERIFY(!CustomDialog);
    }

    void dialogRefusals()
    {
        bool opened = false;
        WhenModal([&](QWidget*) { opened = true; });
        // Flags 6 and an empty caption list both return 0 at once, without a dialog or a beep.
        QCOMPARE(ShowCustomDialog(U("Text"), QString(), false, poDesktopCenter, 6), 0);
        const QStringList none;
        QCOMPARE(BuildCustomDialog(U("Text"), U("T"), 0, nullptr, &none, nullptr, false, poDesktopCenter, true, false,
                                   Qt::white, 1),
                 0);
        // A short wait lets a dialog opened later through the event loop still trip the handler.
        QTest::qWait(20);
        QVERIFY(!opened);
        QCOMPARE(Beeps, 0);
    }

    void dialogCaptionsPersist()
    {
        CaptionOK = U("&Gut");
        // CaptionYes is cleared here and holds the default "&Ja" after the dialog, while the
        // caption set for OK is kept.
        CaptionYes.clear();
        WhenModal([](QWidget* W) { W->findChild<QPushButton*>(U("Button1"))->click(); });
        QCOMPARE(ShowCustomDialog(U("Text"), U("T"), true, poDesktopCenter, 1), 1);
        QCOMPARE(CaptionOK, U("&Gut"));
        QCOMPARE(CaptionYes, U("&Ja"));
        QCOMPARE(CaptionIgnore, U("Ignorieren"));
        // Cleared so later tests get the default OK caption again.
        CaptionOK.clear();
    }

    void dialogButtonsTakeTheModuleSizesAndFonts()
    {
        QFont buttons(U("Arial"));
        buttons.setPixelSize(15);
        QFont text(U("Times New Roman"));
        text.setPixelSize(21);
        ButtonFont = &buttons;
        LabelFont = &text;
        ButtonWidth = 100;
        ButtonHeight = 30;
        QSize size;
        int pixels = 0;
        int labelPixels = 0;
        WhenModal([&](QWidget* W) {
            auto* b = W->findChild<QPushButton*>(U("Button1"));
            size = b->size();
            pixels = b->font().pixelSize();
            labelPixels = W->findChild<QLabel*>(U("Label"))->font().pixelSize();
            b->click();
        });
        const int result = ShowCustomDialog(U("Text"), U("T"), true, poDesktopCenter, 4);
        // Reset before the checks, since a failing QCOMPARE returns at once and would leave these
        // module-wide values set for later tests.
        ButtonFont = LabelFont = nullptr;
        ButtonWidth = ButtonHeight = 0;
        // Flags 4 gives a yes/no dialog, so clicking Button1 answers 6.
        QCOMPARE(result, 6);
        QCOMPARE(size, QSize(100, 30));
        QCOMPARE(pixels, 15);
        QCOMPARE(labelPixels, 21);
    }

    void dialogBringsItsOwnerBack()
    {
        QWidget owner;
        owner.setWindowTitle(U("Besitzer"));
        owner.show();
        QApplication::setActiveWindow(&owner);
        owner.showMinimized();
        QString title;
        bool restored = false;
        WhenModal([&](QWidget* W) {
            title = W->windowTitle();
            restored = !owner.isMinimized();
            W->findChild<QPushButton*>(U("Button2"))->click();
        });
        // 0x10000 + 1 is an OK/cancel dialog brought to front; the handler clicks Button2 and gets
        // 2. An empty caption takes the owner's title.
        QCOMPARE(ShowCustomDialog(U("Text"), QString(), true, poMainFormCenter, 0x10000 + 1), 2);
        QVERIFY(restored);
        QCOMPARE(title, U("Besitzer"));
    }

    // ---- evaluation window ----

    // Whatever window it was opened from, the evaluation opens in the middle of the desktop.
    void evaluationWindowCentredOnTheDesktop()
    {
        FDir = std::make_unique<QTemporaryDir>();
        DataDir = FDir->path();
        QWidget owner;
        // The owner sits near the top-left corner, so a dialog centred on its owner would fail the
        // checks below.
        owner.setGeometry(10, 10, 200, 150);
        owner.show();
        QPointer<TUBIAusw> w = new TUBIAusw(&owner);
        w->show();
        const QRect desktop = w->screen()->availableGeometry();
        // Within the width of a window frame.
        QVERIFY2(qAbs(w->frameGeometry().center().x() - desktop.center().x()) <= 4, "horizontally");
        QVERIFY2(qAbs(w->frameGeometry().center().y() - desktop.center().y()) <= 4, "vertically");
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
    }

    // ---- printing ----

    void sheetQuestionsWithoutTheRightAnswer()
    {
        auto f = Open();
        QVERIFY(f);
        // Sheet index 0 holds the four questions of sheet 1; index 1 is empty.
        const QList<TPrintQuestion> q = SheetQuestions(*f->Table1->Table(), 0);
        QCOMPARE(q.size(), 4);
        QCOMPARE(q[2].Number, 3);
        QCOMPARE(q[2].Points, 3);
        QCOMPARE(q[2].Question, U("Frage 3"));
        QCOMPARE(q[2].Answers[0], U("Antwort  3"));
        QCOMPARE(q[2].Answers[3], U("Antwort 4 3"));
        QVERIFY(SheetQuestions(*f->Table1->Table(), 1).isEmpty());
        const QString text = PrintDocument(U("  Fragebogen 1"), q)->toPlainText();
        // Leading spaces of the title are dropped, so the text starts at "Fragebogen 1".
        QVERIFY(text.startsWith(U("Fragebogen 1\n")));
        QVERIFY(text.contains(U("Frage 3 (Nr. 3, 3 Pkt.)\nFrage 3\nA)  Antwort  3\nB)  Antwort 2 3\nC)  Antwort 3 3\n"
                                "D)  Antwort 4 3")));
        // The printout must not show which answer is right.
        QVERIFY(!text.contains(U("richtig"), Qt::CaseInsensitive));
    }

    void printingASheetToPdf()
    {
        auto f = Open();
        QVERIFY(f);
        FPrint.File = FDir->filePath(U("bogen.pdf"));
        // Printing sheet 1 calls the print setup once and writes a file that starts with the PDF
        // header.
        f->findChild<QAction*>(U("Drucken1"))->trigger();
        QCOMPARE(FPrint.Setups, 1);
        QFile pdf(FPrint.File);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(Boxes.isEmpty());
        // An empty sheet prints nothing and says so.
        pdf.close();
        // The file is removed so the existence check below only sees what the second print would
        // write.
        QFile::remove(FPrint.File);
        f->FBwahl->setItemIndex(1);
        f->FBwahlClick(f->FBwahl);
        f->Drucken1Click(f.get());
        // The empty sheet stops before print setup: the count stays 1, no file appears and one box
        // is shown.
        QCOMPARE(FPrint.Setups, 1);
        QVERIFY(!QFile::exists(FPrint.File));
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Caption, U("Fragebögen drucken"));
    }
};

// Builds the application object and runs each private slot in turn, calling init before and
// cleanup after each one.
QTEST_MAIN(TestTrainerDialogs)
#include "tst_trainer_dialogs.moc"
