#include "UBIconf.h"

#include "Countdown.h"
#include "DialogPictures.h"
#include "Fonts.h"
#include "MV_Media.h"
#include "MessageBox.h"
#include "PicCombo.h"
#include "QuestionSheets.h"
#include "Registry.h"
#include "TrainerSettings.h"
#include "UBIdata.h"
#include "VIZFragen.h"
#include "stylesb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

using namespace Pelmira;

namespace {

QString Flag(bool Value)
{
    return QString::fromLatin1(Value ? "true" : "false");
}

QCheckBox* MakeBox(QWidget* Parent, const char* Name, const char* Caption, int Top)
{
    auto* box = new QCheckBox(QString::fromUtf8(Caption), Parent);
    box->setObjectName(QString::fromUtf8(Name));
    box->move(21, Top);
    box->adjustSize();
    return box;
}

} // namespace

namespace Pelmira {

QString SettingsTimeLabel(bool NoZeit, bool Paused, bool Idle, int ListIndex, int Hours, int Minutes, int Seconds)
{
    if (NoZeit)
        return QString::fromUtf8(Paused ? "Keine Zeitvorgabe, Status: Pause"
                    : Idle ? "Keine Zeitvorgabe, Status: Warte"
                           : "Keine Zeitvorgabe, Status: Fragebearbeitung");
    // Before a start the countdown holds both presets at once; the set's own preset is what waits.
    if (Idle)
        return WaitingTimeText(false, ListIndex);
    if (HoursMode(ListIndex))
        return RemainingTimeText(TCountdown{Seconds, Minutes, Hours}, true);
    // Unlike the countdown's own line, this one ends in a lower-case " min" until the next tick.
    return QString::fromUtf8("Verbleibende Zeit: ") + QString::asprintf("%.2d:%.2d", Minutes, Seconds) + QString::fromUtf8(" min");
}

} // namespace Pelmira

TUBIconfig::TUBIconfig(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QString::fromUtf8("UBIconfig"));
    setWindowTitle(QString::fromUtf8("Programmeinstellungen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(MakeFont(QString::fromUtf8("Arial"), -13));
    setFixedSize(337, 188);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QString::fromUtf8("Panel1"));
    Panel1->setGeometry(rect());
    GroupBox1 = new QGroupBox(Panel1);
    GroupBox1->setObjectName(QString::fromUtf8("GroupBox1"));
    GroupBox1->setGeometry(10, 9, 317, 168);

    NoZeit = MakeBox(GroupBox1, "NoZeit", "Bearbeitungszeit nicht berücksichtigen", 18);
    WEnde = MakeBox(GroupBox1, "WEnde", "Warnen vor Ablauf der Bearbeitungszeit", 59);
    WEnde->setChecked(true);
    NotSound = MakeBox(GroupBox1, "NotSound", "Klänge aus", 99);
    AutoNFr = MakeBox(GroupBox1, "AutoNFr", "Automatisch zum nächsten Fragebogen gehen", 122);
    AutoNFr->hide();
    Mauswert = MakeBox(GroupBox1, "Mauswert", "Manuelle Auswertung  (nicht nach ENTER,", 145);
    Mauswert->hide();
    setTabOrder(NoZeit, WEnde);
    setTabOrder(WEnde, NotSound);
    setTabOrder(NotSound, Mauswert);
    setTabOrder(Mauswert, AutoNFr);

    Label2 = new QLabel(QString::fromUtf8("(keine Soundkarte gefunden)"), GroupBox1);
    Label2->setObjectName(QString::fromUtf8("Label2"));
    QPalette red = Label2->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label2->setPalette(red);
    Label2->move(126, 99);
    Label2->adjustSize();

    ConfOK = new TStyleSpeedButton(GroupBox1);
    ConfOK->setObjectName(QString::fromUtf8("ConfOK"));
    ConfOK->setGeometry(96, 132, 121, 22);
    ConfOK->setCaption(QString::fromUtf8("&OK"));
    ConfOK->setGlyph(OkGlyph());
    ConfOK->setFlat(true);
    ConfOK->setButtonStyle(TStyleSpeedButton::bsWin97);
    ConfOK->setFont(MakeFont(QString::fromUtf8("Arial"), -12));
    ConfOK->setSpacing(6);

    // Checking the box from code counts as a click, as the stored value does when it is read.
    connect(NoZeit, &QCheckBox::toggled, this, [this] { NoZeitClick(NoZeit); });
    connect(ConfOK, &TStyleSpeedButton::OnClick, this, &TUBIconfig::ConfOKClick);

    FormCreate();
}

TfrmVIZFragen* TUBIconfig::QuestionForm() const
{
    auto* form = qobject_cast<TfrmVIZFragen*>(parentWidget());
    return form ? form : frmVIZFragen;
}

void TUBIconfig::FormCreate()
{
    Label2->hide();
    if (Themed)
        ConfOK->setFlat(false);

    // Checked in this order: checking NoZeit takes WEnde's mark, which the stored one then sets again.
    const TTrainerSettings stored = StoredSettings();
    NoZeit->setChecked(stored.NoZeit);
    WEnde->setChecked(stored.WEnde);
    NotSound->setChecked(stored.NotSound);
    Mauswert->setChecked(stored.Mauswert);
    AutoNFr->setChecked(stored.AutoNFr);

    if (!WaveDevicePresent()) {
        Pelmira::NotSound = true;
        NotSound->setChecked(true);
        NotSound->setEnabled(false);
        Label2->show();
    }

    // In the middle of the question form.
    if (const QWidget* form = QuestionForm()) {
        const QRect f = form->frameGeometry();
        move(f.center() - QPoint(width() / 2, height() / 2));
    }
}

void TUBIconfig::NoZeitClick(QObject*)
{
    if (NoZeit->isChecked()) {
        WEnde->setChecked(false);
        WEnde->setEnabled(false);
    } else {
        WEnde->setEnabled(true);
    }
}

void TUBIconfig::ConfOKClick(QObject*)
{
    // All five go into one replacement of the settings file, and the trainer takes them on only once
    // they are stored: a failed write changes nothing.
    try {
        TRegistry reg;
        reg.OpenKey(SettingsKey(), true);
        reg.WriteStrings({{QString::fromUtf8("NoZeit"), Flag(NoZeit->isChecked())},
                          {QString::fromUtf8("WEnde"), Flag(WEnde->isChecked())},
                          {QString::fromUtf8("NotSound"), Flag(NotSound->isChecked())},
                          {QString::fromUtf8("Mauswert"), Flag(Mauswert->isChecked())},
                          {QString::fromUtf8("AutoNFr"), Flag(AutoNFr->isChecked())}});
        reg.CloseKey();
    } catch (const ERegistryException&) {
        MessageBox(this, QString::fromUtf8("Die Einstellungen konnten nicht gespeichert werden."), QString::fromUtf8("Programmeinstellungen"),
                   TMsgIcon::Error);
        return;
    }

    Pelmira::NoZeit = NoZeit->isChecked();
    Pelmira::WEnde = WEnde->isChecked();
    Pelmira::NotSound = NotSound->isChecked();
    Pelmira::Mauswert = Mauswert->isChecked();
    Pelmira::AutoNFr = AutoNFr->isChecked();

    if (TfrmVIZFragen* form = QuestionForm()) {
        form->Label2->setText(SettingsTimeLabel(Pelmira::NoZeit, Paused, Idle, form->FBwahl->ItemIndex(),
                                                CountdownHours, CountdownMinutes, CountdownSeconds));
        form->Label2->adjustSize();
    }
    close();
}
