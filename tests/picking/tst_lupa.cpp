#include "lupa.h"

#include <QApplication>
#include <QTest>

// The magnifier as it draws what it is given.
class tst_Lupa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blocksShowTheirPixels_data();
    void blocksShowTheirPixels();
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

QTEST_MAIN(tst_Lupa)
#include "tst_lupa.moc"
