#pragma once

// The colour swatch: a sunken panel filled with its background colour.
// Colours are the program's colour values: plain colours 0 to 16777215 (red
// in the low byte) or marked system colours 0x80000000 + number, which
// follow the palette. Anything else is refused: the colour stays, hatched
// over so that nobody takes it for the value that was asked for, until the
// next colour comes.
//
// A left click is clicked(); a drag carries the colour out as Qt's and
// KDE's colour buttons take it (application/x-color) and as "#RRGGBB"
// text. A right click is left to the window, which owns the menu.

#include <QFrame>

#include <memory>
#include <optional>

class QMimeData;

class AmostraCor : public QFrame
{
    Q_OBJECT
public:
    explicit AmostraCor(QWidget *parent = nullptr);

    qint32 BackColor() const { return m_backColor; }
    // false for a value that is no colour: BackColor stays, and the swatch
    // shows that it does not show that value.
    [[nodiscard]] bool setBackColor(qint32 value);

    // What the swatch shows, for a screen reader: "#FF8000, vermelho 255,
    // verde 128, azul 0; nome mais próximo: darkorange" ("; nome: orange"
    // for a named colour's own). A system colour is named and told as the
    // palette shows it; a refused value is told as out of range, with the
    // colour that stays.
    QString descricao() const;

    // Shows `cor` for a while, as the capture does under the pointer,
    // without changing BackColor; encerraPrevia() shows BackColor again.
    void mostraPrevia(const QColor &cor);
    void encerraPrevia();

    // What a drag from the swatch carries: the colour as the hex box shows
    // it, as application/x-color and as "#RRGGBB" text.
    std::unique_ptr<QMimeData> dadosDoArrasto() const;

Q_SIGNALS:
    // A left-button press and release, both inside the swatch.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor corMostrada() const;
    void arrasta();
    void descricaoMudou();

    QPoint m_inicioDoClique;
    bool m_arrastou = false;
    QColor m_previa;
    qint32 m_backColor;
    // The last value refused, while no colour has come after it.
    std::optional<qint32> m_recusado;
};
