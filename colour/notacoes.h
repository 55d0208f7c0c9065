#pragma once

// Colour texts in and out: one reader that takes every notation people carry
// colours in, and one writer for each notation the program gives. Pure
// functions: no state, no widgets, no messages, no exceptions.
//
// Every text a writer gives reads back to the same value. Three notations
// carry the whole 32-bit value (decimal, VB, C); the other three show the
// colour as the window's boxes do (hex, CSS, components), which for a value
// outside 0..16777215, such as the system colour -2147483633, is the colour
// of its components (CorMostrada).

#include "cores_nomeadas.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace Notacoes {

enum class Notacao {
    Decimal, // "33023", the decimal box's text
    Hex,     // "#FF8000", the hex box's text
    Css,     // "rgb(255, 128, 0)"
    Rgb,     // "255, 128, 0"
    Vb,      // "&H000080FF&", eight hex digits of the value
    C,       // "0x000080FF"
};

inline constexpr std::array<Notacao, 6> TodasAsNotacoes = {
    Notacao::Decimal, Notacao::Hex, Notacao::Css, Notacao::Rgb, Notacao::Vb, Notacao::C,
};

// The notation's name on the command line: "decimal", "hex", "css", "rgb",
// "vb" or "c".
[[nodiscard]] QStringView NomeDaNotacao(Notacao notacao) noexcept;

// The notation of a name as NomeDaNotacao gives it, letter case ignored;
// std::nullopt for any other text.
[[nodiscard]] std::optional<Notacao> NotacaoDoNome(QStringView nome) noexcept;

// Whether the notation's text holds the whole 32-bit value, rather than the
// colour the value shows.
[[nodiscard]] constexpr bool LevaOValor(Notacao notacao) noexcept
{
    return notacao == Notacao::Decimal || notacao == Notacao::Vb || notacao == Notacao::C;
}

// The colour (0 to 16777215) that a value shows: its components by the
// component rule, packed again. A plain colour is its own. Never fails.
[[nodiscard]] qint32 CorMostrada(qint32 cor) noexcept;

// Where a text is read, which decides what the reader takes. Every caller
// names its own.
enum class Leitura {
    // The command line, the clipboard, drops: every notation below, blanks
    // around and letter case ignored. Six digits without '#' are hex only
    // with a letter among them ("ff8000"): "123456" is a decimal value.
    Geral,
    // The hex box: its text as Funcoes_Conversao::HexParaCor reads it, save
    // that six hex digits without '#' ("ff8000", "123456"), as stylesheets
    // and design tools give them, are that colour, not a text whose first
    // digit is skipped. Nothing is trimmed.
    CaixaHex,
    // A palette file's entries: as Geral, save that six digits without '#'
    // are hex as in the hex box ("123456" is #123456), as palettes of
    // design tools write them.
    Paleta,
};

// Reads a colour from a text. In Leitura::Geral, the notations are:
//   decimal, the value with an optional leading minus: "33023", "-2147483633";
//   "#RRGGBB" and "#RGB";
//   six hex digits without '#' ("ff8000"), when one of them is a letter
//   (six decimal digits are decimal);
//   "rgb(r, g, b)" and "r, g, b", blanks around the commas optional;
//   the VB literal of the value, "&H000080FF&" or "&H80FF", and the C form
//   "0x000080FF": hex digits that are the value's 32 bits (up to eight
//   after any leading zeros), so "&H8000000F&" is -2147483633;
//   a CSS colour name ("orange", "rebeccapurple"; see CoresNomeadas).
// std::nullopt for any other text: empty, a component over 255, a decimal
// value outside 32 signed bits, more than 32 bits of hex, "transparent".
// In Leitura::CaixaHex, std::nullopt where HexParaCor gives ErrorMark and
// the text is not six hex digits. Leitura::Paleta reads as Geral but for
// six digits.
[[nodiscard]] std::optional<qint32> LeCor(QStringView texto, Leitura leitura);

// A colour's text as a writer gives it, held in place: writing allocates
// nothing. At most 18 characters ("rgb(255, 255, 255)").
class TextoCor
{
public:
    static constexpr qsizetype Capacidade = 18;

    [[nodiscard]] QStringView vista() const noexcept { return QStringView(m_letras, m_tamanho); }
    operator QStringView() const noexcept { return vista(); }
    [[nodiscard]] QString toString() const { return vista().toString(); }

private:
    friend TextoCor EscreveCor(qint32 cor, Notacao notacao) noexcept;
    char16_t m_letras[Capacidade] = {};
    qsizetype m_tamanho = 0;
};

// The text of a value (any 32-bit value) in one notation; never fails.
// The hex text is Funcoes_Conversao::CorParaHex's, the hex box's own.
[[nodiscard]] TextoCor EscreveCor(qint32 cor, Notacao notacao) noexcept;

} // namespace Notacoes
