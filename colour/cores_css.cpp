#include "cores_css.h"

#include "digitos.h"

#include <QChar>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace CoresCss {
namespace {

using Digitos::Letra;
using Digitos::minuscula;

// ---- Tokens, as the CSS tokenizer makes them ------------------------------

enum class Tipo { Numero, Percentual, Dimensao, Nome, Funcao, Virgula, Barra, Abre, Fecha, Delim, Branco };

struct Token
{
    Tipo tipo;
    double valor = 0;
    char nome[16] = {}; // a name or unit, lower case; "?" when it is none of ours
    Letra delim = 0;
};

bool branco(Letra c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}
bool comecaNome(Letra c) { return (minuscula(c) >= u'a' && minuscula(c) <= u'z') || c == u'_' || c >= 0x80; }
bool letraDeNome(Letra c) { return comecaNome(c) || Digitos::digitoDecimal(c) || c == u'-'; }

bool iniciaNumero(const Letra *p, const Letra *fim)
{
    if (p != fim && (*p == u'+' || *p == u'-'))
        ++p;
    if (p == fim)
        return false;
    if (Digitos::digitoDecimal(*p))
        return true;
    return *p == u'.' && p + 1 != fim && Digitos::digitoDecimal(p[1]);
}

bool iniciaNome(const Letra *p, const Letra *fim)
{
    if (p == fim)
        return false;
    if (*p == u'-')
        return p + 1 != fim && (comecaNome(p[1]) || p[1] == u'-');
    return comecaNome(*p);
}

void leNome(const Letra *&p, const Letra *fim, char *nome)
{
    int n = 0;
    bool nosso = true;
    for (; p != fim && letraDeNome(*p); ++p) {
        if (*p >= 0x80 || n >= 15)
            nosso = false;
        else
            nome[n++] = char(minuscula(*p));
    }
    nome[nosso ? n : 0] = 0;
    if (!nosso)
        std::strcpy(nome, "?");
}

using Tokens = QVarLengthArray<Token, 32>;

// false for what no colour holds: an escape, a string, a number too long.
bool tokeniza(const Letra *p, const Letra *fim, Tokens &tokens)
{
    while (p != fim) {
        Token t{ Tipo::Delim };
        if (*p == u'/' && p + 1 != fim && p[1] == u'*') {
            p += 2;
            while (p != fim && !(*p == u'*' && p + 1 != fim && p[1] == u'/'))
                ++p;
            p = p == fim ? fim : p + 2;
            continue;
        }
        if (branco(*p)) {
            while (p != fim && branco(*p))
                ++p;
            t.tipo = Tipo::Branco;
        } else if (iniciaNumero(p, fim)) {
            char texto[64];
            int n = 0;
            const auto copia = [&](const Letra *&q) {
                if (n < 63)
                    texto[n++] = char(*q);
                else
                    n = 64;
                ++q;
            };
            if (*p == u'+')
                ++p;
            else if (*p == u'-')
                copia(p);
            while (p != fim && Digitos::digitoDecimal(*p))
                copia(p);
            if (p + 1 < fim && *p == u'.' && Digitos::digitoDecimal(p[1])) {
                copia(p);
                while (p != fim && Digitos::digitoDecimal(*p))
                    copia(p);
            }
            if (p != fim && minuscula(*p) == u'e') {
                const Letra *q = p + 1;
                if (q != fim && (*q == u'+' || *q == u'-'))
                    ++q;
                if (q != fim && Digitos::digitoDecimal(*q)) {
                    while (p != q)
                        copia(p);
                    while (p != fim && Digitos::digitoDecimal(*p))
                        copia(p);
                }
            }
            if (n > 63)
                return false;
            const auto lido = std::from_chars(texto, texto + n, t.valor);
            if (lido.ec == std::errc::result_out_of_range)
                t.valor = texto[0] == '-' ? -std::numeric_limits<double>::infinity()
                                          : std::numeric_limits<double>::infinity();
            else if (lido.ec != std::errc())
                return false;
            t.tipo = Tipo::Numero;
            if (p != fim && *p == u'%') {
                ++p;
                t.tipo = Tipo::Percentual;
            } else if (iniciaNome(p, fim)) {
                leNome(p, fim, t.nome);
                t.tipo = Tipo::Dimensao;
            }
        } else if (iniciaNome(p, fim)) {
            leNome(p, fim, t.nome);
            t.tipo = Tipo::Nome;
            if (p != fim && *p == u'(') {
                ++p;
                t.tipo = Tipo::Funcao;
            }
        } else if (*p == u'\\' || *p == u'"' || *p == u'\'') {
            return false;
        } else {
            switch (*p) {
            case u',': t.tipo = Tipo::Virgula; break;
            case u'/': t.tipo = Tipo::Barra; break;
            case u'(': t.tipo = Tipo::Abre; break;
            case u')': t.tipo = Tipo::Fecha; break;
            default: t.delim = *p; break;
            }
            ++p;
        }
        tokens.append(t);
    }
    return true;
}

// ---- Values and calc() -----------------------------------------------------

enum class Especie { Numero, Percentual, Angulo, Nenhum };

struct Valor
{
    Especie especie;
    double v = 0;
};

constexpr double Infinito = std::numeric_limits<double>::infinity();

// An angle's unit to degrees; 0 for no angle unit.
double grausDe(const char *unidade)
{
    if (!std::strcmp(unidade, "deg"))
        return 1;
    if (!std::strcmp(unidade, "grad"))
        return 0.9;
    if (!std::strcmp(unidade, "rad"))
        return 180 / std::numbers::pi;
    if (!std::strcmp(unidade, "turn"))
        return 360;
    return 0;
}

class Analise
{
public:
    explicit Analise(const Tokens &tokens) : t(tokens) {}

    const Tokens &t;
    qsizetype i = 0;

    bool fim() const { return i >= t.size(); }
    bool eh(Tipo tipo) const { return !fim() && t[i].tipo == tipo; }
    void pulaBrancos()
    {
        while (eh(Tipo::Branco))
            ++i;
    }
    bool delim(Letra c) const { return eh(Tipo::Delim) && t[i].delim == c; }

    // calc()'s sum, after its '(' or a parenthesis; up to the ')' it eats.
    std::optional<Valor> soma(int profundidade)
    {
        if (profundidade > 32)
            return std::nullopt;
        pulaBrancos();
        std::optional<Valor> a = produto(profundidade);
        if (!a)
            return std::nullopt;
        for (;;) {
            const bool antes = eh(Tipo::Branco);
            pulaBrancos();
            if (eh(Tipo::Fecha)) {
                ++i;
                return a;
            }
            if (!antes || !(delim(u'+') || delim(u'-')))
                return std::nullopt;
            const bool mais = delim(u'+');
            ++i;
            if (!eh(Tipo::Branco))
                return std::nullopt;
            pulaBrancos();
            const std::optional<Valor> b = produto(profundidade);
            if (!b || b->especie != a->especie)
                return std::nullopt;
            a->v = mais ? a->v + b->v : a->v - b->v;
        }
    }

    std::optional<Valor> produto(int profundidade)
    {
        std::optional<Valor> a = termo(profundidade);
        while (a) {
            const qsizetype marca = i;
            pulaBrancos();
            if (!delim(u'*') && !eh(Tipo::Barra)) {
                i = marca;
                return a;
            }
            const bool vezes = delim(u'*');
            ++i;
            pulaBrancos();
            const std::optional<Valor> b = termo(profundidade);
            if (!b)
                return std::nullopt;
            if (vezes) {
                if (a->especie != Especie::Numero && b->especie != Especie::Numero)
                    return std::nullopt;
                a = Valor{ a->especie == Especie::Numero ? b->especie : a->especie, a->v * b->v };
            } else {
                if (b->especie != Especie::Numero)
                    return std::nullopt;
                a->v /= b->v;
            }
        }
        return a;
    }

    std::optional<Valor> termo(int profundidade)
    {
        if (fim())
            return std::nullopt;
        const Token &k = t[i];
        ++i;
        switch (k.tipo) {
        case Tipo::Numero:
            return Valor{ Especie::Numero, k.valor };
        case Tipo::Percentual:
            return Valor{ Especie::Percentual, k.valor };
        case Tipo::Dimensao:
            if (const double graus = grausDe(k.nome))
                return Valor{ Especie::Angulo, k.valor * graus };
            return std::nullopt;
        case Tipo::Nome:
            if (!std::strcmp(k.nome, "e"))
                return Valor{ Especie::Numero, std::numbers::e };
            if (!std::strcmp(k.nome, "pi"))
                return Valor{ Especie::Numero, std::numbers::pi };
            if (!std::strcmp(k.nome, "infinity"))
                return Valor{ Especie::Numero, Infinito };
            if (!std::strcmp(k.nome, "-infinity"))
                return Valor{ Especie::Numero, -Infinito };
            if (!std::strcmp(k.nome, "nan"))
                return Valor{ Especie::Numero, std::numeric_limits<double>::quiet_NaN() };
            return std::nullopt;
        case Tipo::Abre:
            return soma(profundidade + 1);
        case Tipo::Funcao:
            if (!std::strcmp(k.nome, "calc"))
                return soma(profundidade + 1);
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    // One channel's value: a number, percentage, angle, none or calc().
    std::optional<Valor> componente()
    {
        if (fim())
            return std::nullopt;
        const Token &k = t[i];
        if (k.tipo == Tipo::Nome && !std::strcmp(k.nome, "none")) {
            ++i;
            return Valor{ Especie::Nenhum, 0 };
        }
        if (k.tipo == Tipo::Nome)
            return std::nullopt; // calc()'s constants stand only inside it
        if (k.tipo == Tipo::Funcao && std::strcmp(k.nome, "calc"))
            return std::nullopt;
        std::optional<Valor> v = termo(0);
        // CSS Values: NaN at the top of a calculation is 0; infinities are
        // clamped by each channel's range later.
        if (v && std::isnan(v->v))
            v->v = 0;
        return v;
    }
};

// What a function holds: values, with the commas and the slash between.
struct Item
{
    enum { Valor_, Virgula, Barra } qual;
    Valor valor;
};
using Itens = QVarLengthArray<Item, 8>;

bool itens(Analise &a, Itens &lista)
{
    for (;;) {
        a.pulaBrancos();
        if (a.fim())
            return false; // unclosed
        if (a.eh(Tipo::Fecha)) {
            ++a.i;
            a.pulaBrancos();
            return a.fim();
        }
        if (a.eh(Tipo::Virgula)) {
            ++a.i;
            lista.append({ Item::Virgula, {} });
        } else if (a.eh(Tipo::Barra)) {
            ++a.i;
            lista.append({ Item::Barra, {} });
        } else {
            const std::optional<Valor> v = a.componente();
            if (!v || lista.size() > 8)
                return false;
            lista.append({ Item::Valor_, *v });
        }
    }
}

// The three channels and the alpha, in the legacy form (commas, none
// refused) or the modern one (blanks, "/ alpha").
struct Canais
{
    Valor c[3];
    std::optional<Valor> alfa;
    bool legado = false;
};

std::optional<Canais> canais(const Itens &lista, bool aceitaLegado)
{
    Canais r;
    const bool virgulas = std::any_of(lista.begin(), lista.end(), [](const Item &x) { return x.qual == Item::Virgula; });
    if (virgulas) {
        if (!aceitaLegado || (lista.size() != 5 && lista.size() != 7))
            return std::nullopt;
        for (qsizetype k = 0; k < lista.size(); ++k) {
            const bool deValor = k % 2 == 0;
            if ((lista[k].qual == Item::Valor_) != deValor || (!deValor && lista[k].qual != Item::Virgula))
                return std::nullopt;
            if (deValor && lista[k].valor.especie == Especie::Nenhum)
                return std::nullopt;
        }
        for (int k = 0; k < 3; ++k)
            r.c[k] = lista[k * 2].valor;
        if (lista.size() == 7)
            r.alfa = lista[6].valor;
        r.legado = true;
        return r;
    }
    if (lista.size() != 3 && lista.size() != 5)
        return std::nullopt;
    for (qsizetype k = 0; k < lista.size(); ++k) {
        if ((lista[k].qual == Item::Valor_) != (k != 3) || (k == 3 && lista[k].qual != Item::Barra))
            return std::nullopt;
    }
    for (int k = 0; k < 3; ++k)
        r.c[k] = lista[k].valor;
    if (lista.size() == 5)
        r.alfa = lista[4].valor;
    return r;
}

bool matiz(const Valor &v) { return v.especie == Especie::Numero || v.especie == Especie::Angulo || v.especie == Especie::Nenhum; }
bool semAngulo(const Valor &v) { return v.especie != Especie::Angulo; }

// A number or percentage channel on its scale (100% is cem), clamped to
// [minimo, maximo]; none is 0.
double escala(const Valor &v, double cem, double minimo = -Infinito, double maximo = Infinito)
{
    double x = v.especie == Especie::Percentual ? v.v * cem / 100 : v.v;
    if (std::isinf(x) && std::isinf(minimo) && std::isinf(maximo))
        x = std::copysign(1e6, x); // unbounded: large enough to be mapped as the edge
    return std::clamp(x, minimo, maximo);
}

double graus(const Valor &v)
{
    return std::isfinite(v.v) ? v.v : 0;
}

std::optional<double> alfa(const Canais &c)
{
    if (!c.alfa)
        return 1.0;
    if (c.alfa->especie == Especie::Angulo)
        return std::nullopt;
    return escala(*c.alfa, 1, 0, 1);
}

Espacos::CorRGB grampeada(Espacos::SRGB s)
{
    return CorDoSRGB({ std::clamp(s.vermelho, 0.0, 1.0), std::clamp(s.verde, 0.0, 1.0), std::clamp(s.azul, 0.0, 1.0) });
}

Espacos::CorRGB mapeada(Espacos::XYZ xyz) { return grampeada(Espacos::MapaDeGamuteCss(xyz)); }

std::optional<CorCss> funcao(const char *nome, const Itens &lista)
{
    const bool rgb = !std::strcmp(nome, "rgb") || !std::strcmp(nome, "rgba");
    const bool hsl = !std::strcmp(nome, "hsl") || !std::strcmp(nome, "hsla");
    const bool hwb = !std::strcmp(nome, "hwb");
    const std::optional<Canais> c = canais(lista, rgb || hsl);
    if (!c)
        return std::nullopt;
    const std::optional<double> a = alfa(*c);
    if (!a)
        return std::nullopt;
    if (rgb) {
        if (!std::all_of(c->c, c->c + 3, semAngulo))
            return std::nullopt;
        if (c->legado && !(std::all_of(c->c, c->c + 3, [](const Valor &v) { return v.especie == Especie::Numero; })
                           || std::all_of(c->c, c->c + 3, [](const Valor &v) { return v.especie == Especie::Percentual; })))
            return std::nullopt;
        Espacos::CorRGB cor;
        quint8 *const bytes[3] = { &cor.vermelho, &cor.verde, &cor.azul };
        for (int k = 0; k < 3; ++k)
            *bytes[k] = OitoBits(escala(c->c[k], 255, 0, 255));
        return CorCss{ cor, *a };
    }
    if (hsl || hwb) {
        if (!matiz(c->c[0]) || !semAngulo(c->c[1]) || !semAngulo(c->c[2]))
            return std::nullopt;
        if (c->legado && (c->c[1].especie != Especie::Percentual || c->c[2].especie != Especie::Percentual))
            return std::nullopt;
        const double h = graus(c->c[0]);
        const double x = escala(c->c[1], 100, -1e6, 1e6), y = escala(c->c[2], 100, -1e6, 1e6);
        return CorCss{ grampeada(hsl ? HslCss(h, x, y) : HwbCss(h, x, y)), *a };
    }
    const bool lab = !std::strcmp(nome, "lab"), lch = !std::strcmp(nome, "lch");
    const bool oklab = !std::strcmp(nome, "oklab"), oklch = !std::strcmp(nome, "oklch");
    if (lab || lch || oklab || oklch) {
        const bool polar = lch || oklch;
        for (int k = 0; k < 3; ++k) {
            if (polar && k == 2 ? !matiz(c->c[k]) : !semAngulo(c->c[k]))
                return std::nullopt;
        }
        const double cemL = lab || lch ? 100 : 1;
        const double l = escala(c->c[0], cemL, 0, cemL);
        double x, y;
        if (polar) {
            const double croma = escala(c->c[1], lch ? 150 : 0.4, 0, lch ? 1e6 : 1e4);
            const double h = graus(c->c[2]) * std::numbers::pi / 180;
            x = croma * std::cos(h), y = croma * std::sin(h);
        } else {
            const double cem = lab ? 125 : 0.4;
            x = escala(c->c[1], cem), y = escala(c->c[2], cem);
        }
        const Espacos::XYZ xyz = lab || lch ? Espacos::LabCssParaXYZ({ l, x, y }) : Espacos::OKLabParaXYZ({ l, x, y });
        return CorCss{ mapeada(xyz), *a };
    }
    return std::nullopt;
}

// color(): the space's name first, then the three channels.
std::optional<CorCss> cor(const Itens &lista, const char *espaco)
{
    struct Nomeado
    {
        const char *nome;
        Espacos::EspacoCss espaco;
    };
    static constexpr Nomeado Espacos_[] = {
        { "srgb", Espacos::EspacoCss::SRGB },           { "srgb-linear", Espacos::EspacoCss::SRGBLinear },
        { "display-p3", Espacos::EspacoCss::DisplayP3 }, { "a98-rgb", Espacos::EspacoCss::A98 },
        { "prophoto-rgb", Espacos::EspacoCss::ProPhoto }, { "rec2020", Espacos::EspacoCss::Rec2020 },
        { "xyz", Espacos::EspacoCss::XYZD65 },          { "xyz-d50", Espacos::EspacoCss::XYZD50 },
        { "xyz-d65", Espacos::EspacoCss::XYZD65 },
    };
    const Nomeado *achado = nullptr;
    for (const Nomeado &n : Espacos_) {
        if (!std::strcmp(n.nome, espaco))
            achado = &n;
    }
    if (!achado)
        return std::nullopt;
    const std::optional<Canais> c = canais(lista, false);
    if (!c || !std::all_of(c->c, c->c + 3, semAngulo))
        return std::nullopt;
    const std::optional<double> a = alfa(*c);
    if (!a)
        return std::nullopt;
    double v[3];
    for (int k = 0; k < 3; ++k)
        v[k] = escala(c->c[k], 1, -1e6, 1e6);
    return CorCss{ mapeada(Espacos::EspacoCssParaXYZ(achado->espaco, v[0], v[1], v[2])), *a };
}

// "#RGBA" and "#RRGGBBAA".
std::optional<CorCss> hexComAlfa(const Letra *p, const Letra *fim)
{
    const qsizetype n = fim - p;
    if (n != 4 && n != 8)
        return std::nullopt;
    quint32 d[8];
    for (qsizetype k = 0; k < n; ++k) {
        const int h = Digitos::valorHex(p[k]);
        if (h < 0)
            return std::nullopt;
        d[k] = quint32(h);
    }
    const auto byte = [&](int k) { return n == 4 ? quint8(d[k] * 17) : quint8(d[2 * k] * 16 + d[2 * k + 1]); };
    return CorCss{ { byte(0), byte(1), byte(2) }, byte(3) / 255.0 };
}

} // namespace

quint8 OitoBits(double x) noexcept
{
    if (!(x > 0))
        return 0;
    if (x >= 255)
        return 255;
    return quint8(int(x + (0.5 + 1e-9)));
}

Espacos::CorRGB CorDoSRGB(Espacos::SRGB s) noexcept
{
    return { OitoBits(s.vermelho * 255), OitoBits(s.verde * 255), OitoBits(s.azul * 255) };
}

Espacos::SRGB HslCss(double matiz, double saturacao, double luminosidade) noexcept
{
    return Espacos::HSLParaSRGBSemLimites({ matiz, std::max(saturacao, 0.0), luminosidade });
}

Espacos::SRGB HwbCss(double matiz, double branco, double preto) noexcept
{
    return Espacos::HWBParaSRGBSemLimites({ matiz, branco, preto });
}

std::optional<CorCss> LeCorCss(QStringView texto) noexcept
{
    const Letra *p = texto.utf16();
    const Letra *fim = p + texto.size();
    while (p != fim && QChar::isSpace(*p))
        ++p;
    while (fim != p && QChar::isSpace(fim[-1]))
        --fim;
    if (p != fim && *p == u'#')
        return hexComAlfa(p + 1, fim);
    Tokens tokens;
    if (!tokeniza(p, fim, tokens) || tokens.isEmpty())
        return std::nullopt;
    const Token &primeiro = tokens[0];
    if (primeiro.tipo == Tipo::Nome && tokens.size() == 1 && !std::strcmp(primeiro.nome, "transparent"))
        return CorCss{ {}, 0 };
    if (primeiro.tipo != Tipo::Funcao)
        return std::nullopt;
    Analise a(tokens);
    a.i = 1;
    if (!std::strcmp(primeiro.nome, "color")) {
        a.pulaBrancos();
        if (!a.eh(Tipo::Nome))
            return std::nullopt;
        const char *const espaco = tokens[a.i].nome;
        ++a.i;
        Itens lista;
        if (!itens(a, lista))
            return std::nullopt;
        return cor(lista, espaco);
    }
    Itens lista;
    if (!itens(a, lista))
        return std::nullopt;
    return funcao(primeiro.nome, lista);
}

} // namespace CoresCss
