// Palette files of 10,000 colours exported and imported in each format,
// the file's write and read included: the program's two groups, sixteen
// custom colours and the rest as recent ones, as the window will write
// them. After the timed loop each benchmark checks once that what it wrote
// reads back whole; a failed check ends it with an error instead of a
// number.
//
// Then .ase files as large as a reading takes, made of the blocks that cost
// a reader most for their bytes: millions of empty groups, or a group for
// each colour. Their peak resident memory is measured in a process of its
// own (this program again, as "bench_paletas --le-ase FILE"), which reads
// as the command line does; it must stay within 64 MiB and three times the
// file's size.

#include "filebytes.h"
#include "paletas.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

extern char **environ;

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

// ---- Large .ase files ------------------------------------------------------

struct Blocos
{
    QByteArray bytes;

    Blocos &u16(quint16 v)
    {
        bytes += char(v >> 8);
        bytes += char(v & 0xFF);
        return *this;
    }
    Blocos &u32(quint32 v) { return u16(quint16(v >> 16)).u16(quint16(v & 0xFFFF)); }
    Blocos &bloco(quint16 tipo, const QByteArray &dados)
    {
        u16(tipo).u32(quint32(dados.size()));
        bytes += dados;
        return *this;
    }
};

enum class Forma { GruposVazios, UmGrupoPorCor };

struct AseGrande
{
    QByteArray bytes;
    qint64 cores = 0;
};

// As many repeats of the shape's blocks as MaxFileBytes holds.
AseGrande aseGrande(Forma forma)
{
    Blocos repetido;
    constexpr int blocosPorVez = 2;
    qint64 coresPorVez = 0;
    if (forma == Forma::GruposVazios) {
        // A group named "" (its NUL alone), then its end.
        repetido.bloco(0xC001, Blocos().u16(1).u16(0).bytes).bloco(0xC002, {});
    } else {
        // A group named "G", then a grey without a name.
        Blocos cor;
        cor.u16(0).bytes += "Gray";
        cor.u32(0x3F000000); // 0.5f
        repetido.bloco(0xC001, Blocos().u16(1).u16('G').bytes).bloco(0x0001, cor.bytes);
        coresPorVez = 1;
    }
    constexpr qsizetype Cabecalho = 12;
    const qsizetype vezes = (Runtime::MaxFileBytes - Cabecalho) / repetido.bytes.size();
    AseGrande ase;
    Blocos cabecalho;
    cabecalho.bytes = "ASEF";
    cabecalho.u16(1).u16(0).u32(quint32(vezes * blocosPorVez));
    ase.bytes.reserve(Cabecalho + vezes * repetido.bytes.size());
    ase.bytes += cabecalho.bytes;
    for (qsizetype i = 0; i < vezes; ++i)
        ase.bytes += repetido.bytes;
    ase.cores = vezes * coresPorVez;
    return ase;
}

// The reading of "--le-ase FILE": the file's colours as the command line
// takes them, and on standard output how many colours and entries skipped.
int leAse(const char *arquivo)
{
    const Runtime::FileBytes lidos = Runtime::ReadFileBytes(QString::fromLocal8Bit(arquivo));
    if (!lidos.bytes)
        return 1;
    const PaletaLida lida = LePaleta(*lidos.bytes, Formato::Ase);
    const QList<qint32> cores = TodasAsCores(lida.paleta);
    std::printf("%lld %lld\n", qlonglong(cores.size()), qlonglong(lida.ignoradas));
    return lida.erro ? 1 : 0;
}

struct Pico
{
    long kib = -1; // -1: the reading failed
    qint64 cores = 0;
    qint64 ignoradas = 0;
};

Pico picoDaLeitura(const QString &arquivo, const QString &saida)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    const QByteArray nomeDaSaida = QFile::encodeName(saida);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, nomeDaSaida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char programa[] = "/proc/self/exe";
    char opcao[] = "--le-ase";
    char *argv[] = { programa, opcao, const_cast<char *>(nome.constData()), nullptr };
    Pico pico;
    pid_t pid = 0;
    int status = 0;
    rusage uso{};
    const bool rodou = posix_spawn(&pid, programa, &acoes, nullptr, argv, environ) == 0
        && wait4(pid, &status, 0, &uso) == pid;
    posix_spawn_file_actions_destroy(&acoes);
    if (!rodou || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return pico;
    QFile resultado(saida);
    long long cores = 0;
    long long ignoradas = 0;
    if (!resultado.open(QIODevice::ReadOnly)
        || std::sscanf(resultado.readAll().constData(), "%lld %lld", &cores, &ignoradas) != 2)
        return pico;
    pico.kib = uso.ru_maxrss;
    pico.cores = cores;
    pico.ignoradas = ignoradas;
    return pico;
}

void BM_ImportaAseGrande(benchmark::State &state)
{
    const Forma forma = Forma(state.range(0));
    state.SetLabel(forma == Forma::GruposVazios ? "grupos vazios" : "um grupo por cor");
    const QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("grande.ase"));
    qint64 tamanho = 0;
    qint64 cores = 0;
    {
        const AseGrande ase = aseGrande(forma);
        QFile gravado(arquivo);
        if (!gravado.open(QIODevice::WriteOnly) || gravado.write(ase.bytes) != ase.bytes.size()) {
            state.SkipWithError("the file could not be written");
            return;
        }
        tamanho = ase.bytes.size();
        cores = ase.cores;
    }
    PaletaLida lida;
    for (auto _ : state) {
        const Runtime::FileBytes lidos = Runtime::ReadFileBytes(arquivo);
        lida = LePaleta(lidos.bytes.value_or(QByteArray()), Formato::Ase);
        benchmark::DoNotOptimize(lida);
    }
    if (lida.erro || lida.ignoradas != 0 || TodasAsCores(lida.paleta).size() != cores) {
        state.SkipWithError("the file did not read whole");
        return;
    }

    const Pico pico = picoDaLeitura(arquivo, pasta.filePath(QStringLiteral("lidas.txt")));
    const double mib = 1024.0 * 1024.0;
    const double limite = 64.0 + 3.0 * double(tamanho) / mib;
    state.counters["arquivo_MiB"] = double(tamanho) / mib;
    state.counters["pico_MiB"] = double(pico.kib) / 1024.0;
    state.counters["limite_MiB"] = limite;
    if (pico.kib < 0 || pico.cores != cores || pico.ignoradas != 0)
        state.SkipWithError("the reading in a process of its own failed");
    else if (double(pico.kib) / 1024.0 > limite)
        state.SkipWithError("the reading's peak memory is past 64 MiB and three times the file");
}
BENCHMARK(BM_ImportaAseGrande)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--le-ase") == 0)
        return leAse(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
