/*
 * Checks text-to-integer, text-to-double and double-to-integer conversions against tables of
 * inputs and expected results. For each test, a function named with _data fills the rows, and
 * QTest then runs the function of the same name once per row. Expected integers travel as optional
 * 64-bit values, where an empty optional means that the conversion must refuse the input. The rows
 * sit mostly on range edges and on spellings that a lenient parser would accept.
 */
#include "conversions.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Runtime;

// Test columns and QFETCH find their types through Qt's meta-type system, so the optional has to
// be known to it before addColumn names it.
Q_DECLARE_METATYPE(std::optional<qint64>)

class tst_Conversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void integers_data();
    void integers();
    void doubles_data();
    void doubles();
    void rounding_data();
    void rounding();
};

// One row, one text: the result of each integer conversion, or -1 for none
// where the column is "fails". Columns hold qint64 so every target fits.
void tst_Conversions::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("int32");
    QTest::addColumn<std::optional<qint64>>("int16");
    QTest::addColumn<std::optional<qint64>>("uint8");

    const std::optional<qint64> fails;
    // A streamed value must have exactly its column's type. A bare 255 would arrive as an int, so
    // each number is wrapped first.
    auto v = [](qint64 x) { return std::optional<qint64>(x); };

    QTest::newRow("zero") << "0" << v(0) << v(0) << v(0);
    QTest::newRow("leading zeros") << "007" << v(7) << v(7) << v(7);
    QTest::newRow("byte maximum") << "255" << v(255) << v(255) << v(255);
    QTest::newRow("byte overflow") << "256" << v(256) << v(256) << fails;
    QTest::newRow("int16 maximum") << "32767" << v(32767) << v(32767) << fails;
    QTest::newRow("int16 overflow") << "32768" << v(32768) << fails << fails;
    QTest::newRow("int16 minimum") << "-32768" << v(-32768) << v(-32768) << fails;
    QTest::newRow("white") << "16777215" << v(16777215) << fails << fails;
    QTest::newRow("int32 maximum") << "2147483647" << v(2147483647) << fails << fails;
    QTest::newRow("int32 overflow") << "2147483648" << fails << fails << fails;
    QTest::newRow("int32 minimum") << "-2147483648" << v(std::numeric_limits<qint32>::min()) << fails << fails;
    QTest::newRow("int32 underflow") << "-2147483649" << fails << fails << fails;
    // Larger than the 64-bit maximum, 9223372036854775807, so going through a wider integer must
    // not wrap into a plausible value.
    QTest::newRow("twenty digits") << "99999999999999999999" << fails << fails << fails;
    // The unsigned column refuses the sign itself, not just negative values: 5 and 0 would fit a
    // byte, yet "+5" and "-0" fail there.
    QTest::newRow("explicit plus") << "+5" << v(5) << v(5) << fails;
    QTest::newRow("negative where unsigned") << "-1" << v(-1) << v(-1) << fails;
    QTest::newRow("minus zero where unsigned") << "-0" << v(0) << v(0) << fails;
    QTest::newRow("empty") << "" << fails << fails << fails;
    QTest::newRow("blank") << "   " << fails << fails << fails;
    QTest::newRow("leading blank") << " 5" << fails << fails << fails;
    QTest::newRow("trailing blank") << "5 " << fails << fails << fails;
    QTest::newRow("sign alone") << "-" << fails << fails << fails;
    QTest::newRow("fraction") << "1.5" << fails << fails << fails;
    // The spelling decides, not the value: 2.0 and 1e3 are whole numbers but are no integer texts.
    QTest::newRow("whole fraction") << "2.0" << fails << fails << fails;
    QTest::newRow("exponent") << "1e3" << fails << fails << fails;
    QTest::newRow("hex prefix") << "0x10" << fails << fails << fails;
    QTest::newRow("letters") << "abc" << fails << fails << fails;
    QTest::newRow("thousands separator") << "1,000" << fails << fails << fails;
    // Arabic-Indic one and two are digits to Unicode, but the conversions take ASCII digits only.
    QTest::newRow("non-ASCII digits") << QString::fromUtf16(u"\u0661\u0662") << fails << fails << fails;
}

void tst_Conversions::integers()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, int32);
    QFETCH(std::optional<qint64>, int16);
    QFETCH(std::optional<qint64>, uint8);

    // Brings the three result types to the columns' type, as QCOMPARE needs. An empty result stays
    // empty, so it never looks like a zero.
    const auto widen = [](auto r) { return r ? std::optional<qint64>(*r) : std::nullopt; };
    QCOMPARE(widen(toInt32(text)), int32);
    QCOMPARE(widen(toInt16(text)), int16);
    QCOMPARE(widen(toUInt8(text)), uint8);
}

void tst_Conversions::doubles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << "255" << true << 255.0;
    QTest::newRow("fraction") << "255.5" << true << 255.5;
    QTest::newRow("negative") << "-3.25" << true << -3.25;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("beyond int32") << "99999999999" << true << 99999999999.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << " " << false << 0.0;
    QTest::newRow("surrounding blanks") << " 1 " << false << 0.0;
    QTest::newRow("comma decimal") << "1,5" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("overflow to infinity") << "1e400" << false << 0.0;
}

void tst_Conversions::doubles()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);

    const std::optional<double> value = toDouble(text);
    QCOMPARE(value.has_value(), valid);
    // The 0.0 in failing rows is only filler. Reading an empty optional would be undefined, so the
    // value is compared for valid rows alone.
    if (valid)
        QCOMPARE(*value, expected);
}

void tst_Conversions::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<qint64>>("int32");

    const std::optional<qint64> fails;
    auto v = [](qint64 x) { return std::optional<qint64>(x); };

    // A tie goes to the even neighbour: 82.5 gives 82 while 83.5 gives 84. Rounding halves away
    // from zero would give 83 for the first.
    QTest::newRow("half to even, down") << 82.5 << v(82);
    QTest::newRow("half to even, up") << 83.5 << v(84);
    QTest::newRow("negative half") << -2.5 << v(-2);
    QTest::newRow("negative 13.33") << -13.333333 << v(-13);
    QTest::newRow("above half") << 0.51 << v(1);
    // The range applies to the rounded value: 2147483647.4 comes down to the maximum and fits,
    // while 2147483647.5 goes up to 2147483648 and fails.
    QTest::newRow("int32 maximum") << 2147483647.4 << v(std::numeric_limits<qint32>::max());
    QTest::newRow("int32 overflow") << 2147483647.5 << fails;
    QTest::newRow("int32 minimum") << -2147483648.0 << v(std::numeric_limits<qint32>::min());
    // NaN compares false with both bounds, so a check for "too small or too large" would let it
    // through.
    QTest::newRow("nan") << std::nan("") << fails;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << fails;
}

void tst_Conversions::rounding()
{
    QFETCH(double, value);
    QFETCH(std::optional<qint64>, int32);

    const std::optional<qint32> rounded = roundToInt32(value);
    QCOMPARE(rounded ? std::optional<qint64>(*rounded) : std::nullopt, int32);
}

QTEST_APPLESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
