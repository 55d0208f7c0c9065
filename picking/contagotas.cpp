#include "contagotas.h"

#include "acessoatela.h"
#include "calculos.h"
#include "lupa.h"

#include "configuracao.h"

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
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

namespace {

// How often the magnifier follows the screen under a still pointer (and a
// pointer that sends no motion events: some platforms send none during a
// grab): at most 30 times a second.
constexpr int IntervaloDeAcompanhamentoMs = 34;
// How far the magnifier keeps from the pixels it shows, in logical pixels:
// clear of the pointer's cross as well.
constexpr int FolgaDaLupa = 12;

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

} // namespace

// ---- Reading the screen ourselves ------------------------------------------

QString ContaGotas::motivoDaRecusa()
{
    return QStringLiteral("Não foi possível capturar a cor da tela: outro programa está usando o mouse ou o "
                          "teclado.");
}

// For as long as it lives the magnifier is there, the pointer is a cross,
// the magnifier follows the screen, and the input of the magnifier and of
// the window that had the focus comes to the eyedropper first. Whatever
// ends a run drops it, so that every way out gives all of this back.
class ContaGotasTela::Guarda
{
public:
    explicit Guarda(ContaGotasTela &dono) : m_dono(dono), m_lupa(std::make_unique<Lupa>())
    {
        // Outside its own window the pointer shows the window's cursor
        // that holds it.
        m_lupa->setCursor(Qt::CrossCursor);
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        m_lupa->winId();
        m_nativa = m_lupa->windowHandle();
        m_nativa->installEventFilter(&dono);
        // X sends the keys to the window that had the focus, and the
        // program's shortcuts look there too.
        m_foco = QGuiApplication::focusWindow();
        if (m_foco)
            m_foco->installEventFilter(&dono);
        m_segue.setInterval(IntervaloDeAcompanhamentoMs);
        QObject::connect(&m_segue, &QTimer::timeout, &dono, [&dono] {
            // A still pointer costs a reading of the screen, and where its
            // moves come as events, nothing more.
            dono.segue(dono.m_tela->avisaMovimentos() ? dono.m_ponteiro : dono.m_tela->ponteiro());
        });
    }

    ~Guarda()
    {
        m_segue.stop();
        if (m_foco)
            m_foco->removeEventFilter(&m_dono);
        if (m_nativa) {
            m_nativa->removeEventFilter(&m_dono);
            if (m_presa)
                m_dono.m_tela->solta(m_nativa);
        }
        m_lupa.reset();
        QGuiApplication::restoreOverrideCursor();
    }

    Guarda(const Guarda &) = delete;
    Guarda &operator=(const Guarda &) = delete;

    Lupa *lupa() const { return m_lupa.get(); }

    // Shows the magnifier and holds the pointer and the keyboard for it;
    // false when another program holds either.
    bool prende()
    {
        m_lupa->show();
        m_presa = m_dono.m_tela->prende(m_nativa);
        if (m_presa)
            m_segue.start();
        return m_presa;
    }

private:
    ContaGotasTela &m_dono;
    std::unique_ptr<Lupa> m_lupa;
    QPointer<QWindow> m_nativa;
    QPointer<QWindow> m_foco;
    QTimer m_segue;
    bool m_presa = false;
};

ContaGotasTela::ContaGotasTela(QObject *dono, Configuracao &configuracao, std::unique_ptr<AcessoATela> tela)
    : ContaGotas(dono), m_configuracao(configuracao), m_tela(tela ? std::move(tela) : criaAcessoATela())
{
}

ContaGotasTela::~ContaGotasTela() = default;

Lupa *ContaGotasTela::lupa() const
{
    return m_guarda ? m_guarda->lupa() : nullptr;
}

void ContaGotasTela::inicia()
{
    if (m_guarda)
        return;
    m_zoom = m_configuracao.zoomCaptura();
    m_amostra = m_configuracao.amostraCaptura();
    m_restoDaRoda = 0;
    m_cor = QColor();
    m_refaz = true;
    m_guarda = std::make_unique<Guarda>(*this);
    // In place and drawn before it is shown.
    segue(m_tela->ponteiro());
    if (!m_guarda->prende()) {
        m_guarda.reset();
        Q_EMIT recusada();
        return;
    }
    m_refaz = true;
    acompanha();
}

void ContaGotasTela::cancela()
{
    if (!m_guarda)
        return;
    termina();
    Q_EMIT cancelada();
}

void ContaGotasTela::termina()
{
    m_guarda.reset();
}

void ContaGotasTela::acompanha()
{
    if (m_guarda)
        segue(m_tela->ponteiro());
}

void ContaGotasTela::segue(QPoint ponteiro)
{
    Lupa *lupa = m_guarda->lupa();
    const AcessoATela::Tela tela = m_tela->telaEm(ponteiro);
    const QRect area = Captura::quadradoEm(ponteiro, lupa->pixelsPorLado(m_zoom));
    // Out of the way first: on the same connection, the move comes before
    // the reading, so the magnifier is never in what it shows.
    if (m_refaz || ponteiro != m_ponteiro) {
        const QPoint canto = Captura::posicaoDaLupa(area, lupa->tamanhoEmDispositivo(), tela.dispositivo,
                                                    int(std::lround(FolgaDaLupa * tela.razao)));
        lupa->move(Captura::paraLogico(canto, tela.logica, tela.razao).toPoint());
    }
    QImage pixels = m_tela->le(area);
    if (!m_refaz && ponteiro == m_ponteiro && pixels == m_pixels)
        return; // nothing moved, nothing changed on the screen
    m_refaz = false;
    m_ponteiro = ponteiro;
    m_pixels = pixels;
    const QColor cor = Captura::media(pixels, area.topLeft(), Captura::quadradoEm(ponteiro, m_amostra));
    lupa->mostra({ std::move(pixels), area, ponteiro, m_amostra, m_zoom, cor });
    if (cor != m_cor) {
        m_cor = cor;
        if (cor.isValid())
            Q_EMIT previa(cor);
    }
}

void ContaGotasTela::pega(QPoint onde)
{
    // What is there now, not what the magnifier showed a moment ago.
    m_refaz = true;
    segue(onde);
    const QColor cor = m_cor;
    termina();
    if (cor.isValid())
        Q_EMIT escolhida(cor);
    else
        Q_EMIT cancelada(); // no screen there: nothing to take
}

void ContaGotasTela::mudaZoom(int passos)
{
    const int zoom = Captura::zoomApos(m_zoom, passos);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_configuracao.setZoomCaptura(zoom);
    m_refaz = true;
    acompanha();
}

void ContaGotasTela::mudaAmostra(int lado)
{
    if (lado == m_amostra)
        return;
    m_amostra = lado;
    m_configuracao.setAmostraCaptura(lado);
    m_refaz = true;
    acompanha();
}

bool ContaGotasTela::trataTecla(const QKeyEvent &tecla)
{
    const int passo = tecla.modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint para;
    switch (tecla.key()) {
    case Qt::Key_Escape:
        cancela();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pega(m_tela->ponteiro());
        return true;
    case Qt::Key_Left: para = QPoint(-passo, 0); break;
    case Qt::Key_Right: para = QPoint(passo, 0); break;
    case Qt::Key_Up: para = QPoint(0, -passo); break;
    case Qt::Key_Down: para = QPoint(0, passo); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on many layouts
        mudaZoom(1);
        return true;
    case Qt::Key_Minus:
        mudaZoom(-1);
        return true;
    case Qt::Key_1: mudaAmostra(1); return true;
    case Qt::Key_3: mudaAmostra(3); return true;
    case Qt::Key_5: mudaAmostra(5); return true;
    default: return true;
    }
    // Through the screen itself: a step is one of its pixels at any scale.
    const QPoint ponteiro = m_tela->ponteiro() + para;
    m_tela->movePonteiro(ponteiro);
    segue(ponteiro);
    return true;
}

bool ContaGotasTela::eventFilter(QObject *, QEvent *event)
{
    if (!m_guarda)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        acompanha();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *clique = static_cast<QMouseEvent *>(event);
        if (clique->button() != Qt::LeftButton) {
            cancela();
            return true;
        }
        const QPointF onde = clique->globalPosition();
        const QScreen *tela = QGuiApplication::screenAt(onde.toPoint());
        pega(tela ? Captura::paraDispositivo(onde, tela->geometry(), tela->devicePixelRatio()) : onde.toPoint());
        return true;
    }
    case QEvent::Wheel: {
        // A notch is 120; a fine-grained wheel sends parts of one.
        m_restoDaRoda += static_cast<QWheelEvent *>(event)->angleDelta().y();
        const int passos = m_restoDaRoda / 120;
        m_restoDaRoda -= passos * 120;
        if (passos)
            mudaZoom(passos);
        return true;
    }
    case QEvent::ShortcutOverride:
        // Taken here, so that no shortcut of the window acts on it.
        event->accept();
        return true;
    case QEvent::KeyPress:
        return trataTecla(*static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        return true;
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

bool sessaoWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
}

bool contaGotasDisponivel()
{
    if (fabricaDeTestes())
        return true;
    return !sessaoWayland() || sondaDoPortal()->disponivel();
}

ContaGotas *criaContaGotas(QWidget *janela, Configuracao &configuracao)
{
    if (const FabricaDeContaGotas &fabrica = fabricaDeTestes())
        return fabrica(janela);
    if (sessaoWayland())
        return new ContaGotasPortal(janela);
    return new ContaGotasTela(janela, configuracao);
}

void instalaFabricaDeContaGotas(FabricaDeContaGotas fabrica)
{
    fabricaDeTestes() = std::move(fabrica);
}
