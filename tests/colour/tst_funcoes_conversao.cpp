#include "funcoes_conversao.h"

#include <QTest>

using namespace Funcoes_Conversao;

namespace {
QString hex(qint32 value) { return QStringLiteral("0x%1").arg(quint32(value), 8, 16, QLatin1Char('0')); }
} // namespace

class tst_FuncoesConversao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hexParaRGB_data();
    void hexParaRGB();
    void hexParaCor_data();
    void hexParaCor();
    void corParaRGB_data();
    void corParaRGB();
    void rgbParaHexAndCor_data();
    void rgbParaHexAndCor();
    void everyColourSurvivesHexRoundTrip();
    void everyComponentFormatsAsTwoDigits();
    void corSimples_data();
    void corSimples();
};

void tst_FuncoesConversao::hexParaRGB_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("upper case") << "#FF8000" << "255,128,0";
    QTest::newRow("lower case") << "#ff8000" << "255,128,0";
    QTest::newRow("first character not examined") << "X12ABCD" << "18,171,205";
    QTest::newRow("no hash: first digit skipped") << "FF8000" << "248,0,0";
    QTest::newRow("single-digit blue slice") << "#12345" << "18,52,5";
    QTest::newRow("characters past the seventh ignored") << "#010203FFFF" << "1,2,3";
    QTest::newRow("empty blue slice") << "#1234" << "!";
    QTest::newRow("short form") << "#FFF" << "!";
    QTest::newRow("empty text") << "" << "!";
    QTest::newRow("only the hash") << "#" << "!";
    QTest::newRow("non-hex red") << "#GG0000" << "!";
    QTest::newRow("non-hex green") << "#12G456" << "!";
    QTest::newRow("blank in a slice") << "#1 3456" << "!";
    QTest::newRow("leading blank in a slice") << "# 12345" << "!";
    QTest::newRow("minus sign in a slice") << "#-10000" << "!";
    QTest::newRow("plus sign in a slice") << "#+10000" << "!";
    QTest::newRow("non-ASCII digit") << QString::fromUtf16(u"#\u0661\u0662\u0663456") << "!";
    QTest::newRow("fullwidth letter") << QString::fromUtf16(u"#\uFF21\uFF21\uFF21\uFF21\uFF21\uFF21") << "!";
}

void tst_FuncoesConversao::hexParaRGB()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(HexParaRGB(text), expected);
}

void tst_FuncoesConversao::hexParaCor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("orange") << "#FF8000" << true << 33023;
    QTest::newRow("single-digit blue slice") << "#12345" << true << 341010;
    QTest::newRow("white") << "#FFFFFF" << true << 16777215;
    QTest::newRow("black") << "#000000" << true << 0;
    QTest::newRow("short form") << "#FFF" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("non-hex") << "#12G456" << false << 0;
}

void tst_FuncoesConversao::hexParaCor()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint32, expected);

    const std::optional<qint32> cor = HexParaCor(text);
    QCOMPARE(cor.has_value(), valid);
    if (valid)
        QCOMPARE(hex(*cor), hex(expected));
}

void tst_FuncoesConversao::corParaRGB_data()
{
    QTest::addColumn<qint32>("cor");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("hexText");

    QTest::newRow("0000FF80") << 65408 << "128,255,0" << "#80FF00";
    QTest::newRow("00808080 grey") << 8421504 << "128,128,128" << "#808080";
    QTest::newRow("white") << 16777215 << "255,255,255" << "#FFFFFF";
    QTest::newRow("black") << 0 << "0,0,0" << "#000000";
    QTest::newRow("red") << 255 << "255,0,0" << "#FF0000";
    QTest::newRow("green") << 65280 << "0,255,0" << "#00FF00";
    QTest::newRow("blue") << 16711680 << "0,0,255" << "#0000FF";
    QTest::newRow("258") << 258 << "2,1,0" << "#020100";
    QTest::newRow("top byte ignored") << 16777216 << "0,0,0" << "#000000";
    QTest::newRow("nine nines") << 999999999 << "255,201,154" << "#FFC99A";
    QTest::newRow("largest") << 2147483647 << "255,255,255" << "#FFFFFF";
    // Division truncates toward zero: a shift would give 255,255,255 here.
    QTest::newRow("-1 truncates, not shifts") << -1 << "255,0,0" << "#FF0000";
    QTest::newRow("-256") << -256 << "0,255,0" << "#00FF00";
    QTest::newRow("system colour code 8000000F") << -2147483633 << "15,1,1" << "#0F0101";
    QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << "0,0,0" << "#000000";
}

void tst_FuncoesConversao::corParaRGB()
{
    QFETCH(qint32, cor);
    QFETCH(QString, rgb);
    QFETCH(QString, hexText);
    QCOMPARE(CorParaRGB(cor), rgb);
    QCOMPARE(CorParaHex(cor), hexText);
}

void tst_FuncoesConversao::rgbParaHexAndCor_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("hexText");
    QTest::addColumn<qint32>("cor");

    QTest::newRow("orange") << 255 << 128 << 0 << "#FF8000" << 33023;
    QTest::newRow("white") << 255 << 255 << 255 << "#FFFFFF" << 16777215;
    QTest::newRow("single digit gets a zero") << 255 << 5 << 0 << "#FF0500" << 1535;
    QTest::newRow("zero and ten") << 0 << 255 << 10 << "#00FF0A" << 720640;
}

void tst_FuncoesConversao::rgbParaHexAndCor()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, hexText);
    QFETCH(qint32, cor);
    QCOMPARE(RGBParaHex(quint8(red), quint8(green), quint8(blue)), hexText);
    QCOMPARE(RGBParaCor(quint8(red), quint8(green), quint8(blue)), cor);
}

void tst_FuncoesConversao::everyColourSurvivesHexRoundTrip()
{
    for (qint32 cor = 0; cor <= 0xFFFFFF; ++cor) {
        const QString text = CorParaHex(cor);
        const std::optional<qint32> back = HexParaCor(text);
        if (!back || *back != cor)
            QFAIL(qPrintable(QStringLiteral("%1 -> %2 -> %3").arg(hex(cor), text, back ? hex(*back) : QStringLiteral("!"))));
    }
}

void tst_FuncoesConversao::everyComponentFormatsAsTwoDigits()
{
    for (int c = 0; c < 256; ++c) {
        const QString text = RGBParaHex(quint8(c), quint8(c), quint8(c));
        const QString digits = QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
        QCOMPARE(text, QLatin1Char('#') + digits + digits + digits);
        QCOMPARE(HexParaRGB(text), QStringLiteral("%1,%1,%1").arg(c));
    }
}

void tst_FuncoesConversao::corSimples_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<bool>("plain");

    QTest::newRow("black") << qint32(0) << true;
    QTest::newRow("white") << qint32(16777215) << true;
    QTest::newRow("one past white") << qint32(16777216) << false;
    QTest::newRow("-1") << qint32(-1) << false;
    QTest::newRow("a system colour") << qint32(0x8000000F) << false;
    QTest::newRow("lowest value") << std::numeric_limits<qint32>::min() << false;
    QTest::newRow("highest value") << std::numeric_limits<qint32>::max() << false;
}

void tst_FuncoesConversao::corSimples()
{
    QFETCH(qint32, value);
    QFETCH(bool, plain);
    QCOMPARE(CorSimples(value), plain);
}

QTEST_APPLESS_MAIN(tst_FuncoesConversao)
#include "tst_funcoes_conversao.moc"
