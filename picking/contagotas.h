#pragma once

// The eyedropper: one colour taken from anywhere on the screen. While a run
// lasts previa() reports what a click would take; a left click, Enter or
// Space takes it (escolhida), Escape or a right click cancels (cancelada).
// Each run ends in exactly one of those, or in recusada when it cannot
// start at all.
//
// Two ways of reading the screen, chosen in one place (criaContaGotas): on
// X11 and the like the program holds the pointer and reads the pixels
// itself, with a magnifier beside the pointer; in a Wayland session, where
// no program may read the screen (an X11 client under XWayland sees other
// programs' windows as black), the desktop portal's colour picker
// (org.freedesktop.portal.Screenshot.PickColor) asks the user, with a
// preview of its own.

#include "acessoatela.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class Configuracao;
class Lupa;
class QDBusMessage;
class QDBusServiceWatcher;
class QKeyEvent;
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

    // Why a run was refused, as the user reads it.
    [[nodiscard]] static QString motivoDaRecusa();

Q_SIGNALS:
    void previa(const QColor &cor);
    void escolhida(const QColor &cor);
    void cancelada();
    // The run could not start: another program holds the pointer or the
    // keyboard.
    void recusada();
};

// Reads the screen itself. A run holds the pointer and the keyboard for a
// magnifier window of its own, beside the pointer (see Lupa), so it needs no
// other window; while it lasts the pointer is a cross, the keyboard's input
// comes here and no shortcut of the program's windows acts. The arrow keys
// move the pointer by one screen pixel (with Shift, ten); the wheel, + and -
// zoom from 4x to 20x; 1, 3 and 5 choose the sample, one pixel or the
// average of the 3x3 or 5x5 around it. Zoom and sample are kept in the
// settings.
class ContaGotasTela : public ContaGotas
{
    Q_OBJECT
public:
    // `configuracao` keeps zoom and sample, and outlives the eyedropper.
    // `tela` is how the screen is read and the pointer held; the
    // platform's own (criaAcessoATela) when not given.
    explicit ContaGotasTela(QObject *dono, Configuracao &configuracao, std::unique_ptr<AcessoATela> tela = nullptr);
    ~ContaGotasTela() override;

    // Does nothing while a run lasts: the user, whose input the run holds,
    // can start no other.
    void inicia() override;
    void cancela() override;
    bool ativo() const override { return m_guarda != nullptr; }

    // The magnifier while a run lasts, else nullptr.
    [[nodiscard]] Lupa *lupa() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Guarda;

    void acompanha();
    void segue(QPoint ponteiro);
    void pega(QPoint onde);
    void termina();
    void mudaZoom(int passos);
    void mudaAmostra(int lado);
    bool trataTecla(const QKeyEvent &tecla);

    Configuracao &m_configuracao;
    std::unique_ptr<AcessoATela> m_tela;
    // Held for exactly as long as a run lasts; dropping it gives the
    // pointer, the keyboard and every window's input back and takes the
    // magnifier away.
    std::unique_ptr<Guarda> m_guarda;
    int m_zoom = 10;
    int m_amostra = 1;
    // What the magnifier shows now, to redraw only on a change.
    QPoint m_ponteiro;
    QImage m_pixels;
    bool m_refaz = true;
    QColor m_cor;
    int m_restoDaRoda = 0;
};

// Asks the desktop portal on the session bus. The window's X11 handle, if
// it has one, lets the portal place its dialog over it.
class ContaGotasPortal : public ContaGotas
{
    Q_OBJECT
public:
    // `janela` may be null: the portal then places its dialog itself.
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

// Whether this is a Wayland session: WAYLAND_DISPLAY set, XDG_SESSION_TYPE
// "wayland", or Qt on Wayland itself.
[[nodiscard]] bool sessaoWayland();

// Whether the screen can be read here: always outside a Wayland session; in
// one once the portal has said it can pick. It never waits: until the portal
// answers it is false, and sondaDoPortal()->respondeu() tells the answer.
[[nodiscard]] bool contaGotasDisponivel();

// The eyedropper for this session, owned by `janela`, which may be null (a
// pick with no window of the program's); `configuracao` outlives it.
[[nodiscard]] ContaGotas *criaContaGotas(QWidget *janela, Configuracao &configuracao);

// Tests choose the eyedropper themselves; an empty function brings back the
// platform's own.
using FabricaDeContaGotas = std::function<ContaGotas *(QWidget *janela)>;
void instalaFabricaDeContaGotas(FabricaDeContaGotas fabrica);
