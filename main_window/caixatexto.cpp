#include "caixatexto.h"

#include "validadordigitos.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

// A key press that puts characters into the box, as opposed to editing
// commands, navigation, Backspace, Tab and Enter.
bool digitaCaractere(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

CaixaTexto::CaixaTexto(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CaixaTexto::setLimite(int caracteres)
{
    m_limite = caracteres;
    setMaxLength(std::max<int>(caracteres, int(text().size())));
}

void CaixaTexto::aceitaSoDigitos()
{
    m_validador = new ValidadorDigitos(m_limite, this);
    connect(m_validador, &ValidadorDigitos::recusou, this, [] { QApplication::beep(); });
    setValidator(m_validador);
}

void CaixaTexto::escreve(const QString &text)
{
    if (this->text() == text)
        return;
    // Every 32-bit value must be shown whole: a shorter limit would cut
    // "-2147483643", and closing would then store the cut text.
    if (m_validador)
        m_validador->setTextoDoPrograma(text);
    const int limite = std::max<int>(m_limite, int(text.size()));
    if (maxLength() != limite)
        setMaxLength(limite);
    setText(text);
}

void CaixaTexto::keyPressEvent(QKeyEvent *event)
{
    if (!digitaCaractere(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString digitado = event->text();
    QString aceito;
    aceito.reserve(digitado.size());
    for (QChar c : digitado) {
        auto KeyAscii = qint16(c.unicode());
        Q_EMIT KeyPress(KeyAscii);
        if (KeyAscii != 0)
            aceito += QChar(char16_t(KeyAscii));
    }
    if (aceito.isEmpty()) {
        event->accept(); // discarded: neither the box nor the window sees it
        return;
    }
    if (aceito == digitado) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent trocado(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), aceito, event->isAutoRepeat(),
                      event->count());
    QLineEdit::keyPressEvent(&trocado);
    event->setAccepted(trocado.isAccepted());
}

void CaixaTexto::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // By now the control that takes the focus is the application's focus widget.
    const QWidget *agora = QApplication::focusWidget();
    if (agora && agora != this && agora->window() == window())
        Q_EMIT LostFocus();
}
