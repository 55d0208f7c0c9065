#pragma once

#include <QWidget>

namespace Runtime {

// Keeps the window above all others (true) or releases it (false) without
// moving, resizing or activating it; a hidden window is shown. A handle that
// names no window of ours is ignored.
void DefineNoTopo(WId hwnd, bool topo);
// The same for a window of ours. A window whose native window does not exist
// yet (not shown, no winId() asked for) gets it once, already on top,
// instead of one made for the handle and replaced at the show.
void DefineNoTopo(QWidget *window, bool topo);

// Whether windows of the platform named `platformName` (Qt's name for it:
// "xcb", "wayland", "windows"...) can be kept above the others. Wayland
// has no request for it: a compositor decides alone.
[[nodiscard]] bool canStayOnTop(QStringView platformName);

} // namespace Runtime
