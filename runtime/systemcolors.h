#pragma once

// The system colours by their classic numbers (0 scroll bar ... 15 button
// face ... 24 tooltip background) and names (COLOR_SCROLLBAR ...
// COLOR_BTNFACE ... COLOR_INFOBK), read from the application's palette, and
// the marked form 0x80000000 + number that colour properties accept.

#include <QColor>
#include <QLatin1String>

#include <optional>

namespace Runtime {

inline constexpr int SystemColorCount = 25;
inline constexpr qint32 SystemColorMark = qint32(0x80000000u);

// The colour of system colour `index`, or std::nullopt outside 0 to 24.
[[nodiscard]] std::optional<QColor> systemColor(int index);

// The classic name of system colour `index`, "COLOR_BTNFACE" for 15; empty
// outside 0 to 24.
[[nodiscard]] QLatin1String systemColorName(int index);

// The number of the system colour that `value` marks, 15 for 0x8000000F;
// std::nullopt for a plain colour and for a mark past the last one.
[[nodiscard]] std::optional<int> systemColorIndex(qint32 value);

// The colour a colour property shows for `value`: a plain colour 0 to
// 16777215 (red in the low byte) or a marked system colour; std::nullopt for
// anything else.
[[nodiscard]] std::optional<QColor> colorFromValue(qint32 value);

// A plain colour as a packed value, red in the low byte.
[[nodiscard]] qint32 valueFromColor(const QColor &color);

} // namespace Runtime
