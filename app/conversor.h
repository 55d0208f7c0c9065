#pragma once

// The converter of the command line: colours in, their notations out, on C
// streams. Output is buffered and written in large blocks, never flushed per
// line; memory stays the same whatever the input's size.

#include "notacoes.h"

#include <QString>

#include <cstdio>
#include <optional>
#include <span>

namespace Conversor {

// The longest input line read, in bytes without its LF or CRLF; a longer one
// is refused whole. Memory follows the longest line read, not this figure.
inline constexpr qsizetype MaxLinha = qsizetype(1) << 20;

// The message for standard error when the output cannot be written, as a
// whole line.
[[nodiscard]] QString NaoEscreveu(const QString &programa);

// A sentence written for a message box, as standard error gives it after
// the program's name: its first letter in lower case.
[[nodiscard]] QString EmMinuscula(QString frase);

// What is written of each colour, as --formato names it.
struct Formato
{
    enum class Tipo {
        Principais, // no --formato: the six main notations, "nome: texto" a line
        Uma,        // a notation's name: its text alone
        Nome,       // "nome": the nearest CSS name alone
        Todas,      // "todos": every notation that has a form for the colour, "nome: texto" a
                    // line, and last "nome: " and the nearest CSS name where the colour has one
    };
    Tipo tipo = Tipo::Principais;
    Notacoes::Notacao notacao = Notacoes::Notacao::Decimal; // Uma
};

// The --formato that asks for every notation.
inline constexpr QStringView NomeDeTodas = u"todos";
// The --formato that asks for the nearest CSS name (Nomes::NomeMaisProximo),
// which only a plain colour (0 to 16777215) has. It is no notation: the
// name reads back as its own colour, not as the one named.
inline constexpr QStringView NomeDoNome = u"nome";

// The Formato a --formato name asks for: a notation's name, "nome" or
// "todos", letter case ignored; std::nullopt for any other text.
[[nodiscard]] std::optional<Formato> FormatoDoNome(QStringView nome);

// The nearest CSS name of a plain colour ("darkorange" for 33023);
// std::nullopt for any other value, which has none.
[[nodiscard]] std::optional<QLatin1StringView> NomeDaCor(qint32 cor) noexcept;

// Writes one colour as the formato says. A notation named alone that has
// no form for the colour writes a message to erros and nothing to saida.
// Returns the exit status (StatusDeSaida): Ok; EntradaRecusada for a colour
// without the form; FalhaDeEntradaOuSaida when the output cannot be written.
[[nodiscard]] int ConverteUma(qint32 cor, Formato formato, std::FILE *saida, std::FILE *erros,
                              const QString &programa);

// Writes colours that all have the formato's form, such as a palette's
// plain colours, each as ConverteUma does, with an empty line between the
// blocks of several lines. Returns the exit status: Ok, or
// FalhaDeEntradaOuSaida when the output cannot be written.
[[nodiscard]] int EscreveCores(std::span<const qint32> cores, Formato formato, std::FILE *saida,
                               std::FILE *erros, const QString &programa);

// Reads colours one a line from entrada and writes each as ConverteUma does,
// with an empty line between the blocks of several lines. Lines end in LF
// or CRLF, and the last one needs no end; a UTF-8 byte order mark before the
// first is skipped. A line that is empty or only blanks is skipped. A line
// that is no colour, longer than MaxLinha, or a colour without the form of
// the notation named alone, writes nothing to saida and a message naming
// its number to erros; the others are still converted. Once saida cannot be
// written, the rest of the input is left unread. Returns the exit status:
// Ok; EntradaRecusada when a line was refused; FalhaDeEntradaOuSaida when
// reading or writing failed.
[[nodiscard]] int ConverteFluxo(std::FILE *entrada, Formato formato, std::FILE *saida, std::FILE *erros,
                                const QString &programa);

} // namespace Conversor
