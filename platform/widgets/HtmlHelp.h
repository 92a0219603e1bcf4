#pragma once

#include <QList>
#include <QString>

// The help viewer: our form of the HTML Help call. A help page is shown in the program's own help
// window (THelpWindow); context numbers open the section of the page that belongs to them.
enum : int {
    HH_DISPLAY_TOPIC = 0,
    HH_DISPLAY_INDEX = 2,
    HH_HELP_CONTEXT = 15,
    HH_CLOSE_ALL = 18,
};

// Help context numbers the deliverables ask for.
enum : int {
    HelpContextCatalogue = 3000,
    HelpContextSimulator = 4000,
    HelpContextProcedures = 5000,
};

// The section (anchor) of the help page a context number opens; empty for an unknown number (the top).
QString HelpAnchorForContext(int Context);

// Returns true when the page is shown (or, for HH_CLOSE_ALL, the windows are closed); false when there
// is no help file or it cannot be read.
bool HtmlHelp(const QString& File, int Command, qintptr Data);

class THelpWindow;
// The help windows open in this deliverable; for tests.
QList<THelpWindow*> HelpWindows();
