#include "capturaavulsa.h"

#include "captura.h"
#include "citacao.h"
#include "configuracao.h"
#include "fabricadecaptura.h"
#include "conversor.h"
#include "fimexterno.h"
#include "statusdesaida.h"

#include "mirelto_version.h"
#include "programa.h"
#include "systemcolors.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace mdlMain {

int CapturaAvulsa(Conversor::Formato formato, const QString &programa)
{
    QCoreApplication::setOrganizationName(Programa::Empresa);
    QCoreApplication::setApplicationName(Programa::Titulo);
    // The portal knows the program by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRELTO_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);

    // Platforms with no screen of their own, only the program's windows.
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == u"offscreen" || plataforma == u"minimal") {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QStringLiteral("%1: não há de onde capturar uma cor: a plataforma \"%2\" do Qt "
                                                   "não lê a tela.")
                                        .arg(programa, Citacao::Mostravel(plataforma))));
        return StatusDeSaida::SemTela;
    }

    // The magnifier's zoom and sample are kept as the window's pick keeps
    // them; a write that fails is told once, at the end, as the window
    // tells it.
    Configuracao configuracao;
    QString falhaAoGravar;
    QObject::connect(&configuracao, &Configuracao::falhaAoGravar, qApp,
                     [&](const QString &mensagem) { falhaAoGravar = mensagem; });
    int status = StatusDeSaida::Cancelada;
    const std::unique_ptr<Captura> captura(criaCaptura(nullptr, configuracao));
    QObject::connect(captura.get(), &Captura::escolhida, qApp, [&](const QColor &cor) {
        status = Conversor::ConverteUma(Runtime::valueFromColor(cor), formato, stdout, stderr, programa);
        QCoreApplication::exit();
    });
    QObject::connect(captura.get(), &Captura::cancelada, qApp, [] { QCoreApplication::exit(); });
    QObject::connect(captura.get(), &Captura::recusada, qApp, [&] {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(programa),
                     qUtf8Printable(Conversor::EmMinuscula(Captura::motivoDaRecusa())));
        status = StatusDeSaida::CapturaImpedida;
        QCoreApplication::exit();
    });
    // An end from outside gives up the pick, the pointer and the keyboard
    // with it.
    aoPedidoDeFim(captura.get(), [&] { captura->cancela(); });
    // From inside the event loop, which a refusal at once must end.
    QTimer::singleShot(0, captura.get(), [&] { captura->inicia(); });
    QApplication::exec();
    if (!falhaAoGravar.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(programa), qUtf8Printable(falhaAoGravar));
    return status;
}

} // namespace mdlMain
