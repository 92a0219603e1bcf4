#pragma once

#include "HtmlHelp.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <exception>

// The one symbol a module library exports.
#define OLVARO_EXPORT __attribute__((visibility("default")))

// What the launcher calls: application window handle, program folder, data folder (8-bit, zero-terminated,
// no trailing delimiter, or null). It returns when the module's window has closed.
using TShowModuleProc = void (*)(void* AHandle, const char* AProgDir, const char* ADataDir);

// Dynamic property of the application object through which a module hands the text of a failure to the
// launcher: an exception may not cross the entry, and the launcher reports it after the library is gone.
inline constexpr const char* ModuleErrorProperty = "olvaroModuleError";

// Dynamic property of the application object that holds the event loop of the module's window while it
// runs: an exception from one of the module's event handlers ends that loop (see TDesktopApplication).
inline constexpr const char* ModuleLoopProperty = "olvaroModuleLoop";
inline constexpr const char* UnknownModuleError = "Unbekannter Fehler im Modul.";

// Runs a module's main form modally until it closes. Defined in the platform library.
void ShowModal(QWidget* Form);
// Takes the minimise button from a window's frame; its other buttons stay.
void RemoveMinimizeButton(QWidget* Form);

// The steps every module entry performs: copy the folder strings (a null pointer leaves the copy as it
// is; the launcher's window handle has no use on this platform), create the main form, drop its minimise button, run it modally and
// destroy it again whatever happens. A failure is caught here and handed to the launcher.
template <class TForm>
void RunModuleEntry(void* /*AHandle*/, const char* AProgDir, const char* ADataDir,
                    QString& ProgDir, QString& DataDir, TForm*& FormRef)
{
    try {
        // Help windows the module opened are made of its code: they close before the entry returns,
        // whichever way it returns.
        struct TCloseHelp
        {
            ~TCloseHelp() { HtmlHelp(QString(), HH_CLOSE_ALL, 0); }
        } closeHelp;
        if (AProgDir)
            ProgDir = QString::fromUtf8(AProgDir);
        if (ADataDir)
            DataDir = QString::fromUtf8(ADataDir);
        // The form is known here only once it is whole: a constructor that fails has already freed it,
        // even when it had published itself in the module's form reference before it failed. A form
        // that deleted itself while it ran is not deleted again.
        QPointer<TForm> form;
        try {
            form = new TForm();
            FormRef = form;
            RemoveMinimizeButton(form);
            ShowModal(form);
        } catch (...) {
            delete form.data();
            FormRef = nullptr;
            throw;
        }
        delete form.data();
        FormRef = nullptr;
    } catch (const std::exception& e) {
        qApp->setProperty(ModuleErrorProperty, QString::fromUtf8(e.what()));
    } catch (...) {
        qApp->setProperty(ModuleErrorProperty, QString::fromUtf8(UnknownModuleError));
    }
}
