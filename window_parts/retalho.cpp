/*
 * Paints the swatch as up to three nested fills, black, white, then the colour, after mapping the
 * area to whole device pixels. The icon goes through the same drawing routine on a transparent
 * pixmap, and the tone width feeds both the drawing and the logical border width.
 */
#include "retalho.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Retalho {

int larguraDoTom(qreal escala) noexcept
{
    // At 1.25 this gives 1, at 1.5 and 2 it gives 2.
    return std::max(1, int(std::lround(escala < 1.5 ? 1.0 : escala)));
}

qreal larguraDaBorda(qreal escala) noexcept
{
    return 2 * larguraDoTom(escala) / std::max(escala, qreal(1));
}

void desenha(QPainter &pintor, const QRect &area, const QColor &cor)
{
    if (area.isEmpty())
        return;
    // In device pixels: the transform from the painter's coordinates to the
    // device's, without the painter's own world transform, is undone, and
    // the area's corners rounded to whole pixels.
    const QTransform paraDispositivo = pintor.deviceTransform();
    // Combined is world times the rest, so the world's inverse in front leaves only the rest; its
    // inverse, set as world transform below, makes one painter unit one device pixel.
    const QTransform base = pintor.worldTransform().inverted() * paraDispositivo;
    const qreal escala = std::max(qreal(1), std::abs(paraDispositivo.m11()));
    const QPointF cantoA = paraDispositivo.map(QPointF(area.topLeft()));
    const QPointF cantoB = paraDispositivo.map(QPointF(area.topLeft() + QPoint(area.width(), area.height())));
    // QRect's second corner is inclusive, hence the -1: a width of 16 at 1.5 covers pixels 0 to
    // 23.
    const QRect pixels(QPoint(int(std::lround(std::min(cantoA.x(), cantoB.x()))),
                              int(std::lround(std::min(cantoA.y(), cantoB.y())))),
                       QPoint(int(std::lround(std::max(cantoA.x(), cantoB.x()))) - 1,
                              int(std::lround(std::max(cantoA.y(), cantoB.y()))) - 1));

    pintor.save();
    pintor.setWorldTransform(base.inverted());
    pintor.setRenderHint(QPainter::Antialiasing, false);
    const int tom = larguraDoTom(escala);
    pintor.fillRect(pixels, Qt::black);
    const QRect dentroDoPreto = pixels.adjusted(tom, tom, -tom, -tom);
    // A swatch too small for both tones stays black.
    if (!dentroDoPreto.isEmpty()) {
        pintor.fillRect(dentroDoPreto, Qt::white);
        const QRect dentro = dentroDoPreto.adjusted(tom, tom, -tom, -tom);
        if (!dentro.isEmpty())
            pintor.fillRect(dentro, cor);
    }
    pintor.restore();
}

QPixmap icone(const QColor &cor, int lado, qreal escala)
{
    QPixmap imagem(QSize(lado, lado) * escala);
    // Set before the painter opens, so that its device transform includes the scale.
    imagem.setDevicePixelRatio(escala);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    desenha(pintor, QRect(0, 0, lado, lado), cor);
    return imagem;
}

} // namespace Retalho
