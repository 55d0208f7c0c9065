#include "nome_mais_proximo.h"

#include "corrgb_hex.h"
#include "oraculo_srgb.h"

#include <QTest>

#include <cmath>

using namespace Nomes;
using namespace Notacoes;
using Espacos::CorRGB;

namespace {

CorRGB doValor(qint32 cor)
{
    return { quint8(cor & 255), quint8(cor >> 8 & 255), quint8(cor >> 16 & 255) };
}

// OKLab by the oracle, apart from the code under test.
using Lab = std::array<double, 3>;

Lab okLab(CorRGB cor)
{
    return OraculoSRGB::okLab(cor.vermelho, cor.verde, cor.azul);
}

double distancia(const Lab &x, const Lab &y)
{
    return std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]);
}

} // namespace

class tst_NomeMaisProximo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nearest_data();
    void nearest();
    void everyNameFindsItselfOrItsFirstTwin();
    void agreesWithASearchOfItsOwnOverALattice();
    void onlyPlainColourValuesHaveAName_data();
    void onlyPlainColourValuesHaveAName();
};

void tst_NomeMaisProximo::nearest_data()
{
    QTest::addColumn<CorRGB>("cor");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<double>("distancia");

    // Worked out in Python from the same formulas, apart from this code.
    QTest::newRow("orange of the window, between darkorange and coral") << deHex(0xFF8000) << "darkorange" << 0.026017;
    QTest::newRow("between darkgreen and green, nearer darkgreen") << deHex(0x007000) << "darkgreen" << 0.038384;
    QTest::newRow("between navy and mediumblue: darkblue") << deHex(0x0000A0) << "darkblue" << 0.037943;
    QTest::newRow("between pink and lightpink") << deHex(0xFFC8C8) << "pink" << 0.021889;
    QTest::newRow("between firebrick and brown") << deHex(0xC00000) << "firebrick" << 0.031417;
    QTest::newRow("a step off gray: gray, not grey") << deHex(0x7F7F7F) << "gray" << 0.003381;
    QTest::newRow("a step off aqua: aqua, not cyan") << deHex(0x00FEFE) << "aqua" << 0.002732;
    QTest::newRow("a step off fuchsia: fuchsia, not magenta") << deHex(0xFE00FE) << "fuchsia" << 0.002297;
    QTest::newRow("a step off darkgray: darkgray, not darkgrey") << deHex(0xA9A9AA) << "darkgray" << 0.001452;
    QTest::newRow("orange itself") << deHex(0xFFA500) << "orange" << 0.0;
    QTest::newRow("rebeccapurple itself") << deHex(0x663399) << "rebeccapurple" << 0.0;
}

void tst_NomeMaisProximo::nearest()
{
    QFETCH(CorRGB, cor);
    QFETCH(QString, nome);
    QFETCH(double, distancia);

    const NomeProximo proximo = NomeMaisProximo(cor);
    QCOMPARE(QString(proximo.nome), nome);
    QVERIFY2(std::abs(proximo.distancia - distancia) < 1e-6, qPrintable(QString::number(proximo.distancia, 'g', 10)));
    const std::optional<qint32> doNome = CorDoNome(QString(proximo.nome));
    QVERIFY(doNome);
    QCOMPARE(proximo.cor, *doNome);
}

void tst_NomeMaisProximo::everyNameFindsItselfOrItsFirstTwin()
{
    const std::span<const CorNomeada> nomes = CoresNomeadas();
    QCOMPARE(nomes.size(), size_t(148));
    for (const CorNomeada &nomeada : nomes) {
        // The first name alphabetically that holds this colour.
        QLatin1StringView primeiro;
        for (const CorNomeada &outra : nomes) {
            if (outra.cor == nomeada.cor && (primeiro.isEmpty() || outra.nome < primeiro))
                primeiro = outra.nome;
        }
        const NomeProximo proximo = NomeMaisProximo(doValor(nomeada.cor));
        QVERIFY2(proximo.nome == primeiro && proximo.distancia == 0.0,
                 qPrintable(QStringLiteral("%1 gives %2 at %3").arg(nomeada.nome).arg(proximo.nome).arg(proximo.distancia)));
    }
}

void tst_NomeMaisProximo::agreesWithASearchOfItsOwnOverALattice()
{
    const std::span<const CorNomeada> nomes = CoresNomeadas();
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const CorRGB cor{ quint8(r), quint8(g), quint8(b) };
                const Lab alvo = okLab(cor);
                double menor = 1e9;
                for (const CorNomeada &n : nomes)
                    menor = std::min(menor, distancia(alvo, okLab(doValor(n.cor))));
                const NomeProximo proximo = NomeMaisProximo(cor);
                const std::optional<qint32> doNome = CorDoNome(QString(proximo.nome));
                // Names within floating error of each other may come either
                // way; the distance may not.
                const double minha = distancia(alvo, okLab(doValor(doNome.value_or(-1))));
                if (std::abs(proximo.distancia - menor) > 1e-9 || std::abs(minha - menor) > 1e-9)
                    QFAIL(qPrintable(QStringLiteral("%1: %2 at %3, the nearest is at %4")
                                         .arg(hex(cor)).arg(proximo.nome).arg(proximo.distancia).arg(menor)));
            }
        }
    }
}

void tst_NomeMaisProximo::onlyPlainColourValuesHaveAName_data()
{
    QTest::addColumn<qint32>("valor");
    QTest::addColumn<QString>("nome"); // empty: none

    QTest::newRow("orange, red in the low byte") << qint32(0x00A5FF) << "orange";
    QTest::newRow("black") << qint32(0) << "black";
    QTest::newRow("white") << qint32(16777215) << "white";
    QTest::newRow("past white") << qint32(16777216) << "";
    QTest::newRow("a system colour") << qint32(0x8000000F) << "";
    QTest::newRow("-1") << qint32(-1) << "";
}

void tst_NomeMaisProximo::onlyPlainColourValuesHaveAName()
{
    QFETCH(qint32, valor);
    QFETCH(QString, nome);
    const std::optional<NomeProximo> proximo = NomeMaisProximo(valor);
    QCOMPARE(proximo ? QString(proximo->nome) : QString(), nome);
}

QTEST_APPLESS_MAIN(tst_NomeMaisProximo)
#include "tst_nome_mais_proximo.moc"
