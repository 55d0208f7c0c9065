#include "appinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace Runtime {

QString exeName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QByteArray toCodePage(QStringView text) { return text.toUtf8(); }

QString fromCodePage(QByteArrayView bytes) { return QString::fromUtf8(bytes); }

float twipsPerPixelY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? float(1440.0 / dpi) : 15.0f;
}

} // namespace Runtime
