#pragma once

// Who the program is and where its settings live (their application and
// section), written once for the window, start-up and the tests. The keys
// are the settings folder's (chaves.h).

#include "mirelto_version.h"

#include <QString>

namespace Programa {

// The program's title: the caption of its messages and the section of its
// settings.
inline const QString Titulo = QStringLiteral("Mirelto");
// The version record's company name, which is also the settings' application.
inline const QString Empresa = QStringLiteral(MIRELTO_COMPANY);

} // namespace Programa
