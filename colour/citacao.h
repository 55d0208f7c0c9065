#pragma once

// A text from the user as a message quotes it: the command line's refusals,
// a palette file's bad entries, a background typed in the contrast window.
// Pure functions: no state, no widgets.

#include <QString>
#include <QStringView>

namespace Citacao {

// How many characters a quote keeps unless its caller says otherwise.
inline constexpr qsizetype MostradosPadrao = 40;

// The text with blanks around dropped, cut to `mostrados` characters with
// "…" after (a pair of surrogates is one character, never cut in two), and
// each character that could move a terminal's cursor, change its state or
// reorder the line (control and format characters, line and paragraph
// separators, a lone surrogate) written as \xNN, or as \x{NNNN} above
// U+00FF (\x1B, \x{202E}); such a code counts as one character. No quotes
// are added. Never fails.
[[nodiscard]] QString Mostravel(QStringView texto, qsizetype mostrados = MostradosPadrao);

// A message of several lines that may repeat such texts (a file name, an
// argument Qt repeats): each line as Mostravel gives it, up to
// `mostradosPorLinha` characters, with the line feeds between the lines and
// the spaces and tabs that indent each line kept as they are. Never fails.
[[nodiscard]] QString MostravelPorLinha(QStringView texto, qsizetype mostradosPorLinha);

// The refusal of a colour that has transparency, its text quoted as given
// (the caller's Mostravel) and its alpha (0 to below 1) with up to three
// decimals: "\"rgba(0, 0, 0, 0.5)\" tem transparência (alfa 0,5): o Mirelto
// guarda apenas cores opacas."
[[nodiscard]] QString Transparencia(const QString &mostrado, double alfa);

} // namespace Citacao
