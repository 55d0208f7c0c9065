#include "notacoes.h"

#include "cores_css.h"
#include "espacos.h"
#include "funcoes_conversao.h"
#include "digitos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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
    Luz,        // OKLCH's and OKLab's L: a number, 1 for white, or a percentage
    Croma,      // OKLCH's C: a number, or a percentage of 0.4
    LuzLab,     // Lab's and LCH's L: a number, 100 for white, or a percentage
    EixoLab,    // Lab's a or b: a number, or a percentage of 125
    CromaLab,   // LCH's C: a number, or a percentage of 150
    EixoOk,     // OKLab's a or b: a number, or a percentage of 0.4
    Canal,      // a channel of color(): a number, 1 for full, or a percentage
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
    case Figura::LuzLab:
        valor = std::clamp(valor, 0.0, 100.0);
        return true;
    case Figura::EixoLab:
        if (percentual)
            valor = valor * 125 / 100;
        return true;
    case Figura::CromaLab:
        if (percentual)
            valor = valor * 150 / 100;
        valor = std::max(valor, 0.0);
        return true;
    case Figura::EixoOk:
        if (percentual)
            valor = valor * 0.4 / 100;
        return true;
    case Figura::Canal:
        if (percentual)
            valor /= 100;
        return true;
    }
    return false;
}

// A notation of three figures, most of them around a hue, in the order it
// writes them.
struct FormaDeMatiz
{
    const char *prefixo;    // lower case, as in Prefixadas
    bool aceitaVirgulas;    // CSS's older comma form as well as blanks
    const char *separador;  // what the writer puts between the figures
    Figura figuras[3];
    const char *sufixos[3]; // what the writer puts after each
    int matiz;              // which figure is the hue; -1 for none
    Espacos::SRGB (*paraSRGB)(const double *figuras);
    // Where the colour is linear sRGB before its transfer curve, which the
    // writer's search compares there; nullptr for the others.
    Espacos::SRGBLinear (*paraLinear)(const double *figuras);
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
    "hsl(", true, ", ", { Figura::Matiz, Figura::Percentual, Figura::Percentual }, { "", "%", "%" }, 0,
    [](const double *f) { return CoresCss::HslCss(f[0], f[1], f[2]); }, nullptr,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::HSL hsl = Espacos::SRGBParaHSL(srgb);
        f[0] = hsl.matiz, f[1] = hsl.saturacao, f[2] = hsl.luminosidade;
    },
};

constexpr FormaDeMatiz FormaHsv = {
    "hsv(", true, ", ", { Figura::Matiz, Figura::Percentual, Figura::Percentual }, { "", "%", "%" }, 0,
    [](const double *f) { return Espacos::HSVParaSRGB({ f[0], f[1], f[2] }); }, nullptr,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::HSV hsv = Espacos::SRGBParaHSV(srgb);
        f[0] = hsv.matiz, f[1] = hsv.saturacao, f[2] = hsv.valor;
    },
};

constexpr FormaDeMatiz FormaHwb = {
    "hwb(", false, " ", { Figura::Matiz, Figura::Percentual, Figura::Percentual }, { "", "%", "%" }, 0,
    [](const double *f) { return CoresCss::HwbCss(f[0], f[1], f[2]); }, nullptr,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::HWB hwb = Espacos::SRGBParaHWB(srgb);
        f[0] = hwb.matiz, f[1] = hwb.branco, f[2] = hwb.preto;
    },
};

Espacos::SRGBLinear linearDoOklch(const double *f)
{
    return Espacos::OKLabParaLinear(Espacos::OKLCHParaOKLab({ f[0], f[1], f[2] }));
}

// L is written as a percentage, C and h as numbers.
constexpr FormaDeMatiz FormaOklch = {
    "oklch(", false, " ", { Figura::Luz, Figura::Croma, Figura::Matiz }, { "%", "", "" }, 2,
    // Outside sRGB, brought in as CSS does rather than clipped.
    [](const double *f) { return Espacos::MapaDeGamuteCss(Espacos::OKLCH{ f[0], f[1], f[2] }); }, linearDoOklch,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::OKLCH lch = Espacos::OKLabParaOKLCH(Espacos::LinearParaOKLab(Espacos::SRGBParaLinear(srgb)));
        f[0] = lch.l * 100, f[1] = lch.c, f[2] = lch.h;
    },
};

// ---- lab(), lch(), oklab(), color(display-p3): the forms their writers give

Espacos::SRGBLinear linearDoOklab(const double *f) { return Espacos::OKLabParaLinear({ f[0], f[1], f[2] }); }

constexpr FormaDeMatiz FormaOklab = {
    "oklab(", false, " ", { Figura::Luz, Figura::EixoOk, Figura::EixoOk }, { "%", "", "" }, -1,
    [](const double *f) { return Espacos::LinearParaSRGB(linearDoOklab(f)); }, linearDoOklab,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::OKLab lab = Espacos::LinearParaOKLab(Espacos::SRGBParaLinear(srgb));
        f[0] = lab.l * 100, f[1] = lab.a, f[2] = lab.b;
    },
};

Espacos::SRGBLinear linearDoLab(const double *f) { return Espacos::LabCSSParaLinear({ f[0], f[1], f[2] }); }

constexpr FormaDeMatiz FormaLab = {
    "lab(", false, " ", { Figura::LuzLab, Figura::EixoLab, Figura::EixoLab }, { "", "", "" }, -1,
    [](const double *f) { return Espacos::LinearParaSRGB(linearDoLab(f)); }, linearDoLab,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::Lab lab = Espacos::LinearParaLabCSS(Espacos::SRGBParaLinear(srgb));
        f[0] = lab.l, f[1] = lab.a, f[2] = lab.b;
    },
};

Espacos::SRGBLinear linearDoLch(const double *f)
{
    const double h = f[2] * (std::numbers::pi / 180);
    return Espacos::LabCSSParaLinear({ f[0], f[1] * std::cos(h), f[1] * std::sin(h) });
}

constexpr FormaDeMatiz FormaLch = {
    "lch(", false, " ", { Figura::LuzLab, Figura::CromaLab, Figura::Matiz }, { "", "", "" }, 2,
    [](const double *f) { return Espacos::LinearParaSRGB(linearDoLch(f)); }, linearDoLch,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::Lab lab = Espacos::LinearParaLabCSS(Espacos::SRGBParaLinear(srgb));
        const double c = std::hypot(lab.a, lab.b);
        f[0] = lab.l, f[1] = c;
        f[2] = c < Espacos::CromaDoCinza ? 0 : std::atan2(lab.b, lab.a) * (180 / std::numbers::pi);
        if (f[2] < 0)
            f[2] += 360;
    },
};

Espacos::SRGBLinear linearDoP3(const double *f)
{
    return Espacos::P3ParaLinear({ Espacos::DecodificaSRGB(f[0]), Espacos::DecodificaSRGB(f[1]),
                                   Espacos::DecodificaSRGB(f[2]) });
}

constexpr FormaDeMatiz FormaP3 = {
    "color(display-p3 ", false, " ", { Figura::Canal, Figura::Canal, Figura::Canal }, { "", "", "" }, -1,
    [](const double *f) { return Espacos::LinearParaSRGB(linearDoP3(f)); }, linearDoP3,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::P3Linear p3 = Espacos::LinearParaP3(Espacos::SRGBParaLinear(srgb));
        f[0] = Espacos::CodificaSRGB(p3.vermelho), f[1] = Espacos::CodificaSRGB(p3.verde),
        f[2] = Espacos::CodificaSRGB(p3.azul);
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

// The most decimals a figure is given; TextoCor::Capacidade holds the
// longest text the writers give.
constexpr int MaisCasas = 7;

constexpr double Potencias[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7 };

// How far a component that a writer's text describes may lie from the
// whole number it rounds to, in units of 0..255: 0.01 short of a half, so
// that no reader, exact or in floating point, meets a tie; and a hair
// less, for the transfer curve's rounding between the search's linear
// bounds and the reader's components.
constexpr double Folga = 0.49 - 1e-9;

// The linear sRGB bounds of each whole component within Folga.
struct LimitesLineares
{
    double baixo[256];
    double alto[256];
};

const LimitesLineares &limitesLineares()
{
    static const LimitesLineares limites = [] {
        LimitesLineares l{};
        for (int v = 0; v < 256; ++v) {
            l.baixo[v] = Espacos::DecodificaSRGB((v - Folga) / 255);
            l.alto[v] = Espacos::DecodificaSRGB((v + Folga) / 255);
        }
        return l;
    }();
    return limites;
}

// A figure's text in units of its last decimal: its sign, whole digits
// (at least one), and the point and decimals if any.
Letra *escreveUnidades(Letra *d, qint64 unidades, int casas)
{
    if (unidades < 0) {
        *d++ = u'-';
        unidades = -unidades;
    }
    const quint64 escala = quint64(Potencias[casas]);
    d = Digitos::escreveDecimal(d, quint32(quint64(unidades) / escala));
    if (casas == 0)
        return d;
    *d++ = u'.';
    quint64 fracao = quint64(unidades) % escala;
    for (quint64 p = escala / 10; p != 0; p /= 10) {
        *d++ = Letra(u'0' + fracao / p);
        fracao %= p;
    }
    return d;
}

int letrasDe(qint64 unidades, int casas)
{
    int letras = unidades < 0 ? 1 : 0;
    quint64 inteira = quint64(unidades < 0 ? -unidades : unidades) / quint64(Potencias[casas]);
    do {
        ++letras;
        inteira /= 10;
    } while (inteira != 0);
    return letras + (casas > 0 ? casas + 1 : 0);
}

// One figure's text the search may try.
struct Candidata
{
    qint64 unidades;
    int casas;
    int letras;
    double valor;  // as the reader takes it from the text
    double longe;  // from the exact figure
    double longeComSinal; // the text's figure less the exact, a hue the short way round
};

// How far the Jacobian's prediction of a text's components may be off, in
// units of 0..255, before the search trusts it to refuse the text.
constexpr double MargemDaPrevisao = 0.5;

// The most candidates of one figure: fourteen at each number of decimals,
// and the five short whole numbers.
constexpr int PorFigura = 14 * (MaisCasas + 1) + 5;

// The figure's range as a writer gives it; a hue wraps instead.
void faixaDe(Figura figura, double &menor, double &maior)
{
    constexpr double Infinito = std::numeric_limits<double>::infinity();
    switch (figura) {
    case Figura::Matiz: menor = 0, maior = 360; return;
    case Figura::Percentual:
    case Figura::Luz:
    case Figura::LuzLab: menor = 0, maior = 100; return;
    case Figura::Croma:
    case Figura::CromaLab: menor = 0, maior = Infinito; return;
    case Figura::EixoLab:
    case Figura::EixoOk: menor = -Infinito, maior = Infinito; return;
    case Figura::Canal: menor = 0, maior = 1; return;
    }
}

// The candidates of a figure whose exact value is x: at each number of
// decimals, from none to MaisCasas, x rounded down and up and up to six
// steps beyond each (and at whole numbers the short 0, 9 and 99 of either
// sign, where a figure that moves the colour little may reach them), within
// the figure's range and its reach (alcance), each text once (no trailing
// zeros: "5.0" is "5"), sorted by length, then nearest to x.
int candidatasDe(Figura figura, double x, double alcance, Candidata *lista)
{
    double menor = 0, maior = 0;
    faixaDe(figura, menor, maior);
    const bool matiz = figura == Figura::Matiz;
    int quantas = 0;
    const auto poe = [&](qint64 n, int casas) {
        const double escala = Potencias[casas];
        if (matiz) {
            const qint64 volta = qint64(360 * escala);
            n = (n % volta + volta) % volta;
        } else if (double(n) < menor * escala || double(n) > maior * escala) {
            return;
        }
        if (casas > 0 && n % 10 == 0)
            return;
        const double valor = double(n) / escala;
        double comSinal = valor - x;
        if (matiz)
            comSinal = comSinal > 180 ? comSinal - 360 : comSinal < -180 ? comSinal + 360 : comSinal;
        const double longe = std::abs(comSinal);
        // Past its reach a figure cannot pass, whatever the others do; the
        // nearest whole number stays, so that no list is empty.
        if (longe > alcance && !(casas == 0 && longe <= 0.5))
            return;
        for (int k = 0; k < quantas; ++k) {
            if (lista[k].unidades == n && lista[k].casas == casas)
                return;
        }
        lista[quantas++] = { n, casas, letrasDe(n, casas), valor, longe, comSinal };
    };
    for (int casas = 0; casas <= MaisCasas; ++casas) {
        const qint64 abaixo = qint64(std::floor(x * Potencias[casas]));
        constexpr int alem = 6;
        for (qint64 n = abaixo - alem; n <= abaixo + 1 + alem; ++n)
            poe(n, casas);
        if (casas == 0) {
            for (qint64 n : { 0, 9, -9, 99, -99 })
                poe(n, 0);
        }
    }
    std::sort(lista, lista + quantas, [](const Candidata &p, const Candidata &q) {
        return p.letras != q.letras ? p.letras < q.letras : p.longe < q.longe;
    });
    return quantas;
}

// The shortest text of the form that reads back as the colour with every
// component clear of a tie: each figure from its own candidates
// (candidatasDe), the texts tried by their length in characters, the
// shortest first. Among texts of that length that pass, the one whose
// components lie nearest the colour's, then the one of smallest figures,
// first to last. Candidates are judged on their figures as the reader
// takes them from the text, so that only the one kept is written.
template <const FormaDeMatiz &Forma>
Letra *escreveFormaDeMatiz(Letra *inicio, Componentes c)
{
    double exatas[3];
    Forma.daCor(Espacos::CorParaSRGB({ c.vermelho, c.verde, c.azul }), exatas);
    const int alvo[3] = { c.vermelho, c.verde, c.azul };
    const LimitesLineares &limites = limitesLineares();

    // How far each figure may stray and the text still pass: the valid
    // components are a cube of side 2 Folga, and through the inverse of
    // the figures' Jacobian its shadow on each figure, with room for the
    // curvature. Where the Jacobian is singular (a grey's hue), no bound.
    double alcances[3];
    double jacobiana[3][3] = {};
    double desvio[3] = {}; // the exact figures' components less the colour's
    bool linearizavel = false;
    {
        double base[3];
        for (int i = 0; i < 3; ++i)
            base[i] = Forma.figuras[i] == Figura::Luz ? exatas[i] / 100 : exatas[i];
        const Espacos::SRGB aqui = Forma.paraSRGB(base);
        double j[3][3];
        double passos[3];
        for (int i = 0; i < 3; ++i) {
            double f[3] = { base[0], base[1], base[2] };
            const Figura figura = Forma.figuras[i];
            const bool fina = figura == Figura::Croma || figura == Figura::EixoOk || figura == Figura::Canal;
            passos[i] = fina ? 1e-5 : 1e-3;
            double maximo = 0, minimo = 0;
            faixaDe(figura, minimo, maximo);
            const bool desce = figura != Figura::Matiz && exatas[i] + passos[i] > maximo;
            if (desce)
                passos[i] = -passos[i];
            f[i] += figura == Figura::Luz ? passos[i] / 100 : passos[i];
            const Espacos::SRGB ali = Forma.paraSRGB(f);
            j[0][i] = 255 * (ali.vermelho - aqui.vermelho) / passos[i];
            j[1][i] = 255 * (ali.verde - aqui.verde) / passos[i];
            j[2][i] = 255 * (ali.azul - aqui.azul) / passos[i];
        }
        const double det = j[0][0] * (j[1][1] * j[2][2] - j[1][2] * j[2][1])
                         - j[0][1] * (j[1][0] * j[2][2] - j[1][2] * j[2][0])
                         + j[0][2] * (j[1][0] * j[2][1] - j[1][1] * j[2][0]);
        double escala = 0;
        for (const auto &linha : j)
            for (double v : linha)
                escala = std::max(escala, std::abs(v));
        for (double &a : alcances)
            a = std::numeric_limits<double>::infinity();
        std::copy_n(&j[0][0], 9, &jacobiana[0][0]);
        desvio[0] = 255 * aqui.vermelho - c.vermelho, desvio[1] = 255 * aqui.verde - c.verde,
        desvio[2] = 255 * aqui.azul - c.azul;
        if (std::isfinite(det) && std::abs(det) > 1e-9 * escala * escala * escala) {
            linearizavel = true;
            // Rows of the inverse, by cofactors.
            const double inv[3][3] = {
                { j[1][1] * j[2][2] - j[1][2] * j[2][1], j[0][2] * j[2][1] - j[0][1] * j[2][2], j[0][1] * j[1][2] - j[0][2] * j[1][1] },
                { j[1][2] * j[2][0] - j[1][0] * j[2][2], j[0][0] * j[2][2] - j[0][2] * j[2][0], j[0][2] * j[1][0] - j[0][0] * j[1][2] },
                { j[1][0] * j[2][1] - j[1][1] * j[2][0], j[0][1] * j[2][0] - j[0][0] * j[2][1], j[0][0] * j[1][1] - j[0][1] * j[1][0] },
            };
            for (int i = 0; i < 3; ++i)
                alcances[i] = 2 * Folga * (std::abs(inv[i][0]) + std::abs(inv[i][1]) + std::abs(inv[i][2])) / std::abs(det)
                            + 1e-9;
        }
    }

    Candidata listas[3][PorFigura];
    int quantas[3];
    for (int i = 0; i < 3; ++i)
        quantas[i] = candidatasDe(Forma.figuras[i], exatas[i], alcances[i], listas[i]);

    const auto lidas = [](const Candidata *a, const Candidata *b, const Candidata *c, double *f) {
        f[0] = a->valor, f[1] = b->valor, f[2] = c->valor;
        for (int i = 0; i < 3; ++i) {
            if (Forma.figuras[i] == Figura::Luz)
                f[i] = std::clamp(f[i] / 100, 0.0, 1.0);
        }
    };
    const auto passa = [&](const double *f) {
        if constexpr (Forma.paraLinear != nullptr) {
            const Espacos::SRGBLinear l = Forma.paraLinear(f);
            return l.vermelho >= limites.baixo[alvo[0]] && l.vermelho <= limites.alto[alvo[0]]
                && l.verde >= limites.baixo[alvo[1]] && l.verde <= limites.alto[alvo[1]]
                && l.azul >= limites.baixo[alvo[2]] && l.azul <= limites.alto[alvo[2]];
        }
        const Espacos::SRGB s = Forma.paraSRGB(f);
        return std::abs(s.vermelho * 255 - alvo[0]) <= Folga && std::abs(s.verde * 255 - alvo[1]) <= Folga
            && std::abs(s.azul * 255 - alvo[2]) <= Folga;
    };
    const auto distancia = [&](const double *f) {
        const Espacos::SRGB s = Forma.paraSRGB(f);
        const double dr = s.vermelho * 255 - alvo[0], dg = s.verde * 255 - alvo[1], db = s.azul * 255 - alvo[2];
        return dr * dr + dg * dg + db * db;
    };

    // Where each length begins in the last figure's list.
    constexpr int MaisLetras = 16;
    int desde[MaisLetras + 2];
    {
        int k = 0;
        for (int letras = 0; letras <= MaisLetras + 1; ++letras) {
            while (k < quantas[2] && listas[2][k].letras < letras)
                ++k;
            desde[letras] = k;
        }
    }
    const int minimas[3] = { listas[0][0].letras, listas[1][0].letras, listas[2][0].letras };
    const int maximas[3] = { listas[0][quantas[0] - 1].letras, listas[1][quantas[1] - 1].letras,
                             listas[2][quantas[2] - 1].letras };

    const Candidata *escolhidas[3] = { nullptr, nullptr, nullptr };
    for (int total = minimas[0] + minimas[1] + minimas[2]; total <= maximas[0] + maximas[1] + maximas[2] && !escolhidas[0];
         ++total) {
        double melhor = 0;
        for (int a = 0; a < quantas[0]; ++a) {
            const Candidata *ca = &listas[0][a];
            if (ca->letras + minimas[1] + minimas[2] > total)
                break;
            for (int b = 0; b < quantas[1]; ++b) {
                const Candidata *cb = &listas[1][b];
                const int resto = total - ca->letras - cb->letras;
                if (resto < minimas[2])
                    break;
                if (resto > maximas[2])
                    continue;
                for (int k = desde[resto]; k < desde[resto + 1]; ++k) {
                    const Candidata *cc = &listas[2][k];
                    // A first look by the Jacobian, with room for its error,
                    // spares most candidates the reader's arithmetic.
                    if (linearizavel) {
                        const double d0 = ca->longeComSinal, d1 = cb->longeComSinal, d2 = cc->longeComSinal;
                        bool longe = false;
                        for (int q = 0; q < 3 && !longe; ++q)
                            longe = std::abs(desvio[q] + jacobiana[q][0] * d0 + jacobiana[q][1] * d1 + jacobiana[q][2] * d2)
                                  > Folga + MargemDaPrevisao;
                        if (longe)
                            continue;
                    }
                    double f[3];
                    lidas(ca, cb, cc, f);
                    if (!passa(f))
                        continue;
                    const double d = distancia(f);
                    const auto antes = [&] {
                        if (d != melhor)
                            return d < melhor;
                        const Candidata *novas[3] = { ca, cb, cc };
                        for (int i = 0; i < 3; ++i) {
                            if (novas[i]->valor != escolhidas[i]->valor)
                                return novas[i]->valor < escolhidas[i]->valor;
                        }
                        return false;
                    };
                    if (!escolhidas[0] || antes()) {
                        escolhidas[0] = ca, escolhidas[1] = cb, escolhidas[2] = cc;
                        melhor = d;
                    }
                }
            }
        }
    }

    // Never wanting over the 16,777,216 colours; were it, the nearest
    // figures of the most decimals.
    Candidata ultimas[3];
    if (!escolhidas[0]) {
        for (int i = 0; i < 3; ++i) {
            const qint64 n = qint64(std::llround(exatas[i] * Potencias[MaisCasas]));
            ultimas[i] = { n, MaisCasas, letrasDe(n, MaisCasas), 0, 0, 0 };
            escolhidas[i] = &ultimas[i];
        }
    }

    Letra *d = Digitos::escreve(inicio, Forma.prefixo);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            d = Digitos::escreve(d, Forma.separador);
        qint64 unidades = escolhidas[i]->unidades;
        int casas = escolhidas[i]->casas;
        while (casas > 0 && unidades % 10 == 0)
            unidades /= 10, --casas;
        d = escreveUnidades(d, unidades, casas);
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
    case Notacao::Lab:
        return escreveFormaDeMatiz<FormaLab>(d, ComponentesDaCor(cor));
    case Notacao::Lch:
        return escreveFormaDeMatiz<FormaLch>(d, ComponentesDaCor(cor));
    case Notacao::Oklab:
        return escreveFormaDeMatiz<FormaOklab>(d, ComponentesDaCor(cor));
    case Notacao::P3:
        return escreveFormaDeMatiz<FormaP3>(d, ComponentesDaCor(cor));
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
    case Notacao::Lab: return u"lab";
    case Notacao::Lch: return u"lch";
    case Notacao::Oklab: return u"oklab";
    case Notacao::P3: return u"p3";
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
