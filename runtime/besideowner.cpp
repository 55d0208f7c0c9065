#include "besideowner.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Runtime {

void placeBesideOwner(QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    const QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->adjustSize();
    const QRect area = screen->availableGeometry();
    const QRect beside = owner->frameGeometry();
    // The frame the window manager adds, as the owner's has it.
    const QSize size = window->size() + (beside.size() - owner->size());
    constexpr int Gap = 8;
    const QPoint places[] = {
        { beside.right() + 1 + Gap, beside.top() },
        { beside.left() - Gap - size.width(), beside.top() },
        { beside.left(), beside.bottom() + 1 + Gap },
        { beside.left(), beside.top() - Gap - size.height() },
    };
    QPoint best;
    qint64 least = -1;
    for (const QPoint &place : places) {
        const QPoint onScreen(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
                              std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
        const QRect covered = QRect(onScreen, size).intersected(beside);
        const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (least < 0 || area < least) {
            least = area;
            best = onScreen;
        }
    }
    window->move(best);
}

} // namespace Runtime
