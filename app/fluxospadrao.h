#pragma once

// Standard input, output and error as the program finds them at start.

namespace FluxosPadrao {

// Opens /dev/null on each of descriptors 0, 1 and 2 that was closed at
// start, before anything else is opened: the next file, socket or X
// connection would otherwise take the number, and output or messages meant
// for the stream would go into it. Each is opened in the other direction
// (standard input for writing, the others for reading), so that using it
// fails as the closed descriptor would have, rather than reading nothing or
// throwing the output away unseen. When /dev/null cannot be opened, says so
// on standard error, if that is open, and ends the program with
// StatusDeSaida::FalhaDeEntradaOuSaida. `programa` is argv[0]. Does nothing
// where the system has no such descriptors.
void AbreOsFechados(const char *programa);

} // namespace FluxosPadrao
