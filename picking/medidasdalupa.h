#pragma once

// The magnifier's measures, apart from any window: its zoom's steps, the
// square it shows, the average of the sample it outlines (what a click
// takes), where it goes beside the pointer, and the conversion between Qt's
// logical pixels and the screen's own. Pure functions: no state, no widgets.
//
// Coordinates are the screen's device pixels unless a name says otherwise.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace MedidasDaLupa {

// The zoom `passos` steps on from `zoom` (negative: out), kept within the
// limits the settings hold it to (ValoresGravados::MenorZoom, MaiorZoom).
[[nodiscard]] int zoomApos(int zoom, int passos);

// How many screen pixels a side of the grid shows: the largest odd number
// whose blocks of `zoom` fit in `lado`; at least 1.
[[nodiscard]] int pixelsPorLado(int lado, int zoom);

// The square of side `lado` (odd) centred on `centro`.
[[nodiscard]] QRect quadradoEm(QPoint centro, int lado);

// The average of the pixels of `area` that `imagem` holds, `origem` being
// the image's top-left, leaving out transparent ones (pixels on no screen):
// each of red, green and blue summed as stored (sRGB) and rounded half up.
// An invalid QColor when none of them is there.
[[nodiscard]] QColor media(const QImage &imagem, QPoint origem, const QRect &area);

// Where the magnifier of `tamanho` goes beside `mostrado`, the square it
// shows, `folga` away from it: below and to the right; to the left where
// the right has no room on `tela`, above where below has none. It never
// covers `mostrado` unless `tela` is too small for both; it is kept on `tela`.
[[nodiscard]] QPoint posicaoDaLupa(const QRect &mostrado, QSize tamanho, const QRect &tela, int folga);

// Qt's logical pixels and the screen's device pixels, for the screen whose
// logical geometry is `geometria` at `razao` device pixels to one: Qt keeps
// a screen's top-left the same in both.
[[nodiscard]] QPoint paraDispositivo(QPointF logico, const QRect &geometria, qreal razao);
[[nodiscard]] QPointF paraLogico(QPoint dispositivo, const QRect &geometria, qreal razao);
[[nodiscard]] QRect telaEmDispositivo(const QRect &geometria, qreal razao);

} // namespace MedidasDaLupa
