#pragma once

// sRGB and the spaces made from it, written out once from the published
// figures for the colour tests to check colour/ against: the two pieces of
// IEC 61966-2-1's transfer curve, Ottosson's OKLab matrices, and CIE Lab
// under D50 by Lindbloom's matrices. Plain doubles and nothing of colour/,
// so that a fault there cannot hide in its own oracle.

#include <array>
#include <cmath>

namespace OraculoSRGB {

// An encoded component, 0 to 1, to linear light.
inline double decodifica(double componente)
{
    return componente <= 0.04045 ? componente / 12.92 : std::pow((componente + 0.055) / 1.055, 2.4);
}

// An 8-bit component, 0 to 255, to linear light.
inline double decodificaByte(int componente)
{
    return decodifica(componente / 255.0);
}

// Linear light, 0 to 1, to the encoded component.
inline double codifica(double linear)
{
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// OKLab (L, a, b) of the cone responses l, m, s: Ottosson's cube roots and
// second matrix.
inline std::array<double, 3> okLabDoLMS(double l, double m, double s)
{
    l = std::cbrt(l);
    m = std::cbrt(m);
    s = std::cbrt(s);
    return { 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
             1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
             0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s };
}

// OKLab of an 8-bit colour, by Ottosson's first matrix for linear sRGB.
inline std::array<double, 3> okLab(int vermelho, int verde, int azul)
{
    const double r = decodificaByte(vermelho), g = decodificaByte(verde), b = decodificaByte(azul);
    return okLabDoLMS(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b,
                      0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b,
                      0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
}

// CIE Lab (L, a, b) under D50 of an 8-bit colour: Lindbloom's sRGB to XYZ
// matrix, Bradford's adaptation from D65 to D50 and his D50 white, whose Z
// differs from the ICC's in the fourth decimal.
inline std::array<double, 3> labD50(int vermelho, int verde, int azul)
{
    const double r = decodificaByte(vermelho), g = decodificaByte(verde), b = decodificaByte(azul);
    const double x65 = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y65 = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z65 = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double x = 1.0478112 * x65 + 0.0228866 * y65 - 0.0501270 * z65;
    const double y = 0.0295424 * x65 + 0.9904844 * y65 - 0.0170491 * z65;
    const double z = -0.0092345 * x65 + 0.0150436 * y65 + 0.7521316 * z65;
    const auto f = [](double t) {
        constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
        return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
    };
    const double fx = f(x / 0.96422), fy = f(y), fz = f(z / 0.82521);
    return { 116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz) };
}

} // namespace OraculoSRGB
