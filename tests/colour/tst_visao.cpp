#include "visao.h"

#include "corrgb_hex.h"
#include "oraculo_srgb.h"

#include <QTest>

#include <cmath>

using namespace Visao;
using Espacos::CorRGB;

Q_DECLARE_METATYPE(Visao::Deficiencia)

namespace {

constexpr Deficiencia Todas[] = { Deficiencia::Protanopia, Deficiencia::Deuteranopia, Deficiencia::Tritanopia, Deficiencia::Acromatopsia };

// The simulation worked out again from the paper: its severity-1.0 table,
// the oracle's sRGB curves and WCAG's luminance, with nothing of the code
// under test.
int codificaByte(double linear)
{
    const double v = OraculoSRGB::codifica(linear);
    return int(std::floor(std::clamp(v * 255, 0.0, 255.0) + 0.5));
}

CorRGB simulada(CorRGB cor, Deficiencia d)
{
    static constexpr double machado[3][3][3] = {
        { { 0.152286, 1.052583, -0.204868 }, { 0.114503, 0.786281, 0.099216 }, { -0.003882, -0.048116, 1.051998 } },
        { { 0.367322, 0.860646, -0.227968 }, { 0.280085, 0.672501, 0.047413 }, { -0.011820, 0.042940, 0.968881 } },
        { { 1.255528, -0.076749, -0.178779 }, { -0.078411, 0.930809, 0.147602 }, { 0.004733, 0.691367, 0.303900 } },
    };
    const double rgb[3] = { OraculoSRGB::decodificaByte(cor.vermelho), OraculoSRGB::decodificaByte(cor.verde), OraculoSRGB::decodificaByte(cor.azul) };
    if (d == Deficiencia::Acromatopsia) {
        const quint8 y = quint8(codificaByte(0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]));
        return { y, y, y };
    }
    const auto &m = machado[d == Deficiencia::Protanopia ? 0 : d == Deficiencia::Deuteranopia ? 1 : 2];
    quint8 saida[3];
    for (int i = 0; i < 3; ++i)
        saida[i] = quint8(codificaByte(std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0)));
    return { saida[0], saida[1], saida[2] };
}

} // namespace

class tst_Visao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void simula_data();
    void simula();
    void agreesWithTheWorkingOverALattice();
    void greysStayTheSameGrey();
};

void tst_Visao::simula_data()
{
    QTest::addColumn<CorRGB>("cor");
    QTest::addColumn<Deficiencia>("deficiencia");
    QTest::addColumn<CorRGB>("esperada");

    // Worked out by hand (in Python) from the paper's table.
    QTest::newRow("red, protanopia") << deHex(0xFF0000) << Deficiencia::Protanopia << deHex(0x6D5F00);
    QTest::newRow("red, deuteranopia") << deHex(0xFF0000) << Deficiencia::Deuteranopia << deHex(0xA39000);
    QTest::newRow("red, tritanopia") << deHex(0xFF0000) << Deficiencia::Tritanopia << deHex(0xFF000F);
    QTest::newRow("red, achromatopsia") << deHex(0xFF0000) << Deficiencia::Acromatopsia << deHex(0x7F7F7F);
    QTest::newRow("lime, protanopia: red clipped at 1") << deHex(0x00FF00) << Deficiencia::Protanopia << deHex(0xFFE500);
    QTest::newRow("lime, deuteranopia") << deHex(0x00FF00) << Deficiencia::Deuteranopia << deHex(0xEFD63A);
    QTest::newRow("lime, tritanopia") << deHex(0x00FF00) << Deficiencia::Tritanopia << deHex(0x00F7D9);
    QTest::newRow("lime, achromatopsia") << deHex(0x00FF00) << Deficiencia::Acromatopsia << deHex(0xDCDCDC);
    QTest::newRow("blue, protanopia") << deHex(0x0000FF) << Deficiencia::Protanopia << deHex(0x0059FF);
    QTest::newRow("blue, tritanopia") << deHex(0x0000FF) << Deficiencia::Tritanopia << deHex(0x006B96);
    QTest::newRow("orange, protanopia") << deHex(0xFF8000) << Deficiencia::Protanopia << deHex(0xA69100);
    QTest::newRow("orange, deuteranopia") << deHex(0xFF8000) << Deficiencia::Deuteranopia << deHex(0xC4AE00);
    QTest::newRow("orange, tritanopia") << deHex(0xFF8000) << Deficiencia::Tritanopia << deHex(0xFF626D);
    QTest::newRow("orange, achromatopsia") << deHex(0xFF8000) << Deficiencia::Acromatopsia << deHex(0xA3A3A3);
    QTest::newRow("#336699, deuteranopia") << deHex(0x336699) << Deficiencia::Deuteranopia << deHex(0x425F98);
    QTest::newRow("yellow, tritanopia") << deHex(0xFFFF00) << Deficiencia::Tritanopia << deHex(0xFFEED9);
}

void tst_Visao::simula()
{
    QFETCH(CorRGB, cor);
    QFETCH(Deficiencia, deficiencia);
    QFETCH(CorRGB, esperada);
    QCOMPARE(hex(Simula(cor, deficiencia)), hex(esperada));
}

void tst_Visao::agreesWithTheWorkingOverALattice()
{
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 5) {
                const CorRGB cor{ quint8(r), quint8(g), quint8(b) };
                for (Deficiencia d : Todas) {
                    const CorRGB esperada = simulada(cor, d), obtida = Simula(cor, d);
                    if (obtida != esperada)
                        QFAIL(qPrintable(QStringLiteral("%1 as %2: %3, worked out %4").arg(hex(cor)).arg(int(d)).arg(hex(obtida), hex(esperada))));
                }
            }
        }
    }
}

void tst_Visao::greysStayTheSameGrey()
{
    for (int v = 0; v < 256; ++v) {
        const CorRGB cinza{ quint8(v), quint8(v), quint8(v) };
        for (Deficiencia d : Todas)
            QVERIFY2(Simula(cinza, d) == cinza, qPrintable(hex(cinza) + QStringLiteral(" as %1 gives ").arg(int(d)) + hex(Simula(cinza, d))));
    }
}

QTEST_APPLESS_MAIN(tst_Visao)
#include "tst_visao.moc"
