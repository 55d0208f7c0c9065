#include "captura.h"

QString Captura::motivoDaRecusa()
{
    return QStringLiteral("Não foi possível capturar a cor da tela: outro programa está usando o mouse ou o "
                          "teclado.");
}
