#include "notacoes.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

using namespace Notacoes;

Q_DECLARE_METATYPE(std::optional<qint32>)

namespace {

constexpr std::optional<qint32> Nenhuma = std::nullopt;

QString hex(qint32 value) { return QStringLiteral("0x%1").arg(quint32(value), 8, 16, QLatin1Char('0')); }

QString mostra(std::optional<qint32> cor) { return cor ? hex(*cor) : QStringLiteral("nenhuma"); }

// What a text written in the notation must read back as.
qint32 esperadoDe(qint32 cor, Notacao notacao) { return LevaOValor(notacao) ? cor : CorMostrada(cor); }

// Empty when every notation reads back as it must, else what went wrong.
QString voltaEmCadaNotacao(qint32 cor)
{
    for (Notacao notacao : TodasAsNotacoes) {
        const TextoCor texto = EscreveCor(cor, notacao);
        const std::optional<qint32> lida = LeCor(texto, Leitura::Geral);
        if (lida != esperadoDe(cor, notacao))
            return QStringLiteral("%1 -> \"%2\" -> %3").arg(hex(cor), texto.toString(), mostra(lida));
    }
    return {};
}

} // namespace

class tst_Notacoes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leCor_data();
    void leCor();
    void leCorInTheHexBox_data();
    void leCorInTheHexBox();
    void escreveCor_data();
    void escreveCor();
    void everyColourReadsBackInEveryNotation();
    void everyValueReadsBackAsCarriedOrShown();
    void notationNames_data();
    void notationNames();
};

void tst_Notacoes::leCor_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<std::optional<qint32>>("esperada");

    // Decimal, as the decimal box shows it.
    QTest::newRow("decimal") << "33023" << std::optional(33023);
    QTest::newRow("decimal 0") << "0" << std::optional(0);
    QTest::newRow("decimal white") << "16777215" << std::optional(16777215);
    QTest::newRow("decimal system colour") << "-2147483633" << std::optional(-2147483633);
    QTest::newRow("decimal smallest") << "-2147483648" << std::optional(std::numeric_limits<qint32>::min());
    QTest::newRow("decimal largest") << "2147483647" << std::optional(2147483647);
    QTest::newRow("minus zero") << "-0" << std::optional(0);
    QTest::newRow("six decimal digits are decimal") << "008000" << std::optional(8000);
    QTest::newRow("decimal above 32 signed bits") << "2147483648" << Nenhuma;
    QTest::newRow("decimal below 32 signed bits") << "-2147483649" << Nenhuma;
    QTest::newRow("decimal far beyond 64 bits") << "123456789012345678901234567890" << Nenhuma;
    QTest::newRow("plus sign") << "+33023" << Nenhuma;
    QTest::newRow("minus alone") << "-" << Nenhuma;
    QTest::newRow("two minus signs") << "--1" << Nenhuma;
    QTest::newRow("fraction") << "12.5" << Nenhuma;
    QTest::newRow("exponent") << "1e3" << Nenhuma;
    QTest::newRow("blank inside a number") << "33 023" << Nenhuma;
    QTest::newRow("non-ASCII digits") << QString::fromUtf16(u"\u0663\u0663") << Nenhuma;

    // Hex with '#'.
    QTest::newRow("#RRGGBB") << "#FF8000" << std::optional(33023);
    QTest::newRow("#rrggbb lower case") << "#ff8000" << std::optional(33023);
    QTest::newRow("#RRGGBB black") << "#000000" << std::optional(0);
    QTest::newRow("#RRGGBB white") << "#FFFFFF" << std::optional(16777215);
    QTest::newRow("#RGB doubles each digit") << "#F80" << std::optional(0x0088FF);
    QTest::newRow("#rgb white") << "#fff" << std::optional(16777215);
    QTest::newRow("#RGB black") << "#000" << std::optional(0);
    QTest::newRow("# with five digits") << "#FF800" << Nenhuma;
    QTest::newRow("# with seven digits") << "#FF80000" << Nenhuma;
    QTest::newRow("# with alpha, which QColor takes") << "#80FF8000" << Nenhuma;
    QTest::newRow("# with twelve digits, which QColor takes") << "#FFFF80800000" << Nenhuma;
    QTest::newRow("# with a non-hex digit") << "#GG0000" << Nenhuma;
    QTest::newRow("# alone") << "#" << Nenhuma;
    QTest::newRow("blank after #") << "# FF8000" << Nenhuma;
    QTest::newRow("blank inside hex") << "#FF 8000" << Nenhuma;
    QTest::newRow("two #") << "##FF8000" << Nenhuma;

    // Six hex digits without '#'.
    QTest::newRow("six hex digits") << "ff8000" << std::optional(33023);
    QTest::newRow("six hex digits white") << "FFFFFF" << std::optional(16777215);
    QTest::newRow("one letter makes six digits hex") << "00000a" << std::optional(0x0A0000);
    QTest::newRow("five hex digits") << "ff800" << Nenhuma;
    QTest::newRow("seven hex digits") << "ff80000" << Nenhuma;
    QTest::newRow("three hex digits without #") << "f80" << Nenhuma;

    // CSS.
    QTest::newRow("css") << "rgb(255, 128, 0)" << std::optional(33023);
    QTest::newRow("css without blanks") << "rgb(255,128,0)" << std::optional(33023);
    QTest::newRow("css upper case, blanks everywhere") << "RGB( 255 , 128 , 0 )" << std::optional(33023);
    QTest::newRow("css black") << "rgb(0, 0, 0)" << std::optional(0);
    QTest::newRow("css white") << "rgb(255, 255, 255)" << std::optional(16777215);
    QTest::newRow("css leading zeros") << "rgb(0255, 007, 0)" << std::optional(0x0007FF);
    QTest::newRow("css component over 255") << "rgb(256, 0, 0)" << Nenhuma;
    QTest::newRow("css negative component") << "rgb(-1, 0, 0)" << Nenhuma;
    QTest::newRow("css two components") << "rgb(255, 128)" << Nenhuma;
    QTest::newRow("css four components") << "rgb(255, 128, 0, 1)" << Nenhuma;
    QTest::newRow("css without closing parenthesis") << "rgb(255, 128, 0" << Nenhuma;
    QTest::newRow("css text after the parenthesis") << "rgb(255, 128, 0) x" << Nenhuma;
    QTest::newRow("css blank before the parenthesis") << "rgb (255, 128, 0)" << Nenhuma;
    QTest::newRow("css rgba") << "rgba(255, 128, 0, 1)" << Nenhuma;
    QTest::newRow("css percentages") << "rgb(100%, 50%, 0%)" << Nenhuma;
    QTest::newRow("css blanks for commas") << "rgb(255 128 0)" << Nenhuma;
    QTest::newRow("css empty") << "rgb()" << Nenhuma;

    // Components.
    QTest::newRow("components") << "255, 128, 0" << std::optional(33023);
    QTest::newRow("components without blanks") << "255,128,0" << std::optional(33023);
    QTest::newRow("components, blanks before commas") << "255 ,128 , 0" << std::optional(33023);
    QTest::newRow("components black") << "0,0,0" << std::optional(0);
    QTest::newRow("components white") << "255, 255, 255" << std::optional(16777215);
    QTest::newRow("component over 255") << "256, 0, 0" << Nenhuma;
    QTest::newRow("component far over 255") << "99999999999, 0, 0" << Nenhuma;
    QTest::newRow("two components") << "255,128" << Nenhuma;
    QTest::newRow("trailing comma") << "255,128,0," << Nenhuma;
    QTest::newRow("leading comma") << ",255,128,0" << Nenhuma;
    QTest::newRow("empty component") << "255,,0" << Nenhuma;
    QTest::newRow("semicolons") << "255;128;0" << Nenhuma;
    QTest::newRow("components with a parenthesis") << "255, 128, 0)" << Nenhuma;

    // VB literal of the value.
    QTest::newRow("vb") << "&H000080FF&" << std::optional(33023);
    QTest::newRow("vb short") << "&H80FF&" << std::optional(33023);
    QTest::newRow("vb without the closing &, lower case") << "&h80ff" << std::optional(33023);
    QTest::newRow("vb system colour") << "&H8000000F&" << std::optional(-2147483633);
    QTest::newRow("vb 0") << "&H0&" << std::optional(0);
    QTest::newRow("vb white") << "&H00FFFFFF&" << std::optional(16777215);
    QTest::newRow("vb all bits") << "&HFFFFFFFF&" << std::optional(-1);
    QTest::newRow("vb leading zeros past eight digits") << "&H0000000080FF&" << std::optional(33023);
    QTest::newRow("vb beyond 32 bits") << "&H100000000&" << Nenhuma;
    QTest::newRow("vb without digits") << "&H&" << Nenhuma;
    QTest::newRow("vb prefix alone") << "&H" << Nenhuma;
    QTest::newRow("vb non-hex digit") << "&HG&" << Nenhuma;
    QTest::newRow("vb two closing &") << "&H80FF&&" << Nenhuma;
    QTest::newRow("vb blank after &") << "& H80FF&" << Nenhuma;
    QTest::newRow("vb octal") << "&O777&" << Nenhuma;

    // C form of the value.
    QTest::newRow("c") << "0x000080FF" << std::optional(33023);
    QTest::newRow("c short, upper-case X") << "0X80ff" << std::optional(33023);
    QTest::newRow("c system colour") << "0x8000000F" << std::optional(-2147483633);
    QTest::newRow("c 0") << "0x0" << std::optional(0);
    QTest::newRow("c white") << "0x00FFFFFF" << std::optional(16777215);
    QTest::newRow("c all bits") << "0xFFFFFFFF" << std::optional(-1);
    QTest::newRow("c prefix alone") << "0x" << Nenhuma;
    QTest::newRow("c beyond 32 bits") << "0x100000000" << Nenhuma;
    QTest::newRow("c suffix") << "0x80FFu" << Nenhuma;
    QTest::newRow("c blank inside") << "0x80 FF" << Nenhuma;

    // CSS names.
    QTest::newRow("name") << "orange" << std::optional(0x00A5FF);
    QTest::newRow("name upper case") << "ORANGE" << std::optional(0x00A5FF);
    QTest::newRow("name black") << "black" << std::optional(0);
    QTest::newRow("name white") << "White" << std::optional(16777215);
    QTest::newRow("name grey") << "grey" << std::optional(0x808080);
    QTest::newRow("transparent is no colour") << "transparent" << Nenhuma;
    QTest::newRow("name with a blank, which QColor takes") << "light blue" << Nenhuma;
    QTest::newRow("unknown name") << "laranja" << Nenhuma;
    QTest::newRow("name with a digit") << "orange1" << Nenhuma;

    // Blanks around and empty texts.
    QTest::newRow("blanks, tab and CRLF around") << " \t33023\r\n" << std::optional(33023);
    QTest::newRow("blanks around hex") << "  #ff8000  " << std::optional(33023);
    QTest::newRow("no-break spaces around") << QString::fromUtf16(u"\u00A0&H80FF&\u00A0") << std::optional(33023);
    QTest::newRow("blanks around a name") << "\torange " << std::optional(0x00A5FF);
    QTest::newRow("empty") << "" << Nenhuma;
    QTest::newRow("only blanks") << " \t " << Nenhuma;
    QTest::newRow("fullwidth hex letters") << QString::fromUtf16(u"\uFF26\uFF26\uFF18\uFF10\uFF10\uFF10") << Nenhuma;
}

void tst_Notacoes::leCor()
{
    QFETCH(QString, texto);
    QFETCH(std::optional<qint32>, esperada);

    const std::optional<qint32> lida = LeCor(texto, Leitura::Geral);
    QVERIFY2(lida == esperada, qPrintable(QStringLiteral("\"%1\" gave %2, expected %3")
                                              .arg(texto, mostra(lida), mostra(esperada))));
}

void tst_Notacoes::leCorInTheHexBox_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<std::optional<qint32>>("esperada");

    QTest::newRow("#RRGGBB") << "#FF8000" << std::optional(33023);
    QTest::newRow("six hex digits") << "ff8000" << std::optional(33023);
    QTest::newRow("six decimal digits are hex too") << "123456" << std::optional(0x563412);
    QTest::newRow("single-digit blue slice") << "#12345" << std::optional(341010);
    QTest::newRow("any first character is skipped") << "X12ABCD" << std::optional(0xCDAB12);
    QTest::newRow("a leading blank is skipped") << " ff8000" << std::optional(33023);
    QTest::newRow("a trailing blank makes seven") << "ff8000 " << Nenhuma;
    QTest::newRow("five hex digits") << "ff800" << Nenhuma;
    QTest::newRow("six characters, not all hex") << "FF800G" << Nenhuma;
    QTest::newRow("short form") << "#F80" << Nenhuma;
    QTest::newRow("empty") << "" << Nenhuma;
    QTest::newRow("name") << "orange" << Nenhuma;
    QTest::newRow("css") << "rgb(255,128,0)" << Nenhuma;
    QTest::newRow("vb") << "&H80FF&" << Nenhuma;
}

void tst_Notacoes::leCorInTheHexBox()
{
    QFETCH(QString, texto);
    QFETCH(std::optional<qint32>, esperada);

    const std::optional<qint32> lida = LeCor(texto, Leitura::CaixaHex);
    QVERIFY2(lida == esperada, qPrintable(QStringLiteral("\"%1\" gave %2, expected %3")
                                              .arg(texto, mostra(lida), mostra(esperada))));
}

void tst_Notacoes::escreveCor_data()
{
    QTest::addColumn<qint32>("cor");
    QTest::addColumn<QStringList>("textos"); // decimal, hex, css, rgb, vb, c

    QTest::newRow("orange") << 33023
        << QStringList{ "33023", "#FF8000", "rgb(255, 128, 0)", "255, 128, 0", "&H000080FF&", "0x000080FF" };
    QTest::newRow("black") << 0
        << QStringList{ "0", "#000000", "rgb(0, 0, 0)", "0, 0, 0", "&H00000000&", "0x00000000" };
    QTest::newRow("white") << 16777215
        << QStringList{ "16777215", "#FFFFFF", "rgb(255, 255, 255)", "255, 255, 255", "&H00FFFFFF&", "0x00FFFFFF" };
    // Outside 0..16777215 the value travels in decimal, VB and C; the other
    // three give what the boxes show.
    QTest::newRow("system colour 8000000F") << -2147483633
        << QStringList{ "-2147483633", "#0F0101", "rgb(15, 1, 1)", "15, 1, 1", "&H8000000F&", "0x8000000F" };
    QTest::newRow("nine nines") << 999999999
        << QStringList{ "999999999", "#FFC99A", "rgb(255, 201, 154)", "255, 201, 154", "&H3B9AC9FF&", "0x3B9AC9FF" };
    QTest::newRow("-1 truncates, not shifts") << -1
        << QStringList{ "-1", "#FF0000", "rgb(255, 0, 0)", "255, 0, 0", "&HFFFFFFFF&", "0xFFFFFFFF" };
    QTest::newRow("smallest") << std::numeric_limits<qint32>::min()
        << QStringList{ "-2147483648", "#000000", "rgb(0, 0, 0)", "0, 0, 0", "&H80000000&", "0x80000000" };
    QTest::newRow("largest") << 2147483647
        << QStringList{ "2147483647", "#FFFFFF", "rgb(255, 255, 255)", "255, 255, 255", "&H7FFFFFFF&", "0x7FFFFFFF" };
}

void tst_Notacoes::escreveCor()
{
    QFETCH(qint32, cor);
    QFETCH(QStringList, textos);

    QStringList escritos;
    for (Notacao notacao : TodasAsNotacoes)
        escritos << EscreveCor(cor, notacao).toString();
    QCOMPARE(escritos, textos);
    const QString falha = voltaEmCadaNotacao(cor);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void tst_Notacoes::everyColourReadsBackInEveryNotation()
{
    // A hundred million round trips: shared out over a few threads, each of
    // which stops at its first failure.
    const int partes = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    constexpr qint32 Cores = 0x1000000;
    std::vector<QString> falhas(static_cast<size_t>(partes));
    std::vector<std::thread> threads;
    for (int parte = 0; parte < partes; ++parte) {
        threads.emplace_back([&falhas, parte, partes] {
            const qint32 inicio = qint32(qint64(Cores) * parte / partes);
            const qint32 fim = qint32(qint64(Cores) * (parte + 1) / partes);
            for (qint32 cor = inicio; cor < fim; ++cor) {
                QString falha = voltaEmCadaNotacao(cor);
                if (!falha.isEmpty()) {
                    falhas[size_t(parte)] = std::move(falha);
                    return;
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &falha : falhas)
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void tst_Notacoes::everyValueReadsBackAsCarriedOrShown()
{
    // A lattice over the whole 32-bit range, the system colours and the ends.
    QList<qint32> valores;
    for (qint64 v = std::numeric_limits<qint32>::min(); v <= std::numeric_limits<qint32>::max(); v += 4099)
        valores << qint32(v);
    for (qint32 indice = 0; indice <= 40; ++indice)
        valores << qint32(0x80000000u | quint32(indice));
    valores << 0x01000000 << -16777216 << std::numeric_limits<qint32>::max() << -256;

    for (qint32 cor : std::as_const(valores)) {
        const QString falha = voltaEmCadaNotacao(cor);
        if (!falha.isEmpty())
            QFAIL(qPrintable(falha));
    }
}

void tst_Notacoes::notationNames_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("notacao"); // -1: no notation

    QTest::newRow("decimal") << "decimal" << int(Notacao::Decimal);
    QTest::newRow("hex") << "hex" << int(Notacao::Hex);
    QTest::newRow("css") << "css" << int(Notacao::Css);
    QTest::newRow("rgb") << "rgb" << int(Notacao::Rgb);
    QTest::newRow("vb") << "vb" << int(Notacao::Vb);
    QTest::newRow("c") << "c" << int(Notacao::C);
    QTest::newRow("upper case") << "HEX" << int(Notacao::Hex);
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("prefix of a name") << "dec" << -1;
    QTest::newRow("blank around") << " hex" << -1;
}

void tst_Notacoes::notationNames()
{
    QFETCH(QString, nome);
    QFETCH(int, notacao);

    const std::optional<Notacao> lida = NotacaoDoNome(nome);
    QCOMPARE(lida ? int(*lida) : -1, notacao);
    if (lida)
        QCOMPARE(NomeDaNotacao(*lida), nome.toLower());
}

QTEST_APPLESS_MAIN(tst_Notacoes)
#include "tst_notacoes.moc"
