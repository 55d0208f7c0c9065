#pragma once

// Waits for the colour to settle: it has stayed still for a while, a slider
// drag has ended, the user has turned to another window, or the window is
// closing. What should happen once per settled colour rather than once per
// step of a drag or a key repeat (auto-copy, storing the colour) listens
// to assentou.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

class EsperaAssentar final : public QObject
{
    Q_OBJECT
public:
    // Longer than the gap between key repeats or typed digits, short enough
    // that the value is there by the time the user turns to paste it.
    static constexpr int EsperaPadraoMs = 300;

    explicit EsperaAssentar(QObject *parent = nullptr);

    // How long the colour must stay still. At 0 it settles on the next turn
    // of the event loop, however many changes came before it.
    void setEspera(int ms);

    // The colour changed: the wait starts again from now.
    void mudou(qint32 cor);
    // Ends the wait now: a colour still waiting settles at once. Does
    // nothing when none is waiting.
    void conclui();
    // A change is waiting to settle; assentou comes exactly when it does.
    bool pendente() const { return m_pendente; }

Q_SIGNALS:
    // Once per run of changes, with the last colour.
    void assentou(qint32 cor);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_espera = EsperaPadraoMs;
    bool m_pendente = false;
    qint32 m_cor = 0;
    QElapsedTimer m_ultimaMudanca;
    // One timer for a whole run of changes; timerEvent waits out the rest.
    QBasicTimer m_timer;
};
