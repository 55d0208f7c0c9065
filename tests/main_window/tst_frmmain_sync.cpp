#include "bancada.h"

// AtualizaCores: one colour pushed into every notation, without feedback,
// then onto the clipboard when auto-copy is on.
class tst_FrmMainSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Config::limpa(); }

    void everyNotationShowsTheValue_data();
    void everyNotationShowsTheValue();
    void writesRaiseNoHandlerAndLeaveTheGuardOpen();
    void unchangedTextIsNotRewritten();
    void clipboardFollowsAutoCopy_data();
    void clipboardFollowsAutoCopy();
};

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
    QCOMPARE(b.clipboard.text, notations.section(u' ', 0, 0));

    // What the decimal box holds is what closing stores, however long.
    QVERIFY(b.form->close());
    QCOMPARE(Config::le(QStringLiteral("Cor")), notations.section(u' ', 0, 0));
}

void tst_FrmMainSync::writesRaiseNoHandlerAndLeaveTheGuardOpen()
{
    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);
    bool guardSeenClosed = true;
    // Every write inside the call finds the guard closed.
    QObject::connect(b.rgb(2), &QLineEdit::textChanged, b.form.get(),
                     [&] { guardSeenClosed = guardSeenClosed && !b.form->eventosAtivos(); });
    QObject::connect(b.slider(0), &QAbstractSlider::valueChanged, b.form.get(),
                     [&] { guardSeenClosed = guardSeenClosed && !b.form->eventosAtivos(); });

    b.form->AtualizaCores(0x102030);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().first().toInt(), 0x102030);
    QVERIFY(guardSeenClosed);
    QVERIFY(b.form->eventosAtivos());
    QCOMPARE(b.notacoes(), QStringLiteral("1056816 #302010 48/48 32/32 16/16"));
}

void tst_FrmMainSync::unchangedTextIsNotRewritten()
{
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(1234567);
    QLineEdit *decimal = b.caixa("txtCor");
    decimal->setCursorPosition(3);
    QSignalSpy decimalWrites(decimal, &QLineEdit::textChanged);
    QSignalSpy sliderWrites(b.slider(0), &QAbstractSlider::valueChanged);
    b.clipboard.operations.clear();

    b.form->AtualizaCores(1234567);
    QCOMPARE(decimalWrites.size(), 0);
    QCOMPARE(sliderWrites.size(), 0);
    QCOMPARE(decimal->cursorPosition(), 3);
    // The same value still goes to the clipboard again.
    QCOMPARE(b.clipboard.operations, QStringList({ "clear", "set:1234567" }));
}

void tst_FrmMainSync::clipboardFollowsAutoCopy_data()
{
    QTest::addColumn<bool>("autoCopy");
    QTest::addColumn<bool>("failClear");
    QTest::addColumn<bool>("failSet");
    QTest::addColumn<QStringList>("operations");

    QTest::newRow("auto-copy on") << true << false << false << QStringList({ "clear", "set:65280" });
    QTest::newRow("auto-copy off leaves the clipboard") << false << false << false << QStringList();
    QTest::newRow("clearing fails, setting is still tried") << true << true << false << QStringList({ "set:65280" });
    QTest::newRow("setting fails") << true << false << true << QStringList({ "clear" });
    QTest::newRow("clipboard held by another program") << true << true << true << QStringList();
}

void tst_FrmMainSync::clipboardFollowsAutoCopy()
{
    QFETCH(bool, autoCopy);
    QFETCH(bool, failClear);
    QFETCH(bool, failSet);
    QFETCH(QStringList, operations);

    Bancada b;
    QVERIFY(b.abre());
    b.opcao("chkCopiaVlr")->setChecked(autoCopy);
    b.clipboard.operations.clear();
    b.clipboard.failClear = failClear;
    b.clipboard.failSet = failSet;

    b.form->AtualizaCores(65280);
    QCOMPARE(b.clipboard.operations, operations);
    // A failing clipboard costs only its own step.
    QCOMPARE(b.notacoes(), QStringLiteral("65280 #00FF00 0/0 255/255 0/0"));
    QVERIFY(b.form->eventosAtivos());
}

MIRELTO_FORM_TEST_MAIN(tst_FrmMainSync)
#include "tst_frmmain_sync.moc"
