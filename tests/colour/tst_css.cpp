// CSS Color 4's colours through the one reader: the browsers' computed
// values for valid texts (web-platform-tests css/css-color/parsing), texts
// they refuse, transparency, and one exact value rounding alike in every
// notation.

#include "notacoes.h"

#include <QTest>

using namespace Notacoes;

namespace {

QString hexDe(std::optional<qint32> cor)
{
    return cor ? EscreveCor(*cor, Notacao::Hex).toString() : QStringLiteral("nenhuma");
}

} // namespace

class tst_Css : public QObject
{
    Q_OBJECT

private slots:
    void valid_data();
    void valid();
    void invalid_data();
    void invalid();
    void transparency_data();
    void transparency();
    void colourAndAlphaApart();
};

void tst_Css::valid_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("hex");

    // rgb(): both forms, decimals rounded halves up, out of range clamped.
    QTest::newRow("rgb blanks") << "rgb(255 128 0)" << "#FF8000";
    QTest::newRow("rgb percentages") << "rgb(100%, 50%, 0%)" << "#FF8000";
    QTest::newRow("rgb decimals") << "rgb(2.5, 3.4, 4.6)" << "#030305";
    QTest::newRow("rgb percentages to a half") << "rgb(10%, 20%, 30%)" << "#1A334D";
    QTest::newRow("rgb clamped") << "rgb(-2, 3, 300)" << "#0003FF";
    QTest::newRow("rgb mixed in the blank form") << "rgb(100% 128 0%)" << "#FF8000";
    QTest::newRow("rgb exponent") << "rgb(1e2 0 0)" << "#640000";
    QTest::newRow("rgba opaque") << "rgba(0, 51, 255, 1)" << "#0033FF";
    QTest::newRow("rgb alpha 100%") << "rgb(0 51 255 / 100%)" << "#0033FF";
    QTest::newRow("rgb alpha above 1 clamped") << "rgb(0 51 255 / 2)" << "#0033FF";
    QTest::newRow("rgb none") << "rgb(none 128 none)" << "#008000";
    QTest::newRow("upper case and comments") << "RGBA(/* a */255/**/128 0)" << "#FF8000";
    QTest::newRow("win32 is rgb()") << "RGB(255, 128, 0)" << "#FF8000";
    QTest::newRow("hex with opaque alpha") << "#FF8000FF" << "#FF8000";
    QTest::newRow("short hex with opaque alpha") << "#F80F" << "#FF8800";
    // calc() and its constants.
    QTest::newRow("calc") << "rgb(calc(100 + 28) calc(2 * (10 + 54)) calc(510 / 2))" << "#8080FF";
    QTest::newRow("calc nested") << "rgb(calc(calc(50%) * 2) 0 0)" << "#FF0000";
    QTest::newRow("calc infinity clamped") << "rgb(calc(infinity) calc(-infinity) 0)" << "#FF0000";
    QTest::newRow("calc NaN is 0") << "rgb(calc(NaN) 255 0)" << "#00FF00";
    QTest::newRow("calc division by zero is infinity") << "rgb(calc(1 / 0) 0 0)" << "#FF0000";
    QTest::newRow("calc pi and e") << "rgb(calc(pi * 10) calc(e * 10) 0)" << "#1F1B00";
    QTest::newRow("calc angle") << "hsl(calc(0.25turn + 30deg) 100% 50%)" << "#00FF00";
    // hsl() and hwb().
    QTest::newRow("hsl") << "hsl(120 30% 50%)" << "#59A659";
    QTest::newRow("hsla legacy") << "hsla(120, 100%, 50%, 1)" << "#00FF00";
    QTest::newRow("hsl numbers in the blank form") << "hsl(120 100 25)" << "#008000";
    QTest::newRow("hsl turn") << "hsl(0.5turn 100% 50%)" << "#00FFFF";
    QTest::newRow("hsl negative saturation is 0") << "hsl(0 -50% 50%)" << "#808080";
    QTest::newRow("hwb") << "hwb(120 30% 50%)" << "#4D804D";
    QTest::newRow("hwb normalised grey") << "hwb(90deg 50% 50%)" << "#808080";
    QTest::newRow("hwb normalised above 100") << "hwb(0 100% 300%)" << "#404040";
    // The other spaces.
    QTest::newRow("oklch grey with none") << "oklch(98.5% 0 none)" << "#FAFAFA";
    QTest::newRow("oklch red") << "oklch(62.8% 0.2577 29.23)" << "#FF0000";
    QTest::newRow("oklch white above L 1") << "oklch(150% 0.4 30)" << "#FFFFFF";
    QTest::newRow("oklch black below L 0") << "oklch(-10% 0.4 30)" << "#000000";
    QTest::newRow("lab white") << "lab(100 0 0)" << "#FFFFFF";
    QTest::newRow("lch black") << "lch(0% 0 0)" << "#000000";
    QTest::newRow("color srgb") << "color(srgb 1 0.5 0)" << "#FF8000";
    QTest::newRow("color srgb percentages") << "color(srgb 100% 50% 0%)" << "#FF8000";
    QTest::newRow("color srgb-linear") << "color(srgb-linear 1 0 0)" << "#FF0000";
    QTest::newRow("color xyz white") << "color(xyz 0.95047 1 1.08883)" << "#FFFFFF";
    QTest::newRow("color display-p3 white") << "color(display-p3 1 1 1)" << "#FFFFFF";
    QTest::newRow("color rec2020 black") << "color(rec2020 0 0 0)" << "#000000";
}

void tst_Css::valid()
{
    QFETCH(QString, texto);
    QFETCH(QString, hex);
    QCOMPARE(hexDe(LeCor(texto, Leitura::Geral)), hex);
    QCOMPARE(hexDe(LeCor(texto, Leitura::Paleta)), hex);
}

void tst_Css::invalid_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("commas and blanks mixed") << "rgb(10, 20 30)";
    QTest::newRow("numbers and percentages mixed in legacy") << "rgb(10%, 20, 30)";
    QTest::newRow("none in legacy") << "rgb(none, 0, 0)";
    QTest::newRow("hwb has no legacy form") << "hwb(90deg, 50%, 50%)";
    QTest::newRow("legacy hsl with numbers") << "hsl(30, 100, 50)";
    QTest::newRow("four channels") << "rgb(1 2 3 4)";
    QTest::newRow("slash without alpha") << "rgb(1 2 3 /)";
    QTest::newRow("unclosed") << "rgb(1 2 3";
    QTest::newRow("blank before the parenthesis") << "rgb (1 2 3)";
    QTest::newRow("angle for saturation") << "hsl(10deg 10deg 10%)";
    QTest::newRow("angle in lab") << "lab(1 2 3deg)";
    QTest::newRow("unknown space") << "color(foo 1 2 3)";
    QTest::newRow("two channels in color()") << "color(srgb 1 2)";
    QTest::newRow("calc minus without blanks") << "rgb(calc(1 -2) 0 0)";
    QTest::newRow("calc number plus percentage") << "rgb(calc(1% + 1) 0 0)";
    QTest::newRow("constant outside calc") << "rgb(pi 0 0)";
    QTest::newRow("length") << "rgb(1px 0 0)";
    QTest::newRow("text after") << "rgb(1 2 3) x";
    QTest::newRow("unknown function") << "rgbx(1 2 3)";
    QTest::newRow("currentcolor") << "currentcolor";
    QTest::newRow("five hex digits") << "#FF800";
}

void tst_Css::invalid()
{
    QFETCH(QString, texto);
    const CorLida lida = LeCorOuRecusa(texto, Leitura::Geral);
    QCOMPARE(hexDe(lida.cor), QStringLiteral("nenhuma"));
    QCOMPARE(lida.recusa, Recusa::NaoEhCor);
}

void tst_Css::transparency_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("alfa");
    QTest::newRow("rgba") << "rgba(0, 0, 0, 0.5)" << 0.5;
    QTest::newRow("slash percentage") << "rgb(0 0 0 / 50%)" << 0.5;
    QTest::newRow("hex eight") << "#FF800080" << 128 / 255.0;
    QTest::newRow("hex four") << "#F808" << 136 / 255.0;
    QTest::newRow("transparent") << "transparent" << 0.0;
    QTest::newRow("none alpha") << "hsl(0 0% 0% / none)" << 0.0;
    QTest::newRow("negative alpha clamped") << "rgb(0 0 0 / -1)" << 0.0;
    QTest::newRow("just below 1") << "oklch(50% 0.1 30 / 0.999)" << 0.999;
    QTest::newRow("legacy rgba in percent") << "rgba(0%, 0%, 0%, 10%)" << 0.1;
}

void tst_Css::transparency()
{
    QFETCH(QString, texto);
    QFETCH(double, alfa);
    const CorLida lida = LeCorOuRecusa(texto, Leitura::Geral);
    QVERIFY(!lida.cor);
    QCOMPARE(lida.recusa, Recusa::Transparencia);
    QCOMPARE(lida.alfa, alfa);
    QVERIFY(!LeCor(texto, Leitura::Geral));
}

void tst_Css::colourAndAlphaApart()
{
    const std::optional<CorComAlfa> lida = LeCorComAlfa(u"rgb(255 128 0 / 0.25)", Leitura::Paleta);
    QVERIFY(lida);
    QCOMPARE(hexDe(lida->cor), QStringLiteral("#FF8000"));
    QCOMPARE(lida->alfa, 0.25);
    const std::optional<CorComAlfa> opaca = LeCorComAlfa(u"#FF8000", Leitura::Paleta);
    QVERIFY(opaca);
    QCOMPARE(opaca->alfa, 1.0);
    QVERIFY(!LeCorComAlfa(u"xyz", Leitura::Paleta));
}

QTEST_APPLESS_MAIN(tst_Css)
#include "tst_css.moc"
