#pragma once

// A slider that raises the window's events itself, as CaixaTexto does:
// - Solta, when the mouse button that pressed on it is let go: a drag of
//   its thumb has ended, or a click on its groove has paged it.
// - LostFocus, when the focus moves from it to another control of the same
//   window. Focus that goes to another window (a menu, the chooser,
//   another program) comes back to it, so it is no leaving.

#include <QSlider>

class BarraDeslizante final : public QSlider
{
    Q_OBJECT
public:
    explicit BarraDeslizante(QWidget *parent = nullptr);

Q_SIGNALS:
    void Solta();
    void LostFocus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A press on this slider is still held: only its release is one.
    bool m_pressionada = false;
};
