/*
 * Picks a colour from the screen in one of two ways, chosen by criaContaGotas: reading a pixel
 * itself, or asking the desktop portal over D-Bus on Wayland. inicia() starts a run, and escolhida
 * or cancelada reports its end; the pixel reader also sends previa as the pointer moves. A run is
 * marked by m_captura in the first way and by m_ativo in the second. Both are cleared before the
 * closing signal, so a slot may start another run.
 */
#include "contagotas.h"

#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <climits>

namespace {

// How often the preview follows a pointer that sends no motion events
// (outside the window, some platforms send none during a grab).
constexpr int IntervaloDaPreviaMs = 30;

const QString ServicoDoPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString CaminhoDoPortal = QStringLiteral("/org/freedesktop/portal/desktop");
const QString InterfaceScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
// PickColor came with version 2 of the interface.
constexpr uint VersaoComPickColor = 2;
// The longest the version query in disponivel() may block its caller, in milliseconds.
constexpr int EsperaDoPortalMs = 1000;

// Holds the one factory that instalaFabricaDeContaGotas writes and the two choosing functions
// read. It starts empty, which leaves the choice to the platform.
FabricaDeContaGotas &fabricaDeTestes()
{
    static FabricaDeContaGotas fabrica;
    return fabrica;
}

bool emWayland()
{
    // A prefix test, so that "wayland-egl" counts too.
    return QGuiApplication::platformName().startsWith(u"wayland");
}

} // namespace

// ---- Reading the screen ourselves ------------------------------------------

// For as long as it lives the window holds the pointer and the keyboard, the
// pointer is a cross, the preview follows the pointer, and the window's
// input comes to the eyedropper first. Whatever ends a run drops it, so
// that every way out gives all of this back.
class ContaGotasTela::Captura
{
public:
    // Needs a live window, which inicia() checks. The old tracking state is saved before it is
    // changed, for the destructor to restore.
    explicit Captura(ContaGotasTela &dono)
        : m_janela(dono.m_janela), m_filtro(&dono), m_acompanhavaMouse(m_janela->hasMouseTracking())
    {
        m_janela->setMouseTracking(true);
        m_janela->grabMouse(QCursor(Qt::CrossCursor));
        m_janela->grabKeyboard();
        // The platform's input reaches the window handle before the widget
        // (a wheel goes to the child under the pointer, not to the grab);
        // input sent to the widget itself comes straight to it.
        m_janela->installEventFilter(&dono);
        // Null while the top-level widget has no native window; the widget's own filter then works
        // alone.
        m_nativa = m_janela->window()->windowHandle();
        if (m_nativa)
            m_nativa->installEventFilter(&dono);
        m_acompanha.setInterval(IntervaloDaPreviaMs);
        QObject::connect(&m_acompanha, &QTimer::timeout, &dono, &ContaGotasTela::acompanha);
        m_acompanha.start();
    }

    // Undoes the constructor's steps, skipping a window that was destroyed during the run.
    ~Captura()
    {
        if (m_nativa)
            m_nativa->removeEventFilter(m_filtro);
        if (m_janela) {
            m_janela->removeEventFilter(m_filtro);
            m_janela->releaseKeyboard();
            m_janela->releaseMouse();
            m_janela->setMouseTracking(m_acompanhavaMouse);
        }
    }

    Captura(const Captura &) = delete;
    Captura &operator=(const Captura &) = delete;

private:
    // Must stay ahead of m_acompanhavaMouse, whose initialiser reads through it.
    QPointer<QWidget> m_janela;
    QPointer<QWindow> m_nativa;
    // A plain pointer is enough: the filter is the object that owns this one and outlives it.
    QObject *m_filtro;
    QTimer m_acompanha;
    bool m_acompanhavaMouse;
};

ContaGotasTela::ContaGotasTela(QWidget *janela) : ContaGotas(janela), m_janela(janela) {}

// Defined here because deleting m_captura needs the complete Captura type.
ContaGotasTela::~ContaGotasTela() = default;

void ContaGotasTela::inicia()
{
    // A call during a run, or without a visible window, returns with no signal at all.
    if (m_captura || !m_janela || !m_janela->isVisible())
        return;
    // A position no pointer has, so that the first acompanha() sends a preview at once.
    m_ultimaPosicao = QPoint(INT_MIN, INT_MIN);
    m_captura = std::make_unique<Captura>(*this);
    acompanha();
}

void ContaGotasTela::termina()
{
    m_captura.reset();
}

// Called by the timer and by mouse moves alike. Comparing positions keeps the two from sending the
// same point twice; it also means that a colour changing under a still pointer sends no new
// preview.
void ContaGotasTela::acompanha()
{
    const QPoint agora = QCursor::pos();
    if (agora == m_ultimaPosicao)
        return;
    m_ultimaPosicao = agora;
    Q_EMIT previa(corEm(agora));
}

QColor ContaGotasTela::corEm(QPoint global) const
{
    // Null when the point lies on no screen, as in a gap between monitors of different heights.
    QScreen *tela = QGuiApplication::screenAt(global);
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return {};
    // grabWindow(0) counts from the screen's own corner: on a screen starting at (1920, 0), the
    // global point (2000, 50) becomes (80, 50).
    const QPoint noTela = global - tela->geometry().topLeft();
    const QImage pixel = tela->grabWindow(0, noTela.x(), noTela.y(), 1, 1).toImage();
    // A failed grab gives an invalid QColor, which the signals pass on as it is.
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

// Serves both the widget and its native window. Returning true keeps the event from them; false
// lets it through.
bool ContaGotasTela::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_captura)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        acompanha();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *clique = static_cast<QMouseEvent *>(event);
        // The click's own position, as the pointer may have moved since. It is read before
        // termina(), which gives back the grabs ahead of the signal.
        const QPoint onde = clique->globalPosition().toPoint();
        termina();
        // A press of any other button cancels.
        if (clique->button() == Qt::LeftButton)
            Q_EMIT escolhida(corEm(onde));
        else
            Q_EMIT cancelada();
        return true;
    }
    // Swallowed without ending the run, so that the window does not act on them meanwhile.
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        return true;
    case QEvent::KeyPress: {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        QPoint passo;
        switch (tecla->key()) {
        case Qt::Key_Escape:
            termina();
            Q_EMIT cancelada();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            const QPoint onde = QCursor::pos();
            termina();
            Q_EMIT escolhida(corEm(onde));
            return true;
        }
        case Qt::Key_Left: passo = QPoint(-1, 0); break;
        case Qt::Key_Right: passo = QPoint(1, 0); break;
        case Qt::Key_Up: passo = QPoint(0, -1); break;
        case Qt::Key_Down: passo = QPoint(0, 1); break;
        default: return true;
        }
        // Arrows move the real pointer one pixel, so Left takes (100, 40) to (99, 40). The call
        // below then previews it without waiting for the timer.
        QCursor::setPos(QCursor::pos() + passo);
        acompanha();
        return true;
    }
    case QEvent::WindowDeactivate:
        // Another program took the grab away: nothing can be taken now.
        if (watched == m_janela) {
            termina();
            Q_EMIT cancelada();
        }
        // Let through even after cancelling, because the window must still learn that it was
        // deactivated.
        return false;
    default:
        return false;
    }
}

// ---- Asking the desktop portal ---------------------------------------------

ContaGotasPortal::ContaGotasPortal(QWidget *janela) : ContaGotas(janela), m_janela(janela)
{
}

bool ContaGotasPortal::disponivel()
{
    QDBusConnection barramento = QDBusConnection::sessionBus();
    if (!barramento.isConnected())
        return false;
    QDBusMessage versao = QDBusMessage::createMethodCall(ServicoDoPortal, CaminhoDoPortal,
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("Get"));
    versao << InterfaceScreenshot << QStringLiteral("version");
    const QDBusMessage resposta = barramento.call(versao, QDBus::Block, EsperaDoPortalMs);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty())
        return false;
    // Get wraps the number in a variant. A reply of another type converts to 0, which is below 2
    // and so counts as unavailable.
    return resposta.arguments().constFirst().value<QDBusVariant>().variant().toUInt() >= VersaoComPickColor;
}

void ContaGotasPortal::inicia()
{
    if (m_ativo)
        return;
    QDBusConnection barramento = QDBusConnection::sessionBus();
    if (!barramento.isConnected()) {
        // Without a bus the run never starts, and cancelada goes out before inicia() returns.
        Q_EMIT cancelada();
        return;
    }
    m_ativo = true;

    // The request's path is known before the call, so its answer cannot
    // arrive before we listen for it.
    const QString token = QStringLiteral("mirelto%1").arg(QRandomGenerator::global()->generate());
    // The portal builds the path from the caller's bus name without its colon and with dots as
    // underscores: ":1.42" gives ".../request/1_42/" followed by the token.
    QString remetente = barramento.baseService().mid(1);
    remetente.replace(u'.', u'_');
    m_pedido = CaminhoDoPortal + QStringLiteral("/request/") + remetente + u'/' + token;
    escutaResposta(barramento, true);

    // The parent window is named only under X11, by its id in hexadecimal: 4194311 becomes
    // "x11:400007".
    QString janelaPai;
    if (m_janela && QGuiApplication::platformName() == u"xcb")
        janelaPai = QStringLiteral("x11:%1").arg(m_janela->winId(), 0, 16);
    QDBusMessage pedido =
        QDBusMessage::createMethodCall(ServicoDoPortal, CaminhoDoPortal, InterfaceScreenshot, QStringLiteral("PickColor"));
    pedido << janelaPai << QVariantMap{ { QStringLiteral("handle_token"), token } };
    // This reply carries only the request's path or an error; the colour comes later, through
    // resposta(). As a child of this object, the watcher cannot outlive it.
    auto *espera = new QDBusPendingCallWatcher(barramento.asyncCall(pedido), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, espera] {
        espera->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> caminho = *espera;
        if (caminho.isError()) {
            termina(false);
            return;
        }
        // An older portal picks the path itself.
        const QString dado = caminho.value().path();
        // The answer may already have ended the run, and then there is nothing left to listen for.
        if (m_ativo && dado != m_pedido) {
            QDBusConnection barramento = QDBusConnection::sessionBus();
            // Must come before m_pedido changes, since escutaResposta() takes the path from there.
            escutaResposta(barramento, false);
            m_pedido = dado;
            escutaResposta(barramento, true);
        }
    });
}

void ContaGotasPortal::escutaResposta(QDBusConnection &barramento, bool escuta)
{
    // The Response signal of the request object at m_pedido.
    const QString interface = QStringLiteral("org.freedesktop.portal.Request");
    const QString sinal = QStringLiteral("Response");
    if (escuta)
        barramento.connect(ServicoDoPortal, m_pedido, interface, sinal, this, SLOT(resposta(uint, QVariantMap)));
    else
        barramento.disconnect(ServicoDoPortal, m_pedido, interface, sinal, this, SLOT(resposta(uint, QVariantMap)));
}

void ContaGotasPortal::resposta(uint codigo, const QVariantMap &resultados)
{
    // An answer that comes after the end of a run is dropped.
    if (!m_ativo)
        return;
    // 0: the user picked; 1: cancelled; 2: the portal failed.
    if (codigo != 0 || !resultados.contains(QStringLiteral("color"))) {
        termina(false);
        return;
    }
    // The colour arrives as a structure of three doubles from 0 to 1, read in the order red,
    // green, blue.
    const QDBusArgument argumento = resultados.value(QStringLiteral("color")).value<QDBusArgument>();
    double vermelho = -1, verde = -1, azul = -1;
    argumento.beginStructure();
    argumento >> vermelho >> verde >> azul;
    argumento.endStructure();
    // NaN fails the comparison too, so it is refused like 1.5 or -0.1, and the run ends as
    // cancelled.
    const auto valido = [](double c) { return c >= 0.0 && c <= 1.0; };
    if (!valido(vermelho) || !valido(verde) || !valido(azul)) {
        termina(false);
        return;
    }
    // For example, (1.0, 0.5, 0.0) becomes #ff8000.
    termina(true, QColor::fromRgbF(float(vermelho), float(verde), float(azul)));
}

// The common end of a started run. The m_ativo test lets only the first call through, so each run
// sends one closing signal; cor matters only when escolheu is true.
void ContaGotasPortal::termina(bool escolheu, const QColor &cor)
{
    if (!m_ativo)
        return;
    m_ativo = false;
    QDBusConnection barramento = QDBusConnection::sessionBus();
    escutaResposta(barramento, false);
    if (escolheu)
        Q_EMIT escolhida(cor);
    else
        Q_EMIT cancelada();
}

// ---- The choice ------------------------------------------------------------

bool contaGotasDisponivel()
{
    // An installed factory counts as available without asking the bus.
    if (fabricaDeTestes())
        return true;
    // The blocking portal query is made only on Wayland, thanks to the short circuit.
    return !emWayland() || ContaGotasPortal::disponivel();
}

ContaGotas *criaContaGotas(QWidget *janela)
{
    if (const FabricaDeContaGotas &fabrica = fabricaDeTestes())
        return fabrica(janela);
    if (emWayland())
        return new ContaGotasPortal(janela);
    return new ContaGotasTela(janela);
}

void instalaFabricaDeContaGotas(FabricaDeContaGotas fabrica)
{
    // Affects later calls only; an empty factory brings back the platform's choice.
    fabricaDeTestes() = std::move(fabrica);
}
