#pragma once

// What assistive tools learn of the window beyond Qt's defaults: the main
// window is a window (Qt calls a plain top-level widget a client area) and
// the swatch a graphic whose description says its colour.

namespace Acessibilidade {

// Installs the interfaces; later calls do nothing.
void instala();

} // namespace Acessibilidade
