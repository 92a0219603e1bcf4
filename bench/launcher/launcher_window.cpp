// The launcher's own start: single-instance test, window creation (folders, mutexes, picture, layout),
// show, first paint.
#include "FirstPaint.h"
#include "ModuleEntry.h"
#include "SingleInstance.h"
#include "UnitOlvarostarter.h"

#include <QApplication>

extern "C" OLVARO_EXPORT int OlvaroMain(int Argc, char** Argv, void (*FontConfigurationReady)())
{
    // The picture is decoded while the application connects to the display.
    PrepareLauncherStart(FontConfigurationReady);
    int argc = Argc;
    QApplication app(argc, Argv);
    TSingleInstance instance(QString::fromLatin1("Lernprogramm Olvaro Bench"));
    if (instance.ActivateRunning())
        return 1;
    instance.Listen();
    TOlvaroStarter form;
    TFirstPaint watch(&form);
    form.show();
    return app.exec();
}
