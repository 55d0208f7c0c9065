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

QList<PaletaNomeada> PaletasDoArquivo(const PaletaLida &lida, Formato formato, QStringView nomeDoArquivo)
{
    QStringView base = nomeDoArquivo;
    base = base.sliced(qMax(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\')) + 1);
    if (const qsizetype ponto = base.lastIndexOf(u'.'); ponto > 0)
        base = base.first(ponto);
    const QString arquivo = base.trimmed().isEmpty() ? QStringLiteral("Paleta") : base.trimmed().toString();

    QList<PaletaNomeada> paletas;
    const auto junta = [](Grupo &destino, const Grupo &origem) {
        if (!origem.nomes.isEmpty() || !destino.nomes.isEmpty()) {
            destino.nomes.resize(destino.cores.size());
            for (qsizetype i = 0; i < origem.cores.size(); ++i)
                destino.nomes.append(origem.nomeDaCor(i));
        }
        destino.cores += origem.cores;
    };
    if (formato == Formato::Ase) {
        PaletaNomeada soltas{ arquivo, {} };
        QList<PaletaNomeada> grupos;
        for (const Grupo &grupo : lida.paleta) {
            if (grupo.nome.isEmpty()) {
                junta(soltas.cores, grupo);
                continue;
            }
            PaletaNomeada doGrupo{ arquivo + QStringLiteral(" — ") + grupo.nome, {} };
            junta(doGrupo.cores, grupo);
            grupos.append(std::move(doGrupo));
        }
        if (!soltas.cores.cores.isEmpty())
            paletas.append(std::move(soltas));
        paletas += grupos;
    } else {
        PaletaNomeada toda{ lida.nome.trimmed().isEmpty() ? arquivo : lida.nome.trimmed(), {} };
        for (const Grupo &grupo : lida.paleta)
            junta(toda.cores, grupo);
        if (!toda.cores.cores.isEmpty())
            paletas.append(std::move(toda));
    }
    return paletas;
}

} // namespace Paletas
