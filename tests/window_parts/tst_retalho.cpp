// The swatch every window draws, read back pixel by pixel at the scales a
// desktop uses: its border's two tones are whole device pixels, the same on
// every side, whatever the colour and whatever lies around it.

#include "retalho.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The runs of one colour along a row of device pixels, as "colour x count".
struct Trecho
{
    QRgb cor;
    int tamanho;
};

QList<Trecho> trechos(const QImage &imagem, int y)
{
    QList<Trecho> lista;
    for (int x = 0; x < imagem.width(); ++x) {
        const QRgb cor = imagem.pixel(x, y) | 0xFF000000;
        if (!lista.isEmpty() && lista.last().cor == cor)
            ++lista.last().tamanho;
        else
            lista.append({ cor, 1 });
    }
    return lista;
}

} // namespace

class tst_Retalho : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void borderIsWholeDevicePixelsOfBothTones_data();
    void borderIsWholeDevicePixelsOfBothTones();
    void iconIsDrawnForItsScale();
};

void tst_Retalho::borderIsWholeDevicePixelsOfBothTones_data()
{
    QTest::addColumn<qreal>("escala");
    QTest::addColumn<QColor>("cor");
    QTest::addColumn<QColor>("aoRedor");
    QTest::addColumn<QPoint>("deslocamento"); // of the painter, as a child widget's is
    QTest::addColumn<int>("tom");             // device pixels in each tone

    QTest::newRow("white on white at 1") << 1.0 << QColor(Qt::white) << QColor(Qt::white) << QPoint() << 1;
    QTest::newRow("black on black at 1") << 1.0 << QColor(Qt::black) << QColor(Qt::black) << QPoint() << 1;
    QTest::newRow("white on white at 1.25") << 1.25 << QColor(Qt::white) << QColor(Qt::white) << QPoint(1, 1) << 1;
    QTest::newRow("white on black at 1.5, moved") << 1.5 << QColor(Qt::white) << QColor(Qt::black) << QPoint(3, 5) << 2;
    QTest::newRow("orange on grey at 1.5") << 1.5 << QColor(255, 128, 0) << QColor(128, 128, 128) << QPoint() << 2;
    QTest::newRow("black on white at 2") << 2.0 << QColor(Qt::black) << QColor(Qt::white) << QPoint(1, 0) << 2;
    QTest::newRow("white on white at 3") << 3.0 << QColor(Qt::white) << QColor(Qt::white) << QPoint() << 3;
}

void tst_Retalho::borderIsWholeDevicePixelsOfBothTones()
{
    QFETCH(qreal, escala);
    QFETCH(QColor, cor);
    QFETCH(QColor, aoRedor);
    QFETCH(QPoint, deslocamento);
    QFETCH(int, tom);
    QCOMPARE(Retalho::larguraDoTom(escala), tom);

    QImage imagem(QSize(40, 40) * escala, QImage::Format_RGB32);
    imagem.setDevicePixelRatio(escala);
    imagem.fill(aoRedor);
    {
        QPainter pintor(&imagem);
        pintor.translate(deslocamento);
        Retalho::desenha(pintor, QRect(4, 4, 20, 20), cor);
    }
    const QRgb preto = qRgb(0, 0, 0), branco = qRgb(255, 255, 255);
    // Through the middle, across and down (the image turned a quarter).
    const int meio = int((14 + deslocamento.y()) * escala);
    const QImage deitada = imagem.transformed(QTransform().rotate(90));
    const int meioDeitada = int((14 + deslocamento.x()) * escala);
    for (const QList<Trecho> &linha : { trechos(imagem, meio), trechos(deitada, meioDeitada) }) {
        QString vista;
        for (const Trecho &t : linha)
            vista += QStringLiteral("%1x%2 ").arg(QColor(t.cor).name()).arg(t.tamanho);
        // Around, black, white, the colour, white, black, around; a run of
        // unknown length (0 here) is at least one pixel, and runs of one
        // colour merge where the colour is a tone's or the surroundings'.
        const QList<Trecho> partes = { { aoRedor.rgb(), 0 }, { preto, tom }, { branco, tom }, { cor.rgb(), 0 },
                                       { branco, tom }, { preto, tom }, { aoRedor.rgb(), 0 } };
        QList<std::pair<Trecho, bool>> esperado; // the run, and whether it may be longer
        for (const Trecho &t : partes) {
            if (!esperado.isEmpty() && esperado.last().first.cor == t.cor) {
                esperado.last().first.tamanho += t.tamanho;
                esperado.last().second = esperado.last().second || t.tamanho == 0;
            } else {
                esperado.append({ t, t.tamanho == 0 });
            }
        }
        QVERIFY2(linha.size() == esperado.size(), qPrintable(vista));
        for (qsizetype i = 0; i < linha.size(); ++i) {
            QVERIFY2(linha[i].cor == esperado[i].first.cor, qPrintable(vista));
            QVERIFY2(esperado[i].second ? linha[i].tamanho > esperado[i].first.tamanho
                                        : linha[i].tamanho == esperado[i].first.tamanho,
                     qPrintable(vista));
        }
    }
}

void tst_Retalho::iconIsDrawnForItsScale()
{
    const QPixmap icone = Retalho::icone(Qt::white, 16, 1.5);
    QCOMPARE(icone.devicePixelRatio(), 1.5);
    const QImage imagem = icone.toImage();
    QCOMPARE(imagem.size(), QSize(24, 24));
    QCOMPARE(imagem.pixelColor(0, 12), QColor(Qt::black));
    QCOMPARE(imagem.pixelColor(2, 12), QColor(Qt::white));
    QCOMPARE(imagem.pixelColor(12, 12), QColor(Qt::white));
    QCOMPARE(imagem.pixelColor(23, 12), QColor(Qt::black));
}

QTEST_MAIN(tst_Retalho)
#include "tst_retalho.moc"
