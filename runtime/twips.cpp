#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace Runtime {

float twipsPerPixelY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? float(1440.0 / dpi) : 15.0f;
}

} // namespace Runtime
