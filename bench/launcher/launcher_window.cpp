// The launcher's own start: single-instance test, window creation (folders, mutexes, picture, layout,
// placement), show, first paint.
#include "DesktopApplication.h"
#include "FirstPaint.h"
#include "SingleInstance.h"
#include "UnitOlvarostarter.h"

#include <QScreen>

int main(int argc, char* argv[])
{
    using namespace Olvaro;
    PrepareLauncherStart();
    TDesktopApplication app(argc, argv);
    TSingleInstance instance(QString::fromLatin1("Lernprogramm Olvaro Bench"));
    if (instance.ActivateRunning())
        return 1;
    QCoreApplication::setApplicationName(QString::fromLatin1("Lernprogramm Olvaro Bench"));
    instance.Listen();
    TOlvaroStarter form;
    // On a screen larger than 1280 x 1024 "maximised" is the window's own state, in the middle.
    TFirstPaint watch(&form, [&form] {
        const QScreen* screen = form.screen();
        return form.Maximized() && screen
               && form.OuterGeometry() == MaximizedFrame(screen->availableGeometry(), TMainForm::MaxTrackSize);
    });
    form.show();
    return app.exec();
}
