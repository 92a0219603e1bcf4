// A stand-in module for the launcher tests: a main form that closes itself at once, module-wide state to
// see whether a reload starts fresh, and ways to make the entry or one of its event handlers fail.
#include "Hints.h"
#include "HtmlHelp.h"
#include "MainForm.h"
#include "ModuleEntry.h"
#include "Screen.h"
#include "Timer.h"
#include "WaveSound.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTimer>

#include <stdexcept>

namespace {

QString ProgDir;
QString DataDir;

class TTestForm;
TTestForm* TestForm = nullptr;

class TTestForm : public TMainForm
{
public:
    TTestForm() : TMainForm(WM_USER + 399, ModuleCounting)
    {
        // As the trainer's form does: known to the module before its creation handler runs, which may fail.
        TestForm = this;
        if (DataDir == QLatin1String("throw"))
            throw std::runtime_error("Testfehler im Modul");
        // A widget with a font, a timer and a label: things Qt could keep pointers to.
        setFont(QFont(QString::fromLatin1("Times New Roman"), 12));
        // Help asked for while the window is being made (nothing modal yet) and while it runs, then
        // the module closes.
        const QString page = DataDir + QString::fromLatin1("/Hilfe.html");
        if (QFileInfo(page).isFile())
            HtmlHelp(page, HH_DISPLAY_TOPIC, 0);
        if (DataDir == QLatin1String("throw in handler"))
            QTimer::singleShot(0, this, [] { throw std::runtime_error("Testfehler im Ereignis"); });
        else
            QTimer::singleShot(0, this, [this, page] {
                if (QFileInfo(page).isFile())
                    HtmlHelp(page, HH_HELP_CONTEXT, HelpContextCatalogue);
                close();
            });
        // Module-wide platform state that has to go with the library: the hint tracker filters every
        // event of the process, the screen holds the module's cursors, the timers keep a list.
        ApplicationHints().setHint(QStringLiteral("Testmodul"));
        QPixmap Cursor(16, 16);
        Cursor.fill(Qt::red);
        Screen().setCursors(3, QCursor(Cursor));
        setScreenCursor(this, 3);
        (new TTimer(this))->setInterval(50);
        // An icon drawn at another size, as a module's toolbar draws its pictures: Qt keeps the drawing
        // in its picture cache, under a key no later run asks for again.
        QImage picture(128, 128, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::blue);
        const QIcon icon(QPixmap::fromImage(picture));
        setWindowIcon(icon);
        icon.pixmap(QSize(96, 96));
    }

    static inline Qt::WindowFlags ShownFlags;

protected:
    void FormShow() override
    {
        ShownFlags = windowFlags();
        TMainForm::FormShow();
    }
};

} // namespace

// Exported with default visibility on purpose: such a function's static would be a GNU unique symbol
// and pin the library in memory, unless the build avoids them.
OLVARO_EXPORT inline int& ModuleCounter()
{
    static int counter = 0;
    return counter;
}

extern "C" OLVARO_EXPORT void ShowVIZCalls(void* AHandle, const char* AProgDir, const char* ADataDir)
{
    RunModuleEntry(AHandle, AProgDir, ADataDir, ProgDir, DataDir, TestForm);
}

extern "C" OLVARO_EXPORT int TestModuleCounter()
{
    return ++ModuleCounter();
}

// The folder strings as the module holds them now.
extern "C" OLVARO_EXPORT const char* TestModuleFolders()
{
    static QByteArray text;
    text = (ProgDir + QLatin1Char('|') + DataDir).toUtf8();
    return text.constData();
}

// Asks for the audio devices, as a module with sounds does at its start.
extern "C" OLVARO_EXPORT bool TestModuleAskForAudio()
{
    const bool present = WaveOutput().DevicePresent();
    ReleaseWaveOutput();
    return present;
}

// The frame flags the form had when it was shown.
extern "C" OLVARO_EXPORT int TestModuleShownFlags()
{
    return int(TTestForm::ShownFlags);
}
