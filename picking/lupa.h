#pragma once

// The magnifier: a small window beside the pointer while a pick runs. It
// shows the screen's pixels around the pointer, each a solid block of its
// own colour with a thin grid between, the sampled square outlined; under
// them the colour a click would take (hex and decimal), the pointer's
// position in screen pixels, and a line of help. It takes no focus and no
// window manager places it. It shows what it is given and reads nothing.
//
// Everything about the pixels is in the screen's device pixels: a block is
// `zoom` device pixels wide, so at a scale of 2 the window, twice as many
// device pixels wide, shows twice as many.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

class Lupa : public QWidget
{
    Q_OBJECT
public:
    // What one picture of the magnifier shows.
    struct Quadro
    {
        QImage pixels;      // those of `area`; transparent where no screen is
        QRect area;         // the square shown, centred on the pointer
        QPoint ponteiro;
        int amostra = 1;    // the side of the sampled square
        int zoom = 10;
        QColor cor;         // what a click would take
    };

    Lupa();

    // How many screen pixels a side shows at `zoom`, at the scale of the
    // screen the window is on now.
    [[nodiscard]] int pixelsPorLado(int zoom) const;
    // Shows `quadro` at once, drawn before this returns where the platform
    // draws at once.
    void mostra(Quadro quadro);
    [[nodiscard]] const Quadro &quadro() const { return m_quadro; }

    // Where the block of the screen pixel `pixel` is drawn, in the window's
    // device pixels; empty when it is not shown.
    [[nodiscard]] QRect blocoDe(QPoint pixel) const;
    // The window's size in device pixels.
    [[nodiscard]] QSize tamanhoEmDispositivo() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void mede();
    [[nodiscard]] QRect gradeEmDispositivo() const;
    // The grid and the two lines under it, in logical pixels: what a new
    // picture may change.
    [[nodiscard]] QRect gradeLogica() const;
    [[nodiscard]] QRect linhasLogicas() const;
    void ampliaPixels();
    void pintaLinhas(QPainter &pintor);

    Quadro m_quadro;
    // The grid as drawn, in device pixels; made again when stale.
    QImage m_ampliada;
    bool m_ampliadaVelha = true;
    QString m_hex;
    QString m_decimal;
    QString m_posicao;
    QString m_amostra;
    QFont m_fonte;
    QFont m_fonteDaAjuda;
    int m_alturaDaLinha = 0;
    int m_alturaDaAjuda = 0;
};
