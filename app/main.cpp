#include "capturaavulsa.h"
#include "fluxospadrao.h"
#include "linhadecomando.h"
#include "mdlmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything opens a file or a connection.
    FluxosPadrao::AbreOsFechados(argc > 0 ? argv[0] : nullptr);

    // Help, the converter and every refusal are done before any Qt
    // application exists: they need no display.
    using LinhaDeComando::Acao;
    const LinhaDeComando::Pedido pedido = LinhaDeComando::Interpreta(argc, argv);
    if (pedido.acao != Acao::AbreJanela && pedido.acao != Acao::Captura)
        return LinhaDeComando::Atende(pedido);

    LinhaDeComando::PreparaTela(pedido);
    QApplication app(argc, argv);
    LinhaDeComando::TelaAberta();
    if (pedido.acao == Acao::Captura)
        return mdlMain::CapturaAvulsa(pedido.formato, pedido.programa);
    mdlMain::Main(pedido.cor);
    return QApplication::exec();
}
