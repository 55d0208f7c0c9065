#pragma once

// Colour texts in and out: one reader that takes every notation people carry
// colours in, and one writer for each notation the program gives. Pure
// functions: no state, no widgets, no messages, no exceptions.
//
// Every text a writer gives reads back to the same value. Three notations
// carry the whole 32-bit value (decimal, VB, C); three show the colour as
// the window's boxes do (hex, CSS, components), which for a value outside
// 0..16777215, such as the system colour -2147483633, is the colour of its
// components (CorMostrada). The others have a text only for a plain colour
// (and Delphi's for a system colour too): see TemForma.

#include "cores_nomeadas.h"
#include "funcoes_conversao.h"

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
    Hsl,     // "hsl(30, 100%, 50%)"
    Hsv,     // "hsv(30, 100%, 100%)", as design tools show it
    Hwb,     // "hwb(30 0% 0%)"
    Oklch,   // "oklch(73.2% 0.186 53)"
    Lab,     // "lab(67 43 74.4)", CSS's Lab with its D50 white
    Lch,     // "lch(67 85.5 60)"
    Oklab,   // "oklab(73.2% 0.11 0.15)"
    P3,      // "color(display-p3 0.92 0.55 0.2)"
    Win32,   // "RGB(255, 128, 0)", VB's RGB function and the Win32 macro
    DotNet,  // "Color.FromArgb(255, 128, 0)"
    Delphi,  // "$000080FF", a Delphi TColor
};

// The six that the window's menu copies first and the command line writes
// when no format is named, in that order.
inline constexpr std::array<Notacao, 6> NotacoesPrincipais = {
    Notacao::Decimal, Notacao::Hex, Notacao::Css, Notacao::Rgb, Notacao::Vb, Notacao::C,
};

// Every notation: the six above, then the others in the order they are listed.
inline constexpr std::array<Notacao, 17> TodasAsNotacoes = {
    Notacao::Decimal, Notacao::Hex, Notacao::Css, Notacao::Rgb, Notacao::Vb, Notacao::C,
    Notacao::Hsl, Notacao::Hsv, Notacao::Hwb, Notacao::Oklch, Notacao::Lab, Notacao::Lch, Notacao::Oklab,
    Notacao::P3, Notacao::Win32, Notacao::DotNet, Notacao::Delphi,
};

// The notation's name on the command line: "decimal", "hex", "css", "rgb",
// "vb", "c", "hsl", "hsv", "hwb", "oklch", "lab", "lch", "oklab", "p3",
// "win32", "dotnet" or "delphi".
[[nodiscard]] QStringView NomeDaNotacao(Notacao notacao) noexcept;

// The notation of a name as NomeDaNotacao gives it, letter case ignored;
// std::nullopt for any other text.
[[nodiscard]] std::optional<Notacao> NotacaoDoNome(QStringView nome) noexcept;

// Whether a value is one of the 25 system colours, 0x80000000 + the classic
// index (0 scroll bar ... 15 button face ... 24 tooltip background).
[[nodiscard]] constexpr bool CorDoSistema(qint32 cor) noexcept
{
    return quint32(cor) >= 0x80000000u && quint32(cor) < 0x80000000u + 25;
}

// Whether the notation has a text for the value. Decimal, hex, CSS,
// components, VB and C have one for every value; Delphi's TColor for the
// plain colours (0 to 16777215) and the system colours; the others for the
// plain colours only.
[[nodiscard]] constexpr bool TemForma(qint32 cor, Notacao notacao) noexcept
{
    switch (notacao) {
    case Notacao::Decimal:
    case Notacao::Hex:
    case Notacao::Css:
    case Notacao::Rgb:
    case Notacao::Vb:
    case Notacao::C:
        return true;
    case Notacao::Delphi:
        if (CorDoSistema(cor))
            return true;
        break;
    default:
        break;
    }
    return Funcoes_Conversao::CorSimples(cor);
}

// Whether the notation's text, where it has one, reads back as the value
// itself rather than as the colour the value shows: all but hex, CSS and
// components.
[[nodiscard]] constexpr bool LevaOValor(Notacao notacao) noexcept
{
    return notacao != Notacao::Hex && notacao != Notacao::Css && notacao != Notacao::Rgb;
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
//   a CSS colour name ("orange", "rebeccapurple"; see CoresNomeadas);
//   "hsl(30, 100%, 50%)" and "hsl(30 100% 50%)", "hsv(...)" alike, and
//   "hwb(30 0% 0%)": the hue a number of degrees or an angle in deg, grad,
//   rad or turn; with commas the others are percentages, with blanks they
//   may also be plain numbers on the same scale (50 is 50%);
//   "oklch(73.2% 0.186 53)": L a percentage or a number (1 is 100%),
//   C a number or a percentage (100% is 0.4), the hue as above;
//   numbers there may be negative or have decimals ("-.5"), not exponents;
//   "Color.FromArgb(255, 128, 0)", and with an alpha of 255 first;
//   "RGB(255, 128, 0)" is CSS's form in upper case, the same value;
//   a Delphi TColor "$000080FF" (up to eight hex digits after any leading
//   zeros): a plain colour, or "$FF00000F" for the system colour
//   -2147483633 (Delphi marks system colours with 0xFF000000).
// The colour of hsl, hsv, hwb and oklch is clipped to the sRGB cube and
// each component rounded to the nearest of 0 to 255, halves up.
// std::nullopt for any other text: empty, a component over 255, a decimal
// value outside 32 signed bits, more than 32 bits of hex, "transparent",
// an alpha in any form (save FromArgb's 255), a TColor that is neither a
// plain nor a system colour.
// In Leitura::CaixaHex, std::nullopt where HexParaCor gives ErrorMark and
// the text is not six hex digits. Leitura::Paleta reads as Geral but for
// six digits.
[[nodiscard]] std::optional<qint32> LeCor(QStringView texto, Leitura leitura);

// Beyond the notations above, Leitura::Geral and Leitura::Paleta read every
// colour CSS Color 4 writes (CoresCss): rgb() and rgba() with numbers,
// percentages and decimals, in the comma and the blank form; hsl(), hsla(),
// hwb(), lab(), lch(), oklab(), oklch(); color() in srgb, srgb-linear,
// display-p3, a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d50 and xyz-d65;
// none, calc(), comments; "#RGBA" and "#RRGGBBAA"; "transparent". Values out
// of range are clamped as CSS clamps them, and a colour outside sRGB is
// brought in by CSS's gamut mapping. LeCor takes those whose alpha is 1
// (an alpha above 1 is 1) and refuses the others; a transparent colour is
// never one of ours.

// Why a text was refused.
enum class Recusa {
    NaoEhCor,      // no colour in any notation
    Transparencia, // a colour, but with an alpha below 1 (alfa holds it)
};

// LeCor's answer with its reason: cor, or else why not.
struct CorLida
{
    std::optional<qint32> cor;
    Recusa recusa = Recusa::NaoEhCor;
    double alfa = 1; // where recusa is Transparencia: 0 to below 1
};

[[nodiscard]] CorLida LeCorOuRecusa(QStringView texto, Leitura leitura);

// A colour and its alpha apart, whatever the alpha (0 to 1; 1 for the
// notations that have none): for readers that drop an alpha and count it,
// as the palette import does. The colour is the one the text gives, its
// alpha set aside. std::nullopt where the text is no colour.
struct CorComAlfa
{
    qint32 cor;
    double alfa;
};

[[nodiscard]] std::optional<CorComAlfa> LeCorComAlfa(QStringView texto, Leitura leitura);

// A colour's text as a writer gives it, held in place: writing allocates
// nothing. At most 48 characters: "color(display-p3 0.9999999 0.9999999
// 0.9999999)" is 47, with the most decimals a writer ever tries.
class TextoCor
{
public:
    static constexpr qsizetype Capacidade = 48;

    [[nodiscard]] QStringView vista() const noexcept { return QStringView(m_letras, m_tamanho); }
    operator QStringView() const noexcept { return vista(); }
    [[nodiscard]] QString toString() const { return vista().toString(); }

private:
    friend TextoCor EscreveCor(qint32 cor, Notacao notacao) noexcept;
    // Left unset: only the first m_tamanho are read, and the converter makes
    // six of these a colour, where clearing them all showed.
    char16_t m_letras[Capacidade];
    qsizetype m_tamanho = 0;
};

// The text of a value (any 32-bit value) in one notation; never fails, and
// is empty where TemForma is false. The hex text is
// Funcoes_Conversao::CorParaHex's, the hex box's own. Hsl, hsv, hwb,
// oklch, lab, lch, oklab and p3 give the text of fewest characters that
// reads back as the colour with each component (0..255) at least 0.01 away
// from a rounding tie: each figure with its own number of decimals,
// trailing zeros dropped; among texts of one length, the one nearest the
// colour.
[[nodiscard]] TextoCor EscreveCor(qint32 cor, Notacao notacao) noexcept;

} // namespace Notacoes
