#pragma once

#include <QWidget>

class QScreen;
class TWindowFrame;

// Where a maximised main window stands, frame included, in a screen's available area: the whole area
// when it is no larger than the maximum size, else the maximum size in the middle (never beyond the area).
QRect MaximizedFrame(const QRect& Area, QSize MaxSize);
// Whether a screen of this size lets the window manager maximise the window itself.
bool ScreenFitsMaximum(QSize Screen, QSize MaxSize);

// The behaviour every main window shares: its size stays between 640 x 480 and 1280 x 1024, it maximises
// itself once right after it is first shown (through a private message it posts to itself), and on
// screens wider than 1280 pixels it stands in the middle while it is maximised.
//
// A window manager maximises a window to its whole work area, or to the corner when the window's size
// limit is smaller. So on a screen larger than 1280 x 1024 "maximised" is the form's own state: a normal
// window of 1280 x 1024 with its frame, in the middle of the work area. The learner ends it by resizing
// the window; the frame's maximise button brings it back.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    // How the window counts its show state: the launcher goes 0 -> 1 when maximised; a module window
    // goes 0 -> 1 when shown and -> 2 when maximised.
    enum TShowCounting { LauncherCounting, ModuleCounting };

    // MaximizeOnceMsg: the window's own message number (WM_USER + n).
    TMainForm(int MaximizeOnceMsg, TShowCounting Counting, QWidget* Parent = nullptr);

    static constexpr int WM_USER = 0x0400;
    static constexpr QSize MinTrackSize{640, 480};
    static constexpr QSize MaxTrackSize{1280, 1024};

    int MaximizeOnceMessage() const { return FMaximizeOnceMsg; }
    quint8 ShowState() const { return FShowState; }
    // Maximised by the window manager, or standing maximised in the middle of a larger screen.
    bool Maximized() const;

    // The window with its frame, as far as the frame is known.
    QRect OuterGeometry() const;

    // Public so that tests and the launcher can call them as the window would.
    void CenterOnWideScreen();
    // The screen size the window lays itself out against; tests can set one (its work area is then
    // the whole screen).
    QSize ScreenSize() const;
    QRect AvailableArea() const;
    void setScreenSizeOverride(QSize Size) { FScreenOverride = Size; }

protected:
    quint8 FShowState = 0;

    // Handlers in the form's own words; the defaults do what every main window does.
    virtual void FormShow();
    virtual void FormResize() {}
    virtual void FormClose() {}
    virtual void WMMaximizeOnce();
    // The maximising of the first show; the simulator also places its panel here. The window's own
    // later returns to "maximised" (restored from minimised, a changed work area) do not come here,
    // so that what the learner moved meanwhile stays where it is.
    virtual void Maximize();

    void setVisible(bool Visible) override;
    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The tracking limits are for the whole window; Qt applies them to the inside, so the frame
    // is taken off once the window manager has told how wide it is.
    void UpdateTrackLimits();
    // Whether the window maximises itself once shown this time.
    bool MaximizesAtThisShow() const;
    // Before the window's first show: maximised from the start where the window system allows.
    void PrepareMaximized();
    void FrameChanged();
    // Stands the window maximised in the middle of a larger screen, once its frame is known.
    void PlaceMaximized();
    void MaximizeWindow();
    bool CanMinimize() const;
    void RestoreFromMinimized();
    void MaximizeWhenShown();
    void WatchScreen(QScreen* Screen);
    void ScreenAreaChanged();
    // Anyway: whether to place the window even if the window manager has not moved it yet.
    void PlaceRestored(bool Anyway);

    int FMaximizeOnceMsg;
    TShowCounting FCounting;
    QSize FScreenOverride;
    TWindowFrame* FFrame;
    QSize FFrameExtra;
    // Maximised on a larger screen, the inside the window was given there, and whether it got it.
    bool FMaximizePending = false;
    bool FWideMaximized = false;
    QRect FWideTarget;
    bool FWideSettled = false;
    QMetaObject::Connection FScreenWatch;
    QMetaObject::Connection FScreenAreaWatch;
    Qt::WindowStates FStateBeforeMinimized;
    bool FRestoredBefore = false;
    // Its own size, before it was first maximised.
    QSize FOwnSize;
    // Just restored: where the window stood when it was restored, where it was placed then and the
    // size it was given there.
    bool FRestorePending = false;
    QRect FGeometryAtRestore;
    QRect FRestoreTarget;
    QSize FRestoreSize;
};
