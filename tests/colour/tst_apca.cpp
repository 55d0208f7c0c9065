// APCA's lightness contrast: the worked values of its reference
// implementation, more pairs computed by hand from the published formula
// (each case of its clamps and cut-offs), its text and its levels.

#include "apca.h"

#include "corrgb_hex.h"

#include <QTest>

#include <cmath>
#include <limits>

using Espacos::CorRGB;

class tst_Apca : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lightnessContrast_data();
    void lightnessContrast();
    void outOfRangeLuminanceGivesNothing();
    void textAndLevels_data();
    void textAndLevels();
};

void tst_Apca::lightnessContrast_data()
{
    QTest::addColumn<quint32>("texto");
    QTest::addColumn<quint32>("fundo");
    QTest::addColumn<double>("lc");

    // The reference implementation's own.
    QTest::newRow("#888888 on white") << 0x888888U << 0xFFFFFFU << 63.06;
    QTest::newRow("white on #888888, reversed: negative") << 0xFFFFFFU << 0x888888U << -68.54;
    QTest::newRow("black on #AAAAAA") << 0x000000U << 0xAAAAAAU << 58.15;
    QTest::newRow("#112233 on #DDEEFF") << 0x112233U << 0xDDEEFFU << 91.67;
    // Worked from the formula.
    QTest::newRow("black on white, the most") << 0x000000U << 0xFFFFFFU << 106.04;
    QTest::newRow("white on black, the most reversed") << 0xFFFFFFU << 0x000000U << -107.88;
    QTest::newRow("orange on white: blue and red weigh little") << 0xFF8000U << 0xFFFFFFU << 48.69;
    QTest::newRow("#767676 on white, WCAG's lightest AA grey") << 0x767676U << 0xFFFFFFU << 71.57;
    QTest::newRow("yellow on blue and back: not symmetric") << 0xFFFF00U << 0x0000FFU << -85.48;
    QTest::newRow("blue on yellow") << 0x0000FFU << 0xFFFF00U << 81.14;
    QTest::newRow("#0A0A0A, below the black clamp, on white") << 0x0A0A0AU << 0xFFFFFFU << 105.85;
    QTest::newRow("#EEEEEE on white, just above the low clip") << 0xEEEEEEU << 0xFFFFFFU << 7.57;
    QTest::newRow("#EFEFEF on white, clipped to 0") << 0xEFEFEFU << 0xFFFFFFU << 0.0;
    QTest::newRow("white on #EEEEEE, reversed above the clip") << 0xFFFFFFU << 0xEEEEEEU << -8.93;
    QTest::newRow("two near blacks lifted alike: 0") << 0x202020U << 0x333333U << 0.0;
    QTest::newRow("a colour on itself") << 0x336699U << 0x336699U << 0.0;
}

void tst_Apca::lightnessContrast()
{
    QFETCH(quint32, texto);
    QFETCH(quint32, fundo);
    QFETCH(double, lc);
    const double medido = Apca::Lc(deHex(texto), deHex(fundo));
    QVERIFY2(std::abs(medido - lc) < 0.006, qPrintable(QString::number(medido, 'f', 4)));
}

void tst_Apca::outOfRangeLuminanceGivesNothing()
{
    for (double y : { -0.01, 1.2, std::numeric_limits<double>::quiet_NaN() }) {
        QCOMPARE(Apca::Contraste(y, 1.0), 0.0);
        QCOMPARE(Apca::Contraste(0.0, y), 0.0);
    }
    QCOMPARE(Apca::Luminancia({ 255, 255, 255 }), 0.2126729 + 0.7151522 + 0.0721750);
}

void tst_Apca::textAndLevels_data()
{
    QTest::addColumn<double>("lc");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("leitura");

    QTest::newRow("rounded to one decimal") << 63.0565 << "Lc 63,1" << "Lc 60: texto grande";
    QTest::newRow("negative, the level by its size") << -68.5415 << "Lc -68,5" << "Lc 60: texto grande";
    QTest::newRow("body text") << 106.0407 << "Lc 106,0" << "Lc 75: texto de corpo";
    QTest::newRow("74.96 shows 75,0: it reaches 75") << 74.96 << "Lc 75,0" << "Lc 75: texto de corpo";
    QTest::newRow("74.94 shows 74,9: it does not") << 74.94 << "Lc 74,9" << "Lc 60: texto grande";
    QTest::newRow("headlines") << 45.0 << "Lc 45,0" << "Lc 45: títulos";
    QTest::newRow("spot text") << -30.2 << "Lc -30,2" << "Lc 30: texto mínimo e ícones";
    QTest::newRow("non-text") << 15.0 << "Lc 15,0" << "Lc 15: elementos não textuais";
    QTest::newRow("below every level") << 7.5674 << "Lc 7,6" << "abaixo de Lc 15: pouco visível";
    QTest::newRow("a negative that rounds to zero has no sign") << -0.04 << "Lc 0,0" << "abaixo de Lc 15: pouco visível";
    QTest::newRow("zero") << 0.0 << "Lc 0,0" << "abaixo de Lc 15: pouco visível";
}

void tst_Apca::textAndLevels()
{
    QFETCH(double, lc);
    QFETCH(QString, texto);
    QFETCH(QString, leitura);
    QCOMPARE(Apca::FormataLc(lc), texto);
    QCOMPARE(Apca::Leitura(lc), leitura);
}

QTEST_APPLESS_MAIN(tst_Apca)
#include "tst_apca.moc"
