#pragma once

// The contrast of two colours as WCAG 2 measures it: relative luminance, the
// ratio (L1 + 0.05) / (L2 + 0.05) from 1 to 21, the verdicts for text and
// graphics, the ratio's text, and the nearest colour that reaches a ratio.
// Pure functions: no state, no widgets, no messages. The luminances and
// ratios never fail.

#include "espacos.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace Contraste {

using Espacos::CorRGB;

// Relative luminance, 0 (black) to 1 (white): 0.2126 R + 0.7152 G + 0.0722 B
// in linear light, decoded at sRGB's own threshold 0.04045 (WCAG 2's text
// says 0.03928; no 8-bit value lies between the two).
[[nodiscard]] double Luminancia(CorRGB cor) noexcept;
[[nodiscard]] double Luminancia(Espacos::SRGBLinear linear) noexcept;

// The contrast ratio of two luminances, lighter over darker, in either
// order.
[[nodiscard]] double Razao(double luminancia1, double luminancia2) noexcept;

// The contrast ratio of two colours, 1 to 21, in either order.
[[nodiscard]] double Razao(CorRGB cor1, CorRGB cor2) noexcept;

enum class Criterio {
    TextoNormalAA,     // 4.5
    TextoNormalAAA,    // 7
    TextoGrandeAA,     // 3
    TextoGrandeAAA,    // 4.5
    ElementosGraficos, // 3 (components and graphical objects)
};

// In the order the verdicts are shown and written.
inline constexpr std::array<Criterio, 5> TodosOsCriterios = {
    Criterio::TextoNormalAA, Criterio::TextoNormalAAA, Criterio::TextoGrandeAA,
    Criterio::TextoGrandeAAA, Criterio::ElementosGraficos,
};

// The criterion's name as the command line writes it, in lower case:
// "texto normal AA" ... "elementos gráficos".
[[nodiscard]] QStringView NomeDoCriterio(Criterio criterio) noexcept;

// The least ratio that passes the criterion.
[[nodiscard]] constexpr double RazaoMinima(Criterio criterio) noexcept
{
    switch (criterio) {
    case Criterio::TextoNormalAA:
    case Criterio::TextoGrandeAAA:
        return 4.5;
    case Criterio::TextoNormalAAA:
        return 7.0;
    case Criterio::TextoGrandeAA:
    case Criterio::ElementosGraficos:
        return 3.0;
    }
    return 0.0;
}

// Whether a ratio reaches a least ratio, compared exactly (4.499 does not
// reach 4.5) but for floating error: a ratio within 1e-11 below it, as one
// that is 4.5 exactly in arithmetic may come out, reaches it. Agrees with
// FormataRazao: a ratio reaches 4.5 exactly when its text is "4,50:1" or
// more. False for NaN.
[[nodiscard]] bool Atinge(double razao, double minima) noexcept;

// Atinge with the criterion's least ratio.
[[nodiscard]] bool Passa(double razao, Criterio criterio) noexcept;

// The ratio as Brazilian Portuguese writes it, cut (not rounded) to two
// decimals: "4,47:1" for 4.478, "21,00:1" for 21. Floating error is
// forgiven as Atinge forgives it. An empty text for a ratio that is negative
// or not finite.
[[nodiscard]] QString FormataRazao(double razao);

// The colour nearest to cor that reaches the ratio minima against fundo.
// It keeps cor's OKLCH hue and moves its OKLCH lightness, darker or
// lighter, whichever of the ways that reach is the smaller move (darker on
// a tie), to the first lightness that reaches minima; where that colour
// lies outside sRGB its chroma is reduced until it is inside
// (Espacos::NoGamute). A grey has no hue and moves along the greys. The
// colour is then rounded to 8 bits; where rounding loses the ratio, the
// nearest in OKLab of the colours that round each component the other way
// and reach, or failing those one a little further on. cor itself when it
// reaches minima already; std::nullopt when neither black nor white does
// (never for 4.5 or less: against any colour one of them gives at least
// 4.58).
[[nodiscard]] std::optional<CorRGB> CorMaisProximaQuePassa(CorRGB cor, CorRGB fundo, double minima) noexcept;

} // namespace Contraste
