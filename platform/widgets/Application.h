#pragma once

#include <QString>

#include <functional>

class QWidget;

// The application object of one deliverable. The launcher and every module library link their
// own copy, so each holds its own window handle, help file and help event.
struct TApplication
{
    QString HelpFile;
    // Help event: gets a help command and its data; sets CallHelp to false when it handled it.
    std::function<bool(int Command, qintptr Data, bool& CallHelp)> OnHelp;

    bool HelpCommand(int Command, qintptr Data);
    bool HelpContext(int Context);
};

TApplication& Application();

// Help commands as the help event receives them.
enum : int {
    HELP_CONTEXT = 1,
    HELP_QUIT = 2,
    HELP_CONTEXTPOPUP = 8,
    HELP_KEY = 257,
};
