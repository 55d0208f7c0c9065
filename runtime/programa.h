#pragma once

// Who the program is and where its settings live, written once for the
// window, start-up and the tests.

#include "mirelto_version.h"

#include <QString>

namespace Programa {

// The program's title: the caption of its messages and the section of its
// settings.
inline const QString Titulo = QStringLiteral("Mirelto");
// The version record's company name, which is also the settings' application.
inline const QString Empresa = QStringLiteral(MIRELTO_COMPANY);

// The settings' keys. Their names and the texts stored under them are what
// earlier versions wrote and read; keep both.
namespace Chave {
inline const QString Cor = QStringLiteral("Cor");                     // the decimal box's text at closing
inline const QString SempreVisivel = QStringLiteral("SempreVisivel"); // "0", "1" or "2"
inline const QString Copia = QStringLiteral("Copia");                 // "0", "1" or "2"
// The chooser's sixteen custom colours, as decimal values separated by blanks.
inline const QString CoresPersonalizadas = QStringLiteral("CoresPersonalizadas");
// The colours used last, newest first, as decimal values separated by blanks.
inline const QString Recentes = QStringLiteral("Recentes");
// The capture's magnifier: its zoom (4 to 20) and the side of the square
// a pick averages (1, 3 or 5 pixels).
inline const QString ZoomCaptura = QStringLiteral("ZoomCaptura");
inline const QString AmostraCaptura = QStringLiteral("AmostraCaptura");
// The background the user set in the contrast window, decimal; absent while
// the background is the automatic one.
inline const QString CorDeFundo = QStringLiteral("CorDeFundo");
} // namespace Chave

} // namespace Programa
