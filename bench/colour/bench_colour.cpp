// CorMaisProximaQuePassa, for which the dialog that suggests a colour has a
// budget of 1 ms per colour change, on the kinds of search it makes: a
// colour that passes already, a grey, a colour that keeps its chroma, one
// that loses chroma as it lightens (blue, where the gamut is not convex), and
// a background on which both ways reach. Each checks after its timed loop
// that the answer passes; a miss ends it with an error instead of a number.

#include "contraste.h"

#include <benchmark/benchmark.h>

namespace {

using Espacos::CorRGB;

void nearestPassing(benchmark::State &state, CorRGB cor, CorRGB fundo, double minima)
{
    std::optional<CorRGB> resultado;
    for (auto _ : state) {
        resultado = Contraste::CorMaisProximaQuePassa(cor, fundo, minima);
        benchmark::DoNotOptimize(resultado);
    }
    if (!resultado || !Contraste::Atinge(Contraste::Razao(*resultado, fundo), minima))
        state.SkipWithError("the answer does not reach the ratio");
}

constexpr CorRGB Branco{ 255, 255, 255 };
constexpr CorRGB Preto{ 0, 0, 0 };

BENCHMARK_CAPTURE(nearestPassing, passes_already, CorRGB{ 0, 0, 0 }, Branco, 4.5);
BENCHMARK_CAPTURE(nearestPassing, grey_on_white, CorRGB{ 0x77, 0x77, 0x77 }, Branco, 4.5);
BENCHMARK_CAPTURE(nearestPassing, orange_on_white, CorRGB{ 0xFF, 0x80, 0x00 }, Branco, 4.5);
BENCHMARK_CAPTURE(nearestPassing, blue_on_black, CorRGB{ 0x00, 0x00, 0xFF }, Preto, 4.5);
BENCHMARK_CAPTURE(nearestPassing, teal_on_mid_grey_both_ways, CorRGB{ 0x20, 0x70, 0x70 }, CorRGB{ 0x5A, 0x5A, 0x5A }, 3.0);

} // namespace

BENCHMARK_MAIN();
