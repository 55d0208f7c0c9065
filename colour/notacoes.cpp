#include "notacoes.h"

#include "funcoes_conversao.h"

#include <QColor>

// The reader and writers walk raw UTF-16 with plain loops, and the smallest
// helpers are inlined always: the round trip over every colour runs them a
// hundred million times, in Debug and sanitizer builds too, where every
// call costs.

namespace Notacoes {
namespace {

using Funcoes_Conversao::Componentes;
using Funcoes_Conversao::ComponentesDaCor;
using Letra = char16_t;

Q_ALWAYS_INLINE constexpr Letra minuscula(Letra c) { return c >= u'A' && c <= u'Z' ? Letra(c | 0x20) : c; }

Q_ALWAYS_INLINE constexpr bool digitoDecimal(Letra c) { return c >= u'0' && c <= u'9'; }

Q_ALWAYS_INLINE constexpr int valorHex(Letra c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    const Letra m = Letra(c | 0x20);
    if (m >= u'a' && m <= u'f')
        return m - u'a' + 10;
    return -1;
}

Q_ALWAYS_INLINE bool branco(Letra c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || (c > 127 && QChar::isSpace(char32_t(c)));
}

Q_ALWAYS_INLINE void pulaBrancos(const Letra *&p, const Letra *fim)
{
    while (p != fim && branco(*p))
        ++p;
}

// Decimal digits whose value is at most limite; leading zeros are allowed.
bool leDecimal(const Letra *&p, const Letra *fim, quint32 limite, quint32 &valor)
{
    const Letra *const inicio = p;
    quint64 v = 0;
    for (; p != fim && digitoDecimal(*p); ++p) {
        v = v * 10 + quint64(*p - u'0');
        if (v > limite)
            return false;
    }
    valor = quint32(v);
    return p != inicio;
}

qint32 empacota(quint32 red, quint32 green, quint32 blue)
{
    return qint32(red + green * 256 + blue * 65536);
}

// "RRGGBB" or "RGB", nothing else.
std::optional<qint32> leHexCss(const Letra *p, const Letra *fim)
{
    const qsizetype n = fim - p;
    if (n != 6 && n != 3)
        return std::nullopt;
    int digitos[6];
    for (qsizetype i = 0; i < n; ++i) {
        digitos[i] = valorHex(p[i]);
        if (digitos[i] < 0)
            return std::nullopt;
    }
    if (n == 3) // "#F80" is "#FF8800"
        return empacota(quint32(digitos[0] * 17), quint32(digitos[1] * 17), quint32(digitos[2] * 17));
    return empacota(quint32(digitos[0] * 16 + digitos[1]), quint32(digitos[2] * 16 + digitos[3]),
                    quint32(digitos[4] * 16 + digitos[5]));
}

// One or more hex digits that are the value's 32 bits, as VB and C write
// them; leading zeros are allowed.
std::optional<qint32> leBits(const Letra *p, const Letra *fim, bool ampersandFinal)
{
    if (ampersandFinal && p != fim && fim[-1] == u'&')
        --fim;
    if (p == fim)
        return std::nullopt;
    quint64 v = 0;
    for (; p != fim; ++p) {
        const int digito = valorHex(*p);
        if (digito < 0)
            return std::nullopt;
        v = v * 16 + quint64(digito);
        if (v > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return qint32(quint32(v));
}

std::optional<qint32> leValorDecimal(const Letra *p, const Letra *fim)
{
    const bool negativo = p != fim && *p == u'-';
    if (negativo)
        ++p;
    quint32 valor = 0;
    if (!leDecimal(p, fim, negativo ? 2147483648u : 2147483647u, valor) || p != fim)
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
        if (!leDecimal(p, fim, 255, c[i]))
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
    return empacota(c[0], c[1], c[2]);
}

std::optional<qint32> leNome(QStringView nome)
{
    // QColor knows the CSS names; "transparent" is one of them, but it is no
    // colour that a value can hold.
    const QColor cor = QColor::fromString(nome);
    if (!cor.isValid() || cor.alpha() != 255)
        return std::nullopt;
    return empacota(quint32(cor.red()), quint32(cor.green()), quint32(cor.blue()));
}

bool comecaCom(const Letra *p, const Letra *fim, const char *prefixo)
{
    for (; *prefixo; ++p, ++prefixo) {
        if (p == fim || minuscula(*p) != Letra(*prefixo))
            return false;
    }
    return true;
}

// ---- Writers ---------------------------------------------------------------

constexpr Letra Digitos[] = u"0123456789ABCDEF";

Letra *escreve(Letra *d, const char *letras)
{
    while (*letras)
        *d++ = Letra(*letras++);
    return d;
}

Letra *escreveDecimal(Letra *d, quint32 valor)
{
    Letra invertidos[10];
    int n = 0;
    do {
        invertidos[n++] = Letra(u'0' + valor % 10);
        valor /= 10;
    } while (valor != 0);
    while (n > 0)
        *d++ = invertidos[--n];
    return d;
}

Letra *escreveHex(Letra *d, quint32 valor, int digitos)
{
    for (int i = digitos - 1; i >= 0; --i)
        *d++ = Digitos[(valor >> (4 * i)) & 15];
    return d;
}

Letra *escreveComponentes(Letra *d, Componentes c)
{
    d = escreveDecimal(d, c.red);
    d = escreve(d, ", ");
    d = escreveDecimal(d, c.green);
    d = escreve(d, ", ");
    return escreveDecimal(d, c.blue);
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
    return empacota(c.red, c.green, c.blue);
}

std::optional<qint32> LeCor(QStringView texto)
{
    const Letra *p = texto.utf16();
    const Letra *fim = p + texto.size();
    pulaBrancos(p, fim);
    while (fim != p && branco(fim[-1]))
        --fim;
    if (p == fim)
        return std::nullopt;

    if (*p == u'#')
        return leHexCss(p + 1, fim);
    if (comecaCom(p, fim, "&h"))
        return leBits(p + 2, fim, true);
    if (comecaCom(p, fim, "0x"))
        return leBits(p + 2, fim, false);
    if (comecaCom(p, fim, "rgb("))
        return leComponentes(p + 4, fim, true);

    bool virgula = false;
    bool soDecimais = true;
    bool soHex = true;
    bool soLetras = true;
    for (const Letra *q = p; q != fim; ++q) {
        virgula = virgula || *q == u',';
        soDecimais = soDecimais && digitoDecimal(*q);
        soHex = soHex && valorHex(*q) >= 0;
        soLetras = soLetras && minuscula(*q) >= u'a' && minuscula(*q) <= u'z';
    }
    if (virgula)
        return leComponentes(p, fim, false);
    // Six digits are decimal; with a letter among them they are hex.
    if (fim - p == 6 && soHex && !soDecimais)
        return leHexCss(p, fim);
    if (soDecimais || *p == u'-')
        return leValorDecimal(p, fim);
    if (soLetras)
        return leNome(QStringView(p, fim));
    return std::nullopt;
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
        d = escreveDecimal(d, cor < 0 ? quint32(-qint64(cor)) : quint32(cor));
        break;
    case Notacao::Hex: {
        const Componentes c = ComponentesDaCor(cor);
        *d++ = u'#';
        d = escreveHex(d, c.red, 2);
        d = escreveHex(d, c.green, 2);
        d = escreveHex(d, c.blue, 2);
        break;
    }
    case Notacao::Css:
        d = escreve(d, "rgb(");
        d = escreveComponentes(d, ComponentesDaCor(cor));
        *d++ = u')';
        break;
    case Notacao::Rgb:
        d = escreveComponentes(d, ComponentesDaCor(cor));
        break;
    case Notacao::Vb:
        d = escreve(d, "&H");
        d = escreveHex(d, quint32(cor), 8);
        *d++ = u'&';
        break;
    case Notacao::C:
        d = escreve(d, "0x");
        d = escreveHex(d, quint32(cor), 8);
        break;
    }
    texto.m_tamanho = d - inicio;
    return texto;
}

} // namespace Notacoes
