#pragma once

// A swatch, drawn the same in every window: the colour inside a border of
// two tones, black outside and white inside, so that the swatch's edge shows
// on any background and around any colour, white and black included. Each
// tone is a whole number of device pixels, at least one, so that at a scale
// such as 1.5 no line falls between pixels and fades.

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace Retalho {

// Device pixels in each tone of the border at a device pixel ratio: 1 up to
// 1.5 exclusive, then the ratio rounded.
[[nodiscard]] int larguraDoTom(qreal escala) noexcept;

// The border's width in logical pixels, both tones, at a device pixel ratio.
[[nodiscard]] qreal larguraDaBorda(qreal escala) noexcept;

// Fills `area` (the painter's logical coordinates) with the border and the
// colour inside it. The painter's state is left as it was.
void desenha(QPainter &pintor, const QRect &area, const QColor &cor);

// A square swatch `lado` logical pixels wide, as a menu's icon, drawn for
// the device pixel ratio `escala`.
[[nodiscard]] QPixmap icone(const QColor &cor, int lado, qreal escala);

} // namespace Retalho
