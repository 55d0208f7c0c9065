#include "ligacontraste.h"

#include "capturaparajanela.h"
#include "coresrecentes.h"
#include "fabricadecaptura.h"
#include "janelacontraste.h"
#include "sondadoportal.h"
#include "transferenciadecores.h"

#include "clipboard.h"

void ligaJanelaContraste(JanelaContraste *janela, CoresRecentes &recentes)
{
    // The window's own, for its colour or its background: a background
    // picked goes to the window alone, and the main window's swatch stays.
    auto *captura = new CapturaParaJanela(janela, janela->configuracao());
    QObject::connect(janela, &JanelaContraste::capturaPedida, captura, &CapturaParaJanela::inicia);
    QObject::connect(captura, &CapturaParaJanela::previa, janela, &JanelaContraste::previaDaTela);
    QObject::connect(captura, &CapturaParaJanela::escolhida, janela, &JanelaContraste::escolhidaNaTela);
    QObject::connect(captura, &CapturaParaJanela::cancelada, janela, &JanelaContraste::canceladaNaTela);
    // A window that closes, with the main window or on its own, gives the
    // pointer and the keyboard back.
    QObject::connect(janela, &QDialog::finished, captura, &CapturaParaJanela::cancela);
    janela->setCapturaDisponivel(capturaDisponivel());
    // On Wayland the portal's answer may come while the window is open.
    QObject::connect(sondaDoPortal(), &SondaDoPortal::respondeu, janela, &JanelaContraste::setCapturaDisponivel);

    // Ctrl+Shift+V there reads the clipboard as the main window does.
    QObject::connect(janela, &JanelaContraste::colagemPedida, janela, [janela] {
        janela->colaCor(TransferenciaDeCores::corDosDados(Runtime::Clipboard::GetData()));
    });

    janela->setRecentes(recentes);
}
