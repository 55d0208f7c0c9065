#include "fotodoportal.h"

#include "enderecodoportal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QWidget>

using namespace EnderecoDoPortal;

namespace {

const QString InterfaceRequest = QStringLiteral("org.freedesktop.portal.Request");

// The image a Response names: code 0 and a "uri" of a local file. The file
// is the portal's answer to this request alone, so it is removed once read.
QImage imagemDaResposta(const QDBusMessage &mensagem)
{
    if (mensagem.signature() != u"ua{sv}" || mensagem.arguments().constFirst().toUInt() != 0)
        return {};
    const QVariant uri = qdbus_cast<QVariantMap>(mensagem.arguments().at(1)).value(QStringLiteral("uri"));
    if (uri.metaType() != QMetaType::fromType<QString>())
        return {};
    const QUrl endereco(uri.toString());
    if (!endereco.isLocalFile())
        return {};
    const QString arquivo = endereco.toLocalFile();
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(false);
    QImage imagem = leitor.read();
    QFile::remove(arquivo);
    return imagem;
}

} // namespace

FotoDoPortal::FotoDoPortal(QWidget *janela, QObject *dono) : QObject(dono), m_janela(janela) {}

FotoDoPortal::~FotoDoPortal()
{
    if (!m_aberto)
        return;
    escuta(false);
    QDBusMessage fecha = QDBusMessage::createMethodCall(Servico, m_caminho, InterfaceRequest, QStringLiteral("Close"));
    fecha.setAutoStartService(false);
    QDBusConnection::sessionBus().send(fecha);
}

void FotoDoPortal::escuta(bool sim)
{
    QDBusConnection barramento = QDBusConnection::sessionBus();
    const QString sinal = QStringLiteral("Response");
    const char *slot = SLOT(resposta(QDBusMessage));
    if (sim)
        barramento.connect(Servico, m_caminho, InterfaceRequest, sinal, this, slot);
    else
        barramento.disconnect(Servico, m_caminho, InterfaceRequest, sinal, this, slot);
}

void FotoDoPortal::pede()
{
    QDBusConnection barramento = QDBusConnection::sessionBus();
    if (!barramento.isConnected()) {
        QTimer::singleShot(0, this, [this] { Q_EMIT falhou(); });
        return;
    }
    // The request's path is known before the call, so its answer cannot
    // arrive before we listen for it.
    const QString token = QStringLiteral("mirelto%1").arg(QRandomGenerator::global()->generate());
    QString remetente = barramento.baseService().mid(1);
    remetente.replace(u'.', u'_');
    m_caminho = Caminho + QStringLiteral("/request/") + remetente + u'/' + token;
    m_aberto = true;
    escuta(true);

    QString janelaPai;
    if (m_janela && QGuiApplication::platformName() == u"xcb")
        janelaPai = QStringLiteral("x11:%1").arg(m_janela->winId(), 0, 16);
    QDBusMessage pedido =
        QDBusMessage::createMethodCall(Servico, Caminho, InterfaceScreenshot, QStringLiteral("Screenshot"));
    pedido << janelaPai
           << QVariantMap{ { QStringLiteral("handle_token"), token }, { QStringLiteral("interactive"), false } };
    auto *espera = new QDBusPendingCallWatcher(barramento.asyncCall(pedido), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, espera] {
        espera->deleteLater();
        if (!m_aberto)
            return;
        const QDBusPendingReply<QDBusObjectPath> caminho = *espera;
        if (caminho.isError()) {
            termina({});
            return;
        }
        // An older portal names the request itself.
        if (caminho.value().path() != m_caminho) {
            escuta(false);
            m_caminho = caminho.value().path();
            escuta(true);
        }
    });
}

void FotoDoPortal::resposta(const QDBusMessage &mensagem)
{
    if (!m_aberto || mensagem.path() != m_caminho)
        return;
    termina(imagemDaResposta(mensagem));
}

void FotoDoPortal::termina(const QImage &desktop)
{
    escuta(false);
    m_aberto = false;
    if (desktop.isNull())
        Q_EMIT falhou();
    else
        Q_EMIT pronta(desktop);
}
