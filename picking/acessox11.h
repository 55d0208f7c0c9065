#pragma once

// The screen through the X server, on the connection Qt opened: the
// pointer queried and moved, and an area read from the root window, all in
// the screen's own pixels. Built where libxcb's headers are.

#include "acessoatela.h"

#include <memory>

// nullptr where Qt is not on xcb, or the root window's pixels have a format
// this reader does not know (neither 16 bits 5-6-5 nor 8 or 10 bits a
// channel in 32).
[[nodiscard]] std::unique_ptr<AcessoATela> criaAcessoX11();
