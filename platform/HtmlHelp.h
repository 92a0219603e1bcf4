#pragma once

#include <QString>

// The help viewer: our form of the HTML Help call. A help file is handed to the desktop's opener;
// there are no help windows of our own, so closing them has nothing to do.
enum : int {
    HH_DISPLAY_TOPIC = 0,
    HH_DISPLAY_INDEX = 2,
    HH_HELP_CONTEXT = 15,
    HH_CLOSE_ALL = 18,
};

// Returns true when the file was handed on.
bool HtmlHelp(const QString& File, int Command, qintptr Data);
