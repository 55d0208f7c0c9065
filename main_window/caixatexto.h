#pragma once

// A one-line text box that raises the window's events itself:
// - KeyPress, before a typed character reaches the box, with the character
//   by reference; setting it to 0 discards the key, another code replaces it.
// - LostFocus, when the focus moves from the box to another control of the
//   same window. Focus that goes to another window (a message box, the
//   colour chooser, a menu, another program) comes back to the box, so it is
//   no leaving.
//
// The box has two limits: what the user may type (setLimite) and what the
// program writes (escreve), which may be longer.

#include <QLineEdit>

class ValidadorDigitos;

class CaixaTexto : public QLineEdit
{
    Q_OBJECT
public:
    explicit CaixaTexto(QWidget *parent = nullptr);

    // The most characters the user may type or paste.
    void setLimite(int caracteres);

    // Text that arrives without being typed (a paste, a drop, an input
    // method) must be digits only, within the limit, or it is refused whole
    // with the platform's beep. Call after setLimite.
    void aceitaSoDigitos();

    // Writes the program's own text. Writing the text the box already holds
    // does nothing, so the caret stays where it is; a longer text than the
    // limit is shown whole.
    void escreve(const QString &text);

Q_SIGNALS:
    void KeyPress(qint16 &KeyAscii);
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_limite = 32767;
    ValidadorDigitos *m_validador = nullptr;
};
