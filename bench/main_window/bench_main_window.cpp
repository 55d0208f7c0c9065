// The main window's hot paths through its real widgets, on the offscreen
// platform: one slider step until every control shows the new colour, a
// hex colour accepted as the focus leaves its box, and the swatch's menu
// opened with its recent colours. Auto-copy is on (the first-run default);
// it waits for the colour to settle, so no step may touch the clipboard.
// The recorders of tests/support stand in for the clipboard and the
// message box.
//
// After the timed loop each benchmark checks once that every control shows
// the colour, that exactly one AtualizaCores ran per step, that no step
// wrote the clipboard and that the settled colour reached it (the menu: that
// it showed every colour with its swatch and changed none); a miss ends the
// benchmark with an error instead of a number.

#include "amostracor.h"
#include "coresrecentes.h"
#include "fakeruntime.h"
#include "configuracao.h"
#include "frmmain.h"

#include <benchmark/benchmark.h>

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

namespace {

QString hexText(int red, int green, int blue)
{
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// A loaded, shown and active main window with its controls found by name.
struct Window
{
    MessageBoxRecorder messages;
    ClipboardRecorder clipboard;
    Configuracao configuracao;
    std::unique_ptr<frmMain> form;
    QLineEdit *txtCor = nullptr;
    QLineEdit *txtHex = nullptr;
    std::array<QLineEdit *, 3> txtRGB {};
    std::array<QSlider *, 3> sldRGB {};
    AmostraCor *picCor = nullptr;
    qint64 updates = 0;

    // Empty when the window could not be set up; the text says why.
    QString problem;

    Window()
    {
        form = std::make_unique<frmMain>(configuracao);
        QObject::connect(form.get(), &frmMain::coresAtualizadas, form.get(), [this] { ++updates; });
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) {
            problem = QStringLiteral("the window did not become active");
            return;
        }
        txtCor = find<QLineEdit>("txtCor");
        txtHex = find<QLineEdit>("txtHex");
        picCor = find<AmostraCor>("picCor");
        for (int i = 0; i < 3; ++i) {
            txtRGB[i] = find<QLineEdit>(QStringLiteral("txtRGB(%1)").arg(i));
            sldRGB[i] = find<QSlider>(QStringLiteral("sldRGB(%1)").arg(i));
        }
        auto *copia = find<QCheckBox>("chkCopiaVlr");
        if (problem.isEmpty() && !copia->isChecked())
            problem = QStringLiteral("\"Auto copiar valor\" is not on at first run");
    }

    template <typename T>
    T *find(const QString &name)
    {
        T *child = form->findChild<T *>(name);
        if (!child && problem.isEmpty())
            problem = QStringLiteral("no control named ") + name;
        return child;
    }

    // Empty when every notation shows the colour of these components, no
    // step wrote the clipboard and, once the colour has settled, the
    // clipboard holds its decimal text once; otherwise what disagrees.
    QString disagreement(int red, int green, int blue)
    {
        if (!clipboard.operations.isEmpty())
            return QStringLiteral("the steps wrote the clipboard %1 times").arg(clipboard.operations.size());
        // The settled colour goes out once the colour has stayed still.
        (void)QTest::qWaitFor([this] { return !clipboard.operations.isEmpty(); }, 5000);
        if (clipboard.operations.size() != 1)
            return QStringLiteral("the settled colour was copied %1 times").arg(clipboard.operations.size());
        const qint32 colour = red | (green << 8) | (blue << 16);
        const QString decimal = QString::number(colour);
        if (txtCor->text() != decimal)
            return QStringLiteral("txtCor shows %1, not %2").arg(txtCor->text(), decimal);
        if (txtHex->text() != hexText(red, green, blue))
            return QStringLiteral("txtHex shows %1, not %2").arg(txtHex->text(), hexText(red, green, blue));
        const std::array<int, 3> components {red, green, blue};
        for (int i = 0; i < 3; ++i) {
            if (txtRGB[i]->text() != QString::number(components[i]))
                return QStringLiteral("txtRGB(%1) shows %2").arg(i).arg(txtRGB[i]->text());
            if (sldRGB[i]->value() != components[i])
                return QStringLiteral("sldRGB(%1) stands at %2").arg(i).arg(sldRGB[i]->value());
        }
        if (picCor->BackColor() != colour)
            return QStringLiteral("picCor shows %1, not %2").arg(picCor->BackColor()).arg(decimal);
        if (clipboard.text != decimal)
            return QStringLiteral("the clipboard holds %1, not %2").arg(clipboard.text, decimal);
        return {};
    }
};

void reportUpdates(benchmark::State &state, const Window &window, qint64 steps)
{
    state.counters["AtualizaCores_per_step"] =
        benchmark::Counter(steps ? double(window.updates) / double(steps) : 0.0);
    if (window.updates != steps)
        state.SkipWithError(qPrintable(QStringLiteral("%1 AtualizaCores calls for %2 steps")
                                           .arg(window.updates)
                                           .arg(steps)));
}

// One step of a slider by the arrow keys, alternating right and left so that
// every step is a real change.
void BM_SliderStep(benchmark::State &state)
{
    Window window;
    if (!window.problem.isEmpty()) {
        state.SkipWithError(qPrintable(window.problem));
        return;
    }
    const int channel = int(state.range(0));
    QSlider *slider = window.sldRGB[channel];
    const int start = slider->value();
    const bool firstRight = start < slider->maximum();
    bool right = firstRight;
    window.updates = 0;
    window.clipboard.operations.clear();

    for (auto _ : state) {
        QTest::keyClick(slider, right ? Qt::Key_Right : Qt::Key_Left);
        right = !right;
    }

    const qint64 steps = qint64(state.iterations());
    reportUpdates(state, window, steps);
    const QString wrong = window.disagreement(window.sldRGB[0]->value(), window.sldRGB[1]->value(),
                                              window.sldRGB[2]->value());
    if (!wrong.isEmpty())
        state.SkipWithError(qPrintable(wrong));
    const int expected = (steps % 2) ? start + (firstRight ? 1 : -1) : start;
    if (slider->value() != expected)
        state.SkipWithError(qPrintable(QStringLiteral("the slider stands at %1 after %2 steps, not %3")
                                           .arg(slider->value())
                                           .arg(steps)
                                           .arg(expected)));
}
BENCHMARK(BM_SliderStep)->ArgName("channel")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// A hex colour typed into its box and accepted when the focus moves on (to
// the red component box, as Tab would), then the focus back into the box.
void BM_HexAcceptedOnLeave(benchmark::State &state)
{
    Window window;
    if (!window.problem.isEmpty()) {
        state.SkipWithError(qPrintable(window.problem));
        return;
    }
    const std::array<QString, 2> texts {QStringLiteral("#FF8000"), QStringLiteral("#0080FF")};
    window.txtHex->setFocus(Qt::TabFocusReason);
    if (!window.txtHex->hasFocus()) {
        state.SkipWithError("the hex box does not take the focus");
        return;
    }
    window.updates = 0;
    window.clipboard.operations.clear();
    std::size_t next = 0;

    for (auto _ : state) {
        window.txtHex->setText(texts[next]);
        window.txtRGB[0]->setFocus(Qt::TabFocusReason);
        window.txtHex->setFocus(Qt::BacktabFocusReason);
        next ^= 1;
    }

    const qint64 steps = qint64(state.iterations());
    reportUpdates(state, window, steps);
    const bool lastOrange = next == 1;
    const QString wrong = lastOrange ? window.disagreement(255, 128, 0) : window.disagreement(0, 128, 255);
    if (!wrong.isEmpty())
        state.SkipWithError(qPrintable(wrong));
    if (!window.messages.messages.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("a message was shown: ") + window.messages.messages.first().prompt));
}
BENCHMARK(BM_HexAcceptedOnLeave)->Unit(benchmark::kMicrosecond);

// Counts the paints a widget receives.
class Paints final : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Turns the event loop until the widget `paints` watches has been painted
// since it counted `before`; false after two seconds.
bool waitForPaint(const Paints &paints, int before)
{
    QElapsedTimer timer;
    timer.start();
    while (paints.count == before) {
        if (timer.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// `count` colours from `next` on, none seen before: an odd multiplier
// goes through all 2^24 colours before it comes back.
QList<qint32> newColours(qint32 &next, int count)
{
    QList<qint32> colours;
    for (int i = 0; i < count; ++i)
        colours << qint32((quint32(next++) * 2654435761u) & 0xFFFFFFu);
    return colours;
}

// What the user waits for: from the right click on the swatch until the
// menu is drawn, then from the key that opens "Recentes" until it is drawn
// with its twenty colours. Returns the submenu, or null with `problem` set.
QMenu *openRecentMenu(Window &window, Paints &menuPaints, Paints &submenuPaints, QString &problem)
{
    const QPoint centre = window.picCor->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre, window.picCor->mapToGlobal(centre));
    const int menuBefore = menuPaints.count;
    QCoreApplication::sendEvent(window.picCor, &rightClick);
    auto *menu = window.form->findChild<QMenu *>(QStringLiteral("menuAmostra"));
    auto *recent = window.form->findChild<QMenu *>(QStringLiteral("menuRecentes"));
    if (!menu || !recent || !menu->isVisible()) {
        problem = QStringLiteral("the right click opened no menu with \"Recentes\"");
        return nullptr;
    }
    // The first opening makes the menu, so the counters go on it now (again
    // later, which changes nothing): its paint comes from the event loop.
    menu->installEventFilter(&menuPaints);
    recent->installEventFilter(&submenuPaints);
    if (!waitForPaint(menuPaints, menuBefore)) {
        problem = QStringLiteral("the menu was never drawn");
        return nullptr;
    }
    const int submenuBefore = submenuPaints.count;
    menu->setActiveAction(recent->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    if (!recent->isVisible() || !waitForPaint(submenuPaints, submenuBefore)) {
        problem = QStringLiteral("\"Recentes\" did not open");
        return nullptr;
    }
    return recent;
}

void closeMenus()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QCoreApplication::processEvents();
}

// Empty when `recent` shows `colours`, newest first, each with its swatch.
QString menuDisagreement(const QMenu *recent, const QList<qint32> &colours)
{
    QList<const QAction *> items;
    for (const QAction *action : recent->actions()) {
        if (action->isVisible() && !action->isSeparator())
            items << action;
    }
    if (items.size() != colours.size() + 1)
        return QStringLiteral("\"Recentes\" has %1 items for %2 colours").arg(items.size()).arg(colours.size());
    for (qsizetype i = 0; i < colours.size(); ++i) {
        const QColor colour(colours[i] & 0xFF, (colours[i] >> 8) & 0xFF, (colours[i] >> 16) & 0xFF);
        if (!items[i]->text().endsWith(colour.name(), Qt::CaseInsensitive))
            return QStringLiteral("item %1 reads %2, not %3").arg(i).arg(items[i]->text(), colour.name());
        const QImage swatch = items[i]->icon().pixmap(16).toImage();
        if (swatch.isNull() || swatch.pixelColor(swatch.rect().center()) != colour)
            return QStringLiteral("item %1 has no swatch of %2").arg(i).arg(colour.name());
    }
    return {};
}

// The swatch's menu and its "Recentes", with twenty recent colours of which
// `new` joined since the menu last opened: one after a pick, all twenty
// after a palette came in. Timed by hand from the click until both are drawn.
void BM_RecentMenuOpens(benchmark::State &state)
{
    Window window;
    if (!window.problem.isEmpty()) {
        state.SkipWithError(qPrintable(window.problem));
        return;
    }
    auto *recentColours = window.find<CoresRecentes>(QStringLiteral("coresRecentes"));
    if (!recentColours) {
        state.SkipWithError(qPrintable(window.problem));
        return;
    }
    const int fresh = int(state.range(0));
    qint32 next = 1;
    (void)recentColours->adiciona(newColours(next, CoresRecentes::Maximo));
    Paints menuPaints;
    Paints submenuPaints;
    QString problem;
    // The menu is made when first used, outside the loop.
    QMenu *recent = openRecentMenu(window, menuPaints, submenuPaints, problem);
    closeMenus();
    window.updates = 0;

    for (auto _ : state) {
        (void)recentColours->adiciona(newColours(next, fresh));
        const auto start = std::chrono::steady_clock::now();
        recent = openRecentMenu(window, menuPaints, submenuPaints, problem);
        const auto end = std::chrono::steady_clock::now();
        if (!recent)
            break;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        closeMenus();
    }

    if (!problem.isEmpty()) {
        state.SkipWithError(qPrintable(problem));
        return;
    }
    recent = openRecentMenu(window, menuPaints, submenuPaints, problem);
    const QString wrong = recent ? menuDisagreement(recent, recentColours->cores()) : problem;
    closeMenus();
    if (!wrong.isEmpty())
        state.SkipWithError(qPrintable(wrong));
    else if (window.updates != 0)
        state.SkipWithError("opening the menu changed the colour");
}
BENCHMARK(BM_RecentMenuOpens)->ArgName("new")->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same at the window's first opening of the menu, which makes it.
void BM_RecentMenuFirstOpening(benchmark::State &state)
{
    QString problem;
    for (auto _ : state) {
        auto window = std::make_unique<Window>();
        CoresRecentes *recentColours = window->problem.isEmpty()
            ? window->find<CoresRecentes>(QStringLiteral("coresRecentes")) : nullptr;
        if (!recentColours) {
            problem = window->problem;
            break;
        }
        qint32 next = 1;
        (void)recentColours->adiciona(newColours(next, CoresRecentes::Maximo));
        Paints menuPaints;
        Paints submenuPaints;
        const auto start = std::chrono::steady_clock::now();
        QMenu *recent = openRecentMenu(*window, menuPaints, submenuPaints, problem);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (recent)
            problem = menuDisagreement(recent, recentColours->cores());
        closeMenus();
        window.reset();
        if (!problem.isEmpty())
            break;
    }
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}
BENCHMARK(BM_RecentMenuFirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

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
