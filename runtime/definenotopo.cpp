#include "definenotopo.h"

#include <QWindow>

namespace Runtime {

void DefineNoTopo(WId hwnd, bool topo)
{
    if (QWidget *widget = QWidget::find(hwnd))
        DefineNoTopo(widget, topo);
}

void DefineNoTopo(QWidget *widget, bool topo)
{
    if (!widget)
        return;
    widget = widget->window();

    Qt::WindowFlags flags = widget->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topo);
    if (flags != widget->windowFlags()) {
        // QWidget::setWindowFlags destroys and re-creates the native window,
        // which unmaps it and loses its place. Update Qt's record of the flags
        // and hand them to the platform window, which on X11 changes
        // _NET_WM_STATE_ABOVE in place and on Windows calls SetWindowPos.
        widget->overrideWindowFlags(flags);
        // A window not yet created takes the flags when it is.
        if (QWindow *window = widget->windowHandle()) {
            // A hidden xcb window whose stays-on-top flag changes is replaced
            // when shown, behind the widget's back, leaving winId() naming a
            // destroyed window. A native window that was never shown holds
            // nothing, so let it go now and have the next show create one
            // with the flags already in place.
            if (!widget->isVisible())
                window->destroy();
            window->setFlags(flags);
        }
    }
    if (!widget->isVisible())
        widget->show();
}

bool canStayOnTop(QStringView platformName)
{
    return !platformName.startsWith(u"wayland");
}

} // namespace Runtime
