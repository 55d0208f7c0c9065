#include "sondadoportal.h"

#include "enderecodoportal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>

using namespace EnderecoDoPortal;

namespace {

// PickColor came with version 2 of the interface.
constexpr uint VersaoComPickColor = 2;

} // namespace

SondaDoPortal::SondaDoPortal(QObject *dono) : QObject(dono) {}

SondaDoPortal::~SondaDoPortal() = default;

bool SondaDoPortal::disponivel()
{
    if (!m_observador) {
        QDBusConnection barramento = QDBusConnection::sessionBus();
        if (!barramento.isConnected())
            return false;
        // A portal started, restarted or stopped after the first question.
        m_observador = new QDBusServiceWatcher(Servico, barramento,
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
    QDBusMessage versao = QDBusMessage::createMethodCall(Servico, Caminho,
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
