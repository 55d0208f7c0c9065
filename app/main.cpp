#include "atendimento.h"
#include "capturaavulsa.h"
#include "fluxospadrao.h"
#include "interpretacao.h"
#include "mdlmain.h"
#include "mensagensdoqt.h"

#include <QApplication>

#include <variant>

int main(int argc, char *argv[])
{
    // Before anything opens a file or a connection.
    FluxosPadrao::AbreOsFechados(argc > 0 ? argv[0] : nullptr);

    // Help, the converter and every refusal are done before any Qt
    // application exists: they need no display.
    const LinhaDeComando::Pedido pedido = LinhaDeComando::Interpreta(argc, argv);
    const auto *janela = std::get_if<LinhaDeComando::AbreJanela>(&pedido.comando);
    const auto *captura = std::get_if<LinhaDeComando::Captura>(&pedido.comando);
    if (!janela && !captura)
        return LinhaDeComando::Atende(pedido);

    LinhaDeComando::PreparaTela(pedido);
    QApplication app(argc, argv);
    LinhaDeComando::TelaAberta();
    if (captura)
        return mdlMain::CapturaAvulsa(captura->formato, pedido.programa);
    mdlMain::Main(janela->cor);
    return QApplication::exec();
}
