#include "medidasdalupa.h"

#include "valoresgravados.h"

#include <algorithm>
#include <cmath>

namespace MedidasDaLupa {

int zoomApos(int zoom, int passos)
{
    return int(std::clamp<qint64>(qint64(zoom) + passos, ValoresGravados::MenorZoom, ValoresGravados::MaiorZoom));
}

int pixelsPorLado(int lado, int zoom)
{
    if (zoom <= 0)
        return 1;
    int pixels = lado / zoom;
    if (pixels % 2 == 0)
        --pixels;
    return std::max(pixels, 1);
}

QRect quadradoEm(QPoint centro, int lado)
{
    const int meio = lado / 2;
    return QRect(centro.x() - meio, centro.y() - meio, lado, lado);
}

QColor media(const QImage &imagem, QPoint origem, const QRect &area)
{
    const QRect dentro = area.translated(-origem).intersected(imagem.rect());
    if (dentro.isEmpty())
        return {};
    const bool transparencia = imagem.hasAlphaChannel();
    const QImage pixels = imagem.format() == QImage::Format_RGB32 || imagem.format() == QImage::Format_ARGB32
        ? imagem
        : imagem.convertToFormat(transparencia ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    quint64 vermelho = 0, verde = 0, azul = 0, n = 0;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = dentro.left(); x <= dentro.right(); ++x) {
            if (transparencia && qAlpha(linha[x]) == 0)
                continue;
            vermelho += quint64(qRed(linha[x]));
            verde += quint64(qGreen(linha[x]));
            azul += quint64(qBlue(linha[x]));
            ++n;
        }
    }
    if (n == 0)
        return {};
    const auto arredonda = [n](quint64 soma) { return int((soma + n / 2) / n); };
    return QColor(arredonda(vermelho), arredonda(verde), arredonda(azul));
}

namespace {

// The start of a span of `tamanho` beside [inicio, fim] (both inside),
// `folga` away: after it where [limiteInicio, limiteFim] has room, else
// before it, else as near the start as the limits allow.
int ladoALado(int inicio, int fim, int tamanho, int limiteInicio, int limiteFim, int folga)
{
    const int depois = fim + 1 + folga;
    if (depois + tamanho - 1 <= limiteFim)
        return depois;
    const int antes = inicio - folga - tamanho;
    if (antes >= limiteInicio)
        return antes;
    return std::max(limiteInicio, std::min(depois, limiteFim - tamanho + 1));
}

} // namespace

QPoint posicaoDaLupa(const QRect &mostrado, QSize tamanho, const QRect &tela, int folga)
{
    return QPoint(ladoALado(mostrado.left(), mostrado.right(), tamanho.width(), tela.left(), tela.right(), folga),
                  ladoALado(mostrado.top(), mostrado.bottom(), tamanho.height(), tela.top(), tela.bottom(), folga));
}

QPoint paraDispositivo(QPointF logico, const QRect &geometria, qreal razao)
{
    const QPointF origem = geometria.topLeft();
    const QPointF dispositivo = origem + (logico - origem) * razao;
    return QPoint(int(std::floor(dispositivo.x() + 0.5)), int(std::floor(dispositivo.y() + 0.5)));
}

QPointF paraLogico(QPoint dispositivo, const QRect &geometria, qreal razao)
{
    const QPointF origem = geometria.topLeft();
    return origem + (QPointF(dispositivo) - origem) / razao;
}

QRect telaEmDispositivo(const QRect &geometria, qreal razao)
{
    return QRect(geometria.topLeft(), QSize(int(std::lround(geometria.width() * razao)),
                                            int(std::lround(geometria.height() * razao))));
}

} // namespace MedidasDaLupa
