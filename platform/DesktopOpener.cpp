#include "DesktopOpener.h"

#include <QDesktopServices>

namespace {

class TSystemOpener : public TDesktopOpener
{
public:
    bool Open(const QUrl& Url) override { return QDesktopServices::openUrl(Url); }
};

TDesktopOpener* FOpener = nullptr;

} // namespace

TDesktopOpener& DesktopOpener()
{
    static TSystemOpener systemOpener;
    return FOpener ? *FOpener : systemOpener;
}

void setDesktopOpener(TDesktopOpener* Opener)
{
    FOpener = Opener;
}
