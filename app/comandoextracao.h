#pragma once

// The command line's --extrair: the main colours of an image
// (Extracao::Extrai), one a line on standard output or written to a palette
// file. Like the other commands without a window, it needs no display and
// builds no Qt application: the image plugins load without one.

#include "conversor.h"
#include "extracao.h"
#include "paletas.h"

#include <QString>

#include <cstdio>
#include <optional>

namespace ComandoExtracao {

struct Pedido
{
    QString imagem;                // the image file, in any format Qt's image plugins read
    int cores = Extracao::CoresPadrao; // Extracao::MinimoDeCores to MaximoDeCores
    Conversor::Formato formato;    // for standard output: hex when no --formato was given
    std::optional<QString> destino; // --exportar: the palette file instead
    Paletas::Formato formatoDoDestino = Paletas::Formato::Txt; // by destino's extension
};

// Extracts the colours, largest share first, and writes them to saida (or
// to the destino, one group, through a temporary file, so that a failure
// leaves it as it was). Returns the exit status (StatusDeSaida): Ok;
// EntradaRecusada when the image could not be read (a missing file, one
// past Runtime::MaxFileBytes, none that a plugin decodes) or has no opaque
// pixel, with a message on erros that names the file; FalhaDeEntradaOuSaida
// when saida or destino cannot be written.
[[nodiscard]] int Extrai(const Pedido &pedido, std::FILE *saida, std::FILE *erros, const QString &programa);

} // namespace ComandoExtracao
