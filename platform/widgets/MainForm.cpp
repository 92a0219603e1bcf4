#include "MainForm.h"

#include "WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

QRect MaximizedFrame(const QRect& Area, QSize MaxSize)
{
    const QSize size = MaxSize.boundedTo(Area.size());
    return QRect(Area.topLeft() + QPoint((Area.width() - size.width()) / 2, (Area.height() - size.height()) / 2),
                 size);
}

bool ScreenFitsMaximum(QSize Screen, QSize MaxSize)
{
    return Screen.width() <= MaxSize.width() && Screen.height() <= MaxSize.height();
}

TMainForm::TMainForm(int MaximizeOnceMsg, TShowCounting Counting, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FMaximizeOnceMsg(MaximizeOnceMsg), FCounting(Counting),
      FFrame(new TWindowFrame(this))
{
    // Our form of WM_GETMINMAXINFO: the tracking size limits.
    setMinimumSize(MinTrackSize);
    setMaximumSize(MaxTrackSize);
    connect(FFrame, &TWindowFrame::Changed, this, &TMainForm::FrameChanged);
}

QSize TMainForm::ScreenSize() const
{
    if (FScreenOverride.isValid())
        return FScreenOverride;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize();
}

QRect TMainForm::AvailableArea() const
{
    if (FScreenOverride.isValid())
        return QRect(QPoint(0, 0), FScreenOverride);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

bool TMainForm::Maximized() const
{
    return (windowState() & Qt::WindowMaximized) || FWideMaximized || FMaximizePending;
}

QRect TMainForm::OuterGeometry() const
{
    return geometry().marginsAdded(FFrame->Margins().value_or(QMargins()));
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
    MaximizeWindow();
}

void TMainForm::MaximizeWindow()
{
    if (!FOwnSize.isValid() && !(windowState() & Qt::WindowMaximized))
        FOwnSize = size();
    if (ScreenFitsMaximum(ScreenSize(), MaxTrackSize)) {
        FWideMaximized = false;
        // Asked before the window is on the screen, the window manager may never hear of it: the
        // request is then a property it has already read. So it waits for the window's first exposure.
        FMaximizePending = QGuiApplication::platformName() == QLatin1String("xcb") && windowHandle()
                           && (!windowHandle()->isExposed() || (windowState() & Qt::WindowMinimized));
        if (!FMaximizePending)
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    FMaximizePending = false;
    FWideMaximized = true;
    FWideSettled = false;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    PlaceMaximized();
}

void TMainForm::PlaceMaximized()
{
    // Without the frame the window would stand too large or off the middle; it is placed when the
    // window manager tells the frame.
    const std::optional<QMargins> frame = FFrame->Margins();
    if (!frame)
        return;
    UpdateTrackLimits();
    FWideTarget = MaximizedFrame(AvailableArea(), MaxTrackSize).marginsRemoved(*frame);
    if (geometry() != FWideTarget)
        setGeometry(FWideTarget);
    FWideSettled = geometry() == FWideTarget;
}

void TMainForm::CenterOnWideScreen()
{
    if (ScreenFitsMaximum(ScreenSize(), MaxTrackSize))
        return;
    // Maximised by the window manager (its button): stand in the middle instead.
    if (windowState() & Qt::WindowMaximized)
        MaximizeWindow();
    else if (FWideMaximized)
        PlaceMaximized();
}

void TMainForm::setVisible(bool Visible)
{
    // The window's position is that of its inside. A position given for the frame before the frame
    // exists makes the window system place the window by a guessed frame, again on every show, so that
    // it wanders by the frame's width each time it is hidden and shown.
    if (Visible && !testAttribute(Qt::WA_WState_Created)) {
        setGeometry(geometry());
        if (MaximizesAtThisShow() && QGuiApplication::platformName() == QLatin1String("xcb"))
            PrepareMaximized();
    }
    QWidget::setVisible(Visible);
}

bool TMainForm::MaximizesAtThisShow() const
{
    return FCounting == LauncherCounting ? FShowState == 0 : FShowState < 2;
}

void TMainForm::PrepareMaximized()
{
    // Maximised only once it is on the screen, the window would first appear at its designed size and
    // lay itself out and draw itself a second time a moment later; a window manager maximises a window
    // that asks for it before it is first shown. (On a larger screen the window places itself once the
    // window manager has told the frame of the shown window.)
    if (ScreenFitsMaximum(ScreenSize(), MaxTrackSize)) {
        if (!FOwnSize.isValid())
            FOwnSize = size();
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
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
    if (Event->spontaneous())
        return;
    // Hidden, the window is handed back by the window manager at its frame's place; shown again it
    // would stand off by the frame.
    if (FWideMaximized)
        PlaceMaximized();
    if (!FScreenWatch && windowHandle()) {
        windowHandle()->installEventFilter(this);
        FScreenWatch = connect(windowHandle(), &QWindow::screenChanged, this, &TMainForm::WatchScreen);
        WatchScreen(windowHandle()->screen());
    }
    FormShow();
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (FMaximizePending && Event->type() == QEvent::Expose && Watched == windowHandle()) {
        // After the window has handled it, so that it counts as exposed.
        QTimer::singleShot(0, this, &TMainForm::MaximizeWhenShown);
    }
    return QWidget::eventFilter(Watched, Event);
}

void TMainForm::MaximizeWhenShown()
{
    if (FMaximizePending && windowHandle() && windowHandle()->isExposed() && !(windowState() & Qt::WindowMinimized))
        MaximizeWindow();
}

void TMainForm::WatchScreen(QScreen* Screen)
{
    // A maximised window follows its screen's work area when that changes, or when it moves to another.
    disconnect(FScreenAreaWatch);
    if (!Screen)
        return;
    FScreenAreaWatch = connect(Screen, &QScreen::availableGeometryChanged, this, &TMainForm::ScreenAreaChanged);
    ScreenAreaChanged();
}

void TMainForm::ScreenAreaChanged()
{
    if (Maximized())
        MaximizeWindow();
}

void TMainForm::UpdateTrackLimits()
{
    const std::optional<QMargins> frame = FFrame->Margins();
    if (!frame)
        return;
    const QSize extra(frame->left() + frame->right(), frame->top() + frame->bottom());
    if (extra == FFrameExtra || extra.width() < 0 || extra.height() < 0)
        return;
    FFrameExtra = extra;
    setMinimumSize(MinTrackSize - extra);
    setMaximumSize(MaxTrackSize - extra);
}

void TMainForm::FrameChanged()
{
    UpdateTrackLimits();
    if (FWideMaximized)
        PlaceMaximized();
    // A maximised window's frame may lack the borders a restored one has: a place worked out with the
    // frame of before would stand off the work area by the width of the borders.
    const std::optional<QMargins> frame = FFrame->Margins();
    if (FRestorePending && FRestoreTarget.isValid() && frame) {
        FRestoreTarget = WorkAreaPlace(AvailableArea(), FRestoreSize, *frame);
        PlaceRestored(false);
    }
}

void TMainForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    if (FWideMaximized) {
        if (geometry() == FWideTarget)
            FWideSettled = true;
        else if (FWideSettled && size() != FWideTarget.size())
            // The learner has resized the window: it is no longer maximised.
            FWideMaximized = false;
    }
    UpdateTrackLimits();
    FormResize();
    if (FRestorePending)
        QTimer::singleShot(0, this, [this] { PlaceRestored(false); });
}

void TMainForm::moveEvent(QMoveEvent* Event)
{
    QWidget::moveEvent(Event);
    if (FWideMaximized && geometry() == FWideTarget)
        FWideSettled = true;
    UpdateTrackLimits();
    if (FRestorePending)
        QTimer::singleShot(0, this, [this] { PlaceRestored(false); });
}

bool TMainForm::CanMinimize() const
{
    const Qt::WindowFlags flags = windowFlags();
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMinimizeButtonHint);
}

void TMainForm::RestoreFromMinimized()
{
    if (!(windowState() & Qt::WindowMinimized) || CanMinimize())
        return;
    if (!RequestDeiconify(this)) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
    // Maximised again once it is back on the screen, in case the window manager forgot it.
    if (FStateBeforeMinimized & Qt::WindowMaximized)
        MaximizeWindow();
}

void TMainForm::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() != QEvent::WindowStateChange)
        return;
    // A maximise that waited for the window to come back from minimised is done now.
    if (FMaximizePending && !(windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, &TMainForm::MaximizeWhenShown);
    // A window manager that ignores the missing minimise button minimises the window all the same;
    // a module's window would then be gone with the launcher hidden behind it.
    if ((windowState() & Qt::WindowMinimized) && !CanMinimize()) {
        FStateBeforeMinimized = static_cast<QWindowStateChangeEvent*>(Event)->oldState() & ~Qt::WindowMinimized;
        QTimer::singleShot(0, this, &TMainForm::RestoreFromMinimized);
    }
    else if ((windowState() & Qt::WindowMaximized) && !ScreenFitsMaximum(ScreenSize(), MaxTrackSize))
        QTimer::singleShot(0, this, [this] {
            if (windowState() & Qt::WindowMaximized)
                MaximizeWindow();
        });
    else if (Event->spontaneous() && (static_cast<QWindowStateChangeEvent*>(Event)->oldState() & Qt::WindowMaximized)
             && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        // Restored through the window manager (the program's own restores place the window themselves).
        // After the window manager's own move and resize, which may come after the new state: placed at
        // the first move or resize that follows, or, where none comes, a little later at its own size.
        // A late move of the window manager's own after that is undone while the restore is fresh.
        FRestorePending = true;
        FGeometryAtRestore = geometry();
        FRestoreTarget = QRect();
        QTimer::singleShot(0, this, [this] { PlaceRestored(false); });
        QTimer::singleShot(1000, this, [this] { PlaceRestored(true); });
        QTimer::singleShot(2500, this, [this] { FRestorePending = false; });
    }
}

void TMainForm::PlaceRestored(bool Anyway)
{
    // Maximised before it was ever shown at its own size, the window has no place of its own: the
    // window manager hands it back where its inside was first asked for, which may leave the title bar
    // above the screen, and at its designed size, which may be larger than a small screen. Its first
    // restore puts it whole in the middle of the work area; later ones keep where the learner put it,
    // as long as it stands whole.
    if (!FRestorePending)
        return;
    const std::optional<QMargins> frame = FFrame->Margins();
    if (!frame || FWideMaximized || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) || !isVisible())
        return;
    if (FRestoreTarget.isValid()) {
        if (geometry() != FRestoreTarget && geometry() != FGeometryAtRestore)
            setGeometry(FRestoreTarget);
        return;
    }
    const bool moved = geometry() != FGeometryAtRestore;
    if (!moved && !Anyway)
        return;
    const QRect area = AvailableArea();
    if (FRestoredBefore && area.contains(OuterGeometry())) {
        FRestorePending = false;
        return;
    }
    // The first restore brings the window back at its own size. What size it has at this moment says
    // little: the window manager's move may come before its resize, and a frame with borders may
    // shrink the maximised window first.
    FRestoreSize = !FRestoredBefore && FOwnSize.isValid() ? FOwnSize : size();
    FRestoredBefore = true;
    FRestoreTarget = WorkAreaPlace(area, FRestoreSize, *frame);
    setGeometry(FRestoreTarget);
}

void TMainForm::closeEvent(QCloseEvent* Event)
{
    FormClose();
    QWidget::closeEvent(Event);
}
