#pragma once

// The screen's twips, the unit in which the dialogs' font sizes are given.

namespace Runtime {

// Twips (1/1440 inch) per logical pixel of the primary screen, vertically:
// 15 at 96 dots per inch.
[[nodiscard]] float twipsPerPixelY();

} // namespace Runtime
