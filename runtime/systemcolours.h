#pragma once

// The system colours by their classic numbers (0 scroll bar ... 15 button
// face ... 24 tooltip background), read from the application's palette, and
// the marked form 0x80000000 + number that colour properties accept.

#include <QColor>

#include <optional>

namespace Runtime {

inline constexpr int SystemColourCount = 25;
inline constexpr qint32 SystemColourMark = qint32(0x80000000u);

// The colour of system colour `index`, or std::nullopt outside 0 to 24.
[[nodiscard]] std::optional<QColor> systemColour(int index);

// The colour a colour property shows for `value`: a plain colour 0 to
// 16777215 (red in the low byte) or a marked system colour; std::nullopt for
// anything else.
[[nodiscard]] std::optional<QColor> colourFromValue(qint32 value);

// A plain colour as a packed value, red in the low byte.
[[nodiscard]] qint32 valueFromColour(const QColor &colour);

} // namespace Runtime
