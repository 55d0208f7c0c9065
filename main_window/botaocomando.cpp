/*
 * Turns focus changes into GotFocus and LostFocus after Qt's own handling, staying silent when a
 * popup causes them.
 */
#include "botaocomando.h"

#include <QFocusEvent>

void BotaoComando::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT GotFocus();
}

void BotaoComando::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT LostFocus();
}
