#include "CopyrVIZ.h"

#include "MV_WinInfo.h"
#include "Screen.h"
#include "entschl.h"
#include "start.h"

#include <QPainter>

namespace {

// The box stretches its icon over 73 x 65 pixels from 28,13 while the product name starts at 88: the
// window's picture, drawn edge to edge, would cover the name's first letter. A transparent margin on the
// right keeps the set left of the name.
QImage IconBesideName()
{
    const QImage icon = TfrmStart::WindowPicture();
    QImage padded(icon.width() * 11 / 8, icon.height() * 5 / 4, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    QPainter p(&padded);
    p.drawImage(0, (padded.height() - icon.height()) / 2, icon);
    return padded;
}

} // namespace

TAboutBoxVIZ::TAboutBoxVIZ(QWidget* Owner)
    : TAboutBoxBase(Owner, {QString::fromLatin1(ScrambledNotice), GetWindowsName(), QStringLiteral("Morvane Lernsysteme"),
                            {IconBesideName(), TfrmStart::ClosePicture(), crHandPoint, false}})
{
    setObjectName(QStringLiteral("AboutBoxVIZ"));
}
