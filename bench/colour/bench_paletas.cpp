// Palette files of 10,000 colours exported and imported in each format,
// the file's write and read included: the program's two groups, sixteen
// custom colours and the rest as recent ones, as the window will write
// them. After the timed loop each benchmark checks once that what it wrote
// reads back whole; a failed check ends it with an error instead of a
// number.

#include "filebytes.h"
#include "paletas.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Paletas;

constexpr int Cores = 10000;

Paleta paletaDeTeste()
{
    QList<qint32> personalizadas;
    QList<qint32> recentes;
    for (int i = 0; i < Cores; ++i) {
        // Spread over the whole cube, every component in use.
        const qint32 cor = qint32((quint32(i) * 2654435761u) & 0xFFFFFF);
        (i < 16 ? personalizadas : recentes).append(cor);
    }
    return PaletaDoPrograma(personalizadas, recentes);
}

QString caminho(const QTemporaryDir &pasta, Formato formato)
{
    return pasta.filePath(QStringLiteral("paleta.%1").arg(ExtensaoDoFormato(formato)));
}

void BM_Exporta(benchmark::State &state)
{
    const Formato formato = TodosOsFormatos[size_t(state.range(0))];
    state.SetLabel(ExtensaoDoFormato(formato).toString().toStdString());
    const Paleta paleta = paletaDeTeste();
    const QTemporaryDir pasta;
    const QString arquivo = caminho(pasta, formato);
    for (auto _ : state) {
        const std::optional<QString> falha = Runtime::SaveFileBytes(arquivo, EscrevePaleta(paleta, formato));
        benchmark::DoNotOptimize(falha);
    }
    const Runtime::FileBytes lidos = Runtime::ReadFileBytes(arquivo);
    if (!lidos.bytes || TodasAsCores(LePaleta(*lidos.bytes, formato).paleta) != TodasAsCores(paleta))
        state.SkipWithError("the file written does not read back whole");
    state.counters["cores"] = Cores;
}
BENCHMARK(BM_Exporta)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Importa(benchmark::State &state)
{
    const Formato formato = TodosOsFormatos[size_t(state.range(0))];
    state.SetLabel(ExtensaoDoFormato(formato).toString().toStdString());
    const Paleta paleta = paletaDeTeste();
    const QTemporaryDir pasta;
    const QString arquivo = caminho(pasta, formato);
    if (Runtime::SaveFileBytes(arquivo, EscrevePaleta(paleta, formato))) {
        state.SkipWithError("the palette could not be written");
        return;
    }
    PaletaLida lida;
    for (auto _ : state) {
        const Runtime::FileBytes lidos = Runtime::ReadFileBytes(arquivo);
        lida = LePaleta(lidos.bytes.value_or(QByteArray()), formato);
        benchmark::DoNotOptimize(lida);
    }
    if (lida.erro || lida.ignoradas != 0 || TodasAsCores(lida.paleta) != TodasAsCores(paleta)
        || (formato != Formato::Txt && lida.paleta != paleta))
        state.SkipWithError("the palette did not read back as written");
    state.counters["cores"] = Cores;
}
BENCHMARK(BM_Importa)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
