#include "UseHTMLHelp.h"

#include "Application.h"
#include "HtmlHelp.h"

THtmlHelpCall HtmlHelpCallFor(int Command, qintptr Data, const QString& HelpFile)
{
    switch (Command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        return {HelpFile, HH_HELP_CONTEXT, Data};
    case HELP_KEY:
        return {HelpFile, HH_DISPLAY_INDEX, Data};
    case HELP_QUIT:
        return {QString(), HH_CLOSE_ALL, 0};
    default:
        return {HelpFile, HH_DISPLAY_TOPIC, 0};
    }
}

TUseHTMLHelp::TUseHTMLHelp()
{
    Application().OnHelp = [this](int Command, qintptr Data, bool& CallHelp) {
        return HelpHook(Command, Data, CallHelp);
    };
}

TUseHTMLHelp::~TUseHTMLHelp()
{
    Application().OnHelp = nullptr;
}

bool TUseHTMLHelp::HelpHook(int Command, qintptr Data, bool& CallHelp)
{
    CallHelp = false;
    const THtmlHelpCall call = HtmlHelpCallFor(Command, Data, Application().HelpFile);
    HtmlHelp(call.File, call.Command, call.Data);
    return true;
}
