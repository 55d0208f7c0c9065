#pragma once

// The command line's colour analyses, as the texts it writes: the contrast of
// a colour on a background with its verdicts, and the colour as people with
// a colour-vision deficiency see it. A value outside 0 to 16777215 counts
// as the colour its components show, as the converter's hex line writes it:
// without a desktop a system colour has no palette to follow.

#include <QString>

namespace Analise {

// "contraste: 4,54:1", then the five verdicts one a line
// ("texto normal AA: passa" ... "elementos gráficos: não passa"), then
// APCA's lightness contrast of the colour as text on the background,
// "apca: Lc 63,1", and where normal text fails AA a last line
// "sugestão: #RRGGBB", the nearest colour that passes. Each line ends in LF.
[[nodiscard]] QString TextoDoContraste(qint32 cor, qint32 fundo);

// "protanopia: #RRGGBB", then deuteranopia, tritanopia and acromatopsia.
[[nodiscard]] QString TextoDaVisao(qint32 cor);

} // namespace Analise
