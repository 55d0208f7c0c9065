#include "contraste.h"

#include <algorithm>
#include <cmath>

namespace Contraste {

using namespace Espacos;

namespace {

// In hundredths of the ratio: far above the few units in the last place that
// computing a ratio costs (about 1e-13 hundredths), far below any ratio that
// two colours can tell apart.
constexpr double FolgaEmCentesimos = 1e-9;

double centesimos(double razao)
{
    return razao * 100.0 + FolgaEmCentesimos;
}

CorRGB paraOitoBits(SRGBLinear linear)
{
    return SRGBParaCor(LinearParaSRGB(linear));
}

// Of the eight 8-bit colours around a colour (each component rounded down
// or up), the one nearest to it in OKLab that passes; of a grey, only the
// two greys. std::nullopt when none passes.
template<typename Passa>
std::optional<CorRGB> vizinhaQueAlcanca(SRGBLinear linear, bool cinza, const Passa &passa)
{
    const SRGB srgb = LinearParaSRGB(linear);
    const OKLab alvo = LinearParaOKLab(linear);
    const auto abaixo = [](double c) { return quint8(std::clamp(std::floor(c * 255), 0.0, 255.0)); };
    const auto acima = [](double c) { return quint8(std::clamp(std::ceil(c * 255), 0.0, 255.0)); };
    const quint8 opcoes[3][2] = { { abaixo(srgb.vermelho), acima(srgb.vermelho) },
                                  { abaixo(srgb.verde), acima(srgb.verde) },
                                  { abaixo(srgb.azul), acima(srgb.azul) } };
    std::optional<CorRGB> melhor;
    double menorDistancia = 0;
    for (int i = 0; i < 8; ++i) {
        if (cinza && i != 0 && i != 7)
            continue;
        const CorRGB cor{ opcoes[0][i & 1], opcoes[1][(i >> 1) & 1], opcoes[2][(i >> 2) & 1] };
        if (!passa(Luminancia(cor)))
            continue;
        const double distancia = DistanciaOKLab(CorParaOKLab(cor), alvo);
        if (!melhor || distancia < menorDistancia) {
            melhor = cor;
            menorDistancia = distancia;
        }
    }
    return melhor;
}

} // namespace

double Luminancia(SRGBLinear linear) noexcept
{
    return 0.2126 * linear.vermelho + 0.7152 * linear.verde + 0.0722 * linear.azul;
}

double Luminancia(CorRGB cor) noexcept
{
    return Luminancia(CorParaLinear(cor));
}

double Razao(double luminancia1, double luminancia2) noexcept
{
    const auto [escura, clara] = std::minmax(luminancia1, luminancia2);
    return (clara + 0.05) / (escura + 0.05);
}

double Razao(CorRGB cor1, CorRGB cor2) noexcept
{
    return Razao(Luminancia(cor1), Luminancia(cor2));
}

QStringView NomeDoCriterio(Criterio criterio) noexcept
{
    switch (criterio) {
    case Criterio::TextoNormalAA:
        return u"texto normal AA";
    case Criterio::TextoNormalAAA:
        return u"texto normal AAA";
    case Criterio::TextoGrandeAA:
        return u"texto grande AA";
    case Criterio::TextoGrandeAAA:
        return u"texto grande AAA";
    case Criterio::ElementosGraficos:
        return u"elementos gráficos";
    }
    return {};
}

bool Atinge(double razao, double minima) noexcept
{
    return centesimos(razao) >= minima * 100.0;
}

bool Passa(double razao, Criterio criterio) noexcept
{
    return Atinge(razao, RazaoMinima(criterio));
}

QString FormataRazao(double razao)
{
    if (!std::isfinite(razao) || razao < 0)
        return {};
    const double todos = std::floor(centesimos(razao));
    const double inteiros = std::floor(todos / 100);
    const int resto = int(todos - inteiros * 100);
    return QString::number(inteiros, 'f', 0) + QLatin1Char(',')
        + QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0')) + QStringLiteral(":1");
}

std::optional<CorRGB> CorMaisProximaQuePassa(CorRGB cor, CorRGB fundo, double minima) noexcept
{
    const double luminanciaDoFundo = Luminancia(fundo);
    const auto passa = [&](double luminancia) { return Atinge(Razao(luminancia, luminanciaDoFundo), minima); };
    if (passa(Luminancia(cor)))
        return cor;

    const bool escuraAlcanca = passa(0.0);
    const bool claraAlcanca = passa(1.0);
    if (!escuraAlcanca && !claraAlcanca)
        return std::nullopt;

    OKLCH lch = OKLabParaOKLCH(CorParaOKLab(cor));
    lch.l = std::clamp(lch.l, 0.0, 1.0);
    const bool cinza = lch.c == 0;
    const auto em = [&](double l) {
        // A grey's OKLab lightness is the cube root of its linear value; taken
        // so, its three components stay equal to the last bit.
        if (cinza)
            return SRGBLinear{ l * l * l, l * l * l, l * l * l };
        return OKLabParaLinear(OKLCHParaOKLab(NoGamute({ l, lch.c, lch.h })));
    };
    const auto passaEm = [&](double l) { return passa(Luminancia(em(l))); };

    // The first lightness that reaches, from the colour's own (which falls
    // short) toward the end (which reaches): in steps first, since the
    // luminance falls back a little where the chroma that fits in the gamut
    // jumps, then by halves within the step.
    const auto limiar = [&](double fim) {
        constexpr double passo = 0.01;
        double curta = lch.l, alcanca = fim;
        for (;;) {
            const double proxima = fim < curta ? std::max(fim, curta - passo) : std::min(fim, curta + passo);
            if (proxima == fim || passaEm(proxima)) {
                alcanca = proxima;
                break;
            }
            curta = proxima;
        }
        while (std::abs(alcanca - curta) > 1e-7) {
            const double meio = (curta + alcanca) / 2;
            (passaEm(meio) ? alcanca : curta) = meio;
        }
        return alcanca;
    };

    double l;
    double fim;
    if (escuraAlcanca && claraAlcanca) {
        const double escura = limiar(0.0), clara = limiar(1.0);
        const bool paraBaixo = lch.l - escura <= clara - lch.l;
        l = paraBaixo ? escura : clara;
        fim = paraBaixo ? 0.0 : 1.0;
    } else {
        fim = escuraAlcanca ? 0.0 : 1.0;
        l = limiar(fim);
    }

    // Rounding may take a little of the contrast away. Then the nearest of
    // the colours that round each component down or up and reach will do;
    // where none reaches, a little further on. Black and white, at the end,
    // reach.
    constexpr double passo = 0.001;
    for (;;) {
        const SRGBLinear linear = em(l);
        const CorRGB arredondada = paraOitoBits(linear);
        if (passa(Luminancia(arredondada)) || l == fim)
            return arredondada;
        if (const std::optional<CorRGB> vizinha = vizinhaQueAlcanca(linear, cinza, passa))
            return vizinha;
        l = fim < l ? std::max(fim, l - passo) : std::min(fim, l + passo);
    }
}

} // namespace Contraste
