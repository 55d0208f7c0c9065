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
    const QSize frame = beside.size() - owner->size();
    constexpr int Gap = 8;

    // The room on each side of the owner, right, left, below and above: the
    // first where the window fits, made smaller down to its minimum if it
    // must, covers none of the owner.
    const QRect rooms[] = {
        QRect(QPoint(beside.right() + 1 + Gap, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(beside.left() - 1 - Gap, area.bottom())),
        QRect(QPoint(area.left(), beside.bottom() + 1 + Gap), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), beside.top() - 1 - Gap)),
    };
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()) + frame;
    for (const QRect &room : rooms) {
        if (room.width() < least.width() || room.height() < least.height())
            continue;
        const QSize size = (window->size() + frame).boundedTo(room.size());
        // Level with the owner's top, or its left, where the room allows.
        const bool side = room.height() == area.height();
        QPoint place = side ? QPoint(room.left() == area.left() ? room.right() + 1 - size.width() : room.left(),
                                     beside.top())
                            : QPoint(beside.left(),
                                     room.top() == area.top() ? room.bottom() + 1 - size.height() : room.top());
        place.setX(std::clamp(place.x(), room.left(), room.right() + 1 - size.width()));
        place.setY(std::clamp(place.y(), room.top(), room.bottom() + 1 - size.height()));
        window->resize(size - frame);
        window->move(place);
        return;
    }

    // No side has room: the place that covers least of the owner.
    const QSize size = window->size() + frame;
    const QPoint places[] = {
        { beside.right() + 1 + Gap, beside.top() },
        { beside.left() - Gap - size.width(), beside.top() },
        { beside.left(), beside.bottom() + 1 + Gap },
        { beside.left(), beside.top() - Gap - size.height() },
    };
    QPoint best;
    qint64 fewest = -1;
    for (const QPoint &place : places) {
        const QPoint onScreen(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
                              std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
        const QRect covered = QRect(onScreen, size).intersected(beside);
        const qint64 coveredArea = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (fewest < 0 || coveredArea < fewest) {
            fewest = coveredArea;
            best = onScreen;
        }
    }
    window->move(best);
}

} // namespace Runtime
