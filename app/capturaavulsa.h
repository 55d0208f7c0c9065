#pragma once

// A pick with no window of the program's (mirelto --capturar).

#include "conversor.h"

#include <QString>

namespace mdlMain {

// Runs one pick, once a QApplication exists, and writes the colour taken
// to standard output as the converter does, as `formato` says. Returns the
// exit status (StatusDeSaida): Ok after a pick; Cancelada when it was
// cancelled (Escape, a right click, SIGTERM, SIGHUP or SIGINT), with
// nothing written; SemTela when the platform cannot read the screen
// (offscreen, minimal), CapturaImpedida when another program holds the
// pointer or the keyboard, the converter's when the output cannot be
// written, with a message on standard error naming `programa`.
[[nodiscard]] int CapturaAvulsa(Conversor::Formato formato, const QString &programa);

} // namespace mdlMain
