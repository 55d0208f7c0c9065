/*
 * Turns widgets into 32-bit handles and back, with 0 for no widget; a child's handle leads to its
 * top-level window.
 */
#include "windowhandle.h"

namespace Runtime {

qint32 handleOf(QWidget *widget)
{
    return widget ? narrowHandle(widget->winId()) : 0;
}

QWidget *windowOf(qint32 handle)
{
    if (handle == 0 || handle == -1)
        return nullptr;
    QWidget *widget = QWidget::find(widenHandle(handle));
    return widget ? widget->window() : nullptr;
}

} // namespace Runtime
