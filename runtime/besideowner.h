#pragma once

#include <QWidget>

namespace Runtime {

// Moves a window that its owner opens beside the owner rather than over it:
// to the right, the left, below or above, on the owner's screen, at the
// first side with room for it, made smaller for the room down to its
// minimum size; with room on no side, where it covers least of the owner's
// frame. Nothing moves while the owner is hidden. Call once, before the
// window is first shown.
void placeBesideOwner(QWidget *window);

} // namespace Runtime
