#include "fontdisp.h"

#include "runtimeerror.h"
#include "twips.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
constexpr qint64 Int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 Int64Min = std::numeric_limits<qint64>::min();
} // namespace

// The font object and the size computations of the font chooser.
class tst_StdFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currencyFromDouble_data();
    void currencyFromDouble();
    void logFontHeight_data();
    void logFontHeight();
    void pointSizeTenths_data();
    void pointSizeTenths();
    void boldAndWeightAreLinked_data();
    void boldAndWeightAreLinked();
    void refusedValuesChangeNothing_data();
    void refusedValuesChangeNothing();
    void sizeKeptToFourDecimals_data();
    void sizeKeptToFourDecimals();
    void pixelSizedFontReportsPoints();
};

void tst_StdFont::currencyFromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("expectedTicks");

    QTest::newRow("8.25") << 8.25 << true << qint64(82500);
    QTest::newRow("a third rounds to four decimals") << 1.0 / 3.0 << true << qint64(3333);
    QTest::newRow("two thirds rounds up") << 2.0 / 3.0 << true << qint64(6667);
    QTest::newRow("negative") << -1.5 << true << qint64(-15000);
    QTest::newRow("large, still in range") << 9.2e14 << true << qint64(9'200'000'000'000'000'000);
    QTest::newRow("beyond 64 bits") << 1e15 << false << qint64(0);
    QTest::newRow("beyond 64 bits, negative") << -1e15 << false << qint64(0);
    QTest::newRow("NaN") << std::nan("") << false << qint64(0);
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << qint64(0);
}

void tst_StdFont::currencyFromDouble()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    QFETCH(qint64, expectedTicks);

    const std::optional<Currency> currency = Currency::fromDouble(value);
    QCOMPARE(currency.has_value(), fits);
    if (fits)
        QCOMPARE(currency->ticks, expectedTicks);
}

void tst_StdFont::logFontHeight_data()
{
    QTest::addColumn<qint64>("sizeTicks");
    QTest::addColumn<float>("twipsPerPixel");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("10 points at 96 dpi") << qint64(100000) << 15.0f << true << -13;
    QTest::newRow("12 points at 96 dpi") << qint64(120000) << 15.0f << true << -16;
    QTest::newRow("8.25 points at 96 dpi") << qint64(82500) << 15.0f << true << -11;
    QTest::newRow("10 points at 120 dpi") << qint64(100000) << 12.0f << true << -17;
    // At 144 dpi a point is exactly two pixels, so halves are exact.
    QTest::newRow("half a pixel rounds to even, 0") << qint64(2500) << 10.0f << true << 0;
    QTest::newRow("1.5 pixels rounds to even, 2") << qint64(7500) << 10.0f << true << -2;
    QTest::newRow("2.5 pixels rounds to even, 2") << qint64(12500) << 10.0f << true << -2;
    QTest::newRow("negative size gives a positive height") << qint64(-100000) << 15.0f << true << 13;
    QTest::newRow("height beyond 32 bits") << qint64(2'000'000'000) * Currency::Scale << 15.0f << false << 0;
    QTest::newRow("largest size") << Int64Max << 15.0f << false << 0;
    QTest::newRow("no twips per pixel: no division by zero") << qint64(100000) << 0.0f << false << 0;
}

void tst_StdFont::logFontHeight()
{
    QFETCH(qint64, sizeTicks);
    QFETCH(float, twipsPerPixel);
    QFETCH(bool, fits);
    QFETCH(qint32, expected);

    const std::optional<qint32> height = ::logFontHeight(Currency{ sizeTicks }, twipsPerPixel);
    QCOMPARE(height.has_value(), fits);
    if (fits)
        QCOMPARE(*height, expected);
}

void tst_StdFont::pointSizeTenths_data()
{
    QTest::addColumn<qint64>("sizeTicks");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("10 points") << qint64(100000) << true << 100;
    QTest::newRow("8.25: half down to even") << qint64(82500) << true << 82;
    QTest::newRow("8.35: half up to even") << qint64(83500) << true << 84;
    QTest::newRow("8.2501: past the half") << qint64(82501) << true << 83;
    QTest::newRow("8.2499: short of the half") << qint64(82499) << true << 82;
    QTest::newRow("0.05: half down to 0") << qint64(500) << true << 0;
    QTest::newRow("-8.25: half to even") << qint64(-82500) << true << -82;
    QTest::newRow("-8.35: half to even") << qint64(-83500) << true << -84;
    QTest::newRow("-8.26") << qint64(-82600) << true << -83;
    QTest::newRow("largest that fits") << qint64(2147483647) * 1000 << true << 2147483647;
    QTest::newRow("rounds up past 32 bits") << qint64(2147483647) * 1000 + 500 << false << 0;
    QTest::newRow("most negative that fits") << qint64(-2147483648LL) * 1000 << true << std::numeric_limits<qint32>::min();
    QTest::newRow("largest size") << Int64Max << false << 0;
    QTest::newRow("most negative size") << Int64Min << false << 0;
}

void tst_StdFont::pointSizeTenths()
{
    QFETCH(qint64, sizeTicks);
    QFETCH(bool, fits);
    QFETCH(qint32, expected);

    const std::optional<qint32> tenths = ::pointSizeTenths(Currency{ sizeTicks });
    QCOMPARE(tenths.has_value(), fits);
    if (fits)
        QCOMPARE(*tenths, expected);
}

void tst_StdFont::boldAndWeightAreLinked_data()
{
    QTest::addColumn<int>("initialWeight");
    QTest::addColumn<bool>("setsBold"); // else sets Weight
    QTest::addColumn<qint32>("value");
    QTest::addColumn<bool>("expectedBold");
    QTest::addColumn<qint16>("expectedWeight");

    QTest::newRow("bold gives 700") << 400 << true << 1 << true << qint16(700);
    QTest::newRow("any non-zero is bold") << 400 << true << 256 << true << qint16(700);
    QTest::newRow("negative is bold") << 400 << true << -1 << true << qint16(700);
    QTest::newRow("not bold gives 400, even from black") << 900 << true << 0 << false << qint16(400);
    QTest::newRow("semi-bold counts as bold") << 400 << false << 600 << true << qint16(600);
    QTest::newRow("medium does not") << 700 << false << 500 << false << qint16(500);
    QTest::newRow("just below semi-bold") << 700 << false << 599 << false << qint16(599);
    QTest::newRow("thin") << 700 << false << 100 << false << qint16(100);
    QTest::newRow("heaviest") << 400 << false << 1000 << true << qint16(1000);
    QTest::newRow("0 is the default weight") << 700 << false << 0 << false << qint16(400);
}

void tst_StdFont::boldAndWeightAreLinked()
{
    QFETCH(int, initialWeight);
    QFETCH(bool, setsBold);
    QFETCH(qint32, value);
    QFETCH(bool, expectedBold);
    QFETCH(qint16, expectedWeight);

    QFont initial;
    initial.setWeight(QFont::Weight(initialWeight));
    StdFont font(initial);
    if (setsBold)
        font.setBold(value);
    else
        font.setWeight(value);
    QCOMPARE(font.Bold(), expectedBold);
    QCOMPARE(font.Weight(), expectedWeight);
    QCOMPARE(int(font.font().weight()), int(expectedWeight));
}

void tst_StdFont::refusedValuesChangeNothing_data()
{
    QTest::addColumn<bool>("setsSize"); // else sets Weight
    QTest::addColumn<double>("value");
    QTest::addColumn<qint32>("expectedNumber");

    QTest::newRow("size 0") << true << 0.0 << ErrInvalidPropertyValue;
    QTest::newRow("negative size") << true << -8.0 << ErrInvalidPropertyValue;
    QTest::newRow("size that rounds to 0") << true << 0.00004 << ErrInvalidPropertyValue;
    QTest::newRow("NaN size") << true << std::nan("") << Runtime::ErrOverflow;
    QTest::newRow("infinite size") << true << std::numeric_limits<double>::infinity() << Runtime::ErrOverflow;
    QTest::newRow("size beyond the fixed point") << true << 1e16 << Runtime::ErrOverflow;
    QTest::newRow("negative weight") << false << -1.0 << ErrInvalidPropertyValue;
    QTest::newRow("weight above 1000") << false << 1001.0 << ErrInvalidPropertyValue;
    QTest::newRow("weight far out") << false << 2147483647.0 << ErrInvalidPropertyValue;
}

void tst_StdFont::refusedValuesChangeNothing()
{
    QFETCH(bool, setsSize);
    QFETCH(double, value);
    QFETCH(qint32, expectedNumber);

    QFont initial(QStringLiteral("DejaVu Sans"));
    initial.setPointSize(12);
    initial.setWeight(QFont::Bold);
    StdFont font(initial);
    qint32 number = 0;
    try {
        if (setsSize)
            font.setSize(value);
        else
            font.setWeight(qint32(value));
    } catch (const Runtime::RuntimeError &error) {
        number = error.number();
    }
    QCOMPARE(number, expectedNumber);
    QCOMPARE(font.font(), initial);
    QCOMPARE(font.Size().ticks, qint64(120000));
    QCOMPARE(font.Weight(), qint16(700));
}

void tst_StdFont::sizeKeptToFourDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expectedTicks");

    QTest::newRow("whole points") << 12.0 << qint64(120000);
    QTest::newRow("tenths from the dialog") << 9.5 << qint64(95000);
    QTest::newRow("fifth decimal rounded away") << 8.123456 << qint64(81235);
    QTest::newRow("smallest") << 0.0001 << qint64(1);
}

void tst_StdFont::sizeKeptToFourDecimals()
{
    QFETCH(double, value);
    QFETCH(qint64, expectedTicks);

    StdFont font;
    font.setSize(value);
    QCOMPARE(font.Size().ticks, expectedTicks);
    QCOMPARE(font.font().pointSizeF(), expectedTicks / 10000.0);
}

void tst_StdFont::pixelSizedFontReportsPoints()
{
    QFont initial;
    initial.setPixelSize(20);
    const StdFont font(initial);
    // 20 pixels are 20 * twips-per-pixel twips, 20 twips to the point.
    QCOMPARE(font.Size(), *Currency::fromDouble(double(Runtime::twipsPerPixelY())));
}

QTEST_MAIN(tst_StdFont)
#include "tst_stdfont.moc"
