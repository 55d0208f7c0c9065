#include "configuracao.h"
#include "coresrecentes.h"
#include "ownconfigfolder.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <numeric>

using Cores = QList<qint32>;

namespace {

// `count` colours from `first` up.
Cores seguidas(qint32 first, int count)
{
    Cores cores(count);
    std::iota(cores.begin(), cores.end(), first);
    return cores;
}

// A list with what it writes recorded, one entry per write.
struct Lista
{
    QList<Cores> escritas;
    Configuracao configuracao;
    CoresRecentes recentes{ &configuracao };

    explicit Lista(const Cores &guardadas)
    {
        recentes.carrega(guardadas);
        QObject::connect(&configuracao, &Configuracao::gravacaoPedida, &configuracao,
                         [this] { escritas << configuracao.recentes(); });
    }
};

} // namespace

Q_DECLARE_METATYPE(std::function<void(CoresRecentes &)>)

// The recent colours on their own: what joins, in which order, what is
// written and when.
class tst_CoresRecentes : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    void addingKeepsTwentyDistinctNewestFirst_data();
    void addingKeepsTwentyDistinctNewestFirst();
    void aPaletteGoesOnTopInItsOrderWrittenOnce_data();
    void aPaletteGoesOnTopInItsOrderWrittenOnce();
    void loadingKeepsWhatCouldBeStoredAndWritesNothing_data();
    void loadingKeepsWhatCouldBeStoredAndWritesNothing();
    void restoringReplacesTheListWrittenOnce_data();
    void restoringReplacesTheListWrittenOnce();
    void clearingWritesOnceWhenThereWasSomething();
    void aClearingIsUndoneUntilTheListChanges_data();
    void aClearingIsUndoneUntilTheListChanges();
};

void tst_CoresRecentes::addingKeepsTwentyDistinctNewestFirst_data()
{
    QTest::addColumn<Cores>("stored");
    QTest::addColumn<Cores>("added"); // one at a time
    QTest::addColumn<Cores>("expected");
    QTest::addColumn<int>("writes");

    QTest::newRow("newest first") << Cores() << Cores({ 1, 2, 3 }) << Cores({ 3, 2, 1 }) << 3;
    QTest::newRow("one already there moves to the top") << Cores({ 1, 2, 3 }) << Cores({ 3 }) << Cores({ 3, 1, 2 })
                                                        << 1;
    QTest::newRow("the top one again changes and writes nothing") << Cores({ 1, 2, 3 }) << Cores({ 1, 1 })
                                                                   << Cores({ 1, 2, 3 }) << 0;
    QTest::newRow("the twenty-first pushes the oldest out")
        << seguidas(100, 20) << Cores({ 500 }) << Cores({ 500 }) + seguidas(100, 19) << 1;
    QTest::newRow("an old one back from a full list") << seguidas(100, 20) << Cores({ 119 })
                                                      << Cores({ 119 }) + seguidas(100, 19) << 1;
    QTest::newRow("black and white are colours") << Cores() << Cores({ 0, 16777215 }) << Cores({ 16777215, 0 }) << 2;
    QTest::newRow("values that are no plain colour stay out")
        << Cores({ 1 }) << Cores({ -1, 16777216, qint32(0x8000000F), 999999999 }) << Cores({ 1 }) << 0;
}

void tst_CoresRecentes::addingKeepsTwentyDistinctNewestFirst()
{
    QFETCH(Cores, stored);
    QFETCH(Cores, added);
    QFETCH(Cores, expected);
    QFETCH(int, writes);

    Lista lista(stored);
    QSignalSpy changes(&lista.recentes, &CoresRecentes::mudaram);
    int changed = 0;
    for (const qint32 cor : added)
        changed += lista.recentes.adiciona(cor) ? 1 : 0;
    QCOMPARE(lista.recentes.cores(), expected);
    QCOMPARE(changed, writes);
    QCOMPARE(lista.escritas.size(), writes);
    QCOMPARE(changes.size(), writes);
    if (writes)
        QCOMPARE(lista.escritas.last(), expected);
}

void tst_CoresRecentes::aPaletteGoesOnTopInItsOrderWrittenOnce_data()
{
    QTest::addColumn<Cores>("stored");
    QTest::addColumn<Cores>("palette");
    QTest::addColumn<Cores>("expected");

    QTest::newRow("above what was there") << Cores({ 1, 2, 3 }) << Cores({ 7, 8 }) << Cores({ 7, 8, 1, 2, 3 });
    QTest::newRow("ten thousand: the file's first twenty") << Cores({ 1, 2 }) << seguidas(1000, 10000)
                                                           << seguidas(1000, 20);
    QTest::newRow("above a full list") << seguidas(100, 20) << Cores({ 7, 8 })
                                       << Cores({ 7, 8 }) + seguidas(100, 18);
    QTest::newRow("repeats in the file count where first seen") << Cores() << Cores({ 5, 6, 5, 7, 6 })
                                                                << Cores({ 5, 6, 7 });
    QTest::newRow("colours already there move up in the file's order")
        << Cores({ 1, 2, 3, 4 }) << Cores({ 3, 1 }) << Cores({ 3, 1, 2, 4 });
    QTest::newRow("values that are no plain colour are skipped")
        << Cores({ 1 }) << Cores({ -1, 4, 16777216, 5 }) << Cores({ 4, 5, 1 });
    QTest::newRow("what is on top already, in its order") << Cores({ 1, 2, 3 }) << Cores({ 1, 2 })
                                                          << Cores({ 1, 2, 3 });
    QTest::newRow("an empty palette") << Cores({ 1 }) << Cores() << Cores({ 1 });
}

void tst_CoresRecentes::aPaletteGoesOnTopInItsOrderWrittenOnce()
{
    QFETCH(Cores, stored);
    QFETCH(Cores, palette);
    QFETCH(Cores, expected);

    Lista lista(stored);
    QSignalSpy changes(&lista.recentes, &CoresRecentes::mudaram);
    const bool changed = expected != stored;
    QCOMPARE(lista.recentes.adiciona(palette), changed);
    QCOMPARE(lista.recentes.cores(), expected);
    QCOMPARE(lista.escritas, changed ? QList<Cores>({ expected }) : QList<Cores>());
    QCOMPARE(changes.size(), changed ? 1 : 0);
}

void tst_CoresRecentes::loadingKeepsWhatCouldBeStoredAndWritesNothing_data()
{
    QTest::addColumn<Cores>("stored");
    QTest::addColumn<Cores>("expected");

    QTest::newRow("as written") << Cores({ 3, 2, 1 }) << Cores({ 3, 2, 1 });
    QTest::newRow("nothing") << Cores() << Cores();
    // Edited by hand: what the list could not have held is left out.
    QTest::newRow("a repeat keeps its first place") << Cores({ 1, 2, 1, 3 }) << Cores({ 1, 2, 3 });
    QTest::newRow("more than twenty keeps the newest") << seguidas(100, 25) << seguidas(100, 20);
    QTest::newRow("no plain colour") << Cores({ 1, -1, 16777216 }) << Cores({ 1 });
}

void tst_CoresRecentes::loadingKeepsWhatCouldBeStoredAndWritesNothing()
{
    QFETCH(Cores, stored);
    QFETCH(Cores, expected);

    Lista lista({ 9 });
    QSignalSpy changes(&lista.recentes, &CoresRecentes::mudaram);
    lista.recentes.carrega(stored);
    QCOMPARE(lista.recentes.cores(), expected);
    QVERIFY(lista.escritas.isEmpty());
    // What shows the list follows a load too.
    QCOMPARE(changes.size(), 1);
}

void tst_CoresRecentes::restoringReplacesTheListWrittenOnce_data()
{
    QTest::addColumn<Cores>("stored");
    QTest::addColumn<Cores>("restored");
    QTest::addColumn<Cores>("expected");

    QTest::newRow("another list") << Cores({ 1, 2, 3 }) << Cores({ 7, 8 }) << Cores({ 7, 8 });
    QTest::newRow("the same colours in another order") << Cores({ 1, 2, 3 }) << Cores({ 3, 2, 1 })
                                                       << Cores({ 3, 2, 1 });
    QTest::newRow("an empty one") << Cores({ 1, 2 }) << Cores() << Cores();
    QTest::newRow("the list as it is") << Cores({ 1, 2 }) << Cores({ 1, 2 }) << Cores({ 1, 2 });
    // From a file edited by hand.
    QTest::newRow("more than twenty, repeats and no plain colours")
        << Cores({ 1 }) << Cores({ 5, -1, 5 }) + seguidas(100, 30) << Cores({ 5 }) + seguidas(100, 19);
}

void tst_CoresRecentes::restoringReplacesTheListWrittenOnce()
{
    QFETCH(Cores, stored);
    QFETCH(Cores, restored);
    QFETCH(Cores, expected);

    Lista lista(stored);
    QSignalSpy changes(&lista.recentes, &CoresRecentes::mudaram);
    const bool changed = expected != stored;
    QCOMPARE(lista.recentes.restaura(restored), changed);
    QCOMPARE(lista.recentes.cores(), expected);
    QCOMPARE(lista.escritas, changed ? QList<Cores>({ expected }) : QList<Cores>());
    QCOMPARE(changes.size(), changed ? 1 : 0);
}

void tst_CoresRecentes::clearingWritesOnceWhenThereWasSomething()
{
    Lista lista({ 1, 2 });
    QVERIFY(lista.recentes.limpa());
    QVERIFY(lista.recentes.vazia());
    QVERIFY(!lista.recentes.limpa());
    QCOMPARE(lista.escritas, QList<Cores>({ Cores() }));
}

using Passo = std::function<void(CoresRecentes &)>;

void tst_CoresRecentes::aClearingIsUndoneUntilTheListChanges_data()
{
    QTest::addColumn<Passo>("depois");   // between the clearing and its undoing
    QTest::addColumn<bool>("desfeita");  // the list came back
    QTest::addColumn<Cores>("expected"); // the list at the end

    const Passo nada = [](CoresRecentes &) {};
    QTest::newRow("at once") << nada << true << Cores({ 1, 2 });
    // Nothing joins: the list is still as the clearing left it.
    QTest::newRow("after a system colour left out")
        << Passo([](CoresRecentes &r) { QVERIFY(!r.adiciona(-2147483633)); }) << true << Cores({ 1, 2 });
    QTest::newRow("after a second clearing of nothing")
        << Passo([](CoresRecentes &r) { QVERIFY(!r.limpa()); }) << true << Cores({ 1, 2 });
    QTest::newRow("not after a new colour") << Passo([](CoresRecentes &r) { QVERIFY(r.adiciona(7)); }) << false
                                            << Cores({ 7 });
    QTest::newRow("not after one of the cleared colours again")
        << Passo([](CoresRecentes &r) { QVERIFY(r.adiciona(2)); }) << false << Cores({ 2 });
    QTest::newRow("not after a palette restored")
        << Passo([](CoresRecentes &r) { QVERIFY(r.restaura(Cores({ 8, 9 }))); }) << false << Cores({ 8, 9 });
    QTest::newRow("not after the settings read again")
        << Passo([](CoresRecentes &r) { r.carrega(Cores({ 5 })); }) << false << Cores({ 5 });
    QTest::newRow("once only") << Passo([](CoresRecentes &r) { QVERIFY(r.desfazLimpeza()); }) << false
                               << Cores({ 1, 2 });
}

void tst_CoresRecentes::aClearingIsUndoneUntilTheListChanges()
{
    QFETCH(Passo, depois);
    QFETCH(bool, desfeita);
    QFETCH(Cores, expected);

    Lista lista({ 1, 2 });
    QVERIFY(!lista.recentes.podeDesfazerLimpeza());
    QVERIFY(lista.recentes.limpa());
    QVERIFY(lista.recentes.podeDesfazerLimpeza());
    depois(lista.recentes);
    const qsizetype antes = lista.escritas.size();
    QCOMPARE(lista.recentes.podeDesfazerLimpeza(), desfeita);
    QCOMPARE(lista.recentes.desfazLimpeza(), desfeita);
    QCOMPARE(lista.recentes.cores(), expected);
    // An undoing is stored, in one write.
    QCOMPARE(lista.escritas.mid(antes), desfeita ? QList<Cores>({ expected }) : QList<Cores>());
    QVERIFY(!lista.recentes.podeDesfazerLimpeza());
}

QTEST_GUILESS_MAIN(tst_CoresRecentes)
#include "tst_coresrecentes.moc"
