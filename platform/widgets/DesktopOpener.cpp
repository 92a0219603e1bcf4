/*
 * Holds one replaceable opener: by default a TSystemOpener that hands each address to
 * QDesktopServices, and whatever setDesktopOpener installs otherwise.
 */
#include "DesktopOpener.h"

#include "Seam.h"

#include <QDesktopServices>

namespace {

class TSystemOpener : public TDesktopOpener
{
public:
    bool Open(const QUrl& Url) override { return QDesktopServices::openUrl(Url); }
};

TSeam<TDesktopOpener, TSystemOpener> FOpener;

} // namespace

TDesktopOpener& DesktopOpener()
{
    return FOpener.Current();
}

void setDesktopOpener(TDesktopOpener* Opener)
{
    FOpener.Install(Opener);
}
