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
// Read by CoresCss; these are its arithmetic, for the writers' search.

Espacos::SRGBLinear linearDoOklab(const double *f)
{
    return Espacos::XYZParaLinearCss(Espacos::OKLabParaXYZ({ f[0], f[1], f[2] }));
}

constexpr FormaDeMatiz FormaOklab = {
    "oklab(", false, " ", { Figura::Luz, Figura::EixoOk, Figura::EixoOk }, { "%", "", "" }, -1,
    [](const double *f) { return Espacos::MapaDeGamuteCss(Espacos::OKLabParaXYZ({ f[0], f[1], f[2] })); },
    linearDoOklab,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::OKLab lab = Espacos::XYZParaOKLab(Espacos::LinearParaXYZCss(Espacos::SRGBParaLinear(srgb)));
        f[0] = lab.l * 100, f[1] = lab.a, f[2] = lab.b;
    },
};

Espacos::SRGBLinear linearDoLab(const double *f)
{
    return Espacos::XYZParaLinearCss(Espacos::LabCssParaXYZ({ f[0], f[1], f[2] }));
}

constexpr FormaDeMatiz FormaLab = {
    "lab(", false, " ", { Figura::LuzLab, Figura::EixoLab, Figura::EixoLab }, { "", "", "" }, -1,
    [](const double *f) { return Espacos::MapaDeGamuteCss(Espacos::LabCssParaXYZ({ f[0], f[1], f[2] })); },
    linearDoLab,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::Lab lab = Espacos::XYZParaLabCss(Espacos::LinearParaXYZCss(Espacos::SRGBParaLinear(srgb)));
        f[0] = lab.l, f[1] = lab.a, f[2] = lab.b;
    },
};

// lch()'s a and b, as CoresCss takes them from C and h.
Espacos::Lab labDoLch(const double *f)
{
    const double h = f[2] * std::numbers::pi / 180;
    return { f[0], f[1] * std::cos(h), f[1] * std::sin(h) };
}

Espacos::SRGBLinear linearDoLch(const double *f)
{
    return Espacos::XYZParaLinearCss(Espacos::LabCssParaXYZ(labDoLch(f)));
}

constexpr FormaDeMatiz FormaLch = {
    "lch(", false, " ", { Figura::LuzLab, Figura::CromaLab, Figura::Matiz }, { "", "", "" }, 2,
    [](const double *f) { return Espacos::MapaDeGamuteCss(Espacos::LabCssParaXYZ(labDoLch(f))); }, linearDoLch,
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::Lab lab = Espacos::XYZParaLabCss(Espacos::LinearParaXYZCss(Espacos::SRGBParaLinear(srgb)));
        const double c = std::hypot(lab.a, lab.b);
        f[0] = lab.l, f[1] = c;
        f[2] = c < Espacos::CromaDoCinza ? 0 : std::atan2(lab.b, lab.a) * (180 / std::numbers::pi);
        if (f[2] < 0)
            f[2] += 360;
    },
};

Espacos::XYZ xyzDoP3(const double *f)
{
    return Espacos::EspacoCssParaXYZ(Espacos::EspacoCss::DisplayP3, f[0], f[1], f[2]);
}

constexpr FormaDeMatiz FormaP3 = {
    "color(display-p3 ", false, " ", { Figura::Canal, Figura::Canal, Figura::Canal }, { "", "", "" }, -1,
    [](const double *f) { return Espacos::MapaDeGamuteCss(xyzDoP3(f)); },
    [](const double *f) { return Espacos::XYZParaLinearCss(xyzDoP3(f)); },
    [](Espacos::SRGB srgb, double *f) {
        const Espacos::SRGB p3 = Espacos::XYZParaP3(Espacos::LinearParaXYZCss(Espacos::SRGBParaLinear(srgb)));
        f[0] = p3.vermelho, f[1] = p3.verde, f[2] = p3.azul;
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
// less, for the readers' own matrices and arithmetic, which differ from one
// another's in the last places: a component exactly 0.01 from a half
// (hsl's and hwb's are rational and may be) is not risked.
constexpr double Folga = 0.49 - 1e-6;

// The linear sRGB bounds of each whole component within Folga.
struct LimitesLineares
{
    double baixo[256];
    double alto[256];
    double centro[256];
};

const LimitesLineares &limitesLineares()
{
    static const LimitesLineares limites = [] {
        LimitesLineares l{};
        for (int v = 0; v < 256; ++v) {
            l.baixo[v] = Espacos::DecodificaSRGB((v - Folga) / 255);
            l.alto[v] = Espacos::DecodificaSRGB((v + Folga) / 255);
            l.centro[v] = Espacos::DecodificaSRGB(v / 255.0);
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

// The letters of that text, by its digits against powers of ten: the
// search asks this of every interval it weighs, where a division showed.
int letrasDe(qint64 unidades, int casas)
{
    static constexpr quint64 Dez[] = {
        1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull, 1000000000ull,
        10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull,
        1000000000000000ull, 10000000000000000ull, 100000000000000000ull, 1000000000000000000ull,
    };
    const quint64 modulo = unidades < 0 ? 0 - quint64(unidades) : quint64(unidades);
    int digitos = casas + 1; // a whole digit at least
    while (digitos < int(std::size(Dez)) && modulo >= Dez[digitos])
        ++digitos;
    return (unidades < 0 ? 1 : 0) + digitos + (casas > 0 ? 1 : 0);
}

// The figure's range as a writer gives it, wide of what any sRGB colour
// needs; a hue wraps instead.
void faixaDe(Figura figura, double &menor, double &maior)
{
    switch (figura) {
    case Figura::Matiz: menor = 0, maior = 360; return;
    case Figura::Percentual:
    case Figura::Luz:
    case Figura::LuzLab: menor = 0, maior = 100; return;
    case Figura::Croma: menor = 0, maior = 1; return;
    case Figura::CromaLab: menor = 0, maior = 300; return;
    case Figura::EixoLab: menor = -300, maior = 300; return;
    case Figura::EixoOk: menor = -1, maior = 1; return;
    case Figura::Canal: menor = 0, maior = 1; return;
    }
}

// A run of one figure's texts of one length: the values n / 10^casas for n
// from primeiro to ultimo, those ending in 0 left to fewer decimals.
struct Trecho
{
    qint64 primeiro;
    qint64 ultimo;
    int casas;
    int letras;
};

// The runs of values in [menor, maior] (a hue: also below 360), at each
// number of decimals, one run for each length; how many were put.
int trechosDe(double menor, double maior, bool matiz, Trecho *t, int lugares)
{
    int quantos = 0;
    // Two decimals past the fewest that reach the interval: more would
    // lengthen the text more than any other figure could gain by them.
    int ate = MaisCasas;
    for (int casas = 0; casas <= ate; ++casas) {
        const double escala = Potencias[casas];
        const double baixo = std::ceil(menor * escala), alto = std::floor(maior * escala);
        if (baixo <= alto && ate == MaisCasas)
            ate = std::min(MaisCasas, casas + 2);
        qint64 n = qint64(baixo);
        qint64 fim = qint64(alto);
        if (matiz)
            fim = std::min(fim, qint64(360 * escala) - 1);
        while (n <= fim && quantos < lugares) {
            // Where the length of the text changes: at 0 and at each power of ten.
            qint64 limite = fim;
            if (n < 0) {
                qint64 p = qint64(escala);
                while (p * 10 <= -n)
                    p *= 10;
                limite = std::min(fim, p == qint64(escala) ? qint64(-1) : -p);
            } else {
                qint64 p = qint64(escala) * 10;
                while (p <= n)
                    p *= 10;
                limite = std::min(fim, p - 1);
            }
            t[quantos++] = { n, limite, casas, letrasDe(n, casas) };
            n = limite + 1;
        }
    }
    return quantos;
}

// The interval [menor, maior] of x with a x in [baixo, alto], given the
// bounds so far; false when it is empty. A row with no a only checks.
Q_ALWAYS_INLINE bool restringe(double a, double baixo, double alto, double &menor, double &maior)
{
    if (std::abs(a) < 1e-300)
        return baixo <= 0 && alto >= 0;
    double p = baixo / a, q = alto / a;
    if (a < 0)
        std::swap(p, q);
    menor = std::max(menor, p);
    maior = std::min(maior, q);
    return menor <= maior;
}

// As restringe, with 1 / a at hand: the search's innermost rows.
Q_ALWAYS_INLINE bool restringeComInverso(double a, double inverso, double baixo, double alto, double &menor, double &maior)
{
    if (std::abs(a) < 1e-300)
        return baixo <= 0 && alto >= 0;
    double p = baixo * inverso, q = alto * inverso;
    if (a < 0)
        std::swap(p, q);
    menor = std::max(menor, p);
    maior = std::min(maior, q);
    return menor <= maior;
}

// As restringe, for every x between two rows' bounds at once: [baixo1,
// alto1] and [baixo2, alto2] at the two ends, all between linear in x.
Q_ALWAYS_INLINE bool restringeFaixa(double a, double inverso, double baixo1, double alto1, double baixo2, double alto2,
                                    double &menor, double &maior)
{
    if (std::abs(a) < 1e-300)
        return std::min(baixo1, baixo2) <= 0 && std::max(alto1, alto2) >= 0;
    double p = std::min(baixo1, baixo2) * inverso, q = std::max(alto1, alto2) * inverso;
    if (a < 0)
        std::swap(p, q);
    menor = std::max(menor, p);
    maior = std::min(maior, q);
    return menor <= maior;
}

// The shortest text of the form that reads back as the colour with every
// component clear of a tie, each figure with its own decimals.
//
// The figures' effect on the components is taken as linear near the
// colour's exact figures (the Jacobian, by differences): the components
// that pass are a box, and the figures that pass are, to first order, the
// box's preimage. Texts are tried by their length, the shortest first:
// for each length of text, the first figure's values in its shadow of that
// preimage, for each the second's in what is left, for each the third's,
// whose interval is closed; each text so found is read back by the
// reader's arithmetic and kept only if it truly passes. Among the texts of
// the least length that pass, the one whose components lie nearest the
// colour's, then the one of smallest figures.
template <const FormaDeMatiz &Forma>
Letra *escreveFormaDeMatiz(Letra *inicio, Componentes c)
{
    constexpr bool Linear = Forma.paraLinear != nullptr;
    const int alvo[3] = { c.vermelho, c.verde, c.azul };
    const LimitesLineares &limites = limitesLineares();
    double exatas[3];
    Forma.daCor(Espacos::CorParaSRGB({ c.vermelho, c.verde, c.azul }), exatas);

    // The figures as the reader takes them from the text.
    const auto lidas = [](const double *escritas, double *f) {
        for (int i = 0; i < 3; ++i) {
            double v = escritas[i];
            switch (Forma.figuras[i]) {
            case Figura::Luz: v = std::clamp(v / 100, 0.0, 1.0); break;
            case Figura::LuzLab: v = std::clamp(v, 0.0, 100.0); break;
            case Figura::Croma:
            case Figura::CromaLab: v = std::max(v, 0.0); break;
            default: break;
            }
            f[i] = v;
        }
    };
    // The components in the space the search bounds them: linear light
    // where the reader goes through it, else encoded sRGB.
    const auto modelo = [&](const double *escritas, double *m) {
        double f[3];
        lidas(escritas, f);
        if constexpr (Linear) {
            const Espacos::SRGBLinear l = Forma.paraLinear(f);
            m[0] = l.vermelho, m[1] = l.verde, m[2] = l.azul;
        } else {
            const Espacos::SRGB s = Forma.paraSRGB(f);
            m[0] = s.vermelho, m[1] = s.verde, m[2] = s.azul;
        }
    };
    double baixo[3], alto[3], centro[3];
    for (int k = 0; k < 3; ++k) {
        if constexpr (Linear) {
            baixo[k] = limites.baixo[alvo[k]], alto[k] = limites.alto[alvo[k]], centro[k] = limites.centro[alvo[k]];
        } else {
            baixo[k] = (alvo[k] - Folga) / 255, alto[k] = (alvo[k] + Folga) / 255;
            centro[k] = alvo[k] / 255.0;
        }
    }
    // Whether a text's figures truly pass: each component within Folga,
    // before and after the reader brings them into sRGB, where they lie
    // outside it.
    const auto passa = [&](const double *escritas, double &distancia) {
        double m[3];
        modelo(escritas, m);
        bool fora = false;
        distancia = 0;
        for (int k = 0; k < 3; ++k) {
            if (!(m[k] >= baixo[k] && m[k] <= alto[k]))
                return false;
            fora = fora || m[k] < 0 || m[k] > 1;
            const double d = (m[k] - centro[k]) / (alto[k] - baixo[k]);
            distancia += d * d;
        }
        if (fora) {
            double f[3];
            lidas(escritas, f);
            const Espacos::SRGB s = Forma.paraSRGB(f);
            const double lido[3] = { std::clamp(s.vermelho, 0.0, 1.0), std::clamp(s.verde, 0.0, 1.0),
                                     std::clamp(s.azul, 0.0, 1.0) };
            for (int k = 0; k < 3; ++k) {
                if (!(std::abs(lido[k] * 255 - alvo[k]) <= Folga))
                    return false;
            }
        }
        return true;
    };

    // The Jacobian, by central differences (one-sided at a range's end).
    double base[3];
    modelo(exatas, base);
    double j[3][3];
    double menores[3], maiores[3];
    for (int i = 0; i < 3; ++i) {
        const Figura figura = Forma.figuras[i];
        faixaDe(figura, menores[i], maiores[i]);
        const bool fina = figura == Figura::Croma || figura == Figura::EixoOk || figura == Figura::Canal;
        const double h = fina ? 1e-6 : 1e-3;
        double mais[3] = { exatas[0], exatas[1], exatas[2] }, menos[3] = { exatas[0], exatas[1], exatas[2] };
        double passo = 2 * h;
        mais[i] += h, menos[i] -= h;
        if (figura != Figura::Matiz && menos[i] < menores[i])
            menos[i] = exatas[i], passo = h;
        else if (figura != Figura::Matiz && mais[i] > maiores[i])
            mais[i] = exatas[i], passo = h;
        double a[3], b[3];
        modelo(mais, a);
        modelo(menos, b);
        for (int k = 0; k < 3; ++k)
            j[k][i] = (a[k] - b[k]) / passo;
    }
    // The box the linear model must meet, a little wider than the true one
    // for the model's error (hsl's hue bends at every sixth of the circle).
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        const double margem = (alto[k] - baixo[k]) * (Linear ? 0.05 : 0.05);
        lo[k] = baixo[k] - margem - base[k], hi[k] = alto[k] + margem - base[k];
    }

    // Each figure's shadow, through the inverse; where there is none (a
    // grey's hue), its whole range.
    double sombraMenor[3], sombraMaior[3];
    {
        const double det = j[0][0] * (j[1][1] * j[2][2] - j[1][2] * j[2][1])
                         - j[0][1] * (j[1][0] * j[2][2] - j[1][2] * j[2][0])
                         + j[0][2] * (j[1][0] * j[2][1] - j[1][1] * j[2][0]);
        double escala = 0;
        for (const auto &linha : j)
            for (double v : linha)
                escala = std::max(escala, std::abs(v));
        const bool inversivel = std::isfinite(det) && std::abs(det) > 1e-10 * escala * escala * escala;
        const double inv[3][3] = {
            { j[1][1] * j[2][2] - j[1][2] * j[2][1], j[0][2] * j[2][1] - j[0][1] * j[2][2], j[0][1] * j[1][2] - j[0][2] * j[1][1] },
            { j[1][2] * j[2][0] - j[1][0] * j[2][2], j[0][0] * j[2][2] - j[0][2] * j[2][0], j[0][2] * j[1][0] - j[0][0] * j[1][2] },
            { j[1][0] * j[2][1] - j[1][1] * j[2][0], j[0][1] * j[2][0] - j[0][0] * j[2][1], j[0][0] * j[1][1] - j[0][1] * j[1][0] },
        };
        for (int i = 0; i < 3; ++i) {
            double m = -std::numeric_limits<double>::infinity(), n = std::numeric_limits<double>::infinity();
            if (inversivel) {
                m = n = 0;
                for (int k = 0; k < 3; ++k) {
                    const double p = inv[i][k] / det * lo[k], q = inv[i][k] / det * hi[k];
                    m += std::min(p, q), n += std::max(p, q);
                }
            }
            if (Forma.figuras[i] == Figura::Matiz) {
                if (!(n - m < 360))
                    m = -exatas[i], n = 360 - exatas[i];
            } else {
                m = std::max(m, menores[i] - exatas[i]), n = std::min(n, maiores[i] - exatas[i]);
            }
            sombraMenor[i] = exatas[i] + m, sombraMaior[i] = exatas[i] + n;
        }
    }

    // The order of the search: a hue first, the figure that may be free.
    constexpr int A = Forma.matiz == 2 ? 2 : 0, B = Forma.matiz == 2 ? 0 : 1, C = Forma.matiz == 2 ? 1 : 2;
    static_assert(A != B && B != C && A != C);

    constexpr int Lugares = 64;
    const auto trechosDaFigura = [&](int i, double menor, double maior, Trecho *t) {
        if (Forma.figuras[i] != Figura::Matiz)
            return trechosDe(menor, maior, false, t, Lugares);
        if (!(maior - menor < 360))
            return trechosDe(0, 360, true, t, Lugares);
        const double volta = 360 * std::floor(menor / 360);
        menor -= volta, maior -= volta;
        int quantos = trechosDe(menor, std::min(maior, 360.0), true, t, Lugares);
        if (maior >= 360)
            quantos += trechosDe(0, maior - 360, true, t + quantos, Lugares - quantos);
        return quantos;
    };
    const auto menosLetras = [](const Trecho *t, int quantos) {
        int menos = std::numeric_limits<int>::max() / 4;
        for (int k = 0; k < quantos; ++k)
            menos = std::min(menos, t[k].letras);
        return menos;
    };
    // The fewest letters of figure i's values in [menor, maior], as
    // menosLetras over its runs gives them, without the runs: the first
    // number of decimals that reaches the interval has the shortest text
    // (each decimal more costs a letter and saves at most one whole digit),
    // and at it the value nearest 0.
    // From a number of decimals known not to reach it (desde), and telling
    // which number first does.
    const auto menosLetrasDesde = [](int i, double menor, double maior, int desde, int &casasAchadas) {
        constexpr int Nenhuma = std::numeric_limits<int>::max() / 4;
        casasAchadas = 0;
        if (Forma.figuras[i] == Figura::Matiz) {
            if (!(maior - menor < 360))
                return 1;
            const double volta = 360 * std::floor(menor / 360);
            menor -= volta, maior -= volta;
            if (maior >= 360)
                return 1;
        }
        if (!(menor <= maior))
            return Nenhuma;
        for (int casas = desde; casas <= MaisCasas; ++casas) {
            const double escala = Potencias[casas];
            const double baixo = std::ceil(menor * escala), alto = std::floor(maior * escala);
            if (baixo <= alto) {
                casasAchadas = casas;
                return letrasDe(baixo > 0 ? qint64(baixo) : alto < 0 ? qint64(alto) : 0, casas);
            }
        }
        return Nenhuma;
    };
    // Every interval weighed lies within its figure's shadow, so fewer
    // decimals than the shadow's own first never reach it.
    int primeirasCasas[3];
    for (int i = 0; i < 3; ++i)
        menosLetrasDesde(i, sombraMenor[i], sombraMaior[i], 0, primeirasCasas[i]);
    const auto menosLetrasDaFigura = [&](int i, double menor, double maior) {
        int casas;
        return menosLetrasDesde(i, menor, maior, primeirasCasas[i], casas);
    };
    // The figure less its exact value, a hue the short way round.
    const auto desvio = [&](int i, double v) {
        double d = v - exatas[i];
        if (Forma.figuras[i] == Figura::Matiz)
            d = d > 180 ? d - 360 : d < -180 ? d + 360 : d;
        return d;
    };

    // Runs by length, the shortest first.
    // A few runs: sorted in place, as stable_sort's buffer would cost more.
    const auto ordena = [](Trecho *t, int quantos) {
        for (int k = 1; k < quantos; ++k) {
            const Trecho v = t[k];
            int m = k;
            for (; m > 0 && t[m - 1].letras > v.letras; --m)
                t[m] = t[m - 1];
            t[m] = v;
        }
    };
    // The interval of figure P's change that leaves some change of Q
    // meeting every row l_k <= j[k][P] dP + j[k][Q] dQ <= u_k, where
    // l_k = lo_k - j[k][A] dA and u_k alike: the rows two by two, Q
    // eliminated between them. Each bound is linear in A's change, so it is
    // set up once for the colour and only weighed for each value of A.
    struct Projecao
    {
        // alfa + beta dA is an upper bound of dP, a lower one, or a value
        // that must not be negative.
        enum Tipo : unsigned char { Maior, Menor, Sinal };
        double alfa[12], beta[12];
        Tipo tipo[12];
        int quantas = 0;

        void poe(Tipo t, double a, double b) { tipo[quantas] = t, alfa[quantas] = a, beta[quantas] = b, ++quantas; }
        bool pesa(double dA, double &menor, double &maior) const
        {
            bool sinal = true;
            for (int n = 0; n < quantas; ++n) {
                const double v = alfa[n] + beta[n] * dA;
                switch (tipo[n]) {
                case Maior: maior = std::min(maior, v); break;
                case Menor: menor = std::max(menor, v); break;
                case Sinal: sinal = sinal && v >= 0; break;
                }
            }
            return sinal && menor <= maior;
        }
        // As pesa, for every dA in [d1, d2] at once: bounds that hold for
        // each, false where none has any dP.
        bool pesaFaixa(double d1, double d2, double &menor, double &maior) const
        {
            bool sinal = true;
            for (int n = 0; n < quantas; ++n) {
                const double v1 = alfa[n] + beta[n] * d1, v2 = alfa[n] + beta[n] * d2;
                switch (tipo[n]) {
                case Maior: maior = std::min(maior, std::max(v1, v2)); break;
                case Menor: menor = std::max(menor, std::min(v1, v2)); break;
                case Sinal: sinal = sinal && std::max(v1, v2) >= 0; break;
                }
            }
            return sinal && menor <= maior;
        }
    };
    const auto projecao = [&](int P, int Q) {
        Projecao pr;
        for (int k = 0; k < 3; ++k) {
            const double r = j[k][P], s = j[k][Q];
            if (std::abs(s) < 1e-300) {
                if (std::abs(r) < 1e-300) {
                    pr.poe(Projecao::Sinal, -lo[k], j[k][A]);
                    pr.poe(Projecao::Sinal, hi[k], -j[k][A]);
                } else {
                    const double baixo = (r > 0 ? lo[k] : hi[k]) / r, alto = (r > 0 ? hi[k] : lo[k]) / r;
                    pr.poe(Projecao::Menor, baixo, -j[k][A] / r);
                    pr.poe(Projecao::Maior, alto, -j[k][A] / r);
                }
                continue;
            }
            for (int q = 0; q < 3; ++q) {
                const double r2 = j[q][P], s2 = j[q][Q];
                if (q == k || std::abs(s2) < 1e-300)
                    continue;
                // Q's least by row k at most Q's most by row q:
                // (lk - r dP)/s <= (uq - r2 dP)/s2, bounds ordered by sign,
                // that is, (r2/s2 - r/s) dP <= uq/s2 - lk/s.
                const double lk = s > 0 ? lo[k] : hi[k], uq = s2 > 0 ? hi[q] : lo[q];
                const double coef = r2 / s2 - r / s;
                const double alfa = uq / s2 - lk / s, beta = j[k][A] / s - j[q][A] / s2;
                if (std::abs(coef) < 1e-300)
                    pr.poe(Projecao::Sinal, alfa, beta);
                else
                    pr.poe(coef > 0 ? Projecao::Maior : Projecao::Menor, alfa / coef, beta / coef);
            }
        }
        return pr;
    };

    Trecho trechosA[Lugares], trechosB[Lugares], trechosC[Lugares];
    const int quantosA = trechosDaFigura(A, sombraMenor[A], sombraMaior[A], trechosA);
    ordena(trechosA, quantosA);

    struct Escolha
    {
        qint64 unidades[3];
        int casas[3];
    } escolha{};
    const int minimaA = menosLetras(trechosA, quantosA);
    const int minimaB = menosLetrasDaFigura(B, sombraMenor[B], sombraMaior[B]);
    const int minimaC = menosLetrasDaFigura(C, sombraMenor[C], sombraMaior[C]);
    constexpr int MaisLetras = 12;
    const int ultimoTotal = minimaA + minimaB + minimaC + MaisLetras;
    constexpr int Nenhum = std::numeric_limits<int>::max() / 4;

    // What is left for B and C once A is va: the rows j[k][B] dB + j[k][C] dC
    // in [l_k, u_k], and each one's interval; false where nothing is left.
    struct Resto
    {
        double l[3], u[3];
        double menorB, maiorB, menorC, maiorC;
    };
    const Projecao projecaoB = projecao(B, C), projecaoC = projecao(C, B);
    double inversosC[3];
    for (int k = 0; k < 3; ++k)
        inversosC[k] = 1 / j[k][C];
    const auto resto = [&](double va, Resto &r) {
        const double da = desvio(A, va);
        for (int k = 0; k < 3; ++k)
            r.l[k] = lo[k] - j[k][A] * da, r.u[k] = hi[k] - j[k][A] * da;
        r.menorB = sombraMenor[B] - exatas[B], r.maiorB = sombraMaior[B] - exatas[B];
        r.menorC = sombraMenor[C] - exatas[C], r.maiorC = sombraMaior[C] - exatas[C];
        return projecaoB.pesa(da, r.menorB, r.maiorB) && projecaoC.pesa(da, r.menorC, r.maiorC);
    };

    // Run a's values whose own bound on the total is at most limite(), each
    // given to f with what is left for B and C and its bound; the others to
    // pula with their bound, a block of values at once where the bound of
    // the block's whole span already passes limite().
    constexpr qint64 Bloco = 8;
    const auto valoresDeA = [&](const Trecho &a, const auto &limite, const auto &pula, const auto &f) {
        const double escalaA = Potencias[a.casas];
        const auto cotaDe = [&](double menorB, double maiorB, double menorC, double maiorC) {
            return a.letras + menosLetrasDaFigura(B, exatas[B] + menorB, exatas[B] + maiorB)
                 + menosLetrasDaFigura(C, exatas[C] + menorC, exatas[C] + maiorC);
        };
        for (qint64 inicio = a.primeiro; inicio <= a.ultimo; inicio += Bloco) {
            const qint64 fim = std::min(a.ultimo, inicio + Bloco - 1);
            // A hue's change wraps within the block where d1 > d2.
            const double d1 = desvio(A, double(inicio) / escalaA), d2 = desvio(A, double(fim) / escalaA);
            if (fim - inicio >= 2 && d1 <= d2) {
                double menorB = sombraMenor[B] - exatas[B], maiorB = sombraMaior[B] - exatas[B];
                double menorC = sombraMenor[C] - exatas[C], maiorC = sombraMaior[C] - exatas[C];
                if (!projecaoB.pesaFaixa(d1, d2, menorB, maiorB) || !projecaoC.pesaFaixa(d1, d2, menorC, maiorC))
                    continue;
                const int cota = cotaDe(menorB, maiorB, menorC, maiorC);
                if (cota > limite()) {
                    pula(cota);
                    continue;
                }
            }
            for (qint64 na = inicio; na <= fim; ++na) {
                if (a.casas > 0 && na % 10 == 0)
                    continue;
                const double va = double(na) / escalaA;
                Resto r;
                if (!resto(va, r))
                    continue;
                const int menosC = menosLetrasDaFigura(C, exatas[C] + r.menorC, exatas[C] + r.maiorC);
                const int cota = a.letras + menosLetrasDaFigura(B, exatas[B] + r.menorB, exatas[B] + r.maiorB) + menosC;
                if (cota > limite()) {
                    pula(cota);
                    continue;
                }
                f(na, va, r, menosC);
            }
        }
    };

    // The least total that any text can have by the model, each A value's
    // own bound taken from its own B and C intervals: where the search
    // starts, rather than at the sum of the three figures' least lengths.
    int total = Nenhum;
    for (int ta = 0; ta < quantosA; ++ta) {
        const Trecho &a = trechosA[ta];
        if (a.letras + minimaB + minimaC >= std::min(total, ultimoTotal + 1))
            break;
        valoresDeA(
            a, [&] { return total - 1; }, [](int) {},
            [&](qint64, double, const Resto &r, int menosC) {
                total = a.letras + menosLetrasDaFigura(B, exatas[B] + r.menorB, exatas[B] + r.maiorB) + menosC;
            });
    }

    // Texts of each total length in turn, from there, until one passes; ties
    // go to the nearest, then the smallest figures. Each pass notes the
    // least total beyond its own that it passed over, where the next begins.
    bool achou = false;
    double melhor = 0;
    double melhoresValores[3] = {};
    while (!achou && total <= ultimoTotal) {
        int proximo = Nenhum;
        const auto adiante = [&](int letras) { proximo = std::min(proximo, letras); };
        for (int ta = 0; ta < quantosA; ++ta) {
            const Trecho &a = trechosA[ta];
            if (a.letras + minimaB + minimaC > total) {
                adiante(a.letras + minimaB + minimaC);
                break;
            }
            valoresDeA(a, [&] { return total; }, adiante, [&](qint64 na, double va, const Resto &r, int menosC) {
                const int quantosB = trechosDaFigura(B, exatas[B] + r.menorB, exatas[B] + r.maiorB, trechosB);
                ordena(trechosB, quantosB);
                for (int tb = 0; tb < quantosB; ++tb) {
                    const Trecho &b = trechosB[tb];
                    if (a.letras + b.letras + menosC > total) {
                        adiante(a.letras + b.letras + menosC);
                        break;
                    }
                    const int restam = total - a.letras - b.letras;
                    const double escalaB = Potencias[b.casas];
                    // Blocks of B's values passed over at once, as A's.
                    for (qint64 blocoB = b.primeiro; blocoB <= b.ultimo; blocoB += Bloco) {
                        const qint64 fimB = std::min(b.ultimo, blocoB + Bloco - 1);
                        const double db1 = desvio(B, double(blocoB) / escalaB), db2 = desvio(B, double(fimB) / escalaB);
                        if (fimB - blocoB >= 2 && db1 <= db2) {
                            double menorDeC = r.menorC, maiorDeC = r.maiorC;
                            bool nada = false;
                            for (int k = 0; k < 3 && !nada; ++k)
                                nada = !restringeFaixa(j[k][C], inversosC[k], r.l[k] - j[k][B] * db1, r.u[k] - j[k][B] * db1,
                                                       r.l[k] - j[k][B] * db2, r.u[k] - j[k][B] * db2, menorDeC, maiorDeC);
                            if (nada)
                                continue;
                            const int primeiraC = menosLetrasDaFigura(C, exatas[C] + menorDeC, exatas[C] + maiorDeC);
                            if (primeiraC > restam) {
                                adiante(total - restam + primeiraC);
                                continue;
                            }
                        }
                        for (qint64 nb = blocoB; nb <= fimB; ++nb) {
                            if (b.casas > 0 && nb % 10 == 0)
                                continue;
                            const double vb = double(nb) / escalaB;
                            const double db = desvio(B, vb);
                            double menorDeC = r.menorC, maiorDeC = r.maiorC;
                            bool nada = false;
                            for (int k = 0; k < 3 && !nada; ++k)
                                nada = !restringeComInverso(j[k][C], inversosC[k], r.l[k] - j[k][B] * db, r.u[k] - j[k][B] * db,
                                                            menorDeC, maiorDeC);
                            if (nada)
                                continue;
                            const int primeiraC = menosLetrasDaFigura(C, exatas[C] + menorDeC, exatas[C] + maiorDeC);
                            if (primeiraC > restam) {
                                adiante(total - restam + primeiraC);
                                continue;
                            }
                            const int quantosC = trechosDaFigura(C, exatas[C] + menorDeC, exatas[C] + maiorDeC, trechosC);
                            for (int tc = 0; tc < quantosC; ++tc) {
                                const Trecho &t = trechosC[tc];
                                if (t.letras != restam) {
                                    if (t.letras > restam)
                                        adiante(total - restam + t.letras);
                                    continue;
                                }
                                const double escalaC = Potencias[t.casas];
                                for (qint64 nc = t.primeiro; nc <= t.ultimo; ++nc) {
                                    if (t.casas > 0 && nc % 10 == 0)
                                        continue;
                                    double escritas[3];
                                    escritas[A] = va, escritas[B] = vb, escritas[C] = double(nc) / escalaC;
                                    double distancia = 0;
                                    if (!passa(escritas, distancia))
                                        continue;
                                    const auto antes = [&] {
                                        if (distancia != melhor)
                                            return distancia < melhor;
                                        for (int i = 0; i < 3; ++i) {
                                            if (escritas[i] != melhoresValores[i])
                                                return escritas[i] < melhoresValores[i];
                                        }
                                        return false;
                                    };
                                    if (!achou || antes()) {
                                        achou = true;
                                        melhor = distancia;
                                        std::copy_n(escritas, 3, melhoresValores);
                                        escolha.unidades[A] = na, escolha.casas[A] = a.casas;
                                        escolha.unidades[B] = nb, escolha.casas[B] = b.casas;
                                        escolha.unidades[C] = nc, escolha.casas[C] = t.casas;
                                    }
                                }
                            }
                        }
                    }
                }
            });
        }
        total = std::max(total + 1, proximo);
    }

    // Never wanting over the 16,777,216 colours; were it, the nearest
    // figures of the most decimals.
    if (!achou) {
        for (int i = 0; i < 3; ++i)
            escolha.unidades[i] = qint64(std::llround(exatas[i] * Potencias[MaisCasas])), escolha.casas[i] = MaisCasas;
    }

    Letra *d = Digitos::escreve(inicio, Forma.prefixo);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            d = Digitos::escreve(d, Forma.separador);
        qint64 unidades = escolha.unidades[i];
        int casas = escolha.casas[i];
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
