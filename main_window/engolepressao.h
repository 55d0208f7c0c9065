#pragma once

// Eats the mouse press that is being delivered to a control now, if there
// is one: a press whose leaving the window refused (a message box took its
// release) must not act, or a button would stay drawn pressed and a slider
// would page on and on.

#include <QObject>

class QWidget;

class EngolePressao final : public QObject
{
public:
    // Watches `alvo`, and goes away after the press or with the next turn
    // of the event loop, whichever comes first; it is `alvo`'s child.
    explicit EngolePressao(QWidget *alvo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
