#pragma once

#include <QWidget>

namespace mdlMain {

// Keeps the window above all others (true) or releases it (false) without
// moving, resizing or activating it; a hidden window is shown. A handle that
// names no window of ours is ignored.
void DefineNoTopo(WId hwnd, bool topo);

} // namespace mdlMain
