/*
 * Builds the trainer's settings dialog and moves values between its check boxes and the stored and
 * module-wide settings. The constructor lays out five boxes, each named after the setting it
 * shows, then FormCreate loads the stored values. NoZeitClick keeps the warning box consistent
 * with the time box. ConfOKClick reads all five boxes, stores them, and only then applies them to
 * the module and refreshes the question form's time label. The dialog frees itself when it closes.
 */
#include "UBIconf.h"

#include "DialogPictures.h"
#include "Fonts.h"
#include "MV_Media.h"
#include "MessageBox.h"
#include "PelmiraLog.h"
#include "PicCombo.h"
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

// A box named after the stored value it shows.
QCheckBox* MakeBox(QWidget* Parent, TSetting Value, const char* Caption, int Top)
{
    // The object name comes from SettingName, so each box can be found by the setting it stands
    // for; it sits at x 21 and is sized to its caption.
    auto* box = new QCheckBox(QString::fromUtf8(Caption), Parent);
    box->setObjectName(SettingName(Value));
    box->move(21, Top);
    box->adjustSize();
    return box;
}

} // namespace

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

    NoZeit = MakeBox(GroupBox1, TSetting::NoZeit, "Bearbeitungszeit nicht berücksichtigen", 18);
    WEnde = MakeBox(GroupBox1, TSetting::WEnde, "Warnen vor Ablauf der Bearbeitungszeit", 59);
    // This default lasts only until FormCreate sets the stored value.
    WEnde->setChecked(true);
    NotSound = MakeBox(GroupBox1, TSetting::NotSound, "Klänge aus", 99);
    AutoNFr = MakeBox(GroupBox1, TSetting::AutoNFr, "Automatisch zum nächsten Fragebogen gehen", 122);
    // Hidden boxes still take part: ChosenSettings reads them, so an OK stores their values
    // unchanged.
    AutoNFr->hide();
    Mauswert = MakeBox(GroupBox1, TSetting::Mauswert, "Manuelle Auswertung  (nicht nach ENTER,", 145);
    Mauswert->hide();
    // The tab chain runs through the hidden boxes as well; hidden widgets are skipped by focus.
    setTabOrder(NoZeit, WEnde);
    setTabOrder(WEnde, NotSound);
    setTabOrder(NotSound, Mauswert);
    setTabOrder(Mauswert, AutoNFr);

    Label2 = new QLabel(QString::fromUtf8("(keine Soundkarte gefunden)"), GroupBox1);
    Label2->setObjectName(QString::fromUtf8("Label2"));
    // Red text on the group box; FormCreate hides it and shows it again only when no wave device
    // is found.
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

// A dialog opened from a question form uses that form; otherwise it falls back to the module's
// one, which may be null.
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

    // Without a wave device, sound goes off in the module at once and the box is locked checked.
    // An OK therefore stores NotSound as true.
    if (!WaveDevicePresent()) {
        TTrainerSettings silent = ModuleSettings();
        silent.NotSound = true;
        UseSettings(silent);
        NotSound->setChecked(true);
        NotSound->setEnabled(false);
        Label2->show();
    }

    // In the middle of the question form.
    if (const QWidget* form = QuestionForm()) {
        const QRect f = form->frameGeometry();
        // QRect::center uses right = left + width − 1. For a form framed at 0,0 with size
        // 1024×768, the center is (511,383); minus (168,94) places the dialog at (343,289).
        move(f.center() - QPoint(width() / 2, height() / 2));
    }
}

// Ignoring the working time clears and locks the warning box. Unchecking unlocks it but leaves it
// unchecked.
void TUBIconfig::NoZeitClick(QObject*)
{
    if (NoZeit->isChecked()) {
        WEnde->setChecked(false);
        WEnde->setEnabled(false);
    } else {
        WEnde->setEnabled(true);
    }
}

TTrainerSettings TUBIconfig::ChosenSettings() const
{
    TTrainerSettings s;
    s.NoZeit = NoZeit->isChecked();
    s.WEnde = WEnde->isChecked();
    s.NotSound = NotSound->isChecked();
    s.Mauswert = Mauswert->isChecked();
    s.AutoNFr = AutoNFr->isChecked();
    return s;
}

void TUBIconfig::ConfOKClick(QObject*)
{
    // The trainer takes the settings on only once they are stored: a failed write changes nothing.
    const TTrainerSettings chosen = ChosenSettings();
    QString error;
    if (!StoreSettings(chosen, error)) {
        // On failure the dialog stays open and neither the module nor the form changes.
        qCWarning(lcPelmira).noquote() << "settings not stored in" << RegistryFileName() << "-" << error;
        MessageBox(this, QString::fromUtf8("Die Einstellungen konnten nicht gespeichert werden."),
                   QString::fromUtf8("Programmeinstellungen"), TMsgIcon::Error);
        return;
    }
    UseSettings(chosen);

    // The form's time text is rebuilt from the new NoZeit, the run state flags, the chosen list
    // item and the remaining countdown.
    if (TfrmVIZFragen* form = QuestionForm()) {
        form->Label2->setText(SettingsTimeLabel(chosen.NoZeit, Paused, Idle, form->FBwahl->ItemIndex(),
                                                CountdownHours, CountdownMinutes, CountdownSeconds));
        form->Label2->adjustSize();
    }
    // WA_DeleteOnClose makes this close free the dialog.
    close();
}
