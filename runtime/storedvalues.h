#pragma once

// What the program stores under each of its keys (programa.h), and what
// reads back as such. The window reads with these, and the settings store
// checks a file against them before it writes over it.

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>

namespace Runtime {

// The highest value of a plain colour (white); above it, and below 0, lie
// values that only the decimal box may hold.
inline constexpr qint32 HighestPlainColor = 16777215;

// "CoresPersonalizadas": the colour chooser's custom colours, as many as it
// keeps.
inline constexpr int CustomColorCount = 16;
using CustomColors = std::array<qint32, CustomColorCount>;

// "Recentes": at most this many colours used last, newest first.
inline constexpr int RecentColorCount = 20;

// "ZoomCaptura": the eyedropper magnifier's zoom, a whole number from
// LowestPickZoom to HighestPickZoom.
inline constexpr int LowestPickZoom = 4;
inline constexpr int HighestPickZoom = 20;

// "AmostraCaptura": the side of the square a pick averages, 1, 3 or 5.
[[nodiscard]] bool isPickSampleSide(int side);

// "Cor": true for the decimal box's text as closing stores it, a 32-bit
// decimal or empty (an emptied box).
[[nodiscard]] bool isStoredColorText(QStringView text);

// "SempreVisivel", "Copia": a check box value, 0, 1 or 2; std::nullopt for
// anything else.
[[nodiscard]] std::optional<qint16> parseOption(QStringView text);

// "CorDeFundo": a decimal colour that a swatch can show, a plain colour (0
// to HighestPlainColor) or a system colour; std::nullopt for anything else.
[[nodiscard]] std::optional<qint32> parseShownColor(QStringView text);

// A list of plain colours as decimal texts separated by blanks, between
// minCount and maxCount of them; std::nullopt for any other count or for a
// value that is no plain colour.
[[nodiscard]] std::optional<QList<qint32>> parseColorList(QStringView text, qsizetype minCount,
                                                          qsizetype maxCount);
// The text parseColorList reads back.
[[nodiscard]] QString colorListText(std::span<const qint32> colors);

// Whether `key` is one of the program's keys.
[[nodiscard]] bool isProgramKey(QStringView key);
// Whether `text` is what the program could have stored under `key`; true
// for a key that is not the program's.
[[nodiscard]] bool isValidStoredValue(QStringView key, QStringView text);

} // namespace Runtime
