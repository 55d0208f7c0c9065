#include "linhadecomando.h"
#include "mdlmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Help, the converter and every refusal are done before any Qt
    // application exists: they need no display.
    const LinhaDeComando::Pedido pedido = LinhaDeComando::Interpreta(argc, argv);
    if (pedido.acao != LinhaDeComando::Acao::AbreJanela)
        return LinhaDeComando::Atende(pedido);

    LinhaDeComando::PreparaTela(pedido);
    QApplication app(argc, argv);
    LinhaDeComando::TelaAberta();
    mdlMain::Main(pedido.cor);
    return QApplication::exec();
}
