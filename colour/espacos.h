#pragma once

// Colour spaces: sRGB and its linear light, HSL, HSV and HWB as design tools
// show them, OKLab and OKLCH, CIE XYZ (D65) and Lab (D50), and CMYK. Pure
// functions in double precision: no state, no widgets, no messages.
//
// No function here fails but the two readers of other programs' figures
// (LabD50ParaCor, CMYKParaCor), which give std::nullopt for figures that are
// no colour. Conversions between spaces never clip either: a colour that
// lies outside the sRGB cube comes out with a component below 0 or above 1,
// and only the way back to 8 bits (SRGBParaCor) clips.

#include "funcoes_conversao.h"

#include <QtGlobal>

#include <optional>

namespace Espacos {

// An 8-bit sRGB colour, as the window's boxes show it.
struct CorRGB
{
    quint8 vermelho = 0;
    quint8 verde = 0;
    quint8 azul = 0;

    friend constexpr bool operator==(CorRGB, CorRGB) noexcept = default;
};

// The components of any 32-bit value, by Funcoes_Conversao's component
// rule (the top byte ignored).
[[nodiscard]] constexpr CorRGB ComponentesDoValor(qint32 valor) noexcept
{
    const Funcoes_Conversao::Componentes c = Funcoes_Conversao::ComponentesDaCor(valor);
    return { c.vermelho, c.verde, c.azul };
}

// A colour's packed value, red in the low byte: a plain colour
// (Funcoes_Conversao::CorSimples).
[[nodiscard]] constexpr qint32 ValorDosComponentes(CorRGB cor) noexcept
{
    return Funcoes_Conversao::RGBParaCor(cor.vermelho, cor.verde, cor.azul);
}

// sRGB as stored, gamma-encoded: 0 to 1 inside the gamut (8-bit value / 255).
struct SRGB
{
    double vermelho = 0;
    double verde = 0;
    double azul = 0;
};

// sRGB in linear light: 0 to 1 inside the gamut.
struct SRGBLinear
{
    double vermelho = 0;
    double verde = 0;
    double azul = 0;
};

// Hue in degrees, 0 to 360; saturation and lightness in percent, 0 to 100.
struct HSL
{
    double matiz = 0;
    double saturacao = 0;
    double luminosidade = 0;
};

// Hue in degrees, 0 to 360; saturation and value in percent, 0 to 100.
struct HSV
{
    double matiz = 0;
    double saturacao = 0;
    double valor = 0;
};

// Hue in degrees, 0 to 360; whiteness and blackness in percent, 0 to 100.
struct HWB
{
    double matiz = 0;
    double branco = 0;
    double preto = 0;
};

// L from 0 (black) to 1 (white); a and b about -0.4 to 0.4 inside sRGB.
struct OKLab
{
    double l = 0;
    double a = 0;
    double b = 0;
};

// L from 0 to 1; chroma c from 0 (about 0.32 at most inside sRGB); hue h in
// degrees, 0 to 360.
struct OKLCH
{
    double l = 0;
    double c = 0;
    double h = 0;
};

// CIE XYZ, Y from 0 to 1 (white's Y is 1).
struct XYZ
{
    double x = 0;
    double y = 0;
    double z = 0;
};

// CIE L*a*b*: L from 0 to 100, a and b about -128 to 127.
struct Lab
{
    double l = 0;
    double a = 0;
    double b = 0;
};

// Each ink from 0 to 1.
struct CMYK
{
    double ciano = 0;
    double magenta = 0;
    double amarelo = 0;
    double preto = 0;
};

// Below this OKLCH chroma a colour counts as grey: chroma and hue 0. The
// published matrices leave an 8-bit grey a chroma of about 4e-8; the least
// chroma of an 8-bit colour that is no grey is over 1e-3.
inline constexpr double CromaDoCinza = 1e-6;

// --- sRGB, 8 bits and linear light ----------------------------------------

// One encoded component to linear light (IEC 61966-2-1). Values below 0
// mirror those above, so the curve stays odd outside the gamut.
[[nodiscard]] double DecodificaSRGB(double componente) noexcept;

// One linear component to the encoded value; the inverse of DecodificaSRGB.
[[nodiscard]] double CodificaSRGB(double componente) noexcept;

// One encoded component (0 to 1) to 8 bits: scaled by 255, clipped to 0..255
// and rounded to nearest, halves up. NaN gives 0.
[[nodiscard]] quint8 ParaOitoBits(double componente) noexcept;

// Each 8-bit component / 255.
[[nodiscard]] SRGB CorParaSRGB(CorRGB cor) noexcept;

// Each component through ParaOitoBits.
[[nodiscard]] CorRGB SRGBParaCor(SRGB srgb) noexcept;

// DecodificaSRGB on each component.
[[nodiscard]] SRGBLinear SRGBParaLinear(SRGB srgb) noexcept;

// CodificaSRGB on each component.
[[nodiscard]] SRGB LinearParaSRGB(SRGBLinear linear) noexcept;

// An 8-bit colour in linear light, from a table.
[[nodiscard]] SRGBLinear CorParaLinear(CorRGB cor) noexcept;

// Whether a linear colour lies in the sRGB cube, within 1e-6 of it: the
// published OKLab matrices give white a chroma of 4e-8, not 0, so white
// written as a grey of OKLCH comes back 3e-7 outside.
[[nodiscard]] bool DentroDoGamute(SRGBLinear linear) noexcept;

// --- HSL, HSV and HWB ------------------------------------------------------
// From sRGB: the hue of a grey is 0, and so is the saturation of a grey (and
// HSV's of black). To sRGB: any hue is taken modulo 360; saturation,
// lightness, value, whiteness and blackness are clipped to 0..100; an HWB
// colour whose whiteness and blackness add to 100 or more is the grey
// branco / (branco + preto).

[[nodiscard]] HSL SRGBParaHSL(SRGB srgb) noexcept;
[[nodiscard]] SRGB HSLParaSRGB(HSL hsl) noexcept;
[[nodiscard]] HSV SRGBParaHSV(SRGB srgb) noexcept;
[[nodiscard]] SRGB HSVParaSRGB(HSV hsv) noexcept;
[[nodiscard]] HWB SRGBParaHWB(SRGB srgb) noexcept;
[[nodiscard]] SRGB HWBParaSRGB(HWB hwb) noexcept;
// The same arithmetic with the figures taken as they are, unclipped, for
// readers with rules of their own (CSS's): the result may lie outside the
// sRGB cube.
[[nodiscard]] SRGB HSLParaSRGBSemLimites(HSL hsl) noexcept;
[[nodiscard]] SRGB HWBParaSRGBSemLimites(HWB hwb) noexcept;

// --- OKLab and OKLCH -------------------------------------------------------

// Linear sRGB to OKLab, by Ottosson's matrices.
[[nodiscard]] OKLab LinearParaOKLab(SRGBLinear linear) noexcept;

// OKLab to linear sRGB, unclipped.
[[nodiscard]] SRGBLinear OKLabParaLinear(OKLab lab) noexcept;

// Chroma and hue in degrees, 0 to 360; a chroma below CromaDoCinza gives
// chroma and hue 0.
[[nodiscard]] OKLCH OKLabParaOKLCH(OKLab lab) noexcept;

// The hue taken modulo 360.
[[nodiscard]] OKLab OKLCHParaOKLab(OKLCH lch) noexcept;

// An 8-bit colour in OKLab.
[[nodiscard]] OKLab CorParaOKLab(CorRGB cor) noexcept;

// Whether an OKLab or OKLCH colour lies inside sRGB (as DentroDoGamute of
// its linear sRGB).
[[nodiscard]] bool DentroDoGamute(OKLab lab) noexcept;
[[nodiscard]] bool DentroDoGamute(OKLCH lch) noexcept;

// The colour with its chroma reduced until it lies inside sRGB: its own
// when DentroDoGamute holds, or else the largest chroma below its own at
// which it lies in the sRGB cube. Lightness is clipped to 0..1 and a
// negative chroma taken as 0 first; a figure that is not finite gives
// black.
[[nodiscard]] OKLCH NoGamute(OKLCH lch) noexcept;

// Euclidean distance in OKLab (the measure for the nearest named colour).
[[nodiscard]] double DistanciaOKLab(OKLab a, OKLab b) noexcept;

// --- CIE XYZ and Lab -------------------------------------------------------

// Linear sRGB to XYZ with a D65 white, and back; the matrix is made from the
// sRGB primaries' and D65's chromaticities.
[[nodiscard]] XYZ LinearParaXYZ(SRGBLinear linear) noexcept;
[[nodiscard]] SRGBLinear XYZParaLinear(XYZ xyz) noexcept;

// XYZ (D65) to OKLab and back, by Ottosson's matrices for XYZ.
[[nodiscard]] OKLab XYZParaOKLab(XYZ xyz) noexcept;
[[nodiscard]] XYZ OKLabParaXYZ(OKLab lab) noexcept;

// CIE Lab to XYZ relative to the ICC's D50 white (0.9642, 1, 0.8249).
[[nodiscard]] XYZ LabD50ParaXYZ(Lab lab) noexcept;

// XYZ seen under D50 to XYZ seen under D65, by the Bradford transform.
[[nodiscard]] XYZ AdaptaD50ParaD65(XYZ xyz) noexcept;

// --- CSS Color 4's spaces, with its own matrices --------------------------
// A Lab colour with a D50 white (as Adobe Swatch Exchange files hold it,
// there with L / 100) to the nearest 8-bit sRGB colour, clipped to the
// gamut. std::nullopt when a figure is not finite or L lies outside 0..100.
[[nodiscard]] std::optional<CorRGB> LabD50ParaCor(Lab lab) noexcept;

// --- The spaces of CSS colours ---------------------------------------------
// As CSS Color 4 defines them: its own D50 white (from the chromaticity
// 0.3457, 0.3585, not the ICC's rounded figures), its Bradford matrices and
// each RGB space's primaries and transfer curve. A colour comes in as XYZ
// with a D65 white; the ways out are XYZ to linear sRGB and to OKLab above.

// The RGB spaces of color(), each read from its encoded components.
enum class EspacoCss { SRGB, SRGBLinear, DisplayP3, A98, ProPhoto, Rec2020, XYZD50, XYZD65 };

// A color() colour's three components to XYZ (D65).
[[nodiscard]] XYZ EspacoCssParaXYZ(EspacoCss espaco, double c0, double c1, double c2) noexcept;

// CIE Lab with CSS's D50 white to XYZ (D65), through Bradford.
[[nodiscard]] XYZ LabCssParaXYZ(Lab lab) noexcept;

// The ways back, which the writers take: XYZ (D65) and linear sRGB by the
// matrices above, XYZ to CSS's Lab, and to display-p3's encoded components.
[[nodiscard]] SRGBLinear XYZParaLinearCss(XYZ xyz) noexcept;
[[nodiscard]] XYZ LinearParaXYZCss(SRGBLinear linear) noexcept;
[[nodiscard]] Lab XYZParaLabCss(XYZ xyz) noexcept;
[[nodiscard]] SRGB XYZParaP3(XYZ xyz) noexcept;

// CSS Color 4's gamut mapping to sRGB: a colour inside the cube is its own;
// one outside keeps its OKLCH lightness and hue while its chroma is reduced
// by bisection (epsilon 0.0001) until clipping it moves it less than the
// JND of 0.02 in OKLab, then is clipped. White above L 1, black below 0.
[[nodiscard]] SRGB MapaDeGamuteCss(XYZ xyz) noexcept;
// The same from sRGB figures outside the cube (as oklch() gives them).
[[nodiscard]] SRGB MapaDeGamuteCss(SRGB srgb) noexcept;
// The same from an OKLCH colour (as oklch() gives it), its L not clipped.
[[nodiscard]] SRGB MapaDeGamuteCss(OKLCH lch) noexcept;

// --- CMYK ------------------------------------------------------------------

// CMYK to 8-bit sRGB by the plain formula R = 255 (1 - C)(1 - K), G from M
// and B from Y alike. std::nullopt when an ink is not a number from 0 to 1.
[[nodiscard]] std::optional<CorRGB> CMYKParaCor(CMYK cmyk) noexcept;

} // namespace Espacos
