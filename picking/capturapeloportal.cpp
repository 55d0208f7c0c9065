#include "capturapeloportal.h"

#include "enderecodoportal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QWidget>

using namespace EnderecoDoPortal;

namespace {

const QString InterfaceRequest = QStringLiteral("org.freedesktop.portal.Request");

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
// Response comes to the capture; dropping it before the answer closes
// it, so that the portal takes its dialog away.
class CapturaPeloPortal::Pedido
{
public:
    Pedido(CapturaPeloPortal *ouvinte, quint64 serie, QString caminho)
        : m_ouvinte(ouvinte), m_serie(serie), m_caminho(std::move(caminho))
    {
        escuta(true);
    }

    ~Pedido()
    {
        escuta(false);
        if (m_aberto) {
            QDBusMessage fecha =
                QDBusMessage::createMethodCall(Servico, m_caminho, InterfaceRequest, QStringLiteral("Close"));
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
            barramento.connect(Servico, m_caminho, InterfaceRequest, sinal, m_ouvinte, slot);
        else
            barramento.disconnect(Servico, m_caminho, InterfaceRequest, sinal, m_ouvinte, slot);
    }

    CapturaPeloPortal *m_ouvinte;
    quint64 m_serie;
    QString m_caminho;
    bool m_aberto = true;
};

CapturaPeloPortal::CapturaPeloPortal(QWidget *janela) : Captura(janela), m_janela(janela) {}

CapturaPeloPortal::~CapturaPeloPortal() = default;

void CapturaPeloPortal::inicia()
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
                                        Caminho + QStringLiteral("/request/") + remetente + u'/' + token);

    QString janelaPai;
    if (m_janela && QGuiApplication::platformName() == u"xcb")
        janelaPai = QStringLiteral("x11:%1").arg(m_janela->winId(), 0, 16);
    QDBusMessage pedido =
        QDBusMessage::createMethodCall(Servico, Caminho, InterfaceScreenshot, QStringLiteral("PickColor"));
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

void CapturaPeloPortal::cancela()
{
    termina(std::nullopt);
}

void CapturaPeloPortal::resposta(const QDBusMessage &mensagem)
{
    // A late answer of a run that was replaced, or a second one of a run
    // that ended, is no answer to the run under way.
    if (!m_pedido || mensagem.path() != m_pedido->caminho())
        return;
    m_pedido->respondido();
    termina(corDaResposta(mensagem));
}

void CapturaPeloPortal::termina(const std::optional<QColor> &cor)
{
    if (!m_pedido)
        return;
    m_pedido.reset();
    if (cor)
        Q_EMIT escolhida(*cor);
    else
        Q_EMIT cancelada();
}
