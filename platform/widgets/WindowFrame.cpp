#include "WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct TFreeReply
{
    void operator()(void* Reply) const { std::free(Reply); }
};
template <class T>
using TReply = std::unique_ptr<T, TFreeReply>;

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct TFrameAtoms
{
    xcb_atom_t FrameExtents = XCB_ATOM_NONE;
    xcb_atom_t SupportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t Supported = XCB_ATOM_NONE;
};

// Asked for once, in one round trip: every move and resize of a window looks at its frame.
const TFrameAtoms& FrameAtoms(xcb_connection_t* C)
{
    static const TFrameAtoms atoms = [C] {
        const char* const names[] = {"_NET_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED"};
        xcb_intern_atom_cookie_t cookies[3];
        for (int i = 0; i < 3; ++i)
            cookies[i] = xcb_intern_atom(C, 0, uint16_t(std::strlen(names[i])), names[i]);
        xcb_atom_t values[3];
        for (int i = 0; i < 3; ++i) {
            TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(C, cookies[i], nullptr));
            values[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        return TFrameAtoms{values[0], values[1], values[2]};
    }();
    return atoms;
}

std::vector<uint32_t> Property32(xcb_connection_t* C, xcb_window_t Window, xcb_atom_t Property, xcb_atom_t Type)
{
    TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(C, xcb_get_property(C, 0, Window, Property, Type, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != Type)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t RootWindow(xcb_connection_t* C)
{
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(C));
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

enum class TFrameReports { NoWindowManager, Extents, Unknown };

// Whether a window manager runs and tells the frames it draws through _NET_FRAME_EXTENTS.
TFrameReports HowFramesAreReported(xcb_connection_t* C)
{
    const xcb_window_t root = RootWindow(C);
    const TFrameAtoms& atoms = FrameAtoms(C);
    if (Property32(C, root, atoms.SupportingWmCheck, XCB_ATOM_WINDOW).empty())
        return TFrameReports::NoWindowManager;
    for (uint32_t atom : Property32(C, root, atoms.Supported, XCB_ATOM_ATOM))
        if (atom == atoms.FrameExtents)
            return TFrameReports::Extents;
    return TFrameReports::Unknown;
}

QMargins ToolkitMargins(const QWidget* Window)
{
    const QRect inner = Window->geometry();
    const QRect outer = Window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

QRect WorkAreaPlace(const QRect& WorkArea, const QSize& Wanted, const QMargins& Frame)
{
    const QSize room = WorkArea.marginsRemoved(Frame).size().expandedTo(QSize(1, 1));
    const QSize size = Wanted.boundedTo(room);
    const QSize outer = size + QSize(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
    const QPoint outerAt = WorkArea.topLeft()
                           + QPoint((WorkArea.width() - outer.width()) / 2, (WorkArea.height() - outer.height()) / 2);
    return QRect(outerAt + QPoint(Frame.left(), Frame.top()), size);
}

bool RequestDeiconify(QWidget* Window)
{
    xcb_connection_t* c = X11Connection();
    if (!c || !Window->internalWinId())
        return false;
    // Mapping an iconic window is the request to show it again (the toolkit's own way would also
    // rewrite the window's other states while it is not on the screen, which a window manager then
    // takes as "not maximised").
    xcb_map_window(c, xcb_window_t(Window->internalWinId()));
    xcb_flush(c);
    return true;
}

TWindowFrame::TWindowFrame(QWidget* Window) : QObject(Window), FWindow(Window)
{
    if (xcb_connection_t* c = X11Connection()) {
        FExtentsAtom = FrameAtoms(c).FrameExtents;
        QCoreApplication::instance()->installNativeEventFilter(this);
        Window->installEventFilter(this);
    }
}

TWindowFrame::~TWindowFrame()
{
    if (FExtentsAtom && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<QMargins> TWindowFrame::Margins() const
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return ToolkitMargins(FWindow);
    // A hidden window has no frame: the window manager has let it go (and may say so with a frame of 0).
    if (!FWindow->isVisible() || !FWindow->internalWinId())
        return std::nullopt;
    // Once a window manager has shown that it tells frames, it is not asked again.
    const TFrameReports reports = FReportsExtents ? TFrameReports::Extents : HowFramesAreReported(c);
    FReportsExtents = reports == TFrameReports::Extents;
    switch (reports) {
    case TFrameReports::NoWindowManager:
        return QMargins();
    case TFrameReports::Unknown:
        // A window manager that does not say: the toolkit finds the frame once the window is on screen.
        return ToolkitMargins(FWindow);
    case TFrameReports::Extents:
        break;
    }
    if (!FToldSinceShown)
        return std::nullopt;
    const std::vector<uint32_t> e =
        Property32(c, xcb_window_t(FWindow->internalWinId()), FExtentsAtom, XCB_ATOM_CARDINAL);
    if (e.size() != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

bool TWindowFrame::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FWindow && (Event->type() == QEvent::Show || Event->type() == QEvent::Hide)
        && !Event->spontaneous())
        FToldSinceShown = false;
    return false;
}

bool TWindowFrame::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*)
{
    if (EventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->atom == FExtentsAtom && FWindow->internalWinId() && notify->window == FWindow->internalWinId()
        && notify->state == XCB_PROPERTY_NEW_VALUE && FWindow->isVisible()) {
        FToldSinceShown = true;
        // Queued: the window may resize itself in answer, which is better not done inside the event.
        QMetaObject::invokeMethod(this, &TWindowFrame::Changed, Qt::QueuedConnection);
    }
    return false;
}

TWorkAreaFit::TWorkAreaFit(QWidget* Window, TFit Fit)
    : QObject(Window), FWindow(Window), FFrame(new TWindowFrame(Window)), FFit(std::move(Fit))
{
    connect(FFrame, &TWindowFrame::Changed, this, &TWorkAreaFit::FitFramed);
    Window->installEventFilter(this);
}

void TWorkAreaFit::PlaceUnframed()
{
    const QScreen* s = FWindow->screen() ? FWindow->screen() : QGuiApplication::primaryScreen();
    if (s)
        FitInto(s->availableGeometry(), QMargins());
}

bool TWorkAreaFit::eventFilter(QObject* Watched, QEvent* Event)
{
    // Where the toolkit knows the frame itself, it does so once the window is on the screen.
    if (Watched == FWindow && Event->type() == QEvent::Show && !Event->spontaneous())
        QTimer::singleShot(0, this, &TWorkAreaFit::FitFramed);
    return false;
}

void TWorkAreaFit::FitFramed()
{
    const std::optional<QMargins> frame = FFrame->Margins();
    const QScreen* s = FWindow->screen();
    if (!frame || !s || !FWindow->isVisible())
        return;
    const QRect area = s->availableGeometry();
    if (area.contains(FWindow->geometry().marginsAdded(*frame)))
        return;
    FitInto(area, *frame);
}

void TWorkAreaFit::FitInto(const QRect& Area, const QMargins& Frame)
{
    const QSize room = WorkAreaPlace(Area, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Frame).size();
    if (FFit)
        FFit(room);
    FWindow->setGeometry(WorkAreaPlace(Area, FWindow->size(), Frame));
}
