#pragma once

// Where a window opens beside the main window: to its right when the screen
// has room there, else to its left, else on the side with more room; never
// over it. Also whether a place the user left a window in is still on a
// screen, for a window that reopens where it was.
//
// Rectangles are frame geometries (title bar and borders included) in
// logical pixels, as QWidget::frameGeometry gives them; screens are their
// available geometries (the desktop's panels left out).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace PosicaoAoLado {

// Between the two windows, so that their borders do not touch.
inline constexpr int Folga = 8;

// The top-left corner for a window of `tamanho` beside `dono` on the screen
// `area`. Beside means level with the owner's top, moved up only as far as
// the screen's bottom asks. When neither side has room, the side with more
// room: the window keeps clear of the owner and runs off the screen's far
// edge, its near edge on the screen.
[[nodiscard]] QPoint calcula(const QRect &dono, QSize tamanho, const QRect &area);

// Whether a window at `lugar` can still be reached there: its title bar's
// strip (the top 24 pixels) lies on one of `telas` for at least 120 pixels
// of its width (all of it for a narrower window).
[[nodiscard]] bool aindaNaTela(const QRect &lugar, const QList<QRect> &telas);

// The available geometries of every screen.
[[nodiscard]] QList<QRect> telas();

// Moves `janela`, a top-level window not yet shown and already of its
// size, beside `dono`'s window, which is shown; its frame is taken to be as
// wide as the owner's. False,
// and nothing moved, when the owner is hidden or there is no screen; else
// where it went, in `onde` when given.
bool posiciona(QWidget &janela, const QWidget &dono, QPoint *onde = nullptr);

// Moves a shown window up or down, not sideways, so that its frame lies on
// its screen from top to foot where it is not taller than the screen: a
// window manager's frame, known only once the window is shown, may be
// taller than the one it was placed for.
void trazParaATela(QWidget &janela);

} // namespace PosicaoAoLado
