#include "notacoes.h"

#include "funcoes_conversao.h"
#include "nucleo.h"

// The smallest helpers are inlined always, as nucleo.h's are and for the
// same reason: the round trip over every colour, in Debug builds too.

namespace Notacoes {
namespace {

using Funcoes_Conversao::Componentes;
using Funcoes_Conversao::ComponentesDaCor;
using Funcoes_Conversao::RGBParaCor;
using Nucleo::Letra;
using Nucleo::minuscula;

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
    if (fim - p != 6 || !Nucleo::leSoHex(p, fim, 0xFFFFFF, valor))
        return std::nullopt;
    return corDoHexCss(valor);
}

// After '#': "RRGGBB" or "RGB", nothing else.
std::optional<qint32> leHexCss(const Letra *p, const Letra *fim)
{
    if (fim - p != 3)
        return leSeisDigitosHex(p, fim);
    quint32 valor = 0;
    if (!Nucleo::leSoHex(p, fim, 0xFFF, valor))
        return std::nullopt;
    // "#F80" is "#FF8800".
    return corDoHexCss(((valor & 0xF00) << 8 | (valor & 0x0F0) << 4 | (valor & 0x00F)) * 17);
}

// One or more hex digits that are the value's 32 bits, as VB and C write
// them; leading zeros are allowed.
std::optional<qint32> leBits(const Letra *p, const Letra *fim)
{
    quint32 valor = 0;
    if (!Nucleo::leSoHex(p, fim, 0xFFFFFFFFu, valor))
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
    if (!Nucleo::leDecimal(p, fim, negativo ? 2147483648u : 2147483647u, valor) || p != fim)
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
        if (!Nucleo::leDecimal(p, fim, 255, c[i]))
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
    { "rgb(", leCss },
};

std::optional<qint32> leGeral(const Letra *p, const Letra *fim, bool seisDigitosHex)
{
    pulaBrancos(p, fim);
    while (fim != p && branco(fim[-1]))
        --fim;
    if (p == fim)
        return std::nullopt;

    for (const Prefixada &notacao : Prefixadas) {
        if (const Letra *resto = depoisDe(p, fim, notacao.prefixo))
            return notacao.le(resto, fim);
    }

    // The rest are told apart by the letters they hold.
    bool virgula = false;
    bool soDecimais = true;
    bool soLetras = true;
    for (const Letra *q = p; q != fim; ++q) {
        virgula = virgula || *q == u',';
        soDecimais = soDecimais && Nucleo::digitoDecimal(*q);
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
    d = Nucleo::escreveDecimal(d, c.vermelho);
    d = Nucleo::escreve(d, ", ");
    d = Nucleo::escreveDecimal(d, c.verde);
    d = Nucleo::escreve(d, ", ");
    return Nucleo::escreveDecimal(d, c.azul);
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
    return RGBParaCor(c.vermelho, c.verde, c.azul);
}

std::optional<qint32> LeCor(QStringView texto, Leitura leitura)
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

TextoCor EscreveCor(qint32 cor, Notacao notacao) noexcept
{
    TextoCor texto;
    Letra *const inicio = texto.m_letras;
    Letra *d = inicio;
    switch (notacao) {
    case Notacao::Decimal:
        if (cor < 0)
            *d++ = u'-';
        d = Nucleo::escreveDecimal(d, cor < 0 ? quint32(-qint64(cor)) : quint32(cor));
        break;
    case Notacao::Hex: {
        const Componentes c = ComponentesDaCor(cor);
        d = Nucleo::escreveHexCss(d, c.vermelho, c.verde, c.azul);
        break;
    }
    case Notacao::Css:
        d = Nucleo::escreve(d, "rgb(");
        d = escreveComponentes(d, ComponentesDaCor(cor));
        *d++ = u')';
        break;
    case Notacao::Rgb:
        d = escreveComponentes(d, ComponentesDaCor(cor));
        break;
    case Notacao::Vb:
        d = Nucleo::escreve(d, "&H");
        d = Nucleo::escreveHex(d, quint32(cor), 8);
        *d++ = u'&';
        break;
    case Notacao::C:
        d = Nucleo::escreve(d, "0x");
        d = Nucleo::escreveHex(d, quint32(cor), 8);
        break;
    }
    texto.m_tamanho = d - inicio;
    return texto;
}

} // namespace Notacoes
