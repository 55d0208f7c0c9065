#include "contagotas.h"

#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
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
const QString InterfaceRequest = QStringLiteral("org.freedesktop.portal.Request");

FabricaDeContaGotas &fabricaDeTestes()
{
    static FabricaDeContaGotas fabrica;
    return fabrica;
}

bool emWayland()
{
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
        m_nativa = m_janela->window()->windowHandle();
        if (m_nativa)
            m_nativa->installEventFilter(&dono);
        m_acompanha.setInterval(IntervaloDaPreviaMs);
        QObject::connect(&m_acompanha, &QTimer::timeout, &dono, &ContaGotasTela::acompanha);
        m_acompanha.start();
    }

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
    QPointer<QWidget> m_janela;
    QPointer<QWindow> m_nativa;
    QObject *m_filtro;
    QTimer m_acompanha;
    bool m_acompanhavaMouse;
};

ContaGotasTela::ContaGotasTela(QWidget *janela) : ContaGotas(janela), m_janela(janela) {}

ContaGotasTela::~ContaGotasTela() = default;

void ContaGotasTela::inicia()
{
    if (m_captura || !m_janela || !m_janela->isVisible())
        return;
    m_ultimaPosicao = QPoint(INT_MIN, INT_MIN);
    m_captura = std::make_unique<Captura>(*this);
    acompanha();
}

void ContaGotasTela::cancela()
{
    if (!m_captura)
        return;
    termina();
    Q_EMIT cancelada();
}

void ContaGotasTela::termina()
{
    m_captura.reset();
}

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
    QScreen *tela = QGuiApplication::screenAt(global);
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return {};
    const QPoint noTela = global - tela->geometry().topLeft();
    const QImage pixel = tela->grabWindow(0, noTela.x(), noTela.y(), 1, 1).toImage();
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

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
        const QPoint onde = clique->globalPosition().toPoint();
        termina();
        if (clique->button() == Qt::LeftButton)
            Q_EMIT escolhida(corEm(onde));
        else
            Q_EMIT cancelada();
        return true;
    }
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
            cancela();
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
        QCursor::setPos(QCursor::pos() + passo);
        acompanha();
        return true;
    }
    case QEvent::WindowDeactivate:
        // Another program took the grab away: nothing can be taken now.
        if (watched == m_janela)
            cancela();
        return false;
    default:
        return false;
    }
}

// ---- Asking the desktop portal ---------------------------------------------

namespace {

// The colour a Response carries: code 0 and a "color" of three doubles
// from 0 to 1. Anything else, of whatever shape, is no colour.
std::optional<QColor> corDaResposta(const QDBusMessage &mensagem)
{
    // 0: the user picked; 1: cancelled; 2: the portal failed.
    if (mensagem.signature() != u"ua{sv}" || mensagem.arguments().constFirst().toUInt() != 0)
        return std::nullopt;
    const QVariant cor = qdbus_cast<QVariantMap>(mensagem.arguments().at(1)).value(QStringLiteral("color"));
    if (cor.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argumento = cor.value<QDBusArgument>();
    if (argumento.currentSignature() != u"(ddd)")
        return std::nullopt;
    double vermelho = -1, verde = -1, azul = -1;
    argumento.beginStructure();
    argumento >> vermelho >> verde >> azul;
    argumento.endStructure();
    const auto valido = [](double c) { return c >= 0.0 && c <= 1.0; };
    if (!valido(vermelho) || !valido(verde) || !valido(azul))
        return std::nullopt;
    return QColor::fromRgbF(float(vermelho), float(verde), float(azul));
}

} // namespace

// One PickColor request that the portal holds open. While it lives its
// Response comes to the eyedropper; dropping it before the answer closes
// it, so that the portal takes its dialog away.
class ContaGotasPortal::Pedido
{
public:
    Pedido(ContaGotasPortal *ouvinte, quint64 serie, QString caminho)
        : m_ouvinte(ouvinte), m_serie(serie), m_caminho(std::move(caminho))
    {
        escuta(true);
    }

    ~Pedido()
    {
        escuta(false);
        if (m_aberto) {
            QDBusMessage fecha =
                QDBusMessage::createMethodCall(ServicoDoPortal, m_caminho, InterfaceRequest, QStringLiteral("Close"));
            // Nothing to start for a portal that went away.
            fecha.setAutoStartService(false);
            QDBusConnection::sessionBus().send(fecha);
        }
    }

    Pedido(const Pedido &) = delete;
    Pedido &operator=(const Pedido &) = delete;

    quint64 serie() const { return m_serie; }
    const QString &caminho() const { return m_caminho; }

    // An older portal names the request itself.
    void renomeia(const QString &caminho)
    {
        escuta(false);
        m_caminho = caminho;
        escuta(true);
    }

    // The portal answered, and with that its request is gone.
    void respondido() { m_aberto = false; }

private:
    void escuta(bool sim)
    {
        // Any signature: an answer of the wrong shape must still end the run.
        QDBusConnection barramento = QDBusConnection::sessionBus();
        const QString sinal = QStringLiteral("Response");
        const char *slot = SLOT(resposta(QDBusMessage));
        if (sim)
            barramento.connect(ServicoDoPortal, m_caminho, InterfaceRequest, sinal, m_ouvinte, slot);
        else
            barramento.disconnect(ServicoDoPortal, m_caminho, InterfaceRequest, sinal, m_ouvinte, slot);
    }

    ContaGotasPortal *m_ouvinte;
    quint64 m_serie;
    QString m_caminho;
    bool m_aberto = true;
};

ContaGotasPortal::ContaGotasPortal(QWidget *janela) : ContaGotas(janela), m_janela(janela) {}

ContaGotasPortal::~ContaGotasPortal() = default;

void ContaGotasPortal::inicia()
{
    cancela();
    QDBusConnection barramento = QDBusConnection::sessionBus();
    if (!barramento.isConnected()) {
        Q_EMIT cancelada();
        return;
    }

    // The request's path is known before the call, so its answer cannot
    // arrive before we listen for it.
    const QString token = QStringLiteral("mirelto%1").arg(QRandomGenerator::global()->generate());
    QString remetente = barramento.baseService().mid(1);
    remetente.replace(u'.', u'_');
    const quint64 serie = ++m_ultimaSerie;
    m_pedido = std::make_unique<Pedido>(this, serie,
                                        CaminhoDoPortal + QStringLiteral("/request/") + remetente + u'/' + token);

    QString janelaPai;
    if (m_janela && QGuiApplication::platformName() == u"xcb")
        janelaPai = QStringLiteral("x11:%1").arg(m_janela->winId(), 0, 16);
    QDBusMessage pedido =
        QDBusMessage::createMethodCall(ServicoDoPortal, CaminhoDoPortal, InterfaceScreenshot, QStringLiteral("PickColor"));
    pedido << janelaPai << QVariantMap{ { QStringLiteral("handle_token"), token } };
    auto *espera = new QDBusPendingCallWatcher(barramento.asyncCall(pedido), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, espera, serie] {
        espera->deleteLater();
        // The run it started may have been replaced or ended meanwhile.
        if (!m_pedido || m_pedido->serie() != serie)
            return;
        const QDBusPendingReply<QDBusObjectPath> caminho = *espera;
        if (caminho.isError()) {
            termina(std::nullopt);
            return;
        }
        if (caminho.value().path() != m_pedido->caminho())
            m_pedido->renomeia(caminho.value().path());
    });
}

void ContaGotasPortal::cancela()
{
    termina(std::nullopt);
}

void ContaGotasPortal::resposta(const QDBusMessage &mensagem)
{
    // A late answer of a run that was replaced, or a second one of a run
    // that ended, is no answer to the run under way.
    if (!m_pedido || mensagem.path() != m_pedido->caminho())
        return;
    m_pedido->respondido();
    termina(corDaResposta(mensagem));
}

void ContaGotasPortal::termina(const std::optional<QColor> &cor)
{
    if (!m_pedido)
        return;
    m_pedido.reset();
    if (cor)
        Q_EMIT escolhida(*cor);
    else
        Q_EMIT cancelada();
}

// ---- Whether the portal can pick -------------------------------------------

SondaDoPortal::SondaDoPortal(QObject *dono) : QObject(dono) {}

SondaDoPortal::~SondaDoPortal() = default;

bool SondaDoPortal::disponivel()
{
    if (!m_observador) {
        QDBusConnection barramento = QDBusConnection::sessionBus();
        if (!barramento.isConnected())
            return false;
        // A portal started, restarted or stopped after the first question.
        m_observador = new QDBusServiceWatcher(ServicoDoPortal, barramento,
                                               QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_observador, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &, const QString &dono) {
                    if (dono.isEmpty()) {
                        ++m_pergunta; // an answer still coming is of the one that left
                        responde(false);
                    } else {
                        pergunta();
                    }
                });
        pergunta();
    }
    return m_disponivel;
}

void SondaDoPortal::pergunta()
{
    QDBusMessage versao = QDBusMessage::createMethodCall(ServicoDoPortal, CaminhoDoPortal,
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("Get"));
    versao << InterfaceScreenshot << QStringLiteral("version");
    const quint64 esta = ++m_pergunta;
    auto *espera = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(versao), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, espera, esta] {
        espera->deleteLater();
        if (esta != m_pergunta)
            return; // a newer question is on its way
        const QDBusPendingReply<QDBusVariant> resposta = *espera;
        responde(!resposta.isError() && resposta.value().variant().toUInt() >= VersaoComPickColor);
    });
}

void SondaDoPortal::responde(bool disponivel)
{
    m_disponivel = disponivel;
    Q_EMIT respondeu(disponivel);
}

SondaDoPortal *sondaDoPortal()
{
    static QPointer<SondaDoPortal> sonda;
    if (!sonda)
        sonda = new SondaDoPortal(QCoreApplication::instance());
    return sonda;
}

// ---- The choice ------------------------------------------------------------

bool contaGotasDisponivel()
{
    if (fabricaDeTestes())
        return true;
    return !emWayland() || sondaDoPortal()->disponivel();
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
    fabricaDeTestes() = std::move(fabrica);
}
