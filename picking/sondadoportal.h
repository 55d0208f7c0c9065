#pragma once

// Whether a desktop portal on the session bus offers PickColor (version 2
// of its Screenshot interface), for CapturaPeloPortal.

#include <QObject>

class QDBusServiceWatcher;

// It never waits on the bus: the first call asks, and the answer comes
// later through respondeu(). It asks again whenever the portal's name
// appears on the bus, and is false while the name has no owner.
class SondaDoPortal : public QObject
{
    Q_OBJECT
public:
    explicit SondaDoPortal(QObject *dono = nullptr);
    ~SondaDoPortal() override;

    // The answer known now: false until the portal has answered.
    bool disponivel();

Q_SIGNALS:
    // The portal answered, appeared or went away: disponivel() is now
    // `disponivel`.
    void respondeu(bool disponivel);

private:
    void pergunta();
    void responde(bool disponivel);

    QDBusServiceWatcher *m_observador = nullptr;
    quint64 m_pergunta = 0;
    bool m_disponivel = false;
};

// The program's own portal probe, which capturaDisponivel() asks on
// Wayland; it touches the bus only once asked.
SondaDoPortal *sondaDoPortal();
