#include "medidasdalupa.h"

#include <QTest>

#include <algorithm>

// The magnifier's measures: the zoom's steps and limits, the square
// shown, the average, where the magnifier goes and the two kinds of pixels.
class tst_MedidasDaLupa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomSteps_data();
    void zoomSteps();
    void pixelsPerSide_data();
    void pixelsPerSide();
    void average_data();
    void average();
    void magnifierPlace_data();
    void magnifierPlace();
    void magnifierNeverCoversWhatItShows();
    void logicalAndDevicePixels_data();
    void logicalAndDevicePixels();
};

void tst_MedidasDaLupa::zoomSteps_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("after");

    QTest::newRow("one in") << 10 << 1 << 11;
    QTest::newRow("one out") << 10 << -1 << 9;
    QTest::newRow("in at the top") << 20 << 1 << 20;
    QTest::newRow("out at the bottom") << 4 << -1 << 4;
    QTest::newRow("a fast wheel, in") << 18 << 5 << 20;
    QTest::newRow("a fast wheel, out") << 6 << -5 << 4;
    QTest::newRow("none") << 7 << 0 << 7;
}

void tst_MedidasDaLupa::zoomSteps()
{
    QFETCH(int, zoom);
    QFETCH(int, steps);
    QFETCH(int, after);

    QCOMPARE(MedidasDaLupa::zoomApos(zoom, steps), after);
}

void tst_MedidasDaLupa::pixelsPerSide_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("pixels");

    QTest::newRow("150 at 10x: 15") << 150 << 10 << 15;
    QTest::newRow("150 at 4x: 37") << 150 << 4 << 37;
    QTest::newRow("150 at 20x: 7, not 8") << 150 << 20 << 7;
    QTest::newRow("150 at 11x: 13") << 150 << 11 << 13;
    QTest::newRow("300 at 10x (scale 2): 29, not 30") << 300 << 10 << 29;
    QTest::newRow("smaller than one block: 1") << 3 << 10 << 1;
}

void tst_MedidasDaLupa::pixelsPerSide()
{
    QFETCH(int, side);
    QFETCH(int, zoom);
    QFETCH(int, pixels);

    QCOMPARE(MedidasDaLupa::pixelsPorLado(side, zoom), pixels);
    QVERIFY(pixels * zoom <= side || pixels == 1);
    // Centred on a pixel: as many on each side of it.
    QCOMPARE(MedidasDaLupa::quadradoEm(QPoint(100, 50), pixels).center(), QPoint(100, 50));
}

namespace {

// An image from rows of grey levels.
QImage cinzas(const QList<QList<int>> &linhas)
{
    QImage imagem(int(linhas.first().size()), int(linhas.size()), QImage::Format_RGB32);
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const int g = linhas[y][x];
            imagem.setPixel(x, y, qRgb(g, g, g));
        }
    }
    return imagem;
}

} // namespace

void tst_MedidasDaLupa::average_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QPoint>("origin"); // where the image is on the screen
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("grey"); // -1: no colour

    const QImage xadrez = cinzas({ { 255, 0, 255 }, { 0, 255, 0 }, { 255, 0, 255 } });
    QTest::newRow("one pixel") << xadrez << QPoint() << QRect(1, 1, 1, 1) << 255;
    // 5 x 255 / 9 = 141.67, 4 x 255 / 9 = 113.33
    QTest::newRow("3x3 checker around white: rounded up") << xadrez << QPoint() << QRect(0, 0, 3, 3) << 142;
    QTest::newRow("3x3 checker around black: rounded down")
        << cinzas({ { 0, 255, 0 }, { 255, 0, 255 }, { 0, 255, 0 } }) << QPoint() << QRect(0, 0, 3, 3) << 113;
    QTest::newRow("a half rounds up") << cinzas({ { 0, 1 } }) << QPoint() << QRect(0, 0, 2, 1) << 1;
    QTest::newRow("a corner: the four that exist")
        << cinzas({ { 10, 20 }, { 30, 41 } }) << QPoint() << QRect(-1, -1, 3, 3) << 25;
    QTest::newRow("an edge: the six that exist")
        << cinzas({ { 0, 0, 0 }, { 60, 60, 60 } }) << QPoint() << QRect(0, 1, 3, 3) << 60;
    QTest::newRow("the image placed on the screen")
        << cinzas({ { 10, 20 }, { 30, 40 } }) << QPoint(500, 300) << QRect(501, 300, 1, 2) << 30;
    QImage entreTelas = cinzas({ { 30, 200 }, { 60, 90 } }).convertToFormat(QImage::Format_ARGB32);
    entreTelas.setPixel(1, 0, qRgba(0, 0, 0, 0));
    QTest::newRow("a pixel on no screen is left out") << entreTelas << QPoint() << QRect(0, 0, 2, 2) << 60;
    QTest::newRow("nothing there") << xadrez << QPoint() << QRect(5, 5, 3, 3) << -1;
    QTest::newRow("no image") << QImage() << QPoint() << QRect(0, 0, 3, 3) << -1;
}

void tst_MedidasDaLupa::average()
{
    QFETCH(QImage, image);
    QFETCH(QPoint, origin);
    QFETCH(QRect, area);
    QFETCH(int, grey);

    const QColor seen = MedidasDaLupa::media(image, origin, area);
    if (grey < 0) {
        QVERIFY(!seen.isValid());
        return;
    }
    QCOMPARE(seen.name(), QColor(grey, grey, grey).name());
}

void tst_MedidasDaLupa::magnifierPlace_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("place");

    // A 15-pixel square, a 170 x 240 magnifier 12 away, a 1280 x 1024 screen.
    QTest::newRow("below and to the right") << QPoint(400, 300) << QPoint(420, 320);
    QTest::newRow("near the right edge: to the left") << QPoint(1200, 300) << QPoint(1011, 320);
    QTest::newRow("near the bottom: above") << QPoint(400, 900) << QPoint(420, 641);
    QTest::newRow("bottom right corner: above and to the left") << QPoint(1279, 1023) << QPoint(1090, 764);
    QTest::newRow("top left corner") << QPoint(0, 0) << QPoint(20, 20);
    QTest::newRow("the last place on the right") << QPoint(1090, 300) << QPoint(1110, 320);
    QTest::newRow("one further: it flips") << QPoint(1091, 300) << QPoint(902, 320);
}

void tst_MedidasDaLupa::magnifierPlace()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, place);

    const QRect shown = MedidasDaLupa::quadradoEm(pointer, 15);
    QCOMPARE(MedidasDaLupa::posicaoDaLupa(shown, QSize(170, 240), QRect(0, 0, 1280, 1024), 12), place);
}

// Over every place of the pointer on two screens side by side, and both
// edges of each: never over the pixels shown, always on the pointer's screen.
void tst_MedidasDaLupa::magnifierNeverCoversWhatItShows()
{
    const QSize size(170, 240);
    for (const QRect screen : { QRect(0, 0, 1280, 1024), QRect(1280, -200, 1920, 1080) }) {
        for (int y = screen.top(); y <= screen.bottom(); y += 7) {
            for (int x = screen.left(); x <= screen.right(); x += 7) {
                for (const int side : { 7, 15, 37 }) {
                    const QRect shown = MedidasDaLupa::quadradoEm(QPoint(x, y), side);
                    const QRect magnifier(MedidasDaLupa::posicaoDaLupa(shown, size, screen, 12), size);
                    if (magnifier.intersects(shown) || !screen.contains(magnifier))
                        QFAIL(qPrintable(QStringLiteral("pointer %1,%2, side %3: the magnifier at %4,%5")
                                             .arg(x).arg(y).arg(side).arg(magnifier.x()).arg(magnifier.y())));
                }
            }
        }
    }
}

void tst_MedidasDaLupa::logicalAndDevicePixels_data()
{
    QTest::addColumn<QRect>("screen"); // logical
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QPoint>("device");
    QTest::addColumn<QRect>("deviceScreen");

    QTest::newRow("scale 1") << QRect(0, 0, 1280, 1024) << 1.0 << QPointF(400, 300) << QPoint(400, 300)
                             << QRect(0, 0, 1280, 1024);
    QTest::newRow("scale 2") << QRect(0, 0, 640, 512) << 2.0 << QPointF(200, 150) << QPoint(400, 300)
                             << QRect(0, 0, 1280, 1024);
    QTest::newRow("scale 2, an odd device pixel") << QRect(0, 0, 640, 512) << 2.0 << QPointF(200.5, 150)
                                                  << QPoint(401, 300) << QRect(0, 0, 1280, 1024);
    // Qt keeps the top-left of every screen where it is in both.
    QTest::newRow("scale 2, a second screen") << QRect(1280, 0, 960, 540) << 2.0 << QPointF(1290, 10)
                                              << QPoint(1300, 20) << QRect(1280, 0, 1920, 1080);
    QTest::newRow("scale 1.5") << QRect(0, 0, 1280, 720) << 1.5 << QPointF(100, 10) << QPoint(150, 15)
                               << QRect(0, 0, 1920, 1080);
}

void tst_MedidasDaLupa::logicalAndDevicePixels()
{
    QFETCH(QRect, screen);
    QFETCH(qreal, ratio);
    QFETCH(QPointF, logical);
    QFETCH(QPoint, device);
    QFETCH(QRect, deviceScreen);

    QCOMPARE(MedidasDaLupa::paraDispositivo(logical, screen, ratio), device);
    QCOMPARE(MedidasDaLupa::paraLogico(device, screen, ratio), logical);
    QCOMPARE(MedidasDaLupa::telaEmDispositivo(screen, ratio), deviceScreen);
}

QTEST_APPLESS_MAIN(tst_MedidasDaLupa)
#include "tst_medidasdalupa.moc"
