#include "exename.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Runtime {

QString exeName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace Runtime
