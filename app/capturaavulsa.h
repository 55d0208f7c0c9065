#pragma once

// A pick with no window of the program's (mirelto --capturar).

#include "notacoes.h"

#include <QString>

#include <optional>

namespace mdlMain {

// Runs one pick, once a QApplication exists, and writes the colour taken
// to standard output as the converter does (its six notations, or with a
// formato only that one). Returns the exit status: 0 after a pick; 3 when
// it was cancelled (Escape, a right click, SIGTERM, SIGHUP or SIGINT), with
// nothing written; 1 when another program holds the pointer or the
// keyboard, or the output cannot be written, with a message on standard
// error naming `programa`.
[[nodiscard]] int CapturaAvulsa(std::optional<Notacoes::Notacao> formato, const QString &programa);

} // namespace mdlMain
