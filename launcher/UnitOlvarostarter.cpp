#include "UnitOlvarostarter.h"

#include "DesktopApplication.h"
#include "Fonts.h"
#include "FormResizer.h"
#include "FormatSettings.h"
#include "HighDpi.h"
#include "HtmlHelp.h"
#include "Image.h"
#include "JpegImage.h"
#include "MV_BrowseFolder.h"
#include "MessageBox.h"
#include "ModuleLoader.h"
#include "NamedMutex.h"
#include "OlvaroLog.h"
#include "Paths.h"
#include "TransBtn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QScreen>

#include <cstring>
#include <future>

#include <malloc.h>

namespace Olvaro {

QString ProgDir;
QString DataDir;

namespace {

const int WM_MAXIMIZEONCE = TMainForm::WM_USER + 300;

// Copies a folder into one of the 256-character buffers handed to a module.
void CopyToBuffer(char (&Buffer)[256], const QByteArray& Text)
{
    const size_t n = qMin(size_t(Text.size()), sizeof(Buffer) - 1);
    std::memcpy(Buffer, Text.constData(), n);
    Buffer[n] = '\0';
}

// The picture's decoding, started once by whoever needs it first.
std::shared_future<QImage>& PictureDecoding()
{
    // No QObject (a QFile is one) may be made here: Qt takes the thread of the first one for the main
    // thread, and the application object made later in the real one then misdelivers its events.
    static std::shared_future<QImage> decoding = std::async(std::launch::async, [] {
        const QResource picture(QString::fromLatin1(":/Olvaro/background.jpg"));
        return picture.isValid() ? DecodeJpeg(picture.uncompressedData()) : QImage();
    });
    return decoding;
}

QFont ButtonFont()
{
    return MakeFont(QString::fromLatin1("Times New Roman"), -19, true);
}

QFont NoticeFont()
{
    return MakeFont(QString::fromLatin1("Times New Roman"), -21, true);
}

} // namespace

void PrepareLauncherStart()
{
    PictureDecoding();
}

int LauncherButtonFontSize(int W, int PixelsPerInch, int Previous)
{
    int size = Previous;
    if (PixelsPerInch <= 115) {
        if (W < 750) size = 12;
        if (W < 700) size = 11;
        if (W >= 800 && W < 900) size = 14;
        if (W >= 900 && W < 1100) size = 16;
        if (W >= 1100) size = 20;
    } else {
        if (W < 750) size = 11;
        if (W < 700) size = 10;
        if (W >= 800 && W < 900) size = 12;
        if (W >= 900) size = 14;
    }
    return size;
}

TOlvaroStarter::TOlvaroStarter(QWidget* Parent)
    : TMainForm(WM_MAXIMIZEONCE, LauncherCounting, Parent)
{
    setObjectName(QString::fromLatin1("OlvaroStarter"));
    setWindowTitle(QString::fromUtf8("Lernprogramm für das UKW Sprechfunkzeugnis (VIZ)"));
    setFont(MakeFont(QString::fromLatin1("MS Sans Serif"), -11));
    resize(792, 566);
    // The first text measured waits for the font database to be read and its face to be matched. That
    // is done on the side while the window is put together, so the start waits for the slower of the two.
    // Font engines are kept per thread: one measured here is loaded again for the window, so only one
    // is measured, for the database and the face matched to the family.
    FFontsReady = std::async(std::launch::async, [] { QFontMetrics(NoticeFont()).height(); });

    Image1 = new TImage(this);
    Image1->setObjectName(QString::fromLatin1("Image1"));
    Image1->setGeometry(0, 0, 792, 566);
    Image1->setStretch(true);
    Image1->setCenter(true);
    Image1->setPicture(PictureDecoding().get());

    Label1 = new QLabel(this);
    Label1->setObjectName(QString::fromLatin1("Label1"));
    Label1->setFont(NoticeFont());
    Label1->setStyleSheet(QString::fromLatin1("color: white; background: transparent;"));
    Label1->setText(QString::fromUtf8("© Morvane 2026"));
    Label1->move(612, 536);

    const struct {
        TTransparentBtn*& Button;
        const char* Name;
        const char* Caption;
        int Top;
    } buttons[] = {
        {FragenKBtn, "FragenKBtn", "Vavoduvuzadiv Binnenschifffahrtsfunk für das UKW Sprechfunkzeugnis (VIZ)", 53},
        {GeraetBtn, "GeraetBtn", "Gerätebedienung Binnenschifffahrtsfunk für das UKW Sprechfunkzeugnis (VIZ)", 150},
        {AbwickBtn, "AbwickBtn", "Verkehrsabwicklung Binnenschifffahrtsfunk für das UKW Sprechfunkzeugnis (VIZ)", 247},
        {AuxBtn, "AuxBtn", "Hilfe zum Programm", 344},
        {EndeBtn, "EndeBtn", "Programm beenden", 441},
    };
    for (const auto& b : buttons) {
        b.Button = new TTransparentBtn(this);
        b.Button->setObjectName(QString::fromLatin1(b.Name));
        b.Button->setGeometry(32, b.Top, 729, 70);
        b.Button->setCaption(QString::fromUtf8(b.Caption));
        b.Button->setCursor(Qt::PointingHandCursor);
        b.Button->setBevelWidth(2);
        b.Button->setFont(ButtonFont());
        QPalette pal = b.Button->palette();
        pal.setColor(QPalette::WindowText, Qt::yellow);
        b.Button->setPalette(pal);
    }
    // Measured last: by now the fonts are (nearly) ready; until then Qt's font lookup waits for the
    // reading under way on the side.
    Label1->adjustSize();
    FormRS = new TFormResizer(this);
    connect(FragenKBtn, &TTransparentBtn::OnClick, this, &TOlvaroStarter::FragenKBtnClick);
    connect(GeraetBtn, &TTransparentBtn::OnClick, this, &TOlvaroStarter::GeraetBtnClick);
    connect(AbwickBtn, &TTransparentBtn::OnClick, this, &TOlvaroStarter::AbwickBtnClick);
    connect(AuxBtn, &TTransparentBtn::OnClick, this, &TOlvaroStarter::AuxBtnClick);
    connect(EndeBtn, &TTransparentBtn::OnClick, this, &TOlvaroStarter::EndeBtnClick);
    connect(FormRS, &TFormResizer::PostResize, this, &TOlvaroStarter::FormRSPostResize);
    if (auto* app = qobject_cast<TDesktopApplication*>(QCoreApplication::instance()))
        connect(app, &TDesktopApplication::FailureReported, this,
                [](const QString& Text) { qCWarning(lcOlvaro).noquote() << "failure in the launcher:" << Text; });

    FormCreate();
}

TOlvaroStarter::~TOlvaroStarter()
{
    // The font database must not be read from the side while the application goes down.
    if (FFontsReady.valid())
        FFontsReady.wait();
}

void TOlvaroStarter::FormCreate()
{
    FShowState = 0;
    UseGermanFormats();
    ProgDir = ExcludeTrailingPathDelimiter(QCoreApplication::applicationDirPath());
    const QString dataHome = GetSpecialFolderPath(CSIDL_COMMON_APPDATA);
    if (dataHome.isEmpty())
        qCWarning(lcOlvaro) << "no data home (XDG_DATA_HOME and HOME unset or relative): the data folder is /Morvane/VIZ";
    // Cleaned so that a data home at the root gives "/Morvane/VIZ", not "//Morvane/VIZ".
    DataDir = QDir::cleanPath(ExcludeTrailingPathDelimiter(dataHome) + QString::fromLatin1("/Morvane/VIZ"));
    CreateRunningMutexes(QString::fromLatin1("OSU68009"));
    FormRS->RecordLayout();
    // Centred on the screen, as designed.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TOlvaroStarter::CreateRunningMutexes(const QString& Name)
{
    // Failures are of no consequence: nothing waits on these names, they only announce the program.
    for (const QString& name : {Name, QString::fromLatin1("Global\\") + Name}) {
        if (!NamedMutex::Create(name))
            qCWarning(lcOlvaro) << "cannot announce the program as" << NamedMutex::PathFor(name);
    }
}

int TOlvaroStarter::ScreenPixelsPerInch() const
{
    if (FPpiOverride > 0)
        return FPpiOverride;
    return ::ScreenPixelsPerInch(screen() ? screen() : QGuiApplication::primaryScreen());
}

void TOlvaroStarter::FormResize()
{
    FormRS->ResizeControls();
    CenterOnWideScreen();
}

void TOlvaroStarter::FormRSPostResize()
{
    Image1->resize(width(), height());
    // The notice sizes itself to its text; the resizer's scaling would cut it off.
    Label1->adjustSize();
    Label1->move(width() - Label1->width() - 10, height() - Label1->height() - 10);
    const int previous = FBandPoints > 0 ? FBandPoints : PointSizeForHeight(FragenKBtn->font().pixelSize());
    FBandPoints = LauncherButtonFontSize(OuterGeometry().width(), ScreenPixelsPerInch(), previous);
    // The band is chosen by the window's width alone; at a high resolution its size would run the
    // longest caption past both ends of its button. All five keep one size.
    const QList<TTransparentBtn*> buttons{FragenKBtn, GeraetBtn, AbwickBtn, AuxBtn, EndeBtn};
    const int CaptionMargin = 4; // clear of the bevel at each end
    const int size = LargestFittingSize(FBandPoints, 6, [&](int Points) {
        QFont f = FragenKBtn->font();
        f.setPointSize(Points);
        const QFontMetrics metrics(f, FragenKBtn);
        for (const TTransparentBtn* b : buttons)
            if (metrics.horizontalAdvance(b->Caption()) + 2 * CaptionMargin > b->CaptionWidth())
                return false;
        return true;
    });
    for (TTransparentBtn* b : buttons) {
        QFont f = b->font();
        if (f.pointSize() != size) {
            f.setPointSize(size);
            b->setFont(f);
        }
    }
}

void TOlvaroStarter::FragenKBtnClick(QObject* /*Sender*/)
{
    StartModule("/Pelmira" OLVARO_MODULE_SUFFIX, "ShowPelmira", FShowPelmira);
}

void TOlvaroStarter::GeraetBtnClick(QObject* /*Sender*/)
{
    StartModule("/Drumola" OLVARO_MODULE_SUFFIX, "ShowDrumola", FShowDrumola);
}

void TOlvaroStarter::AbwickBtnClick(QObject* /*Sender*/)
{
    StartModule("/Tessiva" OLVARO_MODULE_SUFFIX, "ShowVIZCalls", FShowVIZCalls);
}

void TOlvaroStarter::StartModule(const char* FileName, const char* EntryName, TShowModuleProc& Entry)
{
    const QString path = ProgDir + QString::fromLatin1(FileName);
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcOlvaro).noquote() << "module library" << path << "not found";
        MessageBox(this, QString::fromUtf8("Das angeforderte Modul konnte nicht gefunden werden."),
                   QString::fromLatin1("Modulfehler"), TMsgIcon::Error);
        return;
    }
    // The module gets both folders in buffers of 256 characters.
    const QByteArray progDir = ProgDir.toUtf8();
    const QByteArray dataDir = DataDir.toUtf8();
    if (progDir.size() > 255 || dataDir.size() > 255) {
        const QString& tooLong = progDir.size() > 255 ? ProgDir : DataDir;
        qCWarning(lcOlvaro).noquote() << "module library" << path << "not started: folder longer than 255 bytes:"
                                      << tooLong;
        MessageBox(this,
                   QString::fromUtf8("Das Modul kann nicht gestartet werden: Der Pfad des Programm- oder "
                                     "Datenordners ist länger als 255 Zeichen.\r")
                       + tooLong,
                   QString::fromLatin1("Modulfehler"), TMsgIcon::Error);
        return;
    }

    hide();
    Entry = nullptr;
    // A library that cannot be loaded or lacks its entry gives the learner no message, as it always
    // did: the window simply comes back. The loader's reason goes to the log.
    if (ModuleLoader::THandle library = ModuleLoader::LoadLibrary(path)) {
        Entry = reinterpret_cast<TShowModuleProc>(ModuleLoader::GetProcAddress(library, EntryName));
        if (Entry) {
            char progBuffer[256];
            char dataBuffer[256];
            CopyToBuffer(progBuffer, progDir);
            CopyToBuffer(dataBuffer, dataDir);
            qApp->setProperty(ModuleErrorProperty, QVariant());
            Entry(this, progBuffer, dataBuffer);
        } else {
            qCWarning(lcOlvaro).noquote() << "module library" << path << "has no entry" << EntryName
                                          << "-" << ModuleLoader::LastError();
        }
        // Objects the module left for later deletion must go while its code is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The module's icons and the style's drawings of its controls stay in the picture cache after
        // its windows are gone, each run with new keys, up to the cache's 10 MB: nothing would find
        // them again.
        QPixmapCache::clear();
        Entry = nullptr;
        ModuleLoader::FreeLibrary(library);
        // What the module freed goes back to the system, not only to the launcher's heap.
        malloc_trim(0);
    } else {
        qCWarning(lcOlvaro).noquote() << "module library" << path << "not loaded -" << ModuleLoader::LastError();
    }

    show();
    BringToFront();

    const QVariant error = qApp->property(ModuleErrorProperty);
    if (error.isValid()) {
        qApp->setProperty(ModuleErrorProperty, QVariant());
        qCWarning(lcOlvaro).noquote() << "module library" << path << "failed:" << error.toString();
        MessageBox(this, error.toString(), QString::fromLatin1("Modulfehler"), TMsgIcon::Error);
    }
}

void TOlvaroStarter::BringToFront()
{
    if (windowState() & Qt::WindowMinimized) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    } else {
        raise();
        activateWindow();
    }
}

void TOlvaroStarter::AuxBtnClick(QObject* /*Sender*/)
{
    const QString helpFile = DataDir + QString::fromLatin1("/Hilfe.html");
    if (!HtmlHelp(helpFile, HH_DISPLAY_TOPIC, 0)) {
        qCWarning(lcOlvaro).noquote() << "help page" << helpFile << "not shown";
        MessageBox(this, QString::fromUtf8("Die Hilfe zum Programm wurde nicht gefunden:\r") + helpFile,
                   QString::fromLatin1("Hilfe"), TMsgIcon::Information);
    }
}

void TOlvaroStarter::EndeBtnClick(QObject* /*Sender*/)
{
    close();
}

void TOlvaroStarter::FormClose()
{
    // Help windows of the program go with it.
    HtmlHelp(QString(), HH_CLOSE_ALL, 0);
}

} // namespace Olvaro
