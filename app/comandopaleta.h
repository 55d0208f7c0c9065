#pragma once

// The palette commands of the command line, --paleta and --paleta with
// --exportar: a palette file's colours on standard output, or written to
// another file in the format of its extension; --importar and --paletas:
// a file into the library of palettes, and the library listed. Like the
// converter, they need no display and build no Qt application.

#include "conversor.h"
#include "paletas.h"

#include <QString>

#include <cstdio>
#include <optional>

namespace ComandoPaleta {

// Where the palette comes from: a file, in the format of its extension, or
// standard input, read to its end as bytes, in the format its content shows
// (Paletas::FormatoDoConteudo). Messages name standard input "entrada
// padrão" where they would name the file.
struct Origem
{
    bool entradaPadrao = false;
    QString arquivo;                                  // unless entradaPadrao
    Paletas::Formato formato = Paletas::Formato::Txt; // the file's, by its extension
};

// Writes the colours of the palette that origem gives, one a line in the file's order, each in formato's notation (hex when no
// --formato was given; with "todos", a block of lines for each colour, an
// empty line between the blocks, as the converter writes them). A bad
// entry is named on erros with its line or byte offset, and the others are
// still written. Returns the exit status (StatusDeSaida): Ok;
// EntradaRecusada when the file or standard input could not be read
// (standard input past Runtime::MaxFileBytes too), is no palette of its
// format, or had an entry skipped (what could not be read writes nothing to
// saida); FalhaDeEntradaOuSaida when saida cannot be written.
[[nodiscard]] int ListaPaleta(const Origem &origem, Conversor::Formato formato, std::FILE *saida, std::FILE *erros,
                              const QString &programa);

// Writes the colours of the palette that origem gives to destino, as one group
// in formatoDoDestino, with the colours' names and the palette's (a GIMP
// "Name:", or else the file's name without its extension) where that format
// keeps them (in .css a colour without a name is --cor-N), through a
// temporary file, so that a failure leaves destino as it was. Bad entries
// and statuses as in ListaPaleta; a file that could not be read, or is no
// palette, writes nothing. FalhaDeEntradaOuSaida when destino cannot be
// written.
[[nodiscard]] int ExportaPaleta(const Origem &origem, const QString &destino, Paletas::Formato formatoDoDestino,
                                std::FILE *erros, const QString &programa);

// Adds the palettes that origem makes to the library in `pasta` (one for an
// .ase file's loose colours and one for each of its groups; a name already
// there gets " (2)"), and writes each on saida as "Tango Palette: 29 cores".
// Bad entries and statuses as in ListaPaleta, the good ones still added;
// EntradaRecusada too for a file without colours or with a palette past
// the library's limit, which adds nothing; FalhaDeEntradaOuSaida when the
// library cannot be written, or saida.
[[nodiscard]] int ImportaPaleta(const Origem &origem, const QString &pasta, std::FILE *saida, std::FILE *erros,
                                const QString &programa);

// Writes the library's palettes in `pasta`, one a line by name, as
// "Tango Palette: 29 cores"; a damaged file as "meia: danificada", with its
// problem on erros and the status EntradaRecusada. An empty library writes
// nothing. FalhaDeEntradaOuSaida when saida cannot be written.
[[nodiscard]] int ListaPaletas(const QString &pasta, std::FILE *saida, std::FILE *erros, const QString &programa);

} // namespace ComandoPaleta
