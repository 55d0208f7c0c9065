#pragma once

// CSS Color 4's colour functions as a stylesheet writes them: rgb(), rgba(),
// hsl(), hsla(), hwb(), lab(), lch(), oklab(), oklch() and color(), with
// their legacy comma form where CSS has one, none, calc() and comments, and
// the hex forms with an alpha (#RGBA, #RRGGBBAA). For colour/ only: the
// reader's slow path, behind Notacoes' fast ones. Pure functions.

#include "espacos.h"

#include <QStringView>

#include <optional>

namespace CoresCss {

// A colour as CSS resolves it: brought into sRGB (clamped for the sRGB
// forms, gamut mapped for the others), rounded to 8 bits, and its alpha
// from 0 to 1.
struct CorCss
{
    Espacos::CorRGB cor;
    double alfa = 1;
};

// The whole text (blanks around allowed) as one CSS colour of the forms
// above, or "transparent"; std::nullopt for anything else.
[[nodiscard]] std::optional<CorCss> LeCorCss(QStringView texto) noexcept;

// One component on the 0..255 scale to 8 bits, halves up. A value within
// 1e-9 of a half counts as the half: hsl, hwb and rgb are rational in the
// text's decimal figures, so an exact half comes out of double arithmetic a
// few ulps either side of it (hsl(0, 80%, 50%)'s green is 25.4999999...),
// and a text needs many decimals to lie nearer a half without being one.
// Every notation rounds through here, so the same exact value gives the
// same byte whichever one wrote it.
[[nodiscard]] quint8 OitoBits(double x) noexcept;

// The three as 8 bits through OitoBits, each component x 255.
[[nodiscard]] Espacos::CorRGB CorDoSRGB(Espacos::SRGB srgb) noexcept;

// HSL and HWB as CSS Color 4 reckons them: hue in degrees (any), the others
// in percent. HSL's saturation below 0 is 0; HWB's whiteness and blackness
// are not clamped, and when they add to 100 or more they are scaled to
// add to 100 (a grey). The result may lie outside the sRGB cube.
[[nodiscard]] Espacos::SRGB HslCss(double matiz, double saturacao, double luminosidade) noexcept;
[[nodiscard]] Espacos::SRGB HwbCss(double matiz, double branco, double preto) noexcept;

} // namespace CoresCss
