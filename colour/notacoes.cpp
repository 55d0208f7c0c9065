#include "notacoes.h"

#include "cores_css.h"
#include "espacos.h"
#include "funcoes_conversao.h"
#include "digitos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// The smallest functions are inlined always, as digitos.h's are and for the
// same reason: the round trip over every colour, in Debug builds too.

namespace Notacoes {
namespace {

using Funcoes_Conversao::Componentes;
using Funcoes_Conversao::ComponentesDaCor;
using Funcoes_Conversao::CorSimples;
using Funcoes_Conversao::RGBParaCor;
using Digitos::Letra;
using Digitos::minuscula;

Q_ALWAYS_INLINE bool branco(Letra c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || (c > 127 && QChar::isSpace(char32_t(c)));
}

Q_ALWAYS_INLINE void pulaBrancos(const Letra *&p, const Letra *fim)
{
    while (p != fim && branco(*p))
        ++p;
}

Q_ALWAYS_INLINE qint32 corDoHexCss(quint32 rrggbb)
{
    return RGBParaCor(quint8(rrggbb >> 16), quint8(rrggbb >> 8), quint8(rrggbb));
}

// Exactly six hex digits, "RRGGBB".
std::optional<qint32> leSeisDigitosHex(const Letra *p, const Letra *fim)
{
    quint32 valor = 0;
    if (fim - p != 6 || !Digitos::leSoHex(p, fim, 0xFFFFFF, valor))
        return std::nullopt;
    return corDoHexCss(valor);
}

// After '#': "RRGGBB" or "RGB", nothing else.
std::optional<qint32> leHexCss(const Letra *p, const Letra *fim)
{
    if (fim - p != 3)
        return leSeisDigitosHex(p, fim);
    quint32 valor = 0;
    if (!Digitos::leSoHex(p, fim, 0xFFF, valor))
        return std::nullopt;
    // "#F80" is "#FF8800".
    return corDoHexCss(((valor & 0xF00) << 8 | (valor & 0x0F0) << 4 | (valor & 0x00F)) * 17);
}

// One or more hex digits that are the value's 32 bits, as VB and C write
// them; leading zeros are allowed.
std::optional<qint32> leBits(const Letra *p, const Letra *fim)
{
    quint32 valor = 0;
    if (!Digitos::leSoHex(p, fim, 0xFFFFFFFFu, valor))
        return std::nullopt;
    return qint32(valor);
}

// After "&H": the closing '&' is optional.
std::optional<qint32> leVb(const Letra *p, const Letra *fim)
{
    if (p != fim && fim[-1] == u'&')
        --fim;
    return leBits(p, fim);
}

std::optional<qint32> leValorDecimal(const Letra *p, const Letra *fim)
{
    const bool negativo = p != fim && *p == u'-';
    if (negativo)
        ++p;
    quint32 valor = 0;
    if (!Digitos::leDecimal(p, fim, negativo ? 2147483648u : 2147483647u, valor) || p != fim)
        return std::nullopt;
    return negativo ? qint32(-qint64(valor)) : qint32(valor);
}

// "r, g, b", blanks optional around each comma; in "rgb(" form, up to the
// closing parenthesis.
std::optional<qint32> leComponentes(const Letra *p, const Letra *fim, bool entreParenteses)
{
    quint32 c[3];
    for (int i = 0; i < 3; ++i) {
        if (i > 0 || entreParenteses)
            pulaBrancos(p, fim);
        if (i > 0) {
            if (p == fim || *p != u',')
                return std::nullopt;
            ++p;
            pulaBrancos(p, fim);
        }
        if (!Digitos::leDecimal(p, fim, 255, c[i]))
            return std::nullopt;
    }
    if (entreParenteses) {
        pulaBrancos(p, fim);
        if (p == fim || *p != u')')
            return std::nullopt;
        ++p;
    }
    if (p != fim)
        return std::nullopt;
    return RGBParaCor(quint8(c[0]), quint8(c[1]), quint8(c[2]));
}

std::optional<qint32> leCss(const Letra *p, const Letra *fim) { return leComponentes(p, fim, true); }

// After "Color.FromArgb(": red, green and blue, or an alpha and them, as
// .NET takes them; only an opaque alpha is a colour of ours.
std::optional<qint32> leDotNet(const Letra *p, const Letra *fim)
{
    if (const std::optional<qint32> cor = leComponentes(p, fim, true))
        return cor;
    pulaBrancos(p, fim);
    quint32 alfa = 0;
    if (!Digitos::leDecimal(p, fim, 255, alfa) || alfa != 255)
        return std::nullopt;
    pulaBrancos(p, fim);
    if (p == fim || *p != u',')
        return std::nullopt;
    return leComponentes(p + 1, fim, true);
}

// Delphi marks a system colour with its top byte, where ours has its top bit.
constexpr quint32 MarcaDelphi = 0xFF000000u;
constexpr quint32 MarcaNossa = 0x80000000u;

// After "$": the TColor's hex digits, as leBits reads them.
std::optional<qint32> leDelphi(const Letra *p, const Letra *fim)
{
    quint32 valor = 0;
    if (!Digitos::leSoHex(p, fim, 0xFFFFFFFFu, valor))
        return std::nullopt;
    if (CorSimples(qint32(valor)))
        return qint32(valor);
    if (valor >= MarcaDelphi && CorDoSistema(qint32(valor - MarcaDelphi + MarcaNossa)))
        return qint32(valor - MarcaDelphi + MarcaNossa);
    return std::nullopt;
}

// ---- Hue forms: hsl, hsv, hwb, oklch ---------------------------------------

// A CSS number: an optional sign, then digits with an optional fraction, or
// a fraction alone ("30", "-1.5", ".5"); no exponent. It is kept as whole
// digits over a power of ten and divided once, so that a text reads as the
// nearest double to what it says, and the writers' texts back as they were
// reckoned. Fraction digits past the fifteenth are read and dropped. false
// for no number and for 10^15 or more.
bool leNumero(const Letra *&p, const Letra *fim, double &valor)
{
    constexpr quint64 Limite = 100000000000000; // 10^14: one more digit still fits a double exactly
    static constexpr double Potencias[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    bool negativo = false;
    if (p != fim && (*p == u'+' || *p == u'-')) {
        negativo = *p == u'-';
        ++p;
    }
    quint64 digitos = 0;
    int casas = 0;
    bool algum = false;
    for (; p != fim && Digitos::digitoDecimal(*p); ++p) {
        if (digitos >= Limite)
            return false;
        digitos = digitos * 10 + quint64(*p - u'0');
        algum = true;
    }
    if (p != fim && *p == u'.') {
        ++p;
        const Letra *const fracao = p;
        for (; p != fim && Digitos::digitoDecimal(*p); ++p) {
            if (digitos < Limite && casas < 15) {
                digitos = digitos * 10 + quint64(*p - u'0');
                ++casas;
            }
        }
        if (p == fracao) // "5." is no CSS number
            return false;
        algum = true;
    }
    if (!algum)
        return false;
    valor = double(digitos) / Potencias[casas];
    if (negativo)
        valor = -valor;
    return true;
}

enum class Figura {
    Matiz,      // degrees, or an angle in deg, grad, rad or turn
    Percentual, // a percentage; with blanks for separators, a number on its scale too
    Luz,        // OKLCH's L: a number, 1 for white, or a percentage
    Croma,      // OKLCH's C: a number, or a percentage of 0.4
};

// The letters [p, fim) of a unit, letter case ignored.
Q_ALWAYS_INLINE bool ehUnidade(const Letra *p, const Letra *fim, const char *unidade)
{
    for (; *unidade; ++p, ++unidade) {
        if (p == fim || minuscula(*p) != Letra(*unidade))
            return false;
    }
    return p == fim;
}

// One figure and its unit, as the figure's kind allows.
bool leFigura(const Letra *&p, const Letra *fim, Figura figura, bool comVirgulas, double &valor)
{
    if (!leNumero(p, fim, valor))
        return false;
    const bool percentual = p != fim && *p == u'%';
    if (percentual)
        ++p;
    const Letra *const unidade = p;
    while (p != fim && minuscula(*p) >= u'a' && minuscula(*p) <= u'z')
        ++p;
    const bool temUnidade = p != unidade;
    if (temUnidade && (figura != Figura::Matiz || percentual))
        return false;
    switch (figura) {
    case Figura::Matiz:
        if (percentual)
            return false;
        if (!temUnidade || ehUnidade(unidade, p, "deg"))
            return true;
        if (ehUnidade(unidade, p, "turn"))
            valor *= 360;
        else if (ehUnidade(unidade, p, "grad"))
            valor = valor / 400 * 360;
        else if (ehUnidade(unidade, p, "rad"))
            valor *= 180 / std::numbers::pi;
        else
            return false;
        return true;
    case Figura::Percentual:
        // CSS's comma form wants percentages here.
        return percentual || !comVirgulas;
    case Figura::Luz:
        if (percentual)
            valor /= 100;
        valor = std::clamp(valor, 0.0, 1.0);
        return true;
    case Figura::Croma:
        if (percentual)
            valor = valor * 0.4 / 100;
        valor = std::max(valor, 0.0);
        return true;
    }
    return false;
}

// A notation of three figures around a hue, in the order it writes them.
struct FormaDeMatiz
{
    const char *prefixo;    // lower case, as in Prefixadas
    bool aceitaVirgulas;    // CSS's older comma form as well as blanks
    const char *separador;  // what the writer puts between the figures
    Figura figuras[3];
    const char *sufixos[3]; // what the writer puts after each
    int casasAMais[3];      // decimals the writer gives a figure beyond the others'
    int matiz;              // which figure is the hue
    Espacos::SRGB (*paraSRGB)(const double *figuras);
    void (*daCor)(Espacos::SRGB srgb, double *figuras);
};

// The colour that figures give, as read: clipped to the sRGB cube, rounded
// as every notation rounds (CoresCss::OitoBits: an exact half up).
qint32 corDoSRGB(Espacos::SRGB srgb)
{
    const Espacos::CorRGB cor = CoresCss::CorDoSRGB(srgb);
    return RGBParaCor(cor.vermelho, cor.verde, cor.azul);
}

// After the prefix: three figures, separated by commas or by blanks (one
// way throughout), up to the closing parenthesis, and nothing after it.
// An alpha ("/ 0.5", a fourth figure) is refused.
template <const FormaDeMatiz &Forma>
std::optional<qint32> leFormaDeMatiz(const Letra *p, const Letra *fim)
{
    double figuras[3];
    bool comVirgulas = false;
    pulaBrancos(p, fim);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            const Letra *const antes = p;
            pulaBrancos(p, fim);
            const bool virgula = p != fim && *p == u',';
            if (i == 1)
                comVirgulas = virgula && Forma.aceitaVirgulas;
            if (comVirgulas != virgula)
                return std::nullopt;
            if (virgula) {
                ++p;
                pulaBrancos(p, fim);
            } else if (p == antes) {
                return std::nullopt;
            }
        }
        if (!leFigura(p, fim, Forma.figuras[i], comVirgulas, figuras[i]))
            return std::nullopt;
    }
    pulaBrancos(p, fim);
    if (p == fim || *p != u')' || p + 1 != fim)
        return std::nullopt;
    return corDoSRGB(Forma.paraSRGB(figuras));
}

constexpr FormaDeMatiz FormaHsl = {
    "hsl(", true, ", ", { Figura::Matiz, Figura::Percentual, Figura::Percentual }, { "", "%", "%" }, { 0, 0, 0 }, 0,
    [](const double *f) { return CoresCss::HslCss(f[0], f[1], f[2]); },
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::HSL hsl = Espacos::SRGBParaHSL(srgb);
        f[0] = hsl.matiz, f[1] = hsl.saturacao, f[2] = hsl.luminosidade;
    },
};

constexpr FormaDeMatiz FormaHsv = {
    "hsv(", true, ", ", { Figura::Matiz, Figura::Percentual, Figura::Percentual }, { "", "%", "%" }, { 0, 0, 0 }, 0,
    [](const double *f) { return Espacos::HSVParaSRGB({ f[0], f[1], f[2] }); },
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::HSV hsv = Espacos::SRGBParaHSV(srgb);
        f[0] = hsv.matiz, f[1] = hsv.saturacao, f[2] = hsv.valor;
    },
};

constexpr FormaDeMatiz FormaHwb = {
    "hwb(", false, " ", { Figura::Matiz, Figura::Percentual, Figura::Percentual }, { "", "%", "%" }, { 0, 0, 0 }, 0,
    [](const double *f) { return CoresCss::HwbCss(f[0], f[1], f[2]); },
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::HWB hwb = Espacos::SRGBParaHWB(srgb);
        f[0] = hwb.matiz, f[1] = hwb.branco, f[2] = hwb.preto;
    },
};

// L is written as a percentage and C as a number: C's hundredths are as
// fine as L's percent, hence its two more decimals.
constexpr FormaDeMatiz FormaOklch = {
    "oklch(", false, " ", { Figura::Luz, Figura::Croma, Figura::Matiz }, { "%", "", "" }, { 0, 2, 0 }, 2,
    // Outside sRGB, brought in as CSS does rather than clipped.
    [](const double *f) {
        return Espacos::MapaDeGamuteCss(Espacos::OKLCH{ f[0], f[1], f[2] });
    },
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::OKLCH lch = Espacos::OKLabParaOKLCH(Espacos::LinearParaOKLab(Espacos::SRGBParaLinear(srgb)));
        f[0] = lch.l * 100, f[1] = lch.c, f[2] = lch.h;
    },
};

// Where the text goes on after prefixo, letter case ignored; nullptr when
// it does not begin with it.
Q_ALWAYS_INLINE const Letra *depoisDe(const Letra *p, const Letra *fim, const char *prefixo)
{
    for (; *prefixo; ++p, ++prefixo) {
        if (p == fim || minuscula(*p) != Letra(*prefixo))
            return nullptr;
    }
    return p;
}

// The notations known by how they begin, letter case ignored; each reader
// gets what follows its prefix. A new notation of this kind is one more row.
struct Prefixada
{
    const char *prefixo; // lower case
    std::optional<qint32> (*le)(const Letra *p, const Letra *fim);
};

constexpr Prefixada Prefixadas[] = {
    { "#", leHexCss },
    { "&h", leVb },
    { "0x", leBits },
    { "rgb(", leCss }, // Win32's RGB( too
    { "$", leDelphi },
    { "hsl(", leFormaDeMatiz<FormaHsl> },
    { "hsv(", leFormaDeMatiz<FormaHsv> },
    { "hwb(", leFormaDeMatiz<FormaHwb> },
    { "oklch(", leFormaDeMatiz<FormaOklch> },
    { "color.fromargb(", leDotNet },
};

// Whether any prefix begins with a letter: most texts (decimal values,
// components, names) begin with none, and skip the table at one look.
constexpr std::array<bool, 128> IniciaPrefixo = [] {
    std::array<bool, 128> inicia{};
    for (const Prefixada &notacao : Prefixadas)
        inicia[size_t(notacao.prefixo[0])] = true;
    return inicia;
}();

std::optional<qint32> leGeral(const Letra *p, const Letra *fim, bool seisDigitosHex)
{
    pulaBrancos(p, fim);
    while (fim != p && branco(fim[-1]))
        --fim;
    if (p == fim)
        return std::nullopt;

    const Letra primeira = minuscula(*p);
    if (primeira < IniciaPrefixo.size() && IniciaPrefixo[primeira]) {
        for (const Prefixada &notacao : Prefixadas) {
            if (Letra(notacao.prefixo[0]) != primeira)
                continue;
            if (const Letra *resto = depoisDe(p + 1, fim, notacao.prefixo + 1))
                return notacao.le(resto, fim);
        }
    }

    // The rest are told apart by the letters they hold.
    bool virgula = false;
    bool soDecimais = true;
    bool soLetras = true;
    for (const Letra *q = p; q != fim; ++q) {
        virgula = virgula || *q == u',';
        soDecimais = soDecimais && Digitos::digitoDecimal(*q);
        soLetras = soLetras && minuscula(*q) >= u'a' && minuscula(*q) <= u'z';
    }
    if (virgula)
        return leComponentes(p, fim, false);
    if (seisDigitosHex && soDecimais && fim - p == 6)
        return leSeisDigitosHex(p, fim);
    if (soDecimais || *p == u'-')
        return leValorDecimal(p, fim);
    // Six digits are decimal, above; with a letter among them they are hex.
    if (const std::optional<qint32> hex = leSeisDigitosHex(p, fim))
        return hex;
    if (soLetras)
        return CorDoNome(QStringView(p, fim));
    return std::nullopt;
}

// ---- Writers ---------------------------------------------------------------

Letra *escreveComponentes(Letra *d, Componentes c)
{
    d = Digitos::escreveDecimal(d, c.vermelho);
    d = Digitos::escreve(d, ", ");
    d = Digitos::escreveDecimal(d, c.verde);
    d = Digitos::escreve(d, ", ");
    return Digitos::escreveDecimal(d, c.azul);
}

// The most decimals a hue form's writer tries; TextoCor::Capacidade holds
// the longest text they give.
constexpr int MaisCasas = 5;

// How far beyond rounding down or up a whole figure may go, and the most
// texts tried for one number of decimals.
constexpr int MaisAlem = 3;
constexpr size_t Cantos = (2 + 2 * MaisAlem) * (2 + 2 * MaisAlem) * (2 + 2 * MaisAlem);

constexpr quint64 Escalas[] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000 };

// A figure in units of its last decimal, written without trailing zeros.
Letra *escreveUnidades(Letra *d, quint64 unidades, quint64 escala)
{
    d = Digitos::escreveDecimal(d, quint32(unidades / escala));
    quint64 fracao = unidades % escala;
    if (fracao == 0)
        return d;
    *d++ = u'.';
    for (quint64 p = escala / 10; fracao != 0; p /= 10) {
        *d++ = Letra(u'0' + fracao / p);
        fracao %= p;
    }
    return d;
}

// The shortest text of the form that reads back as the colour: the fewest
// decimals, from none up, that are enough for every figure. At each number
// of decimals each figure may be rounded down or up, the nearest texts
// first, since rounding every figure to nearest can step out of the colour
// where rounding one the other way stays in it: "hsl(250, 88%, 83%)", not
// "hsl(249.5, 88.4%, 83.1%)".
// Candidates are judged on their figures, as the reader would take them
// from the text, so that only the one kept is written.
template <const FormaDeMatiz &Forma>
Letra *escreveFormaDeMatiz(Letra *inicio, Componentes c)
{
    double figuras[3];
    Forma.daCor(Espacos::CorParaSRGB({ c.vermelho, c.verde, c.azul }), figuras);
    const qint32 cor = RGBParaCor(c.vermelho, c.verde, c.azul);

    quint64 escalas[3];
    // What the reader makes of figures of these units: the text's digits
    // over its power of ten, and OKLCH's L a percentage.
    const auto lidas = [&escalas](const auto *unidades) {
        double figurasLidas[3];
        for (int i = 0; i < 3; ++i) {
            figurasLidas[i] = double(unidades[i]) / double(escalas[i]);
            if (Forma.figuras[i] == Figura::Luz)
                figurasLidas[i] = std::clamp(figurasLidas[i] / 100, 0.0, 1.0);
        }
        return Forma.paraSRGB(figurasLidas);
    };
    const auto leva = [&lidas, cor](const qint64 *unidades) { return corDoSRGB(lidas(unidades)) == cor; };

    qint64 escolhidas[3];
    const auto acha = [&]() {
        for (int casas = 0; casas <= MaisCasas; ++casas) {
            double exatas[3];  // the figures in units, unrounded
            qint64 maximos[3]; // a hue's units wrap there; the others stop
            qint64 proximas[3];
            for (int i = 0; i < 3; ++i) {
                escalas[i] = Escalas[casas + Forma.casasAMais[i]];
                exatas[i] = std::max(figuras[i], 0.0) * double(escalas[i]);
                const Figura figura = Forma.figuras[i];
                maximos[i] = figura == Figura::Croma ? std::numeric_limits<qint64>::max()
                                                     : qint64(figura == Figura::Matiz ? 360 : 100) * qint64(escalas[i]);
                proximas[i] = qint64(std::floor(exatas[i] + 0.5));
            }
            // Units as written: a hue wraps into [0, 360), the others stay
            // in their range; false where a figure is outside it.
            const auto noIntervalo = [&maximos](qint64 *unidades) {
                for (int i = 0; i < 3; ++i) {
                    if (i == Forma.matiz)
                        unidades[i] = (unidades[i] % maximos[i] + maximos[i]) % maximos[i];
                    else if (unidades[i] < 0 || unidades[i] > maximos[i])
                        return false;
                }
                return true;
            };

            // Each figure rounded either way, nearest texts first. For whole
            // numbers, a figure that moves the colour little may go further:
            // a dark colour's saturation can make up for its lightness and
            // hue rounded ("hsl(32, 95%, 12%)", where 93.5% rounds to 93 or 94).
            int alem[3] = { 0, 0, 0 };
            if (casas == 0) {
                const Espacos::SRGB aqui = lidas(exatas);
                for (int i = 0; i < 3; ++i) {
                    double passo[3] = { exatas[0], exatas[1], exatas[2] };
                    passo[i] += exatas[i] + 1 <= double(maximos[i]) ? 1 : -1;
                    const Espacos::SRGB ali = lidas(passo);
                    const double muda = 255 * std::max({ std::abs(ali.vermelho - aqui.vermelho),
                                                         std::abs(ali.verde - aqui.verde),
                                                         std::abs(ali.azul - aqui.azul) });
                    if (muda > 0)
                        alem[i] = int(std::min(0.5 / muda, double(MaisAlem)));
                }
            }
            struct Canto
            {
                qint64 unidades[3];
                double distancia;
            };
            std::array<Canto, Cantos> cantos;
            int quantos = 0;
            qint64 de[3];
            int larguras[3];
            for (int i = 0; i < 3; ++i) {
                const double abaixo = std::floor(exatas[i]);
                de[i] = qint64(abaixo) - alem[i];
                larguras[i] = (abaixo == exatas[i] ? 1 : 2) + 2 * alem[i];
            }
            for (int a = 0; a < larguras[0]; ++a) {
                for (int b = 0; b < larguras[1]; ++b) {
                    for (int c = 0; c < larguras[2]; ++c) {
                        Canto canto { { de[0] + a, de[1] + b, de[2] + c }, 0 };
                        for (int i = 0; i < 3; ++i) {
                            const double longe = double(canto.unidades[i]) - exatas[i];
                            canto.distancia += longe * longe;
                        }
                        if (noIntervalo(canto.unidades))
                            cantos[size_t(quantos++)] = canto;
                    }
                }
            }
            std::sort(cantos.begin(), cantos.begin() + quantos,
                      [](const Canto &x, const Canto &y) { return x.distancia < y.distancia; });
            for (int k = 0; k < quantos; ++k) {
                if (leva(cantos[size_t(k)].unidades)) {
                    std::copy_n(cantos[size_t(k)].unidades, 3, escolhidas);
                    return;
                }
            }
            std::copy_n(proximas, 3, escolhidas);
            noIntervalo(escolhidas);
        }
        // Never reached over the 16,777,216 colours: the most decimals,
        // rounded, which escolhidas holds from the last round.
    };
    acha();

    Letra *d = Digitos::escreve(inicio, Forma.prefixo);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            d = Digitos::escreve(d, Forma.separador);
        d = escreveUnidades(d, quint64(escolhidas[i]), escalas[i]);
        d = Digitos::escreve(d, Forma.sufixos[i]);
    }
    *d++ = u')';
    return d;
}


// The notations after the six, kept out of EscreveCor: inlined there, the
// hue forms' writers made every call of the six pay for their frame.
Q_NEVER_INLINE Letra *escreveOutra(Letra *d, qint32 cor, Notacao notacao)
{
    if (!TemForma(cor, notacao))
        return d;
    switch (notacao) {
    case Notacao::Hsl:
        return escreveFormaDeMatiz<FormaHsl>(d, ComponentesDaCor(cor));
    case Notacao::Hsv:
        return escreveFormaDeMatiz<FormaHsv>(d, ComponentesDaCor(cor));
    case Notacao::Hwb:
        return escreveFormaDeMatiz<FormaHwb>(d, ComponentesDaCor(cor));
    case Notacao::Oklch:
        return escreveFormaDeMatiz<FormaOklch>(d, ComponentesDaCor(cor));
    case Notacao::Win32:
    case Notacao::DotNet:
        d = Digitos::escreve(d, notacao == Notacao::Win32 ? "RGB(" : "Color.FromArgb(");
        d = escreveComponentes(d, ComponentesDaCor(cor));
        *d++ = u')';
        return d;
    case Notacao::Delphi:
        *d++ = u'$';
        return Digitos::escreveHex(d, CorDoSistema(cor) ? quint32(cor) - MarcaNossa + MarcaDelphi : quint32(cor), 8);
    default:
        return d;
    }
}
} // namespace

QStringView NomeDaNotacao(Notacao notacao) noexcept
{
    switch (notacao) {
    case Notacao::Decimal: return u"decimal";
    case Notacao::Hex: return u"hex";
    case Notacao::Css: return u"css";
    case Notacao::Rgb: return u"rgb";
    case Notacao::Vb: return u"vb";
    case Notacao::C: return u"c";
    case Notacao::Hsl: return u"hsl";
    case Notacao::Hsv: return u"hsv";
    case Notacao::Hwb: return u"hwb";
    case Notacao::Oklch: return u"oklch";
    case Notacao::Win32: return u"win32";
    case Notacao::DotNet: return u"dotnet";
    case Notacao::Delphi: return u"delphi";
    }
    return {};
}

std::optional<Notacao> NotacaoDoNome(QStringView nome) noexcept
{
    for (Notacao notacao : TodasAsNotacoes) {
        if (nome.compare(NomeDaNotacao(notacao), Qt::CaseInsensitive) == 0)
            return notacao;
    }
    return std::nullopt;
}

qint32 CorMostrada(qint32 cor) noexcept
{
    const Componentes c = ComponentesDaCor(cor);
    return RGBParaCor(c.vermelho, c.verde, c.azul);
}

// ---- CSS Color 4 beyond the fast paths -----------------------------------
// The fast readers above take today's notations at their speed; a text they
// refuse goes on to CoresCss, which reads every CSS colour function with
// the alpha apart. The hex box keeps its own reading.

// "Color.FromArgb(a, r, g, b)" with any alpha of 0 to 255, which the fast
// reader refuses below 255.
static std::optional<CorComAlfa> leDotNetComAlfa(const Letra *p, const Letra *fim)
{
    pulaBrancos(p, fim);
    while (fim != p && branco(fim[-1]))
        --fim;
    p = depoisDe(p, fim, "color.fromargb(");
    if (!p)
        return std::nullopt;
    pulaBrancos(p, fim);
    quint32 alfa = 0;
    if (!Digitos::leDecimal(p, fim, 255, alfa))
        return std::nullopt;
    pulaBrancos(p, fim);
    if (p == fim || *p != u',')
        return std::nullopt;
    const std::optional<qint32> cor = leComponentes(p + 1, fim, true);
    if (!cor)
        return std::nullopt;
    return CorComAlfa{ *cor, alfa / 255.0 };
}

static std::optional<CorComAlfa> leCss(QStringView texto, Leitura leitura)
{
    if (leitura == Leitura::CaixaHex)
        return std::nullopt;
    if (const std::optional<CorComAlfa> dotNet = leDotNetComAlfa(texto.utf16(), texto.utf16() + texto.size()))
        return dotNet;
    const std::optional<CoresCss::CorCss> css = CoresCss::LeCorCss(texto);
    if (!css)
        return std::nullopt;
    return CorComAlfa{ Espacos::ValorDosComponentes(css->cor), css->alfa };
}

static std::optional<qint32> leRapido(QStringView texto, Leitura leitura)
{
    const Letra *const p = texto.utf16();
    const Letra *const fim = p + texto.size();
    switch (leitura) {
    case Leitura::Geral:
        return leGeral(p, fim, false);
    case Leitura::Paleta:
        return leGeral(p, fim, true);
    case Leitura::CaixaHex:
        if (const std::optional<qint32> cor = leSeisDigitosHex(p, fim))
            return cor;
        return Funcoes_Conversao::HexParaCor(texto);
    }
    return std::nullopt;
}

std::optional<qint32> LeCor(QStringView texto, Leitura leitura)
{
    return LeCorOuRecusa(texto, leitura).cor;
}

CorLida LeCorOuRecusa(QStringView texto, Leitura leitura)
{
    if (const std::optional<qint32> cor = leRapido(texto, leitura))
        return { cor, Recusa::NaoEhCor, 1 };
    const std::optional<CorComAlfa> css = leCss(texto, leitura);
    if (!css)
        return { std::nullopt, Recusa::NaoEhCor, 1 };
    if (css->alfa < 1)
        return { std::nullopt, Recusa::Transparencia, css->alfa };
    return { css->cor, Recusa::NaoEhCor, 1 };
}

std::optional<CorComAlfa> LeCorComAlfa(QStringView texto, Leitura leitura)
{
    if (const std::optional<qint32> cor = leRapido(texto, leitura))
        return CorComAlfa{ *cor, 1 };
    return leCss(texto, leitura);
}

TextoCor EscreveCor(qint32 cor, Notacao notacao) noexcept
{
    TextoCor texto;
    Letra *const inicio = texto.m_letras;
    Letra *d = inicio;
    switch (notacao) {
    case Notacao::Decimal:
        if (cor < 0)
            *d++ = u'-';
        d = Digitos::escreveDecimal(d, cor < 0 ? quint32(-qint64(cor)) : quint32(cor));
        break;
    case Notacao::Hex: {
        const Componentes c = ComponentesDaCor(cor);
        d = Digitos::escreveHexCss(d, c.vermelho, c.verde, c.azul);
        break;
    }
    case Notacao::Css:
        d = Digitos::escreve(d, "rgb(");
        d = escreveComponentes(d, ComponentesDaCor(cor));
        *d++ = u')';
        break;
    case Notacao::Rgb:
        d = escreveComponentes(d, ComponentesDaCor(cor));
        break;
    case Notacao::Vb:
        d = Digitos::escreve(d, "&H");
        d = Digitos::escreveHex(d, quint32(cor), 8);
        *d++ = u'&';
        break;
    case Notacao::C:
        d = Digitos::escreve(d, "0x");
        d = Digitos::escreveHex(d, quint32(cor), 8);
        break;
    default:
        d = escreveOutra(d, cor, notacao);
        break;
    }
    Q_ASSERT(d - inicio <= TextoCor::Capacidade);
    texto.m_tamanho = d - inicio;
    return texto;
}

} // namespace Notacoes
