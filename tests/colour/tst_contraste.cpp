#include "contraste.h"

#include "corrgb_hex.h"

#include <QTest>

#include <cmath>

using namespace Contraste;
using Espacos::CorRGB;

Q_DECLARE_METATYPE(Contraste::Criterio)

namespace {

// WCAG 2's arithmetic, written out again.
double linear(int componente)
{
    const double c = componente / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminancia(double r, double g, double b)
{
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

double luminancia(CorRGB c)
{
    return luminancia(linear(c.vermelho), linear(c.verde), linear(c.azul));
}

double razao(double y1, double y2)
{
    return (std::max(y1, y2) + 0.05) / (std::min(y1, y2) + 0.05);
}

// The hundredths a ratio's text shows: "4,50:1" is 450.
int centesimosDoTexto(const QString &texto)
{
    QString digitos = texto;
    digitos.remove(QLatin1Char(',')).chop(2);
    return digitos.toInt();
}

// What CorMaisProximaQuePassa promises of a colour it moved, checked from
// outside: the result reaches the ratio; its OKLab a, b lie on the colour's
// hue line within what rounding to 8 bits allows (half a step each way in
// every component); and on the colour's own path, one 8-bit step plus 0.005
// of lightness closer to the colour falls short. Empty when all hold.
QString verificaMovida(CorRGB cor, CorRGB fundo, double minima, CorRGB resultado)
{
    using namespace Espacos;
    const QString caso = hex(cor) + QStringLiteral(" on ") + hex(fundo) + QStringLiteral(" -> ") + hex(resultado);
    if (!Atinge(razao(luminancia(resultado), luminancia(fundo)), minima))
        return caso + QStringLiteral(": falls short, %1").arg(razao(luminancia(resultado), luminancia(fundo)));

    const OKLCH origem = OKLabParaOKLCH(CorParaOKLab(cor));
    const OKLab alcancada = CorParaOKLab(resultado);
    // How far one step in each component moves the result in OKLab.
    double meioPasso = 0, passoDeLuminosidade = 0;
    for (int canal = 0; canal < 3; ++canal) {
        double maior = 0;
        for (int d : { -1, 1 }) {
            CorRGB vizinha = resultado;
            quint8 &c = canal == 0 ? vizinha.vermelho : canal == 1 ? vizinha.verde : vizinha.azul;
            if (c + d < 0 || c + d > 255)
                continue;
            c = quint8(c + d);
            const OKLab v = CorParaOKLab(vizinha);
            maior = std::max(maior, DistanciaOKLab(v, alcancada));
            passoDeLuminosidade = std::max(passoDeLuminosidade, std::abs(v.l - alcancada.l));
        }
        meioPasso += maior / 2;
    }
    if (origem.c == 0) {
        if (resultado.vermelho != resultado.verde || resultado.verde != resultado.azul)
            return caso + QStringLiteral(": a grey left the greys");
    } else {
        const double h = qDegreesToRadians(origem.h);
        const double fora = std::abs(alcancada.a * std::sin(h) - alcancada.b * std::cos(h));
        const double ao = alcancada.a * std::cos(h) + alcancada.b * std::sin(h);
        if (fora > meioPasso || ao < -meioPasso)
            return caso + QStringLiteral(": off the hue by %1 (allowed %2)").arg(fora).arg(meioPasso);
    }

    const double sentido = alcancada.l < origem.l ? -1 : 1;
    const double perto = alcancada.l - sentido * (0.005 + passoDeLuminosidade);
    if ((perto - origem.l) * sentido > 0) {
        const SRGBLinear p = OKLabParaLinear(OKLCHParaOKLab(NoGamute({ perto, origem.c, origem.h })));
        if (Atinge(razao(luminancia(p.vermelho, p.verde, p.azul), luminancia(fundo)), minima))
            return caso + QStringLiteral(": lightness %1 is closer and reaches too").arg(perto);
    }
    return {};
}

} // namespace

class tst_Contraste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ratios_data();
    void ratios();
    void verdicts_data();
    void verdicts();
    void formataRazao_data();
    void formataRazao();
    void textAgreesWithVerdictForEveryPairOfGreys();
    void ratiosExactInArithmeticPass();
    void nearestPassing_data();
    void nearestPassing();
    void everyGreyMovesToTheNearestPassingGrey();
    void nearestPassingOverALattice();
};

void tst_Contraste::ratios_data()
{
    QTest::addColumn<CorRGB>("cor1");
    QTest::addColumn<CorRGB>("cor2");
    QTest::addColumn<double>("esperada");
    QTest::addColumn<QString>("texto");

    // Figures that WCAG's understanding documents and the common checkers
    // print.
    QTest::newRow("black on white") << deHex(0x000000) << deHex(0xFFFFFF) << 21.0 << "21,00:1";
    QTest::newRow("#777777 on white, just short of AA") << deHex(0x777777) << deHex(0xFFFFFF) << 4.478089 << "4,47:1";
    QTest::newRow("#767676 on white, the lightest grey for AA") << deHex(0x767676) << deHex(0xFFFFFF) << 4.542225 << "4,54:1";
    // Worked out with Python's floats, apart from this code.
    QTest::newRow("red on white") << deHex(0xFF0000) << deHex(0xFFFFFF) << 3.998477 << "3,99:1";
    QTest::newRow("blue on white") << deHex(0x0000FF) << deHex(0xFFFFFF) << 8.592471 << "8,59:1";
    QTest::newRow("lime on black") << deHex(0x00FF00) << deHex(0x000000) << 15.304000 << "15,30:1";
    QTest::newRow("orange on black") << deHex(0xFF8000) << deHex(0x000000) << 8.339669 << "8,33:1";
    QTest::newRow("orange on white") << deHex(0xFF8000) << deHex(0xFFFFFF) << 2.518086 << "2,51:1";
    QTest::newRow("#336699 on white") << deHex(0x336699) << deHex(0xFFFFFF) << 5.997787 << "5,99:1";
    QTest::newRow("#595959 on white, just over 7") << deHex(0x595959) << deHex(0xFFFFFF) << 7.004729 << "7,00:1";
    QTest::newRow("#949494 on white, just over 3") << deHex(0x949494) << deHex(0xFFFFFF) << 3.033470 << "3,03:1";
    QTest::newRow("#0A0A0A, on the straight piece") << deHex(0x0A0A0A) << deHex(0xFFFFFF) << 19.798146 << "19,79:1";
    QTest::newRow("#0B0B0B, on the curve") << deHex(0x0B0B0B) << deHex(0x000000) << 1.066931 << "1,06:1";
    QTest::newRow("a colour on itself") << deHex(0x808080) << deHex(0x808080) << 1.0 << "1,00:1";
}

void tst_Contraste::ratios()
{
    QFETCH(CorRGB, cor1);
    QFETCH(CorRGB, cor2);
    QFETCH(double, esperada);
    QFETCH(QString, texto);

    const double r = Razao(cor1, cor2);
    QVERIFY2(std::abs(r - esperada) < 1e-6, qPrintable(QString::number(r, 'g', 10)));
    QVERIFY2(std::abs(r - razao(luminancia(cor1), luminancia(cor2))) < 1e-12, qPrintable(QString::number(r, 'g', 17)));
    QCOMPARE(Razao(cor2, cor1), r);
    QCOMPARE(FormataRazao(r), texto);
    QVERIFY2(std::abs(Luminancia(cor1) - luminancia(cor1)) < 1e-15, qPrintable(hex(cor1)));
}

void tst_Contraste::verdicts_data()
{
    QTest::addColumn<double>("razao");
    QTest::addColumn<Criterio>("criterio");
    QTest::addColumn<bool>("passa");

    QTest::newRow("4.5 normal AA") << 4.5 << Criterio::TextoNormalAA << true;
    QTest::newRow("4.499 normal AA") << 4.499 << Criterio::TextoNormalAA << false;
    QTest::newRow("4.4999999 normal AA") << 4.4999999 << Criterio::TextoNormalAA << false;
    QTest::newRow("7 normal AAA") << 7.0 << Criterio::TextoNormalAAA << true;
    QTest::newRow("6.999 normal AAA") << 6.999 << Criterio::TextoNormalAAA << false;
    QTest::newRow("4.5 normal AAA") << 4.5 << Criterio::TextoNormalAAA << false;
    QTest::newRow("3 large AA") << 3.0 << Criterio::TextoGrandeAA << true;
    QTest::newRow("2.999 large AA") << 2.999 << Criterio::TextoGrandeAA << false;
    QTest::newRow("4.5 large AAA") << 4.5 << Criterio::TextoGrandeAAA << true;
    QTest::newRow("4.49 large AAA") << 4.49 << Criterio::TextoGrandeAAA << false;
    QTest::newRow("3 graphics") << 3.0 << Criterio::ElementosGraficos << true;
    QTest::newRow("2.99 graphics") << 2.99 << Criterio::ElementosGraficos << false;
    QTest::newRow("21 passes everything") << 21.0 << Criterio::TextoNormalAAA << true;
    QTest::newRow("NaN passes nothing") << std::numeric_limits<double>::quiet_NaN() << Criterio::ElementosGraficos << false;
}

void tst_Contraste::verdicts()
{
    QFETCH(double, razao);
    QFETCH(Criterio, criterio);
    QFETCH(bool, passa);
    QCOMPARE(Passa(razao, criterio), passa);
}

void tst_Contraste::formataRazao_data()
{
    QTest::addColumn<double>("razao");
    QTest::addColumn<QString>("texto");

    QTest::newRow("4.478 is cut, not rounded") << 4.478 << "4,47:1";
    QTest::newRow("4.5001") << 4.5001 << "4,50:1";
    QTest::newRow("4.499") << 4.499 << "4,49:1";
    QTest::newRow("4.4999 is not 4,50") << 4.4999 << "4,49:1";
    QTest::newRow("21") << 21.0 << "21,00:1";
    QTest::newRow("1") << 1.0 << "1,00:1";
    QTest::newRow("9.999") << 9.999 << "9,99:1";
    QTest::newRow("10") << 10.0 << "10,00:1";
    // Times 100, these fall a unit in the last place short of the hundredth.
    QTest::newRow("4.56 shows 4,56") << 4.56 << "4,56:1";
    QTest::newRow("2.01 shows 2,01") << 2.01 << "2,01:1";
    QTest::newRow("luminances 0.175 and 0: 4.5 in arithmetic, 4.4999... in binary") << Razao(0.175, 0.0) << "4,50:1";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("negative") << -1.0 << "";
}

void tst_Contraste::formataRazao()
{
    QFETCH(double, razao);
    QFETCH(QString, texto);
    QCOMPARE(FormataRazao(razao), texto);
}

void tst_Contraste::textAgreesWithVerdictForEveryPairOfGreys()
{
    constexpr Criterio criterios[] = { Criterio::TextoNormalAA, Criterio::TextoNormalAAA, Criterio::TextoGrandeAA };
    for (int a = 0; a < 256; ++a) {
        for (int b = a; b < 256; ++b) {
            const double r = Razao(CorRGB{ quint8(a), quint8(a), quint8(a) }, CorRGB{ quint8(b), quint8(b), quint8(b) });
            const QString texto = FormataRazao(r);
            for (Criterio c : criterios) {
                const bool mostraQuePassa = centesimosDoTexto(texto) >= qRound(RazaoMinima(c) * 100);
                if (mostraQuePassa != Passa(r, c))
                    QFAIL(qPrintable(QStringLiteral("grey %1 on grey %2: %3 (%4) against %5").arg(a).arg(b).arg(texto).arg(r, 0, 'g', 17).arg(RazaoMinima(c))));
            }
        }
    }
}

void tst_Contraste::ratiosExactInArithmeticPass()
{
    // Luminances chosen so that the ratio is the threshold exactly; in
    // floating point about half of them come out a unit in the last place
    // below it.
    int abaixo = 0;
    for (double minima : { 3.0, 4.5, 7.0 }) {
        for (int j = 0; j <= 20; ++j) {
            const double escura = j / 200.0;
            const double clara = minima * (escura + 0.05) - 0.05;
            if (clara > 1)
                break;
            const double r = Razao(clara, escura);
            abaixo += r < minima;
            const QString texto = FormataRazao(r);
            QVERIFY2(Atinge(r, minima), qPrintable(QString::number(r, 'g', 17)));
            QCOMPARE(centesimosDoTexto(texto), qRound(minima * 100));
        }
    }
    QVERIFY2(abaixo > 0, "no ratio came out below its threshold: the rows test nothing");
    // Floating error is forgiven, a real shortfall is not.
    QVERIFY(Atinge(std::nextafter(4.5, 0.0), 4.5));
    QVERIFY(!Atinge(4.5 - 1e-10, 4.5));
}

void tst_Contraste::nearestPassing_data()
{
    QTest::addColumn<CorRGB>("cor");
    QTest::addColumn<CorRGB>("fundo");
    QTest::addColumn<double>("minima");
    QTest::addColumn<int>("sentido"); // -1 darker, 0 unchanged, 1 lighter
    QTest::addColumn<CorRGB>("esperada"); // checked where not black

    QTest::newRow("#777777 on white goes to #767676") << deHex(0x777777) << deHex(0xFFFFFF) << 4.5 << -1 << deHex(0x767676);
    QTest::newRow("#949494 on white passes 3 already") << deHex(0x949494) << deHex(0xFFFFFF) << 3.0 << 0 << deHex(0x949494);
    QTest::newRow("black on white passes already") << deHex(0x000000) << deHex(0xFFFFFF) << 4.5 << 0 << deHex(0x000000);
    QTest::newRow("orange on white, text") << deHex(0xFF8000) << deHex(0xFFFFFF) << 4.5 << -1 << CorRGB{};
    QTest::newRow("orange on white, graphics") << deHex(0xFF8000) << deHex(0xFFFFFF) << 3.0 << -1 << CorRGB{};
    QTest::newRow("yellow on white") << deHex(0xFFFF00) << deHex(0xFFFFFF) << 4.5 << -1 << CorRGB{};
    QTest::newRow("blue on black loses chroma as it lightens") << deHex(0x0000FF) << deHex(0x000000) << 4.5 << 1 << CorRGB{};
    QTest::newRow("red on black") << deHex(0xFF0000) << deHex(0x000000) << 7.0 << 1 << CorRGB{};
    QTest::newRow("dark teal on navy") << deHex(0x205060) << deHex(0x101840) << 4.5 << 1 << CorRGB{};
    QTest::newRow("pale pink on cream") << deHex(0xF0C0C8) << deHex(0xFFF8E0) << 4.5 << -1 << CorRGB{};
    QTest::newRow("grey on grey: lighter by 0.324 against darker by 0.326") << deHex(0x4C4C4C) << deHex(0x5A5A5A) << 3.0 << 1 << CorRGB{};
    QTest::newRow("grey on grey: darker by 0.311 against lighter by 0.339") << deHex(0x484848) << deHex(0x5A5A5A) << 3.0 << -1 << CorRGB{};
}

void tst_Contraste::nearestPassing()
{
    QFETCH(CorRGB, cor);
    QFETCH(CorRGB, fundo);
    QFETCH(double, minima);
    QFETCH(int, sentido);
    QFETCH(CorRGB, esperada);

    const std::optional<CorRGB> resultado = CorMaisProximaQuePassa(cor, fundo, minima);
    QVERIFY(resultado);
    if (sentido == 0) {
        QCOMPARE(hex(*resultado), hex(cor));
        return;
    }
    if (esperada != CorRGB{})
        QCOMPARE(hex(*resultado), hex(esperada));
    const QString erro = verificaMovida(cor, fundo, minima, *resultado);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    const double antes = Espacos::CorParaOKLab(cor).l, depois = Espacos::CorParaOKLab(*resultado).l;
    QVERIFY2((depois - antes) * sentido > 0, qPrintable(hex(*resultado)));
}

void tst_Contraste::everyGreyMovesToTheNearestPassingGrey()
{
    // On greys the answer can be worked out apart: the lightness to reach
    // each way comes from the luminance the ratio needs (a grey's OKLab
    // lightness is the cube root of its linear value), and the answer is
    // the passing grey next to it on the side with the smaller move.
    for (double minima : { 3.0, 4.5 }) {
        for (int f = 0; f < 256; f += 3) {
            const double yFundo = linear(f);
            const double yEscura = (yFundo + 0.05) / minima - 0.05;
            const double yClara = minima * (yFundo + 0.05) - 0.05;
            for (int v = 0; v < 256; ++v) {
                const CorRGB cor{ quint8(v), quint8(v), quint8(v) };
                const double y = linear(v);
                int esperada = v;
                if (razao(y, yFundo) < minima) {
                    const double l = std::cbrt(y);
                    const double baixa = yEscura >= 0 ? l - std::cbrt(yEscura) : 2.0;
                    const double alta = yClara <= 1 ? std::cbrt(yClara) - l : 2.0;
                    if (baixa <= alta) {
                        for (esperada = v; esperada > 0 && razao(linear(esperada), yFundo) < minima; --esperada) { }
                    } else {
                        for (esperada = v; esperada < 255 && razao(linear(esperada), yFundo) < minima; ++esperada) { }
                    }
                }
                const std::optional<CorRGB> resultado = CorMaisProximaQuePassa(cor, { quint8(f), quint8(f), quint8(f) }, minima);
                if (!resultado || *resultado != CorRGB{ quint8(esperada), quint8(esperada), quint8(esperada) })
                    QFAIL(qPrintable(QStringLiteral("grey %1 on grey %2 for %3: %4, expected grey %5")
                                         .arg(v).arg(f).arg(minima)
                                         .arg(resultado ? hex(*resultado) : QStringLiteral("none"))
                                         .arg(esperada)));
            }
        }
    }
}

void tst_Contraste::nearestPassingOverALattice()
{
    int movidas = 0;
    for (double minima : { 3.0, 4.5 }) {
        for (int r = 0; r < 256; r += 51) {
            for (int g = 0; g < 256; g += 51) {
                for (int b = 0; b < 256; b += 51) {
                    for (int f = 0; f < 64; ++f) {
                        const CorRGB cor{ quint8(r), quint8(g), quint8(b) };
                        const CorRGB fundo{ quint8((f & 3) * 85), quint8((f >> 2 & 3) * 85), quint8((f >> 4) * 85) };
                        const std::optional<CorRGB> resultado = CorMaisProximaQuePassa(cor, fundo, minima);
                        if (!resultado)
                            QFAIL(qPrintable(hex(cor) + QStringLiteral(" on ") + hex(fundo) + QStringLiteral(": none")));
                        if (razao(luminancia(cor), luminancia(fundo)) >= minima) {
                            if (*resultado != cor)
                                QFAIL(qPrintable(hex(cor) + QStringLiteral(" passes, yet moved to ") + hex(*resultado)));
                            continue;
                        }
                        ++movidas;
                        const QString erro = verificaMovida(cor, fundo, minima, *resultado);
                        if (!erro.isEmpty())
                            QFAIL(qPrintable(erro));
                    }
                }
            }
        }
    }
    QVERIFY(movidas > 1000);
    // Neither black nor white reaches 7 on a mid grey.
    QVERIFY(!CorMaisProximaQuePassa(deHex(0x808080), deHex(0x808080), 7.0));
}

QTEST_APPLESS_MAIN(tst_Contraste)
#include "tst_contraste.moc"
