// The place beside the main window over a set of screens: a 1280 x 1024
// screen with the main window centred, 1920 x 1080 at scale 1.5 (1280 x 720
// logical), the main window at either edge, a 16-point desktop font that
// makes both windows larger, and a second screen; then whether a place the
// user chose is still on a screen.

#include "posicaoaolado.h"

#include <QTest>

namespace {

// The main window's frame at the usual font (290 x 323 inside, a thin
// border and a title bar), and the contrast window's at its widest.
constexpr QSize Principal(294, 349);
constexpr QSize Contraste(480, 690);

QRect centrada(QSize tamanho, const QRect &tela)
{
    QRect r(QPoint(), tamanho);
    r.moveCenter(tela.center());
    return r;
}

} // namespace

class tst_PosicaoAoLado : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void besideTheMainWindow_data();
    void besideTheMainWindow();
    void stillOnAScreen_data();
    void stillOnAScreen();
};

void tst_PosicaoAoLado::besideTheMainWindow_data()
{
    QTest::addColumn<QRect>("tela");
    QTest::addColumn<QRect>("dono");
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<QString>("lado");     // "direita" or "esquerda"
    QTest::addColumn<bool>("inteira");     // all of it on the screen

    const QRect sxga(0, 0, 1280, 1024), fullHdA15(0, 0, 1280, 720), fullHd(0, 0, 1920, 1080);
    QTest::newRow("1280 x 1024, centred: to the right, whole")
        << sxga << centrada(Principal, sxga) << Contraste << "direita" << true;
    QTest::newRow("1920 x 1080 at 1.5, centred: to the right, whole")
        << fullHdA15 << centrada(Principal, fullHdA15) << Contraste << "direita" << true;
    QTest::newRow("at the screen's right edge: to the left")
        << sxga << QRect(QPoint(1280 - Principal.width(), 100), Principal) << Contraste << "esquerda" << true;
    QTest::newRow("at the screen's left edge: to the right")
        << sxga << QRect(QPoint(0, 100), Principal) << Contraste << "direita" << true;
    QTest::newRow("near the right edge, no room there: to the left")
        << fullHd << QRect(QPoint(1500, 300), Principal) << Contraste << "esquerda" << true;
    QTest::newRow("16-point font, centred: no room either side, the right kept clear")
        << sxga << centrada(Principal * 1.6, sxga) << QSize(640, 980) << "direita" << false;
    QTest::newRow("16-point font, left of centre: more room on the right")
        << sxga << QRect(QPoint(300, 0), Principal * 1.6) << QSize(640, 980) << "direita" << false;
    QTest::newRow("16-point font, right of centre: more room on the left")
        << sxga << QRect(QPoint(520, 0), Principal * 1.6) << QSize(640, 980) << "esquerda" << false;
    QTest::newRow("low on the screen: moved up to fit, still level beside")
        << sxga << QRect(QPoint(100, 900), Principal) << Contraste << "direita" << true;
    QTest::newRow("a second screen at the left, below the first's top")
        << QRect(-1600, 200, 1600, 900) << QRect(QPoint(-900, 300), Principal) << Contraste << "direita" << true;
}

void tst_PosicaoAoLado::besideTheMainWindow()
{
    QFETCH(QRect, tela);
    QFETCH(QRect, dono);
    QFETCH(QSize, tamanho);
    QFETCH(QString, lado);
    QFETCH(bool, inteira);

    const QRect janela(PosicaoAoLado::calcula(dono, tamanho, tela), tamanho);
    const QString onde = QStringLiteral("%1,%2 %3x%4").arg(janela.x()).arg(janela.y()).arg(janela.width()).arg(janela.height());
    // Never over the main window, nor touching it.
    QVERIFY2(!janela.intersects(dono.adjusted(-PosicaoAoLado::Folga + 1, 0, PosicaoAoLado::Folga - 1, 0)), qPrintable(onde));
    QCOMPARE(janela.left() > dono.right() ? QStringLiteral("direita") : QStringLiteral("esquerda"), lado);
    QVERIFY2(tela.contains(janela) == inteira, qPrintable(onde));
    // Its title bar always on the screen, level with the main window's where it fits.
    QVERIFY2(tela.top() <= janela.top() && janela.top() <= tela.bottom(), qPrintable(onde));
    if (dono.top() + tamanho.height() <= tela.bottom() + 1)
        QCOMPARE(janela.top(), dono.top());
    else if (tamanho.height() <= tela.height())
        QCOMPARE(janela.bottom(), tela.bottom());
    // The near edge on the screen.
    QVERIFY2(tela.contains(lado == QLatin1String("direita") ? janela.topLeft() : janela.topRight()), qPrintable(onde));
}

void tst_PosicaoAoLado::stillOnAScreen_data()
{
    QTest::addColumn<QRect>("lugar");
    QTest::addColumn<bool>("naTela");

    QTest::newRow("well inside") << QRect(100, 100, 480, 690) << true;
    QTest::newRow("its foot below the screen") << QRect(100, 800, 480, 690) << true;
    QTest::newRow("most of it beyond the right edge, 120 pixels left") << QRect(1160, 100, 480, 690) << true;
    QTest::newRow("less than 120 pixels left on the screen") << QRect(-370, 100, 480, 690) << false;
    QTest::newRow("its title bar above the screen") << QRect(100, -10, 480, 690) << false;
    QTest::newRow("on the second screen") << QRect(1400, 100, 480, 690) << true;
    QTest::newRow("between the screens, on neither for 120") << QRect(1230, 100, 200, 690) << false;
    QTest::newRow("where a screen was, now gone") << QRect(-1200, 100, 480, 690) << false;
}

void tst_PosicaoAoLado::stillOnAScreen()
{
    QFETCH(QRect, lugar);
    QFETCH(bool, naTela);
    // Two screens side by side, the second lower and starting a gap along.
    const QList<QRect> telas = { QRect(0, 0, 1280, 1024), QRect(1360, 0, 1920, 1080) };
    QCOMPARE(PosicaoAoLado::aindaNaTela(lugar, telas), naTela);
}

QTEST_MAIN(tst_PosicaoAoLado)
#include "tst_posicaoaolado.moc"
