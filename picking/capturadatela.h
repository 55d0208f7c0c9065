#pragma once

// The capture that reads the screen itself. A run holds the pointer and
// the keyboard for a magnifier window of its own, beside the pointer (see
// Lupa), so it needs no other window; while it lasts the pointer is a
// cross, the keyboard's input comes here and no shortcut of the program's
// windows acts. The arrow keys move the pointer by one screen pixel (with
// Shift, ten); the wheel, + and - zoom from 4x to 20x; 1, 3 and 5 choose the
// sample, one pixel or the average of the 3x3 or 5x5 around it. Zoom and
// sample are kept in the settings.

#include "acessoatela.h"
#include "captura.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>

#include <memory>

class Configuracao;
class Lupa;
class QKeyEvent;

class CapturaDaTela : public Captura
{
    Q_OBJECT
public:
    // `configuracao` keeps zoom and sample, and outlives the capture.
    // `tela` is how the screen is read and the pointer held; the
    // platform's own (criaAcessoATela) when not given.
    explicit CapturaDaTela(QObject *dono, Configuracao &configuracao, std::unique_ptr<AcessoATela> tela = nullptr);
    ~CapturaDaTela() override;

    // Does nothing while a run lasts: the user, whose input the run holds,
    // can start no other.
    void inicia() override;
    void cancela() override;
    bool ativo() const override { return m_guarda != nullptr; }

    // The magnifier while a run lasts, else nullptr.
    [[nodiscard]] Lupa *lupa() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Guarda;

    void acompanha();
    // Where the pointer is, asking the platform only where its moves do
    // not come as events.
    [[nodiscard]] QPoint ondeEsta();
    // A position of Qt's on the desktop in the screen's device pixels.
    [[nodiscard]] static QPoint emDispositivo(QPointF global);
    void segue(QPoint ponteiro);
    void pega(QPoint onde);
    void termina();
    void mudaZoom(int passos);
    void mudaAmostra(int lado);
    bool trataTecla(const QKeyEvent &tecla);

    Configuracao &m_configuracao;
    std::unique_ptr<AcessoATela> m_tela;
    // Held for exactly as long as a run lasts; dropping it gives the
    // pointer, the keyboard and every window's input back and takes the
    // magnifier away.
    std::unique_ptr<Guarda> m_guarda;
    int m_zoom = 10;
    int m_amostra = 1;
    // What the magnifier shows now, to redraw only on a change.
    QPoint m_ponteiro;
    QRect m_area;
    QImage m_pixels;
    // Since the screen was last read, so that a still screen is not read
    // again while the pointer's moves read it.
    QElapsedTimer m_desdeALeitura;
    bool m_refaz = true;
    QColor m_cor;
    int m_restoDaRoda = 0;
};
