#include "acessoatela.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// Screens as the test lays them out; each pixel read is the colour of its
// coordinates, wherever it is, as a real screen between two monitors may
// give anything.
class Telas final : public AcessoATela
{
public:
    explicit Telas(QList<QRect> retangulos) : m_retangulos(std::move(retangulos)) {}

    QPoint ponteiro() override { return {}; }
    void movePonteiro(QPoint) override {}
    QList<Tela> telas() const override
    {
        QList<Tela> todas;
        for (const QRect &r : m_retangulos)
            todas.append({ r, r, 1.0 });
        return todas;
    }
    QRect lido;

protected:
    QImage lePixels(const QRect &area) override
    {
        lido = area;
        QImage imagem(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x)
                imagem.setPixel(x, y, qRgb((area.x() + x) & 255, (area.y() + y) & 255, 9));
        }
        return imagem;
    }

private:
    QList<QRect> m_retangulos;
};

} // namespace

// What a read of the screen gives at the edges of screens.
class tst_AcessoATela : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyPixelsOnAScreenAreOpaque_data();
    void onlyPixelsOnAScreenAreOpaque();
};

void tst_AcessoATela::onlyPixelsOnAScreenAreOpaque_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("read"); // what is asked of the platform, once

    const QRect one(0, 0, 1280, 1024);
    QTest::newRow("inside a screen") << QList<QRect>{ one } << QRect(100, 100, 15, 15) << QRect(100, 100, 15, 15);
    QTest::newRow("over the top left corner") << QList<QRect>{ one } << QRect(-7, -7, 15, 15)
                                              << QRect(0, 0, 8, 8);
    QTest::newRow("over the bottom right corner") << QList<QRect>{ one } << QRect(1272, 1016, 15, 15)
                                                  << QRect(1272, 1016, 8, 8);
    QTest::newRow("across two screens side by side")
        << QList<QRect>{ QRect(0, 0, 640, 1024), QRect(640, 0, 640, 1024) } << QRect(632, 100, 15, 15)
        << QRect(632, 100, 15, 15);
    // Below the shorter screen lies no pixel of either.
    QTest::newRow("where two screens differ in height")
        << QList<QRect>{ QRect(0, 0, 640, 1024), QRect(640, 0, 800, 600) } << QRect(632, 590, 15, 15)
        << QRect(632, 590, 15, 15);
    QTest::newRow("beyond every screen") << QList<QRect>{ one } << QRect(2000, 2000, 15, 15) << QRect();
}

void tst_AcessoATela::onlyPixelsOnAScreenAreOpaque()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, area);
    QFETCH(QRect, read);

    Telas telas(screens);
    const QImage image = telas.le(area);
    QCOMPARE(image.size(), area.size());
    QCOMPARE(telas.lido, read);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint p(x, y);
            const bool onAScreen = std::any_of(screens.cbegin(), screens.cend(), [p](const QRect &s) { return s.contains(p); });
            const QRgb seen = image.pixel(p - area.topLeft());
            if (onAScreen)
                QCOMPARE(seen, qRgb(x & 255, y & 255, 9));
            else
                QVERIFY2(qAlpha(seen) == 0, qPrintable(QStringLiteral("%1,%2 is on no screen").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(tst_AcessoATela)
#include "tst_acessoatela.moc"
