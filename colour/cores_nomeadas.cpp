#include "cores_nomeadas.h"

#include "funcoes_conversao.h"
#include "digitos.h"

#include <array>

namespace Notacoes {
namespace {

using namespace Qt::Literals::StringLiterals;

// The colour as CSS writes it, 0xRRGGBB: red first.
constexpr qint32 css(quint32 rgb)
{
    return Funcoes_Conversao::RGBParaCor(quint8(rgb >> 16), quint8(rgb >> 8), quint8(rgb));
}

constexpr std::array<CorNomeada, 148> Cores = {{
    { "aliceblue"_L1, css(0xF0F8FF) },
    { "antiquewhite"_L1, css(0xFAEBD7) },
    { "aqua"_L1, css(0x00FFFF) },
    { "aquamarine"_L1, css(0x7FFFD4) },
    { "azure"_L1, css(0xF0FFFF) },
    { "beige"_L1, css(0xF5F5DC) },
    { "bisque"_L1, css(0xFFE4C4) },
    { "black"_L1, css(0x000000) },
    { "blanchedalmond"_L1, css(0xFFEBCD) },
    { "blue"_L1, css(0x0000FF) },
    { "blueviolet"_L1, css(0x8A2BE2) },
    { "brown"_L1, css(0xA52A2A) },
    { "burlywood"_L1, css(0xDEB887) },
    { "cadetblue"_L1, css(0x5F9EA0) },
    { "chartreuse"_L1, css(0x7FFF00) },
    { "chocolate"_L1, css(0xD2691E) },
    { "coral"_L1, css(0xFF7F50) },
    { "cornflowerblue"_L1, css(0x6495ED) },
    { "cornsilk"_L1, css(0xFFF8DC) },
    { "crimson"_L1, css(0xDC143C) },
    { "cyan"_L1, css(0x00FFFF) },
    { "darkblue"_L1, css(0x00008B) },
    { "darkcyan"_L1, css(0x008B8B) },
    { "darkgoldenrod"_L1, css(0xB8860B) },
    { "darkgray"_L1, css(0xA9A9A9) },
    { "darkgreen"_L1, css(0x006400) },
    { "darkgrey"_L1, css(0xA9A9A9) },
    { "darkkhaki"_L1, css(0xBDB76B) },
    { "darkmagenta"_L1, css(0x8B008B) },
    { "darkolivegreen"_L1, css(0x556B2F) },
    { "darkorange"_L1, css(0xFF8C00) },
    { "darkorchid"_L1, css(0x9932CC) },
    { "darkred"_L1, css(0x8B0000) },
    { "darksalmon"_L1, css(0xE9967A) },
    { "darkseagreen"_L1, css(0x8FBC8F) },
    { "darkslateblue"_L1, css(0x483D8B) },
    { "darkslategray"_L1, css(0x2F4F4F) },
    { "darkslategrey"_L1, css(0x2F4F4F) },
    { "darkturquoise"_L1, css(0x00CED1) },
    { "darkviolet"_L1, css(0x9400D3) },
    { "deeppink"_L1, css(0xFF1493) },
    { "deepskyblue"_L1, css(0x00BFFF) },
    { "dimgray"_L1, css(0x696969) },
    { "dimgrey"_L1, css(0x696969) },
    { "dodgerblue"_L1, css(0x1E90FF) },
    { "firebrick"_L1, css(0xB22222) },
    { "floralwhite"_L1, css(0xFFFAF0) },
    { "forestgreen"_L1, css(0x228B22) },
    { "fuchsia"_L1, css(0xFF00FF) },
    { "gainsboro"_L1, css(0xDCDCDC) },
    { "ghostwhite"_L1, css(0xF8F8FF) },
    { "gold"_L1, css(0xFFD700) },
    { "goldenrod"_L1, css(0xDAA520) },
    { "gray"_L1, css(0x808080) },
    { "green"_L1, css(0x008000) },
    { "greenyellow"_L1, css(0xADFF2F) },
    { "grey"_L1, css(0x808080) },
    { "honeydew"_L1, css(0xF0FFF0) },
    { "hotpink"_L1, css(0xFF69B4) },
    { "indianred"_L1, css(0xCD5C5C) },
    { "indigo"_L1, css(0x4B0082) },
    { "ivory"_L1, css(0xFFFFF0) },
    { "khaki"_L1, css(0xF0E68C) },
    { "lavender"_L1, css(0xE6E6FA) },
    { "lavenderblush"_L1, css(0xFFF0F5) },
    { "lawngreen"_L1, css(0x7CFC00) },
    { "lemonchiffon"_L1, css(0xFFFACD) },
    { "lightblue"_L1, css(0xADD8E6) },
    { "lightcoral"_L1, css(0xF08080) },
    { "lightcyan"_L1, css(0xE0FFFF) },
    { "lightgoldenrodyellow"_L1, css(0xFAFAD2) },
    { "lightgray"_L1, css(0xD3D3D3) },
    { "lightgreen"_L1, css(0x90EE90) },
    { "lightgrey"_L1, css(0xD3D3D3) },
    { "lightpink"_L1, css(0xFFB6C1) },
    { "lightsalmon"_L1, css(0xFFA07A) },
    { "lightseagreen"_L1, css(0x20B2AA) },
    { "lightskyblue"_L1, css(0x87CEFA) },
    { "lightslategray"_L1, css(0x778899) },
    { "lightslategrey"_L1, css(0x778899) },
    { "lightsteelblue"_L1, css(0xB0C4DE) },
    { "lightyellow"_L1, css(0xFFFFE0) },
    { "lime"_L1, css(0x00FF00) },
    { "limegreen"_L1, css(0x32CD32) },
    { "linen"_L1, css(0xFAF0E6) },
    { "magenta"_L1, css(0xFF00FF) },
    { "maroon"_L1, css(0x800000) },
    { "mediumaquamarine"_L1, css(0x66CDAA) },
    { "mediumblue"_L1, css(0x0000CD) },
    { "mediumorchid"_L1, css(0xBA55D3) },
    { "mediumpurple"_L1, css(0x9370DB) },
    { "mediumseagreen"_L1, css(0x3CB371) },
    { "mediumslateblue"_L1, css(0x7B68EE) },
    { "mediumspringgreen"_L1, css(0x00FA9A) },
    { "mediumturquoise"_L1, css(0x48D1CC) },
    { "mediumvioletred"_L1, css(0xC71585) },
    { "midnightblue"_L1, css(0x191970) },
    { "mintcream"_L1, css(0xF5FFFA) },
    { "mistyrose"_L1, css(0xFFE4E1) },
    { "moccasin"_L1, css(0xFFE4B5) },
    { "navajowhite"_L1, css(0xFFDEAD) },
    { "navy"_L1, css(0x000080) },
    { "oldlace"_L1, css(0xFDF5E6) },
    { "olive"_L1, css(0x808000) },
    { "olivedrab"_L1, css(0x6B8E23) },
    { "orange"_L1, css(0xFFA500) },
    { "orangered"_L1, css(0xFF4500) },
    { "orchid"_L1, css(0xDA70D6) },
    { "palegoldenrod"_L1, css(0xEEE8AA) },
    { "palegreen"_L1, css(0x98FB98) },
    { "paleturquoise"_L1, css(0xAFEEEE) },
    { "palevioletred"_L1, css(0xDB7093) },
    { "papayawhip"_L1, css(0xFFEFD5) },
    { "peachpuff"_L1, css(0xFFDAB9) },
    { "peru"_L1, css(0xCD853F) },
    { "pink"_L1, css(0xFFC0CB) },
    { "plum"_L1, css(0xDDA0DD) },
    { "powderblue"_L1, css(0xB0E0E6) },
    { "purple"_L1, css(0x800080) },
    { "rebeccapurple"_L1, css(0x663399) },
    { "red"_L1, css(0xFF0000) },
    { "rosybrown"_L1, css(0xBC8F8F) },
    { "royalblue"_L1, css(0x4169E1) },
    { "saddlebrown"_L1, css(0x8B4513) },
    { "salmon"_L1, css(0xFA8072) },
    { "sandybrown"_L1, css(0xF4A460) },
    { "seagreen"_L1, css(0x2E8B57) },
    { "seashell"_L1, css(0xFFF5EE) },
    { "sienna"_L1, css(0xA0522D) },
    { "silver"_L1, css(0xC0C0C0) },
    { "skyblue"_L1, css(0x87CEEB) },
    { "slateblue"_L1, css(0x6A5ACD) },
    { "slategray"_L1, css(0x708090) },
    { "slategrey"_L1, css(0x708090) },
    { "snow"_L1, css(0xFFFAFA) },
    { "springgreen"_L1, css(0x00FF7F) },
    { "steelblue"_L1, css(0x4682B4) },
    { "tan"_L1, css(0xD2B48C) },
    { "teal"_L1, css(0x008080) },
    { "thistle"_L1, css(0xD8BFD8) },
    { "tomato"_L1, css(0xFF6347) },
    { "turquoise"_L1, css(0x40E0D0) },
    { "violet"_L1, css(0xEE82EE) },
    { "wheat"_L1, css(0xF5DEB3) },
    { "white"_L1, css(0xFFFFFF) },
    { "whitesmoke"_L1, css(0xF5F5F5) },
    { "yellow"_L1, css(0xFFFF00) },
    { "yellowgreen"_L1, css(0x9ACD32) },
}};

// A name's order against a text whose ASCII capitals are lowered, as strcmp
// gives it; the table is sorted in this order.
template <typename Letra>
constexpr int compara(QLatin1StringView nome, const Letra *texto, qsizetype tamanho)
{
    const qsizetype n = nome.size() < tamanho ? nome.size() : tamanho;
    for (qsizetype i = 0; i < n; ++i) {
        const int diferenca = int(uchar(nome.data()[i])) - int(Digitos::minuscula(char16_t(texto[i])));
        if (diferenca != 0)
            return diferenca;
    }
    return int(nome.size() > tamanho) - int(nome.size() < tamanho);
}

constexpr bool emOrdem()
{
    for (size_t i = 1; i < Cores.size(); ++i) {
        if (compara(Cores[i - 1].nome, Cores[i].nome.data(), Cores[i].nome.size()) >= 0)
            return false;
    }
    return true;
}

// The search below relies on it.
static_assert(emOrdem(), "the named colours must be sorted and unique");

} // namespace

std::span<const CorNomeada> CoresNomeadas() noexcept
{
    return Cores;
}

std::optional<qint32> CorDoNome(QStringView nome) noexcept
{
    // Plain halving: eight steps, and no calls in a Debug build either.
    size_t baixo = 0;
    size_t alto = Cores.size();
    while (baixo < alto) {
        const size_t meio = (baixo + alto) / 2;
        const int ordem = compara(Cores[meio].nome, nome.utf16(), nome.size());
        if (ordem == 0)
            return Cores[meio].cor;
        if (ordem < 0)
            baixo = meio + 1;
        else
            alto = meio;
    }
    return std::nullopt;
}

} // namespace Notacoes
