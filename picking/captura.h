#pragma once

// A capture: one colour taken from anywhere on the screen. While a run
// lasts previa() reports what a click would take; a left click, Enter or
// Space takes it (escolhida), Escape or a right click cancels (cancelada).
// Each run ends in exactly one of those, or in recusada when it cannot
// start at all.
//
// Two kinds, chosen in one place (criaCaptura, fabricadecaptura.h): on X11
// and the like the program holds the pointer and reads the pixels itself,
// with a magnifier beside the pointer (CapturaDaTela); in a Wayland
// session, where no program may read the screen (an X11 client under
// XWayland sees other programs' windows as black), the desktop portal
// takes one image of the screens and the same magnifier picks on it, shown
// frozen (CapturaCongelada); where the portal takes none, its own colour
// picker asks the user, with a preview of its own (CapturaPeloPortal).

#include <QColor>
#include <QObject>
#include <QString>

class Captura : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts a run. What becomes of one still running is the kind's own:
    // see inicia() of each.
    virtual void inicia() = 0;
    // Ends the run as cancelled; does nothing when none runs.
    virtual void cancela() = 0;
    virtual bool ativo() const = 0;

    // Why a run was refused, as the user reads it.
    [[nodiscard]] static QString motivoDaRecusa();

Q_SIGNALS:
    void previa(const QColor &cor);
    void escolhida(const QColor &cor);
    void cancelada();
    // The run could not start: another program holds the pointer or the
    // keyboard.
    void recusada();
};
