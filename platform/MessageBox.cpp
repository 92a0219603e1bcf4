#include "MessageBox.h"

namespace {

TMessageBoxHook FHook = nullptr;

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

} // namespace

void SetMessageBoxHook(TMessageBoxHook Hook)
{
    FHook = Hook;
}

QMessageBox::StandardButton MessageBox(QWidget* Owner, const QString& Text, const QString& Caption,
                                       TMsgIcon Icon, QMessageBox::StandardButtons Buttons)
{
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (FHook)
        return FHook({text, Caption, Icon});
    QMessageBox box(QtIcon(Icon), Caption, text, Buttons, Owner);
    box.setTextFormat(Qt::PlainText);
    return QMessageBox::StandardButton(box.exec());
}
