#include "engolepressao.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

EngolePressao::EngolePressao(QWidget *alvo) : QObject(alvo)
{
    alvo->installEventFilter(this);
    QTimer::singleShot(0, this, &QObject::deleteLater);
}

bool EngolePressao::eventFilter(QObject *watched, QEvent *event)
{
    const bool pressao = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!pressao || !event->spontaneous())
        return false;
    watched->removeEventFilter(this);
    deleteLater();
    return true;
}
