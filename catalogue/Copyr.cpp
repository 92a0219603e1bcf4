#include "Copyr.h"

#include "DialogPictures.h"
#include "MV_WinInfo.h"
#include "UBIdata.h"
#include "VIZFragen.h"
#include "entschl.h"

#include <QIcon>

using namespace Pelmira;

namespace Pelmira {

TInfoBoxLook InfoBoxLook()
{
    return {FormIcon(), CloseGlyph(), 3, Themed};
}

QImage FormIcon()
{
    // A copy, so that the box keeps its picture whatever happens to the form.
    if (frmVIZFragen && !frmVIZFragen->windowIcon().isNull())
        return frmVIZFragen->windowIcon().pixmap(32, 32).toImage();
    return ModuleIcon();
}

} // namespace Pelmira

TAboutBox::TAboutBox(QWidget* Owner)
    : TAboutBoxBase(Owner, {QString::fromLatin1(ScrambledNotice), GetWindowsName(), QString::fromLatin1("Jan Morvane"),
                            InfoBoxLook()})
{
    setObjectName(QString::fromLatin1("AboutBox"));
}
