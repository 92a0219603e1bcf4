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

// Tests replace the box with a recorder so that nothing waits for a click.
struct TMessageBoxCall
{
    QString Text;
    QString Caption;
    TMsgIcon Icon;
};
using TMessageBoxHook = QMessageBox::StandardButton (*)(const TMessageBoxCall& Call);
void SetMessageBoxHook(TMessageBoxHook Hook);
