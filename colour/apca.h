#pragma once

// The lightness contrast Lc of text on a background as APCA measures it,
// with the constants of APCA-W3 0.0.98G-4g: the screen luminance of an sRGB
// colour (sRGBtoY) and the contrast of two of them (APCAcontrast), from
// about -108 (white on black) to about 106 (black on white). Unlike WCAG 2's
// ratio it has a direction: the text comes first, and light text on a dark
// background gives a negative Lc. Pure functions, as contraste.h's.

#include "espacos.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace Apca {

using Espacos::CorRGB;

// The screen luminance Y, 0 to 1: each component to the power 2.4 (a simple
// curve, not sRGB's piecewise one), weighted 0.2126729, 0.7151522 and
// 0.0721750.
[[nodiscard]] double Luminancia(CorRGB cor) noexcept;

// Lc of text of luminance yTexto on a background of luminance yFundo:
// both soft-clamped near black, 0 where they differ by less than 0.0005 or
// the contrast is under 10 before its offset, else scaled and offset.
// 0 for a luminance outside 0 to 1.1 or not a number.
[[nodiscard]] double Contraste(double yTexto, double yFundo) noexcept;

// Lc of the colour as text on the background.
[[nodiscard]] double Lc(CorRGB texto, CorRGB fundo) noexcept;

// "Lc 63,1": one decimal, rounded, Brazilian Portuguese's comma, a minus
// sign before a negative value ("Lc -68,5") and none before zero.
[[nodiscard]] QString FormataLc(double lc);

// APCA's simple levels, the bronze ones: the least |Lc| for a use.
struct Nivel
{
    double lc;
    QStringView uso; // "texto de corpo" ...
};

// From the most demanding down.
inline constexpr std::array<Nivel, 5> Niveis = { {
    { 75, u"texto de corpo" },
    { 60, u"texto grande" },
    { 45, u"títulos" },
    { 30, u"texto mínimo e ícones" },
    { 15, u"elementos não textuais" },
} };

// The most demanding level |lc| reaches, as FormataLc rounds it (so that the
// text never shows a level it does not reach); std::nullopt below 15.
[[nodiscard]] std::optional<Nivel> NivelAtingido(double lc) noexcept;

// "Lc 60: texto grande" for the level reached, "abaixo de Lc 15: pouco
// visível" below the least.
[[nodiscard]] QString Leitura(double lc);

} // namespace Apca
