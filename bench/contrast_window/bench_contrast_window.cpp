// The contrast window's two budgets, through the real widgets on the
// offscreen platform, each until the window has painted what changed:
//
// - opening it with Ctrl+Shift+K in the main window, made anew each time
//   (its first opening in a process, with what Qt loads once, is printed
//   apart before the benchmarks);
// - a step of the main window's slider with it open, against the same step
//   with it closed: the difference is the window's work per change, APCA's
//   Lc and the ratios of the pair and of its four simulated pairs included.
//   With a background of the user's (white) the colour fails both levels:
//   the suggestions for the colour at AA and AAA and for the background at
//   AA are searched on every step too.
//
// After the timed loop each benchmark checks that the window shows the
// colour and that each step made one colour update; a miss ends it with an
// error instead of a number.

#include "fakeruntime.h"
#include "configuracao.h"
#include "frmmain.h"
#include "janelacontraste.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Counts the paints of one widget.
class ContaPinturas final : public QObject
{
public:
    int pinturas = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
};

// Turns the event loop until the counted widget has painted once more.
bool esperaPintar(ContaPinturas &contador)
{
    const int antes = contador.pinturas;
    for (int volta = 0; volta < 1000 && contador.pinturas == antes; ++volta)
        QCoreApplication::processEvents();
    return contador.pinturas > antes;
}

struct Janelas
{
    MessageBoxRecorder messages;
    ClipboardRecorder clipboard;
    Configuracao configuracao;
    std::unique_ptr<frmMain> form = std::make_unique<frmMain>(configuracao);
    QSlider *vermelho = nullptr;
    QLineEdit *txtHex = nullptr;
    qint64 atualizacoes = 0;
    QString problema;

    Janelas()
    {
        QObject::connect(form.get(), &frmMain::coresAtualizadas, form.get(), [this] { ++atualizacoes; });
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            problema = QStringLiteral("the main window did not become active");
        vermelho = form->findChild<QSlider *>(QStringLiteral("sldRGB(0)"));
        txtHex = form->findChild<QLineEdit *>(QStringLiteral("txtHex"));
        if (!vermelho || !txtHex)
            problema = QStringLiteral("the main window's controls are not there");
    }

    JanelaContraste *contraste() const { return form->findChild<JanelaContraste *>(); }

    // Opens the window with its key and waits until its ratio is painted.
    JanelaContraste *abre(ContaPinturas &contador)
    {
        // The key is the main window's while it is the active one.
        if (!form->isActiveWindow()) {
            form->activateWindow();
            if (!QTest::qWaitForWindowActive(form.get()))
                return nullptr;
        }
        QTest::keyClick(txtHex, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        JanelaContraste *janela = contraste();
        if (!janela)
            return nullptr;
        QLabel *razao = janela->findChild<QLabel *>(QStringLiteral("lblRazao"));
        razao->installEventFilter(&contador);
        return esperaPintar(contador) ? janela : nullptr;
    }
};

QString mostrado(JanelaContraste *janela, const char *nome)
{
    const QLabel *rotulo = janela->findChild<QLabel *>(QLatin1String(nome));
    return rotulo ? rotulo->text() : QString();
}

void BM_AbreComATecla(benchmark::State &state)
{
    Janelas janelas;
    if (!janelas.problema.isEmpty()) {
        state.SkipWithError(qPrintable(janelas.problema));
        return;
    }
    janelas.form->AtualizaCores(33023);
    // The first opening, with what Qt loads once, is not this benchmark's.
    {
        ContaPinturas contador;
        delete janelas.abre(contador);
    }
    for (auto _ : state) {
        state.PauseTiming();
        janelas.form->activateWindow();
        if (!QTest::qWaitForWindowActive(janelas.form.get())) {
            state.SkipWithError("the main window did not become active");
            break;
        }
        ContaPinturas contador;
        state.ResumeTiming();
        JanelaContraste *janela = janelas.abre(contador);
        state.PauseTiming();
        if (!janela || mostrado(janela, "lblRazao") != QStringLiteral("Contraste: 8,33:1")) {
            state.SkipWithError("the window did not open on the colour");
            break;
        }
        delete janela;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbreComATecla)->Unit(benchmark::kMillisecond);

// One step of the red slider, alternating right and left from 255, until
// what it changed is painted: the window's colour when it is open, the
// main window's decimal box when it is not.
void passos(benchmark::State &state, bool aberta, bool fundoDoUsuario)
{
    Janelas janelas;
    if (!janelas.problema.isEmpty()) {
        state.SkipWithError(qPrintable(janelas.problema));
        return;
    }
    janelas.form->AtualizaCores(33023);
    ContaPinturas contador;
    QWidget *pintado = janelas.form->findChild<QLineEdit *>(QStringLiteral("txtCor"));
    JanelaContraste *janela = nullptr;
    if (aberta) {
        janela = janelas.abre(contador);
        if (!janela) {
            state.SkipWithError("the window did not open");
            return;
        }
        // On white, orange fails AA: every step searches for the suggestion.
        if (fundoDoUsuario)
            (void)janela->defineFundo(16777215);
        pintado = janela->findChild<QLabel *>(QStringLiteral("lblCor"));
    }
    pintado->installEventFilter(&contador);
    QCoreApplication::processEvents();
    janelas.atualizacoes = 0;
    bool direita = false;
    bool pintou = true;
    for (auto _ : state) {
        QTest::keyClick(janelas.vermelho, direita ? Qt::Key_Right : Qt::Key_Left);
        direita = !direita;
        pintou = esperaPintar(contador) && pintou;
    }
    const qint64 n = qint64(state.iterations());
    state.counters["AtualizaCores_per_step"] = benchmark::Counter(n ? double(janelas.atualizacoes) / double(n) : 0);
    if (janelas.atualizacoes != n)
        state.SkipWithError("not one colour update per step");
    else if (!pintou)
        state.SkipWithError("a step was not painted");
    else if (janela && mostrado(janela, "lblCor") != (n % 2 ? QStringLiteral("#FE8000") : QStringLiteral("#FF8000")))
        state.SkipWithError(qPrintable(QStringLiteral("the window shows %1").arg(mostrado(janela, "lblCor"))));
    if (janela && fundoDoUsuario && mostrado(janela, "lblSugestao(0)") == u"já passa")
        state.SkipWithError("no suggestion was searched");
    if (janela)
        (void)janela->defineFundo(std::nullopt); // the next window's is the automatic one again
}

void BM_PassoComAJanelaFechada(benchmark::State &state)
{
    passos(state, false, false);
}
BENCHMARK(BM_PassoComAJanelaFechada)->Unit(benchmark::kMicrosecond);

void BM_PassoComAJanelaAberta(benchmark::State &state)
{
    passos(state, true, false);
}
BENCHMARK(BM_PassoComAJanelaAberta)->Unit(benchmark::kMicrosecond);

void BM_PassoComAJanelaAbertaESugestao(benchmark::State &state)
{
    passos(state, true, true);
}
BENCHMARK(BM_PassoComAJanelaAbertaESugestao)->Unit(benchmark::kMicrosecond);

// The first opening in a process, from the key until the ratio is painted.
void primeiraAbertura()
{
    Janelas janelas;
    if (!janelas.problema.isEmpty())
        return;
    janelas.form->AtualizaCores(33023);
    ContaPinturas contador;
    QElapsedTimer relogio;
    relogio.start();
    JanelaContraste *janela = janelas.abre(contador);
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    std::printf("First opening in this process, key to painted: %.1f ms%s\n", ms, janela ? "" : " (FAILED)");
    delete janela;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a folder of our own, empty: every window is a first run.
    QTemporaryDir settingsHome;
    qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
    QApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    primeiraAbertura();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
