#pragma once

// What a pick needs of the screen, in the screen's device pixels: where the
// pointer is, moving it, the pixels of a small area, and holding the
// pointer and the keyboard for a window. Chosen in one place
// (criaAcessoATela): on X11 through the X server itself, elsewhere through
// Qt, which works in logical pixels and is exact only at a scale of 1. In a
// Wayland session the capture brings its own: the portal's image of the
// screen, shown frozen (criaTelaCongelada, telacongelada.h).

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <memory>

class QWidget;
class QWindow;

class AcessoATela
{
public:
    virtual ~AcessoATela();

    // Where the pointer is.
    [[nodiscard]] virtual QPoint ponteiro() = 0;
    // Moves the pointer to `ponto`.
    virtual void movePonteiro(QPoint ponto) = 0;
    // Whether every move of a held pointer comes to the holding window as
    // an event, so that a pointer that sends none has not moved; where
    // not, ponteiro() is asked as the screen is followed.
    [[nodiscard]] virtual bool avisaMovimentos() const { return false; }
    // The pixels of `area`, anywhere on the desktop, as an image of its size
    // (QImage::Format_ARGB32): those on no screen are transparent, the
    // others opaque. A null image when they cannot be read.
    [[nodiscard]] QImage le(const QRect &area);

    // Holds the pointer and the keyboard for `janela`, which is shown:
    // their input goes to it alone, whatever window is under the pointer.
    // false when another program holds either: nothing is held then.
    [[nodiscard]] virtual bool prende(QWindow *janela);
    // Gives back what prende() held.
    virtual void solta(QWindow *janela);

    // A screen in device pixels, and Qt's logical geometry and scale of it.
    struct Tela
    {
        QRect dispositivo;
        QRect logica;
        qreal razao = 1.0;
    };
    // Every screen of the desktop, the primary first.
    [[nodiscard]] virtual QList<Tela> telas() const;
    // The screen that holds `ponto`; the primary screen when none holds it.
    [[nodiscard]] Tela telaEm(QPoint ponto) const;

    // The magnifier's window for a run: by default `lupa` itself, a
    // window of its own on the desktop; a screen that shows its pixels in
    // windows of its own takes it into them. What prende() is given.
    [[nodiscard]] virtual QWindow *janelaDaLupa(QWidget &lupa);
    // Puts the magnifier's top-left at `canto`, on `tela`.
    virtual void moveLupa(QWidget &lupa, QPoint canto, const Tela &tela);

protected:
    // The pixels of `area`, which lies inside the screens' bounding box, as
    // an opaque image of its size; what lies between screens may be any
    // colour. A null image when they cannot be read.
    [[nodiscard]] virtual QImage lePixels(const QRect &area) = 0;
};

// The screen as this platform lets a program see it.
[[nodiscard]] std::unique_ptr<AcessoATela> criaAcessoATela();
