#pragma once

#include <QUrl>

// Hands a web address, mail address or local file to the user's programs.
// Tests install a recording double; the program always uses the desktop's opener.
class TDesktopOpener
{
public:
    virtual ~TDesktopOpener() = default;
    virtual bool Open(const QUrl& Url) = 0;
};

TDesktopOpener& DesktopOpener();
// Replaces the opener (nullptr restores the real one); for tests.
void setDesktopOpener(TDesktopOpener* Opener);
