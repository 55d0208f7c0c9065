#pragma once

// What the program stores under each of its keys (programa.h), what reads
// back as such, and what the program takes any other text for. The window
// and the capture read with these; the settings store checks a file
// against them before it writes over it, and writes in place of a damaged
// value what the program read it as, so that the next start finds the file
// clean.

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

// "ZoomCaptura": the capture magnifier's zoom, a whole number from
// LowestPickZoom to HighestPickZoom.
inline constexpr int LowestPickZoom = 4;
inline constexpr int HighestPickZoom = 20;

// "AmostraCaptura": the side of the square a pick averages, 1, 3 or 5.
[[nodiscard]] bool isPickSampleSide(int side);

// "ZoomCaptura" as read: a whole number, blanks around it allowed, and one
// beyond the range as the nearer end; std::nullopt for anything else.
[[nodiscard]] std::optional<int> parsePickZoom(QStringView text);
// "AmostraCaptura" as read: 1, 3 or 5, blanks around it allowed;
// std::nullopt for anything else.
[[nodiscard]] std::optional<int> parsePickSample(QStringView text);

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

// "Recentes" as read: the plain colours among the list's entries, in their
// order, the first RecentColorCount of them. Entries that are no plain
// colour are left out, so that one bad entry costs only itself.
[[nodiscard]] QList<qint32> parseRecentColors(QStringView text);

// "CoresPersonalizadas" as read: the list's entries by position, the first
// CustomColorCount of them; a position the list leaves empty, or holds no
// plain colour in, keeps the colour of `own` (the chooser's own).
[[nodiscard]] CustomColors parseCustomColors(QStringView text, const CustomColors &own);
// The colour chooser's own custom colours, those it starts with when none
// are stored: the first sixteen system colours, as the dialog layer reads
// them from the palette.
[[nodiscard]] CustomColors chooserCustomColors();

// Whether `key` is one of the program's keys.
[[nodiscard]] bool isProgramKey(QStringView key);
// Whether `text` is what the program could have stored under `key`; true
// for a key that is not the program's.
[[nodiscard]] bool isValidStoredValue(QStringView key, QStringView text);

// What to store under `key` in place of `text` so that it reads back as the
// program reads `text`: `text` itself when it is valid, the part of a list
// the program keeps, a zoom beyond the range as its nearer end; std::nullopt
// where the program takes `text` for an absent key, which is then best
// removed.
[[nodiscard]] std::optional<QString> repairedStoredValue(QStringView key, QStringView text);

} // namespace Runtime
