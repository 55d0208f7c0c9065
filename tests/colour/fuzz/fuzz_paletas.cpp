// libFuzzer target for Paletas::LePaleta. The first byte picks the format,
// the rest is the file. Invariants: no input crashes a reader or makes it
// read out of bounds (the sanitizers watch); every colour read is a plain
// one; each problem lies inside the file; a file in the wrong format gives
// nothing else; and what was read, written in any format, reads back with
// the same colours and no problem, the program's own two groups included.

#include "paletas.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace Paletas;

[[noreturn]] void falha(const char *formato, const char *como, const QString &detalhe = QString())
{
    std::fprintf(stderr, "%s: %s %s\n", formato, como, qPrintable(detalhe));
    std::abort();
}

void confere(QByteArrayView bytes, Formato formato)
{
    const QByteArray nome = ExtensaoDoFormato(formato).toLatin1();
    const PaletaLida lida = LePaleta(bytes, formato);

    const qint64 linhas = qint64(bytes.count('\n')) + 1;
    const auto dentro = [&](const Problema &problema) {
        return problema.unidade == Unidade::Byte ? problema.posicao >= 0 && problema.posicao <= bytes.size()
                                                 : problema.posicao >= 1 && problema.posicao <= linhas;
    };
    if (lida.erro) {
        if (!lida.paleta.isEmpty() || !lida.problemas.isEmpty() || lida.ignoradas != 0)
            falha(nome, "an error with entries read");
        if (!dentro(*lida.erro))
            falha(nome, "an error outside the file:", lida.erro->texto());
        return;
    }
    if (lida.problemas.size() != qMin(lida.ignoradas, MaxProblemas))
        falha(nome, "problems kept and counted disagree");
    for (const QList<Problema> &lista : { lida.problemas, lida.avisos }) {
        for (const Problema &problema : lista) {
            if (!dentro(problema))
                falha(nome, "a problem outside the file:", problema.texto());
        }
    }
    const QList<qint32> cores = TodasAsCores(lida.paleta);
    for (qint32 cor : cores) {
        if (cor < 0 || cor > 0xFFFFFF)
            falha(nome, "a colour that is no plain colour:", QString::number(cor));
    }

    for (Formato outro : TodosOsFormatos) {
        const QByteArray outroNome = ExtensaoDoFormato(outro).toLatin1();
        const PaletaLida volta = LePaleta(EscrevePaleta(lida.paleta, outro), outro);
        if (volta.erro || volta.ignoradas != 0)
            falha(outroNome, "what was read does not read back:",
                  volta.erro ? volta.erro->texto() : volta.problemas.value(0).texto());
        if (TodasAsCores(volta.paleta) != cores)
            falha(outroNome, "what was read reads back with other colours");
        // Names may change on the way: .css makes properties of them.
        const auto semNomes = [](Paleta paleta) {
            for (Grupo &grupo : paleta)
                grupo.nomes.clear();
            return paleta;
        };
        if (outro != Formato::Txt && EhDoPrograma(lida.paleta) && semNomes(volta.paleta) != semNomes(lida.paleta))
            falha(outroNome, "the program's groups do not read back as they were");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Formato formato = TodosOsFormatos[data[0] % TodosOsFormatos.size()];
    confere(QByteArrayView(data + 1, qsizetype(size - 1)), formato);
    return 0;
}
