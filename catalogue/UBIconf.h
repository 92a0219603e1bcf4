#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class TStyleSpeedButton;
namespace Pelmira {
struct TTrainerSettings;
}
class TfrmVIZFragen;

// The trainer's settings dialog: shows the five stored settings, lets the learner change three and
// stores all five at once with "&OK". There is no cancel button; the close box keeps what was stored.
class TUBIconfig : public QDialog
{
    Q_OBJECT

public:
    explicit TUBIconfig(QWidget* Owner = nullptr);

    QWidget* Panel1;
    QGroupBox* GroupBox1;
    QCheckBox* NoZeit;
    QCheckBox* WEnde;
    QCheckBox* NotSound;
    QCheckBox* AutoNFr;
    QCheckBox* Mauswert;
    QLabel* Label2;
    TStyleSpeedButton* ConfOK;

    void NoZeitClick(QObject* Sender);
    void ConfOKClick(QObject* Sender);

private:
    void FormCreate();
    // What the boxes say now.
    Pelmira::TTrainerSettings ChosenSettings() const;
    // The question form it was opened from (the module's one when it has no owner).
    TfrmVIZFragen* QuestionForm() const;
};
