/*
 * Drives the real form through a Bancada and checks that one AtualizaCores call reaches the
 * decimal box, the hex text, the RGB boxes, the sliders and the swatch, then the stored setting
 * and the clipboard. Values are integers with red in the low byte, then green, then blue. Checks
 * on the notations follow the call directly, while those on copying and storing mostly wait for
 * corAssentada. The swatch tests also sample its pixels and collect accessibility events in a list
 * shared at namespace scope, which has to be cleared before the step being measured.
 */
#include "bancada.h"
#include "systemcolors.h"
#include "retalho.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QScopeGuard>

#include <cmath>
#include <functional>

// AtualizaCores: one colour pushed into every notation, without feedback;
// once it has settled, stored and, when auto-copy is on, put on the
// clipboard.
using Mudanca = std::function<void(Bancada &)>;
// Lets a std::function travel as a test data column: addColumn and QFETCH pass it through
// QVariant, which needs the type registered.
Q_DECLARE_METATYPE(Mudanca)

class tst_FrmMainSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before each test function and again before each data row. Tests here store
    // "Cor", and without the reset the next Bancada would open on the previous row's colour.
    void init() { Config::limpa(); }

    void everyNotationShowsTheValue_data();
    void everyNotationShowsTheValue();
    void writesRaiseNoHandlerAndLeaveTheGuardOpen();
    void unchangedTextIsNotRewritten();
    void settledColourIsCopiedAndStored_data();
    void settledColourIsCopiedAndStored();
    void busyClipboardCostsOnlyTheCopy();
    void swatchSaysWhatItShows_data();
    void swatchSaysWhatItShows();
    void storedValueBeyondTheColoursIsMarkedFromTheFirstPaint();
    void screenReaderHearsTheColour();
};

namespace {

// The swatch's description-changed events, as a screen reader receives them.
QList<QObject *> descricoesMudadas;
// installUpdateHandler takes a plain function pointer, so the handler can capture nothing and has
// to write to a list at namespace scope. It takes description changes from any object; the tests
// compare the sender with the swatch.
void registraEvento(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::DescriptionChanged)
        descricoesMudadas.append(event->object());
}

} // namespace

void tst_FrmMainSync::everyNotationShowsTheValue_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<qint32>("swatch");
    // Decimal, hex, then a pair of readings each for red, green and blue. 258 is 0x0102: low byte
    // 2 is red, next byte 1 is green, hence "#020100 2/2 1/1 0/0".
    QTest::addColumn<QString>("notations");

    // The swatch starts each row on orange (33023).
    QTest::newRow("white") << qint32(16777215) << qint32(16777215)
                           << "16777215 #FFFFFF 255/255 255/255 255/255";
    QTest::newRow("black") << qint32(0) << qint32(0) << "0 #000000 0/0 0/0 0/0";
    QTest::newRow("red 2, green 1") << qint32(258) << qint32(258) << "258 #020100 2/2 1/1 0/0";
    // 999999999 is 0x3B9AC9FF. The low three bytes still give 255, 201 and 154, but the top byte
    // 0x3B puts it outside the colours, so the swatch stays on orange.
    QTest::newRow("largest typed value, swatch keeps its colour")
        << qint32(999999999) << qint32(33023) << "999999999 #FFC99A 255/255 201/201 154/154";
    QTest::newRow("system colour code, shown whole")
        << qint32(0x80000005) << qint32(0x80000005) << "-2147483643 #050101 5/5 1/1 1/1";
    // The expected components follow division that truncates toward zero, not bit shifts. -256 /
    // 256 is -1, whose low byte is 255 for green; -256 / 65536 is 0 for blue, where a shift would
    // give 255. The 1/1 pairs of the system colour row come about the same way.
    QTest::newRow("negative, swatch keeps its colour")
        << qint32(-256) << qint32(33023) << "-256 #00FF00 0/0 255/255 0/0";
}

void tst_FrmMainSync::everyNotationShowsTheValue()
{
    QFETCH(qint32, value);
    QFETCH(qint32, swatch);
    QFETCH(QString, notations);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(33023);
    b.form->AtualizaCores(value);
    QCOMPARE(b.notacoes(), notations);
    QCOMPARE(b.picCor()->BackColor(), swatch);

    // What the decimal box holds is what closing copies and stores, however long.
    QVERIFY(b.form->close());
    // The first word of the notations is the decimal text, such as "-256". There is no waiting
    // here: the copy and the stored value must both be in place when close() returns.
    QCOMPARE(b.clipboard.text, notations.section(u' ', 0, 0));
    QCOMPARE(Config::le(QStringLiteral("Cor")), notations.section(u' ', 0, 0));
}

void tst_FrmMainSync::writesRaiseNoHandlerAndLeaveTheGuardOpen()
{
    Bancada b;
    QVERIFY(b.abre());
    // coresAtualizadas serves as a count of AtualizaCores calls. A handler that got past the guard
    // would call it again and make the count 2.
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);
    // The writes raise the controls' change events; with the guard closed
    // none of their handlers starts a second call.
    QSignalSpy boxWrites(b.rgb(2), &QLineEdit::textChanged);
    // Both signals are emitted only on a real change, so a count of one means one write that
    // altered the control. The colour used must therefore differ from the start-up colour in these
    // components.
    QSignalSpy sliderWrites(b.slider(0), &QAbstractSlider::valueChanged);

    // 0x102030 has three different bytes, so swapped components would show: red is 0x30 (48),
    // green 0x20 (32) and blue 0x10 (16).
    b.form->AtualizaCores(0x102030);
    QCOMPARE(boxWrites.size(), 1);
    QCOMPARE(sliderWrites.size(), 1);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().first().toInt(), 0x102030);
    QCOMPARE(b.notacoes(), QStringLiteral("1056816 #302010 48/48 32/32 16/16"));
    // And the guard is open again.
    QVERIFY(b.respondeAoUsuario());
}

void tst_FrmMainSync::unchangedTextIsNotRewritten()
{
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(1234567);
    // Waits until this colour has been copied. A copy still pending would otherwise land after the
    // list is cleared below and be mistaken for the second call's.
    QTRY_COMPARE(b.clipboard.operations.size(), 2); // start-up's copy, then this colour's
    CaixaTexto *decimal = b.caixa("txtCor");
    // QLineEdit emits no textChanged when setText is given the same text, but it does move the
    // cursor to the end. Position 3 of 7 digits is what reveals a needless rewrite.
    decimal->setCursorPosition(3);
    QSignalSpy decimalWrites(decimal, &QLineEdit::textChanged);
    QSignalSpy sliderWrites(b.slider(0), &QAbstractSlider::valueChanged);
    b.clipboard.operations.clear();

    b.form->AtualizaCores(1234567);
    QCOMPARE(decimalWrites.size(), 0);
    QCOMPARE(sliderWrites.size(), 0);
    QCOMPARE(decimal->cursorPosition(), 3);
    // The same value still goes to the clipboard again, in one set.
    QTRY_COMPARE(b.clipboard.operations, QStringList({ "set:1234567" }));
}

void tst_FrmMainSync::settledColourIsCopiedAndStored_data()
{
    QTest::addColumn<Mudanca>("change");
    // Bancada::UmaHora: only what the change does itself may end the wait.
    QTest::addColumn<int>("wait");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<qint32>("settled");

    // The QVERIFY inside these lambdas returns from the lambda only. A failure is recorded, but
    // settledColourIsCopiedAndStored goes on with its own checks.
    QTest::newRow("a run of changes is copied once, when it settles") << Mudanca([](Bancada &b) {
        for (int red = 0; red < 40; ++red)
            b.form->AtualizaCores(red);
        QVERIFY(b.clipboard.operations.isEmpty());
    }) << 0 << QStringList({ "set:39" }) << qint32(39);
    // Each key press adds 1 to green, the second byte: 30 * 256 = 7680.
    QTest::newRow("arrow key presses on a slider") << Mudanca([](Bancada &b) {
        b.slider(1)->setFocus();
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(b.slider(1), Qt::Key_Right);
        QVERIFY(b.clipboard.operations.isEmpty());
    }) << 0 << QStringList({ "set:7680" }) << qint32(7680);
    // With the wait at an hour, only releasing the slider can settle the colour in time. Green
    // ends at 80, and 80 * 256 = 20480.
    QTest::newRow("a drag is copied when it ends") << Mudanca([](Bancada &b) {
        QAbstractSlider *green = b.slider(1);
        green->setSliderDown(true);
        for (int g = 1; g <= 80; ++g)
            green->setSliderPosition(g);
        QVERIFY(b.clipboard.operations.isEmpty());
        green->setSliderDown(false);
    }) << Bancada::UmaHora << QStringList({ "set:20480" }) << qint32(20480);
    QTest::newRow("closing writes a copy still waiting") << Mudanca([](Bancada &b) {
        b.form->AtualizaCores(4660);
        b.form->close();
    }) << Bancada::UmaHora << QStringList({ "set:4660" }) << qint32(4660);
    // The wait is an hour here too, so the copy has to come from the form losing activation. The
    // other window has no parent and deletes itself on close.
    QTest::newRow("turning to another window writes a copy still waiting") << Mudanca([](Bancada &b) {
        b.form->AtualizaCores(4660);
        auto *other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        other->close();
    }) << Bancada::UmaHora << QStringList({ "set:4660" }) << qint32(4660);
    // Only the copy is dropped. The row still expects 4660 to settle and be stored, so unticking
    // must not cancel the settling itself.
    QTest::newRow("unticking auto-copy drops a copy still waiting") << Mudanca([](Bancada &b) {
        b.form->AtualizaCores(4660);
        b.opcao("chkCopiaVlr")->setChecked(false);
    }) << 0 << QStringList() << qint32(4660);
    // The check inside the change shows that ticking copies without waiting. The one after
    // settling shows that the pending wait does not add a second "set:4660".
    QTest::newRow("ticking auto-copy copies at once, and not again") << Mudanca([](Bancada &b) {
        b.opcao("chkCopiaVlr")->setChecked(false);
        b.form->AtualizaCores(4660);
        b.opcao("chkCopiaVlr")->setChecked(true);
        QCOMPARE(b.clipboard.operations, QStringList({ "set:4660" }));
    }) << 0 << QStringList({ "set:4660" }) << qint32(4660);
    QTest::newRow("auto-copy off leaves the clipboard, the colour is stored") << Mudanca([](Bancada &b) {
        b.opcao("chkCopiaVlr")->setChecked(false);
        b.form->AtualizaCores(4660);
    }) << 0 << QStringList() << qint32(4660);
}

void tst_FrmMainSync::settledColourIsCopiedAndStored()
{
    QFETCH(Mudanca, change);
    QFETCH(int, wait);
    QFETCH(QStringList, operations);
    QFETCH(qint32, settled);

    // Starts each row from black, so components the change leaves alone are 0 and the slider rows
    // give exact multiples of 256.
    Config::grava(QStringLiteral("Cor"), QStringLiteral("0"));
    Bancada b;
    // Set before the form opens and long before the change runs, so the row's wait already applies
    // to it.
    b.esperaDeAssentar(wait);
    QVERIFY(b.abre());
    b.clipboard.operations.clear(); // start-up's copy
    QSignalSpy settles(b.form.get(), &frmMain::corAssentada);

    change(b);
    // Returns at once if the change settled the colour itself, as closing does; otherwise it runs
    // the event loop until the wait ends. Its timeout is far below an hour, so an UmaHora row
    // cannot pass by waiting.
    QTRY_COMPARE(settles.size(), 1);
    QCOMPARE(settles.first().first().toInt(), settled);
    QCOMPARE(b.clipboard.operations, operations);
    // mid(4) drops the "set:" prefix, leaving "39" from "set:39". Rows that expect no copy have no
    // last entry to read.
    if (!operations.isEmpty())
        QCOMPARE(b.clipboard.text, operations.last().mid(4));
    // Stored without closing: a kill from now on loses nothing.
    QCOMPARE(Config::le(QStringLiteral("Cor")), QString::number(settled));
}

void tst_FrmMainSync::busyClipboardCostsOnlyTheCopy()
{
    Bancada b;
    QVERIFY(b.abre());
    b.clipboard.operations.clear();
    b.clipboard.failSet = true;
    QSignalSpy settles(b.form.get(), &frmMain::corAssentada);

    b.form->AtualizaCores(65280);
    // corAssentada reports that the colour settled, not that it was copied, so it must come even
    // when the clipboard refuses.
    QTRY_COMPARE(settles.size(), 1);
    QVERIFY(b.clipboard.operations.isEmpty());
    QCOMPARE(b.notacoes(), QStringLiteral("65280 #00FF00 0/0 255/255 0/0"));
    QVERIFY(b.respondeAoUsuario());

    // The next settled colour goes out once the clipboard is free again.
    b.clipboard.failSet = false;
    // The list must hold 255 alone: the refused 65280 is not retried once the clipboard is free.
    b.form->AtualizaCores(255);
    QTRY_COMPARE(b.clipboard.operations, QStringList({ "set:255" }));
}

namespace {

// As when a screen reader is listening: Qt sends accessibility events only
// then, and the platform's switch for it is Qt's private one. False where
// the platform has no accessibility.
[[nodiscard]] auto ouveComoUmLeitorDeTela(bool &ativo)
{
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ativo = platform != nullptr;
    if (platform) {
        platform->setActive(true);
        QAccessible::installUpdateHandler(registraEvento);
    }
    descricoesMudadas.clear();
    // The guard undoes both settings when it is destroyed, so the caller has to keep it in a
    // variable; a discarded result would switch accessibility off again at once. Callers declare
    // it before the Bancada, which is then destroyed first, with the handler still installed.
    return qScopeGuard([platform] {
        if (!platform)
            return;
        QAccessible::installUpdateHandler(nullptr);
        platform->setActive(false);
    });
}

// Reads the description by the route a screen reader uses, to be compared with what the swatch's
// own descricao() returns.
QString descricao(Bancada &b)
{
    return QAccessible::queryAccessibleInterface(b.picCor())->text(QAccessible::Description);
}

// For 33023 this gives "#FF8000, vermelho 255, verde 128, azul 0". QColor::name() is in lower
// case, hence toUpper().
QString textoDaCor(const QColor &cor)
{
    return QStringLiteral("%1, vermelho %2, verde %3, azul %4")
        .arg(cor.name().toUpper()).arg(cor.red()).arg(cor.green()).arg(cor.blue());
}

// How the inside of the swatch is painted, within the border every swatch
// has: the share of its pixels in `cor`, and the share far from it in every
// way the eye can tell.
struct Pintura
{
    // Both are shares from 0 to 1. They need not add up to 1, since a blended pixel at the edge of
    // a line may count as neither.
    double naCor = 0;
    double contrastante = 0;
};

Pintura pintura(AmostraCor *swatch, const QColor &cor)
{
    // Rounded up so that a border of fractional width leaves no partly covered pixels in the
    // sample. One such pixel would fail a plain swatch, which must match completely.
    const int borda = int(std::ceil(Retalho::larguraDaBorda(swatch->devicePixelRatioF())));
    const QImage image = swatch->grab(swatch->contentsRect().adjusted(borda, borda, -borda, -borda)).toImage();
    int naCor = 0;
    int contrastante = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The colour must match exactly, while contrast is judged by grey level. Orange
            // #FF8000 has grey 151, so black (0) and white (255) are both at least 100 away and
            // count as standing out.
            if (pixel.rgb() == cor.rgb())
                ++naCor;
            else if (qAbs(qGray(pixel.rgb()) - qGray(cor.rgb())) >= 100)
                ++contrastante;
        }
    }
    // Uses the image's own size, not the widget's: on a scaled display the grab holds more pixels
    // than the logical rectangle.
    const double area = double(image.width()) * image.height();
    return { naCor / area, contrastante / area };
}

// A hatch shows the colour between its lines, in a colour that stands
// out from it; otherwise the colour fills the swatch.
QString problemaDaPintura(AmostraCor *swatch, const QColor &cor, bool hachurada)
{
    const Pintura p = pintura(swatch, cor);
    // A plain swatch needs every sampled pixel in the colour. A hatched one needs at least 30% in
    // the colour and 15% standing out, which leaves room for blended pixels.
    const bool certo = hachurada ? p.naCor >= 0.3 && p.contrastante >= 0.15 : p.naCor == 1.0;
    if (certo)
        return QString();
    // The text goes to QVERIFY2 as the failure message; an empty string means the painting is
    // right.
    return QStringLiteral("%1 %2: %3% in the colour, %4% standing out")
        .arg(hachurada ? "hatched" : "plain", cor.name())
        .arg(qRound(p.naCor * 100))
        .arg(qRound(p.contrastante * 100));
}

} // namespace

void tst_FrmMainSync::swatchSaysWhatItShows_data()
{
    QTest::addColumn<QList<qint32>>("values");
    QTest::addColumn<QString>("description"); // %1: the colour it paints, as the palette has it
    QTest::addColumn<qint32>("kept");        // the colour painted, as BackColor
    QTest::addColumn<bool>("hatched");
    QTest::addColumn<int>("events");          // description changes from the last value

    const QString fora = QStringLiteral("valor %1 fora da faixa de cores; a amostra mantém %2");
    // A plain colour ends with the nearest name; what stands for a refused
    // value or a system colour names none.
    const QString laranja = QStringLiteral("#FF8000, vermelho 255, verde 128, azul 0");
    const QString laranjaComNome = laranja + QStringLiteral("; nome mais próximo: darkorange");
    QTest::newRow("a plain colour") << QList<qint32>{ 0, 33023 } << laranjaComNome << 33023 << false << 1;
    QTest::newRow("the same colour again") << QList<qint32>{ 33023, 33023 } << laranjaComNome << 33023 << false
                                           << 0;
    // 0x00A5FF is red 255, green 165, blue 0, exactly orange, so the text says "nome" instead of
    // "nome mais próximo".
    QTest::newRow("a named colour's own") << QList<qint32>{ 0, 0x00A5FF }
                                          << "#FFA500, vermelho 255, verde 165, azul 0; nome: orange" << 0x00A5FF
                                          << false << 1;
    QTest::newRow("largest typed value") << QList<qint32>{ 33023, 999999999 }
                                         << fora.arg(999999999).arg(laranja) << 33023 << true << 1;
    // 16777216 is 0x01000000. Its three colour bytes are all 0, yet it must be refused, not
    // painted black.
    QTest::newRow("top byte set") << QList<qint32>{ 33023, 16777216 } << fora.arg(16777216).arg(laranja) << 33023
                                  << true << 1;
    QTest::newRow("minus one") << QList<qint32>{ 33023, -1 } << fora.arg(-1).arg(laranja) << 33023 << true << 1;
    QTest::newRow("past the system colours") << QList<qint32>{ 33023, qint32(0x80000019) }
                                             << fora.arg(qint32(0x80000019)).arg(laranja) << 33023 << true << 1;
    // The swatch looks the same after both refusals, but the description quotes the value, so the
    // second one must still raise an event.
    QTest::newRow("another refused value") << QList<qint32>{ 33023, 999999999, -1 }
                                           << fora.arg(-1).arg(laranja) << 33023 << true << 1;
    QTest::newRow("a plain colour after a refused one") << QList<qint32>{ 33023, 999999999, 258 }
                                                        << "#020100, vermelho 2, verde 1, azul 0; nome mais próximo: black"
                                                        << 258 << false << 1;
    // BackColor is 33023 throughout, so a comparison of colours alone would miss this change. The
    // hatch must go and the description must change all the same.
    QTest::newRow("the kept colour after a refused one") << QList<qint32>{ 33023, 999999999, 33023 } << laranjaComNome
                                                         << 33023 << false << 1;
    // -2147483633 is 0x8000000F, system colour 15. Its RGB depends on the palette in use, so %1
    // stays open until the test fills it in.
    QTest::newRow("system colour: button face") << QList<qint32>{ 33023, -2147483633 }
                                                << "cor do sistema COLOR_BTNFACE: %1" << -2147483633 << false
                                                << 1;
    QTest::newRow("a system colour after a refused value") << QList<qint32>{ 33023, -1, qint32(0x80000005) }
                                                           << "cor do sistema COLOR_WINDOW: %1"
                                                           << qint32(0x80000005) << false << 1;
}

void tst_FrmMainSync::swatchSaysWhatItShows()
{
    QFETCH(QList<qint32>, values);
    QFETCH(QString, description);
    QFETCH(qint32, kept);
    QFETCH(bool, hatched);
    QFETCH(int, events);

    bool accessible = false;
    const auto restore = ouveComoUmLeitorDeTela(accessible);
    Bancada b;
    QVERIFY(b.abre());
    for (qint32 value : values) {
        // Cleared before each value, so that only events from the last one are left to count.
        descricoesMudadas.clear();
        b.form->AtualizaCores(value);
    }

    // Both disagreements stay: the swatch paints what it can, the boxes
    // show the value's components.
    QCOMPARE(b.picCor()->BackColor(), kept);
    const QColor painted = Runtime::colorFromValue(kept).value();
    QCOMPARE(b.caixa("txtCor")->text(), QString::number(values.last()));
    // Only the system colour rows still hold %1. Calling arg() on a text without a place marker
    // would make Qt print a warning.
    const QString expected =
        description.contains(QLatin1String("%1")) ? description.arg(textoDaCor(painted)) : description;
    QCOMPARE(b.picCor()->descricao(), expected);
    // The decimal box says what the swatch cannot show; nothing for a plain colour.
    const bool plain = values.last() >= 0 && values.last() <= 16777215;
    // The plain range is 0 to 0xFFFFFF. System colour codes are negative as qint32, so they get
    // the tooltip although the swatch can paint them.
    QCOMPARE(b.caixa("txtCor")->toolTip(), plain ? QString() : expected);

    const QString problem = problemaDaPintura(b.picCor(), painted, hatched);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    if (accessible) {
        QCOMPARE(descricao(b), expected);
        QCOMPARE(descricoesMudadas.size(), events);
        // first() must not be called on an empty list, which is what the row with no events
        // leaves.
        if (events)
            QCOMPARE(descricoesMudadas.first(), b.picCor());
    }
}

void tst_FrmMainSync::storedValueBeyondTheColoursIsMarkedFromTheFirstPaint()
{
    Config::grava(QStringLiteral("Cor"), QStringLiteral("999999999"));

    // What the swatch says when it is first painted.
    struct OnPaint : QObject
    {
        QStringList said;
        // An event filter runs before the widget handles the event, so this records the
        // description in force as painting begins. Returning false lets the paint go ahead.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                said << static_cast<AmostraCor *>(watched)->descricao();
            return false;
        }
    } onPaint;
    Bancada b;
    // Installed before the form opens, or the first paint could be missed. onPaint is declared
    // before the Bancada and so outlives the swatch it watches.
    b.picCor()->installEventFilter(&onPaint);
    QVERIFY(b.abre());
    QTRY_VERIFY(!onPaint.said.isEmpty());
    const QString expected =
        QStringLiteral("valor 999999999 fora da faixa de cores; a amostra mantém #FFFFFF, vermelho 255, verde 255, azul 255");
    // Only the first entry counts: a description put right after the first paint would still fail.
    QCOMPARE(onPaint.said.first(), expected);
    QCOMPARE(b.notacoes(), QStringLiteral("999999999 #FFC99A 255/255 201/201 154/154"));
    QCOMPARE(b.caixa("txtCor")->toolTip(), expected);
    const QString problem = problemaDaPintura(b.picCor(), Qt::white, true);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void tst_FrmMainSync::screenReaderHearsTheColour()
{
    bool accessible = false;
    const auto restore = ouveComoUmLeitorDeTela(accessible);
    if (!accessible)
        QSKIP("this platform has no accessibility");

    Bancada b;
    QVERIFY(b.abre());
    // Qt's accessibility cache owns both interfaces, so the test must not delete them.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(b.form.get());
    QAccessibleInterface *swatch = QAccessible::queryAccessibleInterface(b.picCor());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(swatch->role(), QAccessible::Graphic);
    QCOMPARE(swatch->text(QAccessible::Name), QStringLiteral("Cor resultante"));

    descricoesMudadas.clear();
    b.form->AtualizaCores(33023);
    QCOMPARE(swatch->text(QAccessible::Description),
             QStringLiteral("#FF8000, vermelho 255, verde 128, azul 0; nome mais próximo: darkorange"));
    // Comparing the whole list demands exactly one event and also rules out description changes
    // from other widgets.
    QCOMPARE(descricoesMudadas, QList<QObject *>({ b.picCor() }));
}

// Supplies main() for the test. The .moc include after it is needed because a class with Q_OBJECT
// is declared in a .cpp file.
MIRELTO_FORM_TEST_MAIN(tst_FrmMainSync)
#include "tst_frmmain_sync.moc"
