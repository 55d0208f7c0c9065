#include "ligacontraste.h"

#include "contagotas.h"
#include "janelacontraste.h"

#include "programa.h"
#include "settingsstore.h"
#include "storedvalues.h"

#include <QPointer>

#include <memory>

namespace {

// The recent colours as the settings hold them, newest first: decimal
// values separated by blanks. Anything else gives none.
QList<qint32> coresRecentes()
{
    const QString texto =
        Runtime::GetSetting(Programa::Empresa, Programa::Titulo, Programa::Chave::Recentes, QString());
    return Runtime::parseColorList(texto, 0, 64).value_or(QList<qint32>());
}

} // namespace

void ligaJanelaContraste(JanelaContraste *janela)
{
    // Made at the first pick, and the window's from then on.
    auto contaGotas = std::make_shared<QPointer<ContaGotas>>();
    QObject::connect(janela, &JanelaContraste::capturaPedida, janela, [janela, contaGotas] {
        if (!*contaGotas) {
            ContaGotas *novo = criaContaGotas(janela);
            QObject::connect(novo, &ContaGotas::previa, janela, &JanelaContraste::previaDaTela);
            QObject::connect(novo, &ContaGotas::escolhida, janela, &JanelaContraste::escolhidaNaTela);
            QObject::connect(novo, &ContaGotas::cancelada, janela, &JanelaContraste::canceladaNaTela);
            *contaGotas = novo;
        }
        (*contaGotas)->inicia();
    });
    janela->setCapturaDisponivel(contaGotasDisponivel());
    // On Wayland the portal's answer may come while the window is open.
    QObject::connect(sondaDoPortal(), &SondaDoPortal::respondeu, janela, &JanelaContraste::setCapturaDisponivel);

    janela->setFonteDeRecentes(coresRecentes);
}
