#include "lupa.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

// A picture of the `side` x `side` pixels around `pointer`, each pixel's
// colour made of where it is and, but for the pointer's own, `tint`; those
// left of x = 0 are on no screen.
Lupa::Quadro frameAt(QPoint pointer, int side, int zoom, int sample, QRgb tint)
{
    Lupa::Quadro frame;
    frame.area = QRect(pointer - QPoint(side / 2, side / 2), QSize(side, side));
    frame.pixels = QImage(frame.area.size(), QImage::Format_ARGB32);
    frame.pixels.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QPoint p = frame.area.topLeft() + QPoint(x, y);
            if (p.x() >= 0)
                frame.pixels.setPixel(x, y, qRgb(p.x() * 16, p.y() * 16, 77) ^ (p == pointer ? 0 : tint));
        }
    }
    frame.ponteiro = pointer;
    frame.amostra = sample;
    frame.zoom = zoom;
    if (pointer.x() >= 0)
        frame.cor = QColor(frame.pixels.pixel(pointer - frame.area.topLeft()));
    return frame;
}

} // namespace

// The magnifier as it draws what it is given.
class tst_Lupa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blocksShowTheirPixels_data();
    void blocksShowTheirPixels();
    void aNewPictureLeavesNothingOfTheLast_data();
    void aNewPictureLeavesNothingOfTheLast();
};

void tst_Lupa::blocksShowTheirPixels_data()
{
    QTest::addColumn<QRgb>("centre");
    QTest::addColumn<QColor>("outline");

    QTest::newRow("a light pixel, outlined in black") << qRgb(250, 240, 200) << QColor(Qt::black);
    QTest::newRow("a dark pixel, outlined in white") << qRgb(20, 0, 60) << QColor(Qt::white);
}

void tst_Lupa::blocksShowTheirPixels()
{
    QFETCH(QRgb, centre);
    QFETCH(QColor, outline);

    Lupa magnifier;
    const int zoom = 10;
    const int side = magnifier.pixelsPorLado(zoom);
    QCOMPARE(side, 15);
    // The pointer two pixels from the screen's left edge: the first five
    // columns of the square are beyond it, and come transparent.
    const QPoint pointer(2, 300);
    Lupa::Quadro frame;
    frame.area = QRect(pointer - QPoint(side / 2, side / 2), QSize(side, side));
    frame.pixels = QImage(frame.area.size(), QImage::Format_ARGB32);
    frame.pixels.fill(Qt::transparent);
    const auto pixelAt = [&frame](QPoint p) { return p - frame.area.topLeft(); };
    for (int y = frame.area.top(); y <= frame.area.bottom(); ++y) {
        for (int x = 0; x <= frame.area.right(); ++x)
            frame.pixels.setPixel(pixelAt(QPoint(x, y)), qRgb(x * 16, (y - 290) * 16, 77));
    }
    frame.pixels.setPixel(pixelAt(pointer), centre);
    frame.ponteiro = pointer;
    frame.zoom = zoom;
    frame.cor = QColor(centre);
    magnifier.mostra(frame);

    const QImage drawn = magnifier.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), magnifier.tamanhoEmDispositivo());
    for (int y = frame.area.top(); y <= frame.area.bottom(); ++y) {
        for (int x = frame.area.left(); x <= frame.area.right(); ++x) {
            const QRect block = magnifier.blocoDe(QPoint(x, y));
            QCOMPARE(block.size(), QSize(zoom, zoom));
            QVERIFY(drawn.rect().contains(block));
            // Away from the grid's lines and the outline, the block is its
            // pixel's colour alone; beyond the edge, no pixel's colour.
            const QPoint inside = block.center();
            const QColor seen = drawn.pixelColor(inside);
            if (x >= 0) {
                QCOMPARE(seen, QColor(frame.pixels.pixel(pixelAt(QPoint(x, y)))));
                if (QPoint(x, y) != pointer)
                    QCOMPARE(drawn.pixelColor(block.bottomRight()), seen);
            } else {
                QVERIFY2(seen.blue() != 77, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }
    const QRect middle = magnifier.blocoDe(pointer);
    QCOMPARE(drawn.pixelColor(middle.topLeft()), outline);
    QCOMPARE(drawn.pixelColor(middle.bottomRight()), outline);
    // Its neighbour starts one block further on: nothing between them.
    QCOMPARE(magnifier.blocoDe(pointer + QPoint(1, 0)).left(), middle.right() + 1);
}

void tst_Lupa::aNewPictureLeavesNothingOfTheLast_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("sample");
    QTest::addColumn<QRgb>("tint");

    // Each after a first picture at 20,30, at 10x, sampling 5 x 5.
    QTest::newRow("the pointer moved") << QPoint(21, 30) << 10 << 5 << QRgb(0);
    QTest::newRow("the pixels around changed, not the one taken") << QPoint(20, 30) << 10 << 5 << QRgb(0x00ffffff);
    QTest::newRow("the sample went back to one pixel") << QPoint(20, 30) << 10 << 1 << QRgb(0);
    QTest::newRow("zoomed in: fewer, larger blocks") << QPoint(20, 30) << 20 << 5 << QRgb(0);
    QTest::newRow("onto no screen: no colour to take") << QPoint(-9, 30) << 10 << 5 << QRgb(0);
}

// Each picture draws only what may change; what the window shows then is
// what a whole drawing of it would be.
void tst_Lupa::aNewPictureLeavesNothingOfTheLast()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, zoom);
    QFETCH(int, sample);
    QFETCH(QRgb, tint);

    Lupa magnifier;
    magnifier.show();
    QVERIFY(QTest::qWaitForWindowExposed(&magnifier));
    magnifier.mostra(frameAt(QPoint(20, 30), magnifier.pixelsPorLado(10), 10, 5, 0));
    magnifier.mostra(frameAt(pointer, magnifier.pixelsPorLado(zoom), zoom, sample, tint));

    const QImage shown = magnifier.screen()->grabWindow(magnifier.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = magnifier.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), whole.size());
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("at %1,%2 the window shows #%3, not #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                                     .arg(whole.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))));
        }
    }
}

QTEST_MAIN(tst_Lupa)
#include "tst_lupa.moc"
