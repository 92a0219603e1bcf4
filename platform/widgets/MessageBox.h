#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

enum class TMsgIcon { None, Error, Warning, Information, Question };

// A message box with a German caption, an icon and an OK button, shown modally over Owner.
// A carriage return in the text is shown as a line break. Returns the pressed button.
QMessageBox::StandardButton MessageBox(QWidget* Owner, const QString& Text, const QString& Caption,
                                       TMsgIcon Icon,
                                       QMessageBox::StandardButtons Buttons = QMessageBox::Ok);

// What one box is asked to show.
struct TMessageBoxCall
{
    QString Text;
    QString Caption;
    TMsgIcon Icon;
};

// Shows the boxes: the program Qt's modal box, tests a recorder, so that nothing waits for a click.
class TMessageBoxShower
{
public:
    virtual ~TMessageBoxShower() = default;
    virtual QMessageBox::StandardButton Show(QWidget* Owner, const TMessageBoxCall& Call,
                                             QMessageBox::StandardButtons Buttons) = 0;
};

TMessageBoxShower& MessageBoxShower();
// Replaces the shower (nullptr restores Qt's box); for tests.
void setMessageBoxShower(TMessageBoxShower* Shower);
