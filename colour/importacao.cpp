#include "importacao.h"

#include <algorithm>

namespace Paletas {

Importacao DivideImportacao(const Paleta &lida, qsizetype vagas)
{
    Importacao importacao;
    QList<qint32> personalizadas;
    if (EhDoPrograma(lida)) {
        personalizadas = lida.constFirst().cores;
        importacao.recentes = lida.constLast().cores;
        importacao.modoRecentes = ModoRecentes::Substituem;
    } else {
        importacao.recentes = TodasAsCores(lida);
        personalizadas = importacao.recentes;
        importacao.modoRecentes = ModoRecentes::Juntam;
    }
    importacao.personalizadas = personalizadas.first(std::clamp<qsizetype>(vagas, 0, personalizadas.size()));
    return importacao;
}

} // namespace Paletas
