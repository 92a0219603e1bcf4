/*
 * Drives the launcher window and its module loading end to end, along with the platform helpers
 * around it: data-folder lookup, button font sizes, resizing, help, loading, failing and unloading
 * of module libraries, growth over repeated runs, window sizing, named mutexes and the
 * single-instance socket. A member guard routes every message box to one recorder, and init
 * empties it before each test. Module tests copy the built test module under the name the launcher
 * expects, set the global ProgDir and DataDir, then press a button. With --start-modules-in the
 * binary acts as a child process that runs the launcher once and prints what happened.
 */
#include "DesktopApplication.h"
#include "Fonts.h"
#include "FormResizer.h"
#include "HelpWindow.h"
#include "HtmlHelp.h"
#include "Image.h"
#include "MV_BrowseFolder.h"
#include "RecordingMessageBoxes.h"
#include "ModuleLoader.h"
#include "NamedMutex.h"
#include "SingleInstance.h"
#include "TransBtn.h"
#include "UnitOlvarostarter.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLibraryInfo>
#include <QTest>
#include <QTimer>

#include <stdexcept>
#include <QTextBrowser>

#include <cmath>
#include <cstdio>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the address sanitizer's run-time library; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace Olvaro;

namespace {

// One recorder for the whole program; Boxes refers to its list of calls, so tests read what the
// launcher showed.
TRecordingMessageBoxes Recorder;
QList<TMessageBoxCall>& Boxes = Recorder.Calls;

// Counts the lines of /proc/self/maps that name Path, that is, how many mappings of that file the
// process holds. 0 means fully unmapped and -1 that the maps could not be read. It is a substring
// count, so a partial name such as libQt6Multimedia matches every mapping of that library.
int MappedRegionsOf(const QString& Path)
{
    QFile maps(QString::fromLatin1("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return int(maps.readAll().count(QFile::encodeName(Path)));
}

// Total number of mappings, since the maps file has one per line.
int MappedRegions()
{
    QFile maps(QString::fromLatin1("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return int(maps.readAll().count('\n'));
}

// Bytes the program holds on its heap now, by the allocator's own count.
qint64 HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    // uordblks is the space allocated from the heap and hblkhd the space in separately mapped
    // large blocks; together they make up the bytes in use.
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
#endif
}

// The launcher's warning for Text, exactly as it stands.
void ExpectWarning(const QString& Text)
{
    // The text is escaped and anchored at both ends, so only an exactly matching warning is
    // absorbed. QTest fails the test if the expected warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(Text) + QLatin1Char('$')));
}

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Empties the recorded message boxes before every test function, so counts start from zero.
    void init() { Boxes.clear(); }

    void dataFolder_data();
    void dataFolder();
    void fontBands_data();
    void fontBands();
    void postResizeKeepsLabelAndPicture();
    void helpButtonShowsTheHelpPage();
    void captionsStandOutFromThePicture_data();
    void captionsStandOutFromThePicture();
    void qtsOwnTextsAreGerman();

    void missingModuleShowsModuleError();
    void moduleWithoutEntryGivesNoMessage();
    void damagedModuleIsUnloadable_data();
    void damagedModuleIsUnloadable();
    void moduleRunsWithFoldersAndComesBack();
    void helpOpenedInAModuleGoesWithIt();
    void failingModuleIsReportedAfterUnload_data();
    void failingModuleIsReportedAfterUnload();
    void failingLauncherHandlerIsReported();
    void tooLongFolderIsRefused_data();
    void tooLongFolderIsRefused();
    void unloadableModuleIsLoggedOnce_data();
    void unloadableModuleIsLoggedOnce();

    void reloadStartsFresh();
    void audioLibraryOutlivesTheModule();
    void repeatedCyclesDoNotGrow();

    void maximisesOnlyOnce();
    void sizeLimitsIncludeTheFrameOnceShown();
    void centresOnWideScreensOnly();

    void mutexesAreHeldAndPrivate();
    void secondStartFindsTheFirst();
    void displaysRunTheirOwnCopy_data();
    void displaysRunTheirOwnCopy();
    void strangersAreNotTrusted();
    void leftoversAndRacesAreHandled();

private:
    // Installed for the whole life of the test object, so every message box raised in any test
    // lands in Recorder instead of opening.
    TScopedMessageBoxes FBoxes{Recorder};
    // Serves as the program folder for module tests; module copies placed in it go away with it.
    QTemporaryDir FProgDir;
    // Presses the question-catalogue button of Form with Library as its module: a library that cannot
    // be loaded or lacks its entry gives no message and leaves the window open, the library unloaded.
    void ExpectQuietReturn(TOlvaroStarter& Form, const QString& Library)
    {
        // The launcher looks for the module library in ProgDir, so ProgDir must point here before
        // the click.
        ProgDir = FProgDir.path();
        Form.show();
        Form.FragenKBtnClick(nullptr);
        QVERIFY(Boxes.isEmpty());
        QVERIFY(Form.isVisible());
        QVERIFY(!ModuleLoader::IsLoaded(Library));
    }
    // Full path of the library that AbwickBtnClick loads; the suffix macro completes the library
    // file name.
    QString TessivaPath() const { return FProgDir.path() + QString::fromLatin1("/Tessiva" OLVARO_MODULE_SUFFIX); }
};

void TestLauncher::initTestCase()
{
    // Every later module test relies on this folder existing.
    QVERIFY(FProgDir.isValid());
}

void TestLauncher::dataFolder_data()
{
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");
    // A trailing slash on XDG_DATA_HOME is dropped, and a relative value is ignored in favour of
    // HOME/.local/share. With neither variable usable, the result is empty.
    QTest::newRow("xdg set") << "/srv/daten/" << "/home/lerner" << "/srv/daten";
    QTest::newRow("xdg unset") << "" << "/home/lerner" << "/home/lerner/.local/share";
    QTest::newRow("xdg relative is ignored") << "daten" << "/home/lerner" << "/home/lerner/.local/share";
    QTest::newRow("nothing known") << "" << "" << "";
}

void TestLauncher::dataFolder()
{
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    // Saved first so that later tests see the environment as it was.
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", xdgDataHome.toUtf8());
    qputenv("HOME", home.toUtf8());
    QCOMPARE(GetSpecialFolderPath(CSIDL_COMMON_APPDATA), expected);
    // The launcher adds its own folder and neither creates nor checks it.
    if (expected.isEmpty())
        ExpectWarning(QString::fromLatin1("no data home (XDG_DATA_HOME and HOME unset or relative): the data folder is /Morvane/VIZ"));
    TOlvaroStarter form;
    // The launcher appends its own subfolder to whatever the lookup returned, even an empty
    // string, which is why that case expects a warning first.
    QCOMPARE(DataDir, expected + QString::fromLatin1("/Morvane/VIZ"));
    QCOMPARE(ProgDir, QCoreApplication::applicationDirPath());
    qputenv("XDG_DATA_HOME", savedXdg);
    qputenv("HOME", savedHome);
}

void TestLauncher::fontBands_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("expected");
    // At 96 ppi: below 700 gives 11 points, 700..749 gives 12, 750..799 keeps the previous size,
    // 800..899 gives 14, 900 gives 16, and 1100 and up gives 20. At 116 ppi the sizes are smaller:
    // 699 gives 10, 700 gives 11, 800 gives 12 and 1100 gives 14, while 115 still behaves like 96
    // at 700.
    QTest::newRow("640 at 96") << 640 << 96 << 14 << 11;
    QTest::newRow("699 at 96") << 699 << 96 << 14 << 11;
    QTest::newRow("700 at 96") << 700 << 96 << 14 << 12;
    QTest::newRow("749 at 96") << 749 << 96 << 14 << 12;
    QTest::newRow("750 keeps") << 750 << 96 << 11 << 11;
    QTest::newRow("775 keeps") << 775 << 96 << 16 << 16;
    QTest::newRow("799 keeps") << 799 << 96 << 12 << 12;
    QTest::newRow("800 at 96") << 800 << 96 << 11 << 14;
    QTest::newRow("899 at 96") << 899 << 96 << 11 << 14;
    QTest::newRow("900 at 96") << 900 << 96 << 11 << 16;
    QTest::newRow("1100 at 96") << 1100 << 96 << 11 << 20;
    QTest::newRow("1280 at 96") << 1280 << 96 << 11 << 20;
    QTest::newRow("700 at 115") << 700 << 115 << 14 << 12;
    QTest::newRow("700 at 116") << 700 << 116 << 14 << 11;
    QTest::newRow("699 at 116") << 699 << 116 << 14 << 10;
    QTest::newRow("775 at 116 keeps") << 775 << 116 << 9 << 9;
    QTest::newRow("800 at 116") << 800 << 116 << 9 << 12;
    QTest::newRow("1100 at 116") << 1100 << 116 << 9 << 14;
}

void TestLauncher::fontBands()
{
    QFETCH(int, width);
    QFETCH(int, ppi);
    QFETCH(int, previous);
    QFETCH(int, expected);
    QCOMPARE(LauncherButtonFontSize(width, ppi, previous), expected);
}

void TestLauncher::postResizeKeepsLabelAndPicture()
{
    TOlvaroStarter form;
    // A fixed 96 ppi keeps the font sizes independent of the test machine's screen.
    form.setPixelsPerInchOverride(96);
    // The layout's own size is 14 point; the band 750..799 keeps whatever the buttons had.
    form.resize(775, 560);
    form.FormRS->ResizeControls();
    // The first entry into the keeping band holds the layout's own font, stated there as a height
    // of -19 and converted by PointSizeForHeight.
    QCOMPARE(form.EndeBtn->font().pointSize(), PointSizeForHeight(-19));
    form.resize(640, 480);
    form.FormRS->ResizeControls();
    // 640 is below 700, so 11 points.
    QCOMPARE(form.EndeBtn->font().pointSize(), 11);
    form.resize(775, 560);
    form.FormRS->ResizeControls();
    // Back in the keeping band, the buttons keep the 11 points they had rather than the layout's
    // size.
    QCOMPARE(form.EndeBtn->font().pointSize(), 11);
    // The notice keeps its whole text at every size.
    QCOMPARE(form.Label1->size(), form.Label1->sizeHint());
    form.resize(1000, 700);
    form.FormRS->ResizeControls();
    // The picture fills the whole client area.
    QCOMPARE(form.Image1->size(), form.size());
    // right() is the last pixel inside, so right()+1 is the first column after the label: the
    // notice ends 10 pixels from the right edge and, below, 10 from the bottom.
    QCOMPARE(form.Label1->geometry().right() + 1, form.width() - 10);
    QCOMPARE(form.Label1->size(), form.Label1->sizeHint());
    QCOMPARE(form.Label1->geometry().bottom() + 1, form.height() - 10);
    for (TTransparentBtn* b : {form.FragenKBtn, form.GeraetBtn, form.AbwickBtn, form.AuxBtn, form.EndeBtn})
        QCOMPARE(b->font().pointSize(), LauncherButtonFontSize(form.frameGeometry().width(), 96, 0));
    // Controls scale with the form.
    QCOMPARE(form.EndeBtn->geometry(), ScaleBounds(QRect(32, 441, 729, 70), QSize(792, 566), form.size()));
}

// Relative luminance of a colour as the contrast rules of WCAG define it.
static double Luminance(QRgb Colour)
{
    // Linearises an sRGB channel: values up to 0.04045 are divided by 12.92, higher ones raised to
    // 2.4 after an offset. The channels are then weighted 0.2126, 0.7152 and 0.0722, so white
    // gives 1 and black 0.
    const auto channel = [](int Value) {
        const double c = Value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(Colour)) + 0.7152 * channel(qGreen(Colour)) + 0.0722 * channel(qBlue(Colour));
}

// The worst contrast of Text against the picture's pixels inside Area.
static double WorstContrast(const QImage& Picture, const QRect& Area, QRgb Text)
{
    // Takes the lightest background pixel as the worst case for light text. The ratio
    // (L1+0.05)/(L2+0.05) runs from 1 for equal colours to 21 for black on white.
    double lightest = 0;
    // Clipped to the picture, so a widened rectangle that reaches past an edge never reads outside
    // the image.
    const QRect r = Area.intersected(Picture.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            lightest = qMax(lightest, Luminance(Picture.pixel(x, y)));
    const double text = Luminance(Text);
    return (qMax(text, lightest) + 0.05) / (qMin(text, lightest) + 0.05);
}

void TestLauncher::captionsStandOutFromThePicture_data()
{
    QTest::addColumn<QSize>("size");
    // Besides common screen sizes, the rows include a very wide and a very tall window.
    QTest::newRow("640 x 480") << QSize(640, 480);
    QTest::newRow("700 x 520") << QSize(700, 520);
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("1280 x 480") << QSize(1280, 480);
    QTest::newRow("640 x 1024") << QSize(640, 1024);
}

void TestLauncher::captionsStandOutFromThePicture()
{
    QFETCH(QSize, size);
    TOlvaroStarter form;
    form.setPixelsPerInchOverride(96);
    form.resize(size);
    form.FormRS->ResizeControls();
    QVERIFY(!form.Image1->Picture().isNull());
    // The picture alone, as the window shows it behind the captions.
    const QImage picture = form.Image1->grab().toImage();
    for (TTransparentBtn* b : {form.FragenKBtn, form.GeraetBtn, form.AbwickBtn, form.AuxBtn, form.EndeBtn}) {
        // The caption's rectangle as centred in the button, widened by 2 pixels on each side to
        // take in the glyphs' outer edges.
        const QRect text = QFontMetrics(b->font())
                               .boundingRect(b->geometry(), Qt::AlignCenter, b->Caption())
                               .adjusted(-2, -2, 2, 2);
        // Captions are measured as yellow and the notice as white; 4.5:1 is the WCAG minimum for
        // normal text.
        const double ratio = WorstContrast(picture, text, qRgb(255, 255, 0));
        QVERIFY2(ratio >= 4.5, qPrintable(b->objectName() + QString::fromLatin1(": %1:1").arg(ratio)));
    }
    const double notice = WorstContrast(picture, form.Label1->geometry().adjusted(-2, -2, 2, 2), qRgb(255, 255, 255));
    QVERIFY2(notice >= 4.5, qPrintable(QString::fromLatin1("notice: %1:1").arg(notice)));
}

void TestLauncher::helpButtonShowsTheHelpPage()
{
    QTemporaryDir data;
    TOlvaroStarter form;
    form.show();
    // Set after construction, so it overrides the folder the constructor worked out; the help page
    // is looked up here when the button is clicked.
    DataDir = data.path();
    // No page in the data folder: the learner is told so, and no window opens.
    ExpectWarning(QString::fromLatin1("help page %1/Hilfe.html not shown").arg(DataDir));
    form.AuxBtnClick(nullptr);
    QCOMPARE(Boxes.size(), 1);
    QVERIFY(Boxes[0].Text.startsWith(QString::fromUtf8("Die Hilfe zum Programm wurde nicht gefunden:")));
    QVERIFY(HelpWindows().isEmpty());

    QFile page(data.filePath(QString::fromLatin1("Hilfe.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Hilfe</title></head><body>Hilfe zum Programm</body></html>");
    page.close();
    form.AuxBtnClick(nullptr);
    // The count stays at 1: once the page is found, no further message appears.
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(HelpWindows().size(), 1);
    QVERIFY(HelpWindows().first()->isVisible());
    QVERIFY(HelpWindows().first()->Browser()->toPlainText().contains(QLatin1String("Hilfe zum Programm")));
    // Ending the program closes its help.
    form.EndeBtnClick(nullptr);
    QVERIFY(HelpWindows().isEmpty());
}

void TestLauncher::missingModuleShowsModuleError()
{
    TOlvaroStarter form;
    // A folder that does not exist, so the library behind the device button cannot be found.
    ProgDir = FProgDir.path() + QString::fromLatin1("/nowhere");
    form.show();
    ExpectWarning(QString::fromLatin1("module library %1/Drumola" OLVARO_MODULE_SUFFIX " not found").arg(ProgDir));
    form.GeraetBtnClick(nullptr);
    QCOMPARE(Boxes.size(), 1);
    // A missing library gives this exact text, with the module caption and the error icon, and the
    // launcher stays open.
    QCOMPARE(Boxes[0].Text, QString::fromUtf8("Das angeforderte Modul konnte nicht gefunden werden."));
    QCOMPARE(Boxes[0].Caption, QString::fromLatin1("Modulfehler"));
    QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
    QVERIFY(form.isVisible());
}

void TestLauncher::moduleWithoutEntryGivesNoMessage()
{
    // The test module has no ShowPelmira: loaded, nothing found, unloaded, window back, no message.
    const QString pelmira = FProgDir.path() + QString::fromLatin1("/Pelmira" OLVARO_MODULE_SUFFIX);
    // Removed first, because QFile::copy will not overwrite an existing file.
    QFile::remove(pelmira);
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH), pelmira));
    TOlvaroStarter form;
    ExpectWarning(QString::fromLatin1("module library %1 has no entry ShowPelmira - %1: undefined symbol: ShowPelmira")
                      .arg(pelmira));
    ExpectQuietReturn(form, pelmira);

    // A file that is no library at all: the same.
    QFile::remove(pelmira);
    QFile junk(pelmira);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    // For a file that is no library, the loader's own reason follows the path in the logged line.
    ExpectWarning(QString::fromLatin1("module library %1 not loaded - %1: too short for an ELF header").arg(pelmira));
    form.FragenKBtnClick(nullptr);
    QVERIFY(Boxes.isEmpty());
    QVERIFY(form.isVisible());
}

void TestLauncher::damagedModuleIsUnloadable_data()
{
    QTest::addColumn<qint64>("keep"); // bytes kept of the copy; -1: all
    QTest::addColumn<int>("offset");  // where bytes are written over the copy; -1: nowhere
    QTest::addColumn<QByteArray>("bytes");
    // Cuts of 1000, 4096 and 65536 bytes keep the start of the file but lose the rest; the 40-byte
    // cut ends inside the header itself.
    QTest::newRow("cut to 1000 bytes") << qint64(1000) << -1 << QByteArray();
    QTest::newRow("cut to 4096 bytes") << qint64(4096) << -1 << QByteArray();
    QTest::newRow("cut to 65536 bytes") << qint64(65536) << -1 << QByteArray();
    QTest::newRow("cut inside its header") << qint64(40) << -1 << QByteArray();
    QTest::newRow("program headers far away") << qint64(-1) << 32 << QByteArray("\xff\xff\xff\x7f", 4);
    QTest::newRow("32-bit class") << qint64(-1) << 4 << QByteArray("\x01", 1);
}

void TestLauncher::damagedModuleIsUnloadable()
{
    QFETCH(qint64, keep);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    // Mapping a segment past the end of the file would kill the launcher (SIGBUS inside the loader):
    // a damaged file is refused like any library that cannot be loaded.
    const QString pelmira = FProgDir.path() + QString::fromLatin1("/Pelmira" OLVARO_MODULE_SUFFIX);
    QFile::remove(pelmira);
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH), pelmira));
    QFile file(pelmira);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The module must be bigger than 128 KB, so that even the 65536-byte cut loses more than half
    // of it.
    QVERIFY(file.size() > 65536 * 2);
    if (keep >= 0)
        QVERIFY(file.resize(keep));
    if (offset >= 0)
        QVERIFY(file.seek(offset) && file.write(bytes) == bytes.size());
    file.close();
    // CheckLibraryFile returns an empty string for a usable library and a reason otherwise; the
    // undamaged original must pass.
    const QString reason = ModuleLoader::CheckLibraryFile(pelmira);
    QVERIFY(!reason.isEmpty());
    QVERIFY(ModuleLoader::CheckLibraryFile(QString::fromLatin1(TEST_MODULE_PATH)).isEmpty());

    TOlvaroStarter form;
    // The check's own reason is the one logged, not whatever the loader said before.
    ExpectWarning(QString::fromLatin1("module library %1 not loaded - %1: %2").arg(pelmira, reason));
    ExpectQuietReturn(form, pelmira);
    QFile::remove(pelmira);
}

void TestLauncher::moduleRunsWithFoldersAndComesBack()
{
    QFile::remove(TessivaPath());
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH), TessivaPath()));
    TOlvaroStarter form;
    ProgDir = FProgDir.path();
    DataDir = QString::fromUtf8("/home/lerner/.local/share/Morvane/VIZ");
    form.show();
    // Minimised before the click: once the module is done, the launcher has to be visible again
    // and no longer minimised.
    form.showMinimized();
    form.AbwickBtnClick(nullptr);
    QVERIFY(Boxes.isEmpty());
    QVERIFY(form.isVisible());
    QVERIFY(!(form.windowState() & Qt::WindowMinimized));
    // Once the module's form has closed, the library is freed.
    QVERIFY(!ModuleLoader::IsLoaded(TessivaPath()));
}

void TestLauncher::helpOpenedInAModuleGoesWithIt()
{
    QFile::remove(TessivaPath());
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH), TessivaPath()));
    QTemporaryDir data;
    QFile page(data.filePath(QString::fromLatin1("Hilfe.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // With a page present, the test module asks for help both while it builds its form and in its
    // timer before it closes.
    page.write("<html><body><h2 id=\"fragenkatalog\">Fragenkatalog</h2></body></html>");
    page.close();
    TOlvaroStarter form;
    ProgDir = FProgDir.path();
    DataDir = data.path();
    form.show();
    form.AbwickBtnClick(nullptr);
    QVERIFY(Boxes.isEmpty());
    QVERIFY(!ModuleLoader::IsLoaded(TessivaPath()));
    // The module's help window was the module's: it went with its window, before its code was unloaded.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(w->objectName() != QLatin1String("HelpWindow"), "a help window outlived its module");
    // Pending events run after the check, and the launcher must still be visible once they are
    // processed.
    QCoreApplication::processEvents();
    QVERIFY(form.isVisible());
}

void TestLauncher::failingModuleIsReportedAfterUnload_data()
{
    // The test module fails in its form's creation (after the form made itself known to the module, as
    // the trainer's does), or later in one of its event handlers, as its data folder says.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("creating the form") << QString::fromLatin1("throw") << QString::fromLatin1("Testfehler im Modul");
    QTest::newRow("in an event handler") << QString::fromLatin1("throw in handler")
                                         << QString::fromLatin1("Testfehler im Ereignis");
}

void TestLauncher::failingModuleIsReportedAfterUnload()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    QFile::remove(TessivaPath());
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH), TessivaPath()));
    TOlvaroStarter form;
    ProgDir = FProgDir.path();
    // DataDir also steers the test module: "throw" fails in its form's constructor, "throw in
    // handler" in its first timer.
    DataDir = how;
    form.show();
    ExpectWarning(QString::fromLatin1("module library %1 failed: %2").arg(TessivaPath(), message));
    form.AbwickBtnClick(nullptr);
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes[0].Text, message);
    QCOMPARE(Boxes[0].Caption, QString::fromLatin1("Modulfehler"));
    QVERIFY(form.isVisible());
    // Even after a failure the library is freed and the launcher stays visible.
    QVERIFY(!ModuleLoader::IsLoaded(TessivaPath()));
    // The launcher goes on: the next start of the module is not taken for a failure.
    DataDir = QString::fromLatin1("/tmp");
    form.AbwickBtnClick(nullptr);
    QCOMPARE(Boxes.size(), 1);
}

void TestLauncher::failingLauncherHandlerIsReported()
{
    TOlvaroStarter form;
    form.show();
    ExpectWarning(QString::fromLatin1("failure in the launcher: Testfehler im Starter"));
    // Thrown from a queued call on the launcher's own form; QTRY_COMPARE keeps the event loop
    // running until the report appears.
    QTimer::singleShot(0, &form, [] { throw std::runtime_error("Testfehler im Starter"); });
    QTRY_COMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes[0].Text, QString::fromLatin1("Testfehler im Starter"));
    // Failures in the launcher itself use the application name as caption, not the module caption.
    QCOMPARE(Boxes[0].Caption, QCoreApplication::applicationName());
    QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
    QVERIFY(form.isVisible());
}

void TestLauncher::tooLongFolderIsRefused_data()
{
    QTest::addColumn<bool>("programFolder");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    // 255 bytes is the longest folder accepted and 256 the shortest refused, for both the data
    // folder and the program folder.
    QTest::newRow("data folder of 255") << false << 255 << false;
    QTest::newRow("data folder of 256") << false << 256 << true;
    QTest::newRow("program folder of 255") << true << 255 << false;
    QTest::newRow("program folder of 256") << true << 256 << true;
}

void TestLauncher::tooLongFolderIsRefused()
{
    QFETCH(bool, programFolder);
    QFETCH(int, length);
    QFETCH(bool, refused);
    // A program folder of exactly that many bytes that holds the module, built from short names.
    QString folder = FProgDir.path();
    if (programFolder) {
        while (folder.size() < length) {
            // Each round adds "/" and up to 100 letters, where room leaves space for the slash.
            // With a 30-byte start and 255 wanted, for example: 131, then 232, then room 22 adds
            // "/" plus 22 letters to reach 255.
            const qsizetype room = length - folder.size() - 1;
            folder += QLatin1Char('/') + QString(qMin<qsizetype>(room, 100), QLatin1Char('p'));
            // If exactly one byte were left, no "/x" name would fit, so a letter is dropped and
            // the next round adds "/p" to finish.
            if (length - folder.size() == 1)
                folder.chop(1); // a name of its own needs two bytes: "/" and a letter
        }
        // Counted in UTF-8 bytes, the unit of the limit.
        QCOMPARE(folder.toUtf8().size(), length);
        QVERIFY(QDir().mkpath(folder));
    }
    const QString module = folder + QString::fromLatin1("/Tessiva" OLVARO_MODULE_SUFFIX);
    QFile::remove(module);
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH), module));
    TOlvaroStarter form;
    ProgDir = folder;
    // In the data-folder rows DataDir is just that many 'd's; only its length counts, and no such
    // folder is created.
    DataDir = programFolder ? QString::fromLatin1("/data") : QString(length, QLatin1Char('d'));
    form.show();
    if (refused)
        ExpectWarning(QString::fromLatin1("module library %1 not started: folder longer than 255 bytes: %2")
                          .arg(module, programFolder ? ProgDir : DataDir));
    form.AbwickBtnClick(nullptr);
    if (refused) {
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Caption, QString::fromLatin1("Modulfehler"));
        QVERIFY(Boxes[0].Text.contains(QString::fromLatin1("255")));
        // The message names the limit and ends with the folder that broke it.
        QVERIFY(Boxes[0].Text.endsWith(programFolder ? ProgDir : DataDir));
        QVERIFY(form.isVisible());
        QVERIFY(!ModuleLoader::IsLoaded(module));
    } else {
        QVERIFY(Boxes.isEmpty());
    }
}

void TestLauncher::unloadableModuleIsLoggedOnce_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("no entry") << QString();
    QTest::newRow("not a library") << QString::fromLatin1("junk");
    QTest::newRow("cut short") << QString::fromLatin1("cut");
}

void TestLauncher::unloadableModuleIsLoggedOnce()
{
    QFETCH(QString, damage);
    // The program as a learner starts it: its own process, Qt's own message output. The trainer's
    // library cannot be used; the procedures module is the test module and runs.
    QTemporaryDir folder;
    const QString pelmira = folder.filePath(QString::fromLatin1("Pelmira" OLVARO_MODULE_SUFFIX));
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH), pelmira));
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH),
                        folder.filePath(QString::fromLatin1("Tessiva" OLVARO_MODULE_SUFFIX))));
    QFile file(pelmira);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (damage == QLatin1String("junk"))
        QVERIFY(file.resize(0) && file.write("not a library") > 0);
    else if (damage == QLatin1String("cut"))
        QVERIFY(file.resize(65536));
    file.close();
    // The undamaged copy fails for lack of its entry, while the damaged ones fail for whatever
    // reason CheckLibraryFile gives.
    const QString reason = damage.isEmpty() ? QString::fromLatin1("undefined symbol: ShowPelmira")
                                            : ModuleLoader::CheckLibraryFile(pelmira);
    QVERIFY(!reason.isEmpty());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these, the child prints messages in Qt's default "category: message" form, which the
    // lines below are matched against.
    env.remove(QString::fromLatin1("QT_MESSAGE_PATTERN"));
    env.remove(QString::fromLatin1("QT_LOGGING_RULES"));
    child.setProcessEnvironment(env);
    // Starts this same binary; main sees the option and runs StartModulesIn instead of the tests.
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1("--start-modules-in"), folder.path()});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(out, QString::fromLatin1("shown\nran\n"));
    QStringList lines;
    // Only lines naming the temporary folder are kept, since Qt or the platform may write other
    // lines to stderr.
    for (const QString& line : err.split(QLatin1Char('\n')))
        if (line.contains(folder.path()))
            lines.append(line);
    // One line, the trainer's; the procedures module ran without a word.
    QCOMPARE(lines.size(), 1);
    // The launcher's logging category comes first, then the library path; the line ends with the
    // reason.
    QVERIFY2(lines[0].startsWith(QString::fromLatin1("olvaro.launcher: module library ") + pelmira), qPrintable(err));
    QVERIFY2(lines[0].endsWith(pelmira + QString::fromLatin1(": ") + reason), qPrintable(err));
}

void TestLauncher::reloadStartsFresh()
{
    const QString path = QString::fromLatin1(TEST_MODULE_PATH);
    // Two load-and-free rounds straight through ModuleLoader: the counter starting at 1 again in
    // the second round shows the first copy's statics were discarded.
    for (int run = 0; run < 2; ++run) {
        ModuleLoader::THandle lib = ModuleLoader::LoadLibrary(path);
        QVERIFY2(lib, qPrintable(ModuleLoader::LastError()));
        auto counter = reinterpret_cast<int (*)()>(ModuleLoader::GetProcAddress(lib, "TestModuleCounter"));
        auto folders = reinterpret_cast<const char* (*)()>(ModuleLoader::GetProcAddress(lib, "TestModuleFolders"));
        auto entry = reinterpret_cast<TShowModuleProc>(ModuleLoader::GetProcAddress(lib, "ShowVIZCalls"));
        QVERIFY(counter && folders && entry);
        QCOMPARE(counter(), 1);
        QCOMPARE(counter(), 2);
        // Fresh folder copies are empty, so their joined form is only the separator.
        QCOMPARE(QString::fromUtf8(folders()), QString::fromLatin1("|"));
        // Null folders leave the copies as they are.
        entry(nullptr, nullptr, nullptr);
        QCOMPARE(QString::fromUtf8(folders()), QString::fromLatin1("|"));
        // Each non-null argument updates only its own copy.
        entry(nullptr, "/opt/olvaro", nullptr);
        QCOMPARE(QString::fromUtf8(folders()), QString::fromLatin1("/opt/olvaro|"));
        entry(nullptr, nullptr, "/data");
        QCOMPARE(QString::fromUtf8(folders()), QString::fromLatin1("/opt/olvaro|/data"));
        // Shown without a minimise button, with the others.
        auto shownFlags = reinterpret_cast<int (*)()>(ModuleLoader::GetProcAddress(lib, "TestModuleShownFlags"));
        QVERIFY(shownFlags);
        // The value is captured by the form's show handler, so it exists only once the entry has
        // shown the form.
        const Qt::WindowFlags flags(shownFlags());
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Runs pending deleteLater calls now, so no object made by the module's code is still
        // waiting to be deleted after the library is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModuleLoader::FreeLibrary(lib);
        QVERIFY2(!ModuleLoader::IsLoaded(path), "the module stayed in memory after unloading");
        // No mapping of the file remains in the address space.
        QCOMPARE(MappedRegionsOf(path), 0);
    }
}

void TestLauncher::audioLibraryOutlivesTheModule()
{
    const QString path = QString::fromLatin1(TEST_MODULE_PATH);
    // Part of a file name, matched as a substring against the maps.
    const QString audio = QString::fromLatin1("libQt6Multimedia");
    for (int run = 0; run < 2; ++run) {
        ModuleLoader::THandle lib = ModuleLoader::LoadLibrary(path);
        QVERIFY(lib);
        auto ask = reinterpret_cast<bool (*)()>(ModuleLoader::GetProcAddress(lib, "TestModuleAskForAudio"));
        QVERIFY(ask);
        // The result is not needed; the call only makes the module load the audio library.
        ask();
        QVERIFY(MappedRegionsOf(audio) > 0);
        ModuleLoader::FreeLibrary(lib);
        QVERIFY(!ModuleLoader::IsLoaded(path));
        // The audio library keeps its threads and registrations: it stays.
        QVERIFY(MappedRegionsOf(audio) > 0);
    }
}

void TestLauncher::repeatedCyclesDoNotGrow()
{
    QFile::remove(TessivaPath());
    QVERIFY(QFile::copy(QString::fromLatin1(TEST_MODULE_PATH), TessivaPath()));
    TOlvaroStarter form;
    ProgDir = FProgDir.path();
    DataDir = QString::fromLatin1("/data");
    form.show();
    // Ten runs first, so that one-off caches and lazily loaded libraries are in place before the
    // baseline is taken.
    for (int i = 0; i < 10; ++i)
        form.AbwickBtnClick(nullptr);
    const int regions = MappedRegions();
    const qint64 heap = HeapInUse();
    for (int i = 0; i < 100; ++i)
        form.AbwickBtnClick(nullptr);
    QVERIFY(Boxes.isEmpty());
    QVERIFY(!ModuleLoader::IsLoaded(TessivaPath()));
    // Allocator arenas may come and go a little; a module left behind per run would add hundreds.
    QVERIFY2(MappedRegions() <= regions + 20, qPrintable(QString::number(MappedRegions() - regions)));
    // Each run draws a 96 x 96 icon (36 KB); kept in Qt's picture cache, the runs would add 3.6 MB.
    QVERIFY2(HeapInUse() - heap < 1024 * 1024, qPrintable(QString::number(HeapInUse() - heap)));
}

void TestLauncher::maximisesOnlyOnce()
{
    TOlvaroStarter form;
    // ShowState 0 means not yet maximised; the client size is limited to 640 x 480 .. 1280 x 1024
    // from construction on.
    QCOMPARE(form.ShowState(), quint8(0));
    QCOMPARE(form.minimumSize(), QSize(640, 480));
    QCOMPARE(form.maximumSize(), QSize(1280, 1024));
    form.show();
    QCOMPARE(form.ShowState(), quint8(0)); // the message is posted, not handled yet
    // Once the posted message has been handled, ShowState is 1 and the window maximised. It stays
    // 1, so later shows do not maximise again.
    QTRY_COMPARE(form.ShowState(), quint8(1));
    QVERIFY(form.windowState() & Qt::WindowMaximized);
    // Restored by the learner, hidden and shown again around a module: it stays restored.
    form.showNormal();
    form.hide();
    form.show();
    // Two rounds give any message posted by the new show a chance to be handled before the check.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!(form.windowState() & Qt::WindowMaximized));
    QCOMPARE(form.ShowState(), quint8(1));
}

void TestLauncher::sizeLimitsIncludeTheFrameOnceShown()
{
    TOlvaroStarter form;
    form.show();
    QTRY_VERIFY(form.windowState() & Qt::WindowMaximized);
    form.showNormal();
    QTRY_VERIFY(!(form.windowState() & Qt::WindowMaximized));
    // The test platform frames its windows too, so the frame counts here as on a desktop.
    const QSize frame = form.frameGeometry().size() - form.size();
    QVERIFY(frame.width() > 0 && frame.height() > 0);
    // Once shown and framed, the client limits are the track sizes minus the frame, so the limits
    // plus the frame equal MinTrackSize and MaxTrackSize.
    QCOMPARE(form.minimumSize() + frame, TMainForm::MinTrackSize);
    QCOMPARE(form.maximumSize() + frame, TMainForm::MaxTrackSize);
    // Requests that are too large and too small are both clamped to the limits including the
    // frame.
    form.resize(2000, 2000);
    QTRY_COMPARE(form.frameGeometry().size(), TMainForm::MaxTrackSize);
    form.resize(100, 100);
    QTRY_COMPARE(form.frameGeometry().size(), TMainForm::MinTrackSize);
}

void TestLauncher::centresOnWideScreensOnly()
{
    TOlvaroStarter form;
    form.show();
    QTRY_VERIFY(form.windowState() & Qt::WindowMaximized);
    const QPoint before = form.pos();
    form.setScreenSizeOverride(QSize(1280, 1024));
    form.CenterOnWideScreen();
    // At 1280 x 1024 the screen is not wide enough, so the position stays.
    QCOMPARE(form.pos(), before);
    form.setScreenSizeOverride(QSize(1920, 1200));
    form.CenterOnWideScreen();
    const QRect frame = form.frameGeometry();
    // At 1920 x 1200 the frame is centred; a frame 1280 wide, for example, lands at x 320.
    QCOMPARE(frame.topLeft(), QPoint((1920 - frame.width()) / 2, (1200 - frame.height()) / 2));
    // Not maximised: nothing happens.
    form.showNormal();
    QTRY_VERIFY(!(form.windowState() & Qt::WindowMaximized));
    const QPoint normal = form.pos();
    form.CenterOnWideScreen();
    QCOMPARE(form.pos(), normal);
}

void TestLauncher::mutexesAreHeldAndPrivate()
{
    // The process id in the name keeps concurrent test runs from sharing lock files.
    const QString name = QString::fromLatin1("OlvaroTest%1").arg(QCoreApplication::applicationPid());
    const QString other = name + QString::fromLatin1("child");
    // The names' files would outlive the test in the shared temporary folder.
    const auto cleanUp = qScopeGuard([&] {
        for (const QString& n : {name, other})
            for (const QString& prefix : {QString(), QString::fromLatin1("Global\\")})
                QFile::remove(NamedMutex::PathFor(prefix + n));
    });
    QVERIFY(!NamedMutex::Exists(name));
    QVERIFY(NamedMutex::Create(name));
    QVERIFY(NamedMutex::Create(QString::fromLatin1("Global\\") + name));
    QVERIFY(NamedMutex::Exists(name));
    QVERIFY(NamedMutex::Exists(QString::fromLatin1("Global\\") + name));
    // Read and write bits for group and others must be clear on both lock files.
    const QFile::Permissions others = QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup;
    QCOMPARE(QFile::permissions(NamedMutex::PathFor(name)) & others, QFile::Permissions());
    QCOMPARE(QFile::permissions(NamedMutex::PathFor(QString::fromLatin1("Global\\") + name)) & others,
             QFile::Permissions());
    QVERIFY(NamedMutex::PathFor(name) != NamedMutex::PathFor(QString::fromLatin1("Global\\") + name));

    // Gone with the process that held it.
    QProcess child;
    // The shell takes a shared flock on the file of the other name and prints "held" once it has
    // it. Exists must see the lock while the process lives and report it gone once it is killed.
    child.start(QString::fromLatin1("/bin/sh"),
                {QString::fromLatin1("-c"),
                 QString::fromLatin1("exec 9>'%1'; flock -s 9; echo held; exec sleep 30").arg(NamedMutex::PathFor(other))});
    QVERIFY(child.waitForReadyRead(5000));
    QVERIFY(NamedMutex::Exists(other));
    child.kill();
    child.waitForFinished();
    QVERIFY(!NamedMutex::Exists(other));
}

void TestLauncher::secondStartFindsTheFirst()
{
    const QString title = QString::fromLatin1("Olvaro Test %1").arg(QCoreApplication::applicationPid());
    TSingleInstance first(title);
    // It never finds itself.
    QVERIFY(!first.ActivateRunning());
    QVERIFY(first.Listen());
    QSignalSpy asked(&first, &TSingleInstance::ActivationRequested);

    TSingleInstance second(title);
    // The second instance finds the first's socket and asks it to come forward, and the first
    // emits ActivationRequested once.
    QVERIFY(second.ActivateRunning());
    QTRY_COMPARE(asked.count(), 1);

    // The socket sits in a folder only this user can enter, not in the shared temporary folder.
    const QFileInfo socket(first.ServerName());
    QVERIFY(socket.exists());
    const QFileInfo folder(socket.absolutePath());
    // The folder belongs to the effective user, and all group and other permission bits are clear.
    QCOMPARE(folder.ownerId(), uint(::geteuid()));
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                     | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    QVERIFY(socket.absolutePath() != QDir::tempPath());
}

namespace {

// Sets the variables that tell displays apart for the time of a test.
struct TDisplayEnvironment
{
    // The three variables that decide which display an instance belongs to.
    const QList<QByteArray> Names{"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_ID"};
    // Values at construction; a null entry means the variable was unset, and it is unset again on
    // destruction.
    QList<QByteArray> Saved;
    TDisplayEnvironment()
    {
        for (const QByteArray& n : Names)
            Saved.append(qgetenv(n.constData()));
    }
    ~TDisplayEnvironment()
    {
        for (int i = 0; i < Names.size(); ++i)
            Saved[i].isNull() ? qunsetenv(Names[i].constData()) : qputenv(Names[i].constData(), Saved[i]);
    }
    // "DISPLAY=:1,XDG_SESSION_ID=4": the others unset.
    void Set(const QString& Settings) const
    {
        for (const QByteArray& n : Names)
            qunsetenv(n.constData());
        // Each pair is split at its first '='; thanks to SkipEmptyParts, an empty Settings leaves
        // all three unset.
        for (const QString& pair : Settings.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int eq = pair.indexOf(QLatin1Char('='));
            qputenv(pair.left(eq).toLatin1().constData(), pair.mid(eq + 1).toUtf8());
        }
    }
};

} // namespace

void TestLauncher::displaysRunTheirOwnCopy_data()
{
    QTest::addColumn<QString>("firstAt");
    QTest::addColumn<QString>("secondAt");
    QTest::addColumn<bool>("found");
    // ":1" and ":1.0" count as one display, while a different display number or Wayland name does
    // not.
    QTest::newRow("same X display") << "DISPLAY=:1" << "DISPLAY=:1" << true;
    QTest::newRow("same display, screen named") << "DISPLAY=:1" << "DISPLAY=:1.0" << true;
    QTest::newRow("other X display") << "DISPLAY=:1" << "DISPLAY=:2" << false;
    QTest::newRow("other Wayland display") << "WAYLAND_DISPLAY=wayland-0" << "WAYLAND_DISPLAY=wayland-1" << false;
    QTest::newRow("Wayland display with a path") << "WAYLAND_DISPLAY=/run/w/0" << "WAYLAND_DISPLAY=/run/w/0" << true;
    // A Wayland path of more than 120 characters; two such paths that differ only in the last
    // character must still be told apart.
    const QString longPath = QString::fromLatin1("WAYLAND_DISPLAY=/run/") + QString(120, QLatin1Char('w'));
    QTest::newRow("long Wayland path") << longPath + QLatin1Char('0') << longPath + QLatin1Char('0') << true;
    QTest::newRow("other long Wayland path") << longPath + QLatin1Char('0') << longPath + QLatin1Char('1') << false;
    QTest::newRow("same login session") << "XDG_SESSION_ID=3" << "XDG_SESSION_ID=3" << true;
    QTest::newRow("other login session") << "XDG_SESSION_ID=3" << "XDG_SESSION_ID=4" << false;
}

void TestLauncher::displaysRunTheirOwnCopy()
{
    QFETCH(QString, firstAt);
    QFETCH(QString, secondAt);
    QFETCH(bool, found);
    // Puts the display variables back when the test ends.
    const TDisplayEnvironment environment;
    const QString title = QString::fromLatin1("Olvaro Test %1").arg(QCoreApplication::applicationPid());
    environment.Set(firstAt);
    TSingleInstance first(title);
    QVERIFY(first.Listen());
    QSignalSpy asked(&first, &TSingleInstance::ActivationRequested);
    // The second instance is made under the other environment; ActivateRunning succeeds only when
    // both environments name the same display.
    environment.Set(secondAt);
    TSingleInstance second(title);
    QCOMPARE(second.ActivateRunning(), found);
    // When the first is not found, the second must be able to listen as well, which shows it uses
    // a socket of its own.
    if (found)
        QTRY_COMPARE(asked.count(), 1);
    else
        QVERIFY(second.Listen());
}

void TestLauncher::strangersAreNotTrusted()
{
    const QString title = QString::fromLatin1("Olvaro Test %1").arg(QCoreApplication::applicationPid());
    TSingleInstance first(title);
    QVERIFY(first.Listen());
    QSignalSpy asked(&first, &TSingleInstance::ActivationRequested);

    // A socket of another user is not asked and does not hold the start back.
    TSingleInstance second(title);
    // With another uid set as trusted, the first's socket, owned by the real user, is refused, and
    // the second reports that nothing is running.
    second.setTrustedUser(::geteuid() + 1);
    QVERIFY(!second.ActivateRunning());

    // A caller of another user is not heard.
    first.setTrustedUser(::geteuid() + 1);
    TSingleInstance third(title);
    // The result is ignored; the wait gives the first time to receive the request and drop it.
    third.ActivateRunning();
    QTest::qWait(100);
    QCOMPARE(asked.count(), 0);
    // Trusting the real user again lets the same caller through.
    first.setTrustedUser(::geteuid());
    QVERIFY(third.ActivateRunning());
    QTRY_COMPARE(asked.count(), 1);
}

void TestLauncher::leftoversAndRacesAreHandled()
{
    const QString title = QString::fromLatin1("Olvaro Test %1").arg(QCoreApplication::applicationPid());
    TSingleInstance first(title);
    // A plain file where the socket belongs (left over, or planted) is neither trusted nor in the way.
    QFile planted(first.ServerName());
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.close();
    QVERIFY(!first.ActivateRunning());
    // Listen succeeds despite the file in its way; errorString shows why it did not if it fails.
    QVERIFY2(first.Listen(), qPrintable(first.errorString()));
    QSignalSpy asked(&first, &TSingleInstance::ActivationRequested);

    // A copy that lost the race to listen is told so and hands over.
    TSingleInstance late(title);
    // Listening fails while the first holds the socket and leaves an error text, yet activating
    // the first still works.
    QVERIFY(!late.Listen());
    QVERIFY(!late.errorString().isEmpty());
    QVERIFY(late.ActivateRunning());
    QTRY_COMPARE(asked.count(), 1);
}

// The launcher's own application object: it is the one that catches what event handlers throw.
void TestLauncher::qtsOwnTextsAreGerman()
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Skipped when Qt's German catalogue is not installed, since the comparisons below could not
    // pass.
    if (!QFileInfo::exists(dir + QLatin1String("/qtbase_de.qm")))
        QSKIP("Qt's German texts are not installed (Debian package qt6-translations-l10n)");
    // Both texts come from Qt's own catalogues, so they show that Qt's German translations were
    // loaded.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromLatin1("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QString::fromLatin1("Drucken"));
}

// The launcher as a program with its modules in Folder: the trainer's button, then the procedures'
// button. Prints "shown" and "ran" when the window is back without a message after each.
int StartModulesIn(const QString& Folder)
{
    // A guard of its own, since this mode creates no test object.
    TScopedMessageBoxes boxes(Recorder);
    TOlvaroStarter form;
    // The folder from the command line is the program folder; /tmp as data folder lets the test
    // module run.
    ProgDir = Folder;
    DataDir = QString::fromLatin1("/tmp");
    form.show();
    form.FragenKBtnClick(nullptr);
    // The trainer's button is expected to return quietly even when its library cannot be used.
    if (form.isVisible() && Boxes.isEmpty())
        std::printf("shown\n");
    // The test module opens its window and closes it again at once.
    form.AbwickBtnClick(nullptr);
    if (form.isVisible() && Boxes.isEmpty())
        std::printf("ran\n");
    // Flushed before the form and application are torn down, so the parent reads both words.
    std::fflush(stdout);
    return 0;
}

int main(int argc, char* argv[])
{
    // The application object is created first in both modes.
    TDesktopApplication app(argc, argv);
    // The option and its folder must be the only two arguments; unloadableModuleIsLoggedOnce
    // starts the binary this way.
    if (argc == 3 && QByteArray(argv[1]) == "--start-modules-in")
        return StartModulesIn(QString::fromLocal8Bit(argv[2]));
    // Records this file's location for QTest's test-data lookup.
    QTEST_SET_MAIN_SOURCE_PATH
    TestLauncher test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_launcher.moc"
