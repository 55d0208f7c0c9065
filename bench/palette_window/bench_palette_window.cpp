// The budgets of "Paletas", through the real widgets on the offscreen
// platform, each until the grid has painted what changed:
//
// - opening it with Ctrl+Shift+P in a main window made anew each time, with
//   a palette of 5,414 named colours in the library (the library is read and
//   the window made at that first use): under 100 ms;
// - one keystroke in its filter, a digit typed or taken back, on that
//   palette and on one of 100,000 colours: under 16 ms;
// - the main window's start-up, until it is painted, with an empty library
//   and with both palettes in it: the same, since nothing of the library is
//   read then.
//
// After the timed loop each benchmark checks what the grid shows; a miss
// ends it with an error instead of a number.

#include "bibliotecapaletas.h"
#include "configuracao.h"
#include "fakeruntime.h"
#include "frmmain.h"
#include "janelapaletas.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr qsizetype CoresDoCatalogo = 5414;
constexpr qsizetype CoresDaMaior = BibliotecaPaletas::MaxCores;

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

bool esperaPintar(ContaPinturas &contador)
{
    const int antes = contador.pinturas;
    for (int volta = 0; volta < 1000 && contador.pinturas == antes; ++volta)
        QCoreApplication::processEvents();
    return contador.pinturas > antes;
}

// A colour chart's palette: every colour its own, each named "Tom N".
Paletas::Grupo catalogo(qsizetype cores)
{
    Paletas::Grupo grupo;
    for (qsizetype i = 0; i < cores; ++i) {
        grupo.cores << qint32((i * 2654435761u) & 0xFFFFFF);
        grupo.nomes << QStringLiteral("Tom %1").arg(i + 1);
    }
    return grupo;
}

// The library in a data folder of the process's own, holding `paletas`.
struct Biblioteca
{
    QTemporaryDir pasta;
    QString erro;

    explicit Biblioteca(std::initializer_list<std::pair<const char *, qsizetype>> paletas)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(pasta.path()));
        BibliotecaPaletas biblioteca;
        for (const auto &[nome, cores] : paletas) {
            const BibliotecaPaletas::Resultado feito = biblioteca.adiciona(QString::fromLatin1(nome), catalogo(cores));
            if (!feito.erro.isEmpty())
                erro = feito.erro;
        }
    }
};

struct Janela
{
    MessageBoxRecorder messages;
    ClipboardRecorder clipboard;
    Configuracao configuracao;
    std::unique_ptr<frmMain> form = std::make_unique<frmMain>(configuracao);

    bool mostra()
    {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    // Ctrl+Shift+P, until the grid has painted.
    JanelaPaletas *abre(ContaPinturas &contador)
    {
        QTest::keyClick(form->findChild<QLineEdit *>(QStringLiteral("txtHex")), Qt::Key_P,
                        Qt::ControlModifier | Qt::ShiftModifier);
        auto *janela = form->findChild<JanelaPaletas *>();
        if (!janela)
            return nullptr;
        grade(janela)->viewport()->installEventFilter(&contador);
        return esperaPintar(contador) ? janela : nullptr;
    }

    static QAbstractItemView *grade(JanelaPaletas *janela)
    {
        return janela->findChild<QAbstractItemView *>(QStringLiteral("grdCores"));
    }
};

void BM_AbreComATecla(benchmark::State &state)
{
    Biblioteca biblioteca{ { "Catálogo", CoresDoCatalogo } };
    if (!biblioteca.erro.isEmpty()) {
        state.SkipWithError(qPrintable(biblioteca.erro));
        return;
    }
    // The first opening in the process, with what Qt loads once, is not this benchmark's.
    {
        Janela janela;
        ContaPinturas contador;
        if (!janela.mostra() || !janela.abre(contador)) {
            state.SkipWithError("the first opening failed");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto janela = std::make_unique<Janela>();
        if (!janela->mostra()) {
            state.SkipWithError("the main window did not become active");
            break;
        }
        ContaPinturas contador;
        state.ResumeTiming();
        JanelaPaletas *paletas = janela->abre(contador);
        state.PauseTiming();
        if (!paletas || Janela::grade(paletas)->model()->rowCount() != CoresDoCatalogo) {
            state.SkipWithError("the window did not open on the palette");
            break;
        }
        janela.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbreComATecla)->Unit(benchmark::kMillisecond);

// A digit typed in the filter, then taken back, each until the grid has
// painted: the rows with "7" in their name, then all of them.
void BM_TeclaDoFiltro(benchmark::State &state)
{
    const qsizetype cores = qsizetype(state.range(0));
    Biblioteca biblioteca{ { "Cores", cores } };
    Janela janela;
    ContaPinturas contador;
    JanelaPaletas *paletas = biblioteca.erro.isEmpty() && janela.mostra() ? janela.abre(contador) : nullptr;
    if (!paletas) {
        state.SkipWithError("the window did not open");
        return;
    }
    auto *filtro = paletas->findChild<QLineEdit *>(QStringLiteral("txtFiltro"));
    paletas->activateWindow();
    if (!QTest::qWaitForWindowActive(paletas)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    bool digita = true;
    bool pintou = true;
    for (auto _ : state) {
        QTest::keyClick(filtro, digita ? Qt::Key_7 : Qt::Key_Backspace);
        digita = !digita;
        pintou = esperaPintar(contador) && pintou;
    }
    const int linhas = Janela::grade(paletas)->model()->rowCount();
    const bool filtrado = filtro->text() == QStringLiteral("7");
    if (!pintou)
        state.SkipWithError("a keystroke was not painted");
    else if (filtrado ? (linhas == 0 || linhas >= cores) : linhas != cores)
        state.SkipWithError(qPrintable(QStringLiteral("the grid shows %1 rows for \"%2\"").arg(linhas).arg(filtro->text())));
}
BENCHMARK(BM_TeclaDoFiltro)->Arg(CoresDoCatalogo)->Arg(CoresDaMaior)->Unit(benchmark::kMillisecond);

// The main window made and shown until painted; 1: with both palettes in
// the library, which must cost nothing here.
void BM_InicioDaJanelaPrincipal(benchmark::State &state)
{
    std::unique_ptr<Biblioteca> biblioteca = state.range(0)
        ? std::make_unique<Biblioteca>(std::initializer_list<std::pair<const char *, qsizetype>>{
              { "Catálogo", CoresDoCatalogo }, { "Maior", CoresDaMaior } })
        : std::make_unique<Biblioteca>(std::initializer_list<std::pair<const char *, qsizetype>>{});
    bool nada = true;
    for (auto _ : state) {
        auto janela = std::make_unique<Janela>();
        ContaPinturas contador;
        janela->form->installEventFilter(&contador);
        if (!janela->mostra() || (contador.pinturas == 0 && !esperaPintar(contador))) {
            state.SkipWithError("the main window was not painted");
            break;
        }
        state.PauseTiming();
        nada = nada && !janela->form->findChild<JanelaPaletas *>() && !janela->form->findChild<BibliotecaPaletas *>();
        janela.reset();
        state.ResumeTiming();
    }
    if (!nada)
        state.SkipWithError("start-up made the library or the window");
}
BENCHMARK(BM_InicioDaJanelaPrincipal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
