#pragma once

// What the decimal and component boxes take from anything but a typed key
// (paste, drop, input method): digits only, at most a given number of them,
// or nothing at all. An edit that fails is reverted whole by QLineEdit and
// reported through recusou(). The text the program last wrote also passes,
// so that a box holding a longer or negative value still counts as valid
// and keeps refusing bad edits.

#include <QValidator>

class ValidadorDigitos final : public QValidator
{
    Q_OBJECT
public:
    ValidadorDigitos(int maxDigitos, QObject *parent);

    void setTextoDoPrograma(const QString &text) { m_textoDoPrograma = text; }

    State validate(QString &input, int &pos) const override;

Q_SIGNALS:
    // An edit was refused.
    void recusou() const;

private:
    int m_maxDigitos;
    QString m_textoDoPrograma;
};
