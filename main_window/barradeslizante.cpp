#include "barradeslizante.h"

#include <QApplication>
#include <QMouseEvent>

BarraDeslizante::BarraDeslizante(QWidget *parent) : QSlider(Qt::Horizontal, parent) {}

void BarraDeslizante::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    if (event->isAccepted())
        m_pressionada = true;
}

void BarraDeslizante::mouseReleaseEvent(QMouseEvent *event)
{
    // The slider first: a drag emits sliderReleased and takes its last
    // value before the release is told.
    QSlider::mouseReleaseEvent(event);
    if (!event->buttons() && std::exchange(m_pressionada, false))
        Q_EMIT Solta();
}

void BarraDeslizante::focusOutEvent(QFocusEvent *event)
{
    QSlider::focusOutEvent(event);
    const QWidget *agora = QApplication::focusWidget();
    if (agora && agora != this && agora->window() == window())
        Q_EMIT LostFocus();
}
