/*
 * Turns two sRGB colours into a signed contrast and then into text. Colours become luminances,
 * Contraste compares them, and FormataLc and Leitura put the resulting number into words. Nothing
 * is stored between calls, and the two text functions share one rounding, so the figure and its
 * level agree.
 */
#include "apca.h"

#include <cmath>

namespace Apca {
namespace {

constexpr double Gama = 2.4;
constexpr double PesoVermelho = 0.2126729;
constexpr double PesoVerde = 0.7151522;
constexpr double PesoAzul = 0.0721750;

// Exponents: dark text on a light background, and the reverse.
constexpr double ExpoenteFundoNormal = 0.56;
constexpr double ExpoenteTextoNormal = 0.57;
constexpr double ExpoenteTextoInverso = 0.62;
constexpr double ExpoenteFundoInverso = 0.65;

// Near black a display's flare lifts what the eye sees.
constexpr double LimiarDoPreto = 0.022;
constexpr double CurvaDoPreto = 1.414;
constexpr double DiferencaMinima = 0.0005;
constexpr double CorteBaixo = 0.1;
constexpr double Escala = 1.14;
constexpr double Deslocamento = 0.027;

double linear(quint8 componente)
{
    return std::pow(componente / 255.0, Gama);
}

double semPretoDuro(double y)
{
    // The lift is zero at the threshold, so the curve has no jump there; pure black rises to about
    // 0.0045.
    return y >= LimiarDoPreto ? y : y + std::pow(LimiarDoPreto - y, CurvaDoPreto);
}

// Tenths as FormataLc rounds them: half away from zero.
double decimos(double lc)
{
    return std::round(lc * 10);
}

} // namespace

double Luminancia(CorRGB cor) noexcept
{
    return PesoVermelho * linear(cor.vermelho) + PesoVerde * linear(cor.verde) + PesoAzul * linear(cor.azul);
}

double Contraste(double yTexto, double yFundo) noexcept
{
    // Written as a negation so that NaN, which fails both comparisons, counts as out of range.
    const auto foraDaFaixa = [](double y) { return !(y >= 0 && y <= 1.1); };
    if (foraDaFaixa(yTexto) || foraDaFaixa(yFundo))
        return 0;
    const double texto = semPretoDuro(yTexto), fundo = semPretoDuro(yFundo);
    if (std::abs(fundo - texto) < DiferencaMinima)
        return 0;
    if (fundo > texto) {
        // Black on white: texto 0.0045 and fundo 1 give s near 1.087, hence about 106. The cut
        // comes before the offset, so the smallest positive result is about 7.3.
        const double s = (std::pow(fundo, ExpoenteFundoNormal) - std::pow(texto, ExpoenteTextoNormal)) * Escala;
        return s < CorteBaixo ? 0 : (s - Deslocamento) * 100;
    }
    const double s = (std::pow(fundo, ExpoenteFundoInverso) - std::pow(texto, ExpoenteTextoInverso)) * Escala;
    return s > -CorteBaixo ? 0 : (s + Deslocamento) * 100;
}

double Lc(CorRGB texto, CorRGB fundo) noexcept
{
    return Contraste(Luminancia(texto), Luminancia(fundo));
}

QString FormataLc(double lc)
{
    if (!std::isfinite(lc))
        return {};
    // Splitting whole tenths lets a carry through: 59.96 becomes 600 and reads "60,0". -0.04
    // rounds to negative zero, which gets no minus.
    const double d = decimos(lc);
    const double absoluto = std::abs(d);
    QString texto = QStringLiteral("Lc ");
    if (d < 0)
        texto += u'-';
    texto += QString::number(std::floor(absoluto / 10), 'f', 0) + u',' + QString::number(std::fmod(absoluto, 10), 'f', 0);
    return texto;
}

std::optional<Nivel> NivelAtingido(double lc) noexcept
{
    const double absoluto = std::abs(decimos(lc));
    // The first match is the highest level only because Niveis runs downwards.
    for (const Nivel &nivel : Niveis) {
        if (absoluto >= nivel.lc * 10)
            return nivel;
    }
    return std::nullopt;
}

QString Leitura(double lc)
{
    if (const std::optional<Nivel> nivel = NivelAtingido(lc))
        return QStringLiteral("Lc %1: %2").arg(nivel->lc).arg(nivel->uso);
    return QStringLiteral("abaixo de Lc %1: pouco visível").arg(Niveis.back().lc);
}

} // namespace Apca
