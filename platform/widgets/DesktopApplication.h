#pragma once

#include <QApplication>

// The launcher's application object, which the modules share since they run in its process. Nothing is
// scaled for the screen (the forms are laid out in pixels), and an exception thrown from an event
// handler stops here: Qt cannot let it through its event loop. One from a module's handler ends the
// module's window and is reported by the launcher as a failed start is; one from the launcher's own
// handlers is reported in a message box.
class TDesktopApplication : public QApplication
{
    Q_OBJECT

public:
    TDesktopApplication(int& Argc, char** Argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

Q_SIGNALS:
    // A failure of the launcher's own handlers is about to be shown in a message box; the launcher
    // writes it to its log.
    void FailureReported(const QString& Text);

private:
    void HandleException(const QString& Text);
};
