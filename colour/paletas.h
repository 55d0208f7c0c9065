#pragma once

// Palette files: colours in named groups, in the formats that design tools
// and stylesheets carry them in. Pure functions on bytes: the caller reads
// and writes the files.
//
//   Gpl  GIMP palette, as GIMP, Inkscape and Krita read it
//   Ase  Adobe Swatch Exchange, which most design tools read
//   Css  CSS custom properties (--name: colour)
//   Txt  one colour a line
//
// A file the program writes carries its two groups, the custom colours and
// the recent ones, so that reading it gives both back as they were (a .txt
// has no groups). Colours keep their names where the format holds them (a
// .gpl row's rest, an .ase colour's name, a .css property, the text after
// "#RRGGBB" in .txt), and a GIMP palette its "Name:"; a colour without a
// name is written under its "#RRGGBB", which reads back as no name.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace Paletas {

enum class Formato { Gpl, Ase, Css, Txt };

inline constexpr std::array<Formato, 4> TodosOsFormatos = { Formato::Gpl, Formato::Ase, Formato::Css, Formato::Txt };

// The format's file name extension, without its dot: "gpl", "ase", "css" or "txt".
[[nodiscard]] QStringView ExtensaoDoFormato(Formato formato) noexcept;

// The format a file name's extension names, letter case ignored ("Cores.GPL"
// is Gpl); std::nullopt for any other extension or none.
[[nodiscard]] std::optional<Formato> FormatoDoArquivo(QStringView nomeDoArquivo) noexcept;

// The format that a palette's bytes show, for bytes that come with no name,
// such as standard input: Ase when they start with "ASEF", Gpl when their
// first line is "GIMP Palette" (a byte order mark, blanks and CR around it
// allowed), Css when they hold a custom property ("--name:" at the start of
// a declaration), a block or a comment, which no colour has, and Txt for
// anything else, empty bytes included.
[[nodiscard]] Formato FormatoDoConteudo(QByteArrayView bytes) noexcept;

// The names of the program's own groups.
inline constexpr QStringView GrupoPersonalizadas = u"Cores personalizadas";
inline constexpr QStringView GrupoRecentes = u"Recentes";

struct Grupo
{
    QString nome;        // empty: colours outside any group
    QList<qint32> cores; // plain colours, 0 to 16777215
    // The colours' names, one for each of cores, an empty one for a colour
    // without; or no list at all when none of them has one.
    QStringList nomes = {};

    // The name of colour i, empty when it has none.
    [[nodiscard]] QString nomeDaCor(qsizetype i) const { return i < nomes.size() ? nomes.at(i) : QString(); }

    friend bool operator==(const Grupo &, const Grupo &) = default;
};

using Paleta = QList<Grupo>;

// The program's palette: the custom colours, then the recent ones, each
// group under its name, even when it is empty.
[[nodiscard]] Paleta PaletaDoPrograma(const QList<qint32> &personalizadas, const QList<qint32> &recentes);

// Whether a palette that was read is the program's: exactly its two groups,
// custom colours first.
[[nodiscard]] bool EhDoPrograma(const Paleta &paleta);

// Every colour, group after group, in the file's order.
[[nodiscard]] QList<qint32> TodasAsCores(const Paleta &paleta);

// The file's bytes; the text formats are UTF-8 with LF line ends. A named
// group gets its mark (an .ase group, a .gpl comment line, a .css comment),
// an unnamed one none. `nome` is the palette's: a .gpl's "Name:" (Mirelto
// when empty) and a .css's first comment. In .css a colour with a name is the property its
// name makes (PropriedadeCss), one without is --personalizada-N for the
// custom colours, --recente-N for the recent ones and --cor-N for any other
// group, N counting from 1 for each; a property already written gets "-2",
// "-3"... A .txt row is "#RRGGBB name". A value outside 0 to 16777215 is
// written as the colour it shows (Notacoes::CorMostrada). Never fails.
[[nodiscard]] QByteArray EscrevePaleta(const Paleta &paleta, Formato formato, QStringView nome = {});

// A colour's name as a CSS custom property's, without its "--": lower case,
// accents dropped, every run of other characters one '-' ("Azul Céu Claro"
// gives "azul-ceu-claro"); "cor" for a name that leaves nothing, and "cor-"
// before one that starts with a digit. Never fails.
[[nodiscard]] QString PropriedadeCss(QStringView nome);

// Where a problem lies: a line, from 1, in the text formats; a byte offset,
// from 0, in an .ase file.
enum class Unidade : quint8 { Linha, Byte };

struct Problema
{
    Unidade unidade = Unidade::Linha;
    qint64 posicao = 0;
    QString motivo; // in Portuguese, quoting what it refuses: "#GG0000" não é uma cor

    // linha 5: "#GG0000" não é uma cor; byte 112: ...
    [[nodiscard]] QString texto() const;

    friend bool operator==(const Problema &, const Problema &) = default;
};

// How many problems a reading keeps; the others are only counted.
inline constexpr qsizetype MaxProblemas = 1000;

// How many groups a reading keeps: the last of them takes the colours of
// any after it, in the file's order, outside any group.
inline constexpr qsizetype MaxGrupos = 10000;

struct PaletaLida
{
    Paleta paleta;
    // The palette's own name, where the file gives one (a GIMP "Name:"
    // line); empty otherwise.
    QString nome;
    // The bytes are no palette of the format (no "GIMP Palette" line, an
    // .ase header cut short, a text file with a NUL byte): nothing is read.
    std::optional<Problema> erro;
    // Entries skipped, in the file's order: the first MaxProblemas of them.
    QList<Problema> problemas;
    qsizetype ignoradas = 0;        // every entry skipped, kept or not
    // What is worth telling about a file read whole, which skipped nothing:
    // an .ase header that counts fewer blocks than the file holds.
    QList<Problema> avisos;
    qsizetype semTransparencia = 0; // colours whose alpha, not opaque, was dropped
};

// Reads a palette: every good entry, each bad one skipped with its problem.
// The text formats are UTF-8, a byte order mark skipped, lines ending in LF
// or CRLF. In .txt every notation of Notacoes::LeCorComAlfa is a colour,
// read as Leitura::Paleta (six digits without '#' are hex), and an alpha
// in any form (#RRGGBBAA, rgba(), "/ a", a GIMP row's fourth column under
// "Channels: RGBA") is dropped and counted where it is below 1; a value
// outside 0 to 16777215 (a system colour) is refused. In .css the entries
// are the custom properties whose value CSS reads as a colour, each
// declaration one, in the file's order: a hash, a named colour or a colour
// function; any other value (a number, a length, var(), transparent) is
// passed over with no problem, as are the other properties. An .ase whose
// header counts fewer blocks than it holds is read whole, with a note in
// avisos that names both counts; model names are read in any letter case. A group without colours
// is left out, but for one of the program's two that completes its palette,
// so that the program's file reads back with both. Memory follows the
// colours read, never a count that the file states nor how many groups it
// marks. Never fails.
[[nodiscard]] PaletaLida LePaleta(QByteArrayView bytes, Formato formato);

} // namespace Paletas
