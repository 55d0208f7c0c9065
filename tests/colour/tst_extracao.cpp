#include "extracao.h"

#include "corrgb_hex.h"
#include "nome_mais_proximo.h"

#include <QImage>
#include <QSet>
#include <QTest>

#include <cmath>

using Extracao::CorExtraida;
using Extracao::Extrai;

namespace {

// Vertical bands of flat colour, each `colunas` pixels wide.
struct Faixa
{
    QRgb argb;
    int colunas;
};

QImage faixas(const QList<Faixa> &lista, int altura, QImage::Format formato = QImage::Format_ARGB32)
{
    int largura = 0;
    for (const Faixa &f : lista)
        largura += f.colunas;
    QImage imagem(largura, altura, QImage::Format_ARGB32);
    int x = 0;
    for (const Faixa &f : lista) {
        for (int c = 0; c < f.colunas; ++c, ++x) {
            for (int y = 0; y < altura; ++y)
                imagem.setPixel(x, y, f.argb);
        }
    }
    return imagem.convertToFormat(formato);
}

qint32 valorDe(QRgb argb)
{
    return qRed(argb) | qGreen(argb) << 8 | qBlue(argb) << 16;
}

QString hexDe(qint32 valor)
{
    return hex(Espacos::ComponentesDoValor(valor));
}

QString descreve(const QList<CorExtraida> &cores)
{
    QStringList partes;
    for (const CorExtraida &c : cores)
        partes << QStringLiteral("%1 %2 %3").arg(hexDe(c.cor)).arg(c.parte, 0, 'f', 4).arg(c.nome);
    return partes.join(QStringLiteral(", "));
}

// What every result holds: shares largest first and adding up to 1, and
// each colour named by its nearest CSS name.
bool bemFormado(const QList<CorExtraida> &cores)
{
    double soma = 0;
    for (qsizetype i = 0; i < cores.size(); ++i) {
        soma += cores[i].parte;
        if (i > 0 && cores[i].parte > cores[i - 1].parte)
            return false;
        const std::optional<Nomes::NomeProximo> nome = Nomes::NomeMaisProximo(cores[i].cor);
        if (!nome || cores[i].nome != QString(nome->nome))
            return false;
    }
    return cores.isEmpty() || std::abs(soma - 1) < 1e-9;
}

} // namespace

Q_DECLARE_METATYPE(QList<Faixa>)

class tst_Extracao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flatColoursComeBackExactly_data();
    void flatColoursComeBackExactly();
    void clustersOfNoisyShadesGiveOneColourEach();
    void sameImageSameColours_data();
    void sameImageSameColours();
    void nothingToExtract_data();
    void nothingToExtract();
};

void tst_Extracao::flatColoursComeBackExactly_data()
{
    QTest::addColumn<QList<Faixa>>("bandas");
    QTest::addColumn<int>("altura");
    QTest::addColumn<int>("cores");

    QList<Faixa> oito;
    const QRgb paleta[8] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                             0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF663399 };
    for (int i = 0; i < 8; ++i)
        oito << Faixa{ paleta[i], 8 - i };
    QList<Faixa> trintaEDuas;
    for (int i = 0; i < 32; ++i)
        trintaEDuas << Faixa{ qRgb(i * 8, 255 - i * 8, (i * 37) % 256), 1 + i % 5 };
    QList<Faixa> largas;
    const int larguras[8] = { 500, 200, 100, 80, 50, 40, 20, 10 };
    for (int i = 0; i < 8; ++i)
        largas << Faixa{ paleta[i], larguras[i] };

    QTest::newRow("one colour") << QList<Faixa>{ { 0xFFFF8000, 10 } } << 10 << 8;
    QTest::newRow("two colours, two asked") << QList<Faixa>{ { 0xFF123456, 3 }, { 0xFFFEDCBA, 7 } } << 4 << 2;
    QTest::newRow("eight colours, eight asked") << oito << 5 << 8;
    QTest::newRow("thirty-two colours, thirty-two asked") << trintaEDuas << 3 << 32;
    QTest::newRow("five colours, thirty-two asked") << oito.first(5) << 2 << 32;
    // k-means would merge them; they are the image's colours all the same.
    QTest::newRow("shades one step apart")
        << QList<Faixa>{ { 0xFF808080, 4 }, { 0xFF808081, 3 }, { 0xFF818080, 2 } } << 2 << 3;
    QTest::newRow("past the sample: 300,000 pixels") << largas << 300 << 8;
    QTest::newRow("a transparent background is left out, its colour too")
        << QList<Faixa>{ { 0x00FF0000, 40 }, { 0xFF00FF00, 6 }, { 0x00000000, 30 }, { 0xFF0000FF, 2 } } << 3 << 2;
    QTest::newRow("a half-transparent band counts by its alpha")
        << QList<Faixa>{ { 0x80FF0000, 20 }, { 0xFF0000FF, 10 } } << 2 << 8;
}

void tst_Extracao::flatColoursComeBackExactly()
{
    QFETCH(QList<Faixa>, bandas);
    QFETCH(int, altura);
    QFETCH(int, cores);

    // Each colour's share of the opaque area, worked out from the bands.
    QHash<qint32, double> esperadas;
    double total = 0;
    for (const Faixa &f : bandas) {
        if (qAlpha(f.argb) == 0)
            continue;
        esperadas[valorDe(f.argb)] += f.colunas * qAlpha(f.argb);
        total += f.colunas * qAlpha(f.argb);
    }
    for (double &parte : esperadas)
        parte /= total;

    const QList<CorExtraida> extraidas = Extrai(faixas(bandas, altura), cores);
    const QString como = descreve(extraidas);
    QVERIFY2(bemFormado(extraidas), qPrintable(como));
    QCOMPARE(extraidas.size(), esperadas.size());
    for (const CorExtraida &c : extraidas) {
        QVERIFY2(esperadas.contains(c.cor), qPrintable(hexDe(c.cor) + QStringLiteral(" in ") + como));
        QVERIFY2(std::abs(c.parte - esperadas[c.cor]) < 1e-12, qPrintable(como));
    }
}

void tst_Extracao::clustersOfNoisyShadesGiveOneColourEach()
{
    // Three colours, each with its pixels scattered up to 6 steps around it
    // by a fixed pattern: thousands of distinct colours in three clusters
    // that cover 60, 30 and 10 per cent of the image.
    struct Centro
    {
        int r, g, b;
        int linhas;
    };
    const Centro centros[3] = { { 200, 40, 40, 120 }, { 40, 160, 60, 60 }, { 30, 60, 200, 20 } };
    QImage imagem(300, 200, QImage::Format_RGB32);
    QSet<qint32> doImagem;
    int y = 0;
    quint32 ruido = 12345;
    for (const Centro &c : centros) {
        for (int i = 0; i < c.linhas; ++i, ++y) {
            for (int x = 0; x < imagem.width(); ++x) {
                const auto passo = [&ruido] {
                    ruido = ruido * 1103515245u + 12345u;
                    return int((ruido >> 16) % 13) - 6;
                };
                const QRgb pixel = qRgb(c.r + passo(), c.g + passo(), c.b + passo());
                imagem.setPixel(x, y, pixel);
                doImagem.insert(valorDe(pixel));
            }
        }
    }
    QVERIFY(doImagem.size() > 1000);

    const QList<CorExtraida> extraidas = Extrai(imagem, 3);
    const QString como = descreve(extraidas);
    QVERIFY2(bemFormado(extraidas), qPrintable(como));
    QCOMPARE(extraidas.size(), 3);
    const double partes[3] = { 0.6, 0.3, 0.1 };
    for (int i = 0; i < 3; ++i) {
        const Espacos::CorRGB cor = Espacos::ComponentesDoValor(extraidas[i].cor);
        // Near its cluster's centre, and a colour the image holds.
        QVERIFY2(std::abs(cor.vermelho - centros[i].r) <= 3 && std::abs(cor.verde - centros[i].g) <= 3
                     && std::abs(cor.azul - centros[i].b) <= 3,
                 qPrintable(como));
        QVERIFY2(doImagem.contains(extraidas[i].cor), qPrintable(como));
        QVERIFY2(std::abs(extraidas[i].parte - partes[i]) < 0.01, qPrintable(como));
    }
}

void tst_Extracao::sameImageSameColours_data()
{
    QTest::addColumn<int>("cores");

    QTest::newRow("two") << 2;
    QTest::newRow("eight") << 8;
    QTest::newRow("thirty-two") << 32;
    QTest::newRow("one asked: two given") << 1;
    QTest::newRow("a hundred asked: thirty-two given") << 100;
}

void tst_Extracao::sameImageSameColours()
{
    QFETCH(int, cores);

    // A smooth gradient over most of the cube, larger than the sample: no
    // flat colour, nothing for the clusters to settle on but their start.
    QImage imagem(640, 480, QImage::Format_ARGB32);
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x)
            imagem.setPixel(x, y, qRgb(x * 255 / 639, y * 255 / 479, (x + y) * 255 / 1118));
    }
    const QList<CorExtraida> primeira = Extrai(imagem, cores);
    QVERIFY2(bemFormado(primeira), qPrintable(descreve(primeira)));
    QCOMPARE(primeira.size(), std::clamp(cores, Extracao::MinimoDeCores, Extracao::MaximoDeCores));
    QSet<qint32> distintas;
    for (const CorExtraida &c : primeira)
        distintas.insert(c.cor);
    QCOMPARE(distintas.size(), primeira.size());

    // Again, and from the same pixels in other formats.
    QCOMPARE(descreve(Extrai(imagem, cores)), descreve(primeira));
    QCOMPARE(descreve(Extrai(imagem.convertToFormat(QImage::Format_ARGB32_Premultiplied), cores)), descreve(primeira));
    QCOMPARE(descreve(Extrai(imagem.convertToFormat(QImage::Format_RGB888), cores)), descreve(primeira));
}

void tst_Extracao::nothingToExtract_data()
{
    QTest::addColumn<QImage>("imagem");

    QTest::newRow("a null image") << QImage();
    QTest::newRow("every pixel transparent")
        << faixas({ { 0x00FF0000, 5 }, { 0x00000000, 5 } }, 4);
    QTest::newRow("every pixel transparent, premultiplied")
        << faixas({ { 0x00000000, 5 } }, 4, QImage::Format_ARGB32_Premultiplied);
}

void tst_Extracao::nothingToExtract()
{
    QFETCH(QImage, imagem);
    QCOMPARE(descreve(Extrai(imagem, 8)), QString());
}

QTEST_APPLESS_MAIN(tst_Extracao)
#include "tst_extracao.moc"
