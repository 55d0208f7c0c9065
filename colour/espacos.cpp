#include "espacos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace Espacos {

namespace {

struct Matriz
{
    double m[3][3];
};

struct Vetor
{
    double x, y, z;
};

constexpr Vetor operator*(const Matriz &a, Vetor v)
{
    return { a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
             a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
             a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z };
}

constexpr Matriz operator*(const Matriz &a, const Matriz &b)
{
    Matriz r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

constexpr Matriz diagonal(Vetor v)
{
    return { { { v.x, 0, 0 }, { 0, v.y, 0 }, { 0, 0, v.z } } };
}

constexpr Matriz inversa(const Matriz &a)
{
    const auto &m = a.m;
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    return { { { c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det, (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det },
               { c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det, (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det },
               { c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det, (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det } } };
}

// XYZ of a chromaticity, with Y = 1.
constexpr Vetor doCromatico(double x, double y)
{
    return { x / y, 1.0, (1.0 - x - y) / y };
}

constexpr Vetor BrancoD65 = doCromatico(0.3127, 0.3290);
// The ICC profile connection space's white, which Lab in swatch files is
// relative to; CIE's own D50 differs from it in the fourth decimal of Z.
constexpr Vetor BrancoD50 = { 0.9642, 1.0, 0.8249 };

// Columns: the primaries' XYZ, each scaled so that the three add up to white.
constexpr Matriz matrizSRGBParaXYZ()
{
    const Vetor r = doCromatico(0.64, 0.33), g = doCromatico(0.30, 0.60), b = doCromatico(0.15, 0.06);
    const Matriz primarias = { { { r.x, g.x, b.x }, { r.y, g.y, b.y }, { r.z, g.z, b.z } } };
    return primarias * diagonal(inversa(primarias) * BrancoD65);
}

constexpr Matriz LinearParaXYZMatriz = matrizSRGBParaXYZ();
constexpr Matriz XYZParaLinearMatriz = inversa(LinearParaXYZMatriz);

constexpr Matriz Bradford = { { { 0.8951, 0.2664, -0.1614 },
                                { -0.7502, 1.7135, 0.0367 },
                                { 0.0389, -0.0685, 1.0296 } } };

constexpr Matriz matrizD50ParaD65()
{
    const Vetor origem = Bradford * BrancoD50, destino = Bradford * BrancoD65;
    return inversa(Bradford) * diagonal({ destino.x / origem.x, destino.y / origem.y, destino.z / origem.z }) * Bradford;
}

constexpr Matriz D50ParaD65Matriz = matrizD50ParaD65();

// Ottosson's matrices, as published: linear sRGB to the cone-like l, m, s,
// XYZ to l, m, s, and the cube roots of l, m, s to L, a, b. The ways back
// are their exact inverses rather than the published ones, which are
// rounded to ten decimals and would leave round trips 1e-7 off.
constexpr Matriz LinearParaLMS = { { { 0.4122214708, 0.5363325363, 0.0514459929 },
                                     { 0.2119034982, 0.6806995451, 0.1073969566 },
                                     { 0.0883024619, 0.2817188376, 0.6299787005 } } };
constexpr Matriz LMSParaLinear = inversa(LinearParaLMS);
constexpr Matriz XYZParaLMS = { { { 0.8189330101, 0.3618667424, -0.1288597137 },
                                  { 0.0329845436, 0.9293118715, 0.0361456387 },
                                  { 0.0482003018, 0.2643662691, 0.6338517070 } } };
constexpr Matriz LMSParaXYZ = inversa(XYZParaLMS);
constexpr Matriz RaizesParaLab = { { { 0.2104542553, 0.7936177850, -0.0040720468 },
                                     { 1.9779984951, -2.4285922050, 0.4505937099 },
                                     { 0.0259040371, 0.7827717662, -0.8086757660 } } };
constexpr Matriz LabParaRaizes = inversa(RaizesParaLab);

OKLab lmsParaOKLab(Vetor lms)
{
    const Vetor lab = RaizesParaLab * Vetor{ std::cbrt(lms.x), std::cbrt(lms.y), std::cbrt(lms.z) };
    return { lab.x, lab.y, lab.z };
}

Vetor okLabParaLMS(OKLab lab)
{
    const Vetor raizes = LabParaRaizes * Vetor{ lab.l, lab.a, lab.b };
    return { raizes.x * raizes.x * raizes.x, raizes.y * raizes.y * raizes.y, raizes.z * raizes.z * raizes.z };
}

constexpr double GrausPorRadiano = 180.0 / std::numbers::pi;

double moduloDe360(double graus)
{
    double h = std::fmod(graus, 360.0);
    if (h < 0)
        h += 360.0;
    // A tiny negative angle plus 360 rounds to 360 itself.
    return h < 360.0 ? h : 0.0;
}

double limita(double valor, double minimo, double maximo)
{
    return std::clamp(valor, minimo, maximo);
}

// The hue that HSL, HSV and HWB share, with the largest and smallest components.
double matizDe(SRGB c, double maior, double menor)
{
    const double d = maior - menor;
    if (d <= 0)
        return 0;
    double h;
    if (maior == c.vermelho)
        h = (c.verde - c.azul) / d;
    else if (maior == c.verde)
        h = (c.azul - c.vermelho) / d + 2;
    else
        h = (c.vermelho - c.verde) / d + 4;
    return moduloDe360(h * 60.0);
}

double maior(SRGB c)
{
    return std::max({ c.vermelho, c.verde, c.azul });
}

double menor(SRGB c)
{
    return std::min({ c.vermelho, c.verde, c.azul });
}

bool finito(double a, double b, double c)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// c[0] + c[1] x + c[2] x^2 + c[3] x^3.
struct Cubica
{
    double c[4];

    double em(double x) const { return ((c[3] * x + c[2]) * x + c[1]) * x + c[0]; }
};

// Room for the roots of six cubics.
struct Raizes
{
    double x[18];
    int n = 0;
};

// Adds the roots of p(x) = alvo on [0, fim] to the list, each to within
// about 1e-13: p is monotone between its turning points, so each piece holds
// at most one, and a change of sign brackets it.
void adicionaRaizes(const Cubica &p, double alvo, double fim, Raizes &raizes)
{
    double pontos[4] = { 0.0 };
    int n = 1;
    const auto acrescenta = [&](double x) {
        if (x > 0 && x < fim)
            pontos[n++] = x;
    };
    // p'(x) = a x^2 + b x + c.
    const double a = 3 * p.c[3], b = 2 * p.c[2], c = p.c[1];
    if (a == 0) {
        if (b != 0)
            acrescenta(-c / b);
    } else {
        const double discriminante = b * b - 4 * a * c;
        if (discriminante > 0) {
            const double q = -(b + std::copysign(std::sqrt(discriminante), b)) / 2;
            acrescenta(q / a);
            if (q != 0)
                acrescenta(c / q);
        }
    }
    // At most two turning points.
    if (n == 3 && pontos[2] < pontos[1])
        std::swap(pontos[1], pontos[2]);
    pontos[n++] = fim;

    for (int i = 0; i + 1 < n; ++i) {
        double x0 = pontos[i], x1 = pontos[i + 1];
        double f0 = p.em(x0) - alvo;
        const double f1 = p.em(x1) - alvo;
        if (f0 == 0) {
            raizes.x[raizes.n++] = x0;
            continue;
        }
        if ((f0 < 0) == (f1 < 0) && f1 != 0)
            continue;
        while (x1 - x0 > 1e-13) {
            const double meio = (x0 + x1) / 2;
            const double f = p.em(meio) - alvo;
            if ((f < 0) == (f0 < 0)) {
                x0 = meio;
                f0 = f;
            } else {
                x1 = meio;
            }
        }
        raizes.x[raizes.n++] = x1;
    }
}

} // namespace

double DecodificaSRGB(double componente) noexcept
{
    const double c = std::abs(componente);
    const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    return std::copysign(linear, componente);
}

double CodificaSRGB(double componente) noexcept
{
    const double c = std::abs(componente);
    const double codificado = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return std::copysign(codificado, componente);
}

quint8 ParaOitoBits(double componente) noexcept
{
    const double x = componente * 255.0;
    if (!(x > 0)) // NaN too
        return 0;
    if (x >= 255.0)
        return 255;
    return quint8(int(x + 0.5)); // x + 0.5 is positive: truncation is floor
}

SRGB CorParaSRGB(CorRGB cor) noexcept
{
    return { cor.vermelho / 255.0, cor.verde / 255.0, cor.azul / 255.0 };
}

CorRGB SRGBParaCor(SRGB srgb) noexcept
{
    return { ParaOitoBits(srgb.vermelho), ParaOitoBits(srgb.verde), ParaOitoBits(srgb.azul) };
}

SRGBLinear SRGBParaLinear(SRGB srgb) noexcept
{
    return { DecodificaSRGB(srgb.vermelho), DecodificaSRGB(srgb.verde), DecodificaSRGB(srgb.azul) };
}

SRGB LinearParaSRGB(SRGBLinear linear) noexcept
{
    return { CodificaSRGB(linear.vermelho), CodificaSRGB(linear.verde), CodificaSRGB(linear.azul) };
}

SRGBLinear CorParaLinear(CorRGB cor) noexcept
{
    static const std::array<double, 256> tabela = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = DecodificaSRGB(i / 255.0);
        return t;
    }();
    return { tabela[cor.vermelho], tabela[cor.verde], tabela[cor.azul] };
}

bool DentroDoGamute(SRGBLinear linear) noexcept
{
    constexpr double folga = 1e-6;
    const auto dentro = [](double c) { return c >= -folga && c <= 1.0 + folga; };
    return dentro(linear.vermelho) && dentro(linear.verde) && dentro(linear.azul);
}

HSL SRGBParaHSL(SRGB srgb) noexcept
{
    const double M = maior(srgb), m = menor(srgb);
    const double l = (M + m) / 2;
    const double d = M - m;
    const double s = d <= 0 ? 0 : d / (1 - std::abs(2 * l - 1));
    return { matizDe(srgb, M, m), s * 100, l * 100 };
}

SRGB HSLParaSRGB(HSL hsl) noexcept
{
    return HSLParaSRGBSemLimites({ hsl.matiz, limita(hsl.saturacao, 0, 100), limita(hsl.luminosidade, 0, 100) });
}

SRGB HSLParaSRGBSemLimites(HSL hsl) noexcept
{
    const double h = moduloDe360(hsl.matiz);
    const double s = hsl.saturacao / 100;
    const double l = hsl.luminosidade / 100;
    const double a = s * std::min(l, 1 - l);
    const auto f = [&](double n) {
        const double k = std::fmod(n + h / 30, 12);
        return l - a * std::max(-1.0, std::min({ k - 3, 9 - k, 1.0 }));
    };
    return { f(0), f(8), f(4) };
}

HSV SRGBParaHSV(SRGB srgb) noexcept
{
    const double M = maior(srgb), m = menor(srgb);
    const double s = M <= 0 ? 0 : (M - m) / M;
    return { matizDe(srgb, M, m), s * 100, M * 100 };
}

SRGB HSVParaSRGB(HSV hsv) noexcept
{
    const double h = moduloDe360(hsv.matiz);
    const double s = limita(hsv.saturacao, 0, 100) / 100;
    const double v = limita(hsv.valor, 0, 100) / 100;
    const auto f = [&](double n) {
        const double k = std::fmod(n + h / 60, 6);
        return v - v * s * std::max(0.0, std::min({ k, 4 - k, 1.0 }));
    };
    return { f(5), f(3), f(1) };
}

HWB SRGBParaHWB(SRGB srgb) noexcept
{
    const double M = maior(srgb), m = menor(srgb);
    return { matizDe(srgb, M, m), m * 100, (1 - M) * 100 };
}

SRGB HWBParaSRGB(HWB hwb) noexcept
{
    return HWBParaSRGBSemLimites({ hwb.matiz, limita(hwb.branco, 0, 100), limita(hwb.preto, 0, 100) });
}

SRGB HWBParaSRGBSemLimites(HWB hwb) noexcept
{
    const double w = hwb.branco / 100;
    const double b = hwb.preto / 100;
    if (w + b >= 1) {
        const double cinza = w / (w + b);
        return { cinza, cinza, cinza };
    }
    const SRGB pura = HSLParaSRGB({ hwb.matiz, 100, 50 });
    const double escala = 1 - w - b;
    return { pura.vermelho * escala + w, pura.verde * escala + w, pura.azul * escala + w };
}

OKLab LinearParaOKLab(SRGBLinear linear) noexcept
{
    return lmsParaOKLab(LinearParaLMS * Vetor{ linear.vermelho, linear.verde, linear.azul });
}

SRGBLinear OKLabParaLinear(OKLab lab) noexcept
{
    const Vetor rgb = LMSParaLinear * okLabParaLMS(lab);
    return { rgb.x, rgb.y, rgb.z };
}

OKLCH OKLabParaOKLCH(OKLab lab) noexcept
{
    const double c = std::hypot(lab.a, lab.b);
    if (c < CromaDoCinza)
        return { lab.l, 0.0, 0.0 };
    return { lab.l, c, moduloDe360(std::atan2(lab.b, lab.a) * GrausPorRadiano) };
}

OKLab OKLCHParaOKLab(OKLCH lch) noexcept
{
    const double h = moduloDe360(lch.h) / GrausPorRadiano;
    return { lch.l, lch.c * std::cos(h), lch.c * std::sin(h) };
}

OKLCH NoGamute(OKLCH lch) noexcept
{
    if (!finito(lch.l, lch.c, lch.h))
        return {};
    lch.l = limita(lch.l, 0, 1);
    lch.c = std::max(lch.c, 0.0);
    if (DentroDoGamute(lch))
        return lch;

    // Along the chroma, at this lightness and hue, each linear component is
    // a cubic: the cube roots of l, m, s are L + C k each. sRGB's gamut is
    // not convex in OKLab (near blue a line of one hue leaves it and comes
    // back), so the answer is the highest chroma at which a component meets
    // 0 or 1 and the colour is in the cube; the grey below always is.
    const double h = moduloDe360(lch.h) / GrausPorRadiano;
    const double cosH = std::cos(h), senH = std::sin(h);
    double k[3];
    for (int j = 0; j < 3; ++j)
        k[j] = LabParaRaizes.m[j][1] * cosH + LabParaRaizes.m[j][2] * senH;
    const double l = lch.l;
    Cubica canais[3];
    for (int i = 0; i < 3; ++i) {
        Cubica &p = canais[i];
        p = {};
        for (int j = 0; j < 3; ++j) {
            const double m = LMSParaLinear.m[i][j];
            p.c[0] += m * l * l * l;
            p.c[1] += m * 3 * l * l * k[j];
            p.c[2] += m * 3 * l * k[j] * k[j];
            p.c[3] += m * k[j] * k[j] * k[j];
        }
    }
    Raizes raizes;
    for (const Cubica &p : canais) {
        adicionaRaizes(p, 0.0, lch.c, raizes);
        adicionaRaizes(p, 1.0, lch.c, raizes);
    }
    std::sort(raizes.x, raizes.x + raizes.n, std::greater<>());
    // A root stands where one component is 0 or 1 to about 1e-13.
    const auto noCubo = [](double v) { return v >= -1e-12 && v <= 1 + 1e-12; };
    for (int i = 0; i < raizes.n; ++i) {
        const double c = raizes.x[i];
        if (noCubo(canais[0].em(c)) && noCubo(canais[1].em(c)) && noCubo(canais[2].em(c)))
            return { l, c, lch.h };
    }
    return { l, 0.0, lch.h };
}

OKLab CorParaOKLab(CorRGB cor) noexcept
{
    return LinearParaOKLab(CorParaLinear(cor));
}

bool DentroDoGamute(OKLab lab) noexcept
{
    return DentroDoGamute(OKLabParaLinear(lab));
}

bool DentroDoGamute(OKLCH lch) noexcept
{
    return DentroDoGamute(OKLCHParaOKLab(lch));
}

double DistanciaOKLab(OKLab a, OKLab b) noexcept
{
    const double dl = a.l - b.l, da = a.a - b.a, db = a.b - b.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

XYZ LinearParaXYZ(SRGBLinear linear) noexcept
{
    const Vetor v = LinearParaXYZMatriz * Vetor{ linear.vermelho, linear.verde, linear.azul };
    return { v.x, v.y, v.z };
}

SRGBLinear XYZParaLinear(XYZ xyz) noexcept
{
    const Vetor v = XYZParaLinearMatriz * Vetor{ xyz.x, xyz.y, xyz.z };
    return { v.x, v.y, v.z };
}

OKLab XYZParaOKLab(XYZ xyz) noexcept
{
    return lmsParaOKLab(XYZParaLMS * Vetor{ xyz.x, xyz.y, xyz.z });
}

XYZ OKLabParaXYZ(OKLab lab) noexcept
{
    const Vetor v = LMSParaXYZ * okLabParaLMS(lab);
    return { v.x, v.y, v.z };
}

XYZ LabD50ParaXYZ(Lab lab) noexcept
{
    constexpr double e = 6.0 / 29.0;
    const auto inversaDeF = [](double t) { return t > e ? t * t * t : 3 * e * e * (t - 4.0 / 29.0); };
    const double fy = (lab.l + 16) / 116;
    const double fx = fy + lab.a / 500;
    const double fz = fy - lab.b / 200;
    return { BrancoD50.x * inversaDeF(fx), BrancoD50.y * inversaDeF(fy), BrancoD50.z * inversaDeF(fz) };
}

XYZ AdaptaD50ParaD65(XYZ xyz) noexcept
{
    const Vetor v = D50ParaD65Matriz * Vetor{ xyz.x, xyz.y, xyz.z };
    return { v.x, v.y, v.z };
}

std::optional<CorRGB> LabD50ParaCor(Lab lab) noexcept
{
    if (!finito(lab.l, lab.a, lab.b) || lab.l < 0 || lab.l > 100)
        return std::nullopt;
    return SRGBParaCor(LinearParaSRGB(XYZParaLinear(AdaptaD50ParaD65(LabD50ParaXYZ(lab)))));
}

std::optional<CorRGB> CMYKParaCor(CMYK cmyk) noexcept
{
    const auto tinta = [](double t) { return t >= 0 && t <= 1; }; // false for NaN
    if (!tinta(cmyk.ciano) || !tinta(cmyk.magenta) || !tinta(cmyk.amarelo) || !tinta(cmyk.preto))
        return std::nullopt;
    const double k = 1 - cmyk.preto;
    return SRGBParaCor({ (1 - cmyk.ciano) * k, (1 - cmyk.magenta) * k, (1 - cmyk.amarelo) * k });
}

// ---- The spaces of CSS colours ------------------------------------------

namespace {

constexpr Vetor BrancoD50Css = doCromatico(0.3457, 0.3585);

constexpr Matriz BradfordD50ParaD65Css = { { { 0.955473421488075, -0.02309845494876471, 0.06325924320057072 },
                                             { -0.0283697093338637, 1.0099953980813041, 0.021041441191917323 },
                                             { 0.012314014864481998, -0.020507649298898964, 1.330365926242124 } } };

constexpr Matriz SRGBParaXYZCss = { { { 506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218 },
                                      { 87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545 },
                                      { 7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270 } } };
constexpr Matriz XYZParaSRGBCss = { { { 12831.0 / 3959, -329.0 / 214, -1974.0 / 3959 },
                                      { -851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810 },
                                      { 705.0 / 12673, -2585.0 / 12673, 705.0 / 667 } } };
constexpr Matriz P3ParaXYZ = { { { 608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160 },
                                 { 35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400 },
                                 { 0.0, 32229.0 / 714400, 5220557.0 / 5000800 } } };
constexpr Matriz A98ParaXYZ = { { { 573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567 },
                                  { 591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835 },
                                  { 53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835 } } };
constexpr Matriz ProPhotoParaXYZD50 = { { { 0.7977666449006423, 0.13518129740053308, 0.0313477341283922 },
                                          { 0.2880748288194013, 0.711835234241873, 0.00008993693872564 },
                                          { 0.0, 0.0, 0.8251046025104602 } } };
constexpr Matriz Rec2020ParaXYZ = { { { 63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314 },
                                      { 26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157 },
                                      { 0.0, 19567812.0 / 697040785, 295819943.0 / 278816314 } } };

// Each curve is odd: a negative component mirrors its positive.
double linearA98(double c) { return std::copysign(std::pow(std::abs(c), 563.0 / 256), c); }
double linearProPhoto(double c)
{
    return std::abs(c) <= 16.0 / 512 ? c / 16 : std::copysign(std::pow(std::abs(c), 1.8), c);
}
double linearRec2020(double c)
{
    constexpr double alfa = 1.09929682680944, beta = 0.018053968510807;
    const double a = std::abs(c);
    return a < beta * 4.5 ? c / 4.5 : std::copysign(std::pow((a + alfa - 1) / alfa, 1 / 0.45), c);
}

constexpr Matriz BradfordD65ParaD50Css = inversa(BradfordD50ParaD65Css);
constexpr Matriz XYZParaP3Css = inversa(P3ParaXYZ);

Vetor paraD65(Vetor d50) { return BradfordD50ParaD65Css * d50; }

SRGB srgbDoXYZ(XYZ xyz)
{
    const SRGBLinear v = XYZParaLinearCss(xyz);
    return { CodificaSRGB(v.vermelho), CodificaSRGB(v.verde), CodificaSRGB(v.azul) };
}

bool noCuboSRGB(SRGB c)
{
    return c.vermelho >= 0 && c.vermelho <= 1 && c.verde >= 0 && c.verde <= 1 && c.azul >= 0 && c.azul <= 1;
}

SRGB cortada(SRGB c)
{
    return { limita(c.vermelho, 0, 1), limita(c.verde, 0, 1), limita(c.azul, 0, 1) };
}

SRGB mapeiaForaDoCubo(SRGB origem, OKLab lab);

// The distance from an sRGB colour to one whose OKLab is known.
double deltaEOK(SRGB a, OKLab b)
{
    return DistanciaOKLab(LinearParaOKLab(SRGBParaLinear(a)), b);
}

} // namespace

XYZ EspacoCssParaXYZ(EspacoCss espaco, double c0, double c1, double c2) noexcept
{
    Vetor v{ c0, c1, c2 };
    switch (espaco) {
    case EspacoCss::SRGB:
        v = SRGBParaXYZCss * Vetor{ DecodificaSRGB(c0), DecodificaSRGB(c1), DecodificaSRGB(c2) };
        break;
    case EspacoCss::SRGBLinear:
        v = SRGBParaXYZCss * v;
        break;
    case EspacoCss::DisplayP3:
        v = P3ParaXYZ * Vetor{ DecodificaSRGB(c0), DecodificaSRGB(c1), DecodificaSRGB(c2) };
        break;
    case EspacoCss::A98:
        v = A98ParaXYZ * Vetor{ linearA98(c0), linearA98(c1), linearA98(c2) };
        break;
    case EspacoCss::ProPhoto:
        v = paraD65(ProPhotoParaXYZD50 * Vetor{ linearProPhoto(c0), linearProPhoto(c1), linearProPhoto(c2) });
        break;
    case EspacoCss::Rec2020:
        v = Rec2020ParaXYZ * Vetor{ linearRec2020(c0), linearRec2020(c1), linearRec2020(c2) };
        break;
    case EspacoCss::XYZD50:
        v = paraD65(v);
        break;
    case EspacoCss::XYZD65:
        break;
    }
    return { v.x, v.y, v.z };
}

XYZ LabCssParaXYZ(Lab lab) noexcept
{
    constexpr double kapa = 24389.0 / 27, epsilon = 216.0 / 24389;
    const double f1 = (lab.l + 16) / 116;
    const double f0 = lab.a / 500 + f1;
    const double f2 = f1 - lab.b / 200;
    const double x = f0 * f0 * f0 > epsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kapa;
    const double y = lab.l > kapa * epsilon ? f1 * f1 * f1 : lab.l / kapa;
    const double z = f2 * f2 * f2 > epsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kapa;
    const Vetor d65 = paraD65({ x * BrancoD50Css.x, y * BrancoD50Css.y, z * BrancoD50Css.z });
    return { d65.x, d65.y, d65.z };
}

SRGBLinear XYZParaLinearCss(XYZ xyz) noexcept
{
    const Vetor v = XYZParaSRGBCss * Vetor{ xyz.x, xyz.y, xyz.z };
    return { v.x, v.y, v.z };
}

XYZ LinearParaXYZCss(SRGBLinear linear) noexcept
{
    const Vetor v = SRGBParaXYZCss * Vetor{ linear.vermelho, linear.verde, linear.azul };
    return { v.x, v.y, v.z };
}

Lab XYZParaLabCss(XYZ xyz) noexcept
{
    constexpr double kapa = 24389.0 / 27, epsilon = 216.0 / 24389;
    const Vetor d50 = BradfordD65ParaD50Css * Vetor{ xyz.x, xyz.y, xyz.z };
    const auto f = [](double t) { return t > epsilon ? std::cbrt(t) : (kapa * t + 16) / 116; };
    const double f0 = f(d50.x / BrancoD50Css.x), f1 = f(d50.y / BrancoD50Css.y), f2 = f(d50.z / BrancoD50Css.z);
    return { 116 * f1 - 16, 500 * (f0 - f1), 200 * (f1 - f2) };
}

SRGB XYZParaP3(XYZ xyz) noexcept
{
    const Vetor v = XYZParaP3Css * Vetor{ xyz.x, xyz.y, xyz.z };
    return { CodificaSRGB(v.x), CodificaSRGB(v.y), CodificaSRGB(v.z) };
}

SRGB MapaDeGamuteCss(XYZ xyz) noexcept
{
    if (!finito(xyz.x, xyz.y, xyz.z))
        return {};
    return MapaDeGamuteCss(srgbDoXYZ(xyz));
}

SRGB MapaDeGamuteCss(SRGB origem) noexcept
{
    if (!finito(origem.vermelho, origem.verde, origem.azul))
        return {};
    if (noCuboSRGB(origem))
        return origem;
    // Through linear sRGB rather than XYZ, so that the colour's OKLCH and the
    // sRGB it is clipped to are reckoned by the same matrices.
    return mapeiaForaDoCubo(origem, LinearParaOKLab(SRGBParaLinear(origem)));
}

SRGB MapaDeGamuteCss(OKLCH lch) noexcept
{
    const OKLab lab = OKLCHParaOKLab(lch);
    const SRGB origem = LinearParaSRGB(OKLabParaLinear(lab));
    if (!finito(origem.vermelho, origem.verde, origem.azul))
        return {};
    if (noCuboSRGB(origem))
        return origem;
    return mapeiaForaDoCubo(origem, lab);
}

namespace {

SRGB mapeiaForaDoCubo(SRGB origem, OKLab lab)
{
    const double l = lab.l;
    if (l >= 1)
        return { 1, 1, 1 };
    if (l <= 0)
        return { 0, 0, 0 };
    const double h = std::atan2(lab.b, lab.a);
    constexpr double Jnd = 0.02, Epsilon = 0.0001;
    double minimo = 0, maximo = std::hypot(lab.a, lab.b);
    bool minimoDentro = true;
    SRGB clip = cortada(origem);
    if (deltaEOK(clip, lab) < Jnd)
        return clip;
    const double cosH = std::cos(h), senH = std::sin(h);
    while (maximo - minimo > Epsilon) {
        const double croma = (minimo + maximo) / 2;
        const OKLab aqui = { l, croma * cosH, croma * senH };
        const SRGB atual = LinearParaSRGB(OKLabParaLinear(aqui));
        if (minimoDentro && noCuboSRGB(atual)) {
            minimo = croma;
            continue;
        }
        clip = cortada(atual);
        const double e = deltaEOK(clip, aqui);
        if (e < Jnd) {
            if (Jnd - e < Epsilon)
                return clip;
            minimoDentro = false;
            minimo = croma;
        } else {
            maximo = croma;
        }
    }
    return clip;
}

} // namespace

} // namespace Espacos
