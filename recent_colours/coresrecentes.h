#pragma once

// The colours used last: at most Maximo distinct plain colours, newest
// first. A colour already there moves to the top. Every change is stored
// once in the settings given at construction, so that an abrupt end loses
// at most the colour still on its way; what only loads the list writes
// nothing.

#include "valoresgravados.h"

#include <QList>
#include <QObject>

#include <span>

class Configuracao;

class CoresRecentes final : public QObject
{
    Q_OBJECT
public:
    // As many as the settings keep.
    static constexpr int Maximo = ValoresGravados::QuantasRecentes;

    // `configuracao` keeps the list and outlives it; without one the list
    // is kept nowhere.
    explicit CoresRecentes(Configuracao *configuracao = nullptr, QObject *parent = nullptr);

    // Newest first.
    const QList<qint32> &cores() const { return m_cores; }
    bool vazia() const { return m_cores.isEmpty(); }

    // Replaces the list with what the settings hold, without writing it.
    void carrega();
    // Replaces the list with `cores`, without writing it: repeats
    // and values that are no plain colour are left out, and only the first
    // Maximo are kept.
    void carrega(std::span<const qint32> cores);

    // `cor` goes on top. A value that is no plain colour (a system colour,
    // one beyond white) is left out. false when nothing changed, as for
    // the colour already on top; then nothing is written.
    bool adiciona(qint32 cor);
    // Many at once, as a palette brings them: the first of `cores` ends on
    // top, the others below it in their order, and the list is written once.
    bool adiciona(std::span<const qint32> cores);

    // Replaces the list with `cores`, as a palette of the program's own
    // gives it back, and writes it once: what carrega leaves out is left
    // out here too. false when the list is already that.
    bool restaura(std::span<const qint32> cores);

    // Empties the list, written once; false when it was empty already. What
    // it held can be had back (desfazLimpeza) until the list next changes:
    // a new colour, a palette's, the settings read again.
    bool limpa();
    // Whether the list is empty by limpa, with what it held to give back.
    bool podeDesfazerLimpeza() const { return !m_limpas.isEmpty(); }
    // Gives back what the last limpa emptied, written once; false when there
    // is nothing to give back.
    bool desfazLimpeza();

Q_SIGNALS:
    // The list changed, loaded or not.
    void mudaram();

private:
    // `limpas` is what a limpa emptied, kept for desfazLimpeza; any other
    // change forgets it.
    bool substitui(QList<qint32> cores, bool grava, QList<qint32> limpas = {});

    Configuracao *m_configuracao;
    QList<qint32> m_cores;
    QList<qint32> m_limpas;
};
