#pragma once

#include <QString>

// Routes the deliverable's help requests to the help viewer. Linking the unit installs the hook on the
// deliverable's own application object; it stays until the deliverable is unloaded.
class TUseHTMLHelp
{
public:
    TUseHTMLHelp();
    ~TUseHTMLHelp();

    bool HelpHook(int Command, qintptr Data, bool& CallHelp);
};

// The help viewer call a help command turns into.
struct THtmlHelpCall
{
    QString File;
    int Command;
    qintptr Data;
};
THtmlHelpCall HtmlHelpCallFor(int Command, qintptr Data, const QString& HelpFile);
