#include "MainForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

TMainForm::TMainForm(int MaximizeOnceMsg, TShowCounting Counting, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FMaximizeOnceMsg(MaximizeOnceMsg), FCounting(Counting)
{
    // Our form of WM_GETMINMAXINFO: the tracking size limits.
    setMinimumSize(MinTrackSize);
    setMaximumSize(MaxTrackSize);
}

QSize TMainForm::ScreenSize() const
{
    if (FScreenOverride.isValid())
        return FScreenOverride;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize();
}

void TMainForm::FormShow()
{
    // Posted, so that it is handled after the show has completed.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(QEvent::User + FMaximizeOnceMsg)));
    if (FCounting == ModuleCounting)
        FShowState = 1;
}

void TMainForm::WMMaximizeOnce()
{
    if (FCounting == LauncherCounting) {
        if (FShowState == 0) {
            Maximize();
            FShowState = 1;
        }
    } else if (FShowState < 2) {
        Maximize();
        FShowState = 2;
    }
}

void TMainForm::Maximize()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void TMainForm::CenterOnWideScreen()
{
    const QSize screenSize = ScreenSize();
    if (screenSize.width() > MaxTrackSize.width() && (windowState() & Qt::WindowMaximized)) {
        const QRect frame = frameGeometry();
        move((screenSize.width() - frame.width()) / 2, (screenSize.height() - frame.height()) / 2);
    }
}

bool TMainForm::event(QEvent* Event)
{
    if (Event->type() == QEvent::User + FMaximizeOnceMsg) {
        WMMaximizeOnce();
        return true;
    }
    return QWidget::event(Event);
}

void TMainForm::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TMainForm::UpdateTrackLimits()
{
    const QSize extra = frameGeometry().size() - size();
    if (extra == FFrameExtra || extra.width() < 0 || extra.height() < 0)
        return;
    FFrameExtra = extra;
    setMinimumSize(MinTrackSize - extra);
    setMaximumSize(MaxTrackSize - extra);
}

void TMainForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    UpdateTrackLimits();
    FormResize();
}

void TMainForm::moveEvent(QMoveEvent* Event)
{
    QWidget::moveEvent(Event);
    UpdateTrackLimits();
}

void TMainForm::closeEvent(QCloseEvent* Event)
{
    FormClose();
    QWidget::closeEvent(Event);
}
