// One picture of the capture's magnifier, shown, on the offscreen platform:
// Lupa::mostra() with the pointer one pixel on, the 15 x 15 pixels around
// it at 10x, until the window has been drawn (mostra draws before it
// returns). What a pointer's move costs the magnifier itself, apart from the
// screen's reading and the window server. After the loop each benchmark
// checks once that the window shows the last picture's middle pixel; a miss
// ends it with an error instead of a number.

#include "lupa.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

// The pixels around `pointer`, each of a colour that says where it is.
Lupa::Quadro frameAt(QPoint pointer, int side, int sample)
{
    Lupa::Quadro frame;
    frame.area = QRect(pointer - QPoint(side / 2, side / 2), QSize(side, side));
    frame.pixels = QImage(frame.area.size(), QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QPoint p = frame.area.topLeft() + QPoint(x, y);
            frame.pixels.setPixel(x, y, qRgb(p.x() & 255, p.y() & 255, 77));
        }
    }
    frame.ponteiro = pointer;
    frame.amostra = sample;
    frame.zoom = 10;
    frame.cor = QColor(frame.pixels.pixel(side / 2, side / 2));
    return frame;
}

void BM_Picture(benchmark::State &state)
{
    const int sample = int(state.range(0));
    Lupa magnifier;
    magnifier.show();
    if (!QTest::qWaitForWindowExposed(&magnifier)) {
        state.SkipWithError("the magnifier was not shown");
        return;
    }
    const int side = magnifier.pixelsPorLado(10);
    // Made before the loop, as the screen's reading makes them.
    std::vector<Lupa::Quadro> frames;
    for (int x = 0; x < 64; ++x)
        frames.push_back(frameAt(QPoint(100 + x, 200), side, sample));
    size_t i = 0;
    for (auto _ : state) {
        magnifier.mostra(frames[i % frames.size()]);
        ++i;
    }
    const Lupa::Quadro &last = frames[(i - 1) % frames.size()];
    const QImage shown = magnifier.screen()->grabWindow(magnifier.winId()).toImage();
    const QPoint middle = magnifier.blocoDe(last.ponteiro).center() / magnifier.devicePixelRatioF();
    if (shown.pixelColor(middle) != last.cor)
        state.SkipWithError("the window does not show the last picture's middle pixel");
}
BENCHMARK(BM_Picture)->ArgName("sample")->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
