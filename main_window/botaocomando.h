#pragma once

// A command button that raises GotFocus and LostFocus, so that the window
// can move its default mark to the button that has the focus, as a dialog
// does. A menu opening over the button is no change of focus.

#include <QPushButton>

class BotaoComando : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

Q_SIGNALS:
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
