#pragma once

// What the install component "mirelto" puts under its prefix, and so what
// the package "mirelto" holds under /usr: the places where menus, software
// centres and man look, with the files named after the desktop id.

#include "mirelto_version.h"

#include <QList>
#include <QStringList>

namespace InstalledFiles {

inline const QList<int> IconSizes = { 16, 22, 24, 32, 48, 64, 128, 256 };

inline QString pngIcon(int size)
{
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/" MIRELTO_APP_ID ".png").arg(size);
}

inline const QString Program = QStringLiteral("bin/mirelto");
inline const QString DesktopEntry = QStringLiteral("share/applications/" MIRELTO_APP_ID ".desktop");
inline const QString Metainfo = QStringLiteral("share/metainfo/" MIRELTO_APP_ID ".metainfo.xml");
inline const QString ScalableIcon = QStringLiteral("share/icons/hicolor/scalable/apps/" MIRELTO_APP_ID ".svg");
inline const QString ManualPage = QStringLiteral("share/man/man1/mirelto.1.gz");

// Every file, sorted.
inline QStringList all()
{
    QStringList files = { Program, DesktopEntry, Metainfo, ScalableIcon, ManualPage };
    for (int size : IconSizes)
        files.append(pngIcon(size));
    files.sort();
    return files;
}

} // namespace InstalledFiles
