#include "bancada.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QScopeGuard>

#include <functional>

// AtualizaCores: one colour pushed into every notation, without feedback;
// once it has settled, stored and, when auto-copy is on, put on the
// clipboard.
using Mudanca = std::function<void(Bancada &)>;
Q_DECLARE_METATYPE(Mudanca)

class tst_FrmMainSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Config::limpa(); }

    void everyNotationShowsTheValue_data();
    void everyNotationShowsTheValue();
    void writesRaiseNoHandlerAndLeaveTheGuardOpen();
    void unchangedTextIsNotRewritten();
    void settledColourIsCopiedAndStored_data();
    void settledColourIsCopiedAndStored();
    void busyClipboardCostsOnlyTheCopy();
    void screenReaderHearsTheColour();
};

namespace {

// The swatch's description-changed events, as a screen reader receives them.
QList<QObject *> descricoesMudadas;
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
    QTest::addColumn<QString>("notations");

    // The swatch starts each row on orange (33023).
    QTest::newRow("white") << qint32(16777215) << qint32(16777215)
                           << "16777215 #FFFFFF 255/255 255/255 255/255";
    QTest::newRow("black") << qint32(0) << qint32(0) << "0 #000000 0/0 0/0 0/0";
    QTest::newRow("red 2, green 1") << qint32(258) << qint32(258) << "258 #020100 2/2 1/1 0/0";
    QTest::newRow("largest typed value, swatch keeps its colour")
        << qint32(999999999) << qint32(33023) << "999999999 #FFC99A 255/255 201/201 154/154";
    QTest::newRow("system colour code, shown whole")
        << qint32(0x80000005) << qint32(0x80000005) << "-2147483643 #050101 5/5 1/1 1/1";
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
    QCOMPARE(b.clipboard.text, notations.section(u' ', 0, 0));
    QCOMPARE(Config::le(QStringLiteral("Cor")), notations.section(u' ', 0, 0));
}

void tst_FrmMainSync::writesRaiseNoHandlerAndLeaveTheGuardOpen()
{
    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);
    // Every write inside the call finds the guard closed.
    int writes = 0;
    int writesWithTheGuardOpen = 0;
    const auto seen = [&] {
        ++writes;
        if (b.form->eventosAtivos())
            ++writesWithTheGuardOpen;
    };
    QObject::connect(b.rgb(2), &QLineEdit::textChanged, b.form.get(), seen);
    QObject::connect(b.slider(0), &QAbstractSlider::valueChanged, b.form.get(), seen);

    b.form->AtualizaCores(0x102030);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().first().toInt(), 0x102030);
    QCOMPARE(writes, 2);
    QCOMPARE(writesWithTheGuardOpen, 0);
    QVERIFY(b.form->eventosAtivos());
    QCOMPARE(b.notacoes(), QStringLiteral("1056816 #302010 48/48 32/32 16/16"));
}

void tst_FrmMainSync::unchangedTextIsNotRewritten()
{
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(1234567);
    QTRY_COMPARE(b.clipboard.operations.size(), 2); // start-up's copy, then this colour's
    CaixaTexto *decimal = b.caixa("txtCor");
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

    QTest::newRow("a run of changes is copied once, when it settles") << Mudanca([](Bancada &b) {
        for (int red = 0; red < 40; ++red)
            b.form->AtualizaCores(red);
        QVERIFY(b.clipboard.operations.isEmpty());
    }) << 0 << QStringList({ "set:39" }) << qint32(39);
    QTest::newRow("arrow key presses on a slider") << Mudanca([](Bancada &b) {
        b.slider(1)->setFocus();
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(b.slider(1), Qt::Key_Right);
        QVERIFY(b.clipboard.operations.isEmpty());
    }) << 0 << QStringList({ "set:7680" }) << qint32(7680);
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
    QTest::newRow("turning to another window writes a copy still waiting") << Mudanca([](Bancada &b) {
        b.form->AtualizaCores(4660);
        auto *other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        other->close();
    }) << Bancada::UmaHora << QStringList({ "set:4660" }) << qint32(4660);
    QTest::newRow("unticking auto-copy drops a copy still waiting") << Mudanca([](Bancada &b) {
        b.form->AtualizaCores(4660);
        b.opcao("chkCopiaVlr")->setChecked(false);
    }) << 0 << QStringList() << qint32(4660);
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

    Config::grava(QStringLiteral("Cor"), QStringLiteral("0"));
    Bancada b;
    b.esperaDeAssentar(wait);
    QVERIFY(b.abre());
    b.clipboard.operations.clear(); // start-up's copy
    QSignalSpy settles(b.form.get(), &frmMain::corAssentada);

    change(b);
    QTRY_COMPARE(settles.size(), 1);
    QCOMPARE(settles.first().first().toInt(), settled);
    QCOMPARE(b.clipboard.operations, operations);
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
    QTRY_COMPARE(settles.size(), 1);
    QVERIFY(b.clipboard.operations.isEmpty());
    QCOMPARE(b.notacoes(), QStringLiteral("65280 #00FF00 0/0 255/255 0/0"));
    QVERIFY(b.form->eventosAtivos());

    // The next settled colour goes out once the clipboard is free again.
    b.clipboard.failSet = false;
    b.form->AtualizaCores(255);
    QTRY_COMPARE(b.clipboard.operations, QStringList({ "set:255" }));
}

void tst_FrmMainSync::screenReaderHearsTheColour()
{
    // As when a screen reader is listening: Qt sends accessibility events
    // only then, and the platform's switch for it is Qt's private one.
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        QSKIP("this platform has no accessibility");
    platform->setActive(true);
    QAccessible::installUpdateHandler(registraEvento);
    const auto restore = qScopeGuard([platform] {
        QAccessible::installUpdateHandler(nullptr);
        platform->setActive(false);
    });

    Bancada b;
    QVERIFY(b.abre());
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(b.form.get());
    QAccessibleInterface *swatch = QAccessible::queryAccessibleInterface(b.picCor());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(swatch->role(), QAccessible::Graphic);
    QCOMPARE(swatch->text(QAccessible::Name), QStringLiteral("Cor resultante"));

    descricoesMudadas.clear();
    b.form->AtualizaCores(33023);
    QCOMPARE(swatch->text(QAccessible::Description), QStringLiteral("#FF8000, vermelho 255, verde 128, azul 0"));
    QCOMPARE(descricoesMudadas, QList<QObject *>({ b.picCor() }));

    // The same colour again, or one the swatch refuses, changes nothing it says.
    b.form->AtualizaCores(33023);
    b.form->AtualizaCores(999999999);
    QCOMPARE(descricoesMudadas.size(), 1);
    QCOMPARE(swatch->text(QAccessible::Description), QStringLiteral("#FF8000, vermelho 255, verde 128, azul 0"));

    // A system colour is told as the palette shows it.
    b.form->AtualizaCores(qint32(0x80000005));
    const QColor shown = b.picCor()->palette().color(QPalette::Base);
    QCOMPARE(swatch->text(QAccessible::Description),
             QStringLiteral("%1, vermelho %2, verde %3, azul %4")
                 .arg(shown.name().toUpper()).arg(shown.red()).arg(shown.green()).arg(shown.blue()));
    QCOMPARE(descricoesMudadas.size(), 2);
}

MIRELTO_FORM_TEST_MAIN(tst_FrmMainSync)
#include "tst_frmmain_sync.moc"
