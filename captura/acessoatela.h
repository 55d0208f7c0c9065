#pragma once

// What a pick needs of the screen, in the screen's device pixels: where the
// pointer is, moving it, the pixels of a small area, and holding the
// pointer and the keyboard for a window. Chosen in one place
// (criaAcessoATela): on X11 through the X server itself, elsewhere through
// Qt, which works in logical pixels and is exact only at a scale of 1.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>

class QWindow;

class AcessoATela
{
public:
    virtual ~AcessoATela();

    // Where the pointer is.
    [[nodiscard]] virtual QPoint ponteiro() = 0;
    // Moves the pointer to `ponto`.
    virtual void movePonteiro(QPoint ponto) = 0;
    // The pixels of `area`, which lies on one screen, as an image of its
    // size; a null image when they cannot be read.
    [[nodiscard]] virtual QImage le(const QRect &area) = 0;

    // Holds the pointer and the keyboard for `janela`, which is shown:
    // their input goes to it alone, whatever window is under the pointer.
    // false when another program holds either: nothing is held then.
    [[nodiscard]] virtual bool prende(QWindow *janela);
    // Gives back what prende() held.
    virtual void solta(QWindow *janela);

    // The screen that holds `ponto`, in device pixels, and Qt's logical
    // geometry and scale of it; the primary screen when none holds it.
    struct Tela
    {
        QRect dispositivo;
        QRect logica;
        qreal razao = 1.0;
    };
    [[nodiscard]] virtual Tela telaEm(QPoint ponto) const;
};

// The screen as this platform lets a program see it.
[[nodiscard]] std::unique_ptr<AcessoATela> criaAcessoATela();
