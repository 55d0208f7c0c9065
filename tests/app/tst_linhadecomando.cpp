#include "conversor.h"
#include "linhadecomando.h"

#include <QTest>

using LinhaDeComando::Ambiente;
using LinhaDeComando::Plataforma;

Q_DECLARE_METATYPE(LinhaDeComando::Plataforma)

// Where a window run starts, decided before QApplication exists; and how a
// message quotes what the user gave.
class tst_LinhaDeComando : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escolhePlataforma_data();
    void escolhePlataforma();
    void mostravel_data();
    void mostravel();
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

void tst_LinhaDeComando::mostravel_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    const QString x39(39, u'x');
    const QString x40(40, u'x');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a pair of surrogates
    QTest::newRow("plain") << QStringLiteral("laranja") << QStringLiteral("laranja");
    QTest::newRow("blanks around dropped") << QStringLiteral(" \t laranja\u00A0\r") << QStringLiteral("laranja");
    QTest::newRow("40 characters, not cut") << x40 << x40;
    QTest::newRow("41 characters, cut") << x40 + u'y' << x40 + u'…';
    QTest::newRow("blanks around do not count") << QStringLiteral("  ") + x40 + QStringLiteral("  ") << x40;
    QTest::newRow("escape, C0") << QStringLiteral("a\x1b[2Jb") << QStringLiteral("a\\x1B[2Jb");
    QTest::newRow("NUL, tab, DEL inside") << QStringLiteral("a") + QChar(0) + QStringLiteral("\tb\x7f")
                                          << QStringLiteral("a\\x00\\x09b\\x7F");
    QTest::newRow("CSI, C1") << QStringLiteral("\u009b" "31m") << QStringLiteral("\\x9B31m");
    QTest::newRow("soft hyphen, a format character") << QStringLiteral("a\u00ADb") << QStringLiteral("a\\xADb");
    QTest::newRow("right-to-left override") << QStringLiteral("a\u202Eb") << QStringLiteral("a\\x{202E}b");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\\x{2028}b");
    QTest::newRow("tag character, beyond the BMP")
        << QString::fromUtf8("a\xF3\xA0\x80\x81") << QStringLiteral("a\\x{E0001}");
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")
                                    << QStringLiteral("a\\x{D800}b");
    QTest::newRow("accents and symbols shown") << QStringLiteral("coração ✓") << QStringLiteral("coração ✓");
    QTest::newRow("a pair of surrogates is one character") << x39 + emoji << x39 + emoji;
    QTest::newRow("a pair of surrogates is never cut in two") << x39 + emoji + emoji << x39 + emoji + u'…';
    QTest::newRow("a shown code counts as one character")
        << QString(41, QChar(0x1b)) << QStringLiteral("\\x1B").repeated(40) + u'…';
}

void tst_LinhaDeComando::mostravel()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);

    QCOMPARE(Conversor::Mostravel(texto), esperado);
}

QTEST_APPLESS_MAIN(tst_LinhaDeComando)
#include "tst_linhadecomando.moc"
