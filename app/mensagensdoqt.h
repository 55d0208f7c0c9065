#pragma once

// Qt's own messages in a window run or a pick, from before its
// QApplication is made.

#include "interpretacao.h"

namespace LinhaDeComando {

// Starts the platform the Pedido chose and, until TelaAberta, turns Qt's
// fatal "no platform plugin could be initialized" (a display that does not
// answer) into a Portuguese message and StatusDeSaida::SemTela instead of
// an abort. From PreparaTela on, Qt's own messages reach standard error with
// the control characters of what they repeat (-platform, -display, -style)
// shown as codes.
void PreparaTela(const Pedido &pedido);
void TelaAberta();

} // namespace LinhaDeComando
