#pragma once

// The converter of the command line: colours in, their notations out, on C
// streams. Output is buffered and written in large blocks, never flushed per
// line; memory stays the same whatever the input's size.

#include "notacoes.h"

#include <QString>

#include <cstdio>
#include <optional>

namespace Conversor {

// The longest input line read, in bytes without its LF or CRLF; a longer one
// is refused whole. Memory follows the longest line read, not this figure.
inline constexpr qsizetype MaxLinha = qsizetype(1) << 20;

// A text from the user as a message quotes it: blanks around dropped, cut to
// 40 characters with "…" after, and each character that could move a
// terminal's cursor, change its state or reorder the line (control and
// format characters, line and paragraph separators, a lone surrogate)
// written as \xNN, or as \x{NNNN} above U+00FF (\x1B, \x{202E}).
[[nodiscard]] QString Mostravel(QStringView texto);

// The message for standard error when the output cannot be written, as a
// whole line.
[[nodiscard]] QString NaoEscreveu(const QString &programa);

// Writes one colour: the six notations, one a line ("decimal: 33023" to
// "c: 0x000080FF"), or with a formato only that notation's text. Returns
// the exit status: 0, or 1 when the output cannot be written.
[[nodiscard]] int ConverteUma(qint32 cor, std::optional<Notacoes::Notacao> formato, std::FILE *saida,
                              std::FILE *erros, const QString &programa);

// Reads colours one a line from entrada and writes each as ConverteUma does,
// with an empty line between the blocks of six. Lines end in LF or CRLF, and
// the last one needs no end; a UTF-8 byte order mark before the first is
// skipped. A line that is empty or only blanks is skipped. A line that is no
// colour, or longer than MaxLinha, writes nothing to saida and a message
// naming its number to erros; the others are still converted. Once saida
// cannot be written, the rest of the input is left unread. Returns the exit
// status: 0; 2 when a line was refused; 1 when reading or writing failed.
[[nodiscard]] int ConverteFluxo(std::FILE *entrada, std::optional<Notacoes::Notacao> formato,
                                std::FILE *saida, std::FILE *erros, const QString &programa);

} // namespace Conversor
