#pragma once

// The capture that asks the desktop portal on the session bus
// (org.freedesktop.portal.Screenshot.PickColor). The window's X11 handle,
// if it has one, lets the portal place its dialog over it.

#include "captura.h"

#include <QColor>
#include <QPointer>

#include <memory>
#include <optional>

class QDBusMessage;
class QWidget;

class CapturaPeloPortal : public Captura
{
    Q_OBJECT
public:
    // `janela` may be null: the portal then places its dialog itself.
    explicit CapturaPeloPortal(QWidget *janela);
    // A pick still waiting is closed, and the portal takes its dialog away.
    ~CapturaPeloPortal() override;

    // A run still waiting ends as cancelled and this one takes its place:
    // the portal's dialog is the user's to answer, so no time tells one
    // that never answers from one still being chosen.
    void inicia() override;
    void cancela() override;
    bool ativo() const override { return m_pedido != nullptr; }

private Q_SLOTS:
    void resposta(const QDBusMessage &mensagem);

private:
    class Pedido;

    void termina(const std::optional<QColor> &cor);

    QPointer<QWidget> m_janela;
    // The request the portal holds open for the run under way.
    std::unique_ptr<Pedido> m_pedido;
    quint64 m_ultimaSerie = 0;
};
