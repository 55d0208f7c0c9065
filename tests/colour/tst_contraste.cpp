#include "contraste.h"

#include "corrgb_hex.h"
#include "oraculo_srgb.h"

#include <QTest>

#include <cmath>

using namespace Contraste;
using Espacos::CorRGB;

Q_DECLARE_METATYPE(Contraste::Criterio)

namespace {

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
// of lightness closer to the colour falls short. Empty when all hold. The
// ratios are Razao's, which ratios() holds to published figures: a
// suggestion must pass the verdict the window shows.
QString verificaMovida(CorRGB cor, CorRGB fundo, double minima, CorRGB resultado)
{
    using namespace Espacos;
    const QString caso = hex(cor) + QStringLiteral(" on ") + hex(fundo) + QStringLiteral(" -> ") + hex(resultado);
    if (!Atinge(Razao(resultado, fundo), minima))
        return caso + QStringLiteral(": falls short, %1").arg(Razao(resultado, fundo));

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
        if (Atinge(Razao(Luminancia(p), Luminancia(fundo)), minima))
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
    void luminance_data();
    void luminance();
    void greysLuminanceIsTheirLinearLight();
    void publishedVerdicts_data();
    void publishedVerdicts();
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
    QTest::addColumn<double>("publicada");
    QTest::addColumn<double>("tolerancia");
    QTest::addColumn<QString>("texto"); // empty where the figure does not settle the hundredths

    // W3C's Understanding Non-text Contrast prints one decimal, cut or
    // rounded; the ACT rule "Text has minimum contrast" two, cut as ours.
    QTest::newRow("w3c: black icon on white") << deHex(0x000000) << deHex(0xFFFFFF) << 21.0 << 1e-9 << "21,00:1";
    QTest::newRow("w3c: light grey check E5E5E5 on purple 6221EA") << deHex(0xE5E5E5) << deHex(0x6221EA) << 5.6 << 0.1 << "";
    QTest::newRow("w3c: white arrow on grey 6E747B") << deHex(0xFFFFFF) << deHex(0x6E747B) << 4.7 << 0.1 << "";
    QTest::newRow("w3c: grey 9D9D9D border on white") << deHex(0x9D9D9D) << deHex(0xFFFFFF) << 2.7 << 0.1 << "";
    QTest::newRow("w3c: grey AAA focus ring on white") << deHex(0xAAAAAA) << deHex(0xFFFFFF) << 2.3 << 0.1 << "";
    QTest::newRow("w3c: grey CCC outline on white") << deHex(0xCCCCCC) << deHex(0xFFFFFF) << 1.6 << 0.1 << "";
    QTest::newRow("w3c: yellow FFF000 on white") << deHex(0xFFF000) << deHex(0xFFFFFF) << 1.2 << 0.1 << "";
    QTest::newRow("w3c: black border on hover grey DEDEDE") << deHex(0x000000) << deHex(0xDEDEDE) << 15.0 << 1.0 << "";
    QTest::newRow("w3c act: dark grey 333 on white") << deHex(0x333333) << deHex(0xFFFFFF) << 12.6 << 0.1 << "";
    QTest::newRow("w3c act: black on grey 666") << deHex(0x000000) << deHex(0x666666) << 3.6 << 0.1 << "";
    QTest::newRow("w3c act: link blue 0000EE on white, cut as ours (9.398)") << deHex(0x0000EE) << deHex(0xFFFFFF) << 9.39 << 0.01 << "9,39:1";
    QTest::newRow("w3c act: grey 777 on EEE, cut as ours (3.860)") << deHex(0x777777) << deHex(0xEEEEEE) << 3.85 << 0.01 << "3,85:1";
    // Contrast checkers' documentation, to two decimals.
    QTest::newRow("checker docs: grey 767676 on white, the lightest for AA") << deHex(0x767676) << deHex(0xFFFFFF) << 4.54 << 0.01 << "4,54:1";
    QTest::newRow("checker docs: grey 777777 on white, just short of AA") << deHex(0x777777) << deHex(0xFFFFFF) << 4.48 << 0.01 << "";
    // colorjs.io's own tests, with their tolerance.
    QTest::newRow("colorjs: FFE on white") << deHex(0xFFFFEE) << deHex(0xFFFFFF) << 1.01007 << 1e-4 << "1,01:1";
    QTest::newRow("colorjs: AFBAAE on white") << deHex(0xAFBAAE) << deHex(0xFFFFFF) << 2.008125 << 1e-4 << "2,00:1";
    QTest::newRow("colorjs: 8B9986 on white, just over 3") << deHex(0x8B9986) << deHex(0xFFFFFF) << 3.000644 << 1e-4 << "3,00:1";
    QTest::newRow("colorjs: 765 on white") << deHex(0x776655) << deHex(0xFFFFFF) << 5.502984 << 1e-4 << "5,50:1";
    QTest::newRow("colorjs: white on black") << deHex(0xFFFFFF) << deHex(0x000000) << 21.0 << 1e-9 << "21,00:1";
    QTest::newRow("colorjs: white on white") << deHex(0xFFFFFF) << deHex(0xFFFFFF) << 1.0 << 1e-12 << "1,00:1";
    // culori's own tests.
    QTest::newRow("culori: red on red") << deHex(0xFF0000) << deHex(0xFF0000) << 1.0 << 1e-12 << "1,00:1";
}

void tst_Contraste::ratios()
{
    QFETCH(CorRGB, cor1);
    QFETCH(CorRGB, cor2);
    QFETCH(double, publicada);
    QFETCH(double, tolerancia);
    QFETCH(QString, texto);

    const double r = Razao(cor1, cor2);
    QVERIFY2(std::abs(r - publicada) <= tolerancia, qPrintable(QString::number(r, 'g', 10)));
    QCOMPARE(Razao(cor2, cor1), r);
    if (!texto.isEmpty())
        QCOMPARE(FormataRazao(r), texto);
}

void tst_Contraste::luminance_data()
{
    QTest::addColumn<CorRGB>("cor");
    QTest::addColumn<double>("publicada");

    // WCAG's definition: a primary at full strength is its own weight.
    QTest::newRow("wcag: red") << deHex(0xFF0000) << 0.2126;
    QTest::newRow("wcag: lime") << deHex(0x00FF00) << 0.7152;
    QTest::newRow("wcag: blue") << deHex(0x0000FF) << 0.0722;
    // culori's own tests.
    QTest::newRow("culori: white") << deHex(0xFFFFFF) << 1.0;
    QTest::newRow("culori: black") << deHex(0x000000) << 0.0;
    QTest::newRow("culori: grey 999") << deHex(0x999999) << 0.31854677812509186;
}

void tst_Contraste::luminance()
{
    QFETCH(CorRGB, cor);
    QFETCH(double, publicada);
    QVERIFY2(std::abs(Luminancia(cor) - publicada) < 1e-15, qPrintable(QString::number(Luminancia(cor), 'g', 17)));
}

void tst_Contraste::greysLuminanceIsTheirLinearLight()
{
    // The weights add to 1, so a grey's luminance is its linear light: the
    // whole curve, both its pieces and where they meet, against the oracle.
    for (int v = 0; v < 256; ++v) {
        const double y = Luminancia(CorRGB{ quint8(v), quint8(v), quint8(v) });
        QVERIFY2(std::abs(y - OraculoSRGB::decodificaByte(v)) < 1e-15, qPrintable(QStringLiteral("grey %1: %2").arg(v).arg(y, 0, 'g', 17)));
    }
}

void tst_Contraste::publishedVerdicts_data()
{
    QTest::addColumn<CorRGB>("cor");
    QTest::addColumn<CorRGB>("fundo");
    QTest::addColumn<Criterio>("criterio");
    QTest::addColumn<bool>("passa");

    // W3C's Understanding Non-text Contrast: its passing and failing examples.
    QTest::newRow("w3c: grey 949494 focus ring on white passes") << deHex(0x949494) << deHex(0xFFFFFF) << Criterio::ElementosGraficos << true;
    QTest::newRow("w3c: grey 767676 input border on white passes") << deHex(0x767676) << deHex(0xFFFFFF) << Criterio::ElementosGraficos << true;
    QTest::newRow("w3c: white phone icon on orange E3660E passes") << deHex(0xFFFFFF) << deHex(0xE3660E) << Criterio::ElementosGraficos << true;
    QTest::newRow("w3c: yellow ring on blue button 4189B9 passes") << deHex(0xFFFF00) << deHex(0x4189B9) << Criterio::ElementosGraficos << true;
    QTest::newRow("w3c: grey 9D9D9D checkbox border on white fails") << deHex(0x9D9D9D) << deHex(0xFFFFFF) << Criterio::ElementosGraficos << false;
    QTest::newRow("w3c: red underline B1262B on near-black 0D0F13 fails") << deHex(0xB1262B) << deHex(0x0D0F13) << Criterio::ElementosGraficos << false;
    QTest::newRow("w3c: light blue caret 00C7FD on white fails") << deHex(0x00C7FD) << deHex(0xFFFFFF) << Criterio::ElementosGraficos << false;
    QTest::newRow("w3c: yellow ring on white fails") << deHex(0xFFFF00) << deHex(0xFFFFFF) << Criterio::ElementosGraficos << false;
    // The ACT rule "Text has minimum contrast": its passed and failed examples.
    QTest::newRow("w3c act: dark grey 333 on white passes") << deHex(0x333333) << deHex(0xFFFFFF) << Criterio::TextoNormalAA << true;
    QTest::newRow("w3c act: link blue 0000EE on white passes") << deHex(0x0000EE) << deHex(0xFFFFFF) << Criterio::TextoNormalAA << true;
    QTest::newRow("w3c act: 18pt black on grey 666 passes as large text") << deHex(0x000000) << deHex(0x666666) << Criterio::TextoGrandeAA << true;
    QTest::newRow("w3c act: light grey AAA on white fails") << deHex(0xAAAAAA) << deHex(0xFFFFFF) << Criterio::TextoNormalAA << false;
    QTest::newRow("w3c act: grey 777 button text on EEE fails") << deHex(0x777777) << deHex(0xEEEEEE) << Criterio::TextoNormalAA << false;
}

void tst_Contraste::publishedVerdicts()
{
    QFETCH(CorRGB, cor);
    QFETCH(CorRGB, fundo);
    QFETCH(Criterio, criterio);
    QFETCH(bool, passa);
    QCOMPARE(Passa(Razao(cor, fundo), criterio), passa);
}

void tst_Contraste::verdicts_data()
{
    QTest::addColumn<double>("razao");
    QTest::addColumn<Criterio>("criterio");
    QTest::addColumn<bool>("passa");

    QTest::newRow("4.5 normal AA") << 4.5 << Criterio::TextoNormalAA << true;
    // W3C's notes: thresholds, not rounded.
    QTest::newRow("w3c: 4.499 is not 4.5") << 4.499 << Criterio::TextoNormalAA << false;
    QTest::newRow("4.4999999 normal AA") << 4.4999999 << Criterio::TextoNormalAA << false;
    QTest::newRow("7 normal AAA") << 7.0 << Criterio::TextoNormalAAA << true;
    QTest::newRow("6.999 normal AAA") << 6.999 << Criterio::TextoNormalAAA << false;
    QTest::newRow("4.5 normal AAA") << 4.5 << Criterio::TextoNormalAAA << false;
    QTest::newRow("3 large AA") << 3.0 << Criterio::TextoGrandeAA << true;
    QTest::newRow("w3c: 2.999 is not 3") << 2.999 << Criterio::ElementosGraficos << false;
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
    // each way comes from the luminance the ratio needs, WCAG's ratio solved
    // for it (a grey's OKLab lightness is the cube root of its linear
    // value), and the answer is the passing grey next to it on the side with
    // the smaller move.
    for (double minima : { 3.0, 4.5 }) {
        for (int f = 0; f < 256; f += 3) {
            const double yFundo = OraculoSRGB::decodificaByte(f);
            const double yEscura = (yFundo + 0.05) / minima - 0.05;
            const double yClara = minima * (yFundo + 0.05) - 0.05;
            const auto passa = [&](int cinza) { return Atinge(Razao(OraculoSRGB::decodificaByte(cinza), yFundo), minima); };
            for (int v = 0; v < 256; ++v) {
                const CorRGB cor{ quint8(v), quint8(v), quint8(v) };
                const double y = OraculoSRGB::decodificaByte(v);
                int esperada = v;
                if (!passa(v)) {
                    const double l = std::cbrt(y);
                    const double baixa = yEscura >= 0 ? l - std::cbrt(yEscura) : 2.0;
                    const double alta = yClara <= 1 ? std::cbrt(yClara) - l : 2.0;
                    if (baixa <= alta) {
                        for (esperada = v; esperada > 0 && !passa(esperada); --esperada) { }
                    } else {
                        for (esperada = v; esperada < 255 && !passa(esperada); ++esperada) { }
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
                        if (Atinge(Razao(cor, fundo), minima)) {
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
