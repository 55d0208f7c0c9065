#include "espacos.h"

#include "corrgb_hex.h"
#include "oraculo_srgb.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace Espacos;

namespace {

QString tres(double a, double b, double c)
{
    return QStringLiteral("(%1, %2, %3)").arg(a, 0, 'g', 10).arg(b, 0, 'g', 10).arg(c, 0, 'g', 10);
}

bool perto(double a, double b, double tolerancia)
{
    return std::abs(a - b) <= tolerancia;
}

// Hue difference on the circle, so that 359.9 and 0.1 are 0.2 apart.
double distanciaDeMatiz(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Calls check on every 8-bit colour, spread over the machine's cores; the
// first colour that fails, with check's message, or an empty text.
QString paraCadaCor(const std::function<QString(CorRGB)> &check)
{
    std::mutex guarda;
    QString primeira;
    std::atomic<bool> falhou = false;
    std::atomic<int> proximoAzul = 0;
    const auto trabalho = [&] {
        for (int azul; !falhou && (azul = proximoAzul++) < 256;) {
            for (int vermelho = 0; vermelho < 256; ++vermelho) {
                for (int verde = 0; verde < 256; ++verde) {
                    const CorRGB cor{ quint8(vermelho), quint8(verde), quint8(azul) };
                    const QString erro = check(cor);
                    if (!erro.isEmpty()) {
                        const std::lock_guard trava(guarda);
                        if (!falhou.exchange(true))
                            primeira = hex(cor) + QStringLiteral(": ") + erro;
                        return;
                    }
                }
            }
        }
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread &t : threads)
        t = std::thread(trabalho);
    for (std::thread &t : threads)
        t.join();
    return primeira;
}

// OKLab of linear sRGB the long way round: through XYZ with the sRGB matrix
// as CSS Color 4 gives it in fractions, then Ottosson's M1 for XYZ and the
// oracle's cube roots and M2. The direct matrix differs from this product by
// about 1e-4.
OKLab okLabPorXYZ(double r, double g, double b)
{
    const double x = 506752.0 / 1228815 * r + 87881.0 / 245763 * g + 12673.0 / 70218 * b;
    const double y = 87098.0 / 409605 * r + 175762.0 / 245763 * g + 12673.0 / 175545 * b;
    const double z = 7918.0 / 409605 * r + 87881.0 / 737289 * g + 1001167.0 / 1053270 * b;
    const std::array<double, 3> lab = OraculoSRGB::okLabDoLMS(0.8189330101 * x + 0.3618667424 * y - 0.1288597137 * z,
                                                              0.0329845436 * x + 0.9293118715 * y + 0.0361456387 * z,
                                                              0.0482003018 * x + 0.2643662691 * y + 0.6338517070 * z);
    return { lab[0], lab[1], lab[2] };
}

} // namespace

class tst_Espacos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void srgbTransfer_data();
    void srgbTransfer();
    void everyByteDecodesAndEncodesBack();
    void paraOitoBits_data();
    void paraOitoBits();
    void cylindricalSpaces_data();
    void cylindricalSpaces();
    void cylindricalInputsOutOfRange_data();
    void cylindricalInputsOutOfRange();
    void okLabFromXYZ_data();
    void okLabFromXYZ();
    void okLabOfColours_data();
    void okLabOfColours();
    void everyColourRoundTripsThroughEachSpace();
    void gamut_data();
    void gamut();
    void noGamuteGivesTheHighestChromaInside_data();
    void noGamuteGivesTheHighestChromaInside();
    void labD50_data();
    void labD50();
    void labD50OfColoursReadsBack();
    void cmyk_data();
    void cmyk();
    void distanciaOKLab_data();
    void distanciaOKLab();
};

void tst_Espacos::srgbTransfer_data()
{
    QTest::addColumn<double>("codificado");
    QTest::addColumn<double>("linear");
    QTest::addColumn<double>("toleranciaDaVolta");

    // Worked out from IEC 61966-2-1's two pieces.
    QTest::newRow("black") << 0.0 << 0.0 << 1e-15;
    QTest::newRow("white") << 1.0 << 1.0 << 1e-15;
    QTest::newRow("10/255, on the straight piece") << 10 / 255.0 << 10 / 255.0 / 12.92 << 1e-15;
    QTest::newRow("11/255, on the curve") << 11 / 255.0 << 0.003346535763899161 << 1e-15;
    // The pieces meet only to about 3e-8: the decoding threshold decodes to
    // just above the encoding one, and encodes back 3e-8 short.
    QTest::newRow("the threshold 0.04045") << 0.04045 << 0.0031308049535603713 << 4e-8;
    QTest::newRow("one half") << 0.5 << 0.21404114048223255 << 1e-15;
    QTest::newRow("128/255") << 128 / 255.0 << 0.21586050011389926 << 1e-15;
    QTest::newRow("negative mirrors positive") << -0.5 << -0.21404114048223255 << 1e-15;
    QTest::newRow("above 1 follows the curve") << 1.1 << 1.2427702804997036 << 1e-15;
}

void tst_Espacos::srgbTransfer()
{
    QFETCH(double, codificado);
    QFETCH(double, linear);
    QFETCH(double, toleranciaDaVolta);
    QVERIFY2(perto(DecodificaSRGB(codificado), linear, 1e-15), qPrintable(QString::number(DecodificaSRGB(codificado), 'g', 17)));
    QVERIFY2(perto(CodificaSRGB(linear), codificado, toleranciaDaVolta), qPrintable(QString::number(CodificaSRGB(linear), 'g', 17)));
}

void tst_Espacos::everyByteDecodesAndEncodesBack()
{
    for (int i = 0; i < 256; ++i) {
        const SRGBLinear linear = CorParaLinear({ quint8(i), 0, quint8(255 - i) });
        QVERIFY2(perto(linear.vermelho, OraculoSRGB::decodificaByte(i), 1e-15), qPrintable(QString::number(i)));
        QCOMPARE(ParaOitoBits(CodificaSRGB(linear.vermelho)), quint8(i));
        QCOMPARE(ParaOitoBits(CodificaSRGB(linear.azul)), quint8(255 - i));
    }
}

void tst_Espacos::paraOitoBits_data()
{
    QTest::addColumn<double>("componente");
    QTest::addColumn<int>("esperado");

    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("one") << 1.0 << 255;
    QTest::newRow("half rounds up: 127.5") << 0.5 << 128;
    QTest::newRow("just under a half") << 127.49 / 255 << 127;
    QTest::newRow("just over a half") << 127.51 / 255 << 128;
    QTest::newRow("below 0 clips") << -0.2 << 0;
    QTest::newRow("above 1 clips") << 1.3 << 255;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 255;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 0;
    QTest::newRow("NaN gives 0") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void tst_Espacos::paraOitoBits()
{
    QFETCH(double, componente);
    QFETCH(int, esperado);
    QCOMPARE(int(ParaOitoBits(componente)), esperado);
}

void tst_Espacos::cylindricalSpaces_data()
{
    QTest::addColumn<CorRGB>("cor");
    QTest::addColumn<double>("matiz");
    QTest::addColumn<double>("hslS");
    QTest::addColumn<double>("hslL");
    QTest::addColumn<double>("hsvS");
    QTest::addColumn<double>("hsvV");
    QTest::addColumn<double>("branco");
    QTest::addColumn<double>("preto");

    // Figures from Python's colorsys, which shares no code with ours.
    QTest::newRow("#FF8000") << deHex(0xFF8000) << 30.1176 << 100.0 << 50.0 << 100.0 << 100.0 << 0.0 << 0.0;
    QTest::newRow("#336699") << deHex(0x336699) << 210.0 << 50.0 << 40.0 << 66.6667 << 60.0 << 20.0 << 40.0;
    QTest::newRow("#C0FFEE") << deHex(0xC0FFEE) << 163.8095 << 100.0 << 87.6471 << 24.7059 << 100.0 << 75.2941 << 0.0;
    QTest::newRow("#7F3FBF") << deHex(0x7F3FBF) << 270.0 << 50.3937 << 49.8039 << 67.0157 << 74.9020 << 24.7059 << 25.0980;
    QTest::newRow("red") << deHex(0xFF0000) << 0.0 << 100.0 << 50.0 << 100.0 << 100.0 << 0.0 << 0.0;
    QTest::newRow("cyan") << deHex(0x00FFFF) << 180.0 << 100.0 << 50.0 << 100.0 << 100.0 << 0.0 << 0.0;
    QTest::newRow("magenta, near the wrap") << deHex(0xFF00FF) << 300.0 << 100.0 << 50.0 << 100.0 << 100.0 << 0.0 << 0.0;
    QTest::newRow("red leaning to blue wraps below 360") << deHex(0xFF0001) << 359.7647 << 100.0 << 50.0 << 100.0 << 100.0 << 0.0 << 0.0;
    QTest::newRow("grey: hue and saturation 0") << deHex(0x808080) << 0.0 << 0.0 << 50.1961 << 0.0 << 50.1961 << 50.1961 << 49.8039;
    QTest::newRow("black") << deHex(0x000000) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 100.0;
    QTest::newRow("white") << deHex(0xFFFFFF) << 0.0 << 0.0 << 100.0 << 0.0 << 100.0 << 100.0 << 0.0;
}

void tst_Espacos::cylindricalSpaces()
{
    QFETCH(CorRGB, cor);
    QFETCH(double, matiz);
    QFETCH(double, hslS);
    QFETCH(double, hslL);
    QFETCH(double, hsvS);
    QFETCH(double, hsvV);
    QFETCH(double, branco);
    QFETCH(double, preto);

    const SRGB srgb = CorParaSRGB(cor);
    const HSL hsl = SRGBParaHSL(srgb);
    const HSV hsv = SRGBParaHSV(srgb);
    const HWB hwb = SRGBParaHWB(srgb);
    constexpr double t = 1e-4;
    QVERIFY2(perto(hsl.matiz, matiz, t) && perto(hsl.saturacao, hslS, t) && perto(hsl.luminosidade, hslL, t),
             qPrintable(tres(hsl.matiz, hsl.saturacao, hsl.luminosidade)));
    QVERIFY2(perto(hsv.matiz, matiz, t) && perto(hsv.saturacao, hsvS, t) && perto(hsv.valor, hsvV, t),
             qPrintable(tres(hsv.matiz, hsv.saturacao, hsv.valor)));
    QVERIFY2(perto(hwb.matiz, matiz, t) && perto(hwb.branco, branco, t) && perto(hwb.preto, preto, t),
             qPrintable(tres(hwb.matiz, hwb.branco, hwb.preto)));

    // The figures as a design tool shows them, rounded, read back.
    QCOMPARE(hex(SRGBParaCor(HSLParaSRGB({ matiz, hslS, hslL }))), hex(cor));
    QCOMPARE(hex(SRGBParaCor(HSVParaSRGB({ matiz, hsvS, hsvV }))), hex(cor));
    QCOMPARE(hex(SRGBParaCor(HWBParaSRGB({ matiz, branco, preto }))), hex(cor));
}

void tst_Espacos::cylindricalInputsOutOfRange_data()
{
    QTest::addColumn<int>("espaco"); // 0 HSL, 1 HSV, 2 HWB
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<CorRGB>("esperada");

    QTest::newRow("HSL hue 390 is 30") << 0 << 390.0 << 100.0 << 50.0 << deHex(0xFF8000);
    QTest::newRow("HSL hue -330 is 30") << 0 << -330.0 << 100.0 << 50.0 << deHex(0xFF8000);
    QTest::newRow("HSL hue 360 is red") << 0 << 360.0 << 100.0 << 50.0 << deHex(0xFF0000);
    QTest::newRow("HSL saturation over 100 clips") << 0 << 120.0 << 250.0 << 50.0 << deHex(0x00FF00);
    QTest::newRow("HSL lightness below 0 clips") << 0 << 120.0 << 100.0 << -5.0 << deHex(0x000000);
    QTest::newRow("HSV hue 720 + 240 is blue") << 1 << 960.0 << 100.0 << 100.0 << deHex(0x0000FF);
    QTest::newRow("HSV value over 100 clips") << 1 << 0.0 << 0.0 << 140.0 << deHex(0xFFFFFF);
    // CSS Color 4: whiteness and blackness adding to 100 % or more give a grey.
    QTest::newRow("HWB 60/60 is the grey 50 %") << 2 << 0.0 << 60.0 << 60.0 << deHex(0x808080);
    QTest::newRow("HWB 100/0 is white whatever the hue") << 2 << 200.0 << 100.0 << 0.0 << deHex(0xFFFFFF);
    QTest::newRow("HWB 0/100 is black") << 2 << 200.0 << 0.0 << 100.0 << deHex(0x000000);
    QTest::newRow("HWB 20/40 hue 210") << 2 << 210.0 << 20.0 << 40.0 << deHex(0x336699);
}

void tst_Espacos::cylindricalInputsOutOfRange()
{
    QFETCH(int, espaco);
    QFETCH(double, h);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(CorRGB, esperada);

    const SRGB srgb = espaco == 0 ? HSLParaSRGB({ h, x, y }) : espaco == 1 ? HSVParaSRGB({ h, x, y }) : HWBParaSRGB({ h, x, y });
    QCOMPARE(hex(SRGBParaCor(srgb)), hex(esperada));
}

void tst_Espacos::okLabFromXYZ_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("tolerancia");

    // Ottosson's table of reference values, printed to three decimals.
    QTest::newRow("white") << 0.950 << 1.000 << 1.089 << 1.000 << 0.000 << 0.000 << 0.0015;
    QTest::newRow("X") << 1.000 << 0.000 << 0.000 << 0.450 << 1.236 << -0.019 << 0.0015;
    QTest::newRow("Y") << 0.000 << 1.000 << 0.000 << 0.922 << -0.671 << 0.263 << 0.0015;
    QTest::newRow("Z") << 0.000 << 0.000 << 1.000 << 0.153 << -1.415 << -0.449 << 0.0015;
    // The example that colour-science's documentation prints, to seven.
    QTest::newRow("colour-science example") << 0.20654008 << 0.12197225 << 0.05136952
                                            << 0.5163401 << 0.1546950 << 0.0628957 << 1e-6;
}

void tst_Espacos::okLabFromXYZ()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, l);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, tolerancia);

    const OKLab lab = XYZParaOKLab({ x, y, z });
    QVERIFY2(perto(lab.l, l, tolerancia) && perto(lab.a, a, tolerancia) && perto(lab.b, b, tolerancia),
             qPrintable(tres(lab.l, lab.a, lab.b)));
    const XYZ volta = OKLabParaXYZ(lab);
    QVERIFY2(perto(volta.x, x, 1e-12) && perto(volta.y, y, 1e-12) && perto(volta.z, z, 1e-12),
             qPrintable(tres(volta.x, volta.y, volta.z)));
}

void tst_Espacos::okLabOfColours_data()
{
    QTest::addColumn<CorRGB>("cor");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("h");

    // OKLCH of the primaries as CSS Color 4 and the tools that follow it
    // print them; #FF8000 worked out once by okLabPorXYZ.
    QTest::newRow("#FF8000") << deHex(0xFF8000) << 0.7319 << 0.1857 << 52.98;
    QTest::newRow("red") << deHex(0xFF0000) << 0.6280 << 0.2577 << 29.23;
    QTest::newRow("lime") << deHex(0x00FF00) << 0.8664 << 0.2948 << 142.50;
    QTest::newRow("blue") << deHex(0x0000FF) << 0.4520 << 0.3132 << 264.05;
    QTest::newRow("#336699") << deHex(0x336699) << 0.4993 << 0.0987 << 250.44;
    QTest::newRow("white: no chroma, hue 0") << deHex(0xFFFFFF) << 1.0 << 0.0 << 0.0;
    QTest::newRow("grey: no chroma, hue 0") << deHex(0x808080) << 0.5999 << 0.0 << 0.0;
    QTest::newRow("black") << deHex(0x000000) << 0.0 << 0.0 << 0.0;
}

void tst_Espacos::okLabOfColours()
{
    QFETCH(CorRGB, cor);
    QFETCH(double, l);
    QFETCH(double, c);
    QFETCH(double, h);

    const OKLab lab = CorParaOKLab(cor);
    const OKLCH lch = OKLabParaOKLCH(lab);
    QVERIFY2(perto(lch.l, l, 1e-4) && perto(lch.c, c, 1.5e-4) && distanciaDeMatiz(lch.h, h) <= 0.02,
             qPrintable(tres(lch.l, lch.c, lch.h)));
    if (c == 0)
        QVERIFY2(lch.c < CromaDoCinza && lch.h == 0, qPrintable(tres(lch.l, lch.c, lch.h)));

    const SRGBLinear linear = CorParaLinear(cor);
    const OKLab outro = okLabPorXYZ(linear.vermelho, linear.verde, linear.azul);
    QVERIFY2(DistanciaOKLab(lab, outro) < 2.5e-4, qPrintable(tres(lab.l, lab.a, lab.b) + QStringLiteral(" against ") + tres(outro.l, outro.a, outro.b)));
}

void tst_Espacos::everyColourRoundTripsThroughEachSpace()
{
    const QString falha = paraCadaCor([](CorRGB cor) -> QString {
        const SRGB srgb = CorParaSRGB(cor);
        if (const CorRGB v = SRGBParaCor(HSLParaSRGB(SRGBParaHSL(srgb))); v != cor)
            return QStringLiteral("HSL gives ") + hex(v);
        if (const CorRGB v = SRGBParaCor(HSVParaSRGB(SRGBParaHSV(srgb))); v != cor)
            return QStringLiteral("HSV gives ") + hex(v);
        if (const CorRGB v = SRGBParaCor(HWBParaSRGB(SRGBParaHWB(srgb))); v != cor)
            return QStringLiteral("HWB gives ") + hex(v);
        const OKLab lab = CorParaOKLab(cor);
        if (!DentroDoGamute(lab))
            return QStringLiteral("OKLab outside the gamut");
        if (const CorRGB v = SRGBParaCor(LinearParaSRGB(OKLabParaLinear(lab))); v != cor)
            return QStringLiteral("OKLab gives ") + hex(v);
        const OKLCH lch = OKLabParaOKLCH(lab);
        if (const CorRGB v = SRGBParaCor(LinearParaSRGB(OKLabParaLinear(OKLCHParaOKLab(lch)))); v != cor)
            return QStringLiteral("OKLCH gives ") + hex(v);
        if (const CorRGB v = SRGBParaCor(LinearParaSRGB(XYZParaLinear(LinearParaXYZ(CorParaLinear(cor))))); v != cor)
            return QStringLiteral("XYZ gives ") + hex(v);
        return {};
    });
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void tst_Espacos::gamut_data()
{
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("h");
    QTest::addColumn<bool>("dentro");

    QTest::newRow("mid orange") << 0.7 << 0.1 << 50.0 << true;
    QTest::newRow("white") << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("black") << 0.0 << 0.0 << 0.0 << true;
    QTest::newRow("too much chroma") << 0.5 << 0.4 << 30.0 << false;
    QTest::newRow("light blue beyond sRGB") << 0.9 << 0.2 << 264.0 << false;
    QTest::newRow("display-p3 green") << 0.85 << 0.33 << 145.0 << false;
    QTest::newRow("lighter than white") << 1.05 << 0.0 << 0.0 << false;
    QTest::newRow("darker than black") << -0.05 << 0.0 << 0.0 << false;
}

void tst_Espacos::gamut()
{
    QFETCH(double, l);
    QFETCH(double, c);
    QFETCH(double, h);
    QFETCH(bool, dentro);

    QCOMPARE(DentroDoGamute(OKLCH{ l, c, h }), dentro);
    QCOMPARE(DentroDoGamute(OKLCHParaOKLab({ l, c, h })), dentro);
}

void tst_Espacos::noGamuteGivesTheHighestChromaInside_data()
{
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("h");

    QTest::newRow("inside stays") << 0.7 << 0.1 << 50.0;
    QTest::newRow("red too strong") << 0.6 << 0.4 << 29.0;
    QTest::newRow("light blue") << 0.9 << 0.2 << 264.0;
    QTest::newRow("dark yellow") << 0.3 << 0.3 << 100.0;
    // At this lightness the blue hue line leaves sRGB at chroma 0.2696 and
    // comes back in from 0.3029 to 0.3099: the reduction stops at 0.3099.
    QTest::newRow("blue where the hue line leaves and comes back") << 0.4475 << 0.3200 << 264.13;
    QTest::newRow("black keeps no chroma") << 0.0 << 0.2 << 120.0;
    QTest::newRow("white keeps no chroma") << 1.0 << 0.2 << 120.0;
}

void tst_Espacos::noGamuteGivesTheHighestChromaInside()
{
    QFETCH(double, l);
    QFETCH(double, c);
    QFETCH(double, h);

    const OKLCH dentro = NoGamute({ l, c, h });
    QCOMPARE(dentro.l, l);
    QCOMPARE(dentro.h, h);
    QVERIFY2(DentroDoGamute(dentro), qPrintable(tres(dentro.l, dentro.c, dentro.h)));
    QVERIFY(dentro.c <= c);
    // Every chroma between the answer and the colour's own lies outside the
    // cube itself.
    const auto noCubo = [](SRGBLinear v) {
        const auto dentro = [](double c) { return c >= 0 && c <= 1; };
        return dentro(v.vermelho) && dentro(v.verde) && dentro(v.azul);
    };
    for (int i = 0; i <= 200; ++i) {
        const double acima = dentro.c + (c - dentro.c) * i / 200.0 + 1e-6;
        if (acima <= c)
            QVERIFY2(!noCubo(OKLabParaLinear(OKLCHParaOKLab({ l, acima, h }))), qPrintable(QString::number(acima, 'g', 10)));
    }
}

void tst_Espacos::labD50_data()
{
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<CorRGB>("esperada");

    // CIE Lab (D50, Bradford-adapted) of sRGB colours as colour references
    // list them, to two decimals.
    QTest::newRow("white") << 100.0 << 0.0 << 0.0 << true << deHex(0xFFFFFF);
    QTest::newRow("black") << 0.0 << 0.0 << 0.0 << true << deHex(0x000000);
    QTest::newRow("red") << 54.29 << 80.81 << 69.89 << true << deHex(0xFF0000);
    QTest::newRow("lime") << 87.82 << -79.29 << 80.99 << true << deHex(0x00FF00);
    QTest::newRow("blue") << 29.57 << 68.30 << -112.03 << true << deHex(0x0000FF);
    QTest::newRow("grey 128") << 53.59 << 0.0 << 0.0 << true << deHex(0x808080);
    QTest::newRow("#336699") << 41.52 << -4.57 << -33.49 << true << deHex(0x336699);
    QTest::newRow("beyond sRGB clips") << 50.0 << 0.0 << -128.0 << true << deHex(0x0083FF);
    QTest::newRow("L above 100") << 100.5 << 0.0 << 0.0 << false << CorRGB{};
    QTest::newRow("L below 0") << -1.0 << 0.0 << 0.0 << false << CorRGB{};
    QTest::newRow("NaN") << 50.0 << std::numeric_limits<double>::quiet_NaN() << 0.0 << false << CorRGB{};
    QTest::newRow("infinity") << 50.0 << 0.0 << std::numeric_limits<double>::infinity() << false << CorRGB{};
}

void tst_Espacos::labD50()
{
    QFETCH(double, l);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, valida);
    QFETCH(CorRGB, esperada);

    const std::optional<CorRGB> cor = LabD50ParaCor({ l, a, b });
    QCOMPARE(cor.has_value(), valida);
    if (valida)
        QCOMPARE(hex(*cor), hex(esperada));
}

void tst_Espacos::labD50OfColoursReadsBack()
{
    // sRGB to Lab the other way round, by the oracle's Lindbloom matrices:
    // their D50 white differs from the ICC's, so at most one step off.
    int exatas = 0, total = 0;
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const CorRGB cor{ quint8(r), quint8(g), quint8(b) };
                const std::array<double, 3> lab = OraculoSRGB::labD50(r, g, b);
                const std::optional<CorRGB> volta = LabD50ParaCor({ std::clamp(lab[0], 0.0, 100.0), lab[1], lab[2] });
                QVERIFY2(volta, qPrintable(hex(cor)));
                const int d = std::max({ std::abs(volta->vermelho - r), std::abs(volta->verde - g), std::abs(volta->azul - b) });
                QVERIFY2(d <= 1, qPrintable(hex(cor) + QStringLiteral(" -> ") + hex(*volta)));
                exatas += d == 0;
                ++total;
            }
        }
    }
    // The whites' difference may move a colour near a rounding edge, not many.
    QVERIFY2(exatas * 10 >= total * 9, qPrintable(QStringLiteral("%1 of %2 exact").arg(exatas).arg(total)));
}

void tst_Espacos::cmyk_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("k");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<CorRGB>("esperada");

    QTest::newRow("no ink is white") << 0.0 << 0.0 << 0.0 << 0.0 << true << deHex(0xFFFFFF);
    QTest::newRow("full black") << 0.0 << 0.0 << 0.0 << 1.0 << true << deHex(0x000000);
    QTest::newRow("all three inks, no black") << 1.0 << 1.0 << 1.0 << 0.0 << true << deHex(0x000000);
    QTest::newRow("orange: 127.5 rounds up") << 0.0 << 0.5 << 1.0 << 0.0 << true << deHex(0xFF8000);
    QTest::newRow("black scales every channel") << 0.2 << 0.6 << 0.0 << 0.5 << true << deHex(0x663380);
    QTest::newRow("cyan above 1") << 1.2 << 0.0 << 0.0 << 0.0 << false << CorRGB{};
    QTest::newRow("black below 0") << 0.0 << 0.0 << 0.0 << -0.1 << false << CorRGB{};
    QTest::newRow("NaN magenta") << 0.0 << std::numeric_limits<double>::quiet_NaN() << 0.0 << 0.0 << false << CorRGB{};
}

void tst_Espacos::cmyk()
{
    QFETCH(double, c);
    QFETCH(double, m);
    QFETCH(double, y);
    QFETCH(double, k);
    QFETCH(bool, valida);
    QFETCH(CorRGB, esperada);

    const std::optional<CorRGB> cor = CMYKParaCor({ c, m, y, k });
    QCOMPARE(cor.has_value(), valida);
    if (valida)
        QCOMPARE(hex(*cor), hex(esperada));
}

void tst_Espacos::distanciaOKLab_data()
{
    QTest::addColumn<CorRGB>("a");
    QTest::addColumn<CorRGB>("b");
    QTest::addColumn<double>("distancia");

    QTest::newRow("a colour from itself") << deHex(0x336699) << deHex(0x336699) << 0.0;
    QTest::newRow("black from white: the whole lightness") << deHex(0x000000) << deHex(0xFFFFFF) << 1.0;
    // From OKLab (0.62796, 0.22486, 0.12585) and (0.45201, -0.03246, -0.31153).
    QTest::newRow("red from blue") << deHex(0xFF0000) << deHex(0x0000FF) << 0.53709;
}

void tst_Espacos::distanciaOKLab()
{
    QFETCH(CorRGB, a);
    QFETCH(CorRGB, b);
    QFETCH(double, distancia);

    const double d = DistanciaOKLab(CorParaOKLab(a), CorParaOKLab(b));
    QVERIFY2(perto(d, distancia, 1e-5), qPrintable(QString::number(d, 'g', 10)));
    QCOMPARE(DistanciaOKLab(CorParaOKLab(b), CorParaOKLab(a)), d);
}

QTEST_APPLESS_MAIN(tst_Espacos)
#include "tst_espacos.moc"
