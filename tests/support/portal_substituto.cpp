// A stand-in for the desktop portal's colour picker and screenshot, for
// tests on a private session bus: the service org.freedesktop.portal.Desktop
// with the Screenshot interface's PickColor and Screenshot, answering after a
// moment as the portal does, through the Response signal of the request it
// names, and the request's Close.
//
//   portal_substituto [--versao N] [--resposta CODIGO] [--cor R,G,B]
//                     [--respostas N] [--forma FORMA] [--ausente]
//                     [--foto ARQUIVO|grim] [--resposta-da-foto CODIGO]
//                     [--respostas-da-foto N]
//
// --foto makes Screenshot answer with a file of its own: a copy of ARQUIVO
// (any bytes: an unreadable image too), or what grim takes of the Wayland
// display in WAYLAND_DISPLAY. Without it Screenshot is refused as not
// supported, as a portal whose backend takes no screenshots refuses it.
// --resposta-da-foto 1 is the user refusing; --respostas-da-foto 0 a
// Screenshot never answered.
//
// --cor gives the colour as three fractions from 0 to 1; --resposta 1 is the
// user cancelling. --respostas is how many Responses each request gets by
// itself: 0 is a portal that never answers, 2 one that answers twice.
// --forma sends the Response in a wrong shape: cor-em-texto (the colour as a
// string), cor-em-inteiros (three ints), cor-incompleta (two doubles),
// sem-cor (no "color"), sem-resultados (the code alone).
//
// Standard input takes commands, a line each: "aparece" takes the portal's
// name (with --ausente it is not taken before), "responde" sends the
// Response of the oldest request not yet answered, closed or not (an answer
// that was on its way when Close came). The stand-in ends with its input.
//
// Standard output tells what happened, a line each: "pronto" once the name
// is taken, "pedido PATH" for each PickColor, "foto PATH" for each
// Screenshot, "fechado PATH" for each Close, "respondido PATH" for each
// Response sent, "arquivo FILE" for each file a Screenshot answered.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

const QString CaminhoDoPortal = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ServicoDoPortal = QStringLiteral("org.freedesktop.portal.Desktop");

struct Comportamento
{
    uint versao = 2;
    uint resposta = 0;
    double cor[3] = { 0.0, 0.0, 0.0 };
    int respostas = 1;
    QString forma = QStringLiteral("certa");
    bool ausente = false;
    QString foto;
    uint respostaDaFoto = 0;
    int respostasDaFoto = 1;
};

void diz(const QString &linha)
{
    std::printf("%s\n", qPrintable(linha));
    std::fflush(stdout);
}

// The object of one request, whose Close the client may call.
class Request : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    explicit Request(QObject *dono) : QDBusAbstractAdaptor(dono) {}

Q_SIGNALS:
    void fechado();

public Q_SLOTS:
    void Close() { Q_EMIT fechado(); }
};

class Portal : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    Portal(QObject *dono, const Comportamento &comportamento)
        : QDBusAbstractAdaptor(dono), m_comportamento(comportamento)
    {
    }

    uint version() const { return m_comportamento.versao; }

    // The oldest request not yet answered, closed or not.
    void respondeAoMaisAntigo()
    {
        for (Pedido &pedido : m_pedidos) {
            if (!pedido.respondido) {
                responde(pedido);
                return;
            }
        }
    }

public Q_SLOTS:
    QDBusObjectPath PickColor(const QString &, const QVariantMap &opcoes, const QDBusMessage &chamada)
    {
        const QString caminho = abre(opcoes, chamada);
        diz(QStringLiteral("pedido ") + caminho);
        if (m_comportamento.respostas > 0) {
            QTimer::singleShot(50, this, [this, caminho] {
                for (Pedido &pedido : m_pedidos) {
                    // A closed request is answered no more.
                    if (pedido.caminho == caminho && !pedido.fechado) {
                        for (int i = 0; i < m_comportamento.respostas; ++i)
                            responde(pedido);
                    }
                }
            });
        }
        return QDBusObjectPath(caminho);
    }

    QDBusObjectPath Screenshot(const QString &, const QVariantMap &opcoes, const QDBusMessage &chamada)
    {
        const Comportamento &c = m_comportamento;
        if (c.foto.isEmpty()) {
            chamada.setDelayedReply(true);
            QDBusConnection::sessionBus().send(
                chamada.createErrorReply(QDBusError::NotSupported, QStringLiteral("Screenshot is not available")));
            return {};
        }
        const QString caminho = abre(opcoes, chamada);
        diz(QStringLiteral("foto ") + caminho + (opcoes.value(QStringLiteral("interactive")).toBool()
                                                     ? QStringLiteral(" interativa")
                                                     : QString()));
        if (c.respostasDaFoto > 0) {
            // After the reply that names the request, as the portal answers.
            QTimer::singleShot(0, this, [this, caminho] {
                for (Pedido &pedido : m_pedidos) {
                    if (pedido.caminho == caminho && !pedido.fechado)
                        respondeComFoto(pedido);
                }
            });
        }
        return QDBusObjectPath(caminho);
    }

private:
    struct Pedido;

    // The request object the portal makes for a call, at the path its
    // handle_token names.
    QString abre(const QVariantMap &opcoes, const QDBusMessage &chamada)
    {
        QString remetente = chamada.service().mid(1);
        remetente.replace(u'.', u'_');
        const QString caminho = QStringLiteral("%1/request/%2/%3")
                                    .arg(CaminhoDoPortal, remetente,
                                         opcoes.value(QStringLiteral("handle_token")).toString());
        auto *objeto = new QObject(this);
        auto *request = new Request(objeto);
        QDBusConnection::sessionBus().registerObject(caminho, objeto);
        m_pedidos.push_back({ caminho });
        connect(request, &Request::fechado, this, [this, caminho] {
            for (Pedido &pedido : m_pedidos) {
                if (pedido.caminho == caminho)
                    pedido.fechado = true;
            }
            diz(QStringLiteral("fechado ") + caminho);
        });
        return caminho;
    }

    void respondeComFoto(Pedido &pedido)
    {
        const Comportamento &c = m_comportamento;
        QVariantMap resultados;
        uint codigo = c.respostaDaFoto;
        if (codigo == 0) {
            QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/portal_substituto-XXXXXX.png"));
            arquivo.setAutoRemove(false);
            bool feito = arquivo.open();
            const QString nome = arquivo.fileName();
            arquivo.close();
            if (feito && c.foto == u"grim")
                feito = QProcess::execute(QStringLiteral("grim"), { nome }) == 0;
            else if (feito)
                feito = QFile::remove(nome) && QFile::copy(c.foto, nome);
            if (feito) {
                resultados.insert(QStringLiteral("uri"), QUrl::fromLocalFile(nome).toString());
                diz(QStringLiteral("arquivo ") + nome);
            } else {
                std::fprintf(stderr, "portal_substituto: no screenshot in %s\n", qPrintable(nome));
                codigo = 2;
            }
        }
        QDBusMessage resposta = QDBusMessage::createSignal(pedido.caminho, QStringLiteral("org.freedesktop.portal.Request"),
                                                           QStringLiteral("Response"));
        resposta << codigo << resultados;
        QDBusConnection::sessionBus().send(resposta);
        pedido.respondido = true;
        diz(QStringLiteral("respondido ") + pedido.caminho);
    }

    struct Pedido
    {
        QString caminho;
        bool fechado = false;
        bool respondido = false;
    };

    void responde(Pedido &pedido)
    {
        const Comportamento &c = m_comportamento;
        QDBusMessage resposta = QDBusMessage::createSignal(pedido.caminho, QStringLiteral("org.freedesktop.portal.Request"),
                                                           QStringLiteral("Response"));
        resposta << c.resposta;
        if (c.forma != u"sem-resultados") {
            QVariantMap resultados;
            if (c.resposta == 0 && c.forma != u"sem-cor") {
                QVariant cor;
                if (c.forma == u"cor-em-texto") {
                    cor = QStringLiteral("%1,%2,%3").arg(c.cor[0]).arg(c.cor[1]).arg(c.cor[2]);
                } else {
                    QDBusArgument estrutura;
                    estrutura.beginStructure();
                    if (c.forma == u"cor-em-inteiros")
                        estrutura << int(c.cor[0] * 255) << int(c.cor[1] * 255) << int(c.cor[2] * 255);
                    else if (c.forma == u"cor-incompleta")
                        estrutura << c.cor[0] << c.cor[1];
                    else
                        estrutura << c.cor[0] << c.cor[1] << c.cor[2];
                    estrutura.endStructure();
                    cor = QVariant::fromValue(estrutura);
                }
                resultados.insert(QStringLiteral("color"), cor);
            }
            resposta << resultados;
        }
        QDBusConnection::sessionBus().send(resposta);
        pedido.respondido = true;
        diz(QStringLiteral("respondido ") + pedido.caminho);
    }

    Comportamento m_comportamento;
    std::vector<Pedido> m_pedidos;
};

bool aparece()
{
    QDBusConnection barramento = QDBusConnection::sessionBus();
    if (!barramento.registerService(ServicoDoPortal)) {
        std::fprintf(stderr, "portal_substituto: %s\n", qPrintable(barramento.lastError().message()));
        return false;
    }
    diz(QStringLiteral("pronto"));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Comportamento comportamento;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString valor = i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i] == u"--ausente") {
            comportamento.ausente = true;
            continue;
        }
        if (args[i] == u"--versao") {
            comportamento.versao = valor.toUInt();
        } else if (args[i] == u"--resposta") {
            comportamento.resposta = valor.toUInt();
        } else if (args[i] == u"--respostas") {
            comportamento.respostas = valor.toInt();
        } else if (args[i] == u"--forma") {
            comportamento.forma = valor;
        } else if (args[i] == u"--foto") {
            comportamento.foto = valor;
        } else if (args[i] == u"--resposta-da-foto") {
            comportamento.respostaDaFoto = valor.toUInt();
        } else if (args[i] == u"--respostas-da-foto") {
            comportamento.respostasDaFoto = valor.toInt();
        } else if (args[i] == u"--cor") {
            const QStringList partes = valor.split(u',');
            for (int c = 0; c < 3 && c < partes.size(); ++c)
                comportamento.cor[c] = partes[c].toDouble();
        } else {
            std::fprintf(stderr, "portal_substituto: unknown argument %s\n", qPrintable(args[i]));
            return 2;
        }
        ++i;
    }

    QDBusConnection barramento = QDBusConnection::sessionBus();
    QObject portal;
    auto *screenshot = new Portal(&portal, comportamento);
    if (!barramento.registerObject(CaminhoDoPortal, &portal)) {
        std::fprintf(stderr, "portal_substituto: %s\n", qPrintable(barramento.lastError().message()));
        return 1;
    }
    if (!comportamento.ausente && !aparece())
        return 1;

    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray lido;
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&] {
        char bloco[256];
        const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
        if (n <= 0) {
            entrada.setEnabled(false);
            app.quit();
            return;
        }
        lido.append(bloco, n);
        qsizetype fim;
        while ((fim = lido.indexOf('\n')) >= 0) {
            const QByteArray comando = lido.left(fim).trimmed();
            lido.remove(0, fim + 1);
            if (comando == "aparece" && !aparece())
                app.exit(1);
            else if (comando == "responde")
                screenshot->respondeAoMaisAntigo();
        }
    });
    return app.exec();
}

#include "portal_substituto.moc"
