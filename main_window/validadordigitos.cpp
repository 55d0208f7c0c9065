#include "validadordigitos.h"

#include <algorithm>

ValidadorDigitos::ValidadorDigitos(int maxDigitos, QObject *parent)
    : QValidator(parent), m_maxDigitos(maxDigitos)
{
}

QValidator::State ValidadorDigitos::validate(QString &input, int &) const
{
    const bool digitos = std::all_of(input.cbegin(), input.cend(),
                                     [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digitos && input.size() <= m_maxDigitos)
        return Acceptable;
    if (input == m_textoDoPrograma)
        return Acceptable;
    Q_EMIT recusou();
    return Invalid;
}
