#include "bancada.h"

#include <QPointer>

#include <functional>

using Abre = std::function<void(Bancada &)>;
Q_DECLARE_METATYPE(Abre)

namespace {

void enterOn(Bancada &b, const QString &name, Qt::Key key = Qt::Key_Return, Qt::KeyboardModifiers mods = {})
{
    QWidget *control = b.controle(name);
    control->setFocus();
    QTest::keyClick(control, key, mods);
}

} // namespace

// The colour chooser: what it is opened with, what its answer does, and
// every way of opening it.
class tst_FrmMainPicking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Config::limpa(); }

    void chooserOpensOnTheCurrentColourOwnedByTheWindow();
    void confirmedColourBecomesCurrent_data();
    void confirmedColourBecomesCurrent();
    void cancelChangesNothing();
    void customColoursAreKeptBetweenPicks();
    void customColoursAreRememberedBetweenRuns_data();
    void customColoursAreRememberedBetweenRuns();
    void everyWayOfPickingOpensTheSameChooser_data();
    void everyWayOfPickingOpensTheSameChooser();
    void windowGoingAwayDuringThePick();
};

void tst_FrmMainPicking::chooserOpensOnTheCurrentColourOwnedByTheWindow()
{
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(33023);
    QTest::mouseClick(b.controle<QPushButton>("cmdSeleciona"), Qt::LeftButton);

    QCOMPARE(b.dialogs->chooseColorCalls, 1);
    const dlgapi::CHOOSECOLOR &record = *b.dialogs->lastChooseColor;
    QCOMPARE(record.lStructSize, 36u);
    QCOMPARE(Runtime::windowOf(record.hwndOwner), b.form.get());
    QCOMPARE(record.rgbResult, 33023);
    QCOMPARE(record.Flags, 0x103u); // any colour, initial colour, fully open
    QVERIFY(record.lpCustColors);
    // At the first pick the custom colours are the system colours 0 to 15.
    for (int i = 0; i < dlgapi::CustomColorCount; ++i)
        QCOMPARE(b.dialogs->lastCustomColors[size_t(i)], b.dialogs->sysColors[size_t(i)]);
}

void tst_FrmMainPicking::confirmedColourBecomesCurrent_data()
{
    QTest::addColumn<qint32>("chosen");
    QTest::addColumn<QString>("notations");

    QTest::newRow("a new colour") << qint32(0x123456) << "1193046 #563412 86/86 52/52 18/18";
    QTest::newRow("the current colour again") << qint32(33023) << "33023 #FF8000 255/255 128/128 0/0";
}

void tst_FrmMainPicking::confirmedColourBecomesCurrent()
{
    QFETCH(qint32, chosen);
    QFETCH(QString, notations);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(33023);
    b.clipboard.operations.clear();
    b.dialogs->onChooseColor = [chosen](dlgapi::CHOOSECOLOR &record) {
        record.rgbResult = chosen;
        return 1;
    };
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);
    b.controle<QPushButton>("cmdSeleciona")->click();

    QCOMPARE(calls.size(), 1);
    QCOMPARE(b.notacoes(), notations);
    QCOMPARE(b.picCor()->BackColor(), chosen);
    QTRY_COMPARE(b.clipboard.operations, QStringList({ "set:" + QString::number(chosen) }));
}

void tst_FrmMainPicking::cancelChangesNothing()
{
    Config::grava(QStringLiteral("Cor"), QStringLiteral("33023"));
    Bancada b;
    QVERIFY(b.abre());
    const QString before = b.notacoes();
    b.clipboard.operations.clear();
    b.dialogs->onChooseColor = [](dlgapi::CHOOSECOLOR &record) {
        record.rgbResult = 0x00FF00; // what the user had been trying out
        return 0;
    };
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);
    b.controle<QPushButton>("cmdSeleciona")->click();

    QCOMPARE(b.dialogs->chooseColorCalls, 1);
    QCOMPARE(calls.size(), 0);
    QCOMPARE(b.notacoes(), before);
    QCOMPARE(b.picCor()->BackColor(), 33023);
    QVERIFY(b.clipboard.operations.isEmpty());
    QCOMPARE(Config::le(QStringLiteral("Cor")), QStringLiteral("33023"));
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainPicking::customColoursAreKeptBetweenPicks()
{
    Bancada b;
    QVERIFY(b.abre());
    b.dialogs->onChooseColor = [](dlgapi::CHOOSECOLOR &record) {
        record.lpCustColors[3] = 0xABCDEF; // the user defines a custom colour, then cancels
        return 0;
    };
    b.controle<QPushButton>("cmdSeleciona")->click();
    b.dialogs->onChooseColor = nullptr;
    QTest::mouseClick(b.picCor(), Qt::LeftButton);

    QCOMPARE(b.dialogs->chooseColorCalls, 2);
    QCOMPARE(b.dialogs->lastCustomColors[3], 0xABCDEF);
    QCOMPARE(b.dialogs->lastCustomColors[4], b.dialogs->sysColors[4]);
    // The system colours were read once, for the one dialog object.
    QCOMPARE(b.dialogs->sysColorCalls, dlgapi::CustomColorCount);
}

namespace {

QString dezesseisCores(qint32 first)
{
    QStringList values;
    for (int i = 0; i < dlgapi::CustomColorCount; ++i)
        values << QString::number(first + i);
    return values.join(u' ');
}

} // namespace

void tst_FrmMainPicking::customColoursAreRememberedBetweenRuns_data()
{
    QTest::addColumn<QString>("stored");       // what an earlier run left, or <absent>
    QTest::addColumn<QList<int>>("ownSlots"); // where the first pick offers the chooser's own

    const QList<int> none;
    QList<int> all;
    for (int i = 0; i < dlgapi::CustomColorCount; ++i)
        all << i;
    QTest::newRow("sixteen colours") << dezesseisCores(100) << none;
    QTest::newRow("white and black at the ends") << "16777215 " + dezesseisCores(0).section(u' ', 1) << none;
    QTest::newRow("absent") << "<absent>" << all;
    QTest::newRow("empty") << "" << all;
    // What is sound keeps its place; the chooser fills the rest.
    QTest::newRow("fifteen colours") << dezesseisCores(100).section(u' ', 1) << QList<int>({ 15 });
    QTest::newRow("seventeen colours") << dezesseisCores(100) + " 5" << none;
    QTest::newRow("a word among them") << "100 verde " + dezesseisCores(100).section(u' ', 2) << QList<int>({ 1 });
    QTest::newRow("a value beyond white") << "16777216 " + dezesseisCores(100).section(u' ', 1) << QList<int>({ 0 });
    QTest::newRow("a negative value") << "-1 " + dezesseisCores(100).section(u' ', 1) << QList<int>({ 0 });
}

void tst_FrmMainPicking::customColoursAreRememberedBetweenRuns()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, ownSlots);

    // Options that write nothing at start: the pick is the run's first write.
    Config::grava(QStringLiteral("SempreVisivel"), QStringLiteral("0"));
    Config::grava(QStringLiteral("Copia"), QStringLiteral("0"));
    if (stored != QStringLiteral("<absent>"))
        Config::grava(QStringLiteral("CoresPersonalizadas"), stored);
    {
        Bancada b;
        QVERIFY(b.abre());
        b.dialogs->onChooseColor = [](dlgapi::CHOOSECOLOR &record) {
            record.lpCustColors[15] = 0x123456; // defined in the chooser, then cancelled
            return 0;
        };
        // Read at the first pick, not before: the start-up stays as it was.
        QCOMPARE(b.dialogs->sysColorCalls, 0);
        b.controle<QPushButton>("cmdSeleciona")->click();
        for (int i = 0; i < dlgapi::CustomColorCount; ++i) {
            const qint32 expected =
                ownSlots.contains(i) ? b.dialogs->sysColors[size_t(i)] : stored.section(u' ', i, i).toInt();
            QCOMPARE(b.dialogs->lastCustomColors[size_t(i)], expected);
        }
        QVERIFY(b.messages.messages.isEmpty());
    }
    // Whatever was there, the chooser's sixteen are stored when it returns,
    // and the next run offers them.
    const QString now = Config::le(QStringLiteral("CoresPersonalizadas")).value_or(QString());
    QCOMPARE(now.split(u' ').size(), dlgapi::CustomColorCount);
    QCOMPARE(now.section(u' ', 15, 15), QStringLiteral("1193046"));
    // The other keys are as a run without the chooser leaves them.
    QCOMPARE(Config::le(QStringLiteral("SempreVisivel")), QStringLiteral("0"));
    QCOMPARE(Config::le(QStringLiteral("Copia")), QStringLiteral("0"));
    QCOMPARE(Config::le(QStringLiteral("Cor")), std::nullopt);

    Bancada next;
    QVERIFY(next.abre());
    next.controle<QPushButton>("cmdSeleciona")->click();
    QCOMPARE(next.dialogs->lastCustomColors[15], 0x123456);
}

void tst_FrmMainPicking::everyWayOfPickingOpensTheSameChooser_data()
{
    QTest::addColumn<Abre>("open");

    QTest::newRow("click on the button") << Abre([](Bancada &b) {
        QTest::mouseClick(b.controle<QPushButton>("cmdSeleciona"), Qt::LeftButton);
    });
    QTest::newRow("click on the swatch") << Abre([](Bancada &b) { QTest::mouseClick(b.picCor(), Qt::LeftButton); });
    QTest::newRow("alt+e") << Abre([](Bancada &b) { QTest::keyClick(b.form.get(), Qt::Key_E, Qt::AltModifier); });
    QTest::newRow("enter in the decimal box") << Abre([](Bancada &b) { enterOn(b, "txtCor"); });
    QTest::newRow("enter in the hex box") << Abre([](Bancada &b) { enterOn(b, "txtHex"); });
    QTest::newRow("enter in a component box") << Abre([](Bancada &b) { enterOn(b, "txtRGB(1)"); });
    QTest::newRow("keypad enter on a slider")
        << Abre([](Bancada &b) { enterOn(b, "sldRGB(2)", Qt::Key_Enter, Qt::KeypadModifier); });
    QTest::newRow("enter on a check box") << Abre([](Bancada &b) { enterOn(b, "chkTopo"); });
    QTest::newRow("enter on the button") << Abre([](Bancada &b) { enterOn(b, "cmdSeleciona"); });
    QTest::newRow("space on the button") << Abre([](Bancada &b) { enterOn(b, "cmdSeleciona", Qt::Key_Space); });
}

void tst_FrmMainPicking::everyWayOfPickingOpensTheSameChooser()
{
    QFETCH(Abre, open);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(258);
    open(b);
    QTRY_COMPARE(b.dialogs->chooseColorCalls, 1);
    const dlgapi::CHOOSECOLOR &record = *b.dialogs->lastChooseColor;
    QCOMPARE(Runtime::windowOf(record.hwndOwner), b.form.get());
    QCOMPARE(record.rgbResult, 258);
    QCOMPARE(record.Flags, 0x103u);
    QVERIFY(b.form->isVisible());
    QCOMPARE(b.opcao("chkTopo")->Value(), 1); // Enter on it did not toggle it
}

void tst_FrmMainPicking::windowGoingAwayDuringThePick()
{
    Bancada b;
    QVERIFY(b.abre());
    QPointer<frmMain> form = b.form.release();
    b.dialogs->onChooseColor = [&form](dlgapi::CHOOSECOLOR &record) {
        delete form.data();
        record.rgbResult = 255;
        return 1;
    };
    form->findChild<QPushButton *>("cmdSeleciona")->click();
    QVERIFY(form.isNull());
    QCOMPARE(b.dialogs->chooseColorCalls, 1);
}

MIRELTO_FORM_TEST_MAIN(tst_FrmMainPicking)
#include "tst_frmmain_picking.moc"
