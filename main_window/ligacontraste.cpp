#include "ligacontraste.h"

#include "contagotas.h"
#include "coresrecentes.h"
#include "janelacontraste.h"

#include "messagebox.h"
#include "programa.h"

#include <QPointer>

#include <memory>

void ligaJanelaContraste(JanelaContraste *janela, const CoresRecentes &recentes)
{
    // Made at the first pick, and the window's from then on. Its colour goes
    // to the window alone: the main window's swatch and colour stay.
    auto contaGotas = std::make_shared<QPointer<ContaGotas>>();
    QObject::connect(janela, &JanelaContraste::capturaPedida, janela, [janela, contaGotas] {
        if (!*contaGotas) {
            ContaGotas *novo = criaContaGotas(janela, janela->configuracao());
            QObject::connect(novo, &ContaGotas::previa, janela, &JanelaContraste::previaDaTela);
            QObject::connect(novo, &ContaGotas::escolhida, janela, &JanelaContraste::escolhidaNaTela);
            QObject::connect(novo, &ContaGotas::cancelada, janela, &JanelaContraste::canceladaNaTela);
            QObject::connect(novo, &ContaGotas::recusada, janela, [janela] {
                janela->canceladaNaTela();
                Runtime::MsgBox(ContaGotas::motivoDaRecusa(), Runtime::vbCritical, Programa::Titulo);
            });
            *contaGotas = novo;
        }
        (*contaGotas)->inicia();
    });
    // A window that closes, with the main window or on its own, gives the
    // pointer and the keyboard back.
    QObject::connect(janela, &QDialog::finished, janela, [contaGotas] {
        if (*contaGotas)
            (*contaGotas)->cancela();
    });
    janela->setCapturaDisponivel(contaGotasDisponivel());
    // On Wayland the portal's answer may come while the window is open.
    QObject::connect(sondaDoPortal(), &SondaDoPortal::respondeu, janela, &JanelaContraste::setCapturaDisponivel);

    janela->setFonteDeRecentes([&recentes] { return recentes.cores(); });
}
