/*
 * Sets up the contact box with the maker's contact, a hand cursor and the info-box look.
 */
#include "info.h"

#include "Copyr.h"
#include "Screen.h"
#include "UBIdata.h"

using namespace Pelmira;

TAboutBox1::TAboutBox1(QWidget* Owner)
    : TContactBoxBase(Owner, {MakerContact(), crHandPoint, InfoBoxLook()})
{
    setObjectName(QString::fromLatin1("AboutBox1"));
}
