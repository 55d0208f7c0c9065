#include "ligacontraste.h"

#include "captura.h"
#include "fabricadecaptura.h"
#include "sondadoportal.h"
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
    auto captura = std::make_shared<QPointer<Captura>>();
    QObject::connect(janela, &JanelaContraste::capturaPedida, janela, [janela, captura] {
        if (!*captura) {
            Captura *novo = criaCaptura(janela);
            QObject::connect(novo, &Captura::previa, janela, &JanelaContraste::previaDaTela);
            QObject::connect(novo, &Captura::escolhida, janela, &JanelaContraste::escolhidaNaTela);
            QObject::connect(novo, &Captura::cancelada, janela, &JanelaContraste::canceladaNaTela);
            QObject::connect(novo, &Captura::recusada, janela, [janela] {
                janela->canceladaNaTela();
                Runtime::MsgBox(Captura::motivoDaRecusa(), Runtime::vbCritical, Programa::Titulo);
            });
            *captura = novo;
        }
        (*captura)->inicia();
    });
    // A window that closes, with the main window or on its own, gives the
    // pointer and the keyboard back.
    QObject::connect(janela, &QDialog::finished, janela, [captura] {
        if (*captura)
            (*captura)->cancela();
    });
    janela->setCapturaDisponivel(capturaDisponivel());
    // On Wayland the portal's answer may come while the window is open.
    QObject::connect(sondaDoPortal(), &SondaDoPortal::respondeu, janela, &JanelaContraste::setCapturaDisponivel);

    janela->setFonteDeRecentes([&recentes] { return recentes.cores(); });
}
