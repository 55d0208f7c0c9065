#pragma once

// The screen as it was at one moment, for a Wayland session, where no
// program may read the screen nor hold the pointer: an image of the whole
// desktop, taken once, shown in a full-screen window on each screen while
// a pick runs, with the magnifier inside them. The pixels are the image's
// own, in each screen's device pixels; the pointer is where those windows
// last saw it, and the arrow keys move it over the image, not the real one.

#include "acessoatela.h"

#include <memory>

// `desktop` covers the screens' bounding box in Qt's logical pixels, at
// any whole or fractional number of its pixels to one: a screen whose scale
// is that number gets the image's pixels unchanged.
[[nodiscard]] std::unique_ptr<AcessoATela> criaTelaCongelada(const QImage &desktop);
