// CSS Color 4's colours through the one reader: the browsers' computed
// values for valid texts (web-platform-tests css/css-color/parsing), texts
// they refuse, transparency, and one exact value rounding alike in every
// notation.

#include "espacos.h"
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
    void otherSpacesWithinOne_data();
    void otherSpacesWithinOne();
    void percentagesOnTheirReferences_data();
    void percentagesOnTheirReferences();
    void gamutMappingKeepsLightnessAndHue();
    void exactHalvesRoundAlike_data();
    void exactHalvesRoundAlike();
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
    QTest::newRow("hwb numbers normalised") << "hwb(0 40 80)" << "#555555";
    QTest::newRow("hwb huge, the grey between") << "hwb(0 1e999 1e999)" << "#808080";
    QTest::newRow("hsl huge saturation and lightness") << "hsl(30 1e308 -1e308)" << "#0000FF";
    QTest::newRow("hsl huge lightness is white") << "hsl(30 0 1e308)" << "#FFFFFF";
    QTest::newRow("hsl infinite hue is 0") << "hsl(calc(infinity) 100% 50%)" << "#FF0000";
    QTest::newRow("hsl hue modulo 360") << "hsl(-540 100% 50%)" << "#00FFFF";
    QTest::newRow("hsl unit in upper case") << "hsl(120DEG 50% 50%)" << "#40BF40";
    QTest::newRow("lab L below 0 clamped") << "lab(-10 0 0)" << "#000000";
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
    QTest::newRow("hue as a percentage") << "hsl(120% 50% 50%)";
    QTest::newRow("trailing comma") << "rgb(1,2,3,)";
    QTest::newRow("comma after the blank form") << "rgb(1 2 3,)";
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
    QTest::newRow("none alpha of rgb") << "rgb(255 128 0 / none)" << 0.0;
    QTest::newRow("negative alpha clamped") << "rgb(0 0 0 / -1)" << 0.0;
    QTest::newRow("just below 1") << "oklch(50% 0.1 30 / 0.999)" << 0.999;
    QTest::newRow("legacy rgba in percent") << "rgba(0%, 0%, 0%, 10%)" << 0.1;
    QTest::newRow(".NET alpha below 255") << "Color.FromArgb(51, 255, 128, 0)" << 0.2;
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

// CSS Color 4's own examples and sample conversions. Within 1 of each component, as any two
// implementations of these matrices agree.
void tst_Css::otherSpacesWithinOne_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("hex");
    QTest::newRow("lab green") << "lab(46.2775% -47.5621 48.5837)" << "#008000";
    QTest::newRow("lab") << "lab(29.2345% 39.3825 20.0664)" << "#7D2329";
    QTest::newRow("lch") << "lch(29.2345% 44.2 27)" << "#7D2329";
    QTest::newRow("lch orange") << "lch(52.2345% 72.2 56.2)" << "#C65D06";
    QTest::newRow("oklch") << "oklch(40.101% 0.12332 21.555)" << "#7D2329";
    QTest::newRow("oklab") << "oklab(40.101% 0.1147 0.0453)" << "#7D2329";
    QTest::newRow("prophoto grey") << "color(prophoto-rgb 0.5 0.5 0.5)" << "#929292";
    QTest::newRow("rec2020 grey") << "color(rec2020 0.5 0.5 0.5)" << "#8B8B8B";
    QTest::newRow("a98 grey") << "color(a98-rgb 0.5 0.5 0.5)" << "#808080";
    QTest::newRow("xyz-d50 white") << "color(xyz-d50 0.96422 1 0.82521)" << "#FFFFFF";
}

void tst_Css::otherSpacesWithinOne()
{
    QFETCH(QString, texto);
    QFETCH(QString, hex);
    const std::optional<qint32> lida = LeCor(texto, Leitura::Geral);
    QVERIFY2(lida, qPrintable(texto));
    const std::optional<qint32> esperada = LeCor(hex, Leitura::Geral);
    for (int deslocamento : { 0, 8, 16 }) {
        const int diferenca = ((*lida >> deslocamento) & 0xFF) - ((*esperada >> deslocamento) & 0xFF);
        QVERIFY2(std::abs(diferenca) <= 1, qPrintable(QStringLiteral("%1 gave %2").arg(texto, hexDe(lida))));
    }
}

// Each channel's 100%: lab L 100 and a, b 125; lch C 150; oklab L 1 and
// a, b 0.4; oklch C 0.4; color() 1.
void tst_Css::percentagesOnTheirReferences_data()
{
    QTest::addColumn<QString>("percentual");
    QTest::addColumn<QString>("numero");
    QTest::newRow("lab") << "lab(50% 40% -20%)" << "lab(50 50 -25)";
    QTest::newRow("lch") << "lch(50% 20% 0.25turn)" << "lch(50 30 90deg)";
    QTest::newRow("oklab") << "oklab(60% 25% -25%)" << "oklab(0.6 0.1 -0.1)";
    QTest::newRow("oklch") << "oklch(60% 25% 100grad)" << "oklch(0.6 0.1 90)";
    QTest::newRow("lab L clamped") << "lab(150% 0 0)" << "lab(100 0 0)";
    QTest::newRow("oklch L clamped, chroma not below 0") << "oklch(-5 -0.1 30)" << "oklch(0 0 0)";
    QTest::newRow("color") << "color(display-p3 50% 25% 10%)" << "color(display-p3 0.5 0.25 0.1)";
    QTest::newRow("hue in radians") << "lch(50 30 3.14159265rad)" << "lch(50 30 180)";
}

void tst_Css::percentagesOnTheirReferences()
{
    QFETCH(QString, percentual);
    QFETCH(QString, numero);
    const std::optional<qint32> a = LeCor(percentual, Leitura::Geral);
    QVERIFY(a);
    QCOMPARE(hexDe(a), hexDe(LeCor(numero, Leitura::Geral)));
}

// A colour outside sRGB keeps its lightness and hue near what it was and
// is no channel clip: oklch(70% 0.4 150), clipped, is #00D600.
void tst_Css::gamutMappingKeepsLightnessAndHue()
{
    const std::optional<qint32> mapeada = LeCor(u"oklch(70% 0.4 150)", Leitura::Geral);
    QVERIFY(mapeada);
    QVERIFY(hexDe(mapeada) != QStringLiteral("#00D600"));
    const Espacos::OKLCH lch = Espacos::OKLabParaOKLCH(Espacos::CorParaOKLab(Espacos::ComponentesDoValor(*mapeada)));
    QVERIFY2(std::abs(lch.l - 0.7) < 0.01, qPrintable(QString::number(lch.l)));
    QVERIFY2(std::abs(lch.h - 150) < 5, qPrintable(QString::number(lch.h)));
    QVERIFY(lch.c < 0.4);
}

// The same exact value, a half on the 0..255 scale, rounds up whichever
// notation writes it.
void tst_Css::exactHalvesRoundAlike_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("hex");
    // Green and blue 25.5.
    QTest::newRow("25.5") << QStringList{ "hsl(0, 80%, 50%)", "hsl(0 80 50)", "hwb(0 10% 10%)",
                                          "rgb(229.5 25.5 25.5)", "rgb(90%, 10%, 10%)",
                                          "color(srgb 0.9 0.1 0.1)", "rgb(90% calc(51 / 2) calc(10% + 0%))" }
                          << "#E61A1A";
    // 127.5 everywhere.
    QTest::newRow("127.5") << QStringList{ "hsl(0 0% 50%)", "hwb(0 50% 50%)", "hwb(0 100% 100%)",
                                           "rgb(50%, 50%, 50%)", "rgb(127.5 127.5 127.5)",
                                           "color(srgb 0.5 0.5 0.5)" }
                           << "#808080";
    // Whiteness 30% is 76.5, the hue's half-mixed green 127.5.
    QTest::newRow("76.5 and 127.5") << QStringList{ "hwb(120 30% 50%)", "rgb(30% 50% 30%)",
                                                    "hsl(120, 25%, 40%)", "rgb(76.5 127.5 76.5)" }
                                    << "#4D804D";
}

void tst_Css::exactHalvesRoundAlike()
{
    QFETCH(QStringList, textos);
    QFETCH(QString, hex);
    for (const QString &texto : textos)
        QVERIFY2(hexDe(LeCor(texto, Leitura::Geral)) == hex,
                 qPrintable(QStringLiteral("%1 gave %2").arg(texto, hexDe(LeCor(texto, Leitura::Geral)))));
}

QTEST_APPLESS_MAIN(tst_Css)
#include "tst_css.moc"
