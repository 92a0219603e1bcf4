#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QWidget;
class TStyleSpeedButton;
class TfrmStart;

// The simulator's settings: key beeps on or off, and the reset of the learner's channel names and call
// channels. Every change goes into the options file at once.
class TStartConfig : public QDialog
{
    Q_OBJECT

public:
    // Simulator: the running window whose state the dialog changes along with the file.
    explicit TStartConfig(TfrmStart* Simulator, QWidget* Parent = nullptr);

    QWidget* Panel1;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QCheckBox* NotSound;
    QLabel* Label2;
    TStyleSpeedButton* reset;
    QLabel* Label1;
    TStyleSpeedButton* StyleSpeedButton1;
    TStyleSpeedButton* ConfOK;

    void ConfOKClick(QObject* Sender);
    void resetClick(QObject* Sender);
    void StyleSpeedButton1Click(QObject* Sender);

private:
    void FormCreate();

    TfrmStart* FSimulator;
};
