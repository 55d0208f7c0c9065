#pragma once

// The settings' keys. Their names and the texts stored under them are what
// earlier versions wrote and read; keep both. What each may hold is in
// valoresgravados.h; Configuracao reads and writes them.

#include <QString>

namespace Chave {

// The decimal box's text: stored when a colour settles and at closing.
inline const QString Cor = QStringLiteral("Cor");
// The check boxes, "0", "1" or "2", stored when they change.
inline const QString SempreVisivel = QStringLiteral("SempreVisivel");
inline const QString Copia = QStringLiteral("Copia");
// The chooser's sixteen custom colours, as decimal values separated by
// blanks, stored as the chooser closes.
inline const QString CoresPersonalizadas = QStringLiteral("CoresPersonalizadas");
// The colours used last, newest first, as decimal values separated by
// blanks, stored with every change.
inline const QString Recentes = QStringLiteral("Recentes");
// The capture's magnifier: its zoom and the side of the square a pick
// averages.
inline const QString ZoomCaptura = QStringLiteral("ZoomCaptura");
inline const QString AmostraCaptura = QStringLiteral("AmostraCaptura");
// The background the user set in the contrast window, decimal; absent while
// the background is the automatic one.
inline const QString CorDeFundo = QStringLiteral("CorDeFundo");
// Where the contrast window was last closed, its frame's top-left corner
// as "x y" in logical pixels, stored as it closes.
inline const QString PosicaoContraste = QStringLiteral("PosicaoContraste");

} // namespace Chave
