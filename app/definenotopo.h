#pragma once

#include <QWidget>

namespace mdlMain {

// Keeps the window above all others (true) or releases it (false) without
// moving, resizing or activating it; a hidden window is shown. A handle that
// names no window of ours is ignored.
void DefineNoTopo(WId hwnd, bool topo);

// Whether windows of the platform named `platformName` (Qt's name for it:
// "xcb", "wayland", "windows"...) can be kept above the others. Wayland
// has no request for it: a compositor decides alone.
[[nodiscard]] bool PodeFicarNoTopo(QStringView platformName);

} // namespace mdlMain
