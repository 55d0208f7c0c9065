#include "copiaautomatica.h"
#include "esperaassentar.h"
#include "fakeruntime.h"

#include <QSignalSpy>
#include <QTest>

// Auto-copy on its own: the clipboard is recorded, and the value it copies
// is a text the test sets, as the window's decimal box would hold it.
class tst_CopiaAutomatica : public QObject
{
    Q_OBJECT
private slots:
    void copiesOnceTheColourSettles_data();
    void copiesOnceTheColourSettles();
    void theCopyComesBeforeTheSettledColour();
    void aRestoredCopyGoesWithTheObject();
};

namespace {

struct Bancada
{
    ClipboardRecorder clipboard;
    QString texto = QStringLiteral("inicial");
    CopiaAutomatica copia{ [this] { return texto; } };
    QSignalSpy assentou{ &copia, &CopiaAutomatica::assentou };

    // The colour settles on the next turn of the event loop.
    Bancada() { espera()->setEspera(0); }
    EsperaAssentar *espera() const { return copia.findChild<EsperaAssentar *>(); }

    // Lets what waits for the event loop run: a posted call after it runs
    // once everything posted before it has.
    void gira()
    {
        bool girou = false;
        QMetaObject::invokeMethod(&copia, [&girou] { girou = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(girou);
    }

    QList<qint32> assentadas() const
    {
        QList<qint32> cores;
        for (const QList<QVariant> &sinal : assentou)
            cores << sinal.first().value<qint32>();
        return cores;
    }
};

} // namespace

void tst_CopiaAutomatica::copiesOnceTheColourSettles_data()
{
    // One step a word or two: "marca" / "desmarca" (the user ticks or
    // unticks), "restaura marcada" / "restaura desmarcada" (the window
    // opens with the box so), "muda N" (the colour N, the text N),
    // "texto T" (the text alone), "outra" (the user's own copy), "conclui",
    // "assenta" (waits until no colour waits to settle), "gira" (one turn
    // of the event loop), "ocupado" / "livre" (another program holds the
    // clipboard, or no longer). The results are taken right after the last
    // step, with no turn of the event loop but the steps'.
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QStringList>("copias");
    QTest::addColumn<QList<qint32>>("assentadas");

    const QString inicial = QStringLiteral("set:inicial");

    QTest::newRow("ticking copies at once") << QStringList{ "marca" } << QStringList{ inicial } << QList<qint32>{};
    QTest::newRow("a run of changes is copied once, when it settles")
        << QStringList{ "marca", "muda 1", "muda 2", "muda 3", "assenta", "gira" }
        << QStringList{ inicial, "set:3" } << QList<qint32>{ 3 };
    QTest::newRow("nothing is copied before the colour settles")
        << QStringList{ "marca", "muda 1", "muda 2" } << QStringList{ inicial } << QList<qint32>{};
    QTest::newRow("each settled colour is copied")
        << QStringList{ "marca", "muda 1", "assenta", "muda 2", "assenta" }
        << QStringList{ inicial, "set:1", "set:2" } << QList<qint32>{ 1, 2 };
    QTest::newRow("the value copied is the one shown as it settles")
        << QStringList{ "marca", "muda 1", "texto 2", "assenta" } << QStringList{ inicial, "set:2" }
        << QList<qint32>{ 1 };
    QTest::newRow("unticked, the colour settles without a copy")
        << QStringList{ "muda 1", "assenta" } << QStringList{} << QList<qint32>{ 1 };
    QTest::newRow("unticking drops the copy owed")
        << QStringList{ "marca", "muda 1", "desmarca", "assenta" } << QStringList{ inicial } << QList<qint32>{ 1 };
    QTest::newRow("ticking again copies at once, and not again as it settles")
        << QStringList{ "marca", "muda 1", "desmarca", "marca", "assenta" } << QStringList{ inicial, "set:1" }
        << QList<qint32>{ 1 };
    QTest::newRow("the user's own copy drops the copy owed")
        << QStringList{ "marca", "muda 1", "outra", "assenta" } << QStringList{ inicial } << QList<qint32>{ 1 };
    QTest::newRow("a change after the user's own copy is owed again")
        << QStringList{ "marca", "muda 1", "outra", "muda 2", "assenta" } << QStringList{ inicial, "set:2" }
        << QList<qint32>{ 2 };
    QTest::newRow("ending the wait copies at once, as closing does")
        << QStringList{ "marca", "muda 1", "conclui" } << QStringList{ inicial, "set:1" } << QList<qint32>{ 1 };
    QTest::newRow("ending the wait with no colour waiting does nothing")
        << QStringList{ "marca", "muda 1", "assenta", "conclui" } << QStringList{ inicial, "set:1" }
        << QList<qint32>{ 1 };
    QTest::newRow("a busy clipboard costs that copy alone")
        << QStringList{ "marca", "ocupado", "muda 1", "assenta", "livre", "muda 2", "assenta" }
        << QStringList{ inicial, "set:2" } << QList<qint32>{ 1, 2 };

    QTest::newRow("restored ticked, the copy waits for the next turn")
        << QStringList{ "restaura marcada", "texto 7" } << QStringList{} << QList<qint32>{};
    QTest::newRow("restored ticked, the copy goes out on the next turn")
        << QStringList{ "restaura marcada", "texto 7", "gira" } << QStringList{ "set:7" } << QList<qint32>{};
    QTest::newRow("restored ticked, then unticked before the next turn")
        << QStringList{ "restaura marcada", "desmarca", "gira" } << QStringList{} << QList<qint32>{};
    QTest::newRow("restored ticked, later colours are copied as they settle")
        << QStringList{ "restaura marcada", "gira", "muda 1", "assenta" } << QStringList{ inicial, "set:1" }
        << QList<qint32>{ 1 };
    QTest::newRow("the start's copy stands for a colour owed before it")
        << QStringList{ "restaura marcada", "muda 1", "gira", "assenta" } << QStringList{ "set:1" }
        << QList<qint32>{ 1 };
    QTest::newRow("restored unticked, nothing is copied")
        << QStringList{ "restaura desmarcada", "gira", "muda 1", "assenta" } << QStringList{} << QList<qint32>{ 1 };
}

void tst_CopiaAutomatica::copiesOnceTheColourSettles()
{
    QFETCH(QStringList, passos);
    QFETCH(QStringList, copias);
    QFETCH(QList<qint32>, assentadas);

    Bancada b;
    for (const QString &passo : std::as_const(passos)) {
        const QString acao = passo.section(u' ', 0, 0);
        const QString argumento = passo.section(u' ', 1);
        if (acao == u"marca") {
            b.copia.marca(true);
        } else if (acao == u"desmarca") {
            b.copia.marca(false);
        } else if (acao == u"restaura") {
            b.copia.restaura(argumento == u"marcada");
        } else if (acao == u"muda") {
            b.texto = argumento;
            b.copia.mudou(argumento.toInt());
        } else if (acao == u"texto") {
            b.texto = argumento;
        } else if (acao == u"outra") {
            b.copia.copiouOutra();
        } else if (acao == u"conclui") {
            b.copia.conclui();
        } else if (acao == u"assenta") {
            QTRY_VERIFY(!b.espera()->pendente());
        } else if (acao == u"gira") {
            b.gira();
        } else if (acao == u"ocupado" || acao == u"livre") {
            b.clipboard.failSet = acao == u"ocupado";
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + passo));
        }
    }
    QCOMPARE(b.clipboard.operations, copias);
    QCOMPARE(b.assentadas(), assentadas);
}

void tst_CopiaAutomatica::theCopyComesBeforeTheSettledColour()
{
    // What listens to the settled colour (storing it) finds it copied already.
    Bancada b;
    b.copia.marca(true);
    QStringList vistas;
    connect(&b.copia, &CopiaAutomatica::assentou, &b.copia, [&] { vistas = b.clipboard.operations; });
    b.texto = QStringLiteral("255");
    b.copia.mudou(255);
    b.copia.conclui();
    QCOMPARE(vistas, QStringList({ "set:inicial", "set:255" }));
}

void tst_CopiaAutomatica::aRestoredCopyGoesWithTheObject()
{
    // The window may go before its first turn of the event loop: the copy
    // it restored goes with it, and asks nothing of what is gone.
    ClipboardRecorder clipboard;
    bool girou = false;
    {
        QString texto = QStringLiteral("1");
        CopiaAutomatica copia([&texto] { return texto; });
        copia.restaura(true);
    }
    QObject marca;
    QMetaObject::invokeMethod(&marca, [&girou] { girou = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(girou);
    QVERIFY(clipboard.operations.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CopiaAutomatica)
#include "tst_copiaautomatica.moc"
