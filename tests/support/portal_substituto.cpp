// A stand-in for the desktop portal's colour picker, for tests on a private
// session bus: the service org.freedesktop.portal.Desktop with the
// Screenshot interface's PickColor, answering after a moment as the portal
// does, through the Response signal of the request it names.
//
//   portal_substituto [--versao N] [--resposta CODIGO] [--cor R,G,B]
//
// Prints "pronto" once the service is on the bus. --cor gives the colour as
// three fractions from 0 to 1; --resposta 1 is the user cancelling.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

struct Comportamento
{
    uint versao = 2;
    uint resposta = 0;
    double cor[3] = { 0.0, 0.0, 0.0 };
};

class Screenshot : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    Screenshot(QObject *dono, const Comportamento &comportamento)
        : QDBusAbstractAdaptor(dono), m_comportamento(comportamento)
    {
    }

    uint version() const { return m_comportamento.versao; }

public Q_SLOTS:
    QDBusObjectPath PickColor(const QString &, const QVariantMap &opcoes, const QDBusMessage &chamada)
    {
        QString remetente = chamada.service().mid(1);
        remetente.replace(u'.', u'_');
        const QString caminho = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(remetente, opcoes.value(QStringLiteral("handle_token")).toString());
        const Comportamento c = m_comportamento;
        QTimer::singleShot(50, this, [caminho, c] {
            QDBusMessage resposta = QDBusMessage::createSignal(caminho, QStringLiteral("org.freedesktop.portal.Request"),
                                                               QStringLiteral("Response"));
            QVariantMap resultados;
            if (c.resposta == 0) {
                QDBusArgument cor;
                cor.beginStructure();
                cor << c.cor[0] << c.cor[1] << c.cor[2];
                cor.endStructure();
                resultados.insert(QStringLiteral("color"), QVariant::fromValue(cor));
            }
            resposta << c.resposta << resultados;
            QDBusConnection::sessionBus().send(resposta);
        });
        return QDBusObjectPath(caminho);
    }

private:
    Comportamento m_comportamento;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Comportamento comportamento;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--versao") {
            comportamento.versao = args[i + 1].toUInt();
        } else if (args[i] == u"--resposta") {
            comportamento.resposta = args[i + 1].toUInt();
        } else if (args[i] == u"--cor") {
            const QStringList partes = args[i + 1].split(u',');
            for (int c = 0; c < 3 && c < partes.size(); ++c)
                comportamento.cor[c] = partes[c].toDouble();
        }
    }

    QDBusConnection barramento = QDBusConnection::sessionBus();
    QObject portal;
    new Screenshot(&portal, comportamento);
    if (!barramento.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal)
        || !barramento.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "portal_substituto: %s\n", qPrintable(barramento.lastError().message()));
        return 1;
    }
    std::printf("pronto\n");
    std::fflush(stdout);
    return app.exec();
}

#include "portal_substituto.moc"
