// The launcher's own start: single-instance test, window creation (folders, mutexes, picture, layout),
// show, first paint.
#include "FirstPaint.h"
#include "SingleInstance.h"
#include "UnitOlvarostarter.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The picture is decoded while the application connects to the display.
    PrepareLauncherStart();
    QApplication app(argc, argv);
    TSingleInstance instance(QString::fromLatin1("Lernprogramm Olvaro Bench"));
    if (instance.ActivateRunning())
        return 1;
    instance.Listen();
    TOlvaroStarter form;
    TFirstPaint watch(&form);
    form.show();
    return app.exec();
}
