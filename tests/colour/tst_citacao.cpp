#include "citacao.h"

#include <QTest>

// How a message quotes what the user gave: cut short, and nothing in it
// that could act on a terminal or reorder the line.
class tst_Citacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mostravel_data();
    void mostravel();
    void mostravelPorLinha_data();
    void mostravelPorLinha();
};

void tst_Citacao::mostravel_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qsizetype>("mostrados");
    QTest::addColumn<QString>("esperado");

    constexpr qsizetype Padrao = Citacao::MostradosPadrao;
    const QString x39(39, u'x');
    const QString x40(40, u'x');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a pair of surrogates
    QTest::newRow("plain") << QStringLiteral("laranja") << Padrao << QStringLiteral("laranja");
    QTest::newRow("blanks around dropped") << QStringLiteral(" \t laranja\u00A0\r") << Padrao
                                           << QStringLiteral("laranja");
    QTest::newRow("40 characters, not cut") << x40 << Padrao << x40;
    QTest::newRow("41 characters, cut") << x40 + u'y' << Padrao << x40 + u'…';
    QTest::newRow("blanks around do not count") << QStringLiteral("  ") + x40 + QStringLiteral("  ") << Padrao
                                                << x40;
    QTest::newRow("escape, C0") << QStringLiteral("a\x1b[2Jb") << Padrao << QStringLiteral("a\\x1B[2Jb");
    QTest::newRow("NUL, tab, DEL inside") << QStringLiteral("a") + QChar(0) + QStringLiteral("\tb\x7f") << Padrao
                                          << QStringLiteral("a\\x00\\x09b\\x7F");
    QTest::newRow("CSI, C1") << QStringLiteral("\u009b" "31m") << Padrao << QStringLiteral("\\x9B31m");
    QTest::newRow("soft hyphen, a format character") << QStringLiteral("a\u00ADb") << Padrao
                                                     << QStringLiteral("a\\xADb");
    QTest::newRow("right-to-left override") << QStringLiteral("a\u202Eb") << Padrao
                                            << QStringLiteral("a\\x{202E}b");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << Padrao << QStringLiteral("a\\x{2028}b");
    QTest::newRow("tag character, beyond the BMP")
        << QString::fromUtf8("a\xF3\xA0\x80\x81") << Padrao << QStringLiteral("a\\x{E0001}");
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << Padrao
                                    << QStringLiteral("a\\x{D800}b");
    QTest::newRow("accents and symbols shown") << QStringLiteral("coração ✓") << Padrao
                                               << QStringLiteral("coração ✓");
    QTest::newRow("a pair of surrogates is one character") << x39 + emoji << Padrao << x39 + emoji;
    QTest::newRow("a pair of surrogates is never cut in two") << x39 + emoji + emoji << Padrao
                                                              << x39 + emoji + u'…';
    QTest::newRow("a shown code counts as one character")
        << QString(41, QChar(0x1b)) << Padrao << QStringLiteral("\\x1B").repeated(40) + u'…';
    // A caller that keeps its message on one line asks for fewer.
    QTest::newRow("24 asked, 24 given") << QString(24, u'x') << qsizetype(24) << QString(24, u'x');
    QTest::newRow("24 asked, 25 given, blanks around") << QStringLiteral(" ") + QString(25, u'x') << qsizetype(24)
                                                       << QString(24, u'x') + u'…';
}

void tst_Citacao::mostravel()
{
    QFETCH(QString, texto);
    QFETCH(qsizetype, mostrados);
    QFETCH(QString, esperado);

    QCOMPARE(Citacao::Mostravel(texto, mostrados), esperado);
}

// Qt's messages and ours of several lines: the lines and their indentation
// stay, and no line carries a control character to the terminal.
void tst_Citacao::mostravelPorLinha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qsizetype>("mostrados");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("one line, as Mostravel") << QStringLiteral("a\x1b[31mb") << qsizetype(40)
                                            << QStringLiteral("a\\x1B[31mb");
    QTest::newRow("line feeds kept, each line quoted")
        << QStringLiteral("x: \"\x1b]0;t\x07\"\ny\x1b\n") << qsizetype(40)
        << QStringLiteral("x: \"\\x1B]0;t\\x07\"\ny\\x1B\n");
    QTest::newRow("indentation kept, a tab inside shown")
        << QStringLiteral("estilos:\n\tFusion\tWindows\n  b") << qsizetype(40)
        << QStringLiteral("estilos:\n\tFusion\\x09Windows\n  b");
    QTest::newRow("a CR before the line feed dropped") << QStringLiteral("a\r\nb\r") << qsizetype(40)
                                                        << QStringLiteral("a\nb");
    QTest::newRow("each line cut on its own") << QStringLiteral("xxxx\nyyyyy\n zz") << qsizetype(4)
                                              << QStringLiteral("xxxx\nyyyy…\n zz");
    QTest::newRow("empty lines kept") << QStringLiteral("\n\na\n") << qsizetype(40) << QStringLiteral("\n\na\n");
}

void tst_Citacao::mostravelPorLinha()
{
    QFETCH(QString, texto);
    QFETCH(qsizetype, mostrados);
    QFETCH(QString, esperado);

    QCOMPARE(Citacao::MostravelPorLinha(texto, mostrados), esperado);
}

QTEST_APPLESS_MAIN(tst_Citacao)
#include "tst_citacao.moc"
