#pragma once

// The colour model: one packed value (red in the low byte, green, blue) and
// its two texts, the RGB text "128,255,0" and the hex text "#80FF00".
// Pure functions: no state, no widgets, no messages.

#include <QString>
#include <QStringView>

#include <optional>

namespace Funcoes_Conversao {

// What the hex readers give for a text that is no colour.
inline constexpr QStringView ErrorMark = u"!";

struct Componentes
{
    quint8 vermelho;
    quint8 verde;
    quint8 azul;
};

// The components of any 32-bit value. Green and blue come from division
// truncated toward zero, not a shift (C++'s own division), so -1 gives
// 255, 0, 0 and not 255, 255, 255; the top byte is ignored. Never fails.
[[nodiscard]] Q_ALWAYS_INLINE constexpr Componentes ComponentesDaCor(qint32 cor) noexcept
{
    return { quint8(cor & 255), quint8((cor / 256) & 255), quint8((cor / 65536) & 255) };
}

static_assert(ComponentesDaCor(-1).vermelho == 255 && ComponentesDaCor(-1).verde == 0 && ComponentesDaCor(-1).azul == 0);

// Components to colour value: red + green * 256 + blue * 65536; never fails.
[[nodiscard]] Q_ALWAYS_INLINE constexpr qint32 RGBParaCor(quint8 vermelho, quint8 verde, quint8 azul) noexcept
{
    return qint32(vermelho) + qint32(verde) * 256 + qint32(azul) * 65536;
}

// The highest plain colour, white. A plain colour is a value from 0 to this,
// three components and nothing above them: what RGBParaCor gives. Any other
// value (a system colour, a negative number) shows only the colour of its
// components.
inline constexpr qint32 MaiorCorSimples = 16777215;

static_assert(RGBParaCor(255, 255, 255) == MaiorCorSimples);

// Whether a value is a plain colour, 0 to MaiorCorSimples.
[[nodiscard]] constexpr bool CorSimples(qint32 cor) noexcept
{
    return cor >= 0 && cor <= MaiorCorSimples;
}

// Hex text to RGB text. Positions 2-3, 4-5 and 6-7 are red, green and blue;
// the first character is skipped unread, anything past the seventh ignored.
// Gives ErrorMark when a slice is empty or holds anything but hex digits.
[[nodiscard]] QString HexParaRGB(QStringView texto);

// Hex text to a plain colour. std::nullopt where HexParaRGB
// gives ErrorMark.
[[nodiscard]] std::optional<qint32> HexParaCor(QStringView texto);

// Colour value (any 32-bit value) to "#RRGGBB"; never fails.
[[nodiscard]] QString CorParaHex(qint32 cor);

// Components to "#RRGGBB", two upper-case digits each; never fails.
[[nodiscard]] QString RGBParaHex(quint8 vermelho, quint8 verde, quint8 azul);

// Colour value (any 32-bit value) to "r,g,b"; never fails. Green and blue
// come from division truncated toward zero, not a shift, so -1 is "255,0,0".
[[nodiscard]] QString CorParaRGB(qint32 cor);

} // namespace Funcoes_Conversao
