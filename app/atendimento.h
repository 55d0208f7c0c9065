#pragma once

// The commands that need no display, carried out on the standard streams.

#include "interpretacao.h"

namespace LinhaDeComando {

// Carries out a Pedido that needs no display, and returns the exit status:
// for help and the version as for the converter, a failed write when the
// output cannot be written. Help and the parser's refusals build a
// QCoreApplication for Qt's pt-BR texts; a conversion builds none. A window
// run and a pick are not served here: StatusDeSaida::Ok.
[[nodiscard]] int Atende(const Pedido &pedido);

} // namespace LinhaDeComando
