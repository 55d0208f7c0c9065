#pragma once

// The import rule: which of an imported palette's colours become the
// chooser's custom colours and which join the recent ones. It is written
// once, here, so that changing it is this function and its table of tests.

#include "paletas.h"

#include <QList>

namespace Paletas {

// What the recent colours do with Importacao::recentes.
enum class ModoRecentes : quint8 {
    Juntam,     // they go on top of the list, the first of them on top
    Substituem, // they are the list from now on
};

struct Importacao
{
    // The custom colours from the chooser's first slot on; the slots past
    // them keep the colours they had.
    QList<qint32> personalizadas;
    QList<qint32> recentes;
    ModoRecentes modoRecentes = ModoRecentes::Juntam;

    friend bool operator==(const Importacao &, const Importacao &) = default;
};

// Our own file (EhDoPrograma) gives both its groups back as they were: its
// custom colours, and its recent ones in place of the list, even when that
// group is empty. Another program's file gives its first colours, in the
// file's order across its groups, as custom colours, and all of them join
// the recent ones, its first on top. At most `vagas` custom colours (the
// chooser's slots); none when `vagas` is 0 or less. The colours are passed
// on as read: the recent list leaves out what it never holds.
[[nodiscard]] Importacao DivideImportacao(const Paleta &lida, qsizetype vagas);

// A palette of the library as a file makes it: its name, and its colours
// with their names in one unnamed group.
struct PaletaNomeada
{
    QString nome;
    Grupo cores;

    friend bool operator==(const PaletaNomeada &, const PaletaNomeada &) = default;
};

// The palettes that a file read makes in the library. An .ase file makes one
// for each of its groups, named "file — group", and one named "file" for
// the colours outside any group, first; any other file one palette of all
// its colours in the file's order, named by its own name (a GIMP "Name:")
// or else "file". "file" is the file's name without its folder and its
// last extension ("Tango.gpl" gives "Tango"). A palette without colours is
// left out, so that an empty file makes none.
[[nodiscard]] QList<PaletaNomeada> PaletasDoArquivo(const PaletaLida &lida, Formato formato,
                                                    QStringView nomeDoArquivo);

} // namespace Paletas
