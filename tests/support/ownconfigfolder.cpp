#include "ownconfigfolder.h"

#include <QFile>
#include <QTemporaryDir>

void useOwnConfigFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("No folder for the test's settings: %s", qPrintable(folder.errorString()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    // The library of palettes lives in the data folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path() + QStringLiteral("/data")));
}
