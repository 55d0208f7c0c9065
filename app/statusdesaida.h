#pragma once

// The statuses the program ends with, which scripts test: the help lists
// them from here, and every command returns them by these names.

namespace StatusDeSaida {

inline constexpr int Ok = 0;
inline constexpr int Falha = 1;     // what could not be done
inline constexpr int Recusa = 2;    // what was given is refused
inline constexpr int Cancelada = 3; // a pick the user gave up: nothing written

// Each cause under the status it ends with.
inline constexpr int SemTela = Falha;               // no display for the window, or none a pick can read
inline constexpr int FalhaDeEntradaOuSaida = Falha; // a failed read or write, help and version too
inline constexpr int CapturaImpedida = Falha;       // a pick whose grab another program holds
inline constexpr int UsoErrado = Recusa;            // an unknown option, a text that is no colour, a bad format
inline constexpr int EntradaRecusada = Recusa;      // a line or a palette entry refused, a palette unread

} // namespace StatusDeSaida
