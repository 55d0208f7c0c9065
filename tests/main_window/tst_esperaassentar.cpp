#include "esperaassentar.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// The wait for the colour to settle, on its own: once per run of changes,
// with the last colour, after the colour has stayed still long enough or
// when told to end early.
class tst_EsperaAssentar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aRunOfChangesSettlesOnceOnTheLast();
    void theWaitCountsFromTheLastChange();
    void endingEarlySettlesAtOnceAndOnce();
};

void tst_EsperaAssentar::aRunOfChangesSettlesOnceOnTheLast()
{
    EsperaAssentar espera;
    espera.setEspera(0);
    QSignalSpy settles(&espera, &EsperaAssentar::assentou);
    for (qint32 cor = 0; cor < 40; ++cor)
        espera.mudou(cor);
    QVERIFY(settles.isEmpty());
    QTRY_COMPARE(settles.size(), 1);
    QCOMPARE(settles.first().first().toInt(), 39);
    QVERIFY(!espera.pendente());

    // The next change is a run of its own.
    espera.mudou(7);
    QTRY_COMPARE(settles.size(), 2);
    QCOMPARE(settles.last().first().toInt(), 7);
}

void tst_EsperaAssentar::theWaitCountsFromTheLastChange()
{
    constexpr int Espera = 100;
    EsperaAssentar espera;
    espera.setEspera(Espera);
    QSignalSpy settles(&espera, &EsperaAssentar::assentou);
    QElapsedTimer sinceTheLastChange;

    espera.mudou(1);
    // Time passes without the event loop, as during a slow repaint: the
    // wait's first timer cannot fire in between.
    QTest::qSleep(Espera / 2);
    sinceTheLastChange.start();
    espera.mudou(2);

    QTRY_COMPARE(settles.size(), 1);
    QCOMPARE(settles.first().first().toInt(), 2);
    QVERIFY2(sinceTheLastChange.elapsed() >= Espera, qPrintable(QString::number(sinceTheLastChange.elapsed())));
}

void tst_EsperaAssentar::endingEarlySettlesAtOnceAndOnce()
{
    EsperaAssentar espera;
    espera.setEspera(3600 * 1000);
    QSignalSpy settles(&espera, &EsperaAssentar::assentou);

    // Nothing waiting: nothing settles.
    espera.conclui();
    QVERIFY(settles.isEmpty());

    espera.mudou(5);
    espera.mudou(6);
    QVERIFY(espera.pendente());
    espera.conclui();
    QCOMPARE(settles.size(), 1);
    QCOMPARE(settles.first().first().toInt(), 6);
    // Ended is ended: another end settles nothing more.
    QVERIFY(!espera.pendente());
    espera.conclui();
    QCOMPARE(settles.size(), 1);
}

QTEST_GUILESS_MAIN(tst_EsperaAssentar)
#include "tst_esperaassentar.moc"
