#include "Application.h"

TApplication& Application()
{
    static TApplication app;
    return app;
}

bool TApplication::HelpCommand(int Command, qintptr Data)
{
    bool callHelp = true;
    bool result = false;
    if (OnHelp)
        result = OnHelp(Command, Data, callHelp);
    // There is no built-in help engine to fall back on.
    return result;
}

bool TApplication::HelpContext(int Context)
{
    return HelpCommand(HELP_CONTEXT, Context);
}
