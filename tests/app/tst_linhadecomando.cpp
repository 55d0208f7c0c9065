#include "interpretacao.h"

#include <QTest>

#include <variant>
#include <vector>

using LinhaDeComando::Ambiente;
using LinhaDeComando::Plataforma;

Q_DECLARE_METATYPE(LinhaDeComando::Plataforma)

// Where a window run starts, decided before QApplication exists.
class tst_LinhaDeComando : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escolhePlataforma_data();
    void escolhePlataforma();
    void argumentoQueNaoEhUtf8EhRecusado_data();
    void argumentoQueNaoEhUtf8EhRecusado();
};

void tst_LinhaDeComando::escolhePlataforma_data()
{
    QTest::addColumn<QByteArray>("plataforma"); // QT_QPA_PLATFORM
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");    // WAYLAND_DISPLAY
    QTest::addColumn<QStringList>("argumentos"); // after the program's name
    QTest::addColumn<Plataforma>("esperada");

    const QStringList nenhum;
    QTest::newRow("Wayland and X, no platform named: XWayland")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << nenhum << Plataforma::XWayland;
    QTest::newRow("platform named in the environment")
        << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << nenhum << Plataforma::ComoEsta;
    QTest::newRow("platform named by -platform")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0")
        << QStringList{ "-platform", "wayland" } << Plataforma::ComoEsta;
    QTest::newRow("platform named by --platform")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0")
        << QStringList{ "--platform", "wayland" } << Plataforma::ComoEsta;
    QTest::newRow("-platform after -- is no option")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0")
        << QStringList{ "--", "-platform", "wayland" } << Plataforma::XWayland;
    QTest::newRow("X alone") << QByteArray() << QByteArray(":0") << QByteArray() << nenhum << Plataforma::ComoEsta;
    QTest::newRow("Wayland alone")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << nenhum << Plataforma::ComoEsta;
    QTest::newRow("no display at all") << QByteArray() << QByteArray() << QByteArray() << nenhum << Plataforma::SemTela;
    QTest::newRow("no display, a colour given")
        << QByteArray() << QByteArray() << QByteArray() << QStringList{ "#FF8000" } << Plataforma::SemTela;
    QTest::newRow("no display variable, but -display")
        << QByteArray() << QByteArray() << QByteArray() << QStringList{ "-display", ":1" } << Plataforma::ComoEsta;
    QTest::newRow("Wayland and -display: XWayland")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QStringList{ "-display", ":1" }
        << Plataforma::XWayland;
    QTest::newRow("no display, offscreen named")
        << QByteArray("offscreen") << QByteArray() << QByteArray() << nenhum << Plataforma::ComoEsta;
    QTest::newRow("no display, -platform offscreen")
        << QByteArray() << QByteArray() << QByteArray() << QStringList{ "-platform", "offscreen" }
        << Plataforma::ComoEsta;
}

void tst_LinhaDeComando::escolhePlataforma()
{
    QFETCH(QByteArray, plataforma);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QStringList, argumentos);
    QFETCH(Plataforma, esperada);

    const Ambiente ambiente{ plataforma, display, wayland };
    QCOMPARE(LinhaDeComando::EscolhePlataforma(ambiente, QStringList{ "mirelto" } + argumentos), esperada);

    // Where Qt finds its desktop without these variables, nothing is refused.
    Ambiente semVariaveis = ambiente;
    semVariaveis.telaPorVariaveis = false;
    QCOMPARE(LinhaDeComando::EscolhePlataforma(semVariaveis, QStringList{ "mirelto" } + argumentos),
             Plataforma::ComoEsta);
}

void tst_LinhaDeComando::argumentoQueNaoEhUtf8EhRecusado_data()
{
    QTest::addColumn<QList<QByteArray>>("argumentos"); // after the program's name
    QTest::addColumn<bool>("recusado");

    QTest::newRow("a palette whose name is Latin-1")
        << QList<QByteArray>{ "--paleta", "cora\xe7\xe3o.gpl" } << true;
    QTest::newRow("an export whose name holds a stray byte")
        << QList<QByteArray>{ "--paleta", "a.gpl", "--exportar", "out\xfe.txt" } << true;
    QTest::newRow("a colour with a stray byte") << QList<QByteArray>{ "--converter", "#FF8000\xff" } << true;
    QTest::newRow("UTF-8 names are names") << QList<QByteArray>{ "--paleta", "cora\xc3\xa7\xc3\xa3o.gpl" } << false;
    QTest::newRow("help is help") << QList<QByteArray>{ "--help", "\xff" } << false;
}

void tst_LinhaDeComando::argumentoQueNaoEhUtf8EhRecusado()
{
    QFETCH(QList<QByteArray>, argumentos);
    QFETCH(bool, recusado);

    QByteArray programa("mirelto");
    std::vector<char *> argv{ programa.data() };
    for (QByteArray &argumento : argumentos)
        argv.push_back(argumento.data());
    argv.push_back(nullptr);
    const LinhaDeComando::Pedido pedido = LinhaDeComando::Interpreta(int(argv.size() - 1), argv.data());
    const auto *recusa = std::get_if<LinhaDeComando::Recusa>(&pedido.comando);
    const bool comoUtf8 = recusa && recusa->mensagem.contains(QStringLiteral("não é texto em UTF-8"));
    QCOMPARE(comoUtf8, recusado);
    if (recusado)
        QCOMPARE(recusa->status, 2);
}

QTEST_APPLESS_MAIN(tst_LinhaDeComando)
#include "tst_linhadecomando.moc"
