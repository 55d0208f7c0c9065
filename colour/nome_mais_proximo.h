#pragma once

// The CSS colour name nearest to a colour, for people who cannot see the
// colour: by Euclidean distance in OKLab, where equal distances look about
// equally different anywhere in the gamut. Pure functions: no state, no
// widgets, no messages.

#include "cores_nomeadas.h"
#include "espacos.h"

#include <optional>

// Not a notation: a name does not read back as the colour it named.
namespace Nomes {

struct NomeProximo
{
    QLatin1StringView nome; // as Notacoes::CoresNomeadas() writes it
    qint32 cor;             // the name's own colour, 0 to 16777215
    double distancia;       // in OKLab with L from 0 to 1; 0 for the name's own colour
};

// The nearest of the 148 names. Of names at the same distance (aqua and
// cyan, gray and grey) the first alphabetically. Never fails.
[[nodiscard]] NomeProximo NomeMaisProximo(Espacos::CorRGB cor) noexcept;

// The same for a plain colour value (0 to 16777215, red in the low byte);
// std::nullopt for any other value, which is no colour of its own.
[[nodiscard]] std::optional<NomeProximo> NomeMaisProximo(qint32 cor) noexcept;

} // namespace Nomes
