#pragma once

// Closes the window's event guard for its lifetime and opens it again when
// it goes, also when a step in between throws.

class GuardaEventos
{
public:
    explicit GuardaEventos(bool &eventosAtivos) : m_eventosAtivos(eventosAtivos) { m_eventosAtivos = false; }
    ~GuardaEventos() { m_eventosAtivos = true; }
    GuardaEventos(const GuardaEventos &) = delete;
    GuardaEventos &operator=(const GuardaEventos &) = delete;

private:
    bool &m_eventosAtivos;
};
