/*
 * Simulates a colour-vision deficiency on one colour at a time. Simula decodes the sRGB colour to
 * linear light, multiplies it by the deficiency's matrix, clips each component and encodes the
 * result back to eight bits. Achromatopsia has no matrix: the relative luminance alone is encoded,
 * as one grey.
 */
#include "visao.h"

#include "contraste.h"

#include <algorithm>

namespace Visao {

using namespace Espacos;

namespace {

using Matriz = double[3][3];

// Machado, Oliveira and Fernandes (2009), the table for severity 1.0.
constexpr Matriz Protanopia = { { 0.152286, 1.052583, -0.204868 },
                                { 0.114503, 0.786281, 0.099216 },
                                { -0.003882, -0.048116, 1.051998 } };
constexpr Matriz Deuteranopia = { { 0.367322, 0.860646, -0.227968 },
                                  { 0.280085, 0.672501, 0.047413 },
                                  { -0.011820, 0.042940, 0.968881 } };
constexpr Matriz Tritanopia = { { 1.255528, -0.076749, -0.178779 },
                                { -0.078411, 0.930809, 0.147602 },
                                { 0.004733, 0.691367, 0.303900 } };

double linha(const double (&m)[3], SRGBLinear c)
{
    // Rows of the tables reach outside 0..1 for saturated colours: pure red under Tritanopia gives
    // 1.255528 in the first row, clipped to 1, and -0.078411 in the second, clipped to 0.
    return std::clamp(m[0] * c.vermelho + m[1] * c.verde + m[2] * c.azul, 0.0, 1.0);
}

CorRGB aplica(const Matriz &m, CorRGB cor)
{
    const SRGBLinear c = CorParaLinear(cor);
    return SRGBParaCor(LinearParaSRGB({ linha(m[0], c), linha(m[1], c), linha(m[2], c) }));
}

} // namespace

QLatin1StringView NomeDaDeficiencia(Deficiencia deficiencia) noexcept
{
    switch (deficiencia) {
    case Deficiencia::Protanopia:
        return QLatin1StringView("protanopia");
    case Deficiencia::Deuteranopia:
        return QLatin1StringView("deuteranopia");
    case Deficiencia::Tritanopia:
        return QLatin1StringView("tritanopia");
    case Deficiencia::Acromatopsia:
        return QLatin1StringView("acromatopsia");
    }
    return {};
}

CorRGB Simula(CorRGB cor, Deficiencia deficiencia) noexcept
{
    switch (deficiencia) {
    case Deficiencia::Protanopia:
        return aplica(Protanopia, cor);
    case Deficiencia::Deuteranopia:
        return aplica(Deuteranopia, cor);
    case Deficiencia::Tritanopia:
        return aplica(Tritanopia, cor);
    case Deficiencia::Acromatopsia:
        break;
    }
    // Luminance is a linear-light quantity, so it must pass through the sRGB encoding before it
    // becomes a byte; used directly, it would come out far too dark.
    const quint8 cinza = ParaOitoBits(CodificaSRGB(std::clamp(Contraste::Luminancia(cor), 0.0, 1.0)));
    return { cinza, cinza, cinza };
}

} // namespace Visao
