#include "DesktopApplication.h"
#include "OlvaroLog.h"
#include "SingleInstance.h"
#include "UnitOlvarostarter.h"

#include <QApplication>

#include <malloc.h>

int main(int argc, char* argv[])
{
    using namespace Olvaro;
    // Large blocks (pictures, a module's tables) each get pages of their own, which go back to the
    // system when they are freed. Left to itself the allocator raises this bound after such a block
    // is freed and then keeps the pages of the next ones, in whichever thread's heap they were made,
    // for the rest of the launcher's run.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The picture is decoded while the application connects to the display.
    PrepareLauncherStart();
    TDesktopApplication app(argc, argv);

    // Only one copy per user and display: a later start brings the running one to the front and ends
    // quietly.
    TSingleInstance instance(QString::fromLatin1("Lernprogramm Olvaro"));
    if (instance.ActivateRunning())
        return 0;
    QCoreApplication::setApplicationName(QString::fromLatin1("Lernprogramm Olvaro"));
    if (!instance.Listen()) {
        // Two starts at the same moment: the one that lost hands over to the other.
        if (instance.ActivateRunning())
            return 0;
        // Without the check the program still runs; later starts simply do not find this one.
        qCWarning(lcOlvaro).noquote() << "later starts will not find this one:" << instance.errorString();
    }

    TOlvaroStarter OlvaroStarter;
    QObject::connect(&instance, &TSingleInstance::ActivationRequested, &OlvaroStarter, [&OlvaroStarter] {
        // While a module runs the launcher stays hidden and the module's window comes to the front.
        if (OlvaroStarter.isVisible()) {
            OlvaroStarter.BringToFront();
        } else if (QWidget* module = QApplication::activeModalWidget()) {
            module->setWindowState(module->windowState() & ~Qt::WindowMinimized);
            module->raise();
            module->activateWindow();
        }
    });
    OlvaroStarter.show();
    const int result = app.exec();
    ProgDir.clear();
    DataDir.clear();
    return result;
}
