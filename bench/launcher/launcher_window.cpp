// The launcher's own start as its window library runs it: single-instance test, window creation
// (folders, mutexes, picture, layout, placement), show, first paint.
#include "DesktopApplication.h"
#include "FirstPaint.h"
#include "ModuleEntry.h"
#include "SingleInstance.h"
#include "UnitOlvarostarter.h"

extern "C" OLVARO_EXPORT int OlvaroMain(int Argc, char** Argv, void (*FontConfigurationReady)())
{
    using namespace Olvaro;
    PrepareLauncherStart(FontConfigurationReady);
    int argc = Argc;
    TDesktopApplication app(argc, Argv);
    TSingleInstance instance(QString::fromLatin1("Lernprogramm Olvaro Bench"));
    if (instance.ActivateRunning())
        return 1;
    QCoreApplication::setApplicationName(QString::fromLatin1("Lernprogramm Olvaro Bench"));
    instance.Listen();
    TOlvaroStarter form;
    TFirstPaint watch(&form);
    form.show();
    return app.exec();
}
