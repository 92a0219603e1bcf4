#include "InfoBoxes.h"

#include "Fonts.h"
#include "Hints.h"
#include "Image.h"
#include "KURL2.h"
#include "Panel.h"
#include "Screen.h"
#include "Timer.h"
#include "entschl.h"
#include "stylesb.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

// Free pixels between a box's icon and its title.
constexpr int IconGap = 8;

// A label at its place in the layout, sized to its text.
QLabel* MakeLabel(QWidget* Parent, const char* Name, const QString& Text, int Left, int Top, const QFont& Font,
                  const QColor& Colour)
{
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(QLatin1String(Name));
    Label->setTextFormat(Qt::PlainText);
    Label->setFont(Font);
    if (Colour.isValid()) {
        QPalette P = Label->palette();
        P.setColor(QPalette::WindowText, Colour);
        Label->setPalette(P);
    }
    Label->adjustSize();
    Label->move(Left, Top);
    return Label;
}

// Fixed client size, a title without frame buttons, freed when closed, centred on the screen.
void SetUpInformationBox(QDialog* Box, const QString& Caption, const QSize& ClientSize)
{
    Box->setWindowTitle(Caption);
    Box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->setFont(MakeFont(QStringLiteral("System"), -13, true));
    Box->setFixedSize(ClientSize);
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        Box->move(Area.center() - QPoint(ClientSize.width() / 2, ClientSize.height() / 2));
    }
}

// Raised inner and lowered outer bevel, as all panels of the two boxes.
TPanel* BevelledPanel(QWidget* Parent, const char* Name, const QRect& Bounds)
{
    auto* Panel = new TPanel(Parent);
    Panel->setObjectName(QLatin1String(Name));
    Panel->setGeometry(Bounds);
    Panel->setBevelInner(TPanel::bvRaised);
    Panel->setBevelOuter(TPanel::bvLowered);
    return Panel;
}

// "&Schließen" of both boxes; themed desktops draw it raised, not flat.
TStyleSpeedButton* CloseButton(QWidget* Parent, const char* Name, const QRect& Bounds, const TInfoBoxLook& Look)
{
    auto* Button = new TStyleSpeedButton(Parent);
    Button->setObjectName(QLatin1String(Name));
    Button->setGeometry(Bounds);
    Button->setCaption(QStringLiteral("&Schließen"));
    Button->setGlyph(Look.CloseGlyph);
    Button->setFlat(!Look.Themed);
    Button->setButtonStyle(TStyleSpeedButton::bsWin97);
    Button->setFont(MakeFont(QStringLiteral("Arial"), -12));
    setScreenCursor(Button, Look.CloseCursor);
    return Button;
}

// A link label; it takes the width of its text.
TKURL2* LinkLabel(QWidget* Parent, const char* Name, const QPoint& At, TKURL2::LinkType Kind, const QString& Text,
                  const QString& Hint, int Cursor)
{
    auto* Link = new TKURL2(Parent);
    Link->setObjectName(QLatin1String(Name));
    Link->setChoose(Kind);
    Link->setURLorEMAIL(Text);
    Link->move(At);
    setHint(Link, Hint);
    setScreenCursor(Link, Cursor);
    return Link;
}

} // namespace

TAboutBoxBase::TAboutBoxBase(QWidget* Owner, const TAboutBoxTexts& Texts)
    : QDialog(Owner)
{
    SetUpInformationBox(this, QStringLiteral(" Programminformation"), QSize(298, 268));
    const QColor Navy(0, 0, 0x80);

    Panel1 = BevelledPanel(this, "Panel1", QRect(8, 11, 281, 139));
    ProduktName = MakeLabel(Panel1, "ProduktName", QStringLiteral("Vavoduvuzadiv"), 88, 8,
                            MakeFont(QStringLiteral("MS Sans Serif"), -24, true), Qt::black);
    // The icon grows as far as the product name leaves room, and keeps its square shape.
    ProgramIcon = new TImage(Panel1);
    ProgramIcon->setGeometry(28, 13, qMin(73, ProduktName->x() - 28 - IconGap), 65);
    ProgramIcon->setStretch(true);
    ProgramIcon->setProportional(true);
    ProgramIcon->setPicture(Texts.Look.Icon);
    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("ZAD (IZA)"), 131, 42, MakeFont(QStringLiteral("MS Sans Serif"), -24, true),
                       Qt::black);
    Version = MakeLabel(Panel1, "Version", QStringLiteral("Version"), 16, 70, MakeFont(QStringLiteral("MS Sans Serif"), -16, true),
                        Navy);
    Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("2.5.03"), 83, 67, MakeFont(QStringLiteral("MS Sans Serif"), -19, true),
                       Navy);
    Label3 = MakeLabel(Panel1, "Label3", QStringLiteral("©"), 19, 90, MakeFont(QStringLiteral("System"), -16, true), Navy);
    Label4 = MakeLabel(Panel1, "Label4", UnscrambleText(Texts.ScrambledNotice), 33, 95,
                       MakeFont(QStringLiteral("System"), -16, true), Navy);

    Panel2 = BevelledPanel(this, "Panel2", QRect(8, 148, 281, 69));
    const QFont Arial = MakeFont(QStringLiteral("Arial"), -13);
    Label6 = MakeLabel(Panel2, "Label6", QStringLiteral("Betriebssystem:"), 16, 17, Arial, Qt::black);
    Label10 = MakeLabel(Panel2, "Label10", Texts.WindowsName, 120, 17, Arial, Navy);
    Label7 = MakeLabel(Panel2, "Label7", QStringLiteral("Beratung:"), 16, 40, Arial, Qt::black);
    Label9 = MakeLabel(Panel2, "Label9", Texts.Adviser, 88, 40, Arial, Qt::black);

    Panel3 = BevelledPanel(this, "Panel3", QRect(8, 215, 281, 46));
    BitBtn1 = CloseButton(Panel3, "BitBtn1", QRect(29, 8, 224, 30), Texts.Look);
    BitBtn1->setSpacing(5);
    connect(BitBtn1, &TStyleSpeedButton::OnClick, this, &TAboutBoxBase::BitBtn1Click);

    // Runs from creation: the ten seconds include the time before the box shows.
    Timer1 = new TTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &TTimer::OnTimer, this, &TAboutBoxBase::Timer1Timer);
}

void TAboutBoxBase::Timer1Timer(QObject*)
{
    Timer1->setEnabled(false);
    close();
}

void TAboutBoxBase::BitBtn1Click(QObject*)
{
    close();
}

TContactData MakerContact()
{
    TContactData Data;
    Data.Name = QStringLiteral("Morvane Lernsysteme");
    Data.Address[0] = QStringLiteral("Morvane GmbH");
    Data.Address[1] = QStringLiteral("Am Hafenbecken 7");
    Data.Address[2] = QStringLiteral("47119 Hafenstadt");
    Data.Phone = QStringLiteral("0203 / 555 01 20");
    Data.Fax = QStringLiteral("0203 / 555 01 29");
    Data.Mail = QStringLiteral("vhf@morvane.example");
    Data.Web = QStringLiteral("www.morvane.example");
    return Data;
}

TContactBoxBase::TContactBoxBase(QWidget* Owner, const TContactBoxTexts& Texts)
    : QDialog(Owner)
{
    SetUpInformationBox(this, QStringLiteral(" Kontakt"), QSize(327, 240));
    const TContactData& C = Texts.Contact;

    Panel1 = BevelledPanel(this, "Panel1", QRect(4, 6, 317, 228));
    IconN = new TImage(Panel1);
    IconN->setGeometry(20, 10, 50, 39);
    IconN->setStretch(true);
    IconN->setProportional(true);
    IconN->setPicture(Texts.Look.Icon);
    Label1 = MakeLabel(Panel1, "Label1", C.Name, 86, 15, MakeFont(QStringLiteral("Arial"), -19, true), Qt::blue);

    const QFont Caption = MakeFont(QStringLiteral("Arial"), -13, false, false, true);
    Label3 = MakeLabel(Panel1, "Label3", QStringLiteral("Hotline u. Adresse:"), 25, 55, Caption, Qt::black);
    Label7 = MakeLabel(Panel1, "Label7", QStringLiteral("Tel.:"), 25, 109, Caption, Qt::black);
    Label12 = MakeLabel(Panel1, "Label12", QStringLiteral("Fax.:"), 25, 127, Caption, Qt::black);
    Label10 = MakeLabel(Panel1, "Label10", QStringLiteral("eMail:"), 25, 145, Caption, Qt::black);
    Label11 = MakeLabel(Panel1, "Label11", QStringLiteral("Internet:"), 25, 163, Caption, Qt::black);

    const QFont Data = MakeFont(QStringLiteral("Arial"), -12, true);
    Label4 = MakeLabel(Panel1, "Label4", C.Address[0], 153, 55, Data, Qt::black);
    Label5 = MakeLabel(Panel1, "Label5", C.Address[1], 153, 71, Data, Qt::black);
    Label6 = MakeLabel(Panel1, "Label6", C.Address[2], 153, 86, Data, Qt::black);
    Label8 = MakeLabel(Panel1, "Label8", C.Phone, 153, 110, Data, Qt::black);
    Label9 = MakeLabel(Panel1, "Label9", C.Fax, 153, 128, Data, Qt::black);

    KURL21 = LinkLabel(Panel1, "KURL21", QPoint(153, 148), TKURL2::ltEMAIL, C.Mail,
                       QStringLiteral("Rufen Sie hier direkt\rIhren eMail-Client\rauf um eine Mail an\rMorvane zu senden|"),
                       Texts.LinkCursor);
    KURL22 = LinkLabel(Panel1, "KURL22", QPoint(153, 166), TKURL2::ltURL, C.Web,
                       QStringLiteral("Klicken Sie hier um\rMorvane im Intenet\rzu erreichen|"), Texts.LinkCursor);

    Bevel1 = new TPanel(Panel1);
    Bevel1->setGeometry(0, 191, 317, 37);
    Bevel1->setBevelOuter(TPanel::bvLowered);
    OKButton = CloseButton(Panel1, "OKButton", QRect(34, 195, 249, 28), Texts.Look);
    OKButton->setMargin(70);
    OKButton->setSpacing(20);
    connect(OKButton, &TStyleSpeedButton::OnClick, this, &TContactBoxBase::OKButtonClick);
}

void TContactBoxBase::OKButtonClick(QObject*)
{
    close();
}
