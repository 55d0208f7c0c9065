#include "funcoes_conversao.h"

#include "digitos.h"

#include <algorithm>

namespace Funcoes_Conversao {
namespace {

using Digitos::Letra;

// One or two hex digits; blanks, signs and everything else refuse the slice.
bool leFatia(const Letra *inicio, const Letra *fim, quint8 &componente)
{
    quint32 valor = 0;
    if (!Digitos::leSoHex(inicio, fim, 255, valor))
        return false;
    componente = quint8(valor);
    return true;
}

// Positions 2-3, 4-5 and 6-7, each cut short by the end of the text.
std::optional<Componentes> leTextoHex(QStringView texto)
{
    const Letra *const letras = texto.utf16();
    const qsizetype tamanho = texto.size();
    quint8 c[3] = {};
    for (qsizetype i = 0; i < 3; ++i) {
        const qsizetype inicio = std::min(1 + 2 * i, tamanho);
        const qsizetype fim = std::min(inicio + 2, tamanho);
        if (!leFatia(letras + inicio, letras + fim, c[i]))
            return std::nullopt;
    }
    return Componentes{ c[0], c[1], c[2] };
}

QString textoRGB(Componentes c)
{
    Letra letras[11]; // "255,255,255"
    Letra *d = Digitos::escreveDecimal(letras, c.vermelho);
    *d++ = u',';
    d = Digitos::escreveDecimal(d, c.verde);
    *d++ = u',';
    d = Digitos::escreveDecimal(d, c.azul);
    return QString(reinterpret_cast<const QChar *>(letras), d - letras);
}

} // namespace

QString HexParaRGB(QStringView texto)
{
    const std::optional<Componentes> c = leTextoHex(texto);
    return c ? textoRGB(*c) : ErrorMark.toString();
}

std::optional<qint32> HexParaCor(QStringView texto)
{
    const std::optional<Componentes> c = leTextoHex(texto);
    if (!c)
        return std::nullopt;
    return RGBParaCor(c->vermelho, c->verde, c->azul);
}

QString CorParaHex(qint32 cor)
{
    const Componentes c = ComponentesDaCor(cor);
    return RGBParaHex(c.vermelho, c.verde, c.azul);
}

QString RGBParaHex(quint8 vermelho, quint8 verde, quint8 azul)
{
    Letra letras[7];
    Digitos::escreveHexCss(letras, vermelho, verde, azul);
    return QString(reinterpret_cast<const QChar *>(letras), 7);
}

QString CorParaRGB(qint32 cor)
{
    return textoRGB(ComponentesDaCor(cor));
}

} // namespace Funcoes_Conversao
