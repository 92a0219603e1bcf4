#include "DesktopApplication.h"

#include "HighDpi.h"
#include "MessageBox.h"
#include "ModuleEntry.h"

#include <QEventLoop>
#include <QTimer>

#include <exception>

namespace {

int& Unscaled(int& Argc)
{
    SwitchOffAutomaticScaling();
    return Argc;
}

} // namespace

TDesktopApplication::TDesktopApplication(int& Argc, char** Argv) : QApplication(Unscaled(Argc), Argv)
{
    RestoreScalingEnvironment();
}

bool TDesktopApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& e) {
        HandleException(QString::fromUtf8(e.what()));
    } catch (...) {
        HandleException(QString());
    }
    return false;
}

void TDesktopApplication::HandleException(const QString& Text)
{
    if (auto* loop = qobject_cast<QEventLoop*>(property(ModuleLoopProperty).value<QObject*>())) {
        // The first failure is the one worth telling; the launcher reports it once the module is gone.
        if (!property(ModuleErrorProperty).isValid())
            setProperty(ModuleErrorProperty, Text.isEmpty() ? QString::fromUtf8(UnknownModuleError) : Text);
        loop->quit();
        return;
    }
    const QString text = Text.isEmpty() ? QString::fromUtf8("Unbekannter Fehler.") : Text;
    // After the event, not inside it: the box runs an event loop of its own.
    QTimer::singleShot(0, this, [text] {
        MessageBox(QApplication::activeWindow(), text, QCoreApplication::applicationName(), TMsgIcon::Error);
    });
}
