#pragma once

// The named colours of CSS Color 4: all 148 of them, and none of its system
// colours ("ButtonFace") or keywords ("transparent", "currentcolor"), which
// name no colour that a value can hold.

#include <QLatin1StringView>
#include <QStringView>

#include <optional>
#include <span>

namespace Notacoes {

struct CorNomeada
{
    QLatin1StringView nome; // lower case, as CSS writes it
    qint32 cor;             // 0 to 16777215
};

// Every named colour, in alphabetical order of name: where two names hold
// one colour (aqua and cyan, gray and grey), a search that keeps the first
// it finds keeps the first alphabetically.
[[nodiscard]] std::span<const CorNomeada> CoresNomeadas() noexcept;

// The colour of a name, ASCII letter case ignored and nothing else: no
// blanks, no other script's letters. std::nullopt for any other text.
[[nodiscard]] std::optional<qint32> CorDoNome(QStringView nome) noexcept;

} // namespace Notacoes
