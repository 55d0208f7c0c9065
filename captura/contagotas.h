#pragma once

// The eyedropper: one colour taken from anywhere on the screen. While a run
// lasts the pointer is a cross and previa() reports the colour under it; a
// left click takes that colour (escolhida), Escape or a right click cancels
// (cancelada). Each run ends in exactly one of the two.
//
// Two ways of reading the screen, chosen in one place (criaContaGotas): on
// X11 and the like the program grabs the pointer and reads the pixel
// itself; on Wayland, where no program may read the screen, the desktop
// portal's colour picker (org.freedesktop.portal.Screenshot.PickColor)
// asks the user, with a preview of its own.

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QDBusMessage;
class QDBusServiceWatcher;
class QWidget;

class ContaGotas : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts a run. What becomes of one still running is the kind's own:
    // see inicia() of each.
    virtual void inicia() = 0;
    // Ends the run as cancelled; does nothing when none runs.
    virtual void cancela() = 0;
    virtual bool ativo() const = 0;

Q_SIGNALS:
    void previa(const QColor &cor);
    void escolhida(const QColor &cor);
    void cancelada();
};

// Grabs the pointer and the keyboard for `janela`, which must be shown, and
// reads the pixel under the pointer. The arrow keys move the pointer by a
// pixel and Enter or Space takes the colour, for the keyboard alone. Only
// the window's own input is taken from it while a run lasts.
class ContaGotasTela : public ContaGotas
{
    Q_OBJECT
public:
    explicit ContaGotasTela(QWidget *janela);
    ~ContaGotasTela() override;

    // Does nothing while a run lasts: the user, whose input the run holds,
    // can start no other.
    void inicia() override;
    void cancela() override;
    bool ativo() const override { return m_captura != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The colour of the screen's pixel at `global`.
    virtual QColor corEm(QPoint global) const;

private:
    class Captura;

    void termina();
    void acompanha();

    QPointer<QWidget> m_janela;
    // Held for exactly as long as a run lasts; dropping it gives the
    // pointer, the keyboard and the window's input back.
    std::unique_ptr<Captura> m_captura;
    QPoint m_ultimaPosicao;
};

// Asks the desktop portal on the session bus. The window's X11 handle, if
// it has one, lets the portal place its dialog over it.
class ContaGotasPortal : public ContaGotas
{
    Q_OBJECT
public:
    explicit ContaGotasPortal(QWidget *janela);
    // A pick still waiting is closed, and the portal takes its dialog away.
    ~ContaGotasPortal() override;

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

// Whether a desktop portal on the session bus offers PickColor (version 2
// of its Screenshot interface). It never waits on the bus: the first call
// asks, and the answer comes later through respondeu(). It asks again
// whenever the portal's name appears on the bus, and is false while the
// name has no owner.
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

// The program's own portal probe, which contaGotasDisponivel() asks on
// Wayland; it touches the bus only once asked.
SondaDoPortal *sondaDoPortal();

// Whether the screen can be read here: always outside Wayland; on Wayland
// once the portal has said it can pick. It never waits: until the portal
// answers it is false, and sondaDoPortal()->respondeu() tells the answer.
bool contaGotasDisponivel();

// The eyedropper for this platform, owned by `janela`.
ContaGotas *criaContaGotas(QWidget *janela);

// Tests choose the eyedropper themselves; an empty function brings back the
// platform's own.
using FabricaDeContaGotas = std::function<ContaGotas *(QWidget *janela)>;
void instalaFabricaDeContaGotas(FabricaDeContaGotas fabrica);
