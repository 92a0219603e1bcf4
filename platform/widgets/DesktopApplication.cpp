#include "DesktopApplication.h"

#include "HighDpi.h"
#include "MessageBox.h"
#include "ModuleEntry.h"

#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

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
    // The program speaks German whatever the desktop's language: Qt's own dialogs and menus too (the
    // print dialog, an edit field's context menu), as far as the system has Qt's German texts.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::German, QLocale::Germany), QString::fromLatin1("qtbase"),
                      QString::fromLatin1("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    else
        delete qtTexts;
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
    Q_EMIT FailureReported(text);
    // After the event, not inside it: the box runs an event loop of its own.
    QTimer::singleShot(0, this, [text] {
        MessageBox(QApplication::activeWindow(), text, QCoreApplication::applicationName(), TMsgIcon::Error);
    });
}
