/*
 * Merges a run of colour changes into one signal: mudou restamps a clock, and the timer, on
 * firing, measures the stillness against it.
 */
#include "esperaassentar.h"

#include <QTimerEvent>

#include <algorithm>

EsperaAssentar::EsperaAssentar(QObject *parent) : QObject(parent) {}

void EsperaAssentar::setEspera(int ms)
{
    // A negative wait counts as 0; a timer already running keeps its old interval.
    m_espera = std::max(ms, 0);
}

void EsperaAssentar::mudou(qint32 cor)
{
    m_cor = cor;
    m_pendente = true;
    m_ultimaMudanca.start();
    if (!m_timer.isActive())
        m_timer.start(m_espera, Qt::PreciseTimer, this);
}

void EsperaAssentar::conclui()
{
    if (!m_pendente)
        return;
    m_pendente = false;
    m_timer.stop();
    // A listener may change the colour again; that is a new wait.
    Q_EMIT assentou(m_cor);
}

void EsperaAssentar::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_timer.stop();
    const qint64 parado = m_ultimaMudanca.elapsed();
    // With a wait of 300 ms and the last change at 200, firing at 300 finds 100 ms of stillness
    // and waits 200 more.
    if (parado < m_espera)
        m_timer.start(int(m_espera - parado), Qt::PreciseTimer, this);
    else
        conclui();
}
