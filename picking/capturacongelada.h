#pragma once

// The capture of a Wayland session: one image of every screen through the
// desktop portal, then the program's own magnifier over it, shown frozen
// (TelaCongelada), with the keys, averages and zoom of CapturaDaTela. Where
// the portal takes no image, or the user refuses it, the portal's own
// picker (CapturaPeloPortal) picks instead.

#include "captura.h"

#include <QImage>
#include <QPointer>

#include <memory>

class CapturaDaTela;
class CapturaPeloPortal;
class Configuracao;
class FotoDoPortal;
class QWidget;

class CapturaCongelada : public Captura
{
    Q_OBJECT
public:
    // `janela` may be null; `configuracao` outlives the capture.
    CapturaCongelada(QWidget *janela, Configuracao &configuracao);
    ~CapturaCongelada() override;

    // Does nothing while a run lasts, the image's request included.
    void inicia() override;
    void cancela() override;
    bool ativo() const override;

    // The capture over the frozen image while one runs, else nullptr.
    [[nodiscard]] CapturaDaTela *sobreAImagem() const { return m_sobreAImagem; }

private:
    void congela(const QImage &desktop);
    void recorre();
    void liga(Captura *captura);

    QPointer<QWidget> m_janela;
    Configuracao &m_configuracao;
    // The image asked for and not yet come.
    std::unique_ptr<FotoDoPortal> m_foto;
    // Made for each run and dropped at its end, and with it the frozen
    // windows.
    QPointer<CapturaDaTela> m_sobreAImagem;
    QPointer<CapturaPeloPortal> m_portal;
};
