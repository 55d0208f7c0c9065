// The writers, per colour: a million colours (a fixed scatter over the
// cube, every run alike) written in one notation, each notation against
// hex, which only formats; and every notation at once, as --formato todos
// writes them. The figure to read is the time per colour; each loop checks
// after it that the last text read back as its colour.

#include "notacoes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using Notacoes::Notacao;

const std::vector<qint32> &cores()
{
    static const std::vector<qint32> lista = [] {
        std::vector<qint32> v;
        v.reserve(1000000);
        std::uint32_t x = 0x9E3779B9u;
        for (int i = 0; i < 1000000; ++i) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            v.push_back(qint32(x & 0xFFFFFF));
        }
        return v;
    }();
    return lista;
}

void umaNotacao(benchmark::State &state, Notacao notacao)
{
    const std::vector<qint32> &lista = cores();
    size_t i = 0;
    Notacoes::TextoCor texto;
    for (auto _ : state) {
        texto = Notacoes::EscreveCor(lista[i], notacao);
        benchmark::DoNotOptimize(texto);
        i = i + 1 == lista.size() ? 0 : i + 1;
    }
    const size_t ultima = i == 0 ? lista.size() - 1 : i - 1;
    if (Notacoes::LeCor(texto.vista(), Notacoes::Leitura::Geral) != lista[ultima])
        state.SkipWithError("the last text does not read back");
    state.SetItemsProcessed(state.iterations());
}

void todas(benchmark::State &state)
{
    const std::vector<qint32> &lista = cores();
    size_t i = 0;
    for (auto _ : state) {
        for (Notacao notacao : Notacoes::TodasAsNotacoes) {
            Notacoes::TextoCor texto = Notacoes::EscreveCor(lista[i], notacao);
            benchmark::DoNotOptimize(texto);
        }
        i = i + 1 == lista.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(umaNotacao, hex, Notacao::Hex);
BENCHMARK_CAPTURE(umaNotacao, hsl, Notacao::Hsl);
BENCHMARK_CAPTURE(umaNotacao, hsv, Notacao::Hsv);
BENCHMARK_CAPTURE(umaNotacao, hwb, Notacao::Hwb);
BENCHMARK_CAPTURE(umaNotacao, oklch, Notacao::Oklch);
BENCHMARK_CAPTURE(umaNotacao, lab, Notacao::Lab);
BENCHMARK_CAPTURE(umaNotacao, lch, Notacao::Lch);
BENCHMARK_CAPTURE(umaNotacao, oklab, Notacao::Oklab);
BENCHMARK_CAPTURE(umaNotacao, p3, Notacao::P3);
BENCHMARK(todas);

} // namespace

BENCHMARK_MAIN();
