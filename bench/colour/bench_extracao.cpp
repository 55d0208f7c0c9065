// The 8 main colours of a 12-megapixel photograph (4000 x 3000), which must
// take under 1 s: from the decoded image, and from its JPEG file as the
// command line reads it, the decoding included. The "photograph" is made
// here: a sky, a field and a sun of smooth gradients with fine grain, so that
// nearly every pixel differs from its neighbours, as a camera's do, and no
// flat colour lets the extraction skip its clusters. After the timed loop
// each checks once that it gave 8 colours whose shares add up to 1; a
// miss ends it with an error instead of a number.

#include "extracao.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Largura = 4000;
constexpr int Altura = 3000;
constexpr int Cores = 8;

const QImage &fotografia()
{
    static const QImage imagem = [] {
        QImage img(Largura, Altura, QImage::Format_RGB32);
        quint32 grao = 1;
        for (int y = 0; y < Altura; ++y) {
            auto *linha = reinterpret_cast<QRgb *>(img.scanLine(y));
            const double v = double(y) / Altura;
            for (int x = 0; x < Largura; ++x) {
                const double u = double(x) / Largura;
                grao = grao * 1664525u + 1013904223u;
                const int ruido = int(grao >> 28) - 8;
                double r, g, b;
                if (v < 0.55 + 0.05 * std::sin(u * 9)) { // sky, lighter towards the horizon
                    r = 60 + 120 * v;
                    g = 110 + 110 * v;
                    b = 200 + 40 * v;
                } else { // field, with furrows
                    const double sulco = 0.5 + 0.5 * std::sin(u * 80 + v * 20);
                    r = 70 + 60 * sulco * (1 - v);
                    g = 100 + 80 * sulco;
                    b = 30 + 20 * u;
                }
                const double sol = std::hypot(u - 0.75, (v - 0.2) * 0.75);
                if (sol < 0.06) {
                    r = 255;
                    g = 230 - 300 * sol;
                    b = 120;
                }
                const auto canal = [ruido](double c) { return std::clamp(int(c) + ruido, 0, 255); };
                linha[x] = qRgb(canal(r), canal(g), canal(b));
            }
        }
        return img;
    }();
    return imagem;
}

bool confere(benchmark::State &state, const QList<Extracao::CorExtraida> &cores, int pedidas = Cores)
{
    double soma = 0;
    for (const Extracao::CorExtraida &c : cores)
        soma += c.parte;
    if (cores.size() != pedidas || std::abs(soma - 1) > 1e-9) {
        state.SkipWithError("the extraction did not give the colours asked for, whose shares add up to 1");
        return false;
    }
    return true;
}

// Also the most colours one may ask for, where each round costs four times
// as much.
void BM_ExtraiDaImagem(benchmark::State &state)
{
    const QImage &imagem = fotografia();
    const int pedidas = int(state.range(0));
    QList<Extracao::CorExtraida> cores;
    for (auto _ : state) {
        cores = Extracao::Extrai(imagem, pedidas);
        benchmark::DoNotOptimize(cores);
    }
    (void)confere(state, cores, pedidas);
}

void BM_ExtraiDoArquivoJpeg(benchmark::State &state)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("foto.jpg"));
    if (!pasta.isValid() || !fotografia().save(arquivo, "JPEG", 90)) {
        state.SkipWithError("the photograph could not be written as JPEG");
        return;
    }
    QList<Extracao::CorExtraida> cores;
    for (auto _ : state) {
        QImageReader leitor(arquivo);
        const QImage imagem = leitor.read();
        cores = Extracao::Extrai(imagem, Cores);
        benchmark::DoNotOptimize(cores);
    }
    (void)confere(state, cores);
}

BENCHMARK(BM_ExtraiDaImagem)->Arg(Cores)->Arg(Extracao::MaximoDeCores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtraiDoArquivoJpeg)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
