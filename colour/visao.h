#pragma once

// How a colour looks to people with a colour-vision deficiency. Pure
// functions: no state, no widgets, no messages.

#include "espacos.h"

#include <QLatin1StringView>

#include <array>

namespace Visao {

using Espacos::CorRGB;

enum class Deficiencia {
    Protanopia,   // no long-wavelength (red) cones
    Deuteranopia, // no medium-wavelength (green) cones
    Tritanopia,   // no short-wavelength (blue) cones
    Acromatopsia, // no colour at all: the colour's relative luminance as a grey
};

// In the order the previews are shown and written.
inline constexpr std::array<Deficiencia, 4> TodasAsDeficiencias = {
    Deficiencia::Protanopia, Deficiencia::Deuteranopia, Deficiencia::Tritanopia, Deficiencia::Acromatopsia,
};

// The deficiency's name in Portuguese, lower case, as the command line
// writes it: "protanopia", "deuteranopia", "tritanopia", "acromatopsia".
[[nodiscard]] QLatin1StringView NomeDaDeficiencia(Deficiencia deficiencia) noexcept;

// The colour as the deficiency shows it. The three dichromacies apply
// Machado, Oliveira and Fernandes's (2009) matrices at full severity to the
// colour in linear light, clipped to 0..1; achromatopsia gives the grey of
// the colour's relative luminance (Contraste::Luminancia). Greys stay the
// same grey under all four. Never fails.
[[nodiscard]] CorRGB Simula(CorRGB cor, Deficiencia deficiencia) noexcept;

} // namespace Visao
