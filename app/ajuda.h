#pragma once

// The help of --help and --help-all: the options from their table, then
// notes on standard input, the pick, palettes, the exit statuses and the
// notations, and examples.

#include <QString>

namespace LinhaDeComando {

// The help, its examples naming `programa`; with `completa`, Qt's window
// options too. The parser's words are in Portuguese once a
// QCoreApplication with Qt's translations exists.
[[nodiscard]] QString TextoDeAjuda(const QString &programa, bool completa);

} // namespace LinhaDeComando
