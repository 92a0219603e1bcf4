#include "ModuleEntry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace {

// Ends the modal loop once the form is no longer shown.
class THideWatcher : public QObject
{
public:
    THideWatcher(QWidget* Form, QEventLoop* Loop) : FForm(Form), FLoop(Loop) { Form->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FForm && Event->type() == QEvent::Hide && !FForm->isVisible())
            FLoop->quit();
        return false;
    }

private:
    QWidget* FForm;
    QEventLoop* FLoop;
};

} // namespace

void RemoveMinimizeButton(QWidget* Form)
{
    Qt::WindowFlags flags = Form->windowFlags();
    // Without the customize hint the frame shows the default buttons whatever the other hints say,
    // so the defaults are spelt out first.
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                 | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    Form->setWindowFlags(flags & ~Qt::WindowMinimizeButtonHint);
}

void ShowModal(QWidget* Form)
{
    QEventLoop loop;
    QPointer<QWidget> form(Form);
    THideWatcher watcher(Form, &loop);
    QObject::connect(Form, &QObject::destroyed, &loop, &QEventLoop::quit);
    Form->setWindowModality(Qt::ApplicationModal);
    Form->show();
    if (form && form->isVisible()) {
        const QVariant outer = qApp->property(ModuleLoopProperty);
        qApp->setProperty(ModuleLoopProperty, QVariant::fromValue<QObject*>(&loop));
        loop.exec(QEventLoop::DialogExec);
        qApp->setProperty(ModuleLoopProperty, outer);
    }
    if (form)
        form->removeEventFilter(&watcher);
}
