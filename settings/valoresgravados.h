#pragma once

// What the program stores under each of its keys (chaves.h), what reads
// back as such, and what the program takes any other text for. Configuracao
// reads with these; the settings store checks a file against them
// (Regras) before it writes over it, and writes in place of a damaged
// value what the program read it as, so that the next start finds the
// file clean.

#include "settingsstore.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>

namespace ValoresGravados {

// "CoresPersonalizadas": the colour chooser's custom colours, as many as it
// keeps.
inline constexpr int QuantasPersonalizadas = 16;
using Personalizadas = std::array<qint32, QuantasPersonalizadas>;

// "Recentes": at most this many colours used last, newest first.
inline constexpr int QuantasRecentes = 20;

// "ZoomCaptura": the capture magnifier's zoom, a whole number from
// MenorZoom to MaiorZoom; ZoomPadrao where none is stored.
inline constexpr int MenorZoom = 4;
inline constexpr int MaiorZoom = 20;
inline constexpr int ZoomPadrao = 10;

// "AmostraCaptura": the side of the square a pick averages, 1, 3 or 5;
// AmostraPadrao where none is stored.
inline constexpr int AmostraPadrao = 1;
[[nodiscard]] bool ladoDeAmostra(int lado);

// "SempreVisivel", "Copia": where none is stored, the box is ticked.
inline constexpr qint16 OpcaoPadrao = 1;

// "ZoomCaptura" as read: a whole number, blanks around it allowed, and one
// beyond the range as the nearer end; std::nullopt for anything else.
[[nodiscard]] std::optional<int> leZoom(QStringView texto);
// "AmostraCaptura" as read: 1, 3 or 5, blanks around it allowed;
// std::nullopt for anything else.
[[nodiscard]] std::optional<int> leAmostra(QStringView texto);

// "Cor": true for the decimal box's text as the window stores it, a 32-bit
// decimal or empty (an emptied box).
[[nodiscard]] bool textoDeCor(QStringView texto);

// "SempreVisivel", "Copia": a check box value, 0, 1 or 2; std::nullopt for
// anything else.
[[nodiscard]] std::optional<qint16> leOpcao(QStringView texto);

// "CorDeFundo": a decimal colour that a swatch can show, a plain colour or
// a system colour; std::nullopt for anything else.
[[nodiscard]] std::optional<qint32> leCorMostrada(QStringView texto);

// "PosicaoContraste": two 32-bit decimals separated by blanks, "812 200"
// (a comma would make the store read a list); std::nullopt for anything else.
[[nodiscard]] std::optional<QPoint> lePosicao(QStringView texto);
// The text lePosicao reads back.
[[nodiscard]] QString textoDaPosicao(QPoint posicao);

// A list of plain colours as decimal texts separated by blanks, between
// minimo and maximo of them; std::nullopt for any other count or for a
// value that is no plain colour.
[[nodiscard]] std::optional<QList<qint32>> leListaDeCores(QStringView texto, qsizetype minimo, qsizetype maximo);
// The text leListaDeCores reads back.
[[nodiscard]] QString textoDaLista(std::span<const qint32> cores);

// "Recentes" as read: the plain colours among the list's entries, in their
// order, the first QuantasRecentes of them. Entries that are no plain
// colour are left out, so that one bad entry costs only itself.
[[nodiscard]] QList<qint32> leRecentes(QStringView texto);

// "CoresPersonalizadas" as read: the list's entries by position, the first
// QuantasPersonalizadas of them; a position the list leaves empty, or holds
// no plain colour in, keeps the colour of `proprias` (the chooser's own).
[[nodiscard]] Personalizadas lePersonalizadas(QStringView texto, const Personalizadas &proprias);
// The colour chooser's own custom colours, those it starts with when none
// are stored: the first sixteen system colours, as the dialog layer reads
// them from the palette.
[[nodiscard]] Personalizadas personalizadasDoSeletor();

// Whether `chave` is one of the program's keys.
[[nodiscard]] bool chaveDoPrograma(QStringView chave);
// Whether `texto` is what the program could have stored under `chave`;
// true for a key that is not the program's.
[[nodiscard]] bool valorValido(QStringView chave, QStringView texto);

// What to store under `chave` in place of `texto` so that it reads back as
// the program reads `texto`: `texto` itself when it is valid, the part of a
// list the program keeps, a zoom beyond the range as its nearer end;
// std::nullopt where the program takes `texto` for an absent key, which is
// then best removed.
[[nodiscard]] std::optional<QString> valorReparado(QStringView chave, QStringView texto);

// The three above, as the settings store asks for them before a write.
class Regras final : public Runtime::StoredValueRules
{
public:
    [[nodiscard]] bool knows(QStringView key) const override { return chaveDoPrograma(key); }
    [[nodiscard]] bool isValid(QStringView key, QStringView text) const override { return valorValido(key, text); }
    [[nodiscard]] std::optional<QString> repaired(QStringView key, QStringView text) const override
    {
        return valorReparado(key, text);
    }
};

} // namespace ValoresGravados
