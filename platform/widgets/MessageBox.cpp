#include "MessageBox.h"

#include "Seam.h"

namespace {

QMessageBox::Icon QtIcon(TMsgIcon Icon)
{
    switch (Icon) {
    case TMsgIcon::Error: return QMessageBox::Critical;
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Information: return QMessageBox::Information;
    case TMsgIcon::Question: return QMessageBox::Question;
    case TMsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

class TQtBoxShower : public TMessageBoxShower
{
public:
    QMessageBox::StandardButton Show(QWidget* Owner, const TMessageBoxCall& Call,
                                     QMessageBox::StandardButtons Buttons) override
    {
        QMessageBox box(QtIcon(Call.Icon), Call.Caption, Call.Text, Buttons, Owner);
        box.setTextFormat(Qt::PlainText);
        return QMessageBox::StandardButton(box.exec());
    }
};

TSeam<TMessageBoxShower, TQtBoxShower> FShower;

} // namespace

TMessageBoxShower& MessageBoxShower()
{
    return FShower.Current();
}

void setMessageBoxShower(TMessageBoxShower* Shower)
{
    FShower.Install(Shower);
}

QMessageBox::StandardButton MessageBox(QWidget* Owner, const QString& Text, const QString& Caption,
                                       TMsgIcon Icon, QMessageBox::StandardButtons Buttons)
{
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return MessageBoxShower().Show(Owner, {text, Caption, Icon}, Buttons);
}
