#include "definenotopo.h"

#include <QWindow>

namespace mdlMain {

void DefineNoTopo(WId hwnd, bool topo)
{
    QWidget *widget = QWidget::find(hwnd);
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
        if (QWindow *window = widget->windowHandle())
            window->setFlags(flags);
    }
    if (!widget->isVisible())
        widget->show();
}

} // namespace mdlMain
