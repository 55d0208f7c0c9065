#include "mensagensdoqt.h"

#include "citacao.h"
#include "statusdesaida.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace LinhaDeComando {
namespace {

QtMessageHandler g_tratadorAnterior = nullptr;
QString g_programa;
bool g_captura = false;
// Until the QApplication is made. Qt may write from other threads.
std::atomic<bool> g_abrindoATela = false;

void escreveNoErro(const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), stderr);
}

// A variable's value as messages show it, which may hold any bytes.
QString valorDaVariavel(const char *nome, const QByteArray &valor)
{
    return QStringLiteral("%1=\"%2\"").arg(QLatin1StringView(nome), Citacao::Mostravel(QString::fromLocal8Bit(valor)));
}

// Qt's fatal end while the screen opens (a display that does not answer, a
// platform that cannot be loaded): Qt has written why as warnings just
// before; say it in Portuguese and end as a missing display does.
[[noreturn]] void semATela()
{
    const Ambiente ambiente = LeAmbiente();
    QStringList onde;
    if (!ambiente.display.isEmpty())
        onde << valorDaVariavel("DISPLAY", ambiente.display);
    if (!ambiente.waylandDisplay.isEmpty())
        onde << valorDaVariavel("WAYLAND_DISPLAY", ambiente.waylandDisplay);
    if (!ambiente.plataforma.isEmpty())
        onde << valorDaVariavel("QT_QPA_PLATFORM", ambiente.plataforma);
    const QString variaveis = onde.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(onde.join(u' '));
    escreveNoErro(g_captura ? QStringLiteral("%1: não foi possível abrir a tela%2 de onde capturar uma cor.\n")
                                  .arg(g_programa, variaveis)
                            : QStringLiteral("%1: não foi possível abrir a janela na tela%2. %3\n")
                                  .arg(g_programa, variaveis, SemJanelaUse(g_programa)));
    std::_Exit(StatusDeSaida::SemTela);
}

// Qt's messages repeat what it was given, an argument (-platform, -display,
// -style) or a variable, which may hold a terminal's control characters:
// they go on with those shown as codes, as every text from the user is.
void tratadorDoQt(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    if (tipo == QtFatalMsg && g_abrindoATela)
        semATela();
    constexpr qsizetype MaisLonga = 8192;
    const QString mostravel = Citacao::MostravelPorLinha(mensagem, MaisLonga);
    if (g_tratadorAnterior)
        g_tratadorAnterior(tipo, contexto, mostravel);
    else
        escreveNoErro(qFormatLogMessage(tipo, contexto, mostravel) + u'\n');
}

} // namespace

void PreparaTela(const Pedido &pedido)
{
    const auto *captura = std::get_if<Captura>(&pedido.comando);
    const auto *janela = std::get_if<AbreJanela>(&pedido.comando);
    const Plataforma plataforma = captura ? captura->plataforma : janela ? janela->plataforma : Plataforma::ComoEsta;
    if (plataforma == Plataforma::XWayland)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    g_programa = pedido.programa;
    g_captura = captura != nullptr;
    g_abrindoATela = true;
    g_tratadorAnterior = qInstallMessageHandler(tratadorDoQt);
}

void TelaAberta()
{
    g_abrindoATela = false;
}

} // namespace LinhaDeComando
